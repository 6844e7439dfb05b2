// The browse-form template through a small form of its own: filter dialog and builder, title-click
// sort, counter and sums.
#include "BrowseFixture.h"

#include "platform/ui/DBNavigator.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>

namespace kalvora::test {
namespace {

// Sets the type on a plain data field, because the filter sorts columns by type: DateTime columns
// are offered for the period, the others for the text search.
db::Field typed(const char *name, db::FieldType type, const char *format = "") {
    db::Field f = db::Field::data(name, 0, {}, format);
    f.type = type;
    return f;
}

// A list whose base already filters, with four date columns, a calculated column and a sum.
class TUjiFrm : public app::TBrowseFrm {
public:
    // The unnamed namespace keeps this class apart from the TUjiFrm of DocumentFixture.h, which
    // has the same name in kalvora::test. The second page lists NAMA before KODE and has no
    // condition of its own, so a mix-up between the pages shows in both its columns and its row
    // count.
    TUjiFrm()
        : TBrowseFrm("UjiFrm", {{
                                   .caption = "Daftar &Uji",
                                   .sql = "select * from uji_list where kode <> 'X'\n",
                                   .fields = {db::Field::data("KODE", 10), db::Field::data("NAMA", 50),
                                              typed("NILAI", db::FieldType::Number, "#,#"),
                                              db::Field::calculated("CALC", db::FieldType::Text, 10),
                                              typed("TGL_A", db::FieldType::DateTime), typed("TGL_B", db::FieldType::DateTime),
                                              typed("TGL_C", db::FieldType::DateTime), typed("TGL_D", db::FieldType::DateTime)},
                                   .selected = {"KODE\t5\tKode\tF", "NAMA\t20\tNama\tT", "NILAI\t8\tNilai\tF",
                                                "CALC\t5\tHitung\tT", "TGL_A\t10\tA\tF", "TGL_B\t10\tB\tF",
                                                "TGL_C\t10\tC\tF", "TGL_D\t10\tD\tF"},
                                   .sums = {"NILAI"},
                               },
                               {
                                   .caption = "Daftar &Kedua",
                                   .sql = "select kode, nama from uji_list\n",
                                   .fields = {},
                                   .selected = {"NAMA\t20\tNama\tF", "KODE\t5\tKode\tF"},
                               }}) {
        // CALC is no column of the table; it is filled in for each row on the client, "*A1" for
        // KODE "A1". The server can therefore neither search nor sort by it.
        qB1->calcFields.add([](db::Query::CalcRow &r) { r.setValue("CALC", "*" + r.value("KODE").toString()); });
    }
};

// A form that adds to the template's refresh and has an export of its own, for a user who may export.
class TUjiHookFrm : public TUjiFrm {
public:
    // The toolbar test needs tbExport enabled, which it asserts before clicking.
    TUjiHookFrm() { CanExport = true; }
    // Handlers in the order they ran, each noted before the template's part is called.
    QStringList calls;
    void tbRefreshClick() override {
        calls << "refresh";
        TBrowseFrm::tbRefreshClick();
    }
    // Does not call the template, so this replaces the export, while the refresh and title
    // handlers add to theirs.
    void tbExportClick() override { calls << "export"; }
    // Notes the page index with the field, so "title 1 KODE" is a click on the second page's grid.
    void dbGrid1TitleButtonClick(ui::DBGrid *sender, const QString &field) override {
        calls << "title " + QString::number(pageOf(sender)) + " " + field;
        TBrowseFrm::dbGrid1TitleButtonClick(sender, field);
    }
};

class TemplateTest : public BrowseTest {
protected:
    // The table must exist before the form is made and shown over it. A test calls this once,
    // because a second call would create the same table again.
    template <class Form = TUjiFrm> Form *openUji() {
        // The dates lie at the edges of February 2016: A4 is one second before it and A2 in its
        // last second. X falls inside the month but is shut out by the first page's own condition,
        // so it would appear if a filter dropped that condition.
        admin().execScript("create table uji_list (kode varchar(10), nama varchar(50), nilai numeric, tgl_a timestamp(0),"
                     " tgl_b timestamp(0), tgl_c timestamp(0), tgl_d timestamp(0));"
                     "grant select on uji_list to public;"
                     "insert into uji_list (kode, nama, nilai, tgl_a) values"
                     " ('A3', 'O''Neil', 3, '2016-03-01 00:00:00'), ('A1', 'Anton', 125, '2016-02-01 00:00:00'),"
                     " ('A4', 'abc 10%', 7, '2016-01-31 23:59:59'), ('A2', 'Budi', 10, '2016-02-29 23:59:59'),"
                     " ('X', 'Anton', 1, '2016-02-10 00:00:00')");
        const QString user = newUser();
        grant(user, {{"PO1", All}});
        start(user);
        auto *form = new Form;
        // The MDI subwindow takes the form over, so the tests use the bare pointer and do not
        // delete it.
        mf->ClientArea->addSubWindow(form)->show();
        return form;
    }
};

TEST_F(TemplateTest, FilterBuilderCases) {
    TUjiFrm *f = openUji();
    // Before the first filter the rows stand as they were inserted; the order by KODE comes with
    // the filter.
    EXPECT_EQ(column(f->dbGrid1, "KODE"), QStringList({"A3", "A1", "A4", "A2"}));
    EXPECT_EQ(f->QFields, QStringList({"SEMUA KOLOM", "KODE", "NAMA", "NILAI", "CALC"}));
    EXPECT_EQ(f->QFields2, QStringList({"NONE", "TGL_A", "TGL_B", "TGL_C"}));  // the fourth is not offered
    // The page's statement is wrapped as a subquery, so the filter's conditions are added to its
    // own where. The blank line comes from the newline that ends the statement, followed by the
    // wrapper's.
    const QString base = "select * from (\nselect * from uji_list where kode <> 'X'\n\n) q";
    const struct Case {
        const char *name;
        // date and column are positions in QFields2 and QFields: date 1 is TGL_A, column 0
        // searches all the offered columns and column 2 is NAMA.
        int date;
        const char *text;
        int column;
        const char *op;
        QStringList rows;
        // footer is the sum of NILAI over the listed rows and counter their number. Unfiltered
        // that is 3 + 125 + 7 + 10 = 145 in 4 rows; February leaves A1 and A2 with 125 + 10 = 135.
        // An empty sql skips the check of the statement.
        QString subTitle, footer, counter, sql;
    } cases[] = {
        {"nothing", 0, "", 0, "LIKE", {"A1", "A2", "A3", "A4"}, "", "145", "4", base + " order by \"kode\""},
        {"date only", 1, "", 0, "LIKE", {"A1", "A2"}, " TGL_A = 01 FEB 2016 s/d 29 FEB 2016", "135", "2",
         base + " where (\"tgl_a\">=:ptgl_awal) and (\"tgl_a\"<=:ptgl_akhir) order by \"kode\""},
        {"one column", 0, "nt", 2, "LIKE", {"A1"}, "", "125", "1",
         base + " where (cast(\"nama\" as text) like :pcari) order by \"kode\""},
        {"every column, numbers as text", 0, "10", 0, "LIKE", {"A2", "A4"}, "", "17", "2",
         base + " where (cast(\"kode\" as text) like :pcari or cast(\"nama\" as text) like :pcari or"
                " cast(\"nilai\" as text) like :pcari) order by \"kode\""},
        {"equal, one column", 0, "Budi", 2, "=", {"A2"}, "", "10", "1", base + " where (\"nama\"=:pcari1) order by \"kode\""},
        {"equal, every column", 0, "10", 0, "=", {"A2"}, "", "10", "1",
         base + " where (\"kode\"=:pcari1 or \"nama\"=:pcari2 or \"nilai\"=:pcari3) order by \"kode\""},
        {"a quote is matched literally", 0, "O'N", 2, "LIKE", {"A3"}, "", "3", "1", {}},
        {"a percent sign is a wildcard", 0, "b%0", 2, "LIKE", {"A4"}, "", "7", "1", {}},
        {"date and text", 1, "10", 0, "LIKE", {"A2"}, " TGL_A = 01 FEB 2016 s/d 29 FEB 2016", "10", "1",
         base + " where (\"tgl_a\">=:ptgl_awal and \"tgl_a\"<=:ptgl_akhir) and (cast(\"kode\" as text) like :pcari or"
                " cast(\"nama\" as text) like :pcari or cast(\"nilai\" as text) like :pcari) order by \"kode\""},
    };
    // The cases share one form, so each must replace what the last one left. "10" under LIKE finds
    // A2 by its NILAI and A4 by its name "abc 10%", summing to 17; under "=" no name matches and
    // only A2 remains.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        filter(f, [&c](app::TFilterFrm &d) {
            d.setDateIndex(c.date);
            d.VTglAwal->setDate(QDate(2016, 2, 1));  // the end date follows to the month's last day
            d.dbcField->setCurrentIndex(c.column);
            // The button toggles between the two operands and keeps the previous case's choice, so
            // it is clicked only when it shows the other one.
            if (d.vOperand->text() != c.op) QTest::mouseClick(d.vOperand, Qt::LeftButton);
            d.ECari->setText(c.text);
        });
        EXPECT_EQ(column(f->dbGrid1, "KODE"), c.rows);
        EXPECT_EQ(f->pTop1->text(), c.subTitle);
        EXPECT_EQ(f->dbGrid1->footerText("NILAI"), c.footer);
        EXPECT_EQ(f->pLeft2->text(), c.counter);
        if (!c.sql.isEmpty()) {
            EXPECT_EQ(app::FilterFrm().Memo1->toPlainText(), c.sql);
        }
        EXPECT_EQ(f->dbGrid1->groupFieldName(), "KODE");
    }
    // The form remembers its settings for the next filter.
    filter(f, [](app::TFilterFrm &d) {
        // These values are those of the last case, "date and text".
        EXPECT_EQ(d.vOperand->text(), "LIKE");
        EXPECT_EQ(d.ECari->text(), "10");
        EXPECT_EQ(d.dateIndex(), 1);
        EXPECT_EQ(d.height(), 133);  // four radio buttons
        d.ECari->clear();
        d.setDateIndex(0);
    });
    EXPECT_EQ(f->pTop1->text(), "");
}

