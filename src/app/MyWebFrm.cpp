#include "app/MyWebFrm.h"

#include "app/DMFrm.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace kalvora::app {

TMyWebFrm::TMyWebFrm(QWidget *parent) : QWidget(parent), WebBrowser1(new QTextBrowser(this)) {
    setObjectName("MyWebFrm");
    setWindowTitle("Home Site");
    WebBrowser1->setObjectName("WebBrowser1");
    WebBrowser1->setOpenExternalLinks(true);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(WebBrowser1);
}

void TMyWebFrm::FormShow() {
    TDMFrm &dm = *DMFrm;
    if (dm.OS.userName.toUpper() == "SYSTEM" || !dm.qPerusahaan.isOpen() || dm.qPerusahaan.text("WEBSITE").isEmpty())
        dm.HomePageAddress = dm.settings.homePageUrl;
    else
        dm.HomePageAddress = dm.qPerusahaan.text("WEBSITE");
    const QString company = dm.qPerusahaan.isOpen() ? dm.qPerusahaan.text("NAMA_PERUSAHAAN") : QString();
    const QString url = dm.HomePageAddress.toHtmlEscaped();
    WebBrowser1->setHtml(QStringLiteral("<h2>%1</h2><p><a href=\"%2\">%2</a></p>").arg(company.toHtmlEscaped(), url));
}

void TMyWebFrm::closeEvent(QCloseEvent *event) {
    // It lives until the program ends: closing only hides it.
    event->ignore();
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget())) frame->hide();
}

} // namespace kalvora::app
