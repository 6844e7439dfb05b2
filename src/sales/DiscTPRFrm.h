#pragma once

#include "app/templates/Lookups.h"
#include "app/templates/TransaksiFrm.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace kalvora::ui {
class DBComboBox;
class DBEdit;
} // namespace kalvora::ui

namespace kalvora::sales {

// Promotion and discount programmes: a header stating kind, base, tier count and group, with the
// items that get the discount (posted lock), the entitled outlets and the tiers (rights only).
class TDiscTPRFrm : public app::TTransaksiFrm {
    Q_OBJECT
public:
    explicit TDiscTPRFrm(QWidget *owner = nullptr);

    QFrame *pHeader;
    ui::DBEdit *eNoReff;
    ui::DBComboBox *cbJenis, *cbDasarDisc, *cbDasarRing, *cbKelompok;
    // The outlet and tier pages take the places (and the names) of the template's stock and
    // journal pages, which a programme has no use for.
    QWidget *tsInputD2, *tsInputD3;
    ui::DBGrid *dbGridD2, *dbGridD3;
    db::Dataset *qBDetail2, *qBDetail3;
    db::Query *qOutlet;
    db::StoredProc ProcADDItem, ProcADDOutlet;
    QLineEdit *ePrinsipal, *eBrand, *eKelompok, *eChannel, *eKategori, *eCluster;
    QPushButton *Button1, *Button2;
    QCheckBox *cbDel, *CheckBox1;

    void tsInputShow() override;
    void qBMasterAfterPost() override;
    void qBMasterJENISChange();
    void qBDetailKD_ITEMChange() override;
    void qBDetail3NewRecord();
    void tsInputD2Show();
    void tsInputD3Show();
    void Button1Click();
    void Button2Click();
    // The outlet list opens on entry; "&Refresh" reads it again.
    app::Lookup *outlets;
    // List: the page's order (asked on the list page), the registry row and the clock row; the
    // programmes have no printed list, so nothing is shown.
    void tbPrintClick() override;
    // Export: on the entry page, the grid of the inner page shown (items, outlets or tiers).
    void tbExportClick() override;
    // The counter of the inner page shown: item or outlet lines.
    void dbGridDUpdateFooter() override;

protected:
    void newHeaderDefaults() override;
    void headerSaveRules() override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void buildHeader();
    ui::DBGrid *innerGrid(QWidget *page, const char *name, db::Dataset *lines, const QStringList &selected);
    db::Dataset *lineDataset(const char *name, const QString &table);
    void setTierColumns();
    void runAdd(db::StoredProc &proc, const std::vector<std::pair<const char *, QLineEdit *>> &texts,
                QCheckBox *del, db::Dataset *lines);
};

} // namespace kalvora::sales
