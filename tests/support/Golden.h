#pragma once

#include <QFile>
#include <QString>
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

} // namespace kalvora::test
