// The "Info Stok" tab beside the lines of the purchase and stock documents: the stock of each
// active item at the chosen location and day split into the item's units, the counter where the
// form counts it, and "Export" writing the document's lines.
#include "StockFixture.h"
#include "app/DMFrm.h"
#include "app/templates/StockInfoTab.h"
#include "purchasing/PIBFrm.h"
#include "purchasing/PembelianBase.h"
#include "purchasing/POFrm.h"
#include "purchasing/ReturPembelianFrm.h"
#include "stock/PindahLokasiFrm.h"
#include "platform/ui/Lookup.h"
#include "stock/RemovalBase.h"

#include <QLabel>
#include <QPushButton>

namespace kalvora::test {
namespace {

class StockInfoTabTest : public StockTest {};

TEST_F(StockInfoTabTest, StockPerItemInItsUnitsOnEveryDocument) {
    // 120 metres of cloth at the raw-material store by the 1st; 500 more after the chosen day, and
    // 80 at another location: neither counts.
    admin().exec("insert into kartu_stok_sales (sumber, no_reg_bukti, tgl, kd_depo, kd_lokasi, kd_item, qty_x,"
                 " qty_y) values ('uji', 0, timestamp '2026-12-01 08:00:00', '01', '5', '50001', 120, 24),"
                 " ('uji', 0, timestamp '2026-12-11 00:00:00', '01', '5', '50001', 500, 100),"
                 " ('uji', 0, timestamp '2026-12-01 08:00:00', '01', '61', '50001', 80, 16)");
    using Stock = app::StockInfoTab *(*)(app::TTransaksiFrm *);
    const struct {
        const char *menuItem;
        Stock stock;
        bool counts;
        const char *noStock; // the buttons' quantities: nothing on the ledger
    } cases[] = {
        {"PO1", [](app::TTransaksiFrm *f) { return static_cast<purchasing::TPOFrm *>(f)->stock; }, true, "-"},
        {"PIB1", [](app::TTransaksiFrm *f) { return static_cast<purchasing::TPIBFrm *>(f)->stock; }, false, "-"},
        {"Faktur1", [](app::TTransaksiFrm *f) { return static_cast<purchasing::TPembelianBaseFrm *>(f)->stock; },
         false, "-"},
        {"Retur1", [](app::TTransaksiFrm *f) { return static_cast<purchasing::TReturPembelianFrm *>(f)->stock; },
         true, "-"},
        {"PindahLokasi1", [](app::TTransaksiFrm *f) { return static_cast<stock::TStockFrm *>(f)->stock; }, true,
         "-"},
        {"SJRemoval1", [](app::TTransaksiFrm *f) { return static_cast<stock::TStockFrm *>(f)->stock; }, false,
         ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.menuItem);
        auto *f = open<app::TTransaksiFrm>(c.menuItem);
        ASSERT_NE(f, nullptr);
        f->PageControl1->setCurrentWidget(f->tsInput);
        app::StockInfoTab *tab = c.stock(f);
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(f->PageControl2->tabText(f->PageControl2->indexOf(tab->tsInputD2)), "Info Stok");
        ASSERT_TRUE(app::DMFrm->qLokasi.locate("KD_LOKASI", "5"));
        const QString counter = f->pLeft2->text();
        f->PageControl2->setCurrentWidget(tab->tsInputD2);
        EXPECT_EQ(tab->lcdLokasiX->currentText(), "5");
        EXPECT_EQ(tab->lblNamaLokasiX->text(), "GUDANG BAHAN BAKU");
        tab->dtTGL->setDateTime(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
        tab->Button1->click();

        EXPECT_EQ(column(tab->dbGridD2, "KD_ITEM"), QStringList({"50001", "50002"}));
        EXPECT_EQ(column(tab->dbGridD2, "SAT_A"), QStringList({"ROLL", "BOX"}));
        EXPECT_EQ(column(tab->dbGridD2, "QTY_A"), QStringList({"2", c.noStock}));
        EXPECT_EQ(column(tab->dbGridD2, "QTY_D"), QStringList({"20", c.noStock}));
        EXPECT_EQ(tab->dbGridD2->isFooterVisible(), c.counts);
        EXPECT_EQ(f->pLeft2->text(), c.counts ? "2" : counter);

        // The export beside the document writes its lines, which are empty here, not the stock.
        dialogs->shown.clear();
        f->tbExport->click();
        EXPECT_EQ(dialogs->messages(), QStringList{"Tabel kosong !"});
        f->close();
    }
}

} // namespace
} // namespace kalvora::test
