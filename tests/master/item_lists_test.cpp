// The imported-item and finished-goods lists: what each shows, the imported item's insert and the
// refused insert of finished goods.
#include "app/templates/BrowseFixture.h"

#include "master/DaftarItem3Frm.h"
#include "master/DaftarItemImporFrm.h"
#include "platform/ui/DBNavigator.h"

#include <QLineEdit>

namespace kalvora::test {
namespace {

using Nav = ui::DBNavigator;

// Both lists read the same item table, so the seeded rows are chosen to fall on either side of
// each list's conditions. The tests open a form, compare the columns its grid shows, then try an
// insert through the navigator and look at the messages and the stored row or dataset state. The
// group page of the imported items shares the toolbar with the item page, so its filter and export
// are checked after switching to it.
class ItemListsTest : public BrowseTest {
protected:
    void SetUp() override {
        BrowseTest::SetUp();
        admin().exec("insert into daftar_prinsipal_jenis (jns_prinsipal) values ('PRINSIPAL'), ('SUPLIER')"
                     " on conflict do nothing");
        admin().exec("insert into daftar_prinsipal (id_prinsipal, nama_prinsipal, jenis) values"
                     " ('01', 'PT BENANG JAYA', 'SUPLIER'), ('06', 'NORDWIND APPAREL', 'PRINSIPAL')");
        admin().exec("insert into daftar_item_kelompok (kd_kel, kelompok) values ('12', 'BAHAN IMPOR'),"
                     " ('40', 'BARANG JADI'), ('KAB', 'KAIN')");
        // The two items of group 12 belong to the import list. Of group 40 only those with isimpor
        // 0, 1 and 3 under a short code are finished goods; '40004' with 8, the item '40000000'
        // and the fabric KA1 must stay out.
        admin().exec(
            "insert into daftar_item (kd_item, nama_item, kd_kel, id_prinsipal, isimpor, no_pib) values"
            " ('12000001', 'KAIN WOL', '12', '06', '1', 19900000),"
            " ('12000002', 'KAIN SUTRA', '12', '01', '1', 19900000),"
            " ('40001', 'KEMEJA LOKAL', '40', '06', '0', null),"
            " ('40002', 'KEMEJA MAKLON', '40', '06', '1', null),"
            " ('40003', 'KEMEJA EKSPOR', '40', '06', '3', null),"
            " ('40004', 'KEMEJA LAIN', '40', '06', '8', null),"
            " ('40000000', 'GARMEN', '40', '06', '0', null),"
            " ('KA1', 'KAIN KATUN', 'KAB', '01', '0', null)");
        // The next value drawn is 41, which is the code the insert test looks for.
        admin().exec("select setval('seq_item', 40)");
    }
};

TEST_F(ItemListsTest, ImportedItemsListAndInsert) {
    auto *f = open<master::TDaftarItemImporFrm>("ItemBarangImpor1");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(column(f->dbGrid1, "KD_ITEM"), QStringList({"12000001", "12000002"}));
    // Only principals have a name here.
    EXPECT_EQ(column(f->dbGrid1, "PRINSIPAL"), QStringList({"NORDWIND APPAREL", ""}));
    EXPECT_TRUE(f->dbGrid1->isReadOnly());
    EXPECT_TRUE(f->dbNavigator->button(Nav::Delete)->isHidden());
    EXPECT_FALSE(f->dbNavigator->button(Nav::Insert)->isHidden());

    dialogs->shown.clear();
    f->dbNavigator->click(Nav::Insert);
    // Nothing is typed before the save, so the values read back below are the form's own defaults.
    // With no group chosen, the code is the bare sequence number.
    f->dbNavigator->click(Nav::Post);
    EXPECT_EQ(dialogs->messages(), QStringList());
    auto row = admin().exec("select isimpor, ppn, no_pib from daftar_item where kd_item = '41'");
    ASSERT_EQ(row.rows(), 1);
    EXPECT_EQ(row.text(0, 0), "1");
    EXPECT_EQ(row.text(0, 1), "EXC");
    EXPECT_EQ(row.text(0, 2), "19900000");

    // Refresh reads the group names again before the items.
    admin().exec("update daftar_item_kelompok set kelompok = 'BAHAN KITE' where kd_kel = '12'");
    f->tbRefresh->click();
    EXPECT_EQ(column(f->dbGrid1, "KELOMPOK").first(), "BAHAN KITE");

    // The group page: filter and export act on the groups.
    f->PageControl1->setCurrentIndex(1);
    filter(f, [](app::TFilterFrm &d) { d.ECari->setText("KAIN"); });
    EXPECT_EQ(column(f->page(1).dbGrid, "KD_KEL"), QStringList({"KAB"}));
    EXPECT_EQ(f->pLeft2->text(), "1");
    dialogs->shown.clear();
    f->tbExport->click(); // cancelled at the save dialog
    // A single dialog means the cancelled export ended there, with no message after it.
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].text, "Daftar Kelompok.XLK");
}

TEST_F(ItemListsTest, FinishedGoodsListRefusesInserts) {
    auto *f = open<master::TDaftarItem3Frm>("ItemBarangJadi1");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(column(f->dbGrid1, "KD_ITEM"), QStringList({"40001", "40002", "40003"}));
    // The kind of order shows by its name.
    const auto *kinds = f->dbGrid1->pickListFor(f->dbGrid1->columnOf("ISIMPOR"));
    ASSERT_NE(kinds, nullptr);
    QStringList shown;
    for (const QString &v : column(f->dbGrid1, "ISIMPOR"))
        shown << kinds->labelOf(v);
    EXPECT_EQ(shown, QStringList({"LOKAL", "MAKLON", "EKSPOR"}));
    // The button stays visible although this list takes no inserts; the refusal comes only when it
    // is clicked.
    EXPECT_FALSE(f->dbNavigator->button(Nav::Insert)->isHidden());

    const struct {
        const char *flags;
        const char *refusal;
    } cases[] = {
        {"++++++++++", "Master barang jadi terbentuk otomatis saat membuat BOM !"},
        {"++-+++++++", "Maaf, anda tidak berhak TAMBAH data !"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.flags);
        f = open<master::TDaftarItem3Frm>("ItemBarangJadi1", c.flags);
        dialogs->shown.clear();
        f->dbNavigator->click(Nav::Insert);
        // Exactly one message is expected. Without the add right, the refusal about the right
        // takes the place of the one about the BOM.
        EXPECT_EQ(dialogs->messages(), QStringList{c.refusal});
        // The refusal must come before a record is begun: the dataset is still browsing and holds
        // its three items.
        EXPECT_EQ(f->qB1->state(), db::Dataset::State::Browse);
        EXPECT_EQ(f->qB1->recordCount(), 3);
    }
}

} // namespace
} // namespace kalvora::test
