#pragma once

// Page declarations the loading and the delivery order share: their list and recap columns and
// their list reports, differing in the view and in the recaps' value column.
#include "app/templates/TransaksiFrm.h"

namespace kalvora::dispatch {

// The status columns of a list: "Post" and "Batal" as check boxes.
inline const QStringList StatusControls = {"ISPOST;CheckBox;1;0", "ISBATAL;CheckBox;1;0"};
// The four editing columns, read-only and tinted.
QStringList editingColumns();
// Grid columns of a recap: the group column first (empty: none), then the goods, then `tail`.
QStringList recapColumns(const QString &groupField, const QString &groupTitle, const QStringList &tail);
// A recap page over the form's period: grouped rows of `view` per item (and per group first).
app::TransaksiPage recapPage(const QString &caption, const QString &view, const QString &groupField,
                             const QString &groupTitle, const QStringList &sums, const QStringList &tail,
                             const app::RecapFooter &footer, const std::vector<app::ReportColumn> &reportTail);
// What the pages of a loading or delivery order differ in; each has a list, a detail list and
// recaps per item, salesman and outlet over the views named after `view`.
struct InvoicePagesDecl {
    QString document; // "Perintah Muat": the pages' captions
    QString view;     // "vsurat_jalan": the list; "_d", "_per_item", "_per_sales", "_per_outlet" the others
    QString numberTitle;      // the title of the document number's column
    QStringList listColumns;  // the list's columns between the status and the value; editing columns follow
    QStringList listWeights = {}; // the list's columns shown with a weight's format
    bool sourceKind;          // the detail list shows the kind of source document
    QStringList detailSums;   // the detail list's footer
    QString recapValue;       // "SUB_TOTAL": the recaps' last sum after the weight
    QStringList itemTail;     // the item recap's columns after the weight
    QStringList groupTail;    // the salesman and outlet recaps' columns after the weight
    std::vector<app::ReportColumn> recapReport; // the recaps' report columns after the quantity
};
std::vector<app::TransaksiPage> invoicePages(const InvoicePagesDecl &d);
// The loading order's list report columns over its list (also the delivery order's).
std::vector<app::ReportColumn> listReportColumns();
// The invoice lines of a loading or delivery order: their grid, read-only but for the weight and
// volume where `weightsLookOpen` (every edit is refused all the same), and their footer sums.
app::TransaksiDecl withInvoiceLines(app::TransaksiDecl doc, bool weightsLookOpen);
// The detail list's columns, the source kind among them where the document has one.
QStringList detailListColumns(bool sourceKind);
// A detail-list report: document, date, invoice, salesman, outlet and the given value columns.
std::vector<app::ReportColumn> detailReportColumns(const std::vector<app::ReportColumn> &tail);

} // namespace kalvora::dispatch
