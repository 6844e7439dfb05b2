// The demo purchasing: this year's purchase prices and the quarter's orders, October's three in their
// three states, as a clerk finds them on a fresh private server.
#include "support/TestDb.h"

#include "platform/db/Migrator.h"
#include "platform/db/Roles.h"

namespace kalvora::test {
namespace {

class PODemoTest : public DbTest {};

TEST_F(PODemoTest, OrdersInEveryStateWithTheirLinesAndPrices) {
    db::Migrator m(admin());
    m.applyDivision("demo_po", db::Roles::generatePassword(), true);
    auto one = [&](const char *sql) { return admin().exec(sql).text(0, 0); };
    EXPECT_GE(one("select count(*) from demo_po.daftar_hrg_beli").toInt(), 5);
    EXPECT_EQ(one("select string_agg(sts_po, ',' order by tgl) from demo_po.po"), "AKTIF,REVIEW,OPEN,AKTIF,AKTIF");
    EXPECT_EQ(one("select count(*) from demo_po.po h where not exists"
                  " (select 1 from demo_po.po_d d where d.no_reg_os = h.no_reg_os)"),
              "0");
    EXPECT_EQ(one("select string_agg(left(no_bukti, 9), ',' order by tgl) from demo_po.po where ispost = '1'"),
              "105/2610/,105/2611/,105/2611/");
    // Every header agrees with its lines, as the server keeps them.
    EXPECT_EQ(one("select count(*) from demo_po.po h where nilai_faktur <> (select sum(sub_total) + sum(ppn10)"
                  " from demo_po.po_d d where d.no_reg_os = h.no_reg_os)"),
              "0");
    EXPECT_EQ(one("select string_agg(distinct opr_approve2, ',') from demo_po.po"), "ANDI");
    // The dollar order is priced in dollars a yard.
    EXPECT_EQ(one("select string_agg(d.hrg_d::text, ',' order by d.kd_item) from demo_po.po_d d"
                  " join demo_po.po h using (no_reg_os) where h.mu = 'USD'"),
              "4.85,2.95,1.60");
}

} // namespace
} // namespace kalvora::test
