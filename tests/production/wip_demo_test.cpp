// The demo division's production floor: what a newcomer finds to receive into cutting.
#include "support/TestDb.h"

#include "platform/db/Migrator.h"
#include "platform/db/Roles.h"

namespace kalvora::test {
namespace {

class WipDemoTest : public DbTest {};

TEST_F(WipDemoTest, DemoHasAnApprovedIssueOfABomLineAndAPostedCuttingItem) {
    db::Migrator m(admin());
    m.applyDivision("demo_wip", db::Roles::generatePassword(), true);
    admin().exec("set search_path to demo_wip, public");
    auto one = [&](const char *sql) { return admin().exec(sql).text(0, 0); };
    // The BOM line with its materials and its finished items.
    EXPECT_EQ(one("select count(*) from vbom_bahan b join vbom_d d on d.no_bom = b.no_reg_d2"
                  " where d.style = 'KYF-OX-01'"),
              "3");
    EXPECT_EQ(one("select count(*) from daftar_item i join bom_d d on substr(i.kd_item, 1, 6) = "
                  "lpad(d.no_reg_d::text, 6, '0')"
                  " where i.kd_kel = '40' and d.style = 'KYF-OX-01'"),
              "3");
    // The issue is approved under code 160, so its number can be received.
    const db::Result issue =
        admin().exec("select no_bukti, ispost, (select count(*) from pindah_lokasi_d d"
                     " where d.no_reg_os = p.no_reg_os) from pindah_lokasi p where kd_form = '160'");
    ASSERT_EQ(issue.rows(), 1);
    EXPECT_TRUE(issue.text(0, 0).startsWith("160/")) << issue.text(0, 0).toStdString();
    EXPECT_EQ(issue.text(0, 1), "1");
    EXPECT_EQ(issue.text(0, 2), "2");
    EXPECT_EQ(one("select kd_item ~ '^199[0-9]{4}[0-9]{5}$' and ispost = '1' and opr_insert = 'SITI'"
                  " from daftar_item_wip where jenis_wip = 'CUTTING'"),
              "t");

    // A receipt takes the demo issue's lines.
    const QString key =
        one("insert into wip_cutting (kd_form, tgl, no_bukti, keterangan, kd_lokasi, kd_lokasi2,"
            " opr_insert, tgl_insert) values ('197', localtimestamp(0), '0', '-', '5', '61', 'X',"
            " localtimestamp) returning no_reg_os");
    admin().exec("call proc_ambil_wip_cutting($1::numeric, $2)", {key, issue.text(0, 0)});
    EXPECT_EQ(
        admin().exec("select count(*) from wip_cutting_d where no_reg_os = $1::numeric", {key}).text(0, 0),
        "2");
}

} // namespace
} // namespace kalvora::test
