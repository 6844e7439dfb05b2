/*
 * Builds reports from in-memory rows and bands, lays them out with prepare(), and checks the
 * resulting pages as text, as item rectangles or against golden files. ListReport and TransferSlip
 * are the shared fixtures: their constructors declare every band, and band hooks raise counters in
 * the fixture while layout runs, so a fixture's state carries over from one run to the next. Other
 * tests call layoutFaults() on declared bands before any layout, or overlaps() and cutTexts() on
 * finished pages. The last tests compare stored pages with prepared ones and count the pages of
 * written PDFs.
 */
#include "platform/report/Barcode.h"
#include "platform/report/DataSource.h"
#include "platform/report/MyKonversi.h"
#include "platform/report/PageChecks.h"
#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"
#include "platform/report/ReportPreview.h"

#include "ReportTestSupport.h"

#include <QFile>
#include <QFontMetricsF>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace kalvora::report;
using kalvora::report::test::expectGolden;
using kalvora::report::test::writeReviewPdf;

namespace {

// Fixed so that the golden files stay the same from run to run. The page footer spells out the
// same moment as plain text, so the two have to change together.
const QDateTime kPrintTime(QDate(2026, 3, 14), QTime(9, 30));

// Every label made here is 17 units high. The pointer is returned so that a caller can set what
// the helper leaves alone, mostly the alignment, in the same statement.
ReportLabel *label(Band *band, double x, double y, double w, const QString &caption, bool bold = false) {
    auto *l = new ReportLabel(band, QRectF(x, y, w, 17), caption);
    l->font.setBold(bold);
    return l;
}

// Adds the footer last in each report that uses it; the band's type, not the order of the calls,
// puts it at the foot of each page. Its 20 units are taken from the room for lines, which the
// page-break tests below count on.
void pageFooter(Report &report) {
    Band *footer = report.addBand(BandType::PageFooter, 20);
    label(footer, 0, 2, 300, "Admin, 14 Mar 2026 09:30");
    label(footer, 400, 2, 200, "ASLI : GUDANG");
    new ReportSysData(footer, QRectF(620, 2, 100, 17), ReportSysData::Data::PageNumber, "Hal : ");
}

// A recap per location: page header, title, column header, a group per location with numbered
// lines and a subtotal, a summary with the grand total, and a page footer.
struct ListReport {
    // Declared before the report so that it is destroyed after it: the bands' elements hold
    // pointers to this dataset.
    MemoryDataSource data{{"NAMA_LOKASI", "KD_ITEM", "KETERANGAN", "SUB_TOTAL"}};
    Report report;
    // Raised by the group header's hook and never set back. A second layout of the same object
    // goes on counting, so three locations are numbered 1 to 3 in the first run and 4 to 6 in the
    // next.
    int groupCounter = 0;

    // Takes the number of lines per location. With 20, each location adds up to 1000 x (1 + ... +
    // 20) = 210 000; with 0 the dataset has its columns but no rows, which is how the empty report
    // is tested. The hook set below captures this, so the object must stay where it was built.
    explicit ListReport(int rowsPerLocation) {
        const QStringList locations{"GUDANG A", "GUDANG B", "GUDANG C"};
        for (const QString &loc : locations) {
            for (int i = 1; i <= rowsPerLocation; ++i)
                data.appendRow({loc, QString("IT%1").arg(i, 4, 10, QChar('0')), QString("Barang %1").arg(i),
                                1000.0 * i});
        }
        // The three parts of the format are for positive, negative and zero values: 1000 prints as
        // 1.000, -1000 as (1.000) and 0 as a dash. It belongs to the field, so the detail column
        // needs no format of its own.
        data.setDisplayFormat("SUB_TOTAL", "#,#;(#,#);-");
        report.page.paper = Paper::Letter;
        report.dataSource = &data;
        report.setPrintDateTime(kPrintTime);

        Band *header = report.addBand(BandType::PageHeader, 60);
        label(header, 0, 0, 300, "PT KALVORA CONTOH", true);
        label(header, 0, 18, 300, "Jl. Contoh 1");
        label(header, 500, 0, 60, "Kode");
        label(header, 560, 0, 150, ": LOK-01");
        auto *logo = new ReportImage(header, QRectF(380, 0, 85, 49));
        logo->picture = QImage(40, 20, QImage::Format_RGB32);
        logo->picture.fill(Qt::darkBlue);
        logo->stretch = true;
        Band *title = report.addBand(BandType::Title, 40);
        label(title, 200, 0, 300, "REKAP PER LOKASI ASAL", true)->alignment = Qt::AlignHCenter;
        label(title, 200, 18, 300, "01 Mar 2026 s/d 31 Mar 2026")->alignment = Qt::AlignHCenter;
        Band *columns = report.addBand(BandType::ColumnHeader, 22);
        columns->frameTop = columns->frameBottom = true;
        label(columns, 0, 2, 40, "NO");
        label(columns, 50, 2, 100, "KODE");
        label(columns, 160, 2, 300, "KETERANGAN");
        label(columns, 560, 2, 150, "SUB TOTAL")->alignment = Qt::AlignRight;

        GroupBand *group = report.addGroup("NAMA_LOKASI", 20, 22);
        auto *number = label(group, 0, 2, 40, "");
        // The caption is filled just before the band prints, so the number on paper is the count
        // of group headers printed so far. The hook's bool parameter is left alone, which lets the
        // band print.
        group->beforePrint = [this, number](bool &) { number->caption = QString::number(++groupCounter); };
        // The field name is written in lower case on purpose of the lookup: names match the
        // dataset's columns whatever their case.
        new ReportDBText(group, QRectF(50, 2, 300, 17), &data, "nama_lokasi");
        auto *groupSum = new ReportSum(group->footerBand, QRectF(560, 2, 150, 17), &data, {"SUB_TOTAL"});
        groupSum->alignment = Qt::AlignRight;
        // Starts the next location from zero once this footer has printed. Without it the three
        // subtotals would run on as 210.000, 420.000 and 630.000. The grand total in the summary
        // sums the same field and is left without a reset.
        groupSum->resetAfterPrint = true;
        groupSum->displayFormat = "#,#;(#,#);-";
        new ReportShape(group->footerBand, QRectF(560, 0, 150, 1), ReportShape::Shape::HorLine);

        Band *detail = report.addBand(BandType::Detail, 18);
        auto *lineNo = new ReportSysData(detail, QRectF(0, 0, 40, 17), ReportSysData::Data::DetailNo);
        // Ties the line number to the group, so that it starts again at 1 under each location
        // instead of running through the whole report.
        lineNo->group = group;
        new ReportDBText(detail, QRectF(50, 0, 100, 17), &data, "KD_ITEM");
        new ReportDBText(detail, QRectF(160, 0, 300, 17), &data, "KETERANGAN");
        (new ReportDBText(detail, QRectF(560, 0, 150, 17), &data, "SUB_TOTAL"))->alignment = Qt::AlignRight;
        group->linkBand = detail; // no group header alone at the foot of a page

        Band *summary = report.addBand(BandType::Summary, 40);
        label(summary, 400, 2, 100, "TOTAL", true);
        auto *total = new ReportSum(summary, QRectF(560, 2, 150, 17), &data, {"SUB_TOTAL"});
        total->alignment = Qt::AlignRight;
        total->displayFormat = "#,#;(#,#);-";
        label(summary, 300, 20, 120, "** AKHIR **");
        pageFooter(report);
    }
};

} // namespace

