// The item master: codes made from the group and seq_item on the entry page and the list, the
// group checks, posting and unposting on the entry page, the lists and the list print.
#include "app/templates/BrowseFixture.h"

#include "master/DaftarItemFrm.h"
#include "platform/report/PageChecks.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/Lookup.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace kalvora::test {
namespace {

using master::TDaftarItemFrm;
using Nav = ui::DBNavigator;

class ItemTest : public BrowseTest {
protected:
    void SetUp() override {
        BrowseTest::SetUp();
        admin().exec("insert into daftar_prinsipal_jenis (jns_prinsipal) values ('PRINSIPAL'), ('SUPLIER')"
                     " on conflict do nothing");
        admin().exec("insert into daftar_prinsipal (id_prinsipal, nama_prinsipal, jenis) values"
                     " ('01', 'PT BENANG JAYA', 'SUPLIER'), ('06', 'NORDWIND APPAREL', 'PRINSIPAL')");
        admin().exec(
            "insert into daftar_item_kelompok (kd_kel, id_prinsipal, brand, kelompok, kd_ext) values"
            " ('KAB', '01', 'POLOS', 'KAIN', '1.1.5.01'), ('K', '01', 'KANCING', 'AKSESORIS', '1.1.5.02'),"
            " ('JS', '01', '-', 'JASA CMT', '-'), ('LL', '01', '-', 'LAIN-LAIN', '-'),"
            " ('40', '06', 'NORDWIND', 'BARANG JADI', '1.1.5.09')");
        admin().exec(
            "insert into daftar_item (kd_item, nama_item, kd_kel, id_prinsipal, sat_a, ra, sat_d, kg_a,"
            " isimpor, ispost) values"
            " ('KA1', 'KAIN KATUN', 'KAB', '01', 'ROL', 50, 'MTR', 12.5, '0', '0'),"
            " ('KA2', 'KAIN LINEN', 'KAB', '06', 'ROL', 40, 'MTR', 10, '8', '1'),"
            " ('IM1', 'KAIN IMPOR', 'KAB', '06', null, 0, 'MTR', 0, '1', '0'),"
            " ('40001', 'KEMEJA', '40', '06', null, 0, 'PCS', 0, '0', '0'),"
            " ('40000000', 'GARMEN', '40', '06', null, 0, 'PCS', 0, '0', '0')");
        admin().exec("select setval('seq_item', 6)");
    }
    TDaftarItemFrm *openItems(const QString &flags = All) {
        TDaftarItemFrm *f = open<TDaftarItemFrm>("ItemBarang1", flags);
        if (f) dialogs->shown.clear();
        return f;
    }
    static void showEntry(TDaftarItemFrm *f, const QString &code) {
        f->PageControl1->setCurrentIndex(0);
        ASSERT_TRUE(f->qB1->locate("KD_ITEM", code));
        f->PageControl1->setCurrentWidget(f->tsInput);
        ASSERT_EQ(f->qBMaster->text("KD_ITEM"), code);
    }
    QString stored(const QString &code, const QString &col) {
        return admin().exec("select " + col + " from daftar_item where kd_item = $1", {code}).text(0, 0);
    }
};

TEST_F(ItemTest, PagesListsAndTheGroupPicker) {
    TDaftarItemFrm *f = openItems();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->PageControl1->count(), 3);
    EXPECT_EQ(f->PageControl1->tabText(1), "Input/Edit");
    EXPECT_EQ(f->PageControl1->tabText(2), "Daftar Kelompok");
    EXPECT_EQ(f->qB2->objectName(), "qB2");
    EXPECT_EQ(f->findChild<ui::DBGrid *>("dbGrid2")->dataSource(), f->qB2);
    // No imported item, no finished goods and not the contract item.
    EXPECT_EQ(column(f->dbGrid1, "KD_ITEM"), QStringList({"KA1", "KA2"}));
    EXPECT_EQ(column(f->dbGrid1, "KELOMPOK"), QStringList({"KAIN", "KAIN"}));
    // Only suppliers that are not principals have a name here.
    EXPECT_EQ(column(f->dbGrid1, "PRINSIPAL"), QStringList({"PT BENANG JAYA", ""}));
    EXPECT_EQ(f->pLeft2->text(), "2");
    // The item grid stays read-only behind a lock button that cannot be used.
    EXPECT_TRUE(f->dbGrid1->isReadOnly());
    EXPECT_EQ(f->page(0).btnLock->text(), "Locked");
    EXPECT_FALSE(f->page(0).btnLock->isEnabled());

