#pragma once

#include "app/templates/TransaksiFrm.h"
#include "purchasing/PIBSettingFrm.h"

#include <map>

class QPushButton;
class QTabWidget;

namespace kalvora::app {
class StockInfoTab;
}

namespace kalvora::ui {
class DBComboBox;
class DBEdit;
class DBLabel;
class DBLookupCombo;
class DBLookupEdit;
} // namespace kalvora::ui

namespace kalvora::purchasing {

class TPIBSlip;

// The import declaration (PIB): the customs declaration of one import as filed on the form BC 2.0.
// Its lines are the imported items themselves, rows of the item master with the declaration's key;
// the server derives the declaration's values, weights and taxes from them.
class TPIBFrm : public app::TTransaksiFrm {
    Q_OBJECT
public:
    explicit TPIBFrm(QWidget *owner = nullptr);

    db::Query *qPrinsipal, *qPO;
    ui::DBLookupEdit *lcdPengirim, *lcdPenjual, *lcdPO;
    ui::DBLookupCombo *lcbValuta, *lcbPelabuhanMuat, *lcbPelabuhanTransit, *lcbPelabuhanTujuan;
    ui::DBEdit *dbeNoDokumen;
    QLabel *cTOTAL_COST, *cNILAI_PABEAN;
    std::map<QString, QLabel *> LPELABUHAN; // "LPELABUHAN_MUAT" and the others, under each port combo
    QTabWidget *pcPihak;
    QPushButton *btnSetting; // the site's settings screen
    TPIBSlip *slip;
    app::StockInfoTab *stock;
    QString IspostAtEdit;

    void btnSettingClick();
    void qBMasterCalcFields();
    void supplierChange(const QString &prefix);
    void qBMasterVALUTAChange();
    void wwCheckBox1Click(bool ticked) override;
    void qBDetailBeforePost();
    void lcdItemEnter() override;
    void lcdItemCloseUp() override;
    void tbPrintClick() override;

protected:
    void newHeaderDefaults() override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void buildHeader();
    void buildLevies(QWidget *panel);
    void buildLines();
    QWidget *edit(const char *field);
    bool m_inChange = false;
};

} // namespace kalvora::purchasing
