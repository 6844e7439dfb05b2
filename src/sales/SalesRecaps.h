#pragma once

#include "app/templates/TransaksiRecap.h"

#include <QStringList>

namespace kalvora::sales {

// The recap pages of the sales documents over a period.

// The grid columns of a grouped recap after its leading column line; with a currency, its column
// stands before the prices.
QStringList groupedRecapColumns(const QString &leadingLine, const QString &currency = {});
// The grouped recaps' footer.
app::RecapFooter groupedRecapFooter();
// Report columns of the grouped recaps: name and code in that order or code first, the labels, the
// money columns and, with `weight`, "BERAT".
std::vector<app::ReportColumn> groupedRecapReportColumns(bool nameFirst, bool weight);
// The grouped recap sums the line values of `view` per item and price, and per `leading` column
// when there is one (else "'-' as detail"); with a currency column, per currency too.
QString groupedRecapSql(const QString &view, const QString &leading = {}, const QString &currency = {});
// Sales and returns per day, principal, outlet, salesman and item.
QString netSalesRecapSql(const QString &view);

} // namespace kalvora::sales