// Covers the whole fixture in one run. Two locations take 2 x (20 + 20 x 18 + 22) = 804 units of
// page 1, and the third header goes over to page 2 because, linked to its first line, it needs 20
// + 18 = 38 units and not just its own 20.
TEST(Report, ListWithGroupsSumsAndPageNumbers) {
    ListReport list(20);
    const ReportPages pages = list.report.prepare();
    ASSERT_EQ(pages.pages.size(), 2);
    const QString text = pages.toText();
    // The page marker comes before the items of its page in the text, so a first "GUDANG C" after
    // the marker of page 2 means that the group does not begin on page 1. The page count asserted
    // above makes sure that the marker is there to compare with.
    EXPECT_TRUE(pages.pages[1].items.size() > 0 && text.indexOf("GUDANG C") > text.indexOf("page 2 of 2"));
    // Subtotals restart per group; the grand total covers all rows (3 x 210 000).
    EXPECT_TRUE(text.contains("\"210.000\""));
    EXPECT_TRUE(text.contains("\"630.000\""));
    EXPECT_TRUE(text.contains("\"Hal : 2\""));
    expectGolden("list_report", pages);
    writeReviewPdf("list_report", pages);
}

TEST(Report, EmptyReportStillPrintsItsFrame) {
    ListReport list(0);
    const ReportPages pages = list.report.prepare();
    ASSERT_EQ(pages.pages.size(), 1);
    const QString text = pages.toText();
    for (const char *expected : {"REKAP PER LOKASI ASAL", "KETERANGAN", "** AKHIR **", "Hal : 1"})
        EXPECT_TRUE(text.contains(expected)) << expected;
    // Looks for the name with its letter, since the page footer itself contains "GUDANG" and would
    // match a shorter search even without rows.
    EXPECT_FALSE(text.contains("GUDANG A"));
}

TEST(Report, HeaderOnFirstPageOnlyFooterOnLastPageOnly) {
    ListReport list(20);
    Band *header = list.report.band(BandType::PageHeader);
    Band *footer = list.report.band(BandType::PageFooter);
    // Prints the date alone in its own item. The footer's other text also contains the date, so
    // the count further down searches for it with both quotation marks, which only this item
    // matches.
    new ReportSysData(footer, QRectF(300, 2, 100, 17), ReportSysData::Data::Date);
    // The hooks decide page by page: setting the flag to false drops the band from that page. Page
    // numbers count from 1. isLastPage() has to be right at the time the footer is printed, which
    // the checks for "Hal : 1" and "Hal : 2" show.
    header->beforePrint = [&](bool &printBand) { printBand = list.report.pageNumber() == 1; };
    footer->beforePrint = [&](bool &printBand) { printBand = list.report.isLastPage(); };
    const ReportPages pages = list.report.prepare();
    ASSERT_EQ(pages.pages.size(), 2);
    const QString text = pages.toText();
    EXPECT_EQ(text.count("PT KALVORA CONTOH"), 1);
    EXPECT_EQ(text.count("\"14 Mar 2026\""), 1);
    EXPECT_TRUE(text.contains("Hal : 2"));
    EXPECT_FALSE(text.contains("Hal : 1"));

    // The layout options do the same without events: no header on page 1, no footer on the last.
    header->beforePrint = nullptr;
    // Both hooks are removed before the options are tried. Left in place, the header would be
    // refused on page 2 by its hook and on page 1 by the option, and would not print at all.
    footer->beforePrint = nullptr;
    list.report.firstPageHeader = false;
    list.report.lastPageFooter = false;
    const QString options = list.report.prepare().toText();
    EXPECT_EQ(options.count("PT KALVORA CONTOH"), 1);
    // The one remaining header must come after the marker of page 2; the count alone would also be
    // met by a header on page 1.
    EXPECT_TRUE(options.indexOf("PT KALVORA CONTOH") > options.indexOf("page 2 of 2"));
    EXPECT_TRUE(options.contains("Hal : 1"));
    EXPECT_FALSE(options.contains("Hal : 2"));
}

TEST(Report, RefusedReportHasNoPages) {
    ListReport list(3);
    // Refusing the whole report gives an empty list of pages, not one blank page, so callers must
    // not take the first page for granted.
    list.report.beforePrint = [](bool &printReport) { printReport = false; };
    EXPECT_TRUE(list.report.prepare().pages.isEmpty());
}

namespace {

// The pages on which a text is printed, with its top there.
QList<QPair<int, double>> placesOf(const ReportPages &pages, const QString &text) {
    QList<QPair<int, double>> at;
    for (int p = 0; p < pages.pages.size(); ++p) {
        for (const PageItem &item : pages.pages[p].items) {
            if (item.text == text) at << qMakePair(p + 1, item.rect.top());
        }
    }
    return at;
}

} // namespace

