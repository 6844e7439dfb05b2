/*
 * Lays out the purchase return slip once, in the constructor, and binds its fields to the header
 * and line data held in m_data. During a run three print events supply what no field holds: the
 * title band resets the line counter, the detail band advances it and decides on a page break, and
 * the summary band writes the amount in words. The counter lives in a label's caption, so it
 * relies on the title being prepared before the first line.
 */
#include "purchasing/ReturPembelianSlip.h"

#include "app/DMFrm.h"
#include "app/templates/SlipLayout.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"

namespace kalvora::purchasing {

using namespace report;

namespace {

// Three sections: positive, negative, zero. An amount of 1500 prints with grouped thousands, -1500
// in parentheses and 0 as a dash.
const char *const Money = "#,#;(#,#);-";

} // namespace

TReturPembelianSlip::TReturPembelianSlip(db::Query *qBMaster, db::Query *qBDetail, QObject *parent)
    : QObject(parent), m_data(qBMaster, qBDetail) {
    // The layout helper works on m_data, which the initialiser list has already built over the two
    // queries. The report it creates becomes qrBukti, so bands added through either end up in the
    // same slip.
    const app::SlipLayout l(this, m_data, {.name = "qrBukti", .marginsMm = {10, 8, 10, 8}, .numbersWidth = 180});
    qrBukti = l.r;
    DataSource *header = &m_data.header;

    // Title, number and date on every page, under the company.
    Band *page = qrBukti->band(BandType::PageHeader);
    // The header band already has a height here, so the title and facts start below its present
    // content and the band then grows by 58.
    const double top = page->height;
    l.field(page, {0, top, l.width, 22}, &m_data.registry, "JUDUL_LAPORAN", Qt::AlignHCenter, true)->font.setPointSize(12);
    l.facts(page, l.width - 230, {{"No. Retur", "NO_REG_OS"}, {"Tanggal", "TGL"}}, 70, top + 24);
    page->height = top + 58;

    // The supplier and the receipt's documents, on the first page.
    Band *title = qrBukti->addBand(BandType::Title, 86);
    title->setObjectName("TitleBand1");
    l.label(title, {0, 0, 260, 16}, "Nama Prinsipal/ Suplier");
    l.field(title, {0, 16, 260, 16}, header, "NAMA_PRINSIPAL", Qt::AlignLeft, true);
    l.stretching(title, {0, 32, 260, 16}, header, "ALAMAT");
    l.stretching(title, {0, 48, 260, 16}, header, "KOTA");
    l.stretching(title, {0, 64, 260, 16}, header, "TELEPON");
    // Two columns of "caption : value" beside the supplier.
    auto fact = [&](double x, double y, const QString &caption, const char *field, double captionWidth,
                    double valueWidth) {
        // The value starts 12 past the colon's left edge. A field name beginning with TGL gets the
        // date format here; the label is returned so that a caller can set another format, as for
        // the credit and TOP amounts.
        l.label(title, {x, y, captionWidth, 16}, caption);
        l.label(title, {x + captionWidth, y, 10, 16}, ":");
        ReportDBText *value = l.field(title, {x + captionWidth + 12, y, valueWidth, 16}, header, field);
        if (QString(field).startsWith("TGL")) value->displayFormat = "dd mmm yyyy";
        return value;
    };
    // The left values start at 270 + 60 + 12 = 342 and are left2 - 350 wide, so they end 8 before
    // the right column. There 110 + 12 + 108 = 230 reaches exactly the right edge.
    const double left1 = 270, left2 = l.width - 230;
    const std::pair<const char *, const char *> first[] = {
        {"No. Reff", "NO_REFF"}, {"No. PO", "NO_PO"}, {"Depo", "NAMA_DEPO"}, {"Lokasi", "NAMA_LOKASI"}};
    double row = 0;
    for (const auto &[caption, field] : first) {
        fact(left1, row, caption, field, 60, left2 - left1 - 80);
        row += 16;
    }
    fact(left2, 0, "No. SJ", "NO_SJ", 110, 108);
    fact(left2, 16, "Outstanding Kredit", "OSTD_KREDIT", 110, 108)->displayFormat = Money;
    fact(left2, 32, "TOP", "TOP", 110, 40)->displayFormat = Money;
    l.label(title, {left2 + 166, 32, 40, 16}, "Hari");
    fact(left2, 48, "Jth. Tempo", "TGL_JTH_TEMPO", 110, 108);
    title->beforePrint = [this](bool &) { TitleBand1BeforePrint(); };

    // Returns the left edge of the columns, which the totals below reuse. The first column has no
    // field: its label comes back in qrlNoUrut and is filled while printing.
    const QList<double> left = l.lineTable({{"NO", {}, 24},
                                            {"KODE", "KD_ITEM", 56},
                                            {"KETERANGAN", "KETERANGAN", 150, Qt::AlignLeft, {}, true},
                                            {"PPN", "PPN", 28},
                                            {"JUMLAH", "LABEL_JUMLAH", 70},
                                            {"HARGA", "LABEL_HARGA", 60, Qt::AlignRight, Money},
                                            {"SUB TOTAL", "SUB_TOTAL_GROSS", 66, Qt::AlignRight, Money},
                                            {"PROMO", "DISC_TPR_RP", 50, Qt::AlignRight, Money},
                                            {"REG", "DISC_REG_RP", 50, Qt::AlignRight, Money},
                                            {"SUB TOTAL", "SUB_TOTAL", 66, Qt::AlignRight, Money}},
                                           qrlNoUrut, "DetailBand1");
    qrlNoUrut->setObjectName("qrlNoUrut");
    qrBukti->band(BandType::Detail)->beforePrint = [this](bool &) { DetailBand1BeforePrint(); };

    Band *summary = qrBukti->addBand(BandType::Summary, 150);
    summary->setObjectName("SummaryBand1");
    summary->frameTop = true;
    l.label(summary, {left[1], 2, 100, 16}, "TOTAL", Qt::AlignLeft, true);
    // The numbers are column positions in the table above, counted from 0, so 6 is the first SUB
    // TOTAL. Inserting or moving a column means renumbering them. One total may add several
    // fields, as under REG.
    const std::pair<int, QStringList> sums[] = {{6, {"SUB_TOTAL_GROSS"}}, {7, {"DISC_TPR_RP"}},
                                                {8, {"DISC_REG_RP", "DISC_X_RP"}}, {9, {"SUB_TOTAL"}}};
    for (const auto &[column, fields] : sums) {
        // A total keeps to its column: the gap after it separates it from the next total.
        const double right = column + 1 < left.size() ? left[column + 1] - 4 : l.width;
        auto *sum = new ReportSum(summary, {left[column], 2, right - left[column], 16}, &m_data.lines, fields);
        sum->displayFormat = Money;
        sum->alignment = Qt::AlignRight;
        sum->font = l.bold;
    }
    l.label(summary, {0, 24, 90, 16}, "**Keterangan");
    l.stretching(summary, {90, 24, 300, 16}, header, "KETERANGAN");
    // Left empty here, since the words depend on the return being printed. Wrapping and stretching
    // make room for long amounts.
    qrlTerbilang = l.label(summary, {0, 44, 380, 16}, {});
    qrlTerbilang->setObjectName("qrlTerbilang");
    qrlTerbilang->wordWrap = qrlTerbilang->autoStretch = true;
    const double x = l.width - 220;
    const std::pair<const char *, const char *> totals[] = {{"Disc. Value", "DISC_VAL_RP"}, {"Cash", "DISC_CASH_RP"},
                                                            {"PPN 10%", "PPN10"},           {"Total", "NILAI_FAKTUR"},
                                                            {"CN/ DN", "BAYAR"},            {"Nilai Tagihan", "NILAI_TAGIHAN"}};
    double y = 24;
    for (const auto &[caption, field] : totals) {
        l.label(summary, {x, y, 100, 16}, caption);
        l.label(summary, {x + 100, y, 10, 16}, ":");
        l.field(summary, {x + 110, y, 110, 16}, header, field, Qt::AlignRight)->displayFormat = Money;
        y += 16;
    }
    summary->beforePrint = [this](bool &) { SummaryBand1BeforePrint(); };
}

TReturPembelianSlip::~TReturPembelianSlip() = default;

// Restarts the numbering with each title, so a second run of the same slip begins at 1 again.
void TReturPembelianSlip::TitleBand1BeforePrint() {
    qrlNoUrut->caption = "0";
}

void TReturPembelianSlip::DetailBand1BeforePrint() {
    // The caption is the only store of the count: "0" becomes "1" on the first line. The page
    // break test below needs the advanced number, together with the total number of lines.
    const int row = qrlNoUrut->caption.toInt() + 1;
    qrlNoUrut->caption = QString::number(row);
    qrBukti->band(BandType::Detail)->forceNewPage = app::breaksFirstPage(*qrBukti, row, m_data.lines.query()->recordCount());
}

void TReturPembelianSlip::SummaryBand1BeforePrint() {
    app::TDMFrm &dm = *app::DMFrm;
    // The converter belongs to the application's data module and keeps the value between calls, so
    // the amount must be set before the words are read.
    dm.MyIDR.setNilai(m_data.header.value("NILAI_TAGIHAN").value<db::Decimal>().toDouble());
    qrlTerbilang->caption = "#" + dm.MyIDR.hasilKonversi() + "#";
}

} // namespace kalvora::purchasing
