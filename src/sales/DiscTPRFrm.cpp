/*
 * Maintains discount programmes: a header with its kind, basis and validity dates, and beneath it
 * the items discounted, the outlets entitled and the tiers that set the discount. The template
 * handles the header and item lines, while outlets and tiers are datasets built here and tied to
 * the header by NO_REG_OS. The header's kind and group decide which tier columns accept input,
 * applied whenever the tier page is shown. The two "&Add" buttons fill items or outlets through
 * stored procedures and then reread the lines. List and recap pages show the programmes and the
 * sales lines they reached.
 */
#include "sales/DiscTPRFrm.h"

#include "app/DMFrm.h"
#include "app/FormRegistry.h"
#include "app/templates/HeaderPanel.h"
#include "app/templates/Lookups.h"
#include "platform/db/DbError.h"
#include "platform/db/DisplayFormat.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Lookup.h"

#include <QCheckBox>
#include <array>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace kalvora::sales {

using app::TransaksiPage;

namespace {

// These texts are stored in the header and compared literally by the tier rules, the defaults and
// the save check, so a changed wording must be changed there too.
const QStringList JenisItems = {"TPR UANG %", "TPR UANG RP", "TPR BARANG", "MIX2"};
// The dash stands for no basis; the save check accepts it only with TPR BARANG.
const QStringList DasarDiscItems = {"HARGA SATUAN", "SUB TOTAL", "-"};
const QStringList DasarRingItems = {"JUMLAH (ATAS)", "JUMLAH (TENGAH)", "JUMLAH (DASAR)", "UANG (RUPIAH)"};
const QStringList KelompokItems = {"TPR", "TPR2", "REG", "REG2", "TPR MIX", "TPR MIX2", "REG MIX", "REG MIX2"};

// Shared by the item lookup, which adds a price column, and the gift lookup of the tiers. The
// tab-separated parts begin with field, width and caption.
const QStringList ItemColumns = {"KD_ITEM\t12\tKODE\tF", "NAMA_ITEM\t40\tNAMA_ITEM\tF", "SAT_A\t6\tSAT_A\tF",
                                 "SAT_T\t6\tSAT_T\tF",   "SAT_D\t6\tSAT_D\tF",         "RA\t5\tRA\tF",
                                 "RT\t5\tRT\tF",         "RD\t5\tRD\tF"};
// SLSMAN appears under the caption CLUSTER, here as in the outlet grid.
const QStringList OutletColumns = {"ID_OUTLET\t8\tID_OUTLET\tF", "NAMA_OUTLET\t30\tNAMA_OUTLET\tF",
                                   "CHANNEL\t8\tCHANNEL\tF", "KATEGORI\t12\tKATEGORI\tF",
                                   "SLSMAN\t20\tCLUSTER\tF"};

// Which tier columns take input, by the header's kind and group.
struct TierRule {
    const char *field;
    // True means the column is open for input.
    bool (*editable)(const QString &jenis, const QString &kelompok);
};
// KOLOM depends on the group alone, the others on the kind alone. With kind "TPR UANG RP" and
// group "TPR MIX2", DISC_RP and KOLOM are open while DISC_PSN, KD_ITEM and the quantities are
// locked. Kind "MIX2" opens none of the kind's columns. Columns without a rule, such as VMIN and
// VMAX, are left as they are.
const TierRule TierRules[] = {
    {"DISC_PSN", [](const QString &j, const QString &) { return j == "TPR UANG %"; }},
    {"DISC_RP", [](const QString &j, const QString &) { return j == "TPR UANG RP"; }},
    {"KOLOM", [](const QString &, const QString &k) { return k == "TPR MIX2" || k == "REG MIX2"; }},
    {"KD_ITEM", [](const QString &j, const QString &) { return j == "TPR BARANG"; }},
    {"QTY_A", [](const QString &j, const QString &) { return j == "TPR BARANG"; }},
    {"QTY_T", [](const QString &j, const QString &) { return j == "TPR BARANG"; }},
    {"QTY_D", [](const QString &j, const QString &) { return j == "TPR BARANG"; }},
};

// A recap of the sales lines programmes reached, for the rows of the filter's period.
QString recap(const QString &view, bool byLocation) {
    // The same text serves the select list and the group by, so the two can't drift apart; a
    // column added here also splits the groups.
    const QString keys = QString(byLocation ? "nama_lokasi, " : "") +
                         "kd_item, keterangan, sat_a, sat_t, sat_d, ra, rt, rd, hrg_a, hrg_t, hrg_d";
    // The grouped query is wrapped as r so that an order by added at the end sorts the finished
    // sums. The upper bound is the start of the day after the last date: with an end of 31 March,
    // a row of 31 March 15:00 counts and one of 1 April 00:00 doesn't.
    return "select * from (select " + keys +
           ", sum(qty_a) as qty_a, sum(qty_t) as qty_t, sum(qty_d) as qty_d, sum(qty_x) as qty_x,"
           " sum(qty_y) as qty_y, sum(kg_tot) as kg_tot, sum(sub_total) as sub_total\nfrom " + view +
           "\nwhere tgl >= :pawal and tgl < :pakhir + interval '1 day'\ngroup by " + keys + ") r";
}

QStringList recapColumns(bool byLocation, int locationWidth) {
    QStringList c;
    if (byLocation) c << QStringLiteral("NAMA_LOKASI\t%1\tNAMA_LOKASI\tF").arg(locationWidth);
    c << QStringList{"KD_ITEM\t8\tKODE\tF", "KETERANGAN\t30\tKETERANGAN\tF"};
    for (const char *group : {"SATUAN", "RASIO", "DIPINDAH", "H A R G A"}) {
        // The prefix and the level together name the field, and the group becomes the heading
        // above it. RASIO with T gives field RT with caption T; four groups of three levels make
        // twelve columns, from SAT_A to HRG_D.
        const QString prefix = QString(group) == "SATUAN"     ? "SAT_"
                               : QString(group) == "RASIO"    ? "R"
                               : QString(group) == "DIPINDAH" ? "QTY_"
                                                              : "HRG_";
        for (const char *level : {"A", "T", "D"})
            c << QStringLiteral("%1%2\t5\t%2\tF\t%3").arg(prefix, level, group);
    }
    c << "KG_TOT\t8\tBERAT~KG\tF" << "SUB_TOTAL\t12\tSUB_TOTAL\tF";
    return c;
}

// A recap page over the period; `locationWidth` 0 for the recap without a location column.
TransaksiPage recapPage(const QString &caption, const QString &view, int locationWidth) {
    // The same test on the width drives the query and the column list, so the grid asks for
    // NAMA_LOKASI exactly when the query groups by it.
    return {.list = {.caption = caption,
                     .sql = recap(view, locationWidth > 0),
                     .fields = {},
                     .selected = recapColumns(locationWidth > 0, locationWidth)},
            .titleFocus = false,
            .recap = {.period = true}};
}

// Tells the template which tables, keys and sequences to use. Item lines take their keys from
// no_reg_d, the sequence lineDataset also gives to outlets and tiers, so line numbers within one
// programme can have gaps.
app::TransaksiDecl discTpr() {
    return {
        .entryCaption = "&Disc TPR",
        .headerTable = "disc_tpr",
        .keyField = "NO_REG_OS",
        .keySequence = "seq_tpr",
        .keyKind = {},
        .lineTable = "disc_tpr_item",
        .lineKeyField = "NO_REG_D",
        .lineSequence = "no_reg_d",
        .docCode = {},
        .lineSelected = {"KD_ITEM\t11\tKODE\tF", "KETERANGAN\t66\tKETERANGAN\tT",
                         "ID_PRINSIPAL\t5\tPRIN~SIPAL\tT", "BRAND\t6\tBRAND\tT", "KELOMPOK\t10\tKELOMPOK\tT",
                         "SAT_A\t7\tA\tT\tSATUAN", "SAT_T\t7\tT\tT\tSATUAN", "SAT_D\t7\tD\tT\tSATUAN",
                         "RA\t3\tA\tT\tRASIO", "RT\t2\tT\tT\tRASIO", "RD\t3\tD\tT\tRASIO",
                         "DISC1\t3\t1\tF\tDISC MIX2", "DISC2\t3\t2\tF\tDISC MIX2", "DISC3\t3\t3\tF\tDISC MIX2",
                         "DISC4\t3\t4\tF\tDISC MIX2", "DISC5\t3\t5\tF\tDISC MIX2"},
        .itemSql = "select * from vdaftar_item_aktif",
        .itemKeywordColumns = {"kd_item", "nama_item"},
        .itemColumns = ItemColumns + QStringList{"HRG_BELI\t10\tHRG_MASTER\tF"},
        .unpostReason = false,
        .postNeedsUnpostRight = false,
    };
}

// The order matters: printing picks its sort order by tab index. The first list is tab 0, the
// entry page takes tab 1, and the remaining four follow as tabs 2 to 5. Adding or moving a page
// means adjusting the array in tbPrintClick.
std::vector<TransaksiPage> pages() {
    return {
        {.list = {.caption = "&Daftar Disc TPR",
                  .sql = "select * from vdisc_tpr",
                  .fields = {},
                  .selected = {"NO_REG_OS\t12\tNO_REGISTER\tF", "TGL\t11\tTGL\tF", "KELOMPOK\t9\tKELOMPOK\tF",
                               "NO_REFF\t9\tNO_REFF\tF", "ISPOST\t3\tPost\tF\tSTATUS",
                               "ISBATAL\t4\tBatal\tF\tSTATUS", "DASAR_RING\t16\tDASAR~RING\tF",
                               "JENIS\t12\tJENIS\tF", "KETERANGAN\t28\tKETERANGAN\tF",
                               "TGL_AWAL\t11\tAwal\tF\tTANGGAL BERLAKU", "TGL_AKHIR\t10\tAkhir\tF\tTANGGAL BERLAKU",
                               "TGL_INSERT\t18\tInput\tT\tEDITING", "OPR_INSERT\t6\tOperator\tT\tEDITING",
                               "TGL_UPDATE\t18\tUpdate\tT\tEDITING", "OPR_UPDATE\t6\tOperator\tT\tEDITING"},
                  .controlType = {"ISPOST;CheckBox;1;0", "ISBATAL;CheckBox;1;0"}}},
        {.list = {.caption = "Daftar Disc TPR &Detail",
                  .sql = "select * from vdisc_tpr_d",
                  .fields = {},
                  .selected = {"NO_REG_OS\t13\tNO_REGISTER\tF", "TGL\t10\tTGL\tF", "ISPOST\t6\tISPOST\tF",
                               "ISBATAL\t7\tISBATAL\tF", "KETERANGAN\t38\tKETERANGAN\tF", "JENIS\t10\tJENIS\tF",
                               "DASAR_RING\t11\tDASAR_RING\tF", "TGL_AWAL\t15\tMulai\tF\tBERLAKU",
                               "TGL_AKHIR\t15\tHingga\tF\tBERLAKU", "KD_ITEM\t7\tKD_ITEM\tF",
                               "NAMA_ITEM\t10\tNAMA_ITEM\tF", "SAT_A\t5\tA\tF\tSATUAN", "SAT_T\t4\tT\tF\tSATUAN",
                               "SAT_D\t5\tD\tF\tSATUAN", "RA\t3\tA\tF\tRASIO", "RT\t2\tT\tF\tRASIO",
                               "RD\t1\tD\tF\tRASIO", "NAMA_PRINSIPAL\t15\tNAMA_PRINSIPAL\tF",
                               "BRAND\t6\tBRAND\tF", "KELOMPOK\t15\tKELOMPOK\tF"},
                  .controlType = {"ISPOST;CheckBox;1;0", "ISBATAL;CheckBox;1;0"}}},
        recapPage("Rekap Per &Item Barang", "vdisc_tpr_per_item", 0),
        recapPage("Rekap Per Lokasi Asal", "vdisc_tpr_per_lokasi", 18),
        recapPage("Rekap Per &Lokasi Tujuan", "vdisc_tpr_per_lokasi2", 20),
    };
}

// Its initialiser registers the form under this name when the program's static objects are set up;
// the constant itself isn't read here.
const app::FormRegistration registration = app::registerForm<TDiscTPRFrm>("TDiscTPRFrm");

// Shows the reason and then throws, so the insert, edit, delete or save that asked goes no
// further. Code after a call to it doesn't run.
void refuse(const QString &message, QWidget *parent) {
    ui::Dialogs::info(message, parent);
    throw db::Abort{};
}

QLineEdit *upperEdit(const char *name, QWidget *parent) {
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    // textEdited reports typing but not setText, so the handler doesn't trigger itself. setText
    // moves the cursor to the end; restoring the position lets the user type in the middle of a
    // word. Text set by code isn't converted.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
        const int at = e->cursorPosition();
        e->setText(t.toUpper());
        e->setCursorPosition(at);
    });
    return e;
}

