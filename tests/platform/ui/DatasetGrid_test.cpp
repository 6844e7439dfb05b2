/*
 * Drives a real grid with simulated keys and clicks over a dataset on the test server, then
 * compares what the grid shows, what the dataset holds and what the server stored. A typed cell
 * goes from its editor into the dataset, which enters Edit or Insert, and reaches the server when
 * the row is left; Escape and cancel() drop it before that. The fixture builds a fresh 3000-row
 * table, opens it in batches of 100 and shares one dataset, grid and dialog sandbox with the test
 * body. Tests of scrolling, notation and the byte comparison of exports build their own grid.
 */
#include "UiTest.h"

#include "platform/db/Dataset.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/GridRoles.h"
#include "platform/ui/Sylk.h"
#include "support/TestDb.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <QAbstractButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace kalvora::ui;
using kalvora::db::Dataset;
using kalvora::db::Field;

namespace {

// A list of items on the real server, shown in a grid the way a browse form shows it.
class DatasetGridTest : public kalvora::test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // Row g has a zero-padded code, so text order equals number order: g = 2 gives '000002',
        // 'Barang 2', 2001.00 and 1 Jan 2024 02:00. Later expectations are worked out from this
        // rule, so changing it breaks them.
        admin().execScript(R"(
            create table klv.t_item (kd_item varchar(6) primary key, nama_item varchar(30) not null,
                                     harga numeric(18,2), tgl_insert timestamp(0));
            insert into klv.t_item
              select lpad(g::text, 6, '0'), 'Barang ' || g, g * 1000.5, timestamp '2024-01-01' + g * interval '1 hour'
              from generate_series(1, 3000) g;
        )");
        ds = std::make_unique<Dataset>(&admin());
        ds->sql() << "select kd_item, nama_item, harga, tgl_insert from t_item order by kd_item";
        ds->setKeyFields({"KD_ITEM"});
        ds->addField(Field::data("KD_ITEM"));
        ds->addField(Field::data("NAMA_ITEM"));
        // The display format affects the grid only; the export test expects a different picture
        // for the same column.
        ds->addField(Field::data("HARGA", 0, {}, "#,#;(#,#);-"));
        ds->addField(Field::data("TGL_INSERT", 0, {}, "dd mmm yyyy"));
        ds->addField(Field::calculated("LABEL", kalvora::db::FieldType::Text, 20));
        // LABEL has no column in the query. It is computed from the row's key, so '000002' gives
        // '#000002'.
        ds->calcFields.add([](Dataset::CalcRow &r) {
            r.setValue("LABEL", "#" + r.value("KD_ITEM").toString());
        });
        ds->setBatchSize(100);
        grid.setDataSource(ds.get());
        // Each line holds field, width, title and a read-only flag, separated by tabs. KD_ITEM
        // carries T and so refuses typing later on; the tilde in a title comes out as a space in
        // the exported header.
        grid.setSelected({"KD_ITEM\t6\tKode\tT", "NAMA_ITEM\t20\tNama~Barang\tF", "HARGA\t10\tHarga\tF",
                          "TGL_INSERT\t11\tTanggal\tF", "LABEL\t8\tLabel\tT"});
        // Both models get a tester before the dataset opens, so the changes made by opening are
        // checked too.
        testers.push_back(std::make_unique<QAbstractItemModelTester>(grid.datasetModel()));
        testers.push_back(std::make_unique<QAbstractItemModelTester>(grid.model()));
        // A fatal failure here makes GoogleTest skip the test body, but TearDown still runs.
        ASSERT_TRUE(ds->open());
        grid.resize(600, 300);
        grid.show();
        grid.setFocus();
        // Lets the show and focus events arrive, since the tests send keys to whatever widget has
        // the focus.
        QApplication::processEvents();
    }
    void TearDown() override {
        // The order matters. The testers watch the grid's models and go first; the grid is a
        // member that outlives ds.reset(), so it must let go of the dataset before that is
        // destroyed; the base class finishes last because the dataset works on its session.
        testers.clear();
        grid.setDataSource(nullptr);
        ds.reset();
        DbTest::TearDown();
    }
    QModelIndex at(int row, int col) const { return grid.model()->index(row, col); }
    // Asks the server directly, so a value that is still only in the dataset or in an editor does
    // not show up here.
    QString stored(const QString &sql) { return admin().exec(sql).text(0, 0); }
    // The first key opens the cell editor, which takes the rest.
    void type(const QString &text) {
        // The text must not be empty, and its first character must exist in Latin-1 because it is
        // sent as a single char.
        QTest::keyClick(&grid, text[0].toLatin1());
        // The focus widget is looked up after the first key, because that key creates the editor
        // and moves the focus to it.
        QTest::keyClicks(QApplication::focusWidget(), text.mid(1));
    }

    // Declared first and therefore destroyed last, so the sandbox is still there while the grid
    // and dataset are being destroyed.
    kalvora::test::UiSandbox sandbox;
    std::unique_ptr<Dataset> ds;
    DBGrid grid;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
};

} // namespace