TEST_F(TemplateTest, ServerErrorWhileFilteringLeavesTheListClosed) {
    TUjiFrm *f = openUji();
    dialogs->shown.clear();
    filter(f, [](app::TFilterFrm &d) {
        // "=" compares each column in its own type, so "abc" fails against NILAI. LIKE casts the
        // columns to text and would simply find the row "abc 10%".
        if (d.vOperand->text() == "LIKE") QTest::mouseClick(d.vOperand, Qt::LeftButton);
        d.ECari->setText("abc");  // not a number, compared with NILAI
    });
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_TRUE(dialogs->shown[0].text.contains("numeric")) << dialogs->shown[0].text.toStdString();
    // The page keeps the condition that failed although its list is closed, so a stored SavedWhere
    // does not mean that the list is open.
    EXPECT_FALSE(f->qB1->isOpen());
    EXPECT_EQ(f->page(0).SavedWhere, " where (\"kode\"=:pcari1 or \"nama\"=:pcari2 or \"nilai\"=:pcari3)");
    // The next filter replaces it.
    filter(f, [](app::TFilterFrm &d) { d.ECari->clear(); });
    EXPECT_TRUE(f->qB1->isOpen());
    EXPECT_EQ(f->page(0).SavedOrder, "");  // a list that was closed is not ordered
    EXPECT_EQ(column(f->dbGrid1, "KODE").size(), 4);
}

