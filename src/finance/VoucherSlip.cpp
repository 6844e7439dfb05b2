/*
 * Lays out a payment voucher from a master and a detail query and computes at print time what no
 * field holds. The constructor builds the bands once; their beforePrint callbacks set the changing
 * captions on each run. A plain voucher ends with its signatures, while a booking adds a table of
 * invoices and a summary. There the title callback clears the running totals, each detail row adds
 * to them and the summary prints them, so the three depend on printing in that order.
 */
#include "finance/VoucherSlip.h"

#include "app/DMFrm.h"
#include "app/templates/SlipLayout.h"
#include "platform/db/Decimal.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"

#include <memory>

namespace kalvora::finance {

using namespace report;

// The default depot comes from the global data module, so app::DMFrm must exist before a slip is
// created.
TVoucherSlip::TVoucherSlip(db::Query *qBMaster, db::Query *qBDetail, const QString &amountFormat, QObject *parent,
                           bool bookedInvoices)
    : QObject(parent), m_data(qBMaster, qBDetail), m_depot(&app::DMFrm->qDepoDefault) {
    const app::SlipLayout l(this, m_data,
                            {.name = "qrBukti",
                             .marginsMm = {6.1, 6.1, 6.1, 6.1},
                             .numbersCaption = "No. Bukti Bayar :",
                             .numbers = {"NO_REG_OS"}});
    qrBukti = l.r;

    // The voucher itself, once: its kind on top, payer and amount at the left, means at the right.
    Band *b = qrBukti->addBand(BandType::Title, 150);
    b->setObjectName("DetailBand1");
    QFont big = l.bold;
    big.setPointSize(12);
    l.field(b, {0, 0, l.width, 18}, &m_data.registry, "JUDUL_LAPORAN", Qt::AlignHCenter)->font = big;
    l.field(b, {0, 20, l.width, 18}, &m_data.header, "JNS_BAYAR", Qt::AlignHCenter, true);
    // The right column starts at 58 % of the width and the left values end 10 units before it.
    // With a width of 700 that is 406, and left values run from 120 to 396.
    const double right = l.width * 0.58;
    l.label(b, {0, 42, 110, 16}, "Tanggal");
    l.label(b, {110, 42, 10, 16}, ":");
    ReportDBText *tgl = l.field(b, {120, 42, 200, 16}, &m_data.header, "TGL");
    tgl->displayFormat = "dd mmm yyyy";
    const QList<QPair<QString, QString>> left = {
        {"Terima dari", "TERIMA_DARI"}, {"Uang Sejumlah", "NILAI"}, {"Untuk Pembayaran", "KETERANGAN"}};
    double y = 60;
    // The three rows sit at 60, 78 and 96, which leaves y at 114 for the amount in words.
    for (const auto &[caption, field] : left) {
        l.label(b, {0, y, 110, 16}, caption);
        l.label(b, {110, y, 10, 16}, ":");
        ReportDBText *t = l.field(b, {120, y, right - 130, 16}, &m_data.header, field);
        if (field == "NILAI") t->displayFormat = amountFormat;
        y += 18;
    }
    l.label(b, {0, y, 110, 16}, "Terbilang");
    l.label(b, {110, y, 10, 16}, ":");
    // Starts empty, since DetailBandBeforePrint writes the words. It is two text lines high, may
    // grow, and comes last in the left column so that growth covers no other row there.
    qrlTerbilang = l.label(b, {120, y, right - 130, 32}, {});
    qrlTerbilang->setObjectName("qrlTerbilang");
    qrlTerbilang->wordWrap = true;
    qrlTerbilang->autoStretch = true;

    y = 60;
    // The caption is created as an argument, before the body moves y on, so caption, colon and
    // value share one row. The rows fall at 60, 78, 96 and 114.
    auto fact = [&](ReportLabel *caption, DataSource *ds, const QString &field) {
        l.label(b, {right + 95, y, 10, 16}, ":");
        ReportDBText *t = l.field(b, {right + 105, y, l.width - right - 105, 16}, ds, field);
        y += 18;
        return std::make_pair(caption, t);
    };
    fact(l.label(b, {right, y, 95, 16}, "Depo"), &m_depot, "NAMA_DEPO");
    fact(l.label(b, {right, y, 95, 16}, "Nama Collector"), &m_data.header, "NAMA_COLLECTOR");
    fact(l.label(b, {right, y, 95, 16}, "Cara Bayar"), &m_data.header, "CARA_BAYAR");
    qrlNoCaption = l.label(b, {right, y, 95, 16}, "No. Reff");
    qrlNoCaption->setObjectName("qrlNoCaption");
    fact(qrlNoCaption, &m_data.header, "NO_CEK_BG_TT");
    // Built without fact because the colon must be kept as well: the row is hidden as a whole when
    // no cheque is used. It sits at 132 and ends at 148, inside the band's 150.
    qrlJthTempo = l.label(b, {right, y, 95, 16}, "Jth. Tempo");
    qrlJthTempoColon = l.label(b, {right + 95, y, 10, 16}, ":");
    qrdJthTempo = l.field(b, {right + 105, y, l.width - right - 105, 16}, &m_data.header, "TGL_JTH_TEMPO");
    qrdJthTempo->displayFormat = "dd mmm yyyy";
    // The plain voucher is complete here and needs only the one callback; everything below belongs
    // to the booking.
    if (!bookedInvoices) {
        b->beforePrint = [this](bool &) { DetailBandBeforePrint(); };
        Band *summary = qrBukti->addBand(BandType::Summary, 90);
        l.signatures(summary, 1, 4, 0, 6, l.width / 4);
        return;
    }

    qrBukti->page.paper = Paper::Letter;
    ReportLabel *number = nullptr;
    // The positions matter: index 6 is BAYAR and index 7 is SISA, and the code below places cells
    // and totals by these numbers.
    const QList<app::SlipColumn> columns = {{"NO", {}, 24},
                                            {"FAKTUR", "NO_REFF_EXT", 90},
                                            {"TGL", "TGL", 70, Qt::AlignLeft, "dd mmm yyyy"},
                                            {"OUTLET/ CUSTOMER", "NAMA_OUTLET", 170, Qt::AlignLeft, {}, true},
                                            {"CH", "KD_PERK", 40},
                                            {"TAGIHAN", "SISA_TAGIHAN", 90, Qt::AlignRight, amountFormat},
                                            {"BAYAR", "=", 90, Qt::AlignRight},
                                            {"SISA", "SISA_BARU", 90, Qt::AlignRight, amountFormat}};
    const QList<double> edges = l.lineTable(columns, number, "DetailBand2");
    Band *detail = qrBukti->band(BandType::Detail);
    // The paid amount prints in the table's own cell of its column.
    ReportLabel *paid = nullptr;
    // The cell is found by its left edge, so the table's cells must start exactly at the edges
    // lineTable returns. The 1 added on both sides is there because qFuzzyCompare compares
    // relatively and does not work against zero.
    for (ReportLabel *cell : detail->findChildren<ReportLabel *>())
        if (qFuzzyCompare(cell->geometry.x() + 1, edges[6] + 1)) paid = cell;
    paid->setObjectName("qrlBayar");
    // Paid by this booking: what the invoice owed less what stays open, summed as the rows print.
    auto totals = std::make_shared<std::pair<db::Decimal, db::Decimal>>();
    // Null counts as 0, so an invoice without a SISA_BARU is taken as paid in full.
    const auto decimal = [](const QVariant &v) { return v.isNull() ? db::Decimal(0) : v.value<db::Decimal>(); };
    // Replaces the plain voucher's callback and therefore calls DetailBandBeforePrint itself. The
    // reset lets a second run of the same report start again at row 1 with empty sums. Each
    // callback holds a share of totals, which keeps it alive after the constructor returns.
    b->beforePrint = [this, number, totals](bool &) {
        number->caption = "0";
        *totals = {db::Decimal(0), db::Decimal(0)};
        DetailBandBeforePrint();
    };
    detail->beforePrint = [this, number, paid, totals, decimal, amountFormat](bool &) {
        // The caption itself is the row counter, starting from the "0" set by the title band.
        number->caption = QString::number(number->caption.toInt() + 1);
        const db::Decimal open = decimal(m_data.lines.value("SISA_BARU"));
        // An invoice that owed 1,000,000 and keeps 250,000 open was paid 750,000 by this booking.
        const db::Decimal bayar = decimal(m_data.lines.value("SISA_TAGIHAN")) - open;
        paid->caption = db::DisplayFormat::number(bayar, amountFormat);
        totals->first += bayar;
        totals->second += open;
    };
    Band *summary = qrBukti->addBand(BandType::Summary, 140);
    summary->frameTop = true;
    l.label(summary, {0, 2, 120, 16}, "TOTAL", Qt::AlignLeft, true);
    l.label(summary, {0, 20, 120, 16}, "SELISIH", Qt::AlignLeft, true);
    ReportLabel *sumPaid = l.label(summary, {edges[6], 2, columns[6].width, 16}, {}, Qt::AlignRight, true);
    ReportLabel *sumOpen = l.label(summary, {edges[7], 2, columns[7].width, 16}, {}, Qt::AlignRight, true);
    ReportLabel *selisih = l.label(summary, {edges[6], 20, columns[6].width, 16}, {}, Qt::AlignRight, true);
    selisih->setObjectName("qrlSelisih");
    summary->beforePrint = [this, totals, sumPaid, sumOpen, selisih, decimal, amountFormat](bool &) {
        sumPaid->caption = db::DisplayFormat::number(totals->first, amountFormat);
        sumOpen->caption = db::DisplayFormat::number(totals->second, amountFormat);
        // The voucher's amount less the sum paid: 1,000,000 against 750,000 gives 250,000, and the
        // result is negative when the rows pay more than the voucher.
        selisih->caption = db::DisplayFormat::number(decimal(m_data.header.value("NILAI")) - totals->first, amountFormat);
    };
    l.signatures(summary, 1, 4, 0, 44, l.width / 4);
}

TVoucherSlip::~TVoucherSlip() = default;

void TVoucherSlip::DetailBandBeforePrint() {
    report::TMyKonversi &words = app::DMFrm->MyIDR;
    // The converter belongs to the data module and is shared, so the amount is set right before
    // its words are read.
    words.setNilai(m_data.header.value("NILAI").value<db::Decimal>().toDouble());
    qrlTerbilang->caption = words.hasilKonversi();
    // Compares the exact stored text, including the blank after the slash. Other means of payment
    // print "No. Reff" and no due date.
    const bool cek = m_data.header.value("CARA_BAYAR").toString() == "CEK/ BG";
    qrlNoCaption->caption = cek ? "No. Cek/ BG" : "No. Reff";
    // Set in both directions, because the same elements serve the next print, which may be of
    // another kind of voucher.
    for (ReportElement *e : std::initializer_list<ReportElement *>{qrlJthTempo, qrlJthTempoColon, qrdJthTempo})
        e->enabled = cek;
}

} // namespace kalvora::finance
