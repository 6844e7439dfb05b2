#pragma once

#include "app/templates/TransaksiFrm.h"

#include <map>

class QTabWidget;

namespace kalvora::ui {
class DBComboBox;
class DBEdit;
class DBLabel;
class DBLookupCombo;
class DBLookupEdit;
} // namespace kalvora::ui

namespace kalvora::purchasing {

class TPIBSlip;

// What the site declares its imports with: new declarations start from these, and the customs
// form prints the place and signatory. Kept with the user's other settings.
struct PIBSettings {
    QString caraPengangkutan = "LAUT";
    QString pelabuhanTujuan;
    QString persyaratanImpor = "52";
    QString valuta = "USD";
    QString statusImportir = "IP";
    QString kantorPabean;
    QString tempatPenimbunan;
    QString tempatTtd;    // the company's town, before the signing date
    QString penandatangan; // who signs the declaration

    static PIBSettings load();
    void save() const;
};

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
    TPIBSlip *slip;
    QString IspostAtEdit;

    void qBMasterCalcFields();
    void supplierChange(const QString &prefix);
    void qBMasterVALUTAChange();
    void wwCheckBox1Click(bool ticked);
    void qBDetailBeforePost();
    void lcdItemEnter() override;
    void lcdItemCloseUp() override;
    void tbPrintClick();

protected:
    void newHeaderDefaults() override;

private:
    void buildHeader();
    void buildLevies(QWidget *panel);
    void buildLines();
    QWidget *edit(const char *field);
    bool m_inChange = false;
};

} // namespace kalvora::purchasing