TEST_F(DatasetGridTest, opensOnTheFirstBatchAndFetchesWhileScrolling) {
    // A grid of its own, without the model testers (they fetch to check).
    Dataset list(&admin());
    list.sql() << "select * from t_item order by kd_item";
    list.setBatchSize(100);
    // Declared after the list, so it is destroyed before the dataset it points to.
    DBGrid plain;
    plain.setDataSource(&list);
    plain.setSelected({"KD_ITEM\t6\tKode\tF", "NAMA_ITEM\t20\tNama\tF"});
    plain.resize(400, 300);
    plain.show();
    ASSERT_TRUE(list.open());
    QApplication::processEvents();
    // Showing the grid must not pull in more than the first batch, and the model must still report
    // that there is more to fetch.
    EXPECT_EQ(list.rowCount(), 100);
    EXPECT_EQ(plain.model()->rowCount(), 100);
    EXPECT_TRUE(plain.model()->canFetchMore({}));
    // Three jumps to the end have to bring in the other 2900 rows. With one batch of 100 per jump
    // the count would stop at 400, so a jump has to load more than one batch.
    for (int i = 0; i < 3; ++i) {
        plain.verticalScrollBar()->setValue(plain.verticalScrollBar()->maximum());
        QApplication::processEvents();
    }
    EXPECT_EQ(plain.model()->rowCount(), 3000);
    EXPECT_EQ(plain.model()->index(2999, 1).data().toString(), "Barang 3000");

    // Cells shown as the fields' formats say, numbers to the right, dates with month names.
    EXPECT_EQ(at(1, 2).data().toString(), "2.001");
    // Row index 1 is g = 2, stamped 02:00 on 1 January; the field's format leaves the time out.
    EXPECT_EQ(at(1, 3).data().toString(), "01 Jan 2024");
    EXPECT_EQ(at(1, 4).data().toString(), "#000002");
    // The role returns combined flags, so the horizontal bit is tested by itself and a vertical
    // alignment may be set beside it.
    EXPECT_TRUE(at(1, 2).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
    // Column 4 is LABEL, which is calculated and does not count as a data field.
    EXPECT_FALSE(grid.model()->headerData(4, Qt::Horizontal, IsDataFieldRole).toBool());
}

TEST_F(DatasetGridTest, gridAndQueryShareTheCurrentRow) {
    // First direction: moving the dataset moves the grid. Code 000005 is the fifth row, index 4.
    ASSERT_TRUE(ds->locate("KD_ITEM", "000005"));
    EXPECT_EQ(grid.currentIndex().row(), 4);
    int scrolled = 0;
    // Added after locate(), so that the counter sees just the move caused by the click.
    ds->afterScroll.add([&](kalvora::db::Query &) { ++scrolled; });
    const QRect r = grid.visualRect(at(2, 1));
    // Second direction: a click moves the dataset. visualRect() gives viewport coordinates, so the
    // click goes to the viewport and not to the grid itself.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(ds->currentRow(), 2);
    EXPECT_EQ(ds->value("KD_ITEM").toString(), "000003");
    // Exactly one scroll per click; a second would mean that grid and dataset echo each other's
    // move.
    EXPECT_EQ(scrolled, 1);
}

TEST_F(DatasetGridTest, cellEditsArePostedWhenTheRowIsLeft) {
    QSignalSpy footer(&grid, &DBGrid::updateFooter);
    grid.setCurrentIndex(at(0, 2));
    type("99,5"); // the workstation's notation: Indonesian decimal comma
    // Return writes the cell into the dataset and opens the editor of the next column. The row
    // stays in Edit and nothing has been posted yet.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(ds->state(), Dataset::State::Edit);
    EXPECT_EQ(grid.currentIndex().column(), 3);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); // leave the next cell's editor
    // Leaving the row is what posts it, which brings the state back to Browse.
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(ds->state(), Dataset::State::Browse);
    EXPECT_EQ(stored("select harga from t_item where kd_item = '000001'"), "99.50");
    EXPECT_GE(footer.count(), 1);                 // a post asks for the footer again
    EXPECT_EQ(at(0, 2).data().toString(), "100"); // 99.5 shown "#,#": rounded half away from zero
    // A dot groups thousands here; text that is no number is refused, never stored as something else.
    grid.setCurrentIndex(at(1, 2));
    // Read with a decimal dot this would be stored as 12.50, so the expected 12500.00 proves the
    // dot was taken as a grouping mark.
    type("12.500");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(stored("select harga from t_item where kd_item = '000002'"), "12500.00");
    grid.setCurrentIndex(at(2, 2));
    type("12x");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Comparing the whole list also shows that the two valid entries before this one raised no
    // message.
    EXPECT_EQ(sandbox.dialogs().messages(), QStringList({"Maaf, '12x' bukan angka !"}));
    QTest::keyClick(&grid, Qt::Key_Escape);
    EXPECT_EQ(stored("select harga from t_item where kd_item = '000003'"), "3001.50");
    // Read-only columns and calculated fields do not take typing.
    grid.setCurrentIndex(at(3, 0));
    QTest::keyClicks(&grid, "X");
    // Typing in a column marked T must not even start an edit.
    EXPECT_EQ(ds->state(), Dataset::State::Browse);
    EXPECT_FALSE(grid.model()->flags(at(3, 4)) & Qt::ItemIsEditable);
}

