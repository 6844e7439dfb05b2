// The chart of accounts on the browse-form template: rights, lock button, export, list print.
#include "app/templates/BrowseFixture.h"

#include "platform/ui/DBNavigator.h"
#include "master/DaftarPerkiraanFrm.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/Sylk.h"
#include "support/Golden.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace kalvora::test {
namespace {

using master::TDaftarPerkiraanFrm;

// Each test opens the chart on the same three accounts and works it through the grid, the
// navigator and the toolbar buttons. Results are read from where they end up: the recorded
// dialogs, the table, the written file or the preview's text. Rights come in as a string of flags
// when the form is opened, so one loop can run the same steps under different rights. Tests that
// need other accounts or registry rows add them through the admin connection.
class ChartTest : public BrowseTest {
protected:
    void SetUp() override {
        BrowseTest::SetUp();
        // Account '1' starts with isdetail '0', which the check box test flips to "1". The three
        // rows also fix the row count of the exported sheet.
        admin().exec("insert into daftar_perkiraan (kd_perk, nama_perkiraan2, lvl, isdetail, iskas_besar) values"
                     " ('1', 'AKTIVA', 1, '0', '0'), ('1.1', 'KAS', 2, '1', '1'), ('1.2', 'BANK', 2, '1', '0')");
    }
    TDaftarPerkiraanFrm *openChart(const QString &flags = All) { return open<TDaftarPerkiraanFrm>("PerkiraanCOA1", flags); }
    // The fixture is built anew for each test and the folder is removed with it, so no exported
    // file is left for another test to find.
    QTemporaryDir dir;
};

TEST_F(ChartTest, RightsGuardsAndFormPaint) {
    // Flags in the order ISVIS ISREAD ISADD ISEDIT ISDEL ISUNPOST ISUNPOST2 ISUNPOST3 ISPRINT ISEXPORT.
    const struct {
        const char *flags;
        bool add, edit, del, print, exp;
    } cases[] = {
        {"++++++++++", true, true, true, true, true},
        {"++--------", false, false, false, false, false},
        {"+++-----+-", true, false, false, true, false},
        {"++-++----+", false, true, true, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.flags);
        TDaftarPerkiraanFrm *f = openChart(c.flags);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->tbPrint->isEnabled(), c.print);
        EXPECT_EQ(f->tbExport->isEnabled(), c.exp);
        EXPECT_EQ(!f->dbNavigator->button(app::DBNavigator::Insert)->isHidden(), c.add);
        EXPECT_EQ(!f->dbNavigator->button(app::DBNavigator::Edit)->isHidden(), c.edit);
        EXPECT_EQ(!f->dbNavigator->button(app::DBNavigator::Delete)->isHidden(), c.del);

        // The guards hold whatever the buttons show.
        f->page(0).btnLock->click();
        dialogs->shown.clear();
        dialogs->questionAnswers = {false};  // "Delete record?": no, only the guard is looked at
        // Writing through the model starts an edit, which is where the edit right is checked. The
        // cancel after it returns the dataset to browsing before the insert is tried.
        f->dbGrid1->model()->setData(f->dbGrid1->model()->index(0, 1), "AKTIVA LANCAR");
        f->dbNavigator->click(app::DBNavigator::Cancel);
        // The insert comes from the keyboard, a way in that hiding the navigator's button does not
        // close.
        QTest::keyClick(f->dbGrid1, Qt::Key_Insert);
        f->dbNavigator->click(app::DBNavigator::Cancel);
        f->dbNavigator->click(app::DBNavigator::Delete);
        QStringList refusals;
        // The refusals are listed in the order of the steps above. For "++--------" that is edit,
        // then add, then the delete question, which is asked even without the delete right.
        if (!c.edit) refusals << "Maaf, anda tidak berhak EDIT data !";
        if (!c.add) refusals << "Maaf, anda tidak berhak TAMBAH data !";
        refusals << "Delete record?";
        EXPECT_EQ(dialogs->messages(), refusals);
        // Answering yes lets the delete reach its right check. The cases with that right may lose
        // an account here, but there are two of them and three accounts, so no case starts on an
        // empty list.
        dialogs->questionAnswers = {true};
        dialogs->shown.clear();
        f->dbNavigator->click(app::DBNavigator::Delete);
        EXPECT_EQ(dialogs->messages().contains("Maaf, anda tidak berhak HAPUS data !"), !c.del);
        closeForm(f);
    }
}

