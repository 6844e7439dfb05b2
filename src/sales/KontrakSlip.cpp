/*
 * Lays out the printed contract once, at construction, and leaves only the row number to be worked
 * out while printing. The constructor fills the title, detail and summary bands of the report that
 * SlipLayout sets up, and binds their fields to the header, lines and registry of m_data. At print
 * time the title band sets the text of qrlNoUrut to 0 and the detail band adds one before each
 * row, so the title has to come ahead of the lines.
 */
#include "sales/KontrakSlip.h"

#include "app/templates/SlipLayout.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"

namespace kalvora::sales {

using namespace report;

namespace {

// Positive amounts take the first part and negative ones the second, in parentheses: 1234.5 prints
// as 1,234.50 and -1234.5 as (1,234.50).
const char *const Money = "#,#0.00;(#,#0.00);";

} // namespace

TKontrakSlip::TKontrakSlip(db::Query *qBMaster, db::Query *qBDetail, QObject *parent)
    : QObject(parent), m_data(qBMaster, qBDetail) {
    // Letterhead: the banner heads the contract's numbers at the right.
    const app::SlipLayout l(this, m_data,
                            {.name = "qrBukti",
                             .marginsMm = {4, 6.1, 6.1, 4},
                             .fontFamily = "Arial Narrow",
                             .logo = QSizeF(22, 13) * kUnitsPerMm,
                             .companyWidth = 330,
                             .numbersWidth = 220,
                             .numbers = {"NO_BUKTI", "NO_REG_OS"},
                             .numbersAlignment = Qt::AlignRight,
                             .firstNumberPointSize = 13,
                             .bannerOverNumbers = true,
                             .footer = {.pageNumberWidth = 80, .distribusiWidth = 290, .gap = 10}});
    qrBukti = l.r;
    QFont big = l.bold;
    big.setPointSize(13);

    // Title: the document's name, the buyer at the left and the terms at the right.
    Band *title = qrBukti->addBand(BandType::Title, 112);
    title->setObjectName("QRBand47");
    l.field(title, {0, 0, l.width, 24}, &m_data.registry, "JUDUL_LAPORAN", Qt::AlignHCenter)->font = big;
    l.label(title, {0, 28, 300, 16}, "Customer :");
    l.field(title, {0, 44, 300, 16}, &m_data.header, "NAMA_OUTLET", Qt::AlignLeft, true);
    l.stretching(title, {0, 60, 300, 16}, &m_data.header, "ALAMAT");
    l.stretching(title, {0, 76, 300, 16}, &m_data.header, "KOTA");
    // The terms start 240 units from the right edge, clear of the buyer's fields, which end at 300
    // from the left.
    l.facts(title, l.width - 240,
            {{"Date", "TGL"}, {"Currency", "MU"}, {"Tax", "JNS_PPN"}, {"Reff", "NO_REFF"}, {"Type", "JENIS"}}, 60,
            28);
    title->beforePrint = [this](bool &) { QRBand47BeforePrint(); };

    // The number column has no field: lineTable hands its label back through qrlNoUrut, which must
    // be set before the print handlers run.
    const QList<double> left = l.lineTable({{"NO", {}, 28},
                                            {"STYLE", "NO_SERIAL", 90},
                                            {"DESCRIPTION", "KETERANGAN", 190, Qt::AlignLeft, {}, true},
                                            {"COLOR", "COLOR", 80},
                                            {"QUANTITY", "QTY_D", 80, Qt::AlignRight, Money},
                                            {"PRICE / PCS", "HRG_D", 80, Qt::AlignRight, Money},
                                            {"AMOUNT (IDR)", "LABEL_HARGA", 110, Qt::AlignRight, Money}},
                                           qrlNoUrut, "DetailBand3");
    qrlNoUrut->setObjectName("qrlNoUrut");
    qrBukti->band(BandType::Detail)->beforePrint = [this](bool &) { DetailBand3BeforePrint(); };

    // Summary: the note, the total under the amounts, three signature blocks.
    const double amount = left.last();
    Band *summary = qrBukti->addBand(BandType::Summary, 140);
    summary->frameTop = true;
    l.stretching(summary, {0, 4, amount - 10, 16}, &m_data.header, "KETERANGAN");
    // Same left edge and width (110) as the AMOUNT column, so the total stands right under its
    // figures.
    auto *total = new ReportSum(summary, {amount, 4, 110, 16}, &m_data.lines, {"LABEL_HARGA"});
    total->displayFormat = Money;
    total->alignment = Qt::AlignRight;
    total->font = l.bold;
    l.signatures(summary, 1, 3, 0, 30, l.width / 3, {"OPR_INSERT", "OPR_APPROVE", ""});
}

TKontrakSlip::~TKontrakSlip() = default;

// Without this restart a second print or preview of the same slip would go on from the last
// number.
void TKontrakSlip::QRBand47BeforePrint() {
    qrlNoUrut->caption = "0";
}

// The label is the counter itself: "0" from the title becomes "1" on the first line, then "2".
void TKontrakSlip::DetailBand3BeforePrint() {
    qrlNoUrut->caption = QString::number(qrlNoUrut->caption.toInt() + 1);
}

} // namespace kalvora::sales
