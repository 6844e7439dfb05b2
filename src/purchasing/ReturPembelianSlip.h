#pragma once

#include "app/templates/TransaksiPrint.h"

#include <QObject>

namespace kalvora::db {
class Query;
}

namespace kalvora::report {
class Report;
class ReportLabel;
} // namespace kalvora::report

namespace kalvora::purchasing {

// The purchase return printout qrBukti over the return of the entry page (qBMaster and its lines
// qBDetail): the supplier and the receipt's documents, one row per line with its amounts, the
// totals with the amount to settle in words; no signatures. Ten lines fill the first page.
class TReturPembelianSlip : public QObject {
    Q_OBJECT
public:
    TReturPembelianSlip(db::Query *qBMaster, db::Query *qBDetail, QObject *parent);
    ~TReturPembelianSlip() override;

    report::Report *qrBukti;
    report::ReportLabel *qrlNoUrut; // the line counter, a whole number held as text
    report::ReportLabel *qrlTerbilang;

    void TitleBand1BeforePrint();
    void DetailBand1BeforePrint();
    void SummaryBand1BeforePrint();

private:
    app::SlipData m_data;
};

} // namespace kalvora::purchasing