TEST_F(DatasetGridTest, insertKeyEscapeAndDeleteKey) {
    QSignalSpy footer(&grid, &DBGrid::updateFooter);
    grid.setCurrentIndex(at(1, 1));
    QTest::keyClick(&grid, Qt::Key_Insert);
    EXPECT_EQ(ds->state(), Dataset::State::Insert);
    // The new row takes the current position and pushes 000002 down; Escape removes it, so index 1
    // is 000002 again.
    EXPECT_EQ(ds->currentRow(), 1);
    EXPECT_EQ(at(1, 1).data().toString(), "");
    QTest::keyClick(&grid, Qt::Key_Escape);
    EXPECT_EQ(ds->state(), Dataset::State::Browse);
    EXPECT_EQ(at(1, 0).data().toString(), "000002");

    auto &d = sandbox.dialogs();
    // The scripted reply to the one question the Delete key will ask.
    d.questionAnswers = {true};
    QTest::keyClick(&grid, Qt::Key_Delete);
    EXPECT_EQ(d.messages(), QStringList({"Delete record?"}));
    EXPECT_EQ(stored("select count(*) from t_item where kd_item = '000002'"), "0");
    // The next row moves up into the place of the deleted one.
    EXPECT_EQ(at(1, 0).data().toString(), "000003");
    EXPECT_GE(footer.count(), 1);
}

