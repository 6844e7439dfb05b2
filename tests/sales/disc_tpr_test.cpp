// Promotion and discount programmes: defaults, the kind and base rule, posting and its lock, the
// tier columns by kind, the two "&Add" commands and the unpost without a reason.
#include "SalesFixture.h"
#include "app/templates/BrowseFixture.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/Sylk.h"
#include "sales/DiscTPRFrm.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTemporaryDir>

namespace kalvora::test {
namespace {

using sales::TDiscTPRFrm;

// Seeds two items and two outlets that differ in group and channel, so a filter on either picks
// exactly one: KEMEJA gives 40001, CELANA 40002, GT C001 and MT C002. The tests act through the
// form and check the stored rows through admin(). Both sides meet in key, which openProgramme sets
// and which lines and ispost read, so those two helpers need openProgramme to have run first.
class DiscTprTest : public BrowseTest {
protected:
    void SetUp() override {
        BrowseTest::SetUp();
        // The items below name these groups by kd_kel, so the groups go in first.
        addNordwindGroups(admin());
        admin().exec("insert into daftar_item (kd_item, nama_item, kd_kel, id_prinsipal, sat_a, sat_t, sat_d,"
                     " ra, rt, rd, aktif) values"
                     " ('40001', 'KEMEJA PUTIH', '41', '06', 'KODI', 'LSN', 'PCS', 20, 12, 1, '1'),"
                     " ('40002', 'CELANA KAIN', '42', '06', 'BAL', null, 'PCS', 50, null, 1, '1')");
        admin().exec("insert into daftar_outlet (id_outlet, nama_outlet, channel, kategori, kd_depo) values"
                     " ('C001', 'TOKO MAJU', 'GT', 'TOKO', '01'), ('C002', 'SWALAYAN ABC', 'MT', 'SWALAYAN', '01')");
    }

    // A saved programme, shown on the entry page.
    TDiscTPRFrm *openProgramme(const QString &flags = All, const QString &jenis = "TPR UANG %",
                               const QString &kelompok = "TPR") {
        // The row goes straight into the table, so a test can start from any kind and group, even
        // the lower-case kind of the tier test, without passing the form's checks. Each call makes
        // another programme and moves key to it; lines() and ispost() then no longer see the
        // earlier one.
        key = admin()
                  .exec("insert into disc_tpr (no_reg_os, kd_form, tgl, keterangan, jenis, dasar_disc, dasar_ring,"
                        " kelompok) values (nextval('seq_tpr'), '183', timestamp '2026-05-10', 'PROMO LEBARAN', $1,"
                        " 'HARGA SATUAN', 'JUMLAH (ATAS)', $2) returning no_reg_os",
                        {jenis, kelompok})
                  .text(0, 0);
        auto *f = open<TDiscTPRFrm>("SetingDiscount1", flags);
        if (!f) return nullptr;
        showDocument(f, key);
        // Drops what was recorded while the form opened, so later message checks see only what the
        // test itself causes.
        dialogs->shown.clear();
        return f;
    }

    // Gives the sorted values of one column for the current programme. Without rows string_agg
    // yields null, which coalesce makes an empty string and SkipEmptyParts an empty list, not a
    // list with one empty entry. The column is pasted into the SQL as it stands, so an expression
    // such as vmin::text works too.
    QStringList lines(const QString &table, const QString &column) {
        return admin()
            .exec("select coalesce(string_agg(" + column + ", ',' order by " + column + "), '') from " + table +
                      " where no_reg_os = $1::numeric",
                  {key})
            .text(0, 0)
            .split(',', Qt::SkipEmptyParts);
    }

    // Reads the stored flag and not the form's copy, so a tick that was not saved does not count
    // as posted.
    QString ispost() {
        return admin().exec("select ispost from disc_tpr where no_reg_os = $1::numeric", {key}).text(0, 0);
    }

