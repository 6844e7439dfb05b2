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

namespace kalvora::sales {

// The printed contract qrBukti, 210 x 140 mm, over the contract of the entry page (qBMaster and
// its lines qBDetail): letterhead, buyer and terms, one row per line with its amount in rupiah,
// the total, the note and three signature blocks. It writes no print log.
class TKontrakSlip : public QObject {
    Q_OBJECT
public:
    TKontrakSlip(db::Query *qBMaster, db::Query *qBDetail, QObject *parent);
    ~TKontrakSlip() override;

    report::Report *qrBukti;
    report::ReportLabel *qrlNoUrut; // the row counter, a whole number held as text

    void QRBand47BeforePrint();
    void DetailBand3BeforePrint();

private:
    app::SlipData m_data;
};

} // namespace kalvora::sales
