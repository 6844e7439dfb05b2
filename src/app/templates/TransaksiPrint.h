#pragma once

#include "platform/report/QueryDataSource.h"

#include <QImage>
#include <QMarginsF>

namespace kalvora::report {
class Report;
}

namespace kalvora::app {

// What a document slip prints from: the entry page's header and lines, and the data module's
// company row, registry row of the page and clock row (the print stamp).
struct SlipData {
    SlipData(db::Query *header, db::Query *lines);
    report::QueryDataSource header, lines, company, registry, clock;
};

// A slip page, 210 x 140 mm; one copy of every page, so that a long document keeps its later lines.
void setSlipPage(report::Report &slip, const QMarginsF &marginsMm);

// The installation's logo for printed documents: logo.png in the program's data folder, if any.
QImage slipLogo();

} // namespace kalvora::app
