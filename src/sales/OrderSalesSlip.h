#pragma once

#include "app/templates/TransaksiPrint.h"
#include "platform/db/Decimal.h"
#include "platform/report/Barcode.h"

#include <QObject>

namespace kalvora::db {
class Query;
}

namespace kalvora::report {
class Report;
class ReportImage;
class ReportLabel;
} // namespace kalvora::report

namespace kalvora::sales {

// The delivery note's two slips, 210 x 140 mm, over the document of the entry page (qBMaster and
// its lines qBDetail): the delivery slip qrBuktiXX "SURAT JALAN" and the invoice slip qrBukti
// "SALES INVOICE". Each printing of the invoice slip on a printer is logged in print_table.
class TOrderSalesSlip : public QObject {
    Q_OBJECT
public:
    TOrderSalesSlip(db::Query *qBMaster, db::Query *qBDetail, QObject *parent);
    ~TOrderSalesSlip() override;

    report::Report *qrBukti, *qrBuktiXX;
    report::Barcode Barcode1;
    // The delivery slip's barcode picture: drawn, but switched off in the layout.
    report::ReportImage *QRImage1;
    // What both slips read; a print of many documents points it at all of them in turn.
    app::SlipData &data() { return m_data; }

    void TitleBand2BeforePrint();
    void DetailBand2BeforePrint();
    void SummaryBand2BeforePrint();
    void QRBand42BeforePrint();
    void QRBand44BeforePrint();
    void QRBand45BeforePrint();
    void qrBuktiAfterPrint();

private:
    void buildInvoice();
    void buildDelivery();
    void startDocument(report::ReportLabel *rowNumber);
    void addLine(report::ReportLabel *rowNumber);

    // The header and lines the slip is being laid out from.
    db::Query &header() const { return *m_data.header.query(); }
    db::Query &lines() const { return *m_data.lines.query(); }

    app::SlipData m_data;
    report::ReportLabel *m_invoiceRow = nullptr, *m_deliveryRow = nullptr;
    report::ReportLabel *m_invoiceQty = nullptr, *m_words = nullptr, *m_deliveryQty = nullptr;
    // The quantity sums of the document being laid out, in the order A, T, D, A_SJ, T_SJ, D_SJ.
    db::Decimal m_sums[6];
    // The document the slip was last laid out for: the one its print log names.
    QVariant m_printedKey;
};

} // namespace kalvora::sales
