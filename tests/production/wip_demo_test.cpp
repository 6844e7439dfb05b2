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
    // The issue still to receive is approved under code 160, so its number can be received.
    const db::Result issue =
        admin().exec("select no_bukti, ispost, (select count(*) from pindah_lokasi_d d"
                     " where d.no_reg_os = p.no_reg_os) from pindah_lokasi p where kd_form = '160'"
                     " and not exists (select 1 from pindah_lokasi_d d join wip_cutting_d r"
                     " on r.no_reg_d_reff = d.no_reg_d where d.no_reg_os = p.no_reg_os)");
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

// An earlier batch has gone through every stage: one approved document per code, numbered for
// it, each receipt holding the lines of the document it received.
TEST_F(WipDemoTest, DemoFloorShowsEveryStageApproved) {
    db::Migrator m(admin());
    m.applyDivision("demo_floor", db::Roles::generatePassword(), true);
    admin().exec("set search_path to demo_floor, public");
    const struct {
        const char *table, *code;
        const char *source, *received; // a receipt: the table and code of the document it took its lines from
    } stages[] = {
        {"wip_cutting", "197", "pindah_lokasi", "160"},
        {"wip_cutting", "209", nullptr, nullptr},
        {"wip_cutting", "202", nullptr, nullptr},
        {"wip_cutting", "205", nullptr, nullptr},
        {"wip_cutting", "207", "wip_cutting", "205"},
        {"wip_cutting", "203", nullptr, nullptr},
        {"wip_sewing", "212", "wip_cutting", "203"},
        {"wip_sewing", "214", nullptr, nullptr},
        {"wip_sewing", "216", nullptr, nullptr},
        {"wip_finishing", "218", "wip_sewing", "216"},
        {"wip_finishing", "221", nullptr, nullptr},
        {"wip_finishing", "225", "wip_finishing", "221"},
        {"wip_finishing", "230", nullptr, nullptr},
        {"wip_finishing", "232", nullptr, nullptr},
        {"wip_finishing", "235", nullptr, nullptr},
    };
    for (const auto &s : stages) {
        SCOPED_TRACE(s.code);
        const QString table = s.table;
        const db::Result r = admin().exec(
            "select h.no_bukti, h.ispost, count(d.no_reg_d), coalesce(sum(d.qty_x), 0)::text from " + table +
                " h join " + table + "_d d on d.no_reg_os = h.no_reg_os where h.kd_form = $1"
                                     " group by h.no_reg_os order by h.no_reg_os",
            {QString(s.code)});
        ASSERT_EQ(r.rows(), 1);
        EXPECT_TRUE(r.text(0, 0).startsWith(QString(s.code) + "/")) << r.text(0, 0).toStdString();
        EXPECT_EQ(r.text(0, 1), "1");
        EXPECT_NE(r.text(0, 3), "0");
        if (!s.source) continue;
        const QString source = s.source;
        EXPECT_EQ(admin().exec("select count(*) from " + table + "_d d join " + table +
                                   " h on h.no_reg_os = d.no_reg_os join " + source +
                                   "_d s on s.no_reg_d = d.no_reg_d_reff join " + source +
                                   " sh on sh.no_reg_os = s.no_reg_os where h.kd_form = $1 and sh.kd_form = $2",
                               {QString(s.code), QString(s.received)})
                      .text(0, 0),
                  r.text(0, 2));
    }
    // The finished-goods loading names what finishing approved, and the WIP report counts it out.
    admin().exec("call proc_wip_mutasi_finishing2(localtimestamp(0) - interval '30 days', localtimestamp(0))");
    EXPECT_EQ(admin().exec("select qty_in || '/' || qty_out from vwip_mutasi_finishing2").text(0, 0), "598/600");
}

} // namespace
} // namespace kalvora::test
