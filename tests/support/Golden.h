#pragma once

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <vector>
#include <gtest/gtest.h>

namespace kalvora::test {

// Compares laid-out pages as text with tests/<folder>/golden/<name>.txt; KALVORA_REGENERATE_GOLDEN=1
// rewrites the file instead.
inline void expectGolden(const QString &folder, const QString &name, const QString &actual) {
    const QString path = QStringLiteral(KALVORA_SOURCE_DIR "/tests/") + folder + "/golden/" + name + ".txt";
    QFile file(path);
    if (qEnvironmentVariable("KALVORA_REGENERATE_GOLDEN") == "1") {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(actual.toUtf8());
        return;
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "missing golden " << path.toStdString();
    EXPECT_EQ(QString::fromUtf8(file.readAll()).toStdString(), actual.toStdString()) << name.toStdString();
}

// The page (from 1) on which each of the lines 1..count of laid-out pages as text is printed, the line
// found by its text beginning with linePrefix.arg(line); 0 for a line not printed.
inline std::vector<int> linePages(const QString &text, const QString &linePrefix, int count) {
    const QStringList pages = text.split(QRegularExpression("(?=page \\d+ of )"), Qt::SkipEmptyParts);
    std::vector<int> on(count, 0);
    for (int line = 1; line <= count; ++line)
        for (int p = 0; p < pages.size() && !on[line - 1]; ++p)
            if (pages[p].contains("\"" + linePrefix.arg(line))) on[line - 1] = p + 1;
    return on;
}

} // namespace kalvora::test
