// The delivery note's slips: layout, quantity totals and words, the print log of the invoice slip,
// the posted-only rule of the entry page and the print of every posted document listed.
#include "SalesFixture.h"
#include "app/templates/BrowseFixture.h"
#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DBEditors.h"
#include "sales/OrderSalesFrm.h"
#include "sales/OrderSalesSlip.h"
#include "support/Golden.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

namespace kalvora::test {
namespace {

using report::ReportPreview;
using sales::TOrderSalesFrm;

// One line of a document: quantities invoiced (A, D) and delivered (A, T, D), the line amount.
struct Line {
    int a = 0, d = 0, aSj = 0, tSj = 0, dSj = 0;
    int subTotal = 0;
};

class OrderSalesPrintTest : public BrowseTest {
protected:
    void SetUp() override {
        BrowseTest::SetUp();
        admin().exec(
            "insert into daftar_transaksi (nama_form, kd_form, judul_laporan, ttd11, ttd12, ttd13,"
            " ttd21, ttd22, ttd31, ttd41, ttd51, ttd53, ttd61, ttd62, ttd63, ttd71, ttd73, distribusi)"
            " values ('OrderSalesFrm/ SURAT JALAN', '180', 'SURAT JALAN', 'Dibuat oleh,', 'YULIA', 'Admin',"
            " 'Gudang,', 'BUDI', 'Sopir,', 'Satpam,', 'Penerima,', 'Pembeli', 'Hormat kami,', 'ANDI',"
            " 'Kepala Pemasaran', 'Penerima,', 'Pembeli', 'Putih: Pembeli - Merah: Arsip')"
            " on conflict (nama_form) do update set ttd11 = excluded.ttd11, ttd12 = excluded.ttd12,"
            " ttd13 = excluded.ttd13, ttd21 = excluded.ttd21, ttd22 = excluded.ttd22,"
            " ttd31 = excluded.ttd31, ttd41 = excluded.ttd41, ttd51 = excluded.ttd51,"
            " ttd53 = excluded.ttd53, ttd61 = excluded.ttd61, ttd62 = excluded.ttd62,"
            " ttd63 = excluded.ttd63, ttd71 = excluded.ttd71, ttd73 = excluded.ttd73,"
            " distribusi = excluded.distribusi");
        previous = ReportPreview::setPrintSetup([this](QPrinter &p, QWidget *) {
            ++printerChoices;
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(output);
            return true;
        });
    }
    void TearDown() override {
        ReportPreview::setPrintSetup(previous);
        BrowseTest::TearDown();
    }

    TOrderSalesFrm *openForm(const QString &flags = All) {
        TOrderSalesFrm *f = open<TOrderSalesFrm>("OrderSales1", flags);
        EXPECT_NE(f, nullptr);
        return f;
    }

    // A document with key 17210000nn and its lines; the invoice total is the lines' sum.
    QString document(int n, const QList<Line> &lines, const QString &ispost = "1", const QString &mu = "IDR",
                     const QString &tagihan = "1500000") {
        const QString key = QString::number(1721000000 + n);
        // Written as they stand after posting, without the server's posting rules.
        admin().exec("set session_replication_role = replica");
        admin().exec(
            "insert into order_sales (no_reg_os, kd_form, tgl, no_bukti, ispost, kd_depo, nama_outlet,"
            " alamat, kota, nama_outlet2, alamat2, kota2, no_reff, nik, mu, ppn10, nilai_faktur,"
            " nilai_tagihan, keterangan) values ($1::numeric, '180', timestamp '2017-10-15',"
            " '180/1710/' || lpad($2, 5, '0'), $3, '01', 'TOKO MAJU JAYA', 'JL. PASAR BARU 5',"
            " 'BANDUNG', 'GUDANG MAJU', 'JL. INDUSTRI 7 KAWASAN CIMAREME BLOK C NOMOR 12 RT 03 RW 07',"
            " 'CIMAHI', 'KTR-2017-01', 'S001', $4, 150000, $5::numeric, $5::numeric, 'Lunas 30 hari')",
            {key, QString::number(n), ispost, mu, tagihan});
        int i = 0;
        for (const Line &l : lines) {
            ++i;
            admin().exec(
                "insert into order_sales_d (no_reg_os, kd_item, no_serial, keterangan, kd_produksi, color,"
                " sat_a, sat_t, sat_d, qty_a, qty_t, qty_d, qty_a_sj, qty_t_sj, qty_d_sj, hrg_a, hrg_d,"
                " ppn, sub_total) values ($1::numeric, 'KA' || $2, 'ST-' || $2, 'KAOS POLOS ' || $2,"
                " 'PO-' || $2, 'MERAH', 'BOX', 'LSN', 'PSG', $3::numeric, 0, $4::numeric, $5::numeric,"
                " $6::numeric, $7::numeric, 600000, 50000, 'EXC', $8::numeric)",
                {key, QString::number(i), l.a, l.d, l.aSj, l.tSj, l.dSj, l.subTotal});
        }
        admin().exec("set session_replication_role = origin");
        return key;
    }

