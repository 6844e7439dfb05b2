// The demo goods receipts: the approved order received twice (one approved with its stock and a
// balanced journal, one open with what was still open), and a CMT receipt, as a clerk finds them on
// a fresh private server.
#include "support/TestDb.h"

#include "platform/db/Migrator.h"
#include "platform/db/Roles.h"

namespace kalvora::test {
namespace {

class PembelianDemoTest : public DbTest {};

TEST_F(PembelianDemoTest, ReceiptsOfTheApprovedOrderAndACustomersMaterial) {
    db::Migrator m(admin());
    m.applyDivision("demo_lpb", db::Roles::generatePassword(), true);
    auto one = [&](const char *sql) { return admin().exec(sql).text(0, 0); };
    // The quarter's receipts: October's of the approved order, the declaration's import, November's cloth
    // and buttons.
    EXPECT_EQ(one("select string_agg(coalesce(jenis, '-') || ':' || ispost, ',' order by no_reg_os)"
                  " from demo_lpb.pembelian"),
              "-:1,-:0,LOKAL3:0,IMPOR:1,-:1,-:1");
    EXPECT_EQ(one("select string_agg(left(no_bukti, 9), ',' order by no_reg_os) from demo_lpb.pembelian"
                  " where ispost = '1'"),
              "021/2610/,161/2610/,021/2611/,021/2611/");
    EXPECT_EQ(one("select count(*) from demo_lpb.pembelian h join demo_lpb.po p on p.no_reg_os = h.no_reg_os_reff"
                  " where h.ispost = '1' and h.nama_prinsipal is distinct from p.nama_prinsipal"),
              "0");
    // The open receipt proposes what the approved one left open: a fifth of the order.
    EXPECT_EQ(one("select count(*) from demo_lpb.pembelian_d d join demo_lpb.pembelian h using (no_reg_os)"
                  " where h.ispost = '0' and h.jenis is null and d.qty_d <> d.qty_d_order"),
              "0");
    EXPECT_EQ(one("select sum(d.qty_x) * 4 = (select sum(x.qty_x) from demo_lpb.pembelian_d x"
                  " join demo_lpb.pembelian y using (no_reg_os) where y.ispost = '1' and y.jenis is null and y.tgl < '2026-11-01')"
                  " from demo_lpb.pembelian_d d join demo_lpb.pembelian h using (no_reg_os)"
                  " where h.ispost = '0' and h.jenis is null"),
              "t");
    EXPECT_EQ(one("select count(*) > 0 from demo_lpb.kartu_stok_sales where sumber = 'pembelian'"
                  " and jns_transaksi = 'BELI' and kd_lokasi = '5'"),
              "t");
    EXPECT_EQ(one("select sum(debet) = sum(kredit) and sum(debet) > 0 from demo_lpb.jurnal where sumber = 'pembelian'"),
              "t");
}

} // namespace
} // namespace kalvora::test