TEST_F(TemplateTest, FilterDialogPeriodAndOperand) {
    TUjiFrm *f = openUji();
    filter(f, [this](app::TFilterFrm &d) {
        d.VTglAwal->setDate(QDate(2016, 2, 15));
        EXPECT_EQ(d.vTglAkhir->date(), QDate(2016, 2, 29));
        d.vTglAkhir->setDate(QDate(2016, 3, 20));
        EXPECT_EQ(d.vTglAkhir->date(), QDate(2016, 3, 20));
        // The end may lie in a later month, as 20 March did, but not before the start: 14 February
        // brings the message and is put back to the start, the 15th.
        d.vTglAkhir->setDate(QDate(2016, 2, 14));
        EXPECT_EQ(dialogs->messages().value(0), "Tanggal Akhir harus LEBIH BESAR dari Tanggal Awal !");
        EXPECT_EQ(d.vTglAkhir->date(), QDate(2016, 2, 15));
        QTest::mouseClick(d.vOperand, Qt::LeftButton);
        EXPECT_EQ(d.vOperand->text(), "=");
        QTest::mouseClick(d.vOperand, Qt::LeftButton);
        EXPECT_EQ(d.vOperand->text(), "LIKE");
        // The third click leaves "=" (LIKE, =, LIKE, =), which is what the form must have taken
        // over once the dialog closes.
        QTest::mouseClick(d.vOperand, Qt::LeftButton);
    });
    EXPECT_EQ(f->SearchOperand, "=");
    EXPECT_EQ(f->PeriodStart, QDate(2016, 2, 15).startOfDay());
    // Both ends are kept as midnight, yet a filter up to 29 February still lists A2 at 23:59:59 of
    // that day. Whoever changes how the period is bound must keep the whole last day in it.
    EXPECT_EQ(f->PeriodEnd, QDate(2016, 2, 15).startOfDay());
}

