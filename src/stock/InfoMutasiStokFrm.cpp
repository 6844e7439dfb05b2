/*
 * Shows stock movements per item over a period, with the current item's stock card on a second
 * tab, its materials on a third and a printed summary of values. One class serves three registered
 * forms: a plain one whose view depends on the location, and two with a fixed condition on the
 * raw-material view. The period is written to tgl_periode_stok before the movement list opens, as
 * its statement has no date parameters. Both detail tabs take the item from the movement list's
 * current row; the card also takes m_lokasi, which changes together with that list's base
 * statement.
 */
#include "stock/InfoMutasiStokFrm.h"

#include "app/DMFrm.h"
#include "app/FormRegistry.h"
#include "app/templates/FilterFrm.h"
#include "app/templates/SlipLayout.h"
#include "platform/db/DisplayFormat.h"
#include "platform/report/Band.h"
#include "platform/report/QueryDataSource.h"
#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Lookup.h"

#include <QCheckBox>
#include <algorithm>
#include <tuple>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace kalvora::stock {

namespace {

// The sections are for positive, negative and zero values, so -1500 shows in brackets and 0 as a
// dash.
const QString Qty = "#,#;(#,#);-";
const QString Footer = "0.0,0;(0.0,0);-";
const QString Weight = "0.0,0;(0.0,0);-";

// The movement view of each kind of location, by the location's code.
const std::vector<std::pair<QString, QString>> LocationViews = {
    {"1", "vkartu_stok_mutasi_bk_nilai"},     {"2", "vkartu_stok_mutasi_bs_nilai"},
    {"3", "vkartu_stok_mutasi_rtr_nilai"},    {"4", "vkartu_stok_mutasi_ttpan_nilai"},
    {"5", "vkartu_stok_mutasi_bb_nilai"},     {"61", "vkartu_stok_mutasi_wip_nilai"},
    {"62", "vkartu_stok_mutasi_fin_nilai"},   {"7", "vkartu_stok_mutasi_waste_nilai"},
};
// Has to stay the view listed for location 5 above: the variants read their movements from this
// view and their cards at RawMaterialLocation.
const QString RawMaterialView = "vkartu_stok_mutasi_bb_nilai";
const QString RawMaterialLocation = "5";

// The row totals: goods in and out over the kinds, in the smallest unit and in value.
const QStringList QtyIn = {"BELI_D", "RETUR_JUAL_D", "RMVL_IN_D", "PINDAH_IN_D", "KOREKSI_IN_D"};
// The four in and out lists feed both the row totals in calcFields and the sums in totalsSql, so a
// kind added here reaches both. The value lists also declare their fields in movementFields;
// quantity names are built there from a separate list of kinds.
const QStringList QtyOut = {"JUAL_D", "RETUR_BELI_D", "RMVL_OUT_D", "PINDAH_OUT_D", "KOREKSI_OUT_D"};
const QStringList ValueIn = {"NILAI_BELI", "NILAI_RETUR_JUAL", "NILAI_RMVL_IN", "NILAI_PINDAH_IN", "NILAI_KRS_IN"};
const QStringList ValueOut = {"NILAI_JUAL", "NILAI_RETUR_BELI", "NILAI_RMVL_OUT", "NILAI_PINDAH_OUT", "NILAI_KRS_OUT"};
// Filled on the client for each row, not read from the view; a name added here also needs a
// setValue in the constructor's calcFields.
const QStringList RowTotals = {"LQTY_MASUK_ALL", "LQTY_KELUAR_ALL", "LNILAI_MASUK_ALL", "LNILAI_KELUAR_ALL"};

// A row stays under "Yang ada stoknya saja" while any of these is not 0.
const QStringList ZeroTested = {"QTY_X",         "AWAL_D",          "NILAI_AWAL",      "BELI_D",
                                "NILAI_BELI",    "RETUR_JUAL_D",    "NILAI_RETUR_JUAL", "RMVL_IN_D",
                                "NILAI_RMVL_IN", "PINDAH_IN_D",     "NILAI_PINDAH_IN", "KOREKSI_IN_D",
                                "NILAI_KRS_IN",  "JUAL_D",          "NILAI_JUAL",      "RETUR_BELI_D",
                                "NILAI_RETUR_BELI", "RMVL_OUT_D",   "NILAI_RMVL_OUT",  "PINDAH_OUT_D",
                                "NILAI_PINDAH_OUT", "KOREKSI_OUT_D", "NILAI_KRS_OUT",  "AKHIR_D",
                                "NILAI_AKHIR"};
// Mixes view columns with row totals; the position in this list pairs each sum with its footer in
// computeFooters.
const QStringList Footers = {"AWAL_D",          "NILAI_AWAL",        "LQTY_MASUK_ALL", "LNILAI_MASUK_ALL",
                             "LQTY_KELUAR_ALL", "LNILAI_KELUAR_ALL", "AKHIR_D",        "NILAI_AKHIR"};

// The labelled values of the summary print, in print order.
const std::vector<std::pair<QString, QString>> SummaryValues = {
    {"STOK AWAL", "NILAI_AWAL"},        {"PEMBELIAN", "NILAI_BELI"},
    {"RETUR PENJUALAN", "NILAI_RETUR_JUAL"}, {"REMOVAL", "NILAI_RMVL_IN"},
    {"PINDAH LOKASI", "NILAI_PINDAH_IN"}, {"KOREKSI", "NILAI_KRS_IN"},
    {"TOTAL BARANG MASUK", "NILAI_TOTAL_IN"}, {"PENJUALAN", "NILAI_JUAL"},
    {"RETUR PEMBELIAN", "NILAI_RETUR_BELI"}, {"REMOVAL", "NILAI_RMVL_OUT"},
    {"PINDAH LOKASI", "NILAI_PINDAH_OUT"}, {"KOREKSI", "NILAI_KRS_OUT"},
    {"TOTAL BARANG KELUAR", "NILAI_TOTAL_OUT"}, {"STOK AKHIR", "NILAI_AKHIR"},
};

// The table is built on the first call, so the registration below finds it ready during static
// initialisation. An empty fixedWhere marks the plain form; a filled one makes a variant that
// offers no choice of location or principal.
const std::vector<MutasiStokReport> &reports() {
    static const std::vector<MutasiStokReport> table = {
        {"TInfoMutasiStokRevFrm", {}, false},
        {"TInfoMutasiStokBBFrm", "substr(kd_item, 1, 2) in ('10', '11', '12', '13', '14', '15', '16', '17', '18')",
         true},
        {"TInfoMutasiStokNBBFrm",
         "kelompok in ('PERALATAN PRODUKSI', 'PERALATAN KANTOR', 'KOMUTER & ASSESORIS', 'RUMAH TANGGA & UMUM', "
         "'LAIN-LAIN')",
         true},
    };
    return table;
}

// Registers as a side effect of initialising this constant. Each factory holds its own copy of the
// table row, so the form class name alone decides the condition and the titles.
const bool registered = [] {
    for (const MutasiStokReport &r : reports())
        app::FormRegistry::addFactory(r.formClass, [r](QWidget *owner) -> app::ChildForm * {
            return new TInfoMutasiStokRevFrm(r, owner);
        });
    return true;
}();

// A null or invalid value counts as the same default Decimal the sums start from, so an empty
// column leaves a total unchanged.
db::Decimal number(const QVariant &v) { return v.isNull() || !v.isValid() ? db::Decimal() : v.value<db::Decimal>(); }

// The fixed condition is joined with "and", so one with an "or" at its top level would need its
// own brackets. The outer select keeps conditions added later apart from the inner ones.
QString fixedBase(const MutasiStokReport &r) {
    return "select * from (\n select * from " + RawMaterialView + "\n where nama_prinsipal like :pnama_prinsipal and\n " +
           r.fixedWhere + "\n) v";
}

// The view name goes in as text because a parameter cannot stand for a table; callers take it from
// LocationViews.
QString viewBase(const QString &view) {
    return "select * from (select * from " + view + "\nwhere nama_prinsipal like :pnama_prinsipal) v";
}

// An entry holds field, width, title and a flag, split by tabs. A fifth part, where given, is the
// heading shared by neighbouring columns, such as QTY and NILAI under A W A L.
QStringList movementColumns(bool supplier) {
    QStringList c = {supplier ? "NAMA_PRINSIPAL\t25\tNAMA SUPLIER\tF" : "NAMA_PRINSIPAL\t25\tNAMA CUSTOMER\tF",
                     "KD_ITEM\t10\tKODE\tF\tITEM BARANG", "NAMA_ITEM\t30\tKETERANGAN\tF\tITEM BARANG"};
    if (supplier) c << "BRAND\t12\tBRAND\tT\tK E L O M P O K" << "KELOMPOK\t14\tKELOMPOK\tT\tK E L O M P O K";
    else c << "BRAND\t12\tBRAND\tT";
    c << "SAT_D\t6\tSATUAN\tF" << "HRG_BELI_D\t10\tHARGA BELI\tF"
      << "AWAL_D\t9\tQTY\tF\tA W A L" << "NILAI_AWAL\t12\tNILAI\tF\tA W A L"
      << "LQTY_MASUK_ALL\t9\tQTY\tF\tM A S U K" << "LNILAI_MASUK_ALL\t12\tNILAI\tF\tM A S U K"
      << "LQTY_KELUAR_ALL\t9\tQTY\tF\tK E L U A R" << "LNILAI_KELUAR_ALL\t12\tNILAI\tF\tK E L U A R"
      << "AKHIR_D\t9\tQTY\tF\tA K H I R" << "NILAI_AKHIR\t12\tNILAI\tF\tA K H I R";
    return c;
}

// lists() passes supplierTitles for threeLevels, so the variants show ratio and weight columns
// while the plain form has one quantity column for each direction and needs no shared heading.
QStringList cardColumns(bool threeLevels) {
    QStringList c = {"NO_REG_KSS\t11\tNO_REGISTER\tF", "TGL\t11\tTGL\tF", "NO_REG_BUKTI\t11\tNO_BUKTI\tF",
                     "KD_FORM\t5\tKode\tF\tJENIS BUKTI", "JNS_TRANSAKSI\t14\tBukti\tF\tJENIS BUKTI",
                     "KETERANGAN\t30\tKETERANGAN\tF"};
    if (threeLevels)
        c << "NO_BOM\t8\tNO BOM\tF" << "RD\t6\tRASIO\tF" << "QTY_D\t9\tQTY\tF\tMASUK" << "KG_TOT\t8\tBerat~Kg\tF\tMASUK"
          << "QTY2_D\t9\tQTY\tF\tKELUAR" << "KG_TOT2\t8\tBerat~Kg\tF\tKELUAR";
    else c << "QTY_D\t10\tMASUK\tF" << "QTY2_D\t10\tKELUAR\tF";
    c << "NAMA_LOKASI2\t20\tLOKASI\tF";
    return c;
}

std::vector<db::Field> movementFields() {
    using db::Field;
    std::vector<Field> f = {Field::data("KD_LOKASI", 12),     Field::data("ID_PRINSIPAL", 6, "No. ID"),
                            Field::data("NAMA_PRINSIPAL", 50), Field::data("KD_ITEM", 12),
                            Field::data("NAMA_ITEM", 80),      Field::data("BRAND", 50),
                            Field::data("KELOMPOK", 50),       Field::data("SAT_A", 12),
                            Field::data("SAT_T", 12),          Field::data("SAT_D", 12),
                            Field::data("KG_TOT", 0, {}, Weight)};
    QStringList numbers = {"RA", "RT", "RD", "HRG_BELI_A", "HRG_BELI_T", "HRG_BELI_D", "QTY_X", "QTY_Y"};
    // Fourteen kinds at three levels give 42 names, from AWAL_A, AWAL_T and AWAL_D through to
    // AKHIR_D. The totals and footers use the _D ones; the card header also reads some of the
    // others.
    for (const char *kind : {"AWAL", "BELI", "RETUR_JUAL", "RMVL_IN", "PINDAH_IN", "KOREKSI_IN", "JUAL", "RETUR_BELI",
                             "RMVL_OUT", "PINDAH_OUT", "KOREKSI_OUT", "TOTAL_IN", "TOTAL_OUT", "AKHIR"})
        for (const char *level : {"_A", "_T", "_D"}) numbers << QString(kind) + level;
    numbers << "NILAI_AWAL" << ValueIn << ValueOut << "NILAI_TOTAL_IN" << "NILAI_TOTAL_OUT" << "NILAI_AKHIR"
            << "AWAL_SISA_D" << "AKHIR_SISA_D";
    for (const QString &n : numbers) f.push_back(Field::data(n, 0, {}, Qty));
    for (const QString &n : RowTotals) {
        Field c = Field::calculated(n, db::FieldType::Number);
        c.displayFormat = Qty;
        f.push_back(c);
    }
    return f;
}

std::vector<db::Field> cardFields() {
    using db::Field;
    std::vector<Field> f = {Field::data("TGL"),           Field::data("KD_FORM", 10),      Field::data("JNS_TRANSAKSI", 50),
                            Field::data("KETERANGAN", 255), Field::data("KD_ITEM", 12),     Field::data("KD_DEPO", 2),
                            Field::data("KD_LOKASI", 12),   Field::data("KD_LOKASI2", 12),  Field::data("KD_DEPO2", 2),
                            Field::data("NAMA_LOKASI2", 50), Field::data("NAMA_DEPO", 50),  Field::data("NO_BOM", 50),
                            Field::data("NO_REG_KSS"),      Field::data("NO_REG_BUKTI"),
                            Field::data("KG_TOT", 0, {}, Weight), Field::data("KG_TOT2", 0, {}, Weight)};
    // cardColumns shows QTY_D as MASUK and QTY2_D as KELUAR; the X and Y quantities are declared
    // for the first side only.
    for (const char *n : {"RA", "RT", "RD", "QTY_A", "QTY_T", "QTY_D", "QTY_X", "QTY_Y", "QTY2_A", "QTY2_T", "QTY2_D"})
        f.push_back(Field::data(n, 0, {}, Qty));
    return f;
}

// The order is fixed: page 0 is the movement list, 1 the card and 2 the materials, and the class
// addresses them by these numbers. The plain form starts on the first location view until
// useLocationView replaces it. Card and materials carry their own order by and are not sortable.
std::vector<app::BrowseList> lists(const MutasiStokReport &r) {
    const bool variant = !r.fixedWhere.isEmpty();
    return {
        {.caption = "Info &Mutasi Stok",
         .sql = variant ? fixedBase(r) : viewBase(LocationViews.front().second),
         .fields = movementFields(),
         .selected = movementColumns(r.supplierTitles),
         .exportable = true},
        {.caption = "Info Kartu &Stok",
         .sql = "select * from (select * from vkartu_stok_periode\n"
                "where kd_lokasi=:pkd_lokasi and kd_item=:pkd_item order by no_reg_kss) c",
         .fields = cardFields(),
         .selected = cardColumns(r.supplierTitles),
         .sortable = false},
        {.caption = "Info Bahan Baku",
         .sql = "select * from (select * from vbb_barang_jadi_nilai_kartu\n"
                "where kd_item=:pkd_item order by no_reg_bukti) b",
         .fields = {db::Field::data("NO_REG_BUKTI"), db::Field::data("KD_ITEM", 28), db::Field::data("KD_ITEM_BAHAN", 12),
                    db::Field::data("QTY_X", 0, {}, Qty), db::Field::data("HRG_AVG", 0, {}, Qty),
                    db::Field::data("NILAI", 0, {}, Qty)},
         .selected = {"NO_REG_BUKTI\t12\tNO_BUKTI\tF", "KD_ITEM_BAHAN\t12\tKD_ITEM_BAHAN\tF", "QTY_X\t10\tQTY_X\tF",
                      "HRG_AVG\t12\tHRG_AVG\tF", "NILAI\t14\tNILAI\tF"},
         .sortable = false},
    };
}

// One named parameter replaced in a list of bound values.
void setBound(QList<db::Param> &params, const QString &name, const QVariant &value) {
    // Removing the name before appending it keeps one entry per parameter, however often the value
    // changes; the other entries keep their order.
    params.erase(std::remove_if(params.begin(), params.end(), [&](const db::Param &p) { return p.name == name; }),
                 params.end());
    params << db::Param{name, value, db::ParamType::Text};
}

// With English month names, 5 January 2024 becomes 05 JAN 2024; the names follow the default
// locale.
QString periodText(const QDateTime &d) { return QLocale().toString(d.date(), "dd MMM yyyy").toUpper(); }

} // namespace

