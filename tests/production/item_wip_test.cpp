// The WIP item master on the WIP template: the material lookup over the item's BOM, the quantity of
// a material line, the code drawn at the first posting and kept for the item's creation month, the
// list of cutting items and the item prints.
#include "WipFixture.h"

#include "platform/report/ReportPreview.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/Lookup.h"
#include "production/cutting/DaftarItemWIP1Frm.h"
#include "support/Golden.h"

#include <QApplication>

namespace kalvora::test {
namespace {

using production::TDaftarItemWIP1Frm;

// Works the cutting item form by key presses and clicks and checks the outcome in the tables
// through admin(). A test makes an item with newItem(), fills a material line with pickMaterial()
// and posts that line itself.
class ItemWipTest : public WipTest {
protected:
    TDaftarItemWIP1Frm *openForm(const QString &flags = All) {
        auto *f = open<TDaftarItemWIP1Frm>("ItemProduksiCutting1", flags);
        // Messages from opening are dropped, so that a test's later check of the dialogs sees its
        // own alone.
        if (f) dialogs->shown.clear();
        return f;
    }
    static void type(TDaftarItemWIP1Frm *f, const QString &field, const QString &text) {
        auto *edit = qobject_cast<ui::DBEdit *>(f->headerControls.at(field));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // A new item typed on the entry page and saved with the navigator.
    QString newItem(TDaftarItemWIP1Frm *f, const QString &bom = Bom) {
        f->PageControl1->setCurrentWidget(f->tsInput);
        f->dbNavigator->click(ui::DBNavigator::Insert);
        type(f, "NAMA_ITEM", "POTONGAN BADAN");
        type(f, "SATUAN", "PCS");
        // The BOM number goes in as typed, even empty or with letters; it is checked when the
        // material lookup is opened.
        type(f, "NO_BOM", bom);
        f->dbNavigator->click(ui::DBNavigator::Post);
        return f->qBMaster->text("NO_REG");
    }
    // Opens the material lookup of a new line; `pick` chooses a code, empty closes it without a choice.
    static bool pickMaterial(TDaftarItemWIP1Frm *f, const QString &pick, QStringList *offered = nullptr) {
        // A line already in edit is used again, so a second call works on the same line; otherwise
        // a new one is appended.
        if (!f->qBDetail->isEditing() && !f->qBDetail->append()) return false;
        auto *lookup = qobject_cast<ui::DBLookupEdit *>(f->dbGridD->customEditor("lcdItem")(f->dbGridD));
        // Gone with this call when the list never opens.
        QTimer answer;
        // openList() does not return while the dialog is open, so the answer is queued before it.
        // At 0 ms the timer fires once the dialog's event loop runs, reads the offered codes and
        // closes the dialog.
        answer.setSingleShot(true);
        QObject::connect(&answer, &QTimer::timeout, [pick, offered] {
            auto *dialog = qobject_cast<ui::LookupDialog *>(QApplication::activeModalWidget());
            if (!dialog) return;
            db::Query *list = dialog->grid()->dataSource();
            QStringList codes;
            for (int r = 0; r < list->rowCount(); ++r)
                codes << list->value(r, "KD_ITEM").toString();
            if (offered) *offered = codes;
            if (pick.isEmpty()) {
                dialog->reject();
                return;
            }
            // `pick` has to be among the offered codes, since indexOf() gives -1 for any other.
            list->setCurrentRow(codes.indexOf(pick));
            dialog->accept();
        });
        answer.start(0);
        const bool picked = lookup->openList();
        delete lookup;
        return picked;
    }
    // Items are keyed by no_reg, so the fixture's column(), which looks for no_reg_os, does not
    // fit them.
    QString item(const QString &key, const QString &column) {
        return admin()
            .exec("select " + column + "::text from daftar_item_wip where no_reg = $1::numeric", {key})
            .text(0, 0);
    }
};

TEST_F(ItemWipTest, MaterialLookupCopiesTheChosenRowAndCancelChangesNothing) {
    TDaftarItemWIP1Frm *f = openForm();
    ASSERT_NE(f, nullptr);
    const QString key = newItem(f);
    ASSERT_FALSE(key.isEmpty()) << dialogs->messages().join("|").toStdString();
    EXPECT_EQ(item(key, "jenis_wip"), "CUTTING");
    EXPECT_EQ(item(key, "kd_form"), "199");
    EXPECT_TRUE(item(key, "kd_item").isEmpty());
    EXPECT_FALSE(f->VTgl->isVisibleTo(f)); // an item has no date

    QStringList offered;
    ASSERT_TRUE(pickMaterial(f, "KC01", &offered));
    // The list comes from the BOM and not from the item master: BN01 is left out though it is an
    // item, and KN011 is offered though the master lacks it.
    EXPECT_EQ(offered, QStringList({"KN01", "KN011", "KC01"}));
    EXPECT_EQ(f->qBDetail->text("KD_ITEM"), "KC01");
    EXPECT_EQ(f->qBDetail->text("NAMA_ITEM"), "KANCING 18L");
    EXPECT_EQ(f->qBDetail->text("SAT_D"), "PCS");
    EXPECT_EQ(f->qBDetail->text("RD"), "1");
    EXPECT_EQ(f->qBDetail->text("QTY_D"), "1");
    // Closing without a choice leaves the line as it was.
    EXPECT_FALSE(pickMaterial(f, {}));
    EXPECT_EQ(f->qBDetail->text("KD_ITEM"), "KC01");
    EXPECT_EQ(f->qBDetail->text("NAMA_ITEM"), "KANCING 18L");
    ASSERT_TRUE(f->qBDetail->post());
    // The quantity follows the yards times the ratio.
    ASSERT_TRUE(f->qBDetail->setValue("QTY_T", 5));
    ASSERT_TRUE(f->qBDetail->setValue("RD", db::Decimal::fromString(u"2.5").toString()));
    // 5 times 2.5 gives 12.5, which replaces the quantity of 1 that came with the material.
    EXPECT_EQ(db::Decimal::fromString(f->qBDetail->text("QTY_D")), db::Decimal::fromString(u"12.5"));
    ASSERT_TRUE(f->qBDetail->post());
    EXPECT_EQ(
        admin()
            .exec("select kd_item || '/' || qty_d::text from daftar_item_wip_d where no_reg = $1::numeric",
                  {key})
            .text(0, 0),
        "KC01/12.5");
    EXPECT_EQ(dialogs->messages(), QStringList());
}

TEST_F(ItemWipTest, BomNumberMustBeAWholeNumberBeforeTheLookupOpens) {
    TDaftarItemWIP1Frm *f = openForm();
    const struct Case {
        const char *bom;
        const char *message;
    } cases[] = {{"", "Nomor BOM hasus diisi"}, {"10A01", "Maaf, No. BoM '10A01' bukan angka !"}};
    // 10A01 begins and ends in digits, so a check that stopped at the first letter would take it
    // for 10.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bom);
        newItem(f, c.bom);
        dialogs->shown.clear();
        // pickMaterial() writes this list only when a dialog appears, so the unchanged text proves
        // that none did.
        QStringList offered = {"untouched"};
        EXPECT_FALSE(pickMaterial(f, "KN01", &offered));
        EXPECT_EQ(offered, QStringList({"untouched"})); // no list was shown
        EXPECT_EQ(dialogs->messages(), QStringList({c.message}));
        EXPECT_TRUE(f->qBDetail->isNull("KD_ITEM"));
        // The appended line is still in edit and has to be given up before the next round inserts
        // another item.
        f->qBDetail->cancel();
    }
}

TEST_F(ItemWipTest, PostingCodesTheItemForItsCreationMonthAndKeepsIt) {
    TDaftarItemWIP1Frm *f = openForm();
    const QString key = newItem(f);
    // Posting an item without materials is refused, and the box is not left ticked.
    f->wwCheckBox1->click();
    EXPECT_EQ(dialogs->messages(), QStringList({"Data DETAIL ITEM BARANG kosong, tidak dapat di-APPROVE !"}));
    EXPECT_FALSE(f->wwCheckBox1->isChecked());
    // Drops what the refused tick left pending on the item before a material line is added.
    f->qBMaster->cancel();
    ASSERT_TRUE(pickMaterial(f, "KN01"));
    ASSERT_TRUE(f->qBDetail->post());

    // Created in February, posted later: the code carries February.
    admin().exec("update daftar_item_wip set tgl_insert = '2026-02-20 08:00:00' where no_reg = $1::numeric",
                 {key});
    // The creation date was changed outside the form, which has to reload the item before posting
    // it.
    f->tbRefresh->click();
    dialogs->shown.clear();
    f->wwCheckBox1->click();
    EXPECT_EQ(dialogs->messages(), QStringList());
    const QString code = item(key, "kd_item");
    // The code begins with the form code, then the year and month of creation: 199, 26, 02.
    EXPECT_EQ(code.left(7), "1992602") << code.toStdString();
    EXPECT_EQ(f->DBText19->text(), code);
    EXPECT_EQ(item(key, "ispost"), "1");

    // Unposted and posted again, it keeps its code.
    dialogs->inputs = {{true, "tambah bahan"}};
    // Unposting asks for a text, so the answer has to be queued before this click.
    QTest::mouseClick(f->Label34, Qt::LeftButton);
    EXPECT_EQ(item(key, "ispost"), "0");
    EXPECT_EQ(item(key, "kd_item"), code);
    f->wwCheckBox1->click();
    EXPECT_EQ(item(key, "kd_item"), code);

    // A code of another month is replaced.
    dialogs->inputs = {{true, "kode lama"}};
    QTest::mouseClick(f->Label34, Qt::LeftButton);
    // The digits 2501 after the form code mean January 2025, which does not match the item's
    // February 2026.
    admin().exec("update daftar_item_wip set kd_item = '199250100001' where no_reg = $1::numeric", {key});
    f->tbRefresh->click();
    f->wwCheckBox1->click();
    EXPECT_EQ(item(key, "kd_item").left(7), "1992602");
    EXPECT_NE(item(key, "kd_item"), "199250100001");
    // The replacement is a newly drawn number; the February code the item had before is not given
    // back to it.
    EXPECT_NE(item(key, "kd_item"), code);
}

TEST_F(ItemWipTest, ListsCuttingItemsAndPrintsThem) {
    admin().exec("update daftar_transaksi set judul_laporan = 'DAFTAR ITEM WIP CUTTING'"
                 " where nama_form = 'DaftarItemWIP1Frm/ DAFTAR ITEM WIP CUTTING'");
    // Both rows carry form code 199 and the same BOM. Apart from the name they differ in
    // jenis_wip, so that is what the list has to select by.
    admin().exec(
        "insert into daftar_item_wip (no_reg, nama_item, satuan, jenis_wip, no_bom, kd_form, opr_insert,"
        " tgl_insert) values (nextval('seq_item_wip'), 'POTONGAN LENGAN', 'PCS', 'CUTTING', '100001', '199',"
        " 'X', localtimestamp), (nextval('seq_item_wip'), 'BADAN JAHIT', 'PCS', 'SEWING', '100001', '199',"
        " 'X', localtimestamp)");
    TDaftarItemWIP1Frm *f = openForm();
    f->tbRefresh->click();
    EXPECT_EQ(column(f->dbGrid1, "NAMA_ITEM"), QStringList({"POTONGAN LENGAN"}));
    EXPECT_EQ(f->pLeft2->text(), "1");
    f->tbPrint->click();
    auto *preview = f->findChild<report::ReportPreview *>();
    ASSERT_NE(preview, nullptr);
    const QString list = preview->pages().toText();
    preview->close();
    // Carries out the deletions still pending after the close, which would otherwise wait for an
    // event loop. A first preview still among the form's children could be returned by the second
    // findChild().
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(list.contains("POTONGAN LENGAN"));
    EXPECT_FALSE(list.contains("BADAN JAHIT"));

    // One item with its materials, from the entry page.
    const QString key = newItem(f);
    ASSERT_TRUE(pickMaterial(f, "KN01"));
    ASSERT_TRUE(f->qBDetail->post());
    // The same button printed the list on the list page; on the entry page, where newItem() has
    // left the form, it prints the single item.
    f->tbPrint->click();
    preview = f->findChild<report::ReportPreview *>();
    ASSERT_NE(preview, nullptr);
    QString text = preview->pages().toText();
    preview->close();
    // The stamp is masked before the key, whose digits could also occur inside it.
    text.replace(dm->qDateTime.text("VPRINT"), "<VPRINT>").replace(key, "<NO_REG>");
    text.replace(item(key, "opr_insert"), "<OPR_INSERT>");
    expectGolden("production", "item_wip_slip", text);
}

} // namespace
} // namespace kalvora::test
