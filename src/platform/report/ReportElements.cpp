/*
 * Turns the elements of a report band into page items, the drawing records that pages are made of.
 * An element is first asked for the bottom it needs and is then placed with the band's origin and
 * growth. Auto-stretching text carries its measured height from the first call to the second, so
 * the order matters. Text elements differ in where their string comes from and share the
 * measuring, shrinking and eliding. Sums hold state between rows: accumulate() adds the current
 * row, text() reads the total and reset() starts again.
 */
#include "platform/report/ReportElements.h"

#include "platform/db/DisplayFormat.h"
#include "platform/report/Band.h"
#include "platform/report/DataSource.h"
#include "platform/report/Report.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace kalvora::report {

namespace {

// Text stays inside its own box: wrapped text is cut at the box's foot, a single line is elided.
int textFlags(const ReportText &t) {
    return int(t.alignment) | (t.wordWrap ? int(Qt::TextWordWrap) : 0);
}

// Elides line by line, because elidedText() takes its string as a single line: in a two-line text
// a long first line gets its own ellipsis and the second stays whole.
QString elided(const QString &text, const QFont &font, double width) {
    const QFontMetricsF fm(font, layoutDevice());
    QStringList lines = text.split('\n');
    for (QString &line : lines)
        line = fm.elidedText(line, Qt::ElideRight, width);
    return lines.join('\n');
}

// A formatted number, one per line (totals per currency): digits, separators, a sign or brackets.
bool isNumber(const QString &text) {
    // Matches "1.250.000,00", "(1,250.00)" and "-5%", but not "12 pcs" or "IDR 5". A blank line
    // has no digit and fails, so a text with one among its numbers is not treated as a number.
    static const QRegularExpression number(QStringLiteral("^[-+(]?[0-9][0-9.,]*\\)?%?$"));
    const QStringList lines = text.split('\n');
    return !text.isEmpty() && std::all_of(lines.begin(), lines.end(), [](const QString &l) {
        return number.match(l.trimmed()).hasMatch();
    });
}

QFont defaultFont() {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(10);
    f.setHintingPreference(QFont::PreferNoHinting); // the same line breaks on screen and paper
    return f;
}

} // namespace

// Measures, takes off half a point and measures again. From 10 pt with a smallest of 6 it can go
// 9.5, 9 and so on down to 6.0; text still too wide then comes back at 6, and the caller must deal
// with the rest. A font set in pixels reports a point size of -1, fails the size test and is
// returned unchanged.
QFont fittingFont(const QFont &font, const QString &text, double width, double smallest) {
    QFont f = font;
    const auto widest = [&] {
        // The metrics are built anew on each call because they keep the font they were made with;
        // f has changed since the last round.
        const QFontMetricsF fm(f, layoutDevice());
        double w = 0;
        for (const QString &line : text.split('\n'))
            w = qMax(w, fm.horizontalAdvance(line));
        return w;
    };
    while (widest() > width && f.pointSizeF() - 0.5 >= smallest)
        f.setPointSizeF(f.pointSizeF() - 0.5);
    return f;
}

// The band becomes the QObject parent, so it owns the element and deletes it.
ReportElement::ReportElement(Band *band, const QRectF &geometry) : QObject(band), geometry(geometry) {}

Band *ReportElement::band() const {
    // The cast is unchecked: it holds as long as the element is not given a parent that is not a
    // Band.
    return static_cast<Band *>(parent());
}

double ReportElement::neededBottom(const Report &) {
    return geometry.bottom();
}

ReportText::ReportText(Band *band, const QRectF &geometry)
    : ReportElement(band, geometry), font(defaultFont()) {}

// Stores the height that place() uses later. The text is measured at the element's width in a box
// of practically unlimited height, and the result never falls below the designed height: an
// element at top 100 with height 20 whose lines need 48 returns 148.
double ReportText::neededBottom(const Report &report) {
    m_height = geometry.height();
    if (autoStretch) {
        const QFontMetricsF fm(font, layoutDevice());
        const QRectF r = fm.boundingRect(QRectF(0, 0, geometry.width(), 1e6), textFlags(*this), text(report));
        m_height = qMax(m_height, r.height());
    }
    return geometry.top() + m_height;
}

