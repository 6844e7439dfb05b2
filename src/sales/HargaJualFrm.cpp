/*
 * Builds a two-page browse form over daftar_hrg_jual and daftar_tipe_harga, with the SQL, fields
 * and grid columns of both pages declared as data and the behaviour wired up in the constructor. A
 * new price row takes its number from a sequence query, then its item and price type from two
 * editors placed in the grid. Picking an item copies its descriptive columns from qItem into the
 * row. The price types offered there come from a query of the data module, which a post on the
 * second page reopens. Both lookup queries are opened on first use and keep their rows until
 * something here reopens them.
 */
#include "sales/HargaJualFrm.h"

#include "app/DMFrm.h"
#include "app/FormRegistry.h"
#include "platform/db/DbError.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Lookup.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace kalvora::sales {

using app::BrowseList;
using app::ListPrint;

namespace {

// The three sections serve positive, negative and zero values: 1500 shows as 1,500, -1500 as
// (1,500) and 0 as a dash.
const char *Amount = "#,#;(#,#);-";
// Sizes the KATEGORI field and also sets the limit in qB2BeforePost, so the two cannot drift
// apart.
constexpr int KategoriSize = 12;

// Both flags default to off, so a read-only column has to spell out the required flag before it,
// as BKP does with false, true.
db::Field text(const char *name, int size, bool required = false, bool readOnly = false) {
    db::Field f = db::Field::data(name, size);
    f.required = required;
    f.readOnly = readOnly;
    return f;
}

// The type is set after the field is built, because the shared constructor call takes only name,
// size and format. An empty format declares no special display, as for NO_REG.
db::Field number(const char *name, const char *format, bool required = false, bool readOnly = false) {
    db::Field f = db::Field::data(name, 0, {}, format);
    f.type = db::FieldType::Number;
    f.required = required;
    f.readOnly = readOnly;
    return f;
}

// Unlike the other helpers this one has no flag for it: a date made here is required, so a price
// row needs both its start and its end date.
db::Field date(const char *name) {
    db::Field f = db::Field::data(name, 0, {}, "dd mmm yyyy");
    f.type = db::FieldType::DateTime;
    f.required = true;
    return f;
}

// Takes the field by value, so the mark goes on a copy and the caller's field keeps its
// visibility.
db::Field hidden(db::Field f) {
    f.visible = false;
    return f;
}

// Only daftar_hrg_jual is named as the table; the item columns come from the joined view, and the
// outer join keeps a price row even when the view has no such item. The editor names in
// controlType must equal those registered in the constructor, lookTipeHrgJual and lcdItem.
BrowseList hargaJual() {
    return {
        .caption = "Daftar &Harga Jual",
        .sql = "select a.no_reg, a.kategori, a.kd_item, p.nama_item, p.nama_prinsipal, p.kelompok, p.brand,\n"
               "p.bkp, p.ppn, p.sat_a, p.sat_t, p.sat_d, p.ra, p.rt, p.rd, a.hrg_a, a.hrg_t, a.hrg_d,\n"
               "a.profit_psn, a.profit_rp, a.tgl_berlaku, a.tgl_akhir\n"
               "from daftar_hrg_jual a\n"
               "left outer join vdaftar_item p on (a.kd_item=p.kd_item)\n",
        .fields = {number("NO_REG", "", true),
                   text("KATEGORI", KategoriSize, true),
                   text("KD_ITEM", 50, true),
                   text("NAMA_ITEM", 80),
                   text("NAMA_PRINSIPAL", 50),
                   text("KELOMPOK", 50),
                   text("BRAND", 50),
                   text("BKP", 1, false, true),
                   text("PPN", 3, false, true),
                   text("SAT_A", 12, false, true),
                   text("SAT_T", 12, false, true),
                   text("SAT_D", 12, false, true),
                   number("RA", Amount, false, true),
                   number("RT", Amount, false, true),
                   number("RD", Amount, false, true),
                   number("HRG_A", Amount, true),
                   number("HRG_T", Amount, true),
                   number("HRG_D", Amount, true),
                   number("PROFIT_PSN", "0.0,0;(0.0,0);-", true),
                   number("PROFIT_RP", Amount, true),
                   date("TGL_BERLAKU"),
                   date("TGL_AKHIR")},
        .selected = {"KATEGORI\t12\tKATEGORI\tF",
                     "KD_ITEM\t7\tKD_ITEM\tF",
                     "NAMA_ITEM\t36\tNAMA_ITEM\tT",
                     "NAMA_PRINSIPAL\t19\tPRINSIPAL\tT",
                     "BRAND\t6\tBRAND\tT",
                     "KELOMPOK\t9\tKELOMPOK\tT",
                     "BKP\t3\tBKP\tT",
                     "PPN\t3\tPPN\tT",
                     "SAT_A\t5\tA\tT\tSATUAN",
                     "SAT_T\t1\tT\tT\tSATUAN",
                     "SAT_D\t5\tD\tT\tSATUAN",
                     "RA\t4\tA\tT\tISI/ RASIO",
                     "RT\t2\tT\tT\tISI/ RASIO",
                     "RD\t1\tD\tT\tISI/ RASIO",
                     "HRG_A\t10\tA\tF\tH A R G A  J U A L",
                     "HRG_T\t1\tT\tF\tH A R G A  J U A L",
                     "HRG_D\t10\tD\tF\tH A R G A  J U A L",
                     "PROFIT_PSN\t5\t%\tF\tPROFIT",
                     "PROFIT_RP\t6\tNilai\tF\tPROFIT",
                     "TGL_BERLAKU\t12\tMulai\tF\tTANGGAL BERLAKU",
                     "TGL_AKHIR\t11\tAkhir\tF\tTANGGAL BERLAKU"},
        .controlType = {"KATEGORI;CustomEdit;lookTipeHrgJual;F", "KD_ITEM;CustomEdit;lcdItem;F"},
        .table = "daftar_hrg_jual",
        .keyFields = {"NO_REG"},
    };
}

// The key is the type's name itself. The field takes 50 characters while KATEGORI in a price row
// takes 12, a gap that qB2BeforePost closes.
BrowseList tipeHarga() {
    return {
        .caption = "Tipe Harga",
        .sql = "select * from daftar_tipe_harga\n",
        .fields = {text("TIPE_HARGA", 50, true), number("PROFIT", "", true)},
        .selected = {"TIPE_HARGA\t50\tTIPE_HARGA\tF", "PROFIT\t10\tPROFIT\tF"},
        .table = "daftar_tipe_harga",
        .keyFields = {"TIPE_HARGA"},
    };
}

// The printed list: nine price columns, the row's price type with each unit level's unit and price,
// and the profit, landscape so that the item keeps a readable name.
ListPrint listPrint() {
    const Qt::Alignment right = Qt::AlignRight;
    // The widths add up to 880, of which the item name takes 210. The end date, brand and group
    // stay in the grid and are not printed.
    return {.columns = {{"KODE", "KD_ITEM", 60},
                        {"NAMA ITEM", "NAMA_ITEM", 210, Qt::AlignLeft, {}, {}, true},
                        {"TIPE", "KATEGORI", 60},
                        {"SAT", "SAT_A", 40, Qt::AlignLeft, {}, "A"},
                        {"HARGA", "HRG_A", 75, right, {}, "A"},
                        {"SAT", "SAT_T", 40, Qt::AlignLeft, {}, "T"},
                        {"HARGA", "HRG_T", 75, right, {}, "T"},
                        {"SAT", "SAT_D", 40, Qt::AlignLeft, {}, "D"},
                        {"HARGA", "HRG_D", 75, right, {}, "D"},
                        {"%", "PROFIT_PSN", 45, right, {}, "PROFIT"},
                        {"NILAI", "PROFIT_RP", 65, right, {}, "PROFIT"},
                        {"TANGGAL BERLAKU", "TGL_BERLAKU", 95}},
            .orientation = QPageLayout::Landscape};
}

// Initialising this object does the registration, while the program's static objects are set up,
// so nothing else needs to read the variable.
const app::FormRegistration registration = app::registerForm<THargaJualFrm>("THargaJualFrm");

// These are the columns the item list shows; qItem declares further ones as hidden, and only the
// copying code uses them.
const QStringList ItemColumns = {"KD_ITEM\t12\tKODE\tF", "NAMA_ITEM\t40\tNAMA_ITEM\tF",
                                 "SAT_A\t6\tSAT_A\tF",   "SAT_T\t6\tSAT_T\tF",
                                 "SAT_D\t6\tSAT_D\tF",   "RA\t5\tRA\tF",
                                 "RT\t5\tRT\tF",         "RD\t5\tRD\tF"};

} // namespace

