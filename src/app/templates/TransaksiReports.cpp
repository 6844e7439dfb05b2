// The List reports of a transaction form's pages: one report per page under the common frame.
#include "app/templates/TransaksiReports.h"

#include "app/DMFrm.h"
#include "app/templates/BrowseFrm.h"
#include "app/templates/SlipLayout.h"
#include "platform/db/DisplayFormat.h"
#include "platform/report/QueryDataSource.h"
#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"
#include "platform/ui/Dialogs.h"

#include <QRegularExpression>

namespace kalvora::app {

namespace {

// Used for the quantities in the labels and for totals whose column declares no format.
const QString Money = "#,#;(#,#);-";

db::Decimal decimal(const report::DataSource &row, const QString &field) {
    return row.value(field).value<db::Decimal>();
}

// The levels of a row in label order: quantity, unit and price fields.
constexpr const char *Levels[][3] = {
    {"QTY_A", "SAT_A", "HRG_A"}, {"QTY_T", "SAT_T", "HRG_T"}, {"QTY_D", "SAT_D", "HRG_D"}};

// A page's rows as the report reads them, with the quantity and price labels worked out per row.
class LabelledRows : public report::QueryDataSource {
public:
    using QueryDataSource::QueryDataSource;
    // The two label names are caught before the query is asked, since it has no such columns. The
    // label functions call back into this method with QTY_, SAT_ and HRG_ names, which go straight
    // to the base class, so the recursion ends there.
    QVariant value(const QString &field) const override {
        if (field.compare("LABEL_JUMLAH", Qt::CaseInsensitive) == 0) return labelJumlah(*this);
        if (field.compare("LABEL_HARGA", Qt::CaseInsensitive) == 0) return labelHarga(*this);
        return QueryDataSource::value(field);
    }
    // Labels are finished text, so they bypass the query's field formatting.
    QString displayText(const QString &field) const override {
        return field.startsWith("LABEL_", Qt::CaseInsensitive) ? value(field).toString()
                                                               : QueryDataSource::displayText(field);
    }
};

} // namespace

// Joins the levels that have a quantity: 2 DUS at level A, nothing at T and 5 PCS at D give "2 DUS
// 5 PCS". Zero and negative quantities are left out, so a row with nothing above zero gets an
// empty label.
QString labelJumlah(const report::DataSource &row) {
    QStringList parts;
    for (const auto &level : Levels) {
        const db::Decimal qty = decimal(row, level[0]);
        if (qty > db::Decimal(0))
            parts << db::DisplayFormat::number(qty, Money) + " " + row.value(level[1]).toString();
    }
    return parts.join(' ');
}

// Shows one price only, that of the first level with a quantity above zero. With QTY_A 0, QTY_T 3
// and HRG_T 500 it gives "500"; a row with both A and T quantities shows the A price.
QString labelHarga(const report::DataSource &row) {
    for (const auto &level : Levels)
        if (decimal(row, level[0]) > db::Decimal(0)) return decimal(row, level[2]).toString();
    return {};
}

// Turns "no_reg desc, TGL" into "no_reg" DESC, "tgl", each name in double quotes. One unusable
// term refuses the whole text, and so does an empty text or a stray comma, because an empty part
// does not match.
std::optional<QString> orderByOf(const db::Query &list, const QString &text) {
    // Anchored at both ends: a term is one plain name with an optional direction, so expressions,
    // quotes and further statements do not match.
    static const QRegularExpression item("^([A-Za-z_][A-Za-z0-9_]*)(?:\\s+(ASC|DESC))?$",
                                         QRegularExpression::CaseInsensitiveOption);
    QStringList terms;
    for (const QString &part : text.split(',')) {
        const QRegularExpressionMatch m = item.match(part.trimmed());
        if (!m.hasMatch()) return std::nullopt;
        // The name must be a field of this list, and one that comes from the data.
        const int f = list.fieldIndex(m.captured(1));
        if (f < 0 || !list.field(f).isDataField()) return std::nullopt;
        // A validated identifier of the list's own result; result columns are lower-case.
        terms << '"' + m.captured(1).toLower() + '"' +
                     (m.captured(2).isEmpty() ? QString() : " " + m.captured(2).toUpper());
    }
    return terms.join(", ");
}

// Wraps the data module's queries by address, so DMFrm must exist before this object is made. All
// the page reports share these sources and print whatever rows the queries hold at that time.
TransaksiReports::TransaksiReports(TBrowseFrm &form) : m_form(form) {
    TDMFrm &dm = *DMFrm;
    m_company = std::make_unique<report::QueryDataSource>(&dm.qPerusahaan);
    m_depot = std::make_unique<report::QueryDataSource>(&dm.qDepoDefault);
    m_registry = std::make_unique<report::QueryDataSource>(&dm.qJnsTransaksi);
    m_clock = std::make_unique<report::QueryDataSource>(&dm.qDateTime);
}

// Defined here, where the report and source types are complete, as unique_ptr needs in order to
// delete them.
TransaksiReports::~TransaksiReports() = default;

// Builds a page's report on first use and keeps it. `decl` counts only in that first call; a later
// call with another declaration gets the report already built.
report::Report &TransaksiReports::report(int page, const RecapReport &decl) {
    std::unique_ptr<report::Report> &r = m_reports[page];
    if (!r) r = build(page, decl);
    return *r;
}

// Lays the report out band by band from the declaration. Its elements hold plain pointers to the
// row and fact sources, so those are kept in m_rows and m_facts for as long as the report may
// print. Anything that can change between two prints is set in a beforePrint hook.
std::unique_ptr<report::Report> TransaksiReports::build(int page, const RecapReport &decl) {
    using namespace report;
    auto rows = std::make_unique<LabelledRows>(m_form.page(page).qB);
    DataSource *ds = rows.get();
    // Moving the owner does not move the object, so `ds` stays valid.
    m_rows[page] = std::move(rows);

    auto r = std::make_unique<Report>();
    r->setObjectName(page == 0 ? QStringLiteral("qrMaster") : "qrMaster" + QString::number(page));
    r->page.paper = decl.paper;
    r->page.orientation = decl.orientation;
    r->dataSource = ds;
    // Taken after paper and orientation are set, since they decide the page size. A page 297 mm
    // wide with margins of 10 mm on both sides leaves 277 mm, turned into report units.
    const double width =
        (r->page.sizeMm().width() - r->page.marginsMm.left() - r->page.marginsMm.right()) * kUnitsPerMm;
    const QFont plain("Arial Narrow", 8);
    QFont bold = plain;
    bold.setBold(true);
    auto label = [&](Band *b, const QRectF &rect, const QString &text, Qt::Alignment a = Qt::AlignLeft,
                     const QFont &f = QFont("Arial Narrow", 8)) {
        auto *l = new ReportLabel(b, rect, text);
        l->alignment = a;
        l->font = f;
        return l;
    };
    auto field = [&](Band *b, const QRectF &rect, DataSource *source, const QString &name,
                     Qt::Alignment a = Qt::AlignLeft, const QString &format = {}) {
        auto *t = new ReportDBText(b, rect, source, name);
        t->alignment = a;
        t->font = plain;
        t->displayFormat = format;
        return t;
    };
    // The same element serves both kinds of total: a group's sum starts again after it is printed,
    // the summary's runs through the whole report.
    auto sum = [&](Band *b, double x, const ReportColumn &c, bool perGroup) {
        auto *s = new ReportSum(b, {x, 1, c.width, 16}, ds, {c.field});
        s->alignment = c.alignment;
        s->font = bold;
        s->displayFormat = c.format.isEmpty() ? Money : c.format;
        s->resetAfterPrint = perGroup;
        // With a currency field the sum is kept per currency, and the element stretches to take
        // one line for each.
        s->keyField = decl.currencyField;
        s->autoStretch = !s->keyField.isEmpty();
        return s;
    };
    // Totals per currency name their currency on each line.
    auto currencies = [&](Band *b, const QString &prefix) {
        if (decl.currencyField.isEmpty()) return;
        // One sum is enough to name the currencies, as all the sums of a band share the same key
        // field, hence the return in the first round. It looks for sums already on the band, so it
        // must be called after they are added.
        for (ReportSum *s : b->findChildren<ReportSum *>(Qt::FindDirectChildrenOnly)) {
            auto *keys = new ReportSumKeys(b, {34, 1, 120, 16}, s, prefix);
            keys->font = bold;
            keys->autoStretch = true;
            return;
        }
    };

    Band *header = r->addBand(BandType::PageHeader, 70);
    field(header, {0, 0, 420, 16}, m_company.get(), "NAMA_PERUSAHAAN")->font = bold;
    for (int i = 1; i <= 3; ++i)
        field(header, {0, 16.0 * i, 420, 16}, m_company.get(), "ALAMAT" + QString::number(i));
    // The stamps take 220 units at the right edge: 50 for the caption, 10 for the colon and 160
    // for the value. The company lines take 420 from the left, so the two blocks stay apart from a
    // width of 640 upwards.
    const double right = width - 220;
    const std::pair<QString, std::pair<DataSource *, QString>> stamps[] = {
        {"Depo", {m_depot.get(), "NAMA_DEPO"}},
        {"Kode", {m_registry.get(), "KD_FORM"}},
        {"Bagian", {m_registry.get(), "DEPARTEMEN"}}};
    double y = 0;
    for (const auto &[caption, source] : stamps) {
        label(header, {right, y, 50, 16}, caption);
        label(header, {right + 50, y, 10, 16}, ":");
        field(header, {right + 60, y, 160, 16}, source.first, source.second);
        y += 16;
    }

    QFont titleFont = bold;
    titleFont.setPointSize(12);
    Band *title = r->addBand(BandType::Title, 44);
    field(title, {0, 0, width, 22}, m_registry.get(), "JUDUL_LAPORAN", Qt::AlignHCenter)->font = titleFont;
    ReportLabel *period = label(title, {0, 24, width, 16}, {}, Qt::AlignHCenter, bold);
    // The report is built once but the period can change between prints, so the caption is written
    // at each printing.
    title->beforePrint = [this, period](bool &) {
        period->caption = db::DisplayFormat::dateTime(m_form.PeriodStart, "dd mmm yyyy") + " s/d " +
                          db::DisplayFormat::dateTime(m_form.PeriodEnd, "dd mmm yyyy");
    };
    // The source is found among the form's children by object name, so it must exist under that
    // name when the report is built; otherwise the title goes without facts.
    if (auto *q = decl.titleFacts.empty() ? nullptr : m_form.findChild<db::Query *>(decl.titleFactsSource)) {
        auto facts = std::make_unique<QueryDataSource>(q);
        double fy = 44;
        for (const auto &[caption, name] : decl.titleFacts) {
            label(title, {0, fy, 90, 16}, caption);
            label(title, {90, fy, 10, 16}, ":");
            field(title, {102, fy, width - 102, 16}, facts.get(), name);
            fy += 16;
        }
        // The title grows with its facts: two of them end at 76, which makes the band 80 high.
        title->height = fy + 4;
        m_facts[page] = std::move(facts);
    }

    // Column positions: the number column first, then the columns as declared.
    std::vector<double> xs;
    // The line number takes 30 units and a gap of 4 follows, so columns of 60 and 170 start at 34
    // and 98.
    double x = 34;
    bool over = false;
    for (const ReportColumn &c : decl.columns) {
        xs.push_back(x);
        x += c.width + 4;
        over = over || !c.over.isEmpty();
    }
    // One title over columns is enough to make the heading two lines high, 36 instead of 20; all
    // column titles then move to the lower line.
    const double top = over ? 18 : 2;
    Band *columns = r->addBand(BandType::ColumnHeader, top + 18);
    columns->frameTop = columns->frameBottom = true;
    label(columns, {0, top, 30, 16}, "NO", Qt::AlignHCenter, bold);
    for (size_t i = 0; i < decl.columns.size(); ++i) {
        const ReportColumn &c = decl.columns[i];
        addHeading(columns, {xs[i], top, c.width, 16}, c.title, c.alignment, bold);
        // Neighbouring columns with the same `over` share one heading, drawn at the first of them.
        // Three columns of width 56 get a heading of 176, the gaps included. The same title
        // further along starts a heading of its own.
        const bool first = i == 0 || decl.columns[i - 1].over != c.over;
        if (c.over.isEmpty() || !first) continue;
        size_t last = i;
        while (last + 1 < decl.columns.size() && decl.columns[last + 1].over == c.over)
            ++last;
        addHeading(columns, {xs[i], 2, xs[last] + decl.columns[last].width - xs[i], 16}, c.over, Qt::AlignHCenter,
                   bold);
    }

    GroupBand *group = nullptr;
    if (!decl.groupField.isEmpty()) {
        group = r->addGroup(decl.groupField, 18, 20);
        auto *number = label(group, {0, 1, 30, 16}, {}, Qt::AlignHCenter, bold);
        // Shared by two hooks that run long after this method has returned, so it cannot be a
        // local variable. Resetting it at the start of the report makes a second preview number
        // its groups from 1 again.
        auto counter = std::make_shared<int>(0);
        r->beforePrint = [counter](bool &) { *counter = 0; };
        group->beforePrint = [counter, number](bool &) { number->caption = QString::number(++*counter); };
        double gx = 34, gy = 1;
        for (const ReportColumn &c : decl.groupHeader) {
            // A heading wider than the page goes on in a line of its own.
            if (gx > 34 && gx + (c.title.isEmpty() ? 0 : 114) + c.width > width) {
                gx = 34;
                gy += 17;
                group->height += 17;
            }
            // A field without a title follows the previous one directly, as a continuation of it.
            if (!c.title.isEmpty()) {
                label(group, {gx, gy, 110, 16}, c.title + " :", Qt::AlignLeft, bold);
                gx += 114;
            }
            field(group, {gx, gy, c.width, 16}, ds, c.field, c.alignment, c.format)->font = bold;
            gx += c.width + 4;
        }
        group->footerBand->frameTop = true;
        for (size_t i = 0; i < decl.columns.size(); ++i) {
            const ReportColumn &c = decl.columns[i];
            if (c.sum) sum(group->footerBand, xs[i], c, true);
            // A `groupValue` column is printed once in the group's footer, and the detail loop
            // below skips it.
            if (c.groupValue)
                field(group->footerBand, {xs[i], 1, c.width, 16}, ds, c.field, c.alignment, c.format);
        }
        currencies(group->footerBand, {});
    }

    Band *detail = r->addBand(BandType::Detail, 17);
    auto *number = new ReportSysData(detail, {0, 0, 30, 16}, ReportSysData::Data::DetailNo);
    number->alignment = Qt::AlignHCenter;
    number->font = plain;
    // Ties the line number to the group; it stays null when the page has no group field.
    number->group = group;
    for (size_t i = 0; i < decl.columns.size(); ++i) {
        const ReportColumn &c = decl.columns[i];
        if (c.groupValue) continue;
        ReportDBText *t = field(detail, {xs[i], 0, c.width, 16}, ds, c.field, c.alignment, c.format);
        // Wrapping needs stretching as well, or the further lines of a long text would have no
        // room.
        if (c.wrap) t->wordWrap = t->autoStretch = true;
    }

    Band *summary = r->addBand(BandType::Summary, 150);
    summary->frameTop = true;
    // With a currency field, the lines added by `currencies` carry "TOTAL" themselves at this same
    // place, so the plain label would print over them.
    if (decl.currencyField.isEmpty()) label(summary, {34, 1, 120, 16}, "TOTAL", Qt::AlignLeft, bold);
    for (size_t i = 0; i < decl.columns.size(); ++i)
        if (decl.columns[i].sum) sum(summary, xs[i], decl.columns[i], false);
    currencies(summary, "TOTAL ");
    label(summary, {0, 24, width, 16}, "** AKHIR **", Qt::AlignHCenter, bold);
    addSignatures(summary, m_registry.get(), plain, 1, 4, 0, 46, width / 4);
    addPageFooter(*r, width, m_clock.get(), m_registry.get(), plain);
    return r;
}

} // namespace kalvora::app
