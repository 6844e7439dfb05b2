// The VAT invoice forms: generation from the sales documents, the serial offer, renumbering and
// bulk unposting of the list, rights, correcting one invoice, its printed form and the returns
// that refer to invoices.
#include "FakturPajakFixture.h"
#include "support/Golden.h"

#include "platform/ui/DBNavigator.h"

#include <QComboBox>
#include <QRadioButton>

namespace kalvora::test {
namespace {

using finance::TFakturGabFrm;
using finance::TFakturFrm;
using finance::TFakturPajakFrm;

// Drives the VAT invoice forms the way a clerk does and then reads the outcome back from the
// database. A test seeds sales, returns or finished invoices, opens a form, queues the answers its
// dialogs will get in dialogs->inputs, clicks, and compares the grid, the messages and the stored
// rows. The queue must be filled before the click that uses it, and dialogs->shown is cleared
// first so that messages() holds only what that step said. Helpers seed four invoices, set the
// filter period and list the stored serials in key order.
class FakturFormTest : public FakturPajakTest {
protected:
    // Four invoices of December 2026 in register order; the first and third posted.
    void fourInvoices(const QString &table = "pjk_faktur_std") {
        // Odd keys are posted, so 1 and 3 are and 2 and 4 are not. The key, the day and the number
        // in the serial rise together, which lets a test tell the order of rows from their serials
        // alone. The day is built as "0" plus the number, so the loop cannot go beyond 9.
        for (int i = 1; i <= 4; ++i)
            invoice(table, {.key = QString::number(i), .tgl = "2026-12-0" + QString::number(i),
                            .serial = "OLD" + QString::number(i), .ispost = i % 2 ? "1" : "0",
                            .lines = {{"K01", "KEMEJA POLO", "1", "1000", "0"}}});
    }

    // The period of the filter dialog, as the user confirms it.
    void period(TFakturPajakFrm *f, const QDate &from, const QDate &to) {
        // Both dates are set, and the tests pass the first and last day of December 2026 so that
        // the documents they seed for that month fall inside.
        filter(f, [from, to](app::TFilterFrm &d) {
            d.VTglAwal->setDate(from);
            d.vTglAkhir->setDate(to);
        });
    }