// A text of an "&Add" panel: its caption, its name and the member that keeps it.
struct AddText {
    const char *caption, *name;
    // A reference to the form's own pointer, which addPanel fills. The form can therefore list its
    // members before the editors exist, but may use them only after the call.
    QLineEdit *&edit;
};

// The panel of an "&Add" command over its line page: three upper-case texts, the button and the
// switch that clears the list first, ticked at start.
void addPanel(QWidget *page, const std::array<AddText, 3> &texts, const char *buttonName,
              QPushButton *&button, const char *delName, QCheckBox *&del) {
    auto *panel = new QFrame(page);
    auto *row = new QHBoxLayout(panel);
    for (const AddText &t : texts) {
        t.edit = upperEdit(t.name, panel);
        row->addWidget(new QLabel(t.caption, panel));
        row->addWidget(t.edit);
    }
    button = new QPushButton("&Add", panel);
    button->setObjectName(buttonName);
    del = new QCheckBox("Selalu hapus daftar detail order", panel);
    del->setObjectName(delName);
    del->setChecked(true);
    row->addWidget(button);
    row->addWidget(del);
    row->addStretch();
    // The page must already have a box layout, since the cast isn't checked and a missing layout
    // would be dereferenced. Position 0 puts the panel above the grid.
    static_cast<QBoxLayout *>(page->layout())->insertWidget(0, panel);
}

} // namespace

