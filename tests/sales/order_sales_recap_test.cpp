// The delivery note's line-list and recap pages (hidden in the form, shown here), their footers over
// the form's period, the item recap's order detail and the List reports.
#include "app/templates/BrowseFixture.h"
#include "platform/db/DisplayFormat.h"
#include "platform/report/DataSource.h"
#include "platform/report/ReportPreview.h"
#include "sales/OrderSalesFrm.h"
#include "support/Golden.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace kalvora::test {
namespace {

using sales::TOrderSalesFrm;

enum Tab { List = 0, Lines = 2, PerItem = 3, PerSales = 4, Daily = 7, NetSales = 8 };

class OrderSalesRecapTest : public BrowseTest {
protected:
    // Posting books the sale: its accounts.
    void SetUp() override {
        BrowseTest::SetUp();
        admin().exec(
            "insert into daftar_perkiraan (kd_perk, nama_perkiraan, isdetail) values"
            " ('1122', 'PIUTANG DAGANG', '1'), ('42', 'PENJUALAN LOKAL', '1'), ('212', 'PPN KELUARAN', '1')");
        admin().exec("update config_posting set kd_perk = case kode when 'PIUTANG_DAGANG' then '1122'"
                     " when 'PENJUALAN_LOKAL' then '42' when 'PPN_KELUARAN' then '212' end"
                     " where kode in ('PIUTANG_DAGANG', 'PENJUALAN_LOKAL', 'PPN_KELUARAN')");
    }

    struct Line {
        QString item;
        int qtyA, qtyD, hrgA, hrgD;
    };

    // A delivery note with its lines, posted unless asked otherwise; returns its key.
    QString order(const QString &tgl, const QString &slsman, const QString &outlet,
                  const std::vector<Line> &lines, bool post = true) {
        const QString key =
            admin()
                .exec("insert into order_sales (kd_form, tgl, kd_depo, id_outlet, nama_outlet,"
                      " id_slsman, slsman, nama_karyawan, bayar)"
                      " values ('180', $1::timestamp, '01', 'OT01', $2, 'S-' || $3::text, $3::text, "
                      "$3::text, 10)"
                      " returning no_reg_os",
                      {tgl, outlet, slsman})
                .text(0, 0);
        for (const Line &l : lines)
            admin().exec(
                "insert into order_sales_d (no_reg_os, tgl, kd_item, keterangan, sat_a, sat_t, sat_d,"
                " ra, rt, rd, qty_a, qty_t, qty_d, hrg_a, hrg_d, qty_a_order, bkp, ppn, mode_calc)"
                " values ($1::numeric, $2::timestamp, $3::text, 'BARANG ' || $3::text, 'BOX', 'LSN', 'PCS',"
                " 24, 12, 1, $4::numeric, 0, $5::numeric, $6::numeric, $7::numeric, $4::numeric, '0', '-', "
                "'1')",
                {key, tgl, l.item, l.qtyA, l.qtyD, l.hrgA, l.hrgD});
        if (post) admin().exec("update order_sales set ispost = '1' where no_reg_os = $1::numeric", {key});
        return key;
    }

    // Two posted notes inside 15..16 Oct 2017 (the second at the end day's last second), one at the
    // next midnight and an open one inside the period.
    void seed() {
        order("2017-10-15 00:00:00", "ANI", "TOKO A", {{"ITEM1", 2, 5, 100, 10}, {"ITEM2", 0, 3, 0, 20}});
        order("2017-10-16 23:59:59", "BUDI", "TOKO B", {{"ITEM1", 1, 0, 100, 10}});
        order("2017-10-17 00:00:00", "BUDI", "TOKO B", {{"ITEM1", 7, 0, 100, 10}});
        openKey = order("2017-10-16 09:00:00", "ANI", "TOKO A", {{"ITEM1", 4, 0, 100, 10}}, false);
    }

