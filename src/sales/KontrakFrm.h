#pragma once

#include "app/templates/Lookups.h"
#include "app/templates/TransaksiFrm.h"

namespace kalvora::app {
class JournalTab;
class StockInfoTab;
}

class QGroupBox;

namespace kalvora::ui {
class DBComboBox;
class DBEdit;
class DBLookupCombo;
class DBLookupEdit;
} // namespace kalvora::ui

namespace kalvora::sales {

class SalesSerials;
class TKontrakSlip;

// The sales contract: a buyer's order in the contract's currency and rate, one line per style and
// colour, approved with a number of its own document code; the entry page prints the contract slip.
class TKontrakFrm : public app::TTransaksiFrm {
    Q_OBJECT
public:
    explicit TKontrakFrm(QWidget *owner = nullptr);

    QGroupBox *pCustomer;
    ui::DBLookupEdit *lcdOutlet;
    db::Query *qOutlet;
    ui::DBComboBox *wwDBComboBox1, *wwDBComboBox2;
    ui::DBLookupCombo *wwDBLookupCombo1;
    ui::DBEdit *dbeKurs, *dbeReff;
    TKontrakSlip *slip;
    SalesSerials *serials;
    app::StockInfoTab *stock;
    app::JournalTab *journal;

    app::Lookup *outlets;
    void lcdOutletEnter() { outlets->enter(); }
    void lcdOutletUserButton1Click() { outlets->refresh(); }
    void lcdOutletUserButton2Click() { outlets->filter(); }
    void wwDBLookupCombo1Change();
    void wwCheckBox1Click(bool ticked) override;
    void qBDetailKD_ITEMChange() override;
    void lcdItemCloseUp() override;
    void qBDetailCalcFields(db::Query::CalcRow &row) override;
    // Print: the list report on the list page, the contract slip on the entry page.
    void tbPrintClick() override;

protected:
    void newHeaderDefaults() override;
    void headerSaveRules() override;

private:
    void buildHeader();
};

} // namespace kalvora::sales
