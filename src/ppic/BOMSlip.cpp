/*
 * Lays out the printed bill of material and fills in the parts that are not bound to a query.
 * Header facts come from the master row and the table from the material resume, while number,
 * product and quantity are plain labels that takeLine copies from the current style line. takeLine
 * therefore has to run before printing starts. During printing, the title band resets the row
 * counter and the detail band raises it.
 */
#include "ppic/BOMSlip.h"

#include "platform/db/DisplayFormat.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"

namespace kalvora::ppic {

using namespace report;

// Rows are 16 high: three from top 26 stand at 26, 42 and 58, which leaves 74 free for the product
// line the constructor places by hand.
void slipFacts(const app::SlipLayout &l, Band *b, double x, double top, const QList<QPair<QString, QString>> &rows,
               double valueWidth) {
    double y = top;
    for (const auto &[caption, name] : rows) {
        l.label(b, {x, y, 70, 16}, caption);
        l.label(b, {x + 70, y, 10, 16}, ":");
        ReportDBText *t = l.field(b, {x + 82, y, valueWidth, 16}, &l.data.header, name);
        if (name == "TGL") t->displayFormat = "dd mmm yyyy";
        y += 16;
    }
}

TBOMSlip::TBOMSlip(db::Query *qBMaster, db::Query *qBDetail, db::Query *qBDetail2X, QObject *parent)
    : QObject(parent), m_data(qBMaster, qBDetail2X), m_lines(qBDetail) {
    const app::SlipLayout l(this, m_data,
                            {.name = "qrBuktiZ", .marginsMm = {10, 8, 10, 8}, .numbersCaption = "Nomor BoM :"});
    qrBuktiZ = l.r;
    Band *header = qrBuktiZ->band(BandType::PageHeader);
    m_number = l.label(header, {l.width - 150, 16, 150, 16}, {}, Qt::AlignLeft, true);

    Band *title = l.title("Bill of Material", 96);
    title->setObjectName("TitleBand1");
    // The right column takes the last 230 units: 82 for caption and colon, 148 for the value. Left
    // values start at 82 and are right - 92 wide, so they end 10 units before it.
    const double right = l.width - 230;
    slipFacts(l, title, 0, 26, {{"Customer", "NAMA_BUYER"}, {"Kontrak", "NO_REFF"}, {"Tanggal", "TGL"}}, right - 92);
    l.label(title, {0, 74, 70, 16}, "Barang Jadi");
    l.label(title, {70, 74, 10, 16}, ":");
    m_product = l.label(title, {82, 74, l.width - 82, 16}, {});
    slipFacts(l, title, right, 26, {{"No. Reff", "NO_REFF2"}, {"Kode Prod", "KD_PRODUKSI"}}, 148);
    l.label(title, {right, 58, 70, 16}, "Jumlah");
    l.label(title, {right + 70, 58, 10, 16}, ":");
    m_pieces = l.label(title, {right + 82, 58, 148, 16}, {});
    title->beforePrint = [this](bool &) { TitleBandBeforePrint(); };

    l.lineTable({{"NO", {}, 28},
                 {"KODE", "KD_ITEM", 80},
                 {"NAMA ITEM", "NAMA_ITEM", 280, Qt::AlignLeft, {}, true},
                 {"JUMLAH KEBUTUHAN", "TOT_QTY", 110, Qt::AlignRight, "#,#0.00;(#,#0.00);-"},
                 {"SATUAN", "SATUAN", 80}},
                qrlNoUrut, "DetailBand1");
    qrlNoUrut->setObjectName("qrlNoUrut");
    qrBuktiZ->band(BandType::Detail)->beforePrint = [this](bool &) { DetailBandBeforePrint(); };

    Band *summary = qrBuktiZ->addBand(BandType::Summary, 130);
    summary->setObjectName("SummaryBand1");
    summary->frameTop = true;
    // Who entered and who approved the document sign the first two blocks.
    l.signatures(summary, 1, 5, 0, 10, l.width / 5, {"OPR_INSERT", "OPR_APPROVE"});
}

TBOMSlip::~TBOMSlip() = default;

// Starts from 0 because the detail band adds one before it prints, and restarts the numbering when
// the same report is printed again.
void TBOMSlip::TitleBandBeforePrint() {
    qrlNoUrut->caption = "0";
}

// Copies text, so later moves in the grid do not alter the slip. Style A1, item Shirt and group
// MEN give "A1 - Shirt, MEN". Without a current line the captions are emptied, so that no earlier
// line's data remains.
void TBOMSlip::takeLine() {
    const bool line = m_lines->isOpen() && m_lines->currentRow() >= 0;
    m_number->caption = line ? m_lines->text("NO_REG_D") : QString();
    m_product->caption = line ? m_lines->text("STYLE") + " - " + m_lines->text("ITEM") + ", " + m_lines->text("KELOMPOK")
                              : QString();
    m_pieces->caption = line ? db::DisplayFormat::format(m_lines->value("TOT_QTY"), "#,#;(#,#);-") : QString();
}

void TBOMSlip::DetailBandBeforePrint() {
    qrlNoUrut->caption = QString::number(qrlNoUrut->caption.toInt() + 1);
}

} // namespace kalvora::ppic