// The real question box of the Delete key: the grid's own text, the buttons in the house
// language; "Tidak" keeps the row, "Ya" deletes it.
TEST_F(DatasetGridTest, deleteKeyAsksWithYaAndTidak) {
    // Takes the scripted handler out so that real message boxes appear, and keeps it so it can be
    // put back below.
    auto scripted = Dialogs::setHandler(nullptr);
    struct Seen {
        QString text;
        QStringList buttons;
    };
    std::vector<Seen> seen;
    // Must be called before the key is sent: the box runs its own event loop and keyClick() does
    // not return until it closes. The zero timer fires inside that loop, when the box is the
    // active modal widget.
    auto answer = [&](const QString &button) {
        // The button text is captured by value because the timer runs after answer() has returned.
        QTimer::singleShot(0, [&, button] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            Seen s{box->text(), {}};
            QAbstractButton *chosen = nullptr;
            for (QAbstractButton *b : box->buttons()) {
                s.buttons << b->text();
                if (b->text() == button) chosen = b;
            }
            // Recorded before the button is checked, so the texts seen are kept even if the wanted
            // button is missing.
            seen.push_back(s);
            ASSERT_NE(chosen, nullptr);
            chosen->click();
        });
    };
    grid.setCurrentIndex(at(1, 1));
    answer("&Tidak");
    QTest::keyClick(&grid, Qt::Key_Delete);
    answer("&Ya");
    QTest::keyClick(&grid, Qt::Key_Delete);
    Dialogs::setHandler(std::move(scripted));

    ASSERT_EQ(seen.size(), 2u);
    for (const Seen &s : seen) {
        EXPECT_EQ(s.text, "Delete record?");
        EXPECT_EQ(s.buttons.size(), 2);
        EXPECT_TRUE(s.buttons.contains("&Ya") && s.buttons.contains("&Tidak")) << s.buttons.join(",").toStdString();
    }
    // One of the two asked deleted.
    EXPECT_EQ(stored("select count(*) from t_item where kd_item = '000002'"), "0");
    // 3000 rows less one: the refused question removed nothing, and the accepted one removed a
    // single row.
    EXPECT_EQ(stored("select count(*) from t_item"), "2999");
}

TEST_F(DatasetGridTest, refusalsAreShownOnceAndKeepTheGridUsable) {
    // The handler tells the user itself and then throws Abort to stop the insert. Abort adds no
    // message of its own, so one entry is expected.
    ds->beforeInsert.add([](Dataset &) {
        Dialogs::info("Maaf, anda tidak berhak TAMBAH data !");
        throw kalvora::db::Abort{};
    });
    grid.setCurrentIndex(at(0, 1));
    QTest::keyClick(&grid, Qt::Key_Insert);
    EXPECT_EQ(ds->state(), Dataset::State::Browse);
    EXPECT_EQ(sandbox.dialogs().messages(), QStringList({"Maaf, anda tidak berhak TAMBAH data !"}));

    // A server refusal at post (NOT NULL) is shown once; the edit stays on its row.
    grid.setCurrentIndex(at(0, 1));
    QTest::keyClick(&grid, Qt::Key_F2);
    auto *editor = QApplication::focusWidget();
    // Select all and Delete empty the name. PostgreSQL accepts an empty string in a NOT NULL
    // column, so the refusal depends on the cleared cell being sent as null.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // Trying to leave the row triggers the post that the server refuses.
    QTest::keyClick(&grid, Qt::Key_Down);
    // Gives a repeated message from queued events the chance to appear before the count, which
    // expects one from the insert and one from the post.
    QApplication::processEvents();
    EXPECT_EQ(sandbox.dialogs().messages().size(), 2);
    EXPECT_EQ(ds->state(), Dataset::State::Edit);
    EXPECT_EQ(grid.currentIndex().row(), 0);
    EXPECT_EQ(stored("select nama_item from t_item where kd_item = '000001'"), "Barang 1");
}

