#pragma once

#include <QList>
#include <QRectF>
#include <QString>

namespace kalvora::report {

class ReportImage;

// A barcode as alternating bar and space widths in modules, starting with a bar.
struct BarPattern {
    QList<double> widths;
    QList<int> symbols; // Code 128 symbol values, start to stop; empty for Code 39

    double totalWidth() const;
    // "1" per bar module, "0" per space module; wide elements rounded to whole modules.
    QString modules() const;
};

// Code 39 with start and stop "*", one narrow space between characters, no check character.
// Text is upper-cased; characters outside the Code 39 set are dropped.
BarPattern encodeCode39(const QString &text, double ratio = 2.0);

// Code 128 forced into set A with FNC1 after the start (the GS1-128 form): start A, FNC1, one set-A
// symbol per character, the modulo-103 check symbol and the stop. Characters outside set A are dropped.
BarPattern encodeEan128A(const QString &text);

// The barcode component: settings as the layouts store them, drawn as vector bars.
class Barcode {
public:
    enum class Type { Code39, Ean128A };

    Type typ = Type::Code39;
    QString text;
    double modul = 1;   // narrow module width, in report units
    double ratio = 2.0; // wide to narrow (Code 39)
    double height = 40;
    double left = 0;
    double top = 0;

    BarPattern pattern() const;
    // Bar rectangles at (left, top) in the coordinates of the canvas drawn on.
    QList<QRectF> bars() const;
    // Draws onto the picture's canvas; bars beyond the picture's size are clipped when painted.
    void drawBarcode(ReportImage &image) const;
};

} // namespace kalvora::report
