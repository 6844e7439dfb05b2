// The stock ledger as the movement reports read it: the kind of each movement from the table that
// wrote it and its sign, the period of each user, the balances and their unit levels, and a
// location transfer posted, posted again and unposted.
#include "MutasiFixture.h"

namespace kalvora::test {
namespace {

const QStringList Kinds = {"beli_d",     "retur_jual_d", "rmvl_in_d",  "pindah_in_d",  "koreksi_in_d",
                           "jual_d",     "retur_beli_d", "rmvl_out_d", "pindah_out_d", "koreksi_out_d"};

TEST_F(MutasiTest, EachWriterAndSignLandsInItsMovementColumn) {
    periodAsAdmin("2026-03-10", "2026-03-20");
    const struct {
        const char *sumber;
        int qty;
        const char *column;
    } cases[] = {
        {"pembelian", 10, "beli_d"},           {"retur_penjualan", 10, "retur_jual_d"},
        {"rmvl_in", 10, "rmvl_in_d"},          {"order_sales", -10, "jual_d"},
        {"retur_pembelian", -10, "retur_beli_d"}, {"rmvl_out", -10, "rmvl_out_d"},
        {"pindah_lokasi", 10, "pindah_in_d"},  {"pindah_lokasi", -10, "pindah_out_d"},
        {"koreksi_stok", 10, "koreksi_in_d"},  {"koreksi_stok", -10, "koreksi_out_d"},
        // A writer without a kind of its own moves goods between places.
        {"wip_cutting", -10, "pindah_out_d"},  {"wip_sewing", 10, "pindah_in_d"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.sumber) + " " + std::to_string(c.qty));
        admin().exec("delete from kartu_stok_sales");
        move(c.sumber, "1001", "1", "2026-03-15 00:00:00", c.qty);
        QStringList expected;
        for (const QString &k : Kinds) expected << (k == c.column ? "10" : "0");
        const QString akhir = QString::number(c.qty);
        EXPECT_EQ(rows("vkartu_stok_mutasi_bk_nilai", Kinds),
                  QStringList({"1001 " + expected.join('/')}));
        EXPECT_EQ(rows("vkartu_stok_mutasi_bk_nilai", {"awal_d", "akhir_d", "nilai_akhir", "total_in_d", "total_out_d"}),
                  QStringList({"1001 0/" + akhir + "/" + QString::number(c.qty * 1000) + "/" +
                               (c.qty > 0 ? "10/0" : "0/10")}));
    }
}

TEST_F(MutasiTest, ClosingIsOpeningPlusInMinusOutOverTheWholeDays) {
    movements("1");
    // Times of day in the period are ignored: the start day from midnight, the end day to its last second.
    periodAsAdmin("2026-03-10 15:00:00", "2026-03-20 08:00:00");
    EXPECT_EQ(rows("vkartu_stok_mutasi_bk_nilai", {"awal_d", "beli_d + retur_jual_d + pindah_in_d",
                                                   "jual_d + rmvl_out_d", "akhir_d", "qty_x", "nilai_akhir"}),
              QStringList({"1001 100/20/30/90/90/90000", "1003 0/0/0/0/0/0", "1702 0/40/15/25/25/12500",
                           "9001 30/5/0/35/35/7000"}));
    // Boxes of twelve, dozens of one: 30 opens as 2 boxes 6 dozen, 35 closes as 2 boxes 11 dozen.
    EXPECT_EQ(rows("vkartu_stok_mutasi_bk_nilai", {"awal_a", "awal_t", "awal_sisa_d", "retur_jual_t", "akhir_a", "akhir_t"},
                   "kd_item = '9001'"),
              QStringList({"9001 2/6/0/5/2/11"}));
    for (const char *view : {"vkartu_stok_mutasi_bk_nilai", "vkartu_stok_mutasi_bb_nilai"})
        EXPECT_EQ(rows(view, {"count(*) over ()"}, "akhir_d <> awal_d + total_in_d - total_out_d").size(), 0) << view;
    // Another location's view holds none of these rows.
    EXPECT_TRUE(rows("vkartu_stok_mutasi_bb_nilai", {"akhir_d"}).isEmpty());

    // The card of the period: in on one side, out on the other, the movement after it left out.
    const db::Result card = admin().exec(
        "select to_char(tgl, 'DD HH24:MI:SS') || ' ' || qty_d || '/' || qty2_d || ' ' || coalesce(nama_lokasi2, '-')"
        " from vkartu_stok_periode where kd_lokasi = '1' and kd_item = '1001' order by no_reg_kss");
    QStringList lines;
    for (int i = 0; i < card.rows(); ++i) lines << card.text(i, 0);
    EXPECT_EQ(lines, QStringList({"12 08:00:00 0/30 -", "20 23:59:59 20/0 WIP CUTTING"}));
}

TEST_F(MutasiTest, EveryUserHasAPeriodOfHisOwn) {
    movements("1");
    const QString a = newUser(), b = newUser(), c = newUser();
    auto as = [this](const QString &user, const QString &sql, const QVariantList &params = {}) {
        admin().exec("set role " + user);
        const QString text = admin().exec(sql, params).text(0, 0);
        admin().exec("reset role");
        return text;
    };
    const QString update = "update tgl_periode_stok set tgl_awal=$1::timestamp, tgl_akhir=$2::timestamp";
    as(a, update + " returning 1", {"2026-03-10", "2026-03-20"});
    as(b, update + " returning 1", {"2026-03-01", "2026-03-04"});
    const QString read = "select to_char(tgl_awal, 'YYYY-MM-DD') || '..' || to_char(tgl_akhir, 'YYYY-MM-DD') ||"
                         " ' ' || (select beli_d || '/' || akhir_d from vkartu_stok_mutasi_bk_nilai where kd_item = '1003')"
                         " from tgl_periode_stok";
    EXPECT_EQ(as(a, read), "2026-03-10..2026-03-20 0/0");
    EXPECT_EQ(as(b, read), "2026-03-01..2026-03-04 5/0");
    // Nobody's row: today, both ends.
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    EXPECT_EQ(as(c, "select to_char(tgl_awal, 'YYYY-MM-DD') || '..' || to_char(tgl_akhir, 'YYYY-MM-DD')"
                    " from tgl_periode_stok"),
              today + ".." + today);
    // The rows behind the view are each user's own.
    EXPECT_EQ(as(a, "select count(*) from tgl_periode_stok_user where opr = current_user"), "1");
    // Neither an empty nor a reversed period is kept, nor another user's row touched.
    for (const char *bad : {"update tgl_periode_stok set tgl_awal = null returning 1",
                            "update tgl_periode_stok set tgl_awal = '2099-01-01' returning 1",
                            "update tgl_periode_stok_user set tgl_awal = '2026-01-01' returning 1",
                            "delete from tgl_periode_stok_user returning 1"}) {
        EXPECT_THROW(as(c, bad, {}), db::DbError) << bad;
        admin().exec("reset role");
        EXPECT_THROW(as(a, bad, {}), db::DbError) << bad;
        admin().exec("reset role");
    }
    EXPECT_EQ(as(b, read), "2026-03-01..2026-03-04 5/0");
}

TEST_F(MutasiTest, TransferPostsBothSidesOnceAndUnpostTakesThemBack) {
    const QString key = "1620100001";
    admin().exec("insert into pindah_lokasi (no_reg_os, kd_form, tgl, kd_lokasi, nama_lokasi, kd_lokasi2, nama_lokasi2,"
                 " kd_depo, nama_depo) values ($1::numeric, '276', timestamp '2026-03-12', '61', 'WIP CUTTING', '62',"
                 " 'WIP SEWING', '01', 'DEPO PUSAT')",
                 {key});
    admin().exec("insert into pindah_lokasi_d (no_reg_d, no_reg_os, kd_item, keterangan, sat_d, qty_d, mode_calc)"
                 " values (nextval('no_reg_d'), $1::numeric, '1001', 'KAIN DRILL', 'MTR', 10, '0')",
                 {key});
    admin().exec("update pindah_lokasi set ispost = '1' where no_reg_os = $1::numeric", {key});
    const QStringList moved = {"61 -10 62 PINDAH 276", "62 10 61 PINDAH 276"};
    EXPECT_EQ(ledger("pindah_lokasi", key), moved);
    admin().exec("select ledger_post('pindah_lokasi', $1::numeric)", {key});
    EXPECT_EQ(ledger("pindah_lokasi", key), moved);

    periodAsAdmin("2026-03-01", "2026-03-31");
    EXPECT_EQ(rows("vkartu_stok_mutasi_wip_nilai", {"pindah_out_d", "akhir_d"}), QStringList({"1001 10/-10"}));
    EXPECT_EQ(rows("vkartu_stok_mutasi_fin_nilai", {"pindah_in_d", "akhir_d"}), QStringList({"1001 10/10"}));
    // Each side's card names the other place.
    EXPECT_EQ(admin()
                  .exec("select string_agg(kd_lokasi || '>' || nama_lokasi2, ' ' order by kd_lokasi)"
                        " from vkartu_stok_periode where kd_item = '1001'")
                  .text(0, 0),
              "61>WIP SEWING 62>WIP CUTTING");

    const QString user = newUser();
    grantRights(user, {"PindahLokasi1"});
    admin().exec("set session authorization " + user);
    admin().exec("call proc_unpost_os($1::numeric, 'PindahLokasiFrm')", {key});
    admin().exec("reset session authorization");
    EXPECT_EQ(ledger("pindah_lokasi", key), QStringList());
    EXPECT_TRUE(rows("vkartu_stok_mutasi_fin_nilai", {"akhir_d"}).isEmpty());
}

// The card's other location, read set-based, names the same place as the look-up per ledger row it
// replaced: transfers written either way (each side naming the other, or both naming the
// destination), a transfer within one place, receipts, issues and rows without a place.
TEST_F(MutasiTest, OtherLocationOfEveryLedgerRowIsWhatTheLookUpPerRowFound) {
    movements("5");
    move("pindah_lokasi", "1001", "5", "2026-03-02 00:00:00", -40, "61", 777);
    move("pindah_lokasi", "1001", "61", "2026-03-02 00:00:00", 40, "61", 777);
    move("pindah_lokasi", "1702", "5", "2026-03-03 00:00:00", -7, "62", 778);
    move("pindah_lokasi", "1702", "62", "2026-03-03 00:00:00", 7, "5", 778);
    move("pindah_lokasi", "9001", "1", "2026-03-04 00:00:00", -2, "1", 779);
    move("pindah_lokasi", "9001", "1", "2026-03-04 00:00:00", 2, "1", 779);
    move("koreksi_stok", "1003", "7", "2026-03-05 00:00:00", 3, "7", 780);
    move("koreksi_stok", "1003", "", "2026-03-05 00:00:00", -3, "", 780);
    admin().exec("update klv.kartu_stok_sales set kd_lokasi = null where kd_lokasi = ''");
    admin().exec("create view klv.vkartu_stok_lain_per_baris as"
                 " select k.*, case when k.kd_lokasi2 is distinct from k.kd_lokasi then k.kd_lokasi2"
                 " else (select s.kd_lokasi from klv.kartu_stok_sales s"
                 " where s.sumber = k.sumber and s.no_reg_bukti = k.no_reg_bukti"
                 " and s.no_reg_d is not distinct from k.no_reg_d and s.kd_item = k.kd_item"
                 " and s.kd_lokasi is distinct from k.kd_lokasi limit 1) end::varchar(12) as kd_lokasi_lain"
                 " from klv.kartu_stok_sales k");
    const QString rows = "select string_agg(concat_ws(' ', no_reg_kss, kd_item, kd_lokasi, kd_lokasi_lain), ', '"
                         " order by no_reg_kss) from klv.%1";
    const QString before = admin().exec(rows.arg("vkartu_stok_lain_per_baris")).text(0, 0);
    EXPECT_EQ(admin().exec(rows.arg("vkartu_stok_lain")).text(0, 0), before);
    EXPECT_EQ(admin().exec("select count(*) from klv.vkartu_stok_lain").text(0, 0),
              admin().exec("select count(*) from klv.kartu_stok_sales").text(0, 0));
    // The transfers' other places, as the card shows them.
    EXPECT_EQ(admin()
                  .exec("select string_agg(coalesce(kd_lokasi, '-') || '>' || coalesce(kd_lokasi_lain, '-'), ' ' order by no_reg_kss)"
                        " from klv.vkartu_stok_lain where no_reg_bukti between 777 and 780")
                  .text(0, 0),
              "5>61 61>5 5>62 62>5 1>- 1>- 7>- ->7");
}

} // namespace
} // namespace kalvora::test
