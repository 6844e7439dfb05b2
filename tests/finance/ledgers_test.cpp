// Ledgers and statements on one small fixture: the partner cards, account balances and ledger,
// the aging of open invoices, the month-end closing with its statement, and the balance sheet.
#include "ReceivablesFixture.h"
#include "finance/InfoKartuFrm.h"
#include "finance/LapLRFrm.h"
#include "finance/NeracaFrm.h"
#include "finance/SaldoRekeningFrm.h"
#include "finance/UmurFrm.h"
#include "platform/db/DbError.h"
#include "sales/OrderSalesFrm.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/Sylk.h"
#include "support/Golden.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace kalvora::test {
namespace {

using finance::TInfoKartuFrm;
using finance::TLapLRFrm;
using finance::TNeracaFrm;
using finance::TSaldoRekeningFrm;
using finance::TUmurFrm;

// Puts small sets of invoices, payments, receipts and journals into the database, drives the
// finance forms through their own widgets, and compares the text they show with figures that can
// be added up by hand. The helpers write through admin(), a form then reads the data when it is
// opened or refreshed, and rows() turns its grid into strings to compare. Answers for dialogs go
// into the dialogs object before the click that asks for them, and messages are read from it
// afterwards. Voucher and journal keys share one counter, so the order in which a test seeds its
// data decides the keys it sees.
class LedgersTest : public ReceivablesTest {
protected:
    void SetUp() override {
        ReceivablesTest::SetUp();
        // C3 gets no movement in these tests, so it stands for a customer whose row is nothing but
        // zeros.
        admin().exec("insert into daftar_outlet (id_outlet, nama_outlet, kd_depo, aktif) values ('C3', 'TOKO DIAM', '01', '1')");
        // Supplier C1 has the same code as a customer on purpose: a query that matches on the code
        // alone would mix receivables with payables.
        admin().exec("insert into daftar_prinsipal (id_prinsipal, nama_prinsipal) values ('C1', 'CV SUMBER'), ('S2', 'PT KAIN')");
    }

    // A voucher of this kind with one payment line per amount, booked against invoices or not.
    void payment(const QString &jenis, const QString &tgl, const QString &partner, const QList<int> &amounts,
                 bool booked = true, const QString &faktur = {}) {
        asStored([&] {
            // The prefix 91 keeps these keys apart from the 92 keys of journal(), although both
            // take their last digits from the same counter.
            const QString key = QString::number(9100000000LL + ++m_vouchers);
            // The voucher is posted (ispost) in either case; booked decides ispost2 alone. That
            // lets a test hold a voucher that is posted but not booked, which the cards must leave
            // out.
            admin().exec("insert into bukti_bayar (no_reg_os, kd_form, tgl, jns_bayar, mu, ispost, ispost2, keterangan)"
                         " values ($1::numeric, '120', $2::timestamp, $3, 'IDR', '1', $4, 'Pelunasan')",
                         {key, tgl, jenis, booked ? "1" : "0"});
            // Equal amounts become separate lines with their own no_reg_pd, so {100, 100} is two
            // payments of 100. An empty faktur goes in as an empty QVariant, because an empty
            // string would fail the cast to numeric.
            for (int a : amounts)
                admin().exec("insert into pembayaran_d (no_reg_pd, no_reg_os, id_outlet, bayar_tunai, no_faktur)"
                             " values (nextval('no_reg_d'), $1::numeric, $2, $3::numeric, $4::numeric)",
                             {key, partner, a, faktur.isEmpty() ? QVariant() : QVariant(faktur)});
        });
    }

    // Stores a posted supplier invoice in IDR and returns its key, which the database generates
    // and the insert hands back. The row is selected from daftar_prinsipal, so the supplier must
    // already be there; with an unknown code nothing is inserted and there is no key to read.
    QString receipt(const QString &supplier, const QString &tgl, double nilai, const QString &due) {
        QString key;
        asStored([&] {
            key = admin()
                      .exec("insert into pembelian (no_reg_os, kd_form, tgl, tgl_jth_tempo, id_prinsipal, nama_prinsipal,"
                            " nilai_faktur, mu, ispost) select next_key('seq_pembelian', '1210', $2::timestamp), '21',"
                            " $2::timestamp, $4::timestamp, id_prinsipal, nama_prinsipal, $3::numeric, 'IDR', '1'"
                            " from daftar_prinsipal where id_prinsipal = $1 returning no_reg_os",
                            {supplier, tgl, nilai, due})
                      .text(0, 0);
        });
        return key;
    }

    // Ledger lines of balanced journals: (date, account, debit, credit) in pairs.
    void journal(const QString &tgl, const QString &debit, const QString &credit, int amount) {
        // One insert writes both lines by selecting the two accounts from daftar_perkiraan, each
        // with the amount on one side and 0 on the other. Both accounts must exist beforehand: a
        // missing one drops its line silently and leaves the journal unbalanced, which is why
        // tests add accounts such as 31 first.
        asStored([&] {
            const QString key = QString::number(9200000000LL + ++m_vouchers);
            admin().exec("insert into jurnal (no_reg_os, sumber, tgl, kd_perk, nama_perkiraan, debet, kredit, keterangan)"
                         " select $1::numeric, 'uji', $2::timestamp, kd_perk, nama_perkiraan,"
                         " case when kd_perk = $3 then $5::numeric else 0 end, case when kd_perk = $4 then $5::numeric else 0 end,"
                         " 'JURNAL ' || $1 from daftar_perkiraan where kd_perk in ($3, $4)",
                         {key, tgl, debit, credit, amount});
        });
    }

