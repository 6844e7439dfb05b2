#pragma once

#include "app/templates/SlipLayout.h"

#include <QObject>

namespace kalvora::db {
class Query;
}

namespace kalvora::report {
class Band;
class Report;
class ReportLabel;
} // namespace kalvora::report

namespace kalvora::ppic {

// "caption : value" rows of header fields from y top down, each value valueWidth wide, so that two
// columns of them never meet.
void slipFacts(const app::SlipLayout &l, report::Band *b, double x, double top,
               const QList<QPair<QString, QString>> &rows, double valueWidth);

// The printed bill of material qrBuktiZ: the current style line's number, product and quantity over
// the material resume of the whole document, with the five signature blocks.
class TBOMSlip : public QObject {
    Q_OBJECT
public:
    TBOMSlip(db::Query *qBMaster, db::Query *qBDetail, db::Query *qBDetail2X, QObject *parent);
    ~TBOMSlip() override;

    report::Report *qrBuktiZ;
    report::ReportLabel *qrlNoUrut;

    // The style line current in the grid, taken before the print reads the lines again.
    void takeLine();
    void TitleBandBeforePrint();
    void DetailBandBeforePrint();

private:
    app::SlipData m_data;
    db::Query *m_lines;
    report::ReportLabel *m_number = nullptr, *m_product = nullptr, *m_pieces = nullptr;
};

} // namespace kalvora::ppic
