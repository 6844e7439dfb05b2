/*
 * Drives the data grid with real mouse and key events and reads back the model, geometry, pixels,
 * stored settings or exported file. The fixture shows a grid over a four-row item model; the lines
 * given to setSelected decide which fields appear, in what order and how wide. A column model sits
 * between source and view, so at() addresses a cell by its place in the grid while model.item()
 * addresses it by its place in the source. Dialogs take their answers from lists in the sandbox,
 * which must be filled before the action that asks.
 */
#include "UiTest.h"

#include "platform/ui/DBGrid.h"
#include "platform/ui/GridColumnModel.h"
#include "platform/ui/GridHeader.h"
#include "platform/ui/GridRoles.h"
#include "platform/ui/Sylk.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>

using namespace kalvora::ui;

namespace {

// A grid over a small in-memory list: fields KD, NAMA, QTY, FLAG; four rows.
class GridTest : public ::testing::Test {
protected:
    void SetUp() override {
        model.setHorizontalHeaderLabels({"KD", "NAMA", "QTY", "FLAG"});
        // The kind is set on the header, so it holds for the whole QTY column; the export test
        // expects a two-decimal number picture there.
        model.setHeaderData(2, Qt::Horizontal, int(CellKind::Money), CellKindRole);
        const char *rows[][4] = {{"01", "Satu", "10.50", "1"},
                                 {"02", "Dua", "20", "0"},
                                 {"03", "Tiga", "30", ""},
                                 {"04", "Empat", "-4", "1"}};
        for (auto &r : rows) {
            QList<QStandardItem *> items;
            for (const char *v : r)
                items << new QStandardItem(QString::fromUtf8(v));
            model.appendRow(items);
        }
        grid.setObjectName("dbGrid1");
        grid.setSourceModel(&model);
        // The tester is attached before setSelected so that it also watches the columns being
        // rebuilt; in Fatal mode a broken model rule aborts the run.
        tester = std::make_unique<QAbstractItemModelTester>(
            grid.columnModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        // KD and NAMA share one group band, and NAMA is the only read-only column; the colour,
        // typing and header tests depend on both.
        grid.setSelected({"KD\t4\tKode\tF\tB A R A N G", "NAMA\t12\tNama~Barang~Lengkap\tT\tB A R A N G",
                          "QTY\t8\tJumlah\tF", "FLAG\t3\tOK\tF"});
        grid.resize(520, 260);
        grid.show();
        QApplication::processEvents();
    }

    // Picks a point in the lower left corner of the cell, away from the text, so that a pixel
    // there shows the background. It is mapped from the viewport to the grid because grab()
    // renders the whole widget, headers included.
    QPoint cellPoint(int row, int col) const {
        const QRect r = grid.visualRect(grid.model()->index(row, col));
        return grid.viewport()->mapTo(&grid, QPoint(r.left() + 1, r.bottom() - 2));
    }
    QColor pixel(int row, int col) { return grid.grab().toImage().pixelColor(cellPoint(row, col)); }
    QModelIndex at(int row, int col) const { return grid.model()->index(row, col); }
    // Clicks close to the bottom of the header, since the upper part may belong to a group band
    // instead of the column's title.
    void clickTitle(int col) {
        QHeaderView *h = grid.horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(col) + 4, h->height() - 4));
    }

    // The order of these members matters: they are destroyed from the bottom up, so the tester
    // goes before the grid whose column model it watches, the grid before its source model, and
    // the sandbox last.
    kalvora::test::UiSandbox sandbox;
    QStandardItemModel model;
    DBGrid grid;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

} // namespace

