// The raw-material receipt into cutting, the first form on the WIP template: its entry page (new
// receipt, import by the issue's number, approval and its number, unposting, rights, the search by
// key), its list and its prints.
#include "WipFixture.h"

#include "platform/report/ReportPreview.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/DBNavigator.h"
#include "support/Golden.h"

#include <QPushButton>

namespace kalvora::test {
namespace {

using production::TWipFrm;

// Drives the receipt form through its widgets and checks the outcome on the form, in the recorded
// dialogs and in the stored rows. A test first puts its issues and receipts in the database, then
// opens the form, brings up a document by its key and acts on it by clicks and keys. The recorded
// dialogs are shared state: opening the form empties them, and a test that checks messages after a
// second step clears them again in between. Answers to input dialogs have to be queued in
// dialogs->inputs before the click that asks for them.
class TerimaBBTest : public WipTest {
protected:
    // Messages raised while the form opens are dropped here, so a later messages() holds what the
    // test's own steps caused. A form that did not open is returned as null for the caller to
    // assert on.
    TWipFrm *openForm(const QString &flags = All) {
        auto *f = open<TWipFrm>("erimaBahanBaku1", flags);
        if (f) dialogs->shown.clear();
        return f;
    }
    // Types the issue's number into the reference box and presses "&Add", as a user does.
    static void add(TWipFrm *f, const QString &number) {
        ui::DBEdit *box = f->lineImport->dbeSource;
        box->setFocus();
        // Selecting first makes the typed number replace what the box holds; without it the new
        // number could run into one already there.
        box->selectAll();
        QTest::keyClicks(box, number);
        QTest::keyClick(box, Qt::Key_Return);
        f->lineImport->BitBtn2->click();
    }
    // A receipt imported from a fresh issue and shown on the entry page.
    QString importedReceipt(TWipFrm *f, const QString &number = "160/2603/00001",
                            const QString &tgl = "2026-03-12 00:00:00") {
        // The issue has to exist before add() asks for it, while the receipt starts with no lines,
        // so whatever lines it ends with came from the import. Its date matters to approval:
        // 2026-03-12 leads to a number beginning 197/2603/.
        issue(number);
        const QString key = receipt(0, "0", tgl);
        show(f, key);
        add(f, number);
        return key;
    }
    static QString cell(ui::DBGrid *grid, int row, const QString &field) {
        return grid->model()->index(row, grid->columnOf(field)).data().toString();
    }
};

// The header is not saved by hand: the import is pressed while the dataset is still in Insert. Its
// return to Browse with a key shows that adding saved the header first, which the lines need in
// order to refer to it.
TEST_F(TerimaBBTest, NewReceiptTakesItsStageAndAddSavesItFirst) {
    issue("160/2603/00001");
    TWipFrm *f = openForm();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->PageControl1->tabText(0), "&Daftar Penerimaan");
    f->PageControl1->setCurrentWidget(f->tsInput);
    EXPECT_FALSE(f->PageControl2->isTabVisible(1)); // only the lines beside the document
    f->dbNavigator->click(ui::DBNavigator::Insert);
    ASSERT_EQ(f->qBMaster->state(), db::Dataset::State::Insert);
    EXPECT_EQ(f->qBMaster->text("KD_FORM"), "197");
    EXPECT_EQ(f->lcdLokasi->text(), "5");
    EXPECT_EQ(f->lcdLokasi2->text(), "61");
    EXPECT_FALSE(f->lcdLokasi->isEnabled());
    EXPECT_FALSE(f->lcdLokasi2->isEnabled());
    EXPECT_EQ(f->DBText19->text(), "0");
    // A new header starts with BOM 1; the import below replaces it with 100001, which tells the
    // two apart.
    EXPECT_EQ(f->qBMaster->text("NO_BOM"), "1");
    EXPECT_EQ(f->qBMaster->text("KETERANGAN"), "-");
    EXPECT_EQ(f->wwCheckBox1->text(), "Approved");
    EXPECT_EQ(f->Label34->text(), "Approve Canceled");
    EXPECT_TRUE(f->VTgl->isVisibleTo(f));

