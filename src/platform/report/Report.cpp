#include "platform/report/Report.h"

#include "platform/report/DataSource.h"
#include "platform/report/ReportElements.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportPages.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <QHash>

#include <algorithm>
#include <map>
#include <optional>

namespace kalvora::report {

Band::Band(Report *report, BandType type, double height) : QObject(report), height(height), m_type(type) {}

Report *Band::report() const {
    return static_cast<Report *>(parent());
}

QList<ReportElement *> Band::elements() const {
    return findChildren<ReportElement *>(Qt::FindDirectChildrenOnly);
}

GroupBand::GroupBand(Report *report, const QString &expression, double height)
    : Band(report, BandType::GroupHeader, height), expression(expression) {}

QVariant GroupBand::keyAt(int row) const {
    const DataSource *ds = report()->dataSource;
    return ds ? ds->valueAt(row, expression) : QVariant();
}

SubDetailBand::SubDetailBand(Report *report, DataSource *dataSource, double height)
    : Band(report, BandType::SubDetail, height), dataSource(dataSource) {}

namespace {

struct BandFit {
    double height;
    QHash<ReportElement *, double> shifts; // how far each element moves down
};

// The band's printed height, given the bottom each element needs. Elements standing under text that
// grows move down with it, so growing text never runs into what is below it; the band keeps the
// room it had under its elements, so a rule at its foot never touches grown text.
BandFit fitBand(const Band &b, const std::function<double(ReportElement *)> &neededBottom) {
    BandFit fit{b.height, {}};
    QList<ReportElement *> es;
    for (ReportElement *e : b.elements())
        if (e->enabled) es << e;
    std::stable_sort(es.begin(), es.end(),
                     [](ReportElement *a, ReportElement *c) { return a->geometry.top() < c->geometry.top(); });
    std::vector<double> grown(size_t(es.size())), shift(size_t(es.size()));
    double declaredBottom = 0, bottom = 0;
    for (qsizetype i = 0; i < es.size(); ++i) {
        const QRectF &g = es[i]->geometry;
        grown[size_t(i)] = neededBottom(es[i]) - g.bottom();
        double dy = 0;
        for (qsizetype j = 0; j < i; ++j) {
            const QRectF &above = es[j]->geometry;
            const double push = shift[size_t(j)] + qMax(0.0, grown[size_t(j)]);
            if (push > 0 && above.bottom() <= g.top() + 0.01 && above.left() < g.right() && g.left() < above.right())
                dy = qMax(dy, push);
        }
        shift[size_t(i)] = dy;
        if (dy > 0) fit.shifts.insert(es[i], dy);
        // A shape stretching with the band has no room of its own under it.
        auto *shape = qobject_cast<ReportShape *>(es[i]);
        if (shape && shape->stretchWithBand) continue;
        declaredBottom = qMax(declaredBottom, g.bottom());
        bottom = qMax(bottom, g.bottom() + qMax(0.0, grown[size_t(i)]) + dy);
    }
    if (bottom > declaredBottom + 0.01) fit.height = qMax(b.height, bottom + qMax(0.0, b.height - declaredBottom));
    return fit;
}

} // namespace

// Walks the bands and the data once, placing each printed band below the previous one, and hands
// each page on as soon as it is finished.
class Layouter {
public:
    Layouter(Report &report, const std::function<void(Page &&)> &sink) : r(report), sink(sink) {
        for (Band *b : r.m_bands) {
            if (auto *g = qobject_cast<GroupBand *>(b))
                groups << g;
            else if (auto *s = qobject_cast<SubDetailBand *>(b))
                subDetails << s;
        }
        sums = r.findChildren<ReportSum *>(); // also those of footers and child bands
        const QMarginsF m = r.page.marginsMm * kUnitsPerMm;
        const QSizeF size = r.page.sizeMm() * kUnitsPerMm;
        left = m.left();
        width = size.width() - m.left() - m.right();
        top = m.top();
        pageBottom = size.height() - m.bottom();
        pageFooter = enabled(r.band(BandType::PageFooter));
        bodyBottom = pageBottom - (pageFooter ? pageFooter->height : 0);
        pageHeader = enabled(r.band(BandType::PageHeader));
        columnHeader = enabled(r.band(BandType::ColumnHeader));
    }

