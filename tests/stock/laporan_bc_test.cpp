// The customs standard reports: each view against the posted documents and the ledger, the balance
// refills around the period's edges and per user, and the form driven as a user drives it (tabs,
// filter, counters, sort, the zero-row box, export and the eight prints).
#include "MutasiFixture.h"
#include "stock/LaporanBCFrm.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/Sylk.h"
#include "support/Golden.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <functional>
#include <libpq-fe.h>

namespace kalvora::test {
namespace {

using stock::TLaporanBCFrm;

class LaporanBCTest : public MutasiTest {
protected:
    void SetUp() override {
        MutasiTest::SetUp();
        addSalesAccounts(admin());
        admin().exec("insert into daftar_perkiraan (kd_perk, nama_perkiraan, isdetail) values"
                     " ('1151', 'PERSEDIAAN BAHAN BAKU', '1'), ('116', 'PPN MASUKAN', '1'), ('211', 'HUTANG DAGANG', '1')");
        admin().exec("update config_posting set kd_perk = case kode when 'PERSEDIAAN' then '1151'"
                     " when 'PPN_MASUKAN' then '116' else '211' end"
                     " where kode in ('PERSEDIAAN', 'PPN_MASUKAN', 'HUTANG_DAGANG')");
        // A shirt sold in boxes of 12, a waste of cloth cut-offs, and the cloth imported under a PIB.
        admin().exec("insert into daftar_item_kelompok (kd_kel, brand, kelompok) values ('40', 'KLV', 'BARANG JADI')");
        admin().exec("insert into daftar_item (kd_item, nama_item, kd_kel, sat_a, sat_d, ra, rt, rd, aktif) values"
                     " ('400001', 'KEMEJA PRIA', '40', 'BOX', 'PCS', 12, 0, 1, '1'),"
                     " ('7001', 'SISA KAIN', null, null, 'KG', 0, 0, 1, '1')");
        admin().exec("insert into pib (no_reg_os, no_pengajuan, tgl_pengajuan, pengirim_negara) values"
                     " (19900101, '040300-000000-20260301-000123', timestamp '2026-03-01', 'CHINA')");
        admin().exec("update daftar_item set no_pib = 19900101, isimpor = '1' where kd_item = '1001'");
    }

    QString receipt(const QString &tgl, const QString &item, int qty, int price, bool post = true) {
        const QString key = admin()
                                .exec("insert into pembelian (kd_form, tgl, kd_depo, nama_depo, kd_lokasi, nama_lokasi, mu)"
                                      " values ('21', $1::timestamp, '01', 'DEPO PUSAT', '5', 'GUDANG BAHAN BAKU',"
                                      " 'USD') returning no_reg_os",
                                      {tgl})
                                .text(0, 0);
        admin().exec("insert into pembelian_d (no_reg_os, kd_item, keterangan, sat_d, rd, qty_d, qty_d_order, hrg_d,"
                     " mode_calc) select $1::numeric, kd_item, nama_item, sat_d, rd, $3::numeric, $3::numeric,"
                     " $4::numeric, '1' from daftar_item where kd_item = $2",
                     {key, item, qty, price});
        if (post) admin().exec("update pembelian set ispost = '1' where no_reg_os = $1::numeric", {key});
        return key;
    }

    // A transfer of one line: boxes and pieces of the item, from one place to another.
    QString transfer(const QString &tgl, const QString &from, const QString &to, const QString &item, int boxes,
                     int pieces, bool post = true, const QString &reff = {}) {
        const QString key =
            admin()
                .exec("insert into pindah_lokasi (kd_form, tgl, kd_lokasi, kd_lokasi2, kd_depo, no_reff)"
                      " values ('276', $1::timestamp, $2, $3, '01', nullif($4, '')) returning no_reg_os",
                      {tgl, from, to, reff})
                .text(0, 0);
        admin().exec("insert into pindah_lokasi_d (no_reg_d, no_reg_os, kd_item, qty_a, qty_d, hrg_d, mode_calc)"
                     " values (nextval('no_reg_d'), $1::numeric, $2, $3::numeric, $4::numeric, 1000, '0')",
                     {key, item, boxes, pieces});
        if (post) admin().exec("update pindah_lokasi set ispost = '1' where no_reg_os = $1::numeric", {key});
        return key;
    }