    // The start date has to be set first. Changing it moves the end date to the end of that month,
    // so an end date set earlier would be overwritten.
    void card(TInfoKartuFrm *f, const QDate &from, const QDate &to) {
        f->VTglAwal->setDate(from);
        f->vTglAkhir->setDate(to);
        f->BitBtn100->click();
    }

    // Gives one string per grid row with the displayed texts of the fields joined by " | ", so
    // numbers arrive as formatted: 1.400 for a thousand and more, (80) for a negative, - for zero
    // on most pages. The first field sets the number of rows.
    static QStringList rows(ui::DBGrid *grid, const QStringList &fields, bool shownOnly = false) {
        QStringList out;
        const QStringList ids = column(grid, fields.first());
        for (int r = 0; r < ids.size(); ++r) {
            // Hidden rows are still in the grid and are returned unless the caller asks for the
            // shown ones, so a test can tell a hidden row from one that was never loaded.
            if (shownOnly && grid->isRowHidden(r)) continue;
            QStringList cells;
            for (const QString &f : fields) cells << column(grid, f).value(r);
            out << cells.join(" | ");
        }
        return out;
    }

    // Counts up within one test; GoogleTest builds a new fixture object for each test, so every
    // test starts again at 0 and can name its keys, such as 9200000002 for the second journal.
    int m_vouchers = 0;
};

// Movements at the edges of March 2026: before the start, the end day at 10:00, payments only,
// an unbooked voucher and a code on both cards.
TEST_F(LedgersTest, CardsCountWholeDaysAndBookedPaymentsOfTheirKind) {
    // C1 opens with 1000 less the 300 paid in February, that is 700. The sale at midnight on 1
    // March and the one at 10:00 on 31 March are inside the period, giving a debit of 900, while
    // midnight on 1 April is already outside.
    postedSale("C1", "2026-02-20 09:00:00", 1000);
    postedSale("C1", "2026-03-01 00:00:00", 500);
    postedSale("C1", "2026-03-31 10:00:00", 400);
    postedSale("C1", "2026-04-01 00:00:00", 9999);
    payment("BAYAR AR", "2026-02-25 08:00:00", "C1", {300});
    payment("BAYAR AR", "2026-03-15 08:00:00", "C1", {100, 100}); // two identical panel rows
    payment("BAYAR AR", "2026-03-16 08:00:00", "C1", {999}, false);
    payment("BAYAR AP", "2026-03-17 08:00:00", "C1", {50});       // the supplier C1's, not the customer's
    payment("BAYAR AR", "2026-02-01 08:00:00", "C2", {80});       // payments only

    auto *f = open<TInfoKartuFrm>("InfoKartuPiutang1");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->PageControl1->tabText(0), "&Kartu Piutang");
    EXPECT_FALSE(f->tbFilter->isEnabled());
    // The end date is not set here: it has to follow the start date to the last day of March.
    f->VTglAwal->setDate(QDate(2026, 3, 1));
    EXPECT_EQ(f->vTglAkhir->date(), QDate(2026, 3, 31));
    f->CheckBox2->setChecked(true);
    f->BitBtn100->click();
    const QStringList fields = {"ID_OUTLET", "AWAL", "DEBET", "KREDIT", "AKHIR"};
    // C1 closes at 700 + 900 - 200 = 1400; the unbooked 999 and the supplier's 50 are missing from
    // the credit. C2 has no sale at all and still gets a row, with its payment as a negative
    // balance.
    EXPECT_EQ(rows(f->dbGrid4, fields, true),
              QStringList({"C1 | 700 | 900 | 200 | 1.400", "C2 | (80) | - | - | (80)"}));
    EXPECT_EQ(rows(f->dbGrid4, fields).size(), 3); // TOKO DIAM hidden, not gone
    // The totals take the negative opening of C2 into account: 700 - 80 = 620, and 620 + 900 - 200
    // = 1320.
    for (const auto &[field, sum] : std::vector<std::pair<QString, QString>>{
             {"AWAL", "620"}, {"DEBET", "900"}, {"KREDIT", "200"}, {"AKHIR", "1.320"}})
        EXPECT_EQ(f->dbGrid4->footerText(field), sum) << field.toStdString();
    // Unticking the box brings C3 back at once, without another press of BitBtn100. The total
    // stays the same because C3 adds nothing.
    f->CheckBox2->click();
    EXPECT_EQ(rows(f->dbGrid4, {"ID_OUTLET", "AKHIR"}, true), QStringList({"C1 | 1.400", "C2 | (80)", "C3 | -"}));
    EXPECT_EQ(f->dbGrid4->footerText("AKHIR"), "1.320");

    // The documents behind the current customer, identical rows both shown.
    f->qB4->first();
    f->cbBukti->click();
    EXPECT_TRUE(f->pBukti->isVisibleTo(f));
    EXPECT_EQ(f->LCustomer->text(), "Bukti Transaksi TOKO MAJU - IDR");
    // The list holds the March documents in date order, without the opening balance. Two payments
    // that agree in every shown column must both survive, since a query that removes duplicates
    // would show a credit of 100 where the card says 200.
    EXPECT_EQ(rows(f->dbGrid5, {"JENIS", "DEBET", "KREDIT"}),
              QStringList({"SURAT JALAN | 500 | -", "PEMBAYARAN | - | 100", "PEMBAYARAN | - | 100",
                           "SURAT JALAN | 400 | -"}));
    EXPECT_EQ(f->dbGrid5->footerText("KREDIT"), "200");
    // Moving the current record is enough to change the caption while the panel is open. C3 has no
    // documents, and x stands where the currency would be.
    f->qB4->last();
    EXPECT_EQ(f->LCustomer->text(), "Bukti Transaksi TOKO DIAM - x");

