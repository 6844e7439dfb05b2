/*
 * Builds a small fixed-size tool window whose one grid, stretched to the edges, shows the rows of
 * the sales form's free-goods dataset.
 */
#include "sales/OrderSalesHadiahFrm.h"

#include "platform/ui/DBGrid.h"
#include "sales/OrderSalesFrm.h"

#include <QHeaderView>
#include <QVBoxLayout>

namespace kalvora::sales {

TOrderSalesHadiahFrm::TOrderSalesHadiahFrm(TOrderSalesFrm *form)
    : QWidget(form, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("OrderSalesHadiahFrm");
    // Closing deletes the window, so the QPointer the sales form keeps on it turns null by itself.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(423, 134);
    dbGridD2 = new ui::DBGrid(this);
    dbGridD2->setObjectName("dbGridD2");
    dbGridD2->setTitleLines(3);
    dbGridD2->setFooterVisible(true);
    dbGridD2->setSelected({"NO_REFF_DISC\t12\tPROGRAM~DISCOUNT\tT", "KD_ITEM\t8\tKODE\tF",
                           "KETERANGAN\t41\tKETERANGAN\tT", "QTY_A\t4\tA\tT\tJUMLAH",
                           "QTY_T\t3\tT\tT\tJUMLAH", "QTY_D\t3\tD\tT\tJUMLAH"});
    // The form is dereferenced here, so it must not be null and its qBDetail2 must already be set.
    // The grid is bound to that dataset itself, not to a copy of its rows.
    dbGridD2->setDataSource(form->qBDetail2);
    QFont font("Arial Narrow");
    dbGridD2->setFont(font);
    QPalette palette = dbGridD2->palette();
    palette.setColor(QPalette::Base, QColor(255, 255, 128));
    palette.setColor(QPalette::Text, Qt::blue);
    dbGridD2->setPalette(palette);
    dbGridD2->horizontalHeader()->setStyleSheet("QHeaderView::section { background-color: yellow; }");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(dbGridD2);
}

} // namespace kalvora::sales
