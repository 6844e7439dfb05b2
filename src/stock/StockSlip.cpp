/*
 * Lays out a printed stock document from a declaration and fills in what changes while it prints.
 * The constructor builds the bands once, adding up heights as optional blocks are switched on; the
 * beforePrint handlers set the texts later. They depend on the print order: the report's start
 * clears PageCounter, each page header raises it, the title band resets the row number, and each
 * detail line reads both to decide on the page break.
 */
#include "stock/StockSlip.h"

#include "app/DMFrm.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"

namespace kalvora::stock {

using namespace report;

namespace {

// Positive amounts print with grouped digits, negative ones in parentheses and zero as a dash.
const char *const Money = "#,#;(#,#);-";
constexpr int FirstPageLines = 10;

} // namespace

TStockSlip::TStockSlip(db::Query *qBMaster, db::Query *qBDetail, const StockSlipDecl &decl, QObject *parent)
    : QObject(parent), m_data(qBMaster, qBDetail), m_titleField(decl.titleField) {
    const app::SlipLayout l(this, m_data,
                            {.name = "qrBukti",
                             .marginsMm = {10, 8, 10, 8},
                             .paper = decl.paper,
                             .orientation = decl.orientation,
                             .numbersWidth = 180});
    qrBukti = l.r;
    qrBukti->beforePrint = [this](bool &) { qrBuktiBeforePrint(); };

    // Title, number and date on every page, under the company.
    Band *header = qrBukti->band(BandType::PageHeader);
    const double top = header->height;
    m_title = l.label(header, {0, top, l.width, 22}, {}, Qt::AlignHCenter, true);
    m_title->font.setPointSize(12);
    l.facts(header, l.width - 230, {{"No. TT Rmvl", "NO_REG_OS"}, {"Tanggal", "TGL"}}, 70, top + 24);
    header->height = top + 58;
    header->beforePrint = [this](bool &) { PageHeaderBeforePrint(); };

    // Where the goods come from or go to, and the document's references, on the first page.
    Band *title = qrBukti->addBand(BandType::Title, 20);
    title->setObjectName("TitleBand1");
    double y = 0;
    if (!decl.partnerCaption.isEmpty()) {
        l.label(title, {0, y, 300, 16}, decl.partnerCaption);
        y += 16;
        for (const QString &f : decl.partnerFields) {
            l.field(title, {0, y, 300, 16}, &m_data.header, f, Qt::AlignLeft, f == decl.partnerFields.first());
            y += 16;
        }
    }
    // "caption : value" rows in a column of its own, so that the columns never meet.
    auto facts = [&](double x, double top, const QList<QPair<QString, QString>> &rows, double captionWidth,
                     double valueWidth) {
        double at = top;
        for (const auto &[caption, name] : rows) {
            l.label(title, {x, at, captionWidth, 16}, caption);
            l.label(title, {x + captionWidth, at, 10, 16}, ":");
            l.field(title, {x + captionWidth + 12, at, valueWidth, 16}, &m_data.header, name);
            at += 16;
        }
    };
    // The left rows begin under the partner block while the right and middle columns start at the
    // top, so the band takes the tallest of them. A partner caption with three address lines makes
    // y 64, and two left rows bring the height to 96.
    facts(0, y, decl.leftFacts, 90, 200);
    double height = y + 16 * decl.leftFacts.size();
    const double right = l.width - 230;
    facts(right, 0, decl.rightFacts, 80, 230 - 92);
    height = qMax(height, 16.0 * decl.rightFacts.size());
    // The value width leaves a gap of 10 before the right column: 310 + 80 + 12 + (right - 412)
    // ends at right - 10.
    facts(310, 0, decl.middleFacts, 80, right - 310 - 102);
    height = qMax(height, 16.0 * decl.middleFacts.size());
    if (decl.barcode) {
        // The picture keeps its design size; the bars below it are cut off.
        QRImage1 = new ReportImage(title, {decl.barcodeAt, QSizeF(BarcodeWidth, 46)});
        QRImage1->setObjectName("QRImage1");
        Barcode1.typ = Barcode::Type::Ean128A;
        Barcode1.modul = 1;
        Barcode1.ratio = 2.0;
        // The bars run from 24 to 64 in a picture 46 high, so 22 of their 40 units show.
        Barcode1.height = 40;
        Barcode1.left = 16;
        Barcode1.top = 24;
        height = qMax(height, decl.barcodeAt.y() + 46);
    }
    if (decl.noteInTitle) {
        const double middle = 310;
        l.label(title, {middle, 0, right - middle - 10, 16}, "**Keterangan");
        l.stretching(title, {middle, 16, right - middle - 10, 16}, &m_data.header, "KETERANGAN");
        height = qMax(height, 32.0);
    }
    if (!decl.linesCaption.isEmpty()) {
        l.label(title, {0, height + 4, l.width, 16}, decl.linesCaption);
        height += 20;
    }
    title->height = height + 4;
    title->beforePrint = [this](bool &) { TitleBandBeforePrint(); };

    // NO takes index 0, so the column numbers in spans and totals, which are counted after it,
    // need one added wherever they index columns or left.
    QList<app::SlipColumn> columns = {{"NO", {}, 28}};
    if (decl.columns.isEmpty())
        columns += QList<app::SlipColumn>{{"KODE", "KD_ITEM", 80},
                    {"KETERANGAN", "KETERANGAN", 250, Qt::AlignLeft, {}, true},
                    {"JUMLAH", "LABEL_JUMLAH", 110, Qt::AlignRight},
                    {"HARGA", "LABEL_HARGA", 80, Qt::AlignRight, Money},
                    {decl.lastTitle, decl.lastField, 90, Qt::AlignRight, decl.lastFormat}};
    else
        columns += decl.columns;
    const QList<double> left = l.lineTable(columns, qrlNoUrut, "DetailBand1");
    qrlNoUrut->setObjectName("qrlNoUrut");
    Band *detail = qrBukti->band(BandType::Detail);
    detail->beforePrint = [this, detail](bool &) { DetailBandBeforePrint(*detail); };
    if (!decl.spans.isEmpty()) {
        // The headings of the spans stand over their columns' own titles.
        Band *heading = qrBukti->band(BandType::ColumnHeader);
        for (ReportElement *e : heading->elements()) e->geometry.translate(0, 16);
        heading->height += 16;
        for (const StockSlipDecl::Span &span : decl.spans) {
            // A span with first 2 and count 3 starts at left[3] and ends at the right edge of
            // column 5.
            const double x = left[span.first + 1];
            const int last = span.first + span.count;
            l.label(heading, {x, 2, left[last] + columns[last].width - x, 16}, span.title, Qt::AlignHCenter, true);
        }
    }

    Band *summary = qrBukti->addBand(BandType::Summary, 60);
    summary->setObjectName("SummaryBand1");
    summary->frameTop = true;
    QList<QPair<int, QString>> totals = decl.totals;
    // The fallback is the last column, counted after NO: the standard six columns give 4, which
    // the + 1 below turns into index 5.
    if (totals.isEmpty()) totals = {{int(columns.size()) - 2, decl.totalField}};
    // The first entry decides where "TOTAL" stands, one column to its left, and how wide the note
    // may run, so declared totals must begin with the leftmost column.
    const int firstTotal = totals.first().first + 1;
    l.label(summary, {left[firstTotal - 1], 2, columns[firstTotal - 1].width, 16}, "TOTAL", Qt::AlignLeft, true);
    for (const auto &[column, field] : totals) {
        auto *total = new ReportSum(summary, {left[column + 1], 2, columns[column + 1].width, 16}, &m_data.lines, {field});
        total->displayFormat = decl.totals.isEmpty() ? decl.totalFormat : Money;
        total->alignment = Qt::AlignRight;
        total->font = l.bold;
    }
    // The amount in words starts under the total row, or at 36 when the note fills 18 to 34.
    double words = 18;
    if (!decl.noteInTitle) {
        l.label(summary, {0, 2, 100, 16}, "**Keterangan");
        l.stretching(summary, {0, 18, left[firstTotal - 1] - 10, 16}, &m_data.header, "KETERANGAN");
        words = 36;
    }
    m_words = l.label(summary, {0, words, l.width, 16}, {});
    m_words->wordWrap = m_words->autoStretch = true;
    if (decl.signatures) {
        l.signatures(summary, 1, 4, 0, words + 24, l.width / 4);
        summary->height = words + 24 + 100;
    }
    summary->beforePrint = [this](bool &) { SummaryBandBeforePrint(); };
}

TStockSlip::~TStockSlip() = default;

void TStockSlip::qrBuktiBeforePrint() {
    // Counting from zero again lets a second printing of the same report break after its first
    // page too.
    PageCounter = 0;
}

void TStockSlip::PageHeaderBeforePrint() {
    ++PageCounter;
    m_title->caption = (m_titleField.isEmpty() ? m_data.registry.value("JUDUL_LAPORAN")
                                               : m_data.header.value(m_titleField))
                           .toString();
}

void TStockSlip::TitleBandBeforePrint() {
    // The caption itself is the line counter, so it has to be back at 0 before the first line of a
    // printing.
    qrlNoUrut->caption = "0";
    if (!QRImage1) return;
    Barcode1.text = m_data.header.value("NO_REG_OS").value<db::Decimal>().toString();
    // A key of more than ten digits would lose its last bars: the picture widens to hold them all.
    QRImage1->geometry.setWidth(qMax(BarcodeWidth, Barcode1.left + Barcode1.pattern().totalWidth() * Barcode1.modul + 1));
    // The drawing of an earlier printing would otherwise stay under the new bars.
    QRImage1->canvas.clear();
    Barcode1.drawBarcode(*QRImage1);
}

void TStockSlip::DetailBandBeforePrint(Band &detail) {
    const int row = qrlNoUrut->caption.toInt() + 1;
    qrlNoUrut->caption = QString::number(row);
    detail.forceNewPage = PageCounter == 1 && row > FirstPageLines && m_data.lines.query()->recordCount() > FirstPageLines;
}

void TStockSlip::SummaryBandBeforePrint() {
    // The converter is shared through DMFrm, so the value is set right before the text is read. It
    // comes from the header's SUB_TOTAL, not from the sum printed in this band.
    report::TMyKonversi &words = app::DMFrm->MyIDR;
    words.setNilai(m_data.header.value("SUB_TOTAL").value<db::Decimal>().toDouble());
    m_words->caption = "#" + words.hasilKonversi() + "#";
}

} // namespace kalvora::stock