    // AKHIR cannot be used for sorting, and the click must say so instead of doing nothing.
    clickTitle(f->dbGrid4, "AKHIR");
    EXPECT_EQ(dialogs->messages().last(), "Maaf, tidak bisa diurutkan menurut AKHIR !");

    // The payable card counts the AP voucher only.
    auto *h = open<TInfoKartuFrm>("InfoKartuHutang1");
    ASSERT_NE(h, nullptr);
    card(h, QDate(2026, 3, 1), QDate(2026, 3, 31));
    // The 50 lands on supplier C1, giving 0 + 0 - 50 = (50), and none of the customer's sales or
    // receipts show up. S2 is listed although it has no movement; rows() would return it even if
    // it were hidden.
    EXPECT_EQ(rows(h->dbGrid4, {"ID_PRINSIPAL", "AWAL", "DEBET", "KREDIT", "AKHIR"}),
              QStringList({"C1 | - | - | 50 | (50)", "S2 | - | - | - | -"}));
}

TEST_F(LedgersTest, BalancesAndLedgerKeepEachUsersPeriodToTheLastSecond) {
    admin().exec("insert into daftar_perkiraan (kd_perk, nama_perkiraan, isdetail) values ('31', 'MODAL', '1')");
    // Account 1113 opens with 1000, gains 50 in the last second of March and loses 200, so it ends
    // at 850. The 7 booked at midnight on 1 April must not appear in any March figure.
    journal("2026-02-28 10:00:00", "1113", "31", 1000);
    journal("2026-03-10 10:00:00", "5320", "1113", 200);
    journal("2026-03-31 23:59:59", "1113", "5321", 50);
    journal("2026-04-01 00:00:00", "5320", "1113", 7);

    auto *f = open<TSaldoRekeningFrm>("RekeningSaldo1");
    ASSERT_NE(f, nullptr);
    filter(f, [](app::TFilterFrm &d) {
        d.VTglAwal->setDate(QDate(2026, 3, 1));
        d.vTglAkhir->setDate(QDate(2026, 3, 31));
    });
    // Another user's period never reaches this one.
    admin().exec("update tgl_periode_acc set tgl_awal = '2020-01-01', tgl_akhir = '2020-01-31'");
    f->tbRefresh->click();
    // The expected caption is built with the default locale, so the month names match on any
    // machine.
    EXPECT_EQ(f->pTop1->text(), QLocale().toString(QDate(2026, 3, 1), "dd MMM yyyy").toUpper() + " s/d " +
                                    QLocale().toString(QDate(2026, 3, 31), "dd MMM yyyy").toUpper());
    const QStringList fields = {"KD_PERK", "AWAL", "DEBET", "KREDIT", "AKHIR"};
    EXPECT_EQ(rows(f->dbGrid1, fields),
              QStringList({"111 | 1.000 | 50 | 200 | 850", "1113 | 1.000 | 50 | 200 | 850", "31 | (1.000) | - | - | (1.000)",
                           "532 | - | 200 | 50 | 150", "5320 | - | 200 | - | 200", "5321 | - | - | 50 | (50)"}));
    // The footer adds up the rows as listed, group rows included: 50 for 111, 50 for 1113, 200 for
    // 532 and 200 for 5320 make 500, although the journals debit only 250 in the period.
    EXPECT_EQ(f->dbGrid1->footerText("DEBET"), "500");
    EXPECT_EQ(f->pLeft2->text(), "6");

    // The ledger of 1113 and its export framed by its balances until Refresh.
    ASSERT_TRUE(f->qB1->locate("KD_PERK", "1113"));
    f->PageControl1->setCurrentIndex(TSaldoRekeningFrm::RiwayatTab);
    ui::DBGrid *ledger = f->page(TSaldoRekeningFrm::RiwayatTab).dbGrid;
    EXPECT_EQ(rows(ledger, {"KD_PERK2", "DEBET", "KREDIT"}), QStringList({" | - | 200", " | 50 | -"}));
    EXPECT_EQ(f->lAkhir->text(), "850");
    QTemporaryDir dir;
    dialogs->fileNames = {dir.filePath("Info Riwayat Transaksi.XLK")};
    f->tbExport->click();
    EXPECT_EQ(dialogs->messages().last(), "Simpan Sukses !");
    EXPECT_EQ(column(ledger, "KETERANGAN"),
              QStringList({"SALDO AWAL", "", "JURNAL 9200000002", "JURNAL 9200000003", "MUTASI", "", "SALDO AKHIR"}));
    // The opening and closing balances are both written in the DEBET column, while the MUTASI row
    // carries the two totals: 1000 + 50 - 200 = 850.
    EXPECT_EQ(column(ledger, "DEBET"), QStringList({"1.000", "", "-", "50", "50", "", "850"}));
    EXPECT_EQ(column(ledger, "KREDIT"), QStringList({"", "", "200", "-", "200", "", ""}));
    // Refreshing reloads the ledger, which drops the added rows and leaves the two movements.
    f->tbRefresh->click();
    EXPECT_EQ(column(ledger, "DEBET"), QStringList({"-", "50"}));

    // The printed ledger: its movement is its debit total minus its credit total.
    admin().exec("update daftar_transaksi set judul_laporan = 'INFO REKENING SALDO' where nama_form = 'SaldoRekeningFrm/ INFO REKENING SALDO'");
    f->tbPrint->click();
    const QString text = printed(f);
    EXPECT_TRUE(text.contains("MUTASI")) << text.toStdString();
    // 50 debit less 200 credit, shown in brackets because it is negative.
    EXPECT_TRUE(text.contains("(150)")) << text.toStdString();
    EXPECT_TRUE(text.contains("Dengan ini data yang disajikan adalah benar dan sudah diverifikasi"));

    // The printed balances total what the list's footer totals.
    f->PageControl1->setCurrentIndex(0);
    f->tbPrint->click();
    const QString balances = printed(f);
    EXPECT_TRUE(balances.contains("bold \"500\"")) << balances.toStdString();
    // The opening and the closing column both total 1000, hence two matches. Closing: 850 + 850 -
    // 1000 + 150 + 200 - 50 = 1000.
    EXPECT_EQ(balances.count("bold \"1.000\""), 2) << balances.toStdString();
}

