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

// The printed purchase order qrBukti, over the order of the entry page (qBMaster and its lines
// qBDetail): letterhead with the order's numbers, supplier and terms, one row per line, the totals
// with the amount in words, the payment term and validity where the order has them, and the
// signatures of who entered, reviewed and approved it.
class TPOSlip : public QObject {
    Q_OBJECT
public:
    TPOSlip(db::Query *qBMaster, db::Query *qBDetail, QObject *parent);
    ~TPOSlip() override;

    report::Report *qrBukti;
    report::ReportLabel *qrlNoUrut; // the row counter, a whole number held as text
    report::ReportLabel *qrlTerbilang;

    void TitleBand1BeforePrint();
    void DetailBand1BeforePrint(bool &printBand);
    void SummaryBand1BeforePrint();

private:
    app::SlipData m_data;
};

} // namespace kalvora::purchasing
