#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace kalvora::app {

// The About box; it also runs an update script against the division's schema as its owner, for
// whoever knows the owner's password.
class TAboutFrm : public QDialog {
    Q_OBJECT
public:
    explicit TAboutFrm(QWidget *parent = nullptr);

    QLabel *Image1;
    QPushButton *Button1;

    void Button1Click();
    void Image1Click();

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;
};

} // namespace kalvora::app