TEST_F(GridTest, columnsFollowTheSpec) {
    ASSERT_EQ(grid.model()->columnCount(), 4);
    EXPECT_EQ(at(0, 1).data().toString(), "Satu");
    // The header text keeps its "~" marks; they are not turned into line breaks in the model.
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal).toString(), "Nama~Barang~Lengkap");
    EXPECT_EQ(grid.columnWidth(1), grid.columnPixels(12));
    // Three title lines and a band for the group title above them.
    EXPECT_GE(grid.horizontalHeader()->height(), 4 * grid.fontMetrics().height());
    EXPECT_TRUE(grid.titleHeader()->hasGroups());
    // Fixed row height: 112 % of the font.
    EXPECT_EQ(grid.rowHeight(2), qRound(grid.fontMetrics().height() * 1.12));

    // Rewritten at run time: the other order, a column gone.
    grid.setSelected({"QTY\t5\tQ\tT", "KD\t4\tKode\tF"});
    EXPECT_EQ(grid.model()->columnCount(), 2);
    // Column 0 is QTY now, so the "-4" of the last source row shows that cells are read through
    // the new order.
    EXPECT_EQ(at(3, 0).data().toString(), "-4");
    EXPECT_EQ(grid.selected(), QStringList({"QTY\t5\tQ\tT", "KD\t4\tKode\tF"}));
    EXPECT_FALSE(grid.titleHeader()->hasGroups());
}

TEST_F(GridTest, titleClickReportsTheField) {
    QSignalSpy spy(&grid, &DBGrid::titleButtonClick);
    clickTitle(2);
    clickTitle(0);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy[0][0].toString(), "QTY");
    EXPECT_EQ(spy[1][0].toString(), "KD");
    // With title buttons off the click emits nothing, so the count stays at two.
    grid.setTitleButtons(false);
    clickTitle(1);
    EXPECT_EQ(spy.count(), 2);
}

TEST_F(GridTest, cornerButtonFreezesColumns) {
    auto &d = sandbox.dialogs();
    // Each click takes the next answer, an accepted flag with the typed text. The 9 is cut down to
    // the four columns there are, and the final "1" is ignored because that dialog is cancelled.
    d.inputs = {{true, "2"}, {true, "abc"}, {true, "9"}, {false, "1"}};
    auto click = [&] { QTest::mouseClick(grid.cornerButton(), Qt::LeftButton); };
    EXPECT_EQ(grid.cornerButton()->text(), "@");

    click();
    EXPECT_EQ(grid.frozenColumns(), 2);
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(d.shown[0].caption, "Fixed Collumn");
    EXPECT_EQ(d.shown[0].text, "Fixed Collumn = |0"); // prompt, prefilled with the current count
    // The frozen columns are shown by a second table view, found by its object name and exactly as
    // wide as the columns it holds.
    auto *frozen = grid.findChild<QTableView *>("frozenColumns");
    ASSERT_TRUE(frozen);
    EXPECT_TRUE(frozen->isVisible());
    EXPECT_EQ(frozen->width(), grid.columnWidth(0) + grid.columnWidth(1));

    click(); // not a number: refused, nothing changes
    EXPECT_EQ(grid.frozenColumns(), 2);
    EXPECT_EQ(d.messages().last(), "Maaf, 'abc' bukan bilangan bulat !");

    click(); // more than there are
    EXPECT_EQ(grid.frozenColumns(), 4);
    click(); // cancelled
    EXPECT_EQ(grid.frozenColumns(), 4);

    // Scrolled to the right, the frozen columns still show the first fields.
    grid.setFrozenColumns(1);
    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
    QApplication::processEvents();
    // The argument is a pixel position, not a column number: two pixels from the left edge the
    // frozen view must still show column 0.
    EXPECT_EQ(frozen->columnAt(2), 0);
}

