// The password file: entries set by several writers at once all stay.
#include "platform/db/PassFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace kalvora::db {
namespace {

TEST(PassFileTest, WritersAtOnceKeepEachOthersEntries) {
    QTemporaryDir dir;
    const QString path = dir.filePath("pgpass");
    std::vector<std::thread> writers;
    for (int w = 0; w < 4; ++w)
        writers.emplace_back([&, w] {
            // Each call builds its own PassFile, so the threads share no object, only the path;
            // entries survive only if every update keeps what the others wrote.
            for (int i = 0; i < 25; ++i)
                PassFile(path).setPassword("localhost", "5432", QString("user_%1_%2").arg(w).arg(i), "Rahasia:1");
        });
    for (std::thread &t : writers)
        t.join();

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    // 4 writers times 25 distinct users; a lost update would leave fewer lines.
    EXPECT_EQ(lines.size(), 100);
    // Colons separate the fields, so the one in the password is stored as "\:".
    EXPECT_TRUE(lines.contains("localhost:5432:*:user_3_24:Rahasia\\:1"));
    EXPECT_FALSE(QFile::exists(path + ".lock"));
}

} // namespace
} // namespace kalvora::db