    // Two posted notes in rupiah (IDR 20,400,000 together) and one in dollars (USD 3,500).
    void seedTwoCurrencies() {
        order("2017-10-15 00:00:00", "ANI", "TOKO A", {{"ITEM1", 0, 100, 0, 150000}});
        order("2017-10-15 00:00:00", "ANI", "TOKO A", {{"ITEM1", 0, 36, 0, 150000}});
        const QString usd = order("2017-10-16 00:00:00", "BUDI", "TOKO B", {{"ITEM1", 0, 35, 0, 100}});
        // The notes are posted, and a posted note's currency is locked: set it below the triggers.
        admin().execScript(QStringLiteral("set session_replication_role = replica;"
                                          " update order_sales set mu = case when no_reg_os = %1 then 'USD' else 'IDR' end;"
                                          " set session_replication_role = origin;")
                               .arg(usd.toLongLong()));
    }

    // Opens the form with the period 15..16 Oct 2017 at odd times of day.
    TOrderSalesFrm *openRecaps(const QString &flags = All) {
        auto *f = open<TOrderSalesFrm>("OrderSales1", flags);
        EXPECT_NE(f, nullptr);
        f->PeriodStart = QDateTime(QDate(2017, 10, 15), QTime(13, 0));
        f->PeriodEnd = QDateTime(QDate(2017, 10, 16), QTime(8, 0));
        return f;
    }

    static void show(TOrderSalesFrm *f, int tab) {
        f->PageControl1->setTabVisible(tab, true);
        f->PageControl1->setCurrentIndex(tab);
    }

    void registerPage(TOrderSalesFrm *f, int tab, const QString &title) {
        admin().exec(
            "insert into daftar_transaksi (nama_form, kd_form, judul_laporan, departemen, distribusi,"
            " ttd11, ttd12, ttd13) values ($1, '180', $2, 'PENJUALAN', 'Arsip Penjualan',"
            " 'Dibuat', 'Ani', 'Admin Penjualan')"
            " on conflict (nama_form) do update set kd_form = excluded.kd_form, judul_laporan = "
            "excluded.judul_laporan,"
            " departemen = excluded.departemen, distribusi = excluded.distribusi, ttd11 = excluded.ttd11,"
            " ttd12 = excluded.ttd12, ttd13 = excluded.ttd13",
            {f->pageFormKey(tab), title});
    }

    // The laid-out pages of the preview the List button opened, with the print stamp masked.
    QString printed(TOrderSalesFrm *f) {
        auto *preview = f->findChild<report::ReportPreview *>();
        if (!preview) return {};
        QString text = preview->pages().toText();
        text.replace(dm->qDateTime.text("VPRINT"), "<VPRINT>");
        delete preview;
        return text;
    }

    static QString footer(ui::DBGrid *g, const QString &field) { return g->footerText(field); }

