/*
 * Sets up a form where partners are chosen in a read-only list and changed on an entry page, with
 * a further page for the areas. List and entry page read the same table with the same field
 * definitions, but the entry query (qBMaster) fetches one partner by its key. The constructor
 * readies the queries and the posting helper before it builds the entry controls, because the
 * controls bind to them. A new record gets its code and defaults from a newRecord handler, and the
 * area choice is re-read whenever it receives the focus.
 */
#include "master/DaftarPrinsipalFrm.h"
#include "master/MasterListPrint.h"

#include "app/DMFrm.h"
#include "app/FormRegistry.h"
#include "app/templates/Posting.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Lookup.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace kalvora::master {

using app::BrowseList;
using app::ListPrint;

namespace {

// A required field has to hold a value before its record can be saved, which is why
// qBMasterNewRecord fills most of these columns in advance.
db::Field required(const char *name, int size = 0, const char *format = "") {
    db::Field f = db::Field::data(name, size, {}, format);
    f.required = true;
    return f;
}

// Columns of a partner, as the entry page requires them.
std::vector<db::Field> partnerFields() {
    return {required("ID_PRINSIPAL", 6), required("NAMA_PRINSIPAL", 50), required("JENIS", 50),
            required("ALAMAT", 255), required("KOTA", 50), required("PROPINSI", 50), required("KODEPOS", 6),
            db::Field::data("KD_AREA", 8), required("TELEPON", 50), required("FAX", 50), required("EMAIL", 50),
            required("CP", 50), required("HP", 50), required("KREDIT_LIMIT", 0, "#,#;(#,#);-"), required("TOP"),
            required("MAX_FAKTUR"), required("PKP", 5), db::Field::data("NPWP", 50), db::Field::data("NAMA_WP", 50),
            db::Field::data("ALAMAT_WP", 255), db::Field::data("TGL_CLOSE_PO"), db::Field::data("ISPOST", 1),
            required("TGL_INSERT"), required("OPR_INSERT", 50), db::Field::data("TGL_UPDATE"),
            db::Field::data("OPR_UPDATE", 50)};
}

// No table is named here, unlike in the entry declaration: this list is for choosing, and changes
// to a partner go through the entry page.
BrowseList daftarPrinsipal() {
    return {
        .caption = "Daftar &Prinsipal",
        .sql = "select * from daftar_prinsipal\n",
        .fields = partnerFields(),
        .selected = {"JENIS\t13\tJENIS\tF", "ID_PRINSIPAL\t6\tNO. ID\tF",
                     "NAMA_PRINSIPAL\t50\tNAMA PRINSIPAL/ REKANAN\tF", "ALAMAT\t24\tALAMAT\t", "KOTA\t14\tKOTA\t",
                     "PROPINSI\t8\tPROPINSI\t", "KODEPOS\t8\tKODEPOS\t", "KD_AREA\t8\tKD_AREA\tF",
                     "TELEPON\t8\tTELEPON\t", "FAX\t3\tFAX\t", "EMAIL\t5\tEMAIL\t", "CP\t14\tCP\t", "HP\t13\tHP\t",
                     "KREDIT_LIMIT\t12\tKREDIT_LIMIT\t", "TOP\t3\tTOP\t", "MAX_FAKTUR\t7\tMAX~FAKTUR\tF",
                     "PKP\t3\tPKP\tF\tDATA PAJAK", "NPWP\t5\tNPWP\tF\tDATA PAJAK", "NAMA_WP\t19\tNama WP\tF\tDATA PAJAK",
                     "ALAMAT_WP\t31\tAlamat\tF\tDATA PAJAK", "TGL_INSERT\t18\tInput\tT\tEDITING",
                     "OPR_INSERT\t6\tOperator\tT\tEDITING", "TGL_UPDATE\t18\tUpdate\tT\tEDITING",
                     "OPR_UPDATE\t6\tOperator\tT\tEDITING"},
        .controlType = {"PKP;CheckBox;1;0"},
        .keyFields = {"ID_PRINSIPAL"},
        .lockButton = true,
        .clientOrder = "ID_PRINSIPAL",
    };
}

BrowseList daftarArea() {
    return {
        .caption = "Daftar &Area",
        .sql = "select * from daftar_outlet_area\n",
        .fields = {},
        .selected = {"KD_AREA\t8\tKode\tF", "KETERANGAN\t50\tArea\tF"},
        .table = "daftar_outlet_area",
        .keyFields = {"KD_AREA"},
        .sortable = false,
        .exportable = false,
    };
}

// The name in keyParam has to be the one written after the colon in the SQL; the value of keyField
// bound to it selects the single partner to edit.
app::EntryDecl entry() {
    return {.sql = "select * from daftar_prinsipal where id_prinsipal = :pid_prinsipal\n",
            .keyParam = "pid_prinsipal",
            .keyField = "ID_PRINSIPAL",
            .table = "daftar_prinsipal",
            .fields = partnerFields()};
}

ListPrint listPrint() {
    return addressListPrint("ID_PRINSIPAL", "NAMA PRINSIPAL", "NAMA_PRINSIPAL", "TELEPON", false);
}

const app::FormRegistration registration = app::registerForm<TDaftarPrinsipalFrm>("TDaftarPrinsipalFrm");

} // namespace

