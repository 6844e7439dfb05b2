/*
 * Writes sheets with SylkWriter and checks them in two ways: reading the file back through
 * SylkSheet, and searching the raw output for exact records. The round trip covers titles, typed
 * cells, formats and widths, while the raw search shows when an amount stays a bare number and
 * when it becomes quoted text. Rows go in first and finish() comes last; its result tells whether
 * the writing worked, also on a device that refuses it.
 */
#include "platform/ui/Sylk.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kalvora::ui;

TEST(Sylk, writtenSheetReadsBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath("out.XLK");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    {
        // Each column gives title, group title, width and kind. The "~" of a title reads back as a
        // space.
        SylkWriter w(f, {{"Kode", "D E P O", 5, CellKind::General},
                         {"Nama~Depo", "D E P O", 20, CellKind::General},
                         {"Jumlah", "", 12, CellKind::Money},
                         {"Tanggal", "", 11, CellKind::Date},
                         {"Jam", "", 16, CellKind::DateTime},
                         {"Qty", "", 4, CellKind::Integer}});
        w.writeRow({"01", "Gudang; Pusat \"A\"", "1234567.50", QDateTime(QDate(2024, 3, 1), QTime(0, 0)),
                    QDateTime(QDate(2024, 3, 1), QTime(18, 0)), qlonglong(7)});
        w.writeRow({"02", QVariant(), "-5", QVariant(), QVariant(), qlonglong(0)});
        ASSERT_TRUE(w.finish());
    }
    // Closing flushes what the file object still buffers, so the reader finds the whole sheet.
    f.close();

    bool ok = false;
    const SylkSheet s = SylkSheet::read(path, &ok);
    ASSERT_TRUE(ok);
    // One row of group titles, one of titles and two records, so the records start at row 3.
    EXPECT_EQ(s.rowCount(), 4);
    // Group titles once over their run, then the titles.
    EXPECT_EQ(s.value(1, 1).toString(), "D E P O");
    EXPECT_FALSE(s.value(1, 2).isValid());
    EXPECT_EQ(s.value(2, 2).toString(), "Nama Depo");
    EXPECT_EQ(s.value(2, 5).toString(), "Jam");
    // Records, typed, with the cell format of their column.
    EXPECT_EQ(s.value(3, 1).toString(), "01");
    EXPECT_EQ(s.value(3, 2).toString(), "Gudang; Pusat \"A\"");
    EXPECT_DOUBLE_EQ(s.value(3, 3).toDouble(), 1234567.5);
    EXPECT_EQ(s.picture(3, 3), "#,##0.00");
    EXPECT_DOUBLE_EQ(s.value(3, 4).toDouble(), 45352.0); // 1 March 2024
    EXPECT_EQ(s.picture(3, 4), "dd/mm/yyyy");
    // 18:00 is three quarters of a day, hence the .75 on the day number.
    EXPECT_DOUBLE_EQ(s.value(3, 5).toDouble(), 45352.75);
    EXPECT_EQ(s.picture(3, 5), "dd/mm/yyyy\\ hh:mm");
    EXPECT_DOUBLE_EQ(s.value(3, 6).toDouble(), 7);
    EXPECT_EQ(s.picture(3, 6), "General");
    EXPECT_FALSE(s.value(4, 2).isValid()); // NULL writes no cell
    EXPECT_DOUBLE_EQ(s.value(4, 3).toDouble(), -5);
    EXPECT_EQ(s.widths.at(1), 5);
    EXPECT_EQ(s.widths.at(2), 20);
}

TEST(Sylk, amountColumnsKeepTheDigitsOfNumbersAndQuoteTheRest) {
    struct Case {
        QVariant value;
        const char *record;  // the C record of the cell in the amount column
    } cases[] = {
        {"-1234.50", "C;Y2;X1;K-1234.50"},
        {"0.005", "C;Y2;X1;K0.005"},
        {"1e3", "C;Y2;X1;K1e3"},  // what a spreadsheet reads as a number stays one
        {"12abc", "C;Y2;X1;K\"12abc\""},
        {"1.2.3", "C;Y2;X1;K\"1.2.3\""},
        {"-", "C;Y2;X1;K\"-\""},
        {qlonglong(-42), "C;Y2;X1;K-42"},
    };
    for (const Case &c : cases) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        SylkWriter w(out, {{"Jumlah", "", 12, CellKind::Money}});
        w.writeRow({c.value});
        ASSERT_TRUE(w.finish());
        const QList<QByteArray> records = out.data().split('\n');
        // Splitting at the line feed leaves the carriage return on each record, so the whole
        // record must match. Without a group title the first data row is Y2.
        EXPECT_TRUE(records.contains(QByteArray(c.record) + '\r')) << c.record << "\n" << out.data().constData();
    }
}

TEST(Sylk, writeFailureIsReported) {
    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    SylkWriter w(readOnly, {{"A", "", 3, CellKind::General}});
    w.writeRow({"x"});
    // writeRow() is not asked for a result; the failure shows up here.
    EXPECT_FALSE(w.finish());
}
