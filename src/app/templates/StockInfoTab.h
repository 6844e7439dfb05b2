#pragma once

#include "app/templates/LineTab.h"
#include "platform/db/Query.h"

#include <QStringList>

#include <functional>

class QLabel;
class QPushButton;

namespace kalvora::ui {
class DBDateEdit;
class DBGrid;
class DBLookupCombo;
} // namespace kalvora::ui

namespace kalvora::app {

class TBrowseFrm;

// The stock-info tab beside the lines of a document: every active item's stock on the stock
// ledger at one location up to the end of a chosen day, sortable by title and filtered by the
// form's filter dialog.
class StockInfoTab : public LineTab {
public:
    struct Decl {
        QString caption = "Info Stok";
        // The quantities split by the item's ratios; else all at level D.
        bool byRatios = false;
        // An item without movements shows no quantities; else 0.
        bool emptyStaysEmpty = false;
        // The grid's column lines; empty: principal, name, code, group, brand, tax, unit and stock.
        QStringList selected = {};
        // The grid's footer counts the rows into the form's counter and sums the stock.
        bool counts = true;
        // "Export" writes this grid; else the document's lines, as on the lines' own tab.
        bool exportsOwnGrid = true;
    };
    // Units, ratios and the stock split into the three levels.
    static QStringList levelColumns();
    // The purchase and stock documents' tab: those columns, the stock split by the item's ratios,
    // "Export" writing the lines.
    static Decl byLevels();

    // Beside the lines of a document form, whose "Export" of the lines writes its lines grid.
    template <class DocumentForm>
    StockInfoTab(DocumentForm &form, Decl decl)
        : StockInfoTab(form, std::move(decl),
                       [&form] { form.dbGridD->exportWithDialog(form.decl().entryCaption); }) {}
    StockInfoTab(TBrowseFrm &form, Decl decl, std::function<void()> exportLines);

    QWidget *page() const override { return tsInputD2; }
    QString caption() const override { return m_decl.caption; }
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

    TBrowseFrm &m_form;
    Decl m_decl;
    std::function<void()> m_exportLines;
};

} // namespace kalvora::app
