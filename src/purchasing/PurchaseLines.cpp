#include "purchasing/PurchaseLines.h"

#include "platform/db/DisplayFormat.h"

namespace kalvora::purchasing {

namespace {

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
    f.push_back(db::Field::calculated("LABEL_JUMLAH", db::FieldType::Text, 50));
    db::Field harga = db::Field::calculated("LABEL_HARGA", db::FieldType::Number);
    harga.displayFormat = PurchaseMoney;
    f.push_back(harga);
    return f;
}

void purchaseLineLabels(db::Query::CalcRow &row) {
    QString amount;
    QVariant price;
    for (const auto &[qty, unit, hrg] : {std::tuple{"QTY_A", "SAT_A", "HRG_A"}, std::tuple{"QTY_T", "SAT_T", "HRG_T"},
                                         std::tuple{"QTY_D", "SAT_D", "HRG_D"}}) {
        const db::Decimal q = row.value(qty).value<db::Decimal>();
        if (q.signum() <= 0) continue;
        if (amount.isEmpty()) price = row.value(hrg);
        else amount += " ";
        amount += db::DisplayFormat::number(q, PurchaseCount) + " " + row.value(unit).toString();
    }
    row.setValue("LABEL_JUMLAH", amount.isEmpty() ? QVariant() : QVariant(amount));
    row.setValue("LABEL_HARGA", price);
}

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

const std::vector<std::pair<QString, QString>> PurchaseLineFooter = {
    {"QTY_A", PurchaseCount},       {"QTY_T", PurchaseCount},       {"QTY_D", PurchaseCount},
    {"SUB_TOTAL_GROSS", PurchaseCount}, {"DISC_TPR_RP", PurchaseCount}, {"DISC_REG_RP", PurchaseCount},
    {"DISC_X_RP", PurchaseCount},   {"SUB_TOTAL", PurchaseCount},   {"KG_TOT", PurchaseMoney}};

} // namespace kalvora::purchasing
