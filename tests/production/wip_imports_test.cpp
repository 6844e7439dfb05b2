// The line imports of the receiving stages, called as the forms call them: what they refuse without
// writing anything, what a good import copies, and what a subcontract receipt still has to receive.
#include "WipFixture.h"

#include "platform/db/DbError.h"

namespace kalvora::test {
namespace {

class WipImportTest : public WipTest {
protected:
    // The server's refusal of an import, or empty when it ran.
    QString import(const QString &procedure, const QString &key, const QString &number) {
        try {
            admin().exec("call " + procedure + "($1::numeric, $2)", {key, number});
        } catch (const db::DbError &e) {
            return e.message();
        }
        return {};
    }
};

TEST_F(WipImportTest, RefusesWithoutWritingAnything) {
    issue("160/2603/00001");
    issue("160/2603/00002", "0");
    issue("161/2603/00001", "1", "161");
    const QString taken = receipt(0);
    ASSERT_EQ(import("proc_ambil_wip_cutting", taken, "160/2603/00001"), "");
    const struct Case {
        const char *number;
        bool approvedTarget;
        const char *message;
    } cases[] = {
        {"", false, "Maaf, No. Bukti belum diisi !"},
        {"   ", false, "Maaf, No. Bukti belum diisi !"},
        {"160/2603/09999", false, "Maaf, bukti 160/2603/09999 tidak ditemukan !"},
        {"160/2603/00002", false, "Maaf, bukti 160/2603/00002 belum di-APPROVE !"},
        {"161/2603/00001", false, "Maaf, bukti 161/2603/00001 bukan bukti kode 160 !"},
        {"160/2603/00001", false, "Maaf, bukti 160/2603/00001 sudah diambil !"}, // taken by another receipt
        {"160/2603/00001", true, "Maaf, data sudah di-POSTING !"},
        {"x' or '1'='1", false, "Maaf, bukti x' or '1'='1 tidak ditemukan !"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        const QString key = receipt(1, c.approvedTarget ? "1" : "0");
        const QString before = stored(key, "no_bom") + "|" + stored(key, "no_reff");
        EXPECT_EQ(import("proc_ambil_wip_cutting", key, c.number), c.message);
        EXPECT_EQ(lines(key), QStringList({"KN01/10"}));
        EXPECT_EQ(stored(key, "no_bom") + "|" + stored(key, "no_reff"), before);
    }
    // The same source twice into one document.
    EXPECT_EQ(import("proc_ambil_wip_cutting", taken, "160/2603/00001"),
              "Maaf, bukti 160/2603/00001 sudah diambil !");
    EXPECT_EQ(lines(taken).size(), 2);
    // A document that does not exist yet.
    EXPECT_EQ(import("proc_ambil_wip_cutting", "42", "160/2603/00001"),
              "Maaf, bukti 42 tidak ditemukan, simpan dulu !");
}

TEST_F(WipImportTest, CopiesTheIssueLinesAndItsBom) {
    issue("160/2603/00001");
    const QString key = receipt(0);
    admin().exec("update wip_cutting set no_bom = 1, no_reff = null where no_reg_os = $1::numeric", {key});
    ASSERT_EQ(import("proc_ambil_wip_cutting", key, "160/2603/00001"), "");
    EXPECT_EQ(lines(key), QStringList({"KN01/1920", "KC01/10800"}));
    EXPECT_EQ(stored(key, "no_bom"), "100001");
    EXPECT_EQ(stored(key, "no_reff"), "100001");
    // A line note left empty at the source is never NULL here, and each line names the issue line it
    // came from.
    const db::Result r =
        admin().exec("select d.keterangan2, d.sat_d, s.kd_item = d.kd_item"
                     " from wip_cutting_d d join pindah_lokasi_d s on s.no_reg_d = d.no_reg_d_reff"
                     " where d.no_reg_os = $1::numeric order by d.no_reg_d",
                     {key});
    ASSERT_EQ(r.rows(), 2);
    EXPECT_EQ(r.text(0, 0), "potong");
    EXPECT_EQ(r.text(1, 0), "-");
    EXPECT_EQ(r.text(1, 1), "PCS");
    EXPECT_EQ(r.text(1, 2), "t");
}

TEST_F(WipImportTest, SubcontractReceiptTakesWhatIsOutstanding) {
    admin().exec("insert into daftar_prinsipal (id_prinsipal, nama_prinsipal, jenis) values"
                 " ('08', 'CV BORDIR KUDUS', 'JASA SUBKON')");
    // The embroidery dispatch (205) of two cut work items, approved with its number.
    const QString out = receipt(2, "0", "2026-03-12 00:00:00", "205");
    admin().exec(
        "update wip_cutting set id_prinsipal = '08', nama_prinsipal = 'CV BORDIR KUDUS',"
        " jenis_jasa = 'BORDIR', kd_lokasi = '611', kd_lokasi2 = '612' where no_reg_os = $1::numeric",
        {out});
    admin().exec("update wip_cutting_d set qty_d = case kd_item when 'KN01' then 10 else 5 end,"
                 " no_bom = '100001' where no_reg_os = $1::numeric",
                 {out});
    admin().exec(
        "update wip_cutting set ispost = '1', no_bukti = '205/2603/00001' where no_reg_os = $1::numeric",
        {out});
    // A first receipt took 4 of the first item.
    const QString first = receipt(0, "0", "2026-03-13 00:00:00", "207");
    ASSERT_EQ(import("proc_ambil_wip_cutting_subkon", first, "205/2603/00001"), "");
    admin().exec("update wip_cutting_d set qty_d = case kd_item when 'KN01' then 4 else 0 end"
                 " where no_reg_os = $1::numeric",
                 {first});

    const QString second = receipt(0, "0", "2026-03-14 00:00:00", "207");
    ASSERT_EQ(import("proc_ambil_wip_cutting_subkon", second, "205/2603/00001"), "");
    const db::Result r =
        admin().exec("select kd_item, qty_order::text, qty_sdh_diterima::text, qty_sisa::text,"
                     " qty_d::text, no_bom from wip_cutting_d where no_reg_os = $1::numeric"
                     " order by no_reg_d",
                     {second});
    ASSERT_EQ(r.rows(), 2);
    EXPECT_EQ(
        QStringList({r.text(0, 0), r.text(0, 1), r.text(0, 2), r.text(0, 3), r.text(0, 4), r.text(0, 5)}),
        QStringList({"KN01", "10", "4", "6", "6", "100001"}));
    EXPECT_EQ(QStringList({r.text(1, 0), r.text(1, 1), r.text(1, 2), r.text(1, 3), r.text(1, 4)}),
              QStringList({"KN02", "5", "0", "5", "5"}));
    EXPECT_EQ(stored(second, "nama_prinsipal") + "|" + stored(second, "jenis_jasa") + "|" +
                  stored(second, "no_bom"),
              "CV BORDIR KUDUS|BORDIR|100001");
    // Once everything is received, a further receipt has nothing to take.
    admin().exec("update wip_cutting_d set qty_d = qty_sisa where no_reg_os = $1::numeric", {second});
    const QString third = receipt(0, "0", "2026-03-15 00:00:00", "207");
    EXPECT_EQ(import("proc_ambil_wip_cutting_subkon", third, "205/2603/00001"),
              "Maaf, bukti 205/2603/00001 sudah diterima seluruhnya !");
    EXPECT_TRUE(lines(third).isEmpty());
}

} // namespace
} // namespace kalvora::test
