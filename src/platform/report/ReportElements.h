#pragma once

#include "platform/db/Decimal.h"
#include "platform/report/ReportPages.h"

#include <QFont>
#include <QImage>
#include <QMap>
#include <QObject>
#include <QRectF>
#include <QStringList>

namespace kalvora::report {

class Band;
class DataSource;
class GroupBand;
class Report;

// The font made smaller in half points, down to `smallest`, until every line of the text fits the width.
QFont fittingFont(const QFont &font, const QString &text, double width, double smallest = 6);

// Something printed in a band, placed by its geometry in band units; switched off when not enabled.
class ReportElement : public QObject {
    Q_OBJECT
public:
    ReportElement(Band *band, const QRectF &geometry);
    Band *band() const;

    QRectF geometry;
    bool enabled = true;

    // The bottom the element needs within its band; stretching text may reach past its geometry.
    virtual double neededBottom(const Report &report);
    // Adds the element's page items; origin is the band's top-left on the page, growth how much
    // the band grew beyond its height.
    virtual void place(const Report &report, const QPointF &origin, double growth, QList<PageItem> &out) = 0;
};

class ReportText : public ReportElement {
    Q_OBJECT
public:
    ReportText(Band *band, const QRectF &geometry);

    QFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool wordWrap = false;
    bool autoStretch = false; // the band grows to show all wrapped lines

    virtual QString text(const Report &report) const = 0;
    double neededBottom(const Report &report) override;
    void place(const Report &report, const QPointF &origin, double growth, QList<PageItem> &out) override;

private:
    double m_height = 0;
};

class ReportLabel : public ReportText {
    Q_OBJECT
public:
    ReportLabel(Band *band, const QRectF &geometry, const QString &caption = {});
    QString caption;
    QString text(const Report &) const override { return caption; }
};

// A field of a dataset's current row; an own display format overrides the field's.
class ReportDBText : public ReportText {
    Q_OBJECT
public:
    ReportDBText(Band *band, const QRectF &geometry, DataSource *dataSource, const QString &dataField);
    DataSource *dataSource;
    QString dataField;
    QString displayFormat;
    QString text(const Report &report) const override;
};

// A running sum of one or more fields of a dataset, added to each time a band of that dataset
// prints; reset after it prints itself when resetAfterPrint is set (group totals). With a key
// field (the currency of amounts) it sums per key and prints one line per key, in key order, so
// that amounts in different currencies are never added together.
class ReportSum : public ReportText {
    Q_OBJECT
public:
    ReportSum(Band *band, const QRectF &geometry, DataSource *dataSource, const QStringList &fields);
    DataSource *dataSource;
    QStringList fields;
    QString displayFormat;
    bool resetAfterPrint = false;
    db::Decimal value; // without a key field
    QString keyField;
    QMap<QString, db::Decimal> byKey;

    void reset();
    void accumulate();
    QString text(const Report &report) const override;
};

// The keys of a sum per key, one line each beside its lines ("TOTAL IDR", "TOTAL USD").
class ReportSumKeys : public ReportText {
    Q_OBJECT
public:
    ReportSumKeys(Band *band, const QRectF &geometry, const ReportSum *sum, const QString &prefix = {});
    const ReportSum *sum;
    QString prefix;
    QString text(const Report &report) const override;
};

class ReportSysData : public ReportText {
    Q_OBJECT
public:
    enum class Data { PageNumber, DetailNo, Date, Time, DateTime };
    ReportSysData(Band *band, const QRectF &geometry, Data data, const QString &prefix = {});
    Data data;
    QString prefix;             // "Hal : "
    GroupBand *group = nullptr; // DetailNo counts within this group when set
    QString text(const Report &report) const override;
};

// A picture stored with the layout, and a canvas that code draws on at print time (barcodes).
// What is drawn beyond the element's size is cut off.
class ReportImage : public ReportElement {
    Q_OBJECT
public:
    ReportImage(Band *band, const QRectF &geometry);
    QImage picture;
    bool stretch = false;
    QList<QRectF> canvas; // filled black, in element units

    void place(const Report &report, const QPointF &origin, double growth, QList<PageItem> &out) override;
};

class ReportShape : public ReportElement {
    Q_OBJECT
public:
    enum class Shape { HorLine, VertLine, Rectangle };
    ReportShape(Band *band, const QRectF &geometry, Shape shape);
    Shape shape;
    double penWidth = 1;
    bool stretchWithBand = false; // reaches down to the band's bottom, however tall the band prints

    void place(const Report &report, const QPointF &origin, double growth, QList<PageItem> &out) override;
};

} // namespace kalvora::report
