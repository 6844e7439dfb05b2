// The demo company as a quarter of a small exporter: every stock figure of the stock reports is
// positive, month by month and today, and the finance lists a new user opens from the menu show the
// quarter's documents.
#include "DemoFixture.h"
#include "finance/BuktiBayarFrm.h"
#include "finance/LapLRFrm.h"
#include "road/RoadFixture.h"
#include "stock/KartuStokBahanKITEFrm.h"

#include <QRegularExpression>
#include <QSet>

namespace kalvora::test {
namespace {

class DemoCompanyTest : public DemoTest {};
// The demo company's screens as a clerk with every right opens them from the menu.
class DemoScreens : public RoadTest {};

TEST_F(DemoCompanyTest, NoStockFigureIsNegative) {
    // Stock on hand per location and item, as the stock card sums it.
    const db::Result now = admin().exec("select kd_lokasi || ' ' || kd_item || ': ' || sum(qty_x) from kartu_stok_sales"
                                        " group by kd_lokasi, kd_item having sum(qty_x) < 0 order by 1");
    for (int r = 0; r < now.rows(); ++r) ADD_FAILURE() << "stock on hand " << now.text(r, 0).toStdString();
    EXPECT_GT(admin().exec("select count(distinct kd_lokasi || kd_item) from kartu_stok_sales").text(0, 0).toInt(), 20);

    // The movement report's opening and closing of every month of the demo's year.
    admin().exec("insert into tgl_periode_stok_user (opr, tgl_awal, tgl_akhir) values (current_user, current_date,"
                 " current_date) on conflict (opr) do nothing");
    int shown = 0;
    for (int m = 1; m <= 12; ++m) {
        const QDate from(2026, m, 1);
        admin().exec("update tgl_periode_stok set tgl_awal = $1::date, tgl_akhir = $2::date",
                     {from, from.addMonths(1).addDays(-1)});
        const db::Result q = admin().exec("select kd_lokasi || ' ' || kd_item || ': ' || awal || ' .. ' || akhir"
                                          " from vkartu_stok_mutasi_qty where awal < 0 or akhir < 0 order by 1");
        for (int r = 0; r < q.rows(); ++r)
            ADD_FAILURE() << from.toString("yyyy-MM").toStdString() << " " << q.text(r, 0).toStdString();
        shown += admin().exec("select count(*) from vkartu_stok_mutasi_qty").text(0, 0).toInt();
    }
    EXPECT_GT(shown, 0);
}

// The import declaration is this autumn's, shipped from the mill's port to Semarang; no two items
// share a name; the bonded materials are in stock from the day their declaration's goods arrived.
TEST_F(DemoCompanyTest, DeclarationAndItemsAreTheQuarters) {
    EXPECT_EQ(admin().exec("select to_char(p.tgl, 'YYYY-MM') || ' ' || m.nama_pelabuhan || ' -> ' || t.nama_pelabuhan"
                           " from pib p join daftar_pelabuhan m on m.kd_pel = p.pelabuhan_muat"
                           " join daftar_pelabuhan t on t.kd_pel = p.pelabuhan_tujuan")
                  .text(0, 0),
              "2026-10 NINGBO -> TANJUNG EMAS - SEMARANG");
    EXPECT_EQ(admin().exec("select count(*) from (select nama_item from daftar_item group by nama_item"
                           " having count(*) > 1) d")
                  .text(0, 0),
              "0");
    // No stock of a bonded material before its declaration's goods arrived.
    EXPECT_EQ(admin().exec("select count(*) from vkartu_stok_produksi2 k join pib p on p.no_reg_os = k.no_pib"
                           " where k.tgl < coalesce(p.tgl_perk_tiba, p.tgl)")
                  .text(0, 0),
              "0");
}

// No document of the demo is dated before the quarter.
TEST_F(DemoCompanyTest, NoDocumentPredatesTheQuarter) {
    const db::Result tables = admin().exec(
        "select d.nama_tabel from dokumen d join information_schema.columns c on c.table_schema = current_schema()"
        " and c.table_name = d.nama_tabel and c.column_name = 'tgl' order by 1");
    int documents = 0;
    for (int t = 0; t < tables.rows(); ++t) {
        const QString table = tables.text(t, 0);
        const db::Result r = admin().exec(
            QStringLiteral("select count(*) filter (where tgl < '2026-10-01'), count(*) from %1")
                .arg(table));
        EXPECT_EQ(r.text(0, 0), "0") << table.toStdString();
        documents += r.text(0, 1).toInt();
    }
    EXPECT_GT(documents, 50);
}

// Each finance list opened from its menu item shows the quarter's documents: the row that names one.
TEST_F(DemoScreens, FinanceListsShowTheQuartersDocuments) {
    struct Case {
        const char *menuItem;
        QStringList fields;
        QString row;
    };
    const Case cases[] = {
        {"KasBesar1", {"KD_PERK", "JNS_BAYAR", "CARA_BAYAR"}, "1111 | BAYAR AR | TUNAI"}, // the shop's cash
        {"KasKecil1", {"JNS_BAYAR"}, "BKK"},                                               // petty cash
        {"Pembayaran1", {"NO_BUKTI2", "NILAI"}, "120/2612/00001 | 10.428.000"},           // bookings of receipts, numbered
        {"Pembayaaran1", {"NILAI"}, "94.050.000"},                                         // bookings of payments
        {"Tagihan1", {"NAMA_OUTKET"}, "TOKO BUSANA MANDIRI"},                              // collection lists
        {"agihanFakturDT1", {"NAMA_OUTLET"}, "PT SINAR TEKSTIL PEKALONGAN"},
        {"Gabungan1", {"NAMA_REKANAN"}, "TOKO BUSANA MANDIRI"}, // combined VAT invoices
        // VAT invoices numbered in their year.
        {"Gabungan1", {"TGL", "NO_SERI_FAKTUR"}, "08 Des 2026 | 010.900-26.16500001"},
        {"Sederhana1", {"TGL", "NO_SERI_FAKTUR"}, "03 Des 2026 | 010.900-26.16000001"},
        {"RegisterFakturKembali1", {"ISPOST"}, "1"},           // returned-invoice register
        {"JurnalMemorial1", {"NO_REFF"}, "MEMO-2610-01"},
        {"FakturImport1", {"NAMA_PRINSIPAL"}, "HANGZHOU LIANSHENG TEXTILE CO., LTD"}, // import receipt
        // Giros received and what the bank did with them.
        {"CekBGTTCair1", {"NO_CEK_BG_TT", "JNS_BAYAR", "NILAI", "JNS_CAIR", "KD_PERK2"},
         "BG BRI 5521807 | LL MASUK | 25.000.000 | CAIR | 112101"},
        {"CekBGTTCair1", {"NO_CEK_BG_TT", "JNS_BAYAR", "NILAI", "JNS_CAIR", "KD_PERK2"},
         "BG BPD 0081446 | LL MASUK | 7.500.000 | TOLAK | 112101"},
        // The buyer's claim set against its invoice.
        {"PembayaranRetur1", {"KETERANGAN", "NO_CEK_BG_TT", "JNS_BAYAR", "CARA_BAYAR", "NILAI"},
         "PELUNASAN RETUR | CN NWA-1207 | BAYAR AR | VOUCHER RTR | 84"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.menuItem);
        auto *f = openMenu<app::TBrowseFrm>(c.menuItem);
        ASSERT_NE(f, nullptr);
        const QStringList shown = rows(f->dbGrid1, c.fields);
        EXPECT_TRUE(shown.contains(c.row)) << shown.join("\n").toStdString();
        closeForm(f);
    }
    EXPECT_EQ(messages(), QStringList());
}

// The bank list opens on the receipts in cash of every account; the clerk chooses the kind and the
// means to see the mill's transfer and the giros.
TEST_F(DemoScreens, BankListShowsTheTransferAndTheGiros) {
    auto *bank = openMenu<finance::TBuktiBayarFrm>("KasBesar1");
    ASSERT_NE(bank, nullptr);
    const QStringList fields = {"KD_PERK", "JNS_BAYAR", "CARA_BAYAR", "NO_CEK_BG_TT", "DEBET", "KREDIT"};
    chooseItem(bank->cbJenisx, "BAYAR AP");
    chooseItem(bank->cbCarabayarx, "TT");
    clickButton(bank->tbRefresh);
    EXPECT_TRUE(rows(bank->dbGrid1, fields).contains("1113 | BAYAR AP | TT | BCA/ 0095-221-4410 | - | 94.050.000"))
        << rows(bank->dbGrid1, fields).join("\n").toStdString();
    chooseItem(bank->cbJenisx, "LL MASUK");
    chooseItem(bank->cbCarabayarx, "CEK/ BG");
    clickButton(bank->tbRefresh);
    QStringList giros = rows(bank->dbGrid1, fields);
    giros.sort();
    EXPECT_EQ(giros, QStringList({"112 | LL MASUK | CEK/ BG | BG BPD 0081446 | 7.500.000 | -",
                                  "112 | LL MASUK | CEK/ BG | BG BRI 5521807 | 25.000.000 | -"}));
    EXPECT_EQ(messages(), QStringList());
}

// December's profit and loss on the division's own layout: the cost of sales is everything under 5,
// the operating costs everything under 6, among them the office's petty cash (stationery among it)
// and the giro's clearing charge; no line of the company's own.
TEST_F(DemoScreens, ProfitAndLossShowsOfficeCostsAsOperatingCosts) {
    auto *pl = openMenu<finance::TLapLRFrm>("LabaRugi1");
    ASSERT_NE(pl, nullptr);
    chooseItem(pl->cbxThn, "2026");
    chooseItem(pl->cbxBln, "DES");
    dialogs->questionAnswers = {true};
    clickButton(pl->BitBtn100);
    EXPECT_EQ(messages(), QStringList({"Jika klik YES, maka akan dilakukan hitung ulang saldo !"}));
    clickTab(pl->PageControl1, "PL This Year");
    const QStringList statement = rows(pl->wwDBGrid1, {"KD_PERK", "KETERANGAN", "MUTASI"});
    EXPECT_EQ(statement, QStringList({"4 | PENDAPATAN | 62.428.000", "5 | HARGA POKOK PENJUALAN | -",
                                      " | ** LABA KOTOR | 62.428.000", "6 | BIAYA OPERASIONAL | (1.271.500)",
                                      "7 | PENDAPATAN/ BIAYA LAIN-LAIN | -", " | ** LABA (RUGI) BERSIH | 61.156.500"}));
    clickCell(pl->wwDBGrid1, "KETERANGAN", statement.indexOf("6 | BIAYA OPERASIONAL | (1.271.500)"));
    clickTab(pl->PageControl1, "Detail &Bukti");
    QStringList lines = rows(pl->wwDBGrid3, {"KETERANGAN", "DEBET"});
    lines.sort();
    EXPECT_EQ(lines, QStringList({"BUKTI 122/2612/00001 BKK Kertas HVS dan tinta printer | 415.000",
                                  "BUKTI 122/2612/00001 BKK Telepon dan internet kantor Desember | 850.000",
                                  "CAIR BG BRI 5521807 Kliring uang muka CV SANDANG JAYA SOLO | 6.500"}));
    EXPECT_EQ(messages(), QStringList());
}

// The chart the accountant opens holds one set of office costs, under the operating costs; the
// costs under 5 are the factory's; no two accounts share a name.
TEST_F(DemoScreens, ChartHoldsOneSetOfOfficeCosts) {
    auto *chart = openMenu<app::TBrowseFrm>("PerkiraanCOA1");
    ASSERT_NE(chart, nullptr);
    const QStringList accounts = rows(chart->dbGrid1, {"KD_PERK", "NAMA_PERKIRAAN2", "ISDETAIL"});
    EXPECT_EQ(accounts.filter(QRegularExpression("^[56]")),
              QStringList({"5 | HARGA POKOK PENJUALAN | 0", "51 | HARGA POKOK BARANG JADI TERJUAL | 1",
                           "53 | BIAYA OVERHEAD PABRIK | 0", "532 | BIAYA PERLENGKAPAN DAN UTILITAS PABRIK | 0",
                           "5320 | BIAYA SPAREPART MESIN DAN PERLENGKAPAN PRODUKSI | 1",
                           "5321 | BIAYA LISTRIK DAN AIR PABRIK | 1", "6 | BIAYA OPERASIONAL | 0",
                           "61 | BIAYA UMUM DAN ADMINISTRASI | 0", "6101 | BIAYA TELEPON DAN INTERNET | 1",
                           "6102 | BIAYA ALAT TULIS KANTOR | 1", "6103 | BIAYA ADMINISTRASI BANK | 1"}));
    const QStringList names = column(chart->dbGrid1, "NAMA_PERKIRAAN2");
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size()) << names.join("\n").toStdString();
    EXPECT_EQ(messages(), QStringList());
}

// The KITE card: the bonded materials come in with their declaration's import receipt, a roll of two
// of them goes to the cutting floor, and November's count finds five yards missing; every row
// carries the declaration it came in under, and none predates it.
TEST_F(DemoScreens, KiteCardStartsWithItsDeclaration) {
    auto *card = openMenu<stock::TKartuStokBahanKITEFrm>("KartuStokBahanKITE1");
    ASSERT_NE(card, nullptr);
    QStringList lines = rows(card->dbGrid1, {"TGL", "KD_ITEM", "NAMA_LOKASI", "MASUK", "KELUAR", "NAMA_LOKASI2",
                                             "NO_PIB"});
    lines.sort();
    EXPECT_EQ(lines, QStringList({"12 Nov 2026 | 12000001 | GUDANG BAHAN BAKU | - | 40 | WIP CUTTING | 19900000",
                                  "12 Nov 2026 | 12000001 | WIP CUTTING | 40 | - | GUDANG BAHAN BAKU | 19900000",
                                  "12 Nov 2026 | 12000002 | GUDANG BAHAN BAKU | - | 40 | WIP CUTTING | 19900000",
                                  "12 Nov 2026 | 12000002 | WIP CUTTING | 40 | - | GUDANG BAHAN BAKU | 19900000",
                                  "20 Nov 2026 | 12000001 | GUDANG BAHAN BAKU | - | 5 |  | 19900000",
                                  "21 Okt 2026 | 12000001 | GUDANG BAHAN BAKU | 1.200 | - |  | 19900000",
                                  "21 Okt 2026 | 12000002 | GUDANG BAHAN BAKU | 2.000 | - |  | 19900000",
                                  "21 Okt 2026 | 12000003 | GUDANG BAHAN BAKU | 3.000 | - |  | 19900000",
                                  "21 Okt 2026 | 12000004 | GUDANG BAHAN BAKU | 800 | - |  | 19900000",
                                  "21 Okt 2026 | 12000005 | GUDANG BAHAN BAKU | 5.000 | - |  | 19900000"}));
    clickTab(card->PageControl1, "Info Stok Barang/ Bahan KITE");
    QStringList stock = rows(card->wwDBGrid1, {"KD_LOKASI", "KD_ITEM", "NO_PIB", "STOK"});
    stock.sort();
    EXPECT_EQ(stock, QStringList({"5 | 12000001 | 19900000 | 1.155", "5 | 12000002 | 19900000 | 1.960",
                                  "5 | 12000003 | 19900000 | 3.000", "5 | 12000004 | 19900000 | 800",
                                  "5 | 12000005 | 19900000 | 5.000", "61 | 12000001 | 19900000 | 40",
                                  "61 | 12000002 | 19900000 | 40"}));
    EXPECT_EQ(messages(), QStringList());
}

} // namespace
} // namespace kalvora::test
