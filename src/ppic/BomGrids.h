#pragma once

#include "app/templates/TransaksiFrm.h"
#include "app/templates/TransaksiReports.h"
#include "platform/ui/DBGrid.h"

#include <QStringList>

namespace kalvora::db {
class Query;
}

namespace kalvora::ppic {

// The size matrix of a style line: 25 quantity slots in matrix order and the label of each.
extern const QStringList SizeFields;  // XXS ... X3, SIZE01 ... SIZE15
extern const QStringList LabelFields; // LXXS ... LX3, LSIZE01 ... LSIZE15

// How the style-line grid of the bill of material and its viewer lay out their columns.
struct StyleLineLayout {
    QString keyTitle = "BOM";
    bool prices = true;     // "Harga per Item" and "$"
    int priceWidth = 12;    // of the price; the currency is 5 wide unless widened with it
    int currencyWidth = 5;
    int extraSizeWidth = 6; // SIZE01 ... SIZE15 (XXS ... X3 stay 6)
};

// The style-line grid's column lines, the sizes titled by the labels of the first row of `labels`
// (an empty label gives an empty title; its column still shows).
QStringList styleLineColumns(const db::Query &labels, const StyleLineLayout &layout = {});

// The size drop-down of the materials: one "label<TAB>slot" per labelled slot of the current row of
// `lines`, in matrix order.
QStringList sizePickList(const db::Query &lines);

// The colours of a cell painted for row `materialRow` of `materials`: read-only columns keep their
// tint; other cells are yellow when that material belongs to the current style line of `lines` and
// white otherwise; the font is black.
void materialColors(ui::CellColors &c, const db::Query &materials, int materialRow, const db::Query &lines);

// Display formats of pieces and of material quantities.
inline const QString Pieces = "#,#;(#,#);-";
inline const QString Materials = "0.0,0;(0.0,0);-";

// The document the bill of material and its viewer show: header bom keyed from seq_dt, style lines
// bom_d numbered from seq_bj; no printed number, no cancelling, no input mark.
app::TransaksiDecl bomDocument(const QString &entryCaption);

// Sets the display format of those fields the query has.
void setFormats(db::Query &q, const QStringList &fields, const QString &format);

// The printed list of style lines, the same from the bill of material and from its viewer.
app::RecapReport bomListReport();

} // namespace kalvora::ppic