TEST_F(DatasetGridTest, exportHasEveryRowOfTheList) {
    grid.setCurrentIndex(at(7, 1));
    const QString path = sandbox.path() + "/items.XLK";
    // The export has to cover the whole list and still leave the current row and cell where the
    // user had them.
    ASSERT_TRUE(grid.exportSylk(path));
    EXPECT_EQ(ds->currentRow(), 7);
    EXPECT_EQ(grid.currentIndex(), at(7, 1));
    const SylkSheet s = SylkSheet::read(path);
    // 3000 records and the header line. Sheet rows and columns count from 1, so record n is on row
    // n + 1.
    EXPECT_EQ(s.rowCount(), 3001);
    EXPECT_EQ(s.value(1, 2).toString(), "Nama Barang");
    EXPECT_EQ(s.value(3001, 1).toString(), "003000");
    // 3000 * 1000.5 = 3001500, written as the full number and not as the rounded text of the cell.
    EXPECT_DOUBLE_EQ(s.value(3001, 3).toDouble(), 3001500);
    EXPECT_EQ(s.picture(3001, 3), "#,##0.00");
    // Dates are day numbers with the time as a fraction, so 01:00 adds 1/24. The picture shows the
    // time although the grid's format hides it.
    EXPECT_NEAR(s.value(2, 4).toDouble(), 45292 + 1 / 24.0, 1e-7); // 1 Jan 2024 01:00
    EXPECT_EQ(s.picture(2, 4), "dd/mm/yyyy\\ hh:mm");
}

TEST_F(DatasetGridTest, cancelDropsWhatACellEditorHolds) {
    // A new row, or a row already in edit, with an editor still open on typed text; then the user's
    // Esc (the first closes the editor, the second cancels) or a form's cancel().
    const struct {
        const char *name;
        bool newRow, byForm;
    } cases[] = {{"new row, Esc", true, false},
                 {"new row, form cancels", true, true},
                 {"edited row, Esc", false, false},
                 {"edited row, form cancels", false, true}};
    // Taken once before the loop. Each case works on the same row, so it must leave the data as it
    // found it for the next one to pass.
    const int rows = grid.model()->rowCount();
    const QStringList shown{at(1, 1).data().toString(), at(1, 2).data().toString()};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        grid.setCurrentIndex(at(1, 1));
        if (c.newRow) {
            QTest::keyClick(&grid, Qt::Key_Insert);
            ASSERT_EQ(ds->state(), Dataset::State::Insert);
            // Moves from the name to the price within the same new row, which keeps the insert
            // open.
            grid.setCurrentIndex(at(1, 2));
            type("77");
        } else {
            type("Baru");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // on to the next cell's editor
            ASSERT_EQ(ds->state(), Dataset::State::Edit);
            QTest::keyClicks(QApplication::focusWidget(), "77");
        }
        // Guards the test itself: without an open editor on the price cell the cancel would have
        // nothing to drop.
        ASSERT_NE(grid.indexWidget(at(1, 2)), nullptr);
        if (c.byForm) {
            ds->cancel();
        } else {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            // The focus widget is looked up again, because the first Escape closed the editor that
            // had the focus.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }
        QApplication::processEvents();
        EXPECT_EQ(ds->state(), Dataset::State::Browse);
        EXPECT_EQ(grid.indexWidget(grid.currentIndex()), nullptr);
        EXPECT_EQ(grid.model()->rowCount(), rows);
        EXPECT_EQ(at(1, 0).data().toString(), "000002");
        EXPECT_EQ(QStringList({at(1, 1).data().toString(), at(1, 2).data().toString()}), shown);
        // Leaving the row writes nothing either.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        EXPECT_EQ(ds->state(), Dataset::State::Browse);
        // The sum is 1000.5 * (3000 * 3001 / 2) = 4503750750, so a stray 77 in any row would
        // change it.
        EXPECT_EQ(stored("select count(*) || ' ' || sum(harga) from t_item"), "3000 4503750750.00");
        EXPECT_EQ(stored("select nama_item || ' ' || harga from t_item where kd_item = '000002'"),
                  "Barang 2 2001.00");
        EXPECT_EQ(sandbox.dialogs().messages(), QStringList());
    }
}

