/*
 * Takes laid-out pages to their outputs: a text dump, layout checks, a PDF or a printer. Pages are
 * held either in memory or in a temporary file that is read back one page at a time. PDF and print
 * share one painting routine, which scales report units to the device's resolution. Measuring goes
 * through a fixed 96 dpi device instead, so the checks give line breaks and sizes that do not
 * depend on the output device. In the file store the writing and reading of an item must keep the
 * same field order.
 */
#include "platform/report/ReportPages.h"
#include "platform/report/PageChecks.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>
#include <QDataStream>

#include <algorithm>

namespace kalvora::report {

namespace {

// One decimal and a point whatever the locale, so dumps from different machines can be compared.
QString num(double v) {
    return QString::number(v, 'f', 1);
}

QString box(const QRectF &r) {
    return num(r.x()) + ',' + num(r.y()) + ' ' + num(r.width()) + 'x' + num(r.height());
}

// Vertical flags are not shown, and flags without a horizontal alignment read as "left".
QString alignName(int flags) {
    if (flags & Qt::AlignRight) return QStringLiteral("right");
    if (flags & Qt::AlignHCenter) return QStringLiteral("center");
    if (flags & Qt::AlignJustify) return QStringLiteral("justify");
    return QStringLiteral("left");
}

// Point sizes are converted by the device's resolution before the world transform applies, which
// already scales report units to device units: undo the first so text is not scaled twice.
QFont deviceFont(const QFont &f, const QPaintDevice *device) {
    QFont d = f;
    // At 600 dpi a 10 pt font is set to 10 * 96 / 600 = 1.6 pt, and the painter's scale of 6.25
    // brings it back to 10 pt on paper. A font sized in pixels has no positive point size and is
    // left to the scale alone.
    if (f.pointSizeF() > 0) d.setPointSizeF(f.pointSizeF() * 96.0 / device->logicalDpiY());
    return d;
}

// Where an item's text prints: its lines as measured, cut to the box unless it is drawn unclipped.
QRectF ink(const PageItem &i) {
    const QFontMetricsF fm(i.font, layoutDevice());
    // The flags are applied while measuring, so the rectangle lies where the alignment puts the
    // text: for right-aligned text at the box's right side.
    const QRectF r = fm.boundingRect(i.rect, i.flags, i.text);
    return i.flags & Qt::TextDontClip ? r : r.intersected(i.rect);
}

// A rule that runs through a text's glyphs, not along their edge: a box drawn around the text or a
// line under it touches its ink by less than this.
bool strikes(const QLineF &rule, const QRectF &text) {
    constexpr double edge = 2;
    // Text from y 100 to 116 keeps 102 to 114: a rule at 108 strikes it, an underline at 115 does
    // not. Text no more than 4 units high or wide has no inside left and is never struck.
    const QRectF inner = text.adjusted(edge, edge, -edge, -edge);
    if (inner.isEmpty()) return false;
    // Horizontal and vertical rules are tested, with a small tolerance for rounding; a slanted one
    // falls through to false. The rule must also reach into the text along its own direction, not
    // just share its height or column.
    if (qAbs(rule.dy()) < 0.01)
        return rule.y1() > inner.top() && rule.y1() < inner.bottom() &&
               qMin(rule.x1(), rule.x2()) < inner.right() && qMax(rule.x1(), rule.x2()) > inner.left();
    if (qAbs(rule.dx()) < 0.01)
        return rule.x1() > inner.left() && rule.x1() < inner.right() &&
               qMin(rule.y1(), rule.y2()) < inner.bottom() && qMax(rule.y1(), rule.y2()) > inner.top();
    return false;
}

} // namespace

// One pixel is enough, since the image is used for its resolution and not drawn on. 96 dpi rounds
// to 3780 dots per metre, which Qt reads back as 96. The image is static and shared, so callers
// must not delete the pointer.
QPaintDevice *layoutDevice() {
    static QImage image = [] {
        QImage i(1, 1, QImage::Format_Mono);
        i.setDotsPerMeterX(qRound(96 / 0.0254));
        i.setDotsPerMeterY(qRound(96 / 0.0254));
        return i;
    }();
    return &image;
}

QSizeF PageSetup::paperSizeMm() const {
    switch (paper) {
    case Paper::Default: {
        // The size depends on the machine's default printer; with none, or one without a valid
        // page size, A4 is used.
        const QPageSize s = QPrinterInfo::defaultPrinter().defaultPageSize();
        return s.isValid() ? s.size(QPageSize::Millimeter) : QSizeF(210, 297);
    }
    case Paper::A4:
    case Paper::A4Small:
        return {210, 297};
    case Paper::Letter:
        return {215.9, 279.4};
    case Paper::Folio:
        return {215.9, 330.2};
    case Paper::A3:
        return {297, 420};
    case Paper::Custom:
        // Handed on unchecked, so customSizeMm must be filled in when this paper is chosen.
        return customSizeMm;
    }
    return {210, 297};
}

QSizeF PageSetup::sizeMm() const {
    const QSizeF s = paperSizeMm();
    // A4 becomes 297 x 210 in landscape. A custom size is swapped in the same way, so a 210 x 140
    // slip that should stand wide must be set as portrait.
    return orientation == QPageLayout::Landscape ? s.transposed() : s;
}

// sizeMm() has already applied the orientation, so the layout is always marked portrait to avoid a
// second swap. ExactMatch keeps Qt from replacing the size by a standard one close to it.
QPageLayout PageSetup::pageLayout() const {
    // The page is given as it stands (a 210 x 140 mm slip is "portrait" though wider than long),
    // and the device paints from the paper's corner: the report places its own margins.
    return QPageLayout(QPageSize(sizeMm(), QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                       QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QSizeF ReportPages::pageSize() const {
    // A4 comes to about 793.7 x 1122.5 units.
    return setup.sizeMm() * kUnitsPerMm;
}

QString ReportPages::toText() const {
    QString out;
    const QSizeF mm = setup.sizeMm();
    for (int p = 0; p < pages.size(); ++p) {
        out += QStringLiteral("page %1 of %2 (%3 x %4 mm)\n")
                   .arg(p + 1)
                   .arg(pages.size())
                   .arg(num(mm.width()), num(mm.height()));
        for (const PageItem &i : pages[p].items) {
            switch (i.kind) {
            case PageItem::Kind::Text:
                // The strings go into one arg() call, which replaces all places in a single pass.
                // With chained calls, a "%1" inside the printed text would itself be taken for a
                // placeholder.
                out += QStringLiteral("  text %1 %2%3%4 \"%5\"\n")
                           .arg(box(i.rect), alignName(i.flags),
                                i.flags & Qt::TextWordWrap ? QStringLiteral(" wrap") : QString(),
                                i.font.bold() ? QStringLiteral(" bold") : QString(), i.text);
                break;
            case PageItem::Kind::Line:
                out += QStringLiteral("  line %1,%2 %3,%4\n")
                           .arg(num(i.rect.left()), num(i.rect.top()), num(i.rect.right()),
                                num(i.rect.bottom()));
                break;
            case PageItem::Kind::Rect:
                out += QStringLiteral("  rect %1\n").arg(box(i.rect));
                break;
            case PageItem::Kind::Image:
                // The box is in page units and the second size in pixels, so a scaled picture
                // shows up as a difference between the two.
                out += QStringLiteral("  image %1 %2x%3\n")
                           .arg(box(i.rect))
                           .arg(i.image.width())
                           .arg(i.image.height());
                break;
            case PageItem::Kind::Bars: {
                // Starting at the item's left edge gives a sensible value when there are no bars.
                double right = i.rect.left();
                for (const QRectF &b : i.bars)
                    right = qMax(right, b.right());
                out += QStringLiteral("  bars %1 %2 bars to x %3\n")
                           .arg(box(i.rect))
                           .arg(i.bars.size())
                           .arg(num(right));
                break;
            }
            }
        }
    }
    return out;
}

// Works page by page in two passes: the first gathers the printed text areas and all rules, the
// second compares them. A rule is therefore found whether it comes before or after the text in the
// item list.
QStringList ReportPages::overlaps() const {
    QStringList found;
    for (int p = 0; p < pages.size(); ++p) {
        // Points into the page's own items, which do not change while this runs.
        std::vector<std::pair<QRectF, const PageItem *>> texts;
        std::vector<QLineF> rules; // lines, and the edges of boxes
        for (const PageItem &i : pages[p].items) {
            if (i.kind == PageItem::Kind::Line) rules.emplace_back(i.rect.topLeft(), i.rect.bottomRight());
            if (i.kind == PageItem::Kind::Rect)
                rules.insert(rules.end(), {QLineF(i.rect.topLeft(), i.rect.topRight()),
                                           QLineF(i.rect.bottomLeft(), i.rect.bottomRight()),
                                           QLineF(i.rect.topLeft(), i.rect.bottomLeft()),
                                           QLineF(i.rect.topRight(), i.rect.bottomRight())});
            if (i.kind != PageItem::Kind::Text || i.text.isEmpty()) continue;
            const QRectF r = ink(i);
            if (r.width() > 0 && r.height() > 0) texts.emplace_back(r, &i);
        }
        // Sorting by top edge lets the inner loop stop early: for a text from 100 to 116, the
        // first text starting at 116 or below ends the search, as all later ones start no higher.
        // Looking only forward also reports each pair once.
        std::sort(texts.begin(), texts.end(), [](const auto &a, const auto &b) { return a.first.top() < b.first.top(); });
        for (size_t a = 0; a < texts.size(); ++a) {
            for (size_t b = a + 1; b < texts.size() && texts[b].first.top() < texts[a].first.bottom(); ++b) {
                // Glyph boxes of neighbouring lines may touch by a fraction of a unit.
                const QRectF both = texts[a].first.intersected(texts[b].first);
                // Texts side by side have an empty intersection and are passed over here too.
                if (both.width() < 0.5 || both.height() < 0.5) continue;
                found << QStringLiteral("page %1: \"%2\" %3 meets \"%4\" %5")
                             .arg(p + 1)
                             .arg(texts[a].second->text, box(texts[a].second->rect), texts[b].second->text,
                                  box(texts[b].second->rect));
            }
            for (const QLineF &rule : rules)
                if (strikes(rule, texts[a].first))
                    found << QStringLiteral("page %1: \"%2\" %3 is struck through by the line %4,%5 %6,%7")
                                 .arg(p + 1)
                                 .arg(texts[a].second->text, box(texts[a].second->rect), num(rule.x1()),
                                      num(rule.y1()), num(rule.x2()), num(rule.y2()));
        }
    }
    return found;
}

// Finds texts whose box is too small by measuring them again with the font and flags they are
// painted with. An empty list means none was found.
QStringList cutTexts(const ReportPages &printed) {
    QStringList found;
    for (int p = 0; p < printed.pages.size(); ++p)
        for (const PageItem &i : printed.pages[p].items) {
            if (i.kind != PageItem::Kind::Text || i.text.isEmpty() || i.flags & Qt::TextDontClip) continue;
            const QFontMetricsF fm(i.font, layoutDevice());
            // Wrapped text is broken at the box's width, so what does not fit shows as extra
            // height; unwrapped text shows it as extra width. With a line spacing of 16, two lines
            // of 32 in a box of 20 are 12 over and reported, in a box of 25 only 7 over and
            // accepted. Text already elided measures as fitting, which is why its last character
            // is looked at as well.
            const QRectF whole = fm.boundingRect(i.rect, i.flags, i.text);
            // A line that half shows is lost; a character past the side is cut, and so is the end of
            // a text elided to its box.
            if (whole.height() - i.rect.height() > fm.lineSpacing() / 2 || whole.width() - i.rect.width() > 0.5 ||
                i.text.endsWith(QChar(0x2026)))
                found << QStringLiteral("page %1: \"%2\" needs %3 in its box of %4")
                             .arg(p + 1)
                             .arg(i.text, box(whole), box(i.rect));
        }
    return found;
}

// Needs a painter that is already active. Its state is saved and restored around the page, so the
// scale set here does not add up from page to page.
void paintPage(QPainter &painter, const Page &page) {
    const double scale = painter.device()->logicalDpiX() / 96.0;
    painter.save();
    painter.scale(scale, scale);
    painter.setPen(Qt::black);
    QFont current; // most items share a font: switch only when it changes
    bool fontSet = false;
    for (const PageItem &i : page.items) {
        switch (i.kind) {
        case PageItem::Kind::Text:
            // The flag forces the first switch: an item whose font equals a default QFont would
            // otherwise match `current` and print in whatever font the painter had.
            if (!fontSet || i.font != current) {
                current = i.font;
                fontSet = true;
                painter.setFont(deviceFont(i.font, painter.device()));
            }
            painter.drawText(i.rect, i.flags, i.text);
            break;
        case PageItem::Kind::Line:
            // The width is in report units and grows with the scale: 1 unit is 6.25 dots at 600
            // dpi.
            painter.setPen(QPen(Qt::black, i.penWidth));
            painter.drawLine(i.rect.topLeft(), i.rect.bottomRight());
            painter.setPen(Qt::black);
            break;
        case PageItem::Kind::Rect:
            painter.setPen(QPen(Qt::black, i.penWidth));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(i.rect);
            painter.setPen(Qt::black);
            break;
        case PageItem::Kind::Image:
            painter.drawImage(i.rect, i.image);
            break;
        case PageItem::Kind::Bars:
            // The clip holds for this item alone; without the restore it would cut off what is
            // painted after it.
            painter.save();
            painter.setClipRect(i.rect);
            for (const QRectF &b : i.bars)
                painter.fillRect(b, Qt::black);
            painter.restore();
            break;
        }
    }
    painter.restore();
}

void ReportPages::paintPage(QPainter &painter, int index) const {
    // The index counts from 0 and must be in range. The namespace is needed because the member
    // function hides the free one of the same name.
    report::paintPage(painter, pages[index]);
}

bool ReportPages::writePdf(const QString &path) const {
    QPdfWriter writer(path);
    writer.setResolution(600);
    // Resolution and page layout must be set before the painter begins, as that opens the first
    // page.
    writer.setPageLayout(setup.pageLayout());
    QPainter painter;
    if (!painter.begin(&writer)) return false;
    for (int p = 0; p < pages.size(); ++p) {
        // The first page is already open, so a break here for page 0 would put a blank sheet in
        // front.
        if (p > 0) writer.newPage();
        paintPage(painter, p);
    }
    return painter.end();
}

namespace {

// The field order is the file format: a field added or moved here must be added or moved in the
// reading operator too, or all that follows is misread.
QDataStream &operator<<(QDataStream &out, const PageItem &i) {
    return out << int(i.kind) << i.rect << i.text << i.font << i.flags << i.penWidth << i.image << i.bars;
}

QDataStream &operator>>(QDataStream &in, PageItem &i) {
    int kind = 0;
    in >> kind >> i.rect >> i.text >> i.font >> i.flags >> i.penWidth >> i.image >> i.bars;
    i.kind = PageItem::Kind(kind);
    return in;
}

} // namespace

// The file stays open for the life of the store, as append() and page() both seek in it, and is
// removed when the store is destroyed.
PageStore::PageStore(const PageSetup &setup) : setup(setup), m_file(std::make_unique<QTemporaryFile>()) {
    m_file->open();
}

// Defined here, where QTemporaryFile is a complete type; the header just declares it, and the
// unique_ptr needs the full type to delete it. A store that was moved from no longer has a file
// and must not be used for pages.
PageStore::PageStore(PageStore &&) noexcept = default;
PageStore::~PageStore() = default;

QSizeF PageStore::pageSize() const {
    return setup.sizeMm() * kUnitsPerMm;
}

void PageStore::append(const Page &page) {
    // Reading a page leaves the file position in the middle, so each append goes to the end first.
    // The offset noted there is what page() later seeks to.
    m_file->seek(m_file->size());
    m_offsets << m_file->pos();
    QDataStream out(m_file.get());
    out << qint64(page.items.size());
    for (const PageItem &i : page.items)
        out << i;
}

// The index counts from 0, and one out of range gives an empty page. Although const, this moves
// the shared file position, so two threads must not read from one store at once.
Page PageStore::page(int index) const {
    Page p;
    if (index < 0 || index >= count()) return p;
    m_file->seek(m_offsets[index]);
    QDataStream in(m_file.get());
    qint64 n = 0;
    in >> n;
    // The count written first sets the number of items, and each is then filled in place.
    p.items.resize(n);
    for (PageItem &i : p.items)
        in >> i;
    return p;
}

ReportPages PageStore::all() const {
    ReportPages pages;
    pages.setup = setup;
    for (int i = 0; i < count(); ++i)
        pages.pages << page(i);
    return pages;
}

bool PageStore::print(QPrinter &printer, int first, int last, int copies) const {
    // Full-page mode puts the origin at the paper's corner, which is where the item positions
    // count from.
    printer.setFullPage(true);
    printer.setPageLayout(setup.pageLayout());
    first = qMax(1, first);
    // For a store of 5 pages a last of 0 or 99 both become 5. If first then lies beyond last, the
    // loops paint no page.
    last = last <= 0 ? count() : qMin(last, count());
    // A printer that makes its own copies gets the pages once; for the others we repeat them.
    const int runs = printer.supportsMultipleCopies() ? 1 : qMax(1, copies);
    if (printer.supportsMultipleCopies()) printer.setCopyCount(qMax(1, copies));
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    bool firstPage = true;
    for (int run = 0; run < runs; ++run) {
        // Repeated copies come out as whole sets: two copies of pages 1 to 3 print as 1, 2, 3, 1,
        // 2, 3.
        for (int p = first; p <= last; ++p) {
            // The flag lives outside both loops, so a page break also separates one copy from the
            // next.
            if (!firstPage) printer.newPage();
            firstPage = false;
            report::paintPage(painter, page(p - 1));
        }
    }
    return painter.end();
}

} // namespace kalvora::report