// The order of the two lists fixes the page numbers: 0 is the price list and 1 the price types.
// page(1), the tab handler and filtersTab all depend on it.
THargaJualFrm::THargaJualFrm(QWidget *owner) : TBrowseFrm("HargaJualFrm", {hargaJual(), tipeHarga()}, owner) {
    // The data module is dereferenced at once, so it has to exist before this form is created.
    app::TDMFrm &dm = *app::DMFrm;
    qB2 = page(1).qB;
    qB1->afterInsert.add([this](db::Dataset &ds) { qB1AfterInsert(ds); });
    qB2->beforePost.add([this](db::Dataset &ds) { qB2BeforePost(ds); });
    qB2->afterPost.add([this](db::Dataset &ds) { qB2AfterPost(ds); });
    // The price types can be inserted and edited in their grid, never deleted there.
    page(1).dbGrid->installEventFilter(this);

    // The query is only prepared here; lcdItemEnter opens it when the item editor is first
    // entered.
    qItem = new db::Query(&dm.OS, this);
    qItem->setObjectName("qItem");
    qItem->setSql("select * from vdaftar_item_aktif");
    // The hidden fields are not dead weight: lcdItemCloseUp reads NAMA_PRINSIPAL, BRAND, KELOMPOK,
    // BKP and PPN from them by name.
    for (const db::Field &f :
         {db::Field::data("KD_ITEM", 12, "KODE"), text("NAMA_ITEM", 80), text("SAT_A", 12), text("SAT_T", 12),
          text("SAT_D", 12), number("RA", ""), number("RT", ""), number("RD", ""),
          hidden(text("ID_PRINSIPAL", 6)), hidden(text("NAMA_PRINSIPAL", 50)), hidden(text("KD_KEL", 12)),
          hidden(text("BRAND", 50)), hidden(text("KELOMPOK", 50)), hidden(text("SUB_KELOMPOK", 50)),
          hidden(text("BKP", 1)), hidden(text("PPN", 3))})
        qItem->addField(f);

    // The grid calls this to make the editor for KD_ITEM, so the handlers are attached to the new
    // editor inside the factory and not once for the form.
    dbGrid1->setLookupEditor("lcdItem", [this](QWidget *parent) -> QWidget * {
        auto *edit = new ui::DBLookupEdit(parent);
        edit->setObjectName("lcdItem");
        edit->setLookupSource(qItem, ItemColumns, "KD_ITEM");
        edit->dialog()->addUserButton("&Refresh");
        connect(edit->dialog(), &ui::LookupDialog::userButtonClicked, this,
                [this](const QString &) { lcdItemUserButton1Click(); });
        // The hook answers true whether or not the query could be opened, since lcdItemEnter
        // returns nothing.
        edit->onEnter = [this] {
            lcdItemEnter();
            return true;
        };
        // Closing the list without a choice leaves the row's item columns as they were.
        edit->onCloseUp = [this](bool picked) {
            if (picked) lcdItemCloseUp();
        };
        // The list drops down by itself at the first character typed, searched for it; the
        // dialog's search line takes the rest of the code.
        connect(edit, &QLineEdit::textEdited, edit, [edit] {
            // The zero timer waits until the current key event is finished before the dialog
            // opens. Visibility is tested when the timer fires, so a second character typed
            // meanwhile does not open the list twice, and with the edit as context the call is
            // dropped if the edit is destroyed first.
            QTimer::singleShot(0, edit, [edit] {
                if (!edit->dialog()->isVisible()) edit->openList();
            });
        });
        return edit;
    });
    dbGrid1->setCustomEditor("lookTipeHrgJual", [this](QWidget *parent) -> QWidget * {
        // The types must be loaded before the combo is tied to them; if the list is already open
        // this costs nothing.
        lookTipeHrgJualEnter();
        auto *combo = new ui::DBLookupCombo(parent);
        combo->setObjectName("lookTipeHrgJual");
        combo->setMovesList(false);
        combo->setLookupSource(&app::DMFrm->qTipeHrgJual, "TIPE_HARGA", "TIPE_HARGA",
                               {"TIPE_HARGA", "PROFIT"});
        return combo;
    });

    BitBtn1 = new QPushButton("Update DEPO", page(1).pTop);
    BitBtn1->setObjectName("BitBtn1");
    // Giving pTop to the constructor installs the layout on it, which Qt does only if the panel
    // has no layout yet.
    auto *row = new QHBoxLayout(page(1).pTop);
    row->setContentsMargins(4, 2, 4, 2);
    row->addStretch();
    row->addWidget(BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, &THargaJualFrm::BitBtn1Click);

    // Connected after the template's own page handler, so that this one has the last word.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1) TabSheet2Show();
    });
    setListPrint(listPrint());
}