    add(f, "160/2603/00001");
    EXPECT_EQ(dialogs->messages(), QStringList());
    ASSERT_EQ(f->qBMaster->state(), db::Dataset::State::Browse);
    const QString key = f->qBMaster->text("NO_REG_OS");
    EXPECT_TRUE(key.startsWith("197")) << key.toStdString();
    EXPECT_EQ(lines(key), QStringList({"KN01/1920", "KC01/10800"}));
    EXPECT_EQ(f->qBDetail->recordCount(), 2);
    EXPECT_EQ(cell(f->dbGridD, 0, "KETERANGAN"), "KAIN OXFORD 40S");
    // What the import set on the header shows at once.
    EXPECT_EQ(f->qBMaster->text("NO_BOM"), "100001");
    EXPECT_EQ(f->qBMaster->text("NO_REFF2"), "160/2603/00001");
    // The insert stamps are the server's, taken when the row was written.
    EXPECT_EQ(stored(key, "opr_insert"), dm->qDateTime.text("VUSER"));
    // secsTo is signed, so qAbs accepts a stamp up to a minute on either side of the server's
    // present time.
    EXPECT_LE(
        qAbs(QDateTime::fromString(stored(key, "tgl_insert"), "yyyy-MM-dd hh:mm:ss").secsTo(serverNow())),
        60);
}

// Follows one receipt through approval, unposting and approval again, first within March and then
// after a move to April, to show when its number is kept and when it is replaced.
TEST_F(TerimaBBTest, ApprovalNeedsLinesAndKeepsItsNumberWithinTheMonth) {
    TWipFrm *f = openForm();
    const QString empty = receipt(0);
    show(f, empty);
    f->wwCheckBox1->click();
    EXPECT_EQ(dialogs->messages(), QStringList({"Data DETAIL ITEM BARANG kosong, tidak dapat di-APPROVE !"}));
    EXPECT_EQ(f->qBMaster->text("ISPOST"), "0");
    // The click by itself would tick the box, so a refused approval must also put it back to match
    // the stored 0.
    EXPECT_FALSE(f->wwCheckBox1->isChecked());
    EXPECT_EQ(stored(empty, "ispost"), "0");
    // Drops any change still pending on the refused receipt before another document is shown.
    f->qBMaster->cancel();

    dialogs->shown.clear();
    const QString key = importedReceipt(f);
    f->wwCheckBox1->click();
    EXPECT_EQ(dialogs->messages(), QStringList());
    const QString number = stored(key, "no_bukti");
    EXPECT_TRUE(number.startsWith("197/2603/")) << number.toStdString();
    EXPECT_EQ(f->DBText19->text(), number);
    EXPECT_TRUE(f->wwCheckBox1->isChecked());
    EXPECT_EQ(stored(key, "opr_approve"), dm->qDateTime.text("VUSER"));
    const QString approved = stored(key, "tgl_approve");
    EXPECT_LE(qAbs(QDateTime::fromString(approved, "yyyy-MM-dd hh:mm:ss").secsTo(serverNow())), 60);

    // Unposted and approved again in the same month: the number and the first stamps stay.
    dialogs->inputs = {{true, "salah jumlah"}};
    // Unposting starts from the label, not the check box, and takes its reason from the answer
    // queued above.
    QTest::mouseClick(f->Label34, Qt::LeftButton);
    EXPECT_EQ(stored(key, "ispost"), "0");
    EXPECT_FALSE(f->wwCheckBox1->isChecked());
    // The stamp is moved to a fixed time behind the form's back. Two approvals within one test lie
    // so close together that a renewed stamp could otherwise pass for the first one.
    admin().exec("update wip_cutting set tgl_approve = '2026-03-12 10:00:00' where no_reg_os = $1::numeric",
                 {key});
    // The form still holds the row as it was before the direct update, so it is read again before
    // approving.
    f->tbRefresh->click();
    f->wwCheckBox1->click();
    EXPECT_EQ(stored(key, "no_bukti"), number);
    EXPECT_EQ(stored(key, "tgl_approve"), "2026-03-12 10:00:00");

    // Moved to another month, it takes a new number of that month.
    dialogs->inputs = {{true, "ganti bulan"}};
    QTest::mouseClick(f->Label34, Qt::LeftButton);
    // The date can be changed because the receipt is unposted at this point. It is saved before
    // approval, and 2 April 2026 then gives the prefix 197/2604/.
    ASSERT_TRUE(f->qBMaster->setValue("TGL", QDateTime(QDate(2026, 4, 2), QTime(0, 0))));
    ASSERT_TRUE(f->saveHeader());
    f->wwCheckBox1->click();
    EXPECT_TRUE(stored(key, "no_bukti").startsWith("197/2604/")) << stored(key, "no_bukti").toStdString();
    // With the new number comes a new approval stamp, unlike the approval within the same month.
    EXPECT_NE(stored(key, "tgl_approve"), "2026-03-12 10:00:00");
    EXPECT_EQ(dialogs->messages(), QStringList());
}

// Rights and the posted state against each action, with what the user reads.
TEST_F(TerimaBBTest, RightsPostedStateAndActions) {
    enum Action { Approve, Unpost, Edit, AddLines };
    const struct Case {
        // Positions count from 0: "+++++-++++" lacks position 5, ISUNPOST, which governs both
        // approving and unposting here, and "+++-++++++" lacks position 3, ISEDIT.
        const char *flags; // ISVIS ISREAD ISADD ISEDIT ISDEL ISUNPOST ISUNPOST2 ISUNPOST3 ISPRINT ISEXPORT
        bool posted;
        Action action;
        const char *message; // empty: none
        // Checked twice after the action: against the stored row and against the tick in the box.
        const char *ispostAfter;
    } cases[] = {
        {"+++++-++++", false, Approve, "", "0"}, // the box is disabled without the right
        {"++++++++++", false, Approve, "", "1"},
        {"+++++-++++", true, Unpost, "Maaf, anda tidak punya hak UNPOST bukti ini !", "1"},
        {"++++++++++", true, Unpost, "", "0"},
        {"++++++++++", true, Edit, "Maaf, data sudah di-POSTING, tidak bisa di-EDIT !", "1"},
        {"+++-++++++", false, Edit, "Maaf, anda tidak berhak EDIT data !", "0"},
        {"++++++++++", true, AddLines, "", "1"}, // nothing runs and nothing shows
    };
    issue("160/2603/00001");
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.flags << " posted=" << c.posted << " action=" << c.action);
        // The issue's number stands in the reference box.
        const QString key = receipt(1);
        // Written straight to the row, so the box shows a number without an import having run and
        // the receipt keeps its one line.
        admin().exec("update wip_cutting set no_reff2 = '160/2603/00001' where no_reg_os = $1::numeric",
                     {key});
        // Posting by update skips the form's approval, so a case without the right to approve can
        // still start from a posted receipt.
        if (c.posted)
            admin().exec("update wip_cutting set ispost = '1' where no_reg_os = $1::numeric", {key});
        dialogs->inputs.clear(); // a reason the last case did not ask for
        TWipFrm *f = openForm(c.flags);
        show(f, key);
        dialogs->shown.clear();
        switch (c.action) {
        case Approve:
            EXPECT_EQ(f->wwCheckBox1->isEnabled(), QString(c.flags)[5] == '+');
            // Qt ignores click() on a disabled button, which is why the case without the right
            // expects neither a message nor a change.
            f->wwCheckBox1->click();
            break;
        case Unpost:
            dialogs->inputs = {{true, "uji"}};
            QTest::mouseClick(f->Label34, Qt::LeftButton);
            break;
        case Edit:
            // Setting the field is enough to bring the refusal; no save is attempted. The result
            // shows in the message checked after the switch.
            f->qBMaster->setValue("KETERANGAN", "diubah");
            break;
        case AddLines:
            EXPECT_EQ(f->lineImport->dbeSource->text(), "160/2603/00001");
            f->lineImport->BitBtn2->click();
            // An import would have brought the issue's own lines, KN01/1920 and KC01/10800; the
            // receipt's single line has to stand alone.
            EXPECT_EQ(lines(key), QStringList({"KN01/10"}));
            break;
        }
        // An empty message must become an empty list, because a list holding one empty string
        // would not equal it.
        EXPECT_EQ(dialogs->messages(),
                  QString(c.message).isEmpty() ? QStringList() : QStringList({c.message}));
        EXPECT_EQ(stored(key, "ispost"), c.ispostAfter);
        EXPECT_EQ(f->wwCheckBox1->isChecked(), QString(c.ispostAfter) == "1");
        // An edit that was allowed to begin is dropped here, so nothing is left pending when the
        // next case opens the form.
        if (f->qBMaster->isEditing()) f->qBMaster->cancel();
    }
}

