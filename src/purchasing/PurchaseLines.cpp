/*
 * Holds the parts that purchase forms share: line field lists, header panels, the search for items
 * and BOMs, the line sums and the approval and review clicks. The functions keep no state of their
 * own; they work on the form or query passed in and hand results back through return values or
 * reference parameters. A typed item code goes through findLineItem to findPurchaseCode, which
 * leaves the list on the match. Both click handlers end in settlePostingBox, so the box shows what
 * the header flag holds whichever branch ran.
 */
#include "purchasing/PurchaseLines.h"

#include "app/DMFrm.h"
#include "app/templates/Lookups.h"
#include "platform/db/DbError.h"
#include "platform/db/DisplayFormat.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/Dialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>

namespace kalvora::purchasing {

namespace {

// Without a format argument a number is shown as money; keys pass an empty format so that they are
// not grouped.
db::Field number(const QString &name, const QString &format = PurchaseMoney) {
    db::Field f = db::Field::data(name, 0, {}, format);
    f.type = db::FieldType::Number;
    return f;
}

db::Field date(const QString &name) {
    db::Field f = db::Field::data(name, 0, {}, "dd mmm yyyy");
    f.type = db::FieldType::DateTime;
    return f;
}

} // namespace

std::vector<db::Field> purchaseLineFields() {
    std::vector<db::Field> f = {number("NO_REG_D", ""), number("NO_REG_OS", "")};
    for (const auto &[name, size] : std::initializer_list<std::pair<const char *, int>>{
             {"ID_PRINSIPAL", 6}, {"KD_ITEM", 12}, {"KETERANGAN", 255}, {"BKP", 1}, {"PPN", 3},
             {"SAT_A", 12}, {"SAT_T", 12}, {"SAT_D", 12}, {"KD_DEPO", 2}, {"KD_LOKASI", 12},
             {"MODE_CALC", 1}, {"ISHADIAH", 1}})
        f.push_back(db::Field::data(name, size));
    for (const char *r : {"RA", "RT", "RD"})
        f.push_back(number(r, "#,#;-"));
    for (const char *k : {"KG_A", "KG_T", "KG_D"})
        f.push_back(number(k, "0.0,0;-"));
    for (const char *q : {"QTY_A", "QTY_T", "QTY_A_ORDER", "QTY_T_ORDER", "QTY_D_ORDER", "QTY_X", "QTY_Y"})
        f.push_back(number(q, PurchaseCount));
    for (const char *m : {"QTY_D", "HRG_A", "HRG_T", "HRG_D", "SUB_TOTAL_GROSS", "DISC_TPR_PSN", "DISC_TPR_RP",
                          "DISC_REG_PSN", "DISC_REG_RP", "DISC_X_PSN", "DISC_X_RP", "DISC_VAL_PSN", "DISC_VAL_RP",
                          "SUB_TOTAL_BER_PPN", "SUB_TOTAL_NON_PPN", "SUB_TOTAL", "DPP", "PPN10", "KG_TOT"})
        f.push_back(number(m));
    f.push_back(number("NO_BOM", ""));
    f.push_back(date("TGL"));
    f.push_back(date("TGL_MINTA_DIKIRIM"));
    // The two LABEL_ fields are calculated, not read from the table; purchaseLineLabels gives them
    // their values.
    f.push_back(db::Field::calculated("LABEL_JUMLAH", db::FieldType::Text, 50));
    db::Field harga = db::Field::calculated("LABEL_HARGA", db::FieldType::Number);
    harga.displayFormat = PurchaseMoney;
    f.push_back(harga);
    return f;
}

// Derives the receipt's fields from the purchase lines: QTY_D is shown as a count, NO_BOM gives
// way to the text field NO_SERIAL, and the purchase prices and M3 are added. A field added to
// purchaseLineFields therefore reaches receipts too.
std::vector<db::Field> receiptLineFields() {
    std::vector<db::Field> fields;
    // The temporary vector lives until the loop ends, so its elements may be changed and moved
    // out.
    for (db::Field &f : purchaseLineFields()) {
        if (f.name == "QTY_D") f.displayFormat = PurchaseCount;
        if (f.name != "NO_BOM") fields.push_back(std::move(f));
    }
    fields.push_back(db::Field::data("NO_SERIAL", 50));
    for (const char *name : {"HRG_BELI_A", "HRG_BELI_T", "HRG_BELI_D", "M3"}) {
        db::Field f = db::Field::data(name, 0, {}, PurchaseMoney);
        f.type = db::FieldType::Number;
        fields.push_back(f);
    }
    return fields;
}

// The picker is taken over as a child of the box. With underPicker the labels fill rows 1 to 4 of
// column 0 below it; otherwise they stand beside it in column 1, rows 0 to 3.
QGroupBox *partnerBox(const QString &title, QWidget *parent, db::Query *header, QWidget *picker, bool underPicker) {
    auto *box = new QGroupBox(title, parent);
    box->setObjectName("gbPrinsipal");
    picker->setParent(box);
    auto *rows = new QGridLayout(box);
    rows->addWidget(picker, 0, 0);
    int row = underPicker ? 1 : 0;
    for (const char *f : {"NAMA_PRINSIPAL", "ALAMAT", "KOTA", "TELEPON"}) {
        auto *shown = new ui::DBLabel(box);
        shown->setObjectName(QStringLiteral("DBText%1").arg(f));
        shown->setDataSource(header, f);
        shown->setWordWrap(true);
        // A company name of some thirty letters on one line; a longer address wraps.
        shown->setMinimumWidth(shown->fontMetrics().averageCharWidth() * 30);
        rows->addWidget(shown, row++, underPicker ? 0 : 1);
    }
    return box;
}

// Fields not in typed are tinted and appended to readOnly, but they are not locked here: the
// caller has to make those fields read-only, as the receipt form does when its header opens. The
// list is appended to, not cleared.
QFrame *totalsPanel(QWidget *parent, db::Query *header, const std::vector<std::pair<QString, QString>> &totals,
                    const QStringList &typed, QStringList &readOnly) {
    auto *pTotal = new QFrame(parent);
    pTotal->setObjectName("pTotal");
    auto *rows = new QGridLayout(pTotal);
    int row = 0;
    for (const auto &[caption, field] : totals) {
        auto *e = new ui::DBEdit(pTotal);
        e->setObjectName("dbe" + field);
        e->setDataSource(header, field);
        e->setAlignment(Qt::AlignRight);
        // Room for a total of billions with its decimals, however wide the lines grow.
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance("9.999.999.999,00") + 12);
        if (!typed.contains(field)) {
            readOnly << field;
            e->setStyleSheet("background-color: rgb(255,230,230)");
        }
        rows->addWidget(new QLabel(caption, pTotal), row, 0);
        rows->addWidget(e, row++, 1);
    }
    return pTotal;
}