// Closing and reopening runs the sequence query again, so each new row gets a fresh number; with
// the query left open, a second insert would read the same SEQ and repeat the key. If the query
// fails, NO_REG stays unset, and it is a required field.
void THargaJualFrm::qB1AfterInsert(db::Dataset &ds) {
    db::Query &seq = app::DMFrm->qSeq;
    ui::Dialogs::attempt(this, [&] {
        seq.close();
        seq.open();
        ds.setValue("NO_REG", seq.value("SEQ"));
    });
}

// The rows fetched at the first entry are kept, so items changed later appear only after the
// Refresh button.
void THargaJualFrm::lcdItemEnter() {
    ui::Dialogs::attempt(this, [&] {
        if (!qItem->isOpen()) qItem->open();
    });
}

void THargaJualFrm::lcdItemUserButton1Click() {
    ui::Dialogs::attempt(this, [&] {
        qItem->close();
        qItem->open();
    });
}

// Without an open list and a current row there is nothing to copy. The early return on a refused
// code also keeps the row consistent: it cannot end up with one item's code beside another item's
// name and units.
void THargaJualFrm::lcdItemCloseUp() {
    if (!qItem->isOpen() || qItem->currentRow() < 0) return;
    // The code first: it starts the edit (and its rights check) when the row was browsing.
    if (!qB1->setValue("KD_ITEM", qItem->value("KD_ITEM"))) return;
    for (const char *f : {"NAMA_PRINSIPAL", "NAMA_ITEM", "BRAND", "KELOMPOK", "RA", "RT", "RD", "SAT_A",
                          "SAT_T", "SAT_D", "BKP", "PPN"})
        qB1->setValue(f, qItem->value(f), true);
}

