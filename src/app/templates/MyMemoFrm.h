#pragma once

#include "platform/db/Dataset.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kalvora::app {

class ChildForm;

// The process memo of one registry row: read and edited here, written back to the row it read.
class TMyMemoFrm : public QDialog {
    Q_OBJECT
public:
    explicit TMyMemoFrm(QWidget *parent = nullptr);

    QLabel *pTop;
    QPlainTextEdit *DBMemo1;
    QPushButton *BitBtn1, *BitBtn2;
    db::Dataset qJnsTransaksi;

    // Opens the row of the key and shows it in the editor.
    void open(const QString &key);
    void BitBtn1Click();

private:
    void showRow();
};

// The dialog while it is shown; null otherwise.
extern TMyMemoFrm *MyMemoFrm;

// Shows the process memo of a registry row; returns when the dialog is closed.
void KlikTopPanel(const QString &key);

// Form registration from a title panel: picture of the form, then the process memo of a
// registered key or a new registry row. Forms keyed on their main page stop when the picture
// dialog is cancelled; the others register all the same.
void registerForm(ChildForm &form, const QString &key, const QString &title, bool keyedOnMainPage);

} // namespace kalvora::app
