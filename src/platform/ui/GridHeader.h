#pragma once

#include <QHeaderView>

namespace kalvora::ui {

// Column titles of a grid ("~" breaks a title's line, words wrap in their column) in a row at least
// `titleLines` lines high and as high as its tallest title, and over them, when any column has a
// group title, one band that draws each group once over its run of columns.
class GridHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit GridHeader(QWidget *parent = nullptr);

    void setTitleLines(int lines);
    int titleLines() const { return m_lines; }
    bool hasGroups() const;
    QSize sizeHint() const override;
    // The band of group titles, in header coordinates (empty without groups).
    int groupBandHeight() const;
    // The narrowest section that shows the title's widest word whole; its other words wrap.
    int titleWidth(int logical) const;

protected:
    void paintEvent(QPaintEvent *e) override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    QString group(int logical) const;
    QString title(int logical) const;
    static QRect textRect(const QRect &cell);
    void paintCell(QPainter *p, const QRect &r, const QString &text, int logical) const;

    int m_lines = 3;
};

} // namespace kalvora::ui
