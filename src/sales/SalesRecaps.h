#pragma once

#include "app/templates/TransaksiFrm.h"
#include "app/templates/TransaksiRecap.h"

#include <QStringList>

namespace kalvora::sales {

// The recap pages of the sales documents over a period.

// The grouped recaps per item and price are the transaction template's.
using app::groupedRecapColumns;
using app::groupedRecapFooter;
using app::groupedRecapReportColumns;
using app::groupedRecapSql;
// Sales and returns per day, principal, outlet, salesman, item and currency.
QString netSalesRecapSql(const QString &view);

// A grouped recap page over the form's period: its statement, the grid after `leadingLine`, the
// grouped footer and its List report; with a currency column, footers and print sum per currency.
app::TransaksiPage groupedRecapPage(const QString &caption, const QString &sql, const QString &leadingLine,
                                    app::RecapReport report, bool orderDetail = false,
                                    const QString &currency = {});
// A grouped recap per salesman, outlet or cluster (`leading`, titled `title` in the grid), printed
// in groups of its leading column under `heading`, with "BERAT" when `weight`.
app::TransaksiPage perGroupRecapPage(const QString &caption, const QString &view, const QString &leading,
                                     const QString &title, const QString &heading, bool weight,
                                     const QString &currency = {});
// The List report of a sales document list: date, number, salesman, outlet and the amounts.
app::RecapReport salesListReport();
// The List report of a sales line list, on Folio in groups per document with its CN/DN and what
// is due.
app::RecapReport salesDetailReport();

} // namespace kalvora::sales