TDaftarPrinsipalFrm::TDaftarPrinsipalFrm(QWidget *owner)
    : TEntryBrowseFrm("DaftarPrinsipalFrm", {daftarPrinsipal(), daftarArea()}, entry(), owner) {
    // The areas are the second list handed to the base class, yet their page index is 2, not 1.
    // The area combo of the entry page takes its choices from this same dataset.
    qB2 = page(2).qB;
    // The list only chooses the partner; partners change on the entry page.
    qB1->setReadOnly(true);
    // With the list read-only for good, there is nothing for its lock button to unlock.
    page(0).btnLock->setEnabled(false);
    qBId_prinsipal = new db::Query(&app::DMFrm->OS, this);
    qBId_prinsipal->setObjectName("qBId_prinsipal");
    // The cast makes max compare numbers. As text "9" ranks above "10" and the next code would
    // come out as 10 again; as numbers the highest is 10 and the next is 11.
    qBId_prinsipal->setSql("select max(id_prinsipal::numeric)+1 as next_id from daftar_prinsipal");
    // Has to exist before buildEntry runs, which puts its unpostLabel and checkBox into the entry
    // layout.
    Posting = new app::Posting(this, qBMaster,
                               {.unpostForm = "DaftarPrinsipalFrm", .keyField = "ID_PRINSIPAL",
                                .checkBox = "wwCheckBox2", .unpostLabel = "Label18"});
    qBMaster->newRecord.add([this](db::Dataset &ds) { qBMasterNewRecord(ds); });
    buildEntry();
    setListPrint(listPrint());
}

void TDaftarPrinsipalFrm::buildEntry() {
    app::TDMFrm &dm = *app::DMFrm;
    // Makes an edit bound to one column of the entry record and names it after that column, so
    // KOTA gives "dbKOTA". Read-only is used for values the form fills in itself: the partner's
    // code and the user log.
    auto edit = [this](const char *field, bool readOnly = false) -> QWidget * {
        auto *e = new ui::DBEdit(entryPanel);
        e->setObjectName(QStringLiteral("db") + field);
        e->setDataSource(qBMaster, field);
        e->setReadOnly(readOnly);
        return e;
    };
    auto memo = [this](const char *field) -> QWidget * {
        auto *m = new ui::DBMemo(entryPanel);
        m->setObjectName(QStringLiteral("db") + field);
        m->setDataSource(qBMaster, field);
        m->setFixedHeight(48);
        return m;
    };
    // The list's key column and the partner's column may be named differently (JNS_PRINSIPAL → JENIS).
    auto combo = [this](const char *name, db::Query *list, const char *key, const char *field,
                        const QStringList &columns) {
        auto *c = new ui::DBLookupCombo(entryPanel);
        c->setObjectName(name);
        // The key belongs to the list of choices, while the field in the next call is the column
        // of the partner that is shown and written.
        c->setLookupSource(list, key, key, columns);
        c->setDataSource(qBMaster, field);
        return c;
    };
    // The caption goes into the given column and the control into the one to its right, so column
    // 0 uses 0 and 1, and column 3 uses 3 and 4. The label needs no parent of its own, as the
    // layout hands it to the widget it manages.
    auto place = [](QGridLayout *grid, int row, int column, const QString &caption, QWidget *control) {
        grid->addWidget(new QLabel(caption), row, column);
        grid->addWidget(control, row, column + 1);
    };

    QGridLayout *g = entryLayout;
    int r = 0;
    // The row counter is not advanced here because the posting label shares this row, in column 2;
    // the next line moves on.
    place(g, r, 0, "Kode suplier", edit("ID_PRINSIPAL", true));
    g->addWidget(Posting->unpostLabel, r++, 2);
    place(g, r++, 0, "Nama suplier", edit("NAMA_PRINSIPAL"));
    place(g, r++, 0, "Jenis", combo("dbcJenis", &dm.qJenisSuplier, "JNS_PRINSIPAL", "JENIS", {"JNS_PRINSIPAL"}));
    place(g, r++, 0, "Alamat", memo("ALAMAT"));
    place(g, r++, 0, "Kota", edit("KOTA"));
    place(g, r++, 0, "Provinsi", edit("PROPINSI"));
    dbcArea = combo("dbcArea", qB2, "KD_AREA", "KD_AREA", {"KD_AREA", "AREA"});
    // Lets eventFilter see the combo's focus events, which is what triggers the re-reading of the
    // areas.
    dbcArea->installEventFilter(this);
    place(g, r++, 0, "Kode area  negara", dbcArea);
    place(g, r++, 0, "Kode pos / ZIP", edit("KODEPOS"));
    g->addWidget(Posting->checkBox, r++, 1);

    // The right half counts its rows separately from the left: the eight fields take rows 0 to 7,
    // the tax box row 8 and the log box row 9.
    int s = 0;
    // The first pair is written out so that the compiler can deduce the element type; the plain
    // braces after it are converted to that type.
    for (const auto &[caption, field] : {std::pair{"Telepon", "TELEPON"}, {"Fax", "FAX"}, {"Email", "EMAIL"},
                                         {"Nama contact person", "CP"}, {"Hp", "HP"}, {"Kredit limit", "KREDIT_LIMIT"},
                                         {"Max faktur", "MAX_FAKTUR"}, {"TOP", "TOP"}})
        place(g, s++, 3, caption, edit(field));

    // Adds a titled box across columns 3 and 4 and returns the grid inside it. That grid has its
    // own numbering, so the calls that fill it start again at row 0 and column 0.
    auto box = [this, g](const QString &title, int row) {
        auto *b = new QGroupBox(title, entryPanel);
        g->addWidget(b, row, 3, 1, 2);
        return new QGridLayout(b);
    };
    QGridLayout *npwp = box(" Data NPWP ", s++);
    place(npwp, 0, 0, "Nomor NPWP", edit("NPWP"));
    place(npwp, 1, 0, "Nama WP", edit("NAMA_WP"));
    place(npwp, 2, 0, "Alamat", memo("ALAMAT_WP"));
    QGridLayout *log = box(" Log User ", s++);
    place(log, 0, 0, "User input", edit("OPR_INSERT", true));
    place(log, 1, 0, "Tanggal input", edit("TGL_INSERT", true));
    place(log, 2, 0, "User update", edit("OPR_UPDATE", true));
    place(log, 3, 0, "Tanggal update", edit("TGL_UPDATE", true));
}