TEST_F(TerimaBBTest, SearchByKeyOpensOnlyThisFormsReceipts) {
    const QString own = receipt(1);
    // The last argument gives this receipt form code 202 in place of 197.
    const QString other = receipt(1, "0", "2026-03-12 00:00:00", "202");
    TWipFrm *f = openForm();
    f->PageControl1->setCurrentWidget(f->tsInput);
    dialogs->inputs = {{true, own}};
    f->tbFilter->click();
    EXPECT_EQ(f->DBText15->text(), own);
    EXPECT_EQ(f->qBDetail->recordCount(), 1);
    // Letters change nothing.
    dialogs->inputs = {{true, "19a"}};
    f->tbFilter->click();
    // This one message also shows that the successful search before it raised none, as the record
    // was not cleared in between.
    EXPECT_EQ(dialogs->messages(), QStringList({"Maaf, '19a' bukan angka !"}));
    EXPECT_EQ(f->DBText15->text(), own);
    // Another form's document is not this form's: nothing shows.
    dialogs->inputs = {{true, other}};
    f->tbFilter->click();
    EXPECT_TRUE(f->qBMaster->isEmpty());
    EXPECT_TRUE(f->DBText15->text().isEmpty());
}

TEST_F(TerimaBBTest, ListHasAHeaderWithoutLinesOnceAndCountsItsRows) {
    const QString bare = receipt(0);
    const QString two = receipt(2);
    receipt(3, "0", "2026-03-12 00:00:00", "202");
    // The receipt without lines becomes B and the one with two lines A, so both the row count and
    // the sort order can be read from the number column.
    admin().exec("update wip_cutting set no_bukti = case no_reg_os when $1::numeric then 'B' else 'A' end"
                 " where kd_form = '197'",
                 {bare});
    TWipFrm *f = openForm();
    f->tbRefresh->click();
    const QStringList numbers = column(f->dbGrid1, "NO_BUKTI");
    // One row for the receipt without lines plus two for the other. The receipt under code 202
    // would add three more if the list let it in.
    EXPECT_EQ(numbers.size(), 3);
    EXPECT_EQ(numbers.count("B"), 1);
    EXPECT_EQ(f->pLeft2->text(), "3");
    EXPECT_EQ(f->dbGrid1->groupFieldName(), "NO_BUKTI");
    QStringList groups;
    for (const ui::GridColumn &c : f->dbGrid1->gridColumns())
        groups << c.group;
    EXPECT_EQ(groups.count("MATERIAL"), 5);
    EXPECT_EQ(groups.count("PREPARE BY"), 2);
    EXPECT_EQ(groups.count("APPROVE BY"), 2);

    // A title sorts ascending, then descending.
    clickTitle(f->dbGrid1, "NO_BUKTI");
    EXPECT_EQ(column(f->dbGrid1, "NO_BUKTI"), QStringList({"A", "A", "B"}));
    clickTitle(f->dbGrid1, "NO_BUKTI");
    EXPECT_EQ(column(f->dbGrid1, "NO_BUKTI"), QStringList({"B", "A", "A"}));
    Q_UNUSED(two);
}