// The title, column header and group header take 380 + 20 + 20 = 420 units and the first line
// needs 18 more, so the break falls exactly between the headings and that line. Changing the
// paper, the footer or a band height can move the break and leave the test without its subject.
TEST(Report, HeadingsKeptWithTheBandAfterThemMoveToItsPage) {
    // A title leaves room at the page foot for the column header and the group header, not for
    // the first line under them.
    const struct {
        const char *name;
        bool columnsKept, groupKept;
        // The expected pages of each heading, in order. The column header is repeated on page 2 by
        // itself, so with nothing kept it stands on 1 and 2 while the group header stays behind on
        // 1. Keeping the group header moves it to 2; keeping both leaves the title alone on page
        // 1.
        QList<int> columnPages, groupPages;
    } cases[] = {{"nothing kept", false, false, {1, 2}, {1}},
                 {"group header kept", false, true, {1, 2}, {2}},
                 {"both kept", true, true, {2}, {2}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MemoryDataSource data{{"NAMA_LOKASI", "KD_ITEM"}, {{"GUDANG A", "IT0001"}, {"GUDANG A", "IT0002"}}};
        Report report;
        report.page.paper = Paper::Custom;
        report.page.customSizeMm = QSizeF(210, 140);
        report.dataSource = &data;
        report.setPrintDateTime(kPrintTime);
        label(report.addBand(BandType::Title, 380), 0, 0, 300, "JUDUL");
        Band *columns = report.addBand(BandType::ColumnHeader, 20);
        label(columns, 0, 0, 100, "KODE");
        GroupBand *group = report.addGroup("NAMA_LOKASI", 20);
        new ReportDBText(group, QRectF(0, 0, 300, 17), &data, "NAMA_LOKASI");
        new ReportDBText(report.addBand(BandType::Detail, 18), QRectF(0, 0, 100, 17), &data, "KD_ITEM");
        pageFooter(report);
        columns->keepWithNext = c.columnsKept;
        group->keepWithNext = c.groupKept;

        const ReportPages pages = report.prepare();
        ASSERT_EQ(pages.pages.size(), 2);
        QList<int> columnPages, groupPages;
        for (const auto &at : placesOf(pages, "KODE"))
            columnPages << at.first;
        for (const auto &at : placesOf(pages, "GUDANG A"))
            groupPages << at.first;
        EXPECT_EQ(columnPages, c.columnPages);
        EXPECT_EQ(groupPages, c.groupPages);
        // Page 2 opens with the headings it carries, each right above the next, then the lines.
        const double top = 10 * kUnitsPerMm;
        const auto line = placesOf(pages, "IT0001");
        ASSERT_EQ(line.size(), 1);
        EXPECT_EQ(line[0].first, 2);
        // Page 2 has no page header, so the headings start at the top margin. The column header
        // takes 20 units, giving top + 20 for the line; a group header that came along takes 20
        // more, giving top + 40.
        EXPECT_DOUBLE_EQ(line[0].second, top + (c.groupKept ? 40 : 20));
        if (c.groupKept) {
            EXPECT_DOUBLE_EQ(placesOf(pages, "GUDANG A")[0].second, top + 20);
        }
        // Takes the last place because the column header may also stand on page 1, where it lies
        // under the 380-unit title.
        EXPECT_DOUBLE_EQ(placesOf(pages, "KODE").last().second, top);
        EXPECT_EQ(placesOf(pages, "JUDUL"), (QList<QPair<int, double>>{{1, top}}));
        EXPECT_EQ(placesOf(pages, "Hal : 1").size(), 1);
    }
}

namespace {

// The location-transfer slip: 210 x 140 mm, a page counter raised in the page header, the barcode
// drawn into a picture of the title band, ten lines at most on page 1, the amount in words.
struct TransferSlip {
    MemoryDataSource lines{{"KD_ITEM", "KETERANGAN", "KG_TOT"}};
    Report report;
    TMyKonversi myIDR;
    // Counts printed page headers, not pages as such. The two agree because the header's hook runs
    // once per page, and the tests compare this counter with the number of pages.
    int pageCounter = 0;
    int lineCounter = 0;
    // Added to by the detail band's afterPrint and never cleared, so linesOnPage() is right only
    // for one prepare() per slip. The tests build a new slip for each layout.
    QList<QPair<int, int>> printedLines; // page, line

    explicit TransferSlip(int lineCount) {
        for (int i = 1; i <= lineCount; ++i)
            lines.appendRow({QString("K%1").arg(i), QString("Kain %1").arg(i), 2.5 * i});
        lines.setDisplayFormat("KG_TOT", "#,#.00;(#,#.00);-");
        report.page.paper = Paper::Custom;
        report.page.customSizeMm = QSizeF(210, 140);
        report.page.marginsMm = QMarginsF(10, 8, 10, 8);
        report.dataSource = &lines;
        report.setPrintDateTime(kPrintTime);
        // Set back here, before any band prints, because the first page header already raises it
        // to 1. The line counter is set back in the title's hook, which also runs before the first
        // line.
        report.beforePrint = [this](bool &) { pageCounter = 0; };

        Band *header = report.addBand(BandType::PageHeader, 40);
        label(header, 0, 0, 300, "PT KALVORA CONTOH", true);
        label(header, 250, 20, 250, "PINDAH LOKASI", true)->alignment = Qt::AlignHCenter;
        header->beforePrint = [this](bool &) { ++pageCounter; };

        Band *title = report.addBand(BandType::Title, 80);
        label(title, 0, 0, 200, "Lokasi Asal : GUDANG A");
        auto *picture = new ReportImage(title, QRectF(9, 32, 173, 46));
        title->beforePrint = [this, picture](bool &) {
            Barcode code;
            code.typ = Barcode::Type::Ean128A;
            code.text = "1620100008";
            code.height = 40;
            code.left = 16;
            code.top = 24;
            // Emptied first so that laying the slip out again draws one barcode and not a second
            // one over the first. The drawing has to be done before the band prints, as the title
            // then takes the picture with it.
            picture->canvas.clear();
            code.drawBarcode(*picture);
            lineCounter = 0;
        };

        Band *columns = report.addBand(BandType::ColumnHeader, 20);
        label(columns, 0, 0, 40, "NO");
        label(columns, 50, 0, 100, "KODE");
        label(columns, 160, 0, 300, "KETERANGAN");
        label(columns, 560, 0, 150, "KG")->alignment = Qt::AlignRight;

        Band *detail = report.addBand(BandType::Detail, 18);
        auto *no = label(detail, 0, 0, 40, "");
        new ReportDBText(detail, QRectF(50, 0, 100, 17), &lines, "KD_ITEM");
        new ReportDBText(detail, QRectF(160, 0, 300, 17), &lines, "KETERANGAN");
        (new ReportDBText(detail, QRectF(560, 0, 150, 17), &lines, "KG_TOT"))->alignment = Qt::AlignRight;
        detail->beforePrint = [this, detail, no](bool &) {
            no->caption = QString::number(++lineCounter);
            detail->forceNewPage = pageCounter == 1 && lineCounter > 10 && lines.rowCount() > 10;
        };
        detail->afterPrint = [this] { printedLines << qMakePair(report.pageNumber(), lineCounter); };

        Band *summary = report.addBand(BandType::Summary, 40);
        label(summary, 400, 0, 100, "TOTAL");
        auto *total = new ReportSum(summary, QRectF(560, 0, 150, 17), &lines, {"KG_TOT"});
        total->alignment = Qt::AlignRight;
        total->displayFormat = "#,#.00;(#,#.00);-";
        auto *words = new ReportLabel(summary, QRectF(0, 20, 700, 17));
        words->wordWrap = words->autoStretch = true;
        // The words are worked out just before the summary prints and put between two # signs.
        // autoStretch lets a long amount wrap and grow the label downwards instead of being cut at
        // 17 units.
        summary->beforePrint = [this, words](bool &) {
            myIDR.setNilai(1250000);
            words->caption = "#" + myIDR.hasilKonversi() + "#";
        };
        pageFooter(report);
    }

    // Adds the comparison itself, which counts as 1 for a line on the wanted page and 0 for the
    // others. A page without lines gives 0.
    int linesOnPage(int page) const {
        int n = 0;
        for (const auto &p : printedLines)
            n += p.first == page;
        return n;
    }
};

} // namespace

// In the first case title, column header and three lines take 340 + 20 + 3 x 18 = 414 units, and
// the summary would bring that to 474, past the foot. In the second the title alone takes 420, so
// the only line already opens page 2 and there is nothing to carry.
TEST(Report, ASummaryThatBreaksTakesTheLastLineWithIt) {
    // Three lines fill page 1 but leave no room for the summary: the third line goes with it, so
    // page 2 never holds the column header and the summary alone. A single line that opens its
    // page stays where it is.
    const struct {
        const char *name;
        int lines;
        double titleHeight;
        QList<int> lastLinePages;
    } cases[] = {{"three lines", 3, 340, {2}}, {"the only line, opening page 2", 1, 420, {2}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MemoryDataSource data{{"KD_ITEM"}};
        for (int i = 1; i <= c.lines; ++i)
            data.appendRow({QString("IT%1").arg(i, 4, 10, QChar('0'))});
        Report report;
        report.page.paper = Paper::Custom;
        report.page.customSizeMm = QSizeF(210, 140);
        report.dataSource = &data;
        report.setPrintDateTime(kPrintTime);
        label(report.addBand(BandType::Title, c.titleHeight), 0, 0, 300, "JUDUL");
        label(report.addBand(BandType::ColumnHeader, 20), 0, 0, 100, "KODE");
        new ReportDBText(report.addBand(BandType::Detail, 18), QRectF(0, 0, 100, 17), &data, "KD_ITEM");
        label(report.addBand(BandType::Summary, 60), 0, 0, 200, "** AKHIR **");
        pageFooter(report);

        const ReportPages pages = report.prepare();
        ASSERT_EQ(pages.pages.size(), 2);
        const QString last = QString("IT%1").arg(c.lines, 4, 10, QChar('0'));
        QList<int> lastLinePages;
        for (const auto &at : placesOf(pages, last))
            lastLinePages << at.first;
        // Compares the full list of pages, so a carried line that was also left behind on page 1
        // would show up as {1, 2} and fail.
        EXPECT_EQ(lastLinePages, c.lastLinePages);
        ASSERT_EQ(placesOf(pages, "** AKHIR **").size(), 1);
        EXPECT_EQ(placesOf(pages, "** AKHIR **")[0].first, 2);
        // The carried line sits under the column header of page 2, the summary right under it.
        EXPECT_DOUBLE_EQ(placesOf(pages, last)[0].second, 10 * kUnitsPerMm + 20);
        // 20 units of column header and 18 of the carried line put the summary at 38 under the top
        // margin. A gap or a second line carried over would change this number.
        EXPECT_DOUBLE_EQ(placesOf(pages, "** AKHIR **")[0].second, 10 * kUnitsPerMm + 38);
    }
}

TEST(Report, TransferSlipBreaksAfterTenLinesOnPageOneOnly) {
    struct Case {
        int lines, pages, onPage1, onPage2;
    };
    // With 8 mm margins a page has about 469 units. Page 1 loses 40 + 80 + 20 to its headings and
    // 20 to the footer and could still hold 17 lines, so stopping at 10 is the work of
    // forceNewPage. Page 2 has no title: 469 - 80 = 389 units hold 21 lines of 18. Forty lines
    // therefore split into 10, 21 and 9.
    for (const Case c : {Case{10, 1, 10, 0}, Case{11, 2, 10, 1}, Case{40, 3, 10, 21}}) {
        TransferSlip slip(c.lines);
        const ReportPages pages = slip.report.prepare();
        EXPECT_EQ(pages.pages.size(), c.pages) << c.lines;
        EXPECT_EQ(slip.linesOnPage(1), c.onPage1) << c.lines;
        EXPECT_EQ(slip.linesOnPage(2), c.onPage2) << c.lines;
        // One record per row shows that a line moved to a new page is printed once, not once on
        // each side of the break.
        EXPECT_EQ(slip.printedLines.size(), c.lines);
        EXPECT_EQ(slip.pageCounter, c.pages);
    }
    // A new slip, since the ones in the loop have used up their list of printed lines. Eleven
    // lines are the smallest number that shows the forced break in the golden file.
    TransferSlip slip(11);
    const ReportPages pages = slip.report.prepare();
    EXPECT_TRUE(pages.toText().contains("#Satu Juta Dua Ratus Lima Puluh Ribu Rupiah#"));
    expectGolden("transfer_slip", pages);
    writeReviewPdf("transfer_slip", pages);
}

// A heading that wraps grows its band and keeps the room under it, so the rule at the band's foot
// stays clear of the text; the check finds rules that run through or touch text.
TEST(Report, RulesStayClearOfTextAndWrappedHeadingsKeepTheirRoom) {
    Report report;
    report.setObjectName("qrUji");
    Band *columns = report.addBand(BandType::ColumnHeader, 20);
    columns->frameTop = columns->frameBottom = true;
    auto *heading = new ReportLabel(columns, QRectF(0, 2, 70, 16), "NILAI TANGGAL BERLAKU");
    heading->wordWrap = heading->autoStretch = true;
    new ReportLabel(columns, QRectF(74, 2, 60, 16), "TIPE");
    report.addBand(BandType::Detail, 17);
    EXPECT_EQ(report.layoutFaults(), QStringList());
    const ReportPages pages = report.prepare();
    // Collects the rectangle of the heading and the height of each rule. The band's two frame
    // lines are the only lines on the page, so exactly two are expected, the one at the top first.
    QRectF text;
    QList<double> rules;
    for (const PageItem &i : pages.pages[0].items) {
        if (i.text == heading->caption) text = i.rect;
        if (i.kind == PageItem::Kind::Line) rules << i.rect.top();
    }
    ASSERT_EQ(rules.size(), 2);
    EXPECT_GT(text.height(), 16); // wrapped
    // As declared, the heading ends at 2 + 16 = 18 in a band of 20, which leaves 2 units. The same
    // 2 must remain after wrapping: the band grows by as much as the text does, and the rule moves
    // down with the band's foot.
    EXPECT_NEAR(rules[1] - text.bottom(), 2, 0.01);

    struct Case {
        const char *what;
        std::function<void(Band *)> add;
        QStringList faults;
    };
    // The same box of 16 units is fine at 0, where it ends 4 above the foot, and a fault at 4,
    // where it ends at 20, on the rule. For column rules the place across counts: x = 81 lies
    // between texts that end at 80 and begin at 84, while x = 40 runs through the first one. An
    // empty list means no fault may be named.
    const Case cases[] = {
        {"a text right under the band's top rule", [](Band *b) { new ReportLabel(b, QRectF(0, 0, 80, 16), "KODE"); }, {}},
        {"a text down to the band's foot",
         [](Band *b) { new ReportLabel(b, QRectF(0, 4, 80, 16), "KODE"); },
         {"qrUji, column header: \"KODE\" meets the rule under the band"}},
        {"a line through a text",
         [](Band *b) {
             new ReportLabel(b, QRectF(0, 2, 80, 16), "KODE");
             new ReportShape(b, QRectF(0, 10, 200, 0), ReportShape::Shape::HorLine);
         },
         {"qrUji, column header: \"KODE\" meets a line"}},
        {"a column rule between two texts",
         [](Band *b) {
             new ReportLabel(b, QRectF(0, 2, 80, 16), "KODE");
             new ReportShape(b, QRectF(81, 0, 1, 20), ReportShape::Shape::VertLine);
             new ReportLabel(b, QRectF(84, 2, 80, 16), "NAMA");
         },
         {}},
        {"a column rule through a text",
         [](Band *b) {
             new ReportLabel(b, QRectF(0, 2, 80, 16), "KODE");
             new ReportShape(b, QRectF(40, 0, 1, 20), ReportShape::Shape::VertLine);
         },
         {"qrUji, column header: \"KODE\" meets a line"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Report r;
        // The object name opens every fault message, followed by the band's kind, so the expected
        // texts depend on it.
        r.setObjectName("qrUji");
        Band *b = r.addBand(BandType::ColumnHeader, 20);
        b->frameTop = b->frameBottom = true;
        c.add(b);
        EXPECT_EQ(r.layoutFaults(), c.faults);
    }
}

// One run covers hooks that refuse or resize a band, a child band, growing text and a sub-detail
// whose rows change from record to record. The golden file holds the layout; the checks before it
// name the points that matter most.
TEST(Report, BandEventsChildBandsGrowthAndSubDetails) {
    MemoryDataSource rows(
        {"KODE", "KETERANGAN", "QTY"},
        {{"** A", "Kelompok A", 0.0},
         {"A1", "Baris pendek", 5.0},
         {"A2", "Baris dengan keterangan yang sangat panjang sehingga harus dibungkus ke beberapa baris",
          7.0},
         {"SKIP", "tidak dicetak", 100.0},
         {"A3", "Baris terakhir", 1.0}});
    MemoryDataSource parts({"PART"});
    Report report;
    report.page.paper = Paper::A4;
    report.dataSource = &rows;
    report.setPrintDateTime(kPrintTime);

    Band *detail = report.addBand(BandType::Detail, 19);
    new ReportDBText(detail, QRectF(0, 0, 60, 17), &rows, "KODE");
    auto *text = new ReportDBText(detail, QRectF(70, 0, 200, 17), &rows, "KETERANGAN");
    text->wordWrap = text->autoStretch = true;
    auto *rule = new ReportShape(detail, QRectF(280, 0, 1, 19), ReportShape::Shape::VertLine);
    rule->stretchWithBand = true;
    auto *hidden = new ReportDBText(detail, QRectF(300, 0, 60, 17), &rows, "QTY");
    // Keeps the quantity off the paper. The sum in the summary reads the field from the dataset
    // and not from this element, so it still adds up.
    hidden->enabled = false;
    // Group rows get a taller band with a rule over it; one row is refused.
    detail->beforePrint = [&](bool &printBand) {
        const QString kode = rows.value("KODE").toString();
        printBand = kode != "SKIP";
        const bool groupRow = kode.startsWith("**");
        // Height and frame are set for both kinds of row, because the band keeps them: without the
        // 19 in the other branch, A1 would print with the 30 units and the rule meant for the
        // group row before it.
        detail->height = groupRow ? 30 : 19;
        detail->frameTop = groupRow;
    };
    Band *child = report.addChildBand(detail, 12);
    auto *childText = new ReportLabel(child, QRectF(70, 0, 200, 12));
    child->beforePrint = [&](bool &printBand) {
        printBand = rows.value("KODE") == "A1";
        childText->caption = "lanjutan A1";
    };
    // Parts of A1 only; the others print one empty line.
    SubDetailBand *sub = report.addSubDetail(&parts, 15);
    sub->printIfEmpty = true;
    new ReportDBText(sub, QRectF(90, 0, 100, 15), &parts, "PART");
    // Loads the parts of the record just printed. This works because the sub-detail is walked
    // after the detail's afterPrint; the rows set here are the ones that stand under this record.
    detail->afterPrint = [&] {
        parts.setRows(rows.value("KODE") == "A1" ? QList<QVariantList>{{"P1"}, {"P2"}}
                                                 : QList<QVariantList>{});
    };
    Band *summary = report.addBand(BandType::Summary, 20);
    (new ReportSum(summary, QRectF(300, 0, 60, 17), &rows, {"QTY", "QTY"}))->alignment = Qt::AlignRight;

    const ReportPages pages = report.prepare();
    const QString out = pages.toText();
    EXPECT_FALSE(out.contains("tidak dicetak"));
    EXPECT_TRUE(out.contains("\"26\"")); // both fields summed over printed rows: 2 x (5 + 7 + 1)
    EXPECT_TRUE(out.contains("lanjutan A1"));
    EXPECT_EQ(out.count("\"P1\""), 1);
    expectGolden("band_events", pages);
    writeReviewPdf("band_events", pages);
}

// sizeMm() gives the size as the page lies, so landscape swaps the two sides: Letter, 215.9 x
// 279.4 upright, becomes 279.4 x 215.9. A custom size in portrait is taken as given, even when it
// is wider than high, as 210 x 140 is here.
TEST(Report, PageFormats) {
    struct Case {
        Paper paper;
        QSizeF custom;
        QPageLayout::Orientation orientation;
        QSizeF mm;
    };
    const Case cases[] = {
        {Paper::A4, {}, QPageLayout::Portrait, {210, 297}},
        {Paper::A4Small, {}, QPageLayout::Landscape, {297, 210}},
        {Paper::Letter, {}, QPageLayout::Landscape, {279.4, 215.9}},
        {Paper::Folio, {}, QPageLayout::Landscape, {330.2, 215.9}},
        {Paper::Folio, {}, QPageLayout::Portrait, {215.9, 330.2}},
        {Paper::A3, {}, QPageLayout::Portrait, {297, 420}},
        {Paper::Custom, {210, 140}, QPageLayout::Portrait, {210, 140}},
    };
    for (const Case &c : cases) {
        PageSetup setup;
        setup.paper = c.paper;
        setup.customSizeMm = c.custom;
        setup.orientation = c.orientation;
        EXPECT_EQ(setup.sizeMm(), c.mm) << int(c.paper);
        const QRectF full = setup.pageLayout().fullRect(QPageLayout::Millimeter);
        // The tolerance leaves room for a size rounded to whole points: half a point is about 0.18
        // mm.
        EXPECT_NEAR(full.width(), c.mm.width(), 0.2);
        EXPECT_NEAR(full.height(), c.mm.height(), 0.2);
    }
}

namespace {

// Counts page objects in the raw bytes. The character after the name is part of each pattern, so
// that the page tree's "/Type /Pages" is not counted as a page. It works as long as the PDF keeps
// these objects uncompressed. A file that cannot be opened gives -1, which no expected count can
// match.
int pdfPageCount(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray data = f.readAll();
    return int(data.count("/Type /Page\n") + data.count("/Type /Page\r") + data.count("/Type /Page "));
}

} // namespace

// One counter follows the report through four ways out: exporting a PDF leaves it at 0, direct
// printing makes it 1, a preview and a cancelled print keep it at 1, and a confirmed print from
// the preview makes it 2.
TEST(Report, AfterPrintOnlyWhenPagesReachAPrinter) {
    QTemporaryDir dir;
    ListReport list(20);
    int printed = 0;
    list.report.afterPrint = [&] { ++printed; };

    ASSERT_TRUE(list.report.exportPdf(dir.filePath("export.pdf")));
    EXPECT_EQ(printed, 0);
    EXPECT_EQ(pdfPageCount(dir.filePath("export.pdf")), 2);

    // The range counts from 1 and includes both ends, so this prints just the first of two pages.
    // The preview further down still shows both, and hands the range on to the printer setup as
    // its from and to page.
    list.report.firstPage = list.report.lastPage = 1;
    QPrinter printer;
    // Sends the print job to a file, so no real printer is needed. It still counts as printing,
    // since it goes through print() and not through exportPdf().
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("direct.pdf"));
    ASSERT_TRUE(list.report.print(printer));
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(pdfPageCount(dir.filePath("direct.pdf")), 1);

    // The preview alone prints nothing; its print button does, after the printer is chosen.
    bool answer = false;
    // Stands in for the printer dialog: false from the hook means cancelled. It is shared by all
    // previews and holds references to locals of this test, so the former one is put back at the
    // end. An ASSERT between the two could return early and leave the references dangling.
    const auto previous = ReportPreview::setPrintSetup([&](QPrinter &p, QWidget *) {
        EXPECT_EQ(p.fromPage(), 1);
        EXPECT_EQ(p.toPage(), 1);
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(dir.filePath("preview.pdf"));
        return answer;
    });
    ReportPreview *preview = list.report.preview();
    EXPECT_EQ(preview->pages().pages.size(), 2);
    // The index counts from 0 while the label counts from 1, so page index 1 reads "Halaman 2 dari
    // 2".
    preview->showPage(1);
    EXPECT_EQ(preview->currentPage(), 1);
    // The preview speaks the house language.
    EXPECT_EQ(preview->windowTitle(), "Pratinjau Cetak");
    EXPECT_EQ(preview->printButton()->text(), "&Cetak");
    QStringList texts;
    for (const QPushButton *b : preview->findChildren<QPushButton *>()) texts << b->text();
    EXPECT_TRUE(texts.contains("&Tutup")) << texts.join(", ").toStdString();
    QStringList labels;
    for (const QLabel *l : preview->findChildren<QLabel *>()) labels << l->text();
    EXPECT_TRUE(labels.contains("Halaman 2 dari 2")) << labels.join(", ").toStdString();
    EXPECT_EQ(printed, 1);
    preview->printButton()->click(); // cancelled
    EXPECT_EQ(printed, 1);
    answer = true;
    preview->printButton()->click();
    EXPECT_EQ(printed, 2);
    EXPECT_EQ(pdfPageCount(dir.filePath("preview.pdf")), 1);
    preview->close();
    ReportPreview::setPrintSetup(previous);
}

// 1234.5 prints as 1.235 with the field's format, which has no decimals, and as 1.234,50 where the
// element sets its own: the element's format goes before the field's. A negative value takes the
// second part, so -20 becomes (20) or (20,00). The sum is 1234.5 - 20 = 1214.5, printed as
// 1.214,50. In a date format, mmm is the short month name.
TEST(Report, DisplayFormatsOfFieldsElementsAndSums) {
    MemoryDataSource data({"NILAI", "TGL"}, {{1234.5, QDateTime(QDate(2026, 3, 1), QTime())},
                                             {-20.0, QDateTime(QDate(2026, 3, 2), QTime())}});
    data.setDisplayFormat("nilai", "#,#;(#,#);-");
    Report report;
    report.dataSource = &data;
    Band *detail = report.addBand(BandType::Detail, 18);
    new ReportDBText(detail, QRectF(0, 0, 100, 17), &data, "NILAI");
    (new ReportDBText(detail, QRectF(100, 0, 100, 17), &data, "NILAI"))->displayFormat = "#,#0.00;(#,#0.00);";
    (new ReportDBText(detail, QRectF(200, 0, 100, 17), &data, "tgl"))->displayFormat = "dd mmm yyyy";
    Band *summary = report.addBand(BandType::Summary, 18);
    (new ReportSum(summary, QRectF(0, 0, 100, 17), &data, {"NILAI"}))->displayFormat = "#,#.00;(#,#.00);-";
    const QString out = report.prepare().toText();
    for (const char *expected :
         {"\"1.235\"", "\"(20)\"", "\"1.234,50\"", "\"(20,00)\"", "\"01 Mar 2026\"", "\"1.214,50\""})
        EXPECT_TRUE(out.contains(expected)) << expected << "\n" << out.toStdString();
}

// Text never prints over its neighbour: one line is elided to its box, wrapped text that grows its
// band pushes down what stands under it, and the layout check names boxes that meet.
TEST(Report, TextStaysInItsBoxAndTheCheckFindsBoxesThatMeet) {
    const QString longName = "PT PEMASOK KAIN DAN BENANG NUSANTARA SEJAHTERA ABADI";
    MemoryDataSource rows({"NAMA", "BRAND", "ALAMAT", "KOTA"},
                          {{longName, "MEREK", "JL. INDUSTRI 7 KAWASAN CIMAREME BLOK C NOMOR 12 RT 03 RW 07", "CIMAHI"}});
    Report report;
    report.setObjectName("qrUji");
    report.dataSource = &rows;
    Band *detail = report.addBand(BandType::Detail, 40);
    new ReportDBText(detail, QRectF(0, 0, 100, 16), &rows, "NAMA");
    new ReportDBText(detail, QRectF(104, 0, 60, 16), &rows, "BRAND");
    auto *address = new ReportDBText(detail, QRectF(200, 0, 120, 16), &rows, "ALAMAT");
    address->wordWrap = address->autoStretch = true;
    // Stands directly under the address, which is declared as one line of 16 units. When the
    // address wraps to more lines, this field has to move down by the growth or the two would
    // print over each other.
    new ReportDBText(detail, QRectF(200, 16, 120, 16), &rows, "KOTA");
    EXPECT_EQ(report.layoutFaults(), QStringList());

    const ReportPages pages = report.prepare();
    EXPECT_EQ(pages.overlaps(), QStringList());
    const QString text = pages.toText();
    EXPECT_FALSE(text.contains(longName)) << text.toStdString();
    EXPECT_TRUE(text.contains("\"PT PEMASOK") && text.contains("…\"")) << text.toStdString();
    // The town moved under the wrapped address.
    const QList<PageItem> &items = pages.pages[0].items;
    // A text that is not on the page gives an empty rectangle. The first comparison could then
    // pass by chance, but the height check after it would fail, so a missing address does not go
    // unnoticed.
    const auto at = [&](const QString &t) {
        for (const PageItem &i : items)
            if (i.text == t) return i.rect;
        return QRectF();
    };
    EXPECT_GE(at("CIMAHI").top(), at(rows.value("ALAMAT").toString()).bottom() - 0.01);
    EXPECT_GT(at(rows.value("ALAMAT").toString()).height(), 16);

    // Two boxes of one band that meet, and a box past the printable width.
    new ReportDBText(detail, QRectF(150, 0, 30, 16), &rows, "BRAND");
    // Reaches to 700 + 200 = 900. The printable width is that of the default page: 210 mm less 10
    // mm on each side gives 190 mm, or 718.1 units. The second BRAND, added just before, starts at
    // 150 while the first one ends at 104 + 60 = 164.
    new ReportLabel(detail, QRectF(700, 20, 200, 16), "LEBAR");
    EXPECT_EQ(report.layoutFaults(),
              QStringList({"qrUji, detail: BRAND meets BRAND",
                           "qrUji, detail: \"LEBAR\" reaches past the printable width 718.1"}));

    // Laid-out text drawn unclipped over its neighbour is found on the page.
    ReportPages unclipped = pages;
    // Changes only the copy. The item's box still ends at 100, short of the neighbour at 104, so
    // the overlap can be found only by measuring the text that is drawn beyond its box.
    for (PageItem &i : unclipped.pages[0].items)
        if (i.text.startsWith("PT PEMASOK")) {
            i.text = longName;
            i.flags |= Qt::TextDontClip;
        }
    const QStringList found = unclipped.overlaps();
    ASSERT_FALSE(found.isEmpty());
    EXPECT_TRUE(found.first().contains("meets \"MEREK\"")) << found.join('\n').toStdString();
}

// On a printed page the check also finds a rule or a box's edge through a text, and a text its box
// cuts: a line that does not fit, characters past its side, an end elided. A rule under a text, a
// box around it, a text that fits are not faults.
TEST(Report, ThePageCheckFindsTextsStruckThroughOrCut) {
    QFont font;
    font.setPointSize(8);
    // Makes items by hand, so each case controls the exact rectangle and flags without a layout in
    // between. The kind is left at its default, which the checks read as text.
    const auto text = [&](QRectF r, QString t, int flags = Qt::AlignLeft | Qt::AlignVCenter) {
        PageItem i;
        i.rect = r;
        i.text = std::move(t);
        i.font = font;
        i.flags = flags;
        return i;
    };
    const auto shape = [](PageItem::Kind kind, QRectF r) {
        PageItem i;
        i.kind = kind;
        i.rect = r;
        return i;
    };
    const struct {
        const char *name;
        QList<PageItem> items;
        // Each case gives the number of entries in both lists, so a cut text that also turned up
        // as an overlap, or the other way round, would fail. An ellipsis at the end counts as cut
        // although the shortened text itself fits its box.
        int overlaps, cut;
    } cases[] = {
        {"a table rule through a caption",
         {text({0, 0, 100, 16}, "No. Seri"), shape(PageItem::Kind::Line, {0, 8, 200, 0})}, 1, 0},
        {"a column line through a number",
         {text({0, 0, 100, 16}, "1.234.567", Qt::AlignHCenter | Qt::AlignVCenter),
          shape(PageItem::Kind::Line, {50, 0, 0, 40})},
         1, 0},
        {"a box's edge through a text", {text({0, 10, 100, 16}, "KOTA"), shape(PageItem::Kind::Rect, {0, 18, 200, 40})}, 1, 0},
        {"a rule under, a box around", {text({2, 2, 100, 16}, "No. Seri"), shape(PageItem::Kind::Line, {0, 18, 200, 0}),
                                         shape(PageItem::Kind::Rect, {0, 0, 200, 18})}, 0, 0},
        {"a second line of a town its box cuts", {text({0, 0, 100, 16}, "JL. MERDEKA 1\nSEMARANG")}, 0, 1},
        {"a reference wider than its box", {text({0, 0, 30, 16}, "WALK-SC-0001")}, 0, 1},
        {"an elided name", {text({0, 0, 100, 16}, QStringLiteral("PT PEMASOK KAIN\u2026"))}, 0, 1},
        {"two lines that fit", {text({0, 0, 100, 40}, "JL. MERDEKA 1\nSEMARANG")}, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ReportPages pages;
        pages.pages = {Page{c.items}};
        EXPECT_EQ(pages.overlaps().size(), c.overlaps) << pages.overlaps().join('\n').toStdString();
        EXPECT_EQ(cutTexts(pages).size(), c.cut) << cutTexts(pages).join('\n').toStdString();
    }
}

// Texts side by side keep a gap between them: a value may fill its box (a right-aligned total always
// reaches its right edge), a caption reaches as far as it is long.
TEST(Report, TheCheckFindsTextsThatRunIntoEachOther) {
    MemoryDataSource rows({"NAMA", "NILAI", "TTD1", "TTD2"}, {{"PT PEMASOK", 1234567.5, "BUDI", "ANI"}});
    const struct {
        const char *name;
        std::function<void(Band *)> declare;
        QStringList faults;
    } cases[] = {
        {"a total against the name after it",
         [&](Band *b) {
             new ReportSum(b, {0, 0, 100, 16}, &rows, {"NILAI"});
             new ReportDBText(b, {100, 0, 100, 16}, &rows, "NAMA");
         },
         {"qrUji, summary: sum of NILAI runs into NAMA"}},
        {"a total a column gap before the name",
         [&](Band *b) {
             // Moves only the neighbour from 100 to 104 against the case before it. Four units are
             // enough of a gap; the last case shows that one unit, from 40 to 41, is not.
             new ReportSum(b, {0, 0, 100, 16}, &rows, {"NILAI"});
             new ReportDBText(b, {104, 0, 100, 16}, &rows, "NAMA");
         },
         {}},
        {"signature names side by side",
         [&](Band *b) {
             (new ReportDBText(b, {0, 20, 150, 16}, &rows, "TTD1"))->alignment = Qt::AlignHCenter;
             (new ReportDBText(b, {150, 20, 150, 16}, &rows, "TTD2"))->alignment = Qt::AlignHCenter;
         },
         {"qrUji, summary: TTD1 runs into TTD2"}},
        {"short captions in boxes that touch, and texts on other lines",
         [&](Band *b) {
             new ReportLabel(b, {0, 0, 100, 16}, "Nama");
             (new ReportLabel(b, {100, 0, 100, 16}, "Nilai"))->alignment = Qt::AlignRight;
             new ReportDBText(b, {200, 16, 100, 16}, &rows, "NAMA");
             new ReportDBText(b, {300, 32, 100, 16}, &rows, "NILAI");
         },
         {}},
        {"a caption that fills its box",
         [&](Band *b) {
             (new ReportLabel(b, {0, 0, 40, 16}, "JUMLAH TOTAL"))->alignment = Qt::AlignRight;
             new ReportDBText(b, {41, 0, 100, 16}, &rows, "NILAI");
         },
         {"qrUji, summary: \"JUMLAH TOTAL\" runs into NILAI"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Report r;
        r.setObjectName("qrUji");
        r.dataSource = &rows;
        c.declare(r.addBand(BandType::Summary, 60));
        // Asked without prepare(), so the faults come from the declared boxes and captions alone.
        EXPECT_EQ(r.layoutFaults(), c.faults);
    }
}

// A number wider than its box prints all its digits in a smaller font: cut short it would read as
// another number. A name too long is elided as before.
TEST(Report, ANumberTooWideForItsBoxPrintsWholeInASmallerFont) {
    MemoryDataSource rows({"NAMA", "NILAI"}, {{"PT PEMASOK KAIN DAN BENANG", 1234567890.5}});
    Report report;
    report.dataSource = &rows;
    Band *detail = report.addBand(BandType::Detail, 17);
    new ReportDBText(detail, {0, 0, 60, 16}, &rows, "NAMA");
    Band *summary = report.addBand(BandType::Summary, 17);
    auto *total = new ReportSum(summary, {64, 0, 80, 16}, &rows, {"NILAI"});
    total->displayFormat = "#,#0.00";
    total->alignment = Qt::AlignRight;

    const ReportPages pages = report.prepare();
    const QString text = pages.toText();
    EXPECT_TRUE(text.contains("\"1.234.567.890,50\"")) << text.toStdString();
    EXPECT_TRUE(text.contains("\"PT PE") && text.contains("…\"")) << text.toStdString();
    for (const PageItem &i : pages.pages[0].items) {
        // Skips the other items. The loop would also pass if the number were not there at all, but
        // the text search above has already made sure that it is.
        if (i.text != "1.234.567.890,50") continue;
        EXPECT_LT(i.font.pointSizeF(), 10);
        // Measured with the layout's own device, because the width of a font depends on the
        // device's resolution; screen metrics could give another answer than the one the layout
        // used.
        EXPECT_LE(QFontMetricsF(i.font, layoutDevice()).horizontalAdvance(i.text), i.rect.width());
    }
    EXPECT_EQ(pages.overlaps(), QStringList());
}

// Amounts in several currencies are summed per currency, one line each, never added together.
TEST(Report, SumsPerCurrencyNeverAddCurrencies) {
    // The currencies are mixed on purpose: IDR comes back after USD and must be added to the first
    // IDR amount, 20 400 000 + 600 000 = 21 000 000, without the rows being sorted by currency.
    MemoryDataSource rows({"MU", "NILAI"}, {{"IDR", 20400000.0}, {"USD", 3500.0}, {"IDR", 600000.0}});
    Report report;
    report.dataSource = &rows;
    report.addBand(BandType::Detail, 17);
    Band *summary = report.addBand(BandType::Summary, 20);
    auto *total = new ReportSum(summary, QRectF(200, 0, 120, 16), &rows, {"NILAI"});
    total->displayFormat = "#,#;(#,#);-";
    total->keyField = "MU";
    total->autoStretch = true;
    // Takes its keys from the sum itself, so names and amounts have the same number of lines in
    // the same order. Both stretch, which keeps each name level with its amount.
    auto *keys = new ReportSumKeys(summary, QRectF(0, 0, 120, 16), total, "TOTAL ");
    keys->autoStretch = true;
    new ReportLabel(summary, QRectF(0, 16, 320, 16), "** AKHIR **");

    const ReportPages pages = report.prepare();
    const QString text = pages.toText();
    EXPECT_TRUE(text.contains("\"TOTAL IDR\nTOTAL USD\"")) << text.toStdString();
    EXPECT_TRUE(text.contains("\"21.000.000\n3.500\"")) << text.toStdString();
    EXPECT_FALSE(text.contains("21.003.500"));
    EXPECT_EQ(pages.overlaps(), QStringList()); // the closing line moved under both totals
}

namespace {

// Rows that remember where the report moved, to show the walk never goes back.
class WalkedRows : public MemoryDataSource {
public:
    using MemoryDataSource::MemoryDataSource;
    // Records the row before moving there. The report moves through the dataset by this call, so
    // the list holds its whole walk, including any step back or repeated visit.
    void goToRow(int row) override {
        visits << row;
        MemoryDataSource::goToRow(row);
    }
    QList<int> visits;
};

} // namespace

// Group breaks come from a look at the next row's key: every row is visited once, in order, and
// a group footer still sees its own last row. Lines of every record come from one dataset.
TEST(Report, OnePassGroupsAndLinesOfEveryRecordFromOneDataset) {
    // Record 2 has no lines, and the lines are sorted in the order of the records. That order is
    // what lets a single walk through the lines serve every record.
    WalkedRows docs({"GUDANG", "NO", "NILAI"},
                    {{"A", 1, 10.0}, {"A", 2, 20.0}, {"B", 3, 30.0}, {"C", 4, 40.0}});
    WalkedRows lines({"NO", "ITEM"}, {{1, "I1"}, {1, "I2"}, {3, "I3"}, {4, "I4"}, {4, "I5"}});
    Report report;
    GroupBand *group = kalvora::report::test::groupsWithLines(report, docs, "GUDANG", "NO", lines, "ITEM");
    QStringList footerSaw;
    group->footerBand->beforePrint = [&](bool &) { footerSaw << docs.value("NO").toString(); };

    const QString text = report.prepare().toText();
    EXPECT_EQ(docs.visits, QList<int>({0, 1, 2, 3}));
    EXPECT_EQ(lines.visits, QList<int>({0, 1, 2, 3, 4}));
    // The footers print while their group's last record is still current: group A, with records 1
    // and 2, sees 2. Finding the break by moving on to the next record would make it see 3.
    EXPECT_EQ(footerSaw, QStringList({"2", "3", "4"}));
    QStringList order;
    for (const QString &line : text.split('\n'))
        if (line.contains("text")) order << line.section('"', 1, 1);
    EXPECT_EQ(order, QStringList({"A", "1", "I1", "I2", "2", "B", "3", "I3", "C", "4", "I4", "I5"}));
}

// Pages kept in a file read back as they were laid out, and a PDF is painted page by page.
TEST(Report, StoredAndStreamedPagesMatchThePreparedOnes) {
    // The first report is laid out by prepare() and the second by store(). Using one object for
    // both would number the groups 1 to 3 and then 4 to 6, and the texts would differ for that
    // reason alone.
    ListReport list(40), again(40); // each numbers its groups from one
    const ReportPages pages = list.report.prepare();
    const QString prepared = pages.toText();
    const PageStore stored = again.report.store();
    EXPECT_EQ(stored.count(), pages.pages.size());
    // Makes sure that the report is long enough to put several pages through the store; with one
    // page, a mistake in their order would not show.
    EXPECT_GT(stored.count(), 2);
    EXPECT_EQ(stored.all().toText().toStdString(), prepared.toStdString());
    QTemporaryDir dir;
    ASSERT_TRUE(list.report.exportPdf(dir.filePath("stream.pdf")));
    EXPECT_GT(QFileInfo(dir.filePath("stream.pdf")).size(), 1000);
}