// The query belongs to the data module, so it may already be open from elsewhere. A type changed
// on the second page reaches it through qB2AfterPost.
void THargaJualFrm::lookTipeHrgJualEnter() {
    ui::Dialogs::attempt(this, [&] {
        if (!app::DMFrm->qTipeHrgJual.isOpen()) app::DMFrm->qTipeHrgJual.open();
    });
}

// The types are read when their page is first shown and not again on later visits. The call to
// TabSheet1Show follows even if the open fails.
void THargaJualFrm::TabSheet2Show() {
    ui::Dialogs::attempt(this, [&] {
        if (!qB2->isOpen()) qB2->open();
    });
    // The filter's column lists and the navigator stay with the price list.
    TabSheet1Show(0);
}

// A price row keeps its type's name in 12 characters, so a longer name could never be used.
void THargaJualFrm::qB2BeforePost(db::Dataset &ds) {
    // A name of 12 characters passes; one of 13 shows the message, and the exception then leaves
    // the handler before the row is posted.
    if (ds.text("TIPE_HARGA").size() <= KategoriSize) return;
    ui::Dialogs::info(QStringLiteral("TIPE_HARGA maksimal %1 karakter !").arg(KategoriSize), this);
    throw db::Abort{};
}

// Reopens the list behind the KATEGORI combo, so a type just added or renamed can be chosen in the
// price list straight away. It is opened even if no combo had needed it yet.
void THargaJualFrm::qB2AfterPost(db::Dataset &) {
    db::Query &types = app::DMFrm->qTipeHrgJual;
    ui::Dialogs::attempt(this, [&] {
        types.close();
        types.open();
    });
}

void THargaJualFrm::BitBtn1Click() {
    ui::Dialogs::info("Maaf sementara Feature ini belum diberlakukan !", this);
}

// The filter dialog shows on every page; only the price list is filtered.
bool THargaJualFrm::filtersTab(int tab) const { return tab == 0; }

// Before the list has been opened there is nothing to re-fetch, so the first refresh opens it.
void THargaJualFrm::tbRefreshClick() {
    ui::Dialogs::attempt(this, [&] {
        if (qB1->isOpen())
            qB1->refresh();
        else
            qB1->open();
    });
}

// Returning true swallows the key before the grid sees it. Modifiers are not examined, so
// Ctrl+Delete is stopped as well, while a Delete sent to any other watched object goes on to the
// template.
bool THargaJualFrm::eventFilter(QObject *watched, QEvent *e) {
    if (watched == page(1).dbGrid && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(e)->key() == Qt::Key_Delete)
        return true;
    return TBrowseFrm::eventFilter(watched, e);
}

} // namespace kalvora::sales
