#pragma once

#include <QDialog>
#include <QString>
#include <map>

class QLineEdit;
class QPushButton;

namespace kalvora::purchasing {

// What the site declares its imports with: new declarations start from these, and the customs
// form prints the office's code, the place and the signatory. Kept with the user's other settings.
struct PIBSettings {
    QString caraPengangkutan = "LAUT";
    QString pelabuhanTujuan;
    QString persyaratanImpor = "52";
    QString valuta = "USD";
    QString statusImportir = "IP";
    QString kantorPabean;
    QString kodeKantorPabean; // printed in the code box beside the office
    QString tempatPenimbunan;
    QString tempatTtd;     // the company's town, before the signing date
    QString penandatangan; // who signs the declaration

    static PIBSettings load();
    void save() const;
};

// The screen on which the site's declaration settings are edited: one entry per setting, shown
// with the value in force (or its default); "&Simpan" keeps them for the next new declaration.
class TPIBSettingFrm : public QDialog {
    Q_OBJECT
public:
    explicit TPIBSettingFrm(QWidget *parent = nullptr);

    std::map<QString, QLineEdit *> edits; // by setting name ("KantorPabean", ...)
    QPushButton *btnSimpan, *btnBatal;

    void btnSimpanClick();
};

} // namespace kalvora::purchasing
