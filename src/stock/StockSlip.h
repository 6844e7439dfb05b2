#pragma once

#include "app/templates/SlipLayout.h"
#include "platform/report/Barcode.h"

#include <QObject>

namespace kalvora::db {
class Query;
}

namespace kalvora::report {
class Band;
class Report;
class ReportImage;
class ReportLabel;
} // namespace kalvora::report

namespace kalvora::stock {

// What differs between the slips of the stock documents.
struct StockSlipDecl {
    // The title over every page: a header field ("JENIS"), else the registry's report title.
    QString titleField = {};
    // The first page's title band: a heading over the partner's address lines (none when empty),
    // then "caption : header field" rows at the left and at the right.
    QString partnerCaption = {};
    QStringList partnerFields = {};
    QList<QPair<QString, QString>> leftFacts = {}, rightFacts = {};
    bool barcode = false; // the key as a GS1-128 barcode in the title band
    // The last line column and the sum under "TOTAL": title, line field and display format.
    QString lastTitle = {}, lastField = {}, lastFormat = {};
    QString totalField = {}, totalFormat = {};
};

// The printed stock document qrBukti, 210 x 140 mm: company header with the title, "No. TT Rmvl"
// and date; on the first page where the goods come from or go to; at most ten lines on the first
// page; "TOTAL", the note and the header's value in words between "#" signs.
class TStockSlip : public QObject {
    Q_OBJECT
public:
    TStockSlip(db::Query *qBMaster, db::Query *qBDetail, const StockSlipDecl &decl, QObject *parent);
    ~TStockSlip() override;

    report::Report *qrBukti;
    report::ReportImage *QRImage1 = nullptr;
    report::Barcode Barcode1;
    report::ReportLabel *qrlNoUrut;
    int PageCounter = 0;

    void qrBuktiBeforePrint();
    void PageHeaderBeforePrint();
    void TitleBandBeforePrint();
    void DetailBandBeforePrint(report::Band &detail);
    void SummaryBandBeforePrint();

private:
    app::SlipData m_data;
    report::ReportLabel *m_title = nullptr, *m_words = nullptr;
    QString m_titleField;
};

} // namespace kalvora::stock
