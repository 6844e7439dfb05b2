/*
 * Shows and prints the customs reports, one per tab, all driven by the table in reports(): each
 * entry names a view, its fields, its grid columns and its printed columns. The constructor turns
 * the table into browse lists, adds the calculated columns and the zero-balance check boxes, and
 * builds one printed report per tab over the same query as the grid. One index addresses the
 * table, the page, the print source and the report, so their order has to agree. The two balance
 * tabs differ: filtering runs a stored procedure for the period before the view is read, and rows
 * may be hidden on screen and on paper.
 */
#include "stock/LaporanBCFrm.h"

#include "app/DMFrm.h"
#include "app/FormRegistry.h"
#include "app/templates/SlipLayout.h"
#include "platform/db/DisplayFormat.h"
#include "platform/report/Band.h"
#include "platform/report/QueryDataSource.h"
#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QTabWidget>

namespace kalvora::stock {

namespace {

const app::FormRegistration registration = app::registerForm<TLaporanBCFrm>("TLaporanBCFrm");

// Sections for positive, negative and zero: negatives stand in parentheses, a zero shows as a
// dash.
const QString Qty = "0.0,0;(0.0,0);-";

// A printed column: its heading ("\n" breaks it), the field under it (none: printed empty), its
// share of the line's width and the heading over it, if any.
struct PrintColumn {
    QString title;
    QString field;
    // A relative share, not a measure; buildPrint scales the shares to the paper.
    double width;
    // Neighbouring columns with the same text here get one heading across them, so two separate
    // groups with equal text must not stand side by side.
    QString group = {};
    Qt::Alignment alignment = Qt::AlignLeft;
};

// One tab of the form. "selected" and "printed" refer to "fields" by name, so a column added to
// either needs its field declared as well. clientOrder is empty for the two balance reports.
struct CustomsReport {
    QString caption;
    QString view;
    QString clientOrder;
    std::vector<db::Field> fields;
    QStringList selected;
    std::vector<PrintColumn> printed;
};

// With formatted false the field gets no display format; the waste report uses this for its
// quantity and value, which then skip the parentheses and the dash.
db::Field number(const char *name, bool formatted = true) {
    return db::Field::data(name, 0, {}, formatted ? Qty : QString());
}

// Documents are dated by day, in the house notation of every other screen.
db::Field date(const char *name) { return db::Field::data(name, 0, {}, "dd mmm yyyy"); }

// A field the view does not deliver: its value comes from the calcFields hook set in the
// constructor.
db::Field calculated(const char *name, db::FieldType type, const QString &format = {}) {
    db::Field f = db::Field::calculated(name, type);
    f.displayFormat = format;
    return f;
}

// Each report needs NO_URUT, because the constructor's hook writes it on every tab. Its place at
// the end of the field list does not matter: grid and paper order their columns by name.
std::vector<db::Field> withRowNumber(std::vector<db::Field> fields) {
    fields.push_back(calculated("NO_URUT", db::FieldType::Integer));
    return fields;
}

// The columns of the issue reports (tabs 2 and 3) and of the balance reports (tabs 6 and 7).
std::vector<db::Field> issueFields() {
    using db::Field;
    return withRowNumber({Field::data("NO_REG_OS"), date("TGL"), Field::data("KD_ITEM", 12),
                          Field::data("KETERANGAN", 514), Field::data("SAT_D", 12), number("QTY_D"),
                          number("QTY_SUBKONTRAK"), Field::data("PENERIMA_SUK_KONTRAK", 1)});
}

std::vector<db::Field> balanceFields() {
    using db::Field;
    std::vector<Field> f = withRowNumber({Field::data("KD_ITEM", 12), Field::data("NAMA_ITEM", 80), Field::data("SAT", 12),
                                          number("QTY_AWAL"), number("QTY_IN"), number("QTY_OUT"), number("QTY_AKHIR"),
                                          Field::data("GUDANG", 128)});
    // The closing balance worked out here, beside the server's QTY_AKHIR: an opening 100 with 30
    // in and 45 out gives 85.
    f.push_back(calculated("CQTY_AKHIR", db::FieldType::Number, Qty));
    return f;
}

// Shared by both balance tabs, so a change here alters both grids. The closing column is the
// calculated CQTY_AKHIR.
const QStringList BalanceColumns = {"NO_URUT\t4\tNo.\tF",          "KD_ITEM\t12\tKode Barang\tF",
                                    "NAMA_ITEM\t30\tNama Barang\tF", "SAT\t8\tSatuan\tF",
                                    "QTY_AWAL\t12\tSaldo Awal\tF",   "QTY_IN\t12\tPemasukan\tF",
                                    "QTY_OUT\t12\tPengeluaran\tF",   "CQTY_AKHIR\t12\tSaldo Akhir\tF",
                                    "GUDANG\t20\tGudang\tF"};

const std::vector<PrintColumn> BalancePrint = {
    {"No.", "NO_URUT", 30, {}, Qt::AlignRight},  {"Kode Barang", "KD_ITEM", 90},
    {"Nama Barang", "NAMA_ITEM", 260},           {"Satuan", "SAT", 60},
    {"Saldo Awal", "QTY_AWAL", 100, {}, Qt::AlignRight}, {"Pemasukan", "QTY_IN", 100, {}, Qt::AlignRight},
    {"Pengeluaran", "QTY_OUT", 100, {}, Qt::AlignRight},
    // Paper shows the server's closing balance; the grid computes its own.
    {"Saldo Akhir", "QTY_AKHIR", 100, {}, Qt::AlignRight}, {"Gudang", "GUDANG", 160}};

// Built once, on the first call, and kept until the program ends, so references into it stay
// valid. The order of the entries is the order of the tabs, and other code relies on positions:
// the first and the last are counted on the server, 5 and 6 are the balance reports. An entry put
// in between moves those indexes.
const std::vector<CustomsReport> &reports() {
    using db::Field;
    const Qt::Alignment right = Qt::AlignRight;
    static const std::vector<CustomsReport> table = {
        {"Laporan Pemasukan Bahan Baku", "vlap_pabean_a_baris", "NO_NOTA",
         withRowNumber({Field::data("JENIS_DOKUMEN", 1), Field::data("DOK_PABEAN_NO", 50),
                        date("DOK_PABEAN_TGL"), Field::data("DOK_PABEAN_SERI", 12), Field::data("NO_NOTA"),
                        date("TGL"), Field::data("KD_ITEM", 12), Field::data("KETERANGAN", 255),
                        Field::data("SAT_D", 12), number("QTY_D"), Field::data("MU", 3), number("NILAI"),
                        Field::data("GUDANG", 128), Field::data("PENERIMA_SUBKONTRAK", 1),
                        Field::data("NEGARA_ASAL", 50)}),
         {"NO_URUT\t4\tNo.\tF", "JENIS_DOKUMEN\t7\tJenis~Dokumen\tF", "DOK_PABEAN_NO\t12\tNomor\tF\tDokumen Pabean",
          "DOK_PABEAN_TGL\t10\tTanggal\tF\tDokumen Pabean", "DOK_PABEAN_SERI\t8\tNo. Seri Barang\tF\tDokumen Pabean",
          "NO_NOTA\t11\tNomor\tF\tBukti Penerimaan Barang", "TGL\t10\tTanggal\tF\tBukti Penerimaan Barang",
          "KD_ITEM\t10\tKode~Barang\tF", "KETERANGAN\t25\tNama Barang\tF", "SAT_D\t6\tSatuan\tF", "QTY_D\t10\tJumlah\tF",
          "MU\t5\tMata~Uang\tF", "NILAI\t12\tNilai Barang\tF", "GUDANG\t15\tGudang\tF",
          "PENERIMA_SUBKONTRAK\t10\tPenerima~Subkontrak\tF", "NEGARA_ASAL\t12\tNegara~Asal\tF"},
         {{"No.", "NO_URUT", 26, {}, right},
          {"Jenis\nDokumen", "JENIS_DOKUMEN", 52},
          // A declaration's number ("040300-000000-20261012-001151") is one word: it takes its width.
          {"Nomor", "DOK_PABEAN_NO", 175, "Dokumen Pabean"},
          {"Tanggal", "DOK_PABEAN_TGL", 70, "Dokumen Pabean"},
          {"Nomor Seri\nBarang", "DOK_PABEAN_SERI", 50, "Dokumen Pabean"},
          {"Nomor", "NO_NOTA", 76, "Bukti Penerimaan\nBarang"},
          {"Tanggal", "TGL", 70, "Bukti Penerimaan\nBarang"},
          {"Kode\nBarang", "KD_ITEM", 70},
          {"Nama Barang", "KETERANGAN", 118},
          {"Sat", "SAT_D", 40},
          {"Jumlah", "QTY_D", 70, {}, right},
          {"Mata\nUang", "MU", 36},
          {"Nilai\nBarang", "NILAI", 80, {}, right},
          {"Gudang", "GUDANG", 72},
          // The receiver is printed empty, whatever the grid shows.
          {"Penerima\nSub Kontrak", {}, 56},
          {"Negara Asal\nBarang", "NEGARA_ASAL", 60}}},
        {"Laporan Pemakaian Bahan Baku", "vlap_pabean_b_baris", "NO_REG_OS", issueFields(),
         {"NO_URUT\t4\tNo.\tF", "NO_REG_OS\t11\tNomor\tF\tBukti Pengeluaran", "TGL\t10\tTanggal\tF\tBukti Pengeluaran",
          "KD_ITEM\t10\tKode~Barang\tF", "KETERANGAN\t30\tNama Barang\tF", "SAT_D\t6\tSatuan\tF",
          "QTY_D\t10\tDigunakan\tF\tJumlah", "QTY_SUBKONTRAK\t10\tDisubkontrakkan\tF\tJumlah",
          "PENERIMA_SUK_KONTRAK\t10\tPenerima~Subkontrak\tF"},
         {{"No.", "NO_URUT", 30, {}, right},
          {"Nomor", "NO_REG_OS", 90, "Bukti Pengeluaran"},
          {"Tanggal", "TGL", 76, "Bukti Pengeluaran"},
          {"Kode Barang", "KD_ITEM", 90},
          {"Nama Barang", "KETERANGAN", 250},
          {"Satuan", "SAT_D", 60},
          {"Digunakan", "QTY_D", 100, "Jumlah", right},
          {"Disubkontrakan", "QTY_SUBKONTRAK", 100, "Jumlah", right},
          {"Penerima SubKontrak", "PENERIMA_SUK_KONTRAK", 120}}},
        {"Laporan Pemakaian BDP Sub Kontrak", "vlap_pabean_c_baris", "NO_REG_OS", issueFields(),
         {"NO_URUT\t4\tNo.\tF", "NO_REG_OS\t11\tNo Nota\tF\tBukti Pengeluaran", "TGL\t10\tTanggal\tF\tBukti Pengeluaran",
          "KD_ITEM\t10\tKode~Barang\tF", "KETERANGAN\t30\tNama Barang\tF", "SAT_D\t6\tSatuan\tF",
          "QTY_SUBKONTRAK\t10\tDisubkontrakkan\tF", "PENERIMA_SUK_KONTRAK\t10\tPenerima~Subkontrak\tF"},
         // The document's key under "Nomor Nota", as the grid shows it.
         {{"No.", "NO_URUT", 30, {}, right},
          {"Nomor Nota", "NO_REG_OS", 90, "Bukti Pengeluaran Barang"},
          {"Tanggal", "TGL", 76, "Bukti Pengeluaran Barang"},
          {"Kode Barang", "KD_ITEM", 90},
          {"Nama Barang", "KETERANGAN", 280},
          {"Satuan", "SAT_D", 60},
          {"Disubkontrakan", "QTY_SUBKONTRAK", 110, {}, right},
          {"Penerima SubKontrak", "PENERIMA_SUK_KONTRAK", 120}}},
        {"Laporan Pemasukan Hasil Produksi", "vlap_pabean_d_baris", "NO_REG_OS",
         withRowNumber({Field::data("NO_REG_OS"), date("TGL"), Field::data("KD_ITEM", 12),
                        Field::data("KETERANGAN", 514), Field::data("SAT_D", 12), number("QTY_D"),
                        number("QTY_SUBKONTRAK"), Field::data("GUDANG", 50)}),
         {"NO_URUT\t4\tNo.\tF", "NO_REG_OS\t11\tNomor\tF\tBukti Penerimaan", "TGL\t10\tTanggal\tF\tBukti Penerimaan",
          "KD_ITEM\t10\tKode~Barang\tF", "KETERANGAN\t30\tNama Barang\tF", "SAT_D\t6\tSatuan\tF",
          "QTY_D\t10\tDari Produksi\tF\tJ u m l a h", "QTY_SUBKONTRAK\t10\tDari Sub Kon\tF\tJ u m l a h",
          "GUDANG\t15\tGudang\tF"},
         {{"No.", "NO_URUT", 30, {}, right},
          {"Nomor", "NO_REG_OS", 90, "Bukti Penerimaan"},
          {"Tanggal", "TGL", 76, "Bukti Penerimaan"},
          {"Kode Barang", "KD_ITEM", 90},
          {"Nama Barang", "KETERANGAN", 250},
          {"Satuan", "SAT_D", 60},
          {"Dari Produksi", "QTY_D", 100, "Jumlah", right},
          {"Dari SubKontrak", "QTY_SUBKONTRAK", 100, "Jumlah", right},
          {"Gudang", "GUDANG", 130}}},
        {"Laporan Pengeluaran Hasil Produksi", "vlap_pabean_e_baris", "NO_REG_OS",
         withRowNumber({Field::data("PEB_NOMOR", 1), Field::data("PEB_TANGGAL", 1),
                        Field::data("NO_REG_OS"), date("TGL"), Field::data("NAMA_OUTLET", 50),
                        Field::data("KD_AREA", 8), Field::data("KD_ITEM", 12), Field::data("KETERANGAN", 255),
                        Field::data("SAT_D", 12), number("QTY_D_ORDER_ORG"), Field::data("MU", 3), number("DPP")}),
         {"NO_URUT\t4\tNo.\tF", "PEB_NOMOR\t8\tNomor\tF\tPEB", "PEB_TANGGAL\t8\tTanggal\tF\tPEB",
          "NO_REG_OS\t11\tNomor\tF\tBukti Pengeluaran Barang", "TGL\t10\tTanggal\tF\tBukti Pengeluaran Barang",
          "NAMA_OUTLET\t20\tPembeli / Penerima\tF", "KD_AREA\t8\tNegara~Tujuan\tF", "KD_ITEM\t10\tKode~Barang\tF",
          "KETERANGAN\t25\tNama Barang\tF", "SAT_D\t6\tSatuan\tF", "QTY_D_ORDER_ORG\t10\tJumlah\tF",
          "MU\t5\tMata~Uang\tF", "DPP\t12\tNilai~Barang\tF"},
         {{"No.", "NO_URUT", 26, {}, right},
          {"Nomor", "PEB_NOMOR", 50, "PEB"},
          {"Tanggal", "PEB_TANGGAL", 50, "PEB"},
          {"Nomor", "NO_REG_OS", 80, "Bukti Pengeluaran Barang"},
          {"Tanggal", "TGL", 74, "Bukti Pengeluaran Barang"},
          {"Pembeli / Penerima", "NAMA_OUTLET", 140},
          {"Negara\nTujuan", "KD_AREA", 50},
          {"Kode Barang", "KD_ITEM", 76},
          {"Nama Barang", "KETERANGAN", 162},
          {"Satuan", "SAT_D", 50},
          {"Jumlah", "QTY_D_ORDER_ORG", 76, {}, right},
          {"Mata\nUang", "MU", 36},
          {"Nilai Barang", "DPP", 90, {}, right}}},
        {"Laporan Mutasi Bahan Baku", "vlap_pabean_f", {}, balanceFields(), BalanceColumns, BalancePrint},
        {"Laporan Mutasi Hasil Produksi", "vlap_pabean_g", {}, balanceFields(), BalanceColumns, BalancePrint},
        {"Laporan Penyelesaian Waste", "vlap_pabean_h", "NO_REFF",
         withRowNumber({Field::data("NO_REG_OS"), Field::data("NO_REFF", 20), date("TGL"),
                        Field::data("KD_ITEM", 12), Field::data("KETERANGAN", 255), Field::data("SAT_D", 12),
                        number("QTY_D", false), number("SUB_TOTAL", false)}),
         {"NO_URUT\t4\tNo.\tF", "NO_REFF\t14\tNomor\tF\tBC 2.4", "TGL\t10\tTanggal\tF\tBC 2.4",
          "KD_ITEM\t10\tKode~Barang\tF", "KETERANGAN\t30\tNama Barang\tF", "SAT_D\t6\tSatuan\tF",
          "QTY_D\t10\tJumlah\tF", "SUB_TOTAL\t12\tNilai\tF"},
         {{"No.", "NO_URUT", 30, {}, right},
          {"Nomor", "NO_REFF", 110, "BC 2.4"},
          {"Tanggal", "TGL", 76, "BC 2.4"},
          {"Kode Barang", "KD_ITEM", 90},
          {"Nama Barang", "KETERANGAN", 300},
          {"Satuan", "SAT_D", 60},
          {"Jumlah", "QTY_D", 100, {}, right},
          {"Nilai", "SUB_TOTAL", 120, {}, right}}},
    };
    return table;
}

// Maps each table entry to a list of the base form. The SQL has no order of its own; the ordering
// field goes along as clientOrder.
std::vector<app::BrowseList> lists() {
    std::vector<app::BrowseList> out;
    for (const CustomsReport &r : reports())
        out.push_back({.caption = r.caption,
                       .sql = "select * from " + r.view,
                       .fields = r.fields,
                       .selected = r.selected,
                       .clientOrder = r.clientOrder});
    return out;
}

// Quantities come as exact decimals; an empty one counts as 0.
db::Decimal decimal(const QVariant &v) { return v.isNull() || !v.isValid() ? db::Decimal() : v.value<db::Decimal>(); }

// The month's short name comes from the default locale, so the text can differ between
// workstations; upper case is applied last.
QString dayText(const QDateTime &d) { return QLocale().toString(d.date(), "dd MMM yyyy").toUpper(); }

} // namespace

// Both procedures take their connection from DMFrm, which must therefore exist before this form is
// created. The base constructor gets the lists first, and the body then works on the pages made
// from them.
TLaporanBCFrm::TLaporanBCFrm(QWidget *owner)
    : TBrowseFrm("LaporanBCFrm", lists(), owner), m_procBB(&app::DMFrm->OS, "proc_pabean_mutasi_bb"),
      m_procBK(&app::DMFrm->OS, "proc_pabean_mutasi_bk") {
    // The parameters are declared once here; tbFilterClick only sets their values, under the same
    // names.
    for (db::StoredProc *proc : {&m_procBB, &m_procBK}) {
        proc->addParam("PAWAL", db::ParamType::DateTime);
        proc->addParam("PAKHIR", db::ParamType::DateTime);
    }
    // Addresses of the members, so that the loop can assign them. The names run one behind the
    // tabs as a user counts them: wwDBGrid1 is the grid of index 1, the second tab. The seven
    // entries serve indexes 1 to 7, so a larger Tabs needs a longer array.
    ui::DBGrid **grids[] = {&wwDBGrid1, &wwDBGrid2, &wwDBGrid3, &wwDBGrid4, &wwDBGrid5, &wwDBGrid6, &wwDBGrid7};
    for (int i = 1; i < Tabs; ++i) {
        *grids[i - 1] = page(i).dbGrid;
        page(i).dbGrid->setObjectName("wwDBGrid" + QString::number(i));
    }
    // Reports are never edited, whatever the rights row says.
    for (int i = 0; i < Tabs; ++i) {
        page(i).qB->setReadOnly(true);
        // The counter of the rows shown reads these to the end at once (updateFooter): they run
        // whole as an aggregate does, outside any cursor, so the server finds their rows once
        // (not a sorted first screen, then all of it again) and may plan them in parallel.
        page(i).qB->setAggregate(i != 0 && i != Tabs - 1);
        page(i).dbGrid->setReadOnly(true);
        // The tab index is captured by value, because the hook runs long after the loop variable
        // is gone.
        page(i).qB->calcFields.add([i, this](db::Query::CalcRow &row) {
            // Counts the rows of the query, not the visible ones: with the second of three rows
            // hidden, the numbers shown are 1 and 3.
            row.setValue("NO_URUT", row.row() + 1);
            // CQTY_AKHIR is declared in balanceFields() alone, so the other tabs must not write
            // it. An empty quantity counts as 0 in the sum.
            if (isBalance(i))
                row.setValue("CQTY_AKHIR", QVariant::fromValue(decimal(row.value("QTY_AWAL")) +
                                                               decimal(row.value("QTY_IN")) -
                                                               decimal(row.value("QTY_OUT"))));
        });
    }
    QPalette white = dbGrid1->palette();
    white.setColor(QPalette::Base, Qt::white);
    dbGrid1->setPalette(white);

    CheckBox3 = new QCheckBox("Yang ada saldonya saja", page(5).pTop);
    CheckBox3->setObjectName("CheckBox3");
    CheckBox1 = new QCheckBox("Yang ada saldonya saja", page(6).pTop);
    CheckBox1->setObjectName("CheckBox1");
    // Pairs each box with its tab index. The index is captured again by an initializer since a
    // structured binding could not be captured directly before C++20.
    for (auto [box, index] : {std::pair{CheckBox3, 5}, std::pair{CheckBox1, 6}}) {
        auto *row = new QHBoxLayout(page(index).pTop);
        row->setContentsMargins(4, 2, 4, 2);
        row->addStretch();
        row->addWidget(box);
        connect(box, &QCheckBox::toggled, this, [this, index = index] { CheckBoxClick(index); });
        db::Query *list = page(index).qB;
        // Hiding is kept per row number in the grid, so it has to be worked out again whenever the
        // query is reset or brings more rows; otherwise new rows would appear unfiltered.
        connect(list, &db::Query::reset, this, [this, index = index] { applyZeroFilter(index); });
        connect(list, &db::Query::rowsFetched, this, [this, index = index] { applyZeroFilter(index); });
    }


    // One company source and one clock source serve all the reports. Both must exist before
    // buildPrint, which hands their raw pointers to the page header and footer.
    m_company = std::make_unique<report::QueryDataSource>(&app::DMFrm->qPerusahaan);
    m_clock = std::make_unique<report::QueryDataSource>(&app::DMFrm->qDateTime);
    for (int i = 0; i < Tabs; ++i) buildPrint(i);
}

TLaporanBCFrm::~TLaporanBCFrm() {
    // The reports refer to the data sources; they go first.
    for (report::Report *&r : QuickRep) {
        // The reports are created without an owner, so they are freed here. The data sources are
        // members and are destroyed only after this body has run, which gives the needed order.
        delete r;
        r = nullptr;
    }
}

void TLaporanBCFrm::TabSheet1Show(int index) {
    // Asked before the base call, since that call may open the list and the answer would then be
    // lost.
    const bool wasOpen = page(index).qB->isOpen();
    TBrowseFrm::TabSheet1Show(index);
    // The five leading spaces are an indent that tbPrintClick cuts off again with mid(5); change
    // both together. The ampersand marks the tab's shortcut key and is no part of the title.
    pTop->setText("     " + PageControl1->tabText(index).remove('&'));
    // A list read earlier keeps its rows; the counter tells the tab shown.
    if (wasOpen) updateFooter(page(index));
}

// Cancelling the dialog changes nothing. On a balance tab the procedure runs first and the list is
// read afterwards.
void TLaporanBCFrm::tbFilterClick() {
    if (!filterDialog()) return;
    const int index = PageControl1->currentIndex();
    if (index < 0) return;
    if (isBalance(index)) {
        // Index 5 is the raw material balance, index 6 that of the finished goods.
        db::StoredProc &proc = index == 5 ? m_procBB : m_procBK;
        try {
            // Both bounds are passed as the start of their day, so any time of day is dropped; the
            // end of the period arrives as the start of its last day.
            proc.setParam("PAWAL", PeriodStart.date().startOfDay());
            proc.setParam("PAKHIR", PeriodEnd.date().startOfDay());
            proc.execute();
        } catch (const db::DbError &e) {
            // The refill rolled back: the rows and the sub-title shown stay.
            ui::Dialogs::error(e.message(), this);
            return;
        }
    }
    // Must follow the procedure: reading the view earlier would show the balances of the period
    // before.
    FilterBuilder(index);
    // The strip names the period only when there is no search text; with one it is cleared.
    if (isBalance(index))
        page(index).pTop->setText(SearchText.isEmpty() ? " TGL = " + dayText(PeriodStart) + " s/d " + dayText(PeriodEnd)
                                                       : QString());
}

// Counts for the tabs in between by walking the grid, so that rows hidden by the zero filter are
// left out: 120 rows with 45 hidden give 75. A closed list gives 0.
void TLaporanBCFrm::updateFooter(Page &p) {
    const int index = pageOf(p.qB);
    // The receipt and waste reports count on the server; the others count the rows shown.
    if (index == 0 || index == Tabs - 1) {
        TBrowseFrm::updateFooter(p);
        return;
    }
    int shown = 0;
    if (p.qB->isOpen()) {
        // Without this only the rows fetched so far would be counted.
        p.qB->fetchAll();
        for (int r = 0; r < p.qB->rowCount(); ++r)
            if (!p.dbGrid->isRowHidden(r)) ++shown;
    }
    pLeft2->setText(db::DisplayFormat::format(shown, "#,#;0"));
}

// Meant for indexes 5 and 6 only; any other index would be tested against CheckBox1. It covers the
// rows fetched so far and is called again when more arrive.
void TLaporanBCFrm::applyZeroFilter(int index) {
    Page &p = page(index);
    const bool on = (index == 5 ? CheckBox3 : CheckBox1)->isChecked();
    for (int r = 0; r < p.qB->rowCount(); ++r) {
        // A row counts as zero only if all four quantities are. Opening 0, 20 in, 20 out and
        // closing 0 stays visible, because the goods moved within the period.
        bool zero = true;
        for (const char *f : {"QTY_AWAL", "QTY_IN", "QTY_OUT", "QTY_AKHIR"})
            zero = zero && decimal(p.qB->value(r, f)).toDouble() == 0;
        // Also called with false, which brings back the rows hidden before the box was cleared.
        p.dbGrid->setRowHidden(r, on && zero);
    }
}

// Reads the rest of the list first so that the filter sees all of it, then applies the filter
// directly, as a list already complete may report no new rows. The counter is shared by the tabs,
// so it is refreshed only when this tab is the one shown.
void TLaporanBCFrm::CheckBoxClick(int index) {
    Page &p = page(index);
    if (p.qB->isOpen()) p.qB->fetchAll();
    applyZeroFilter(index);
    if (PageControl1->currentIndex() == index) updateFooter(p);
}

void TLaporanBCFrm::tbExportClick() {
    // QTabWidget gives -1 when no tab is current.
    const int index = PageControl1->currentIndex();
    if (index >= 0) page(index).dbGrid->exportWithDialog(page(index).decl.caption);
}

// Lays out one report, once, when the form is created; tbPrintClick later changes just its title
// and period. The bands are page header, title, column headings, one detail line per row and page
// footer.
void TLaporanBCFrm::buildPrint(int index) {
    using namespace report;
    const CustomsReport &decl = reports()[size_t(index)];
    Page &p = page(index);
    // The report reads the grid's own query, so it prints the rows already filtered and sorted
    // there, and moves that query's current row as it goes.
    m_printData[size_t(index)] = std::make_unique<QueryDataSource>(p.qB);
    auto *r = new report::Report;
    r->setObjectName("QuickRep" + QString::number(index + 1));
    QuickRep[size_t(index)] = r;
    r->page.paper = Paper::Folio;
    r->page.orientation = QPageLayout::Landscape;
    r->dataSource = m_printData[size_t(index)].get();
    // The sheet's width less both side margins, converted from millimetres to report units.
    const double width =
        r->page.sizeMm().width() * kUnitsPerMm - (r->page.marginsMm.left() + r->page.marginsMm.right()) * kUnitsPerMm;
    const QFont plain("Arial", 8);
    QFont bold = plain;
    bold.setBold(true);
    // Sets alignment and font and returns the element as its base type. Callers that keep a label
    // cast it back, which is valid because they have just created it as a ReportLabel.
    auto text = [&](ReportText *t, Qt::Alignment a, const QFont &f) {
        t->alignment = a;
        t->font = f;
        return t;
    };

    Band *header = r->addBand(BandType::PageHeader, 56);
    auto *logo = new ReportImage(header, {0, 0, 85, 49});
    logo->picture = app::slipLogo();
    logo->stretch = true;
    text(new ReportDBText(header, {92, 0, 500, 16}, m_company.get(), "NAMA_PERUSAHAAN"), Qt::AlignLeft, bold);
    text(new ReportDBText(header, {92, 16, 500, 16}, m_company.get(), "ALAMAT1"), Qt::AlignLeft, plain);
    text(new ReportDBText(header, {92, 32, 500, 16}, m_company.get(), "ALAMAT3"), Qt::AlignLeft, plain);

    Band *title = r->addBand(BandType::Title, 46);
    QFont titleFont = bold;
    titleFont.setPointSize(12);
    // Kept for tbPrintClick, which replaces the caption before each preview.
    m_title[size_t(index)] = static_cast<ReportLabel *>(
        text(new ReportLabel(title, {0, 2, width, 22}, decl.caption), Qt::AlignHCenter, titleFont));
    // Starts empty; the period is not known until printing.
    m_period[size_t(index)] =
        static_cast<ReportLabel *>(text(new ReportLabel(title, {0, 26, width, 16}, {}), Qt::AlignHCenter, plain));

    // Shares of the width: every layout fills the line.
    double total = 0;
    for (const PrintColumn &c : decl.printed) total += c.width + 4;
    const double scale = width / total;
    Band *columns = r->addBand(BandType::ColumnHeader, 68);
    columns->frameTop = columns->frameBottom = true;
    Band *detail = r->addBand(BandType::Detail, 17);
    double x = 0;
    double groupLeft = 0;
    for (size_t i = 0; i < decl.printed.size(); ++i) {
        const PrintColumn &c = decl.printed[i];
        const double w = c.width * scale;
        // Remembers where a run of equal groups begins, for the heading drawn at its end.
        if (i == 0 || c.group != decl.printed[i - 1].group) groupLeft = x;
        // An ungrouped heading fills both tiers of the band; a grouped one takes the lower tier
        // and leaves the upper to the group.
        if (c.group.isEmpty()) {
            app::addHeading(columns, {x, 2, w, 62}, c.title, Qt::AlignHCenter | Qt::AlignVCenter, bold);
        } else {
            app::addHeading(columns, {x, 36, w, 30}, c.title, Qt::AlignHCenter, bold);
            // The group's heading is drawn at its last column, where its right edge is known. At
            // scale 1, Nomor (90) starts at 34 and Tanggal (76) at 128, so the heading is 128 + 76
            // - 34 = 170 wide, inner gap included.
            const bool groupEnds = i + 1 == decl.printed.size() || decl.printed[i + 1].group != c.group;
            if (groupEnds) {
                app::addHeading(columns, {groupLeft, 2, x + w - groupLeft, 30}, c.group, Qt::AlignHCenter, bold);
                new ReportShape(columns, {groupLeft, 34, x + w - groupLeft, 0}, ReportShape::Shape::HorLine);
            }
        }
        // A column without a field still gets an empty label in its place. In the other branch
        // text() is called within the condition for its effect; the alignment decides, so
        // left-aligned texts wrap and right-aligned figures stay on one line.
        if (c.field.isEmpty()) text(new ReportLabel(detail, {x, 0, w, 16}, {}), c.alignment, plain);
        else if (auto *t = new ReportDBText(detail, {x, 0, w, 16}, m_printData[size_t(index)].get(), c.field);
                 text(t, c.alignment, plain) && c.alignment == Qt::AlignLeft)
            // Names, stores and declaration numbers wrap: a customs report shows them whole.
            t->wordWrap = t->autoStretch = true;
        x += w + 4 * scale;
    }
    // Rows that "Yang ada saldonya saja" hides stay off paper too.
    detail->beforePrint = [&p](bool &printBand) {
        // The preview moves the query row by row, so the current row is the one about to print and
        // matches the grid's row number. With no current row the band is printed. The hook keeps a
        // reference to the page, which has to outlive the report.
        const int row = p.qB->currentRow();
        printBand = row < 0 || !p.dbGrid->isRowHidden(row);
    };

    Band *footer = r->addBand(BandType::PageFooter, 20);
    footer->frameTop = true;
    text(new ReportDBText(footer, {0, 2, 300, 16}, m_clock.get(), "VPRINT"), Qt::AlignLeft, plain);
    text(new ReportSysData(footer, {width - 100, 2, 100, 16}, ReportSysData::Data::PageNumber, "Hal : "), Qt::AlignRight,
         plain);
}

void TLaporanBCFrm::tbPrintClick() {
    const int index = PageControl1->currentIndex();
    if (index < 0) return;
    Page &p = page(index);
    // The title repeats the heading of the tab shown, without its five-space indent and cut to 100
    // characters.
    m_title[size_t(index)]->caption = pTop->text().mid(5).left(100);
    m_period[size_t(index)]->caption = "Periode: " + PeriodStart.date().toString("dd/MM/yyyy") + " sd " +
                                       PeriodEnd.date().toString("dd/MM/yyyy");
    ui::Dialogs::attempt(this, [&] {
        // The print walks the list; the user's row stays where it was.
        const db::Query::Bookmark mark = p.qB->bookmark();
        QuickRep[size_t(index)]->preview(this);
        p.qB->gotoBookmark(mark);
    });
}

app::FormDeclarations TLaporanBCFrm::declarations() const {
    app::FormDeclarations d = TBrowseFrm::declarations();
    // The base declarations do not cover the two procedures, which are named only in this form's
    // constructor, so they are added to its list.
    d.routines << m_procBB.name() << m_procBK.name();
    d.registryKeys.push_back({formKey(), {}});
    return d;
}

} // namespace kalvora::stock
