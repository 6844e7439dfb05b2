#pragma once

#include "app/templates/TransaksiPrint.h"

#include <QList>
#include <QObject>
#include <functional>
#include <QString>

namespace kalvora::app {
class TTransaksiFrm;
}

namespace kalvora::db {
class Query;
}

namespace kalvora::report {
class Report;
class ReportLabel;
} // namespace kalvora::report

namespace kalvora::finance {

// The invoice's tax base, VAT and total from its gross amount by the list's VAT mode: "NON" bears
// no VAT, "INC" holds it in the gross, any other mode adds it.
struct InvoiceTotals {
    double dpp = 0, ppn = 0, total = 0;
};
InvoiceTotals invoiceTotals(double gross, const QString &tax);

// The SALES INVOICE of a posted sales collection list: the delivery notes' lines, tax base, VAT at
// 11 %, the total in English words and the firm's transfer details from the settings.
class InvoiceSlip : public QObject {
    Q_OBJECT
public:
    explicit InvoiceSlip(app::TTransaksiFrm &form);
    ~InvoiceSlip() override;

    // Reads the lines afresh and previews the invoice; the registry row is read by the caller.
    void preview(QWidget *parent);
    // Runs when the title band prints (the form closes its customer list).
    std::function<void()> onTitle;

    report::Report *qrBukti;
    db::Query *qPrintDetail, *qPrintSum, *qTransfer;

private:
    void SummaryBandBeforePrint();

    app::TTransaksiFrm &m_form;
    app::SlipData m_data;
    report::ReportLabel *qrlDPP, *qrlPPN, *qrlTotal, *qrlTerbilang, *qrlJthTempo;
    QList<report::ReportLabel *> m_transferLabels; // bank, on behalf, account, branch
};

} // namespace kalvora::finance
