#pragma once

#include "app/templates/BrowseFrm.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kalvora::finance {

// One partner card: the receivable card over customers, the payable card over suppliers.
struct KartuDecl {
    QString formClass;   // "TInfoKartuPiutangFrm"
    QString listCaption; // the hidden list whose caption names the registry key
    QString pageCaption; // the shown page
    QString idField, nameField;
    QStringList selected;
    QString cardSql;     // :pawal, :pakhir (end day + 1), :pcustomer, :pmu
    QString docsSql;     // :pawal, :pakhir, :pcustomer (the partner's code), :pmu
    bool endFollowsStart = false; // a new start date moves the end to its month's end
    bool titleSort = false;       // a title click sorts the card
    bool periodInTitle = false;   // the panel title of a row change names the period
};

// The partner card: the balance at the start of a period, its debits and booked payments and the
// balance at the end per partner in one currency, with the documents behind the current partner.
// It only reads; the list tools and the navigator stay off.
class TInfoKartuFrm : public app::TBrowseFrm {
    Q_OBJECT
public:
    TInfoKartuFrm(const KartuDecl &decl, QWidget *owner = nullptr);

    db::Dataset *qB4;
    ui::DBGrid *dbGrid4;
    QWidget *pTop4, *pBukti;
    QDateEdit *VTglAwal, *vTglAkhir;
    QLineEdit *Edit1;
    QRadioButton *rbIDR, *rbUSD; // rgMU " Mata Uang "
    QCheckBox *CheckBox2, *cbBukti;
    QPushButton *BitBtn100;
    QLabel *LCustomer;
    db::Query *qB5;
    ui::DBGrid *dbGrid5;

    void BitBtn100Click();
    void CheckBox2Click();
    void cbBuktiClick();
    void readDocuments(bool periodInTitle);
    // Export writes the card, whichever page shows.
    void tbExportClick() override;

protected:
    void TabSheet1Show(int page) override;
    void updateFooter(Page &p) override;
    void showEvent(QShowEvent *e) override;

private:
    QString currency() const;
    void bindQuery(db::Query &q, const QString &customer);
    void applyRowFilter();

    KartuDecl m_decl;
};

} // namespace kalvora::finance