TEST_F(GridTest, cellColours) {
    // Making a cell of row 1 current sets up the ranking tested below: the read-only tint beats
    // the active row's colour, which beats plain white.
    grid.setCurrentIndex(at(1, 2));
    QApplication::processEvents();
    EXPECT_EQ(pixel(0, 1), DBGrid::ReadOnlyColor);  // read-only column
    EXPECT_EQ(pixel(1, 1), DBGrid::ReadOnlyColor);  // tint wins on the active row
    EXPECT_EQ(pixel(1, 0), DBGrid::ActiveRowColor); // active row
    EXPECT_EQ(pixel(2, 0), QColor(Qt::white));
    EXPECT_EQ(pixel(1, 2), grid.palette().color(QPalette::Highlight)); // the current cell
    EXPECT_EQ(grid.cellColors(at(0, 1)).font, QColor(Qt::black));
    EXPECT_EQ(grid.cellColors(at(1, 2)).font, QColor(Qt::black));

    // The form's hook has the last word, and learns which field it paints.
    grid.setCellColorHook([](CellColors &c) {
        // The hook gets the colours already worked out and changes them in place. Leaving
        // highlighted cells alone keeps the current cell visible; elsewhere in row 3 yellow
        // replaces even the read-only tint of NAMA.
        if (c.row == 3 && !c.highlighted) c.background = Qt::yellow;
    });
    EXPECT_EQ(pixel(3, 0), QColor(Qt::yellow));
    EXPECT_EQ(pixel(3, 1), QColor(Qt::yellow));
    EXPECT_EQ(grid.cellColors(at(3, 1)).field, "NAMA");

    // Read-only changed at run time: the tint follows.
    grid.setColumnReadOnly("nama", false);
    // The field was given as "nama", so names match regardless of case, and the same switch that
    // removes the tint makes the cell editable.
    EXPECT_EQ(pixel(0, 1), QColor(Qt::white));
    EXPECT_TRUE(grid.model()->flags(at(0, 1)) & Qt::ItemIsEditable);
}

TEST_F(GridTest, footerRowShowsTextsUnderTheirColumns) {
    QSignalSpy asked(&grid, &DBGrid::updateFooter);
    // Setting a text is enough to make the footer appear; the test does not call setFooterVisible.
    grid.setFooterText("QTY", "56.5");
    auto *footer = grid.findChild<QWidget *>("footer");
    ASSERT_TRUE(footer);
    EXPECT_TRUE(footer->isVisible());
    // QRect::bottom() is the last row of pixels inside the rectangle, so a footer that touches the
    // viewport starts one below it.
    EXPECT_EQ(footer->geometry().top(), grid.viewport()->geometry().bottom() + 1);
    EXPECT_EQ(grid.footerText("qty"), "56.5");
    // The footer cell shows text (dark pixels) in the QTY column and none under NAMA.
    const QImage img = footer->grab().toImage();
    // Section positions count from the viewport's left edge, while the image starts at the
    // footer's. Adding the viewport's x and subtracting the footer's converts one to the other.
    // The two-pixel inset keeps border lines from being taken for text.
    auto darkIn = [&](int col) {
        const int x0 =
            grid.horizontalHeader()->sectionViewportPosition(col) + grid.viewport()->x() - footer->x();
        for (int x = x0 + 2; x < x0 + grid.columnWidth(col) - 2; ++x)
            for (int y = 2; y < img.height() - 2; ++y)
                if (img.pixelColor(x, y).lightness() < 100) return true;
        return false;
    };
    EXPECT_TRUE(darkIn(2));
    EXPECT_FALSE(darkIn(1));
    model.removeRow(0);
    // The spy has listened since before setFooterText, so a count of 1 also shows that setting a
    // text does not ask for the footer.
    EXPECT_EQ(asked.count(), 1); // a delete asks for the footer again

    // Sums of two currencies take two lines: the footer grows to hold both and shrinks back.
    const int oneLine = footer->height();
    grid.setFooterText("QTY", "IDR 20.400.000\nUSD 3.500");
    EXPECT_GE(footer->height(), oneLine + grid.verticalHeader()->defaultSectionSize());
    // The viewport has to give up the height that the footer gains, or the footer would cover the
    // last rows.
    EXPECT_EQ(footer->geometry().top(), grid.viewport()->geometry().bottom() + 1);
    const QImage two = footer->grab().toImage();
    const int x0 = grid.horizontalHeader()->sectionViewportPosition(2) + grid.viewport()->x() - footer->x();
    // Looks for text in a band of pixel rows. Checking the upper and the lower half separately
    // proves that both lines are painted, not just that the footer grew.
    auto darkRows = [&](int from, int to) {
        for (int y = from; y < to; ++y)
            for (int x = x0 + 2; x < x0 + grid.columnWidth(2) - 2; ++x)
                if (two.pixelColor(x, y).lightness() < 100) return true;
        return false;
    };
    EXPECT_TRUE(darkRows(2, two.height() / 2));
    EXPECT_TRUE(darkRows(two.height() / 2, two.height() - 2));
    grid.clearFooter();
    EXPECT_EQ(footer->height(), oneLine);
}

