#include "platform/ui/GridHeader.h"

#include "platform/ui/GridRoles.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegularExpression>

namespace kalvora::ui {

GridHeader::GridHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignCenter);
}

void GridHeader::setTitleLines(int lines) {
    m_lines = qMax(1, lines);
    updateGeometry();
    viewport()->update();
}

QString GridHeader::group(int logical) const {
    return model() ? model()->headerData(logical, Qt::Horizontal, GroupTitleRole).toString() : QString();
}

bool GridHeader::hasGroups() const {
    // Hidden sections count too, so that a frozen part's header is as high as the grid's.
    for (int i = 0; i < count(); ++i)
        if (!group(i).isEmpty()) return true;
    return false;
}

int GridHeader::groupBandHeight() const {
    return hasGroups() ? fontMetrics().height() + 4 : 0;
}

// Title text as painted: "~" breaks the line, words wrap within the cell.
QString GridHeader::title(int logical) const {
    return model()->headerData(logical, Qt::Horizontal, Qt::DisplayRole).toString().replace('~', '\n');
}

QRect GridHeader::textRect(const QRect &cell) {
    return cell.adjusted(2, 1, -2, -1);
}

int GridHeader::titleWidth(int logical) const {
    const QFontMetrics fm = fontMetrics();
    int widest = 0;
    for (const QString &word : title(logical).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        widest = qMax(widest, fm.horizontalAdvance(word));
    // The text's margins in its cell, and a pixel so that rounding never wraps the word.
    const QRect cell(0, 0, 100, 1);
    return widest + cell.width() - textRect(cell).width() + 1;
}

QSize GridHeader::sizeHint() const {
    QSize s = QHeaderView::sizeHint();
    // The title row holds the tallest title, as wrapped in its column's width.
    int text = m_lines * fontMetrics().height();
    for (int i = 0; model() && i < count(); ++i) {
        if (isSectionHidden(i)) continue;
        const QRect r = textRect(QRect(0, 0, sectionSize(i), 10000));
        text = qMax(text, fontMetrics().boundingRect(r, Qt::AlignCenter | Qt::TextWordWrap, title(i)).height());
    }
    s.setHeight(groupBandHeight() + text + 6);
    return s;
}

void GridHeader::paintCell(QPainter *p, const QRect &r, const QString &text, int logical) const {
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    opt.rect = r;
    opt.section = logical;
    opt.state |= QStyle::State_Raised;
    if (isEnabled()) opt.state |= QStyle::State_Enabled;
    style()->drawControl(QStyle::CE_HeaderSection, &opt, p, this);
    p->setPen(palette().color(QPalette::ButtonText));
    p->drawText(textRect(r), Qt::AlignCenter | Qt::TextWordWrap, text);
}

void GridHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const {
    if (!model()) return;
    QRect r = rect;
    // Columns without a group use the whole height; grouped ones leave the band to paintEvent.
    if (!group(logicalIndex).isEmpty()) r.setTop(rect.top() + groupBandHeight());
    paintCell(painter, r, title(logicalIndex), logicalIndex);
}

void GridHeader::paintEvent(QPaintEvent *e) {
    QHeaderView::paintEvent(e);
    const int band = groupBandHeight();
    if (!band) return;
    QPainter p(viewport());
    for (int v = 0; v < count();) {
        const int first = logicalIndex(v++);
        if (isSectionHidden(first)) continue;
        const QString g = group(first);
        int last = first;
        while (v < count()) {
            const int l = logicalIndex(v);
            if (!isSectionHidden(l) && group(l) != g) break;
            if (!isSectionHidden(l)) last = l;
            ++v;
        }
        if (g.isEmpty()) continue;
        const int x = sectionViewportPosition(first);
        const QRect r(x, 0, sectionViewportPosition(last) + sectionSize(last) - x, band);
        if (r.intersects(e->rect())) paintCell(&p, r, g, first);
    }
}

} // namespace kalvora::ui
