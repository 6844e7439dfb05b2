/*
 * Builds and runs a list print that groups the filtered rows of a form's first page into
 * documents, each followed by its lines. The constructor sets up two queries and the report layout
 * once; each print run asks for an order, puts new SQL into both queries, binds the page's filter
 * values and opens a preview. Both statements join the same key subquery, so they cover the same
 * filter and sort by the same document position. The band handlers share one label as the running
 * line counter, which makes the order in which bands print matter.
 */
#include "app/templates/DocumentRecapPrint.h"

#include "app/DMFrm.h"
#include "app/FormDeclarations.h"
#include "app/templates/SlipLayout.h"
#include "app/templates/TransaksiFrm.h"
#include "app/templates/TransaksiReports.h"
#include "platform/db/DbError.h"
#include "platform/report/QueryDataSource.h"
#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"
#include "platform/ui/Dialogs.h"

#include <QLabel>

namespace kalvora::app {

using namespace report;

namespace {

// Three sections for positive, negative and zero: -5 prints as (5) and 0 as a dash.
const char *const Quantity = "#,#;(#,#);-";
// Used inside row_number over the filtered list, so that list has to return both columns under
// these lower-case names.
const char *const DateAndKey = "\"tgl\", \"no_reg_os\"";

} // namespace

// The data module must exist already, since its database and its company, registry and clock
// queries are wired in here. The report's bands keep raw pointers to the data sources and its
// handlers capture this object, so it has to outlive any use of the report.
DocumentRecapPrint::DocumentRecapPrint(TTransaksiFrm &form, DocumentRecapDecl decl)
    : m_form(form), m_decl(std::move(decl)) {
    TDMFrm &dm = *DMFrm;
    qDocs = new db::Query(&dm.OS, &form);
    // declare() files each statement under its query's object name, so the two names must stay
    // distinct.
    qDocs->setObjectName("qDocs");
    qLines = new db::Query(&dm.OS, &form);
    qLines->setObjectName("qLinesPrint");
    m_docs = std::make_unique<QueryDataSource>(qDocs);
    m_lines = std::make_unique<QueryDataSource>(qLines);
    m_company = std::make_unique<QueryDataSource>(&dm.qPerusahaan);
    m_registry = std::make_unique<QueryDataSource>(&dm.qJnsTransaksi);
    m_clock = std::make_unique<QueryDataSource>(&dm.qDateTime);
    build();
}

// Defined here because the header only forward-declares QueryDataSource, and unique_ptr needs the
// complete type to delete it.
DocumentRecapPrint::~DocumentRecapPrint() = default;

// A no_bom of zero counts as missing. With no_bom 0, a no_reff of "1234" gives 1234, while "PO-12"
// gives null and the left join then leaves the BOM columns empty. The pattern is tested inside the
// case so that the cast is applied only to 1 to 18 digits and cannot fail on text.
QString DocumentRecapPrint::bomKey(const QString &header) {
    return "coalesce(nullif(" + header + ".no_bom, 0), case when " + header +
           ".no_reff ~ '^[0-9]{1,18}$' then cast(" + header + ".no_reff as numeric) end)";
}

// A document may fill several list rows, so it takes the position of its first one: rows A, A, B
// are numbered 1, 2, 3 and yield A 1, B 3. The gaps do no harm because the number is only sorted
// on. The list text is embedded whole, so a statement built on it needs the filter's parameters
// bound.
QString DocumentRecapPrint::documentKeys(const QString &orderBy) const {
    return "select no_reg_os, min(urut) as urut from (select l.no_reg_os, row_number() over (order by " +
           orderBy + ") as urut from (\n" + m_decl.filteredList() + "\n) l) r group by no_reg_os";
}

// The queries get their SQL only in print(), so equivalent statements are composed here, with the
// date and key order standing in for one typed at the prompt.
void DocumentRecapPrint::declare(FormDeclarations &d) const {
    d.registryKeys.push_back({m_form.pageFormKey(0), {}});
    const QString keys = documentKeys(DateAndKey);
    d.statement(qDocs->objectName()).sql = "select h.*, v.nama_buyer, v.item, v.style, v.color, v.tot_qty, v.satuan from " +
                                           m_decl.headerTable + " h join (" + keys +
                                           ") k on k.no_reg_os = h.no_reg_os left join vbom_d v on v.no_bom = " +
                                           bomKey("h");
    d.statement(qLines->objectName()).sql =
        "select d.* from " + m_decl.lineTable + " d join (" + keys + ") k on k.no_reg_os = d.no_reg_os";
}

void DocumentRecapPrint::build() {
    qrMaster = new Report(&m_form);
    qrMaster->setObjectName("qrMaster");
    qrMaster->page.paper = Paper::Letter;
    qrMaster->page.orientation = QPageLayout::Portrait;
    qrMaster->page.marginsMm = {10, 10, 10, 10};
    qrMaster->dataSource = m_docs.get();
    const double width = (qrMaster->page.sizeMm().width() - 20) * kUnitsPerMm;
    const QFont plain("Arial Narrow", 9);
    QFont bold = plain;
    bold.setBold(true);
    // The default font repeats the plain one because a default argument cannot use a local
    // variable.
    auto label = [&](Band *b, const QRectF &r, const QString &text, Qt::Alignment a = Qt::AlignLeft,
                     const QFont &f = QFont("Arial Narrow", 9)) {
        auto *l = new ReportLabel(b, r, text);
        l->alignment = a;
        l->font = f;
        return l;
    };
    auto field = [&](Band *b, const QRectF &r, DataSource *ds, const QString &name,
                     Qt::Alignment a = Qt::AlignLeft, const QString &format = {}) {
        auto *t = new ReportDBText(b, r, ds, name);
        t->alignment = a;
        t->font = plain;
        t->displayFormat = format;
        return t;
    };

    // The company heads the first page only.
    Band *header = qrMaster->addBand(BandType::PageHeader, 70);
    header->beforePrint = [this](bool &print) { print = qrMaster->pageNumber() == 1; };
    field(header, {0, 0, 420, 16}, m_company.get(), "NAMA_PERUSAHAAN")->font = bold;
    for (int i = 1; i <= 3; ++i)
        field(header, {0, 16.0 * i, 420, 16}, m_company.get(), "ALAMAT" + QString::number(i));
    const double right = width - 200;
    label(header, {right, 0, 60, 16}, "Kode");
    label(header, {right + 60, 0, 10, 16}, ":");
    field(header, {right + 70, 0, 130, 16}, m_registry.get(), "KD_FORM");
    label(header, {right, 16, 60, 16}, "Bagian");
    label(header, {right + 60, 16, 10, 16}, ":");
    field(header, {right + 70, 16, 130, 16}, m_registry.get(), "DEPARTEMEN");

    QFont big = bold;
    big.setPointSize(12);
    // The extra height holds the locations row, which ends at 42 + 16 = 58; without it the period
    // ends at 40.
    Band *title = qrMaster->addBand(BandType::Title, m_decl.locations ? 62 : 44);
    label(title, {0, 0, width, 22}, m_decl.title, Qt::AlignHCenter, big);
    // The period of the list's filter, when it has one.
    m_period = label(title, {0, 24, width, 16}, {}, Qt::AlignHCenter);
    m_period->setObjectName("qrlPeriode");
    if (m_decl.locations) {
        label(title, {0, 42, 70, 16}, "Lokasi Asal");
        label(title, {70, 42, 10, 16}, ":");
        // Starts at 80 and ends 4 short of the middle, where the destination begins.
        m_source = label(title, {80, 42, width / 2 - 84, 16}, {});
        m_source->setObjectName("qrlLokasiAsal");
        label(title, {width / 2, 42, 50, 16}, "Tujuan");
        label(title, {width / 2 + 50, 42, 10, 16}, ":");
        m_destination = label(title, {width / 2 + 60, 42, width / 2 - 60, 16}, {});
        m_destination->setObjectName("qrlTujuan");
    }

    // Columns: NO, TANGGAL, NO BUKTI, BUYER, ITEM BARANG, STYLE, WARNA, JUMLAH, SATUAN.
    const double x[] = {0, 28, 92, 172, 292, 382, 472, 552, 622};
    // Each width is the distance to the next column less 4, such as 92 - 28 - 4 = 60; the last
    // column takes what remains of the page.
    const double w[] = {24, 60, 76, 116, 86, 86, 76, 66, width - 622}; // 4 apart
    Band *columns = qrMaster->addBand(BandType::ColumnHeader, 20);
    columns->frameTop = columns->frameBottom = true;
    const char *titles[] = {"NO",    "TANGGAL", "NO BUKTI", "BUYER", "ITEM BARANG",
                            "STYLE", "WARNA",   "JUMLAH",   "SATUAN"};
    for (int i = 0; i < 9; ++i)
        addHeading(columns, {x[i], 2, w[i], 16}, titles[i], i == 7 ? Qt::AlignRight : Qt::AlignLeft, bold);

    Band *detail = qrMaster->addBand(BandType::Detail, 18);
    auto *number = new ReportSysData(detail, {x[0], 1, w[0], 16}, ReportSysData::Data::DetailNo);
    number->font = bold;
    field(detail, {x[1], 1, w[1], 16}, m_docs.get(), "TGL", Qt::AlignLeft, "dd mmm yyyy")->font = bold;
    field(detail, {x[2], 1, w[2], 16}, m_docs.get(), "NO_REG_OS")->font = bold;
    // Names wrap within their column: a document is read whole.
    auto wrapped = [](ReportDBText *t) { t->wordWrap = t->autoStretch = true; };
    wrapped(field(detail, {x[3], 1, w[3], 16}, m_docs.get(), "NAMA_BUYER"));
    wrapped(field(detail, {x[4], 1, w[4], 16}, m_docs.get(), "ITEM"));
    field(detail, {x[5], 1, w[5], 16}, m_docs.get(), "STYLE");
    field(detail, {x[6], 1, w[6], 16}, m_docs.get(), "COLOR");
    field(detail, {x[7], 1, w[7], 16}, m_docs.get(), "TOT_QTY", Qt::AlignRight, Quantity);
    field(detail, {x[8], 1, w[8], 16}, m_docs.get(), "SATUAN");
    // Restarts the line counter for each document before its sub-detail lines print. The label is
    // created further down, which works because the handler reads the member only at print time.
    detail->beforePrint = [this](bool &) { m_lineNo->caption = "0"; };

    // One line per line of the document, or one empty line.
    SubDetailBand *lines = qrMaster->addSubDetail(m_lines.get(), 16);
    lines->masterField = "NO_REG_OS";
    lines->detailField = "NO_REG_OS";
    lines->printIfEmpty = true;
    m_lineNo = label(lines, {x[2], 0, w[2], 16}, {}, Qt::AlignRight);
    m_lineNo->setObjectName("qrlNoUrut");
    // A line's item under the document's item, its quantity and unit under the document's own.
    wrapped(field(lines, {x[3], 0, w[3], 16}, m_lines.get(), "KETERANGAN"));
    field(lines, {x[4], 0, w[4], 16}, m_lines.get(), "KD_ITEM");
    // Spans the STYLE and WARNA columns: 552 - 382 - 4 = 166.
    wrapped(field(lines, {x[5], 0, x[7] - x[5] - 4, 16}, m_lines.get(), "KETERANGAN2"));
    field(lines, {x[7], 0, w[7], 16}, m_lines.get(), "QTY_D", Qt::AlignRight, Quantity);
    field(lines, {x[8], 0, w[8], 16}, m_lines.get(), "SAT_D");
    // Counts in the caption itself: from "0" three lines become 1, 2, 3. The empty line printed
    // for a document without lines has a null NO_REG_D and so gets no number.
    lines->beforePrint = [this](bool &) {
        const bool hasLine = !m_lines->value("NO_REG_D").isNull();
        m_lineNo->caption = hasLine ? QString::number(m_lineNo->caption.toInt() + 1) : QString();
    };

    Band *summary = qrMaster->addBand(BandType::Summary, 130);
    summary->frameTop = true;
    label(summary, {0, 4, width, 16}, "** AKHIR **", Qt::AlignHCenter, bold);
    addSignatures(summary, m_registry.get(), plain, 1, 4, 0, 26, width / 4);
    addPageFooter(*qrMaster, width, m_clock.get(), m_registry.get(), plain);
    // Must follow addPageFooter, which creates the band looked up here.
    qrMaster->band(BandType::PageFooter)->beforePrint = [this](bool &print) { print = qrMaster->isLastPage(); };
}

// A cancelled prompt returns none silently, while an order that cannot be resolved against the
// list is reported first.
std::optional<QString> DocumentRecapPrint::askOrder(const db::Query &list, QWidget *parent) {
    QString order = "TGL, NO_REG_OS";
    if (!ui::Dialogs::inputBox("Order A-Z", "Order A-Z : ", order, parent)) return {};
    std::optional<QString> orderBy = orderByOf(list, order);
    if (!orderBy) ui::Dialogs::info("Maaf, tidak bisa diurutkan menurut " + order + " !", parent);
    return orderBy;
}

void DocumentRecapPrint::print() {
    auto &p = m_form.page(0);
    const std::optional<QString> orderBy = askOrder(*p.qB, &m_form);
    if (!orderBy) return;
    // Even where the typed order is not used, a cancelled or refused entry has already ended the
    // print above.
    const QString keys = documentKeys(m_decl.typedOrder ? *orderBy : QString(DateAndKey));
    // Covers the registry row as well as both queries: a database error in any of them is shown
    // and the preview is not reached.
    try {
        if (!m_decl.openRegistryRow()) return;
        // An earlier print leaves both queries open, so they are closed before their SQL is
        // replaced.
        for (db::Query *q : {qDocs, qLines})
            q->close();
        qDocs->setSql("select h.no_reg_os, h.tgl, h.no_bukti, h.no_bom, v.nama_buyer, v.item, v.style, v.color,"
                      " v.tot_qty, v.satuan\nfrom " +
                      m_decl.headerTable + " h\njoin (" + keys +
                      ") k on k.no_reg_os = h.no_reg_os\nleft join vbom_d v on v.no_bom = " + bomKey("h") +
                      "\norder by k.urut");
        qLines->setSql("select d.no_reg_os, d.no_reg_d, d.kd_item, d.keterangan, d.qty_d, d.sat_d, "
                       "d.keterangan2\nfrom " +
                       m_decl.lineTable + " d\njoin (" + keys +
                       ") k on k.no_reg_os = d.no_reg_os\norder by k.urut, d.no_reg_d");
        for (db::Query *q : {qDocs, qLines}) {
            // Both statements contain the filtered list, so each needs the values of the page's
            // last filter before it opens.
            for (const db::Param &v : p.filterParams)
                q->setParam(v.name, v.value, v.type);
            q->open();
            q->fetchAll();
        }
        m_period->caption = p.pTop->text().trimmed();
        if (m_decl.locations) {
            // The locations come from the list's current row, not from each document. Without a
            // row the captions are cleared, so that an earlier print's locations do not remain.
            const bool row = p.qB->isOpen() && p.qB->currentRow() >= 0;
            m_source->caption = row ? p.qB->text("NAMA_LOKASI") : QString();
            m_destination->caption = row ? p.qB->text("NAMA_LOKASI2") : QString();
        }
        qrMaster->preview(&m_form);
    } catch (const db::DbError &e) {
        ui::Dialogs::error(e.message(), &m_form);
    }
}

} // namespace kalvora::app