TEST_F(GridTest, enterMovesToTheNextColumnAndEditsStay) {
    grid.setFocus();
    grid.setCurrentIndex(at(0, 2));
    QTest::keyClicks(&grid, "7"); // typing starts the editor
    // While typing, the editor has the focus, not the grid, so the key is sent to whichever widget
    // holds it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(model.item(0, 2)->text(), "7");
    EXPECT_EQ(grid.currentIndex().column(), 3);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter); // past the last column: the next row
    EXPECT_EQ(grid.currentIndex(), at(1, 0));
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Return); // in browse too
    // Column 1 is read-only, yet Return stops there: moving on does not skip columns that cannot
    // be edited.
    EXPECT_EQ(grid.currentIndex(), at(1, 1));
    // A read-only column does not take typing.
    grid.setCurrentIndex(at(1, 1));
    QTest::keyClicks(&grid, "x");
    EXPECT_EQ(model.item(1, 1)->text(), "Dua");
}

TEST_F(GridTest, insertAndDeleteKeys) {
    auto &d = sandbox.dialogs();
    grid.setFocus();
    grid.setCurrentIndex(at(1, 0));
    QTest::keyClick(&grid, Qt::Key_Insert);
    EXPECT_EQ(model.rowCount(), 5);
    // The blank row takes index 1 and pushes "02" to 2; the current row stays 1, which is now the
    // new record.
    EXPECT_EQ(model.item(2, 0)->text(), "02"); // new row before the current one
    EXPECT_EQ(grid.currentIndex().row(), 1);

    // The first Delete is refused and leaves five rows, the second is accepted. After the insert
    // row 3 holds "03", so its removal moves "04" up into that place.
    d.questionAnswers = {false, true};
    grid.setCurrentIndex(at(3, 0));
    QTest::keyClick(&grid, Qt::Key_Delete);
    EXPECT_EQ(model.rowCount(), 5);
    QTest::keyClick(&grid, Qt::Key_Delete);
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(d.messages(), QStringList({"Delete record?", "Delete record?"}));
    EXPECT_EQ(model.item(3, 0)->text(), "04");

    // A read-only grid: no insert, no delete, no question, no editing.
    grid.setReadOnly(true);
    QTest::keyClick(&grid, Qt::Key_Delete);
    QTest::keyClick(&grid, Qt::Key_Insert);
    EXPECT_EQ(model.rowCount(), 4);
    // Still the two questions from before, so the read-only grid refused both keys without asking.
    EXPECT_EQ(d.shown.size(), 2u);
    EXPECT_FALSE(grid.model()->flags(at(0, 0)) & Qt::ItemIsEditable);
}

TEST_F(GridTest, checkBoxColumn) {
    grid.setControlType({"FLAG;CheckBox;1;0"});
    // One click in the middle of the cell is enough to toggle it; no editor has to be opened
    // first.
    auto clickCell = [&](int row) {
        const QRect r = grid.visualRect(at(row, 3));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, r.center());
    };
    clickCell(1);
    EXPECT_EQ(model.item(1, 3)->text(), "1");
    clickCell(1);
    EXPECT_EQ(model.item(1, 3)->text(), "0");
    clickCell(2); // empty reads as unticked: the click ticks it
    EXPECT_EQ(model.item(2, 3)->text(), "1");
    grid.setColumnReadOnly("FLAG", true);
    // The cell holds "1", so a toggle would show as "0"; the read-only flag has to stop the click
    // itself, not only typing.
    clickCell(2);
    EXPECT_EQ(model.item(2, 3)->text(), "1");
}

TEST_F(GridTest, pickListShowsLabelsAndStoresValues) {
    // Each entry pairs a label with a stored value, split by a tab. The cell's "0" therefore opens
    // the list at NON BKP, and choosing BEBAS PAJAK writes "2" to the model.
    grid.setPickList("FLAG", {"BKP\t1", "NON BKP\t0", "BEBAS PAJAK\t2"}, true);
    grid.setFocus();
    grid.setCurrentIndex(at(1, 3));
    QTest::keyClick(&grid, Qt::Key_F2);
    // The cast gives null when F2 opened no combo box; the assertion then ends the test before the
    // pointer is used.
    auto *combo = qobject_cast<QComboBox *>(QApplication::focusWidget());
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->currentText(), "NON BKP");
    EXPECT_FALSE(combo->isEditable());
    combo->setCurrentText("BEBAS PAJAK");
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(model.item(1, 3)->text(), "2");
}

