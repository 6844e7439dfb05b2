#pragma once

#include "app/templates/SlipLayout.h"

#include <QObject>

namespace kalvora::report {
class Report;
class ReportLabel;
} // namespace kalvora::report

namespace kalvora::ppic {

class TInventoryControlFrm;

// The printed inventory control of a BOM: header, the current style line with its realisation per
// size, every material with what has happened to it, and the resume per material group.
class TInventoryControlSlip : public QObject {
    Q_OBJECT
public:
    explicit TInventoryControlSlip(TInventoryControlFrm &form);
    ~TInventoryControlSlip() override;

    report::Report *qrBukti;

    // The style line current in the grid and its realisation, taken before the print reads the
    // lines again.
    void takeLine();
    void SummaryBandBeforePrint();

private:
    TInventoryControlFrm &m_form;
    app::SlipData m_data;
    report::ReportLabel *m_line = nullptr, *m_realisation = nullptr, *m_resume = nullptr;
};

} // namespace kalvora::ppic
