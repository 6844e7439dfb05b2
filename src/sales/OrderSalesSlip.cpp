#include "sales/OrderSalesSlip.h"

#include "app/DMFrm.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"
#include "platform/ui/Dialogs.h"

#include <QWidget>

namespace kalvora::sales {

using namespace report;

namespace {

const char *const Qty = "#,#;(#,#);-";
const char *const Money = "#,#0.00;(#,#0.00);";

// A column of a slip's line table: its title, and the line field under it (empty: the row number;
// "=" and a text: that text on every line).
struct SlipColumn {
    QString title;
    QString field;
    double width;
    Qt::Alignment alignment = Qt::AlignLeft;
    QString format = {};
    bool stretch = false;
};

QString quantity(const db::Decimal &d) {
    return formatValue(QVariant::fromValue(d), Qty);
}

} // namespace

// Builds the elements of one slip; positions in report units (1/96 inch).
struct TOrderSalesSlip::Layout {
    TOrderSalesSlip *slip;
    Report *r;
    double width;
    QFont plain{"Arial", 9};
    QFont bold = [] {
        QFont f("Arial", 9);
        f.setBold(true);
        return f;
    }();

    Layout(TOrderSalesSlip *owner, const char *name, double leftBottomMm)
        : slip(owner), r(new Report(owner)) {
        r->setObjectName(name);
        app::setSlipPage(*r, {leftBottomMm, 6.1, 6.1, leftBottomMm});
        r->dataSource = &slip->m_data.lines;
        width = (r->page.sizeMm().width() - leftBottomMm - 6.1) * kUnitsPerMm;
    }

    ReportLabel *label(Band *b, const QRectF &g, const QString &text, Qt::Alignment a = Qt::AlignLeft,
                       bool isBold = false) const {
        auto *l = new ReportLabel(b, g, text);
        l->alignment = a;
        l->font = isBold ? bold : plain;
        return l;
    }

    ReportDBText *field(Band *b, const QRectF &g, DataSource *ds, const QString &name,
                        Qt::Alignment a = Qt::AlignLeft, bool isBold = false) const {
        auto *t = new ReportDBText(b, g, ds, name);
        t->alignment = a;
        t->font = isBold ? bold : plain;
        return t;
    }

    // Text that wraps and lets its band grow to show all of it.
    ReportDBText *stretching(Band *b, const QRectF &g, DataSource *ds, const QString &name) const {
        ReportDBText *t = field(b, g, ds, name);
        t->wordWrap = t->autoStretch = true;
        return t;
    }

    // Logo and company at the left, the banner beside them, the document's numbers under a caption
    // at the right.
    void pageHeader(const QString &caption, const QStringList &numbers) const {
        Band *b = r->addBand(BandType::PageHeader, qMax(52.0, 20.0 + 16 * numbers.size()));
        auto *logo = new ReportImage(b, {0, 0, 60, 44});
        logo->picture = app::slipLogo();
        logo->stretch = true;
        DataSource *company = &slip->m_data.company;
        field(b, {66, 0, 344, 16}, company, "NAMA_PERUSAHAAN", Qt::AlignLeft, true);
        stretching(b, {66, 16, 344, 16}, company, "ALAMAT1");
        field(b, {410, 0, width - 570, 16}, company, "BANNER1", Qt::AlignRight);
        label(b, {width - 150, 0, 150, 16}, caption);
        for (int i = 0; i < numbers.size(); ++i)
            field(b, {width - 150, 16.0 + 16 * i, 150, 16}, &slip->m_data.header, numbers[i], Qt::AlignLeft,
                  true);
    }

    Band *title(const QString &text, double height) const {
        Band *b = r->addBand(BandType::Title, height);
        QFont big = bold;
        big.setPointSize(12);
        ReportLabel *l = label(b, {0, 0, width, 22}, text, Qt::AlignHCenter);
        l->font = big;
        return b;
    }

    // "caption : value" rows at the right of the title band, from y 26 down.
    void facts(Band *b, double x, const QList<QPair<QString, QString>> &rows) const {
        double y = 26;
        for (const auto &[caption, name] : rows) {
            label(b, {x, y, 70, 16}, caption);
            label(b, {x + 70, y, 10, 16}, ":");
            ReportDBText *t = field(b, {x + 82, y, width - x - 82, 16}, &slip->m_data.header, name);
            if (name == "TGL") t->displayFormat = "dd mmm yyyy";
            y += 16;
        }
    }

    // Column titles between rules, one detail row per line; returns each column's left edge.
    QList<double> lineTable(const QList<SlipColumn> &columns, ReportLabel *&rowNumber,
                            const char *detailName) const {
        Band *header = r->addBand(BandType::ColumnHeader, 20);
        header->frameTop = header->frameBottom = true;
        header->keepWithNext = true; // a heading never stands alone at a page foot
        Band *detail = r->addBand(BandType::Detail, 17);
        detail->setObjectName(detailName);
        QList<double> left;
        double x = 0;
        for (const SlipColumn &c : columns) {
            left << x;
            const Qt::Alignment a = c.field.isEmpty() ? Qt::AlignHCenter : c.alignment;
            label(header, {x, 2, c.width, 16}, c.title, a, true);
            const QRectF g{x, 0, c.width, 16};
            if (c.field.isEmpty()) {
                rowNumber = label(detail, g, "0", a);
            } else if (c.field.startsWith('=')) {
                label(detail, g, c.field.mid(1), a);
            } else {
                ReportDBText *t = c.stretch ? stretching(detail, g, &slip->m_data.lines, c.field)
                                            : field(detail, g, &slip->m_data.lines, c.field, a);
                t->displayFormat = c.format;
            }
            x += c.width + 4;
        }
        return left;
    }

