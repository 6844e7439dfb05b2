// The partner, customer, route, depot, forwarder, employee, vehicle and sales-team forms on the
// browse template: what each adds to the template.
#include "app/templates/BrowseFixture.h"

#include "app/templates/Posting.h"
#include "master/DaftarDepoFrm.h"
#include "master/DaftarEkspedisiFrm.h"
#include "master/DaftarJadwalKunjunganFrm.h"
#include "master/DaftarKaryawanFrm.h"
#include "master/DaftarKendaraanFrm.h"
#include "master/DaftarOutletFrm.h"
#include "master/DaftarPrinsipalFrm.h"
#include "master/DaftarSlsmanFrm.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Lookup.h"
#include "support/Golden.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

namespace kalvora::test {
namespace {

using Nav = ui::DBNavigator;

// Shared ground for the list tests. A print is refused until its form has a registry row, so a
// test decides through registerForm when printing becomes possible, then reads the result with
// previewText. Tabs are switched with show and lookup values picked with chooseIn, so the forms'
// own page and key handling takes part.
class MasterListsTest : public BrowseTest {
protected:
    // The base fixture is set up first, so the delete also clears registry rows present by then.
    // Tests that expect "FORM belum terdaftar !" depend on this.
    void SetUp() override {
        BrowseTest::SetUp();
        // These tests register the master lists themselves, starting from an empty registry.
        admin().exec("delete from daftar_transaksi where nama_form like 'Daftar%'");
    }
    // The key has to equal the form's formKey() in full, for example "DaftarPrinsipalFrm/ DAFTAR
    // PRINSIPAL"; the title is the heading expected on the print. It starts with "Daftar", so the
    // delete in SetUp covers such rows too.
    void registerForm(const QString &key, const QString &title) {
        admin().exec("insert into daftar_transaksi (nama_form, kd_form, judul_laporan, departemen, distribusi)"
                     " values ($1, '130', $2, 'ADMINISTRASI', 'Arsip')",
                     {key, title});
    }
    // The text of the preview the last print opened.
    QString previewText(app::TBrowseFrm *f) {
        // Previews are found as children of the form, and the last one is taken as the newest,
        // because a test may print the same form more than once. Without a preview the result is
        // an empty string, which tests use to show that nothing was printed.
        const auto previews = f->findChildren<report::ReportPreview *>();
        return previews.isEmpty() ? QString() : previews.last()->pages().toText();
    }
    // Qt reports a page change only when the index differs. A test that wants a page shown anew
    // has to go through another tab first, as the schedule test does with tab 0 and then tab 1.
    static void show(app::TBrowseFrm *f, int tab) { f->PageControl1->setCurrentIndex(tab); }
    // Types the start of a choice into a lookup combo and confirms it with Enter.
    static void chooseIn(ui::DBLookupCombo *combo, const QString &typed) {
        // The old text is selected before typing, so the keys replace it instead of being added to
        // it. The typed start must single out one entry: "PRIN" leads to PRINSIPAL and "SUP" to
        // SUPLIER.
        combo->setFocus();
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo, typed);
        QTest::keyClick(combo, Qt::Key_Return);
    }
};

// What the forms differ in only by their data: command, pages, form key, date choices and list print
// with its row.
TEST_F(MasterListsTest, FormsOpenFromTheirCommandsAndPrintTheirFirstList) {
    // One row for each list to be printed, except depots: that case looks for DEPO PUSAT, code 01,
    // which the database already holds and which other rows here refer to.
    admin().exec("insert into daftar_prinsipal (id_prinsipal, nama_prinsipal, jenis) values ('P1', 'PT BENANG JAYA', 'SUPLIER')");
    admin().exec("insert into daftar_outlet (id_outlet, nama_outlet, kd_depo, aktif) values ('C1', 'TOKO MAWAR', '01', '1')");
    admin().exec("insert into daftar_outlet_rute (rute_slsman, tgl_awal) values ('SMG-M13-SEN', '2026-01-05')");
    admin().exec("insert into daftar_ekspedisi (id_ekspedisi, nama_ekspedisi) values ('E1', 'SAMUDRA LINES')");
    admin().exec("insert into daftar_karyawan_bagian (kd_bag, nama_bagian) values ('PRD', 'PRODUKSI')");
    admin().exec("insert into daftar_karyawan (nik, nama_karyawan, kd_depo, kd_bag) values ('K001', 'ANI LESTARI', '01', 'PRD')");
    admin().exec("insert into daftar_kendaraan (no_polisi, jenis, kd_depo) values ('H 1 AA', 'TRUK', '01')");
    admin().exec("insert into daftar_slsman (id_slsman, slsman, inisial) values ('S01', 'TIM TIMUR', 'TT')");
    // The form key serves twice: it is compared with formKey() and then used to register the form.
    // Page captions keep their "&" because tabText returns them with the shortcut mark.
    const struct {
        const char *menuItem, *formKey;
        QStringList pages, dates, printTitles;
        const char *row; // a value of the list's row, printed
    } cases[] = {
        {"Prinsipal1", "DaftarPrinsipalFrm/ DAFTAR PRINSIPAL", {"Daftar &Prinsipal", "Input/Edit", "Daftar &Area"},
         {"NONE", "TGL_INSERT", "TGL_UPDATE"}, {"NAMA PRINSIPAL", "CONTAC"}, "PT BENANG JAYA"},
        {"Outlet1", "DaftarOutletFrm/ DAFTAR CUSTOMER", {"Daftar &Customer", "Daftar &Area"},
         {"NONE", "TGL_INSERT", "TGL_UPDATE"}, {"NAMA OUTLET", "A L A M A T"}, "TOKO MAWAR"},
        {"JadwalKunjungan1", "DaftarJadwalKunjunganFrm/ DAFTAR KUNJUNGAN", {"Daftar &Kunjungan"},
         {"NONE", "TGL_AWAL", "TGL_AKHIR"}, {"KODE", "HARI"}, "SMG-M13-SEN"},
        {"DepoGudangLokasi1", "DaftarDepoFrm/ DAFTAR DEPO", {"Daftar &Depo", "Daftar &Lokasi", "Divisi"},
         {"NONE", "TGL_INSERT", "TGL_UPDATE"}, {"NAMA DEPO", "CONTAC"}, "DEPO PUSAT"},
        {"Ekspedisi1", "DaftarEkspedisiFrm/ DAFTAR EKSPEDISI", {"Daftar &Ekspedisi", "Daftar Pelabuhan"},
         {"NONE", "TGL_INSERT", "TGL_UPDATE"}, {"NAMA EKSPEDISI", "TELEPON"}, "SAMUDRA LINES"},
        {"Karyawan1", "DaftarKaryawanFrm/ DAFTAR KARYAWAN", {"Daftar &Karyawan", "&Bagian", "&Jabatan"},
         {"NONE", "TGL_LAHIR", "TGL_INSERT", "TGL_UPDATE"}, {"PENEMPATAN", "NAMA KARYAWAN", "STATUS"}, "ANI LESTARI"},
        {"Kendaraan1", "DaftarKendaraanFrm/ DAFTAR KENDARAAN", {"Daftar &Kendaraan"},
         {"NONE", "TGL_STNK", "TGL_KIR", "TGL_PENYUSUTAN"}, {"NO. POLISI", "UJI KIR", "PENEMPATAN"}, "H 1 AA"},
        {"Slsman1", "DaftarSlsmanFrm/ DAFTAR CLUSTER/ SALES",
         {"Daftar &CLuster/ Sales", "Info &Jadwal Kunjungan Cluster/ Sales",
          "Info Jumlah Kunjungan Cluster/ Sales Per Minggu"},
         {"NONE", "TGL_INSERT", "TGL_UPDATE"}, {"INISIAL", "NAMA KARYAWAN", "PENEMPATAN"}, "TIM TIMUR"},
    };
    // A form is closed before the next one opens, and the keys differ, so a case starts with its
    // own form unregistered even though earlier registrations stay in the table.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.menuItem);
        auto *f = open<app::TBrowseFrm>(c.menuItem);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->formKey(), c.formKey);
        // The captions are gathered in tab order and compared as one list, so a missing,
        // additional or moved page fails as well as a renamed one.
        QStringList pages;
        for (int i = 0; i < f->PageControl1->count(); ++i) pages << f->PageControl1->tabText(i);
        EXPECT_EQ(pages, c.pages);
        EXPECT_EQ(f->QFields2, c.dates);
        EXPECT_TRUE(f->qB1->isOpen());