// With autoStretch the height comes from the last neededBottom() call and is 0 before the first.
// The text is fetched again here, so the row or total behind it must not change between the two
// calls.
void ReportText::place(const Report &report, const QPointF &origin, double, QList<PageItem> &out) {
    PageItem item;
    item.kind = PageItem::Kind::Text;
    item.rect = QRectF(origin + geometry.topLeft(),
                       QSizeF(geometry.width(), autoStretch ? m_height : geometry.height()));
    item.text = text(report);
    item.font = font;
    // A number cut short reads as another number: it is set smaller until it fits instead.
    if (!wordWrap && isNumber(item.text)) item.font = fittingFont(font, item.text, geometry.width());
    // Eliding comes after the shrinking and measures with the font just chosen, so a number that
    // now fits stays whole and one too wide even at the smallest size still ends in an ellipsis.
    if (!wordWrap) item.text = elided(item.text, item.font, geometry.width());
    item.flags = textFlags(*this);
    out << item;
}

ReportLabel::ReportLabel(Band *band, const QRectF &geometry, const QString &caption)
    : ReportText(band, geometry), caption(caption) {}

ReportDBText::ReportDBText(Band *band, const QRectF &geometry, DataSource *dataSource,
                           const QString &dataField)
    : ReportText(band, geometry), dataSource(dataSource), dataField(dataField) {}

// Without an own format the data source renders the field. With one the raw value is formatted
// here, and a null gives an empty text instead of going through the format.
QString ReportDBText::text(const Report &) const {
    if (!dataSource) return {};
    if (displayFormat.isEmpty()) return dataSource->displayText(dataField);
    const QVariant v = dataSource->value(dataField);
    return v.isNull() ? QString() : formatValue(v, displayFormat);
}

ReportSum::ReportSum(Band *band, const QRectF &geometry, DataSource *dataSource, const QStringList &fields)
    : ReportText(band, geometry), dataSource(dataSource), fields(fields) {}

namespace {

// Amounts add up exactly: numbers from the data layer are decimals already; others go by their text.
db::Decimal toDecimal(const QVariant &v) {
    if (v.userType() == qMetaTypeId<db::Decimal>()) return v.value<db::Decimal>();
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return db::Decimal(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        // The shortest form that reads back as the same double keeps binary noise out of the sum:
        // 0.1 becomes "0.1". The 'f' format avoids an exponent.
        return db::Decimal::fromString(QString::number(v.toDouble(), 'f', QLocale::FloatingPointShortest));
    default:
        return db::Decimal::fromString(v.toString());
    }
}

} // namespace

void ReportSum::reset() {
    value = db::Decimal();
    // The keys go as well as their amounts, so a currency missing from the next group leaves no
    // zero line there.
    byKey.clear();
}

void ReportSum::accumulate() {
    // Binds to the running total itself, not a copy. A key seen for the first time gets a fresh
    // entry here and so prints a line even if its amounts are zero. The data source must be set
    // before this is called.
    db::Decimal &sum = keyField.isEmpty() ? value : byKey[dataSource->value(keyField).toString()];
    // All fields of the row go into the same total: two fields holding 10 and 5 add 15.
    for (const QString &f : fields)
        sum += toDecimal(dataSource->value(f));
}

// With a key field and no rows yet the text is empty, while a plain sum still formats its starting
// value.
QString ReportSum::text(const Report &) const {
    if (keyField.isEmpty()) return formatValue(QVariant::fromValue(value), displayFormat);
    QStringList lines;
    for (const db::Decimal &d : byKey)
        lines << formatValue(QVariant::fromValue(d), displayFormat);
    return lines.join('\n');
}