TEST_F(GridTest, layoutIsKeptPerUser) {
    const QStringList design = grid.selected();
    grid.setLayoutStorage("BarangFrmdbGrid1");
    // A width dragged in pixels is converted back to characters, so columnPixels(10) must come
    // back as exactly 10.
    grid.horizontalHeader()->resizeSection(0, grid.columnPixels(10));
    EXPECT_EQ(grid.gridColumns()[0].width, 10);
    grid.horizontalHeader()->moveSection(3, 0); // the user drags FLAG to the front
    QApplication::processEvents();
    // The drag becomes a new column order in the model instead of a moved section: field 0 is
    // FLAG, its cells come along, and the header's visual and logical order agree again.
    EXPECT_EQ(grid.fieldAt(0), "FLAG");
    EXPECT_EQ(at(1, 0).data().toString(), "0");
    EXPECT_EQ(grid.horizontalHeader()->logicalIndex(0), 0);
    grid.saveLayout();
    {
        DBGrid again;
        again.setSourceModel(&model);
        // Starts from the original design, where FLAG is last and KD 4 wide, so FLAG in front and
        // a width of 10 can only come from the stored layout.
        again.setSelected(design);
        again.setLayoutStorage("BarangFrmdbGrid1");
        EXPECT_EQ(again.fieldAt(0), "FLAG");
        EXPECT_EQ(again.gridColumns()[1].width, 10);
        EXPECT_EQ(again.columnWidth(1), grid.columnWidth(1));
        // Nothing calls saveLayout after this change. The "T" read for QTY below can only have
        // been written when this grid was destroyed at the end of the block.
        again.setColumnReadOnly("QTY", true);
    } // saved as it is destroyed
    QSettings raw(QSettings::UserScope, "QELMOR");
    EXPECT_EQ(raw.value("BarangFrmdbGrid1/QTY").toString(), "8;;Jumlah;;T");
    EXPECT_EQ(raw.value("BarangFrmdbGrid1/NAMA").toString(), "12;;Nama~Barang~Lengkap;;T;;B A R A N G");
}

TEST_F(GridTest, exportWritesEveryRowAndKeepsTheCurrentCell) {
    grid.setCurrentIndex(at(2, 1));
    const QString path = sandbox.path() + "/Daftar Barang.XLK";
    ASSERT_TRUE(grid.exportSylk(path));
    EXPECT_EQ(grid.currentIndex(), at(2, 1));
    // Sheet cells count from 1, row first. Row 1 holds the group band and row 2 the titles, with
    // "~" written as a space, so the four records fill rows 3 to 6.
    const SylkSheet s = SylkSheet::read(path);
    EXPECT_EQ(s.value(1, 1).toString(), "B A R A N G");
    EXPECT_EQ(s.value(2, 2).toString(), "Nama Barang Lengkap");
    EXPECT_EQ(s.rowCount(), 6);
    EXPECT_EQ(s.value(6, 2).toString(), "Empat");
    // The source text "10.50" is exported as a number and its two decimals come from the picture,
    // whereas the footer text in the next test stays text.
    EXPECT_DOUBLE_EQ(s.value(3, 3).toDouble(), 10.5);
    EXPECT_EQ(s.picture(3, 3), "#,##0.00");
    EXPECT_EQ(s.widths.at(2), 12);

    EXPECT_FALSE(grid.exportSylk(sandbox.path() + "/no/such/folder/x.XLK"));
}

