#pragma once

#include "app/templates/TransaksiFrm.h"

#include <memory>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kalvora::ui {
class DBComboBox;
class DBEdit;
class DBLookupEdit;
} // namespace kalvora::ui

namespace kalvora::finance {

class InvoiceSlip;

// One kind of collection list: sales (delivery notes of one customer, numbered as the invoice) or
// purchase (goods receipts). Both keep dt and dt_detail.
struct DTKind {
    QString formClass; // "TDTFrm"
    bool sales = true;
    QString listSql;
    QStringList listSelected;
    QStringList listSums;
    QStringList lineSelected;
    QString infoCaption; // "&Info Surat Jalan"
    QString infoSql;     // with :pinvoice
    QStringList infoSelected;
    QString procedure;   // "proc_dt"
    QString groupCaption, referenceCaption;
};

// The invoice collection list: a header and one line per invoice, the lines written only by the
// server's fill procedure on "&Add"; posting closes the list (the sales list takes its invoice
// number), and the info page shows which source documents a posted list bills.
class TDTFrm : public app::TTransaksiFrm {
    Q_OBJECT
public:
    TDTFrm(const DTKind &kind, QWidget *owner = nullptr);
    ~TDTFrm() override;

    const DTKind &kind() const { return m_kind; }
    app::FormDeclarations declarations() const override;

    db::Query *qOutlet = nullptr; // the customer picker's list (sales)
    ui::DBLookupEdit *lcdOutlet = nullptr;
    ui::DBLabel *DBText1 = nullptr; // the stored customer name
    QLabel *Label6 = nullptr;       // the picked customer's name, "Customer" until one is picked
    ui::DBEdit *dbeTempo = nullptr;
    ui::DBComboBox *cbTax = nullptr, *cbMU = nullptr;
    QLineEdit *vNoReg; // the source document's registration number, written to NO_REG_OS_REFF on "&Add"
    QPushButton *BitBtn1;
    QCheckBox *CheckBox1 = nullptr; // "Urut Surat Jalan"
    ui::DBEdit *dbeTotal = nullptr;
    QRadioButton *rbSudah, *rbBelum, *rbAll; // " Status " of the info page
    db::StoredProc procDT;
    InvoiceSlip *invoice = nullptr;
    report::Report *qrBuktiY = nullptr;

    void BitBtn1Click();
    void lcdOutletCloseUp(bool picked);
    void CheckBox1Click();
    void tbPrintClick() override;
    void tsInputShow() override;

protected:
    void newHeaderDefaults() override;
    void headerSaveRules() override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void buildHeader();
    void buildStatus();
    void buildPayablesPrint();
    void showStoredName(bool stored);
    int infoPage() const { return 2; }

    DTKind m_kind;
    std::unique_ptr<app::SlipData> m_slipData;
};

} // namespace kalvora::finance
