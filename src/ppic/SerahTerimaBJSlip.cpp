/*
 * Lays out the printed handover from two queries, the header filling the facts in the title and
 * qBDetail2 the rows. The row number is a running count held in the caption of qrlNoUrut, which
 * ties the title band to the detail band.
 */
#include "ppic/SerahTerimaBJSlip.h"

#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"

namespace kalvora::ppic {

using namespace report;

TSerahTerimaBJSlip::TSerahTerimaBJSlip(db::Query *qBMaster, db::Query *qBDetail2, QObject *parent)
    : QObject(parent), m_data(qBMaster, qBDetail2) {
    const app::SlipLayout l(this, m_data,
                            {.name = "qrBukti",
                             .marginsMm = {4, 6.1, 6.1, 4},
                             .numbersWidth = 150,
                             .numbersCaption = "Nomor :",
                             .numbers = {"NO_REG_OS"}});
    qrBukti = l.r;

    // The height comes to 94; the factor 4 matches the four facts listed below.
    Band *title = l.title("Serah Terima Barang Jadi", 26 + 16 * 4 + 4);
    title->setObjectName("TitleBand1");
    l.facts(title, 0,
            {{"No. BoM", "NO_REFF"}, {"Tanggal", "TGL"}, {"Lokasi Asal", "NAMA_LOKASI"},
             {"Lokasi Tujuan", "NAMA_LOKASI2"}},
            90);
    // Set back with the title, so that a second preview of the same report object starts at 1
    // again instead of counting on.
    title->beforePrint = [this](bool &) { qrlNoUrut->caption = "0"; };

    l.lineTable({{"NO", {}, 28},
                 {"KODE", "KD_ITEM", 80},
                 {"NAMA BARANG", "NAMA_ITEM", 250, Qt::AlignLeft, {}, true},
                 {"JUMLAH", "QTY_D", 70, Qt::AlignRight, "#,#;(#,#);-"},
                 {"SATUAN", "=PCS", 50},
                 {"GUDANG", "NAMA_LOKASI", 140}},
                qrlNoUrut, "DetailBand1");
    qrlNoUrut->setObjectName("qrlNoUrut");
    qrBukti->band(BandType::Detail)->beforePrint = [this](bool &) {
        // The caption is the counter itself: "0" becomes "1" before the first row prints, then
        // "2".
        qrlNoUrut->caption = QString::number(qrlNoUrut->caption.toInt() + 1);
    };

    Band *summary = qrBukti->addBand(BandType::Summary, 90);
    summary->setObjectName("SummaryBand1");
    summary->frameTop = true;
    l.signatures(summary, 1, 5, 0, 8, l.width / 5);
}

} // namespace kalvora::ppic