TDiscTPRFrm::TDiscTPRFrm(QWidget *owner)
    : TTransaksiFrm("DiscTPRFrm", discTpr(), pages(), owner), ProcADDItem(&app::DMFrm->OS, "proc_disc_tpr_item"),
      ProcADDOutlet(&app::DMFrm->OS, "proc_disc_tpr_outlet") {
    // Choosing an outlet also copies its name, channel, category and SLSMAN into the line, so the
    // grid's descriptive columns needn't be typed.
    outlets = new app::Lookup({.name = "lcdOutlet",
                               .sql = "select * from vdaftar_outlet_aktif",
                               .listName = "qOutlet",
                               .columns = OutletColumns,
                               .field = "ID_OUTLET",
                               .copies = {{"NAMA_OUTLET", "NAMA_OUTLET"}, {"CHANNEL", "CHANNEL"},
                                          {"KATEGORI", "KATEGORI"}, {"SLSMAN", "SLSMAN"}}},
                              qBMaster, this);
    qOutlet = outlets->list();

    // A promotion is never numbered: its header has no NO_BUKTI for the template's number text.
    DBText19->setDataSource(nullptr, {});
    // Names and types are declared once; runAdd supplies the values on each click. The names must
    // match those passed by Button1Click and Button2Click.
    ProcADDItem.addParam("PNO_REG_OS", db::ParamType::Number);
    ProcADDOutlet.addParam("PNO_REG_OS", db::ParamType::Number);
    for (const char *p : {"PPRINSIPAL", "PBRAND", "PKELOMPOK", "PDEL"})
        ProcADDItem.addParam(p, db::ParamType::Text);
    for (const char *p : {"PCHANNEL", "PKATEGORI", "PCLUSTER", "PDEL"})
        ProcADDOutlet.addParam(p, db::ParamType::Text);

    buildHeader();

    // Item lines: the template's lines, item lookup and posted lock.
    dbGridD->setControlType({"KD_ITEM;CustomEdit;lcdItem;F"});
    PageControl2->setTabText(0, "Detail Item Barang Yang Mendapat Discount");
    addPanel(tsInputD,
             {{{"Prinsipal", "ePrinsipal", ePrinsipal},
               {"Brand", "eBrand", eBrand},
               {"Kelompok", "eKelompok", eKelompok}}},
             "Button1", Button1, "cbDel", cbDel);
    connect(Button1, &QPushButton::clicked, this, &TDiscTPRFrm::Button1Click);

    // Outlet lines and tiers: rights only, whether or not the programme is posted.
    qBDetail2 = lineDataset("qBDetail2", "disc_tpr_outlet");
    qBDetail3 = lineDataset("qBDetail3", "disc_tpr_ring1");
    // Runs in addition to the handler from lineDataset, and gives a new tier the header's ring and
    // discount basis as well.
    qBDetail3->newRecord.add([this](db::Dataset &) { qBDetail3NewRecord(); });

    tsInputD2 = new QWidget;
    tsInputD2->setObjectName("tsInputOutlet");
    PageControl2->addTab(tsInputD2, "Detail Outlet Yang Berhak");
    // innerGrid must come before addPanel on this page, because it creates the layout into which
    // the panel is inserted.
    dbGridD2 = innerGrid(tsInputD2, "dbGridD2", qBDetail2,
                         {"ID_OUTLET\t8\tNO_ID\tF", "NAMA_OUTLET\t51\tNAMA_OUTLET\tT", "CHANNEL\t8\tCHANNEL\tT",
                          "KATEGORI\t16\tKATEGORI\tT", "SLSMAN\t21\tCLUSTER\tT"});
    addPanel(tsInputD2,
             {{{"Channel", "eChannel", eChannel},
               {"Kategori", "eKategori", eKategori},
               {"Cluster", "eCluster", eCluster}}},
             "Button2", Button2, "CheckBox1", CheckBox1);
    connect(Button2, &QPushButton::clicked, this, &TDiscTPRFrm::Button2Click);
    dbGridD2->setLayoutStorage(objectName() + "dbGridD2");
    // The editor is found by name: "lcdOutlet" here must equal the name in the control type on the
    // next line.
    dbGridD2->setLookupEditor("lcdOutlet", outlets->cellEditor(qBDetail2));
    dbGridD2->setControlType({"ID_OUTLET;CustomEdit;lcdOutlet;F"});

    tsInputD3 = new QWidget;
    tsInputD3->setObjectName("tsInputD3");
    PageControl2->addTab(tsInputD3, "Aturan Discount");
    dbGridD3 = innerGrid(tsInputD3, "dbGridD3", qBDetail3,
                         {"DASAR_RING\t20\tDASAR_RING\tT", "VMIN\t12\tBawah\tF\tR I N G",
                          "VMAX\t11\tAtas\tF\tR I N G", "DISC_PSN\t10\tDISC_PSN\tF", "DISC_RP\t10\tDISC_RP\tF",
                          "KOLOM\t4\tMIX2\tF", "KD_ITEM\t6\tKODE\tF\tHADIAH BARANG",
                          "NAMA_BARANG\t48\tNAMA_BARANG\tT\tHADIAH BARANG", "QTY_A\t4\tA\tF\tJUMLAH",
                          "QTY_T\t3\tT\tF\tJUMLAH", "QTY_D\t3\tD\tF\tJUMLAH", "VMINX\t10\tKELIPATAN\tF"});
    dbGridD3->setFooterVisible(false);
    // The gift of a tier, from the item list of the programme's items.
    auto *gifts = new app::Lookup({.name = "lcdItem2",
                                   .list = qItem,
                                   .columns = ItemColumns,
                                   .field = "KD_ITEM",
                                   .copies = {{"NAMA_BARANG", "NAMA_ITEM"}},
                                   .notFound = {}},
                                  qBMaster, this);
    // The gift list reuses qItem, the item list of the programme's lines. In the copy pair the
    // tier's field comes first: NAMA_BARANG receives the item's NAMA_ITEM.
    dbGridD3->setLookupEditor("lcdItem2", gifts->cellEditor(qBDetail3));
    dbGridD3->setControlType({"KD_ITEM;CustomEdit;lcdItem2;F", "VMINX;CheckBox;1;0"});
    dbGridD3->setPickList("KOLOM", {"0", "1", "2", "3", "4", "5"}, true);

    // Outlets are opened on the first visit, tiers are reread on every visit because their locks
    // depend on the header. The count comes last, once the lines of the shown page are open.
    connect(PageControl2, &QTabWidget::currentChanged, this, [this] {
        QWidget *shown = PageControl2->currentWidget();
        if (shown == tsInputD2) tsInputD2Show();
        else if (shown == tsInputD3) tsInputD3Show();
        dbGridDUpdateFooter();
    });
    // Tiers are left out, as their page shows no line count. Rereading, deleting or a change of
    // edit state can alter the number, so each of these signals asks for a fresh count.
    for (db::Dataset *lines : {qBDetail, qBDetail2}) {
        connect(lines, &db::Query::reset, this, &TDiscTPRFrm::dbGridDUpdateFooter);
        connect(lines, &db::Query::rowRemoved, this, &TDiscTPRFrm::dbGridDUpdateFooter);
        connect(lines, &db::Query::stateChanged, this, &TDiscTPRFrm::dbGridDUpdateFooter);
    }
    // Posting moves on to the reference.
    connect(wwCheckBox1, &QCheckBox::clicked, this, [this] {
        // clicked comes from the user's action and not from setChecked, so showing another
        // programme doesn't move the focus. The visibility test avoids focusing an editor that
        // isn't on screen.
        if (eNoReff->isVisible()) eNoReff->setFocus();
    });
}