// The end date follows the start date only when the start date really changes, and a date counts
// once it is entered, not while its day is half typed.
TEST_F(TemplateTest, FilterDialogEndDateMovesOnlyWhenTheStartDateChanges) {
    TUjiFrm *f = openUji();
    // Set on the form before the dialog opens, which then starts from this period and not from a
    // whole month.
    f->PeriodStart = QDate(2016, 2, 1).startOfDay();
    f->PeriodEnd = QDate(2016, 2, 10).startOfDay();
    // Types the first digit of a day and returns a function that types the second and presses
    // Return, so a test can look at the dialog between the two. day must have two characters; the
    // literals passed in outlive the returned function.
    auto typeDay = [](QDateEdit *d, const char *day) {
        d->setFocus();
        d->setCurrentSection(QDateTimeEdit::DaySection);
        d->setSelectedSection(QDateTimeEdit::DaySection);
        QTest::keyClick(d, day[0]);
        return [d, day] {
            QTest::keyClick(d, day[1]);
            QTest::keyClick(d, Qt::Key_Return);
        };
    };
    filter(f, [&](app::TFilterFrm &d) {
        EXPECT_EQ(d.vTglAkhir->date(), QDate(2016, 2, 10));
        // The start already has this date, so nothing changes and the end stays on the 10th
        // instead of moving to the 29th.
        d.VTglAwal->setDate(QDate(2016, 2, 1));
        EXPECT_EQ(d.vTglAkhir->date(), QDate(2016, 2, 10));
        auto rest = typeDay(d.VTglAwal, "20");
        EXPECT_EQ(d.vTglAkhir->date(), QDate(2016, 2, 10));
        // Only the finished day counts: 20 February now moves the end to the month's last day, the
        // 29th.
        rest();
        EXPECT_EQ(d.VTglAwal->date(), QDate(2016, 2, 20));
        EXPECT_EQ(d.vTglAkhir->date(), QDate(2016, 2, 29));
        // An end typed "2" on the way to "25" is not refused as before the start.
        auto end = typeDay(d.vTglAkhir, "25");
        EXPECT_EQ(dialogs->messages(), QStringList());
        end();
        EXPECT_EQ(dialogs->messages(), QStringList());
        EXPECT_EQ(d.vTglAkhir->date(), QDate(2016, 2, 25));
        // Both pickers show the whole date.
        for (QDateEdit *picker : {d.VTglAwal, d.vTglAkhir})
            EXPECT_GE(picker->width(), picker->fontMetrics().horizontalAdvance(picker->text()) + 20);
        // The search box takes a sentence.
        EXPECT_GE(d.ECari->width(), d.ECari->fontMetrics().horizontalAdvance("kemeja oxford lengan panjang") + 8);
    });
    EXPECT_EQ(f->PeriodStart, QDate(2016, 2, 20).startOfDay());
    EXPECT_EQ(f->PeriodEnd, QDate(2016, 2, 25).startOfDay());
}