TEST_F(LedgersTest, AgingTitlesFollowTheSharedReferenceDate) {
    postedSale("C1", "2026-01-01 09:00:00", 1000); // due 31 Jan
    postedSale("C2", "2026-03-01 09:00:00", 700);  // due 31 Mar
    receipt("S2", "2026-03-01", 400, "2026-03-29");

    // One user with both agings: they share his reference date.
    const QString user = newUser();
    // The rights have to be in place before start() brings the user in, and choose() then opens
    // both forms in that same session, which is what lets them share a date.
    grant(user, {{"InfoUmurPiutang1", All}, {"InfoUmurHutang1", All}});
    start(user);
    auto *f = qobject_cast<TUmurFrm *>(choose("InfoUmurPiutang1"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->PageControl1->currentIndex(), TUmurFrm::GroupTab);
    // The date must be set before BitBtn2 is pressed, as both the bucket titles and the amounts
    // depend on it. With 31 March the invoice due that day falls in D0, and the one due on 31
    // January is old enough for B1.
    f->wwDBDateTimePicker3->setDate(QDate(2026, 3, 31));
    f->BitBtn2->click();
    expectGolden("finance", "umur_piutang_titles", f->columnSpec(TUmurFrm::GroupTab).join('\n') + '\n');
    EXPECT_EQ(rows(f->dbGrid2, {"ID_OUTLET", "SISA_TAGIHAN", "B1", "D0", "TOTAL"}),
              QStringList({"C1 | 1.000 | 1.000 | - | 1.000", "C2 | 700 | - | 700 | 700"}));
    EXPECT_EQ(f->dbGrid2->footerText("TOTAL"), "1.700");
    EXPECT_EQ(f->dbGrid2->footerText("SISA_TAGIHAN"), "1.700");
    EXPECT_EQ(f->dbGrid2->footerText("B1"), "1.000");

    // The printed detail list titles its buckets with the dates it was refreshed on.
    f->PageControl1->setCurrentIndex(TUmurFrm::DetailTab);
    f->BitBtn4->click();
    f->tbPrint->click();
    expectGolden("finance", "umur_piutang_print", printed(f));

    // The payable aging reads the date posted here.
    auto *h = qobject_cast<TUmurFrm *>(choose("InfoUmurHutang1"));
    ASSERT_NE(h, nullptr);
    // The date is not set on this form, so finding 31 March here proves that it came from the
    // other form through the stored value.
    EXPECT_EQ(h->wwDBDateTimePicker3->date(), QDate(2026, 3, 31));
    h->BitBtn2->click();
    // Due on 29 March, two days before the reference date, so the amount sits in D2. The
    // supplier's code appears under ID_OUTLET because both agings use the same field names.
    EXPECT_EQ(rows(h->dbGrid2, {"ID_OUTLET", "D2", "TOTAL"}), QStringList({"S2 | 400 | 400"}));
    EXPECT_TRUE(h->dbGrid2->selected().join('\n').contains("HARI INI~" + QLocale().toString(QDate(2026, 3, 31), "dd MMM")));
}

TEST_F(LedgersTest, ClosingAMonthNeedsTheRightAndRepeatsToTheSameBalances) {
    admin().exec("insert into daftar_perkiraan (kd_perk, nama_perkiraan, isdetail) values ('4', 'PENDAPATAN', '0'),"
                 " ('41', 'PENJUALAN', '1'), ('31', 'MODAL', '1')");
    journal("2024-11-05 10:00:00", "1113", "31", 1000);
    journal("2024-12-10 10:00:00", "1122", "41", 500);
    journal("2024-12-31 23:59:59", "5320", "1113", 50);

    // Without the unpost right the button stays off.
    auto *g = open<TLapLRFrm>("LabaRugi1", "+++++-++++");
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(g->BitBtn100->isEnabled());

    auto *f = open<TLapLRFrm>("LabaRugi1");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->BitBtn100->isEnabled());
    f->cbxThn->setCurrentText("2024");
    // The month list counts from 0, so 11 is December.
    f->cbxBln->setCurrentIndex(11);
    // Answering no must leave the balances untouched, so the table is still empty after the click.
    dialogs->questionAnswers = {false};
    f->BitBtn100->click();
    EXPECT_EQ(scalar("select count(*) from saldo_perkiraan"), "0");

    // The second run must replace the balances of the first and not add to them; otherwise 1113
    // would no longer show 950. The answer is queued anew in each round because each click asks
    // again.
    for (int run = 0; run < 2; ++run) {
        dialogs->questionAnswers = {true};
        f->BitBtn100->click();
        EXPECT_EQ(dialogs->messages().last(), "Jika klik YES, maka akan dilakukan hitung ulang saldo !");
        EXPECT_EQ(scalar("select to_char(tgl_acc, 'YYYY-MM-DD') from tgl_tutup"), "2024-12-31");
        EXPECT_FALSE(f->lTglProses->text().isEmpty());
        // For 1113 the columns read 1000 from November, -50 in December and 950 together. The
        // entry at 23:59:59 on 31 December belongs to the month, and group rows such as 111 carry
        // the sum of their accounts.
        EXPECT_EQ(rows(f->wwDBGrid2, {"KD_PERK", "B11", "B12", "B13"}),
                  QStringList({"111 | 1.000 | (50) | 950", "1111 | - | - | -", "1112 | - | - | -",
                               "1113 | 1.000 | (50) | 950", "112 | - | 500 | 500", "1121 | - | - | -",
                               "112101 | - | - | -", "1122 | - | 500 | 500", "23 | - | - | -", "31 | (1.000) | - | (1.000)",
                               "4 | - | (500) | (500)", "41 | - | (500) | (500)", "532 | - | 50 | 50",
                               "5320 | - | 50 | 50", "5321 | - | - | -", "5330 | - | - | -"}));
    }

    // The statement of December and its print.
    f->PageControl1->setCurrentIndex(1);
    EXPECT_EQ(f->lPeriode->text(), "Periode : DES 2024");
    // The statement shows income as a positive number, although the same account is listed as
    // (500) among the balances, where credits are negative.
    EXPECT_EQ(rows(f->wwDBGrid1, {"KETERANGAN", "MUTASI", "B2D01"}).value(0), "PENDAPATAN | 500 | 500");

    // Its export: the page caption, numbered and banded lines, codes kept as text.
    QTemporaryDir dir;
    dialogs->fileNames = {dir.filePath("PL This Year.XLK")};
    f->tbExport->click();
    EXPECT_EQ(dialogs->messages().last(), "Simpan Sukses !");
    const ui::SylkSheet sheet = ui::SylkSheet::read(dir.filePath("PL This Year.XLK"));
    // Row 1 holds the caption and row 2 the headings, so the data start at row 3. Row 4 is
    // therefore line number 2, and it is the shaded one of the two rows checked here.
    EXPECT_EQ(sheet.value(1, 1).toString(), "PL This Year");
    EXPECT_EQ(sheet.value(2, 1).toString(), "NO");
    EXPECT_EQ(sheet.value(2, 5).toString(), "BULAN INI");
    EXPECT_DOUBLE_EQ(sheet.value(4, 1).toDouble(), 2);
    EXPECT_EQ(sheet.value(3, 4).toString(), "PENDAPATAN");
    // The code must be stored as a string; as a number it could lose leading zeros or be
    // reformatted by the spreadsheet.
    EXPECT_EQ(sheet.value(3, 3).typeId(), QMetaType::QString);
    EXPECT_FALSE(sheet.cells.at({3, 4}).shaded);
    EXPECT_TRUE(sheet.cells.at({4, 4}).shaded);
    f->tbPrintClick();
    const QString text = printed(f);
    EXPECT_TRUE(text.contains("LABA RUGI")) << text.toStdString();
    EXPECT_TRUE(text.contains("** LABA KOTOR"));

    // A year that is not a whole number: a message, and nothing called.
    f->cbxThn->setCurrentText("20x4");
    f->PageControl1->setCurrentIndex(0);
    // A yes is ready, so it is the check of the year, not a refused question, that has to stop the
    // closing.
    dialogs->questionAnswers = {true};
    f->BitBtn100->click();
    EXPECT_EQ(dialogs->messages().last(), "Maaf, tahun 20x4 tidak sah !");
    // There is one row after two successful closings and one refused, so a repeated closing
    // updates its date instead of adding another.
    EXPECT_EQ(scalar("select count(*) from tgl_tutup"), "1");
}