    int run() {
        r.m_pageNumber = 0;
        r.m_lastPage = false;
        r.m_detailCount = 0;
        lastBody.reset();
        r.m_now = r.m_fixedNow.isValid() ? r.m_fixedNow : QDateTime::currentDateTime();
        for (ReportSum *s : sums)
            s->reset();
        bool printReport = true;
        if (r.beforePrint) r.beforePrint(printReport);
        if (!printReport) return 0;

        startPage();
        printBand(r.band(BandType::Title), false);
        details();
        // The summary never stands alone under the column titles: when it breaks, the last row
        // goes with it, unless that row already opens its page.
        if (lastBody && lastBody->pageHadBody) kept = lastBody;
        printBand(r.band(BandType::Summary), true);
        r.m_lastPage = true;
        endPage();
        sink(std::move(current));
        return r.m_pageNumber;
    }

private:
    static Band *enabled(Band *b) { return b && b->enabled ? b : nullptr; }

    void startPage() {
        if (r.m_pageNumber > 0) sink(std::move(current));
        current = Page();
        ++r.m_pageNumber;
        y = top;
        pageHasBody = false;
        needColumnHeader = columnHeader != nullptr;
        if (pageHeader && (r.m_pageNumber > 1 || r.firstPageHeader)) printBand(pageHeader, false);
    }

    void endPage() {
        if (!pageFooter || (r.m_lastPage && !r.lastPageFooter)) return;
        bool print = true;
        if (pageFooter->beforePrint) pageFooter->beforePrint(print);
        if (!print) return;
        const double h = measure(pageFooter);
        place(pageFooter, pageBottom - h, h);
        if (pageFooter->afterPrint) pageFooter->afterPrint();
        resetSums(pageFooter); // page totals
    }

    double measure(Band *b) {
        BandFit fit = fitBand(*b, [this](ReportElement *e) { return e->neededBottom(r); });
        shifts = std::move(fit.shifts);
        return fit.height;
    }

    void place(Band *b, double at, double h) {
        QList<PageItem> &items = current.items;
        for (ReportElement *e : b->elements()) {
            if (!e->enabled) continue;
            const double dy = shifts.value(e);
            e->place(r, QPointF(left, at + dy), h - b->height - dy, items);
        }
        auto rule = [&](double ry) {
            PageItem line;
            line.kind = PageItem::Kind::Line;
            line.rect = QRectF(QPointF(left, ry), QPointF(left + width, ry));
            items << line;
        };
        if (b->frameTop) rule(at);
        if (b->frameBottom) rule(at + h);
    }

    // After a band's turn, printed or not, so a refused group footer still restarts its totals.
    void resetSums(Band *b) {
        for (ReportSum *s : sums) {
            if (s->resetAfterPrint && s->band() == b) s->reset();
        }
    }

    // Body bands bring the column header onto a page before them; the title comes before it.
    bool printBand(Band *b, bool body) {
        if (!b) return false;
        const bool printed = tryPrint(b, body);
        resetSums(b);
        return printed;
    }

    bool tryPrint(Band *b, bool body) {
        if (!b->enabled) return false;
        bool print = true;
        if (b->beforePrint) b->beforePrint(print);
        if (!print) return false;
        const bool header = b == pageHeader || b == columnHeader;
        if (body && needColumnHeader) printColumnHeader();
        const double h = measure(b);
        const double linked = b->linkBand && b->linkBand->enabled ? b->linkBand->height : 0;
        // Bands kept with this one break with it, unless they open the page themselves.
        const bool bodyAbove = kept ? kept->pageHadBody : pageHasBody;
        if (!header && bodyAbove && (b->forceNewPage || y + h + linked > bodyBottom)) newPage(body);
        if (b->keepWithNext && b != pageHeader) {
            if (!kept) kept = Kept{int(current.items.size()), y, pageHasBody, false};
            kept->columnHeader = kept->columnHeader || b == columnHeader;
        } else {
            if (body) lastBody = kept ? *kept : Kept{int(current.items.size()), y, pageHasBody, false};
            kept.reset();
        }
        place(b, y, h);
        y += h;
        if (!header) pageHasBody = true;
        if (b->afterPrint) b->afterPrint();
        if (b->childBand) printBand(b->childBand, body);
        return true;
    }

    // Ends the page and starts the next one, carrying over what the bands kept with the coming one
    // placed at its foot.
    void newPage(bool body) {
        QList<PageItem> carried;
        double from = y;
        bool carriesColumnHeader = false;
        if (kept) {
            QList<PageItem> &items = current.items;
            carried = items.mid(kept->firstItem);
            items.resize(kept->firstItem);
            from = kept->top;
            carriesColumnHeader = kept->columnHeader;
            kept.reset();
        }
        const double carriedHeight = y - from;
        endPage();
        startPage();
        if (carriesColumnHeader)
            needColumnHeader = false;
        else if (body && needColumnHeader)
            printColumnHeader();
        for (PageItem &item : carried) {
            item.rect.translate(0, y - from);
            current.items << item;
        }
        y += carriedHeight;
    }

