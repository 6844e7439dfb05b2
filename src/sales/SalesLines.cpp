/*
 * Holds what sales forms share about document lines: the field list, the SQL for the sums, tables
 * of copied fields, start values and footer formats, and small calculations on header and lines.
 * SalesSerials adds the serial number pick to a form's line grid. Its two check boxes choose the
 * columns and reopen the lines; entering the serial cell binds item and location and opens the
 * stock list, and the picked row is written back into the current line. The minimum stock chosen
 * in the filter stays bound for later picks.
 */
#include "sales/SalesLines.h"

#include "app/DMFrm.h"
#include "app/templates/Lookups.h"
#include "app/templates/TransaksiFrm.h"
#include "platform/db/DisplayFormat.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QLocale>

namespace kalvora::sales {

namespace {

const QString &Rp = SalesMoney;
const QString &Kg = SalesWeight;

// The money format is the default; keys such as NO_REG_D pass an empty format instead.
db::Field number(const QString &name, const QString &format = Rp) {
    return salesNumber(name, format);
}

db::Field text(const QString &name, int size) {
    return db::Field::data(name, size);
}

// A value that cannot be converted yields a default-constructed Decimal rather than an error, so
// callers get no sign of it.
db::Decimal decimal(const QVariant &v) {
    return v.value<db::Decimal>();
}

// Levels A, T and D of a line: quantity, unit, price, delivered quantity.
struct Level {
    const char *qty, *unit, *price, *delivered;
};
// The order matters: salesLineLabels writes the quantities in this order and takes the price of
// the first level that has one.
constexpr Level Levels[] = {{"QTY_A", "SAT_A", "HRG_A", "QTY_A_SJ"},
                            {"QTY_T", "SAT_T", "HRG_T", "QTY_T_SJ"},
                            {"QTY_D", "SAT_D", "HRG_D", "QTY_D_SJ"}};

// The full line grid of the serial column switch: column line and when it shows.
enum class Shown { Always, Serial, Full };
// Tabs separate field, width, title and a flag; a fifth part, where present, is the heading shared
// by neighbouring columns, as RASIO over RA, RT and RD. The rows are in grid order, since
// cbNoSeriClick adds them as they come. Serial rows need cbNoSeri ticked, Full rows need cbSimple
// unticked.
const std::pair<const char *, Shown> FullLineGrid[] = {
    {"ID_PRINSIPAL\t5\tPRIN~SIPAL\tT", Shown::Always},
    {"KD_ITEM\t6\tKODE\tF", Shown::Always},
    {"KETERANGAN\t41\tKETERANGAN\tT", Shown::Always},
    {"NO_SERIAL\t11\tNO_SERI/ BATCH\tF", Shown::Serial},
    {"GARANSI\t24\tKeterangan\tF\tGARANSI/ EXP DATE", Shown::Serial},
    {"TGL_EXP\t10\tTgl Exp\tF\tGARANSI/ EXP DATE", Shown::Serial},
    {"PPN\t3\tPPN\tT", Shown::Always},
    {"ISHADIAH\t6\tHADIAH\tT", Shown::Always},
    {"RA\t3\tA\tT\tRASIO", Shown::Always},
    {"RT\t2\tT\tT\tRASIO", Shown::Always},
    {"RD\t1\tD\tT\tRASIO", Shown::Always},
    {"QTY_A_ORDER_ORG\t5\tA\tF\tORDER", Shown::Full},
    {"QTY_T_ORDER_ORG\t5\tT\tF\tORDER", Shown::Full},
    {"QTY_D_ORDER_ORG\t1\tD\tF\tORDER", Shown::Full},
    {"QTY_A_ORDER\t5\tA\tF\tFIXED ORDER", Shown::Always},
    {"QTY_T_ORDER\t5\tT\tF\tFIXED ORDER", Shown::Always},
    {"QTY_D_ORDER\t1\tD\tF\tFIXED ORDER", Shown::Always},
    {"QTY_A_INFO\t4\tA\tT\tPOSISI STOK", Shown::Full},
    {"QTY_T_INFO\t3\tT\tT\tPOSISI STOK", Shown::Full},
    {"QTY_D_INFO\t3\tD\tT\tPOSISI STOK", Shown::Full},
    {"QTY_A_SJ\t4\tA\tT\tSURAT JALAN", Shown::Full},
    {"QTY_T_SJ\t3\tT\tT\tSURAT JALAN", Shown::Full},
    {"QTY_D_SJ\t3\tD\tT\tSURAT JALAN", Shown::Full},
    {"QTY_A_RTR\t4\tA\tT\tRTR KIRIM", Shown::Full},
    {"QTY_T_RTR\t3\tT\tT\tRTR KIRIM", Shown::Full},
    {"QTY_D_RTR\t3\tD\tT\tRTR KIRIM", Shown::Full},
    {"QTY_A\t4\tA\tT\tDIFAKTURKAN", Shown::Always},
    {"QTY_T\t3\tT\tT\tDIFAKTURKAN", Shown::Always},
    {"QTY_D\t3\tD\tT\tDIFAKTURKAN", Shown::Always},
    {"HRG_A\t7\tA\tT\tH A R G A", Shown::Always},
    {"HRG_T\t3\tT\tT\tH A R G A", Shown::Always},
    {"HRG_D\t7\tD\tT\tH A R G A", Shown::Always},
    {"SUB_TOTAL_GROSS\t8\tTOTAL~GROSS\tT", Shown::Always},
    {"DISC_TPR_PSN\t1\t%\tF\tDISC TPR", Shown::Always},
    {"DISC_TPR_RP\t7\tRp\tF\tDISC TPR", Shown::Always},
    {"DISC_TPR2_PSN\t2\t%\tF\tDISC TPR 2", Shown::Always},
    {"DISC_TPR2_RP\t8\tRp\tF\tDISC TPR 2", Shown::Always},
    {"DISC_REG_PSN\t5\t%\tF\tDISC REG", Shown::Always},
    {"DISC_REG_RP\t7\tRp\tF\tDISC REG", Shown::Always},
    {"DISC_REG2_PSN\t1\t%\tF\tDISC REG 2", Shown::Full},
    {"DISC_REG2_RP\t8\tRp\tF\tDISC REG 2", Shown::Full},
    {"DISC_TPR_MIX_PSN\t2\t%\tF\tMIX TPR", Shown::Full},
    {"DISC_TPR_MIX_RP\t8\tRp\tF\tMIX TPR", Shown::Full},
    {"DISC_REG_MIX_PSN\t5\t%\tF\tMIX REG", Shown::Full},
    {"DISC_REG_MIX_RP\t7\tRp\tF\tMIX REG", Shown::Full},
    {"SUB_TOTAL_BER_PPN\t10\tBer PPN\tT\tSUB_TOTAL", Shown::Always},
    {"SUB_TOTAL_NON_PPN\t10\tNon PPN\tT\tSUB_TOTAL", Shown::Always},
    {"SUB_TOTAL\t9\tTOTAL~NET\tT", Shown::Always},
    {"DPP\t10\tDPP\tT", Shown::Always},
    {"PPN10\t10\tPPN10\tT", Shown::Always},
    {"KG_TOT\t6\tBERAT~KG\tT", Shown::Always},
    {"M3_TOT\t6\tVOL~M3\tT", Shown::Always},
};

// Columns of the serial pick. Their names must match the visible fields that the SalesSerials
// constructor adds to qLookNoSeri.
const QStringList SerialColumns = {"NO_SERIAL\t20\tNO_SERIAL\tF", "KD_ITEM\t12\tKD_ITEM\tF",
                                   "QTY_A\t5\tQTY_A\tF",          "QTY_D\t5\tQTY_D\tF",
                                   "QTY_T\t5\tQTY_T\tF",          "TGL_EXP\t12\tTGL_EXP\tF"};

} // namespace

// Builds a plain data field and then sets its type, so that the format is applied to a number.
db::Field salesNumber(const QString &name, const QString &format) {
    db::Field f = db::Field::data(name, 0, {}, format);
    f.type = db::FieldType::Number;
    return f;
}

// Builds one select that counts and sums the lines of a document. `from` must give the line table
// the alias a, and `lastSum` must be a select item without a trailing comma, because each
// generated sum ends with one: "qty_a" becomes "sum(a.qty_a) as qty_a,". Both go into the SQL as
// they are, so pass fixed program text. Bind pno_reg_os before opening. For a document without
// lines ndata is 0 and the sums are null.
QString salesLineSumsSql(const QString &from, const QString &lastSum) {
    static const char *const sums[] = {"qty_a_sj",         "qty_t_sj",         "qty_d_sj",
                                       "qty_a",            "qty_t",            "qty_d",
                                       "sub_total_gross",  "disc_tpr_rp",      "disc_reg_rp",
                                       "disc_tpr2_rp",     "disc_reg2_rp",     "disc_tpr_mix_rp",
                                       "disc_tpr_mix2_rp", "disc_reg_mix_rp",  "disc_reg_mix2_rp",
                                       "disc_x_rp",        "sub_total",        "sub_total_ber_ppn",
                                       "sub_total_non_ppn", "dpp",             "ppn10",
                                       "kg_tot",           "m3_tot",           "disc_val_rp"};
    QString sql = "select count(*) as ndata,\n";
    for (const char *s : sums)
        sql += QStringLiteral("sum(a.%1) as %1,\n").arg(s);
    return sql + lastSum + "\nfrom " + from + "\nwhere a.no_reg_os=:pno_reg_os";
}

// The first name is the line's field, the second the field it is read from; TGL therefore fills
// both dates of a line.
const std::vector<std::pair<QString, QString>> SalesLineCopies = {{"TGL_MINTA_DIKIRIM", "TGL"},
                                                                  {"TGL", "TGL"},
                                                                  {"ID_OUTLET", "ID_OUTLET"},
                                                                  {"KD_DEPO", "KD_DEPO"},
                                                                  {"KD_LOKASI", "KD_LOKASI"}};

// MODE_CALC is a text field of one character, hence "1" in quotes, while the discounts are
// numbers. The plain TPR, REG and X discounts are not in this table, so it gives them no start
// value.
const std::vector<std::pair<QString, QVariant>> SalesLineFlags = {
    {"MODE_CALC", "1"},       {"DISC_VAL_PSN", 0},     {"DISC_VAL_RP", 0},       {"DISC_TPR_MIX_PSN", 0},
    {"DISC_TPR_MIX2_PSN", 0}, {"DISC_REG_MIX_PSN", 0}, {"DISC_REG_MIX2_PSN", 0}, {"DISC_TPR_MIX_RP", 0},
    {"DISC_TPR_MIX2_RP", 0},  {"DISC_REG_MIX_RP", 0},  {"DISC_REG_MIX2_RP", 0}};

// Footer columns with their formats. Apart from LABEL_SUB_TOTAL, the names are also sums in
// salesLineSumsSql; a column added here needs its sum there too.
const std::vector<std::pair<QString, QString>> SalesLineFooter = {
    {"QTY_A", Rp},           {"QTY_T", Rp},           {"QTY_D", Rp},           {"SUB_TOTAL_GROSS", Rp},
    {"DISC_TPR_RP", Rp},     {"DISC_REG_RP", Rp},     {"DISC_TPR2_RP", Rp},    {"DISC_REG2_RP", Rp},
    {"DISC_TPR_MIX_RP", Rp}, {"DISC_REG_MIX_RP", Rp}, {"DISC_TPR_MIX2_RP", Rp}, {"DISC_REG_MIX2_RP", Rp},
    {"DISC_X_RP", Rp},       {"DISC_VAL_RP", Rp},     {"SUB_TOTAL", Rp},       {"SUB_TOTAL_BER_PPN", Rp},
    {"SUB_TOTAL_NON_PPN", Rp}, {"KG_TOT", Kg},        {"M3_TOT", Kg},          {"PPN10", Kg},
    {"DPP", Kg},             {"LABEL_SUB_TOTAL", Kg}};

// Shows ISHADIAH as a check box that stores 1 when ticked and 0 when not.
const QStringList SalesLineControls = {"ISHADIAH;CheckBox;1;0"};

const std::vector<std::pair<QString, QString>> SalesOutletCopies = {
    {"NAMA_OUTLET", "NAMA_OUTLET"},   {"ALAMAT", "ALAMAT_LINE1"},   {"KOTA", "ALAMAT_LINE2"},
    {"TELEPON", "ALAMAT_LINE3"},      {"CHANNEL", "CHANNEL"},       {"KATEGORI", "KATEGORI"},
    {"KD_AREA", "KD_AREA"},           {"AREA", "AREA"},             {"NAMA_DEPO", "NAMA_DEPO"},
    {"KREDIT_LIMIT", "KREDIT_LIMIT"}, {"MAX_FAKTUR", "MAX_FAKTUR"}, {"TOP", "TOP"},
    {"RUTE_SLSMAN", "RUTE_SLSMAN"},   {"RUTE_PENGIRIMAN", "RUTE_PENGIRIMAN"},
    {"RUTE_PENAGIHAN", "RUTE_PENAGIHAN"}, {"TIPE_HARGA", "TIPE_HARGA"}};

// Amount due is the invoice value less BAYAR: 1,000,000 - 250,000 gives 750,000. Nothing limits
// the result, so a larger BAYAR makes it negative.
void salesDueAmount(db::Dataset &header) {
    header.setValue("NILAI_TAGIHAN",
                    QVariant::fromValue(decimal(header.value("NILAI_FAKTUR")) - decimal(header.value("BAYAR"))), true);
}

// Reads the lines again when the header carries a value or cash discount, so that the grid shows
// what the database now holds for them. Skipped unless ISPOST is exactly "0", which also leaves
// out an empty ISPOST. Nothing here remembers which line was current.
void salesLinesAfterDiscounts(db::Dataset &header, db::Dataset &lines) {
    const db::Decimal disc = decimal(header.value("DISC_VAL_RP")) + decimal(header.value("DISC_CASH_RP"));
    if (header.text("ISPOST") != "0" || disc.isZero()) return;
    lines.close();
    lines.open();
}

// Tries the exact code first, so that "A1" finds A1 even when A10 stands before it in the list;
// the prefix search is the fallback. An empty code is refused because every row begins with it.
// The list must already be open, and the result is false when it is not.
bool locateCode(db::Query &list, const QString &field, const QString &code) {
    if (code.isEmpty() || !list.isOpen()) return false;
    return list.locate(field, code) || list.locatePrefix(field, code);
}

std::vector<db::Field> salesLineFields() {
    // Two decimals, negatives in brackets. Used for HRG_D and LABEL_SUB_TOTAL; HRG_A and HRG_T
    // keep the money format.
    const QString price = "#,#0.00;(#,#0.00);";
    std::vector<db::Field> f = {number("NO_REG_D", ""),
                                number("NO_REG_OS", ""),
                                db::Field::data("TGL"),
                                db::Field::data("TGL_MINTA_DIKIRIM"),
                                text("ID_OUTLET", 6),
                                text("KD_DEPO", 2),
                                text("KD_LOKASI", 12),
                                text("KD_ITEM", 12),
                                text("KETERANGAN", 255),
                                text("NO_SERIAL", 50),
                                text("COLOR", 50),
                                text("ID_PRINSIPAL", 6),
                                text("BKP", 1),
                                text("PPN", 3),
                                text("SAT_A", 12),
                                text("SAT_T", 12),
                                text("SAT_D", 12),
                                number("RA", "#,#;-"),
                                number("RT", "#,#;-"),
                                number("RD", "#,#;-"),
                                text("RA2", 1),
                                text("RT2", 1),
                                text("RD2", 1),
                                number("KG_A", "0.0,0;-"),
                                number("KG_T", "0.0,0;-"),
                                number("KG_D", "0.0,0;-"),
                                number("M3", ""),
                                number("HRG_A"),
                                number("HRG_T"),
                                number("HRG_D", price),
                                number("HRG_BELI_A"),
                                number("HRG_BELI_T"),
                                number("HRG_BELI_D")};
    // These take the default money format, quantities included.
    for (const char *q :
         {"QTY_A_ORDER_ORG", "QTY_T_ORDER_ORG", "QTY_D_ORDER_ORG", "QTY_A_ORDER", "QTY_T_ORDER",
          "QTY_D_ORDER",     "QTY_A_INFO",      "QTY_T_INFO",      "QTY_D_INFO",  "QTY_A",
          "QTY_T",           "QTY_D",           "QTY_X",           "QTY_Y",       "QTY_A_SJ",
          "QTY_T_SJ",        "QTY_D_SJ",        "QTY_A_RTR",       "QTY_T_RTR",   "QTY_D_RTR",
          "SUB_TOTAL_GROSS"})
        f.push_back(number(q));
    // Ten discount kinds give twenty fields: "TPR" becomes DISC_TPR_PSN, in the weight format, and
    // DISC_TPR_RP, in the money format.
    for (const char *d :
         {"TPR", "TPR2", "REG", "REG2", "X", "VAL", "TPR_MIX", "TPR_MIX2", "REG_MIX", "REG_MIX2"}) {
        f.push_back(number(QStringLiteral("DISC_%1_PSN").arg(d), Kg));
        f.push_back(number(QStringLiteral("DISC_%1_RP").arg(d)));
    }
    for (const char *m : {"SUB_TOTAL_BER_PPN", "SUB_TOTAL_NON_PPN", "SUB_TOTAL", "DPP", "PPN10"})
        f.push_back(number(m));
    f.push_back(number("KG_TOT", Kg));
    f.push_back(number("M3_TOT", Kg));
    for (db::Field t : {text("NO_REFF_DISC", 255), text("MODE_CALC", 1), text("TIPE_HARGA", 12),
                        text("ISHADIAH", 1), text("GARANSI", 255)})
        f.push_back(t);
    f.push_back(db::Field::data("TGL_EXP", 0, {}, "dd mmm yyyy"));
    // The four LABEL_ fields are calculated, not read from the table. They stay empty unless the
    // form's calculation handler calls salesLineLabels.
    f.push_back(db::Field::calculated("LABEL_JUMLAH", db::FieldType::Text, 50));
    db::Field harga = db::Field::calculated("LABEL_HARGA", db::FieldType::Number);
    harga.displayFormat = Rp;
    f.push_back(harga);
    f.push_back(db::Field::calculated("LABEL_JUMLAH_SJ", db::FieldType::Text, 50));
    db::Field subTotal = db::Field::calculated("LABEL_SUB_TOTAL", db::FieldType::Number);
    subTotal.displayFormat = price;
    f.push_back(subTotal);
    return f;
}

// Fills the four calculated fields of one row. With QTY_A 2 in DUS, QTY_T 0 and QTY_D 5 in PCS,
// LABEL_JUMLAH becomes "2 DUS 5 PCS" and LABEL_HARGA takes HRG_A. LABEL_JUMLAH_SJ is built the
// same way from the delivered quantities.
void salesLineLabels(db::Query::CalcRow &row) {
    QString amount, delivered;
    // Stays null when no level has a quantity, which leaves LABEL_HARGA empty instead of showing
    // 0.
    QVariant price;
    auto piece = [&row](const db::Decimal &qty, const char *unit) {
        return db::DisplayFormat::number(qty, Rp) + " " + row.value(unit).toString();
    };
    for (const Level &l : Levels) {
        const db::Decimal qty = decimal(row.value(l.qty));
        // Zero and negative quantities add no text and cannot supply the price.
        if (qty > 0) {
            if (amount.isEmpty()) {
                amount = piece(qty, l.unit);
                // The price belongs to the first unit named in the text; for a line of 5 pieces
                // alone it is HRG_D.
                price = row.value(l.price);
            } else {
                amount += " " + piece(qty, l.unit);
            }
        }
        // Kept apart from the invoiced quantity, since a level may be delivered without being
        // invoiced, or the reverse.
        const db::Decimal sj = decimal(row.value(l.delivered));
        if (sj > 0) delivered = delivered.isEmpty() ? piece(sj, l.unit) : delivered + " " + piece(sj, l.unit);
    }
    row.setValue("LABEL_JUMLAH", amount.isEmpty() ? QVariant() : QVariant(amount));
    row.setValue("LABEL_HARGA", price);
    row.setValue("LABEL_JUMLAH_SJ", delivered.isEmpty() ? QVariant() : QVariant(delivered));
    // Net amount with tax: DPP 100,000 and PPN10 10,000 give 110,000.
    row.setValue("LABEL_SUB_TOTAL",
                 QVariant::fromValue(decimal(row.value("PPN10")) + decimal(row.value("DPP"))));
}

// The form's grid, header query and pMaster must exist before this runs. The grid's control types
// are saved here as the base for cbNoSeriClick, so those set on the grid later are lost at the
// first click.
SalesSerials::SalesSerials(app::TTransaksiFrm &form)
    : QObject(&form), m_form(form), m_controls(form.dbGridD->controlType()) {
    qLookNoSeri = new db::Query(&app::DMFrm->OS, this);
    qLookNoSeri->setObjectName("qLookNoSeri");
    // `like` lets one statement serve both a single item and, with "%", the whole location.
    qLookNoSeri->setSql("select * from vkartu_stok_no_seri2\n"
                        "where kd_item like :pkd_item and kd_lokasi=:pkd_lokasi and qty_x>=:pqty");
    // Starts at 0, so rows with no stock are listed too and those with negative stock are not,
    // until the filter changes it.
    qLookNoSeri->setParam("pqty", QVariant::fromValue(db::Decimal(0)), db::ParamType::Number);
    for (const db::Field &f : {text("NO_SERIAL", 50), text("KD_ITEM", 12), number("QTY_A"), number("QTY_D"),
                               number("QTY_T"), db::Field::data("TGL_EXP", 0, {}, "dd mmm yyyy")})
        qLookNoSeri->addField(f);
    // Fields of the result that are read but kept out of sight.
    for (const char *hidden : {"KD_LOKASI", "QTY_X"}) {
        db::Field f = db::Field::data(hidden);
        f.visible = false;
        qLookNoSeri->addField(f);
    }
    // Read for the line's item at the header's location when the pick opens; the form shows its
    // messages.
    auto *pick = new app::Lookup({.name = "lcdNoSeri",
                                  .list = qLookNoSeri,
                                  .columns = SerialColumns,
                                  .field = "NO_SERIAL",
                                  .open = app::LookupOpen::ByHook,
                                  .buttons = {{"&Filter Stok", [this] { lcdNoSeriUserButton2Click(); }}},
                                  .enter = [this] { lcdNoSeriEnter(); },
                                  .picked =
                                      [this] {
                                          // The serial first, then what the close-up copies.
                                          m_form.qBDetail->setValue("NO_SERIAL", qLookNoSeri->value("NO_SERIAL"));
                                          lcdNoSeriCloseUp();
                                      }},
                                 form.qBMaster, &form);
    // The name is the link to the grid: cbNoSeriClick refers to "lcdNoSeri" in the control type of
    // NO_SERIAL, so both must change together.
    form.dbGridD->setLookupEditor("lcdNoSeri", pick->cellEditor(nullptr));
    cbNoSeri = new QCheckBox("View No. Seri/  Batch", form.pMaster);
    cbNoSeri->setObjectName("cbNoSeri");
    cbSimple = new QCheckBox("View Simple", form.pMaster);
    cbSimple->setObjectName("cbSimple");
    // Both boxes start hidden and a form shows those it wants. `clicked` is not emitted by
    // setChecked, so code that ticks a box must call cbNoSeriClick itself.
    for (QCheckBox *box : {cbNoSeri, cbSimple}) {
        box->hide();
        connect(box, &QCheckBox::clicked, this, [this] { cbNoSeriClick(); });
    }
}

// Rebuilds the line grid from the two boxes. With both ticked it shows the Always and Serial
// columns; with neither, Always and Full. A form that sets serialGrid supplies its own columns,
// and cbSimple then has no effect on them.
void SalesSerials::cbNoSeriClick() {
    const bool serial = cbNoSeri->isChecked(), full = !cbSimple->isChecked();
    QStringList lines;
    if (serialGrid)
        lines = serialGrid(serial);
    else
        for (const auto &[line, shown] : FullLineGrid)
            if (shown == Shown::Always || (shown == Shown::Serial && serial) || (shown == Shown::Full && full))
                lines << line;
    // The lines are closed while columns and editors change and are opened again at the end.
    m_form.qBDetail->close();
    m_form.dbGridD->setSelected(lines);
    // Built from the saved types rather than the grid's current ones, so repeated clicks do not
    // pile up serial editors and unticking restores the base.
    m_form.dbGridD->setControlType(serial ? m_controls + QStringList{"NO_SERIAL;CustomEdit;lcdNoSeri;F"}
                                          : m_controls);
    app::reopenQuery(*m_form.qBDetail, &m_form);
}

// Prepares the pick for the current line. A line without an item lists the serials of every item
// at the header's location, and picking one then fills in the item. pqty is not touched, so an
// earlier stock filter still applies.
void SalesSerials::lcdNoSeriEnter() {
    qLookNoSeri->close();
    const QString item = m_form.qBDetail->text("KD_ITEM");
    qLookNoSeri->setParam("pkd_item", item.isEmpty() ? "%" : item, db::ParamType::Text);
    qLookNoSeri->setParam("pkd_lokasi", m_form.qBMaster->text("KD_LOKASI"), db::ParamType::Text);
    lcdNoSeriUserButton1Click();
}

// Opens the list with the parameters as they are bound; both entering the cell and changing the
// filter end here.
void SalesSerials::lcdNoSeriUserButton1Click() {
    app::reopenQuery(*qLookNoSeri, &m_form);
}

// Asks for the minimum stock, offering the last accepted one. Cancel leaves the list as it was.
// Text that is not a number brings a message and keeps the old minimum, with the list closed until
// the next opening.
void SalesSerials::lcdNoSeriUserButton2Click() {
    QString text = SerialMinStock;
    if (!ui::Dialogs::inputBox("Filter Stok", "Stok >= : ", text, &m_form)) return;
    qLookNoSeri->close();
    // Read by the user's locale, so the decimal sign is the one used there.
    const std::optional<db::Decimal> min = db::Decimal::fromLocaleString(text.trimmed(), QLocale());
    if (!min) {
        ui::Dialogs::error(QStringLiteral("Maaf, '%1' bukan angka !").arg(text), &m_form);
        return;
    }
    // Stored after the check, so that the next prompt never offers a rejected text.
    SerialMinStock = text;
    qLookNoSeri->setParam("pqty", QVariant::fromValue(*min), db::ParamType::Number);
    lcdNoSeriUserButton1Click();
}

// Completes the line from the picked row, after the pick has set NO_SERIAL. qLookNoSeri must still
// stand on that row. A serial counts as one piece, hence the order quantity of 1 at level D.
void SalesSerials::lcdNoSeriCloseUp() {
    m_form.qBDetail->setValue("KD_ITEM", qLookNoSeri->value("KD_ITEM"));
    m_form.qBDetail->setValue("TGL_EXP", qLookNoSeri->value("TGL_EXP"));
    m_form.qBDetail->setValue("QTY_D_ORDER", QVariant::fromValue(db::Decimal(1)));
}

} // namespace kalvora::sales