void TDiscTPRFrm::buildHeader() {
    // The programme's own header panel takes the place of the document panel.
    pMaster->hide();
    // Placed in the entry panel at the template's first grid cell further down, once its controls
    // exist.
    pHeader = new QFrame(entryPanel);
    pHeader->setObjectName("pHeader");
    auto *flags = new QWidget(pHeader);
    auto *flagsLine = new QHBoxLayout(flags);
    flagsLine->setContentsMargins(0, 0, 0, 0);
    using app::HeaderControl;
    auto *grid = new QGridLayout(pHeader);
    const app::HeaderPanel panel(
        pHeader, grid, qBMaster, {},
        {{.caption = "No. Order", .field = "NO_REG_OS", .control = HeaderControl::Text, .name = "DBText15"},
         {.caption = "Tanggal", .field = "TGL", .control = HeaderControl::Date, .column = 1, .name = "DBTgl",
          .readOnly = true},
         {.caption = "No. Reff", .field = "NO_REFF", .name = "eNoReff"},
         {.caption = "Jenis Discount", .field = "JENIS", .control = HeaderControl::TypedList, .values = JenisItems,
          .column = 1, .name = "cbJenis"},
         {.caption = "Dasar Potongan", .field = "DASAR_DISC", .control = HeaderControl::TypedList,
          .values = DasarDiscItems, .name = "cbDasarDisc"},
         {.caption = "Dasar Ring", .field = "DASAR_RING", .control = HeaderControl::TypedList,
          .values = DasarRingItems, .column = 1, .name = "cbDasarRing"},
         {.caption = "Kelompok", .field = "KELOMPOK", .control = HeaderControl::TypedList, .values = KelompokItems,
          .name = "cbKelompok"},
         {.caption = "Tgl. Awal Berlaku", .field = "TGL_AWAL", .control = HeaderControl::Date, .column = 1,
          .name = "dtpAwal"},
         {.caption = "s/d", .field = "TGL_AKHIR", .control = HeaderControl::Date, .name = "dtpAkhir", .beside = true},
         {.caption = "Nama Program Discount", .control = HeaderControl::Widget, .widget = DBMemo1, .span = 3},
         {.caption = {}, .control = HeaderControl::Widget, .widget = flags, .wide = true, .span = 4},
         {.caption = " Catatan Internal", .field = "CATATAN", .control = HeaderControl::Memo, .column = 2,
          .name = "DBMemo2", .height = 5, .captionAbove = true}});
    panel.get<QWidget>("DBText15")->setStyleSheet("color: red; font-weight: bold");
    // The controls are fetched by the names given in the table above with the type expected for
    // them, so a renamed or retyped entry must be followed here.
    eNoReff = panel.get<ui::DBEdit>("eNoReff");
    cbJenis = panel.get<ui::DBComboBox>("cbJenis");
    cbDasarDisc = panel.get<ui::DBComboBox>("cbDasarDisc");
    cbDasarRing = panel.get<ui::DBComboBox>("cbDasarRing");
    cbKelompok = panel.get<ui::DBComboBox>("cbKelompok");
    // The template's posting and cancel boxes, after the programme's name as before.
    for (QWidget *w : std::initializer_list<QWidget *>{wwCheckBox1, Label34, wwCheckBox5}) {
        // A widget has one parent, so this takes the boxes from where the template had put them.
        // The template's pointers and signal connections stay valid, since the objects are the
        // same.
        w->setParent(flags);
        flagsLine->addWidget(w);
    }
    flagsLine->addStretch();
    grid->setColumnStretch(4, 1);
    entryLayout->addWidget(pHeader, 0, 0);

    // Reacts to JENIS in any letter case. The handler may itself write DASAR_DISC, but that name
    // doesn't match, so the change isn't handled in a loop.
    qBMaster->fieldChanged.add([this](db::Dataset &, const QString &f) {
        if (f.compare("JENIS", Qt::CaseInsensitive) == 0) qBMasterJENISChange();
    });
}