    // NO_REG_OS of the programme openProgramme made last; empty until it has run.
    QString key;
};

// Takes a single programme through refused and accepted saves. The checks at the end rely on every
// case having worked on that same row.
TEST_F(DiscTprTest, NewProgrammeDefaultsAndTheKindAndBaseRule) {
    auto *f = open<TDiscTPRFrm>("SetingDiscount1");
    ASSERT_NE(f, nullptr);
    f->PageControl1->setCurrentWidget(f->tsInput);
    ASSERT_TRUE(f->qBMaster->append());
    EXPECT_EQ(f->qBMaster->text("JENIS"), "TPR UANG %");
    EXPECT_EQ(f->qBMaster->text("DASAR_DISC"), "HARGA SATUAN");
    EXPECT_EQ(f->qBMaster->text("DASAR_RING"), "JUMLAH (ATAS)");
    EXPECT_EQ(f->qBMaster->text("KELOMPOK"), "TPR");
    // The default is compared with the date held in dm and not with today. Its validity is checked
    // first because two invalid dates could also compare equal and hide a missing default.
    const QDateTime defaultDate = dm->qJnsTransaksi.value("VTGL_BUKTI").toDateTime();
    EXPECT_TRUE(defaultDate.isValid());
    EXPECT_EQ(f->qBMaster->value("TGL").toDateTime(), defaultDate);
    EXPECT_EQ(f->cbJenis->currentText(), "TPR UANG %");

    // Free goods need no base; a base of "-" with any other kind is refused at the save.
    f->qBMaster->setValue("JENIS", "TPR BARANG");
    // The base moves from HARGA SATUAN to "-" as soon as the kind is set, before any save.
    EXPECT_EQ(f->qBMaster->text("DASAR_DISC"), "-");
    const struct {
        const char *jenis, *dasar;
        bool saved;
    } cases[] = {
        {"TPR UANG RP", "-", false},
        {"MIX2", "-", false},
        {"TPR BARANG", "-", true},
        {"TPR BARANG", "HARGA SATUAN", true},
    };
    // The first case posts the row still in its insert, and the two refusals leave it in editing.
    // The third case saves it, so only the fourth has to call edit() before it can set values.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.jenis) + " / " + c.dasar);
        if (!f->qBMaster->isEditing()) {
            ASSERT_TRUE(f->qBMaster->edit());
        }
        // The kind is set before the base because setting TPR BARANG puts "-" into the base. In
        // the other order the HARGA SATUAN of the last case could be overwritten before the save.
        f->qBMaster->setValue("JENIS", c.jenis);
        f->qBMaster->setValue("DASAR_DISC", c.dasar);
        dialogs->shown.clear();
        EXPECT_EQ(f->qBMaster->post(), c.saved);
        EXPECT_EQ(dialogs->messages(),
                  c.saved ? QStringList() : QStringList({"Dasar Potongan atau Jenis Discount tidak tepat !"}));
        EXPECT_EQ(f->qBMaster->isEditing(), !c.saved);
    }
    // There is no where clause on purpose: exactly one row shows that the refused saves stored
    // nothing and the accepted ones did not add a second programme.
    const db::Result row = admin().exec("select jenis, dasar_disc, mode_input from disc_tpr");
    ASSERT_EQ(row.rows(), 1);
    EXPECT_EQ(row.text(0, 0), "TPR BARANG");
    EXPECT_EQ(row.text(0, 1), "HARGA SATUAN");
    EXPECT_EQ(row.text(0, 2), "GUI");

    // Entering the outlet grid with unsaved header changes saves them and brings the items to the front.
    ASSERT_TRUE(f->qBMaster->edit());
    f->qBMaster->setValue("NO_REFF", "PRG-07");
    f->PageControl2->setCurrentWidget(f->tsInputD2);
    // The event is sent straight to the grid, so the result does not depend on the test window
    // really having the keyboard focus.
    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(f->dbGridD2, &in);
    EXPECT_FALSE(f->qBMaster->isEditing());
    EXPECT_EQ(admin().exec("select no_reff from disc_tpr").text(0, 0), "PRG-07");
    EXPECT_EQ(f->PageControl2->currentWidget(), f->tsInputD);
}

// Follows one programme from empty to posted. The recorded messages are compared as whole lists,
// so an extra message fails the test just as a missing one does.
TEST_F(DiscTprTest, PostingNeedsItemLinesAndLocksHeaderAndItemsButNotOutletsAndTiers) {
    TDiscTPRFrm *f = openProgramme("+++++---++"); // every right but unpost
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->wwCheckBox1->isEnabled()); // the box is open to users without the unpost right
    f->wwCheckBox1->click();
    EXPECT_EQ(dialogs->messages(), QStringList({"Data DETAIL ITEM BARANG kosong, tidak perlu di-POSTING !"}));
    EXPECT_EQ(ispost(), "0");
    // Drops any header edit left by the refused click, so that the next click starts from the
    // saved row.
    f->qBMaster->cancel();

    ASSERT_TRUE(f->qBDetail->append());
    // Setting the code fills in the item's name and group at once, before the line is saved.
    f->qBDetail->setValue("KD_ITEM", "40001");
    EXPECT_EQ(f->qBDetail->text("KETERANGAN"), "KEMEJA PUTIH");
    EXPECT_EQ(f->qBDetail->text("KELOMPOK"), "KEMEJA");
    ASSERT_TRUE(f->qBDetail->post());
    dialogs->shown.clear();
    f->wwCheckBox1->click();
    EXPECT_EQ(dialogs->messages(), QStringList());
    EXPECT_EQ(ispost(), "1");

