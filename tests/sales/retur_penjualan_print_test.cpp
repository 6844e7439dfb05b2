// The sales return's recap pages over the form's period, and the printed return as the user sees it.
#include "ReturPenjualanFixture.h"

#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"
#include "sales/ReturPenjualanSlip.h"
#include "support/Golden.h"

namespace kalvora::test {
namespace {

using sales::TReturPenjualanFrm;

enum Tab { PerItem = 3, PerSales = 4, PerOutlet = 5, PerCluster = 6, Daily = 7 };

class ReturPenjualanPrintTest : public ReturPenjualanFixture {
protected:
    QString posted(const QString &outlet, const QList<std::tuple<QString, int, int>> &lines, const QString &tgl) {
        const QString key = stored(outlet, lines, tgl);
        admin().exec("update retur_penjualan set ispost = '1' where no_reg_os = $1::numeric", {key});
        return key;
    }

    // The laid-out pages of the preview opened by the form, with the print stamp masked.
    QString previewed(TReturPenjualanFrm *f, int *pageCount = nullptr) {
        auto *preview = f->findChild<report::ReportPreview *>();
        if (!preview) return "no preview: " + messages();
        QString text = preview->pages().toText();
        if (pageCount) *pageCount = int(preview->pages().pages.size());
        delete preview;
        return text.replace(dm->qDateTime.text("VPRINT"), "<VPRINT>");
    }
};

TEST_F(ReturPenjualanPrintTest, RecapsCountPostedReturnsOfThePeriodOneRowPerItemAndPrice) {
    posted("C0001", {{"R01", 10, 10000}, {"R01", 2, 12000}}, "2026-12-10 00:00:00");
    posted("C0500", {{"R01", 5, 10000}}, "2026-12-11 23:59:59");
    posted("C0500", {{"R01", 7, 10000}}, "2026-12-12 00:00:00"); // after the period
    stored("C0001", {{"R01", 9, 10000}}, "2026-12-11");           // open
    TReturPenjualanFrm *f = openForm();
    f->PeriodStart = QDateTime(QDate(2026, 12, 10), QTime(15, 0));
    f->PeriodEnd = QDateTime(QDate(2026, 12, 11), QTime(8, 0));
    for (int tab = PerItem; tab <= Daily; ++tab)
        EXPECT_TRUE(f->PageControl1->isTabVisible(tab)) << tab;

    f->PageControl1->setCurrentIndex(PerItem);
    f->tbRefresh->click();
    ASSERT_EQ(f->page(PerItem).qB->recordCount(), 2) << messages().toStdString();
    ASSERT_TRUE(f->page(PerItem).qB->locate("HRG_D", "10000"));
    EXPECT_EQ(f->page(PerItem).qB->text("QTY_D"), "15");
    ASSERT_TRUE(f->page(PerItem).qB->locate("HRG_D", "12000"));
    EXPECT_EQ(f->page(PerItem).qB->text("QTY_D"), "2");
    EXPECT_EQ(f->page(PerItem).dbGrid->footerText("SUB_TOTAL_GROSS"), "174.000");
    EXPECT_EQ(f->pLeft2->text(), "2");

    // Per outlet: each outlet's rows of the item at its prices.
    f->PageControl1->setCurrentIndex(PerOutlet);
    f->tbRefresh->click();
    QStringList outlets = column(f->page(PerOutlet).dbGrid, "NAMA_OUTLET2");
    outlets.sort();
    EXPECT_EQ(outlets, QStringList({"C0001 - PT NUSA WARNA", "C0001 - PT NUSA WARNA", "C0500 - CV RAJA BUSANA"}));

    // The daily summary shows every day of posted returns.
    f->PageControl1->setCurrentIndex(Daily);
    f->tbRefresh->click();
    EXPECT_EQ(f->page(Daily).qB->recordCount(), 3);
    EXPECT_EQ(f->pLeft2->text(), "3");

    // The per-outlet List report prints under the registry row the migrations add.
    f->PageControl1->setCurrentIndex(PerOutlet);
    f->tbPrint->click();
    const QString text = previewed(f);
    EXPECT_TRUE(text.contains("REKAP PER OUTLET")) << text.toStdString();
    EXPECT_TRUE(text.contains("10 Des 2026 s/d 11 Des 2026") || text.contains("10 Dec 2026 s/d 11 Dec 2026"))
        << text.toStdString();
    // The daily summary prints nothing.
    f->PageControl1->setCurrentIndex(Daily);
    f->tbPrint->click();
    EXPECT_EQ(f->findChild<report::ReportPreview *>(), nullptr);
    EXPECT_EQ(messages(), "");
}

TEST_F(ReturPenjualanPrintTest, PrintedReturnHoldsTenLinesOnItsFirstPageWhenLonger) {
    admin().exec("update daftar_transaksi set ttd11 = 'Dibuat oleh,', ttd12 = 'YULIA', ttd13 = 'Admin',"
                 " ttd21 = 'Gudang,', ttd41 = 'Outlet,', distribusi = 'Putih: Outlet - Merah: Arsip'"
                 " where nama_form = 'ReturPenjualanFrm/ RETUR PENJUALAN'");
    TReturPenjualanFrm *f = openForm();
    const struct {
        int lines, pages;
        const char *golden;
    } cases[] = {{10, 1, "retur_penjualan_slip_10"}, {11, 2, "retur_penjualan_slip_11"},
                 {25, 3, "retur_penjualan_slip_25"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.golden);
        QList<std::tuple<QString, int, int>> lines;
        for (int i = 0; i < c.lines; ++i)
            lines << std::tuple{QString(i % 2 ? "R0200" : "R01"), 1 + i, 10000};
        const QString key = stored("C0001", lines);
        admin().exec("update retur_penjualan_d set disc_reg_psn = 5, disc_x_rp = 100 where no_reg_os = $1::numeric",
                     {key});
        admin().exec("update retur_penjualan set ispost = '1', bayar = 1000, keterangan = 'Barang cacat jahitan'"
                     " where no_reg_os = $1::numeric",
                     {key});
        // Keys differ run by run: the golden text shows a fixed one.
        showDocument(f, key);
        f->tbPrint->click();
        int pages = 0;
        const QString text = previewed(f, &pages).replace(key, "<NO_REG_OS>");
        EXPECT_EQ(pages, c.pages);
        // The first page's last line number: 10 whenever the return is longer.
        const QString firstPage = text.section("page 2 of", 0, 0);
        EXPECT_EQ(firstPage.contains("\"" + QString::number(qMin(c.lines, 10)) + "\""), true);
        EXPECT_EQ(firstPage.contains("\"11\""), false);
        expectGolden("sales", c.golden, text);
    }

    // An open return is not printed.
    const QString open = stored("C0001", {{"R01", 1, 10000}});
    showDocument(f, open);
    dialogs->shown.clear();
    f->tbPrint->click();
    EXPECT_EQ(messages(), "Bisa di-PRINT jika bukti sudah ter-POSTING !");
    EXPECT_EQ(f->findChild<report::ReportPreview *>(), nullptr);
}

} // namespace
} // namespace kalvora::test
