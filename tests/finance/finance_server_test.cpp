// The finance stand-ins the payment bookings and the ledgers share: the unpost rows and what each
// resets, the default bank, and open receivable amounts from booked vouchers only.
#include "FinanceFixture.h"
#include "platform/db/DbError.h"

#include <QCoreApplication>

namespace kalvora::test {
namespace {

// Checks the server side of payments without any form, by seeding vouchers and invoices as the
// administrator and querying the views and procedures directly. The first tests cover what
// unposting resets, which default bank is accepted and which payments reduce an open amount. The
// later ones bound the work done: they fill the payment lines with thousands of foreign rows, note
// the rowsRead counter, run one query, and require the difference to stay under 100. The counter
// must be read after the seeding, or the seeding's own reads could count.
class FinanceServerTest : public DbTest {
protected:
    // The base class goes first, since admin() is used right after it. Depot 01 and the accounts
    // are what the vouchers and invoices of the tests refer to.
    void SetUp() override {
        DbTest::SetUp();
        admin().exec("insert into daftar_depo (kd_depo, nama_depo) values ('01', 'DEPO PUSAT')");
        addFinanceAccounts(admin());
    }
    // Gives the first column of the first row, so a query has to return one value or join several
    // into one string.
    QString scalar(const QString &sql, const QVariantList &params = {}) { return admin().exec(sql, params).text(0, 0); }
};

TEST_F(FinanceServerTest, EveryFormOfThePieceUnpostsItsOwnFlag) {
    // All rows are joined in a fixed order, so a missing form or a wrong column shows as a
    // difference in one string. The voucher form and the payment bookings share the table
    // bukti_bayar but not the flag: ispost is the voucher's and ispost2 the booking's.
    EXPECT_EQ(scalar("select string_agg(kd_form || '=' || nama_tabel || '.' || kolom_post, ' ' order by kd_form)"
                     " from unpost_form where kd_form in ('BuktiBayarFrm', 'KasKecilFrm', 'JurnalMemoFrm', 'CekBGCairFrm',"
                     " 'PembayaranARFrm', 'PembayaranAPFrm', 'PembayaranReturFrm', 'DTFrm', 'DT2Frm', 'PerintahMuatFrm',"
                     " 'PengirimanFrm', 'FakturTerkirimFrm', 'ReturPenjualanFrm')"),
              "BuktiBayarFrm=bukti_bayar.ispost CekBGCairFrm=cek_bg_cair.ispost DT2Frm=dt.ispost DTFrm=dt.ispost"
              " FakturTerkirimFrm=faktur_terkirim.ispost JurnalMemoFrm=jurnal_memo.ispost KasKecilFrm=bukti_bayar.ispost"
              " PembayaranAPFrm=bukti_bayar.ispost2 PembayaranARFrm=bukti_bayar.ispost2"
              " PembayaranReturFrm=bukti_bayar.ispost2 PengirimanFrm=pengiriman.ispost PerintahMuatFrm=surat_jalan.ispost"
              " ReturPenjualanFrm=retur_penjualan.ispost");

    // A booking's unpost reopens the booking only: the voucher and its ledger lines stay.
    const QString key = postedVoucher(admin(), "2026-03-02", "BAYAR AR", "TUNAI", "1111", "1122", 50000);
    // The booking flag is set directly, giving a voucher that is both posted and booked, the state
    // in which the two flags can be told apart.
    admin().exec("update bukti_bayar set ispost2 = '1' where no_reg_os = $1::numeric", {key});
    // Roles belong to the whole PostgreSQL server and not to one database, so the process id keeps
    // test processes running side by side from creating the same name.
    const QString user = QStringLiteral("kasir_%1").arg(QCoreApplication::applicationPid());
    createUser(user, "Rahasia_123");
    // Only the booking menu is granted. The same user may therefore unpost the booking but not the
    // voucher under it.
    grantRights(user, {"Pembayaran1"});
    auto kasir = connectAs(user);
    kasir->exec("call proc_unpost_os($1::numeric, 'PembayaranARFrm', 'salah faktur')", {key});
    // The two flags read side by side: "10" means still posted, no longer booked.
    EXPECT_EQ(scalar("select ispost || ispost2 from bukti_bayar where no_reg_os = $1::numeric", {key}), "10");
    EXPECT_EQ(scalar("select count(*) from jurnal where no_reg_os = $1::numeric", {key}), "2");
    // Without the voucher form's right, the voucher itself stays posted.
    EXPECT_THROW(kasir->exec("call proc_unpost_os($1::numeric, 'BuktiBayarFrm', 'x')", {key}), db::DbError);
    EXPECT_EQ(scalar("select ispost from bukti_bayar where no_reg_os = $1::numeric", {key}), "1");
}

TEST_F(FinanceServerTest, DefaultBankMustBeASetDetailAccount) {
    EXPECT_EQ(scalar("select fkd_perk_bank()"), "1113");
    // Account 111 is not accepted as a default bank, and the function raises an error instead of
    // returning it, so a wrong setting cannot pass on unnoticed.
    admin().exec("update config_posting set kd_perk = '111' where kode = 'BANK_DEFAULT'");
    EXPECT_THROW(admin().exec("select fkd_perk_bank()"), db::DbError);
}

TEST_F(FinanceServerTest, OpenAmountsCountBookedAllocationsOnly) {
    const QString faktur = scalar("insert into order_sales (tgl, kd_depo, id_outlet, nama_outlet, nilai_faktur, ispost, mu)"
                                  " values ('2026-03-01', '01', 'C1', 'TOKO MAJU', 500000, '1', 'IDR') returning no_reg_os");
    // Three posted vouchers pay on one invoice of 500000: 200000 in cash, 100000 by cheque and
    // 50000 in cash that is never booked.
    const QString booked = postedVoucher(admin(), "2026-03-05", "BAYAR AR", "TUNAI", "1111", "1122", 200000);
    const QString pending = postedVoucher(admin(), "2026-03-06", "BAYAR AR", "CEK/ BG", "1111", "1122", 100000, "BG-1");
    const QString open = postedVoucher(admin(), "2026-03-07", "BAYAR AR", "TUNAI", "1111", "1122", 50000);
    // The amount column differs by voucher and a column name cannot be a bound parameter, so it is
    // put into the text with arg() from the fixed names here. The values themselves are bound.
    for (const auto &[voucher, column] : {std::pair{booked, "bayar_tunai"}, std::pair{pending, "bayar_pending"},
                                          std::pair{open, "bayar_tunai"}})
        admin().exec(QStringLiteral("insert into pembayaran_d (no_reg_pd, no_reg_os, no_faktur, %1) values"
                                    " (nextval('no_reg_d'), $1::numeric, $2::numeric, $3)")
                         .arg(column),
                     {voucher, faktur, voucher == booked ? 200000 : voucher == pending ? 100000 : 50000});
    // The third voucher is left out on purpose. The open amount is 500000 - 200000 - 100000 =
    // 200000; counting the unbooked 50000 would make it 150000.
    admin().exec("update bukti_bayar set ispost2 = '1' where no_reg_os in ($1::numeric, $2::numeric)", {booked, pending});
    EXPECT_EQ(scalar("select nilai_tagihan || ' ' || bayar || ' ' || bayar_pending || ' ' || sisa_tagihan"
                     " from vpiutang_sisa where no_faktur = $1::numeric",
                     {faktur}),
              "500000 200000 100000 200000");
}

// The booking forms' voucher list of a period sums the lines of that period's vouchers only, however
// many lines earlier vouchers hold.
TEST_F(FinanceServerTest, BookingListOfAPeriodSumsOnlyItsOwnVouchersLines) {
    const QString voucher = postedVoucher(admin(), "2026-03-05", "BAYAR AR", "TUNAI", "1111", "1122", 200000);
    admin().exec("insert into pembayaran_d (no_reg_pd, no_reg_os, no_faktur, bayar_tunai, bi_materai)"
                 " values (nextval('no_reg_d'), $1::numeric, 1, 150000, 6000)",
                 {voucher});
    // The replica role keeps ordinary triggers and foreign key checks from running, so the 1000
    // old vouchers with 20 lines each go in as plain rows. It is set back at the end because the
    // connection is used further.
    admin().execScript(R"(
        set search_path = klv, public;
        set session_replication_role = replica;
        insert into bukti_bayar (no_reg_os, kd_form, tgl, nilai) select 6e8 + g, '119', timestamp '2025-06-01', 100
            from generate_series(1, 1000) g;
        insert into pembayaran_d (no_reg_pd, no_reg_os, no_faktur, bayar_tunai)
            select nextval('no_reg_d'), 6e8 + g, s, 5 from generate_series(1, 1000) g, generate_series(1, 20) s;
        set session_replication_role = origin;
    )");
    // Fresh statistics let the planner see how large the table has become, so the plan it picks
    // fits the 20000 added lines.
    admin().exec("vacuum analyze klv.pembayaran_d");
    const qint64 before = rowsRead("klv.pembayaran_d");
    EXPECT_EQ(scalar("select no_reg_os || ' ' || dibukukan || ' ' || bi_materai from vpembayaran_booking"
                     " where tgl >= '2026-03-01' and tgl < '2026-04-01'"),
              voucher + " 150000 6000");
    // Summing all lines before filtering by date would read more than 20000 rows; the one voucher
    // of March has a single line.
    EXPECT_LT(rowsRead("klv.pembayaran_d") - before, 100);
}

// Filling a collection list looks the customer's notes up in the open amounts by their keys, however
// many payment lines other invoices hold.
TEST_F(FinanceServerTest, CollectionListFillReadsOnlyItsNotesPayments) {
    // This invoice has no payment at all, so its full 500000 must reach the collection list
    // whatever the other invoices have received.
    const QString faktur = scalar("insert into order_sales (tgl, kd_depo, id_outlet, nama_outlet, nilai_faktur, ispost, mu)"
                                  " values ('2026-03-01', '01', 'C1', 'TOKO MAJU', 500000, '1', 'IDR') returning no_reg_os");
    bookedPaymentsOfOtherInvoices(admin());
    admin().exec("insert into dt (no_reg_os, tgl, jns_dt, id_outlet, mu) values"
                 " (263100901, '2026-03-05', 'HARIAN', 'C1', 'IDR')");
    // Taken after the list header is inserted, so the difference covers the fill and the check of
    // its result.
    const qint64 before = rowsRead("klv.pembayaran_d");
    admin().exec("call proc_dt('263100901', null, null, '', '', '', '', 0, 1e12, '0', '')");
    EXPECT_EQ(scalar("select no_faktur || ' ' || sisa_tagihan from dt_detail where no_reg_os = 263100901"),
              faktur + " 500000");
    EXPECT_LT(rowsRead("klv.pembayaran_d") - before, 100);
}

// An invoice looked up by its printed number, as a booking line types it, reads its own payments only,
// however many payment lines other invoices hold: a customer's invoice and a supplier's.
TEST_F(FinanceServerTest, InvoiceFoundByNumberReadsOnlyItsOwnPayments) {
    scalar("insert into order_sales (tgl, kd_depo, id_outlet, nama_outlet, nilai_faktur, ispost, mu, no_bukti)"
           " values ('2026-03-01', '01', 'C1', 'TOKO MAJU', 500000, '1', 'IDR', '180/2603/00001') returning no_reg_os");
    // A receipt as its posting leaves it, without its lines.
    admin().exec("set session_replication_role = replica");
    admin().exec("insert into pembelian (no_reg_os, tgl, kd_depo, id_prinsipal, nilai_faktur, ispost, no_bukti)"
                 " values (nextval('no_reg_d'), '2026-03-01', '01', 'S1', 300000, '1', '21/2603/00001')");
    admin().exec("set session_replication_role = origin");
    bookedPaymentsOfOtherInvoices(admin());

    // Both views are searched by the printed number, not by the key, and neither invoice has a
    // payment, so the open amount equals the invoice amount.
    const struct {
        const char *name, *sql, *number, *open;
    } cases[] = {
        {"customer's", "select sisa_tagihan from vpiutang_faktur_resume where no_reff_ext = $1", "180/2603/00001",
         "500000"},
        {"supplier's", "select sisa_tagihan from vhutang_faktur_resume where no_reff = $1", "21/2603/00001", "300000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Read anew for each view, so the rows read by the first lookup do not count against the
        // second.
        const qint64 before = rowsRead("klv.pembayaran_d");
        EXPECT_EQ(scalar(c.sql, {c.number}), c.open);
        EXPECT_LT(rowsRead("klv.pembayaran_d") - before, 100);
    }
}

} // namespace
} // namespace kalvora::test
