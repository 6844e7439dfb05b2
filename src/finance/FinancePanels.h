#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace kalvora::db {
class Query;
}

namespace kalvora::finance {

// "Saldo Awal", "Mutasi" and "Saldo Akhir" at the foot of a page, each value right-aligned after
// its caption.
struct BalanceRow {
    QLabel *awal, *mutasi, *akhir;
};
BalanceRow addBalanceRow(QWidget *page, const char *panelName, const char *awal, const char *mutasi,
                         const char *akhir);

// Reads a document's lines again in another order: the last line of their statement is its order.
void reorderLines(db::Query &lines, const QString &orderBy, QWidget *parent);

} // namespace kalvora::finance
