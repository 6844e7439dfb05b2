/*
 * Builds the printed order once, in the constructor, as a chain of bands over the header and line
 * queries, and leaves the values that depend on the current order to handlers that run while it
 * prints. The title handler resets the row counter, the detail handler advances it for each line,
 * and the summary handler prepares the amount in words before the band that shows it. The handlers
 * pass state through label captions, so the title has to print before the lines. Below the
 * summary, each part hangs from the one before it, which fixes their order on paper.
 */
#include "purchasing/POSlip.h"

#include "app/DMFrm.h"
#include "app/templates/SlipLayout.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"

#include <functional>

namespace kalvora::purchasing {

using namespace report;

namespace {

const char *const Money = "#,#0.00;(#,#0.00);";
const char *const Qty = "#,#;(#,#);-";

} // namespace

TPOSlip::TPOSlip(db::Query *qBMaster, db::Query *qBDetail, QObject *parent)
    : QObject(parent), m_data(qBMaster, qBDetail) {
    const app::SlipLayout l(this, m_data,
                            {.name = "qrBukti",
                             .marginsMm = {6, 6.1, 6.1, 6},
                             .numbersCaption = "Nomor P.O",
                             .numbers = {"NO_BUKTI", "NO_REG_OS"}});
    qrBukti = l.r;
    // A whole sheet: the order goes out with its terms and three signatures on its last page.
    qrBukti->page.customSizeMm = {210, 297};
    // Points into the member m_data rather than a local, so it stays valid after the constructor
    // returns.
    DataSource *header = &m_data.header;

    Band *title = qrBukti->addBand(BandType::Title, 96);
    title->setObjectName("TitleBand1");
    l.field(title, {0, 0, l.width, 22}, &m_data.registry, "JUDUL_LAPORAN", Qt::AlignHCenter, true)->font.setPointSize(12);
    l.label(title, {0, 26, 300, 16}, "Suplier :");
    l.field(title, {0, 42, 300, 16}, header, "NAMA_PRINSIPAL", Qt::AlignLeft, true);
    l.stretching(title, {0, 58, 300, 16}, header, "ALAMAT");
    l.stretching(title, {0, 74, 300, 16}, header, "KOTA");
    l.facts(title, l.width - 220, {{"Tanggal", "TGL"}, {"Mata Uang", "MU"}, {"PPN", "PPN"}, {"Cara Bayar", "CARA_BAYAR"}},
            80);
    title->beforePrint = [this](bool &) { TitleBand1BeforePrint(); };

    const QList<double> left = l.lineTable({{"NO", {}, 26},
                                            {"KODE", "KD_ITEM", 62},
                                            {"KETERANGAN", "KETERANGAN", 150, Qt::AlignLeft, {}, true},
                                            {"JUMLAH", "QTY_D", 56, Qt::AlignRight, Qty},
                                            {"SATUAN", "SAT_D", 44},
                                            {"HARGA", "HRG_D", 70, Qt::AlignRight, Money},
                                            {"DISC", "DISC_X_RP", 80, Qt::AlignRight, Money},
                                            {"SUB TOTAL", "SUB_TOTAL_GROSS", 84, Qt::AlignRight, Money}},
                                           qrlNoUrut, "DetailBand1");
    qrlNoUrut->setObjectName("qrlNoUrut");
    qrBukti->band(BandType::Detail)->beforePrint = [this](bool &printBand) { DetailBand1BeforePrint(printBand); };

    // Counting from zero, column 5 is HARGA and the last is SUB TOTAL. The totals take their
    // positions from these two, so adding or moving a column before HARGA means changing the
    // index.
    const double amount = left.last(), caption = left[5];
    // The caption ends 12 before the amount and the colon fills the last 10 of that gap. The
    // amount is 84 wide, like the SUB TOTAL column, so both stay aligned on the right.
    auto line = [&](Band *b, double y, const QString &text, const QString &name, bool isBold = false) {
        l.label(b, {caption, y, amount - caption - 12, 16}, text, Qt::AlignLeft, isBold);
        l.label(b, {amount - 10, y, 10, 16}, ":");
        l.field(b, {amount, y, 84, 16}, header, name, Qt::AlignRight, isBold)->displayFormat = Money;
    };
    Band *summary = qrBukti->addBand(BandType::Summary, 22);
    summary->setObjectName("SummaryBand1");
    summary->frameTop = true;
    l.stretching(summary, {0, 4, caption - 10, 16}, header, "KETERANGAN");
    // Adds up the lines themselves, while the totals further down are read from header fields.
    auto *gross = new ReportSum(summary, {amount, 4, 84, 16}, &m_data.lines, {"SUB_TOTAL_GROSS"});
    gross->displayFormat = Money;
    gross->alignment = Qt::AlignRight;
    gross->font = l.plain;
    // The label this handler fills is created further down, in ChildBand2. That works because the
    // handler runs at print time, and the summary prints before its child bands.
    summary->beforePrint = [this](bool &) { SummaryBand1BeforePrint(); };

    // Each further part shows only when the order has what it says; one left out takes no room and
    // the parts after it still print.
    auto part = [this](Band *after, const char *name, double height, std::function<bool()> shows) {
        Band *b = qrBukti->addChildBand(after, height);
        b->setObjectName(name);
        // An empty function means the part has no condition and keeps its full height.
        if (shows)
            b->beforePrint = [b, height, shows](bool &) {
                // Asked at each print, so the same slip follows whichever order is current. The
                // condition is copied into the handler because the local one is gone by then.
                const bool on = shows();
                // The full height is put back as well as taken away: a 16 high band goes to 0 for
                // one order and must return to 16 for the next.
                b->height = on ? height : 0;
                // Elements are looked up at print time, which includes those added after the band
                // was made. At height 0 they must be switched off too, or they could print over
                // the next part.
                for (ReportElement *e : b->elements()) e->enabled = on;
            };
        return b;
    };
    db::Query *h = qBMaster;
    // A discount of zero or below leaves the row out; 5000 prints it.
    Band *discValue = part(summary, "ChildBand1", 16,
                           [h] { return h->value("DISC_VAL_RP").value<db::Decimal>().signum() > 0; });
    line(discValue, 0, "DISC. VALUE", "DISC_VAL_RP");
    // Three rows at 0, 16 and 32, then the words from 52 to 68, fit within the 72.
    Band *totals = part(discValue, "ChildBand2", 72, {});
    line(totals, 0, "DPP", "DPP");
    line(totals, 16, "PPN", "PPN10");
    line(totals, 32, "TOTAL", "NILAI_TAGIHAN", true);
    qrlTerbilang = l.label(totals, {0, 52, l.width, 16}, {});
    qrlTerbilang->setObjectName("qrlTerbilang");
    qrlTerbilang->wordWrap = qrlTerbilang->autoStretch = true;
    // The comparison is exact, including case; any other payment method drops the sentence.
    Band *term = part(totals, "ChildBand3", 18, [h] { return h->text("CARA_BAYAR") == "KREDIT"; });
    l.label(term, {0, 0, 190, 16}, "Pembayaran akan dilakukan ");
    // The number sits between two fixed texts: with TOP at 30 the line reads "Pembayaran akan
    // dilakukan 30 hari setelah barang diterima".
    l.field(term, {190, 0, 30, 16}, header, "TOP", Qt::AlignRight)->displayFormat = Qty;
    l.label(term, {224, 0, 250, 16}, "hari setelah barang diterima");
    Band *validity = part(term, "ChildBand4", 36, [h] { return !h->isNull("TGL_BERLAKU"); });
    l.label(validity, {0, 0, 170, 16}, "Masa berlaku P.O sampai");
    l.field(validity, {174, 0, 120, 16}, header, "TGL_BERLAKU", Qt::AlignLeft, true)->displayFormat = "dd mmm yyyy";
    l.label(validity, {0, 16, l.width, 16},
            "Otomatis BATAL jika sampai pada tanggal tersebut belum ada pengiriman sama sekali.");
    Band *signatures = part(validity, "ChildBand5", 112, {});
    l.signatures(signatures, 1, 3, 0, 4, l.width / 3, {"OPR_INSERT", "OPR_APPROVE2", "OPR_APPROVE"});
}

TPOSlip::~TPOSlip() = default;

void TPOSlip::TitleBand1BeforePrint() {
    // Without this reset a second run of the same report would continue the numbering of the
    // first.
    qrlNoUrut->caption = "0";
}

void TPOSlip::DetailBand1BeforePrint(bool &) {
    // The caption is the counter: "0" becomes 1 on the first line. It is advanced first because
    // the page break test below needs this line's own number, and that test is assigned anew per
    // line, so a break does not carry over.
    const int row = qrlNoUrut->caption.toInt() + 1;
    qrlNoUrut->caption = QString::number(row);
    // The first page keeps room under its lines for the order's terms.
    qrBukti->band(BandType::Detail)->forceNewPage = app::breaksFirstPage(*qrBukti, row, m_data.lines.query()->recordCount());
}

// The amount in words: rupiah in Indonesian, dollars in English, no words for other currencies.
void TPOSlip::SummaryBand1BeforePrint() {
    app::TDMFrm &dm = *app::DMFrm;
    const double total = m_data.header.value("NILAI_TAGIHAN").value<db::Decimal>().toDouble();
    // Both converters live in the shared data module and keep the last amount given, so it must be
    // set before the words are asked for.
    dm.MyIDR.setNilai(total);
    dm.MyUSD.setNilai(total);
    const QString mu = m_data.header.value("MU").toString();
    // Another currency, such as EUR, gets an empty caption, which also clears the words left by an
    // earlier order.
    qrlTerbilang->caption = mu == "IDR"   ? "#" + dm.MyIDR.hasilKonversi() + "#"
                            : mu == "USD" ? "#" + dm.MyUSD.hasilKonversi() + "#"
                                          : QString();
}

} // namespace kalvora::purchasing
