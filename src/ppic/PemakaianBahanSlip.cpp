/*
 * Builds the material-issue slip once, in the constructor, and leaves two texts to be set while it
 * prints. Header and line fields are bound to the two queries in m_data; the finished-goods text
 * comes from m_qBom, which the caller has to open before the preview. The title band's handler
 * sets the line counter back and the detail band's handler advances it.
 */
#include "ppic/PemakaianBahanSlip.h"

#include "app/templates/SlipLayout.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"

namespace kalvora::ppic {

using namespace report;

TPemakaianBahanSlip::TPemakaianBahanSlip(db::Query *qBMaster, db::Query *qBDetail, db::Query *qBom, QObject *parent)
    : QObject(parent), m_data(qBMaster, qBDetail), m_qBom(qBom) {
    const app::SlipLayout l(this, m_data,
                            {.name = "qrBukti",
                             .marginsMm = {6.1, 4, 6.1, 4},
                             .numbersCaption = "Nomor :",
                             .numbers = {"NO_BUKTI", "NO_REG_OS"}});
    qrBukti = l.r;

    Band *title = l.title("Pemakaian Bahan", 98);
    title->setObjectName("TitleBand1");
    auto caption = [&](double x, double y, const QString &text) { return l.caption(title, x, y, text, 80); };
    const double half = l.width / 2;
    // caption() returns the x at which the value starts. The captions in a column share the same
    // start and the same 80, so one result serves the rows below it.
    double x = caption(0, 30, "No. BoM");
    l.field(title, {x, 30, half - x, 16}, &m_data.header, "NO_BOM");
    caption(0, 46, "Barang Jadi");
    qrlBarangJadi = l.label(title, {x, 46, half - x, 32}, {});
    qrlBarangJadi->setObjectName("qrlBarangJadi");
    qrlBarangJadi->wordWrap = true;
    const double right = half + 20;
    x = caption(right, 30, "Tanggal");
    l.field(title, {x, 30, l.width - x, 16}, &m_data.header, "TGL")->displayFormat = "dd mmm yyyy";
    caption(right, 46, "Lokasi Asal");
    l.field(title, {x, 46, l.width - x, 16}, &m_data.header, "NAMA_LOKASI");
    caption(right, 62, "Lokasi Tujuan");
    l.field(title, {x, 62, l.width - x, 16}, &m_data.header, "NAMA_LOKASI2");
    title->beforePrint = [this](bool &) {
        QStringList parts;
        // With m_qBom closed or empty the list stays empty and the caption is blank.
        if (m_qBom->isOpen() && !m_qBom->isEmpty())
            parts << m_qBom->text("STYLE") << m_qBom->text("ITEM") << m_qBom->text("KELOMPOK");
        qrlBarangJadi->caption = parts.join(" - ");
        // Starting from 0 on each run keeps a second print from continuing the numbers of the
        // first.
        qrlNoUrut->caption = "0";
    };

    l.lineTable({{"NO", {}, 26, Qt::AlignHCenter},
                 {"KODE", "KD_ITEM", 80},
                 {"NAMA BARANG/BAHAN", "KETERANGAN", 200, Qt::AlignLeft, {}, true},
                 {"SATUAN", "SAT_D", 60},
                 {"JUMLAH", "QTY_D", 70, Qt::AlignRight, "#,#;(#,#);-"},
                 {"KETERANGAN", "KETERANGAN2", 150}},
                qrlNoUrut, "DetailBand1");
    qrlNoUrut->setObjectName("qrlNoUrut");
    qrBukti->band(BandType::Detail)->beforePrint = [this](bool &) {
        // The counter lives in the label's own text: "0" from the title becomes 1 on the first
        // line, 2 on the second.
        qrlNoUrut->caption = QString::number(qrlNoUrut->caption.toInt() + 1);
    };

    Band *summary = qrBukti->addBand(BandType::Summary, 100);
    summary->setObjectName("SummaryBand1");
    summary->frameTop = true;
    l.signatures(summary, 1, 5, 0, 6, l.width / 5, {"OPR_INSERT", "OPR_APPROVE", "", "", ""});
}

TPemakaianBahanSlip::~TPemakaianBahanSlip() = default;

} // namespace kalvora::ppic
