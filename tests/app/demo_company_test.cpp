// The demo company as a quarter of a small exporter: every stock figure of the stock reports is
// positive, month by month and today, and the finance lists a new user opens from the menu show the
// quarter's documents.
#include "DemoFixture.h"

namespace kalvora::test {
namespace {

class DemoCompanyTest : public DemoTest {};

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

// Each finance list opened from its menu item shows the quarter's documents, and the value that
// names one of them.
TEST_F(DemoCompanyTest, FinanceListsShowTheQuartersDocuments) {
    startWithEveryRight();
    struct Case {
        const char *menuItem;
        const char *field;
        const char *shows;
    };
    const Case cases[] = {
        {"KasBesar1", "JNS_BAYAR", "BAYAR AR"},           // vouchers of the first account, the cash
        {"KasKecil1", "JNS_BAYAR", "BKK"},                // petty cash
        {"Pembayaran1", "NILAI", "10.428.000"},           // bookings of receipts
        {"Pembayaaran1", "NILAI", "94.050.000"},          // bookings of payments
        {"Tagihan1", "NAMA_OUTKET", "TOKO BUSANA MANDIRI"}, // collection lists
        {"agihanFakturDT1", "NAMA_OUTLET", "PT SINAR TEKSTIL PEKALONGAN"},
        {"Gabungan1", "NAMA_REKANAN", "TOKO BUSANA MANDIRI"}, // combined VAT invoices
        {"RegisterFakturKembali1", "ISPOST", "1"},        // returned-invoice register
        {"JurnalMemorial1", "NO_REFF", "MEMO-2610-01"},
        {"FakturImport1", "NAMA_PRINSIPAL", "HANGZHOU LIANSHENG TEXTILE CO., LTD"}, // import receipt
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.menuItem);
        auto *f = qobject_cast<app::TBrowseFrm *>(choose(c.menuItem));
        ASSERT_NE(f, nullptr);
        const QStringList shown = column(f->dbGrid1, c.field);
        EXPECT_TRUE(shown.contains(c.shows)) << c.field << ": " << shown.join(", ").toStdString();
        closeForm(f);
    }
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join("\n").toStdString();
}

} // namespace
} // namespace kalvora::test