        // Printed from the last page, the print is the first list's.
        show(f, f->PageControl1->count() - 1);
        // Messages from opening the form and changing the page are dropped here, so the next check
        // sees only what the print says.
        dialogs->shown.clear();
        f->tbPrint->click();
        EXPECT_EQ(dialogs->messages(), QStringList({"FORM belum terdaftar !"}));
        // The form stays open while it is registered, and the second click prints. The registry
        // therefore has to be consulted at the time of printing, not just when the form opens.
        registerForm(c.formKey, "DAFTAR UJI");
        f->tbPrint->click();
        const QString text = previewText(f);
        EXPECT_TRUE(text.contains("DAFTAR UJI"));
        EXPECT_TRUE(text.contains("** AKHIR **"));
        // The preview text puts printed values in quotes. Searching with the quotes demands a
        // whole heading, so "KODE" is not satisfied by a longer heading that merely contains it.
        // The row value below is searched without quotes and may be part of a longer text.
        for (const QString &title : c.printTitles) EXPECT_TRUE(text.contains('"' + title + '"')) << title.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.row))) << text.toStdString();
        closeForm(f);
    }
}

// A list without rows is not printed as an empty page: the print says so once.
TEST_F(MasterListsTest, AnEmptyListIsNotPrinted) {
    auto *f = open<app::TBrowseFrm>("Kendaraan1");
    ASSERT_NE(f, nullptr);
    // The form is registered first, so the missing registration cannot be the reason for the
    // refusal and the only message left is the one about missing data.
    registerForm(f->formKey(), "DAFTAR UJI");
    dialogs->shown.clear();
    f->tbPrint->click();
    EXPECT_EQ(dialogs->messages(), QStringList({"Maaf, tidak ada data untuk dicetak !"}));
    EXPECT_TRUE(previewText(f).isEmpty());
}

// Adds ten unposted partners and two kinds to the list fixture. The tests count on these numbers:
// the next free code is 11, and partner 03 is named REKANAN 3.
class PrinsipalTest : public MasterListsTest {
protected:
    void SetUp() override {
        MasterListsTest::SetUp();
        admin().exec("insert into daftar_prinsipal_jenis (jns_prinsipal) values ('PRINSIPAL'), ('SUPLIER')");
        // lpad gives the codes two digits, 01 to 10, so they sort as text in the same order as
        // numbers. The limits 1000, 30 and 10 differ from the defaults of a new partner, so values
        // copied from an existing row would be noticed.
        admin().exec("insert into daftar_prinsipal (id_prinsipal, nama_prinsipal, jenis, alamat, kota, propinsi, kodepos,"
                     " telepon, fax, email, cp, hp, kredit_limit, top, max_faktur, pkp, tgl_insert, opr_insert, ispost)"
                     " select lpad(n::text, 2, '0'), 'REKANAN ' || n, 'SUPLIER', '-', '-', '-', '-', '-', '-', '-', '-',"
                     " '-', 1000, 30, 10, '0', localtimestamp(0), 'ADMIN', '0' from generate_series(1, 10) n");
    }
    master::TDaftarPrinsipalFrm *openForm() { return open<master::TDaftarPrinsipalFrm>("Prinsipal1"); }
    // Reads the table itself, not the form's dataset, to tell what was saved from what is merely
    // shown. The column name is joined into the statement because a query parameter can stand only
    // for a value; callers pass fixed names.
    QString stored(const QString &id, const QString &column) {
        return admin().exec("select " + column + " from daftar_prinsipal where id_prinsipal = $1", {id}).text(0, 0);
    }
};

