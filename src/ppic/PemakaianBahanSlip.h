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

namespace kalvora::ppic {

// The printed material issue qrBukti, 210 x 140 mm: company header with the printed number and the
// key under "Nomor :"; once, the style line's finished goods, the date and the two stages; every
// line of the document with no limit per page; signature blocks 1 to 5, who entered it in the first
// and who approved it in the second.
class TPemakaianBahanSlip : public QObject {
    Q_OBJECT
public:
    TPemakaianBahanSlip(db::Query *qBMaster, db::Query *qBDetail, db::Query *qBom, QObject *parent);
    ~TPemakaianBahanSlip() override;

    report::Report *qrBukti;
    report::ReportLabel *qrlNoUrut = nullptr, *qrlBarangJadi = nullptr;

private:
    app::SlipData m_data;
    db::Query *m_qBom;
};

} // namespace kalvora::ppic
