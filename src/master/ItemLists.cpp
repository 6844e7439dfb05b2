/*
 * Supplies the shared parts of the item list forms and the form class that joins them. The helpers
 * declare fields, lists and lookup queries; the TItemListsFrm constructor passes the lists to the
 * base class, adds the name lookups to the item query and opens the two lookup queries before the
 * items. A refresh of the item page reads the groups first and stops if that fails. In printing,
 * the unit column is filled row by row from three fields.
 */
#include "master/ItemLists.h"
#include "master/MasterListPrint.h"

#include "app/DMFrm.h"
#include "platform/db/DisplayFormat.h"
#include "platform/report/ReportElements.h"
#include "platform/ui/Dialogs.h"

#include <QTabWidget>

namespace kalvora::master {

namespace itemlists {

db::Field text(const char *name, int size, bool required) {
    db::Field f = db::Field::data(name, size);
    f.required = required;
    return f;
}

// The default format has parts for positive, negative and zero values, so a zero shows as a dash
// and a negative in brackets.
db::Field number(const char *name, const char *format) {
    db::Field f = db::Field::data(name, 0, {}, format);
    f.type = db::FieldType::Number;
    return f;
}

// The nine common fields come first, so a form's own fields start at index 9. The argument is
// taken by value, which lets its elements be moved.
std::vector<db::Field> itemFields(std::vector<db::Field> more) {
    std::vector<db::Field> fields = {text("KD_ITEM", 12),     text("NAMA_ITEM", 80),    text("KD_KEL", 12),
                                     text("ID_PRINSIPAL", 6), text("SUB_KELOMPOK", 50), text("COLOR", 50),
                                     text("SAT_A", 12),       text("SAT_D", 12),        number("RA")};
    fields.insert(fields.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    return fields;
}

// ID_PRINSIPAL must be filled and holds at most 2 characters here, while the item rows allow 6.
// Callers choose only the grid columns; fields, table and key stay the same.
app::BrowseList groupList(QStringList selected) {
    return {
        .caption = "Daftar Kelompok",
        .sql = "select * from daftar_item_kelompok\norder by kd_kel\n",
        .fields = {text("KD_KEL", 12), text("ID_PRINSIPAL", 2, true), text("BRAND", 50), text("KELOMPOK", 50),
                   text("SUB_KELOMPOK", 50), text("KD_EXT", 20)},
        .selected = std::move(selected),
        .table = "daftar_item_kelompok",
        .keyFields = {"KD_KEL"},
    };
}

app::BrowseList groupList() {
    return groupList({"ID_PRINSIPAL\t5\tPRIN~SIPAL\tF", "KD_KEL\t6\tKD_KEL\tF", "KD_EXT\t7\tKD_EXT\tF",
                      "KELOMPOK\t46\tKELOMPOK\tF", "SUB_KELOMPOK\t49\tSUB_KELOMPOK\tF",
                      "BRAND\t43\tBRAND\tF"});
}

// An item whose supplier has another jenis finds no row in this list, so no name can be looked up
// for it.
const char *const principalSql =
    "select id_prinsipal, nama_prinsipal from vdaftar_prinsipal\nwhere jenis='PRINSIPAL'\n";
const char *const groupSql =
    "select kd_kel, id_prinsipal, brand, kelompok, sub_kelompok\nfrom vdaftar_item_kelompok\n"
    "order by kd_kel\n";

// The query is returned closed. The form as its parent deletes it, so callers must not.
db::Query *lookupList(QObject *form, const char *name, const char *sql) {
    auto *q = new db::Query(&app::DMFrm->OS, form);
    q->setObjectName(name);
    q->setSql(sql);
    return q;
}

// KELOMPOK and BRAND both use KD_KEL and so come from the same group row. The fields keep the
// query pointers, which must live as long as the items do.
void addNameLookups(db::Dataset *items, db::Query *suppliers, db::Query *groups) {
    items->addField(
        db::Field::lookup("PRINSIPAL", "ID_PRINSIPAL", suppliers, "ID_PRINSIPAL", "NAMA_PRINSIPAL", 50));
    items->addField(db::Field::lookup("KELOMPOK", "KD_KEL", groups, "KD_KEL", "KELOMPOK", 50));
    items->addField(db::Field::lookup("BRAND", "KD_KEL", groups, "KD_KEL", "BRAND", 50));
}

bool rereadGroups(QWidget *form, db::Query *groups) {
    // Only database errors are shown and turned into false; any other exception passes on to the
    // caller.
    try {
        groups->close();
        groups->open();
        return true;
    } catch (const db::DbError &e) {
        ui::Dialogs::error(e.message(), form);
        return false;
    }
}

// SATUAN names no field but a label, qrlSatuan, which DetailBand1BeforePrint fills for each row.
// Renaming the label means changing both places.
app::ListPrint listPrint() {
    return {.columns = {{"KODE", "KD_ITEM", 70},
                        wrapping("KETERANGAN", "NAMA_ITEM", 260),
                        wrapping("PRINSIPAL", "PRINSIPAL", 130),
                        wrapping("BRAND", "BRAND", 100),
                        wrapping("KELOMPOK", "KELOMPOK", 130),
                        {"SATUAN", {}, 120, Qt::AlignHCenter, "qrlSatuan"},
                        {"BERAT (kg)", "KG_A", 70, Qt::AlignRight}},
            .orientation = QPageLayout::Landscape};
}

QString unitLine(const QVariant &satA, const QVariant &ra, const QVariant &satD) {
    const QString ratio = db::DisplayFormat::format(ra, "#,#;(#,#);-");
    // A missing part leaves no gap: an empty SAT_A with 100 and PCS joins to " 100 PCS", which
    // simplified() trims to "100 PCS".
    return QStringList{satA.toString(), ratio, satD.toString()}.join(' ').simplified();
}

} // namespace itemlists

TItemListsFrm::TItemListsFrm(const QString &componentName, app::BrowseList items, QWidget *owner)
    : TBrowseFrm(componentName, {std::move(items), itemlists::groupList()}, owner) {
    qB2 = page(1).qB;
    // Both queries must exist before addNameLookups stores their pointers in the lookup fields.
    sqDaftarPrinsipal = itemlists::lookupList(this, "sqDaftarPrinsipal", itemlists::principalSql);
    sqDaftarItemKelompok = itemlists::lookupList(this, "sqDaftarItemKelompok", itemlists::groupSql);
    itemlists::addNameLookups(qB1, sqDaftarPrinsipal, sqDaftarItemKelompok);
    // The names are loaded before the item rows that show them. Lists already open are kept, which
    // is why tbRefreshClick has to read the groups again itself.
    qB1->beforeOpen.add([this](db::Query &) {
        for (db::Query *q : {sqDaftarPrinsipal, sqDaftarItemKelompok})
            if (!q->isOpen()) q->open();
    });
    // Prefills the required supplier code of a new group; the user can still change it before
    // posting.
    qB2->newRecord.add([](db::Dataset &ds) { ds.setValue("ID_PRINSIPAL", "01"); });
    dbGrid1->setReadOnly(true);
    setListPrint(itemlists::listPrint());
}

// Both pages export their own grid.
void TItemListsFrm::tbExportClick() {
    // QTabWidget gives -1 when it has no current tab; qMax then falls back to the first page.
    const Page &p = page(qMax(0, PageControl1->currentIndex()));
    p.dbGrid->exportWithDialog(p.decl.caption);
}

void TItemListsFrm::tbRefreshClick() {
    // The item list shows group names: the groups are read again first.
    if (PageControl1->currentIndex() == 0 && !itemlists::rereadGroups(this, sqDaftarItemKelompok)) return;
    // Reached directly on the group page. On the item page a failed group read has returned above,
    // leaving the item rows as they were.
    TBrowseFrm::tbRefreshClick();
}

void TItemListsFrm::DetailBand1BeforePrint() {
    printLabel("qrlSatuan")->caption =
        itemlists::unitLine(printValue("SAT_A"), printValue("RA"), printValue("SAT_D"));
}

} // namespace kalvora::master
