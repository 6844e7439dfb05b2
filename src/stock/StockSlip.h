#pragma once

#include "app/templates/SlipLayout.h"
#include "platform/report/Barcode.h"

#include <QObject>
#include <QPointF>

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
    QList<QPair<QString, QString>> middleFacts = {}; // a third column of them, between the two
    bool barcode = false; // the key as a GS1-128 barcode in the title band
    QPointF barcodeAt = {310, 0}; // the barcode picture's place in the title band
    // The last line column and the sum under "TOTAL": title, line field and display format.
    QString lastTitle = {}, lastField = {}, lastFormat = {};
    QString totalField = {}, totalFormat = {};
    // --- What the larger sheets change; the defaults keep the slip above.
    report::Paper paper = report::Paper::Custom; // "A4 landscape": Paper::A4 and Landscape
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    // The line table's columns after "NO"; empty: code, name, quantity, price and the last column.
    QList<app::SlipColumn> columns = {};
    // Headings over runs of those columns: first column (counted after "NO"), count, title.
    struct Span {
        int first, count;
        QString title;
    };
    QList<Span> spans = {};
    // Sums under "TOTAL", each under its column (counted after "NO"); empty: totalField under the last.
    QList<QPair<int, QString>> totals = {};
    bool noteInTitle = false;  // "**Keterangan" in the middle of the title band, not in the summary
    QString linesCaption = {}; // a line under the title band ("Daftar barang yang diminta :")
    bool signatures = false;   // signature blocks 1 to 4 of the registry row under the summary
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
    // The barcode picture's width as designed: wide enough for a key of up to ten digits.
    static constexpr double BarcodeWidth = 173;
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
