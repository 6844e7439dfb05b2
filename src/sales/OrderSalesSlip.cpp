/*
 * Lays out an invoice slip and a delivery slip over the same header and lines. The constructor
 * builds both layouts once; the figures come later, from the callbacks on the bands. A title band
 * resets the running state, each detail band numbers its row and adds its quantities, and the
 * summary band turns the sums into text. Both slips share the sums, the barcode and the remembered
 * document key, so one slip has to run from title to summary before the other starts.
 */
#include "sales/OrderSalesSlip.h"

#include "app/DMFrm.h"
#include "app/templates/SlipLayout.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"
#include "platform/ui/Dialogs.h"

#include <QWidget>

namespace kalvora::sales {

using namespace report;

namespace {

// The parts between the semicolons format positive, negative and zero values in turn: minus five
// prints as (5) and zero as a dash.
const char *const Qty = "#,#;(#,#);-";
const char *const Money = "#,#0.00;(#,#0.00);";

QString quantity(const db::Decimal &d) {
    return formatValue(QVariant::fromValue(d), Qty);
}

// Both slips: the entry page's document on 210 x 140 mm, numbers under a caption at the right.
app::SlipDecl slip(const char *name, double leftBottomMm, const QString &caption, const QStringList &numbers) {
    return {.name = name,
            .marginsMm = {leftBottomMm, 6.1, 6.1, leftBottomMm},
            .numbersCaption = caption,
            .numbers = numbers};
}

} // namespace

TOrderSalesSlip::TOrderSalesSlip(db::Query *qBMaster, db::Query *qBDetail, QObject *parent)
    : QObject(parent), m_data(qBMaster, qBDetail) {
    // Type and measures are set once; startDocument changes the text for each document.
    Barcode1.typ = Barcode::Type::Code39;
    Barcode1.modul = 1;
    Barcode1.ratio = 2.0;
    Barcode1.height = 80;
    Barcode1.left = 128;
    Barcode1.top = 16;
    buildInvoice();
    buildDelivery();
}

TOrderSalesSlip::~TOrderSalesSlip() = default;

void TOrderSalesSlip::buildInvoice() {
    const app::SlipLayout l(this, m_data, slip("qrBukti", 7.11, "Invoice No. :", {"NO_REG_OS"}));
    qrBukti = l.r;

    Band *title = l.title("SALES INVOICE", 112);
    title->setObjectName("TitleBand2");
    const double party = 240;
    // Two address blocks from one loop, the second starting at 240. The test x == 0 makes the
    // bill-to name bold and leaves the ship-to name plain.
    for (const auto &[x, caption, name, address, town] :
         {std::tuple{0.0, "Bill To :", "NAMA_OUTLET", "ALAMAT", "KOTA"},
          std::tuple{party, "Ship To :", "NAMA_OUTLET2", "ALAMAT2", "KOTA2"}}) {
        l.label(title, {x, 26, party - 10, 16}, caption);
        l.field(title, {x, 42, party - 10, 16}, &m_data.header, name, Qt::AlignLeft, x == 0);
        l.stretching(title, {x, 58, party - 10, 32}, &m_data.header, address);
        l.field(title, {x, 90, party - 10, 16}, &m_data.header, town);
    }
    l.facts(title, 2 * party,
            {{"Inv Date", "TGL"}, {"Ship Date", "TGL"}, {"PO. No.", "NO_REFF"}, {"Currency", "MU"}});
    title->beforePrint = [this](bool &) { TitleBand2BeforePrint(); };

    // The result holds the left edge of each column, and the summary below is aligned by index:
    // left[3] is QTY, left[4] PRICE and left[6] AMOUNT. Adding or moving a column means changing
    // those indices too.
    const QList<double> left = l.lineTable({{"NO", {}, 30},
                                            {"STYLE", "NO_SERIAL", 100},
                                            {"DESCRIPTION", "KETERANGAN", 220, Qt::AlignLeft, {}, true},
                                            {"QTY", "LABEL_JUMLAH", 90, Qt::AlignRight},
                                            {"PRICE", "LABEL_HARGA", 90, Qt::AlignRight, Money},
                                            {"TAX", "PPN", 40, Qt::AlignHCenter},
                                            {"AMOUNT", "SUB_TOTAL", 110, Qt::AlignRight, Money}},
                                           m_invoiceRow, "DetailBand2");
    qrBukti->band(BandType::Detail)->beforePrint = [this](bool &) { DetailBand2BeforePrint(); };

    Band *summary = qrBukti->addBand(BandType::Summary, 140);
    summary->setObjectName("SummaryBand2");
    const double amount = left[6];
    m_invoiceQty = l.label(summary, {left[3], 4, 90, 16}, {}, Qt::AlignRight);
    new ReportShape(summary, {amount, 0, 110, 2}, ReportShape::Shape::HorLine);
    auto *total = new ReportSum(summary, {amount, 4, 110, 16}, &m_data.lines, {"SUB_TOTAL"});
    total->displayFormat = Money;
    total->alignment = Qt::AlignRight;
    total->font = l.plain;
    for (const auto &[y, caption, name, isBold] :
         {std::tuple{20.0, "PPN", "PPN10", false}, std::tuple{36.0, "Total Invoice", "NILAI_FAKTUR", true}}) {
        l.label(summary, {left[4], y, 120, 16}, caption, Qt::AlignLeft, isBold);
        l.label(summary, {amount - 10, y, 10, 16}, ":");
        l.field(summary, {amount, y, 110, 16}, &m_data.header, name, Qt::AlignRight, isBold)->displayFormat =
            Money;
    }
    m_words = l.label(summary, {0, 4, left[3] - 10, 32}, {});
    m_words->wordWrap = true;
    l.stretching(summary, {left[4], 56, l.width - left[4], 16}, &m_data.header, "KETERANGAN");
    l.signatures(summary, 6, 7, 0, 40, 180);
    summary->beforePrint = [this](bool &) { SummaryBand2BeforePrint(); };
    qrBukti->afterPrint = [this] { qrBuktiAfterPrint(); };
}

void TOrderSalesSlip::buildDelivery() {
    const app::SlipLayout l(this, m_data, slip("qrBuktiXX", 4.0, "Nomor :", {"NO_BUKTI", "NO_REG_OS"}));
    qrBuktiXX = l.r;

    Band *title = l.title("SURAT JALAN", 112);
    title->setObjectName("QRBand42");
    l.label(title, {0, 26, 300, 16}, "Kepada :");
    l.field(title, {0, 42, 300, 16}, &m_data.header, "NAMA_OUTLET2");
    l.stretching(title, {0, 58, 300, 32}, &m_data.header, "ALAMAT2");
    l.field(title, {0, 90, 300, 16}, &m_data.header, "KOTA");
    const double right = l.width - 280;
    l.facts(title, right, {{"Tanggal", "TGL"}, {"Kontrak", "NO_REFF"}});
    l.stretching(title, {right, 58, 280, 16}, &m_data.header, "NIK");
    title->beforePrint = [this](bool &) { QRBand42BeforePrint(); };

    const QList<double> left = l.lineTable({{"NO", {}, 30},
                                            {"STYLE", "NO_SERIAL", 110, Qt::AlignLeft, {}, true},
                                            {"DECRIPTION", "KETERANGAN", 230, Qt::AlignLeft, {}, true},
                                            {"PO", "KD_PRODUKSI", 100, Qt::AlignLeft, {}, true},
                                            {"COLOR", "COLOR", 100, Qt::AlignLeft, {}, true},
                                            {"JUMLAH", "QTY_D", 90, Qt::AlignRight, Qty},
                                            {"SATUAN", "=PCS", 60}},
                                           m_deliveryRow, "QRBand44");
    qrBuktiXX->band(BandType::Detail)->beforePrint = [this](bool &) { QRBand44BeforePrint(); };

    Band *summary = qrBuktiXX->addBand(BandType::Summary, 124);
    summary->setObjectName("QRBand45");
    // Starts 60 before the JUMLAH column and is 150 wide, so it ends 90 past the column's left
    // edge, flush with that column of width 90.
    m_deliveryQty = l.label(summary, {left[5] - 60, 4, 150, 16}, {}, Qt::AlignRight);
    l.signatures(summary, 1, 5, 0, 28, l.width / 5);
    QRImage1 = new ReportImage(summary, {l.width - 173, 4, 173, 25});
    QRImage1->enabled = false;
    summary->beforePrint = [this](bool &) { QRBand45BeforePrint(); };
}

// Called from the title band of either slip, before its first line. Without the reset, a second
// printing or the next document would carry on the previous row numbers and sums. The key is kept
// because the print log needs it after the printing.
void TOrderSalesSlip::startDocument(ReportLabel *rowNumber) {
    m_printedKey = header().value("NO_REG_OS");
    Barcode1.text = header().text("NO_REG_OS");
    rowNumber->caption = "0";
    for (db::Decimal &s : m_sums)
        s = db::Decimal();
}

// The row number, and the line's quantities added to the document's sums.
void TOrderSalesSlip::addLine(ReportLabel *rowNumber) {
    // The label's own caption is the counter: startDocument sets it to 0, so the first line prints
    // 1.
    rowNumber->caption = QString::number(rowNumber->caption.toInt() + 1);
    // This order fixes the meaning of the indices in m_sums: the summaries read 0 to 2 for the
    // plain quantities and 3 to 5 for the _SJ ones.
    const char *fields[] = {"QTY_A", "QTY_T", "QTY_D", "QTY_A_SJ", "QTY_T_SJ", "QTY_D_SJ"};
    for (int i = 0; i < 6; ++i)
        m_sums[i] += lines().value(fields[i]).value<db::Decimal>();
}

void TOrderSalesSlip::TitleBand2BeforePrint() {
    startDocument(m_invoiceRow);
}

void TOrderSalesSlip::DetailBand2BeforePrint() {
    addLine(m_invoiceRow);
}

// Joins the positive sums with their units and leaves out zero and negative ones. Sums of 2, 0 and
// 5 give "2 A 5 D", while 5 in the last alone gives "5 PCS". With no positive sum the caption is
// empty.
void TOrderSalesSlip::SummaryBand2BeforePrint() {
    const db::Decimal &a = m_sums[0], &t = m_sums[1], &d = m_sums[2];
    QString text;
    if (a.signum() > 0) text = quantity(a) + " A";
    if (t.signum() > 0) text = text.isEmpty() ? quantity(t) + " T" : text + " " + quantity(t) + " T";
    if (d.signum() > 0) text = text.isEmpty() ? quantity(d) + " PCS" : text + " " + quantity(d) + " D";
    m_invoiceQty->caption = text;

    // Dollars are read in English; every other currency in rupiah.
    app::TDMFrm &dm = *app::DMFrm;
    report::TMyKonversi &words = header().text("MU") == "USD" ? dm.MyUSD : dm.MyIDR;
    // The converter belongs to the data module and holds one amount at a time, so the amount is
    // set right before the words are read back.
    words.setNilai(header().value("NILAI_TAGIHAN").value<db::Decimal>().toDouble());
    m_words->caption = "#" + words.hasilKonversi() + "#";
}

// startDocument goes first because it sets the text that the barcode is drawn from. The canvas is
// cleared so that the bars of the previous document do not stay under the new ones.
void TOrderSalesSlip::QRBand42BeforePrint() {
    startDocument(m_deliveryRow);
    QRImage1->canvas.clear();
    Barcode1.drawBarcode(*QRImage1);
}

void TOrderSalesSlip::QRBand44BeforePrint() {
    addLine(m_deliveryRow);
}

// Takes the _SJ sums first, then adds the plain QTY_D sum behind them. An A_SJ sum of 1 and a
// QTY_D sum of 24 give "1 A 24 D"; with no _SJ sum the 24 stands alone, without a unit.
void TOrderSalesSlip::QRBand45BeforePrint() {
    QString text;
    const char *units[] = {" A", " T", " D"};
    for (int i = 0; i < 3; ++i) {
        if (m_sums[3 + i].signum() <= 0) continue;
        if (!text.isEmpty()) text += " ";
        text += quantity(m_sums[3 + i]) + units[i];
    }
    const db::Decimal &d = m_sums[2];
    if (d.signum() > 0) text = text.isEmpty() ? quantity(d) : text + " " + quantity(d) + " D";
    m_deliveryQty->caption = text;
}

// Opening the query with the document's key does the logging; it is closed first so that the new
// key takes effect. The key is the one kept by the title band, since the header may by now stand
// on another document. A database error is shown in a dialog and goes no further than this
// callback.
void TOrderSalesSlip::qrBuktiAfterPrint() {
    db::Query &log = app::DMFrm->qPrintInput;
    try {
        log.close();
        log.setParam("pno_reg_os", m_printedKey, db::ParamType::Number);
        log.open();
    } catch (const db::DbError &e) {
        ui::Dialogs::error(e.message(), qobject_cast<QWidget *>(parent()));
    }
}

} // namespace kalvora::sales