TEST_F(TerimaBBTest, FilterCoversTheWholeEndDayAndTakesQuotesAsText) {
    // The three receipts sit on the edges of the day: its first second, its last second and the
    // following midnight. A filter from 12 March to 12 March must keep the first two.
    const QString early = receipt(1, "0", "2026-03-12 00:00:00");
    const QString late = receipt(1, "0", "2026-03-12 23:59:59");
    receipt(1, "0", "2026-03-13 00:00:00");
    // The doubled quote is SQL's escape, so the stored text is JAHIT O'NEIL.
    admin().exec("update wip_cutting_d set keterangan2 = 'JAHIT O''NEIL' where no_reg_os = $1::numeric",
                 {late});
    TWipFrm *f = openForm();
    filter(f, [](app::TFilterFrm &d) {
        d.setDateIndex(1); // TGL
        d.VTglAwal->setDate(QDate(2026, 3, 12));
        d.vTglAkhir->setDate(QDate(2026, 3, 12));
    });
    EXPECT_EQ(f->pLeft2->text(), "2");
    // The search text holds a bare quote, which would end an SQL literal early if it were pasted
    // in as it stands. Finding the one line without an error message shows that it is taken as
    // text.
    filter(f, [](app::TFilterFrm &d) {
        d.setDateIndex(0);
        d.ECari->setText("O'NEIL");
    });
    EXPECT_EQ(f->pLeft2->text(), "1");
    EXPECT_EQ(column(f->dbGrid1, "KETERANGAN2"), QStringList({"JAHIT O'NEIL"}));
    EXPECT_EQ(dialogs->messages(), QStringList());
    Q_UNUSED(early);
}