// Follows a new partner through the input page: defaults on insert, refusal without a kind, a
// successful save, then a second insert whose code is taken before it is saved. The parts build on
// each other, since code 12 is offered only because 11 was stored.
TEST_F(PrinsipalTest, NewPartnerTakesTheNextCodeAndDefaultsAndNeedsItsKind) {
    auto *f = openForm();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->dbGrid1->isReadOnly());
    EXPECT_FALSE(f->page(0).btnLock->isEnabled());
    show(f, 1);
    f->dbNavigator->click(Nav::Insert);
    db::Dataset *m = f->qBMaster;
    ASSERT_TRUE(m->isEditing());
    // The highest seeded code is 10, so the next one is 11. It is filled in on insert, before
    // anything is saved.
    EXPECT_EQ(m->text("ID_PRINSIPAL"), "11");
    for (const char *field : {"NAMA_PRINSIPAL", "ALAMAT", "KOTA", "PROPINSI", "KODEPOS", "TELEPON", "FAX", "EMAIL",
                              "CP", "HP"})
        EXPECT_EQ(m->text(field), "-") << field;
    EXPECT_EQ(m->text("KREDIT_LIMIT"), "99999999");
    EXPECT_EQ(m->text("TOP"), "14");
    EXPECT_EQ(m->text("MAX_FAKTUR"), "999");
    EXPECT_EQ(m->text("PKP"), "0");
    EXPECT_EQ(m->text("OPR_INSERT"), dm->qDateTime.text("VUSER"));
    // The kind is left null so that the clerk has to choose it. The posting mark is null too, not
    // '0', and the check box has to show that as not ticked.
    EXPECT_TRUE(m->isNull("JENIS"));
    EXPECT_TRUE(m->isNull("ISPOST"));
    EXPECT_FALSE(f->Posting->checkBox->isChecked());

    dialogs->shown.clear();
    // A refused save must leave the record in edit mode. The kind is then added to the same
    // record, with its code and defaults still in place.
    f->dbNavigator->click(Nav::Post);
    EXPECT_EQ(dialogs->messages(), QStringList({"JENIS harus diisi !"}));
    EXPECT_TRUE(m->isEditing());
    // The kind is chosen on the page, as a clerk does.
    auto *jenis = f->findChild<ui::DBLookupCombo *>("dbcJenis");
    // findChild gives null when no widget has this name and type, so the test stops here before
    // the pointer is used.
    ASSERT_NE(jenis, nullptr);
    ASSERT_TRUE(jenis->isEnabled());
    chooseIn(jenis, "PRIN");
    EXPECT_EQ(jenis->currentText(), "PRINSIPAL");
    f->dbNavigator->click(Nav::Post);
    EXPECT_FALSE(m->isEditing());
    // The choice made in the combo has to arrive in the table, and so does the credit limit that
    // nobody typed.
    EXPECT_EQ(stored("11", "jenis"), "PRINSIPAL");
    EXPECT_EQ(stored("11", "kredit_limit"), "99999999");

    // The next new partner reads the code again, without leaving the page.
    f->dbNavigator->click(Nav::Insert);
    EXPECT_EQ(m->text("ID_PRINSIPAL"), "12");
    chooseIn(f->findChild<ui::DBLookupCombo *>("dbcJenis"), "SUP");
    EXPECT_EQ(m->text("JENIS"), "SUPLIER");
    // Meanwhile another user stored that code: the key refuses it, saying so.
    admin().exec("insert into daftar_prinsipal (id_prinsipal, nama_prinsipal) values ('12', 'LAIN')");
    // The code was handed out on insert, but only the save claims it. With 12 stored in between,
    // the primary key rejects the row, and the message has to give both the plain explanation and
    // the name of the constraint.
    dialogs->shown.clear();
    f->dbNavigator->click(Nav::Post);
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_TRUE(dialogs->messages().first().startsWith("Maaf, kode 12 sudah ada, silahkan pakai kode lain !"));
    EXPECT_TRUE(dialogs->messages().first().contains("daftar_prinsipal_pkey"));
    // The clerk's entry survives the refusal, and the other user's row is left as it was. Cancel
    // then gives up the entry before the area check.
    EXPECT_TRUE(m->isEditing());
    EXPECT_EQ(stored("12", "nama_prinsipal"), "LAIN");
    f->dbNavigator->click(Nav::Cancel);

    // Entering the area choice offers an area added meanwhile.
    admin().exec("insert into daftar_outlet_area (kd_area, area) values ('DE', 'JERMAN')");
    // -1 means not found: the area list was read before JERMAN was added. This proves that the
    // later find comes from a fresh read.
    EXPECT_EQ(f->qB2->findRow("KD_AREA", "DE"), -1);
    // The event is sent straight to the combo and handled before sendEvent returns, so the result
    // can be checked at once and does not depend on the test window being active.
    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(f->dbcArea, &in);
    EXPECT_GE(f->qB2->findRow("KD_AREA", "DE"), 0);
}

// Covers the whole posting cycle on one partner: ticking the box saves the mark, editing and
// deleting are then refused, and the label next to it takes the mark back.
TEST_F(PrinsipalTest, PostingLocksThePartnerAndTheUnpostLabelReopensIt) {
    auto *f = openForm();
    // The record is chosen in the list's dataset and then checked in qBMaster, so this also shows
    // that opening the input page brings up the partner selected in the list.
    ASSERT_TRUE(f->qB1->locate("ID_PRINSIPAL", "03"));
    show(f, 1);
    EXPECT_EQ(f->qBMaster->text("NAMA_PRINSIPAL"), "REKANAN 3");
    EXPECT_EQ(f->Posting->checkBox->objectName(), "wwCheckBox2");
    EXPECT_EQ(f->Posting->unpostLabel->objectName(), "Label18");

    ASSERT_TRUE(f->Posting->checkBox->isEnabled());
    dialogs->shown.clear();
    // Ticking the box writes '1' to the table by itself; no Post follows before the stored value
    // is read.
    f->Posting->checkBox->click();
    EXPECT_EQ(dialogs->messages(), QStringList());
    EXPECT_EQ(stored("03", "ispost"), "1");
    dialogs->shown.clear();
    // Two clicks give three messages. Edit is refused straight away, while Delete asks its
    // question first and then reports that the data is still posted, so the order in the list
    // matters.
    f->dbNavigator->click(Nav::Edit);
    f->dbNavigator->click(Nav::Delete);
    EXPECT_EQ(dialogs->messages(),
              QStringList({"Maaf, data sudah di-POSTING, tidak bisa di-EDIT !", "Delete record?", "Data masih POST"}));

    // The answer to the unpost's input dialog has to be queued before the click, because the
    // dialog is answered while Label34Click is still running.
    dialogs->inputs.push_back({true, "salah jenis"});
    f->Posting->Label34Click();
    // Both the table and the form's record must be back at '0'; a form still holding '1' would go
    // on treating the partner as posted.
    EXPECT_EQ(stored("03", "ispost"), "0");
    EXPECT_EQ(f->qBMaster->text("ISPOST"), "0");
}

TEST_F(MasterListsTest, RouteFlagsAndLastDayComeFromTheServer) {
    auto *f = open<master::TDaftarJadwalKunjunganFrm>("JadwalKunjungan1");
    f->dbNavigator->click(Nav::Insert);
    // Only the route code and first day are entered. The last day and the flags have to be in the
    // dataset right after the save, which requires the stored row to be read back.
    f->qB1->setValue("RUTE_SLSMAN", "SMG-M13-SEN");
    f->qB1->setValue("TGL_AWAL", QDateTime(QDate(2026, 1, 5), QTime(0, 0)));
    f->dbNavigator->click(Nav::Post);
    ASSERT_FALSE(f->qB1->isEditing());
    // The last day was left empty, and for a route starting on 5 January 2026 it becomes 31
    // December of that year.
    EXPECT_EQ(f->qB1->value("TGL_AKHIR").toDateTime(), QDateTime(QDate(2026, 12, 31), QTime(0, 0)));
    EXPECT_FALSE(column(f->dbGrid1, "TGL_AKHIR").value(0).isEmpty());
    QStringList flags;
    // The flags are joined in this order, M1 to M4 and then D1 to D7. In SMG-M13-SEN, M13 sets M1
    // and M3 and SEN sets D1, giving 1010 followed by 1000000.
    for (const char *flag : {"M1", "M2", "M3", "M4", "D1", "D2", "D3", "D4", "D5", "D6", "D7"})
        flags << f->qB1->text(flag);
    EXPECT_EQ(flags.join(""), "10101000000");

    // The flags are the server's: ticking one changes nothing.
    const QModelIndex m2 = f->dbGrid1->model()->index(0, f->dbGrid1->columnOf("M2"));
    // M2 is 0 for this route, so a tick that was kept would show up as 1. The table and the
    // dataset are both checked after the save.
    f->dbGrid1->toggleCheckBox(m2);
    f->dbNavigator->click(Nav::Post);
    EXPECT_EQ(admin().exec("select m2 from daftar_outlet_rute").text(0, 0), "0");
    EXPECT_EQ(f->qB1->text("M2"), "0");
}

