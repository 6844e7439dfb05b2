/*
 * Keeps a site's import declaration defaults in QSettings and offers a dialog to edit them. One
 * table ties each storage key to a caption and a PIBSettings member, and loading, saving, building
 * the form and reading it back all loop over that table. The dialog fills its edits from load();
 * its save button gathers them into a fresh PIBSettings and calls save(), while cancel writes
 * nothing.
 */
#include "purchasing/PIBSettingFrm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>

namespace kalvora::purchasing {

namespace {

// Each setting: its key, its caption on the screen and where it lives.
struct Setting {
    const char *name, *caption;
    QString PIBSettings::*value;
};

// Row order is the order on the form. The name serves as storage key, object name and index into
// edits, so renaming one leaves values saved under the old key unread.
const Setting Settings[] = {
    {"KantorPabean", "Kantor Pabean", &PIBSettings::kantorPabean},
    {"KodeKantorPabean", "Kode Kantor Pabean", &PIBSettings::kodeKantorPabean},
    {"CaraPengangkutan", "09. Cara Pengangkutan", &PIBSettings::caraPengangkutan},
    {"PelabuhanTujuan", "14. Pelabuhan Tujuan", &PIBSettings::pelabuhanTujuan},
    {"PersyaratanImpor", "19. Persyaratan Fasilitas Impor", &PIBSettings::persyaratanImpor},
    {"TempatPenimbunan", "20. Tempat Penimbunan", &PIBSettings::tempatPenimbunan},
    {"Valuta", "21. Valuta", &PIBSettings::valuta},
    {"StatusImportir", "4. Status IP", &PIBSettings::statusImportir},
    {"TempatTtd", "Tempat Tanda Tangan", &PIBSettings::tempatTtd},
    {"Penandatangan", "Penandatangan", &PIBSettings::penandatangan},
};

QString settingKey(const char *name) {
    return QStringLiteral("PIB/%1").arg(name);
}

} // namespace

// A member's initializer is the fallback only while its key is absent: with no "PIB/Valuta" stored
// the result is "USD", but a stored empty text comes back empty.
PIBSettings PIBSettings::load() {
    QSettings s("Kalvora", "Kalvora");
    PIBSettings d;
    for (const Setting &setting : Settings)
        d.*setting.value = s.value(settingKey(setting.name), d.*setting.value).toString();
    return d;
}

void PIBSettings::save() const {
    QSettings s("Kalvora", "Kalvora");
    for (const Setting &setting : Settings)
        s.setValue(settingKey(setting.name), this->*setting.value);
}

TPIBSettingFrm::TPIBSettingFrm(QWidget *parent)
    : QDialog(parent), btnSimpan(new QPushButton("&Simpan", this)), btnBatal(new QPushButton("&Batal", this)) {
    setObjectName("PIBSettingFrm");
    setWindowTitle("Seting PIB");
    const PIBSettings current = PIBSettings::load();
    auto *form = new QFormLayout(this);
    for (const Setting &setting : Settings) {
        auto *edit = new QLineEdit(current.*setting.value, this);
        edit->setObjectName(setting.name);
        // Qt cuts text already in the edit to this limit, so a longer stored value is shortened
        // here and saved that way.
        edit->setMaxLength(50); // the width of the declaration's columns
        edits[setting.name] = edit;
        form->addRow(setting.caption, edit);
    }
    btnSimpan->setObjectName("btnSimpan");
    btnBatal->setObjectName("btnBatal");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSimpan);
    buttons->addWidget(btnBatal);
    form->addRow(buttons);
    btnSimpan->setDefault(true);
    connect(btnSimpan, &QPushButton::clicked, this, &TPIBSettingFrm::btnSimpanClick);
    connect(btnBatal, &QPushButton::clicked, this, &QDialog::reject);
}

// at() relies on the constructor having made an edit for each table row.
void TPIBSettingFrm::btnSimpanClick() {
    PIBSettings site;
    for (const Setting &setting : Settings)
        site.*setting.value = edits.at(setting.name)->text().trimmed();
    site.save();
    accept();
}

} // namespace kalvora::purchasing