// Money and quantity columns without a format of their own, and dates, as a grid cell shows them
// on workstations of two notations: separators follow the workstation, month names are Indonesian.
TEST_F(DatasetGridTest, eachTypeShowsInTheWorkstationsNotation) {
    // The four amounts are all plain numeric and hold whole numbers, yet are expected with two
    // decimals, with grouping only or as bare digits. The column type alone cannot decide how they
    // are shown.
    admin().execScript(R"(
        create table klv.t_fmt (kd varchar(2) primary key, harga numeric, qty numeric, kurs numeric,
                                no_reg_os numeric, tgl timestamp(0), tgl_insert timestamp(0));
        insert into klv.t_fmt values ('01', 22440000, 1240, 15500, 2612000001, '2026-12-03', '2026-12-16 09:05');
    )");
    const QStringList fields{"HARGA", "QTY", "KURS", "NO_REG_OS", "TGL", "TGL_INSERT"};
    const struct {
        QLocale locale;
        QStringList shown;
    } cases[] = {
        {QLocale(QLocale::Indonesian, QLocale::Indonesia),
         {"22.440.000,00", "1.240", "15.500,00", "2612000001", "03 Des 2026", "16 Des 2026 09:05"}},
        {QLocale(QLocale::English, QLocale::UnitedStates),
         {"22,440,000.00", "1,240", "15,500.00", "2612000001", "03 Des 2026", "16 Des 2026 09:05"}},
    };
    // A default-constructed QLocale copies the current default, which is process-wide and must be
    // restored for the tests that follow.
    const QLocale before;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        // Set before the dataset and grid are created, so both are built under the notation being
        // tested.
        QLocale::setDefault(c.locale);
        Dataset ds(&admin());
        ds.sql() << "select * from t_fmt";
        ds.setKeyFields({"KD"});
        DBGrid cells;
        cells.setDataSource(&ds);
        QStringList lines;
        for (const QString &f : fields) lines << f + "\t16\t" + f + "\tF";
        cells.setSelected(lines);
        ASSERT_TRUE(ds.open());
        cells.show();
        QStringList shown;
        for (int col = 0; col < fields.size(); ++col) shown << cells.model()->index(0, col).data().toString();
        EXPECT_EQ(shown, c.shown);
        cells.setDataSource(nullptr);
    }
    QLocale::setDefault(before);
}