TEST_F(GridTest, exportOptionsAddTitleNumbersBandsAndFooter) {
    grid.setFooterVisible(true);
    grid.setFooterText("QTY", "1.000"); // as shown: stays text, not the number 1
    // The title line pushes everything down a row and the record numbers push it right a column.
    // The band is then in row 2, the titles in row 3, the records in rows 4 to 7 and the footer in
    // row 8, with QTY in column 4.
    grid.setExportOptions({.title = true, .footer = true, .recordNumbers = true, .alternating = true});
    const QString path = sandbox.path() + "/Daftar Barang.XLK";
    ASSERT_TRUE(grid.exportSylk(path, "Daftar Barang"));
    const SylkSheet s = SylkSheet::read(path);
    EXPECT_EQ(s.value(1, 1).toString(), "Daftar Barang");
    EXPECT_EQ(s.value(2, 2).toString(), "B A R A N G");
    EXPECT_EQ(s.value(3, 1).toString(), "NO");
    EXPECT_EQ(s.value(3, 2).toString(), "Kode");
    EXPECT_EQ(s.value(4, 2).toString(), "01"); // a code stays quoted text
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        EXPECT_DOUBLE_EQ(s.value(4 + r, 1).toDouble(), r + 1);
        // Shading starts with the second record: r = 1 and r = 3 are shaded, which are sheet rows
        // 5 and 7.
        EXPECT_EQ(s.cells.at({4 + r, 3}).shaded, r % 2 == 1);
    }
    EXPECT_EQ(s.rowCount(), 8);
    EXPECT_EQ(s.value(8, 4).toString(), "1.000");
    // A column without a footer text gets no cell at all in the footer row, not an empty string.
    EXPECT_FALSE(s.value(8, 2).isValid());
}

TEST_F(GridTest, exportCommandTalksToTheUser) {
    auto &d = sandbox.dialogs();
    // One name per save dialog: an empty one means cancelled, the second lacks the extension and
    // gets ".XLK" added, and the third points to a folder that does not exist, so writing fails.
    d.fileNames = {"", sandbox.path() + "/Daftar Perkiraan", sandbox.path() + "/none/x.XLK"};
    EXPECT_FALSE(grid.exportWithDialog("Daftar &Perkiraan")); // cancelled: nothing more
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(d.shown[0].kind, "save");
    // The "&" that marks a menu shortcut is taken out of the caption before it is suggested as a
    // file name.
    EXPECT_EQ(d.shown[0].text, "Daftar Perkiraan.XLK");
    EXPECT_TRUE(grid.exportWithDialog("Daftar &Perkiraan"));
    EXPECT_TRUE(QFile::exists(sandbox.path() + "/Daftar Perkiraan.XLK"));
    EXPECT_FALSE(grid.exportWithDialog("Daftar &Perkiraan"));
    EXPECT_EQ(d.messages(), QStringList({"Simpan Sukses !", "Simpan Gagal !"}));

    model.removeRows(0, model.rowCount());
    // Clearing the record first makes the count below cover this call alone: the empty table is
    // noticed before a file name is asked for.
    d.shown.clear();
    EXPECT_FALSE(grid.exportWithDialog("Daftar &Perkiraan"));
    EXPECT_EQ(d.messages(), QStringList({"Tabel kosong !"}));
    EXPECT_EQ(d.shown.size(), 1u); // no save dialog
}

TEST_F(GridTest, expandButtonUnfoldsTheDetail) {
    auto *detail = new QWidget;
    detail->resize(200, 60);
    int expanded = 0;
    grid.setExpandButton("FLAG", detail, "Detail Order", [&] { ++expanded; });
    auto clickCell = [&](int row) {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(at(row, 3)).center());
    };
    clickCell(2);
    // The callback runs on unfolding only. The clicks on rows 2 and 0 each open the detail, while
    // the second click on row 2 and the Down key just fold it, so the total ends at 2.
    EXPECT_EQ(expanded, 1);
    EXPECT_TRUE(detail->isVisible());
    EXPECT_EQ(grid.currentIndex().row(), 2);
    EXPECT_EQ(detail->geometry().top(), grid.visualRect(at(3, 0)).top()); // under its row
    EXPECT_EQ(model.item(2, 3)->text(), "");                              // the button is no editor
    clickCell(2);
    EXPECT_FALSE(detail->isVisible());
    clickCell(0);
    EXPECT_TRUE(detail->isVisible());
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Down); // another row folds it
    EXPECT_FALSE(detail->isVisible());
    EXPECT_EQ(expanded, 2);
}