TEST_F(MasterListsTest, SelectedSwitchesTheScheduleBetweenOneTeamAndAllWithDaySums) {
    admin().exec("insert into daftar_depo (kd_depo, nama_depo) values ('02', 'DEPO JAKARTA')");
    // Gives 2026 a calendar starting on Monday 29 December 2025. The routes below run from Monday
    // 5 to Sunday 18 January, which is exactly two whole weeks.
    admin().exec("insert into config_startday (tahun, start_dow) values (2026, '2025-12-29')");
    admin().exec("insert into daftar_slsman (id_slsman, slsman, kd_depo, inisial) values"
                 " ('S01', 'TIM SEMARANG', '01', 'SMG'), ('S02', 'TIM JAKARTA', '02', 'JKT')");
    // Two weeks: team A visits on Mondays and Wednesdays, team B's two customers on Fridays.
    admin().exec("insert into daftar_outlet_rute (rute_slsman, tgl_awal, tgl_akhir) values"
                 " ('A-D13', '2026-01-05', '2026-01-18'), ('B-D5', '2026-01-05', '2026-01-18')");
    // S01 has one customer visited on two days a week, S02 has two customers visited on one day.
    // Over two weeks that makes 1 x 2 x 2 = 4 visits and 2 x 1 x 2 = 4 visits.
    admin().exec("insert into daftar_outlet (id_outlet, nama_outlet, kd_depo, id_slsman, rute_slsman, aktif) values"
                 " ('O1', 'TOKO SATU', '01', 'S01', 'A-D13', '1'), ('O2', 'TOKO DUA', '02', 'S02', 'B-D5', '1'),"
                 " ('O3', 'TOKO TIGA', '02', 'S02', 'B-D5', '1')");
    auto *f = open<master::TDaftarSlsmanFrm>("Slsman1");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->CheckBox1->isChecked());
    ui::DBGrid *grid = f->page(1).dbGrid;
    // Reads the footers of the seven day columns afresh on each call. A day without visits has an
    // empty footer, not "0".
    auto sums = [grid] {
        QStringList out;
        for (const char *d : {"D1", "D2", "D3", "D4", "D5", "D6", "D7"}) out << grid->footerText(d);
        return out;
    };
    // Rows come in order of date: for all teams, O1 on Monday and Wednesday, then O2 and O3 on
    // Friday, and the same again in the second week. That is 8 rows, with sums of 2, 2 and 4.
    const struct {
        const char *team;
        bool selected;
        QStringList outlets, sums;
        QString count;
    } cases[] = {
        {"S01", true, {"O1", "O1", "O1", "O1"}, {"2", "", "2", "", "", "", ""}, "4"},
        {"S02", true, {"O2", "O3", "O2", "O3"}, {"", "", "", "", "4", "", ""}, "4"},
        {"S02", false, {"O1", "O1", "O2", "O3", "O1", "O1", "O2", "O3"}, {"2", "", "2", "", "4", "", ""}, "8"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.team);
        // Going back to the first page matters twice: the team is selected there, and the schedule
        // page is then really shown anew, which is when it picks up the team and the check box.
        show(f, 0);
        ASSERT_TRUE(f->qB1->locate("ID_SLSMAN", c.team));
        f->CheckBox1->setChecked(c.selected);
        show(f, 1);
        EXPECT_EQ(column(grid, "ID_OUTLET"), c.outlets);
        EXPECT_EQ(sums(), c.sums);
        EXPECT_EQ(f->pLeft2->text(), c.count);
        // The label names the selected team even in the last case, where the schedule covers all
        // teams.
        EXPECT_EQ(f->lIdSlsman->text(), c.team);
    }

    // The weekly page totals the visits of every team per week.
    show(f, 2);
    // Two teams times two weeks give four rows. S01 has one customer on two days and S02 two
    // customers on one day, so each row counts 2. The Friday footer is S02's two customers over
    // two weeks, which is 4.
    EXPECT_EQ(column(f->page(2).dbGrid, "NOUTLET"), QStringList({"2", "2", "2", "2"}));
    EXPECT_EQ(f->page(2).dbGrid->footerText("D5"), "4");
}

TEST_F(MasterListsTest, EmployeeCardPrintsOneCardPerEmployee) {
    // K002 is given section XXX, which has no row in the section table. Such an employee must
    // still be listed and get a card, with the section name left empty.
    admin().exec("insert into daftar_karyawan_bagian (kd_bag, nama_bagian) values ('PRD', 'PRODUKSI')");
    admin().exec("insert into daftar_karyawan (nik, nama_karyawan, kd_depo, kd_bag, jns_kar, domisili_kota) values"
                 " ('K001', 'ANI LESTARI', '01', 'PRD', 'BULANAN', 'SEMARANG'),"
                 " ('K002', 'BUDI SANTOSO', '01', 'XXX', 'HARIAN', 'KENDAL')");
    auto *f = open<master::TDaftarKaryawanFrm>("Karyawan1");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->tbPrint2->isEnabled());
    EXPECT_EQ(column(f->dbGrid1, "BAGIAN"), QStringList({"PRODUKSI", ""}));
    EXPECT_EQ(column(f->dbGrid1, "DEPO"), QStringList({"DEPO PUSAT", "DEPO PUSAT"}));

    dialogs->shown.clear();
    // The card print checks the registration under the same key as the list print, so one registry
    // row opens both.
    f->tbPrint2->click();
    EXPECT_EQ(dialogs->messages(), QStringList({"FORM belum terdaftar !"}));
    registerForm(f->formKey(), "DAFTAR KARYAWAN");
    f->tbPrint2->click();
    const QString text = previewText(f);
    // These captions are printed once on each card, so the count shows that there are two cards,
    // not one card holding two employees.
    EXPECT_EQ(text.count("\"DATA KARYAWAN\""), 2);
    EXPECT_EQ(text.count("\"1. DATA PRIBADI\""), 2);
    // Values are searched in quotes, so they must be printed whole. The two cities differ, which
    // shows that the second card carries its own employee's data.
    for (const char *value : {"K001", "ANI LESTARI", "PRODUKSI", "SEMARANG", "K002", "BUDI SANTOSO", "KENDAL"})
        EXPECT_TRUE(text.contains(QStringLiteral("\"%1\"").arg(value))) << value;
    // One card per page, in the list's order.
    EXPECT_LT(text.indexOf("ANI LESTARI"), text.indexOf("BUDI SANTOSO"));
    // Takes the newest preview, as previewText does, and counts its pages: two employees, two
    // pages.
    EXPECT_EQ(f->findChildren<report::ReportPreview *>().last()->pages().pages.size(), 2);

    // The list print is on A3.
    EXPECT_EQ(f->qrMaster->page.paper, report::Paper::A3);
}