    QString sale(const QString &tgl, int boxes, int pieces, bool post = true) {
        const QString key = admin()
                                .exec("insert into order_sales (kd_form, tgl, kd_depo, kd_lokasi, id_outlet, nama_outlet,"
                                      " kd_area, mu, kurs) values ('180', $1::timestamp, '01', '1', 'OT01',"
                                      " 'TOKYO TRADING', 'JP', 'USD', 1) returning no_reg_os",
                                      {tgl})
                                .text(0, 0);
        admin().exec("insert into order_sales_d (no_reg_os, tgl, kd_item, keterangan, sat_a, sat_d, ra, rt, rd, qty_a,"
                     " qty_d, hrg_a, hrg_d, qty_a_order, bkp, ppn, mode_calc) values ($1::numeric, $2::timestamp,"
                     " '400001', 'KEMEJA PRIA', 'BOX', 'PCS', 12, 0, 1, $3::numeric, $4::numeric, 120, 10,"
                     " $3::numeric, '0', '-', '1')",
                     {key, tgl, boxes, pieces});
        if (post) admin().exec("update order_sales set ispost = '1' where no_reg_os = $1::numeric", {key});
        return key;
    }

    // The documents of March 2026: every kind once posted, some kinds once more left open.
    void documents() {
        receipt("2026-03-10 00:00:00", "1001", 100, 2);
        receipt("2026-03-11 09:00:00", "1702", 40, 1);
        receipt("2026-03-11 10:00:00", "1003", 7, 1, false);
        transfer("2026-03-12 08:00:00", "5", "61", "1001", 0, 30);
        transfer("2026-03-12 09:00:00", "5", "61", "1001", 0, 99, false);
        transfer("2026-03-13 08:00:00", "5", "8", "1702", 0, 10);
        transfer("2026-03-14 08:00:00", "61", "8", "1001", 0, 5);
        transfer("2026-03-15 08:00:00", "61", "1", "400001", 2, 5);
        transfer("2026-03-16 08:00:00", "8", "61", "400001", 1, 0);
        sale("2026-03-17 08:00:00", 2, 5);
        sale("2026-03-17 09:00:00", 1, 0, false);
        transfer("2026-03-18 08:00:00", "7", "71", "7001", 0, 3, true, "BC24-0002");
        transfer("2026-03-19 08:00:00", "7", "72", "7001", 0, 4, true, "BC24-0001");
    }

    QStringList view(const QString &sql) {
        const db::Result r = admin().exec(sql);
        QStringList out;
        for (int i = 0; i < r.rows(); ++i) out << r.text(i, 0);
        return out;
    }

    TLaporanBCFrm *openForm() { return open<TLaporanBCFrm>("LaporanBeaCukai1"); }