TEST_F(TerimaBBTest, RegistersEachPageEvenWithoutAPicture) {
    // Clears the form's rows first, so those found at the end were written by the two clicks.
    admin().exec("delete from daftar_transaksi where nama_form like 'TerimaBBFrm/%'");
    TWipFrm *f = openForm();
    QTest::mouseClick(f->pTop, Qt::LeftButton); // the picture's dialog is cancelled
    f->PageControl1->setCurrentWidget(f->tsInput);
    // The same click registers a different row now, because the name follows the page shown.
    QTest::mouseClick(f->pTop, Qt::LeftButton);
    EXPECT_EQ(dialogs->messages(), QStringList({"Sukses mendaftarkan FORM !", "Sukses mendaftarkan FORM !"}));
    // Joining the names in sorted order lets one comparison check both rows and that there are no
    // others.
    EXPECT_EQ(admin()
                  .exec("select string_agg(nama_form, '|' order by nama_form) from daftar_transaksi"
                        " where nama_form like 'TerimaBBFrm/%'")
                  .text(0, 0),
              "TerimaBBFrm/ DAFTAR PENERIMAAN|TerimaBBFrm/ PENERIMAAN BB");
}

TEST_F(TerimaBBTest, ListReportPrintsEachDocumentWithItsBomLineAndLines) {
    admin().exec("update daftar_transaksi set judul_laporan = 'DAFTAR PENERIMAAN', departemen = 'PRODUKSI',"
                 " ttd11 = 'Dibuat,', ttd21 = 'Diperiksa,', distribusi = 'Putih: Arsip'"
                 " where nama_form = 'TerimaBBFrm/ DAFTAR PENERIMAAN'");
    // The dates lie a day apart, so a descending order by TGL must put this receipt ahead of the
    // one without lines.
    const QString withLines = receipt(2, "0", "2026-03-12 00:00:00");
    const QString bare = receipt(0, "0", "2026-03-11 00:00:00");
    TWipFrm *f = openForm();
    f->tbRefresh->click();
    // An order that is not a list of the list's columns prints nothing.
    dialogs->inputs = {{true, "TGL; drop table wip_cutting"}};
    f->tbPrint->click();
    // The refused order is quoted back whole, and no preview may exist after it.
    EXPECT_EQ(dialogs->messages(),
              QStringList({"Maaf, tidak bisa diurutkan menurut TGL; drop table wip_cutting !"}));
    EXPECT_EQ(f->findChild<report::ReportPreview *>(), nullptr);

    dialogs->shown.clear();
    dialogs->inputs = {{true, "TGL DESC, NO_REG_OS"}};
    f->tbPrint->click();
    EXPECT_EQ(dialogs->messages(), QStringList());
    auto *preview = f->findChild<report::ReportPreview *>();
    ASSERT_NE(preview, nullptr);
    QString text = preview->pages().toText();
    preview->close();
    // Has to run before the replacements below, which take the keys out of the text.
    EXPECT_LT(text.indexOf(withLines), text.indexOf(bare)); // the later date first
    // The print stamp and the keys differ from run to run, so placeholders stand for them in the
    // golden text.
    text.replace(dm->qDateTime.text("VPRINT"), "<VPRINT>")
        .replace(withLines, "<KEY1>")
        .replace(bare, "<KEY2>");
    expectGolden("production", "terima_bb_list", text);
}

TEST_F(TerimaBBTest, VoucherPrintsTheDocumentShownAndNamesAMissingRegistryRow) {
    admin().exec("update daftar_transaksi set ttd11 = 'Dibuat,', ttd21 = 'Disetujui,', ttd31 = 'Diterima,',"
                 " distribusi = 'Putih: Gudang' where nama_form = 'TerimaBBFrm/ DAFTAR PENERIMAAN'");
    TWipFrm *f = openForm();
    const QString key = importedReceipt(f);
    // The receipt is on the entry page, so the same print button gives its voucher, with no order
    // to ask for as on the list.
    f->tbPrint->click();
    auto *preview = f->findChild<report::ReportPreview *>();
    ASSERT_NE(preview, nullptr);
    QString text = preview->pages().toText();
    preview->close();
    // An open receipt prints with its provisional number.
    EXPECT_TRUE(text.contains("Penerimaan Bahan Baku"));
    text.replace(dm->qDateTime.text("VPRINT"), "<VPRINT>").replace(key, "<KEY>");
    text.replace(stored(key, "opr_insert"), "<OPR_INSERT>");
    expectGolden("production", "terima_bb_voucher", text);

    // The voucher prints under the list page's registry row. With that row gone, the message must
    // name the exact key that is absent.
    admin().exec("delete from daftar_transaksi where nama_form = 'TerimaBBFrm/ DAFTAR PENERIMAAN'");
    dialogs->shown.clear();
    f->tbPrint->click();
    EXPECT_EQ(dialogs->messages(), QStringList({"FORM belum terdaftar !", "TerimaBBFrm/ DAFTAR PENERIMAAN"}));
}

} // namespace
} // namespace kalvora::test
