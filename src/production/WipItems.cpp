/*
 * Supplies the building blocks a stage row of the production floors is described with: lookups,
 * header fields, grid columns, checks and quantity rules. Most functions return fresh values and
 * keep no state, so a row can alter its copy freely. The two subcontract functions take a partly
 * filled row, set the family's common settings on it and hand it back. The quantity functions are
 * meant to be stored in a row as callbacks; they write to the form's current detail line. Several
 * grids are made from another grid by position, so reordering a base list changes the lists built
 * on it.
 */
#include "production/WipItems.h"

#include "platform/db/Decimal.h"

#include <QRegularExpression>

namespace kalvora::production {

namespace {

// Null counts as zero, so products and comparisons work on a line whose quantity or ratio is not
// filled yet.
db::Decimal number(const db::Dataset &line, const char *field) {
    return line.isNull(field) ? db::Decimal(0) : line.value(field).value<db::Decimal>();
}

} // namespace

// The note is an SQL expression spliced into the select, not plain text: literal words in it need
// their own quotes, and it may use the aliases d and h. COLOR is selected in either case; the flag
// only decides whether the list shows it.
WipField bomLineLookup(const QString &scope, const QString &note, bool color) {
    QStringList columns = {"NO_REG_D\t10\tBOM\tF", "KD_PRODUKSI\t10\tPO\tF", "ITEM\t20\tITEM\tF",
                           "STYLE\t20\tSTYLE\tF"};
    if (color) columns << "COLOR\t15\tCOLOR\tF";
    return {.caption = "BOM",
            .field = "NO_BOM",
            .edit = WipEdit::Lookup,
            .lookup = {.field = "NO_BOM",
                       .sql = "select d.no_reg_d, h.kd_produksi, d.item, d.style, d.color, " + note +
                              " as keterangan from bom_d d join bom h on h.no_reg_os = d.no_reg_os",
                       .scope = scope,
                       .columns = columns,
                       .copies = {{"NO_BOM", "NO_REG_D"}, {"KETERANGAN", "KETERANGAN"}}}};
}

// The header's BOM number is padded to six digits before it is compared with the start of the item
// code: NO_BOM 1234 becomes '001234' and keeps items whose code begins with 001234.
WipLookup bomItemLookup() {
    return {.field = "KD_ITEM",
            .sql = "select kd_item, nama_item, sat_d, 1 as rd from daftar_item",
            .scope = "kd_kel = '40' and substr(kd_item, 1, 6) = lpad(cast(:pno_bom as varchar), 6, '0')",
            .scopeParams = {{"pno_bom", "NO_BOM"}},
            .columns = {"KD_ITEM\t12\tKODE\tF", "NAMA_ITEM\t30\tNAMA ITEM\tF", "SAT_D\t12\tSATUAN\tF"},
            .copies = {{"KETERANGAN", "NAMA_ITEM"}, {"SAT_D", "SAT_D"}, {"RD", "RD"}}};
}

// The copies are fixed, so the statement passed in must yield nama_item, rd, sat_d and no_bom even
// when the BOM column is not shown.
WipLookup loadingLookup(const QString &sql, const QString &scope, bool bomColumn) {
    QStringList columns = {"KD_ITEM\t12\tKODE\tF", "NAMA_ITEM\t30\tNAMA ITEM\tF"};
    if (bomColumn) columns << "NO_BOM\t10\tBOM\tF";
    return {.field = "KD_ITEM",
            .sql = sql,
            .scope = scope,
            .columns = columns,
            .copies = {{"KETERANGAN", "NAMA_ITEM"}, {"RD", "RD"}, {"SAT_D", "SAT_D"}, {"NO_BOM", "NO_BOM"}}};
}

// The extern declaration in the header gives this constant external linkage; without it a const
// defined here would be local to this file.
const char *const WipQuantity = "0.0,0;(0.0,0);-";

WipLookup cuttingItemLookup() {
    return {.field = "KD_ITEM",
            .sql = "select kd_item, nama_item, satuan, 1 as rd from daftar_item_wip",
            .scope = "jenis_wip = 'CUTTING' and ispost = '1'",
            .columns = {"KD_ITEM\t12\tKODE\tF", "NAMA_ITEM\t30\tNAMA ITEM\tF", "SATUAN\t12\tSATUAN\tF"},
            .copies = {{"KETERANGAN", "NAMA_ITEM"}, {"SAT_D", "SATUAN"}, {"RD", "RD"}}};
}

// The printout is replaced whole, so anything the row set there is lost, while its header fields
// and item lookup stay as given.
WipStage subcontractDispatch(WipStage s) {
    s.locationCheck = false;
    s.lineSelected = dispatchLines();
    s.approvalChecks = {partnerRequired()};
    s.listColumns = ", a.nama_prinsipal";
    s.listSelected = partnerList(false);
    s.printout = {.kind = WipPrint::Subcontract, .title = "Bukti Pengiriman Jasa", .entryRegistry = true};
    s.pending = false;
    s.lineSaved = baseQuantity;
    s.lineFormats = {{"QTY_D", WipQuantity}};
    return s;
}

// Unlike the dispatch, this overwrites the row's new-header values and header fields, but changes
// only the kind and title of its printout; the other print settings come from the row.
WipStage subcontractReceipt(WipStage s, const QString &procedure) {
    s.newHeader = {{"NO_BOM", 0}, {"STATUS", "OPEN"}};
    s.headerFields = subcontractReceiptFields();
    s.importProcedure = procedure;
    s.lineSelected = subcontractReceiptLines();
    s.lineChecks = {withinOutstanding()};
    s.listColumns = ", a.nama_prinsipal";
    s.listSelected = partnerList(true);
    s.printout.kind = WipPrint::Subcontract;
    s.printout.title = "Bukti Penerimaan Jasa";
    s.pending = false;
    s.lineSaved = baseQuantity;
    s.lineFormats = subcontractFormats();
    return s;
}

// The second field has no caption because it continues the first: choosing a partner copies the
// name into it.
std::vector<WipField> partnerFields() {
    return {{.caption = "Rekanan",
             .field = "ID_PRINSIPAL",
             .edit = WipEdit::Lookup,
             .lookup = {.field = "ID_PRINSIPAL",
                        .sql = "select id_prinsipal, nama_prinsipal, alamat, kota from daftar_prinsipal",
                        .scope = "jenis = 'JASA SUBKON'",
                        .columns = {"ID_PRINSIPAL\t6\tKODE\tF", "NAMA_PRINSIPAL\t30\tNAMA\tF",
                                    "ALAMAT\t20\tALAMAT\tF", "KOTA\t20\tKOTA\tF"},
                        .copies = {{"NAMA_PRINSIPAL", "NAMA_PRINSIPAL"}}}},
            {.caption = {}, .field = "NAMA_PRINSIPAL", .edit = WipEdit::Shown}};
}

WipCheck partnerRequired() {
    return {"Rekanan harus diisi!",
            [](const db::Dataset &h) { return !h.text("ID_PRINSIPAL").trimmed().isEmpty(); }};
}

// An equal quantity passes: with QTY_SISA 40, a QTY_D of 40 is accepted and 41 refused. A null
// QTY_SISA counts as zero, so a positive quantity is then refused.
WipCheck withinOutstanding() {
    return {"Jumlah diterima tidak boleh lebih dari jumlah yang dikirim", [](const db::Dataset &line) {
                return !(number(line, "QTY_SISA") < number(line, "QTY_D"));
            }};
}

QStringList partnerList(bool receipt) {
    QStringList l = stageList();
    // The partner goes in before the dispatch number because both positions count from the plain
    // stage list. A receipt then begins NO_BUKTI, NO_REFF2, TGL, ISPOST, NAMA_PRINSIPAL; swapping
    // the inserts would put the partner before ISPOST.
    l.insert(3, "NAMA_PRINSIPAL\t20\tREKANAN\tF");
    if (receipt) {
        l.insert(1, "NO_REFF2\t15\tNO. REFF\tF");
        // Narrows the two timestamp columns from 20 to 18; the pattern matches the exact width, so
        // changing it in stageList leaves them untouched here.
        l.replaceInStrings(QRegularExpression("^(TGL_INSERT|TGL_APPROVE)\t20\t"), "\\1\t18\t");
    }
    return l;
}

std::vector<WipField> subcontractReceiptFields() {
    return {{.caption = "No. Bukti Pengiriman", .field = "NO_REFF2", .edit = WipEdit::Import},
            {.caption = "Rekanan", .field = "NAMA_PRINSIPAL", .edit = WipEdit::Shown},
            {.caption = "No. BOM", .field = "NO_BOM", .edit = WipEdit::Shown}};
}

std::vector<std::pair<QString, QString>> subcontractFormats() {
    return {{"QTY_ORDER", WipQuantity}, {"QTY_SDH_DITERIMA", WipQuantity}, {"QTY_SISA", WipQuantity},
            {"QTY_D", WipQuantity}};
}

QStringList dispatchLines() {
    QStringList l = loadingLines();
    // Relies on NO_BOM being the last column of loadingLines.
    l.removeLast();
    return l;
}

QStringList subcontractReceiptLines() {
    return {"KD_ITEM\t11\tKODE\tT",
            "KETERANGAN\t45\tNAMA BARANG/ BAHAN\tT",
            "SAT_D\t8\tSATUAN\tT",
            "QTY_ORDER\t10\tJUMLAH~DIKIRIM\tT",
            "QTY_SDH_DITERIMA\t10\tSUDAH~DITERIMA\tT",
            "QTY_SISA\t10\tJUMLAH~SISA\tT",
            "QTY_D\t12\tJUMLAH~DITERIMA\tF",
            "KETERANGAN2\t50\tKETERANGAN\tF"};
}

std::vector<WipCheck> bomNumberChecks() {
    return {{"Nomor BOM hasus diisi", [](const db::Dataset &h) { return !h.isNull("NO_BOM"); }},
            {"No. BoM harus bilangan bulat !", [](const db::Dataset &h) {
                 // A fraction is lost in the integer conversion, so 1234.5 no longer equals itself
                 // and is refused, while 1234 passes.
                 const auto bom = h.value("NO_BOM").value<db::Decimal>();
                 return bom == db::Decimal(bom.toInt64());
             }}};
}

// One call does one step of the chain. With QTY_T 12 and RD 2.5 the first branch sets QTY_D to 30;
// QTY_X becomes 30 in the call made for QTY_D.
void cuttingWaste(TWipFrm &form, const QString &field) {
    db::Dataset &line = *form.qBDetail;
    if (field == "QTY_T" || field == "RD")
        line.setValue("QTY_D", QVariant::fromValue(number(line, "QTY_T") * number(line, "RD")));
    else if (field == "QTY_D")
        line.setValue("QTY_X", QVariant::fromValue(number(line, "QTY_D")));
}

void followingBase(TWipFrm &form, const QString &field) {
    if (field == "QTY_D" || field == "RD") baseQuantity(form);
}

// The table is a base name, with "_d" added for its lines. Distinct works on item and note
// together, so an item posted under two notes is listed twice.
WipLookup postedItemsLookup(const QString &table, const QString &code) {
    return loadingLookup("select distinct d.kd_item, d.keterangan as nama_item, " + bomOfItem("d.kd_item") +
                             " as no_bom, 1 as rd, 'PCS' as sat_d from " + table + "_d d join " + table +
                             " h on h.no_reg_os = d.no_reg_os",
                         "h.kd_form = '" + code + "' and h.ispost = '1'", false);
}

// QTY_D and RD are left out, and until both are filled baseQuantity gives a QTY_X of 0.
std::vector<std::pair<QString, QVariant>> resultLineDefaults() {
    return {{"QTY_A", 0}, {"QTY_T", 0}, {"RA", 1},    {"RT", 1},    {"HRG_A", 0},
            {"HRG_T", 0}, {"HRG_D", 0}, {"QTY_Y", 0}, {"SUB_TOTAL", 0}};
}

QStringList resultLines() {
    return {"KD_ITEM\t11\tKODE\tT", "KETERANGAN\t59\tNAMA BARANG/ BAHAN\tT", "QTY_D\t12\tQTY PCS\tF",
            "QTY_T\t12\tQTY YARD\tF", "KETERANGAN2\t50\tKETERANGAN\tF"};
}

QStringList loadingLines() {
    return {"KD_ITEM\t11\tKODE\tT", "KETERANGAN\t59\tNAMA BARANG/ BAHAN\tT", "SAT_D\t8\tSATUAN\tT",
            "QTY_D\t12\tJUMLAH\tF", "KETERANGAN2\t50\tKETERANGAN\tF", "NO_BOM\t10\tBOM\tT"};
}

void baseQuantity(TWipFrm &form) {
    db::Dataset &line = *form.qBDetail;
    line.setValue("QTY_X", QVariant::fromValue(number(line, "QTY_D") * number(line, "RD")));
}

// The case guards the cast, which would fail on letters: "001234-05" gives 1234, "AB1234" gives
// null.
QString bomOfItem(const QString &column) {
    return "case when substr(" + column + ", 1, 6) ~ '^[0-9]{6}$' then cast(substr(" + column +
           ", 1, 6) as numeric) end";
}

// partnerList inserts by index into this list, so keep NO_BUKTI, TGL and ISPOST as its first three
// entries.
QStringList stageList() {
    return {"NO_BUKTI\t20\tNO. BUKTI\tF",
            "TGL\t11\tTGL\tF",
            "ISPOST\t5\tPOST\tF",
            "KD_ITEM\t12\tKODE BARANG\tF\tMATERIAL",
            "KETERANGAN\t30\tNAMA BARANG/BAHAN\tF\tMATERIAL",
            "SAT_D\t12\tSATUAN\tF\tMATERIAL",
            "QTY_D\t10\tJUMLAH\tF\tMATERIAL",
            "KETERANGAN2\t50\tKETERANGAN\tF\tMATERIAL",
            "OPR_INSERT\t12\tOPR\tF\tPREPARE BY",
            "TGL_INSERT\t20\tTGL\tF\tPREPARE BY",
            "OPR_APPROVE\t12\tOPR\tF\tAPPROVE BY",
            "TGL_APPROVE\t20\tTGL\tF\tAPPROVE BY"};
}

QStringList receiptLines() {
    return {"KD_ITEM\t11\tKODE\tT", "KETERANGAN\t59\tNAMA BARANG/ BAHAN\tT", "SAT_D\t8\tSATUAN\tT",
            "QTY_D\t12\tJUMLAH\tT", "KETERANGAN2\t50\tKETERANGAN\tT"};
}

QStringList receivedLines() {
    return receiptLines() << "NO_BOM\t10\tBOM\tT";
}

} // namespace kalvora::production
