#pragma once

#include "app/templates/EntryPage.h"
#include "app/templates/Posting.h"

namespace kalvora::ui {
class DBEdit;
class DBLabel;
class DBLookupEdit;
} // namespace kalvora::ui

namespace kalvora::master {

// The item master: the item list, the entry page where items are made, posted and unposted, and
// the item groups edited in their grid.
class TDaftarItemFrm : public app::TEntryBrowseFrm {
    Q_OBJECT
public:
    explicit TDaftarItemFrm(QWidget *owner = nullptr);

    db::Dataset *qB2;
    db::Query *sqDaftarPrinsipal, *sqDaftarItemKelompok, *sqDaftarItemKelompokLook;
    ui::DBLabel *DBText1, *lKelompok, *lBcodeD;
    ui::DBEdit *eNamaItem;
    ui::DBLookupEdit *lcdOutlet, *wwDBLookupComboDlg1;
    app::Posting *Posting;
    ui::DBCheckBox *wwCheckBox1;
    QLabel *Label34;

    QString OldKdKel;

    void tsInputShow() override;
    void tbRefreshClick() override;
    void qB1NewRecord();
    void qB1BeforePost();
    void qB1BeforeDelete();
    void qBMasterNewRecord();
    void qBMasterBeforeEdit();
    void qBMasterBeforePost();
    void wwDBLookupComboDlg1CloseUp(bool picked);

protected:
    void DetailBand1BeforePrint() override;

private:
    void openLookups();
    void buildEntryPage();
};

} // namespace kalvora::master