TEST_F(MasterListsTest, FixedLocationCodesArePresentAndACodeIsRequired) {
    auto *f = open<master::TDaftarDepoFrm>("DepoGudangLokasi1");
    show(f, 1);
    // The codes are checked one by one and the counter then has to say 18, the number of codes in
    // the loop. Together the two checks also rule out a location beyond the fixed ones.
    const QStringList codes = column(f->page(1).dbGrid, "KD_LOKASI");
    for (const char *code : {"1", "2", "3", "4", "5", "61", "611", "612", "62", "63", "631", "632", "64", "65", "7",
                             "71", "72", "8"})
        EXPECT_TRUE(codes.contains(code)) << code;
    EXPECT_EQ(f->pLeft2->text(), "18");

    dialogs->shown.clear();
    // The navigator acts on the page being shown, so this insert goes to the locations in qB2.
    // Only the name is filled in, which leaves the code as the one thing to complain about.
    f->dbNavigator->click(Nav::Insert);
    f->qB2->setValue("NAMA_LOKASI", "GUDANG BARU");
    f->dbNavigator->click(Nav::Post);
    EXPECT_EQ(dialogs->messages(), QStringList({"KD_LOKASI harus diisi !"}));
    // The refused row is given up before the tab changes, so the division page is not reached with
    // a location still being edited.
    f->dbNavigator->click(Nav::Cancel);

    // Each showing of the division page reads the divisions anew.
    admin().exec("insert into daftar_divisi (kd_div, divisi) values ('GMT', 'GARMEN')");
    show(f, 2);
    EXPECT_EQ(column(f->page(2).dbGrid, "DIVISI"), QStringList({"GARMEN"}));
}

TEST_F(MasterListsTest, APortAddedHereIsOfferedAtOnceByTheSharedPortList) {
    auto *f = open<master::TDaftarEkspedisiFrm>("Ekspedisi1");
    // The shared list is opened before the port exists, and the -1 confirms that. Finding the port
    // later then proves that saving it here refreshed the list; the test does not reopen it.
    dm->qPelabuhan.open();
    EXPECT_EQ(dm->qPelabuhan.findRow("KD_PEL", "IDSRG"), -1);
    show(f, 1);
    f->dbNavigator->click(Nav::Insert);
    f->qB2->setValue("KD_PEL", "IDSRG");
    dialogs->shown.clear();
    // The first save is refused for the missing name. The row stays in edit mode, so the name is
    // added to it and the second save stores the complete port.
    f->dbNavigator->click(Nav::Post);
    EXPECT_EQ(dialogs->messages(), QStringList({"NAMA_PELABUHAN harus diisi !"}));
    f->qB2->setValue("NAMA_PELABUHAN", "TANJUNG EMAS");
    f->dbNavigator->click(Nav::Post);
    const int row = dm->qPelabuhan.findRow("KD_PEL", "IDSRG");
    ASSERT_GE(row, 0);
    EXPECT_EQ(dm->qPelabuhan.value(row, "NAMA_PELABUHAN").toString(), "TANJUNG EMAS");
}

TEST_F(MasterListsTest, VehicleDateFilterCoversTheWholeLastDay) {
    // The rows sit on both edges of March: 31 March 23:30 and 1 March 00:00 belong to it, 1 April
    // 00:00 and 28 February 23:59:59 do not. A filter that ended at midnight on the last day would
    // lose H 1 AA.
    admin().exec("insert into daftar_kendaraan (no_polisi, jenis, tgl_kir, kd_depo) values"
                 " ('H 1 AA', 'TRUK', '2026-03-31 23:30:00', '01'), ('H 2 BB', 'TRUK', '2026-04-01 00:00:00', '01'),"
                 " ('H 3 CC', 'PICKUP', '2026-03-01 00:00:00', null), ('H 4 DD', 'PICKUP', '2026-02-28 23:59:59', null)");
    auto *f = open<master::TDaftarKendaraanFrm>("Kendaraan1");
    filter(f, [](app::TFilterFrm &d) {
        // The index counts the form's date choices from 0: NONE, TGL_STNK, TGL_KIR. The caption
        // check below confirms that 2 picked TGL_KIR.
        d.setDateIndex(2);
        d.VTglAwal->setDate(QDate(2026, 3, 1));
        d.vTglAkhir->setDate(QDate(2026, 3, 31));
    });
    EXPECT_EQ(column(f->dbGrid1, "NO_POLISI"), QStringList({"H 1 AA", "H 3 CC"}));
    // H 3 CC has no depot and must stay in the list with an empty depot name.
    EXPECT_EQ(column(f->dbGrid1, "NAMA_DEPO"), QStringList({"DEPO PUSAT", ""}));
    EXPECT_TRUE(f->pTop1->text().startsWith(" TGL_KIR = "));
    EXPECT_EQ(f->pLeft2->text(), "2");
    dialogs->shown.clear();
    // The depot name can be shown but not sorted by, so a click on its title has to answer with a
    // message.
    clickTitle(f->dbGrid1, "NAMA_DEPO");
    EXPECT_EQ(dialogs->messages(), QStringList({"Maaf, tidak bisa diurutkan menurut NAMA_DEPO !"}));
}