// mid(1) drops the leading T, so TInfoMutasiStokBBFrm reaches the base class as
// InfoMutasiStokBBFrm. m_lokasi starts at the location whose view lists() put into the first page,
// so the two agree from the beginning.
TInfoMutasiStokRevFrm::TInfoMutasiStokRevFrm(const MutasiStokReport &report, QWidget *owner)
    : TBrowseFrm(report.formClass.mid(1), lists(report), owner), m_report(report),
      m_lokasi(report.fixedWhere.isEmpty() ? LocationViews.front().first : RawMaterialLocation) {
    // Short names for parts the base class has already built from lists(); the indexes follow the
    // order there.
    TabSheet2 = page(1).TabSheet;
    TabSheet3 = page(2).TabSheet;
    pTop2 = page(1).pTop;
    dbGrid2 = page(1).dbGrid;
    qB2 = page(1).qB;
    wwDBGrid1 = page(2).dbGrid;
    wwDBGrid1->setObjectName("wwDBGrid1");
    qB5 = page(2).qB;
    qB5->setObjectName("qB5");
    for (int i = 0; i < pageCount(); ++i) {
        page(i).qB->setReadOnly(true);
        page(i).dbGrid->setReadOnly(true);
    }

    // The card's item header under its sub-title.
    pInfo2 = new QLabel(TabSheet2);
    pInfo2->setObjectName("pInfo2");
    pInfo2->setContentsMargins(6, 4, 6, 4);
    // Position 1 puts the header second in the tab. This relies on the template giving the tab a
    // vertical box layout.
    qobject_cast<QVBoxLayout *>(TabSheet2->layout())->insertWidget(1, pInfo2);

    // Has to run before setPrincipalParam below, which reads the check box and the principal combo
    // created here.
    buildSelectors();

    tbFilter2->setText("Goto");
    tbPrint->setText("SWC");
    tbExport->setText("2Excel");
    // Present on the toolbar, without a command.
    for (auto [button, name, text] : {std::tuple{&tbHrgBeli, "tbHrgBeli", "Hrg Beli"},
                                      std::tuple{&tbHrgJual, "tbHrgJual", "Hrg Jual"}, std::tuple{&tbStok, "tbStok", "Stok"}}) {
        *button = new QToolButton(MyToolBar);
        (*button)->setObjectName(name);
        (*button)->setText(text);
        MyToolBar->addWidget(*button);
    }
    connect(tbFilter2, &QToolButton::clicked, this, &TInfoMutasiStokRevFrm::tbFilter2Click);

    // Computes the four row totals for one row. An item 1705 with NILAI_JUAL 500 gets
    // LNILAI_KELUAR_ALL 0, while its JUAL_D still counts in LQTY_KELUAR_ALL. totalsSql repeats the
    // same exception in SQL, so both have to change together.
    qB1->calcFields.add([](db::Query::CalcRow &row) {
        auto sum = [&row](const QStringList &fields) {
            db::Decimal s;
            for (const QString &f : fields) s = s + number(row.value(f));
            return QVariant::fromValue(s);
        };
        row.setValue("LQTY_MASUK_ALL", sum(QtyIn));
        row.setValue("LQTY_KELUAR_ALL", sum(QtyOut));
        row.setValue("LNILAI_MASUK_ALL", sum(ValueIn));
        // Out values of these item groups are not counted; their closing value stays the view's.
        const QString group = row.value("KD_ITEM").toString().left(2);
        row.setValue("LNILAI_KELUAR_ALL", group == "17" || group == "18" ? QVariant::fromValue(db::Decimal()) : sum(ValueOut));
    });
    // Rows can arrive in portions, so hiding is worked out again after a reset and after each
    // fetch; otherwise rows fetched later would appear in spite of the check box.
    connect(qB1, &db::Query::reset, this, &TInfoMutasiStokRevFrm::applyZeroFilter);
    connect(qB1, &db::Query::rowsFetched, this, &TInfoMutasiStokRevFrm::applyZeroFilter);
    // Binds a principal before the list is opened for the first time, since its statement names
    // the parameter in either kind of form.
    setPrincipalParam();
    buildPrint();
}