    // The entry page offers groups with an account, and those without only for CMT.
    showEntry(f, "KA1");
    QStringList offered;
    for (int r = 0; r < f->sqDaftarItemKelompokLook->recordCount(); ++r)
        offered << f->sqDaftarItemKelompokLook->text(r, 0);
    EXPECT_EQ(offered, QStringList({"40", "JS", "K", "KAB"}));
    EXPECT_EQ(f->DBText1->text(), "KA1");
    EXPECT_EQ(f->lKelompok->text(), "KAIN");
    EXPECT_EQ(f->dbNavigator->dataSource(), f->qBMaster);
    // The group's name stands right after its picker, not at the far side of the page.
    f->resize(1000, 700);
    f->show();
    QApplication::processEvents();
    const int pickerRight = f->wwDBLookupComboDlg1->mapTo(f, QPoint(f->wwDBLookupComboDlg1->width(), 0)).x();
    const int nameLeft = f->lKelompok->mapTo(f, QPoint(0, 0)).x();
    EXPECT_GE(nameLeft, pickerRight);
    EXPECT_LT(nameLeft - pickerRight, 20);

    // The group page: a new group belongs to supplier "01".
    f->PageControl1->setCurrentIndex(2);
    EXPECT_EQ(f->pLeft2->text(), "5");
    f->dbNavigator->click(Nav::Insert);
    EXPECT_EQ(f->qB2->text("ID_PRINSIPAL"), "01");
    f->qB2->setValue("KD_KEL", "BN");
    f->qB2->setValue("KELOMPOK", "BENANG");
    f->dbNavigator->click(Nav::Post);
    EXPECT_EQ(admin().exec("select id_prinsipal from daftar_item_kelompok where kd_kel = 'BN'").text(0, 0),
              "01");
}

TEST_F(ItemTest, EntryPageCodesNewItemsFromTheirGroup) {
    const struct {
        const char *name;
        const char *group;
        bool posted;
        const char *code;
        const char *ispost;
    } cases[] = {
        {"posted before the first save", "KAB", true, "KA7", "1"},
        {"saved open", "KAB", false, "KA8", "0"},
        {"one-character group", "K", false, "K9", "0"},
    };
    TDaftarItemFrm *f = openItems();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        showEntry(f, "KA1");
        f->dbNavigator->click(Nav::Insert);
        EXPECT_EQ(f->DBText1->text(), "#0");
        EXPECT_EQ(f->qBMaster->text("PPN"), "INC");
        EXPECT_EQ(f->qBMaster->text("ISIMPOR"), "0");
        EXPECT_EQ(f->qBMaster->text("RD"), "1");
        f->qBMaster->setValue("KD_KEL", c.group);
        f->qBMaster->setValue("NAMA_ITEM", "BARANG BARU");
        if (c.posted) {
            f->wwCheckBox1->click();
            EXPECT_EQ(f->qBMaster->state(), db::Dataset::State::Insert); // ticking does not save
        }
        f->dbNavigator->click(Nav::Post);
        EXPECT_EQ(dialogs->messages(), QStringList());
        EXPECT_EQ(f->DBText1->text(), c.code);
        EXPECT_EQ(stored(c.code, "ispost"), c.ispost);
        EXPECT_EQ(stored(c.code, "nama_item"), "BARANG BARU");
        // The log box shows who made the item.
        EXPECT_EQ(f->qBMaster->text("OPR_INSERT"), stored(c.code, "opr_insert"));
        EXPECT_EQ(f->findChild<ui::DBLabel *>("lOPR_INSERT")->text(), stored(c.code, "opr_insert"));
    }
    EXPECT_EQ(admin().exec("select count(*) from daftar_item where kd_item = '#0'").text(0, 0), "0");

    // Without a group the save is refused and the record stays in edit.
    f->dbNavigator->click(Nav::Insert);
    f->dbNavigator->click(Nav::Post);
    EXPECT_EQ(dialogs->messages(), QStringList{"Kode kelompok hasrus di-isi"});
    EXPECT_EQ(f->qBMaster->state(), db::Dataset::State::Insert);
    f->dbNavigator->click(Nav::Cancel);
}

