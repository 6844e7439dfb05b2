/*
 * Keeps the item master in two ways: a list of items and an entry page for one item at a time,
 * with the item groups on a further page. The list works through qB1 and the entry page through
 * qBMaster; both have the same fields and look names up in the same two queries, which open with
 * whichever dataset opens first. Saving runs through each dataset's own before-post check, which
 * demands a group and fills in the item code from a sequence. The entry page's check also depends
 * on the group remembered when editing began and on the posting state.
 */
#include "master/DaftarItemFrm.h"

#include "app/DMFrm.h"
#include "app/FormRegistry.h"
#include "master/ItemLists.h"
#include "platform/db/StoredProc.h"
#include "platform/report/ReportElements.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Lookup.h"

#include <QPushButton>

namespace kalvora::master {

using app::BrowseList;
using itemlists::number;
using itemlists::text;

namespace {

// These columns are read-only and shown to the minute, so the grid and the entry page display the
// time without letting it be typed over.
db::Field stamp(const char *name) {
    db::Field f = db::Field::data(name, 0, {}, "dd mmm yyyy hh:mm");
    f.type = db::FieldType::DateTime;
    f.readOnly = true;
    return f;
}

// Shared by the list and the entry record, so a column added here reaches both datasets, and the
// name lookups added to each find the same key fields.
std::vector<db::Field> itemFields() {
    return itemlists::itemFields(
        {number("RT"), number("RD"), number("KG_A", "0.0,0;(0.0,0);-"), text("PPN", 3), text("BKP", 1),
         text("ISIMPOR", 1, true), text("ISPOST", 1, true), text("AKTIF", 1), text("BCODE_D", 20),
         stamp("TGL_INSERT"), text("OPR_INSERT", 50), stamp("TGL_UPDATE"), text("OPR_UPDATE", 50)});
}

// Code 0 also occurs among the finished goods; the group decides between the two forms. An item
// with isimpor 0 and group 40 is left out here and shown there, one with isimpor 0 and another
// group is shown here.
BrowseList daftarItem() {
    return {
        .caption = "Daftar &Item Barang",
        .sql = "select * from daftar_item where isimpor in ('0','8','9')\nand kd_kel <> '40' and kd_item <> "
               "'40000000'\n",
        .fields = itemFields(),
        .selected = {"ID_PRINSIPAL\t5\tNo. ID\tF\tSUPLIER", "PRINSIPAL\t11\tNama Suplier\tT\tSUPLIER",
                     "AKTIF\t5\tAKTIF", "KD_KEL\t6\tKode\tF\tK E L O M P O K",
                     "KELOMPOK\t21\tKelompok\tT\tK E L O M P O K", "KD_ITEM\t7\tKode\tT\tITEM BARANG",
                     "NAMA_ITEM\t41\tKeterangan\tF\tITEM BARANG", "COLOR\t10\tColor\tF\tITEM BARANG",
                     "SAT_D\t7\tSATUAN\tF", "BCODE_D\t12\tCOA\tT"},
        .controlType = {"AKTIF;CheckBox;1;0", "ISPOST;CheckBox;1;0"},
        .table = "daftar_item",
        .keyFields = {"KD_ITEM"},
        .lockButton = true,
    };
}

// Reads a single item by its code. The keyParam text must stay the same as the parameter name in
// the select, or the code would have no place to go.
app::EntryDecl entryRecord() {
    return {.caption = "Input/Edit",
            .sql = "select * from daftar_item where kd_item = :pkd_item\n",
            .keyParam = "pkd_item",
            .keyField = "KD_ITEM",
            .table = "daftar_item",
            .fields = itemFields()};
}

BrowseList daftarKelompok() {
    return itemlists::groupList({"ID_PRINSIPAL\t5\tPRIN~SIPAL\tF", "KD_KEL\t6\tKD KEL\tF",
                                 "KELOMPOK\t46\tKELOMPOK\tF", "BRAND\t43\tBRAND\tF", "KD_EXT\t7\tCOA\tF"});
}

// Suppliers that are not principals, and the groups an item may be given: those with an account,
// and those without only for CMT.
const char *const supplierSql =
    "select id_prinsipal, nama_prinsipal from vdaftar_prinsipal\nwhere jenis<>'PRINSIPAL'\n"
    "order by id_prinsipal\n";
// A group whose kd_ext is null fails the first test as well, since a comparison with null is not
// true, so it too needs CMT in its name. The kd_ext column must stay in the select: the picker
// copies it into the item.
const char *const entryGroupSql =
    "select kd_kel, id_prinsipal, brand, kelompok, sub_kelompok, kd_ext\n"
    "from vdaftar_item_kelompok\nwhere (kd_ext <> '-') or kelompok like '%CMT%'\n"
    "order by kd_kel\n";

const QStringList supplierColumns = {"ID_PRINSIPAL\t6\tKODE\tF", "NAMA_PRINSIPAL\t35\tNAMA SUPLIER\tF"};
const QStringList groupColumns = {"KD_KEL\t3\tKD_KEL\tF", "KELOMPOK\t30\tKELOMPOK\tF", "BRAND\t30\tBRAND\tF",
                                  "KD_EXT\t15\tCOA\tF"};

const app::FormRegistration registration = app::registerForm<TDaftarItemFrm>("TDaftarItemFrm");

} // namespace

TDaftarItemFrm::TDaftarItemFrm(QWidget *owner)
    : TEntryBrowseFrm("DaftarItemFrm", {daftarItem(), daftarKelompok()}, entryRecord(), owner) {
    sqDaftarPrinsipal = itemlists::lookupList(this, "sqDaftarPrinsipal", supplierSql);
    sqDaftarItemKelompok = itemlists::lookupList(this, "sqDaftarItemKelompok", itemlists::groupSql);
    sqDaftarItemKelompokLook = itemlists::lookupList(this, "sqDaftarItemKelompokLook", entryGroupSql);
    // The groups are the second list declared but page 2 here, as the entry page comes between
    // them and the items.
    qB2 = page(2).qB;
    for (db::Dataset *items : {qB1, qBMaster})
        itemlists::addNameLookups(items, sqDaftarPrinsipal, sqDaftarItemKelompok);
    // The lookups open with the items that show their values.
    qB1->beforeOpen.add([this](db::Query &) { openLookups(); });
    // Whichever of the two datasets opens first opens the lookups; the other then finds them open
    // and leaves them alone.
    qBMaster->beforeOpen.add([this](db::Query &) { openLookups(); });
    qB1->newRecord.add([this](db::Dataset &) { qB1NewRecord(); });
    qB1->beforePost.add([this](db::Dataset &) { qB1BeforePost(); });
    qB1->beforeDelete.add([this](db::Dataset &) { qB1BeforeDelete(); });
    qB2->newRecord.add([](db::Dataset &ds) { ds.setValue("ID_PRINSIPAL", "01"); });
    // The item grid stays read-only: its lock button is shown, never usable.
    page(0).btnLock->setEnabled(false);
    dbGrid1->setPickList("PPN", {"EXC", "INC", "-"}, true);
    dbGrid1->setPickList("BKP", {"BKP\t1", "NON BKP\t0", "BEBAS PAJAK\t2"}, true);
    // The captions stand for the stored codes 0, 8 and 9, the same three the list's select
    // accepts.
    dbGrid1->setPickList("ISIMPOR", {"LOKAL\t0", "MAKLON LOCAL\t8", "MAKLON IMPOR\t9"}, true);
    buildEntryPage();
    setListPrint(itemlists::listPrint());
}

void TDaftarItemFrm::buildEntryPage() {
    // Posting comes first because its check box and label are placed in the entry rows further
    // down.
    Posting = new app::Posting(this, qBMaster, {.unpostForm = "DaftarItemFrm", .keyField = "KD_ITEM"});
    wwCheckBox1 = Posting->checkBox;
    Label34 = Posting->unpostLabel;
    qBMaster->beforeEdit.add([this](db::Dataset &) { qBMasterBeforeEdit(); });
    qBMaster->newRecord.add([this](db::Dataset &) { qBMasterNewRecord(); });
    qBMaster->beforePost.add([this](db::Dataset &) { qBMasterBeforePost(); });

    DBText1 = entryLabel("DBText1", "KD_ITEM");
    DBText1->setStyleSheet("color: red; font: bold 20px;");
    lcdOutlet = entryPicker("lcdOutlet", "ID_PRINSIPAL", sqDaftarPrinsipal, supplierColumns);
    wwDBLookupComboDlg1 =
        entryPicker("wwDBLookupComboDlg1", "KD_KEL", sqDaftarItemKelompokLook, groupColumns);
    // Picking a group must also set the item's account, which a plain bound picker would not do,
    // hence the callback.
    wwDBLookupComboDlg1->onCloseUp = [this](bool picked) { wwDBLookupComboDlg1CloseUp(picked); };
    lKelompok = entryLabel("lKelompok", "KELOMPOK");
    eNamaItem = entryEdit("eNamaItem", "NAMA_ITEM");
    lBcodeD = entryLabel("lBcodeD", "BCODE_D");
    addEntryRow("Kode Item", DBText1, Label34);
    addEntryRow("Suplier", lcdOutlet, entryLabel("lPrinsipal", "PRINSIPAL"));
    addEntryRow("Kelompok", wwDBLookupComboDlg1, lKelompok);
    addEntryRow("Nama barang", eNamaItem);
    addEntryRow("Satuan", entryEdit("eSatD", "SAT_D"));
    addEntryRow("COA", lBcodeD);
    addEntryRow({}, wwCheckBox1);
    addLogUser();
}

// Leaves out the picker's own group list, which tsInputShow reads afresh each time the entry page
// is shown.
void TDaftarItemFrm::openLookups() {
    for (db::Query *q : {sqDaftarPrinsipal, sqDaftarItemKelompok})
        if (!q->isOpen()) q->open();
}

void TDaftarItemFrm::tsInputShow() {
    ui::Dialogs::attempt(this, [&] {
        // Closing before opening forces a new read, so groups added or changed on the group page
        // can be picked at once.
        sqDaftarItemKelompokLook->close();
        sqDaftarItemKelompokLook->open();
    });
    TEntryBrowseFrm::tsInputShow();
}

void TDaftarItemFrm::tbRefreshClick() {
    // On the item list the group names are reread before the items that show them. If that fails
    // the refresh stops here, and the other pages skip this step.
    if (PageControl1->currentIndex() == 0 && !itemlists::rereadGroups(this, sqDaftarItemKelompok)) return;
    TEntryBrowseFrm::tbRefreshClick();
}

// Rows made in the list start with ISPOST 1, while those made on the entry page start with 0.
// Because of qB1BeforeDelete, such a row cannot be deleted from the list until the flag is
// changed.
void TDaftarItemFrm::qB1NewRecord() {
    const std::pair<const char *, const char *> defaults[] = {
        {"PPN", "INC"}, {"ISIMPOR", "0"}, {"RD", "1"}, {"RA", "0"}, {"RT", "0"}, {"ISPOST", "1"}};
    for (const auto &[field, value] : defaults)
        qB1->setValue(field, value);
}

void TDaftarItemFrm::qB1BeforePost() {
    if (qB1->text("KD_KEL").isEmpty()) {
        ui::Dialogs::info("KODE KELOMPOK HARUS DI-ISI", this);
        throw db::Abort{};
    }
    // A code that is already there is kept. Otherwise the whole group code goes in front of the
    // next number: group 12 and number 345 give 12345.
    if (qB1->text("KD_ITEM").isEmpty())
        qB1->setValue("KD_ITEM", qB1->text("KD_KEL") +
                                     QString::number(db::StoredProc::nextValue(app::DMFrm->OS, "seq_item")));
}

// A posted item must be unposted before it can go; the throw stops the delete after the message.
void TDaftarItemFrm::qB1BeforeDelete() {
    if (qB1->text("ISPOST") == "1") {
        ui::Dialogs::info("Data masih POST", this);
        throw db::Abort{};
    }
}

void TDaftarItemFrm::qBMasterNewRecord() {
    // "#0" marks an item that has no code yet; qBMasterBeforePost replaces it with a real one.
    const std::pair<const char *, const char *> defaults[] = {
        {"KD_ITEM", "#0"}, {"PPN", "INC"}, {"ISIMPOR", "0"}, {"RD", "1"},
        {"RA", "0"},       {"RT", "0"},    {"ISPOST", "0"}};
    for (const auto &[field, value] : defaults)
        qBMaster->setValue(field, value);
}

void TDaftarItemFrm::qBMasterBeforeEdit() {
    // Taken before the user can change anything, so the check at saving compares against the
    // stored group. New records do not pass here and do not need it.
    OldKdKel = qBMaster->text("KD_KEL");
}

void TDaftarItemFrm::qBMasterBeforePost() {
    // A new item always gets its code at its first save: "#0" is never stored.
    const bool isNew = qBMaster->state() == db::Dataset::State::Insert;
    // A save that leaves an existing item unposted, when its earlier state was not 0, skips all
    // the checks. With OldIspost 1 and ISPOST now 0 it returns here; with OldIspost 0 it goes on.
    if (!isNew && Posting->OldIspost != "0" && qBMaster->text("ISPOST") != "1") return;
    const QString group = qBMaster->text("KD_KEL");
    const QString code = qBMaster->text("KD_ITEM");
    if (group.isEmpty()) {
        ui::Dialogs::info("Kode kelompok hasrus di-isi", this);
        throw db::Abort{};
    }
    // An item with a real code keeps both code and group, since the code begins with the group's
    // characters and would no longer match another group.
    if (code != "#0" && !isNew) {
        if (group != OldKdKel) {
            ui::Dialogs::info("Kode kelompok tidak boleh diubah", this);
            throw db::Abort{};
        }
        return;
    }
    const qlonglong n = db::StoredProc::nextValue(app::DMFrm->OS, "seq_item");
    // Only the first two characters of the group are used, unlike in qB1BeforePost: group 1205 and
    // number 345 give 12345. A shorter group is taken whole.
    qBMaster->setValue("KD_ITEM", group.left(2) + QString::number(n));
}

void TDaftarItemFrm::wwDBLookupComboDlg1CloseUp(bool picked) {
    // Closing the picker without a choice must leave the account as it was, and a value may be set
    // only while the record is being edited.
    if (picked && qBMaster->isEditing())
        qBMaster->setValue("BCODE_D", sqDaftarItemKelompokLook->value("KD_EXT"));
}

void TDaftarItemFrm::DetailBand1BeforePrint() {
    // One package of 100 pieces: "PAK 100 PCS".
    printLabel("qrlSatuan")->caption =
        itemlists::unitLine(printValue("SAT_A"), printValue("RA"), printValue("SAT_D"));
}

} // namespace kalvora::master