    // Serials come back by key, not in the order of the grid, so position 0 is invoice 1 whatever
    // the form is sorted by. A null serial reads as an empty string and still keeps its place. The
    // table name is joined into the SQL text, so pass only a fixed name.
    QStringList serials(const QString &table = "pjk_faktur_std") {
        QStringList out;
        const db::Result r = admin().exec("select coalesce(no_seri_faktur, '') from " + table + " order by no_reg_jual");
        for (int i = 0; i < r.rows(); ++i) out << r.text(i, 0);
        return out;
    }
};

// The offer is the number after the last dot plus one, compared as a number: "000000009" gives 10,
// and of 900 and 1000 the greater is 1000, though as text "900" would sort higher. A tail such as
// "ABC" is passed over. With no earlier serial the offer is 100001.
TEST_F(FakturFormTest, GenerateOffersTheNumberAfterTheGreatestEarlierSerial) {
    const struct {
        QStringList earlier; // serials dated before the period
        const char *offer;
    } cases[] = {{{}, "100001"},
                 {{"010.000-16.000000009"}, "10"},
                 {{"010.000-16.900", "010.000-16.1000", "010.000-16.ABC"}, "1001"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.offer);
        removeInvoices("pjk_faktur_std");
        // Earlier invoices take keys from 1 upwards, at most 3 here, so they never meet the fixed
        // key 99 of the invoice inside the period.
        int key = 0;
        for (const QString &s : c.earlier) invoice("pjk_faktur_std", {.key = QString::number(++key), .tgl = "2026-11-30", .serial = s});
        // A serial of the period itself is no earlier serial.
        invoice("pjk_faktur_std", {.key = "99", .tgl = "2026-12-01", .serial = "010.000-16.5000"});
        // If the invoice of 1 December were counted, the offer would be 5001 in all three cases.
        TFakturFrm *f = openForm<TFakturFrm>("Sederhana1");
        ASSERT_NE(f, nullptr);
        period(f, QDate(2026, 12, 1), QDate(2026, 12, 31));
        // Opening and filtering the form may have shown dialogs of their own. They are dropped
        // here, and the last one left after the click is the question for the start number, its
        // offer following the bar.
        dialogs->shown.clear();
        f->btnGenerate->click();
        ASSERT_FALSE(dialogs->shown.empty());
        EXPECT_EQ(dialogs->shown.back().caption, "NO SERI FAKTUR PAJAK");
        EXPECT_EQ(dialogs->shown.back().text, QString("Mulai Nomor : |") + c.offer);
    }
}

TEST_F(FakturFormTest, GenerateTakesTheBasisOfTheComboAndTheTypedStart) {
    // Sale a is entered first but dated a day later than b, so an order by key and an order by
    // date give different serials. Its second line has a taxed base of 0 and adds nothing: the
    // base of a is 100000, or 80000 once the return's 20000 is taken off.
    const QString a = sale("C0001", "2026-12-02", {{"K01", 10, 120000, 100000}, {"K02", 5, 50000, 0}});
    const QString b = sale("C0002", "2026-12-01", {{"K02", 4, 40000, 40000}});
    salesReturn(a, "2026-12-05", {{"K01", 2, 24000, 20000}});
    const struct {
        const char *basis;
        const char *dppA;
    } cases[] = {{"FAKTUR SAJA", "100000"}, {"FAKTUR - RETUR", "80000"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.basis);
        // The sales stay in place between the two cases but their invoices must go, because a
        // document that is already invoiced is not generated again and the second basis would
        // produce nothing.
        removeInvoices("pjk_faktur_std");
        TFakturFrm *f = openForm<TFakturFrm>("Sederhana1");
        ASSERT_NE(f, nullptr);
        f->cbDasar->setCurrentIndex(f->cbDasar->findText(c.basis));
        period(f, QDate(2026, 12, 1), QDate(2026, 12, 31));

        // Text that is no whole number is refused and nothing is generated.
        dialogs->shown.clear();
        // The refusal has to come before any row is written, hence the count of 0 below. The form
        // stays usable, and the next click generates from the same period and basis.
        dialogs->inputs.push_back({true, "12a"});
        f->btnGenerate->click();
        EXPECT_EQ(messages(), "Maaf, '12a' bukan angka !");
        EXPECT_EQ(scalar("select count(*) from pjk_faktur_std"), "0");

        // The start is used for the first document and raised by one for the next, so b gets 700
        // and a gets 701.
        dialogs->inputs.push_back({true, "700"});
        f->btnGenerate->click();
        clickTitle(f->dbGrid1, "TGL");
        // By date: b first; serials behind depot 01's prefix; VAT at 10 % of the taxed base.
        EXPECT_EQ(column(f->dbGrid1, "NO_REG_JUAL_ORG"), QStringList({b, a}));
        EXPECT_EQ(column(f->dbGrid1, "NO_SERI_FAKTUR"), QStringList({"010.000-16.700", "010.000-16.701"}));
        // For a base of 100000 the row reads "100000 10000.00 SRI LESTARI DIREKTUR 1", and for
        // 80000 the tax is 8000.00. The closing 1 is the posting flag: generated invoices are
        // posted at once.
        EXPECT_EQ(scalar("select dpp::text || ' ' || ppn_rp::text || ' ' || nama_pejabat || ' ' || jabatan || ' '"
                         " || ispost from pjk_faktur_std where no_reg_jual_org = $1::numeric",
                         {a}),
                  QString(c.dppA) + " " + QString::number(QString(c.dppA).toInt() / 10) + ".00 SRI LESTARI DIREKTUR 1");
        // A second generation finds every document invoiced.
        dialogs->inputs.push_back({true, "800"});
        // The list still counts 2 invoices; a run that invoiced the same sales again would raise
        // it to 4.
        f->btnGenerate->click();
        EXPECT_EQ(f->pLeft2->text(), "2");
    }
}

// The generation receives the start as the clerk typed it, leading zeros included.
TEST_F(FakturFormTest, GeneratePassesTheTypedStartUnchanged) {
    // One sale is enough: it proves at the end that the wrapped procedure still did its work.
    sale("C0001", "2026-12-02", {{"K01", 10, 120000, 100000}});
    // What the generation is called with, noted before the real one runs.
    admin().exec("create table seri_diterima (pno_seri varchar)");
    // Renaming keeps the real procedure callable and frees its name and argument types for the
    // wrapper. Without it the create below would fail, as a procedure of that signature would
    // already exist.
    admin().exec("alter procedure proc_pjk_gab_std(timestamp, timestamp, varchar, varchar)"
                 " rename to proc_pjk_gab_std_asli");
    // The wrapper has the same name and parameter types, so the form's call reaches it unchanged.
    // It notes the start as text before handing all four arguments on.
    admin().exec("create procedure proc_pjk_gab_std(pawal timestamp, pakhir timestamp, pno_seri varchar,"
                 " pisnet varchar) language plpgsql as $$ begin insert into seri_diterima values (pno_seri);"
                 " call proc_pjk_gab_std_asli(pawal, pakhir, pno_seri, pisnet); end $$");
    // A procedure runs with the rights of its caller unless declared otherwise, so the form's user
    // must be able to insert into the noting table itself.
    admin().exec("grant insert, select on seri_diterima to public");
    admin().exec("grant execute on procedure proc_pjk_gab_std(timestamp, timestamp, varchar, varchar) to public");
    TFakturFrm *f = openForm<TFakturFrm>("Sederhana1");
    ASSERT_NE(f, nullptr);
    period(f, QDate(2026, 12, 1), QDate(2026, 12, 31));
    dialogs->shown.clear();
    dialogs->inputs.push_back({true, "000700"});
    f->btnGenerate->click();
    EXPECT_EQ(messages(), "");
    // A start turned into a number on the way would arrive as 700. The bar would also give away a
    // second call, as "000700|000700".
    EXPECT_EQ(scalar("select string_agg(pno_seri, '|') from seri_diterima"), "000700");
    EXPECT_EQ(scalar("select count(*) from pjk_faktur_std"), "1");
}

// Only posted rows use up numbers: from 5, invoice 1 gets P5 and invoice 3 gets P6, while 2 and 4
// keep their serials and leave no gap.
TEST_F(FakturFormTest, NoSeriRenumbersThePostedRowsInListOrderInOneTransaction) {
    fourInvoices();
    TFakturFrm *f = openForm<TFakturFrm>("Sederhana1");
    ASSERT_NE(f, nullptr);
    // Numbers are handed out in the order of the list, so the list is put in key order before the
    // click.
    sortByKey(f);
    f->ePrefik->setText("P");
    dialogs->inputs.push_back({true, "5"});
    f->btnNoSeri->click();
    EXPECT_EQ(serials(), QStringList({"P5", "OLD2", "P6", "OLD4"}));
    EXPECT_EQ(column(f->dbGrid1, "NO_SERI_FAKTUR"), QStringList({"P5", "OLD2", "P6", "OLD4"}));

    // The second serial no longer fits its column: the first is taken back too.
    f->ePrefik->setText(QString(49, 'X'));
    // With 49 letters as prefix, the first serial ends in 9 and is 50 characters long, which fits.
    // The second ends in 10, is 51 long and fails. P5 on invoice 1 therefore shows that a change
    // already made in the same run was undone.
    dialogs->shown.clear();
    dialogs->inputs.push_back({true, "9"});
    f->btnNoSeri->click();
    EXPECT_EQ(dialogs->messages().size(), 1);
    EXPECT_EQ(serials(), QStringList({"P5", "OLD2", "P6", "OLD4"}));
}

// The refused answers come first, because the accepted one leaves no invoice posted and nothing
// for a later case to protect. The match is case sensitive: "yes" is answered with a cancel
// message, while closing the dialog says nothing.
TEST_F(FakturFormTest, UnpostTakesExactlyYesForTheListedInvoices) {
    fourInvoices();
    const struct {
        bool accepted;
        const char *answer, *message, *posted;
    } cases[] = {{true, "yes", "Proses CANCELED", "1,3"},
                 {false, "", "", "1,3"},
                 {true, "YES", "2 Faktur sukses di-Unpost", ""}};
    TFakturFrm *f = openForm<TFakturFrm>("Sederhana1");
    ASSERT_NE(f, nullptr);
    // Only the posted ones listed; the choice counts once the list is read again.
    f->rbPosted->click();
    // Still all four invoices: choosing the filter alone does not read the list again.
    EXPECT_EQ(f->pLeft2->text(), "4");
    f->tbRefresh->click();
    EXPECT_EQ(f->pLeft2->text(), "2");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        dialogs->shown.clear();
        dialogs->inputs.push_back({c.accepted, c.answer});
        f->btnUnpost->click();
        // The question is the first dialog and the result message comes after it, so front() is
        // the prompt.
        EXPECT_EQ(dialogs->shown.front().text, "Ketikkan YES untuk unpost semua faktur yang tampil : |NO");
        EXPECT_EQ(messages(), c.message);
        // The posted keys are joined in order, so untouched data gives "1,3". With none posted the
        // aggregate is null, which coalesce turns into the empty string the last case expects.
        EXPECT_EQ(scalar("select coalesce(string_agg(no_reg_jual::text, ',' order by no_reg_jual), '')"
                         " from pjk_faktur_std where ispost = '1'"),
                  c.posted);
    }
}

// Each flag string withholds one right by its position: the fourth is edit, the sixth unpost, the
// tenth export. The other nine stay granted, so a refusal can only come from the missing one.
TEST_F(FakturFormTest, CommandsNeedTheirRights) {
    fourInvoices();
    // ISVIS ISREAD ISADD ISEDIT ISDEL ISUNPOST ISUNPOST2 ISUNPOST3 ISPRINT ISEXPORT
    const struct {
        const char *flags;
        // The buttons are members of the common base form, so one table of member pointers serves
        // the derived form opened below.
        QPushButton *TFakturPajakFrm::*button;
        const char *message;
    } cases[] = {{"+++-++++++", &TFakturPajakFrm::btnGenerate, "Maaf, anda tidak berhak EDIT data !"},
                 {"+++-++++++", &TFakturPajakFrm::btnNoSeri, "Maaf, anda tidak berhak EDIT data !"},
                 {"+++++-++++", &TFakturPajakFrm::btnUnpost, "Maaf, anda tidak punya hak UNPOST bukti ini !"},
                 {"+++++++++-", &TFakturPajakFrm::btnEPajak, "Maaf, anda tidak berhak EXPORT data !"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.flags);
        TFakturFrm *f = openForm<TFakturFrm>("Sederhana1", c.flags);
        ASSERT_NE(f, nullptr);
        dialogs->shown.clear();
        // The signal is emitted directly because click() does nothing on a disabled button. This
        // way the handler's own check of the right is what gets tested.
        emit (f->*c.button)->clicked();
        EXPECT_EQ(messages(), c.message);
        EXPECT_EQ(serials(), QStringList({"OLD1", "OLD2", "OLD3", "OLD4"}));
        EXPECT_EQ(exported(), QStringList());
    }
    // Without the edit right the invoice is not changed: its posting box stays ticked.
    TFakturFrm *f = openForm<TFakturFrm>("Sederhana1", "+++-++++++");
    // Sorting first makes the list order known before invoice 1, a posted one, is shown.
    sortByKey(f);
    showInvoice(f, "1");
    dialogs->shown.clear();
    f->cbPosted->click();
    EXPECT_EQ(messages(), "Maaf, anda tidak berhak EDIT data !");
    EXPECT_TRUE(f->cbPosted->isChecked());
    EXPECT_EQ(scalar("select ispost from pjk_faktur_std where no_reg_jual = 1"), "1");
}

TEST_F(FakturFormTest, CorrectingAnInvoiceKeepsItsSumsFromTheServer) {
    invoice("pjk_faktur_std", {.key = "1", .tgl = "2026-12-01", .serial = "S1", .ispost = "0",
                               .lines = {{"K01", "KEMEJA POLO", "1", "10000.5", "0"},
                                         {"K02", "CELANA", "1", "5008.5", "0"}}});
    TFakturFrm *f = openForm<TFakturFrm>("Sederhana1");
    ASSERT_NE(f, nullptr);
    sortByKey(f);
    showInvoice(f, "1");
    // Showing an invoice leads to the page with its lines, where the footers read below belong.
    EXPECT_EQ(f->PageControl2->currentWidget(), f->tsInputD);
    // PPN 1500.9 and DPP 15009: the footer drops the fraction.
    EXPECT_EQ(f->dbGridD->footerText("PPN10"), "1.500");
    EXPECT_EQ(f->dbGridD->footerText("DPP"), "15.009");
    // The totals panel in the same notation: whole rupiah, a dash for nothing.
    EXPECT_EQ(f->lDPP->text(), "15.009");
    EXPECT_EQ(f->lDisc->text(), "-");
    // Its lines and list under titles in the house language, not field names.
    QStringList titles;
    for (const char *field : {"SUB_TOTAL", "DISC_RP", "PPN10"})
        titles << f->dbGridD->model()->headerData(f->dbGridD->columnOf(field), Qt::Horizontal).toString();
    EXPECT_EQ(titles, QStringList({"SUB TOTAL", "DISC", "PPN 10%"}));
    titles.clear();
    for (const char *field : {"SUB_TOTAL", "DISC_RP", "PPN_RP"})
        titles << f->dbGrid1->model()->headerData(f->dbGrid1->columnOf(field), Qt::Horizontal).toString();
    EXPECT_EQ(titles, QStringList({"Sub Total Gross", "Disc.", "PPN 10%"}));

    // A quantity typed in the grid: the server's line and header sums follow.
    ASSERT_TRUE(type(f->dbGridD, "JUMLAH", "2"));
    // K01 becomes 2 x 10000.5 = 20001.0 with tax 2000.10. K02 keeps 500.85, so the header holds
    // 2500.95 and the footer, cutting the fraction, shows 2.500.
    f->qBDetail->post();
    EXPECT_EQ(scalar("select sub_total::text || ' ' || ppn10::text from pjk_faktur_detail_std where kd_item = 'K01'"),
              "20001.0 2000.10");
    EXPECT_EQ(f->dbGridD->footerText("PPN10"), "2.500");
    EXPECT_EQ(scalar("select ppn_rp::text from pjk_faktur_std"), "2500.95");

    // The tax fields and "Posted" are saved with the header.
    f->eNoSeri->setFocus();
    // Selecting all first makes the typed serial replace the old one instead of being added to it.
    f->eNoSeri->selectAll();
    QTest::keyClicks(f->eNoSeri, "010.000-26.1");
    QTest::keyClick(f->eNoSeri, Qt::Key_Return);
    f->cbPengganti->click();
    f->cbPosted->click();
    f->dbNavigator->click(ui::DBNavigator::Post);
    EXPECT_EQ(scalar("select no_seri_faktur || ' ' || kode_pjk || ' ' || ispost from pjk_faktur_std"), "010.000-26.1 1 1");

    // Posted, its lines and sums stay as they are; its serial is still corrected.
    dialogs->shown.clear();
    // The grid accepts the 7 as typed text; the refusal is looked for after moving off the row.
    // Escape then drops the pending edit, so that the serial can be changed and saved on its own.
    f->dbGridD->setFocus();
    f->dbGridD->setCurrentIndex(f->dbGridD->model()->index(0, f->dbGridD->columnOf("JUMLAH")));
    ASSERT_TRUE(type(f->dbGridD, "JUMLAH", "7"));
    QTest::keyClick(f->dbGridD, Qt::Key_Down);
    EXPECT_EQ(messages(), "Maaf, data sudah di-POSTING, tidak bisa di-EDIT !");
    QTest::keyClick(f->dbGridD, Qt::Key_Escape);
    EXPECT_EQ(scalar("select string_agg(jumlah::text, ' ' order by kd_item) from pjk_faktur_detail_std"), "2 1");
    f->eNoSeri->setFocus();
    f->eNoSeri->selectAll();
    QTest::keyClicks(f->eNoSeri, "010.000-26.2");
    QTest::keyClick(f->eNoSeri, Qt::Key_Return);
    f->dbNavigator->click(ui::DBNavigator::Post);
    // The tax is read together with the new serial to show that saving the header of a posted
    // invoice leaves its sums alone.
    EXPECT_EQ(scalar("select no_seri_faktur || ' ' || ppn_rp::text from pjk_faktur_std"), "010.000-26.2 2500.95");
}

TEST_F(FakturFormTest, PrintedInvoicesOnlyWhenPosted) {
    const struct {
        const char *menuItem, *table, *golden;
    } cases[] = {{"Sederhana1", "pjk_faktur_std", "faktur_pajak"}, {"Gabungan1", "pjk_faktur_gabungan", "faktur_pajak_gabungan"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.golden);
        invoice(c.table, {.key = "1", .tgl = "2016-07-05", .serial = "010.000-16.00000001", .nppkp = "3374011203800001",
                          .lines = {{"K01", "KEMEJA POLO", "12", "250", "0"}, {"K02", "CELANA CHINO", "1", "120", "10.5"}}});
        invoice(c.table, {.key = "2", .tgl = "2016-07-06", .serial = "S2", .ispost = "0"});
        // The two branches create different form types, and the cast to their common base gives
        // the expression one type. The menu item is compared as a QString, by content and not by
        // pointer.
        TFakturPajakFrm *f = c.menuItem == QString("Sederhana1") ? static_cast<TFakturPajakFrm *>(openForm<TFakturFrm>(c.menuItem))
                                                                  : openForm<TFakturGabFrm>(c.menuItem);
        ASSERT_NE(f, nullptr);
        sortByKey(f);
        // The unposted invoice is tried first, so the refusal is seen before anything has been
        // printed.
        showInvoice(f, "2");
        dialogs->shown.clear();
        f->tbPrint->click();
        EXPECT_EQ(messages(), "Bisa di-PRINT jika bukti sudah ter-POSTING !");
        showInvoice(f, "1");
        f->tbPrint->click();
        expectGolden("finance", c.golden, printed(f));
        removeInvoices(c.table);
    }
}

TEST_F(FakturFormTest, ListPrintTakesAnOrderOfTheListsColumns) {
    fourInvoices();
    TFakturFrm *f = openForm<TFakturFrm>("Sederhana1");
    ASSERT_NE(f, nullptr);
    sortByKey(f);
    dialogs->shown.clear();
    // The typed order is checked against the columns of the list. These names are not accepted,
    // the message repeats them as typed, and nothing is printed.
    dialogs->inputs.push_back({true, "SLSMAN, NO_REG_OS"});
    f->tbPrint->click();
    EXPECT_EQ(dialogs->shown.front().text, "Order A-Z : |TGL, NO_REG_JUAL");
    EXPECT_EQ(messages(), "Maaf, tidak bisa diurutkan menurut SLSMAN, NO_REG_OS !");
    EXPECT_EQ(printed(f), "");

    dialogs->inputs.push_back({true, "TGL DESC"});
    f->tbPrint->click();
    const QString text = printed(f);
    // The totals cover posted and unposted rows alike: four invoices of 1000 give 4.000, and their
    // tax at 10 % gives 400.
    for (const char *expected : {"\"NO. SERI FAKTUR\"", "\"OLD4\"", "\"TOTAL\"", "\"4.000\"", "\"400\""})
        EXPECT_TRUE(text.contains(expected)) << expected;
    // OLD4 has the latest date and must come first. If OLD1 were missing, indexOf would return -1
    // and the check would fail as well.
    EXPECT_LT(text.indexOf("\"OLD4\""), text.indexOf("\"OLD1\""));
}

TEST_F(FakturFormTest, ReturMerujukEditsOneRowAndFillsItsKeys) {
    const QString sold = sale("C0001", "2026-12-02", {{"K01", 10, 120000, 100000}});
    const QString back = salesReturn(sold, "2026-12-05", {{"K01", 2, 24000, 20000}});
    invoice("pjk_faktur_std", {.key = "1", .tgl = "2026-12-02", .serial = "010.000-26.1"});
    // The two rows are identical, so an update that finds its row by these values would change
    // both. Only one may change.
    admin().exec("insert into pjk_retur_merujuk (no_retur_ext, no_faktur_ext) values ('X', 'Y'), ('X', 'Y')");
    TFakturFrm *f = openForm<TFakturFrm>("Sederhana1");
    ASSERT_NE(f, nullptr);
    f->PageControl1->setCurrentIndex(2);
    ui::DBGrid *g = f->dbGridRetur;
    ASSERT_EQ(column(g, "NO_RETUR_EXT"), QStringList({"X", "X"}));
    ASSERT_TRUE(type(g, "NO_RETUR_EXT", back));
    ASSERT_TRUE(type(g, "NO_FAKTUR_EXT", "010.000-26.1"));
    // Tab 2 and page(2) are the same page, so this posts the row typed above. The clerk enters
    // only the two outer numbers; the keys of the return and of invoice 1 are filled in from them.
    f->page(2).qB->post();
    EXPECT_EQ(scalar("select string_agg(concat_ws('/', no_retur_ext, no_retur, no_faktur_ext, no_faktur), ' | '"
                     " order by no_retur_ext) from pjk_retur_merujuk"),
              back + "/" + back + "/010.000-26.1/1 | X/Y");
    // Its own tab: no keyword search, no export.
    dialogs->shown.clear();
    f->tbFilter2->click();
    EXPECT_EQ(messages(), "Feature tidak berfungsi disini !");
}

TEST_F(FakturFormTest, CombinedInvoicesForCustomersWithoutTaxNumber) {
    // Two sales of C0002 must end in one invoice with a base of 100000 + 50000 = 150000 and tax of
    // 15000.00. The sale to C0001 falls in the same period and must not appear.
    const QString a = sale("C0002", "2026-12-01", {{"K01", 10, 120000, 100000}});
    const QString b = sale("C0002", "2026-12-03", {{"K01", 5, 60000, 50000}});
    sale("C0001", "2026-12-02", {{"K01", 1, 12000, 10000}});
    TFakturGabFrm *f = openForm<TFakturGabFrm>("Gabungan1");
    ASSERT_NE(f, nullptr);
    // Open at once, with no posting filter, basis or prefix, and the identity number titled as such.
    EXPECT_TRUE(f->qB1->isOpen());
    // These controls are declared on the type but stay null on this form, so code shared with the
    // other form has to test them before use.
    EXPECT_EQ(f->rbAll, nullptr);
    EXPECT_EQ(f->cbDasar, nullptr);
    EXPECT_EQ(f->ePrefik, nullptr);
    EXPECT_EQ(f->dbGrid1->gridColumns()[size_t(f->dbGrid1->columnOf("NPPKP"))].title, "NO. NIK");

    period(f, QDate(2026, 12, 1), QDate(2026, 12, 31));
    dialogs->inputs.push_back({true, "100001"});
    f->btnGenerate->click();
    EXPECT_EQ(column(f->dbGrid1, "NO_SERI_FAKTUR"), QStringList{"010.000-16.100001"});
    EXPECT_EQ(column(f->dbGrid1, "ID_REKANAN"), QStringList{"C0002"});
    EXPECT_EQ(scalar("select dpp::text || ' ' || ppn_rp::text from pjk_faktur_gabungan"), "150000 15000.00");
    f->PageControl1->setCurrentWidget(f->tsInput);
    f->PageControl2->setCurrentWidget(f->tsData);
    // The data page lists the sales behind the invoice, and the count follows the page shown: 2
    // sales here, although the list holds a single invoice.
    EXPECT_EQ(column(f->dbGridData, "NO_REG_OS"), QStringList({a, b}));
    EXPECT_EQ(f->pLeft2->text(), "2");
}

} // namespace
} // namespace kalvora::test
