/*
 * Edits purchase prices directly in a browse grid, with the item's descriptive columns looked up
 * beside them. Two item lists are at work: the data module's shared qItemAll supplies the names
 * shown in the rows, while the form's own qItem holds the active items a user may pick. A row
 * therefore shows its item's name even when the picker no longer offers that item. The shared list
 * has to be open before the price query opens; the picker's list is read when the picker is first
 * entered.
 */
#include "purchasing/HargaBeliFrm.h"

#include "app/DMFrm.h"
#include "app/FormRegistry.h"
#include "app/templates/Lookups.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"

namespace kalvora::purchasing {

namespace {

// The three sections format positive, negative and zero amounts: 1250 shows as 1,250, -1250 as
// (1,250) and 0 as a dash.
const char *Amount = "#,#;(#,#);-";

// Takes the field by value and returns the changed copy, so it can wrap a field inside a
// declaration list.
db::Field required(db::Field f) {
    f.required = true;
    return f;
}

db::Field number(const char *name) {
    db::Field f = db::Field::data(name, 0, {}, Amount);
    f.type = db::FieldType::Number;
    return required(f);
}

db::Field date(const char *name) {
    db::Field f = db::Field::data(name, 0, {}, "dd mmm yyyy");
    f.type = db::FieldType::DateTime;
    return required(f);
}

// Shown from the item of the row, whatever list the item lookup offers.
db::Field fromItem(const char *name, int size) {
    // The name serves both as this field's name and as the column fetched from qItemAll, matched
    // on KD_ITEM. The address of the shared query is kept, so the data module must exist before
    // this form is built.
    db::Field f = db::Field::lookup(name, "KD_ITEM", &app::DMFrm->qItemAll, "KD_ITEM", name, size);
    f.readOnly = true;
    return f;
}

app::BrowseList hargaBeli() {
    // Rows are identified by KD_ITEM alone. The four columns made by fromItem() are display only;
    // to change them the user changes KD_ITEM.
    return {.caption = "Daftar &Harga Beli",
            .sql = "select * from daftar_hrg_beli",
            .fields = {required(db::Field::data("KD_TH", 12)), date("TGL_BERLAKU"), date("TGL_AKHIR"),
                       required(db::Field::data("KD_ITEM", 50)), fromItem("NAMA_ITEM", 80), fromItem("BRAND", 50),
                       fromItem("KELOMPOK", 50), fromItem("NAMA_PRINSIPAL", 50), number("HRG_A"), number("HRG_T"),
                       number("HRG_D")},
            .selected = {"KD_TH\t12\tKD_TH\tF", "TGL_BERLAKU\t11\tMulai\tF\tTANGGAL BERLAKU",
                         "TGL_AKHIR\t11\tAkhir\tF\tTANGGAL BERLAKU", "KD_ITEM\t10\tKD_ITEM\tF",
                         "NAMA_ITEM\t34\tNAMA_ITEM\tT", "BRAND\t12\tBRAND\tT", "KELOMPOK\t14\tKELOMPOK\tT",
                         "NAMA_PRINSIPAL\t20\tPRINSIPAL\tT", "HRG_A\t11\tHRG_A\tF", "HRG_T\t11\tHRG_T\tF",
                         "HRG_D\t11\tHRG_D\tF"},
            .controlType = {"KD_ITEM;CustomEdit;lcdItem;F"},
            .table = "daftar_hrg_beli",
            .keyFields = {"KD_ITEM"},
            .clientOrder = "KD_ITEM"};
}

// The printed list: the three unit levels' prices and the period they hold.
app::ListPrint listPrint() {
    const Qt::Alignment right = Qt::AlignRight;
    return {.columns = {{"KODE", "KD_ITEM", 70},
                        {"NAMA ITEM", "NAMA_ITEM", 250},
                        {"HRG A", "HRG_A", 85, right},
                        {"HRG T", "HRG_T", 85, right},
                        {"HRG D", "HRG_D", 85, right},
                        {"TANGGAL", "TGL_BERLAKU", 90, Qt::AlignLeft, {}, "BERLAKU"},
                        {"S/D", "TGL_AKHIR", 90, Qt::AlignLeft, {}, "BERLAKU"}},
            .verificationSentence = true,
            .orientation = QPageLayout::Landscape};
}

const QStringList ItemColumns = {"KD_ITEM\t12\tKODE\tF", "NAMA_ITEM\t40\tNAMA_ITEM\tF", "SAT_A\t6\tSAT_A\tF",
                                 "SAT_T\t6\tSAT_T\tF",   "SAT_D\t6\tSAT_D\tF",         "RA\t5\tRA\tF",
                                 "RT\t5\tRT\tF",         "RD\t5\tRD\tF"};

const app::FormRegistration registration = app::registerForm<THargaBeliFrm>("THargaBeliFrm");

} // namespace

THargaBeliFrm::THargaBeliFrm(QWidget *owner) : TBrowseFrm("HargaBeliFrm", {hargaBeli()}, owner) {
    qItem = new db::Query(&app::DMFrm->OS, this);
    qItem->setObjectName("qItem");
    qItem->setSql("select * from vdaftar_item_aktif");
    qB1->beforeOpen.add([this](db::Query &) { qB1BeforeOpen(); });
    // Opening is left to the hooks below: entering the editor loads the list and a finished pick
    // writes the code into the price row.
    auto *items = new app::Lookup({.name = "lcdItem",
                                   .list = qItem,
                                   .columns = ItemColumns,
                                   .field = "KD_ITEM",
                                   .open = app::LookupOpen::ByHook,
                                   .enter = [this] { lcdItemEnter(); },
                                   .picked = [this] { lcdItemCloseUp(); }},
                                  nullptr, this);
    // The name must match the "lcdItem" in the controlType entry for KD_ITEM, which ties that grid
    // column to this editor.
    dbGrid1->setLookupEditor("lcdItem", items->cellEditor(nullptr));
    setListPrint(listPrint());
}

void THargaBeliFrm::qB1BeforeOpen() {
    // The lookup fields of the price rows read from this list, so it is opened first. If it is
    // already open it is used as it is, which spares a second read but does not pick up new items.
    db::Query &items = app::DMFrm->qItemAll;
    if (!items.isOpen()) items.open();
}

void THargaBeliFrm::lcdItemEnter() {
    // Later entries reuse the loaded list; lcdItemUserButton1Click() reads it again even when it
    // is open.
    if (!qItem->isOpen()) app::reopenQuery(*qItem, this);
}

void THargaBeliFrm::lcdItemUserButton1Click() {
    app::reopenQuery(*qItem, this);
}

void THargaBeliFrm::lcdItemCloseUp() {
    // Closing the picker with no list or no current row leaves the price row's item unchanged.
    // Only the code is written, since the descriptive columns follow from it by lookup.
    if (qItem->isOpen() && qItem->currentRow() >= 0) qB1->setValue("KD_ITEM", qItem->value("KD_ITEM"));
}

} // namespace kalvora::purchasing
