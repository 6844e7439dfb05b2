/*
 * Lays out the printed sales return once, in the constructor, and supplies at print time what the
 * bound fields cannot: line numbers, the break after the first page and the amount in words. The
 * callbacks depend on print order: the report start clears the page count, a page header raises
 * it, the title resets the line number, and a detail line raises that number and decides on the
 * break. The page count and the caption of the number label are the state they share. The summary
 * callback runs on its own and reads the amount due from the header.
 */
#include "sales/ReturPenjualanSlip.h"

#include "app/DMFrm.h"
#include "app/templates/SlipLayout.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"

namespace kalvora::sales {

using namespace report;

namespace {

// Three sections: positive, negative in brackets, zero as a dash. So 1250 prints with a thousands
// separator, -1250 the same in brackets, and 0 as "-".
const char *const Money = "#,#;(#,#);-";

// Lines the first page holds when the return has more of them.
constexpr int FirstPageLines = 10;

} // namespace

TReturPenjualanSlip::TReturPenjualanSlip(db::Query *qBMaster, db::Query *qBDetail, QObject *parent)
    : QObject(parent), m_data(qBMaster, qBDetail) {
    // The helper creates the report with its page header, which is why that band is fetched below
    // while the title and summary are added.
    const app::SlipLayout l(this, m_data,
                            {.name = "qrBukti",
                             .marginsMm = {8, 10, 10, 8},
                             .logo = {36, 26},
                             .numbersCaption = "No. Order :",
                             .numbers = {"NO_REG_OS"}});
    qrBukti = l.r;
    qrBukti->beforePrint = [this](bool &) { qrBuktiBeforePrint(); };
    Band *pageHeader = qrBukti->band(BandType::PageHeader);
    pageHeader->setObjectName("PageHeaderBand2");
    pageHeader->beforePrint = [this](bool &) { PageHeaderBand2BeforePrint(); };

    // Ten lines, the summary and the foot fit the first page: the outlet at the left, the return's
    // facts in two columns at the right.
    // The address's last lines (a buyer abroad writes its town, state and country there) wrap and
    // grow the band rather than lose their end.
    Band *title = qrBukti->addBand(BandType::Title, 80);
    title->setObjectName("TitleBand2");
    l.field(title, {0, 0, l.width, 16}, &m_data.registry, "JUDUL_LAPORAN", Qt::AlignHCenter, true);
    // The outlet block ends at 340, so its values are 340 - 158 = 182 wide. The two fact columns
    // start at 348 and 532.
    const double caption = 158, party = 340;
    l.label(title, {0, 16, caption, 16}, "Nama Outlet/ Customer :");
    l.field(title, {caption, 16, party - caption, 16}, &m_data.header, "NAMA_OUTLET", Qt::AlignLeft, true);
    l.field(title, {caption, 32, party - caption, 16}, &m_data.header, "ALAMAT");
    l.stretching(title, {caption, 48, 76, 16}, &m_data.header, "KOTA");
    l.stretching(title, {caption + 80, 48, party - caption - 80, 16}, &m_data.header, "TELEPON");
    l.label(title, {0, 64, caption, 16}, "Lokasi/ Kategori Barang :");
    l.field(title, {caption, 64, party - caption, 16}, &m_data.header, "NAMA_LOKASI");
    const std::tuple<double, double, std::vector<std::pair<const char *, const char *>>> columns[] = {
        {party + 8, 180, {{"Tanggal", "TGL"}, {"No. Reff", "NO_REFF"}, {"Jenis Retur", "JNS_RETUR"}}},
        {party + 192, l.width - party - 192,
         {{"No. Faktur", "NO_REG_OS_REFF"}, {"Salesman", "NAMA_KARYAWAN"}, {"Kategori", "CHANNEL"}}}};
    for (const auto &[x, width, rows] : columns) {
        double y = 16;
        for (const auto &[text, name] : rows) {
            l.label(title, {x, y, 64, 16}, text);
            l.label(title, {x + 67, y, 4, 16}, ":");
            ReportDBText *value = l.field(title, {x + 74, y, width - 78, 16}, &m_data.header, name);
            if (QString(name) == "TGL") value->displayFormat = "dd mmm yyyy";
            // CHANNEL is cut short to leave room for KATEGORI on the same row: its value starts at
            // 532 + 74 = 606 and ends at 662, and KATEGORI starts at 532 + 134 = 666.
            if (QString(name) == "CHANNEL") value->geometry.setWidth(56);
            y += 16;
        }
    }
    l.stretching(title, {party + 192 + 134, 48, l.width - party - 326, 16}, &m_data.header, "KATEGORI");
    title->beforePrint = [this](bool &) { TitleBand2BeforePrint(); };

    // NO has no field; its label comes back in m_row and is numbered by DetailBand2BeforePrint.
    // The returned left edges place the totals in the summary, so adding or moving a column here
    // shifts the indexes used there.
    const QList<double> left = l.lineTable({{"NO", {}, 24},
                                            {"KODE", "KD_ITEM", 60},
                                            {"KETERANGAN", "KETERANGAN", 166, Qt::AlignLeft, {}, true},
                                            {"PPN", "PPN", 30, Qt::AlignHCenter},
                                            {"JUMLAH", "LABEL_JUMLAH", 80, Qt::AlignRight},
                                            {"HARGA", "LABEL_HARGA", 62, Qt::AlignRight, Money},
                                            {"SUB TOTAL", "SUB_TOTAL_GROSS", 70, Qt::AlignRight, Money},
                                            {"PROMO", "DISC_TPR_RP", 56, Qt::AlignRight, Money},
                                            {"REG", "DISC_REG_RP", 56, Qt::AlignRight, Money},
                                            {"SUB TOTAL", "SUB_TOTAL", 70, Qt::AlignRight, Money}},
                                           m_row, "DetailBand2");
    qrBukti->band(BandType::Detail)->beforePrint = [this](bool &) { DetailBand2BeforePrint(); };

    Band *summary = qrBukti->addBand(BandType::Summary, 132);
    summary->setObjectName("SummaryBand2");
    summary->frameTop = true;
    l.label(summary, {left[1], 2, 60, 16}, "TOTAL", Qt::AlignLeft, true);
    l.field(summary, {left[2], 2, left[6] - left[2] - 4, 16}, &m_data.header, "KETERANGAN");
    // "REG" adds the other discounts, so that gross - promo - REG is the net total.
    const std::pair<int, QStringList> sums[] = {
        {6, {"SUB_TOTAL_GROSS"}}, {7, {"DISC_TPR_RP"}}, {8, {"DISC_REG_RP", "DISC_X_RP"}}, {9, {"SUB_TOTAL"}}};
    // The widths 70 and 56 repeat those of columns 6 to 9 in the line table and must change with
    // them, or the totals no longer stand under their columns.
    for (const auto &[column, fields] : sums) {
        auto *sum = new ReportSum(summary, {left[column], 2, column == 6 || column == 9 ? 70.0 : 56.0, 16},
                                  &m_data.lines, fields);
        sum->displayFormat = Money;
        sum->alignment = Qt::AlignRight;
        sum->font = l.bold;
    }
    // Four signature blocks of 115 take 460, so the captions start at 470, the colons at 550 and
    // the amounts at 562.
    const double block = 115;
    l.signatures(summary, 1, 4, 0, 18, block);
    const double captions = 4 * block + 10, values = captions + 92;
    double y = 18;
    // Six rows of 16 from 18 end at 114, just above the words at 116, which fill the band to its
    // height of 132. Another row needs a taller band and lower words.
    for (const auto &[text, name] : {std::pair{"Disc. Value", "DISC_VAL_RP"}, {"Cash", "DISC_CASH_RP"},
                                     {"CN/ DN", "BAYAR"}, {"PPN 10%", "PPN10"}, {"Total", "NILAI_FAKTUR"},
                                     {"Nilai Tagihan", "NILAI_TAGIHAN"}}) {
        l.label(summary, {captions, y, 80, 16}, text);
        l.label(summary, {captions + 80, y, 10, 16}, ":");
        l.field(summary, {values, y, l.width - values, 16}, &m_data.header, name, Qt::AlignRight)->displayFormat =
            Money;
        y += 16;
    }
    m_words = l.label(summary, {0, 116, l.width, 16}, {});
    summary->beforePrint = [this](bool &) { SummaryBand2BeforePrint(); };
}

void TReturPenjualanSlip::qrBuktiBeforePrint() {
    // Without this reset a second run, such as a print after a preview, would go on counting and
    // never see page 1.
    m_pages = 0;
}

void TReturPenjualanSlip::PageHeaderBand2BeforePrint() {
    ++m_pages;
}

void TReturPenjualanSlip::TitleBand2BeforePrint() {
    // The caption itself holds the counter, so "0" here makes the first line number 1.
    m_row->caption = "0";
}

void TReturPenjualanSlip::DetailBand2BeforePrint() {
    const int row = m_row->caption.toInt() + 1;
    m_row->caption = QString::number(row);
    qrBukti->band(BandType::Detail)->forceNewPage =
        m_pages == 1 && row > FirstPageLines && lines().recordCount() > FirstPageLines;
}

void TReturPenjualanSlip::SummaryBand2BeforePrint() {
    report::TMyKonversi &words = app::DMFrm->MyIDR;
    // The converter is shared through DMFrm and keeps its last amount, so the value must be set
    // right before the words are read.
    words.setNilai(header().value("NILAI_TAGIHAN").value<db::Decimal>().toDouble());
    m_words->caption = "#" + words.hasilKonversi() + "#";
}

} // namespace kalvora::sales