// The data sources held by smart pointers are released after this body has run, so the report has
// to be deleted here, ahead of them.
TInfoMutasiStokRevFrm::~TInfoMutasiStokRevFrm() {
    // The print refers to this form's data sources.
    delete qrMaster;
    qrMaster = nullptr;
}

void TInfoMutasiStokRevFrm::buildSelectors() {
    app::TDMFrm &dm = *app::DMFrm;
    lcLokasi = new ui::DBLookupCombo(pTop1);
    lcLokasi->setObjectName("lcLokasi");
    lcLokasi->setMovesList(false);
    lcLokasi->setLookupSource(&dm.qLokasi, "KD_LOKASI", "KD_LOKASI", {"KD_LOKASI", "NAMA_LOKASI"});
    // The location list is shared through DMFrm and may be open already, in which case its current
    // row is kept. The check that follows covers a list that stayed closed.
    ui::Dialogs::attempt(this, [&] {
        if (!dm.qLokasi.isOpen()) dm.qLokasi.open();
    });
    if (dm.qLokasi.isOpen() && dm.qLokasi.currentRow() >= 0) lcLokasi->setValue(dm.qLokasi.value("KD_LOKASI"));
    // Disabled once filled: the form works at the location the shared list stood on when the form
    // was built, and useLocationView reads it from the combo's text.
    lcLokasi->setEnabled(false);

    qPrinsipal = new db::Query(&dm.OS, this);
    qPrinsipal->setObjectName("qPrinsipal");
    qPrinsipal->setSql("select id_prinsipal, nama_prinsipal from vdaftar_prinsipal");
    qPrinsipal->addField(db::Field::data("ID_PRINSIPAL", 6, "No. ID"));
    qPrinsipal->addField(db::Field::data("NAMA_PRINSIPAL", 50));
    lcPrinsipal = new ui::DBLookupCombo(pTop1);
    lcPrinsipal->setObjectName("lcPrinsipal");
    lcPrinsipal->setLookupSource(qPrinsipal, "ID_PRINSIPAL", "ID_PRINSIPAL", {"ID_PRINSIPAL", "NAMA_PRINSIPAL"});
    const bool variant = !m_report.fixedWhere.isEmpty();
    // The variants leave the principal list closed, because setPrincipalParam does not consult it
    // for them. The plain form preselects the first principal, if there is one.
    if (!variant) {
        ui::Dialogs::attempt(this, [&] {
            qPrinsipal->open();
            if (qPrinsipal->rowCount() > 0) lcPrinsipal->setValue(qPrinsipal->value(0, "ID_PRINSIPAL"));
        });
    }
    CheckBox1 = new QCheckBox("ALL", pTop1);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox3 = new QCheckBox("Yang ada stoknya saja", pTop1);
    CheckBox3->setObjectName("CheckBox3");
    auto *row = new QHBoxLayout(pTop1);
    row->setContentsMargins(4, 2, 4, 2);
    row->addStretch();
    row->addWidget(lcLokasi);
    row->addWidget(lcPrinsipal);
    row->addWidget(CheckBox1);
    row->addWidget(CheckBox3);
    // The raw-material reports read every principal at the raw-material store.
    lcLokasi->setVisible(!variant);
    lcPrinsipal->setVisible(!variant);
    CheckBox1->setVisible(!variant);
    // Connected after the first values are set, so filling the combos does not run these slots in
    // the middle of construction.
    connect(CheckBox1, &QCheckBox::toggled, this, &TInfoMutasiStokRevFrm::CheckBox1Click);
    connect(CheckBox3, &QCheckBox::toggled, this, &TInfoMutasiStokRevFrm::CheckBox3Click);
    connect(lcPrinsipal, &ui::DBLookupCombo::changed, this, &TInfoMutasiStokRevFrm::setPrincipalParam);
}

