#pragma once

#include <QList>
#include <QObject>
#include <QVariant>

#include <functional>

namespace kalvora::report {

class DataSource;
class Report;
class ReportElement;

enum class BandType {
    Title,
    PageHeader,
    ColumnHeader,
    GroupHeader,
    Detail,
    SubDetail,
    Child,
    GroupFooter,
    Summary,
    PageFooter
};

class Band : public QObject {
    Q_OBJECT
public:
    Band(Report *report, BandType type, double height);
    Report *report() const;
    BandType type() const { return m_type; }
    QList<ReportElement *> elements() const;

    double height;
    bool enabled = true;
    bool forceNewPage = false; // start a new page before this band (unless the page holds only headers)
    bool frameTop = false;     // rules over and under the band
    bool frameBottom = false;
    Band *childBand = nullptr; // printed right after this band, when it prints
    Band *linkBand = nullptr;  // start a new page unless the linked band fits after this one
    bool keepWithNext = false; // moves to the next page with the band printed after it, when that one does

    // Set texts, switch elements, change the height, or refuse the band by clearing printBand.
    std::function<void(bool &printBand)> beforePrint;
    std::function<void()> afterPrint;

private:
    BandType m_type;
};

// Header of a group of consecutive rows sharing a key: a field of the report's dataset or a function.
class GroupBand : public Band {
    Q_OBJECT
public:
    GroupBand(Report *report, const QString &expression, double height);

    QString expression;
    Band *footerBand = nullptr;

    QVariant keyAt(int row) const;
    int detailCount() const { return m_detailCount; } // details printed since this header

private:
    friend class Layouter;
    int m_detailCount = 0;
};

// One band per row of its own dataset, printed after each detail of the report.
class SubDetailBand : public Band {
    Q_OBJECT
public:
    SubDetailBand(Report *report, DataSource *dataSource, double height);

    DataSource *dataSource;
    Band *headerBand = nullptr;
    Band *footerBand = nullptr;
    bool printIfEmpty = false; // one band with empty fields when the dataset has no rows
    // Lines of every record from one statement, ordered like the records: a record's lines are the
    // run of rows whose detailField equals its masterField. Empty: the dataset holds the current
    // record's lines only.
    QString masterField;
    QString detailField;
};

} // namespace kalvora::report
