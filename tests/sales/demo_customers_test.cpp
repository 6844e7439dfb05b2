// The demo company's buyers are the customers the contract page offers: depot "01", sales team "01".
#include "app/DemoFixture.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/Lookup.h"
#include "sales/KontrakFrm.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace kalvora::test {
namespace {

using DemoCustomersTest = DemoTest;

// Opens the customer list of a new contract and compares its rows with the database, so the
// expected codes follow the demo data and are not written out here. Order counts on both sides:
// the query sorts by id_outlet, and the joined strings differ if the list shows the same buyers in
// another order.
TEST_F(DemoCustomersTest, ANewContractOffersEveryExportBuyerOfTheDemo) {
    auto *f = open<sales::TKontrakFrm>("PenjualanTunai1");
    ASSERT_NE(f, nullptr);
    f->PageControl1->setCurrentWidget(f->tsInput);
    f->dbNavigator->button(app::DBNavigator::Insert)->click();
    auto *customer = f->findChild<ui::DBLookupEdit *>("lcdOutlet");
    ASSERT_NE(customer, nullptr);
    QStringList offered;
    // Queued before the key press because the modal list holds keyClick in its own event loop. The
    // timer fires inside that loop, reads the rows and rejects the dialog so that the test can go
    // on.
    QTimer::singleShot(0, [&offered] {
        auto *dialog = qobject_cast<ui::LookupDialog *>(QApplication::activeModalWidget());
        if (!dialog) return;
        db::Query *list = dialog->grid()->dataSource();
        while (list->canFetchMore()) list->fetchMore();
        for (int r = 0; r < list->rowCount(); ++r) offered << list->text(r, list->fieldIndex("ID_OUTLET"));
        dialog->reject();
    });
    customer->setFocus();
    QTest::keyClick(customer, Qt::Key_F2);
    EXPECT_EQ(dialogs->messages(), QStringList());
    // Every export buyer, those of the demo's own export contracts among them.
    const QString buyers = admin()
                               .exec("select string_agg(id_outlet, ',' order by id_outlet) from daftar_outlet"
                                     " where kategori = 'BUYER EKSPOR'")
                               .text(0, 0);
    EXPECT_EQ(offered.join(','), buyers);
    const db::Result contracts = admin().exec("select distinct id_outlet from kontrak where jenis = 'EKS'");
    // With no contracts the loop below would check nothing and still pass.
    ASSERT_GT(contracts.rows(), 0);
    for (int i = 0; i < contracts.rows(); ++i) EXPECT_TRUE(offered.contains(contracts.text(i, 0))) << contracts.text(i, 0).toStdString();
    EXPECT_GE(offered.size(), 7);
}

} // namespace
} // namespace kalvora::test