// Rebinds the principal without reopening the list here; the choice shows once the list is opened
// again by a refresh or a filter.
void TInfoMutasiStokRevFrm::CheckBox1Click() {
    lcPrinsipal->setEnabled(!CheckBox1->isChecked());
    setPrincipalParam();
}

// Chooses the pattern for "nama_prinsipal like". A variant or a ticked ALL binds "%", which
// matches any name that is not null; otherwise it is the name in the combo's row. With no row
// picked the name is empty, which fits no named principal, so the list comes up empty instead of
// showing everything.
void TInfoMutasiStokRevFrm::setPrincipalParam() {
    QString name = "%";
    if (m_report.fixedWhere.isEmpty() && !CheckBox1->isChecked()) {
        const int row = lcPrinsipal->lookupRow();
        name = row >= 0 ? qPrinsipal->value(row, "NAMA_PRINSIPAL").toString() : QString();
    }
    // Kept in the page's filterParams as well as on the query, because tbPrintClick binds the
    // totals query from filterParams.
    setBound(page(0).filterParams, "pnama_prinsipal", name);
    qB1->setParam("pnama_prinsipal", name, db::ParamType::Text);
}

// The remaining rows are fetched first, so the check box acts on the whole list and not just on
// the portion loaded so far.
void TInfoMutasiStokRevFrm::CheckBox3Click() {
    if (qB1->isOpen()) qB1->fetchAll();
    applyZeroFilter();
}

