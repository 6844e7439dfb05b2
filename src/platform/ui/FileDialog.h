#pragma once

#include <QString>

class QWidget;

namespace kalvora::ui {

// The file dialog of every export, picture and script choice, in the house language. Qt ships no
// Indonesian translation of its own dialog, so the program builds Qt's widget dialog itself and
// names its labels, buttons, columns, menu items and questions. Empty when cancelled.
enum class FileDialogMode { Open, Save };
QString chooseFile(QWidget *parent, FileDialogMode mode, const QString &caption, const QString &proposed,
                   const QString &filter);

} // namespace kalvora::ui
