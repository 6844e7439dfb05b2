#pragma once

#include <QWidget>

class QTextBrowser;

namespace kalvora::app {

// The home-page child window: lives from start-up to the end of the program and shows the firm's
// page; the link opens the system browser.
class TMyWebFrm : public QWidget {
    Q_OBJECT
public:
    explicit TMyWebFrm(QWidget *parent = nullptr);

    QTextBrowser *WebBrowser1;

    void FormShow();

protected:
    void closeEvent(QCloseEvent *event) override;
};

} // namespace kalvora::app
