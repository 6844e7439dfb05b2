/*
 * Lays out the receipt printout and fills it from the entry page's header and line queries. The
 * constructor places the bands and binds most fields to m_data, which must live as long as the
 * report. Two texts have no field behind them, the order number and the line counter, and are set
 * by the before-print handlers. The title handler resets the counter and each detail row raises
 * it, so the title has to print first.
 */
#include "purchasing/PembelianSlip.h"

#include "app/templates/SlipLayout.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"

namespace kalvora::purchasing {

using namespace report;

namespace {

const char *const Qty = "#,#0.00;(#,#0.00);";

} // namespace

TPembelianSlip::TPembelianSlip(db::Query *qBMaster, db::Query *qBDetail, const QString &reffCaption,
                               std::function<QString()> orderNumber, QObject *parent)
    : QObject(parent), m_data(qBMaster, qBDetail), m_orderNumber(std::move(orderNumber)) {
    // The layout helper is local to the constructor; the report it made is kept in qrBukti.
    const app::SlipLayout l(this, m_data,
                            {.name = "qrBukti",
                             .marginsMm = {6, 6.1, 6.1, 6},
                             .numbersCaption = "Nomor LPB",
                             .numbers = {"NO_BUKTI", "NO_REG_OS"}});
    qrBukti = l.r;
    DataSource *header = &m_data.header;

    Band *title = l.title("LAPORAN PENERIMAAN BARANG", 96);
    title->setObjectName("TitleBand1");
    l.label(title, {0, 26, 300, 16}, "Suplier :");
    l.field(title, {0, 42, 300, 16}, header, "NAMA_PRINSIPAL", Qt::AlignLeft, true);
    l.stretching(title, {0, 58, 300, 16}, header, "ALAMAT");
    l.stretching(title, {0, 74, 300, 16}, header, "KOTA");
    // The reference takes a declaration's serial ("040300-000000-20261012-001151"), one word that cannot wrap.
    const double valueWidth = 208;
    // The block on the right is 82 + 208 = 290 wide, so its values end exactly at the page width:
    // captions at x, colons at x + 70, values at x + 82.
    const double x = l.width - 82 - valueWidth;
    l.label(title, {x, 26, 70, 16}, "Tanggal");
    l.label(title, {x + 70, 26, 10, 16}, ":");
    l.field(title, {x + 82, 26, valueWidth, 16}, header, "TGL")->displayFormat = "dd mmm yyyy";
    l.label(title, {x, 42, 70, 16}, "No. PO");
    l.label(title, {x + 70, 42, 10, 16}, ":");
    // Left empty here, since the order is known only when the title prints.
    qrlNoPO = l.label(title, {x + 82, 42, valueWidth, 16}, {});
    qrlNoPO->setObjectName("qrlNoPO");
    l.label(title, {x, 58, 70, 16}, reffCaption);
    l.label(title, {x + 70, 58, 10, 16}, ":");
    l.stretching(title, {x + 82, 58, valueWidth, 16}, header, "NO_REFF");
    title->beforePrint = [this](bool &) { TitleBand1BeforePrint(); };

    l.lineTable({{"NO", {}, 26},
                 {"KODE", "KD_ITEM", 62},
                 {"KETERANGAN", "KETERANGAN", 220, Qt::AlignLeft, {}, true},
                 {"SATUAN", "SAT_D", 50},
                 {"SISA PO", "QTY_D_ORDER", 64, Qt::AlignRight, Qty},
                 {"JUMLAH", "QTY_D", 64, Qt::AlignRight, Qty},
                 {"BOM", "NO_SERIAL", 60},
                 {"GUDANG", "=GD MATERIAL", 120}},
                qrlNoUrut, "DetailBand1");
    qrlNoUrut->setObjectName("qrlNoUrut");
    qrBukti->band(BandType::Detail)->beforePrint = [this](bool &) { DetailBand1BeforePrint(); };

    Band *summary = qrBukti->addBand(BandType::Summary, 100);
    summary->setObjectName("SummaryBand1");
    summary->frameTop = true;
    l.signatures(summary, 1, 3, 0, 4, l.width / 3, {"OPR_INSERT", "OPR_APPROVE2", "OPR_APPROVE"});
}

TPembelianSlip::~TPembelianSlip() = default;

// Resetting to "0" makes a repeated preview number its lines from 1 again. The function is tested
// first because calling an empty std::function throws.
void TPembelianSlip::TitleBand1BeforePrint() {
    qrlNoUrut->caption = "0";
    qrlNoPO->caption = m_orderNumber ? m_orderNumber() : QString();
}

// The caption itself is the counter: "0" becomes "1" on the first line.
void TPembelianSlip::DetailBand1BeforePrint() {
    qrlNoUrut->caption = QString::number(qrlNoUrut->caption.toInt() + 1);
}

} // namespace kalvora::purchasing
