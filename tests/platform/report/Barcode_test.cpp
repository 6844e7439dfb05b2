/*
 * Checks barcode encoding as module strings and widths, then the drawing of one code into a report
 * image. In the module strings 1 is a bar and 0 a space, and widths count modules. The last test
 * follows the bars from image coordinates to page coordinates.
 */
#include "platform/report/Barcode.h"
#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"

#include <gtest/gtest.h>

using namespace kalvora::report;

TEST(Barcode, Code39OfDigitsHasStartAndStopAndNarrowGaps) {
    // The start and stop character: six narrow elements of 1 and three wide ones of 2 make 12
    // modules. Seven characters and six gaps give 7 * 12 + 6 = 90.
    const QString star = "100101101101";
    const QString expected = star + "0" + "110100101011" + "0" + "101100101011" + "0" + "110110010101" + "0" +
                             "101001101011" + "0" + "110100110101" + "0" + star;
    const BarPattern p = encodeCode39("12345");
    EXPECT_EQ(p.modules(), expected);
    EXPECT_EQ(p.totalWidth(), 90);
    // Nine elements per character plus a gap between characters.
    EXPECT_EQ(p.widths.size(), 7 * 9 + 6);

    EXPECT_EQ(encodeCode39("1620100008").totalWidth(), 155);
    // A wider ratio widens the three wide elements of each character only.
    EXPECT_EQ(encodeCode39("12345", 3.0).totalWidth(), 90 + 7 * 3);
    // Lower case is encoded as upper case.
    EXPECT_EQ(encodeCode39("ab-1").modules(), encodeCode39("AB-1").modules());
}

TEST(Barcode, Ean128SetAWithFnc1MatchesTheReferenceKey) {
    const BarPattern p = encodeEan128A("1620100008");
    // In set A a digit d has value 16 + d, so the ten digits run from 17 to 24. The 28 is the
    // check symbol: 103 plus each following value times its position gives 1367, and 1367 mod 103
    // is 28.
    const QList<int> symbols{103, 102, 17, 22, 18, 16, 17, 16, 16, 16, 16, 24, 28, 106};
    EXPECT_EQ(p.symbols, symbols);
    const QString m = p.modules();
    EXPECT_EQ(m.size(), 156);
    EXPECT_EQ(m.left(22), "11010000100"
                          "11110101110");    // start A, FNC1
    EXPECT_EQ(m.right(13), "1100011101011"); // stop
    // Width 11 per symbol plus the stop's two extra modules: 11 * (n + 3) + 13.
    EXPECT_EQ(encodeEan128A("12345").totalWidth(), 11 * 8 + 13);
}

TEST(Barcode, DrawnIntoAPictureIsClippedToIt) {
    Report report;
    Band *title = report.addBand(BandType::Title, 60);
    auto *image = new ReportImage(title, QRectF(9, 32, 173, 46));
    Barcode code;
    code.typ = Barcode::Type::Ean128A;
    code.text = "1620100008";
    // One unit per module, so the 156 modules starting at 16 end at 172, inside the width of 173.
    // Only the height is cut: 46 - 24 leaves 22.
    code.modul = 1;
    code.height = 40;
    code.left = 16;
    code.top = 24;
    code.drawBarcode(*image);

    ASSERT_FALSE(image->canvas.isEmpty());
    EXPECT_EQ(image->canvas.first().left(), 16);
    EXPECT_EQ(image->canvas.last().right(), 172);

    QList<PageItem> items;
    image->place(report, QPointF(100, 200), 0, items);
    ASSERT_EQ(items.size(), 1);
    const PageItem &bars = items.first();
    EXPECT_EQ(bars.kind, PageItem::Kind::Bars);
    EXPECT_EQ(bars.bars.size(), image->canvas.size());
    for (const QRectF &b : bars.bars) {
        // Page offset, element position and position inside the image add up.
        EXPECT_EQ(b.top(), 200 + 32 + 24);
        EXPECT_EQ(b.height(), 22); // 22 of the 40 units show
    }
    EXPECT_EQ(bars.bars.last().right(), 100 + 9 + 172);
}