TEST_F(ChartTest, LockButtonSwitchesTheGridAndEditsReachTheTable) {
    TDaftarPerkiraanFrm *f = openChart();
    QPushButton *lock = f->page(0).btnLock;
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->parentWidget(), f->pTop1);
    EXPECT_EQ(lock->text(), "Locked");
    EXPECT_TRUE(f->dbGrid1->isReadOnly());
    lock->click();
    EXPECT_EQ(lock->text(), "UnLocked");
    EXPECT_FALSE(f->dbGrid1->isReadOnly());

    // Unlocked, the grid edits the account; the check box stores "1"/"0".
    const QModelIndex name = f->dbGrid1->model()->index(0, 1);
    EXPECT_TRUE(f->dbGrid1->model()->setData(name, "AKTIVA LANCAR"));
    // Column 3 is isdetail, so the toggle turns account '1' from "0" to "1". Both changes belong
    // to one record and are stored by the single Post below.
    EXPECT_TRUE(f->dbGrid1->toggleCheckBox(f->dbGrid1->model()->index(0, 3)));
    f->dbNavigator->click(app::DBNavigator::Post);
    auto row = admin().exec("select nama_perkiraan2, isdetail from daftar_perkiraan where kd_perk = '1'");
    EXPECT_EQ(row.text(0, 0), "AKTIVA LANCAR");
    EXPECT_EQ(row.text(0, 1), "1");

    lock->click();
    EXPECT_EQ(lock->text(), "Locked");
    EXPECT_TRUE(f->dbGrid1->isReadOnly());
    // Once locked again, the model itself turns the write down, so the lock does not rest on the
    // widget alone.
    EXPECT_FALSE(f->dbGrid1->model()->setData(name, "AKTIVA"));
}

