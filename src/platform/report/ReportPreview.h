#pragma once

#include "platform/report/ReportPages.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class QLabel;
class QPrinter;
class QPushButton;
class QScrollArea;

namespace kalvora::report {

class Report;

// Shows laid-out pages; the print button asks for a printer and sends the same pages to it.
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    ReportPreview(Report *report, PageStore pages, QWidget *parent = nullptr);

    // Asks for the printer, its range and copies; false when the user cancels. Replaceable so that
    // tests and batch runs answer it without a dialog.
    using PrintSetup = std::function<bool(QPrinter &printer, QWidget *parent)>;
    static PrintSetup setPrintSetup(PrintSetup setup);
    // Asks through the current setup, as the print button does: for prints sent without a preview.
    static bool choosePrinter(QPrinter &printer, QWidget *parent);

    int pageCount() const { return m_pages.count(); }
    ReportPages pages() const { return m_pages.all(); } // every page at once, for tests
    int currentPage() const { return m_current; } // 0-based
    void showPage(int index);
    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    QPushButton *printButton() const { return m_print; }

private:
    void printReport();
    void render();

    QPointer<Report> m_report;
    PageStore m_pages;
    int m_current = 0;
    double m_zoom = 1.0;
    QScrollArea *m_scroll;
    QLabel *m_view;
    QLabel *m_status;
    QPushButton *m_print;
};

} // namespace kalvora::report