    // These three calls must stay in this order: each adds one message to the list compared below,
    // two for edit and one with its own wording for append. The item line posted above gives
    // edit() a row to refuse.
    EXPECT_FALSE(f->qBMaster->edit());
    EXPECT_FALSE(f->qBDetail->edit());
    EXPECT_FALSE(f->qBDetail->append());
    EXPECT_EQ(dialogs->messages(), QStringList({"Maaf, data sudah di-POSTING, tidak bisa di-EDIT !",
                                                "Maaf, data sudah di-POSTING, tidak bisa di-EDIT !",
                                                "Maaf, data sudah di-POSTING, tidak bisa di-TAMBAH !"}));
    dialogs->shown.clear();
    f->PageControl2->setCurrentWidget(f->dbGridD2->parentWidget());
    ASSERT_TRUE(f->qBDetail2->append());
    // "C00" begins both C001 and C002. The line settles on C001 and stores that full code, not the
    // part that was typed, as the check of disc_tpr_outlet shows.
    f->qBDetail2->setValue("ID_OUTLET", "C00");
    EXPECT_EQ(f->qBDetail2->text("NAMA_OUTLET"), "TOKO MAJU"); // the first outlet the code begins
    ASSERT_TRUE(f->qBDetail2->post());
    ASSERT_TRUE(f->qBDetail3->append());
    f->qBDetail3->setValue("VMIN", 10);
    ASSERT_TRUE(f->qBDetail3->post());
    // The test never sets this field on the tier line; the value equals the dasar_ring of the
    // programme's header.
    EXPECT_EQ(f->qBDetail3->text("DASAR_RING"), "JUMLAH (ATAS)");
    EXPECT_EQ(dialogs->messages(), QStringList());
    EXPECT_EQ(lines("disc_tpr_outlet", "id_outlet"), QStringList({"C001"}));
    EXPECT_EQ(lines("disc_tpr_ring1", "vmin::text"), QStringList({"10"}));
    // An outlet code no outlet begins with.
    ASSERT_TRUE(f->qBDetail2->append());
    f->qBDetail2->setValue("ID_OUTLET", "X9");
    EXPECT_EQ(dialogs->messages(), QStringList({"Data tidak ditemukan !"}));
    // The message comes when the code is set and not at a save, so the line is still open and has
    // to be dropped.
    f->qBDetail2->cancel();
}

// Both halves build the same posted programme and differ only in the rights. Without the unpost
// right ispost stays "1"; with all rights it goes to "0" and the header can be edited again.
TEST_F(DiscTprTest, UnpostAsksNoReasonAndNeedsTheRight) {
    TDiscTPRFrm *f = openProgramme("+++++---++");
    ASSERT_NE(f, nullptr);
    // The item line and the flag are written past the form, so the form must be refreshed before
    // it can know that the document is posted.
    admin().exec("insert into disc_tpr_item (no_reg_os, kd_item) values ($1::numeric, '40001')", {key});
    admin().exec("update disc_tpr set ispost = '1' where no_reg_os = $1::numeric", {key});
    f->tbRefresh->click();
    f->posting->Label34Click();
    EXPECT_EQ(dialogs->messages(), QStringList({"Maaf, anda tidak punya hak UNPOST bukti ini !"}));
    EXPECT_EQ(ispost(), "1");

    // This also moves key to a second programme, so the ispost() below does not read the one that
    // stayed posted.
    f = openProgramme();
    ASSERT_NE(f, nullptr);
    admin().exec("insert into disc_tpr_item (no_reg_os, kd_item) values ($1::numeric, '40001')", {key});
    admin().exec("update disc_tpr set ispost = '1' where no_reg_os = $1::numeric", {key});
    f->tbRefresh->click();
    f->posting->Label34Click();
    // shown also holds dialogs that messages() leaves out, such as a save dialog, so its being
    // empty is the stronger check.
    EXPECT_TRUE(dialogs->shown.empty()); // no reason asked
    EXPECT_EQ(ispost(), "0");
    EXPECT_EQ(f->qBMaster->text("ISPOST"), "0");
    EXPECT_TRUE(f->qBMaster->edit());
}