TEST_F(ChartTest, ExportWritesTheListAsSylk) {
    TDaftarPerkiraanFrm *f = openChart();
    const struct {
        const char *name;
        const char *filter;  // search text leaving the rows to export
        // The name handed to the save dialog. Empty means none is queued, which the dialog takes
        // as a cancel.
        QString file;
        QStringList messages;
        // How many save dialogs should open. The empty list expects 0, since it is refused before
        // a name is asked for.
        int dialogs;
    } cases[] = {
        {"empty list", "TIDAK ADA", {}, {"Tabel kosong !"}, 0},
        {"cancelled", "", {}, {}, 1},
        {"written", "", dir.filePath("coa"), {"Simpan Sukses !"}, 1},
        {"unwritable folder", "", dir.filePath("tidak/ada/coa.XLK"), {"Simpan Gagal !"}, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        filter(f, [&c](app::TFilterFrm &d) { d.ECari->setText(c.filter); });
        dialogs->shown.clear();
        if (!c.file.isEmpty()) dialogs->fileNames << c.file;
        f->tbExport->click();
        EXPECT_EQ(dialogs->messages(), c.messages);
        int saves = 0;
        for (const auto &s : dialogs->shown)
            if (s.kind == "save") {
                ++saves;
                EXPECT_EQ(s.text, "Daftar Perkiraan.XLK");
            }
        EXPECT_EQ(saves, c.dialogs);
    }
    bool ok = false;
    // The "written" case gave the name "coa" without an extension, so finding "coa.XLK" shows that
    // the export adds it.
    const ui::SylkSheet sheet = ui::SylkSheet::read(dir.filePath("coa.XLK"), &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(sheet.value(1, 1).toString(), "KD_PERK");
    EXPECT_EQ(sheet.value(1, 5).toString(), "TAMPIL DI KAS BESAR");
    // One row of titles and three accounts. Rows and columns count from 1, so account "1" is in
    // row 2, "1.1" in row 3 and "1.2" in row 4.
    EXPECT_EQ(sheet.rowCount(), 4);
    EXPECT_EQ(sheet.value(2, 1).toString(), "1");  // ordered by the first column, as filtered
    EXPECT_EQ(sheet.value(4, 2).toString(), "BANK");
    EXPECT_EQ(sheet.value(3, 3).toDouble(), 2.0);
}

TEST_F(ChartTest, ListPrintUnderTheRegistryRow) {
    TDaftarPerkiraanFrm *f = openChart();
    const QString key = "DaftarPerkiraanFrm/ DAFTAR PERKIRAAN";
    EXPECT_EQ(f->formKey(), key);
    // The print looks up its registry row by the form key. With that row gone it must stop at the
    // message and open no preview.
    admin().exec("delete from daftar_transaksi where nama_form = $1", {key});
    dialogs->shown.clear();
    f->tbPrint->click();
    EXPECT_EQ(dialogs->messages(), QStringList({"FORM belum terdaftar !"}));
    EXPECT_EQ(f->findChild<report::ReportPreview *>(), nullptr);

    admin().exec("insert into daftar_transaksi (nama_form, kd_form, judul_laporan, departemen, distribusi,"
                 " ttd11, ttd12, ttd13, ttd21, ttd22, ttd23)"
                 " values ($1, '120', 'DAFTAR PERKIRAAN', 'AKUNTANSI', 'Arsip Akuntansi',"
                 " 'Dibuat', 'Ani', 'Staf Akuntansi', 'Diperiksa', 'Budi', 'Manajer Keuangan')",
                 {key});
    clickTitle(f->dbGrid1, "KD_PERK");  // the print follows the list's order, by account even after two clicks
    clickTitle(f->dbGrid1, "KD_PERK");
    f->tbPrint->click();
    auto *preview = f->findChild<report::ReportPreview *>();
    ASSERT_NE(preview, nullptr);
    QString text = preview->pages().toText();
    // The print stamp carries the server's time.
    text.replace(dm->qDateTime.text("VPRINT"), "<VPRINT>");
    EXPECT_TRUE(text.contains("\"Hal : 1\""));
    // The time has been replaced by a placeholder by now; a live one would make the text differ
    // from the golden copy on every run.
    expectGolden("master", "DaftarPerkiraanFrm_list", text);
}

TEST_F(ChartTest, TitleClicksFilterAndRefreshKeepTheAccountOrder) {
    // Levels run against the account codes, so that an order by level shows another sequence.
    admin().exec("insert into daftar_perkiraan (kd_perk, nama_perkiraan2, lvl, isdetail, iskas_besar) values"
                 " ('0', 'MODAL', 3, '1', '0'), ('2', 'HUTANG', 0, '0', '0')");
    const QStringList accountOrder = {"0", "1", "1.1", "1.2", "2"};
    auto byLevel = admin().exec("select kd_perk from daftar_perkiraan order by lvl, kd_perk");
    ASSERT_EQ(byLevel.text(0, 0), "2");  // the server's own order by level starts elsewhere

    TDaftarPerkiraanFrm *f = openChart();
    // Reads the rows from the dataset at each call, so it gives the order actually held and not
    // the one the statement asks for.
    auto shown = [f] {
        QStringList codes;
        for (int r = 0; r < f->qB1->rowCount(); ++r) codes << f->qB1->value(r, "KD_PERK").toString();
        return codes;
    };
    EXPECT_EQ(shown(), accountOrder);

    const struct {
        const char *field;
        const char *order;  // what the re-query asked the server for
    } clicks[] = {{"LVL", "order by \"lvl\" ASC"},
                  {"LVL", "order by \"lvl\" DESC"},
                  {"NAMA_PERKIRAAN2", "order by \"nama_perkiraan2\" ASC"},
                  {"KD_PERK", "order by \"kd_perk\" DESC"}};
    // Each click must change the statement's order, while the rows still come out by account. The
    // second click on LVL turns ASC into DESC, and the single click on KD_PERK gives DESC at once.
    for (const auto &c : clicks) {
        SCOPED_TRACE(c.field);
        dialogs->shown.clear();
        clickTitle(f->dbGrid1, c.field);
        EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join(" | ").toStdString();
        EXPECT_TRUE(f->qB1->sqlText().contains(c.order)) << f->qB1->sqlText().toStdString();
        EXPECT_EQ(shown(), accountOrder);
        EXPECT_EQ(f->pLeft2->text(), "5");
    }

    // A filter with its own order, then a refresh, still show the accounts in account order.
    filter(f, [](app::TFilterFrm &d) { d.ECari->setText(""); });
    EXPECT_EQ(shown(), QStringList({"0", "1", "1.1", "1.2", "2"}));
    admin().exec("insert into daftar_perkiraan (kd_perk, nama_perkiraan2, lvl, isdetail, iskas_besar)"
                 " values ('1.15', 'PIUTANG', 1, '1', '0')");
    f->tbRefresh->click();
    // Codes are compared as text, so "1.15" falls between "1.1" and "1.2".
    EXPECT_EQ(shown(), QStringList({"0", "1", "1.1", "1.15", "1.2", "2"}));

    // The statement is ordered by account once, however often it is reopened.
    EXPECT_TRUE(f->qB1->sqlText().endsWith(") k order by \"kd_perk\""));
    // The list has been reopened by four title clicks, a filter and a refresh. If each had wrapped
    // the statement again, this count would have grown with them.
    EXPECT_EQ(f->qB1->sqlText().count("k order by"), 1);
}

} // namespace
} // namespace kalvora::test