TEST_F(LedgersTest, BalanceSheetBalancesAndOrdersByLineOnly) {
    admin().exec("insert into daftar_perkiraan (kd_perk, nama_perkiraan, isdetail) values ('31', 'MODAL', '1')");
    // The assets are 1113 with 1000 - 120 = 880 and 1122 with 300, together 1180. The other side
    // is capital 1000 plus debt 300 less the loss of 120, also 1180.
    journal("2026-02-28 10:00:00", "1113", "31", 1000);
    journal("2026-03-10 10:00:00", "1122", "23", 300);
    journal("2026-03-11 10:00:00", "5320", "1113", 120);
    admin().exec("update tgl_periode_acc set tgl_awal = '2026-03-01', tgl_akhir = '2026-03-31'");

    auto *f = open<TNeracaFrm>("Neraca1");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->PageControl1->currentIndex(), TNeracaFrm::NeracaNewTab);
    const QStringList first = rows(f->dbGrid2, {"AKTIVA", "AKHIR", "PASIVA", "AKHIR2"});
    ASSERT_EQ(first.size(), 5);
    EXPECT_EQ(first.last(), "** TOTAL AKTIVA | 1.180,00 | ** TOTAL PASIVA | 1.180,00");
    // The two clicks hit different titles, yet the first leaves the order as it was and the second
    // gives its exact reverse. The values in the clicked column play no part, so the two sides of
    // a line stay together and the totals end up at one edge of the list.
    clickTitle(f->dbGrid2, "PASIVA");
    EXPECT_EQ(rows(f->dbGrid2, {"AKTIVA", "AKHIR", "PASIVA", "AKHIR2"}), first);
    clickTitle(f->dbGrid2, "AKHIR");
    QStringList reversed = first;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(rows(f->dbGrid2, {"AKTIVA", "AKHIR", "PASIVA", "AKHIR2"}), reversed);

    // On a 1280 x 800 screen both sides of the statement show whole on either page, without
    // scrolling sideways.
    mf->resize(1280, 800);
    mf->show();
    if (auto *frame = qobject_cast<QMdiSubWindow *>(f->parentWidget())) frame->showMaximized();
    for (int tab : {TNeracaFrm::NeracaNewTab, TNeracaFrm::NeracaTab}) {
        f->PageControl1->setCurrentIndex(tab);
        // Resizing and layout partly run through posted events, and one event can post another, so
        // the queue is emptied several times before the widths are compared.
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        const ui::DBGrid *g = f->page(tab).dbGrid;
        EXPECT_LE(g->horizontalHeader()->length(), g->viewport()->width()) << "page " << tab;
    }

    // The fixed-column button of either page offers five columns, whatever is fixed now.
    for (const char *button : {"wwDBGrid2IButton", "wwDBGrid1IButton"}) {
        SCOPED_TRACE(button);
        f->PageControl1->setCurrentIndex(QString(button) == "wwDBGrid2IButton" ? TNeracaFrm::NeracaNewTab
                                                                                : TNeracaFrm::NeracaTab);
        // After 2 columns have been fixed, the second prompt must still offer 5; an upper limit
        // taken from the present state would give another number here.
        for (const char *typed : {"2", "5"}) {
            // Clearing the record makes entry 0 the prompt of this click and not one left over
            // from an earlier round.
            dialogs->shown.clear();
            dialogs->inputs.push_back({true, typed});
            QTest::mouseClick(f->findChild<QToolButton *>(button), Qt::LeftButton);
            ASSERT_FALSE(dialogs->shown.empty());
            EXPECT_EQ(dialogs->shown[0].text, "Fixed Collumn = |5");
        }
        EXPECT_EQ(f->page(f->PageControl1->currentIndex()).dbGrid->frozenColumns(), 4); // clamped to the four
    }
}

