#pragma once

#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"
#include "platform/report/ReportPages.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace kalvora::report::test {

// Compares laid-out pages with tests/platform/report/golden/<name>.txt;
// KALVORA_REGENERATE_GOLDEN=1 rewrites the file instead.
inline void expectGolden(const QString &name, const ReportPages &pages) {
    const QString actual = pages.toText();
    const QString path = QStringLiteral(KALVORA_SOURCE_DIR "/tests/platform/report/golden/") + name + ".txt";
    if (qEnvironmentVariable("KALVORA_REGENERATE_GOLDEN") == QLatin1String("1")) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        out.write(actual.toUtf8());
        return;
    }
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly))
        << "missing golden " << path.toStdString() << " (run with KALVORA_REGENERATE_GOLDEN=1)";
    EXPECT_EQ(QString::fromUtf8(in.readAll()).toStdString(), actual.toStdString())
        << "golden " << name.toStdString();
}

// With KALVORA_REPORT_PDF_DIR set, also writes the pages as <name>.pdf there for a person to look
// at (pdftoppm -png turns them into pictures).
inline void writeReviewPdf(const QString &name, const ReportPages &pages) {
    const QString dir = qEnvironmentVariable("KALVORA_REPORT_PDF_DIR");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    EXPECT_TRUE(pages.writePdf(dir + '/' + name + ".pdf"));
}

// Records in groups, each followed by its lines, the lines of every record from one dataset.
inline GroupBand *groupsWithLines(Report &report, DataSource &records, const QString &groupField,
                                  const QString &keyField, DataSource &lines, const QString &lineField) {
    report.dataSource = &records;
    GroupBand *group = report.addGroup(groupField, 18, 18);
    new ReportDBText(group, QRectF(0, 0, 200, 17), &records, groupField);
    Band *detail = report.addBand(BandType::Detail, 18);
    new ReportDBText(detail, QRectF(20, 0, 100, 17), &records, keyField);
    SubDetailBand *sub = report.addSubDetail(&lines, 17);
    sub->masterField = sub->detailField = keyField;
    new ReportDBText(sub, QRectF(40, 0, 100, 17), &lines, lineField);
    return group;
}

} // namespace kalvora::report::test