TEST_F(TemplateTest, TitleClickSortsOnTheServerOneDirectionPerList) {
    TUjiFrm *f = openUji();
    // The direction belongs to the list and turns with each sort, whatever the column: NAMA
    // ascending, then NILAI descending, then KODE ascending. Capitals sort before small letters,
    // which puts "abc 10%" last.
    clickTitle(f->dbGrid1, "NAMA");
    EXPECT_EQ(column(f->dbGrid1, "NAMA"), QStringList({"Anton", "Budi", "O'Neil", "abc 10%"}));
    clickTitle(f->dbGrid1, "NILAI");
    EXPECT_EQ(column(f->dbGrid1, "NILAI"), QStringList({"125", "10", "7", "3"}));
    clickTitle(f->dbGrid1, "KODE");
    EXPECT_EQ(column(f->dbGrid1, "KODE"), QStringList({"A1", "A2", "A3", "A4"}));

    dialogs->shown.clear();
    // A refused column brings a message and leaves the rows in the order of the last sort.
    clickTitle(f->dbGrid1, "CALC");
    EXPECT_EQ(dialogs->messages(), QStringList({"Maaf, tidak bisa diurutkan menurut CALC !"}));
    EXPECT_EQ(column(f->dbGrid1, "KODE"), QStringList({"A1", "A2", "A3", "A4"}));

    // A filter orders by the first column again; the next click sorts ascending.
    filter(f, [](app::TFilterFrm &d) { d.setDateIndex(0); });
    EXPECT_EQ(f->page(0).SavedOrder, " order by \"kode\"");
    clickTitle(f->dbGrid1, "NILAI");
    EXPECT_EQ(column(f->dbGrid1, "NILAI"), QStringList({"3", "7", "10", "125"}));
    EXPECT_EQ(f->pLeft2->text(), "4");
}

