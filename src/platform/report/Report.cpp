#include "platform/report/Report.h"

#include "platform/report/DataSource.h"
#include "platform/report/ReportElements.h"
#include "platform/report/ReportPreview.h"

#include <QPrinter>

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

QVariant GroupBand::key() const {
    if (groupKey) return groupKey();
    const DataSource *ds = report()->dataSource;
    return ds ? ds->value(expression) : QVariant();
}

SubDetailBand::SubDetailBand(Report *report, DataSource *dataSource, double height)
    : Band(report, BandType::SubDetail, height), dataSource(dataSource) {}

// Walks the bands and the data once, placing each printed band below the previous one.
class Layouter {
public:
    explicit Layouter(Report &report) : r(report) {
        out.setup = r.page;
        for (Band *b : r.m_bands) {
            if (auto *g = qobject_cast<GroupBand *>(b))
                groups << g;
            else if (auto *s = qobject_cast<SubDetailBand *>(b))
                subDetails << s;
        }
        sums = r.findChildren<ReportSum *>(); // also those of footers and child bands
        const QMarginsF m = r.page.marginsMm * kUnitsPerMm;
        const QSizeF size = out.pageSize();
        left = m.left();
        width = size.width() - m.left() - m.right();
        top = m.top();
        pageBottom = size.height() - m.bottom();
        pageFooter = enabled(r.band(BandType::PageFooter));
        bodyBottom = pageBottom - (pageFooter ? pageFooter->height : 0);
        pageHeader = enabled(r.band(BandType::PageHeader));
        columnHeader = enabled(r.band(BandType::ColumnHeader));
    }

    ReportPages run() {
        r.m_pageNumber = 0;
        r.m_lastPage = false;
        r.m_detailCount = 0;
        r.m_now = r.m_fixedNow.isValid() ? r.m_fixedNow : QDateTime::currentDateTime();
        for (ReportSum *s : sums)
            s->value = db::Decimal();
        bool printReport = true;
        if (r.beforePrint) r.beforePrint(printReport);
        if (!printReport) return out;

        startPage();
        printBand(r.band(BandType::Title), false);
        details();
        printBand(r.band(BandType::Summary), true);
        r.m_lastPage = true;
        endPage();
        return out;
    }

private:
    static Band *enabled(Band *b) { return b && b->enabled ? b : nullptr; }

    void startPage() {
        ++r.m_pageNumber;
        out.pages << Page();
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
        double h = b->height;
        for (ReportElement *e : b->elements()) {
            if (e->enabled) h = qMax(h, e->neededBottom(r));
        }
        return h;
    }

    void place(Band *b, double at, double h) {
        QList<PageItem> &items = out.pages.last().items;
        const QPointF origin(left, at);
        for (ReportElement *e : b->elements()) {
            if (e->enabled) e->place(r, origin, h - b->height, items);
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
            if (s->resetAfterPrint && s->band() == b) s->value = db::Decimal();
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
            if (!kept) kept = Kept{int(out.pages.last().items.size()), y, pageHasBody, false};
            kept->columnHeader = kept->columnHeader || b == columnHeader;
        } else {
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
            QList<PageItem> &items = out.pages.last().items;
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
            out.pages.last().items << item;
        }
        y += carriedHeight;
    }

    void printColumnHeader() {
        needColumnHeader = false;
        printBand(columnHeader, false);
    }

    QVariantList keys() const {
        QVariantList k;
        for (GroupBand *g : groups)
            k << g->key();
        return k;
    }

    void details() {
        DataSource *ds = r.dataSource;
        if (!ds) {
            detailRecord(nullptr);
            return;
        }
        const int n = ds->rowCount();
        int breakLevel = 0; // groups from this level on start with the current row
        for (int i = 0; i < n; ++i) {
            ds->goToRow(i);
            for (int g = breakLevel; g < groups.size(); ++g) {
                groups[g]->m_detailCount = 0;
                printBand(groups[g], true);
            }
            detailRecord(ds);
            // Look at the next row to close the groups it does not belong to while this row is current.
            breakLevel = int(groups.size());
            if (!groups.isEmpty()) {
                const QVariantList current = keys();
                if (i + 1 < n) {
                    ds->goToRow(i + 1);
                    const QVariantList next = keys();
                    ds->goToRow(i);
                    for (int g = 0; g < groups.size(); ++g) {
                        if (current[g] != next[g]) {
                            breakLevel = g;
                            break;
                        }
                    }
                } else {
                    breakLevel = 0;
                }
            }
            for (int g = int(groups.size()) - 1; g >= breakLevel; --g)
                printBand(groups[g]->footerBand, true);
        }
    }

    void detailRecord(DataSource *ds) {
        ++r.m_detailCount;
        for (GroupBand *g : groups)
            ++g->m_detailCount;
        if (printBand(r.band(BandType::Detail), true)) accumulate(ds);
        for (SubDetailBand *sd : subDetails) {
            DataSource *sub = sd->dataSource;
            const int rows = sub ? sub->rowCount() : 0;
            if (rows == 0) {
                if (sd->printIfEmpty) {
                    if (sub) sub->goToRow(0);
                    printBand(sd, true);
                }
                continue;
            }
            printBand(sd->headerBand, true);
            for (int j = 0; j < rows; ++j) {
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
    ReportPages out;
    QList<GroupBand *> groups;
    QList<SubDetailBand *> subDetails;
    QList<ReportSum *> sums;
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
};

Report::Report(QObject *parent) : QObject(parent) {}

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

ReportPages Report::prepare() {
    return Layouter(*this).run();
}

bool Report::printPages(const ReportPages &pages, QPrinter &printer) {
    const bool ownRange = printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0;
    const int first = ownRange ? printer.fromPage() : firstPage;
    const int last = ownRange ? printer.toPage() : lastPage;
    const int n = printer.copyCount() > 1 ? printer.copyCount() : copies;
    if (!pages.print(printer, first, last, n)) return false;
    if (afterPrint) afterPrint();
    return true;
}

bool Report::print(QPrinter &printer) {
    return printPages(prepare(), printer);
}

bool Report::print() {
    QPrinter printer(QPrinter::HighResolution);
    return print(printer);
}

bool Report::exportPdf(const QString &path) {
    return prepare().writePdf(path);
}

ReportPreview *Report::preview(QWidget *parent) {
    auto *p = new ReportPreview(this, prepare(), parent);
    p->setAttribute(Qt::WA_DeleteOnClose);
    p->show();
    return p;
}

void Report::previewModal(QWidget *parent) {
    ReportPreview p(this, prepare(), parent);
    p.exec();
}

} // namespace kalvora::report
