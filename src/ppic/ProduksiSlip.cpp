/*
 * Builds the layout of the printed transfer slip once, in the constructor, and leaves the
 * per-print work to band callbacks. The header rows, the lines and the BOM row come from three
 * queries owned elsewhere, which must stand on the right document and style line before a preview
 * starts. Two pieces of state link the bands while printing: PageCounter, reset by the report and
 * raised by each page header, and the caption of qrlNoUrut, reset by the title band and raised by
 * each detail line. DetailBandBeforePrint reads both to decide where the first page ends.
 */
#include "ppic/ProduksiSlip.h"

#include "platform/db/Query.h"
#include "platform/report/QueryDataSource.h"
#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"

#include <tuple>

namespace kalvora::ppic {

using namespace report;

namespace {

const char *const Qty = "#,#.##;(#,#.##);-";
constexpr int FirstPageLines = 10;

} // namespace

TProduksiSlip::TProduksiSlip(db::Query *qBMaster, db::Query *qBDetail, db::Query *qBom, const ProduksiSlipDecl &decl,
                             QObject *parent)
    : QObject(parent), m_data(qBMaster, qBDetail), m_bom(new QueryDataSource(qBom)) {
    const app::SlipLayout l(this, m_data, {.name = "qrBukti", .marginsMm = {10, 8, 10, 8}, .numbersWidth = 180});
    qrBukti = l.r;
    // The same report object can be previewed again and again, so the page count has to start from
    // zero each time; otherwise a second print would never see page 1 and would lose its
    // first-page line limit.
    qrBukti->beforePrint = [this](bool &) { PageCounter = 0; };

    Band *header = qrBukti->band(BandType::PageHeader);
    const double top = header->height;
    auto *title = l.label(header, {0, top, l.width, 22}, decl.title, Qt::AlignHCenter, true);
    title->font.setPointSize(12);
    l.facts(header, l.width - 230, {{"No. Bukti", "NO_REG_OS"}, {"Tanggal", "TGL"}}, 70, top + 24);
    header->height = top + 58;
    header->beforePrint = [this](bool &) { ++PageCounter; };

    // The style line on the first page: what it is and for whom, and where it moves.
    Band *band = qrBukti->addBand(BandType::Title, 20);
    band->setObjectName("TitleBand1");
    auto facts = [&](double x, const QList<std::tuple<QString, DataSource *, QString>> &rows, double captionWidth,
                     double valueWidth) {
        // Every call starts its own column at the top of the band, one row per 16 units, so the
        // left and right facts stand level with each other.
        double at = 0;
        for (const auto &[caption, source, name] : rows) {
            l.label(band, {x, at, captionWidth, 16}, caption);
            l.label(band, {x + captionWidth, at, 10, 16}, ":");
            l.field(band, {x + captionWidth + 12, at, valueWidth, 16}, source, name);
            at += 16;
        }
    };
    DataSource *h = &m_data.header;
    facts(0, {{"No. BOM", h, "NO_REFF"}, {"Tanggal", m_bom, "TGL"},
              decl.partner ? std::tuple<QString, DataSource *, QString>{"Sub Kontraktor", h, "NAMA_PRINSIPAL"}
                           : std::tuple<QString, DataSource *, QString>{"Buyer", m_bom, "NAMA_BUYER"},
              {"Nama Item", m_bom, "ITEM"},
              decl.partner ? std::tuple<QString, DataSource *, QString>{"Alamat", h, "ALAMAT"}
                           : std::tuple<QString, DataSource *, QString>{"Negara", m_bom, "NEGARA"}},
          90, 200);
    facts(l.width - 280, {{"Kode Barang Jadi", m_bom, "NO_BOM"}, {"Style", m_bom, "STYLE"}, {"Warna", m_bom, "COLOR"},
                          {"Lokasi Asal", h, "NAMA_LOKASI"}, {"Tujuan", h, "NAMA_LOKASI2"}},
          110, 158);
    // Both columns have five rows, giving 5 * 16 + 4 = 84; a sixth row in either needs a taller
    // band.
    band->height = 16 * 5 + 4;
    // The row number lives in the label's caption, so it must be "0" before the first detail line
    // adds one. The label itself is created by lineTable below, which is early enough because this
    // runs at print time.
    band->beforePrint = [this](bool &) { qrlNoUrut->caption = "0"; };

    l.lineTable({{"NO", {}, 28},
                 {"KODE", "KD_ITEM", 70},
                 {"NAMA BARANG/ BAHAN", "KETERANGAN", 200, Qt::AlignLeft, {}, true},
                 {"PEMAKAIAN", "QTY_D", 70, Qt::AlignRight, Qty},
                 {"STOK", "QTY_D_INFO", 70, Qt::AlignRight, Qty},
                 {"KEBUTUHAN", "QTY_D_ORDER", 70, Qt::AlignRight, Qty},
                 {"KETERANGAN", "KETERANGAN2", 100}},
                qrlNoUrut, "DetailBand1");
    qrlNoUrut->setObjectName("qrlNoUrut");
    Band *detail = qrBukti->band(BandType::Detail);
    detail->beforePrint = [this, detail](bool &) { DetailBandBeforePrint(*detail); };

    Band *summary = qrBukti->addBand(BandType::Summary, 110);
    summary->setObjectName("SummaryBand1");
    summary->frameTop = true;
    l.label(summary, {0, 2, 100, 16}, "**Keterangan");
    l.stretching(summary, {0, 18, l.width, 16}, &m_data.header, "KETERANGAN");
    // The width is split in thirds whatever the declaration holds, so a fourth signature box would
    // start at the right edge.
    const double box = l.width / 3;
    for (int i = 0; i < decl.boxes.size(); ++i) {
        const double x = box * i;
        l.label(summary, {x, 40, box, 16}, decl.boxes[i].first, Qt::AlignHCenter);
        l.label(summary, {x, 76, box, 16}, "[ ................ ]", Qt::AlignHCenter);
        l.label(summary, {x, 92, box, 16}, decl.boxes[i].second, Qt::AlignHCenter, true);
    }
}

// The BOM source is created without a parent, so nothing else here frees it.
TProduksiSlip::~TProduksiSlip() {
    delete m_bom;
}

// Numbers the line and breaks the page after the tenth one. With 12 lines, row 11 still finds
// PageCounter at 1 and forces a new page; that page's header raises the counter to 2, so row 12
// prints without a break. The flag is assigned on each line, which also clears it after the break.
void TProduksiSlip::DetailBandBeforePrint(Band &detail) {
    const int row = qrlNoUrut->caption.toInt() + 1;
    qrlNoUrut->caption = QString::number(row);
    detail.forceNewPage = PageCounter == 1 && row > FirstPageLines && m_data.lines.query()->recordCount() > FirstPageLines;
}

} // namespace kalvora::ppic