// Each case opens a programme of its own and compares field names in grid order, so a column out
// of place fails as well as one wrongly opened. MIX2 appears under two groups to show that KOLOM
// opens for both.
TEST_F(DiscTprTest, TierColumnsTakeInputByKindWhenTheirPageShows) {
    // Columns that take input, in grid order; bounds and "KELIPATAN" always do.
    const struct {
        const char *jenis, *kelompok;
        QStringList editable;
    } cases[] = {
        {"TPR UANG %", "TPR", {"VMIN", "VMAX", "DISC_PSN", "VMINX"}},
        {"TPR UANG RP", "REG", {"VMIN", "VMAX", "DISC_RP", "VMINX"}},
        {"TPR BARANG", "TPR2", {"VMIN", "VMAX", "KD_ITEM", "QTY_A", "QTY_T", "QTY_D", "VMINX"}},
        {"MIX2", "REG MIX2", {"VMIN", "VMAX", "KOLOM", "VMINX"}},
        {"MIX2", "TPR MIX2", {"VMIN", "VMAX", "KOLOM", "VMINX"}},
        {"tpr uang %", "TPR MIX", {"VMIN", "VMAX", "VMINX"}}, // exact comparison: a typed kind opens nothing
    };
    // Reads the read-only flags as they stand in the grid now, not what the header's kind would
    // call for. The last part of the test depends on that difference.
    auto editable = [](TDiscTPRFrm *f) {
        QStringList open;
        for (const ui::GridColumn &c : f->dbGridD3->gridColumns())
            if (!c.readOnly) open << c.field;
        return open;
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.jenis) + " / " + c.kelompok);
        TDiscTPRFrm *f = openProgramme(All, c.jenis, c.kelompok);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(editable(f), c.editable);
    }
    // A change of kind shows in the tier grid only when its page is shown again.
    TDiscTPRFrm *f = openProgramme();
    ASSERT_TRUE(f->qBMaster->edit());
    // The header now says TPR UANG RP while the grid still opens DISC_PSN; DISC_RP takes its place
    // only after the page is shown below.
    f->qBMaster->setValue("JENIS", "TPR UANG RP");
    EXPECT_EQ(editable(f), QStringList({"VMIN", "VMAX", "DISC_PSN", "VMINX"}));
    ASSERT_TRUE(f->qBMaster->post());
    f->PageControl2->setCurrentWidget(f->tsInputD3);
    EXPECT_EQ(editable(f), QStringList({"VMIN", "VMAX", "DISC_RP", "VMINX"}));
}

TEST_F(DiscTprTest, AddListsItemsAndOutletsOnceUnlessTheListIsClearedFirst) {
    TDiscTPRFrm *f = openProgramme();
    ASSERT_NE(f, nullptr);
    f->cbDel->setChecked(false);
    const struct {
        const char *kelompok;
        bool clear;
        QStringList listed;
    } items[] = {
        {"KEMEJA", false, {"40001"}},
        {"KEMEJA", false, {"40001"}},     // already listed: not added twice
        {"", false, {"40001", "40002"}},   // every item, the listed one once
        {"CELANA", true, {"40002"}},       // cleared first
    };
    // The cases build on each other, each click starting from the list the one before left. After
    // two runs with KEMEJA the list holds 40001, the empty group adds only 40002, and CELANA with
    // clearing removes both and puts back 40002 alone.
    for (const auto &c : items) {
        SCOPED_TRACE(c.kelompok);
        f->eKelompok->setText(c.kelompok);
        f->cbDel->setChecked(c.clear);
        f->Button1->click();
        EXPECT_EQ(dialogs->messages(), QStringList());
        EXPECT_EQ(lines("disc_tpr_item", "kd_item"), c.listed);
        // The stored rows, the grid's rows and the counter must agree, so the form has to reread
        // its lines after the command.
        EXPECT_EQ(f->qBDetail->rowCount(), c.listed.size());
        EXPECT_EQ(f->pLeft2->text(), QString::number(c.listed.size()));
    }
    f->PageControl2->setCurrentWidget(f->dbGridD2->parentWidget());
    f->CheckBox1->setChecked(false);
    // GT adds C001 and the second GT adds nothing. The empty channel takes every outlet, of which
    // only C002 is still absent.
    for (const char *channel : {"GT", "GT", ""}) {
        f->eChannel->setText(channel);
        f->Button2->click();
    }
    EXPECT_EQ(lines("disc_tpr_outlet", "id_outlet"), QStringList({"C001", "C002"}));
    EXPECT_EQ(f->pLeft2->text(), "2");

    // Without the right to add, nothing is called.
    f = openProgramme("++-+++++++"); // no CanAdd
    ASSERT_NE(f, nullptr);
    f->Button1->click();
    f->Button2->click();
    EXPECT_EQ(dialogs->messages(),
              QStringList({"Maaf, anda tidak berhak TAMBAH data !", "Maaf, anda tidak berhak TAMBAH data !"}));
    // key now names the new programme, so the empty list is its own; the items added earlier
    // belong to the first one.
    EXPECT_EQ(lines("disc_tpr_item", "kd_item"), QStringList());
}