TEST_F(TemplateTest, CellColoursAndFixedColumns) {
    TUjiFrm *f = openUji();
    ui::DBGrid *g = f->dbGrid1;
    // Row 0 becomes the highlighted one, so the plain colours are read from row 1.
    g->setCurrentIndex(g->model()->index(0, 0));
    EXPECT_EQ(g->cellColors(g->model()->index(1, 1)).background, ui::DBGrid::ReadOnlyColor);  // NAMA is "T"
    EXPECT_EQ(g->cellColors(g->model()->index(1, 2)).background, QColor(Qt::white));
    EXPECT_EQ(g->cellColors(g->model()->index(1, 1)).font, QColor(Qt::black));
    EXPECT_NE(g->cellColors(g->model()->index(0, 0)).background, ui::DBGrid::ReadOnlyColor);  // highlighted

    // The cases build on each other, as each prompt offers the count the previous one left: 2 is
    // taken, 99 is cut to the 8 columns, -3 becomes 0, and "dua" is no number, so it brings a
    // message and leaves 0.
    const struct {
        const char *typed;
        int frozen;
        int messages;
        const char *prompt;  // prefilled with the current count
    } cases[] = {{"2", 2, 0, "Fixed Collumn = |0"},
                 {"99", 8, 0, "Fixed Collumn = |2"},
                 {"-3", 0, 0, "Fixed Collumn = |8"},
                 {"dua", 0, 1, "Fixed Collumn = |0"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs->shown.clear();
        dialogs->inputs.push_back({true, c.typed});
        QTest::mouseClick(f->findChild<QToolButton *>("wwDBGrid1IButton"), Qt::LeftButton);
        EXPECT_EQ(g->frozenColumns(), c.frozen);
        // The input prompt is itself recorded in shown, hence the 1 before the messages.
        EXPECT_EQ(int(dialogs->shown.size()), 1 + c.messages);
        EXPECT_EQ(dialogs->shown[0].text, c.prompt);
    }
}

TEST_F(TemplateTest, EachPageKeepsItsOwnListWhileTheFormKeysOnItsMainPage) {
    TUjiFrm *f = openUji();
    // Changing the page must move the navigator, the counter and the filter's column lists to that
    // page's own.
    f->PageControl1->setCurrentIndex(1);
    app::TBrowseFrm::Page &second = f->page(1);
    EXPECT_EQ(second.qBX->objectName(), "qB2X");
    EXPECT_EQ(second.dbGrid->objectName(), "dbGrid2");
    EXPECT_EQ(f->dbNavigator->dataSource(), second.qB);
    EXPECT_EQ(f->QFields, QStringList({"SEMUA KOLOM", "NAMA", "KODE"}));
    EXPECT_EQ(f->QFields2, QStringList({"NONE"}));
    EXPECT_EQ(f->pLeft2->text(), "5");  // its own base: no where of the first page's

    filter(f, [](app::TFilterFrm &d) {
        // Index 1 is NAMA here, because this page lists it first; on the first page the same index
        // is KODE. X is found too, since only the first page's statement leaves it out.
        d.dbcField->setCurrentIndex(1);
        d.ECari->setText("Anton");
    });
    EXPECT_EQ(column(second.dbGrid, "KODE"), QStringList({"A1", "X"}));
    EXPECT_EQ(f->pLeft2->text(), "2");
    EXPECT_EQ(f->page(0).SavedWhere, "");
    EXPECT_EQ(column(f->dbGrid1, "KODE").size(), 4);

    // Export serves the first page only; registration keys on it and takes the title shown.
    dialogs->shown.clear();
    f->tbExport->click();
    EXPECT_TRUE(dialogs->shown.empty());
    QTemporaryDir dir;
    // File names are queued before the click that asks for one.
    dialogs->fileNames << dir.filePath("uji.bmp");
    QTest::mouseClick(f->pTop, Qt::LeftButton);
    EXPECT_EQ(dialogs->messages(), QStringList({"Sukses mendaftarkan FORM !"}));
    EXPECT_EQ(admin().exec("select judul_laporan from daftar_transaksi where nama_form = 'UjiFrm/ DAFTAR UJI'").text(0, 0),
              "DAFTAR KEDUA");
}

TEST_F(TemplateTest, ToolbarButtonsRunTheFormsOwnHandlerOnce) {
    auto *f = openUji<TUjiHookFrm>();
    // Inserted past the form, so A5 can only appear if the list is read again: the four rows from
    // before and this one make 5.
    admin().exec("insert into uji_list (kode, nama, nilai) values ('A5', 'Citra', 2)");
    f->tbRefresh->click();
    EXPECT_EQ(f->calls, QStringList{"refresh"});
    EXPECT_TRUE(column(f->dbGrid1, "KODE").contains("A5")); // the template's refresh ran
    EXPECT_EQ(f->pLeft2->text(), "5");

    // The template's export would ask for a file and report the save; the form's own runs alone.
    dialogs->shown.clear();
    QTemporaryDir dir;
    dialogs->fileNames << dir.filePath("uji");
    ASSERT_TRUE(f->tbExport->isEnabled());
    f->tbExport->click();
    EXPECT_EQ(f->calls, QStringList({"refresh", "export"}));
    // The queued name is still there, so nothing asked for a file.
    EXPECT_EQ(dialogs->fileNames.size(), 1);
    EXPECT_TRUE(dialogs->shown.empty());
}

// A click on a title, where the user clicks: the middle of the column's header section.
void clickHeader(ui::DBGrid *grid, const QString &field) {
    // Sends a real mouse click, so the way from the header to the form's handler is tested as
    // well. The position is relative to the viewport, and the middle of the section keeps clear of
    // its edges, where a drag resizes columns.
    QHeaderView *h = grid->horizontalHeader();
    const int c = grid->columnOf(field);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(c) + h->sectionSize(c) / 2, h->height() / 2));
}

