// Story 1: the purchasing clerk orders 500 yards of a fabric from its weaver and approves the order; the
// warehouse receives it against the order through "&Add" and approves the receipt; the raw
// material report shows the fabric come in at the ordered quantity and value.
#include "RoadFixture.h"

#include "stock/InfoMutasiStokFrm.h"

namespace kalvora::test {
namespace {

class Story1 : public RoadTest {};

TEST_F(Story1, OrderReceiveAndSeeTheStock) {
    // The order: 500 yards of oxford (eight 60-yard rolls and 20 yards) at 21,000, in rupiah.
    const QString order = orderMaterial("01", "KAIN OXFORD 40S 58\"", "500", "21000");
    auto *po = qobject_cast<purchasing::TPOFrm *>(app::FormRegistry::instance("TPOFrm").data());
    ASSERT_NE(po, nullptr);
    EXPECT_EQ(po->findChild<ui::DBLabel *>("DBTextNAMA_PRINSIPAL")->text(), "PT SINAR TEKSTIL PEKALONGAN");
    EXPECT_EQ(column(po->dbGridD, "KETERANGAN"), QStringList({"KAIN OXFORD 40S 58\""}));
    EXPECT_EQ(column(po->dbGridD, "SUB_TOTAL_GROSS"), QStringList({"10.500.000,00"}));
    EXPECT_TRUE(po->DBText19->text().startsWith("105/")) << po->DBText19->text().toStdString();
    EXPECT_EQ(messages(), QStringList());

    // The receipt against it.
    const QString receipt = receiveOrder(order);
    auto *lpb = qobject_cast<purchasing::TPembelianFrm *>(app::FormRegistry::instance("TPembelianFrm").data());
    ASSERT_NE(lpb, nullptr);
    EXPECT_EQ(column(lpb->dbGridD, "KETERANGAN"), QStringList({"KAIN OXFORD 40S 58\""}));
    EXPECT_EQ(column(lpb->dbGridD, "QTY_D"), QStringList({"500"}));
    EXPECT_TRUE(lpb->DBText19->text().startsWith("021/")) << lpb->DBText19->text().toStdString();
    EXPECT_EQ(messages(), QStringList());

    // The raw material report of today: the fabric came in at the report's purchase price, and its
    // card shows the receipt.
    auto *report = openMenu<stock::TInfoMutasiStokRevFrm>("InfoMutasiStokBB1");
    ASSERT_NE(report, nullptr);
    filterList(report, "KAIN OXFORD");
    EXPECT_EQ(column(report->dbGrid1, "NAMA_ITEM"), QStringList({"KAIN OXFORD 40S 58\""}));
    EXPECT_EQ(column(report->dbGrid1, "SAT_D"), QStringList({"YARD"}));
    // Every yard counts under "QTY", the whole rolls too.
    EXPECT_EQ(column(report->dbGrid1, "AWAL_D"), QStringList({"336"}));
    EXPECT_EQ(column(report->dbGrid1, "LQTY_MASUK_ALL"), QStringList({"500"}));
    EXPECT_EQ(column(report->dbGrid1, "AKHIR_D"), QStringList({"836"}));
    EXPECT_EQ(column(report->dbGrid1, "HRG_BELI_D"), QStringList({"28.500"}));
    EXPECT_EQ(column(report->dbGrid1, "LNILAI_MASUK_ALL"), QStringList({"14.250.000"}));
    clickCell(report->dbGrid1, "NAMA_ITEM", 0);
    clickTab(report->PageControl1, "Info Kartu &Stok");
    EXPECT_EQ(column(report->dbGrid2, "NO_REG_BUKTI"), QStringList({receipt}));
    EXPECT_EQ(column(report->dbGrid2, "JNS_TRANSAKSI"), QStringList({"BELI"}));
    EXPECT_EQ(column(report->dbGrid2, "QTY_D"), QStringList({"500"}));
    // The balance in rolls and yards rose by the 500 yards: 5 rolls 36 yards before, 13 rolls 56
    // yards after.
    EXPECT_TRUE(report->pInfo2->text().endsWith("Saldo Awal : 5 / - / 36    Saldo Akhir : 13 / - / 56"))
        << report->pInfo2->text().toStdString();
    EXPECT_EQ(messages(), QStringList());
}

} // namespace
} // namespace kalvora::test