// A new partner's code is read when the record is made, so two new partners in a row get two codes;
// the key refuses a code another user saved meanwhile.
void TDaftarPrinsipalFrm::qBMasterNewRecord(db::Dataset &ds) {
    QString next;
    ui::Dialogs::attempt(this, [&] {
        // An open query keeps its old result, so it is closed first to make the next open compute
        // the code from the partners saved by now: with 41 as the highest, the new one gets 42.
        qBId_prinsipal->close();
        qBId_prinsipal->open();
        const QVariant id = qBId_prinsipal->value("NEXT_ID");
        if (id.isValid()) next = id.value<db::Decimal>().toString();
    });
    // When reading the code failed, next is still empty and the key is set to null, not to an
    // empty text that could pass for a code.
    ds.setValue("ID_PRINSIPAL", next.isEmpty() ? QVariant() : QVariant(next));
    // The dash satisfies the required check on these columns until real data is typed. JENIS is
    // required too but gets no default, so it has to be chosen.
    for (const char *field : {"NAMA_PRINSIPAL", "ALAMAT", "KOTA", "PROPINSI", "KODEPOS", "TELEPON", "FAX", "EMAIL",
                              "CP", "HP"})
        ds.setValue(field, "-");
    ds.setValue("KREDIT_LIMIT", "99999999");
    ds.setValue("TOP", "14");
    ds.setValue("MAX_FAKTUR", "999");
    ds.setValue("PKP", "0");
    const db::Query &clock = app::DMFrm->qDateTime;
    // The user and time come from the first row of the shared clock query. If it is closed or has
    // no rows, both columns stay unset, and reading row 0 is avoided.
    if (clock.isOpen() && clock.rowCount() > 0) {
        ds.setValue("OPR_INSERT", clock.value(0, "VUSER"));
        ds.setValue("TGL_INSERT", clock.value(0, "VDATETIME"));
    }
}

// Entering the area choice re-reads the areas, unless one is being edited on the area page.
void TDaftarPrinsipalFrm::dbcAreaEnter() {
    // Closing the dataset during an edit would take the unsaved area away from the user, so the
    // combo then keeps the rows it has.
    if (qB2->isEditing()) return;
    ui::Dialogs::attempt(this, [&] {
        qB2->close();
        qB2->open();
    });
}

bool TDaftarPrinsipalFrm::eventFilter(QObject *watched, QEvent *e) {
    if (watched == dbcArea && e->type() == QEvent::FocusIn) dbcAreaEnter();
    // The event is passed on even after the re-reading, so the combo still handles its own focus
    // change.
    return TEntryBrowseFrm::eventFilter(watched, e);
}

// On every page, the partner list is what a refresh re-reads.
void TDaftarPrinsipalFrm::tbRefreshClick() {
    ui::Dialogs::attempt(this, [&] {
        // The first branch re-reads a list that is already open; the second covers one that is
        // still closed, for example after an earlier open failed. The base class handler is not
        // called.
        if (qB1->isOpen())
            qB1->refresh();
        else
            qB1->open();
    });
}

} // namespace kalvora::master
