#pragma once

#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

class QWidget;

namespace kalvora::app {

// Closes and opens a query with the statement and parameters it holds. A refusal shows the
// server's message and leaves the query closed; false then.
bool reopenQuery(db::Query &query, QWidget *parent);

// Declarations shared by the line grids of the sales documents (delivery note, contract); the
// template's footer, roll-up and labels run them (TransaksiLines.cpp).

// The line sums over `from` (the line table aliased "a", joined as the form needs), for
// a.no_reg_os = :pno_reg_os, ending with the form's own last sum ("sum(a.dpp)+sum(a.ppn10) as
// label_sub_total").
QString salesLineSumsSql(const QString &from, const QString &lastSum);

// What a new sales line copies from its header, and the server calculation flags every line save
// sets (TransaksiDecl::lineCopies, lineFlags).
extern const std::vector<std::pair<QString, QString>> SalesLineCopies;
extern const std::vector<std::pair<QString, QVariant>> SalesLineFlags;

// Footer cells of a sales line grid: the money sums "#,#;(#,#);-", weights and tax "0.0,0;(0.0,0);-".
extern const std::vector<std::pair<QString, QString>> SalesLineFooter;

// The header totals of a sales document rolled up from its line sums, ending with the invoice
// value and the amount due.
extern const std::vector<std::pair<QString, QStringList>> SalesRollUp;

// The columns of a sales line table as the line grids show them, with the line labels
// (LABEL_JUMLAH, LABEL_HARGA, LABEL_JUMLAH_SJ, LABEL_SUB_TOTAL) as calculated fields.
std::vector<db::Field> salesLineFields();

} // namespace kalvora::app
