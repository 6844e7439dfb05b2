#pragma once

#include "app/templates/TransaksiReports.h"

#include <QStringList>

namespace kalvora::app {

// The aggregate footer of a line-list or recap page.
struct RecapFooter {
    // "select count(*) as ndata, ... from (": the page's statement and ") q" follow.
    QString select = {};
    QStringList cells = {};       // sums shown "#,#;(#,#);-" under the column of the same name
    QStringList weightCells = {}; // sums shown "0.0,0;(0.0,0);-"
    QStringList amountCells = {}; // sums shown with two decimals, "#,#0.00;(#,#0.00);-"
    bool margins = false;         // MARGIN and MARGIN2 from the profit, gross and purchase sums
};

// What a line-list or recap page adds to a list page.
struct RecapPage {
    bool period = false;  // the statement's :pawal and :pakhir come from the form's period
    bool formats = false; // numbers "#,#;(#,#);-", `weights` "0.0,0;(0.0,0);-", dates "dd mmm yyyy"
    QStringList weights = {};
    RecapFooter footer = {};  // no select: the template's count-and-sums footer
    bool orderDetail = false; // the DETAIL column unfolds the order lines of the row's item
    RecapReport report = {};
};

// Grid column lines of three levels under one group title, titled "A", "T" and "D".
QStringList levelColumns(const QString &group, const QStringList &fields, int width = 6);
// A footer that counts the rows and shows the sum of each of these columns under it.
RecapFooter sumFooter(const QStringList &cells);
// Every recap keeps the lines of whole days: from the start day's midnight through the end day
// (:pawal and :pakhir, bound from the form's period).
inline const QString PeriodCondition = "tgl >= :pawal and tgl < :pakhir + interval '1 day'";

// The recaps per item and price of a document's lines over a period (sales and purchases alike).
// The grid columns after the recap's leading column line (none when empty); with a currency, its
// column stands before the prices.
QStringList groupedRecapColumns(const QString &leadingLine, const QString &currency = {});
// Their footer.
RecapFooter groupedRecapFooter();
// Report columns: name and code in that order or code first, the labels, the money columns and,
// with `weight`, "BERAT".
std::vector<ReportColumn> groupedRecapReportColumns(bool nameFirst, bool weight);
// The line values of `view` summed per item and price, and per `leading` column when there is one
// (else "'-' as detail"); with a currency column, per currency too.
QString groupedRecapSql(const QString &view, const QString &leading = {}, const QString &currency = {});

} // namespace kalvora::app