QFrame *purchaseTotals(QWidget *parent, db::Query *header, QStringList &readOnly, ui::DBMemo *&catatan) {
    QFrame *pTotal = totalsPanel(parent, header,
                                 {{"Sub Total", "SUB_TOTAL"},
                                  {"Disc. TPR", "DISC_TPR_RP"},
                                  {"Disc. Reg", "DISC_REG_RP"},
                                  {"Disc. Lain", "DISC_X_RP"},
                                  {"... Non BKP", "SUB_TOTAL_NON_PPN"},
                                  {"... BKP", "SUB_TOTAL_BER_PPN"},
                                  {"Sub Total", "SUB_TOTAL2"},
                                  {"Disc. Value", "DISC_VAL_RP"},
                                  {"Disc. Cash", "DISC_CASH_RP"},
                                  {"PPN 10%", "PPN10"},
                                  {"Total", "NILAI_FAKTUR"},
                                  {"CN/ DN", "BAYAR"},
                                  {"Tagihan", "NILAI_TAGIHAN"}},
                                 {"DISC_VAL_RP", "DISC_CASH_RP", "BAYAR"}, readOnly);
    auto *rows = static_cast<QGridLayout *>(pTotal->layout());
    // The thirteen totals fill rows 0 to 12, so the memo's caption goes to row 13 and the memo to
    // row 14.
    int row = rows->rowCount();
    rows->addWidget(new QLabel(" Catatan Internal", pTotal), row++, 0, 1, 2);
    catatan = new ui::DBMemo(pTotal);
    catatan->setObjectName("catatan");
    catatan->setDataSource(header, "CATATAN");
    rows->addWidget(catatan, row, 0, 1, 2);
    return pTotal;
}

