#include "platform/report/ReportPages.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace kalvora::report {

namespace {

QString num(double v) {
    return QString::number(v, 'f', 1);
}

QString box(const QRectF &r) {
    return num(r.x()) + ',' + num(r.y()) + ' ' + num(r.width()) + 'x' + num(r.height());
}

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
    if (f.pointSizeF() > 0) d.setPointSizeF(f.pointSizeF() * 96.0 / device->logicalDpiY());
    return d;
}

} // namespace

QSizeF PageSetup::paperSizeMm() const {
    switch (paper) {
    case Paper::Default: {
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
        return customSizeMm;
    }
    return {210, 297};
}

QSizeF PageSetup::sizeMm() const {
    const QSizeF s = paperSizeMm();
    return orientation == QPageLayout::Landscape ? s.transposed() : s;
}

QPageLayout PageSetup::pageLayout() const {
    // The page is given as it stands (a 210 x 140 mm slip is "portrait" though wider than long),
    // and the device paints from the paper's corner: the report places its own margins.
    return QPageLayout(QPageSize(sizeMm(), QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                       QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QSizeF ReportPages::pageSize() const {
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
                out += QStringLiteral("  image %1 %2x%3\n")
                           .arg(box(i.rect))
                           .arg(i.image.width())
                           .arg(i.image.height());
                break;
            case PageItem::Kind::Bars: {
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

void ReportPages::paintPage(QPainter &painter, int index) const {
    const double scale = painter.device()->logicalDpiX() / 96.0;
    painter.save();
    painter.scale(scale, scale);
    painter.setPen(Qt::black);
    QFont current; // most items share a font: switch only when it changes
    bool fontSet = false;
    for (const PageItem &i : pages[index].items) {
        switch (i.kind) {
        case PageItem::Kind::Text:
            if (!fontSet || i.font != current) {
                current = i.font;
                fontSet = true;
                painter.setFont(deviceFont(i.font, painter.device()));
            }
            painter.drawText(i.rect, i.flags, i.text);
            break;
        case PageItem::Kind::Line:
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

bool ReportPages::print(QPrinter &printer, int first, int last, int copies) const {
    printer.setFullPage(true);
    printer.setPageLayout(setup.pageLayout());
    first = qMax(1, first);
    last = last <= 0 ? int(pages.size()) : qMin(last, int(pages.size()));
    // A printer that makes its own copies gets the pages once; for the others we repeat them.
    const int runs = printer.supportsMultipleCopies() ? 1 : qMax(1, copies);
    if (printer.supportsMultipleCopies()) printer.setCopyCount(qMax(1, copies));
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    bool firstPage = true;
    for (int run = 0; run < runs; ++run) {
        for (int p = first; p <= last; ++p) {
            if (!firstPage) printer.newPage();
            firstPage = false;
            paintPage(painter, p - 1);
        }
    }
    return painter.end();
}

bool ReportPages::writePdf(const QString &path) const {
    QPdfWriter writer(path);
    writer.setResolution(600);
    writer.setPageLayout(setup.pageLayout());
    QPainter painter;
    if (!painter.begin(&writer)) return false;
    for (int p = 0; p < pages.size(); ++p) {
        if (p > 0) writer.newPage();
        paintPage(painter, p);
    }
    return painter.end();
}

} // namespace kalvora::report
