#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace kalvora::app {

// The user's own password change: two masked entries, then the database account's new password.
class TGantiPassFrm : public QDialog {
    Q_OBJECT
public:
    explicit TGantiPassFrm(QWidget *parent = nullptr);

    QLineEdit *Edit1, *Edit2;  // "New Pass", "Confirm"
    QPushButton *BitBtn1, *BitBtn2;

    void BitBtn1Click();
};

} // namespace kalvora::app
