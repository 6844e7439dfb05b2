// The list print of a browse form: its report over the first list under the form's registry row.
#include "app/templates/ListPrint.h"

#include "app/templates/BrowseFrm.h"

#include "app/DMFrm.h"
#include "app/templates/SlipLayout.h"
#include "platform/report/QueryDataSource.h"
#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"
#include "platform/ui/Dialogs.h"

#include <algorithm>

namespace kalvora::app {

// Does nothing until setListPrint has built a report. printable runs first, so a list that is
// closed or empty is reported to the user before the registry row is read.
void TBrowseFrm::tbPrintClick() {
    // The list print walks the first list.
    if (qrMaster && printable(*qB1)) previewUnderRegistry(*qrMaster, formKey());
}

// Reads the form's row into the shared qJnsTransaksi, from which the report takes its title, code
// and department, and reopens qDateTime, the source handed to the page footer. An unregistered key
// gives a message and false. Database errors are not caught here, so the caller must handle them.
bool TBrowseFrm::openRegistryRow(const QString &formKey) {
    TDMFrm &dm = *DMFrm;
    dm.qJnsTransaksi.close();
    dm.qJnsTransaksi.setParam("pnama_form", formKey, db::ParamType::Text);
    dm.qJnsTransaksi.open();
    if (dm.qJnsTransaksi.isEmpty()) {
        ui::Dialogs::info("FORM belum terdaftar !", this);
        return false;
    }
    dm.qDateTime.close();
    dm.qDateTime.open();
    return true;
}

// The open test comes first, so emptiness is asked only of an open list, and the user learns
// whether to run the filter or that the filter found nothing.
bool TBrowseFrm::printable(const db::Query &list) {
    if (!list.isOpen()) {
        ui::Dialogs::info("Maaf, tampilkan datanya dulu dengan Filter !", this);
        return false;
    }
    if (list.isEmpty()) {
        ui::Dialogs::info("Maaf, tidak ada data untuk dicetak !", this);
        return false;
    }
    return true;
}

// The registry row is opened before the preview because the report's bands read it. The bookmark
// is taken on qB1, whichever report is passed in. One handler covers both the registry read and
// the preview.
void TBrowseFrm::previewUnderRegistry(report::Report &report, const QString &formKey) {
    try {
        if (!openRegistryRow(formKey)) return;
        // The print walks the list; the user's row stays where it was.
        const db::Query::Bookmark mark = qB1->bookmark();
        report.preview(this);
        qB1->gotoBookmark(mark);
    } catch (const db::DbError &e) {
        ui::Dialogs::error(e.message(), this);
    }
}

// Builds the report from the declaration, band by band from the page header down to the footer. It
// may be called again: the new report replaces the old one.
void TBrowseFrm::setListPrint(const ListPrint &print) {
    using namespace report;
    TDMFrm &dm = *DMFrm;
    // The old report goes before its data sources are replaced, because its elements were given
    // bare pointers to them. On the first call the pointer is null and the delete does nothing.
    delete qrMaster;
    m_printData = std::make_unique<QueryDataSource>(qB1);
    m_companyData = std::make_unique<QueryDataSource>(&dm.qPerusahaan);
    m_registryData = std::make_unique<QueryDataSource>(&dm.qJnsTransaksi);
    m_clockData = std::make_unique<QueryDataSource>(&dm.qDateTime);
    qrMaster = new Report;
    qrMaster->setObjectName("qrMaster");
    // The paper comes first: the header block and the signatures are placed from its width.
    qrMaster->page.paper = print.paper;
    qrMaster->page.orientation = print.orientation;
    qrMaster->dataSource = m_printData.get();
    // The width between the margins, turned from millimetres into report units. At 96 units to the
    // inch, 195.9 mm between the margins gives about 740 units.
    const double width = qrMaster->page.sizeMm().width() * kUnitsPerMm -
                         (qrMaster->page.marginsMm.left() + qrMaster->page.marginsMm.right()) * kUnitsPerMm;
    const QFont plain("Arial", 9);
    QFont bold = plain;
    bold.setBold(true);
    auto label = [&](Band *b, const QRectF &r, const QString &text, Qt::Alignment a = Qt::AlignLeft,
                     const QFont *f = nullptr) {
        auto *l = new ReportLabel(b, r, text);
        l->alignment = a;
        l->font = f ? *f : plain;
        return l;
    };
    auto field = [&](Band *b, const QRectF &r, DataSource *ds, const QString &name, Qt::Alignment a = Qt::AlignLeft,
                     const QFont *f = nullptr) {
        auto *t = new ReportDBText(b, r, ds, name);
        t->alignment = a;
        t->font = f ? *f : plain;
        return t;
    };

    // The code block is 200 units wide against the right margin: 50 for the caption, 10 for the
    // colon and 140 for the value.
    const double right = width - 200;
    auto kodeBagian = [&](Band *b) {
        label(b, {right, 0, 50, 16}, "Kode");
        label(b, {right + 50, 0, 10, 16}, ":");
        field(b, {right + 60, 0, 140, 16}, m_registryData.get(), "KD_FORM");
        label(b, {right, 16, 50, 16}, "Bagian");
        label(b, {right + 50, 16, 10, 16}, ":");
        field(b, {right + 60, 16, 140, 16}, m_registryData.get(), "DEPARTEMEN");
    };
    if (print.companyHeader) {
        Band *header = qrMaster->addBand(BandType::PageHeader, 72);
        field(header, {0, 0, 420, 16}, m_companyData.get(), "NAMA_PERUSAHAAN", Qt::AlignLeft, &bold);
        for (int i = 1; i <= 3; ++i)
            field(header, {0, 16.0 * i, 420, 16}, m_companyData.get(), "ALAMAT" + QString::number(i));
        kodeBagian(header);
    }

    QFont titleFont = bold;
    titleFont.setPointSize(12);
    // Without the company header the code block's two lines fill 0 to 32 of this band, so the
    // title starts below them at 36 and the band is 62 high. With the header it starts at 4 and
    // the band is 30 high.
    const double titleTop = print.companyHeader ? 4 : 36;
    Band *title = qrMaster->addBand(BandType::Title, titleTop + 26);
    if (!print.companyHeader) kodeBagian(title);
    field(title, {0, titleTop, width, 22}, m_registryData.get(), "JUDUL_LAPORAN", Qt::AlignHCenter, &titleFont);

    // Group headings take a line of their own over the column titles.
    const bool grouped = std::any_of(print.columns.begin(), print.columns.end(),
                                     [](const PrintColumn &c) { return !c.group.isEmpty(); });
    // With groups, the heading stands at 2, its rule at 19 and the column titles at 20, in a band
    // 38 high. Without them the titles move up to 2 and the band is 20 high.
    const double titleY = grouped ? 20 : 2;
    Band *columns = qrMaster->addBand(BandType::ColumnHeader, titleY + 18);
    columns->frameTop = columns->frameBottom = true;
    Band *detail = qrMaster->addBand(BandType::Detail, 17);
    label(columns, {0, titleY, 30, 16}, "NO", Qt::AlignHCenter, &bold);
    auto *number = new ReportSysData(detail, {0, 0, 30, 16}, ReportSysData::Data::DetailNo);
    number->alignment = Qt::AlignHCenter;
    number->font = plain;
    // The number column ends at 30, and the 4 units after it are the same gap that follows each
    // declared column.
    double x = 34;
    double groupLeft = x;
    for (size_t i = 0; i < print.columns.size(); ++i) {
        const PrintColumn &c = print.columns[i];
        // A group is a run of neighbours with the same heading, so a heading that returns after
        // another column starts a new run. Columns of 50 and 60 from x = 34 put the second at 88,
        // and the heading spans 88 + 60 - 34 = 114.
        if (i == 0 || c.group != print.columns[i - 1].group) groupLeft = x;
        const bool groupEnds = i + 1 == print.columns.size() || print.columns[i + 1].group != c.group;
        if (!c.group.isEmpty() && groupEnds) {
            addHeading(columns, {groupLeft, 2, x + c.width - groupLeft, 16}, c.group, Qt::AlignHCenter, bold);
            new ReportShape(columns, {groupLeft, 19, x + c.width - groupLeft, 0}, ReportShape::Shape::HorLine);
        }
        addHeading(columns, {x, titleY, c.width, 16}, c.title, c.alignment, bold);
        // The label starts empty and is named so that printLabel can find it. Wrapping is applied
        // to database fields only, so it has no effect on such a label.
        if (c.field.isEmpty()) label(detail, {x, 0, c.width, 16}, {}, c.alignment)->setObjectName(c.name);
        else if (ReportDBText *t = field(detail, {x, 0, c.width, 16}, m_printData.get(), c.field, c.alignment); c.wrap)
            t->wordWrap = t->autoStretch = true;
        x += c.width + 4;
    }
    detail->beforePrint = [this](bool &) { DetailBand1BeforePrint(); };

    // The sentence takes 20 units and the band grows by the same 20, so the signatures have 104
    // units below y in both cases (150 - 46 or 130 - 26).
    Band *summary = qrMaster->addBand(BandType::Summary, print.verificationSentence ? 150 : 130);
    label(summary, {0, 4, width, 16}, "** AKHIR **", Qt::AlignHCenter, &bold);
    double y = 26;
    if (print.verificationSentence) {
        label(summary, {0, y, width, 16}, "Dengan ini data yang disajikan adalah benar dan sudah diverifikasi");
        y += 20;
    }
    addSignatures(summary, m_registryData.get(), plain, 1, 4, 0, y, width / 4);
    addPageFooter(*qrMaster, width, m_clockData.get(), m_registryData.get(), plain);
}

// Null before setListPrint has run or when no label has the name, so the caller must test the
// result.
report::ReportLabel *TBrowseFrm::printLabel(const QString &name) const {
    return qrMaster ? qrMaster->findChild<report::ReportLabel *>(name) : nullptr;
}

// Reads through the print's own source over the first list. Before setListPrint has run the result
// is an invalid QVariant.
QVariant TBrowseFrm::printValue(const QString &field) const {
    return m_printData ? m_printData->value(field) : QVariant();
}

} // namespace kalvora::app