TEST_F(MasterListsTest, CustomerAreasComeFromTheCustomersDepot) {
    // Three areas: one of depot 01, one of another depot, and one without a depot. C2 has no depot
    // either, but null does not equal null in SQL, so area XX is not offered to it.
    admin().exec("insert into daftar_outlet_area (kd_area, area, keterangan, kd_depo) values"
                 " ('SMG1', 'SEMARANG', 'KOTA', '01'), ('JKT1', 'JAKARTA', 'UTARA', '02'), ('XX', 'TANPA DEPO', '', null)");
    admin().exec("insert into daftar_outlet (id_outlet, nama_outlet, kd_depo, kd_area, aktif) values"
                 " ('C1', 'TOKO A', '01', 'SMG1', '1'), ('C2', 'TOKO B', null, null, '1')");
    auto *f = open<master::TDaftarOutletFrm>("Outlet1");
    EXPECT_EQ(column(f->dbGrid1, "AREA"), QStringList({"SEMARANG", ""}));
    const struct {
        const char *outlet;
        QStringList areas;
    } cases[] = {{"C1", {"SMG1"}}, {"C2", {}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.outlet);
        ASSERT_TRUE(f->qB1->locate("ID_OUTLET", c.outlet));
        // Called directly instead of by entering the combo. It reads the areas for the customer
        // selected just before, so qAreaDepo is looked at only after it has succeeded.
        ASSERT_TRUE(f->dbcAreaEnter());
        QStringList areas;
        // Rows are read by index, which leaves the dataset's current row where it is.
        for (int r = 0; r < f->qAreaDepo->recordCount(); ++r) areas << f->qAreaDepo->value(r, "KD_AREA").toString();
        EXPECT_EQ(areas, c.areas);
    }
    // A new area name shows among the customers only when the form is opened again.
    show(f, 1);
    ASSERT_TRUE(f->qB2->locate("KD_AREA", "SMG1"));
    // The new name is saved in the area table, yet even a refresh of the customer list keeps
    // showing SEMARANG. The names shown beside the customers are those read when the form was
    // opened.
    f->qB2->setValue("AREA", "SEMARANG KOTA");
    f->dbNavigator->click(Nav::Post);
    show(f, 0);
    f->tbRefresh->click();
    EXPECT_EQ(column(f->dbGrid1, "AREA"), QStringList({"SEMARANG", ""}));
}