    void period(TLaporanBCFrm *f, const QDate &from, const QDate &to, const QString &search = {},
                int dateColumn = 0) {
        filter(f, [=](app::TFilterFrm &d) {
            d.VTglAwal->setDate(from);
            d.vTglAkhir->setDate(to);
            d.ECari->setText(search);
            d.setDateIndex(dateColumn);
        });
    }
};

// Every view lists the posted lines only, each in the base unit as the ledger holds it.
TEST_F(LaporanBCTest, ViewsListPostedLinesInTheBaseUnitAsTheLedgerHoldsThem) {
    documents();
    struct Case {
        const char *view, *columns;
        QStringList rows;
    };
    const std::vector<Case> cases = {
        {"vlap_pabean_a", "nomor, jenis_dokumen, coalesce(dok_pabean_no, '-'), coalesce(dok_pabean_seri, '-'),"
                          " kd_item, qty_d, mu, nilai, gudang, penerima_subkontrak, coalesce(negara_asal, '-')",
         {"1 I 040300-000000-20260301-000123 1 1001 100 USD 200.00 GUDANG BAHAN BAKU - CHINA",
          "2 L - - 1702 40 USD 40.00 GUDANG BAHAN BAKU - -"}},
        {"vlap_pabean_b", "nomor, kd_item, qty_d, qty_subkontrak, penerima_suk_kontrak", {"1 1001 30 0 -", "2 1702 0 10 -"}},
        {"vlap_pabean_c", "nomor, kd_item, qty_d, qty_subkontrak", {"1 1001 0 5"}},
        {"vlap_pabean_d", "nomor, kd_item, qty_d, qty_subkontrak, gudang",
         {"1 400001 29 0 GUDANG BARANG JADI", "2 400001 0 12 WIP CUTTING"}},
        {"vlap_pabean_e", "nomor, peb_nomor, peb_tanggal, nama_outlet, kd_area, kd_item, qty_d_order_org, mu",
         {"1 - - TOKYO TRADING JP 400001 29 USD"}},
        {"vlap_pabean_h", "no_reff, kd_item, qty_d, sub_total", {"BC24-0002 7001 3 3000.00", "BC24-0001 7001 4 4000.00"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(view("select concat_ws(' ', " + QString(c.columns) + ") from " + c.view + " order by tgl"), c.rows)
            << c.view;

    // Each report's quantities are exactly the ledger's movements of its kind.
    const QStringList reconciled = view(
        "select concat_ws(' ', (select sum(qty_d) from vlap_pabean_a),"
        " (select sum(qty_x) from kartu_stok_sales where sumber = 'pembelian' and kd_lokasi = '5'),"
        " (select sum(qty_d + qty_subkontrak) from vlap_pabean_b),"
        " (select -sum(qty_x) from kartu_stok_sales where kd_lokasi = '5' and qty_x < 0),"
        " (select sum(qty_d_order_org) from vlap_pabean_e),"
        " (select -sum(qty_x) from kartu_stok_sales where sumber = 'order_sales'),"
        " (select sum(qty_d) from vlap_pabean_h),"
        " (select -sum(qty_x) from kartu_stok_sales where kd_lokasi = '7'))");
    EXPECT_EQ(reconciled, QStringList({"140 140 40 40 29 29 7 7"}));
}

// Opening balance before the start's midnight, movements up to the end day's last second; every
// user refills and reads his own rows, and a second refill replaces the first.
TEST_F(LaporanBCTest, RefillsCountTheLedgerAroundThePeriodEdgesPerUser) {
    move("pembelian", "1001", "5", "2026-03-09 23:59:59", 100);
    move("pembelian", "1001", "5", "2026-03-10 00:00:00", 40);
    move("pindah_lokasi", "1001", "5", "2026-03-20 23:59:59", -15, "61");
    move("pindah_lokasi", "1001", "5", "2026-03-21 00:00:00", -999, "61");
    move("pindah_lokasi", "1702", "5", "2026-03-15 00:00:00", -6, "61");
    move("pembelian", "1003", "5", "2026-03-01 00:00:00", 5);
    move("pindah_lokasi", "1003", "5", "2026-03-02 00:00:00", -5, "61");
    move("koreksi_stok", "9001", "5", "2026-03-12 00:00:00", 8); // not a raw material
    move("pindah_lokasi", "400001", "1", "2026-03-11 00:00:00", 29, "1");
    move("order_sales", "400001", "1", "2026-03-12 00:00:00", -12);

    const QString anna = newUser("anna"), budi = newUser("budi");
    auto as = [&](const QString &user) { return connectAs(user); };
    // Raw materials and finished goods refilled by each user for a period of his own.
    auto refill = [&](db::Session &s, const QString &proc, const QString &from, const QString &to) {
        s.exec("call " + proc + "($1::timestamp, $2::timestamp)", {from, to});
    };
    auto rowsOf = [](db::Session &s, const QString &viewName) {
        const db::Result r = s.exec("select concat_ws(' ', kd_item, qty_awal, qty_in, qty_out, qty_akhir, gudang) from " +
                                    viewName + " order by kd_item");
        QStringList out;
        for (int i = 0; i < r.rows(); ++i) out << r.text(i, 0);
        return out;
    };
    auto a = as(anna), b = as(budi);
    refill(*a, "proc_pabean_mutasi_bb", "2026-03-01 00:00:00", "2026-03-31 00:00:00");
    refill(*a, "proc_pabean_mutasi_bb", "2026-03-10 13:00:00", "2026-03-20 08:00:00");
    refill(*b, "proc_pabean_mutasi_bb", "2026-03-21 00:00:00", "2026-03-21 00:00:00");
    refill(*a, "proc_pabean_mutasi_bk", "2026-03-12 00:00:00", "2026-03-12 00:00:00");
    EXPECT_EQ(rowsOf(*a, "vlap_pabean_f"),
              QStringList({"1001 100 40 15 125 GUDANG BAHAN BAKU", "1003 0 0 0 0 GUDANG BAHAN BAKU",
                           "1702 0 0 6 -6 GUDANG BAHAN BAKU"}));
    EXPECT_EQ(rowsOf(*b, "vlap_pabean_f"),
              QStringList({"1001 125 0 999 -874 GUDANG BAHAN BAKU", "1003 0 0 0 0 GUDANG BAHAN BAKU",
                           "1702 -6 0 0 -6 GUDANG BAHAN BAKU"}));
    EXPECT_EQ(rowsOf(*a, "vlap_pabean_g"), QStringList({"400001 29 0 12 17 GUDANG BARANG JADI"}));
    EXPECT_TRUE(rowsOf(*b, "vlap_pabean_g").isEmpty());
    EXPECT_EQ(admin().exec("select count(*) from lap_pabean_mutasi where qty_akhir <> qty_awal + qty_in - qty_out").text(0, 0),
              "0");

    // Another user's rows can be neither changed nor removed; a period backwards changes nothing.
    EXPECT_THROW(b->exec("delete from lap_pabean_mutasi where opr <> current_user"), db::DbError);
    EXPECT_THROW(refill(*a, "proc_pabean_mutasi_bb", "2026-03-20 00:00:00", "2026-03-10 00:00:00"), db::DbError);
    EXPECT_EQ(rowsOf(*a, "vlap_pabean_f").size(), 3);
}

// The form as a user works it: the first tab read at once, the others when shown; Filter on the
// shown tab; the balance tabs refill first; counters, sort, the zero-row box and export.
TEST_F(LaporanBCTest, TabsFilterCountSortAndHideZeroRows) {
    documents();
    move("pembelian", "1003", "5", "2026-03-01 00:00:00", 5);
    move("pindah_lokasi", "1003", "5", "2026-03-02 00:00:00", -5, "61");
    TLaporanBCFrm *f = openForm();
    ASSERT_NE(f, nullptr);
    const QStringList captions = {"Laporan Pemasukan Bahan Baku",  "Laporan Pemakaian Bahan Baku",
                                  "Laporan Pemakaian BDP Sub Kontrak", "Laporan Pemasukan Hasil Produksi",
                                  "Laporan Pengeluaran Hasil Produksi", "Laporan Mutasi Bahan Baku",
                                  "Laporan Mutasi Hasil Produksi", "Laporan Penyelesaian Waste"};
    for (int i = 0; i < captions.size(); ++i) EXPECT_EQ(f->PageControl1->tabText(i), captions[i]);
    EXPECT_EQ(f->pTop->text(), "     Laporan Pemasukan Bahan Baku");
    EXPECT_EQ(column(f->dbGrid1, "NO_URUT"), QStringList({"1", "2"}));
    EXPECT_EQ(column(f->dbGrid1, "QTY_D"), QStringList({"100,00", "40,00"}));
    // Dates in the house notation of every other screen.
    for (const char *field : {"TGL", "DOK_PABEAN_TGL"})
        for (const QString &day : column(f->dbGrid1, field))
            EXPECT_TRUE(day.isEmpty() || QRegularExpression("^\\d\\d [A-Z][a-z]{2} \\d{4}$").match(day).hasMatch())
                << field << ": " << day.toStdString();
    EXPECT_EQ(f->pLeft2->text(), "2");
    EXPECT_EQ(f->formKey(), "LaporanBCFrm/ LAPORAN PEMASUKAN BAHAN BAKU");
    // Reports are read, never edited, even with every right.
    for (auto b : {ui::DBNavigator::Insert, ui::DBNavigator::Edit, ui::DBNavigator::Delete})
        EXPECT_FALSE(f->dbNavigator->button(b)->isEnabled());

    // A search on the shown tab; the period limits the rows only through the date column.
    period(f, QDate(2026, 3, 11), QDate(2026, 3, 11), "1702");
    EXPECT_EQ(column(f->dbGrid1, "KD_ITEM"), QStringList({"1702"}));
    EXPECT_EQ(f->pLeft2->text(), "1");
    period(f, QDate(2026, 3, 10), QDate(2026, 3, 10), {}, 1);
    EXPECT_EQ(column(f->dbGrid1, "KD_ITEM"), QStringList({"1001"}));
    EXPECT_EQ(f->pTop1->text(), " TGL = 10 MAR 2026 s/d 10 MAR 2026");

    // Tab 6 shows what the last refill left (nothing yet) without refilling.
    f->PageControl1->setCurrentIndex(5);
    EXPECT_EQ(f->pTop->text(), "     Laporan Mutasi Bahan Baku");
    EXPECT_TRUE(column(f->wwDBGrid5, "KD_ITEM").isEmpty());
    EXPECT_EQ(f->pLeft2->text(), "");

    period(f, QDate(2026, 3, 12), QDate(2026, 3, 31));
    EXPECT_EQ(f->page(5).pTop->text(), " TGL = 12 MAR 2026 s/d 31 MAR 2026");
    EXPECT_EQ(column(f->wwDBGrid5, "KD_ITEM"), QStringList({"1001", "1003", "1702"}));
    EXPECT_EQ(column(f->wwDBGrid5, "QTY_AWAL"), QStringList({"100,00", "-", "40,00"}));
    EXPECT_EQ(column(f->wwDBGrid5, "QTY_OUT"), QStringList({"30,00", "-", "10,00"}));
    EXPECT_EQ(column(f->wwDBGrid5, "CQTY_AKHIR"), QStringList({"70,00", "-", "30,00"}));
    EXPECT_EQ(f->pLeft2->text(), "3");

    // A row whose four quantities are 0 disappears; the others stay, without a new read.
    f->CheckBox3->click();
    EXPECT_FALSE(f->wwDBGrid5->isRowHidden(0));
    EXPECT_TRUE(f->wwDBGrid5->isRowHidden(1));
    EXPECT_EQ(f->pLeft2->text(), "2");
    // The export writes the rows shown, not those the box hides.
    QTemporaryDir dir;
    dialogs->fileNames << dir.filePath("saldo.XLK");
    f->tbExport->click();
    bool ok = false;
    const ui::SylkSheet sheet = ui::SylkSheet::read(dir.filePath("saldo.XLK"), &ok);
    ASSERT_TRUE(ok);
    QStringList exported;
    for (int r = 1; r <= sheet.rowCount(); ++r) exported << sheet.value(r, 2).toString();
    EXPECT_TRUE(exported.contains("1001") && exported.contains("1702")) << exported.join(',').toStdString();
    EXPECT_FALSE(exported.contains("1003")) << exported.join(',').toStdString();
    f->CheckBox3->click();
    EXPECT_EQ(f->pLeft2->text(), "3");

    // With a search text the refill runs and the sub-title is cleared.
    period(f, QDate(2026, 3, 1), QDate(2026, 3, 31), "1001");
    EXPECT_EQ(f->page(5).pTop->text(), "");
    EXPECT_EQ(column(f->wwDBGrid5, "QTY_AWAL"), QStringList({"-"}));
    EXPECT_EQ(column(f->wwDBGrid5, "QTY_IN"), QStringList({"100,00"}));

    // Sorting: a computed column is refused, a column of the view sorts.
    dialogs->shown.clear();
    clickTitle(f->wwDBGrid5, "CQTY_AKHIR");
    EXPECT_EQ(dialogs->messages(), QStringList({"Maaf, tidak bisa diurutkan menurut CQTY_AKHIR !"}));
    period(f, QDate(2026, 3, 12), QDate(2026, 3, 31));
    clickTitle(f->wwDBGrid5, "QTY_OUT");
    clickTitle(f->wwDBGrid5, "QTY_OUT");
    EXPECT_EQ(column(f->wwDBGrid5, "KD_ITEM"), QStringList({"1001", "1702", "1003"}));

    // A failed refill keeps rows and sub-title and says so once.
    admin().exec("revoke execute on procedure proc_pabean_mutasi_bb(timestamp, timestamp) from klv_user");
    dialogs->shown.clear();
    period(f, QDate(2026, 3, 1), QDate(2026, 3, 31));
    EXPECT_EQ(dialogs->messages().size(), 1);
    EXPECT_EQ(f->page(5).pTop->text(), " TGL = 12 MAR 2026 s/d 31 MAR 2026");
    EXPECT_EQ(column(f->wwDBGrid5, "KD_ITEM").size(), 3);

    // The waste tab counts on the server, in BC 2.4 order.
    f->PageControl1->setCurrentIndex(7);
    EXPECT_EQ(column(f->wwDBGrid7, "NO_REFF"), QStringList({"BC24-0001", "BC24-0002"}));
    EXPECT_EQ(f->pLeft2->text(), "2");

    // An empty list is not exported.
    dialogs->shown.clear();
    f->PageControl1->setCurrentIndex(6);
    f->tbExport->click();
    EXPECT_EQ(dialogs->messages(), QStringList({"Tabel kosong !"}));
}

// Each tab prints its own list under its title and the last filter's period, on Folio landscape.
TEST_F(LaporanBCTest, EachTabPrintsItsReport) {
    documents();
    TLaporanBCFrm *f = openForm();
    ASSERT_NE(f, nullptr);
    // Before any filter the period is today twice.
    const QString today = QDate::currentDate().toString("dd/MM/yyyy");
    f->PageControl1->setCurrentIndex(5);
    EXPECT_TRUE(printed(f).contains("Periode: " + today + " sd " + today));

    period(f, QDate(2026, 3, 1), QDate(2026, 3, 31));
    for (int i = 0; i < TLaporanBCFrm::Tabs; ++i) {
        f->PageControl1->setCurrentIndex(i);
        expectGolden("stock", "laporan_bc_" + QString::number(i + 1), printed(f));
        // The declaration's number, names and stores print whole, no text on another.
        EXPECT_EQ(printFaults(f), QStringList()) << f->PageControl1->tabText(i).toStdString();
    }
}

// The form reads a report's rows without the number over all history: for a period it lists what
// the numbered views list, and a month's report reads the ledger rows of that month only, not
// those of the years kept before it.
TEST_F(LaporanBCTest, AMonthsReportReadsOnlyThatMonthsLedgerRows) {
    documents();
    admin().exec("insert into kartu_stok_sales (sumber, no_reg_bukti, kd_form, no_reg_d, tgl, kd_depo, kd_lokasi,"
                 " kd_item, qty_x) select 'pembelian', g, '21', g, timestamp '2024-01-01' + g * interval '1 hour',"
                 " '01', '5', '1001', 1 from generate_series(1, 5000) g");
    admin().exec("analyze kartu_stok_sales");
    const QString rows = "select string_agg(r, ' | ' order by r) from (select (to_jsonb(v) - 'nomor' - 'no_reg_kss'"
                         " - 'kd_lokasi' - 'ke')::text as r from %1 v where tgl >= '2026-03-01' and tgl < '2026-04-01') q";
    for (const QString v : {"a", "b", "c", "d", "e"}) {
        const QString numbered = admin().exec(rows.arg("vlap_pabean_" + v)).text(0, 0);
        EXPECT_FALSE(numbered.isEmpty()) << v.toStdString();
        EXPECT_EQ(admin().exec(rows.arg("vlap_pabean_" + v + "_baris")).text(0, 0), numbered) << v.toStdString();
    }

    TLaporanBCFrm *f = openForm();
    ASSERT_NE(f, nullptr);
    // Three items of one declaration: an item's serial is its place among them in item order.
    admin().exec("update daftar_item set no_pib = 19900101 where kd_item in ('1003', '1702')");
    period(f, QDate(2026, 3, 1), QDate(2026, 3, 31));
    EXPECT_EQ(column(f->dbGrid1, "NO_URUT"), QStringList({"1", "2"}));
    EXPECT_EQ(column(f->dbGrid1, "KD_ITEM"), QStringList({"1001", "1702"}));
    EXPECT_EQ(column(f->dbGrid1, "DOK_PABEAN_SERI"), QStringList({"1", "3"}));
    // The form's own statement as the server runs it: the ledger rows its plan read.
    const db::Query *list = f->page(0).qB;
    db::Query plan(&admin());
    plan.setSql("explain (analyze, format json) " + list->sqlText());
    for (const QString &name : list->paramNames()) plan.setParam(name, list->param(name));
    ASSERT_TRUE(plan.open());
    std::function<double(const QJsonObject &)> ledgerRows = [&](const QJsonObject &node) {
        double n = node["Relation Name"].toString() == "kartu_stok_sales"
                       ? node["Actual Rows"].toDouble() * node["Actual Loops"].toDouble()
                       : 0;
        for (const QJsonValue child : node["Plans"].toArray()) n += ledgerRows(child.toObject());
        return n;
    };
    const double read = ledgerRows(QJsonDocument::fromJson(plan.text(0, 0).toUtf8()).array()[0].toObject()["Plan"].toObject());
    EXPECT_GT(read, 0);
    EXPECT_LT(read, 20);

    // A tab whose counter reads every row at once reads them with one plain statement the server
    // may plan in parallel: the session's last statement is the tab's select, no cursor was declared.
    f->PageControl1->setCurrentIndex(1);
    period(f, QDate(2026, 3, 1), QDate(2026, 3, 31));
    EXPECT_EQ(column(f->wwDBGrid1, "KD_ITEM"), QStringList({"1001", "1702"}));
    EXPECT_EQ(f->pLeft2->text(), "2");
    const QString last = admin()
                             .exec("select query from pg_stat_activity where pid = $1",
                                   {PQbackendPID(app::DMFrm->OS.handle())})
                             .text(0, 0);
    EXPECT_TRUE(last.contains("vlap_pabean_b_baris") && !last.trimmed().startsWith("declare", Qt::CaseInsensitive))
        << last.toStdString();
}

} // namespace
} // namespace kalvora::test
