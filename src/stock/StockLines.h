#pragma once

#include "app/templates/TransaksiLines.h"
#include "platform/db/Dataset.h"

#include <QString>
#include <vector>

class QWidget;

namespace kalvora::app {
class TTransaksiFrm;
}

namespace kalvora::stock {

// The declared fields of a stock line table: its columns with their display formats, then the
// line labels LABEL_JUMLAH and LABEL_HARGA. `extra` adds columns of one table (M3, KD_DEPO2, ...).
std::vector<db::Field> stockLineFields(const std::vector<db::Field> &extra);
// Numbers shown "#,#;(#,#);-" (or `format`) and texts of a size, as the stock lines declare them.
db::Field numberField(const QString &name, const QString &format = "#,#;(#,#);-");
db::Field textField(const QString &name, int size);
// The line labels: each level with a quantity as "2 KODI 5 PCS", and the price of the first.
void stockLineLabels(db::Query::CalcRow &row);

using app::pickCode;

// The item pick of a stock line: principal, name, units, ratios, weights and volume of the item
// found, with its purchase prices as the line's prices (and as its purchase prices, where the
// document keeps them; without `prices` the line keeps the prices typed). Nothing changes when no
// item begins with the code; false then.
bool itemPick(app::TTransaksiFrm &form, bool writeHrgBeli, bool prices = true);

// The serial lookup lcdNoSeri of a line grid's NO_SERIAL cell: the serials held at the header's
// location (of the line's item, or of every item); a choice sets the item, its expiry date and a
// quantity of 1.
void addSerialLookup(app::TTransaksiFrm &form);

} // namespace kalvora::stock