TEST_F(ItemTest, GroupOfACodedItemCannotChangeAndPickingCopiesTheAccount) {
    TDaftarItemFrm *f = openItems();
    showEntry(f, "KA1");
    f->qBMaster->setValue("KD_KEL", "K");
    f->dbNavigator->click(Nav::Post);
    EXPECT_EQ(dialogs->messages(), QStringList{"Kode kelompok tidak boleh diubah"});
    EXPECT_EQ(f->qBMaster->state(), db::Dataset::State::Edit);
    EXPECT_EQ(stored("KA1", "kd_kel"), "KAB");

    // Picking the same group again saves; the group's account comes with the pick.
    dialogs->shown.clear();
    QTimer::singleShot(0, [f] {
        ui::LookupDialog *d = f->wwDBLookupComboDlg1->dialog();
        d->grid()->dataSource()->locate("KD_KEL", "KAB");
        d->accept();
    });
    f->wwDBLookupComboDlg1->openList();
    EXPECT_EQ(f->qBMaster->text("KD_KEL"), "KAB");
    EXPECT_EQ(f->lBcodeD->text(), "1.1.5.01");
    f->dbNavigator->click(Nav::Post);
    EXPECT_EQ(dialogs->messages(), QStringList());
    EXPECT_EQ(stored("KA1", "bcode_d"), "1.1.5.01");
}

TEST_F(ItemTest, PostingLocksTheItemAndUnpostReopensIt) {
    TDaftarItemFrm *f = openItems();
    showEntry(f, "KA1");
    EXPECT_EQ(f->wwCheckBox1->text(), "Posted");
    f->wwCheckBox1->click();
    EXPECT_EQ(stored("KA1", "ispost"), "1");
    EXPECT_TRUE(f->wwCheckBox1->isChecked());

    // Posted: no edit on the entry page, no delete from the entry page or the list.
    dialogs->questionAnswers = {true, true};
    EXPECT_FALSE(f->qBMaster->setValue("NAMA_ITEM", "X"));
    f->dbNavigator->click(Nav::Delete);
    f->PageControl1->setCurrentIndex(0);
    f->tbRefresh->click();
    f->qB1->locate("KD_ITEM", "KA1");
    f->dbNavigator->click(Nav::Delete);
    EXPECT_EQ(dialogs->messages(),
              QStringList({"Maaf, data sudah di-POSTING, tidak bisa di-EDIT !", "Delete record?",
                           "Data masih POST", "Delete record?", "Data masih POST"}));
    EXPECT_EQ(stored("KA1", "kd_item"), "KA1");

    // The unpost label reopens it through the server with the reason typed.
    showEntry(f, "KA1");
    dialogs->shown.clear();
    dialogs->inputs = {{true, "koreksi nama"}};
    QTest::mouseClick(f->Label34, Qt::LeftButton);
    EXPECT_EQ(stored("KA1", "ispost"), "0");
    EXPECT_FALSE(f->wwCheckBox1->isChecked());
    EXPECT_EQ(admin().exec("select catatan from log_aktifitas where kunci = 'KA1'").text(0, 0),
              "koreksi nama");
    EXPECT_TRUE(f->qBMaster->setValue("NAMA_ITEM", "KAIN KATUN HALUS"));
    f->dbNavigator->click(Nav::Post);
    EXPECT_EQ(stored("KA1", "nama_item"), "KAIN KATUN HALUS");
}

TEST_F(ItemTest, UnpostNeedsItsRight) {
    // ISVIS ISREAD ISADD ISEDIT ISDEL ISUNPOST ...: all but the unpost right.
    TDaftarItemFrm *f = openItems("+++++-++++");
    showEntry(f, "KA2");
    dialogs->inputs = {{true, "x"}};
    QTest::mouseClick(f->Label34, Qt::LeftButton);
    EXPECT_EQ(dialogs->messages(), QStringList{"Maaf, anda tidak punya hak UNPOST bukti ini !"});
    EXPECT_EQ(stored("KA2", "ispost"), "1");
}

TEST_F(ItemTest, ListInsertNeedsAGroupAndTakesTheWholeGroupCode) {
    TDaftarItemFrm *f = openItems();
    f->dbNavigator->click(Nav::Insert);
    EXPECT_EQ(f->qB1->text("ISPOST"), "1");
    EXPECT_EQ(f->qB1->text("PPN"), "INC");
    f->dbNavigator->click(Nav::Post);
    EXPECT_EQ(dialogs->messages(), QStringList{"KODE KELOMPOK HARUS DI-ISI"});
    f->qB1->setValue("KD_KEL", "KAB");
    f->qB1->setValue("NAMA_ITEM", "KAIN DRILL");
    f->dbNavigator->click(Nav::Post);
    EXPECT_EQ(stored("KAB7", "nama_item"), "KAIN DRILL");
    EXPECT_EQ(stored("KAB7", "ispost"), "1");
}

