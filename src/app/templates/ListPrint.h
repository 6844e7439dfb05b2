#pragma once

#include "platform/report/ReportPages.h"

#include <QPageLayout>
#include <QString>
#include <vector>

// The list print of a browse form, as the form declares it; the browse form builds it over its
// first list and prints it under the form's registry row (ListPrint.cpp).
namespace kalvora::app {

// A column of the list print: title over the column, field of the first list (or, without a
// field, a label named `name` that the form fills in DetailBand1BeforePrint).
struct PrintColumn {
    QString title;
    QString field;
    double width;  // report units (1/96 inch)
    Qt::Alignment alignment = Qt::AlignLeft;
    QString name = {};
    QString group = {};  // heading printed once over the adjacent columns that share it
    bool wrap = false;   // a long text wraps within the column and its row grows
};

struct ListPrint {
    std::vector<PrintColumn> columns;
    bool verificationSentence = false;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    report::Paper paper = report::Paper::Letter;
    // Company name and address over every page; without them the title band carries the
    // "Kode" and "Bagian" lines.
    bool companyHeader = true;
};

} // namespace kalvora::app