// One figure for what a customer owes: an invoice, a return posted against it, a settlement of
// part of the return, and a receipt with a claim. The card counts the return when it is posted and
// the claim with its receipt; the aging shows what the return has left as a credit; both say 2,350.
TEST_F(LedgersTest, CardAndAgingCountClaimsReturnsAndSettlementsAlike) {
    const QString sale = postedSale("C1", "2026-03-01 09:00:00", 3500);
    const QString retur = postedReturn("C1", "2026-03-05 09:00:00", 100, "RTR-1");
    asStored([&] {
        // The first voucher settles 84 of the invoice out of the return, so no money moves. The
        // second is a cash receipt of 1000 that also carries a claim of 50.
        admin().exec("insert into bukti_bayar (no_reg_os, kd_form, tgl, jns_bayar, cara_bayar, mu, ispost, ispost2)"
                     " values (9300000001, '120', '2026-03-06', 'BAYAR AR', 'VOUCHER RTR', 'IDR', '1', '1'),"
                     " (9300000002, '120', '2026-03-10', 'BAYAR AR', 'TUNAI', 'IDR', '1', '1')");
        admin().exec("insert into pembayaran_d (no_reg_pd, no_reg_os, no_faktur, id_outlet, id_outlet_retur, no_retur,"
                     " voucher_lain, voucher_klaim, bayar_tunai) values"
                     " (nextval('no_reg_d'), 9300000001, $1::numeric, 'C1', 'C1', $2::numeric, 84, 0, 0),"
                     " (nextval('no_reg_d'), 9300000002, $1::numeric, 'C1', null, null, 0, 50, 1000)",
                     {sale, retur});
    });

    auto *f = open<TInfoKartuFrm>("InfoKartuPiutang1");
    ASSERT_NE(f, nullptr);
    card(f, QDate(2026, 3, 1), QDate(2026, 3, 31));
    // The credit is 100 for the return, 1000 in cash and 50 for the claim, which makes 1150. The
    // 84 is left out because it is part of the 100 already counted; adding it would credit the
    // customer twice.
    EXPECT_EQ(rows(f->dbGrid4, {"ID_OUTLET", "AWAL", "DEBET", "KREDIT", "AKHIR"}).first(),
              "C1 | - | 3.500 | 1.150 | 2.350");

    auto *u = open<TUmurFrm>("InfoUmurPiutang1");
    ASSERT_NE(u, nullptr);
    u->wwDBDateTimePicker3->setDate(QDate(2026, 3, 31));
    u->BitBtn2->click();
    EXPECT_EQ(rows(u->dbGrid2, {"ID_OUTLET", "SISA_TAGIHAN", "TOTAL"}), QStringList({"C1 | 2.350 | 2.350"}));
    u->PageControl1->setCurrentIndex(TUmurFrm::DetailTab);
    u->BitBtn4->click();
    // The invoice has 3500 - 84 - 1000 - 50 = 2366 open, and the return has 100 - 84 = 16 left,
    // shown as a negative. Together they give the 2350 of the card.
    EXPECT_EQ(rows(u->page(TUmurFrm::DetailTab).dbGrid, {"NO_FAKTUR", "NILAI_TAGIHAN", "SISA_TAGIHAN"}),
              QStringList({sale + " | 3.500 | 2.366", retur + " | (100) | (16)"}));
}

// A customer and a supplier owing in two currencies: the per-partner page adds up each currency
// on a row of its own.
TEST_F(LedgersTest, AgingPerPartnerAddsUpOneCurrencyARow) {
    postedSale("C1", "2026-03-01 09:00:00", 3500);
    const QString dollars = postedSale("C1", "2026-03-02 09:00:00", 200);
    receipt("S2", "2026-03-01 09:00:00", 700, "2026-03-20");
    const QString euros = receipt("S2", "2026-03-02 09:00:00", 90, "2026-03-20");
    asStored([&] {
        // The currency is changed directly in the tables after the documents have been stored,
        // because the helpers offer no parameter for it.
        admin().exec("update order_sales set mu = 'USD' where no_reg_os = $1::numeric", {dollars});
        admin().exec("update pembelian set mu = 'EUR' where no_reg_os = $1::numeric", {euros});
    });
    for (const auto &[menu, expected] : std::vector<std::pair<QString, QStringList>>{
             {"InfoUmurPiutang1", {"C1 | IDR | 3.500", "C1 | USD | 200"}},
             {"InfoUmurHutang1", {"S2 | EUR | 90", "S2 | IDR | 700"}}}) {
        auto *u = open<TUmurFrm>(menu);
        ASSERT_NE(u, nullptr);
        u->wwDBDateTimePicker3->setDate(QDate(2026, 3, 31));
        u->BitBtn2->click();
        QStringList shown = rows(u->dbGrid2, {"ID_OUTLET", "MU", "TOTAL"});
        // The order of the rows is not part of this test, so they are sorted as text and the
        // expected lists are written in that order.
        shown.sort();
        EXPECT_EQ(shown, expected) << menu.toStdString();
    }
}