    void printColumnHeader() {
        needColumnHeader = false;
        printBand(columnHeader, false);
    }

    QVariantList keysAt(int row) const {
        QVariantList k;
        for (GroupBand *g : groups)
            k << g->keyAt(row);
        return k;
    }

    // One pass over the rows: the next row's group keys are read without moving to it, so that
    // footers print while their group's last row is still current.
    void details() {
        DataSource *ds = r.dataSource;
        if (!ds) {
            detailRecord(nullptr);
            return;
        }
        int breakLevel = 0; // groups from this level on start with the current row
        QVariantList keys = keysAt(0);
        for (int i = 0; ds->hasRow(i); ++i) {
            ds->goToRow(i);
            for (int g = breakLevel; g < groups.size(); ++g) {
                groups[g]->m_detailCount = 0;
                printBand(groups[g], true);
            }
            detailRecord(ds);
            breakLevel = int(groups.size());
            if (!groups.isEmpty()) {
                breakLevel = 0;
                if (ds->hasRow(i + 1)) {
                    const QVariantList next = keysAt(i + 1);
                    breakLevel = int(groups.size());
                    for (int g = 0; g < groups.size(); ++g) {
                        if (keys[g] != next[g]) {
                            breakLevel = g;
                            break;
                        }
                    }
                    keys = next;
                }
            }
            for (int g = int(groups.size()) - 1; g >= breakLevel; --g)
                printBand(groups[g]->footerBand, true);
        }
    }

    // The rows of a sub-detail under the current record: all of its own dataset, or, when it holds
    // the lines of every record, the run of rows from where the previous record's ended whose link
    // equals the record's key.
    std::pair<int, int> subRows(SubDetailBand *sd, DataSource *ds) {
        DataSource *sub = sd->dataSource;
        if (!sub) return {0, 0};
        if (sd->masterField.isEmpty() || !ds) {
            int n = 0;
            while (sub->hasRow(n))
                ++n;
            return {0, n};
        }
        int &from = subNext[sd];
        const QVariant key = ds->value(sd->masterField);
        int to = from;
        while (sub->hasRow(to) && sub->valueAt(to, sd->detailField) == key)
            ++to;
        const std::pair<int, int> run{from, to};
        from = to;
        return run;
    }

    void detailRecord(DataSource *ds) {
        ++r.m_detailCount;
        for (GroupBand *g : groups)
            ++g->m_detailCount;
        if (printBand(r.band(BandType::Detail), true)) accumulate(ds);
        for (SubDetailBand *sd : subDetails) {
            DataSource *sub = sd->dataSource;
            const auto [from, to] = subRows(sd, ds);
            if (from == to) {
                if (sd->printIfEmpty) {
                    if (sub) sub->goToRow(-1);
                    printBand(sd, true);
                }
                continue;
            }
            printBand(sd->headerBand, true);
            for (int j = from; j < to; ++j) {
                sub->goToRow(j);
                if (printBand(sd, true)) accumulate(sub);
            }
            printBand(sd->footerBand, true);
        }
    }

    void accumulate(DataSource *ds) {
        if (!ds) return;
        for (ReportSum *s : sums) {
            if (s->dataSource == ds) s->accumulate();
        }
    }

