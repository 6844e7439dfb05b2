#pragma once

#include "app/templates/TransaksiFrm.h"

class QGroupBox;

namespace kalvora::app {
class StockInfoTab;
}

namespace kalvora::ui {
class DBComboBox;
class DBLabel;
class DBEdit;
class DBLookupCombo;
class DBLookupEdit;
} // namespace kalvora::ui

namespace kalvora::purchasing {

class TPOSlip;

// The purchase order: what the company orders from one supplier, reviewed and approved before the
// receipts take their lines from it; the entry page prints the order that goes to the supplier.
class TPOFrm : public app::TTransaksiFrm {
    Q_OBJECT
public:
    explicit TPOFrm(QWidget *owner = nullptr);

    db::Query *qPrinsipal;
    QGroupBox *gbPrinsipal;
    ui::DBLookupEdit *lcdOutlet;
    ui::DBComboBox *wwDBComboBox1, *wwDBComboBox2, *dbcCaraBayar;
    ui::DBLookupCombo *wwDBLookupCombo1;
    // Kept on the header but not shown: the location, the forwarder and the delivery method.
    QWidget *pHidden;
    ui::DBLookupCombo *lcLokasi, *lcEkspedisi;
    ui::DBEdit *dbeCaraKirim;
    ui::DBEdit *dbeReff, *wwDBSpinEdit1;
    QLabel *LTop;
    ui::DBLabel *DBTextTGL;
    QFrame *pTotal;
    TPOSlip *slip;
    app::StockInfoTab *stock;

    bool lcdOutletEnter();
    void lcdOutletUserButton1Click();
    void qBMasterID_PRINSIPALChange();
    void qBMasterPPNChange();
    void dbcCaraBayarChange();
    void qBMasterID_EKSPEDISIChange();
    void wwCheckBox1Click(bool ticked) override;
    void wwCheckBox2Click(bool ticked) override;
    void qBMasterAfterPost() override;
    void qBDetailKD_ITEMChange() override;
    void qBDetailCalcFields(db::Query::CalcRow &row) override;
    void lcdBOMCloseUp();
    // Print: the list reports on the list pages, the order itself on the entry page.
    void tbPrintClick() override;

protected:
    void newHeaderDefaults() override;
    void paintEvent(QPaintEvent *e) override;

private:
    void buildHeader();
    void buildTotals();
    bool m_inChange = false; // a field handler is writing back a value
    QStringList m_totalsShown; // header totals the panel shows read-only
};

} // namespace kalvora::purchasing
