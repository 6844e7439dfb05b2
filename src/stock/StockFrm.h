#pragma once

#include "app/templates/StockInfoTab.h"
#include "app/templates/TransaksiFrm.h"

class QGridLayout;
class QHBoxLayout;

namespace kalvora::ui {
class DBEdit;
class DBLabel;
class DBLookupCombo;
} // namespace kalvora::ui

namespace kalvora::stock {

class TStockSlip;

// What the stock documents (transfers, removals) share on the transaction-form template: their
// printed slip on the entry page, the line labels, the posting box that never stays ticked on a
// refused posting, and location codes completed to the code found.
class TStockFrm : public app::TTransaksiFrm {
    Q_OBJECT
public:
    using TTransaksiFrm::TTransaksiFrm;

    QFrame *pHeader = nullptr;     // the document's header panel, in place of the template's
    ui::DBEdit *dbeReff = nullptr; // "No. Reff", which takes the focus after the posting box
    ui::DBEdit *dbe1 = nullptr;    // "Sub Total", read-only
    TStockSlip *slip = nullptr;
    app::StockInfoTab *stock = nullptr; // "Info Stok" beside the lines

    void qBDetailCalcFields(db::Query::CalcRow &row) override;
    void tbPrintClick() override;

protected:
    // The header panel: its grid, and controls on it bound to the header.
    QGridLayout *beginHeader();
    ui::DBEdit *headerEdit(const char *name, const char *field);
    ui::DBLabel *headerLabel(const char *name, const char *field);
    ui::DBLookupCombo *headerCombo(const char *name, db::Query *list, const QString &key, const QString &shown,
                                   const char *field);
    // "caption  control  beside" on row `row` of the panel's grid, which then moves on.
    void headerRow(int &row, const QString &caption, QWidget *control, QWidget *beside = nullptr);
    // "Posted", "UnPOST" and "Batal" in a row.
    QHBoxLayout *postingRow();
    // " Catatan Internal" and the read-only "Sub Total" in a column of the panel's grid.
    void addNoteAndTotal(int column, int noteRows);
    // Wires the pieces above; the form calls it once its header panel and slip exist.
    void setupStock(TStockSlip *documentSlip, const QString &slipFormKey,
                    app::StockInfoTab::Decl stockTab = app::StockInfoTab::byLevels());

private:
    void afterPostingClick();

    QString m_slipFormKey;
};

} // namespace kalvora::stock