// Every due date from before the oldest bucket to after the reference date, one invoice each: the
// aging puts each invoice's open amount in the one bucket a plain comparison of its due date with
// the bucket dates names.
TEST_F(LedgersTest, AgingBucketsEqualAPlainComparisonAroundEveryEdge) {
    asStored([&] {
        // The due dates run from 1 April 2026 (g = 1) back to 13 November 2025 (g = 140), one day
        // apart. The amount is g as well, so no two invoices have the same amount.
        admin().exec("insert into order_sales (no_reg_os, kd_form, tgl, id_outlet, nama_outlet, nilai_faktur, mu, ispost,"
                     " tgl_jth_tempo) select 9400000000 + g, '180', date '2025-10-01', 'C1', 'TOKO MAJU', g, 'IDR', '1',"
                     " date '2026-04-02' - g from generate_series(1, 140) g");
    });
    auto user = connectAs("demo");
    user->exec("update umur_hp set d0 = date '2026-03-31'");
    // The order of the branches matters: the first that fits wins, so the single days are tested
    // before the ranges. The lower edge of a range is outside it: an invoice due exactly on h.m2
    // fails j > h.m2 and goes on to bucket m2.
    const QString plain =
        "case when j > h.d0 then 'dd' when j = h.d0 then 'd0' when j = h.d1 then 'd1' when j = h.d2 then 'd2'"
        " when j = h.d3 then 'd3' when j = h.d4 then 'd4' when j = h.d5 then 'd5' when j = h.d6 then 'd6'"
        " when j > h.m2 then 'm1' when j > h.m3 then 'm2' when j > h.m4 then 'm3' when j > h.b1 then 'm4'"
        " when j > h.b2 then 'b1' when j > h.b3 then 'b2' when j > h.bb then 'b3' else 'bb' end";
    // For each invoice this joins the names of the buckets that hold its full open amount and
    // compares them with the plain answer. Two filled buckets would read like d0+d1 and none would
    // read ?, so both count as differences. The left join keeps an invoice without a bucket, and
    // "is distinct from" catches its null, which <> would pass over.
    const db::Result r = user->exec(
        "select count(*), count(distinct b.kolom), string_agg(case when b.kolom is distinct from e.kolom"
        "  then to_char(v.tgl_jth_tempo, 'YYYY-MM-DD') || ' ' || coalesce(b.kolom, '?') || '<>' || e.kolom end, ', ')"
        " from vumur_piutang v cross join umur_hp h"
        " cross join lateral (select " + plain + " as kolom from (select v.tgl_jth_tempo::date as j) d) e"
        " left join lateral (select string_agg(k, '+') as kolom from (values ('dd', v.dd), ('d0', v.d0), ('d1', v.d1),"
        "  ('d2', v.d2), ('d3', v.d3), ('d4', v.d4), ('d5', v.d5), ('d6', v.d6), ('m1', v.m1), ('m2', v.m2),"
        "  ('m3', v.m3), ('m4', v.m4), ('b1', v.b1), ('b2', v.b2), ('b3', v.b3), ('bb', v.bb)) x (k, n)"
        "  where n = v.sisa_tagihan and n = v.total) b on true"
        " where v.no_faktur > 9400000000");
    // No invoice is lost from the view and none is doubled.
    EXPECT_EQ(r.text(0, 0), "140");
    // All 16 buckets are reached, so none of them passes merely because no date fell into it.
    EXPECT_EQ(r.text(0, 1), "16");
    // The list of differences is empty; otherwise it would name the due date with the bucket found
    // and the one expected.
    EXPECT_EQ(r.text(0, 2), "");
}

// The aging is priced for the invoices it reads (its reference dates are one row, not a thousand),
// so its plan stays below the cost at which the server's JIT compiler would take longer than the
// read itself.
TEST_F(LedgersTest, AgingIsPlannedForTheInvoicesItReads) {
    asStored([&] {
        admin().exec("insert into order_sales (no_reg_os, kd_form, tgl, id_outlet, nama_outlet, nilai_faktur, mu, ispost,"
                     " tgl_jth_tempo) select 9400000000 + g, '180', date '2025-10-01', 'C1', 'TOKO MAJU', g, 'IDR', '1',"
                     " date '2026-04-02' - g from generate_series(1, 2000) g");
        // The planner works from stored statistics, so they must be refreshed after the bulk
        // insert; otherwise the estimates could describe the table as it was before.
        admin().exec("analyze order_sales");
    });
    auto user = connectAs("demo");
    for (const char *view : {"vumur_piutang", "vumur_piutang_per_outlet"}) {
        // Plain EXPLAIN plans the query without running it, and in JSON format it returns an array
        // whose first object holds the plan. The view name is put into the text because an
        // identifier cannot be passed as a parameter.
        const QJsonObject plan = QJsonDocument::fromJson(
                                     user->exec(QStringLiteral("explain (format json) select * from %1").arg(view))
                                         .text(0, 0)
                                         .toUtf8())
                                     .array()[0]
                                     .toObject()["Plan"]
                                     .toObject();
        // Twice the number of invoices leaves room for estimating errors, but a reference table
        // guessed at a thousand rows would multiply the estimate far beyond it.
        EXPECT_LE(plan["Plan Rows"].toDouble(), 2 * 2000) << view;
        EXPECT_LT(plan["Total Cost"].toDouble(), 100000) << view;  // the server's default JIT threshold
    }
}