TEST_F(ItemTest, FilterOnTheEntryPageKeepsTheChoicesAndReadsNothing) {
    TDaftarItemFrm *f = openItems();
    ASSERT_NE(f, nullptr);
    showEntry(f, "KA1");
    // Changes on the server show only where something is read again.
    admin().exec("update daftar_item set nama_item = 'KAIN KATUN HALUS' where kd_item = 'KA1'");
    admin().exec("insert into daftar_item (kd_item, nama_item, kd_kel, id_prinsipal, sat_d, isimpor, ispost)"
                 " values ('KA3', 'KAIN LINEN TEBAL', 'KAB', '01', 'MTR', '0', '0')");
    bool shown = false;
    filter(f, [&shown](app::TFilterFrm &d) {
        shown = true;
        d.ECari->setText("LINEN");
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(f->PageControl1->currentWidget(), f->tsInput);
    EXPECT_EQ(f->SearchText, "LINEN");
    EXPECT_EQ(f->SearchOperand, "LIKE");
    // Neither the record nor the item list was read again, and the list has no filter.
    EXPECT_EQ(f->qBMaster->text("NAMA_ITEM"), "KAIN KATUN");
    EXPECT_TRUE(f->page(0).SavedWhere.isEmpty());
    EXPECT_EQ(column(f->dbGrid1, "KD_ITEM"), QStringList({"KA1", "KA2"}));

    // The next filter, on the item list, is offered the kept choice and applies it.
    f->PageControl1->setCurrentIndex(0);
    QString offered;
    filter(f, [&offered](app::TFilterFrm &d) { offered = d.ECari->text(); });
    EXPECT_EQ(offered, "LINEN");
    // Ordered by the first column, the supplier.
    EXPECT_EQ(column(f->dbGrid1, "KD_ITEM"), QStringList({"KA3", "KA2"}));
    EXPECT_EQ(f->pLeft2->text(), "2");
}

TEST_F(ItemTest, ListPrintFromEveryPage) {
    // A supplier's and a group's long names print whole within their columns.
    const QString longName = "PT PEMASOK KAIN DAN BENANG NUSANTARA JAYA";
    admin().exec("update daftar_prinsipal set nama_prinsipal = $1", {longName});
    admin().exec("update daftar_item_kelompok set kelompok = $1", {"KELOMPOK " + longName});
    TDaftarItemFrm *f = openItems();
    admin().exec("insert into daftar_transaksi (nama_form, kd_form, judul_laporan, departemen)"
                 " values ('DaftarItemFrm/ DAFTAR ITEM BARANG', '101', 'DAFTAR ITEM BARANG', 'PPIC')"
                 " on conflict (nama_form) do update set kd_form = excluded.kd_form,"
                 " judul_laporan = excluded.judul_laporan, departemen = excluded.departemen");
    f->PageControl1->setCurrentIndex(2); // the group page prints the item list too
    f->tbPrint->click();
    auto previews = f->findChildren<report::ReportPreview *>();
    ASSERT_FALSE(previews.isEmpty());
    const QString text = previews.last()->pages().toText();
    for (const char *expected :
         {"DAFTAR ITEM BARANG", "BERAT (kg)", "KAIN KATUN", "ROL 50 MTR", "ROL 40 MTR", "POLOS"})
        EXPECT_TRUE(text.contains(expected)) << expected;
    EXPECT_FALSE(text.contains("KEMEJA"));
    // Whole, wrapped within their columns: nothing cut, nothing on its neighbour.
    EXPECT_TRUE(text.contains(longName)) << text.toStdString();
    EXPECT_EQ(previews.last()->pages().overlaps(), QStringList());
    EXPECT_EQ(report::cutTexts(previews.last()->pages()), QStringList());
    // Nothing to export on the entry page.
    f->PageControl1->setCurrentWidget(f->tsInput);
    dialogs->shown.clear();
    f->tbExport->click();
    EXPECT_TRUE(dialogs->shown.empty());
}

} // namespace
} // namespace kalvora::test
