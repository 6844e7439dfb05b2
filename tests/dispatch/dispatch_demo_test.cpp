// The demo company's dispatch: its posted delivery note loaded and handed to the depot's truck.
#include "support/TestDb.h"

#include "platform/db/Migrator.h"
#include "platform/db/Roles.h"

namespace kalvora::test {
namespace {

class DispatchDemoTest : public DbTest {};

TEST_F(DispatchDemoTest, DemoLoadsItsPostedNoteAndPutsItOnTheTruck) {
    db::Migrator m(admin());
    m.applyDivision("demo_kirim", db::Roles::generatePassword(), true);
    auto one = [&](const QString &sql) { return admin().exec(sql).text(0, 0); };
    EXPECT_EQ(one("select count(*) || '|' || min(h.ispost) || '|' || min(h.opr_insert) from demo_kirim.surat_jalan h"
                  " join demo_kirim.surat_jalan_d d on d.no_reg_os = h.no_reg_os"),
              "2|1|YULIA");
    // The export note's delivery of 5 December waits; the shop's of 8 December went out and came back signed.
    EXPECT_EQ(one("select string_agg(h.no_polisi || '|' || h.nama_sopir || '|' || h.jml_faktur || '|' || h.ispost"
                  " || '|' || (h.eff_kg > 0), ',' order by h.tgl) from demo_kirim.pengiriman h"),
              "H 8123 BC|" + one("select nama_karyawan from demo_kirim.vdaftar_sopir_depo order by nik limit 1") +
                  "|1|0|true,H 8123 BC|" +
                  one("select nama_karyawan from demo_kirim.vdaftar_sopir_depo order by nik limit 1") + "|1|1|true");
    EXPECT_EQ(one("select count(*) || '|' || min(h.ispost) from demo_kirim.faktur_terkirim h"
                  " join demo_kirim.faktur_terkirim_d d on d.no_reg_os = h.no_reg_os"),
              "1|1");
}

} // namespace
} // namespace kalvora::test
