// A list report of --rows lines (default 1 000 000) laid out and painted to PDF page by page, against
// painting the same texts at the same places straight onto a QPdfWriter (the bare painting cost).
// The two sides alternate run by run; the ratio's median and range are printed with the goal.
// Memory: the report side's resident size after a tenth of its pages and at its end, which must not
// grow with the pages. Run from a Release build:
//   report_bench [--rows N] [--runs N] [--dir DIR]
#include "platform/db/DisplayFormat.h"
#include "platform/report/DataSource.h"
#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace kalvora::report;

namespace {

const double kColumns[][2] = {{0, 40}, {50, 100}, {160, 300}, {470, 120}, {600, 118}};
const char *const kMoney = "#,#;(#,#);-";

// Rows made up as they are read, so that the report's own memory is what is measured.
class GeneratedRows : public DataSource {
public:
    explicit GeneratedRows(int rows) : m_rows(rows) {}
    bool hasRow(int row) override { return row >= 0 && row < m_rows; }
    void goToRow(int row) override { m_row = row; }
    QVariant value(const QString &field) const override { return valueAt(m_row, field); }
    QVariant valueAt(int row, const QString &field) const override { return cell(row, field); }
    QString displayText(const QString &field) const override {
        const QVariant v = value(field);
        return field == "NILAI" ? formatValue(v, kMoney) : v.toString();
    }
    QString displayFormat(const QString &field) const override { return field == "NILAI" ? kMoney : QString(); }