// The currency comes from a server function, so each call costs a query.
void companyCurrency(app::TTransaksiFrm &form) {
    ui::Dialogs::attempt(&form, [&] {
        form.qBMaster->setValue("MU", app::DMFrm->OS.exec("select fmu_perusahaan()").text(0, 0));
    });
}

// The exact match is tried first: with "AB1" and "AB10" in the list, typing "AB1" must find "AB1".
// An empty code is refused, since it is a prefix of every code, and so is a closed list.
bool findPurchaseCode(db::Query &list, const QString &field, const QString &code) {
    return !code.isEmpty() && list.isOpen() && (list.locate(field, code) || list.locatePrefix(field, code));
}

// A closed list is opened through the form's own lcdItemEnter, so its scope applies. If it still
// is not open, or the search raises a database error, the result is false and callers leave the
// line alone.
bool findLineItem(app::TTransaksiFrm &form) {
    if (!form.qItem->isOpen()) form.lcdItemEnter();
    try {
        return findPurchaseCode(*form.qItem, "KD_ITEM", form.qBDetail->text("KD_ITEM"));
    } catch (const db::DbError &e) {
        ui::Dialogs::error(e.message(), &form);
        return false;
    }
}

// Reads the lines again only while the receipt is unapproved and the two header discounts add up
// to something other than zero.
void reopenLinesAfterHeaderDiscounts(app::TTransaksiFrm &form) {
    const db::Decimal disc = form.qBMaster->value("DISC_VAL_RP").value<db::Decimal>() +
                             form.qBMaster->value("DISC_CASH_RP").value<db::Decimal>();
    if (form.qBMaster->text("ISPOST") == "0" && !disc.isZero()) app::reopenQuery(*form.qBDetail, &form);
}

// Joins the positive quantities with their units, in the order A, T, D. Quantities of 2 CTN, 0 and
// 5 PCS give "2 CTN 5 PCS". If none is positive, both labels become null.
void purchaseLineLabels(db::Query::CalcRow &row) {
    QString amount;
    QVariant price;
    for (const auto &[qty, unit, hrg] : {std::tuple{"QTY_A", "SAT_A", "HRG_A"}, std::tuple{"QTY_T", "SAT_T", "HRG_T"},
                                         std::tuple{"QTY_D", "SAT_D", "HRG_D"}}) {
        const db::Decimal q = row.value(qty).value<db::Decimal>();
        if (q.signum() <= 0) continue;
        // An empty text marks the first positive quantity; the price label takes that unit's
        // price, here HRG_A, and later units do not change it.
        if (amount.isEmpty()) price = row.value(hrg);
        else amount += " ";
        amount += db::DisplayFormat::number(q, PurchaseCount) + " " + row.value(unit).toString();
    }
    row.setValue("LABEL_JUMLAH", amount.isEmpty() ? QVariant() : QVariant(amount));
    row.setValue("LABEL_HARGA", price);
}

// The list is the data module's BOM query, reopened on each entry to the cell. What a pick writes
// is left to the callback, which finds the chosen row in that same query.
void addBomLookup(app::TTransaksiFrm &form, const QStringList &columns, std::function<void()> picked) {
    auto *boms = new app::Lookup({.name = "lcdBOM",
                                  .list = &app::DMFrm->BOM,
                                  .columns = columns,
                                  .field = "NO_REG_D",
                                  .refresh = false,
                                  .open = app::LookupOpen::ByHook,
                                  .enter = [&form] { app::reopenQuery(app::DMFrm->BOM, &form); },
                                  .picked = std::move(picked)},
                                 nullptr, &form);
    form.dbGridD->setLookupEditor("lcdBOM", boms->cellEditor(nullptr));
}

// Each sum keeps its column's name as alias (sum(a.qty_a) as qty_a). For a receipt without lines
// ndata is 0 while the sums are null.
QString purchaseLineSumsSql(const QString &table) {
    QString sql = "select count(*) as ndata";
    for (const char *s : {"qty_a", "qty_t", "qty_d", "sub_total_gross", "disc_tpr_rp", "disc_reg_rp", "disc_x_rp",
                          "sub_total", "sub_total_ber_ppn", "sub_total_non_ppn", "dpp", "ppn10", "kg_tot",
                          "disc_val_rp"})
        sql += QStringLiteral(",\nsum(a.%1) as %1").arg(s);
    return sql + "\nfrom " + table + " a\nwhere a.no_reg_os=:pno_reg_os";
}