// In the second year the profit line holds that year's profit only; the first year's stands on an
// equity line of its own, and the sheet still balances.
TEST_F(LedgersTest, BalanceSheetProfitOfTheYearIsThatYearsOwn) {
    admin().exec("insert into daftar_perkiraan (kd_perk, nama_perkiraan, isdetail) values ('31', 'MODAL', '1'),"
                 " ('41', 'PENJUALAN', '1')");
    journal("2025-01-02 10:00:00", "1113", "31", 1000);
    journal("2025-06-10 10:00:00", "1113", "41", 700);
    // The last second of 2025 and the first moment of 2026 lie on the two sides of the year's
    // edge: this cost lowers the old profit, and the sale of 90 belongs to the new one.
    journal("2025-12-31 23:59:59", "5320", "1113", 300);
    journal("2026-01-01 00:00:00", "1113", "41", 90);
    journal("2026-02-10 10:00:00", "5320", "1113", 40);
    // The period starts on 1 February, yet the sale of 1 January must still count, because the
    // profit of the year runs from the start of the year and not of the period.
    admin().exec("update tgl_periode_acc set tgl_awal = '2026-02-01', tgl_akhir = '2026-02-28'");

    auto *f = open<TNeracaFrm>("Neraca1");
    ASSERT_NE(f, nullptr);
    // For 2025 the profit is 700 - 300 = 400 and for 2026 it is 90 - 40 = 50. With the capital of
    // 1000 that makes 1450, the same as account 1113 with 1000 + 700 - 300 + 90 - 40.
    EXPECT_EQ(rows(f->dbGrid2, {"PASIVA", "AKHIR2"}),
              QStringList({"HUTANG | 0,00", "MODAL | 1.000,00", "LABA TAHUN LALU | 400,00", "LABA TAHUN BERJALAN | 50,00",
                           "** TOTAL PASIVA | 1.450,00"}));
    EXPECT_EQ(rows(f->dbGrid2, {"AKTIVA", "AKHIR"}).last(), "** TOTAL AKTIVA | 1.450,00");
}

// An invoice that a booked receipt settles is neither unposted nor cancelled while the booking
// stands, and the refusal names the booking; once the booking is undone the invoice is free again.
TEST_F(LedgersTest, BookedInvoiceRefusesUnpostAndCancelNamingTheBooking) {
    const QString sale = postedSale("C1", "2026-03-01 09:00:00", 500);
    asStored([&] {
        admin().exec("insert into bukti_bayar (no_reg_os, kd_form, tgl, jns_bayar, cara_bayar, mu, ispost, ispost2,"
                     " no_bukti2) values (9300000009, '120', '2026-03-10', 'BAYAR AR', 'TUNAI', 'IDR', '1', '1',"
                     " '120/2603/00009')");
        // The receipt covers 200 of the 500, so a part payment must be enough to hold the invoice.
        admin().exec("insert into pembayaran_d (no_reg_pd, no_reg_os, no_faktur, id_outlet, bayar_tunai)"
                     " values (nextval('no_reg_d'), 9300000009, $1::numeric, 'C1', 200)",
                     {sale});
    });
    auto *f = open<sales::TOrderSalesFrm>("OrderSales1");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->qB1->locate("NO_REG_OS", sale));
    f->PageControl1->setCurrentWidget(f->tsInput);
    const QString refused = "Maaf, bukti sudah dibukukan di pembayaran 120/2603/00009, UNPOST pembukuannya dulu !";
    dialogs->shown.clear();
    // The reason that unposting may ask for is queued beforehand, so a missing answer cannot be
    // what stops it.
    dialogs->inputs = {{true, "salah harga"}};
    QTest::mouseClick(f->Label34, Qt::LeftButton);
    EXPECT_EQ(dialogs->messages(), QStringList({refused}));
    // The two flags are read as one text: 10 means still posted and not cancelled.
    EXPECT_EQ(scalar("select ispost || isbatal from order_sales where no_reg_os = $1::numeric", {sale}), "10");
    // Cancelling is called straight in the database, without the form, so the rule must hold there
    // too and give the same message. If the call returns normally, ADD_FAILURE marks the test as
    // failed.
    try {
        admin().exec("call proc_cancel_os($1::numeric, 'OrderSalesFrm')", {sale});
        ADD_FAILURE() << "cancelled";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.message(), refused);
    }
    EXPECT_EQ(scalar("select ispost || isbatal from order_sales where no_reg_os = $1::numeric", {sale}), "10");

    // Only the booking flag is cleared; the receipt and its line on the invoice remain. The
    // refusal therefore depends on ispost2 and not on the mere presence of a payment.
    asStored([&] { admin().exec("update bukti_bayar set ispost2 = '0' where no_reg_os = 9300000009"); });
    dialogs->shown.clear();
    dialogs->inputs = {{true, "salah harga"}};
    QTest::mouseClick(f->Label34, Qt::LeftButton);
    // The form has not been reopened and the record was not looked up again, so the booking must
    // be checked afresh at this click.
    EXPECT_EQ(dialogs->messages(), QStringList());
    EXPECT_EQ(scalar("select ispost from order_sales where no_reg_os = $1::numeric", {sale}), "0");
}

} // namespace
} // namespace kalvora::test