// Hides rows in the grid only; the query keeps them. With the box unticked, zero starts as false
// and each row is shown again.
void TInfoMutasiStokRevFrm::applyZeroFilter() {
    const bool on = CheckBox3->isChecked();
    for (int r = 0; r < qB1->rowCount(); ++r) {
        bool zero = on;
        // Stops at the first value that is not 0. An item with BELI_D 10 and JUAL_D 10 that opens
        // and closes at 0 therefore stays visible, because it moved.
        for (int i = 0; zero && i < ZeroTested.size(); ++i) zero = number(qB1->value(r, ZeroTested[i])).toDouble() == 0;
        dbGrid1->setRowHidden(r, zero);
    }
}

// Adds up the visible rows on the client, so the footers match what the zero filter leaves. With
// the list closed the sums stay at their start value and the footers are still written, replacing
// older figures.
void TInfoMutasiStokRevFrm::computeFooters() {
    std::vector<db::Decimal> sums(size_t(Footers.size()));
    if (qB1->isOpen()) {
        // Fetching also emits rowsFetched, so the zero filter has been applied to the new rows
        // before the loop asks which are hidden.
        ui::Dialogs::attempt(this, [&] { qB1->fetchAll(); });
        for (int r = 0; r < qB1->rowCount(); ++r) {
            if (dbGrid1->isRowHidden(r)) continue;
            for (int i = 0; i < Footers.size(); ++i) sums[size_t(i)] = sums[size_t(i)] + number(qB1->value(r, Footers[i]));
        }
    }
    for (int i = 0; i < Footers.size(); ++i)
        dbGrid1->setFooterText(Footers[i], db::DisplayFormat::format(QVariant::fromValue(sums[size_t(i)]), Footer));
}

void TInfoMutasiStokRevFrm::updateFooter(Page &p) {
    // The movement footers follow the filter and the tab, not the grid; the other lists count.
    if (&p != &page(0)) TBrowseFrm::updateFooter(p);
}

void TInfoMutasiStokRevFrm::TabSheet1Show(int index) {
    // The search column belongs to the tab just left; once cleared, tbFilter2Click falls back to
    // the first column of the new grid.
    m_searchColumn.clear();
    if (index == 0) {
        fillColumnLists(*dbGrid1);
        dbNavigator->setDataSource(qB1);
        if (m_report.fixedWhere.isEmpty()) {
            // setChecked emits nothing when the box is already ticked, so the handler is also
            // called directly. Running it twice does no harm, since setBound replaces the earlier
            // value.
            CheckBox1->setChecked(true);
            CheckBox1Click();
        }
        // The list first shows the form's period (today) at the location shown.
        if (!qB1->isOpen()) {
            useLocationView();
            // This also computes the footers, hence the return. If writing the period fails, the
            // list stays closed and the next visit to the tab tries again.
            ApplyMovementFilter();
            return;
        }
        computeFooters();
    } else if (index == 1) {
        // The card starts with the period line of the movement list; a card filter later puts its
        // own sub-title there.
        pTop2->setText(pTop1->text());
        fillColumnLists(*dbGrid2);
        dbNavigator->setDataSource(qB2);
        openCard();
    } else if (index == 2) {
        dbNavigator->setDataSource(qB5);
        openMaterials();
    }
}

