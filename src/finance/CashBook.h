#pragma once

#include "app/templates/TransaksiFrm.h"

#include <QObject>

namespace kalvora::ui {
class DBLookupCombo;
}

namespace kalvora::finance {

class TBuktiBayarFrm;

// The "Buku Kas" and "CashFlow" pages of the bank voucher form: the account chosen in "Pilih
// Akun" over the form's period, as whole days [start 00:00, end + 1 day) in every view.
class CashBook : public QObject {
    Q_OBJECT
public:
    // The two list pages, after the voucher list.
    static std::vector<app::TransaksiPage> pages();

    CashBook(TBuktiBayarFrm &form, db::Query &accounts, ui::DBLookupCombo *picker);

    static constexpr int BukuKasTab = 2, CashFlowTab = 3;

    db::Query *qBPerkiraan; // the account summary
    db::Query *qExport;     // the cash book framed by its balances, shown after an export
    QLabel *lKode, *lNama, *lAwal, *lDebet, *lKredit, *lAkhir, *lKode3, *lNama3;

    // A filter confirmed on "CashFlow" only keeps its values.
    bool filtersTab(int tab) const { return tab != CashFlowTab; }
    // Refresh on one of the two pages; false on the others.
    bool refresh();
    // Export on one of the two pages; false on the others.
    bool exportGrid();
    void TabSheet2Show(int tab);

private:
    void bindPeriod(db::Query &q);
    QString account() const;
    void showSummary();

    TBuktiBayarFrm &m_form;
    db::Query &m_accounts;
    ui::DBLookupCombo *m_picker;
};

} // namespace kalvora::finance
