#pragma once

#include "app/templates/SlipLayout.h"

#include <QObject>

namespace kalvora::db {
class Query;
}

namespace kalvora::report {
class Report;
class ReportLabel;
} // namespace kalvora::report

namespace kalvora::ppic {

// The printed finished-goods handover qrBukti, 210 x 140 mm: its key after "Nomor :", the style
// line, date and both locations, one row per finished good handed over (always in pieces) with the
// store it leaves, and five signature blocks.
class TSerahTerimaBJSlip : public QObject {
    Q_OBJECT
public:
    // qBMaster: the handover; qBDetail2: its slip rows (vprint_hasil_produksi).
    TSerahTerimaBJSlip(db::Query *qBMaster, db::Query *qBDetail2, QObject *parent);

    report::Report *qrBukti;
    report::ReportLabel *qrlNoUrut;

private:
    app::SlipData m_data;
};

} // namespace kalvora::ppic
