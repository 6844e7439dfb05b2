#pragma once

#include "app/templates/TransaksiFrm.h"

#include <QHash>

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace kalvora::app {
class JournalTab;
}

namespace kalvora::ui {
class DBEdit;
}

namespace kalvora::finance {

// One kind of payment booking: receipts against sales invoices, payments against supplier
// invoices, or sales-return settlements on a voucher of their own.
struct BookingKind {
    QString formClass; // "TPembayaranARFrm"
    enum Side { Receivable, Payable, Settlement } side = Receivable;
    QString listCaption;
    QString listSql;
    QStringList listSelected;
    QStringList listSums;
    QStringList lineSelected;
    QString kindCondition; // the vouchers the form opens, besides the key
    QString allocationCaption; // "Bayar AR"
    // Editable allocation columns by payment means; a means not listed changes nothing.
    QHash<QString, QStringList> editableByMeans;
};

// The payment booking on a voucher: its lines pair the voucher with the invoices it pays, the
// amounts in the allocation column of the voucher's means; booking (ISPOST2) locks them, and
// the open amounts every list shows then count them.
class TPembayaranFrm : public app::TTransaksiFrm {
    Q_OBJECT
public:
    TPembayaranFrm(const BookingKind &kind, QWidget *owner = nullptr);
    ~TPembayaranFrm() override;

    const BookingKind &kind() const { return m_kind; }
    app::FormDeclarations declarations() const override;

    // The six allocation columns, and the one the voucher's means fills.
    static const QStringList &allocationColumns();
    static QString meansColumn(const QString &caraBayar);

    QRadioButton *rbPost = nullptr, *rbUnPost = nullptr, *rbAll = nullptr; // "Status"
    ui::DBEdit *dbeNoDT = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr; // "&Ambil", "&Pay ALL"
    QCheckBox *cbDel = nullptr, *CheckBox1 = nullptr;   // "Hapus Detail", "Urut Faktur"
    QLabel *lMaterai = nullptr, *lBayar = nullptr, *lAdjustment = nullptr, *lSisa = nullptr;
    app::JournalTab *journal;
    db::StoredProc procAmbil;
    db::Query *qFaktur = nullptr, *qRetur = nullptr, *qReturLook = nullptr;
    db::Query *qPerk = nullptr, *qPerkAll = nullptr;
    db::Query *qAwal = nullptr; // the return card's opening balance
    QLabel *lSaldoAwal = nullptr, *lMutasi = nullptr, *lSaldoAkhir = nullptr;

    void BitBtn1Click();
    // "&Pay ALL": the form has no line import, so the template's use of this hook is its own.
    void BitBtn2Click() override;
    void dbGridDDblClick();
    void CheckBox1Click();
    void tsInputShow() override;
    void dbGridDUpdateFooter() override;
    // On the return card the filter chooses the card's period.
    void tbFilterClick() override;
    void qBDetailNO_REFF_EXTChange();
    void qBDetailNO_REFF_RETURChange();
    void updateCard();

protected:
    void newHeaderDefaults() override;
    void headerSaveRules() override;

private:
    void buildHeader();
    void buildSettlement();
    void applyAllocationRights();
    bool booked() const;

    BookingKind m_kind;
    bool m_cardChosen = false;
};

} // namespace kalvora::finance