db::Dataset *TDiscTPRFrm::lineDataset(const char *name, const QString &table) {
    auto *lines = new db::Dataset(&app::DMFrm->OS, this);
    lines->setObjectName(name);
    // The parameter takes its value from the header through setMaster. Ordering by the key, which
    // comes from a sequence, keeps the lines in order of entry.
    lines->setSql("select * from " + table + "\nwhere no_reg_os=:no_reg_os\norder by no_reg_d");
    lines->setUpdateTable(table);
    lines->setKeyFields({"NO_REG_D"});
    lines->setKeySequence("no_reg_d");
    lines->setMaster(qBMaster, {{"NO_REG_OS", "NO_REG_OS"}});
    // Links a new line to the current header; without it the line would be missing when the
    // programme is reread.
    lines->newRecord.add([this](db::Dataset &ds) { ds.setValue("NO_REG_OS", qBMaster->value("NO_REG_OS")); });
    // The right is read when the user acts, not when the dataset is built, so a value set later
    // still counts. The edit and delete checks work the same way, and refuse stops the action by
    // throwing.
    lines->beforeInsert.add([this](db::Dataset &) {
        if (!CanAdd) refuse("Maaf, anda tidak berhak TAMBAH data !", this);
    });
    lines->beforeEdit.add([this](db::Dataset &) {
        if (!CanEdit) refuse("Maaf, anda tidak berhak EDIT data !", this);
    });
    lines->beforeDelete.add([this](db::Dataset &) {
        if (!CanDelete) refuse("Maaf, anda tidak berhak HAPUS data !", this);
    });
    return lines;
}

