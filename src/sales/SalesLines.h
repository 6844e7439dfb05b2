#pragma once

#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <QVariant>
#include <utility>
#include <vector>

class QCheckBox;

namespace kalvora::app {
class TTransaksiFrm;
}

namespace kalvora::sales {

// Declarations shared by the line grids of the sales documents (delivery note, contract): the
// transaction template's footer and line copies run them.

// Display formats of the sales lists: money, and weights and tax.
inline const QString SalesMoney = "#,#;(#,#);-";
inline const QString SalesWeight = "0.0,0;(0.0,0);-";
// A numeric field shown in `format`.
db::Field salesNumber(const QString &name, const QString &format = SalesMoney);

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

// What a sales header copies from the customer list when its customer changes: (header field,
// list field).
extern const std::vector<std::pair<QString, QString>> SalesOutletCopies;

// Makes the row of a typed code current in a lookup list: the row with exactly that code, else the
// first whose code begins with it. An empty code finds nothing.
bool locateCode(db::Query &list, const QString &field, const QString &code);

// What is still due on a sales document, set at every header save: NILAI_FAKTUR - BAYAR.
void salesDueAmount(db::Dataset &header);
// After a header save of an open document with a value or cash discount: the lines are read again,
// to show what the server made of the discounts.
void salesLinesAfterDiscounts(db::Dataset &header, db::Dataset &lines);

// The line grid's check-box column of free goods.
extern const QStringList SalesLineControls;

// The columns of a sales line table as the line grids show them, with the line labels
// (LABEL_JUMLAH, LABEL_HARGA, LABEL_JUMLAH_SJ, LABEL_SUB_TOTAL) as calculated fields.
std::vector<db::Field> salesLineFields();

// The line labels of a sales line: the quantities per level with their units, the first level's
// price, the delivered quantities and the taxed total.
void salesLineLabels(db::Query::CalcRow &row);

// The serial column switch of a sales line grid ("View No. Seri/ Batch", "View Simple": the full
// line grid with or without the serial and the order-detail columns) and the serial pick lcdNoSeri
// over the stock per serial or batch at the header's location.
class SalesSerials : public QObject {
public:
    explicit SalesSerials(app::TTransaksiFrm &form);

    db::Query *qLookNoSeri;
    QString SerialMinStock = "0";
    // A form's own line grid with or without the serial columns; none: the delivery note's.
    std::function<QStringList(bool serial)> serialGrid;
    QCheckBox *cbNoSeri, *cbSimple; // hidden where the form keeps one grid

    void cbNoSeriClick();
    void lcdNoSeriEnter();
    void lcdNoSeriUserButton1Click();
    void lcdNoSeriUserButton2Click();
    void lcdNoSeriCloseUp();

private:
    app::TTransaksiFrm &m_form;
    QStringList m_controls; // the grid's control lines without the serial pick
};

} // namespace kalvora::sales
