#pragma once

#include "app/templates/TransaksiFrm.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QGroupBox>
#include <QStringList>

class QFrame;

namespace kalvora::ui {
class DBCheckBox;
class DBMemo;
} // namespace kalvora::ui

#include <functional>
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

// The purchase line columns with those of the goods that arrive or leave: the quantity counted,
// the BOM number as text, the purchase prices and the volume of the item.
std::vector<db::Field> receiptLineFields();

// The partner box of a purchase document's header: the picker, then the partner's name, address,
// town and telephone as the header holds them, beside the picker or under it.
QGroupBox *partnerBox(const QString &title, QWidget *parent, db::Query *header, QWidget *picker,
                      bool underPicker = false);

// A panel of header totals beside the lines, one captioned edit per (caption, field), each wide
// enough for a large amount; the fields not `typed` are shown read-only and added to `readOnly`.
QFrame *totalsPanel(QWidget *parent, db::Query *header, const std::vector<std::pair<QString, QString>> &totals,
                    const QStringList &typed, QStringList &readOnly);

// The totals beside the lines of a receipt or return: the server keeps them; the value and cash
// discounts, the settled amount (CN/ DN) and the internal note are typed. The fields shown
// read-only are added to `readOnly`; `catatan` is the note's memo.
QFrame *purchaseTotals(QWidget *parent, db::Query *header, QStringList &readOnly, ui::DBMemo *&catatan);

// A new purchase document is kept in the company's currency (an order's receipt takes the order's
// through "&Add"); a database error is shown and leaves it empty.
void companyCurrency(app::TTransaksiFrm &form);

// A code typed or picked: the row of that very code in `list`, else the first whose code begins
// with it.
bool findPurchaseCode(db::Query &list, const QString &field, const QString &code);

// The line's typed item code found in the form's item list (opened first when closed); a
// database error is shown. False when the list has no such item.
bool findLineItem(app::TTransaksiFrm &form);

// After a header save of an open document with a value or cash discount: the server spread it
// over the lines, which are read again.
void reopenLinesAfterHeaderDiscounts(app::TTransaksiFrm &form);

// The line labels: the quantity and unit of every level above zero, and the first such level's
// price (levels looked at in the order A, T, D).
void purchaseLineLabels(db::Query::CalcRow &row);

// The BOM pick lcdBOM of a purchase line grid over the shared BOM list, read again each time it
// opens and shown in `columns`; `picked` copies the chosen BOM into the line.
void addBomLookup(app::TTransaksiFrm &form, const QStringList &columns, std::function<void()> picked);

// The line sums of `table` (aliased "a") for a.no_reg_os = :pno_reg_os, as the footer reads them.
QString purchaseLineSumsSql(const QString &table);

// What every line save sets: the server calculation flag, no value discount of its own.
extern const std::vector<std::pair<QString, QVariant>> PurchaseLineFlags;

// A supplier picked on a purchase header: (header field, field of vdaftar_prinsipal).
extern const std::vector<std::pair<QString, QString>> PurchaseSupplierCopy;

// The footer cells of a purchase line grid.
extern const std::vector<std::pair<QString, QString>> PurchaseLineFooter;

// A posting box whose tick was refused, or that is not the form's to handle, shows the stored flag
// again, and the flag goes back to "0" in the edit buffer.
void settlePostingBox(app::TTransaksiFrm &form, ui::DBCheckBox *box, const QString &flag);

// The approval box wwCheckBox1 of a reviewed purchase header clicked. A header never saved has no
// lines to approve; a tick approves and puts the focus on `reff`; unticking an approval not yet
// saved clears the approval stamps too where `clearStamps`; unticking a saved approval asks the
// header's edit guards, which say why it stays. The box then shows the flag as it stands.
void purchaseApprovalClick(app::TTransaksiFrm &form, bool ticked, QWidget *reff, bool clearStamps);

// The review box (ISPOST2) of a purchase header clicked: refused on a header never saved.
void purchaseReviewClick(app::TTransaksiFrm &form, bool ticked);

// The purchase order's line-list and recap pages (after its list page), which the import
// declaration shows too, under its own captions.
std::vector<app::TransaksiPage> purchaseOrderLinePages();

} // namespace kalvora::purchasing
