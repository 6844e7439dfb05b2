#pragma once

#include "app/templates/TransaksiFrm.h"

class QCheckBox;
class QComboBox;

namespace kalvora::app {
class JournalTab;
class TDMFrm;
} // namespace kalvora::app

namespace kalvora::ui {
class DBComboBox;
class DBEdit;
class DBLookupCombo;
class DBLookupEdit;
} // namespace kalvora::ui

namespace kalvora::finance {

class CashBook;
class TVoucherSlip;

// One kind of cash/bank voucher: the settings that set it apart. Both kinds write bukti_bayar and
// bukti_bayar_d; the bank voucher adds the filter bar, the payment means, the contra account, the
// collector and the cash book, the petty cash voucher its balance panel.
struct VoucherKind {
    QString formClass; // "TBuktiBayarFrm"
    QString listCaption, entryCaption;
    QString keySequence, keyKind, docCode;
    QString accountView;  // the accounts a voucher may use as KD_PERK
    QStringList jenisItems;
    QString listSql;
    QStringList listSelected;
    QStringList lineSelected;
    QString amountFormat;  // NILAI and JUMLAH
    QString printRefusal;  // the printed voucher of an open one
    bool bank = false;
};

// The cash/bank voucher form: a voucher of one cash or bank account with the contra accounts on
// its lines, numbered at posting; the server writes its ledger lines.
class TBuktiBayarFrm : public app::TTransaksiFrm {
    Q_OBJECT
public:
    TBuktiBayarFrm(const VoucherKind &kind, QWidget *owner = nullptr);
    ~TBuktiBayarFrm() override;

    const VoucherKind &kind() const { return m_kind; }

    db::Query *qPerk;    // vperk_bukti_bayar or vperk_kas_kecil: "Pilih Akun" and the header account
    db::Query *qPerkAll; // the chart: contra accounts and line accounts
    db::Query *qCollector = nullptr;
    db::Query *qSaldoAwal = nullptr; // petty cash: the balance before the period
    db::Query *qKontrol = nullptr;
    db::Query *qMutasi = nullptr;    // petty cash: the list's movements as filtered

    // List page filter bar (bank).
    QComboBox *cbJenisx = nullptr, *cbCarabayarx = nullptr;
    ui::DBLookupCombo *lcdPerk2 = nullptr;
    QLabel *dbtPerkiraan = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    // Balance panel (petty cash).
    QLabel *lAwal = nullptr, *lMutasi = nullptr, *lAkhir = nullptr;

    // Entry page header.
    ui::DBLookupEdit *lcdPerk, *lcdPerkAll = nullptr;
    ui::DBEdit *wwDBEdit1 = nullptr, *wwDBEdit3 = nullptr, *wwDBEdit2;
    ui::DBComboBox *cbJenis, *cbCaraBayar = nullptr;
    ui::DBLookupCombo *wwDBLookupCombo1 = nullptr, *wwDBLookupCombo2 = nullptr, *wwDBLookupCombo3 = nullptr;
    ui::DBDateEdit *vJthTempo = nullptr;
    QLabel *lJthTempo = nullptr;
    app::JournalTab *journal;
    ui::DBGrid *wwDBGrid1 = nullptr;
    CashBook *cashBook = nullptr;
    TVoucherSlip *slip;

    void tsInputShow() override;
    void tbRefreshClick() override;
    // Petty cash: a filter on the list chooses the period of the opening balance.
    void tbFilterClick() override;
    // The bank's cash book exports its own grid.
    void tbExportClick() override;
    void qB1BeforeOpen();
    void qBMasterKD_PERKChange();
    void qBMasterJNS_BAYARChange();
    void qBMasterCARA_BAYARChange();
    void wwDBLookupCombo1CloseUp();
    void CheckBox1Click();
    void updateBalance();
    void tbPrintClick() override;
    // The printed voucher of the document shown (VoucherSlip.cpp).
    void printVoucher();

protected:
    void newHeaderDefaults() override;
    void headerSaveRules() override;
    void qBMasterAfterPost() override;
    bool filtersTab(int tab) const override;
    // The list footer, and on petty cash the balance panel after it.
    void updateFooter(Page &p) override;

private:
    void buildFilterBar();
    void buildBalancePanel();
    void buildHeader();
    void buildKontrolTab();
    void applyFormats(db::Query &q);
    // The currency kept by the header's account (empty when it keeps none) and the company's.
    std::pair<QString, QString> currencies();
    app::TDMFrm &dm() const;

    VoucherKind m_kind;
    bool m_filtered = false; // petty cash: the opening balance counts once a filter chose a period
};

// The voucher kinds, registered by the finance folder.
const std::vector<VoucherKind> &voucherKinds();

} // namespace kalvora::finance