    static QVariant cell(int row, const QString &field) {
        const int i = row + 1;
        if (field == "NO") return i;
        if (field == "KD_ITEM") return QString("IT%1").arg(i, 7, 10, QChar('0'));
        if (field == "KETERANGAN") return QString("Barang contoh nomor %1").arg(i);
        if (field == "QTY") return i % 97;
        if (field == "NILAI") return double(i) * 1250;
        return {};
    }

private:
    int m_rows;
    int m_row = 0;
};

void buildReport(Report &report, DataSource &data) {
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
    Band *summary = report.addBand(BandType::Summary, 20);
    auto *sum = new ReportSum(summary, QRectF(600, 0, 118, 17), &data, {"NILAI"});
    sum->displayFormat = kMoney;
    Band *footer = report.addBand(BandType::PageFooter, 20);
    new ReportSysData(footer, QRectF(600, 0, 118, 17), ReportSysData::Data::PageNumber, "Hal : ");
}

double residentMb() {
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> parts = statm.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toDouble() * 4096 / (1024.0 * 1024.0) : 0;
}

struct ReportRun {
    double ms = 0;
    int pages = 0;
    double tenthMb = 0, endMb = 0;
};

// The report's own path: layout streamed into the PDF, one page in memory at a time.
ReportRun reportSide(int rows, const QString &path) {
    GeneratedRows data(rows);
    Report report;
    buildReport(report, data);
    const int expectedPages = rows / 55 + 1;
    ReportRun run;
    QElapsedTimer timer;
    timer.start();
    QPdfWriter writer(path);
    writer.setResolution(600);
    writer.setPageLayout(report.page.pageLayout());
    QPainter painter(&writer);
    run.pages = report.layout([&](Page &&page) {
        if (run.pages > 0) writer.newPage();
        paintPage(painter, page);
        ++run.pages;
        if (run.pages == expectedPages / 10) run.tenthMb = residentMb();
    });
    painter.end();
    run.ms = timer.nsecsElapsed() / 1e6;
    run.endMb = residentMb();
    return run;
}

// The same texts at the same places, with no report in between.
double bareSide(int rows, const QString &path) {
    QElapsedTimer timer;
    timer.start();
    PageSetup setup;
    setup.paper = Paper::A4;
    QPdfWriter writer(path);
    writer.setResolution(600);
    writer.setPageLayout(setup.pageLayout());
    QPainter painter(&writer);
    const double scale = writer.logicalDpiX() / 96.0;
    painter.scale(scale, scale);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(10 * 96.0 / writer.logicalDpiY());
    font.setHintingPreference(QFont::PreferNoHinting);
    painter.setFont(font);
    const double left = 10 * kUnitsPerMm, top = 10 * kUnitsPerMm;
    const double bottom = (297 - 10) * kUnitsPerMm - 20;
    const QStringList titles{"NO", "KODE", "KETERANGAN", "JUMLAH", "NILAI"};
    const QStringList fields{"NO", "KD_ITEM", "KETERANGAN", "QTY", "NILAI"};
    int page = 0;
    double y = bottom;
    for (int row = 0; row <= rows; ++row) {
        if (y + 18 > bottom) {
            if (page > 0) {
                painter.drawText(QRectF(left + 600, bottom, 118, 17), Qt::AlignLeft, "Hal : " + QString::number(page));
                writer.newPage();
            }
            ++page;
            painter.drawText(QRectF(left, top, 300, 17), Qt::AlignLeft, "PT KALVORA CONTOH");
            for (int c = 0; c < 5; ++c)
                painter.drawText(QRectF(left + kColumns[c][0], top + 40, kColumns[c][1], 17), Qt::AlignLeft, titles[c]);
            y = top + 60;
        }
        if (row == rows) break;
        for (int c = 0; c < 5; ++c) {
            const QVariant v = GeneratedRows::cell(row, fields[c]);
            const QString text = c == 4 ? kalvora::db::DisplayFormat::format(v, kMoney) : v.toString();
            painter.drawText(QRectF(left + kColumns[c][0], y, kColumns[c][1], 17),
                             c >= 3 ? Qt::AlignRight : Qt::AlignLeft, text);
        }
        y += 18;
    }
    painter.drawText(QRectF(left + 600, bottom, 118, 17), Qt::AlignLeft, "Hal : " + QString::number(page));
    painter.end();
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int rows = 1000000, runs = 3;
    QString dir = QDir::tempPath();
    for (int i = 1; i + 1 < argc; i += 2) {
        const QByteArray option = argv[i];
        if (option == "--rows") rows = atoi(argv[i + 1]);
        else if (option == "--runs") runs = qMax(1, atoi(argv[i + 1]));
        else if (option == "--dir") dir = QString::fromLocal8Bit(argv[i + 1]);
    }

    std::vector<double> ratios;
    ReportRun last;
    double bareMs = 0;
    for (int r = 0; r < runs; ++r) {
        // Alternate which side goes first, so neither always meets a warm or a cold cache.
        if (r % 2 == 0) {
            last = reportSide(rows, dir + "/report_bench.pdf");
            bareMs = bareSide(rows, dir + "/report_bench_bare.pdf");
        } else {
            bareMs = bareSide(rows, dir + "/report_bench_bare.pdf");
            last = reportSide(rows, dir + "/report_bench.pdf");
        }
        ratios.push_back(last.ms / bareMs);
        std::printf("run %d: report %.0f ms, bare painting %.0f ms, ratio %.2f\n", r + 1, last.ms, bareMs,
                    ratios.back());
    }
    std::sort(ratios.begin(), ratios.end());
    const double median = ratios[ratios.size() / 2];
    const double goal = 1.5;
    std::printf("rows %d, pages %d: time ratio median %.2f (range %.2f-%.2f), goal <= %.1f: %s\n", rows, last.pages,
                median, ratios.front(), ratios.back(), goal, median <= goal ? "met" : "not met");
    // Memory that grows with the pages would show as the end standing well above the first tenth.
    const bool flat = last.endMb <= last.tenthMb * 1.1 + 5;
    std::printf("memory: %.0f MB after a tenth of the pages, %.0f MB at the end; goal: no growth with pages "
                "(end <= tenth x 1.1 + 5 MB): %s\n",
                last.tenthMb, last.endMb, flat ? "met" : "not met");
    return 0;
}
