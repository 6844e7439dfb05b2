#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

// Widgets need an application object; tests run offscreen with a pinned locale so that
// formatted numbers and dates read the same on every machine.
int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
