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

// The customs form BC 2.0 of the declaration on the entry page (qBMaster and its items qBDetail):
// the declaration's boxes, the goods numbered from 1, the duty and tax table, the payment box, the
// importer's statement and signature, and the regulation and copies at the foot of every page.
class TPIBSlip : public QObject {
    Q_OBJECT
public:
    TPIBSlip(db::Query *qBMaster, db::Query *qBDetail, QObject *parent);
    ~TPIBSlip() override;

    report::Report *qrBukti;
    report::ReportLabel *qrlNo;     // the line number, a whole number held as text
    report::ReportLabel *qrlBarang; // name and technical description of the line's goods
    report::ReportLabel *qrlTempat; // the signing place and date
    report::ReportLabel *qrlKodeKantor; // the customs office's code of the site settings

    void TitleBand1BeforePrint();
    void DetailBand1BeforePrint();

private:
    app::SlipData m_data;
};

} // namespace kalvora::purchasing
