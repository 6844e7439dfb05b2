#include "stock/StockSlip.h"

#include "app/DMFrm.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"

namespace kalvora::stock {

using namespace report;

namespace {

const char *const Money = "#,#;(#,#);-";
constexpr int FirstPageLines = 10;

} // namespace

TStockSlip::TStockSlip(db::Query *qBMaster, db::Query *qBDetail, const StockSlipDecl &decl, QObject *parent)
    : QObject(parent), m_data(qBMaster, qBDetail), m_titleField(decl.titleField) {
    const app::SlipLayout l(this, m_data, {.name = "qrBukti", .marginsMm = {10, 8, 10, 8}, .numbersWidth = 180});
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
    facts(0, y, decl.leftFacts, 90, 200);
    double height = y + 16 * decl.leftFacts.size();
    const double right = l.width - 230;
    facts(right, 0, decl.rightFacts, 80, 230 - 92);
    height = qMax(height, 16.0 * decl.rightFacts.size());
    if (decl.barcode) {
        // The picture keeps its design size; the bars below it are cut off.
        QRImage1 = new ReportImage(title, {310, 0, 173, 46});
        QRImage1->setObjectName("QRImage1");
        Barcode1.typ = Barcode::Type::Ean128A;
        Barcode1.modul = 1;
        Barcode1.ratio = 2.0;
        Barcode1.height = 40;
        Barcode1.left = 16;
        Barcode1.top = 24;
        height = qMax(height, 46.0);
    }
    title->height = height + 4;
    title->beforePrint = [this](bool &) { TitleBandBeforePrint(); };

    const QList<double> left = l.lineTable({{"NO", {}, 28},
                                            {"KODE", "KD_ITEM", 80},
                                            {"KETERANGAN", "KETERANGAN", 250, Qt::AlignLeft, {}, true},
                                            {"JUMLAH", "LABEL_JUMLAH", 110, Qt::AlignRight},
                                            {"HARGA", "LABEL_HARGA", 80, Qt::AlignRight, Money},
                                            {decl.lastTitle, decl.lastField, 90, Qt::AlignRight, decl.lastFormat}},
                                           qrlNoUrut, "DetailBand1");
    qrlNoUrut->setObjectName("qrlNoUrut");
    Band *detail = qrBukti->band(BandType::Detail);
    detail->beforePrint = [this, detail](bool &) { DetailBandBeforePrint(*detail); };

    Band *summary = qrBukti->addBand(BandType::Summary, 60);
    summary->setObjectName("SummaryBand1");
    summary->frameTop = true;
    l.label(summary, {left[4], 2, 80, 16}, "TOTAL", Qt::AlignLeft, true);
    auto *total = new ReportSum(summary, {left[5], 2, 90, 16}, &m_data.lines, {decl.totalField});
    total->displayFormat = decl.totalFormat;
    total->alignment = Qt::AlignRight;
    total->font = l.bold;
    l.label(summary, {0, 2, 100, 16}, "**Keterangan");
    l.stretching(summary, {0, 18, left[4] - 10, 16}, &m_data.header, "KETERANGAN");
    m_words = l.label(summary, {0, 36, l.width, 16}, {});
    m_words->wordWrap = m_words->autoStretch = true;
    summary->beforePrint = [this](bool &) { SummaryBandBeforePrint(); };
}

TStockSlip::~TStockSlip() = default;

void TStockSlip::qrBuktiBeforePrint() {
    PageCounter = 0;
}

void TStockSlip::PageHeaderBeforePrint() {
    ++PageCounter;
    m_title->caption = (m_titleField.isEmpty() ? m_data.registry.value("JUDUL_LAPORAN")
                                               : m_data.header.value(m_titleField))
                           .toString();
}

void TStockSlip::TitleBandBeforePrint() {
    qrlNoUrut->caption = "0";
    if (!QRImage1) return;
    Barcode1.text = m_data.header.value("NO_REG_OS").value<db::Decimal>().toString();
    QRImage1->canvas.clear();
    Barcode1.drawBarcode(*QRImage1);
}

void TStockSlip::DetailBandBeforePrint(Band &detail) {
    const int row = qrlNoUrut->caption.toInt() + 1;
    qrlNoUrut->caption = QString::number(row);
    detail.forceNewPage = PageCounter == 1 && row > FirstPageLines && m_data.lines.query()->recordCount() > FirstPageLines;
}

void TStockSlip::SummaryBandBeforePrint() {
    report::TMyKonversi &words = app::DMFrm->MyIDR;
    words.setNilai(m_data.header.value("SUB_TOTAL").value<db::Decimal>().toDouble());
    m_words->caption = "#" + words.hasilKonversi() + "#";
}

} // namespace kalvora::stock