void TInfoMutasiStokRevFrm::openCard() {
    Page &p = page(1);
    // Without a current movement row the item is bound as empty text, so the card opens without
    // rows instead of keeping the previous item's.
    const int row = qB1->isOpen() ? qB1->currentRow() : -1;
    setBound(p.filterParams, "pkd_item", row >= 0 ? qB1->value(row, "KD_ITEM").toString() : QString());
    // Uses m_lokasi, not the combo, so the card belongs to the location whose view the movement
    // list is built on.
    setBound(p.filterParams, "pkd_lokasi", m_lokasi);
    // Reopens with the statement already in the query, so a card filter stays in force when
    // another item is picked; only the item and location values change.
    reopen(p, p.qB->sqlText());
    showCardHeader();
}

// Describes the current movement row in the display formats of the list. The plain form gets one
// line in the smallest unit, the variants three lines with all levels and ratios.
void TInfoMutasiStokRevFrm::showCardHeader() {
    const int row = qB1->isOpen() ? qB1->currentRow() : -1;
    if (row < 0) {
        pInfo2->clear();
        return;
    }
    auto v = [&](const char *f) { return qB1->displayText(row, qB1->fieldIndex(f)); };
    if (!m_report.supplierTitles) {
        pInfo2->setText(QStringLiteral("Nama Barang : %1    Kode : %2    Satuan : %3    Saldo Awal : %4    Saldo Akhir : %5")
                            .arg(v("NAMA_ITEM"), v("KD_ITEM"), v("SAT_D"), v("AWAL_D"), v("AKHIR_D")));
        return;
    }
    // One multi-argument arg call takes at most nine strings, so the first fills %1 to %9 and the
    // second %10 to %14. The last figure of each balance comes from a _SISA_D field, not from the
    // _D quantity the short header shows.
    pInfo2->setText(QStringLiteral("Nama Barang : %1    Kode : %2\nSatuan : Atas %3  Tengah %4  Dasar %5    "
                                   "Rasio : %6 / %7 / %8\nSaldo Awal : %9 / %10 / %11    Saldo Akhir : %12 / %13 / %14")
                        .arg(v("NAMA_ITEM"), v("KD_ITEM"), v("SAT_A"), v("SAT_T"), v("SAT_D"), v("RA"), v("RT"), v("RD"),
                             v("AWAL_A"))
                        .arg(v("AWAL_T"), v("AWAL_SISA_D"), v("AKHIR_A"), v("AKHIR_T"), v("AKHIR_SISA_D")));
}

void TInfoMutasiStokRevFrm::openMaterials() {
    Page &p = page(2);
    const int row = qB1->isOpen() ? qB1->currentRow() : -1;
    setBound(p.filterParams, "pkd_item", row >= 0 ? qB1->value(row, "KD_ITEM").toString() : QString());
    // Starts from the saved base statement, unlike openCard, which keeps the current one.
    reopen(p, p.SavedBase);
}

// A variant gets its fixed statement whatever the code. For the plain form an unlisted code gives
// an empty text, which useLocationView takes as "no change".
QString TInfoMutasiStokRevFrm::baseFor(const QString &code) const {
    if (!m_report.fixedWhere.isEmpty()) return fixedBase(m_report);
    for (const auto &[c, view] : LocationViews)
        if (c == code) return viewBase(view);
    return {};
}

void TInfoMutasiStokRevFrm::useLocationView() {
    const QString code = m_report.fixedWhere.isEmpty() ? lcLokasi->currentText() : RawMaterialLocation;
    const QString base = baseFor(code);
    // Leaving early keeps SavedBase and m_lokasi in step: with a code such as 9, which has no
    // view, the list and the card both stay at the previous location.
    if (base.isEmpty()) return;
    page(0).SavedBase = base;
    m_lokasi = code;
}

// Refreshes only the visible tab. On the movement tab it also drops the filter and the sort order
// and picks up the combo's location again.
void TInfoMutasiStokRevFrm::tbRefreshClick() {
    const int tab = PageControl1->currentIndex();
    if (tab == 1) {
        openCard();
        return;
    }
    if (tab == 2) {
        openMaterials();
        return;
    }
    Page &p = page(0);
    useLocationView();
    p.SavedWhere.clear();
    p.SavedOrder.clear();
    // This removes the principal as well, so setPrincipalParam has to follow before the list is
    // reopened.
    p.filterParams.clear();
    setPrincipalParam();
    reopen(p, p.SavedBase);
}

void TInfoMutasiStokRevFrm::tbFilterClick() {
    // A cancelled dialog changes nothing. The third tab has no filter step of its own, so
    // confirming there leaves its list as it is.
    if (!filterDialog()) return;
    const int tab = PageControl1->currentIndex();
    if (tab == 0) ApplyMovementFilter();
    else if (tab == 1) ApplyCardFilter();
}

void TInfoMutasiStokRevFrm::ApplyMovementFilter() {
    Page &p = page(0);
    const FilterRun run = filterRun(*dbGrid1, *qB1);
    // Without conditions and order the plain base statement runs; otherwise the condition is
    // worked into it and the order appended.
    const QString sql = run.where.isEmpty() && run.order.isEmpty() ? p.SavedBase : filtered(p, run.where) + run.order;
    app::FilterFrm().Memo1->setPlainText(sql);
    pTop1->setText(" PERIODE : " + periodText(PeriodStart) + " s/d " + periodText(PeriodEnd));
    // The period has to be stored before the list is reopened, since it reaches the database only
    // through this table.
    try {
        app::DMFrm->OS.execTyped("update tgl_periode_stok set tgl_awal=$1, tgl_akhir=$2",
                                 {db::Param{"pawal", PeriodStart, db::ParamType::DateTime},
                                  db::Param{"pakhir", PeriodEnd, db::ParamType::DateTime}});
    } catch (const db::DbError &e) {
        // The rows shown stay: they belong to the period last written.
        ui::Dialogs::error(e.message(), this);
        return;
    }
    // Saved only after the period was written, so after a failed update the saved condition and
    // parameters still describe the rows on screen.
    p.SavedWhere = run.where;
    p.SavedOrder = run.order;
    p.filterParams = run.params;
    // The line above replaced the whole parameter list, so the principal is added again before the
    // reopen.
    setPrincipalParam();
    reopen(p, sql);
    // value(0) gives an empty name when the run has no columns, so a group left from an earlier
    // filter does not remain set.
    dbGrid1->setGroupFieldName(run.columns.value(0));
    computeFooters();
    dbGrid1->setFocus();
}

