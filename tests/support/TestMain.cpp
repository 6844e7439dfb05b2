#include <QApplication>
#include <QByteArray>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Widgets need an application object; tests run offscreen with a pinned locale so that
// formatted numbers and dates read the same on every machine. Each test program keeps its
// settings, grid layouts and data files in a folder of its own: tests run side by side, and
// one that clears the layouts must not clear another's.
int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "C.UTF-8");
    QTemporaryDir home;
    if (!home.isValid()) return 2;
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(name, QByteArray(home.path().toLocal8Bit() + '/' + name));
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
