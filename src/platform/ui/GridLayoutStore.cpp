/*
 * Saves a grid's column lines as one settings value per column plus a list of keys in display
 * order, and merges them back into the design on loading. save() and load() must agree on the key
 * form, in which the field name is the part before "#", and on the delimiter that replaces the
 * line's tabs.
 */
#include "platform/ui/GridLayoutStore.h"

#include "platform/ui/ColumnSpec.h"
#include "platform/ui/Dialogs.h"

#include <QSet>
#include <QSettings>

namespace kalvora::ui {

namespace {

// QSettings lists keys sorted; the display order is kept in a key no field name can take.
constexpr const char *OrderKey = "@Order";

// A repeated field gets a number: KODE twice gives KODE and KODE#2. Keys are compared in upper
// case, so kode and KODE clash too.
QString keyOf(const QString &field, QSet<QString> &used) {
    QString key = field;
    for (int n = 2; used.contains(key.toUpper()); ++n)
        key = field + '#' + QString::number(n);
    used.insert(key.toUpper());
    return key;
}

} // namespace

GridLayoutStore::GridLayoutStore(QString root, QString section)
    : m_root(std::move(root)), m_section(std::move(section)) {}

QStringList GridLayoutStore::load(const QStringList &design) const {
    QSettings s(QSettings::UserScope, m_root);
    s.beginGroup(m_section);
    QStringList keys = s.value(OrderKey).toStringList();
    // Keys the order list does not name follow at the end, so a section without that list still
    // loads.
    for (const QString &k : s.childKeys())
        if (k != OrderKey && !keys.contains(k)) keys << k;
    if (keys.isEmpty()) return design;

    QSet<QString> designed;
    for (const QString &line : design)
        designed.insert(GridColumn::parse(line).field.toUpper());
    QStringList lines;
    QSet<QString> stored;
    for (const QString &key : keys) {
        const QString value = s.value(key).toString();
        if (!value.contains(Delimiter)) {
            Dialogs::info("Key Delimiter Not Found");
            return design;
        }
        const QString field = key.section('#', 0, 0);
        // A column the program no longer has would only show empty.
        if (!designed.contains(field.toUpper())) continue;
        stored.insert(field.toUpper());
        // Under the key NAMA#2, the value "10;;Nama;;F" becomes the line NAMA, 10, Nama, F,
        // separated by tabs.
        lines << field + '\t' + value.split(Delimiter).join('\t');
    }
    for (const QString &line : design)
        if (!stored.contains(GridColumn::parse(line).field.toUpper())) lines << line;
    return lines;
}

void GridLayoutStore::save(const QStringList &selected) const {
    QSettings s(QSettings::UserScope, m_root);
    s.beginGroup(m_section);
    s.remove("");
    QStringList order;
    QSet<QString> used;
    for (const QString &line : selected) {
        const QStringList parts = line.split('\t');
        const QString key = keyOf(parts.value(0), used);
        order << key;
        s.setValue(key, parts.mid(1).join(Delimiter));
    }
    s.setValue(OrderKey, order);
}

void GridLayoutStore::resetAll() {
    for (const char *root : {DefaultRoot, "Pelvane", "ZORBET"}) {
        QSettings s(QSettings::UserScope, root);
        s.clear();
    }
}

} // namespace kalvora::ui
