#pragma once

#include "app/templates/TransaksiFrm.h"

class QGroupBox;

namespace kalvora::app {
class StockInfoTab;
}

namespace kalvora::ui {
class DBEdit;
class DBLookupEdit;
class DBMemo;
} // namespace kalvora::ui

namespace kalvora::purchasing {

class TReturPembelianSlip;

// The purchase return: goods that go back to a supplier, against one goods receipt ("No.
// Invoice") at the receipt's prices and discounts, or freely at the item master's purchase
// prices. Its key is its number; posting takes the goods out of stock at the header's location.
class TReturPembelianFrm : public app::TTransaksiFrm {
    Q_OBJECT
public:
    explicit TReturPembelianFrm(QWidget *owner = nullptr);

    db::Query *qPrinsipal, *qLookNoSeri;
    QGroupBox *gbPrinsipal;
    ui::DBLookupEdit *lcdOutlet;
    ui::DBEdit *dbeReff, *wwDBEdit1;
    ui::DBMemo *dbmCatatan;
    TReturPembelianSlip *slip;
    app::StockInfoTab *stock;

    bool lcdOutletEnter();
    void qBMasterID_PRINSIPALChange();
    void qBMasterNO_REG_OS_REFFChange();
    void qBMasterAfterPost() override;
    void qBDetailKD_ITEMChange() override;
    void lcdItemCloseUp() override;
    void qBDetailCalcFields(db::Query::CalcRow &row) override;
    void lcdNoSeriEnter();
    void lcdNoSeriCloseUp();
    void tbPrintClick() override;

protected:
    void newHeaderDefaults() override;

private:
    void buildHeader();
    // The return's receipt key when it names one (above 0), else empty.
    QString receiptKey() const;
    // Against a receipt the discounts are the receipt's: the line's discount columns are locked.
    void lockDiscounts();
    void copyItem();
    bool m_inChange = false; // a handler is writing back a value
};

} // namespace kalvora::purchasing