// Lists kept in their key's order show it whatever a title click asks the server for; a list without
// one follows the click.
TEST_F(MasterListsTest, TitleClickKeepsTheListsKeyOrder) {
    // Names run against the codes so that the two orders cannot be confused: by name this list
    // would be 2, 10, 1. The codes are text, so their own order is 1, 10, 2 and not 1, 2, 10.
    admin().exec("insert into daftar_prinsipal (id_prinsipal, nama_prinsipal) values ('1', 'C'), ('10', 'B'), ('2', 'A')");
    admin().exec("insert into daftar_depo (kd_depo, nama_depo) values ('02', 'ALFA'), ('03', 'BETA')");
    // The fixed locations are removed so that the page holds just the two rows of the case.
    admin().exec("delete from daftar_lokasi");
    admin().exec("insert into daftar_lokasi (kd_lokasi, nama_lokasi) values ('1', 'ZETA'), ('5', 'ALFA')");
    admin().exec("insert into daftar_karyawan (nik, nama_karyawan, kd_depo) values ('K1', 'ZED', '01'), ('K2', 'ANI', '01')");
    admin().exec("insert into daftar_kendaraan (no_polisi, jenis) values ('A 1', 'TRUK'), ('B 2', 'PICKUP')");
    admin().exec("insert into daftar_slsman (id_slsman, slsman, inisial) values ('S01', 'ZETA', 'Z'), ('S02', 'ALFA', 'A')");
    admin().exec("insert into daftar_ekspedisi (id_ekspedisi, nama_ekspedisi) values ('E1', 'ZETA'), ('E2', 'ALFA')");
    // Where both lists are equal, the key order wins over the click. Only the forwarders follow
    // it: by name ALFA (E2) comes before ZETA (E1), and the second click turns that round.
    const struct {
        const char *menuItem;
        int tab;
        const char *clicked, *key;
        QStringList ascending, descending;  // the keys shown after the first and the second click
    } cases[] = {
        {"Prinsipal1", 0, "NAMA_PRINSIPAL", "ID_PRINSIPAL", {"1", "10", "2"}, {"1", "10", "2"}},
        {"DepoGudangLokasi1", 0, "NAMA_DEPO", "KD_DEPO", {"01", "02", "03"}, {"01", "02", "03"}},
        {"DepoGudangLokasi1", 1, "NAMA_LOKASI", "KD_LOKASI", {"1", "5"}, {"1", "5"}},
        {"Karyawan1", 0, "NAMA_KARYAWAN", "NIK", {"K1", "K2"}, {"K1", "K2"}},
        {"Kendaraan1", 0, "JENIS", "NO_POLISI", {"A 1", "B 2"}, {"A 1", "B 2"}},
        {"Slsman1", 0, "SLSMAN", "ID_SLSMAN", {"S01", "S02"}, {"S01", "S02"}},
        {"Ekspedisi1", 0, "NAMA_EKSPEDISI", "ID_EKSPEDISI", {"E2", "E1"}, {"E1", "E2"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 page %2").arg(c.menuItem).arg(c.tab).toStdString());
        auto *f = open<app::TBrowseFrm>(c.menuItem);
        ASSERT_NE(f, nullptr);
        show(f, c.tab);
        ui::DBGrid *grid = f->page(c.tab).dbGrid;
        dialogs->shown.clear();
        clickTitle(grid, c.clicked);
        // The sort is requested in the statement even where the rows shown stay in key order, so
        // the display alone would not prove that the click arrived.
        EXPECT_TRUE(f->page(c.tab).qB->sqlText().contains(" ASC"));
        EXPECT_EQ(column(grid, c.key), c.ascending);
        clickTitle(grid, c.clicked);
        EXPECT_EQ(column(grid, c.key), c.descending);
        EXPECT_EQ(dialogs->messages(), QStringList());
        closeForm(f);
    }
}

// The partner form's area page is edited only: a title click, the filter and export leave it alone.
TEST_F(PrinsipalTest, AreaPageNeitherSortsNorFiltersNorExports) {
    // The remarks run against the codes: sorted by remark, B (ALFA) comes before A (ZETA), and a
    // filter on ALFA would leave only B. Either effect would change the rows compared below.
    admin().exec("insert into daftar_outlet_area (kd_area, area, keterangan) values ('B', 'B', 'ALFA'), ('A', 'A', 'ZETA')");
    auto *f = openForm();
    show(f, 2);
    ui::DBGrid *grid = f->page(2).dbGrid;
    // Statement and rows are both remembered before the clicks. Comparing the statement as well
    // catches a changed query that happens to return the same rows.
    const QString sql = f->qB2->sqlText();
    const QStringList areas = column(grid, "KD_AREA");
    dialogs->shown.clear();
    clickTitle(grid, "KETERANGAN");
    filter(f, [](app::TFilterFrm &d) { d.ECari->setText("ALFA"); });
    f->tbExport->click();
    // One check covers both the title click and the export: neither a message nor a save dialog
    // may have been shown.
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_EQ(f->qB2->sqlText(), sql);
    EXPECT_EQ(column(grid, "KD_AREA"), areas);
    EXPECT_EQ(f->SearchText, "ALFA");  // the dialog's choices wait for the partner list

    // The partner list sorts and exports as the template does.
    show(f, 0);
    clickTitle(f->dbGrid1, "NAMA_PRINSIPAL");
    EXPECT_TRUE(f->qB1->sqlText().contains("order by \"nama_prinsipal\" ASC"));
    f->tbExport->click();
    // Exactly one dialog follows: the export asks for a file, and sorting by name says nothing.
    // The proposed name is the page caption without its "&", with the extension added.
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_EQ(dialogs->shown.front().kind, "save");
    EXPECT_EQ(dialogs->shown.front().text, "Daftar Prinsipal.XLK");
}

// The export's save dialog as the clerk sees it: every label, button, column title and tool tip
// in the house language, and so the question whether to replace a file already there.
TEST_F(PrinsipalTest, ExportSaveDialogSpeaksTheHouseLanguage) {
    auto *f = openForm();
    show(f, 0);
    // The directory and the exported file in it are removed when this object goes out of scope.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("rekanan.XLK");
    // With the scripted handler taken out, the real windows open and their texts can be read. The
    // handler that was installed is kept here and put back after the last export.
    auto scripted = ui::Dialogs::setHandler(nullptr);
    // What each window showed, in order; each step answers the window it meets.
    QStringList seen;
    // Holds one step for each expected window, in order. Export does not return while a window is
    // open, so the list must be complete before the button is clicked.
    QList<std::function<void(QWidget *)>> steps;
    auto buttons = [](QWidget *w) {
        // Tool buttons are left out because their tool tips are checked separately, and hidden
        // buttons because the clerk never sees them.
        QStringList texts;
        for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
            if (!qobject_cast<QToolButton *>(b) && b->isVisible()) texts << b->text();
        return texts.join(",");
    };
    // Queued: a click that opens the next window must not run inside the driver's own tick.
    auto click = [](QWidget *w, const QString &text) {
        for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
            if (b->text() == text && b->isVisible()) {
                QMetaObject::invokeMethod(b, &QAbstractButton::click, Qt::QueuedConnection);
                return;
            }
        ADD_FAILURE() << "no button " << text.toStdString();
    };
    auto saveAs = [&](const QString &name) {
        // The name is copied into the step, since the step runs long after saveAs has returned; a
        // reference to the parameter would no longer be valid. The other captures are locals of
        // the test and outlive the driver.
        return [&, name](QWidget *w) {
            auto *d = qobject_cast<QFileDialog *>(w);
            ASSERT_NE(d, nullptr);
            // The texts are collected in the same order as in the expected string below: title,
            // labels, buttons, tool tips, column titles, file type. A change in one place needs
            // the same change in the other.
            QStringList texts{d->windowTitle()};
            // These are the object names of the parts inside Qt's own file dialog. A native dialog
            // of the platform has no such child widgets, so the export must use Qt's.
            for (const char *label : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
                texts << d->findChild<QLabel *>(label)->text();
            texts << buttons(d);
            for (const char *tool : {"backButton", "forwardButton", "toParentButton", "newFolderButton",
                                     "listModeButton", "detailModeButton"})
                texts << d->findChild<QToolButton *>(tool)->toolTip();
            const QAbstractItemModel *list = d->findChild<QTreeView *>("treeView")->model();
            for (int c = 0; c < 4; ++c) texts << list->headerData(c, Qt::Horizontal).toString();
            texts << d->findChild<QComboBox *>("fileTypeCombo")->currentText();
            seen << texts.join("|");
            // An empty name stands for a clerk who gives up: the texts are still recorded, then
            // the dialog is cancelled.
            if (name.isEmpty()) return click(d, "Batal");
            d->findChild<QLineEdit *>("fileNameEdit")->setText(name);
            click(d, "&Simpan");
        };
    };
    auto answer = [&](const QString &choice) {
        return [&, choice](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            ASSERT_NE(box, nullptr);
            // The question and its buttons are recorded before the click, while the box is still
            // there to be read.
            seen << box->text() + "|" + buttons(box);
            click(box, choice);
        };
    };
    // A step answers the window that has just come to the front (the save dialog again after its
    // question).
    QTimer driver;
    // The export blocks inside a modal window, so the answers come from a timer that fires in that
    // window's event loop.
    driver.setInterval(10);
    QWidget *front = nullptr;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget *w = QApplication::activeModalWidget();
        // A window gets one step, however many ticks it stays in front. When a box closes, the
        // save dialog behind it counts as new and takes the next step. With no window in front,
        // front becomes null and no step is used up.
        if (w == front) return;
        front = w;
        if (w && !steps.isEmpty()) steps.takeFirst()(w);
    });
    driver.start();
    // First run: the file does not exist yet, so the save goes straight through to the success
    // message.
    steps = {saveAs(file), answer("OK")};
    f->tbExport->click();
    front = nullptr; // the next dialog may stand where the last box stood
    // Second run: the file now exists, so saving raises the question. Answering no returns to the
    // save dialog, which is then cancelled.
    steps = {saveAs(file), answer("&Tidak"), saveAs({})};
    f->tbExport->click();
    driver.stop();
    ui::Dialogs::setHandler(std::move(scripted));

    const QString dialog = "Simpan Sebagai|Lihat di:|&Nama berkas:|Jenis berkas:|&Simpan,Batal|"
                           "Kembali|Maju|Folder Induk|Buat Folder Baru|Tampilan Daftar|Tampilan Rinci|"
                           "Nama|Ukuran|Jenis|Tanggal Diubah|"
                           "Excel files (*.XLK)";
    // Five windows in order: dialog and success message from the first run, then dialog, question
    // and dialog again from the second. The empty step list shows that none of the expected
    // windows failed to appear.
    EXPECT_EQ(seen, QStringList({dialog, "Simpan Sukses !|OK", dialog,
                                 "rekanan.XLK sudah ada.\nGanti dengan yang baru?|&Ya,&Tidak", dialog}))
        << seen.join("\n").toStdString();
    EXPECT_TRUE(steps.isEmpty());
    EXPECT_TRUE(QFile::exists(file));
}

// The route print has no company header, the vehicle print heads its dates together, and the
// employee list is laid out on A3 from edge to edge.
TEST_F(MasterListsTest, ListPrintsOnTheirOwnPaperAndHeadings) {
    admin().exec("insert into daftar_outlet_rute (rute_slsman, tgl_awal) values ('SMG-M13-SEN', '2026-01-05')");
    // One vehicle has all three dates and a depot, the other has none of them, so the print is
    // compared both with filled and with blank cells under the shared heading.
    admin().exec("insert into daftar_kendaraan (no_polisi, jenis, thn_perolehan, tgl_stnk, tgl_kir, tgl_penyusutan,"
                 " atas_nama, kd_depo) values ('H 1 AA', 'TRUK', 2024, '2026-05-01', '2026-06-15', '2028-12-31',"
                 " 'PT UJI GARMEN', '01'), ('H 2 BB', 'PICKUP', 2025, null, null, null, 'BUDI', null)");
    admin().exec("insert into daftar_karyawan_bagian (kd_bag, nama_bagian) values ('PRD', 'PRODUKSI')");
    admin().exec("insert into daftar_karyawan (nik, nama_karyawan, alamat, kota, hp, kd_depo, kd_bag, jns_kar, sts_kar)"
                 " values ('K001', 'ANI LESTARI', 'JL. MAWAR 2', 'SEMARANG', '0812', '01', 'PRD', 'BULANAN', 'TETAP')");
    const struct {
        const char *menuItem, *golden;
    } cases[] = {{"JadwalKunjungan1", "DaftarJadwalKunjunganFrm_list"},
                 {"Kendaraan1", "DaftarKendaraanFrm_list"},
                 {"Karyawan1", "DaftarKaryawanFrm_list"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.menuItem);
        auto *f = open<app::TBrowseFrm>(c.menuItem);
        ASSERT_NE(f, nullptr);
        // Written out instead of using registerForm because the print should also carry the three
        // signature texts, which that helper leaves empty.
        admin().exec("insert into daftar_transaksi (nama_form, kd_form, judul_laporan, departemen, distribusi,"
                     " ttd11, ttd12, ttd13) values ($1, '130', 'DAFTAR UJI', 'ADMINISTRASI', 'Arsip',"
                     " 'Dibuat', 'Ani', 'Staf')",
                     {f->formKey()});
        f->tbPrint->click();
        QString text = previewText(f);
        // Stops before the comparison when nothing was printed, so an absent preview is not
        // compared with the stored text.
        ASSERT_FALSE(text.isEmpty());
        // The print time changes from run to run. A fixed mark takes its place so that the stored
        // text can match at any time.
        text.replace(dm->qDateTime.text("VPRINT"), "<VPRINT>");
        expectGolden("master", c.golden, text);
        closeForm(f);
    }
}

// Codes of the small lists are refused empty before they reach the database.
TEST_F(MasterListsTest, ACodeIsRequiredOnTheSmallLists) {
    // Gives the page, the one field that is filled in and the expected message. The messages name
    // different fields: KODE on the two employee pages, KD_DIV for divisions.
    const struct {
        const char *menuItem;
        int tab;
        const char *name, *message;
    } cases[] = {{"Karyawan1", 1, "NAMA_BAGIAN", "KODE harus diisi !"},
                 {"Karyawan1", 2, "NAMA_JABATAN", "KODE harus diisi !"},
                 {"DepoGudangLokasi1", 2, "DIVISI", "KD_DIV harus diisi !"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto *f = open<app::TBrowseFrm>(c.menuItem);
        ASSERT_NE(f, nullptr);
        show(f, c.tab);
        f->dbNavigator->click(Nav::Insert);
        f->page(c.tab).qB->setValue(c.name, "BARU");
        dialogs->shown.clear();
        f->dbNavigator->click(Nav::Post);
        // The message must be the only one; a row that had reached the database and failed there
        // would be reported differently. The record stays in edit mode so that the code can still
        // be added.
        EXPECT_EQ(dialogs->messages(), QStringList({c.message}));
        EXPECT_TRUE(f->page(c.tab).qB->isEditing());
        // The refused row is cancelled first, so the form is closed with nothing left in edit
        // mode.
        f->dbNavigator->click(Nav::Cancel);
        closeForm(f);
    }
}

// A "/" in the page caption would make the proposed file name a folder: the name carries "-" instead.
TEST_F(MasterListsTest, ExportProposesTheCaptionAsAFileName) {
    admin().exec("insert into daftar_slsman (id_slsman, slsman, inisial) values ('S01', 'TIM', 'T')");
    auto *f = open<master::TDaftarSlsmanFrm>("Slsman1");
    dialogs->shown.clear();
    f->tbExport->click();
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_EQ(dialogs->shown.front().kind, "save");
    // The caption "Daftar &CLuster/ Sales" loses its "&" and has "/" replaced by "-", while the
    // space after it stays.
    EXPECT_EQ(dialogs->shown.front().text, "Daftar CLuster- Sales.XLK");
}

// A customer typed into the list and saved shows what the server stored (active by default) and
// can be deleted at once; one saved without its code is refused by the code's caption.
TEST_F(MasterListsTest, ANewCustomerSavedIsDeletedAtOnce) {
    auto *f = open<master::TDaftarOutletFrm>("Outlet1");
    ASSERT_NE(f, nullptr);
    ui::DBGrid *grid = f->dbGrid1;
    // The first key opens the cell's editor; the rest goes into it and Enter ends the cell.
    auto type = [grid](const QString &field, const QString &text) {
        // Stays in the current row, which after Insert is the new one, and moves only to the
        // wanted column. The row must therefore not change between two calls.
        grid->setCurrentIndex(grid->model()->index(grid->currentIndex().row(), grid->columnOf(field)));
        QTest::keyClick(grid, text.at(0).toLatin1());
        QLineEdit *editor = nullptr;
        // Qt deletes a closed editor only later, so one from an earlier cell may still be among
        // the children. The visible one is the editor just opened.
        for (QLineEdit *e : grid->viewport()->findChildren<QLineEdit *>())
            if (e->isVisible()) editor = e;
        ASSERT_NE(editor, nullptr);
        // The first character is already in the editor, having opened it, so typing goes on from
        // the second.
        QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
    };
    f->dbNavigator->click(Nav::Insert);
    type("NAMA_OUTLET", "TOKO BARU");
    dialogs->shown.clear();
    f->dbNavigator->click(Nav::Post);
    ASSERT_EQ(dialogs->messages().size(), 1);
    // Only the first line of the message is compared, which leaves open whether further lines
    // follow it.
    EXPECT_EQ(dialogs->messages().first().section('\n', 0, 0), "ID_OUTLET harus diisi !");
    EXPECT_TRUE(f->qB1->isEditing());

    // The refused row is still being edited, so the code completes the customer typed above and no
    // second insert is needed.
    type("ID_OUTLET", "C9");
    dialogs->shown.clear();
    f->dbNavigator->click(Nav::Post);
    EXPECT_EQ(dialogs->messages(), QStringList());
    ASSERT_FALSE(f->qB1->isEditing());
    EXPECT_EQ(f->qB1->text("ID_OUTLET"), "C9");
    // Nobody typed a value for AKTIF, so the "1" shown in the grid can only come from the stored
    // row being read back after the save.
    EXPECT_EQ(grid->model()->index(grid->currentIndex().row(), grid->columnOf("AKTIF")).data(Qt::EditRole).toString(), "1");

    // Deletes straight after the save, without a refresh in between. The question has to be the
    // only message, and the count of 0 shows that the row is really gone from the table.
    f->dbNavigator->click(Nav::Delete);
    EXPECT_EQ(dialogs->messages(), QStringList({"Delete record?"}));
    EXPECT_EQ(admin().exec("select count(*) from daftar_outlet where id_outlet = 'C9'").text(0, 0), "0");
}

} // namespace
} // namespace kalvora::test
