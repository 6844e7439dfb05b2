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

// The printed sales return qrBukti, 210 x 140 mm, over the return of the entry page (qBMaster and
// its lines qBDetail). When the return has more than ten lines the first page holds ten, so that
// the outlet's copy shows the same first page however long the return is.
class TReturPenjualanSlip : public QObject {
    Q_OBJECT
public:
    TReturPenjualanSlip(db::Query *qBMaster, db::Query *qBDetail, QObject *parent);

    report::Report *qrBukti;
    app::SlipData &data() { return m_data; }

    void qrBuktiBeforePrint();
    void PageHeaderBand2BeforePrint();
    void TitleBand2BeforePrint();
    void DetailBand2BeforePrint();
    void SummaryBand2BeforePrint();

private:
    db::Query &header() const { return *m_data.header.query(); }
    db::Query &lines() const { return *m_data.lines.query(); }

    app::SlipData m_data;
    report::ReportLabel *m_row = nullptr, *m_words = nullptr;
    int m_pages = 0;
};

} // namespace kalvora::sales
