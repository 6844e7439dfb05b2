#pragma once

#include "app/templates/TransaksiPrint.h"
#include "platform/report/ReportPages.h"

#include <QFont>
#include <QList>
#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <QStringList>

class QObject;

namespace kalvora::report {
class Band;
class DataSource;
class Report;
class ReportDBText;
class ReportLabel;
} // namespace kalvora::report

namespace kalvora::app {

// The foot of every printed page: the print stamp VPRINT, the registry's DISTRIBUSI and "Hal : " n.
struct PageFooterDecl {
    double pageNumberWidth = 75;
    double distribusiWidth = 280;
    double gap = 5; // between DISTRIBUSI and the page number
};
void addPageFooter(report::Report &r, double width, report::DataSource *clock, report::DataSource *registry,
                   const QFont &font, const PageFooterDecl &decl = {});

// Signature blocks TTDn1..TTDn3 side by side from the registry row: caption, room to sign, name and
// position. With signers, block n prints the header field signers[n - first] (who entered or approved
// the document) on the name line, and the registry's name and position under it.
void addSignatures(report::Band *b, report::DataSource *registry, const QFont &font, int first, int last,
                   double x, double y, double blockWidth, report::DataSource *header = nullptr,
                   const QStringList &signers = {});

// A column heading ("~" breaks its line): it wraps within its column, and the band grows, when it does not fit one line;
// a single word too long for its column is set smaller.
report::ReportLabel *addHeading(report::Band *b, const QRectF &g, const QString &text, Qt::Alignment a,
                                const QFont &font);

// A column of a slip's line table: its title, and the line field under it (empty: the row number;
// "=" and a text: that text on every line).
struct SlipColumn {
    QString title;
    QString field;
    double width;
    Qt::Alignment alignment = Qt::AlignLeft;
    QString format = {};
    bool stretch = false;
};

// What differs between the slips of the documents: paper margins, font and the company header.
struct SlipDecl {
    const char *name;
    QMarginsF marginsMm;
    // A slip on a standard sheet instead ("A4 landscape"); Custom keeps the 210 x 140 mm slip.
    report::Paper paper = report::Paper::Custom;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QString fontFamily = "Arial";
    // Company header: logo, the company's name and address beside it, the banner BANNER1 in a box of
    // its own, and the document's numbers in a column at the right; no two of them ever meet.
    QSizeF logo = {60, 44};
    double companyWidth = 344;
    double numbersWidth = 150;
    QString numbersCaption = {}; // a line over the numbers ("Invoice No. :")
    QStringList numbers = {};    // header fields, bold
    Qt::Alignment numbersAlignment = Qt::AlignLeft;
    double firstNumberPointSize = 0; // a larger first number, 22 units high
    bool bannerOverNumbers = false;  // the banner heads the numbers column instead of standing between
    PageFooterDecl footer = {};
};

// The first-page rule of the document slips: a document of more than firstPageLines lines prints that
// many on its first page and the next line (row, counted from 1) starts the second; a first page the
// paper fills sooner breaks where the paper ends, and later pages fill as far as they go.
bool breaksFirstPage(const report::Report &r, int row, int lineCount, int firstPageLines = 10);

// The scaffold of a document slip, 210 x 140 mm: its report over the entry page's lines, the
// company header and the page footer; the slip adds its title, line table, summary and signatures
// through the helpers.
class SlipLayout {
public:
    SlipLayout(QObject *owner, SlipData &data, const SlipDecl &decl);

    SlipData &data;
    report::Report *r;
    double width; // printable width
    QFont plain, bold;

    report::ReportLabel *label(report::Band *b, const QRectF &g, const QString &text,
                               Qt::Alignment a = Qt::AlignLeft, bool isBold = false) const;
    report::ReportDBText *field(report::Band *b, const QRectF &g, report::DataSource *ds, const QString &name,
                                Qt::Alignment a = Qt::AlignLeft, bool isBold = false) const;
    // Text that wraps and lets its band grow to show all of it.
    report::ReportDBText *stretching(report::Band *b, const QRectF &g, report::DataSource *ds,
                                     const QString &name) const;

    // The title band with its text centred on top in a larger bold font.
    report::Band *title(const QString &text, double height, double pointSize = 12) const;
    // "caption :" at x, y with the caption captionWidth wide; returns where its value starts.
    double caption(report::Band *b, double x, double y, const QString &text, double captionWidth) const;
    // "caption : value" rows of header fields from y top down, captions captionWidth wide.
    void facts(report::Band *b, double x, const QList<QPair<QString, QString>> &rows, double captionWidth = 70,
               double top = 26) const;
    // Column titles between rules, one detail row per line; returns each column's left edge.
    QList<double> lineTable(const QList<SlipColumn> &columns, report::ReportLabel *&rowNumber,
                            const char *detailName) const;
    void signatures(report::Band *b, int first, int last, double x, double y, double blockWidth,
                    const QStringList &signers = {}) const;

private:
    void companyHeader(const SlipDecl &decl) const;
};

} // namespace kalvora::app