// Each inner page gets different rows first, so a file written from the wrong page shows up in its
// first column.
TEST_F(DiscTprTest, ExportWritesTheInnerPageShown) {
    TDiscTPRFrm *f = openProgramme();
    ASSERT_NE(f, nullptr);
    f->Button1->click(); // every item
    f->PageControl2->setCurrentWidget(f->tsInputD2);
    f->eChannel->setText("MT");
    f->Button2->click();
    f->PageControl2->setCurrentWidget(f->tsInputD3);
    ASSERT_TRUE(f->qBDetail3->append());
    f->qBDetail3->setValue("VMIN", 10);
    ASSERT_TRUE(f->qBDetail3->post());
    ASSERT_EQ(dialogs->messages(), QStringList());

    QTemporaryDir dir;
    const struct {
        QWidget *page;
        const char *file, *proposed;
        QStringList firstColumn; // group row (where the grid has groups), title, then the rows
    } cases[] = {
        {f->tsInputD, "items", "Disc TPR.XLK", {"", "KODE", "40001", "40002"}},
        {f->tsInputD2, "outlets", "Detail Outlet Yang Berhak.XLK", {"NO_ID", "C002"}},
        {f->tsInputD3, "tiers", "Aturan Discount.XLK", {"", "DASAR_RING", "JUMLAH (ATAS)"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        f->PageControl2->setCurrentWidget(c.page);
        dialogs->shown.clear();
        // The answer to the save dialog has no extension. The file is read back below as the same
        // name with ".XLK", so "items" must have become "items.XLK".
        dialogs->fileNames << dir.filePath(c.file);
        f->tbExport->click();
        EXPECT_EQ(dialogs->messages(), QStringList({"Simpan Sukses !"}));
        // The record of the save dialog carries the name the form proposed, which is separate from
        // the name the test answers with.
        QStringList proposed;
        for (const auto &s : dialogs->shown)
            if (s.kind == "save") proposed << s.text;
        EXPECT_EQ(proposed, QStringList({c.proposed}));
        bool ok = false;
        const ui::SylkSheet sheet = ui::SylkSheet::read(dir.filePath(QString(c.file) + ".XLK"), &ok);
        ASSERT_TRUE(ok);
        QStringList firstColumn;
        // Rows and columns of the sheet count from 1, so the loop runs up to and including
        // rowCount().
        for (int r = 1; r <= sheet.rowCount(); ++r)
            firstColumn << sheet.value(r, 1).toString();
        EXPECT_EQ(firstColumn, c.firstColumn);
    }
}

TEST_F(DiscTprTest, ListSortsTheListAndShowsNoReport) {
    admin().exec("insert into disc_tpr (no_reg_os, tgl, keterangan, kelompok) values"
                 " (nextval('seq_tpr'), timestamp '2026-05-01', 'A PROMO', 'TPR'),"
                 " (nextval('seq_tpr'), timestamp '2026-05-02', 'Z PROMO', 'TPR')");
    auto *f = open<TDiscTPRFrm>("SetingDiscount1");
    ASSERT_NE(f, nullptr);
    // Each entry answers one input box: whether it was accepted, then the text typed.
    dialogs->inputs = {{true, "KETERANGAN DESC"}};
    f->tbPrint->click();
    EXPECT_EQ(dialogs->messages(), QStringList());
    EXPECT_EQ(column(f->dbGrid1, "KETERANGAN"), QStringList({"Z PROMO", "A PROMO"}));
    EXPECT_EQ(f->findChild<report::ReportPreview *>(), nullptr);
    // Cancelled, or an order that names no column of the list: the list stays as it is.
    dialogs->inputs = {{false, "TGL"}, {true, "TGL; DROP TABLE disc_tpr"}};
    // The two clicks use up the two answers in turn. The cancelled one stays silent, so the single
    // message expected below belongs to the second.
    f->tbPrint->click();
    f->tbPrint->click();
    EXPECT_EQ(dialogs->messages(), QStringList({"Maaf, tidak bisa diurutkan menurut TGL; DROP TABLE disc_tpr !"}));
    EXPECT_EQ(column(f->dbGrid1, "KETERANGAN"), QStringList({"Z PROMO", "A PROMO"}));
}

} // namespace
} // namespace kalvora::test