ui::DBGrid *TDiscTPRFrm::innerGrid(QWidget *page, const char *name, db::Dataset *lines,
                                   const QStringList &selected) {
    auto *grid = new ui::DBGrid(page);
    grid->setObjectName(name);
    grid->setTitleButtons(false);
    grid->setFooterVisible(true);
    grid->setSelected(selected);
    grid->setDataSource(lines);
    // The grid's own pointer is captured so that the template's colouring, shared between grids,
    // knows which one is being painted.
    grid->setCellColorHook([this, grid](ui::CellColors &c) { dbGrid1CalcCellColors(grid, c); });
    // Lets eventFilter notice when the grid receives the focus.
    grid->installEventFilter(this);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid);
    return grid;
}

// Returning to the entry page doesn't change the inner tab, so no tab signal arrives. The tier
// locks and the count are therefore renewed here, after the template has done its part.
void TDiscTPRFrm::tsInputShow() {
    TTransaksiFrm::tsInputShow();
    tsInputD3Show();
    dbGridDUpdateFooter();
}

// The four values form a combination that headerSaveRules accepts. Setting JENIS can call the
// change handler, which leaves the basis alone for this kind.
void TDiscTPRFrm::newHeaderDefaults() {
    qBMaster->setValue("DASAR_RING", "JUMLAH (ATAS)");
    qBMaster->setValue("DASAR_DISC", "HARGA SATUAN");
    qBMaster->setValue("JENIS", "TPR UANG %");
    qBMaster->setValue("KELOMPOK", "TPR");
}

