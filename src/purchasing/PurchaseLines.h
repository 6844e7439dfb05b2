#pragma once

#include "app/templates/TransaksiFrm.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QStringList>
#include <tuple>
#include <utility>
#include <vector>

namespace kalvora::purchasing {

// Declarations shared by the line grids of the purchase documents, whose money columns the server
// computes for every line saved with MODE_CALC "1".

inline const QString PurchaseMoney = "0.0,0;(0.0,0);-";
inline const QString PurchaseCount = "#,#;(#,#);-";

// The columns of a purchase line table, with the line labels LABEL_JUMLAH and LABEL_HARGA as
// calculated fields.
std::vector<db::Field> purchaseLineFields();

// The line labels: the quantity and unit of every level above zero, and the first such level's
// price (levels looked at in the order A, T, D).
void purchaseLineLabels(db::Query::CalcRow &row);

// The line sums of `table` (aliased "a") for a.no_reg_os = :pno_reg_os, as the footer reads them.
QString purchaseLineSumsSql(const QString &table);

// What every line save sets: the server calculation flag, no value discount of its own.
extern const std::vector<std::pair<QString, QVariant>> PurchaseLineFlags;

// The footer cells of a purchase line grid.
extern const std::vector<std::pair<QString, QString>> PurchaseLineFooter;

// The purchase order's line-list and recap pages (after its list page), which the import
// declaration shows too, under its own captions.
std::vector<app::TransaksiPage> purchaseOrderLinePages();

} // namespace kalvora::purchasing
