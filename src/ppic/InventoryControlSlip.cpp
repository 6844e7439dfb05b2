/*
 * Lays out the printed inventory control and fills the parts that do not come straight from a
 * field. The material table is bound to the form's qBDetail2, while the style line, its
 * realisation and the resume are composed as text into three labels. takeLine() writes the first
 * two and has to run before printing starts; SummaryBandBeforePrint() writes the third during the
 * print. Both read the form's own queries, so the slip reflects the document and the line selected
 * there.
 */
#include "ppic/InventoryControlSlip.h"

#include "app/templates/TransaksiLines.h"
#include "platform/db/DisplayFormat.h"
#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"
#include "ppic/BOMSlip.h"
#include "ppic/BomGrids.h"
#include "ppic/InventoryControlFrm.h"

namespace kalvora::ppic {

using namespace report;

namespace {

// Three sections, for positive, negative and zero: by the usual convention 1234.5 gives 1,234.50,
// -1234.5 gives (1,234.50) and 0 gives a dash.
const QString Amounts = "#,#0.00;(#,#0.00);-";

// A value that formats to empty text becomes a dash, so a label in the composed lines is not left
// without a figure.
QString number(const db::Query &q, int row, const QString &field, const QString &format) {
    const QString text = db::DisplayFormat::format(q.value(row, field), format);
    return text.isEmpty() ? "-" : text;
}

} // namespace

TInventoryControlSlip::TInventoryControlSlip(TInventoryControlFrm &form)
    : QObject(&form), m_form(form), m_data(form.qBMaster, form.qBDetail2) {
    const app::SlipLayout l(this, m_data, {.name = "qrBukti", .marginsMm = {10, 8, 10, 8}, .numbers = {"NO_REG_OS"}});
    qrBukti = l.r;

    Band *title = l.title("INVENTORY CONTROL", 110);
    title->setObjectName("TitleBand1");
    const double right = l.width - 230;
    slipFacts(l, title, 0, 26, {{"No. Order", "NO_REG_OS"}, {"Tanggal", "TGL"}, {"Customer", "NAMA_BUYER"}},
              right - 92);
    slipFacts(l, title, right, 26, {{"No. Reff", "NO_REFF"}, {"Negara", "NEGARA"}}, 148);
    m_line = l.label(title, {0, 76, l.width, 16}, {}, Qt::AlignLeft, true);
    m_realisation = l.label(title, {0, 92, l.width, 16}, {});
    // The text gets one line per movement and may wrap, so the label grows beyond its 16 units of
    // height.
    m_realisation->wordWrap = m_realisation->autoStretch = true;

    // lineTable() wants a pointer for a running-number label; this table has no such column and
    // the pointer is not used afterwards.
    ReportLabel *rowNumber = nullptr;
    l.lineTable({{"BOM", "NO_REG_D2", 50},
                 {"KODE", "KD_ITEM", 70},
                 {"NAMA ITEM", "NAMA_ITEM", 170, Qt::AlignLeft, {}, true},
                 {"TOTAL", "TOT_QTY", 60, Qt::AlignRight, Amounts},
                 {"GUDANG", "BELUM_TERPAKAI", 60, Qt::AlignRight, Amounts},
                 {"WIP", "PEMAKAIAN", 55, Qt::AlignRight, Amounts},
                 {"WASTE", "WASTE", 55, Qt::AlignRight, Amounts},
                 {"FINISH GOOD", "FINISHING_GOODS", 60, Qt::AlignRight, Amounts}},
                rowNumber, "DetailBand1");

    Band *summary = qrBukti->addBand(BandType::Summary, 40);
    summary->setObjectName("SummaryBand1");
    summary->frameTop = true;
    l.label(summary, {0, 2, l.width, 16}, "RESUME BAHAN BAKU", Qt::AlignLeft, true);
    m_resume = l.label(summary, {0, 20, l.width, 16}, {});
    m_resume->wordWrap = m_resume->autoStretch = true;
    summary->beforePrint = [this](bool &) { SummaryBandBeforePrint(); };
}

TInventoryControlSlip::~TInventoryControlSlip() = default;

void TInventoryControlSlip::takeLine() {
    const db::Query &lines = *m_form.qBDetail;
    // Without a current line both captions are emptied; otherwise the text of an earlier print
    // would appear again.
    if (!lines.isOpen() || lines.currentRow() < 0) {
        m_line->caption.clear();
        m_realisation->caption.clear();
        return;
    }
    m_line->caption = "BOM " + lines.text("NO_REG_D") + " : " + lines.text("STYLE") + " - " + lines.text("ITEM") +
                      ", " + lines.text("COLOR") + "  TOTAL " +
                      db::DisplayFormat::format(lines.value("TOT_QTY"), Pieces);
    // Ordered and realised quantities of every labelled or ordered slot.
    const db::Query &labels = *m_form.qBDetail9;
    const db::Query &moved = *m_form.qBDetailWIP;
    QStringList rows;
    QStringList ordered;
    for (int i = 0; i < SizeFields.size(); ++i) {
        // Size labels are read from the first row of qBDetail9, whichever line is current.
        // LabelFields and SizeFields run in parallel, so index i means the same slot in both.
        const QString label = labels.rowCount() > 0 ? labels.value(0, LabelFields[i]).toString() : QString();
        // A slot is dropped when it has neither label nor quantity. Label XL without a quantity
        // prints as "XL -"; a quantity of 12 without a label prints after the slot's field name.
        if (label.isEmpty() && !lines.value(SizeFields[i]).isValid()) continue;
        ordered << (label.isEmpty() ? SizeFields[i] : label) + " " + number(lines, lines.currentRow(), SizeFields[i], Pieces);
    }
    rows << "ORDER : " + ordered.join(", ");
    for (int r = 0; moved.isOpen() && r < moved.rowCount(); ++r) {
        QStringList sizes;
        // Unlike the order line above, a movement lists just the slots that hold a value, so a
        // labelled slot without one is left out.
        for (int i = 0; i < SizeFields.size(); ++i)
            if (moved.value(r, SizeFields[i]).isValid()) {
                const QString label = labels.rowCount() > 0 ? labels.value(0, LabelFields[i]).toString() : QString();
                sizes << (label.isEmpty() ? SizeFields[i] : label) + " " + number(moved, r, SizeFields[i], Pieces);
            }
        rows << moved.text(r, moved.fieldIndex("NAMA_LOKASI")) + " : " + sizes.join(", ") + "  TOTAL " +
                    number(moved, r, "TOT_QTY", Pieces);
    }
    m_realisation->caption = rows.join("\n");
}

void TInventoryControlSlip::SummaryBandBeforePrint() {
    db::Query &resume = *m_form.qBDetail3;
    // The form opens this query in tsResumeShow() alone, so it may be closed or still hold another
    // document. Reopening runs its beforeOpen handler, which binds the header's current NO_REG_OS.
    app::reopenQuery(resume, nullptr);
    QStringList rows;
    for (int r = 0; resume.isOpen() && r < resume.rowCount(); ++r)
        rows << resume.text(r, resume.fieldIndex("SUB_KELOMPOK")) + " (" + resume.text(r, resume.fieldIndex("SATUAN")) +
                    ") : KEBUTUHAN " + number(resume, r, "TOT_QTY", Amounts) + ", PO " +
                    number(resume, r, "PO", Amounts) + ", TERIMA " + number(resume, r, "TERIMA", Amounts) +
                    ", PEMAKAIAN " + number(resume, r, "BON_PEMAKAIAN", Amounts) + ", BELUM TERPAKAI " +
                    number(resume, r, "BELUM_TERPAKAI", Amounts);
    m_resume->caption = rows.join("\n");
}

} // namespace kalvora::ppic
