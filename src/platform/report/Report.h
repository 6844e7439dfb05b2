#pragma once

#include "platform/report/Band.h"
#include "platform/report/ReportPages.h"

#include <QDateTime>
#include <QObject>

#include <functional>

class QPrinter;
class QWidget;

namespace kalvora::report {

class DataSource;
class ReportPreview;

// A banded report. prepare() lays it out into pages, running the band events; the pages are then
// painted to the preview, a printer or a PDF file. afterPrint fires only for a printer.
class Report : public QObject {
    Q_OBJECT
public:
    explicit Report(QObject *parent = nullptr);
    ~Report() override;

    // Every report alive, so that one check covers every report the forms build.
    static QList<Report *> all();
    // Text elements of one band whose boxes meet or whose texts, side by side, may stand closer
    // than a gap (a value may fill its box), texts that a rule (a band's frame or a line)
    // runs through or touches from below, and text boxes reaching past the printable width; one
    // line each, empty when the layout is sound. Bands are measured as they print with their fixed
    // captions, so a wrapping heading is checked at its grown size. Text is clipped to its box, so
    // boxes that never meet never print over each other.
    QStringList layoutFaults() const;

    PageSetup page;
    DataSource *dataSource = nullptr; // without one the detail band prints once
    bool firstPageHeader = true;      // page header also on page 1
    bool lastPageFooter = true;       // page footer also on the last page
    int copies = 1;                   // printer settings; first/last page 0 = all
    int firstPage = 0;
    int lastPage = 0;

    std::function<void(bool &printReport)> beforePrint;
    std::function<void()> afterPrint;

    Band *addBand(BandType type, double height);
    Band *addChildBand(Band *parent, double height);
    GroupBand *addGroup(const QString &expression, double headerHeight,
                        double footerHeight = 0); // 0: no footer
    SubDetailBand *addSubDetail(DataSource *dataSource, double height);
    Band *band(BandType type) const; // the first band of that kind

    // State while laying out, for band events.
    int pageNumber() const { return m_pageNumber; }
    bool isLastPage() const { return m_lastPage; }
    int detailCount() const { return m_detailCount; }
    QDateTime printDateTime() const { return m_now; }
    void setPrintDateTime(const QDateTime &fixed) { m_fixedNow = fixed; }

    // Lays the report out, handing each page on as soon as it is finished; returns the page count.
    // Printing, PDF and preview go through it, so no report holds all its pages in memory.
    int layout(const std::function<void(Page &&)> &sink);
    ReportPages prepare(); // every page in memory: for tests
    PageStore store();     // every page in a temporary file
    bool print(QPrinter &printer);
    bool print(); // the default printer, without a dialog
    bool exportPdf(const QString &path); // each page painted as it is laid out
    // The preview window (deleted on close); its print button goes to the printer and fires afterPrint.
    ReportPreview *preview(QWidget *parent = nullptr);
    void previewModal(QWidget *parent = nullptr);

    // Sends already laid-out pages to a printer with the report's range and copies (the printer's
    // own range wins when set) and fires afterPrint on success.
    bool printPages(const PageStore &pages, QPrinter &printer);

private:
    friend class Layouter;
    QList<Band *> m_bands;
    int m_pageNumber = 0;
    bool m_lastPage = false;
    int m_detailCount = 0;
    QDateTime m_now;
    QDateTime m_fixedNow;
};

} // namespace kalvora::report
