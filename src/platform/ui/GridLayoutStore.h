#pragma once

#include <QString>
#include <QStringList>

namespace kalvora::ui {

// Per-user column layouts of the grids, kept in QSettings under a root (QELMOR unless a grid
// names another) and a section = form name + grid name. One value per column, named by the
// field: "width;;title;;readonly[;;group]".
class GridLayoutStore {
public:
    static constexpr const char *DefaultRoot = "QELMOR";
    static constexpr const char *Delimiter = ";;";

    GridLayoutStore(QString root, QString section);

    // The stored lines merged with the design: stored columns first, in their stored order, then
    // every designed column missing from the store; stored columns the design no longer has are
    // dropped. A value without the delimiter shows "Key
    // Delimiter Not Found" and the design is kept. Nothing stored: the design.
    QStringList load(const QStringList &design) const;
    // Erases the section and rewrites it from `selected`.
    void save(const QStringList &selected) const;

    // Clears every stored layout of every root the program uses.
    static void resetAll();

private:
    QString m_root, m_section;
};

} // namespace kalvora::ui
