#pragma once

#include "app/templates/TransaksiPrint.h"

#include <QObject>

namespace kalvora::db {
class Query;
}

namespace kalvora::report {
class Report;
class ReportDBText;
class ReportLabel;
} // namespace kalvora::report

namespace kalvora::finance {

// The printed voucher qrBukti, 210 x 140 mm, of the voucher on the entry page: letterhead, kind,
// payer or payee, amount with its words, means and reference, four signature blocks. The printed
// booking (Letter) adds the invoices the voucher pays: what each owed, what the booking pays and
// what stays open, their totals and the difference to the voucher's amount.
class TVoucherSlip : public QObject {
    Q_OBJECT
public:
    TVoucherSlip(db::Query *qBMaster, db::Query *qBDetail, const QString &amountFormat, QObject *parent,
                 bool bookedInvoices = false);
    ~TVoucherSlip() override;

    report::Report *qrBukti;
    report::ReportLabel *qrlTerbilang, *qrlNoCaption, *qrlJthTempo, *qrlJthTempoColon;
    report::ReportDBText *qrdJthTempo;

    void DetailBandBeforePrint();

private:
    app::SlipData m_data;
    report::QueryDataSource m_depot;
};

} // namespace kalvora::finance
