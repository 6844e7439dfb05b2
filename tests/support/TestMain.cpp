#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Widgets need an application object; tests run offscreen on a 1280 x 800 screen with a pinned
// locale so that formatted numbers and dates read the same on every machine. Each test program
// keeps its settings, grid layouts and data files in a folder of its own: tests run side by side,
// and one that clears the layouts must not clear another's.
int main(int argc, char **argv) {
    qputenv("LC_ALL", "C.UTF-8");
    QTemporaryDir home;
    if (!home.isValid()) return 2;
    // The offscreen screen is the smallest desktop the client is made for, so that a maximized
    // window is laid out as the clerk sees it there.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
        QFile screen(home.filePath("screen.json"));
        if (!screen.open(QIODevice::WriteOnly) ||
            screen.write(R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": 1280, "height": 800}]})") < 0)
            return 2;
        screen.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screen.fileName().toLocal8Bit());
    }
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(name, QByteArray(home.path().toLocal8Bit() + '/' + name));
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