// Works in one direction only. Choosing TPR BARANG sets the basis to "-"; going on to TPR UANG RP
// leaves the dash, and saving is then refused until a basis is chosen.
void TDiscTPRFrm::qBMasterJENISChange() {
    if (qBMaster->text("JENIS") == "TPR BARANG") qBMaster->setValue("DASAR_DISC", "-");
}

void TDiscTPRFrm::headerSaveRules() {
    if (qBMaster->text("DASAR_DISC") == "-" && qBMaster->text("JENIS") != "TPR BARANG")
        refuse("Dasar Potongan atau Jenis Discount tidak tepat !", this);
}

// Leads the user to the item lines once the header is stored, whichever inner page was open.
void TDiscTPRFrm::qBMasterAfterPost() {
    TTransaksiFrm::qBMasterAfterPost();
    PageControl2->setCurrentWidget(tsInputD);
}

void TDiscTPRFrm::qBDetailKD_ITEMChange() {
    // The item list is loaded only when a code is first needed.
    if (!qItem->isOpen()) app::reopenQuery(*qItem, this);
    // If the code yields no item, the handler stops and the line's descriptive fields stay as they
    // were. Otherwise name, units, ratios and classification are copied from the row the list now
    // stands on.
    if (!app::pickCode(*qBDetail, "KD_ITEM", *qItem)) return;
    qBDetail->setValue("KETERANGAN", qItem->value("NAMA_ITEM"));
    for (const char *f : {"SAT_A", "SAT_T", "SAT_D", "RA", "RT", "RD", "ID_PRINSIPAL", "BRAND", "KELOMPOK"})
        qBDetail->setValue(f, qItem->value(f));
}

// The values are taken from the header as it stands when the tier is added.
void TDiscTPRFrm::qBDetail3NewRecord() {
    for (const char *f : {"DASAR_RING", "DASAR_DISC", "NO_REG_OS"})
        qBDetail3->setValue(f, qBMaster->value(f));
}

// An open list is kept on later visits; runAdd rereads it after adding outlets.
void TDiscTPRFrm::tsInputD2Show() {
    if (!qBDetail2->isOpen()) app::reopenQuery(*qBDetail2, this);
}

void TDiscTPRFrm::tsInputD3Show() {
    ui::Dialogs::attempt(this, [&] {
        // The locks are set while the dataset is closed, so the rows appear with the right columns
        // open. A failure in one step skips the later ones.
        qBDetail3->close();
        setTierColumns();
        qBDetail3->open();
    });
}

// Set when the page shows, not when the kind changes: the grid follows the header as shown then.
void TDiscTPRFrm::setTierColumns() {
    const QString jenis = qBMaster->text("JENIS"), kelompok = qBMaster->text("KELOMPOK");
    // Writes the lock for every listed column, open or closed, so nothing remains open from the
    // kind shown before.
    for (const TierRule &r : TierRules)
        dbGridD3->setColumnReadOnly(r.field, !r.editable(jenis, kelompok));
}

