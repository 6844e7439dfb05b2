#pragma once

#include <QString>

#include <vector>

class QLabel;
class QRadioButton;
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

// "Kode", "Nama Perkiraan", "Saldo Awal", "Debet", "Kredit", "Saldo Akhir" of one account, captions
// over values, under the page's sub-title.
struct AccountFigures {
    QLabel *kode, *nama, *awal, *debet, *kredit, *akhir;
};
AccountFigures addAccountFigures(QWidget *page, const char *panelName);

// A status choice over a list page, "3. All" at start: its two first items bind "1" and "0", the
// last "%", to :param of these statements each time one is read.
struct StatusChoice {
    QRadioButton *first, *second, *all;
};
StatusChoice addStatusChoice(QWidget *page, const QString &caption, const QString &first, const QString &second,
                             const std::vector<db::Query *> &statements, const QString &param);

// Reads a document's lines again in another order: the last line of their statement is its order.
void reorderLines(db::Query &lines, const QString &orderBy, QWidget *parent);

} // namespace kalvora::finance
