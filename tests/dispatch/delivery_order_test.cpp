// The delivery order: vehicle and driver from the depot's lists, the load against the vehicle's
// capacity, the invoices of posted loading orders, unposting with a reason, and its goods prints.
#include "DispatchFixture.h"
#include "dispatch/PengirimanFrm.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/Lookup.h"
#include "support/Golden.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>

namespace kalvora::test {
namespace {

using dispatch::TPengirimanFrm;

class DeliveryOrderTest : public DispatchTest {
protected:
    TPengirimanFrm *newDelivery(const QString &flags = All) {
        return newDocument<TPengirimanFrm>("PengirimanDO1", flags);
    }
};

TEST_F(DeliveryOrderTest, VehicleDriverLoadAndEfficiency) {
    const QString a = invoice({.tgl = "2026-12-01", .qtyA = 100, .qtyD = 0});
    const QString b = invoice({.tgl = "2026-12-02", .slsman = "BUDI", .qtyA = 300, .qtyD = 0});
    const QString c = invoice({.tgl = "2026-12-03"});
    document("surat_jalan", {a, b}, true);
    document("surat_jalan", {c}, false); // loaded, but its order is still open

    TPengirimanFrm *f = newDelivery();
    ASSERT_NE(f, nullptr);
    // The depot's own vehicles and drivers only; route and outlet are not offered.
    f->qKendaraan->open();
    EXPECT_EQ(f->qKendaraan->rowCount(), 2);
    f->qSopir->open();
    EXPECT_EQ(f->qSopir->rowCount(), 1);
    EXPECT_FALSE(f->vRutePengiriman->isVisibleTo(f));
    EXPECT_FALSE(f->vOutlet->isVisibleTo(f));
    EXPECT_EQ(f->vNoReg, nullptr);

    pick(f->lcdKendaraan, "H 12");
    EXPECT_EQ(f->qBMaster->text("NO_POLISI"), "H 1234 AB");
    EXPECT_EQ(f->qBMaster->text("STD_KG"), "1000");
    EXPECT_EQ(f->qBMaster->text("STD_M3"), "10");
    pick(f->lcdSopir, "D0");
    EXPECT_EQ(f->qBMaster->text("ID_SOPIR"), "D01");
    EXPECT_EQ(f->DBText3->text(), "JOKO");

    f->BitBtn1->click();
    EXPECT_EQ(messages(), "");
    const QString key = f->qBMaster->text("NO_REG_OS");
    EXPECT_TRUE(key.startsWith("262400")) << key.toStdString();
    ASSERT_EQ(listed(f), QStringList({a, b}));
    // 400 boxes of 1.5 kg and 24 pieces of 0.001 m3 on a truck of 1000 kg and 10 m3.
    EXPECT_EQ(stored("pengiriman", key, "kg_tot || '|' || m3_tot || '|' || eff_kg || '|' || eff_m3"),
              "600.0|9.600|60.00|96.00");
    EXPECT_EQ(f->wwDBEdit2->text(), db::DisplayFormat::format(f->qBMaster->value("KG_TOT"), "0.0,0;(0.0,0);-"));
    EXPECT_EQ(f->qBMaster->text("EFF_KG"), "60.00");

    // A vehicle without capacity: no efficiency; the capacities follow the plate.
    pick(f->lcdKendaraan, "H 9");
    f->dbNavigator->click(ui::DBNavigator::Post);
    EXPECT_EQ(stored("pengiriman", key, "std_kg || '|' || eff_kg || '|' || eff_m3"), "0|0|0");

    // Posted, the vehicle stays; after an unpost with its reason it can change again.
    f->wwCheckBox1->click();
    ASSERT_EQ(stored("pengiriman", key, "ispost"), "1");
    dialogs->shown.clear();
    EXPECT_FALSE(f->qBMaster->edit());
    EXPECT_EQ(messages(), "Maaf, data sudah di-POSTING, tidak bisa di-EDIT !");
    dialogs->inputs = {{true, "GANTI TRUK"}};
    QTest::mouseClick(f->Label34, Qt::LeftButton);
    EXPECT_EQ(stored("pengiriman", key, "ispost"), "0");
    EXPECT_EQ(admin()
                  .exec("select catatan from log_aktifitas where aktifitas = 'UNPOST PengirimanFrm'"
                        " and no_bukti = $1::numeric",
                        {key})
                  .text(0, 0),
              "GANTI TRUK");
    pick(f->lcdKendaraan, "H 1");
    f->dbNavigator->click(ui::DBNavigator::Post);
    EXPECT_EQ(stored("pengiriman", key, "no_polisi || '|' || eff_kg"), "H 1234 AB|60.00");

    // On a 1280 x 800 screen the driver's code, the total and the six load boxes show whole.
    mf->resize(1280, 800);
    if (auto *frame = qobject_cast<QMdiSubWindow *>(f->parentWidget())) frame->showMaximized();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    EXPECT_EQ(f->wwDBEdit1->text(), "1.000,00");
    auto *page = f->tsInput->findChild<QScrollArea *>("sbInput");
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->horizontalScrollBar()->isVisible()) << page->widget()->width() << " px wide in " << page->viewport()->width();
    for (QLineEdit *e : std::initializer_list<QLineEdit *>{f->lcdSopir, f->dbe1, f->wwDBEdit1, f->wwDBEdit2,
                                                          f->wwDBEdit3, f->wwDBEdit4, f->wwDBEdit5, f->wwDBEdit6}) {
        const int button = e == f->lcdSopir ? e->height() : 0;
        EXPECT_LE(e->fontMetrics().horizontalAdvance(e->text()) + 8 + button, e->width())
            << e->objectName().toStdString() << " \"" << e->text().toStdString() << "\"";
    }
}

TEST_F(DeliveryOrderTest, OutstandingPageFollowsTheLoadingOrders) {
    const QString a = invoice({.tgl = "2026-12-01"});
    const QString b = invoice({.tgl = "2026-12-02"});
    const QString loading = document("surat_jalan", {a, b}, false);
    TPengirimanFrm *f = newDelivery();
    ASSERT_NE(f, nullptr);
    f->PageControl2->setCurrentWidget(f->tsInputD4->page());
    EXPECT_EQ(column(f->tsInputD4->grid, "NO_REG_OS_REFF"), QStringList());
    admin().exec("update surat_jalan set ispost = '1' where no_reg_os = $1::numeric", {loading});
    f->PageControl2->setCurrentWidget(f->tsInputD);
    f->PageControl2->setCurrentWidget(f->tsInputD4->page());
    EXPECT_EQ(column(f->tsInputD4->grid, "NO_REG_OS_REFF"), QStringList({a, b}));

    // Delivering one of them by its period leaves the other waiting; a second "&Add" keeps the first.
    f->PageControl2->setCurrentWidget(f->tsInputD);
    f->vfAkhir->setDate(QDate(2026, 12, 1));
    f->BitBtn1->click();
    ASSERT_EQ(listed(f), QStringList{a});
    f->PageControl2->setCurrentWidget(f->tsInputD4->page());
    EXPECT_EQ(column(f->tsInputD4->grid, "NO_REG_OS_REFF"), QStringList{b});
}

TEST_F(DeliveryOrderTest, GoodsPrintsTotalTheUnitLevels) {
    const QString a = invoice({.tgl = "2026-12-01", .qtyA = 4, .qtyD = 3});
    const QString b = invoice({.tgl = "2026-12-02", .slsman = "BUDI", .outlet = "TOKO BARU", .qtyA = 8, .qtyD = 0});
    admin().exec("insert into daftar_prinsipal (id_prinsipal, nama_prinsipal) values ('06', 'NORDWIND')");
    admin().exec("insert into daftar_item_kelompok (kd_kel, id_prinsipal, brand, kelompok) values"
                 " ('41', '06', 'NORDWIND', 'KEMEJA')");
    admin().exec("insert into daftar_item (kd_item, nama_item, kd_kel, id_prinsipal, sat_a, sat_t, sat_d, ra, rt, rd)"
                 " values ('K01', 'KEMEJA PUTIH', '41', '06', 'BOX', 'LSN', 'PCS', 24, 12, 1)");
    document("surat_jalan", {a, b}, true);
    admin().exec("update daftar_transaksi set ttd11 = 'Dikirim', ttd12 = 'Joko', distribusi = 'Gudang'"
                 " where nama_form = 'PengirimanFrm/ PENGIRIMAN'");
    TPengirimanFrm *f = newDelivery();
    ASSERT_NE(f, nullptr);
    pick(f->lcdKendaraan, "H 12");
    pick(f->lcdSopir, "D01");
    f->BitBtn1->click();
    ASSERT_EQ(listed(f), QStringList({a, b}));

    f->tbPrint->click();
    const QString faktur = printed(f);
    EXPECT_TRUE(faktur.contains("\"DAFTAR FAKTUR/ SJ\"")) << faktur.toStdString();
    expectGolden("dispatch", "pengiriman_faktur", faktur);

    // Per invoice: the quantities of all printed rows per level, twice the same.
    f->PageControl2->setCurrentWidget(f->tsInputD2->page());
    for (int run = 0; run < 2; ++run) {
        f->tbPrint->click();
        const QString goods = printed(f);
        EXPECT_TRUE(goods.contains("\"12 A 3 D\"")) << goods.toStdString();
        if (run == 0) expectGolden("dispatch", "pengiriman_barang_per_faktur", goods);
    }
    // Per item, grouped by principal without group bands.
    f->PageControl2->setCurrentWidget(f->tsInputD3->page());
    f->tbPrint->click();
    const QString items = printed(f);
    EXPECT_TRUE(items.contains("\"12 A 3 D\"")) << items.toStdString();
    EXPECT_TRUE(items.contains("\"NORDWIND\"")) << items.toStdString();
    expectGolden("dispatch", "pengiriman_barang", items);
}

} // namespace
} // namespace kalvora::test