// A column designed for n characters shows n digits whole, in the grid's own font and style: the
// room the style leaves for text in the cell (its text margins, the column line) holds them unelided.
TEST_F(GridTest, aColumnOfNCharactersShowsNDigitsUnelided) {
    // Qt's styles inset item text by this metric plus one pixel on either side. Hence the room
    // below is the cell's width less two margins and one pixel for the column line.
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    for (const int n : {2, 4, 8, 10, 15, 24}) {
        SCOPED_TRACE(n);
        // The string has 26 digits, enough for the longest case of 24; for n = 4 it gives "1000".
        const QString digits = QString("10000123456789012345678901").left(n);
        model.setItem(0, 0, new QStandardItem(digits));
        grid.setSelected({QStringLiteral("KD\t%1\tKode\tF").arg(n), "NAMA\t12\tNama\tT"});
        EXPECT_EQ(at(0, 0).data().toString(), digits);
        const int room = grid.visualRect(at(0, 0)).width() - 2 * margin - 1;
        EXPECT_EQ(grid.fontMetrics().elidedText(digits, Qt::ElideRight, room), digits);
        EXPECT_GE(room, grid.fontMetrics().horizontalAdvance(digits));
        // A longer code still shows its first n characters before the ellipsis.
        const QString shown = grid.fontMetrics().elidedText(digits + "99", Qt::ElideRight, room);
        // For this to hold, the column needs room for the ellipsis beside its n digits, not merely
        // for the digits.
        EXPECT_TRUE(shown.startsWith(digits)) << shown.toStdString();
    }
}