void TDiscTPRFrm::runAdd(db::StoredProc &proc, const std::vector<std::pair<const char *, QLineEdit *>> &texts,
                         QCheckBox *del, db::Dataset *lines) {
    // Returns instead of using refuse, because this runs directly from a button click and an
    // exception must not escape into Qt's event loop.
    if (!CanAdd) {
        ui::Dialogs::info("Maaf, anda tidak berhak TAMBAH data !", this);
        return;
    }
    ui::Dialogs::attempt(this, [&] {
        // Values from the previous click are dropped before the new ones are set. The procedure
        // then works for the current programme, with "1" in PDEL when the box that clears the list
        // first is ticked.
        proc.clearValues();
        proc.setParam("PNO_REG_OS", qBMaster->value("NO_REG_OS"));
        for (const auto &[param, edit] : texts)
            proc.setParam(param, edit->text());
        proc.setParam("PDEL", del->isChecked() ? "1" : "0");
        proc.execute();
        // The procedure writes in the database, past the open dataset; closing and opening it
        // makes the new rows appear. If the procedure fails, the lines are left as they were
        // shown.
        lines->close();
        lines->open();
    });
}

void TDiscTPRFrm::Button1Click() {
    runAdd(ProcADDItem, {{"PPRINSIPAL", ePrinsipal}, {"PBRAND", eBrand}, {"PKELOMPOK", eKelompok}}, cbDel, qBDetail);
}

void TDiscTPRFrm::Button2Click() {
    runAdd(ProcADDOutlet, {{"PCHANNEL", eChannel}, {"PKATEGORI", eKategori}, {"PCLUSTER", eCluster}}, CheckBox1,
           qBDetail2);
}

void TDiscTPRFrm::dbGridDUpdateFooter() {
    QWidget *shown = PageControl2->currentWidget();
    // Leaves the count untouched on the list pages and the tier page, where it has no meaning.
    if (!isEntryPage() || (shown != tsInputD && shown != tsInputD2)) return;
    const QString table = shown == tsInputD ? "disc_tpr_item" : "disc_tpr_outlet";
    db::Query count(&app::DMFrm->OS);
    count.setSql("select count(*) as ndata from " + table + "\nwhere no_reg_os=:pno_reg_os");
    // Without an open header the parameter is null; a comparison with null matches no row, so the
    // count is 0. Counting happens in the table, so a line still being typed isn't included until
    // it is stored.
    count.setParam("pno_reg_os", qBMaster->isOpen() ? qBMaster->value("NO_REG_OS") : QVariant(),
                   db::ParamType::Number);
    ui::Dialogs::attempt(this, [&] {
        count.open();
        pLeft2->setText(db::DisplayFormat::format(count.value("NDATA"), "#,#;0"));
    });
}

void TDiscTPRFrm::tbPrintClick() {
    const int tab = PageControl1->currentIndex();
    if (!isEntryPage()) {
        // Indexed by tab. The empty entry belongs to the entry page, which doesn't reach this
        // branch. Tab 0 only proposes its order, and the user may change it or cancel the
        // printing.
        const QString fixed[] = {"TGL, NO_REG_OS", {}, "NO_REG_OS", "KETERANGAN", "NAMA_LOKASI, KETERANGAN",
                                 "NAMA_LOKASI, KETERANGAN"};
        QString order = fixed[tab];
        if (tab == 0 && !ui::Dialogs::inputBox("Order A-Z", "Order A-Z : ", order, this)) return;
        Page &p = page(tab);
        // Turns the typed names into an order by for this page's query, or gives nothing when that
        // isn't possible; then the list stays as it was and nothing is printed.
        const std::optional<QString> orderBy = app::orderByOf(*p.qB, order);
        if (!orderBy) {
            ui::Dialogs::info("Maaf, tidak bisa diurutkan menurut " + order + " !", this);
            return;
        }
        // The list is reread with the page's saved filter and the new order, so the rows come in
        // that order before the report is opened.
        reopen(p, filtered(p, p.SavedWhere) + " order by " + *orderBy);
    }
    // The entry page uses the key of tab 0, so both share the same report choice.
    ui::Dialogs::attempt(this, [&] { openRegistryRow(pageFormKey(isEntryPage() ? 0 : tab)); });
}

void TDiscTPRFrm::tbExportClick() {
    QWidget *shown = PageControl2->currentWidget();
    // Item lines and list pages go to the template's export. Outlets and tiers are exported here
    // from their own grids, with the inner tab's text as title.
    if (!isEntryPage() || (shown != tsInputD2 && shown != tsInputD3)) return TTransaksiFrm::tbExportClick();
    (shown == tsInputD2 ? dbGridD2 : dbGridD3)
        ->exportWithDialog(PageControl2->tabText(PageControl2->currentIndex()));
}

bool TDiscTPRFrm::eventFilter(QObject *watched, QEvent *e) {
    // Gives the two added grids the template's reaction to entering a line grid. The event isn't
    // consumed: it still passes to the template, whose answer is returned.
    if ((watched == dbGridD2 || watched == dbGridD3) && e->type() == QEvent::FocusIn) dbGridDEnter();
    return TTransaksiFrm::eventFilter(watched, e);
}

} // namespace kalvora::sales