TEST_F(TemplateTest, TitleClickRunsTheFormsOwnHandlerOncePerClick) {
    auto *f = openUji<TUjiHookFrm>();
    clickHeader(f->dbGrid1, "NAMA");
    EXPECT_EQ(f->calls, QStringList{"title 0 NAMA"});
    // The template's sort ran once: ascending (a second run would have turned it descending).
    EXPECT_EQ(column(f->dbGrid1, "NAMA"), QStringList({"Anton", "Budi", "O'Neil", "abc 10%"}));
    clickHeader(f->dbGrid1, "NAMA");
    EXPECT_EQ(column(f->dbGrid1, "NAMA"), QStringList({"abc 10%", "O'Neil", "Budi", "Anton"}));

    f->PageControl1->setCurrentIndex(1);
    ui::DBGrid *second = f->page(1).dbGrid;
    clickHeader(second, "KODE");
    EXPECT_EQ(f->calls, QStringList({"title 0 NAMA", "title 0 NAMA", "title 1 KODE"}));
    // This list starts ascending although the first page's was last sorted descending: each list
    // has its own direction.
    EXPECT_EQ(column(second, "KODE").first(), "A1");
}


// The shared filter dialog shows each date column's name whole, and its memo the statement of the
// form that opened it, never the one another form filtered last.
TEST_F(BrowseTest, FilterDialogShowsWholeDateNamesAndItsCallersOwnStatement) {
    const QString user = newUser();
    // Both menu items are granted because the test opens two different forms that share the one
    // dialog.
    grant(user, {{"PO1", All}, {"Kendaraan1", All}});
    start(user);
    auto *po = qobject_cast<app::TBrowseFrm *>(choose("PO1"));
    ASSERT_NE(po, nullptr);
    QStringList names;
    filter(po, [&](app::TFilterFrm &f) {
        for (QAbstractButton *b : f.rgTanggalButtons->buttons()) {
            names << b->text();
            EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
        }
        // "s/d" stands between the two dates, and the column box shows "SEMUA KOLOM" whole.
        auto *sd = f.findChild<QLabel *>("lSd");
        ASSERT_NE(sd, nullptr);
        // Mapped to the dialog's coordinates, so the label and the date boxes can be compared even
        // if their direct parents differ.
        const QRect label(sd->mapTo(&f, QPoint()), sd->size());
        for (QWidget *d : {static_cast<QWidget *>(f.VTglAwal), static_cast<QWidget *>(f.vTglAkhir)}) {
            EXPECT_GE(d->width(), d->minimumWidth());
            EXPECT_FALSE(QRect(d->mapTo(&f, QPoint()), d->size()).intersects(label));
        }
        EXPECT_EQ(f.dbcField->currentText(), "SEMUA KOLOM");
        EXPECT_GE(f.dbcField->width(), f.dbcField->minimumSizeHint().width());
        EXPECT_GE(f.dbcField->width(), f.dbcField->fontMetrics().horizontalAdvance("SEMUA KOLOM"));
    });
    EXPECT_TRUE(names.contains("TGL_BERLAKU")) << names.join(", ").toStdString();
    EXPECT_TRUE(app::FilterFrm().Memo1->toPlainText().contains("po")) << app::FilterFrm().Memo1->toPlainText().toStdString();

    auto *vehicles = qobject_cast<app::TBrowseFrm *>(choose("Kendaraan1"));
    ASSERT_NE(vehicles, nullptr);
    QString memo;
    // Queued before the click because the click does not return while the dialog is open. The
    // timer fires inside the dialog, reads the memo before any filter has run for this form, and
    // rejects the dialog to let the click return.
    QTimer::singleShot(0, [&memo] {
        memo = app::FilterFrm().Memo1->toPlainText();
        app::FilterFrm().reject();
    });
    vehicles->tbFilter->click();
    EXPECT_TRUE(memo.contains("daftar_kendaraan")) << memo.toStdString();
    // The leading space keeps a word that merely contains "po" from counting as the other form's
    // table.
    EXPECT_FALSE(memo.contains(" po")) << memo.toStdString();
}

} // namespace
} // namespace kalvora::test
