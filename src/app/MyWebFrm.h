#pragma once

#include <QPointer>
#include <QWidget>

class QNetworkAccessManager;
class QNetworkReply;
class QTextBrowser;

namespace kalvora::app {

// The home-page child window: lives from start-up to the end of the program and shows the firm's
// page, fetched with a time limit; the link opens the system browser.
class TMyWebFrm : public QWidget {
    Q_OBJECT
public:
    explicit TMyWebFrm(QWidget *parent = nullptr);

    QTextBrowser *WebBrowser1;

    static constexpr int FetchLimitMs = 8000;
    static constexpr int NoteMs = 15000;

    void FormShow();

signals:
    // The page, or the message that it could not be fetched, is on show.
    void loaded();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void navigate(const QString &address);
    void showPage(const QString &address, const QString &body);
    // Shown when there is no page to fetch or it cannot be fetched: the company's name and address.
    QString localPage(const QString &note) const;

    QNetworkAccessManager *m_net;
    QPointer<QNetworkReply> m_reply;
    QString m_address;
};

} // namespace kalvora::app
