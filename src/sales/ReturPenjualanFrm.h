#pragma once

#include "app/templates/TransaksiFrm.h"

#include <array>

class QButtonGroup;
class QGroupBox;

namespace kalvora::app {
class JournalTab;
class StockInfoTab;
}

namespace kalvora::ui {
class DBComboBox;
class DBEdit;
class DBLookupCombo;
class DBLookupEdit;
class DBMemo;
} // namespace kalvora::ui

namespace kalvora::sales {

class SalesSerials;
class TReturPenjualanSlip;

// The sales return: goods an outlet gives back, typed item by item or copied from one posted
// invoice, posted with its journal; lists of returns and their lines, recaps per item, salesman,
// outlet and cluster, and the daily summary per salesman.
class TReturPenjualanFrm : public app::TTransaksiFrm {
    Q_OBJECT
public:
    explicit TReturPenjualanFrm(QWidget *owner = nullptr);
    ~TReturPenjualanFrm() override;

    QWidget *rgStatus;  // "1. Merujuk Faktur", "2. Tidak Merujuk Faktur", "3. All"
    QButtonGroup *rgStatusButtons;
    db::Query *qSlsman, *qOutlet;
    ui::DBEdit *dbeReff;
    ui::DBComboBox *wwDBComboBox1; // "Jenis Retur"
    ui::DBLookupEdit *lcdSlsman, *lcdOutlet;
    ui::DBLookupCombo *lcLokasi;
    QGroupBox *gbOutlet, *gbLimit;
    QFrame *pMaster2;
    ui::DBMemo *DBMemo2;
    std::array<ui::DBEdit *, 13> dbe; // dbe1..dbe13: the totals
    SalesSerials *serials;
    app::StockInfoTab *stock;
    app::JournalTab *journal;
    TReturPenjualanSlip *slip;

    // The status choice bound at the next opening of the list: "1", "0" or "%".
    QString statusFilter() const;

    void tsInputShow() override;
    void qBMasterAfterPost() override;
    void lcdItemEnter() override;
    void lcdItemCloseUp() override;
    void qBDetailKD_ITEMChange() override;
    void qBDetailCalcFields(db::Query::CalcRow &row) override;
    void qBDetailQTY_AChange();
    bool lcdSlsmanEnter();
    bool lcdOutletEnter();
    void qBMasterNIKChange();
    void qBMasterID_OUTLETChange();
    void dbGridDEnter();

protected:
    void newHeaderDefaults() override;
    void headerSaveRules() override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void buildHeader();
    void buildTotals();
    // Makes the row of the header's code current in its list (opened first when closed): the
    // exact code, else the first that begins with it, which then replaces the typed code.
    bool findCode(db::Query &list, const QString &field);
    // Copies the item of the item list's current row into the line; `m3` is the volume.
    void copyItem(const QVariant &m3);
};

} // namespace kalvora::sales
