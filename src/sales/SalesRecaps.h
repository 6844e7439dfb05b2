#pragma once

#include "app/templates/TransaksiRecap.h"

#include <QStringList>

namespace kalvora::sales {

// The recap pages of the sales documents over a period.

// The grouped recaps per item and price are the transaction template's.
using app::groupedRecapColumns;
using app::groupedRecapFooter;
using app::groupedRecapReportColumns;
using app::groupedRecapSql;
// Sales and returns per day, principal, outlet, salesman and item.
QString netSalesRecapSql(const QString &view);

} // namespace kalvora::sales
