// A 20 000-row list report: layout plus PDF, against painting the same texts straight onto a
// QPdfWriter (the bare painting cost). Goal: within 1.5x. Run from a Release build:
//   report_bench [rows] [pdf-dir]
#include "platform/report/DataSource.h"
#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>

#include <cstdio>

using namespace kalvora::report;

namespace {

const double kColumns[][2] = {{0, 40}, {50, 100}, {160, 300}, {470, 120}, {600, 120}};

void buildReport(Report &report, MemoryDataSource &data) {
    report.page.paper = Paper::A4;
    report.dataSource = &data;
    Band *header = report.addBand(BandType::PageHeader, 40);
    new ReportLabel(header, QRectF(0, 0, 300, 17), "PT KALVORA CONTOH");
    Band *columns = report.addBand(BandType::ColumnHeader, 20);
    const QStringList titles{"NO", "KODE", "KETERANGAN", "JUMLAH", "NILAI"};
    for (int c = 0; c < 5; ++c)
        new ReportLabel(columns, QRectF(kColumns[c][0], 0, kColumns[c][1], 17), titles[c]);
    Band *detail = report.addBand(BandType::Detail, 18);
    const QStringList fields{"NO", "KD_ITEM", "KETERANGAN", "QTY", "NILAI"};
    for (int c = 0; c < 5; ++c) {
        auto *t = new ReportDBText(detail, QRectF(kColumns[c][0], 0, kColumns[c][1], 17), &data, fields[c]);
        if (c >= 3) t->alignment = Qt::AlignRight;
    }
    data.setDisplayFormat("NILAI", "#,#;(#,#);-");
    Band *summary = report.addBand(BandType::Summary, 20);
    auto *sum = new ReportSum(summary, QRectF(600, 0, 120, 17), &data, {"NILAI"});
    sum->displayFormat = "#,#;(#,#);-";
    Band *footer = report.addBand(BandType::PageFooter, 20);
    new ReportSysData(footer, QRectF(600, 0, 120, 17), ReportSysData::Data::PageNumber, "Hal : ");
}

// The same texts at the same places, with no report in between.
double barePainting(const ReportPages &pages, const QString &path) {
    QElapsedTimer timer;
    timer.start();
    QPdfWriter writer(path);
    writer.setResolution(600);
    writer.setPageLayout(pages.setup.pageLayout());
    QPainter painter(&writer);
    const double scale = writer.logicalDpiX() / 96.0;
    painter.scale(scale, scale);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(10 * 96.0 / writer.logicalDpiY());
    font.setHintingPreference(QFont::PreferNoHinting);
    painter.setFont(font);
    for (int p = 0; p < pages.pages.size(); ++p) {
        if (p > 0) writer.newPage();
        for (const PageItem &i : pages.pages[p].items)
            painter.drawText(i.rect, i.flags, i.text);
    }
    painter.end();
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? atoi(argv[1]) : 20000;
    const QString dir = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QDir::tempPath();

    MemoryDataSource data({"NO", "KD_ITEM", "KETERANGAN", "QTY", "NILAI"});
    for (int i = 1; i <= rows; ++i)
        data.appendRow({i, QString("IT%1").arg(i, 6, 10, QChar('0')),
                        QString("Barang contoh nomor %1").arg(i), i % 97, double(i) * 1250});
    Report report;
    buildReport(report, data);

    QElapsedTimer timer;
    timer.start();
    const ReportPages pages = report.prepare();
    const double layoutMs = timer.nsecsElapsed() / 1e6;
    timer.restart();
    pages.writePdf(dir + "/report_bench.pdf");
    const double pdfMs = timer.nsecsElapsed() / 1e6;
    const double bareMs = barePainting(pages, dir + "/report_bench_bare.pdf");

    std::printf("rows %d, pages %lld\n", rows, static_cast<long long>(pages.pages.size()));
    std::printf("layout %.0f ms + pdf %.0f ms = %.0f ms; bare painting %.0f ms; ratio %.2f (goal <= 1.5)\n",
                layoutMs, pdfMs, layoutMs + pdfMs, bareMs, (layoutMs + pdfMs) / bareMs);
    return 0;
}
