#pragma once

#include "app/templates/TransaksiPrint.h"

#include <QObject>
#include <functional>

namespace kalvora::db {
class Query;
}

namespace kalvora::report {
class Report;
class ReportLabel;
} // namespace kalvora::report

namespace kalvora::purchasing {

// The goods receipt printout qrBukti "LAPORAN PENERIMAAN BARANG", over the receipt of the entry
// page (qBMaster and its lines qBDetail): letterhead with the receipt's numbers, supplier, date,
// order and reference, one row per line with what the source still had open, and the signatures of
// who entered, reviewed and approved it. It prints with no lines too.
class TPembelianSlip : public QObject {
    Q_OBJECT
public:
    // reffCaption: "No. Reff" or "No. PIB"; orderNumber gives the "No. PO" text when the title prints.
    TPembelianSlip(db::Query *qBMaster, db::Query *qBDetail, const QString &reffCaption,
                   std::function<QString()> orderNumber, QObject *parent);
    ~TPembelianSlip() override;

    report::Report *qrBukti;
    report::ReportLabel *qrlNoUrut; // the line counter, a whole number held as text
    report::ReportLabel *qrlNoPO;

    void TitleBand1BeforePrint();
    void DetailBand1BeforePrint();

private:
    app::SlipData m_data;
    std::function<QString()> m_orderNumber;
};

} // namespace kalvora::purchasing
