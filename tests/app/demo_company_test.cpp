// The demo company as a quarter of a small exporter: every stock figure of the stock reports is
// positive, month by month and today, and the finance lists a new user opens from the menu show the
// quarter's documents.
#include "DemoFixture.h"
#include "finance/BuktiBayarFrm.h"
#include "finance/LapLRFrm.h"
#include "road/RoadFixture.h"

#include <QRegularExpression>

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
// share a name.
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

// December's profit and loss: nothing in the cost of sales, the office's petty cash (stationery
// among it) and the giro's clearing charge among the expenses.
TEST_F(DemoScreens, ProfitAndLossShowsOfficeCostsAsExpenses) {
    auto *pl = openMenu<finance::TLapLRFrm>("LabaRugi1");
    ASSERT_NE(pl, nullptr);
    chooseItem(pl->cbxThn, "2026");
    chooseItem(pl->cbxBln, "DES");
    dialogs->questionAnswers = {true};
    clickButton(pl->BitBtn100);
    EXPECT_EQ(messages(), QStringList({"Jika klik YES, maka akan dilakukan hitung ulang saldo !"}));
    clickTab(pl->PageControl1, "PL This Year");
    const QStringList statement = rows(pl->wwDBGrid1, {"KD_PERK", "KETERANGAN", "MUTASI"});
    for (const char *line : {"51 | HARGA POKOK PENJUALAN | -", "6 | BIAYA OPERASIONAL | (1.265.000)",
                                "53 | BIAYA UMUM DAN ADMINISTRASI | (6.500)"})
        EXPECT_TRUE(statement.contains(QString(line))) << line << "\n" << statement.join("\n").toStdString();
    const int expenses = statement.indexOf("6 | BIAYA OPERASIONAL | (1.265.000)");
    ASSERT_GT(expenses, statement.indexOf(QRegularExpression("^ \\| \\*\\* LABA KOTOR")));
    clickCell(pl->wwDBGrid1, "KETERANGAN", expenses);
    clickTab(pl->PageControl1, "Detail &Bukti");
    const QStringList lines = column(pl->wwDBGrid3, "KETERANGAN");
    EXPECT_EQ(lines.filter("Kertas HVS dan tinta printer").size(), 1) << lines.join("\n").toStdString();
    EXPECT_EQ(messages(), QStringList());
}

} // namespace
} // namespace kalvora::test
