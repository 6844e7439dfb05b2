#pragma once

#include "app/templates/TransaksiFrm.h"

namespace kalvora::stock {

// Grid column lines of the three unit levels under their headings: units, ratios, quantities
// under `quantityGroup`, prices.
QStringList levelGridColumns(const QString &quantityGroup, bool pricesReadOnly = false);
// A recap page over the period: the view's lines summed per item, with `groupColumn` (NAMA_LOKASI,
// NAMA_DEPO) first when given; its List report groups by that column under `groupTitle`.
app::TransaksiPage recapPage(const QString &caption, const QString &view, const QString &quantityGroup,
                             const QString &groupColumn, const QString &groupTitle, const QString &itemTitle = {});
// The line-list page: `columns` up to the item's name, then the levels, weight and value; its List
// report prints one group per document, headed by its date, number and `groupHeader`.
app::TransaksiPage lineListPage(const QString &caption, const QString &sql, const QStringList &columns,
                                const QString &quantityGroup, const std::vector<app::ReportColumn> &groupHeader);
// The count, weight and value footer of a line list or recap page.
app::RecapFooter weightAndValueFooter();
// The columns of a List report's lines: code, name, price and quantity labels, value.
std::vector<app::ReportColumn> lineReportColumns(const QString &itemTitle = {}, bool nameFirst = false);

} // namespace kalvora::stock