    // The slip a print button previews for the document shown, as the user sees it; the preview is closed.
    QString slipText(TOrderSalesFrm *f, QToolButton *button, int *pageCount = nullptr) {
        button->click();
        auto *preview = f->findChild<ReportPreview *>();
        if (!preview) return "no preview: " + dialogs->messages().join("|");
        QString text = preview->pages().toText();
        if (pageCount) *pageCount = int(preview->pages().pages.size());
        closePreview(preview);
        // The print stamp carries the user and the server's time.
        return text.replace(dm->qDateTime.text("VPRINT"), "<VPRINT>");
    }

    static void closePreview(ReportPreview *preview) {
        preview->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    int logged(const QString &key) {
        return admin()
            .exec("select count(*) from print_table where no_reg_os = $1::numeric", {key})
            .text(0, 0)
            .toInt();
    }

    QTemporaryDir dir;
    QString output = dir.filePath("slip.pdf"); // where the chosen printer writes
    int printerChoices = 0;
    ReportPreview::PrintSetup previous;
};

TEST_F(OrderSalesPrintTest, SlipsAsTheUserSeesThem) {
    const QString small = document(1, {{.a = 2, .d = 5, .aSj = 2, .dSj = 5, .subTotal = 1250000},
                                       {.d = 3, .dSj = 3, .subTotal = 150000}});
    QList<Line> many;
    for (int i = 0; i < 25; ++i)
        many << Line{.d = 10, .subTotal = 500000};
    const QString large = document(2, many);
    TOrderSalesFrm *f = openForm();
    EXPECT_EQ(f->tbPrint12->text(), "Surat Jalan");
    EXPECT_EQ(f->tbPrint13->text(), "Faktur");

    const struct {
        QString key;
        QToolButton *button;
        const char *golden;
        int pages;
    } cases[] = {
        {small, f->tbPrint12, "order_sales_slip_delivery_small", 1},
        {small, f->tbPrint13, "order_sales_slip_invoice_small", 1},
        {large, f->tbPrint12, "order_sales_slip_delivery_long", 2},
        {large, f->tbPrint13, "order_sales_slip_invoice_long", 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.golden);
        showDocument(f, c.key);
        int pages = 0;
        const QString text = slipText(f, c.button, &pages);
        EXPECT_EQ(pages, c.pages);
        EXPECT_TRUE(text.contains("\"Hal : " + QString::number(c.pages) + "\"")) << text.toStdString();
        expectGolden("sales", c.golden, text);
    }

    // On paper a long slip keeps every page.
    f->tbPrint13->click();
    auto *preview = f->findChild<ReportPreview *>();
    ASSERT_NE(preview, nullptr);
    preview->printButton()->click();
    closePreview(preview);
    QFile pdf(dir.filePath("slip.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray data = pdf.readAll();
    EXPECT_EQ(data.count("/Type /Page\n") + data.count("/Type /Page\r") + data.count("/Type /Page "), 2);

    // The delivery slip draws the document key as a Code 39 symbol into its switched-off picture.
    auto *slip = f->findChild<sales::TOrderSalesSlip *>();
    ASSERT_NE(slip, nullptr);
    EXPECT_EQ(slip->Barcode1.text, large);
    EXPECT_EQ(slip->Barcode1.pattern().modules().size(), 155);
    EXPECT_FALSE(slip->QRImage1->enabled);
    EXPECT_EQ(slip->QRImage1->canvas, slip->Barcode1.bars());
}

TEST_F(OrderSalesPrintTest, QuantityTotalsAndAmountInWords) {
    const struct {
        QList<Line> lines;
        QString mu, tagihan;
        QString invoiceQty, deliveryQty, words;
    } cases[] = {
        {{{.a = 2, .d = 3}, {.d = 2}},
         "IDR",
         "1500000",
         "2 A 5 D",
         "5",
         "#Satu Juta Lima Ratus Ribu Rupiah#"},
        {{{.d = 2}, {.d = 3}}, "EUR", "2000", "5 PCS", "5", "#Dua Ribu Rupiah#"},
        {{{.d = 12, .aSj = 1, .dSj = 3}},
         "USD",
         "1250.5",
         "12 PCS",
         "1 A 3 D 12 D",
         "#One Thousand Two Hundred and Fifty Point Five US Dollar#"},
        {{{.tSj = 4}}, "IDR", "0", "", "4 T", "#Nol Rupiah#"},
    };
    for (int i = 0; i < int(std::size(cases)); ++i)
        document(10 + i, cases[i].lines, "1", cases[i].mu, cases[i].tagihan);
    TOrderSalesFrm *f = openForm();
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const auto &c = cases[i];
        SCOPED_TRACE(c.words.toStdString());
        showDocument(f, QString::number(1721000010 + i));
        const QString invoice = slipText(f, f->tbPrint13);
        EXPECT_TRUE(invoice.contains(" \"" + c.words + "\"\n")) << invoice.toStdString();
        if (!c.invoiceQty.isEmpty()) {
            EXPECT_TRUE(invoice.contains(" \"" + c.invoiceQty + "\"\n")) << invoice.toStdString();
        }
        EXPECT_TRUE(slipText(f, f->tbPrint12).contains(" \"" + c.deliveryQty + "\"\n"));
    }
}

TEST_F(OrderSalesPrintTest, PrintLogCountsOnlyInvoicesThatReachAPrinter) {
    const QString first = document(1, {{.d = 5, .subTotal = 100}});
    const QString second = document(2, {{.d = 1, .subTotal = 100}});
    TOrderSalesFrm *f = openForm();
    showDocument(f, first);
    EXPECT_EQ(f->DBText25->text(), "1");

    // Previews alone, and the delivery slip even on paper, log nothing.
    f->tbPrint13->click();
    auto *invoice = f->findChild<ReportPreview *>();
    ASSERT_NE(invoice, nullptr);
    EXPECT_EQ(logged(first), 0);
    closePreview(invoice);
    f->tbPrint12->click();
    auto *delivery = f->findChild<ReportPreview *>();
    ASSERT_NE(delivery, nullptr);
    delivery->printButton()->click();
    EXPECT_EQ(printerChoices, 1);
    EXPECT_TRUE(QFile::exists(dir.filePath("slip.pdf")));
    closePreview(delivery);
    EXPECT_EQ(logged(first), 0);

    // Twice on paper from one preview; the copy number follows at the next show of the entry page.
    f->tbPrint13->click();
    invoice = f->findChild<ReportPreview *>();
    ASSERT_NE(invoice, nullptr);
    invoice->printButton()->click();
    invoice->printButton()->click();
    EXPECT_EQ(logged(first), 2);
    EXPECT_EQ(f->DBText25->text(), "1");
    // A preview left open logs the document it shows, whatever the entry page shows meanwhile.
    showDocument(f, second);
    invoice->printButton()->click();
    closePreview(invoice);
    EXPECT_EQ(logged(first), 3);
    EXPECT_EQ(logged(second), 0);
    showDocument(f, first);
    EXPECT_EQ(f->DBText25->text(), "4");
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join("|").toStdString();
}

TEST_F(OrderSalesPrintTest, EntryPagePrintsOnlyPostedDocumentsOfARegisteredForm) {
    const QString open = document(1, {{.d = 5}}, "0");
    const QString posted = document(2, {{.d = 5}});
    TOrderSalesFrm *f = openForm();
    const QString notPosted = "Bisa di-PRINT jika bukti sudah ter-POSTING !";
    const QList<QToolButton *> buttons = {f->tbPrint11, f->tbPrint12, f->tbPrint13, f->tbPrint14};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        showDocument(f, open);
        dialogs->shown.clear();
        // The hidden buttons are reached through their handler only.
        f->tbPrintSlipClick(i);
        EXPECT_EQ(dialogs->messages(), QStringList({notPosted}));
        EXPECT_EQ(f->findChild<ReportPreview *>(), nullptr);
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(buttons[j]->isChecked(), i == j);
    }
    // An open document being edited: the same refusal, and the edit is kept.
    f->qBMaster->edit();
    f->qBMaster->setValue("KETERANGAN", "belum selesai");
    dialogs->shown.clear();
    EXPECT_EQ(slipText(f, f->tbPrint13), "no preview: " + notPosted);
    EXPECT_EQ(f->qBMaster->text("KETERANGAN"), "belum selesai");
    f->qBMaster->cancel();

    // The hidden "Order" and "Pack List" print the invoice slip like "Faktur".
    showDocument(f, posted);
    EXPECT_FALSE(f->tbPrint11->isVisible());
    EXPECT_FALSE(f->tbPrint14->isVisible());
    for (int i : {0, 3}) {
        f->tbPrintSlipClick(i);
        auto *preview = f->findChild<ReportPreview *>();
        ASSERT_NE(preview, nullptr) << i;
        EXPECT_TRUE(preview->pages().toText().contains("\"SALES INVOICE\"")) << i;
        closePreview(preview);
    }

    // Without the registry row neither page prints.
    admin().exec("delete from daftar_transaksi where nama_form = 'OrderSalesFrm/ SURAT JALAN'");
    dialogs->shown.clear();
    EXPECT_EQ(slipText(f, f->tbPrint13), "no preview: FORM belum terdaftar !");
    f->PageControl1->setCurrentIndex(0);
    dialogs->shown.clear();
    f->tbPrint13->click();
    EXPECT_EQ(dialogs->messages(), QStringList({"Print 2 Bukti?", "FORM belum terdaftar !"}));
    EXPECT_EQ(printerChoices, 0);
    EXPECT_EQ(logged(posted), 0);
}

TEST_F(OrderSalesPrintTest, ListPagePrintsEveryPostedDocumentListed) {
    QStringList posted;
    for (int n = 1; n <= 5; ++n) {
        const QString key = document(n, {{.d = n, .subTotal = 100}}, n % 2 ? "1" : "0");
        if (n % 2) posted << key;
    }
    TOrderSalesFrm *f = openForm();
    ASSERT_EQ(f->PageControl1->currentIndex(), 0);

    // No: nothing happens.
    dialogs->questionAnswers = {false};
    f->tbPrint13->click();
    EXPECT_EQ(dialogs->messages(), QStringList({"Print 5 Bukti?"}));
    EXPECT_EQ(printerChoices, 0);

    QStringList listed; // the posted documents in the list's order
    for (int r = 0; r < f->qB1->recordCount(); ++r)
        if (f->qB1->value(r, "ISPOST").toString() == "1")
            listed << f->qB1->text(r, f->qB1->fieldIndex("NO_REG_OS"));
    ASSERT_EQ(listed.size(), 3);

    // A printer that fails stops the run at its first slip, which is not logged.
    output = dir.filePath("tidak/ada/slip.pdf");
    dialogs->shown.clear();
    dialogs->questionAnswers = {true};
    f->tbPrint13->click();
    const QString first =
        admin()
            .exec("select no_bukti from order_sales where no_reg_os = $1::numeric", {listed[0]})
            .text(0, 0);
    EXPECT_EQ(dialogs->messages(),
              QStringList({"Print 5 Bukti?", "Bukti " + first + " gagal di-PRINT, periksa printer !"}));
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(logged(QString::number(1721000000 + n)), 0) << n;

    output = dir.filePath("slip.pdf");
    dialogs->shown.clear();
    dialogs->questionAnswers = {true};
    f->tbPrint13->click();
    EXPECT_EQ(dialogs->messages(), QStringList({"Print 5 Bukti?"}));
    EXPECT_EQ(printerChoices, 2); // one printer for each run, no preview
    EXPECT_EQ(f->findChild<ReportPreview *>(), nullptr);
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(logged(QString::number(1721000000 + n)), n % 2 ? 1 : 0) << n;

    // The entry page holds the last posted document of the list.
    const QString last = listed.last();
    EXPECT_EQ(f->CurrentKey.toString(), last);
    EXPECT_EQ(f->qBMaster->text("NO_REG_OS"), last);
    EXPECT_TRUE(QFile::exists(dir.filePath("slip.pdf")));
}

// Printing the listed documents reads their headers with one statement and all their lines with one
// more, whatever their number, and lays each slip out as the entry page shows it: counted by the
// server's scans of the two tables.
TEST_F(OrderSalesPrintTest, ListPagePrintReadsAllDocumentsAtOnce) {
    QList<Line> many;
    for (int i = 0; i < 25; ++i)
        many << Line{.d = 10, .subTotal = 500000};
    document(1, {{.a = 2, .d = 5, .aSj = 2, .dSj = 5, .subTotal = 1250000},
                 {.d = 3, .dSj = 3, .subTotal = 150000}});
    document(2, many);
    document(3, {});
    for (int n = 4; n <= 5; ++n)
        document(n, {{.d = n, .subTotal = 100 * n}, {.a = 1, .subTotal = 7}}, "1", n == 4 ? "USD" : "IDR");
    // Scans reach the statistics when each connection flushes them, outside a transaction.
    auto scans = [&] {
        for (db::Session *s : {&dm->OS, &admin()}) s->exec("select pg_stat_force_next_flush()");
        admin().exec("select pg_stat_clear_snapshot()");
        const db::Result r =
            admin().exec("select relname, seq_scan + coalesce(idx_scan, 0) from pg_stat_user_tables"
                         " where relname in ('order_sales', 'order_sales_d') order by relname");
        return std::pair{r.text(0, 1).toInt(), r.text(1, 1).toInt()};
    };
    // What each slip sent to the printer laid out, by document, captured as it is logged.
    QMap<QString, QString> printed;
    // The scans of the two tables while the form opens, prints the listed documents or not, and closes.
    auto session = [&](bool print) {
        TOrderSalesFrm *f = openForm();
        const auto before = scans();
        if (print) {
            auto *slip = f->findChild<sales::TOrderSalesSlip *>();
            const auto log = slip->qrBukti->afterPrint;
            slip->qrBukti->afterPrint = [&] {
                printed[slip->data().header.query()->text("NO_REG_OS")] =
                    slip->qrBukti->prepare().toText().replace(dm->qDateTime.text("VPRINT"), "<VPRINT>");
                log();
            };
            dialogs->questionAnswers = {true};
            dialogs->shown.clear();
            f->tbPrint13->click();
            slip->qrBukti->afterPrint = log;
            EXPECT_EQ(dialogs->messages(), QStringList({"Print 5 Bukti?"}));
        }
        closeForm(f);
        const auto after = scans();
        return std::pair{after.first - before.first, after.second - before.second};
    };
    // Statistics as the server keeps them: a few lines are read by one sequential scan (an index scan
    // over an array of keys counts one scan per key on this server).
    admin().exec("analyze order_sales, order_sales_d");
    const auto idle = session(false);
    auto posted = [&](const QString &ispost) {
        admin().exec("set session_replication_role = replica");
        admin().exec("update order_sales set ispost = $1 where no_reg_os < 1721000005", {ispost});
        admin().exec("set session_replication_role = origin");
    };
    posted("0");
    const auto one = session(true);
    posted("1");
    const auto five = session(true);
    // Five documents cost what one costs: the headers with one statement, the lines with one more,
    // then the entry page showing the last document.
    EXPECT_EQ(five, one);
    EXPECT_EQ(five.first - idle.first, 2);
    EXPECT_LE(five.second - idle.second, 3); // and the entry page's lines, which follow its header

    ASSERT_EQ(printed.size(), 5);
    expectGolden("sales", "order_sales_slip_invoice_small", printed.value("1721000001"));
    expectGolden("sales", "order_sales_slip_invoice_long", printed.value("1721000002"));
    TOrderSalesFrm *f = openForm();
    for (int n = 1; n <= 5; ++n) {
        const QString key = QString::number(1721000000 + n);
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(logged(key), n == 5 ? 2 : 1);
        showDocument(f, key);
        EXPECT_EQ(printed.value(key), slipText(f, f->tbPrint13));
    }
}

TEST_F(OrderSalesPrintTest, PrintButtonsFollowThePrintRight) {
    for (const QString flags : {"++++++++++", "++++++++-+"}) {
        TOrderSalesFrm *f = openForm(flags);
        f->grab();
        for (QToolButton *b : {f->tbPrint11, f->tbPrint12, f->tbPrint13})
            EXPECT_EQ(b->isEnabled(), flags[8] == '+') << flags.toStdString();
        closeForm(f);
    }
}

} // namespace
} // namespace kalvora::test
