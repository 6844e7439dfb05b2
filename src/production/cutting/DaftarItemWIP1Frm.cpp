/*
 * Keeps the cutting floor's own WIP items, each with the BOM materials it consists of, by adapting
 * the general WIP form. A constant stage description feeds both the declaration and the single
 * list page handed to the base class. On the entry page the header's BOM number decides which
 * materials the line lookup may offer, and a picked material fills the line. Line quantities
 * follow from quantity and ratio through the detail's fieldChanged event. The item code is drawn
 * from the server while a posting save is under way, after the template's own checks.
 */
#include "production/cutting/DaftarItemWIP1Frm.h"

#include "app/DMFrm.h"
#include "app/FormRegistry.h"
#include "platform/db/Decimal.h"
#include "platform/db/StoredProc.h"
#include "platform/ui/Dialogs.h"

#include <optional>

namespace kalvora::production {

namespace {

// JENIS_WIP 'CUTTING' is written into new headers here, given as the kind in itemDecl() and used
// as the filter in itemPages(). The three must agree, or a newly entered item would be absent from
// its own list.
const WipStage Stage = {
    .formClass = "TDaftarItemWIP1Frm",
    .menuItem = "ItemProduksiCutting1",
    .listCaption = "&Daftar Item WIP Cutting",
    .entryCaption = "&Input Item",
    .code = "199",
    .headerTable = "daftar_item_wip",
    .lineTable = "daftar_item_wip_d",
    .keySequence = "seq_item_wip",
    .locations = {},
    .newHeader = {{"JENIS_WIP", "CUTTING"}},
    .headerFields = {{.caption = "Nama Item", .field = "NAMA_ITEM"},
                     {.caption = "Satuan", .field = "SATUAN"},
                     {.caption = "No. BoM", .field = "NO_BOM"}},
    .itemLookup =
        WipLookup{.field = "KD_ITEM",
                  .sql = "select * from vbom_bahan",
                  .scope = "no_reg_d2 = cast(:pno_reg_d2 as numeric)",
                  .scopeParams = {{"pno_reg_d2", "NO_BOM"}},
                  .columns = {"KD_ITEM\t12\tKODE\tF", "NAMA_ITEM\t30\tNAMA ITEM\tF", "SAT_D\t12\tSATUAN\tF"},
                  .copies = {{"NAMA_ITEM", "NAMA_ITEM"}, {"SAT_D", "SAT_D"}}},
    .lineSelected = {"KD_ITEM\t11\tKODE\tT", "NAMA_ITEM\t30\tNAMA ITEM\tT"},
    .printout = {.kind = WipPrint::Items, .title = "Item Produksi Cutting"},
    .pending = false,
};

// Starts from the general WIP declaration and changes what differs for an item master. The cleared
// names switch off parts for which this header has no column in use: document date, note and input
// mode.
app::TransaksiDecl itemDecl() {
    app::TransaksiDecl d = wipDecl(Stage);
    d.keyField = "NO_REG";
    // Posting gives the item its code, drawn by the form itself: no document number.
    d.docCode.clear();
    d.numberField = "KD_ITEM";
    d.dateField.clear();
    d.noteField.clear();
    d.modeInputField.clear();
    d.kind = std::pair<QString, QString>{"JENIS_WIP", "CUTTING"};
    d.postCaption = "Posted";
    d.unpostCaption = "UnPOST";
    return d;
}

// Builds the grid columns from field name and width. Since %1 occurs twice, the name also serves
// as the title: NO_BOM with 20 becomes "NO_BOM\t20\tNO_BOM\tF".
std::vector<app::TransaksiPage> itemPages() {
    QStringList selected;
    for (const auto &[field, width] : std::initializer_list<std::pair<const char *, int>>{{"ISPOST", 1},
                                                                                          {"JENIS_WIP", 20},
                                                                                          {"KD_FORM", 10},
                                                                                          {"KD_ITEM", 12},
                                                                                          {"NAMA_ITEM", 20},
                                                                                          {"NO_BOM", 20},
                                                                                          {"NO_REG", 10},
                                                                                          {"OPR_INSERT", 20},
                                                                                          {"OPR_UPDATE", 20},
                                                                                          {"SATUAN", 20},
                                                                                          {"TGL_INSERT", 18},
                                                                                          {"TGL_UPDATE", 18}})
        selected << QStringLiteral("%1\t%2\t%1\tF").arg(QString(field)).arg(width);
    return {{.list = {.caption = Stage.listCaption,
                      .sql = "select * from daftar_item_wip\nwhere jenis_wip = 'CUTTING'",
                      .fields = {},
                      .selected = selected,
                      .controlType = {"ISPOST;CheckBox;1;0"}}}};
}

// A number the user typed: a whole number, or nothing.
std::optional<qint64> wholeNumber(const QString &text) {
    // Surrounding blanks are ignored and a sign is accepted. Text such as "12a" or "12.5", an
    // empty text or a number beyond 64 bits gives no value.
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

} // namespace

TDaftarItemWIP1Frm::TDaftarItemWIP1Frm(QWidget *owner) : TWipFrm(Stage, itemDecl(), itemPages(), owner) {
    // The handler itself writes QTY_D, which is neither of the two names tested, so the
    // recalculation does not set itself off again.
    qBDetail->fieldChanged.add([this](db::Dataset &, const QString &field) {
        if (field.compare("QTY_T", Qt::CaseInsensitive) == 0 || field.compare("RD", Qt::CaseInsensitive) == 0)
            qBDetailQTY_TChange();
    });
}

// Runs before the material lookup opens, whose SQL casts NO_BOM to numeric. Refusing an empty or
// non-numeric text here gives the user a clear message where the server's cast would fail.
bool TDaftarItemWIP1Frm::lcdItemCanOpen() {
    const QString bom = qBMaster->text("NO_BOM").trimmed();
    if (bom.isEmpty()) {
        ui::Dialogs::info("Nomor BOM hasus diisi", this);
        return false;
    }
    if (!wholeNumber(bom)) {
        ui::Dialogs::info("Maaf, No. BoM '" + bom + "' bukan angka !", this);
        return false;
    }
    return true;
}

void TDaftarItemWIP1Frm::lcdItemCloseUp() {
    qBDetail->setValue("NAMA_ITEM", qItem->value("NAMA_ITEM"));
    qBDetail->setValue("RD", 1);
    qBDetail->setValue("SAT_D", qItem->value("SAT_D"));
    // Must come after RD: setting RD fires fieldChanged, which recalculates QTY_D from QTY_T.
    // Assigned last, the 1 is what stands until the user changes the quantity or ratio.
    qBDetail->setValue("QTY_D", 1);
}

void TDaftarItemWIP1Frm::qBDetailQTY_TChange() {
    // Multiplies as decimals, avoiding binary rounding: a QTY_T of 2.5 with an RD of 4 gives a
    // QTY_D of 10.
    qBDetail->setValue("QTY_D", QVariant::fromValue(qBDetail->value("QTY_T").value<db::Decimal>() *
                                                    qBDetail->value("RD").value<db::Decimal>()));
}

void TDaftarItemWIP1Frm::qBMasterBeforePost() {
    // The template's save rules first: they refuse an item without lines.
    TWipFrm::qBMasterBeforePost();
    // A plain save draws no code, so an item that was never posted can remain without one.
    if (!isPosting()) return;
    // A code of the item's creation month stays: characters 4 to 7 are its YYMM.
    const QDateTime created = qBMaster->value("TGL_INSERT").toDateTime();
    const QString code = qBMaster->text("KD_ITEM");
    // For an item created in May 2024 the month is "2405": a code like ABC2405001 is kept when the
    // item is posted again, while ABC2404001 or an empty code is replaced.
    if (!code.isEmpty() && code.mid(3, 4) == created.toString("yyMM")) return;
    // The literal "199" repeats Stage.code, and the date passed is the creation date, not today's,
    // so that the new code can pass the month test above at the next posting.
    const QString drawn =
        db::StoredProc::callFunction(app::DMFrm->OS, "fkd_item_wip",
                                     {{"pkode_form", "199", db::ParamType::Text},
                                      {"ptgl", qBMaster->value("TGL_INSERT"), db::ParamType::DateTime}});
    qBMaster->setValue("KD_ITEM", drawn);
}

namespace {
const app::FormRegistration registration = app::registerForm<TDaftarItemWIP1Frm>("TDaftarItemWIP1Frm");
} // namespace

} // namespace kalvora::production
