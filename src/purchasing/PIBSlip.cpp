/*
 * Lays out and fills a printed import declaration from one header record and its goods lines. The
 * constructor builds the bands once, from page header to page footer, and works out a band's
 * height from its content where that varies. Most boxes are bound to header fields, while the
 * detail band runs over the lines. Captions that no field supplies are set during printing: the
 * title band's hook resets the line number and loads the site settings, then the detail band's
 * hook numbers and describes each line. The title must therefore print before the first line.
 */
#include "purchasing/PIBSlip.h"

#include "app/templates/SlipLayout.h"
#include "platform/db/Query.h"
#include "platform/report/Band.h"
#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"
#include "purchasing/PIBFrm.h"

namespace kalvora::purchasing {

using namespace report;

namespace {

// The sections stand for positive, negative and zero: 1234 prints as 1,234, -1234 as (1,234) and 0
// as a dash.
const char *const Amount = "#,#;(#,#);-";
const char *const Value = "#,#0.#0;-";
constexpr double Width = 740; // Folio less 10 mm each side, in report units
// Height of one text row, in the same units as Width. Most vertical positions below are counted in
// it, so a change here moves the boxes and the computed band heights together.
constexpr double Row = 14;
// The first page keeps room under its goods for the duty table and the statement.
constexpr int FirstPageLines = 10;

// Each entry is printed as a label of its own, so the line breaks are fixed here by hand. Another
// entry pushes the signing place and the signature down by one Row.
const QStringList Statement = {
    "Dengan ini saya menyatakan",
    "Betanggung jawab atas kebenaran hal-hal yang diberitahukan dalam dokumen ini dan",
    "keabsahan dokumen pelengkap pabean yang menjadi dasar pembuatan dokumen ini;dan",
    "sanggup menyediakan dan menyerahkan barang impor untuk diperiksa,serta menyaksikan",
    "pemeriksaan fisik.Dalam hal ini saya tidak memenuhi ketentuan ini dalam jangka waktu ",
    "yang ditetapkan maka saya menguasakannya kepada pengusaha Tempan Penimbunan ",
    "Sementara tempat pemeriksaan atas risiko dan biaya saya"};

QFont font(double points, bool bold = false) {
    QFont f("Arial");
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Sets every label to 7 points and returns it, so that a caller can keep the pointer for later
// filling or replace the font, as the page header does.
ReportLabel *label(Band *b, const QRectF &g, const QString &text, Qt::Alignment a = Qt::AlignLeft, bool bold = false) {
    auto *l = new ReportLabel(b, g, text);
    l->font = font(7, bold);
    l->alignment = a;
    return l;
}

// Binds a text to a named field of the given source. The name is a plain string, so a misspelt
// column is not caught when compiling.
ReportDBText *field(Band *b, const QRectF &g, DataSource *ds, const QString &name, const QString &format = {},
                    Qt::Alignment a = Qt::AlignLeft) {
    auto *t = new ReportDBText(b, g, ds, name);
    t->font = font(7);
    t->alignment = a;
    t->displayFormat = format;
    return t;
}

} // namespace

// Only the layout is made here; no record is read. Values come in when the report runs, through
// the bound fields and the two beforePrint hooks, so one slip can print whatever declaration the
// queries then hold.
TPIBSlip::TPIBSlip(db::Query *qBMaster, db::Query *qBDetail, QObject *parent)
    : QObject(parent), m_data(qBMaster, qBDetail) {
    qrBukti = new Report(this);
    qrBukti->setObjectName("qrBukti");
    qrBukti->page.paper = Paper::Folio;
    qrBukti->page.orientation = QPageLayout::Portrait;
    qrBukti->page.marginsMm = {10, 8, 10, 8};
    // The report steps through the goods lines, which makes the detail band repeat. Header values
    // have to name their source, h, explicitly.
    qrBukti->dataSource = &m_data.lines;
    DataSource *h = &m_data.header;

    Band *pageHeader = qrBukti->addBand(BandType::PageHeader, 22);
    // label() has already given the text its 7 point font; the assignment replaces it with the
    // larger one.
    label(pageHeader, {0, 0, 500, 18}, "PEMBERITAHUAN IMPOR BARANG (PIB) ", Qt::AlignLeft, true)->font = font(11, true);
    label(pageHeader, {Width - 80, 0, 80, 18}, "BC 2.0", Qt::AlignRight, true)->font = font(11, true);

    // Boxes in two columns: caption, then the declaration's fields beside it.
    Band *title = qrBukti->addBand(BandType::Title, 0);
    // The band starts with no height, because the height is known only after both columns of boxes
    // are placed.
    title->setObjectName("TitleBand1");
    title->beforePrint = [this](bool &) { TitleBand1BeforePrint(); };
    // A code box beside a caption prints a column, or the office's code of the site settings.
    struct Box {
        QString caption;
        QStringList fields;
        // Left empty for no code box. KODE_KANTOR_PABEAN is a marker handled apart and not a
        // column to bind.
        QString code = {};
    };
    constexpr double CodeWidth = 60;
    // Stacks boxes downwards from y and returns the y below the last one. The share is the
    // caption's part of the width w: with w 365 and share 0.45 the caption gets 164.25 and the
    // fields 196.75 after a gap of 4. Two fields then start 98.375 apart, and each is 94.375 wide.
    auto column = [&](double x, double w, double share, double y, const QList<Box> &boxes) {
        const double cw = w * share;
        for (const Box &box : boxes) {
            label(title, {x, y, box.code.isEmpty() ? cw : cw - CodeWidth - 2, Row}, box.caption);
            // A box without fields is a heading: it uses up a row and leaves before the width is
            // divided by the number of fields. A code given to such a box would not be printed.
            if (box.fields.isEmpty()) {
                y += Row;
                continue;
            }
            const double vw = w - cw - 4;
            // The code box ends the caption's cell: the captions that have one are short.
            const QRectF code(x + cw - CodeWidth, y, CodeWidth, Row);
            // This label is kept because TitleBand1BeforePrint fills it and uses the pointer
            // without a check. The marker must therefore stay on one of the boxes.
            if (box.code == "KODE_KANTOR_PABEAN") {
                qrlKodeKantor = label(title, code, {}, Qt::AlignRight);
                qrlKodeKantor->setObjectName("qrlKodeKantor");
            } else if (!box.code.isEmpty()) {
                field(title, code, h, box.code, {}, Qt::AlignRight);
            }
            const double each = vw / box.fields.size();
            for (int i = 0; i < box.fields.size(); ++i) {
                const QString f = box.fields[i];
                // Number format and right alignment depend on these two lists. A new numeric field
                // that is in neither prints as plain text on the left.
                const bool number = QStringList{"NDPBM", "NILAI_PEBEAN"}.contains(f);
                const bool value = QStringList{"NILAI_CFR", "ASURANSI", "FREIGHT"}.contains(f);
                // Dates are recognised by the prefix TGL alone, so a new date field needs that
                // prefix to get the date format.
                field(title, {x + cw + 4 + i * each, y, each - 4, Row}, h, f,
                      f.startsWith("TGL") ? "dd mmm yyyy" : number ? Amount : value ? Value : QString(),
                      number || value ? Qt::AlignRight : Qt::AlignLeft);
            }
            y += Row;
        }
        return y;
    };
    const double half = Width / 2 - 5;
    const double left = column(0, half, 0.45, 0,
                               {{"Kantor Pabean :", {"KANTOR_PABEAN"}, "KODE_KANTOR_PABEAN"},
                                {"Nomor Pengajuan :", {"NO_PENGAJUAN"}},
                                {"Tanggal Pengajuan :", {"TGL_PENGAJUAN"}},
                                {"A. Jenis PIB", {"JENIS_PIB"}},
                                {"B. Jenis Impor", {"JENIS_IMPORT"}},
                                {"C. Cara Pembayaran", {"CARA_PEMBAYARAN"}},
                                {"D. DATA PEMBERITAHUAN", {}},
                                {"PENGIRIM", {}},
                                {"1a. Nama, Alamat :", {"PENGIRIM_NAMA", "PENGIRIM_ALAMAT"}, "PENGIRIM_NEGARA"},
                                {"PENJUAL", {}},
                                {"1b. Nama, Alamat :", {"PENJUAL_NAMA", "PENJUAL_ALAMAT"}, "PENJUAL_NEGARA"},
                                {"IMPORTIR ", {}},
                                {"2. Identitas : NPWP", {"IMPORTIR_IDENTITAS"}},
                                {"3. Nama, Alamat :", {"IMPORTIR_NAMA", "IMPORTIR_ALAMAT"}},
                                {"4. Status :", {"IMPORTIR_STATUS"}},
                                {"5. APIP :", {"IMPORTIR_APIP"}},
                                {"PEMILIK BARANG", {}},
                                {"2a. Identitas : NPWP", {"PEMILIK_BARANG_IDENTITAS"}},
                                {"3a. Nama, Alamat :", {"PEMILIK_BARANG_NAMA", "PEMILIK_BARANG_ALAMAT"}},
                                {"PPJK", {}},
                                {"6. NPWP :", {"PPJK_NPWP"}},
                                {"7. Nama, Alamat :", {"PPJK_NAMA", "PPJK_ALAMAT"}},
                                {"8. No. PPJK :", {"PPJK_NP_PPJK"}}});
    // The right column begins at 375, 10 units after the left one ends at 365, and closes at the
    // full width of 740. Its captions are longer, hence the larger share.
    const double right = column(Width / 2 + 5, half, 0.64, 0,
                                {{"G. No. & Tgl. Pendaftaran", {"NO_DOKUMEN", "TGL"}},
                                 {"9. Cara Pengangkutan :", {"CARA_PENGANGKUTAN"}},
                                 // The declaration keeps no voyage or flag: the vessel alone, whole.
                                 {"10. Nama Sarana Pengangkut & No. Voy dan Bendera :", {"NAMA_SARANA_PENGANGKUT"}},
                                 {"11. Perkiraan Tgl. Tiba :", {"TGL_PERK_TIBA"}},
                                 {"12. Pelabuhan Muat :", {"PELABUHAN_MUAT"}},
                                 {"13. Pelabuhan Transit :", {"PELABUHAN_TRANSIT"}},
                                 {"14. Pelabuhan Tujuan :", {"PELABUHAN_TUJUAN"}},
                                 {"15. Invoice : / Tgl.", {"NO_INVOICE", "TGL_INVOICE"}},
                                 {"16. Transaksi LAI : / Tgl.", {"NO_TRANSAKSI_LAI", "TGL_TRANSAKSI_LAI"}},
                                 {"17. No. House BL/AWB : / Tgl.", {"NO_HOUSE_BL", "TGL_HOUSE_BL"}},
                                 {"Master-BL/AWB : / Tgl.", {}},
                                 {"18. BC1.1 : / Tgl.", {"NO_BCI1", "TGL_BCI1"}},
                                 {"19. Pemenuhan Persyaratan/Fasilitas impor :", {"PEMENUHAN_PERSYARATAN_IMPOR"}},
                                 {"Keterangan Pajak", {}},
                                 {"20. Tempat Penimbunan :", {"TEMPAT_PENIMBUNAN"}},
                                 {"21. Valuta", {"VALUTA"}},
                                 {"22. NDPBM :", {"NDPBM"}},
                                 {"23. Nilai : CFR :", {"NILAI_CFR"}},
                                 {"24. Asuransi LN/DN :", {"ASURANSI"}},
                                 {"25. Freight :", {"FREIGHT"}},
                                 {"26. Niai Pabean :", {"NILAI_PEBEAN"}}});
    // The longer column decides: 23 boxes on the left make 322 and 21 on the right make 294, so
    // the band is 326 high.
    title->height = std::max(left, right) + 4;

    // Boxes 27 to 30 and the goods' column titles over the lines of every page.
    Band *columns = qrBukti->addBand(BandType::ColumnHeader, 2 * Row + 4);
    columns->frameBottom = true;
    const double q = Width / 4;
    const std::pair<const char *, const char *> packages[] = {
        {"Nomor, Ukuran & Tipe Peti Kemas:", "NOMOR_PETI_KEMAS"},
        {"Jumlah, Jenis, & Merek:", "JUMLAH_JENIS_DAN_MEREK"},
        {"Berat Kotor (kg):", "BERAT_KOTOR"},
        {"Berat Bersih (kg):", "BERAT_BERSIH"}};
    // Each of the four boxes takes a quarter of the width, 185 units, with 70 percent for the
    // caption. The last two hold weights, so only they get a number format and right alignment.
    for (int i = 0; i < 4; ++i) {
        label(columns, {i * q, 0, q * 0.7 - 4, Row}, packages[i].first);
        field(columns, {i * q + q * 0.7, 0, q * 0.3 - 4, Row}, h, packages[i].second, i >= 2 ? Value : "",
              i >= 2 ? Qt::AlignRight : Qt::AlignLeft);
    }
    // No, goods, tariff, quantity, contents, net weight, customs value.
    const struct {
        const char *title;
        // The detail band repeats these positions by hand, so both have to change together. One
        // title may cover two fields: the quantity title at 400 is 90 wide and spans JML at 400
        // and SAT_A at 442.
        double x, w;
    } cols[] = {{"No", 0, 24},          {"Uraian Barang", 26, 300}, {"Pos Tarif", 328, 70},
                {"Jumlah", 400, 90},    {"Isi", 492, 80},            {"Berat Bersih (kg)", 574, 76},
                {"Nilai Pabean", 652, 88}};
    // Position alone picks the alignment: columns starting at 400 or further right are numeric.
    // Moving a text column past that point would also align its title to the right.
    for (const auto &c : cols)
        label(columns, {c.x, Row + 2, c.w, Row}, c.title, c.x >= 400 ? Qt::AlignRight : Qt::AlignLeft, true);

    Band *detail = qrBukti->addBand(BandType::Detail, Row);
    detail->setObjectName("DetailBand1");
    // The caption doubles as the line counter, so it has to start as a number.
    qrlNo = label(detail, {0, 0, 24, Row}, "0");
    qrlNo->setObjectName("qrlNo");
    qrlBarang = label(detail, {26, 0, 298, Row}, {});
    qrlBarang->setObjectName("qrlBarang");
    // The caption can hold a name and several lines of description, so the label wraps and grows
    // beyond its one Row.
    qrlBarang->wordWrap = qrlBarang->autoStretch = true;
    DataSource *d = &m_data.lines;
    // Values stand 4 apart, so that a number never runs into the unit after it.
    field(detail, {328, 0, 68, Row}, d, "KD_EXT");
    field(detail, {400, 0, 38, Row}, d, "JML", Amount, Qt::AlignRight);
    field(detail, {442, 0, 46, Row}, d, "SAT_A");
    field(detail, {492, 0, 28, Row}, d, "JML_ISI", Amount, Qt::AlignRight);
    field(detail, {524, 0, 46, Row}, d, "SAT_D");
    field(detail, {574, 0, 74, Row}, d, "KG_BERSIH", Value, Qt::AlignRight);
    field(detail, {652, 0, 88, Row}, d, "SUB_TOTAL", Value, Qt::AlignRight);
    detail->beforePrint = [this](bool &) { DetailBand1BeforePrint(); };

    // The duty and tax table, boxes 37 to 44.
    Band *summary = qrBukti->addBand(BandType::Summary, 0);
    summary->setObjectName("SummaryBand1");
    summary->frameTop = true;
    const QStringList heads = {"Jenis Pungutan", "Dibayar", "Ditanggung Pemerintah", "Ditunda",
                               "Tidak Dipungut", "Dibebaskan", "Telah Dilunasi"};
    // Seven headings give columns of about 105.7 units: one for the levy's caption and six for
    // amounts. The headings must stay one more than the suffixes below.
    const double cw = Width / heads.size();
    double y = 4;
    for (int c = 0; c < heads.size(); ++c)
        label(summary, {c * cw, y, cw - 4, Row}, heads[c], c ? Qt::AlignRight : Qt::AlignLeft, true);
    const std::pair<const char *, const char *> levies[] = {{"BM", "BM"},       {"BM KITE", "BM_KITE"}, {"BMT", "BMT"},
                                                            {"CUKAI", "CUKAI"}, {"PPN", "PPN"},        {"PPnBM", "PPNBM"},
                                                            {"PPh", "PPH"},     {"Total", "TOTAL"}};
    for (const auto &[caption, base] : levies) {
        y += Row;
        label(summary, {0, y, cw - 4, Row}, caption);
        // The column name is the levy's base plus a suffix: for BM the six amounts come from BM,
        // BM2, BM3, BM4, BM5 and BM6, in the order of the headings.
        const QStringList suffixes = {"", "2", "3", "4", "5", "6"};
        for (int c = 0; c < suffixes.size(); ++c)
            field(summary, {(c + 1) * cw, y, cw - 4, Row}, h, base + suffixes[c], Amount, Qt::AlignRight);
    }
    // Payment and guarantee, captions only; the statement beside them, the signature under it.
    y += Row + 8;
    // Both the payment block on the left and the statement on the right start from this height and
    // then run down separately, in y and s.
    const double top = y;
    label(summary, {0, y, 300, Row}, "UNTUK PEMBAYARAN & JAMINAN", Qt::AlignLeft, true);
    label(summary, {200, y + Row, 60, Row}, "Nomor");
    label(summary, {270, y + Row, 60, Row}, "Tanggal");
    const std::pair<QString, QStringList> payment[] = {
        {"a. Pembayaran", {"1. Bank", "2. POS", "Kantor Pabean"}},
        {"b. Jaminan", {"1. Tunai", "2. Bank Garansi", "3. Costoms Bond", "4. Lainnya"}}};
    y += 2 * Row;
    for (const auto &[caption, options] : payment) {
        label(summary, {0, y, 90, Row}, caption);
        for (const QString &o : options) {
            label(summary, {92, y, 100, Row}, o);
            y += Row;
        }
    }
    label(summary, {200, top + 2 * Row, 60, Row}, "a");
    // This row matches the first option of the second group: two rows of headings plus the three
    // options of the first group. Adding an option there means moving this label too.
    label(summary, {200, top + 5 * Row, 60, Row}, "b");
    double s = top;
    for (const QString &line : Statement) {
        label(summary, {340, s, Width - 340, Row}, line);
        s += Row;
    }
    s += 4;
    qrlTempat = label(summary, {340, s, Width - 340, Row}, {});
    qrlTempat->setObjectName("qrlTempat");
    label(summary, {340, s + Row, Width - 340, Row}, "PPJK");
    // No member keeps this label; TitleBand1BeforePrint finds it by its object name, so the two
    // strings must agree. Two empty rows above it leave space for the signature.
    auto *signer = label(summary, {340, s + 4 * Row, Width - 340, Row}, {});
    signer->setObjectName("qrlPenandatangan");
    // The lower of the two blocks decides. Here the payment options end at 264 and the signature
    // at 310, which gives a height of 314.
    summary->height = std::max(y, s + 5 * Row) + 4;

    Band *footer = qrBukti->addBand(BandType::PageFooter, 2 * Row + 2);
    footer->frameTop = true;
    label(footer, {0, 2, 300, Row}, "Perdirjen BC No. per-20/bc/2021");
    label(footer, {0, Row + 2, 400, Row}, "Rangkap ke-1/2/3/4 untuk importir/Kantor Pabean/BPS/BI");
    label(footer, {Width - 220, 2, 60, Row}, "Tgl.Cetak");
    auto *printed = new ReportSysData(footer, {Width - 156, 2, 156, Row}, ReportSysData::Data::DateTime);
    printed->font = font(7);
}

TPIBSlip::~TPIBSlip() = default;

// Runs before the goods of each print. Resetting the number here makes a second preview of the
// same slip start from 1 again, and loading the settings here picks up changes made since the last
// print.
void TPIBSlip::TitleBand1BeforePrint() {
    qrlNo->caption = "0";
    const PIBSettings site = PIBSettings::load();
    const QDateTime tgl = m_data.header.value("TGL").toDateTime();
    // A valid TGL of 5 January 2024 adds " 05 Jan 2024" after the place and comma; without a valid
    // date the caption ends at the comma. The English locale fixes the month names whatever the
    // machine's language.
    qrlTempat->caption = site.tempatTtd + "," + (tgl.isValid() ? " " + QLocale(QLocale::English).toString(tgl.date(), "dd MMM yyyy") : QString());
    if (auto *signer = qrBukti->findChild<ReportLabel *>("qrlPenandatangan")) signer->caption = site.penandatangan;
    qrlKodeKantor->caption = site.kodeKantorPabean;
}

// Counts by reading the previous caption, so it must run once per line and in order. The new-page
// flag is written for every line, so that a break set for one line is not carried over to the
// next.
void TPIBSlip::DetailBand1BeforePrint() {
    const int n = qrlNo->caption.toInt() + 1;
    qrlNo->caption = QString::number(n);
    QString goods = m_data.lines.value("NAMA_ITEM").toString();
    // The pair "\r\n" must be replaced before the single '\r', otherwise one line end would become
    // two. Trimming then makes a description of blanks count as empty, and no bare second line is
    // added.
    const QString description = m_data.lines.value("KETERANGAN").toString().replace("\r\n", "\n").replace('\r', '\n').trimmed();
    if (!description.isEmpty()) goods += "\n" + description;
    qrlBarang->caption = goods;
    // The first page keeps room under its goods for the duty table.
    qrBukti->band(BandType::Detail)->forceNewPage =
        app::breaksFirstPage(*qrBukti, n, m_data.lines.query()->recordCount(), FirstPageLines);
}

} // namespace kalvora::purchasing
