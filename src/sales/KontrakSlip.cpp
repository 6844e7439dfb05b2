#include "sales/KontrakSlip.h"

#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"

namespace kalvora::sales {

using namespace report;

namespace {

const char *const Money = "#,#0.00;(#,#0.00);";

} // namespace

TKontrakSlip::TKontrakSlip(db::Query *qBMaster, db::Query *qBDetail, QObject *parent)
    : QObject(parent), m_data(qBMaster, qBDetail) {
    qrBukti = new Report(this);
    qrBukti->setObjectName("qrBukti");
    app::setSlipPage(*qrBukti, {4, 6.1, 6.1, 4});
    qrBukti->dataSource = &m_data.lines;
    const double width = (210 - 4 - 6.1) * kUnitsPerMm;

    QFont plain("Arial Narrow", 9);
    QFont bold = plain;
    bold.setBold(true);
    QFont big = bold;
    big.setPointSize(13);
    auto label = [&](Band *b, const QRectF &g, const QString &text, Qt::Alignment a = Qt::AlignLeft,
                     const QFont &f = QFont("Arial Narrow", 9)) {
        auto *l = new ReportLabel(b, g, text);
        l->alignment = a;
        l->font = f;
        return l;
    };
    auto field = [&](Band *b, const QRectF &g, QueryDataSource *ds, const QString &name,
                     Qt::Alignment a = Qt::AlignLeft, const QFont &f = QFont("Arial Narrow", 9)) {
        auto *t = new ReportDBText(b, g, ds, name);
        t->alignment = a;
        t->font = f;
        return t;
    };
    auto growing = [&](Band *b, const QRectF &g, QueryDataSource *ds, const QString &name) {
        ReportDBText *t = field(b, g, ds, name);
        t->wordWrap = t->autoStretch = true;
        return t;
    };

    // Page header: logo, company, banner and the contract's numbers.
    Band *header = qrBukti->addBand(BandType::PageHeader, 58);
    auto *picture = new ReportImage(header, {0, 0, 22 * kUnitsPerMm, 13 * kUnitsPerMm});
    picture->picture = app::slipLogo();
    picture->stretch = true;
    const double besideLogo = 22 * kUnitsPerMm + 6;
    field(header, {besideLogo, 0, 330, 16}, &m_data.company, "NAMA_PERUSAHAAN", Qt::AlignLeft, bold);
    field(header, {besideLogo, 16, 330, 16}, &m_data.company, "ALAMAT1");
    field(header, {width - 220, 0, 220, 16}, &m_data.company, "BANNER1", Qt::AlignRight);
    field(header, {width - 220, 16, 220, 22}, &m_data.header, "NO_BUKTI", Qt::AlignRight, big);
    field(header, {width - 220, 38, 220, 16}, &m_data.header, "NO_REG_OS", Qt::AlignRight, bold);

    // Title: the document's name, the buyer at the left and the terms at the right.
    Band *title = qrBukti->addBand(BandType::Title, 112);
    title->setObjectName("QRBand47");
    field(title, {0, 0, width, 24}, &m_data.registry, "JUDUL_LAPORAN", Qt::AlignHCenter, big);
    label(title, {0, 28, 300, 16}, "Customer :");
    field(title, {0, 44, 300, 16}, &m_data.header, "NAMA_OUTLET", Qt::AlignLeft, bold);
    growing(title, {0, 60, 300, 16}, &m_data.header, "ALAMAT");
    growing(title, {0, 76, 300, 16}, &m_data.header, "KOTA");
    const double terms = width - 240;
    double y = 28;
    for (const auto &[caption, name] : {std::pair{"Date", "TGL"}, {"Currency", "MU"}, {"Tax", "JNS_PPN"},
                                        {"Reff", "NO_REFF"}, {"Type", "JENIS"}}) {
        label(title, {terms, y, 60, 16}, caption);
        label(title, {terms + 60, y, 10, 16}, ":");
        ReportDBText *t = field(title, {terms + 72, y, 168, 16}, &m_data.header, name);
        if (QString(name) == "TGL") t->displayFormat = "dd mmm yyyy";
        y += 16;
    }
    title->beforePrint = [this](bool &) { QRBand47BeforePrint(); };

    // Column titles and one row per line.
    struct Column {
        const char *title, *field;
        double width;
        Qt::Alignment alignment;
    };
    const Column columns[] = {{"NO", "", 28, Qt::AlignHCenter},
                              {"STYLE", "NO_SERIAL", 90, Qt::AlignLeft},
                              {"DESCRIPTION", "KETERANGAN", 190, Qt::AlignLeft},
                              {"COLOR", "COLOR", 80, Qt::AlignLeft},
                              {"QUANTITY", "QTY_D", 80, Qt::AlignRight},
                              {"PRICE / PCS", "HRG_D", 80, Qt::AlignRight},
                              {"AMOUNT (IDR)", "LABEL_HARGA", 110, Qt::AlignRight}};
    Band *columnHeader = qrBukti->addBand(BandType::ColumnHeader, 20);
    columnHeader->frameTop = columnHeader->frameBottom = true;
    columnHeader->keepWithNext = true;
    Band *detail = qrBukti->addBand(BandType::Detail, 17);
    detail->setObjectName("DetailBand3");
    double x = 0, amountLeft = 0;
    for (const Column &c : columns) {
        label(columnHeader, {x, 2, c.width, 16}, c.title, c.alignment, bold);
        const QString name = c.field;
        if (name.isEmpty()) {
            qrlNoUrut = label(detail, {x, 0, c.width, 16}, "0", c.alignment);
            qrlNoUrut->setObjectName("qrlNoUrut");
        } else if (name == "KETERANGAN") {
            growing(detail, {x, 0, c.width, 16}, &m_data.lines, name);
        } else {
            ReportDBText *t = field(detail, {x, 0, c.width, 16}, &m_data.lines, name, c.alignment);
            if (c.alignment == Qt::AlignRight) t->displayFormat = Money;
        }
        amountLeft = x;
        x += c.width + 4;
    }
    detail->beforePrint = [this](bool &) { DetailBand3BeforePrint(); };

    // Summary: the note, the total under the amounts, three signature blocks.
    Band *summary = qrBukti->addBand(BandType::Summary, 140);
    summary->frameTop = true;
    growing(summary, {0, 4, amountLeft - 10, 16}, &m_data.header, "KETERANGAN");
    auto *total = new ReportSum(summary, {amountLeft, 4, 110, 16}, &m_data.lines, {"LABEL_HARGA"});
    total->displayFormat = Money;
    total->alignment = Qt::AlignRight;
    total->font = bold;
    const double block = width / 3;
    const std::pair<int, const char *> signers[] = {{1, "OPR_INSERT"}, {2, "OPR_APPROVE"}, {3, ""}};
    for (const auto &[n, user] : signers) {
        const QString ttd = "TTD" + QString::number(n);
        const double at = block * (n - 1);
        field(summary, {at, 30, block, 16}, &m_data.registry, ttd + "1", Qt::AlignHCenter);
        if (*user) field(summary, {at, 86, block, 16}, &m_data.header, user, Qt::AlignHCenter, bold);
        field(summary, {at, 102, block, 16}, &m_data.registry, ttd + "2", Qt::AlignHCenter);
        field(summary, {at, 118, block, 16}, &m_data.registry, ttd + "3", Qt::AlignHCenter);
    }

    Band *footer = qrBukti->addBand(BandType::PageFooter, 20);
    footer->frameTop = true;
    field(footer, {0, 2, 300, 16}, &m_data.clock, "VPRINT");
    field(footer, {width - 380, 2, 290, 16}, &m_data.registry, "DISTRIBUSI", Qt::AlignRight);
    auto *page = new ReportSysData(footer, {width - 80, 2, 80, 16}, ReportSysData::Data::PageNumber, "Hal : ");
    page->alignment = Qt::AlignRight;
    page->font = plain;
}

TKontrakSlip::~TKontrakSlip() = default;

void TKontrakSlip::QRBand47BeforePrint() {
    qrlNoUrut->caption = "0";
}

void TKontrakSlip::DetailBand3BeforePrint() {
    qrlNoUrut->caption = QString::number(qrlNoUrut->caption.toInt() + 1);
}

} // namespace kalvora::sales