ReportSumKeys::ReportSumKeys(Band *band, const QRectF &geometry, const ReportSum *sum, const QString &prefix)
    : ReportText(band, geometry), sum(sum), prefix(prefix) {}

QString ReportSumKeys::text(const Report &) const {
    QStringList lines;
    // Reads the sum's map as it stands now, in the same ascending key order as the sum's own
    // lines, so the two columns pair up. Both must be read before the sum is reset.
    for (const QString &key : sum->byKey.keys())
        lines << (prefix + key).trimmed(); // rows without a currency read "TOTAL"
    return lines.join('\n');
}

ReportSysData::ReportSysData(Band *band, const QRectF &geometry, Data data, const QString &prefix)
    : ReportText(band, geometry), data(data), prefix(prefix) {}

QString ReportSysData::text(const Report &report) const {
    const QDateTime now = report.printDateTime();
    switch (data) {
    case Data::PageNumber:
        return prefix + QString::number(report.pageNumber());
    case Data::DetailNo:
        return prefix + QString::number(group ? group->detailCount() : report.detailCount());
    case Data::Date:
        return prefix + db::DisplayFormat::dateTime(now, db::DisplayFormat::DateFormat);
    case Data::Time:
        return prefix + now.toString(QStringLiteral("HH:mm:ss"));
    case Data::DateTime:
        return prefix + db::DisplayFormat::dateTime(now, db::DisplayFormat::DateTimeFormat);
    }
    return prefix;
}

ReportImage::ReportImage(Band *band, const QRectF &geometry) : ReportElement(band, geometry) {}

void ReportImage::place(const Report &, const QPointF &origin, double, QList<PageItem> &out) {
    const QRectF frame(origin + geometry.topLeft(), geometry.size());
    if (!picture.isNull()) {
        PageItem item;
        item.kind = PageItem::Kind::Image;
        // Unstretched pictures keep their pixel size at the layout's resolution, cut to the frame.
        item.rect = stretch ? frame : QRectF(frame.topLeft(), QSizeF(picture.size())).intersected(frame);
        // One pixel fills one unit, so nothing is scaled: a 200 x 50 picture in a 120 x 80 frame
        // gives a 120 x 50 rectangle and the matching part of the pixels.
        item.image = stretch ? picture : picture.copy(0, 0, int(item.rect.width()), int(item.rect.height()));
        out << item;
    }
    // The bars follow the picture in the list and are therefore painted on top of it.
    if (!canvas.isEmpty()) {
        PageItem item;
        item.kind = PageItem::Kind::Bars;
        item.rect = frame;
        for (const QRectF &b : canvas) {
            // Moves the bar from element to page units and trims it: in a frame 100 wide, a bar at
            // 95 with width 10 keeps 5. Bars wholly outside are dropped.
            const QRectF r = b.translated(frame.topLeft()).intersected(frame);
            if (!r.isEmpty()) item.bars << r;
        }
        out << item;
    }
}

ReportShape::ReportShape(Band *band, const QRectF &geometry, Shape shape)
    : ReportElement(band, geometry), shape(shape) {}

void ReportShape::place(const Report &, const QPointF &origin, double growth, QList<PageItem> &out) {
    QRectF r(origin + geometry.topLeft(), geometry.size());
    // The bottom is taken from the band, not from the element's own height: a band at y 200 with
    // height 30 and growth 18 gives 248.
    if (stretchWithBand) r.setBottom(origin.y() + band()->height + growth);
    PageItem item;
    item.penWidth = penWidth;
    switch (shape) {
    case Shape::HorLine:
        item.kind = PageItem::Kind::Line;
        // Lines run through the middle of the box, and the rectangle carries the two end points,
        // so its height is zero here.
        item.rect = QRectF(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
        break;
    case Shape::VertLine:
        item.kind = PageItem::Kind::Line;
        item.rect = QRectF(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
        break;
    case Shape::Rectangle:
        item.kind = PageItem::Kind::Rect;
        item.rect = r;
        break;
    }
    out << item;
}

} // namespace kalvora::report