    QString openKey;
};

TEST(OrderSalesRecapLabels, QuantityAndPriceOfTheFirstLevelWithAQuantity) {
    const struct {
        int a, t, d;
        const char *jumlah, *harga;
    } cases[] = {
        {2, 0, 5, "2 BOX 5 PCS", "100"},
        {0, 3, 1, "3 LSN 1 PCS", "12.5"},
        {0, 0, 1200, "1.200 PCS", "1.25"},
        {0, 0, 0, "", ""},
        {-1, 0, 0, "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.jumlah);
        auto number = [](const char *text) {
            return QVariant::fromValue(db::Decimal::fromString(QString(text)));
        };
        report::MemoryDataSource row(
            {"QTY_A", "QTY_T", "QTY_D", "SAT_A", "SAT_T", "SAT_D", "HRG_A", "HRG_T", "HRG_D"},
            {{QVariant::fromValue(db::Decimal(c.a)), QVariant::fromValue(db::Decimal(c.t)),
              QVariant::fromValue(db::Decimal(c.d)), "BOX", "LSN", "PCS", number("100"), number("12.5"),
              number("1.25")}});
        EXPECT_EQ(app::labelJumlah(row), c.jumlah);
        EXPECT_EQ(app::labelHarga(row), c.harga);
    }
}

TEST_F(OrderSalesRecapTest, RecapPagesAndFootersOverThePeriod) {
    seed();
    TOrderSalesFrm *f = openRecaps();
    for (int tab = Lines; tab <= NetSales; ++tab)
        EXPECT_FALSE(f->PageControl1->isTabVisible(tab));

    // Whole days: the start's time of day does not cut the first day, the end day runs to its last
    // second, the next midnight and the open note stay out.
    show(f, PerItem);
    ui::DBGrid *g3 = f->page(PerItem).dbGrid;
    EXPECT_EQ(column(g3, "KD_ITEM"), QStringList({"ITEM1", "ITEM2"}));
    EXPECT_EQ(column(g3, "QTY_A"), QStringList({"3", "-"}));
    EXPECT_EQ(f->pLeft2->text(), "2");
    EXPECT_EQ(footer(g3, "SUB_TOTAL_GROSS"), "410");
    EXPECT_EQ(footer(g3, "TOTAL"), "410");
    EXPECT_EQ(footer(g3, "DISC_X_RP"), "");
    EXPECT_EQ(footer(g3, "DISC_VAL_RP"), "");

    show(f, PerSales);
    ui::DBGrid *g4 = f->page(PerSales).dbGrid;
    EXPECT_EQ(f->pLeft2->text(), "3");
    EXPECT_EQ(footer(g4, "SUB_TOTAL_GROSS"), "410");
    // A filter on the grouped rows keeps the period of the inner query.
    filter(f, [](app::TFilterFrm &d) {
        d.dbcField->setCurrentIndex(d.dbcField->findText("KD_ITEM"));
        d.vOperand->setText("=");
        d.ECari->setText("ITEM1");
    });
    EXPECT_EQ(column(g4, "NAMA_KARYAWAN2"), QStringList({"ANI", "BUDI"}));
    EXPECT_EQ(f->pLeft2->text(), "2");
    EXPECT_EQ(footer(g4, "SUB_TOTAL_GROSS"), "350");

    // The daily page lists every day of its view, the periods do not apply.
    show(f, Daily);
    EXPECT_EQ(f->pLeft2->text(), "3");
    EXPECT_EQ(footer(f->page(Daily).dbGrid, "NFAKTUR"), "3");

    show(f, NetSales);
    EXPECT_EQ(f->pLeft2->text(), "3");
    EXPECT_EQ(footer(f->page(NetSales).dbGrid, "PENJUALAN_NET"), "410");

    // Every line of every note; without purchase prices only the selling margin is worked out.
    show(f, Lines);
    ui::DBGrid *g2 = f->page(Lines).dbGrid;
    EXPECT_EQ(f->pLeft2->text(), "5");
    EXPECT_EQ(footer(g2, "SUB_TOTAL_GROSS"), "1.510");
    EXPECT_EQ(footer(g2, "MARGIN"), "");
    EXPECT_EQ(footer(g2, "MARGIN2"), db::DisplayFormat::number(db::Decimal(100), "0.0,0;(0.0,0);-"));
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join("|").toStdString();
}

// A posted return comes off the day's and the period's net sales; an open one does not.
TEST_F(OrderSalesRecapTest, NetSalesTakeOffPostedReturns) {
    seed();
    admin().exec("insert into daftar_perkiraan (kd_perk, nama_perkiraan, isdetail) values ('43', 'RETUR', '1')");
    admin().exec("update config_posting set kd_perk = '43' where kode = 'RETUR_PENJUALAN'");
    for (const bool post : {true, false}) {
        const QString key = admin()
                                .exec("insert into retur_penjualan (kd_form, tgl, kd_depo, id_outlet, nama_outlet,"
                                      " id_slsman, slsman, nama_karyawan) values ('298', timestamp '2017-10-16',"
                                      " '01', 'OT01', 'TOKO B', 'S-BUDI', 'BUDI', 'BUDI') returning no_reg_os")
                                .text(0, 0);
        admin().exec("insert into retur_penjualan_d (no_reg_os, tgl, kd_item, keterangan, sat_a, sat_t, sat_d, ra,"
                     " rt, rd, qty_d, hrg_d, bkp, ppn, mode_calc) values ($1::numeric, timestamp '2017-10-16',"
                     " 'ITEM1', 'BARANG ITEM1', 'BOX', 'LSN', 'PCS', 24, 12, 1, 1, 10, '0', '-', '1')",
                     {key});
        if (post) admin().exec("update retur_penjualan set ispost = '1' where no_reg_os = $1::numeric", {key});
    }
    // The notes are in rupiah, as the return is.
    admin().execScript("set session_replication_role = replica; update order_sales set mu = 'IDR';"
                       " set session_replication_role = origin;");
    TOrderSalesFrm *f = openRecaps();
    show(f, NetSales);
    ui::DBGrid *net = f->page(NetSales).dbGrid;
    EXPECT_EQ(footer(net, "TOTAL"), "410");
    EXPECT_EQ(footer(net, "TOTAL_RTR"), "(10)");
    EXPECT_EQ(footer(net, "PENJUALAN_NET"), "400");
    show(f, Daily);
    ui::DBGrid *daily = f->page(Daily).dbGrid;
    EXPECT_EQ(f->pLeft2->text(), "3"); // the return joins its salesman's day
    EXPECT_EQ(footer(daily, "NFAKTUR_RTR"), "1");
    EXPECT_EQ(footer(daily, "NILAI_RETUR"), "10");
    EXPECT_EQ(footer(daily, "NILAI_PENJUALAN_NET"), "1.100");
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join("|").toStdString();
}

TEST_F(OrderSalesRecapTest, OrderDetailWritesFixedOrdersOnlyWithTheRightOnOpenNotes) {
    seed();
    const struct {
        const char *flags;
        bool openNote; // the row edited belongs to the open note
        const char *refusal;
    } cases[] = {
        {"++++++++++", true, nullptr},
        {"+++-++++++", true, "Maaf, anda tidak berhak EDIT data !"},
        {"++++++++++", false, "Maaf, data sudah di-POSTING, tidak bisa di-EDIT !"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.flags + std::string(c.openNote ? " open" : " posted"));
        TOrderSalesFrm *f = openRecaps(c.flags);
        show(f, PerItem);
        ui::DBGrid *g3 = f->page(PerItem).dbGrid;
        ASSERT_NE(f->qShareStok, nullptr);
        g3->toggleExpand(0); // ITEM1
        ASSERT_TRUE(f->dbGridShare->isVisible());
        // The item's lines of the period, open or posted; the next midnight stays out.
        EXPECT_EQ(column(f->dbGridShare, "QTY_A_ORDER_ORG").size(), 3);
        const int row = f->qShareStok->findRow("NO_REG_OS", openKey);
        ASSERT_GE(row, 0);
        f->qShareStok->setCurrentRow(c.openNote ? row : (row == 0 ? 1 : 0));
        const QString key = f->qShareStok->text("NO_REG_D");
        auto stored = [&] {
            return admin()
                .exec("select qty_a_order::text from order_sales_d where no_reg_d = $1::numeric", {key})
                .text(0, 0);
        };
        const QString before = stored();
        dialogs->shown.clear();
        if (f->qShareStok->setValue("QTY_A_ORDER", 9)) {
            EXPECT_TRUE(f->qShareStok->post());
        }
        if (c.refusal) {
            EXPECT_EQ(dialogs->messages(), QStringList({c.refusal}));
            EXPECT_EQ(stored(), before);
        } else {
            EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join("|").toStdString();
            EXPECT_EQ(stored(), "9");
        }
        g3->toggleExpand(0);
        EXPECT_FALSE(f->dbGridShare->isVisible());
        closeForm(f);
    }
}

TEST_F(OrderSalesRecapTest, ListReportsNumberAndSumPerGroup) {
    seed();
    TOrderSalesFrm *f = openRecaps();
    show(f, Lines);
    registerPage(f, Lines, "DAFTAR ORDER SALES DETAIL");
    f->tbPrint->click();
    const QString lines = printed(f);
    EXPECT_TRUE(lines.contains("\"2 BOX 5 PCS\"")) << lines.toStdString();
    expectGolden("sales", "order_sales_list_detail", lines);

    show(f, PerSales);
    registerPage(f, PerSales, "REKAP PER SALESMAN");
    f->tbPrint->click();
    expectGolden("sales", "order_sales_recap_salesman", printed(f));
    // The page shows the print order afterwards.
    EXPECT_EQ(column(f->page(PerSales).dbGrid, "NAMA_KARYAWAN2"), QStringList({"ANI", "ANI", "BUDI"}));

    // Sales and returns under their headings, one numbered row per day and salesman.
    show(f, Daily);
    registerPage(f, Daily, "REKAP HARIAN ORDER PER SALES");
    dialogs->inputs = {{true, "TGL, NAMA_KARYAWAN"}};
    f->tbPrint->click();
    expectGolden("sales", "order_sales_recap_daily", printed(f));

    // The net-sales page has no report: List does nothing there.
    show(f, NetSales);
    dialogs->shown.clear();
    f->tbPrint->click();
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_EQ(printed(f), "");
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join("|").toStdString();
}

TEST_F(OrderSalesRecapTest, OrderTextIsAListOfTheListsColumns) {
    seed();
    TOrderSalesFrm *f = openRecaps();
    const QString baseSql = f->qB1->sqlText();
    registerPage(f, List, "DAFTAR SURAT JALAN");
    const struct {
        bool accepted; // the prompt's OK
        const char *text;
        const char *firstSlsman; // first row after the print; nullptr: refused, nothing sent
    } cases[] = {
        {true, "TGL, SLSMAN, NO_REG_OS", "ANI"},
        {true, "slsman desc, tgl", "BUDI"},
        {true, "TGL Asc,NO_REG_OS DESC", "ANI"},
        {true, "TGL; delete from order_sales", nullptr},
        {true, "TGL, (select 1)", nullptr},
        {true, "NAMA_BARU", nullptr},
        {true, "TGL ASC DESC", nullptr},
        {true, "TGL,,SLSMAN", nullptr},
        {true, "", nullptr},
        {false, "SLSMAN", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        dialogs->shown.clear();
        dialogs->inputs = {{c.accepted, c.text}};
        f->tbPrint->click();
        ASSERT_FALSE(dialogs->shown.empty());
        EXPECT_EQ(dialogs->shown.front().caption, "Order A-Z");
        const bool previewed = !printed(f).isEmpty();
        if (c.firstSlsman) {
            EXPECT_TRUE(previewed);
            EXPECT_EQ(f->qB1->value(0, "SLSMAN").toString(), c.firstSlsman);
            EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join("|").toStdString();
        } else {
            EXPECT_FALSE(previewed);
            EXPECT_EQ(f->qB1->sqlText(), baseSql);
            const QStringList refused = {"Maaf, tidak bisa diurutkan menurut " + QString(c.text) + " !"};
            EXPECT_EQ(dialogs->messages(), c.accepted ? refused : QStringList());
        }
        // Each refused text leaves the list as the last accepted print left it: start again.
        f->qB1->close();
        f->qB1->setSql(baseSql);
        f->qB1->open();
    }
    // An unregistered page is re-sorted, then refused.
    show(f, Daily);
    dialogs->shown.clear();
    dialogs->inputs = {{true, "NAMA_KARYAWAN DESC"}};
    f->tbPrint->click();
    EXPECT_EQ(dialogs->messages(), QStringList({"FORM belum terdaftar !"}));
    EXPECT_EQ(f->page(Daily).qB->value(0, "NAMA_KARYAWAN").toString(), "BUDI");
}

// Notes in rupiah and in dollars: the list print totals each currency on its own line and never
// adds dollars to rupiah.
TEST_F(OrderSalesRecapTest, ListPrintTotalsEachCurrencyApart) {
    seedTwoCurrencies();
    TOrderSalesFrm *f = openRecaps();
    registerPage(f, List, "DAFTAR SURAT JALAN");
    dialogs->inputs = {{true, "TGL, NO_REG_OS"}};
    f->tbPrint->click();
    const QString text = printed(f);
    const db::Result sums = admin().exec(
        "select mu, sum(nilai_tagihan), (select sum(nilai_tagihan) from order_sales) from order_sales"
        " group by mu order by mu");
    ASSERT_EQ(sums.rows(), 2);
    auto money = [](const QString &v) { return db::DisplayFormat::number(db::Decimal::fromString(v), "#,#;(#,#);-"); };
    EXPECT_TRUE(text.contains("\"TOTAL IDR\nTOTAL USD\"")) << text.toStdString();
    EXPECT_TRUE(text.contains('"' + money(sums.text(0, 1)) + '\n' + money(sums.text(1, 1)) + '"'))
        << text.toStdString();
    EXPECT_FALSE(text.contains('"' + money(sums.text(0, 2)) + '"')) << text.toStdString();
    EXPECT_TRUE(text.contains(money(sums.text(1, 1)))) << text.toStdString();
}

// Lines in rupiah and in dollars: footers of the line list and the recaps show a line per currency,
// recap rows keep the currencies apart, and the line list's print totals each currency on its own.
TEST_F(OrderSalesRecapTest, FootersRecapsAndLinePrintKeepEachCurrencyApart) {
    seedTwoCurrencies();
    TOrderSalesFrm *f = openRecaps();

    // Quantities add up whatever the currency.
    EXPECT_EQ(footer(f->page(List).dbGrid, "QTY_D"), "171");

    // Item and currency of each row, in any order.
    auto rows = [](ui::DBGrid *g) {
        const QStringList items = column(g, "KD_ITEM"), currencies = column(g, "MU");
        QStringList out;
        for (int i = 0; i < items.size() && i < currencies.size(); ++i) out << items[i] + " " + currencies[i];
        out.sort();
        return out;
    };
    const struct {
        Tab tab;
        QStringList rows;
    } pages[] = {{Lines, {"ITEM1 IDR", "ITEM1 IDR", "ITEM1 USD"}},
                 {PerItem, {"ITEM1 IDR", "ITEM1 USD"}},
                 {PerSales, {"ITEM1 IDR", "ITEM1 USD"}}};
    for (const auto &p : pages) {
        SCOPED_TRACE(p.tab);
        show(f, p.tab);
        ui::DBGrid *g = f->page(p.tab).dbGrid;
        EXPECT_EQ(rows(g), p.rows);
        EXPECT_EQ(footer(g, "SUB_TOTAL_GROSS"), "IDR 20.400.000\nUSD 3.500");
        EXPECT_EQ(footer(g, "TOTAL"), "IDR 20.400.000\nUSD 3.500");
        // The footer is as high as its lines.
        EXPECT_GE(g->findChild<QWidget *>("footer")->height(), 2 * g->verticalHeader()->defaultSectionSize());
    }

    // The daily and net-sales recaps keep the currencies apart too.
    for (const auto &[tab, field] : {std::pair{Daily, "NILAI_PENJUALAN_NET"}, {NetSales, "PENJUALAN_NET"}}) {
        SCOPED_TRACE(field);
        show(f, tab);
        EXPECT_EQ(footer(f->page(tab).dbGrid, field), "IDR 20.400.000\nUSD 3.500");
    }

    // A filter down to one currency shows its plain sum on one line.
    show(f, Lines);
    filter(f, [](app::TFilterFrm &d) {
        d.dbcField->setCurrentIndex(d.dbcField->findText("NAMA_OUTLET2"));
        d.vOperand->setText("=");
        d.ECari->setText("TOKO B");
    });
    ui::DBGrid *lines = f->page(Lines).dbGrid;
    EXPECT_EQ(footer(lines, "SUB_TOTAL_GROSS"), "3.500");
    EXPECT_LT(lines->findChild<QWidget *>("footer")->height(), 2 * lines->verticalHeader()->defaultSectionSize());

    show(f, PerItem);
    registerPage(f, PerItem, "REKAP PER ITEM");
    f->tbPrint->click();
    const QString text = printed(f);
    EXPECT_TRUE(text.contains("\"TOTAL IDR\nTOTAL USD\"")) << text.toStdString();
    EXPECT_TRUE(text.contains("\"20.400.000\n3.500\"")) << text.toStdString();
    EXPECT_FALSE(text.contains("20.403.500")) << text.toStdString();
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join("|").toStdString();
}

} // namespace
} // namespace kalvora::test