void TInfoMutasiStokRevFrm::ApplyCardFilter() {
    Page &p = page(1);
    const FilterRun run = filterRun(*dbGrid2, *qB2);
    p.SavedWhere = run.where;
    p.SavedOrder = run.order;
    // The old values are copied before being overwritten, because the card statement still needs
    // its item and location. Just those two are carried over; values bound by an earlier filter
    // are dropped.
    const QList<db::Param> card = p.filterParams;
    p.filterParams = run.params;
    for (const db::Param &k : card)
        if (k.name == "pkd_item" || k.name == "pkd_lokasi") p.filterParams << k;
    const QString sql = run.where.isEmpty() && run.order.isEmpty() ? p.SavedBase : filtered(p, run.where) + run.order;
    app::FilterFrm().Memo1->setPlainText(sql);
    pTop2->setText(run.subTitle);
    reopen(p, sql);
    dbGrid2->setFocus();
}

void TInfoMutasiStokRevFrm::tbFilter2Click() {
    const int tab = PageControl1->currentIndex();
    ui::DBGrid *grid = tab == 0 ? dbGrid1 : tab == 1 ? dbGrid2 : nullptr;
    // The materials tab yields no grid here. On the other two, the first column is searched until
    // a search column is set.
    if (grid && m_searchColumn.isEmpty()) m_searchColumn = grid->fieldAt(0);
    QString keyword = m_lastKeyword;
    if (!ui::Dialogs::inputBox("Cari " + m_searchColumn, "Keyword : ", keyword, this)) return;
    // Remembered before the tab is checked, so the next search offers the same keyword on
    // whichever tab it is opened.
    m_lastKeyword = keyword;
    if (!grid) return;
    db::Query *list = grid->dataSource();
    bool found = false;
    try {
        found = list->isOpen() && list->locate(m_searchColumn, keyword);
    } catch (const db::DbError &) {
        // A keyword that is no value of the column's type matches nothing.
    }
    // Also reached when the list is closed or the keyword does not fit the column's type; the user
    // gets the same message in each case.
    if (!found) ui::Dialogs::info("Data tidak ditemukan !", this);
}

// Builds the one-row statement behind the printed summary. plus() turns a field list into a SQL
// sum, so QtyIn becomes beli_d + retur_jual_d + rmvl_in_d and so on.
QString TInfoMutasiStokRevFrm::totalsSql() const {
    const Page &p = page(0);
    auto plus = [](const QStringList &fields) { return fields.join(" + ").toLower(); };
    QString columns = "count(*) as ndata";
    for (const char *f : {"nilai_awal", "nilai_beli", "nilai_retur_jual", "nilai_rmvl_in", "nilai_pindah_in", "nilai_krs_in",
                          "nilai_total_in", "nilai_jual", "nilai_retur_beli", "nilai_rmvl_out", "nilai_pindah_out",
                          "nilai_krs_out", "nilai_total_out", "nilai_akhir", "qty_x", "qty_y"})
        columns += QStringLiteral(", sum(%1) as %1").arg(f);
    columns += ", sum(" + plus(QtyIn) + ") as lqty_masuk, sum(" + plus(QtyOut) + ") as lqty_keluar, sum(" +
               plus(ValueIn) + ") as lnilai_masuk, sum(case when left(kd_item, 2) in ('17', '18') then 0 else " +
               plus(ValueOut) + " end) as lnilai_keluar, sum(awal_d) as lqty_awal, sum(akhir_d) as lqty_akhir";
    // Uses the saved condition of the movement list, so the print covers the same selection. The
    // zero check box has no part in it: rows it hides still count in ndata.
    return footerSql("select " + columns + " from (", filtered(p, p.SavedWhere), {});
}