// The export writes a fetched cell from the text the server sent; the sheet must be byte for byte
// the one the model's values write, for every type and for the text that needs converting.
TEST_F(DatasetGridTest, exportWritesTheSheetTheValuesWrite) {
    // The rows gather values that are easy to write wrongly: the separator inside text, line
    // breaks, characters outside Latin-1, text that looks like a number, empty text beside null,
    // NaN and infinity, the limits of bigint, amounts too long for a double, very old dates,
    // fractions of a second and times with a zone.
    admin().execScript(R"(
        create table klv.t_mix (id int primary key, nama varchar(30), harga numeric(18,2), nilai numeric,
                                kurs float8, qty bigint, tgl timestamp(3), tgl_tz timestamptz, tgl_d date,
                                aktif boolean);
        insert into klv.t_mix values
          (1, 'biasa', 1234.50, 1e-10, 1.5, 7, '2024-01-05 13:45:10.5', '2024-01-05 13:45:10+07',
           '2024-02-29', true),
          (2, 'titik;koma', -0.50, 'NaN', 1e20, -42, '1899-12-30 00:00:00', '1999-12-31 23:59:59.999+00',
           '1900-01-01', false),
          (3, E'baris\nbaru\r', 0, -0.0, 'NaN', 0, '2024-06-30 23:59:59.999', 'infinity', '0001-01-01', null),
          (4, 'café €', 9999999999999999.99, 123456789012345678901234567890.123456789, -2.25,
           9223372036854775807, '1850-03-01 06:00:00.12', null, 'infinity', true),
          (5, '', null, 1e40, null, null, '2024-01-05 00:00:00.1', '2024-01-05 00:00:00.1', null, null),
          (6, null, -12345678.90, -0.001, 0.1, -9223372036854775808, 'infinity', '1970-01-01 00:00:00+00',
           '9999-12-31', false),
          (7, '0010', 0.01, 12, 3, 1000000000000000000, '2000-02-29 12:00:00', '2000-02-29 06:00:00+07',
           '2000-02-29', true);
    )");
    Dataset mix(&admin());
    mix.sql() << "select * from t_mix order by id";
    mix.setKeyFields({"ID"});
    DBGrid cells;
    cells.setDataSource(&mix);
    QStringList lines;
    for (const char *f : {"ID", "NAMA", "HARGA", "NILAI", "KURS", "QTY", "TGL", "TGL_TZ", "TGL_D", "AKTIF"})
        lines << QString(f) + "\t12\t" + f + "\tF";
    cells.setSelected(lines);
    ASSERT_TRUE(mix.open());
    // A row saved since it was read holds typed values, not the server's text.
    mix.setCurrentRow(0);
    ASSERT_TRUE(mix.edit());
    // The new text has a semicolon too, so the path for typed values also has to escape it.
    ASSERT_TRUE(mix.setValue("NAMA", "diubah; sekali"));
    ASSERT_TRUE(mix.post());
    const struct {
        const char *name;
        DBGrid::ExportOptions options;
    } cases[] = {{"plain", {}}, {"numbered, shaded, titled", {.title = true, .recordNumbers = true, .alternating = true}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        cells.setExportOptions(c.options);
        const QString path = sandbox.path() + "/mix.XLK";
        ASSERT_TRUE(cells.exportSylk(path, "Daftar Campur"));
        QFile written(path);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));

        // The reference sheet: the same writer is fed by hand from the model's values, bypassing
        // the grid's export.
        QByteArray expected;
        {
            QBuffer out(&expected);
            out.open(QIODevice::WriteOnly);
            QAbstractItemModel *m = cells.model();
            std::vector<SylkWriter::Column> cols;
            // The record number is an extra first column, which shifts the others one to the
            // right.
            if (c.options.recordNumbers) cols.push_back({"NO", {}, 5, CellKind::Integer});
            for (int col = 0; col < m->columnCount(); ++col)
                cols.push_back({cells.gridColumns()[size_t(col)].title, {}, cells.gridColumns()[size_t(col)].width,
                                CellKind(m->headerData(col, Qt::Horizontal, CellKindRole).toInt())});
            // exportSylk() is given the title in both cases, but it may appear only when the
            // option is on.
            SylkWriter sheet(out, cols, {.title = c.options.title ? "Daftar Campur" : "", .alternating = c.options.alternating});
            for (int r = 0; r < m->rowCount(); ++r) {
                QVariantList row;
                if (c.options.recordNumbers) row << r + 1;
                for (int col = 0; col < m->columnCount(); ++col) {
                    const QVariant v = m->index(r, col).data(ValueRole);
                    // Uses the typed value where the model has one and falls back to the edit
                    // value otherwise.
                    row << (v.isValid() ? v : m->index(r, col).data(Qt::EditRole));
                }
                sheet.writeRow(row);
            }
            ASSERT_TRUE(sheet.finish());
        }
        const QByteArray got = written.readAll();
        // fromLatin1() turns each byte into one character, so this is still a byte comparison but
        // a failure prints as readable text.
        EXPECT_EQ(QString::fromLatin1(got), QString::fromLatin1(expected));
        // A semicolon inside text is doubled. Record 2 is on row 3, column 2 in the plain sheet;
        // the title line and the number column move it to row 4, column 3.
        EXPECT_TRUE(got.contains("C;Y3;X2;K\"titik;;koma\"") || got.contains("C;Y4;X3;K\"titik;;koma\""));
    }
    cells.setDataSource(nullptr);
}
