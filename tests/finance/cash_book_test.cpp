// The cash book and the cash flow of one account: whole days at both ends of the period in the
// list, the summary, the cash flow and the export alike; the cash flow's rows in order; the
// export shown until Refresh.
#include "FinanceFixture.h"
#include "finance/BuktiBayarFrm.h"
#include "platform/ui/Lookup.h"
#include "finance/CashBook.h"

#include <QCheckBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

namespace kalvora::test {
namespace {

using finance::CashBook;
using finance::TBuktiBayarFrm;

class CashBookTest : public FinanceTest {
protected:
    void SetUp() override {
        FinanceTest::SetUp();
        admin().exec("insert into daftar_perkiraan (kd_perk, nama_perkiraan, isdetail) values ('31', 'MODAL', '1')");
        postedVoucher(admin(), "2026-02-28 10:00:00", "LL MASUK", "TUNAI", "1113", "31", 100000);
        postedVoucher(admin(), "2026-03-15 09:00:00", "LL KELUAR", "TUNAI", "1113", "5320", 30000);
        postedVoucher(admin(), "2026-03-20 00:00:00", "LL MASUK", "TUNAI", "1113", "5321", 12000);
        postedVoucher(admin(), "2026-03-31 23:59:59", "LL MASUK", "TUNAI", "1113", "5321", 5000);
        postedVoucher(admin(), "2026-04-01 00:00:00", "LL MASUK", "TUNAI", "1113", "5321", 7000);
        // Another account's lines never show.
        postedVoucher(admin(), "2026-03-16 00:00:00", "LL KELUAR", "TUNAI", "1111", "5320", 999);
    }

    // Shows a page whose filter dialog comes up at once, answering it with March 2026.
    void showPage(TBuktiBayarFrm *f, int tab, int dateColumn) {
        QTimer::singleShot(0, [dateColumn] {
            app::TFilterFrm &d = app::FilterFrm();
            d.setDateIndex(dateColumn);
            d.VTglAwal->setDate(QDate(2026, 3, 1));
            d.vTglAkhir->setDate(QDate(2026, 3, 31));
            d.btnRefresh->click();
        });
        f->PageControl1->setCurrentIndex(tab);
    }

    TBuktiBayarFrm *openBank() {
        auto *f = open<TBuktiBayarFrm>("KasBesar1");
        if (!f) return nullptr;
        f->lcdPerk2->setCurrentIndex(1); // 1113
        emit f->lcdPerk2->activated(1);
        return f;
    }
};

TEST_F(CashBookTest, EndDayToItsLastSecondInEveryView) {
    TBuktiBayarFrm *f = openBank();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->lcdPerk2->currentText(), "1113");
    CashBook *c = f->cashBook;
    for (int dateColumn : {1, 0}) { // TGL, then no date column: the period's own bounds
        SCOPED_TRACE(dateColumn);
        showPage(f, CashBook::BukuKasTab, dateColumn);
        ui::DBGrid *grid = f->page(CashBook::BukuKasTab).dbGrid;
        EXPECT_EQ(column(grid, "KD_PERK2"), QStringList({"5320", "5321", "5321"}));
        EXPECT_EQ(column(grid, "DEBET"), QStringList({"-", "12.000", "5.000"}));
        EXPECT_EQ(grid->footerText("DEBET"), "17.000");
        EXPECT_EQ(grid->footerText("KREDIT"), "30.000");
        EXPECT_EQ(f->pLeft2->text(), "3");
        EXPECT_EQ(QStringList({c->lKode->text(), c->lNama->text(), c->lAwal->text(), c->lDebet->text(),
                               c->lKredit->text(), c->lAkhir->text()}),
                  QStringList({"1113", "BANK BCA", "100.000", "17.000", "30.000", "87.000"}));
        f->PageControl1->setCurrentIndex(0);
    }

    // The cash flow: balances around the net movement per contra account, largest debit first.
    showPage(f, CashBook::CashFlowTab, 1);
    ui::DBGrid *flow = f->page(CashBook::CashFlowTab).dbGrid;
    EXPECT_EQ(column(flow, "KETERANGAN"),
              QStringList({"SALDO AWAL BANK BCA", "", "BIAYA LISTRIK", "BIAYA ATK", "MUTASI", "", "SALDO AKHIR"}));
    EXPECT_EQ(column(flow, "KD_PERK"), QStringList({"", "", "5321", "5320", "", "", ""}));
    EXPECT_EQ(column(flow, "DEBET"), QStringList({"100.000", "", "17.000", "-", "17.000", "", "87.000"}));
    EXPECT_EQ(column(flow, "KREDIT"), QStringList({"", "", "-", "30.000", "30.000", "", ""}));
    EXPECT_EQ(c->lKode3->text(), "1113");

    // A new period confirmed here is only kept: the figures change at Refresh.
    QTimer::singleShot(0, [] {
        app::TFilterFrm &d = app::FilterFrm();
        d.VTglAwal->setDate(QDate(2026, 4, 1));
        d.vTglAkhir->setDate(QDate(2026, 4, 30));
        d.btnRefresh->click();
    });
    f->tbFilter->click();
    EXPECT_EQ(column(flow, "DEBET").first(), "100.000");
    f->tbRefreshClick();
    EXPECT_EQ(column(flow, "DEBET"), QStringList({"87.000", "", "7.000", "7.000", "", "94.000"}));
}

TEST_F(CashBookTest, ExportFramesTheCashBookAndTheGridShowsItUntilRefresh) {
    TBuktiBayarFrm *f = openBank();
    ASSERT_NE(f, nullptr);
    showPage(f, CashBook::BukuKasTab, 1);
    ui::DBGrid *grid = f->page(CashBook::BukuKasTab).dbGrid;
    ASSERT_EQ(column(grid, "KD_PERK2").size(), 3);
    QTemporaryDir dir;
    dialogs->fileNames = {dir.filePath("Buku Kas.XLK")};
    dialogs->shown.clear();
    f->tbExport->click();
    EXPECT_EQ(dialogs->messages(), QStringList({"Simpan Sukses !"}));
    EXPECT_TRUE(QFile::exists(dir.filePath("Buku Kas.XLK")));
    EXPECT_EQ(column(grid, "KETERANGAN"),
              QStringList({"SALDO AWAL", "", "BUKTI LL KELUAR Pelunasan", "BUKTI LL MASUK Pelunasan",
                           "BUKTI LL MASUK Pelunasan", "MUTASI", "", "SALDO AKHIR"}));
    EXPECT_EQ(column(grid, "DEBET"),
              QStringList({"100.000", "", "-", "12.000", "5.000", "17.000", "", "87.000"}));
    f->tbRefreshClick();
    EXPECT_EQ(column(grid, "KD_PERK2"), QStringList({"5320", "5321", "5321"}));
}

} // namespace
} // namespace kalvora::test
