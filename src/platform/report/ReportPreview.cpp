/*
 * Shows a stored set of laid-out pages one at a time in a dialog and sends the same set to a
 * printer. The buttons and the zoom list change the current page or the zoom factor and then call
 * render(), which paints that page into a fresh image for the label in the scroll area. Printing
 * fills a QPrinter from the report's settings, passes it to a setup function shared by the whole
 * process, and hands the pages to the report once that function returns true.
 */
#include "platform/report/ReportPreview.h"

#include "platform/report/Report.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kalvora::report {

namespace {

bool dialogSetup(QPrinter &printer, QWidget *parent) {
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    return dialog.exec() == QDialog::Accepted;
}

// Built on first use and returned by reference, so that setPrintSetup() can replace it in place.
ReportPreview::PrintSetup &printSetup() {
    static ReportPreview::PrintSetup setup = dialogSetup;
    return setup;
}

} // namespace

// Returns the setup that was in force, so that a caller can put it back afterwards. An empty
// function restores the dialog, which keeps the stored setup callable without a check.
ReportPreview::PrintSetup ReportPreview::setPrintSetup(PrintSetup setup) {
    PrintSetup old = printSetup();
    printSetup() = setup ? std::move(setup) : PrintSetup(dialogSetup);
    return old;
}

bool ReportPreview::choosePrinter(QPrinter &printer, QWidget *parent) {
    return printSetup()(printer, parent);
}

ReportPreview::ReportPreview(Report *report, PageStore pages, QWidget *parent)
    : QDialog(parent), m_report(report), m_pages(std::move(pages)) {
    setWindowTitle("Pratinjau Cetak");
    auto *bar = new QHBoxLayout;
    auto button = [&](const QString &text, auto slot) {
        auto *b = new QPushButton(text, this);
        connect(b, &QPushButton::clicked, this, slot);
        bar->addWidget(b);
        return b;
    };
    button("|<", [this] { showPage(0); });
    button("<", [this] { showPage(m_current - 1); });
    button(">", [this] { showPage(m_current + 1); });
    button(">|", [this] { showPage(m_pages.count() - 1); });
    auto *zoom = new QComboBox(this);
    for (int percent : {50, 75, 100, 150, 200})
        zoom->addItem(QStringLiteral("%1%").arg(percent), percent / 100.0);
    // Index 2 is 100%, which matches the initial m_zoom. It is chosen before the signal is
    // connected, as setZoom() would otherwise reach render() while m_status and m_view are not yet
    // created.
    zoom->setCurrentIndex(2);
    connect(zoom, &QComboBox::currentIndexChanged, this,
            [this, zoom] { setZoom(zoom->currentData().toDouble()); });
    bar->addWidget(zoom);
    m_print = button("&Cetak", [this] { printReport(); });
    m_print->setObjectName(QStringLiteral("btnPrint"));
    button("&Tutup", [this] { close(); });
    m_status = new QLabel(this);
    bar->addWidget(m_status);
    bar->addStretch();

    // Has no parent here because setWidget() below makes the scroll area its owner.
    m_view = new QLabel;
    m_view->setAlignment(Qt::AlignCenter);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_view);
    m_scroll->setWidgetResizable(true);
    m_scroll->setBackgroundRole(QPalette::Dark);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_scroll);
    resize(900, 700);
    render();
}

void ReportPreview::showPage(int index) {
    // The buttons rely on this check: "<" on the first page asks for -1, as does ">|" without
    // pages, and nothing changes.
    if (index < 0 || index >= m_pages.count()) return;
    m_current = index;
    render();
}

void ReportPreview::setZoom(double zoom) {
    m_zoom = zoom;
    render();
}

void ReportPreview::render() {
    const int count = m_pages.count();
    m_status->setText(count ? QStringLiteral("Halaman %1 dari %2").arg(m_current + 1).arg(count)
                           : QStringLiteral("Tidak ada halaman"));
    if (!count) {
        m_view->clear();
        return;
    }
    const QSizeF size = m_pages.pageSize() * m_zoom;
    QImage image(size.toSize(), QImage::Format_RGB32);
    // The resolution follows the zoom, so that sizes in points grow with the page: at 150% it is
    // 144 dots per inch, and 144 / 0.0254 gives 5669 dots per metre.
    image.setDotsPerMeterX(qRound(96 * m_zoom / 0.0254));
    image.setDotsPerMeterY(qRound(96 * m_zoom / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintPage(painter, m_pages.page(m_current));
    painter.end();
    m_view->setPixmap(QPixmap::fromImage(image));
}

void ReportPreview::printReport() {
    // The report may be destroyed while the preview is open; the QPointer is then null and the
    // pages can still be viewed.
    if (!m_report || m_pages.count() == 0) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(m_pages.setup.pageLayout());
    printer.setCopyCount(qMax(1, m_report->copies));
    if (m_report->firstPage > 0) {
        printer.setPrintRange(QPrinter::PageRange);
        // A missing last page means the end: first 3 and last 0 of 10 pages print 3 to 10. A last
        // page before the first, such as 5 and 2, gives 5 to 5.
        const int last = m_report->lastPage > 0 ? m_report->lastPage : m_pages.count();
        printer.setFromTo(m_report->firstPage, qMax(m_report->firstPage, last));
    }
    if (!printSetup()(printer, this)) return;
    m_report->printPages(m_pages, printer);
}

} // namespace kalvora::report
