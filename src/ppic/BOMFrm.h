#pragma once

#include "app/templates/TransaksiFrm.h"

class QCheckBox;

namespace kalvora::ui {
class DBEdit;
class DBLookupEdit;
} // namespace kalvora::ui

namespace kalvora::ppic {

class TBOMSlip;

// The bill of material of a sales contract: style lines with their quantity per size and size
// labels, the materials of every style line of the document under them, the material resume beside
// the header; approved without a number, printed per style line.
class TBOMFrm : public app::TTransaksiFrm {
    Q_OBJECT
public:
    explicit TBOMFrm(QWidget *owner = nullptr);

    ui::DBLookupEdit *lcdOutlet;
    db::Query *qOutlet;
    ui::DBEdit *dbeKdProduksi, *dbeNoReff;
    QCheckBox *cbResume;
    QFrame *pMaster2;
    ui::DBGrid *wwDBGrid2;          // the material resume
    db::Query *qBDetail2X;          // the resume of every material of the document
    db::Query *qBDetail9;           // the style lines again, for their labels
    db::Dataset *qBDetail2;         // the materials of the document
    ui::DBGrid *wwDBGrid1;          // their grid
    TBOMSlip *slip;
    bool PendingTouch = false;      // a style line was saved: its materials are touched once

    void tsInputShow() override;
    void tbRefreshClick() override;
    // Rebuilds the style-line grid's columns from the labels of the lowest BOM number.
    void rebuildStyleLineColumns(bool widened = false);
    // The style lines' fixed-column button ("@") edits the size labels of the current style line.
    void wwDBGrid1IButtonClick(ui::DBGrid *sender) override;
    void wwIButton1Click();
    void lcdOutletUserButton1Click();
    void lcdOutletCloseUp();
    void cbResumeClick(bool ticked);
    void qBDetailBeforeInsert();
    void qBDetail2BeforeOpen();
    void qBDetail2BeforeInsert();
    void qBDetail2NewRecord();
    void qBDetail2BeforePost();
    void qBDetail2KD_ITEMChange();
    void dbGridDUpdateFooter() override;
    void wwDBGrid1UpdateFooter();
    void wwDBGrid1Enter();
    void tbPrintClick() override;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void buildHeader();
    void buildMaterials();
};

} // namespace kalvora::ppic