// The "@" corner sits beside the titles, never over the first one: with or without frozen columns,
// and with the row indicator hidden (no corner then).
TEST_F(GridTest, cornerButtonLeavesTheFirstTitleWhole) {
    const struct {
        const char *name;
        int frozen;
        bool indicator;
    } cases[] = {{"plain", 0, true}, {"frozen", 2, true}, {"no indicator", 0, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        grid.setFrozenColumns(c.frozen);
        grid.verticalHeader()->setVisible(c.indicator);
        // Resizing to the current size sends no resize event, so the width goes one pixel up and
        // back to make the grid lay out its parts for the new settings.
        grid.resize(521, 260);
        grid.resize(520, 260);
        QApplication::processEvents();
        auto *frozen = grid.findChild<QTableView *>("frozenColumns");
        // With frozen columns the first title is painted by the frozen view's own header, so that
        // is the one to measure.
        QHeaderView *h = c.frozen > 0 ? frozen->horizontalHeader() : grid.horizontalHeader();
        const QRect title(h->mapTo(&grid, QPoint(h->sectionViewportPosition(0), 0)),
                          QSize(h->sectionSize(0), h->height()));
        // A hidden button keeps its last geometry, so an empty rectangle stands in for it; that
        // intersects nothing.
        const QRect corner = grid.cornerButton()->isVisible() ? grid.cornerButton()->geometry() : QRect();
        EXPECT_EQ(grid.cornerButton()->isVisible(), c.indicator);
        EXPECT_FALSE(title.intersects(corner)) << corner.right() << " over " << title.left();
        // The whole title "Kode" fits in what shows of its column.
        EXPECT_GE(title.width(), grid.fontMetrics().horizontalAdvance("Kode"));
    }
}

// A column narrower than a word of its title shows that word whole, its other words wrapping in the
// title row; the designed width stays in the column lines, and a layout stored that narrow loads so.
TEST_F(GridTest, aNarrowColumnShowsEveryWordOfItsTitle) {
    grid.setSelected({"KD\t1\tHAK MENU~Aprv2\tF\tHAK MENU", "NAMA\t1\tMENU\tF", "QTY\t8\tJumlah\tF",
                      "FLAG\t2\tBack Date\tF"});
    grid.setLayoutStorage("MenuFrmdbGrid1");
    QApplication::processEvents();
    // Checks each title in two steps: no single word may be wider than its section, and the whole
    // title, wrapped to that width, must fit the header's height. It takes the grid as an argument
    // because the reloaded one must pass too.
    const auto titlesShowWhole = [](DBGrid &g) {
        QHeaderView *h = g.horizontalHeader();
        const QFontMetrics fm = h->fontMetrics();
        for (int col = 0; col < g.model()->columnCount(); ++col) {
            const QString title = g.model()->headerData(col, Qt::Horizontal).toString().replace('~', '\n');
            SCOPED_TRACE(title.toStdString());
            const int room = h->sectionSize(col) - 4;
            // Splitting at white space also splits at the line breaks made from "~": "HAK
            // MENU~Aprv2" gives HAK, MENU and Aprv2.
            for (const QString &word : title.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
                EXPECT_LE(fm.horizontalAdvance(word), room) << word.toStdString();
            // The height of 10000 is just more than enough, so only the width decides where the
            // text wraps.
            const QRect text = fm.boundingRect(QRect(0, 0, room, 10000), Qt::AlignCenter | Qt::TextWordWrap, title);
            EXPECT_LE(text.width(), room);
            EXPECT_GE(h->height() - 2, text.height());
        }
    };
    titlesShowWhole(grid);
    EXPECT_EQ(grid.gridColumns()[0].width, 1);
    EXPECT_EQ(grid.gridColumns()[1].width, 1);
    // A title that fits leaves the designed width as it is.
    EXPECT_EQ(grid.columnWidth(2), grid.columnPixels(8));
    // The section is drawn wider than one character while the column line still says 1. Writing
    // the drawn width back would make the stored layout grow.
    EXPECT_GT(grid.columnWidth(0), grid.columnPixels(1));

    grid.saveLayout();
    QSettings raw(QSettings::UserScope, "QELMOR");
    EXPECT_EQ(raw.value("MenuFrmdbGrid1/KD").toString(), "1;;HAK MENU~Aprv2;;F;;HAK MENU");
    DBGrid again;
    again.setSourceModel(&model);
    // These widths of 4 differ from the stored 1 and 2 on purpose, so that a width of 1 after
    // loading shows the stored value was used and then widened again for display only.
    again.setSelected({"KD\t4\tHAK MENU~Aprv2\tF\tHAK MENU", "NAMA\t4\tMENU\tF", "QTY\t8\tJumlah\tF",
                       "FLAG\t4\tBack Date\tF"});
    again.setLayoutStorage("MenuFrmdbGrid1");
    again.resize(520, 260);
    again.show();
    QApplication::processEvents();
    EXPECT_EQ(again.gridColumns()[0].width, 1);
    EXPECT_EQ(again.columnWidth(0), grid.columnWidth(0));
    titlesShowWhole(again);
}

// The title row is as high as the tallest title needs, "~" breaks and words wrapped in a narrow
// column included, and at least the grid's title lines high.
TEST_F(GridTest, titleRowHoldsEveryLineOfTheTallestTitle) {
    const struct {
        const char *name;
        QStringList selected;
        int lines;
    } cases[] = {
        {"words wrapped in narrow columns", {"KD\t1\tHAK MENU~Aprv2\tF", "NAMA\t4\tHAK MENU~Back~Date\tF"}, 3},
        {"more breaks than title lines", {"NAMA\t12\tSatu~Dua~Tiga~Empat~Lima\tF"}, 2},
        {"short titles", {"KD\t4\tKode\tF", "QTY\t8\tJumlah\tF"}, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        grid.setSelected(c.selected);
        // Sets a lower limit, not a fixed height: the five-line title gets more than its 2 lines,
        // while the short titles still get 2 although they need one.
        grid.setTitleLines(c.lines);
        QApplication::processEvents();
        QHeaderView *h = grid.horizontalHeader();
        const QFontMetrics fm = h->fontMetrics();
        EXPECT_GE(h->height(), c.lines * fm.height());
        for (int col = 0; col < grid.model()->columnCount(); ++col) {
            const QString title = grid.model()->headerData(col, Qt::Horizontal).toString().replace('~', '\n');
            // Measures the title as wrapped in the section's actual width, which may exceed the
            // designed one, and leaves four pixels for the edges.
            const QRect text = fm.boundingRect(QRect(0, 0, h->sectionSize(col) - 4, 10000),
                                               Qt::AlignCenter | Qt::TextWordWrap, title);
            EXPECT_GE(h->height() - 2, text.height()) << title.toStdString();
        }
    }
}