// Lays out the report once, with its elements tied to data sources; the values are read at print
// time, after tbPrintClick has opened the totals query.
void TInfoMutasiStokRevFrm::buildPrint() {
    using namespace report;
    app::TDMFrm &dm = *app::DMFrm;
    m_totals = std::make_unique<QueryDataSource>(page(0).qBX);
    m_company = std::make_unique<QueryDataSource>(&dm.qPerusahaan);
    m_registry = std::make_unique<QueryDataSource>(&dm.qJnsTransaksi);
    m_clock = std::make_unique<QueryDataSource>(&dm.qDateTime);
    delete qrMaster;
    qrMaster = new Report;
    qrMaster->setObjectName("qrMaster");
    qrMaster->page.paper = Paper::A4;
    qrMaster->dataSource = m_totals.get();
    // The printable width in report units. On a page 210 mm wide with side margins of 10 mm it is
    // 190 times kUnitsPerMm; centred texts and the right-hand block are placed from it.
    const double width = qrMaster->page.sizeMm().width() * kUnitsPerMm -
                         (qrMaster->page.marginsMm.left() + qrMaster->page.marginsMm.right()) * kUnitsPerMm;
    const QFont plain("Arial", 9);
    QFont bold = plain;
    bold.setBold(true);
    // A default-constructed font stands for "not given" and is replaced by the plain one. The
    // element is returned so that callers can keep it or set more on it.
    auto label = [&](Band *b, const QRectF &r, const QString &text, Qt::Alignment a = Qt::AlignLeft, const QFont &f = {}) {
        auto *l = new ReportLabel(b, r, text);
        l->alignment = a;
        l->font = f == QFont() ? plain : f;
        return l;
    };
    auto field = [&](Band *b, const QRectF &r, DataSource *ds, const QString &name, Qt::Alignment a = Qt::AlignLeft,
                     const QFont &f = {}) {
        auto *t = new ReportDBText(b, r, ds, name);
        t->alignment = a;
        t->font = f == QFont() ? plain : f;
        return t;
    };

    Band *header = qrMaster->addBand(BandType::PageHeader, 150);
    field(header, {0, 0, 420, 16}, m_company.get(), "NAMA_PERUSAHAAN", Qt::AlignLeft, bold);
    for (int i = 1; i <= 3; ++i) field(header, {0, 16.0 * i, 420, 16}, m_company.get(), "ALAMAT" + QString::number(i));
    // The right-hand block is 200 units wide: 50 for the caption, 10 for the colon and 140 for the
    // value.
    const double right = width - 200;
    label(header, {right, 0, 50, 16}, "Kode");
    label(header, {right + 50, 0, 10, 16}, ":");
    field(header, {right + 60, 0, 140, 16}, m_registry.get(), "KD_FORM");
    label(header, {right, 16, 50, 16}, "Dep");
    label(header, {right + 50, 16, 10, 16}, ":");
    field(header, {right + 60, 16, 140, 16}, m_registry.get(), "DEPARTEMEN");
    QFont titleFont = bold;
    titleFont.setPointSize(12);
    label(header, {0, 72, width, 22}, "MUTASI STOK", Qt::AlignHCenter, titleFont);
    // Left empty here, like qrlLokasi below; tbPrintClick fills both before each preview.
    qrlPeriode = label(header, {0, 96, width, 16}, {}, Qt::AlignHCenter);
    qrlPeriode->setObjectName("qrlPeriode");
    label(header, {0, 122, 60, 16}, "Lokasi");
    label(header, {60, 122, 10, 16}, ":");
    qrlLokasi = label(header, {70, 122, 300, 16}, {});
    qrlLokasi->setObjectName("qrlLokasi");

    // The height follows the number of values: 14 lines of 18 units plus 8 give 260. The last line
    // starts at 4 + 13 * 18 = 238 and is 16 high, so it fits.
    Band *detail = qrMaster->addBand(BandType::Detail, 18.0 * double(SummaryValues.size()) + 8);
    double y = 4;
    for (const auto &[caption, name] : SummaryValues) {
        // Bold type depends on how the caption begins, so opening stock, the two totals and
        // closing stock stand out; a new caption with such a beginning would turn bold too.
        const bool total = caption.startsWith("TOTAL") || caption.startsWith("STOK");
        label(detail, {40, y, 200, 16}, caption, Qt::AlignLeft, total ? bold : plain);
        label(detail, {240, y, 10, 16}, ":");
        field(detail, {250, y, 150, 16}, m_totals.get(), name, Qt::AlignRight, total ? bold : plain)->displayFormat = Qty;
        y += 18;
    }

    Band *summary = qrMaster->addBand(BandType::Summary, 150);
    label(summary, {0, 4, width, 16}, "** AKHIR **", Qt::AlignHCenter, bold);
    label(summary, {0, 26, width, 16}, "Dengan ini data yang disajikan adalah benar dan sudah diverifikasi");
    app::addSignatures(summary, m_registry.get(), plain, 1, 4, 0, 46, width / 4);
    app::addPageFooter(*qrMaster, width, m_clock.get(), m_registry.get(), plain);
}

void TInfoMutasiStokRevFrm::tbPrintClick() {
    // The summary belongs to the movement list, so the other tabs print nothing.
    if (PageControl1->currentIndex() != 0 || !printable(*qB1)) return;
    Page &p = page(0);
    try {
        // The header's KD_FORM and DEPARTEMEN come from the registry query, so its row has to be
        // in place before the preview; without one, printing stops here.
        if (!openRegistryRow(formKey())) return;
        p.qBX->close();
        p.qBX->setSql(totalsSql());
        // The totals statement contains the list's conditions, so it needs the same bound values,
        // including the principal.
        for (const db::Param &v : p.filterParams) p.qBX->setParam(v.name, v.value, v.type);
        p.qBX->open();
    } catch (const db::DbError &e) {
        ui::Dialogs::error(e.message(), this);
        return;
    }
    qrlPeriode->caption = pTop1->text();
    db::Query &lokasi = app::DMFrm->qLokasi;
    // Prints the location's name, or its bare code when the shared list is closed or does not
    // contain it.
    const int row = lokasi.isOpen() ? lokasi.findRow("KD_LOKASI", m_lokasi) : -1;
    qrlLokasi->caption = row >= 0 ? lokasi.value(row, "NAMA_LOKASI").toString() : m_lokasi;
    qrMaster->preview(this);
}

app::FormDeclarations TInfoMutasiStokRevFrm::declarations() const {
    // Extends the base declarations with statements that exist only at run time or outside the
    // pages. Each location view is declared under its own key, such as "qB1 2", because qB1 holds
    // just one of them at a time.
    app::FormDeclarations d = TBrowseFrm::declarations();
    d.statement("qBX").sql = totalsSql();
    d.statement(qPrinsipal->objectName()).sql = qPrinsipal->sqlText();
    for (const auto &[code, view] : LocationViews) d.statement("qB1 " + code).sql = viewBase(view);
    d.statement("tgl_periode_stok").sql = "select tgl_awal, tgl_akhir from tgl_periode_stok";
    // These three are bound as text by setBound, and the declared types have to agree with that.
    d.bindType("pnama_prinsipal", db::ParamType::Text);
    d.bindType("pkd_item", db::ParamType::Text);
    d.bindType("pkd_lokasi", db::ParamType::Text);
    d.registryKeys.push_back({formKey(), {}});
    return d;
}

} // namespace kalvora::stock
