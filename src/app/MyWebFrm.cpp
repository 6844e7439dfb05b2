/*
 * Shows a web page in a text browser, fetched in the background, with a page made from the company
 * record in its place when there is nothing to fetch or the fetch fails. FormShow chooses the
 * address, navigate checks it and starts the request, and the reply's handler hands the body or
 * the local page to showPage, which emits loaded. The data module must exist before FormShow runs,
 * since both the address and the local page come from it.
 */
#include "app/MyWebFrm.h"

#include "app/DMFrm.h"
#include "app/MainFrm.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QMdiSubWindow>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStatusBar>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace kalvora::app {

TMyWebFrm::TMyWebFrm(QWidget *parent)
    : QWidget(parent), WebBrowser1(new QTextBrowser(this)), m_net(new QNetworkAccessManager(this)) {
    setObjectName("MyWebFrm");
    setWindowTitle("Home Site");
    WebBrowser1->setObjectName("WebBrowser1");
    // Links open in the system browser; nothing of the page is resolved against local files.
    WebBrowser1->setOpenLinks(false);
    connect(WebBrowser1, &QTextBrowser::anchorClicked, this, [this](const QUrl &link) {
        // A relative link is resolved against the address last asked for, not the one a redirect
        // ended at. Links with other schemes, such as mailto or file, do nothing.
        const QUrl url = QUrl::fromUserInput(m_address).resolved(link);
        if (url.scheme() == "http" || url.scheme() == "https") QDesktopServices::openUrl(url);
    });
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(WebBrowser1);
}

void TMyWebFrm::FormShow() {
    TDMFrm &dm = *DMFrm;
    // This login gets the configured page and leaves HomePageAddress as it was; the company's own
    // site is not consulted.
    if (dm.OS.userName.toUpper() == "SYSTEM") return navigate(dm.settings.homePageUrl);
    const QString website = dm.qPerusahaan.isOpen() ? dm.qPerusahaan.text("WEBSITE").trimmed() : QString();
    dm.HomePageAddress = website.isEmpty() ? dm.settings.homePageUrl : website;
    navigate(dm.HomePageAddress);
}

void TMyWebFrm::navigate(const QString &address) {
    if (m_reply) m_reply->abort();
    m_address = address;
    QUrl url = QUrl::fromUserInput(address);
    if (address.trimmed().isEmpty() || !url.isValid() || (url.scheme() != "http" && url.scheme() != "https")) {
        showPage(address, localPage(QStringLiteral("Alamat home page belum diisi.")));
        return;
    }
    WebBrowser1->setHtml(QStringLiteral("<p>Membuka %1 ...</p>").arg(address.toHtmlEscaped()));
    QNetworkRequest request(url);
    // Qt counts this limit while no bytes arrive, so a slow page that keeps sending may take
    // longer than 8000 ms in all.
    request.setTransferTimeout(FetchLimitMs);
    // Redirects are followed from http to https, but not from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = m_net->get(request);
    m_reply = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply, address] {
        // The reply is still emitting its signal here, so it may not be deleted on the spot;
        // m_reply, a QPointer, becomes null once it is gone.
        reply->deleteLater();
        if (reply->error() == QNetworkReply::OperationCanceledError && m_reply != reply) return;  // superseded
        if (reply->error() != QNetworkReply::NoError) {
            // No network or a name that does not resolve (the demo company's) is no error of the
            // user's: the company's own page, and a quiet note where the status is shown.
            const QString note = QStringLiteral("Home page tidak bisa dibuka: %1").arg(address);
            showPage(address, localPage(note + '.'));
            if (MainFrm) MainFrm->statusBar()->showMessage(note, NoteMs);
            return;
        }
        // The text browser shows HTML without running scripts or fetching anything further.
        const QString page = QString::fromUtf8(reply->readAll());
        showPage(address, page);
    });
}

QString TMyWebFrm::localPage(const QString &note) const {
    const db::Query &company = DMFrm->qPerusahaan;
    QString page;
    // With the company query closed or without a row, the page consists of the note alone.
    if (company.isOpen() && !company.isEmpty()) {
        page = QStringLiteral("<h2>%1</h2>").arg(company.text("NAMA_PERUSAHAAN").toHtmlEscaped());
        for (const char *line : {"ALAMAT1", "ALAMAT2", "ALAMAT3"})
            if (!company.text(line).isEmpty()) page += QStringLiteral("<p>%1</p>").arg(company.text(line).toHtmlEscaped());
    }
    return page + QStringLiteral("<p><i>%1</i></p>").arg(note.toHtmlEscaped());
}

void TMyWebFrm::showPage(const QString &address, const QString &body) {
    const QString link = address.toHtmlEscaped();
    // Both texts go into one arg call, which replaces in a single pass. Chained calls would take a
    // "%20" in the address or a "%1" in the page for another place marker. The body is inserted as
    // HTML, so callers escape plain text first, as localPage does.
    WebBrowser1->setHtml(QStringLiteral("<p><a href=\"%1\">%1</a></p>%2").arg(link, body));
    emit loaded();
}

void TMyWebFrm::closeEvent(QCloseEvent *event) {
    // It lives until the program ends: closing only hides it.
    event->ignore();
    // Ignoring the event keeps the widget itself open, so it is the MDI frame around it that has
    // to be hidden.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget())) frame->hide();
}

} // namespace kalvora::app