const std::vector<std::pair<QString, QVariant>> PurchaseLineFlags = {
    {"MODE_CALC", "1"}, {"DISC_VAL_PSN", 0}, {"DISC_VAL_RP", 0}};

const std::vector<std::pair<QString, QString>> PurchaseSupplierCopy = {
    {"NAMA_PRINSIPAL", "NAMA_PRINSIPAL"}, {"ALAMAT", "ALAMAT_LINE1"},       {"KOTA", "ALAMAT_LINE2"},
    {"TELEPON", "ALAMAT_LINE3"},          {"KREDIT_LIMIT", "KREDIT_LIMIT"}, {"MAX_FAKTUR", "MAX_FAKTUR"},
    {"TOP", "TOP"}};

const std::vector<std::pair<QString, QString>> PurchaseLineFooter = {
    {"QTY_A", PurchaseCount},       {"QTY_T", PurchaseCount},       {"QTY_D", PurchaseCount},
    {"SUB_TOTAL_GROSS", PurchaseCount}, {"DISC_TPR_RP", PurchaseCount}, {"DISC_REG_RP", PurchaseCount},
    {"DISC_X_RP", PurchaseCount},   {"SUB_TOTAL", PurchaseCount},   {"KG_TOT", PurchaseMoney}};

// A flag of "1" in a header still being edited, where the old value was not "1", means the posting
// was not stored; it goes back to "0". A flag that was "1" before the edit is kept.
void settlePostingBox(app::TTransaksiFrm &form, ui::DBCheckBox *box, const QString &flag) {
    db::Dataset &h = *form.qBMaster;
    if (h.isEditing() && h.text(flag) == "1" && h.oldValue(flag).toString() != "1") h.setValue(flag, "0");
    // Signals are blocked because changing the box in code would otherwise run the click handler
    // again.
    const QSignalBlocker quiet(box);
    box->setChecked(h.isOpen() && h.currentRow() >= 0 && h.text(flag) == "1");
}

// A tick on a receipt not yet inserted only shows the message. Any other tick goes to the posting
// code. Unticking either clears an approval not yet stored or, outside an edit, starts one; in
// other cases it changes nothing.
void purchaseApprovalClick(app::TTransaksiFrm &form, bool ticked, QWidget *reff, bool clearStamps) {
    db::Dataset &h = *form.qBMaster;
    if (ticked && h.state() == db::Dataset::State::Insert) {
        ui::Dialogs::info(form.decl().emptyLinesMessage, &form);
    } else if (ticked) {
        form.posting->wwCheckBox1Click(true);
        if (reff->isVisible()) reff->setFocus();
    } else if (clearStamps && h.state() == db::Dataset::State::Edit && form.posting->OldIspost == "0") {
        // OldIspost "0" says the receipt was not approved before, so the stamps can be emptied and
        // the header saved directly, without going through the posting code.
        h.setValue("OPR_APPROVE", QVariant());
        h.setValue("TGL_APPROVE", QVariant());
        h.setValue("ISPOST", "0");
        form.saveHeader();
    } else if (!h.isEditing() && h.currentRow() >= 0) {
        ui::Dialogs::attempt(&form, [&] { h.edit(); });
    }
    // Runs after every branch, including a refused tick, so the box cannot stay ticked while the
    // flag says otherwise.
    settlePostingBox(form, form.wwCheckBox1, "ISPOST");
}

// Follows the approval click for the second flag, ISPOST2: a tick on an uninserted receipt is
// refused with the same message, and everything else is left to the review part before the box is
// settled.
void purchaseReviewClick(app::TTransaksiFrm &form, bool ticked) {
    ui::DBCheckBox *box = form.review->posting->checkBox;
    if (ticked && form.qBMaster->state() == db::Dataset::State::Insert)
        ui::Dialogs::info(form.decl().emptyLinesMessage, &form);
    else form.review->wwCheckBox2Click(ticked);
    settlePostingBox(form, box, "ISPOST2");
}

} // namespace kalvora::purchasing
