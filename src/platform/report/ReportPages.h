#pragma once

#include <QFont>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>

class QPainter;
class QPrinter;
class QTemporaryFile;

namespace kalvora::report {

// Report geometry is in units of 1/96 inch, the units the layouts were designed in.
constexpr double kUnitsPerMm = 96.0 / 25.4;

enum class Paper { Default, A4, A4Small, Letter, Folio, A3, Custom };

struct PageSetup {
    Paper paper = Paper::A4;
    QSizeF customSizeMm; // width x length for Paper::Custom
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF marginsMm{10, 10, 10, 10}; // left, top, right, bottom

    QSizeF paperSizeMm() const; // as held, before orientation
    QSizeF sizeMm() const;      // as the page stands
    QPageLayout pageLayout() const;
};

// Text is measured at the layout's own resolution, whatever device the pages go to later.
QPaintDevice *layoutDevice();

struct PageItem {
    enum class Kind { Text, Line, Rect, Image, Bars };
    Kind kind = Kind::Text;
    QRectF rect; // page units; a line runs from topLeft to bottomRight
    QString text;
    QFont font;
    int flags = 0; // Qt alignment and word-wrap flags
    double penWidth = 1;
    QImage image;
    QList<QRectF> bars; // page units, clipped to rect when painted
};

struct Page {
    QList<PageItem> items;
};

// Paints one laid-out page; the painter's device sets the scale.
void paintPage(QPainter &painter, const Page &page);

struct ReportPages {
    PageSetup setup;
    QList<Page> pages;

    QSizeF pageSize() const; // page units

    // One line per item, for tests and for looking at a layout without printing it.
    QString toText() const;
    // Text items whose printed text would meet another's or be struck through by a line or a box's
    // edge, one line per pair; empty when none.
    QStringList overlaps() const;
    void paintPage(QPainter &painter, int index) const;
    bool writePdf(const QString &path) const;
};

// Laid-out pages kept in a temporary file, so that a report of any length is previewed and printed
// with one page in memory at a time.
class PageStore {
public:
    explicit PageStore(const PageSetup &setup);
    PageStore(PageStore &&) noexcept;
    ~PageStore();

    PageSetup setup;
    QSizeF pageSize() const; // page units

    void append(const Page &page);
    int count() const { return int(m_offsets.size()); }
    Page page(int index) const;
    ReportPages all() const; // every page at once, for tests
    // Paints pages first..last (1-based, 0 = to the end) the given number of times.
    bool print(QPrinter &printer, int first, int last, int copies) const;

private:
    std::unique_ptr<QTemporaryFile> m_file;
    QList<qint64> m_offsets;
};

} // namespace kalvora::report