    Report &r;
    const std::function<void(Page &&)> &sink;
    Page current;
    std::map<SubDetailBand *, int> subNext; // the first line not yet printed
    QList<GroupBand *> groups;
    QList<SubDetailBand *> subDetails;
    QList<ReportSum *> sums;
    QHash<ReportElement *, double> shifts; // of the band measured last
    Band *pageHeader = nullptr;
    Band *columnHeader = nullptr;
    Band *pageFooter = nullptr;
    double left = 0, width = 0, top = 0, pageBottom = 0, bodyBottom = 0;
    double y = 0;
    bool pageHasBody = false;
    bool needColumnHeader = false;
    // The run of bands kept with the next one: where it starts on the page.
    struct Kept {
        int firstItem;
        double top;
        bool pageHadBody, columnHeader;
    };
    std::optional<Kept> kept;
    std::optional<Kept> lastBody; // where the last body band, with the bands kept with it, starts
};

namespace {

QList<Report *> &liveReports() {
    static QList<Report *> reports;
    return reports;
}

QString bandName(const Band *b) {
    static const char *const names[] = {"title", "page header", "column header", "group header", "detail",
                                        "sub-detail", "child", "group footer", "summary", "page footer"};
    const QString name = names[int(b->type())];
    return b->objectName().isEmpty() ? name : name + " " + b->objectName();
}

QString elementName(const ReportText *t) {
    if (!t->objectName().isEmpty()) return t->objectName();
    if (auto *f = qobject_cast<const ReportDBText *>(t)) return f->dataField;
    if (auto *l = qobject_cast<const ReportLabel *>(t)) return '"' + l->caption + '"';
    if (auto *s = qobject_cast<const ReportSum *>(t)) return "sum of " + s->fields.join('+');
    if (auto *d = qobject_cast<const ReportSysData *>(t)) return d->prefix + "<system data>";
    return QStringLiteral("text");
}

} // namespace

Report::Report(QObject *parent) : QObject(parent) {
    liveReports() << this;
}

Report::~Report() {
    liveReports().removeOne(this);
}

QList<Report *> Report::all() {
    return liveReports();
}

namespace {

// Where a text's characters stand in its box: the room over the capitals does not count, so a rule
// at the top of a band may stand right over its first line; one at its foot may not.
QRectF inkZone(const ReportText *t, const QRectF &box) {
    const QFontMetricsF fm(t->font, layoutDevice());
    return box.adjusted(0, qMax(0.0, fm.ascent() - fm.capHeight()), 0, 0);
}

struct Rule {
    QLineF line;
    QString name;
};

bool meets(const QRectF &zone, const QLineF &l) {
    if (qFuzzyCompare(l.y1(), l.y2())) {
        const double across = qMin(qMax(l.x1(), l.x2()), zone.right()) - qMax(qMin(l.x1(), l.x2()), zone.left());
        return across >= 0.5 && l.y1() >= zone.top() - 0.01 && l.y1() <= zone.bottom() + 0.01;
    }
    const double along = qMin(qMax(l.y1(), l.y2()), zone.bottom()) - qMax(qMin(l.y1(), l.y2()), zone.top());
    return along >= 0.5 && l.x1() > zone.left() + 0.5 && l.x1() < zone.right() - 0.5;
}

// Texts on one line stand at least this far apart, so that two values never read as one.
constexpr double kTextGap = 3;

// How far across its box a text's characters may reach, left and right: a caption as measured, a
// value (or a caption set at print time) anywhere in its box, as a long one fills it.
QPair<double, double> inkSpan(const ReportText *t, const QRectF &box) {
    auto *l = qobject_cast<const ReportLabel *>(t);
    if (!l || l->caption.isEmpty()) return {box.left(), box.right()};
    const QFontMetricsF fm(t->font, layoutDevice());
    double w = 0;
    for (const QString &line : l->caption.split('\n'))
        w = qMax(w, fm.horizontalAdvance(line));
    w = qMin(w, box.width());
    if (t->alignment & Qt::AlignRight) return {box.right() - w, box.right()};
    if (t->alignment & Qt::AlignHCenter) return {box.center().x() - w / 2, box.center().x() + w / 2};
    return {box.left(), box.left() + w};
}

} // namespace

QStringList Report::layoutFaults() const {
    QStringList faults;
    const QString name = objectName().isEmpty() ? QStringLiteral("report") : objectName();
    const double width = (page.sizeMm().width() - page.marginsMm.left() - page.marginsMm.right()) * kUnitsPerMm;
    for (const Band *b : findChildren<Band *>(Qt::FindDirectChildrenOnly)) {
        // Measured as printed with its fixed captions: a heading that wraps grows the band.
        const auto need = [this](ReportElement *e) {
            return qobject_cast<ReportLabel *>(e) ? e->neededBottom(*this) : e->geometry.bottom();
        };
        const BandFit fit = fitBand(*b, need);
        QList<QPair<ReportText *, QRectF>> texts;
        QList<Rule> rules;
        if (b->frameTop) rules << Rule{QLineF(0, 0, width, 0), QStringLiteral("the rule over the band")};
        if (b->frameBottom)
            rules << Rule{QLineF(0, fit.height, width, fit.height), QStringLiteral("the rule under the band")};
        for (ReportElement *e : b->elements()) {
            if (!e->enabled) continue;
            const QRectF g = e->geometry.translated(0, fit.shifts.value(e));
            if (auto *t = qobject_cast<ReportText *>(e)) {
                const double h = t->autoStretch ? need(e) - e->geometry.top() : g.height();
                texts << qMakePair(t, QRectF(g.topLeft(), QSizeF(g.width(), h)));
            } else if (auto *s = qobject_cast<ReportShape *>(e)) {
                const QString shape = s->objectName().isEmpty() ? QStringLiteral("a line") : s->objectName();
                if (s->shape == ReportShape::Shape::HorLine)
                    rules << Rule{QLineF(g.left(), g.center().y(), g.right(), g.center().y()), shape};
                else if (s->shape == ReportShape::Shape::VertLine)
                    rules << Rule{QLineF(g.center().x(), g.top(), g.center().x(),
                                         s->stretchWithBand ? fit.height : g.bottom()),
                                  shape};
            }
        }
        for (qsizetype i = 0; i < texts.size(); ++i) {
            const auto &[t, r] = texts[i];
            if (r.left() < -0.5 || r.right() > width + 0.5)
                faults << QStringLiteral("%1, %2: %3 reaches past the printable width %4")
                              .arg(name, bandName(b), elementName(t))
                              .arg(width, 0, 'f', 1);
            for (const Rule &rule : rules)
                if (meets(inkZone(t, r), rule.line))
                    faults << QStringLiteral("%1, %2: %3 meets %4").arg(name, bandName(b), elementName(t), rule.name);
            for (qsizetype j = i + 1; j < texts.size(); ++j) {
                const auto &[u, q] = texts[j];
                const QRectF both = r.intersected(q);
                if (both.width() >= 0.5 && both.height() >= 0.5) {
                    faults << QStringLiteral("%1, %2: %3 meets %4").arg(name, bandName(b), elementName(t), elementName(u));
                } else if (qMin(r.bottom(), q.bottom()) - qMax(r.top(), q.top()) >= 0.5) {
                    const bool tFirst = r.left() < q.left();
                    const auto left = tFirst ? inkSpan(t, r) : inkSpan(u, q);
                    const auto right = tFirst ? inkSpan(u, q) : inkSpan(t, r);
                    if (right.first - left.second < kTextGap)
                        faults << QStringLiteral("%1, %2: %3 runs into %4")
                                      .arg(name, bandName(b), elementName(tFirst ? t : u), elementName(tFirst ? u : t));
                }
            }
        }
    }
    return faults;
}

Band *Report::addBand(BandType type, double height) {
    auto *b = new Band(this, type, height);
    m_bands << b;
    return b;
}

Band *Report::addChildBand(Band *parent, double height) {
    auto *b = new Band(this, BandType::Child, height);
    parent->childBand = b;
    return b;
}

GroupBand *Report::addGroup(const QString &expression, double headerHeight, double footerHeight) {
    auto *g = new GroupBand(this, expression, headerHeight);
    m_bands << g;
    if (footerHeight > 0) g->footerBand = new Band(this, BandType::GroupFooter, footerHeight);
    return g;
}

SubDetailBand *Report::addSubDetail(DataSource *dataSource, double height) {
    auto *s = new SubDetailBand(this, dataSource, height);
    m_bands << s;
    return s;
}

Band *Report::band(BandType type) const {
    for (Band *b : m_bands) {
        if (b->type() == type) return b;
    }
    return nullptr;
}

int Report::layout(const std::function<void(Page &&)> &sink) {
    return Layouter(*this, sink).run();
}

ReportPages Report::prepare() {
    ReportPages pages;
    pages.setup = page;
    layout([&](Page &&p) { pages.pages << std::move(p); });
    return pages;
}

PageStore Report::store() {
    PageStore pages(page);
    layout([&](Page &&p) { pages.append(p); });
    return pages;
}

bool Report::printPages(const PageStore &pages, QPrinter &printer) {
    const bool ownRange = printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0;
    const int first = ownRange ? printer.fromPage() : firstPage;
    const int last = ownRange ? printer.toPage() : lastPage;
    const int n = printer.copyCount() > 1 ? printer.copyCount() : copies;
    if (!pages.print(printer, first, last, n)) return false;
    if (afterPrint) afterPrint();
    return true;
}

bool Report::print(QPrinter &printer) {
    return printPages(store(), printer);
}

bool Report::print() {
    QPrinter printer(QPrinter::HighResolution);
    return print(printer);
}

bool Report::exportPdf(const QString &path) {
    QPdfWriter writer(path);
    writer.setResolution(600);
    writer.setPageLayout(page.pageLayout());
    QPainter painter;
    if (!painter.begin(&writer)) return false;
    bool first = true;
    layout([&](Page &&p) {
        if (!first) writer.newPage();
        first = false;
        paintPage(painter, p);
    });
    return painter.end();
}

ReportPreview *Report::preview(QWidget *parent) {
    auto *p = new ReportPreview(this, store(), parent);
    p->setAttribute(Qt::WA_DeleteOnClose);
    p->show();
    return p;
}

void Report::previewModal(QWidget *parent) {
    ReportPreview p(this, store(), parent);
    p.exec();
}

} // namespace kalvora::report
