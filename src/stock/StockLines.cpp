/*
 * Holds what the stock documents have in common at line level: the declared fields, the computed
 * labels, the item pick and the serial lookup. Both picks write into the form's current detail
 * line from the row on which their query stands. Quantities, units and prices come in three
 * levels, handled in the order A, T, D, and the label code depends on that order.
 */
#include "stock/StockLines.h"

#include "app/DMFrm.h"
#include "app/templates/TransaksiFrm.h"
#include "app/templates/TransaksiLines.h"
#include "platform/db/DisplayFormat.h"

namespace kalvora::stock {

namespace {

const char *const Money = "#,#;(#,#);-";
const char *const Kg = "0.0,0;(0.0,0);-";

} // namespace

// The type is set explicitly after the general factory call, which is given no type.
db::Field numberField(const QString &name, const QString &format) {
    db::Field f = db::Field::data(name, 0, {}, format);
    f.type = db::FieldType::Number;
    return f;
}

db::Field textField(const QString &name, int size) {
    return db::Field::data(name, size);
}

std::vector<db::Field> stockLineFields(const std::vector<db::Field> &extra) {
    std::vector<db::Field> f = {numberField("NO_REG_D", {}), numberField("NO_REG_OS", {}),
                                textField("ID_PRINSIPAL", 6), textField("KD_ITEM", 12),
                                textField("KETERANGAN", 255)};
    for (const char *level : {"A", "T", "D"})
        f.push_back(numberField(QStringLiteral("KG_") + level, Kg));
    for (const char *level : {"A", "T", "D"})
        f.push_back(textField(QStringLiteral("SAT_") + level, 12));
    for (const char *level : {"A", "T", "D"})
        f.push_back(numberField(QStringLiteral("R") + level, "#,#;-"));
    // Yields nine fields grouped by prefix: HRG_A, HRG_T, HRG_D, then the same levels for QTY_ and
    // HRG_BELI_.
    for (const char *prefix : {"HRG_", "QTY_", "HRG_BELI_"})
        for (const char *level : {"A", "T", "D"})
            f.push_back(numberField(prefix + QString(level)));
    for (const char *n : {"QTY_X", "QTY_Y", "SUB_TOTAL"})
        f.push_back(numberField(n));
    f.push_back(numberField("KG_TOT", Kg));
    f.push_back(db::Field::data("TGL", 0, {}, "dd mmm yyyy"));
    f.push_back(textField("KD_DEPO", 2));
    f.push_back(textField("KD_LOKASI", 12));
    f.push_back(textField("MODE_CALC", 1));
    f.push_back(textField("NO_SERIAL", 50));
    f.push_back(db::Field::data("TGL_EXP", 0, {}, "dd mmm yyyy"));
    f.insert(f.end(), extra.begin(), extra.end());
    f.push_back(db::Field::calculated("LABEL_JUMLAH", db::FieldType::Text, 50));
    db::Field harga = db::Field::calculated("LABEL_HARGA", db::FieldType::Number);
    harga.displayFormat = Money;
    f.push_back(harga);
    return f;
}

// With QTY_A 0, QTY_T 2 and QTY_D 5, level A is skipped, the amount lists T and then D, and the
// price shown is HRG_T. With no positive quantity both labels are set to an empty value.
void stockLineLabels(db::Query::CalcRow &row) {
    QStringList amount;
    QVariant price;
    for (const char *level : {"A", "T", "D"}) {
        const db::Decimal qty = row.value(QStringLiteral("QTY_") + level).value<db::Decimal>();
        if (!(qty > db::Decimal(0))) continue;
        // The list is still empty just for the first level that counts, so this test has to come
        // before the append below.
        if (amount.isEmpty()) price = row.value(QStringLiteral("HRG_") + level);
        amount << db::DisplayFormat::number(qty, Money) + " " + row.value(QStringLiteral("SAT_") + level).toString();
    }
    row.setValue("LABEL_JUMLAH", amount.isEmpty() ? QVariant() : QVariant(amount.join(' ')));
    row.setValue("LABEL_HARGA", price);
}

// Both early exits come before the first copy, so a failed pick leaves the item details and prices
// alone. After a match, item details are written first and prices last, which lets prices = false
// stop in between and still report success.
bool itemPick(app::TTransaksiFrm &form, bool writeHrgBeli, bool prices) {
    db::Query &item = *form.qItem;
    db::Dataset &line = *form.qBDetail;
    if (!item.isOpen() && !app::reopenQuery(item, &form)) return false;
    if (!pickCode(line, "KD_ITEM", item)) return false;
    line.setValue("KETERANGAN", item.value("NAMA_ITEM"));
    for (const char *f : {"ID_PRINSIPAL", "SAT_A", "SAT_T", "SAT_D", "RA", "RT", "RD", "KG_A", "KG_T", "KG_D"})
        line.setValue(f, item.value(f));
    // The volume field is present only where the document passed it as an extra field.
    if (line.hasField("M3")) line.setValue("M3", item.value("M3"));
    if (!prices) return true;
    for (const char *level : {"A", "T", "D"}) {
        const QVariant price = item.value(QStringLiteral("HRG_BELI_") + level);
        line.setValue(QStringLiteral("HRG_") + level, price);
        if (writeHrgBeli) line.setValue(QStringLiteral("HRG_BELI_") + level, price);
    }
    return true;
}

void addSerialLookup(app::TTransaksiFrm &form) {
    auto *serials = new db::Query(&app::DMFrm->OS, &form);
    serials->setObjectName("qLookNoSeri");
    serials->setSql("select * from vkartu_stok_no_seri2\nwhere kd_item like :pkd_item and kd_lokasi=:pkd_lokasi");
    // The hooks run long after this function has returned, so they capture this pointer by value.
    app::TTransaksiFrm *f = &form;
    // Read for the line's item at the header's location when the pick opens; "&Refresh" reads
    // that again.
    auto *pick = new app::Lookup(
        {.name = "lcdNoSeri",
         .list = serials,
         .columns = {"NO_SERIAL\t20\tNO_SERIAL\tF", "KD_ITEM\t12\tKD_ITEM\tF", "QTY_A\t10\tQTY_A\tF",
                     "QTY_D\t10\tQTY_D\tF", "QTY_T\t10\tQTY_T\tF", "TGL_EXP\t12\tTGL_EXP\tF"},
         .field = "NO_SERIAL",
         .open = app::LookupOpen::ByHook,
         .enter =
             [f, serials] {
                 const QString item = f->qBDetail->text("KD_ITEM");
                 serials->close();
                 // The query compares with LIKE, so "%" for a line without an item lists the
                 // serials of every item at the location. A code that is present is passed without
                 // added wildcards.
                 serials->setParam("pkd_item", item.isEmpty() ? QStringLiteral("%") : item, db::ParamType::Text);
                 serials->setParam("pkd_lokasi", f->qBMaster->value("KD_LOKASI"), db::ParamType::Text);
                 app::reopenQuery(*serials, f);
             },
         .picked =
             [f, serials] {
                 db::Dataset &line = *f->qBDetail;
                 line.setValue("NO_SERIAL", serials->value("NO_SERIAL"));
                 line.setValue("KD_ITEM", serials->value("KD_ITEM"));
                 line.setValue("TGL_EXP", serials->value("TGL_EXP"));
                 // Only level D receives the quantity of one; QTY_A and QTY_T are not touched by
                 // the pick.
                 line.setValue("QTY_D", 1);
             }},
        f->qBMaster, &form);
    // This name has to equal the one in the form's lineControlType entry for NO_SERIAL,
    // "lcdNoSeri", for the grid cell to find its editor.
    form.dbGridD->setLookupEditor("lcdNoSeri", pick->cellEditor(nullptr));
}

} // namespace kalvora::stock
