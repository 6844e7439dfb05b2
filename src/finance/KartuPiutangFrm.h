#pragma once

#include <QDialog>

class QLabel;

namespace kalvora::db {
class Query;
}
namespace kalvora::ui {
class DBGrid;
}

namespace kalvora::finance {

// The payment history of one invoice: the invoice and every booked payment against it, with
// their sums and what remains open. A small window that stays on top of the card that opens it;
// closing it frees it.
class TKartuPiutangFrm : public QDialog {
    Q_OBJECT
public:
    // `view` holds the history lines of the card's invoices (an invoice key in NO_FAKTUR).
    TKartuPiutangFrm(const QString &view, QWidget *owner);

    db::Query *qB;
    ui::DBGrid *dbGrid1;
    QLabel *lSisa;

    // Reads the history of `noFaktur`, titled `title`.
    void showInvoice(const QString &noFaktur, const QString &title);
};

} // namespace kalvora::finance
