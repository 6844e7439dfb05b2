#pragma once

#include "app/templates/LineTab.h"
#include "platform/db/Query.h"

#include <QStringList>

class QLabel;
class QPushButton;

namespace kalvora::ui {
class DBDateEdit;
class DBGrid;
class DBLookupCombo;
} // namespace kalvora::ui

namespace kalvora::app {
class TBrowseFrm;
}

namespace kalvora::sales {

// The stock-info tab beside the lines of a sales document: every active item's stock on the sales
// ledger at one location up to the end of a chosen day, sortable by title and filtered by the
// form's filter dialog.
class SalesStockTab : public app::LineTab {
public:
    struct Decl {
        // The quantities split by the item's ratios; else all at level D.
        bool byRatios = false;
        // An item without movements shows no quantities; else 0.
        bool emptyStaysEmpty = false;
        // The grid's column lines; empty: principal, name, code, group, brand, tax, unit and stock.
        QStringList selected = {};
    };
    SalesStockTab(app::TBrowseFrm &form, Decl decl);

    QWidget *page() const override { return tsInputD2; }
    QString caption() const override { return "Info Stok Sales"; }
    void shown() override;
    bool filter() override;
    bool exportGrid() override;

    QWidget *tsInputD2;
    ui::DBDateEdit *dtTGL;
    ui::DBLookupCombo *lcdLokasiX;
    QLabel *lblNamaLokasiX;
    QPushButton *Button1;
    ui::DBGrid *dbGridD2;
    db::Query *qStokSales, *qStokSalesX;
    QString StokSavedBase, StokSavedWhere, StokSavedOrder;
    QList<db::Param> StokFilterParams; // the values the last filter of the stock list bound

    void lcLokasiEnter();
    void Button1Click();
    void qStokSalesBeforeOpen();
    void dbGridD2UpdateFooter();
    void dbGridD2TitleButtonClick(const QString &field);

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    QString stockSql() const;

    app::TBrowseFrm &m_form;
    Decl m_decl;
};

} // namespace kalvora::sales