    // Signature blocks side by side: caption, room to sign, name, position (TTDn1..TTDn3).
    void signatures(Band *b, int first, int last, double x, double y, double blockWidth) const {
        for (int n = first; n <= last; ++n) {
            const QString ttd = "TTD" + QString::number(n);
            const double at = x + blockWidth * (n - first);
            field(b, {at, y, blockWidth, 16}, &slip->m_data.registry, ttd + "1", Qt::AlignHCenter);
            field(b, {at, y + 64, blockWidth, 16}, &slip->m_data.registry, ttd + "2", Qt::AlignHCenter, true);
            field(b, {at, y + 80, blockWidth, 16}, &slip->m_data.registry, ttd + "3", Qt::AlignHCenter);
        }
    }

    void pageFooter() const {
        Band *b = r->addBand(BandType::PageFooter, 20);
        b->frameTop = true;
        field(b, {0, 2, 300, 16}, &slip->m_data.clock, "VPRINT");
        field(b, {width - 360, 2, 280, 16}, &slip->m_data.registry, "DISTRIBUSI", Qt::AlignRight);
        auto *page = new ReportSysData(b, {width - 75, 2, 75, 16}, ReportSysData::Data::PageNumber, "Hal : ");
        page->alignment = Qt::AlignRight;
        page->font = plain;
    }
};

TOrderSalesSlip::TOrderSalesSlip(db::Query *qBMaster, db::Query *qBDetail, QObject *parent)
    : QObject(parent), m_master(qBMaster), m_detail(qBDetail), m_data(qBMaster, qBDetail) {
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
    const Layout l(this, "qrBukti", 7.11);
    qrBukti = l.r;
    l.pageHeader("Invoice No. :", {"NO_REG_OS"});

    Band *title = l.title("SALES INVOICE", 112);
    title->setObjectName("TitleBand2");
    const double party = 240;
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

    l.pageFooter();
    qrBukti->afterPrint = [this] { qrBuktiAfterPrint(); };
}

void TOrderSalesSlip::buildDelivery() {
    const Layout l(this, "qrBuktiXX", 4.0);
    qrBuktiXX = l.r;
    l.pageHeader("Nomor :", {"NO_BUKTI", "NO_REG_OS"});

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
    m_deliveryQty = l.label(summary, {left[5] - 60, 4, 150, 16}, {}, Qt::AlignRight);
    l.signatures(summary, 1, 5, 0, 28, l.width / 5);
    QRImage1 = new ReportImage(summary, {l.width - 173, 4, 173, 25});
    QRImage1->enabled = false;
    summary->beforePrint = [this](bool &) { QRBand45BeforePrint(); };

    l.pageFooter();
}

void TOrderSalesSlip::startDocument(ReportLabel *rowNumber) {
    m_printedKey = m_master->value("NO_REG_OS");
    Barcode1.text = m_master->text("NO_REG_OS");
    rowNumber->caption = "0";
    for (db::Decimal &s : m_sums)
        s = db::Decimal();
}

// The row number, and the line's quantities added to the document's sums.
void TOrderSalesSlip::addLine(ReportLabel *rowNumber) {
    rowNumber->caption = QString::number(rowNumber->caption.toInt() + 1);
    const char *fields[] = {"QTY_A", "QTY_T", "QTY_D", "QTY_A_SJ", "QTY_T_SJ", "QTY_D_SJ"};
    for (int i = 0; i < 6; ++i)
        m_sums[i] += m_detail->value(fields[i]).value<db::Decimal>();
}

void TOrderSalesSlip::TitleBand2BeforePrint() {
    startDocument(m_invoiceRow);
}

void TOrderSalesSlip::DetailBand2BeforePrint() {
    addLine(m_invoiceRow);
}

void TOrderSalesSlip::SummaryBand2BeforePrint() {
    const db::Decimal &a = m_sums[0], &t = m_sums[1], &d = m_sums[2];
    QString text;
    if (a.signum() > 0) text = quantity(a) + " A";
    if (t.signum() > 0) text = text.isEmpty() ? quantity(t) + " T" : text + " " + quantity(t) + " T";
    if (d.signum() > 0) text = text.isEmpty() ? quantity(d) + " PCS" : text + " " + quantity(d) + " D";
    m_invoiceQty->caption = text;

    // Dollars are read in English; every other currency in rupiah.
    app::TDMFrm &dm = *app::DMFrm;
    report::TMyKonversi &words = m_master->text("MU") == "USD" ? dm.MyUSD : dm.MyIDR;
    words.setNilai(m_master->value("NILAI_TAGIHAN").value<db::Decimal>().toDouble());
    m_words->caption = "#" + words.hasilKonversi() + "#";
}

void TOrderSalesSlip::QRBand42BeforePrint() {
    startDocument(m_deliveryRow);
    QRImage1->canvas.clear();
    Barcode1.drawBarcode(*QRImage1);
}

void TOrderSalesSlip::QRBand44BeforePrint() {
    addLine(m_deliveryRow);
}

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
