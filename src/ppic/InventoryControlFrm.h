#pragma once

#include "app/templates/TransaksiFrm.h"

namespace kalvora::ppic {

class TInventoryControlSlip;

// The planners' read-only view of a bill of material: per style line the ordered sizes beside what
// has left work in process for the finished-goods store or for waste, and per material what has
// happened to it; a resume per material group. Nothing in it writes.
class TInventoryControlFrm : public app::TTransaksiFrm {
    Q_OBJECT
public:
    explicit TInventoryControlFrm(QWidget *owner = nullptr);

    ui::DBGrid *wwDBGrid3;       // the style lines (the template's line grid)
    ui::DBGrid *dbGridWIP;       // the realisation per size, object name dbGridD
    db::Query *qBDetailWIP;      // its rows: the two movements of the current style line
    db::Query *qBDetail9;        // the style lines again, for their labels
    db::Query *qBDetail2;        // the materials with what has happened to them
    ui::DBGrid *wwDBGrid1;
    db::Query *qBDetail3;        // the resume per material group
    ui::DBGrid *wwDBGrid2;
    QWidget *tsResume;
    TInventoryControlSlip *slip;

    void tsInputShow() override;
    void tbRefreshClick() override;
    void tsResumeShow();
    void tbExportClick() override;
    void tbPrintClick() override;

private:
    void buildHeader();
    void buildDetails();
};

} // namespace kalvora::ppic
