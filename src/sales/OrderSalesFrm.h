#pragma once

#include "app/templates/Lookups.h"
#include "app/templates/TransaksiFrm.h"

#include <QPointer>

namespace kalvora::app {
class JournalTab;
class StockInfoTab;
}

class QCheckBox;
class QGroupBox;

namespace kalvora::ui {
class DBEdit;
class DBLookupEdit;
} // namespace kalvora::ui

namespace kalvora::sales {

class SalesSerials;
class TOrderSalesHadiahFrm;

// The delivery note / sales invoice: written against a sales contract, billed to one customer and
// shipped to another, with the free goods the promotions give in a window of its own.
class TOrderSalesFrm : public app::TTransaksiFrm {
    Q_OBJECT
public:
    explicit TOrderSalesFrm(QWidget *owner = nullptr);
    ~TOrderSalesFrm() override;

    app::Lookup *outlets, *shipTos, *contracts;
    db::Query *qOutlet, *qKontrak;
    ui::DBLookupEdit *lcdOutlet, *wwDBLookupComboDlg1, *lcdKontrak;
    QGroupBox *gbTagihan, *gbKirim, *gbKontrak;
    db::Dataset *qBDetail2; // the free goods, written by the server
    QCheckBox *CheckBox1;   // "View Hadiah Barang"
    QPushButton *BitBtn1;   // "&Transfer FAKTUR"
    db::StoredProc ProcDeleteDetail, ProcTransfer;
    SalesSerials *serials;
    app::StockInfoTab *stock;
    app::JournalTab *journal;
    // This form's free-goods window; empty while closed.
    QPointer<TOrderSalesHadiahFrm> OrderSalesHadiahFrm;

    void tsInputShow() override;
    void qBMasterAfterPost() override;
    void dbGridDUpdateFooter() override;
    void lcdItemCloseUp() override;
    void qBDetailKD_ITEMChange() override;
    void qBDetailCalcFields(db::Query::CalcRow &row) override;
    bool lcdKontrakEnter() { return contracts->enter(); }
    void lcdKontrakCloseUp();
    void lcdOutletUserButton2Click() { outlets->filter(); }
    void BitBtn1Click();
    void CheckBox1Click();

protected:
    void newHeaderDefaults() override;
    void headerSaveRules() override;

private:
    void buildHeader();
    QVariant m_contractBefore; // NO_REFF when the contract lookup was entered
};

} // namespace kalvora::sales
