// Declared lookups on the test document: a header lookup and a line-grid cell lookup, worked
// through their controls and their dialog: a pick writes the code and its copies, "&Refresh" reads
// the list again under the header's scope, "&Filter" searches the keyword columns, a form's hooks
// run once.
#include "DocumentFixture.h"

#include "app/templates/HeaderPanel.h"
#include "app/templates/Lookups.h"
#include "platform/ui/Lookup.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace kalvora::test {
namespace {

using app::HeaderControl;

class LookupTest : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        admin().execScript(R"(
            set role klv;
            alter table uji add column kd_gudang varchar(12), add column nama_gudang varchar(50);
            create table uji_gudang (kd_gudang varchar(12) primary key, nama_gudang varchar(50), kd_depo varchar(2));
            create table uji_barang (kd_item varchar(12) primary key, nama_item varchar(50));
            reset role;
            insert into uji_gudang values ('G01', 'GUDANG UTAMA', '01'), ('G02', 'GUDANG RETUR', '01'),
                                          ('T01', 'TOKO PUSAT', '01'), ('G11', 'GUDANG CABANG', '02');
            insert into uji_barang values ('B01', 'KEMEJA'), ('B02', 'CELANA'), ('C01', 'JAKET');
        )");
    }

    // The document's warehouse through a declared lookup, below the template's entry panel, with
    // the depot the list is scoped to beside it.
    app::Lookup *locations(TUjiFrm *f) {
        auto *lookup = new app::Lookup(
            {.name = "lcdGudang",
             .sql = "select * from (select * from uji_gudang order by kd_gudang) l",
             .listName = "qGudang",
             .columns = {"KD_GUDANG\t8\tKODE\tF", "NAMA_GUDANG\t30\tNAMA\tF"},
             .field = "KD_GUDANG",
             .copies = {{"NAMA_GUDANG", "NAMA_GUDANG"}},
             .scope = "kd_depo=:pkd_depo",
             .scopeParams = {{"pkd_depo", "KD_DEPO"}},
             .keywordColumns = {"kd_gudang", "nama_gudang"},
             .enter = [this] { ++entered; },
             .picked = [this] { ++picked; }},
            f->qBMaster, f);
        auto *panel = new QWidget(f->entryPanel);
        f->entryLayout->addWidget(panel, f->entryLayout->rowCount(), 0, 1, -1);
        const app::HeaderPanel built(
            panel, new QGridLayout(panel), f->qBMaster, {},
            {{.caption = "Depo", .field = "KD_DEPO", .name = "dbeDepo"},
             {.caption = "Gudang", .control = HeaderControl::Widget, .widget = lookup->headerEdit(panel)},
             {.caption = {}, .field = "NAMA_GUDANG", .control = HeaderControl::Text, .name = "lNamaGudang"}});
        return lookup;
    }

    // The line's item through a declared cell lookup.
    app::Lookup *itemLookup(TUjiFrm *f) {
        auto *lookup = new app::Lookup({.name = "lcdBarang",
                                        .sql = "select * from uji_barang order by kd_item",
                                        .listName = "qBarang",
                                        .columns = {"KD_ITEM\t8\tKODE\tF", "NAMA_ITEM\t30\tNAMA\tF"},
                                        .field = "KD_ITEM",
                                        .copies = {{"KETERANGAN", "NAMA_ITEM"}},
                                        .picked = [this] { ++picked; }},
                                       f->qBMaster, f);
        f->dbGridD->setCustomEditor("lcdBarang", lookup->cellEditor(f->qBDetail));
        f->dbGridD->setControlType({"KD_ITEM;CustomEdit;lcdBarang;F"});
        return lookup;
    }

    static app::TransaksiDecl withDescription() {
        app::TransaksiDecl d = TUjiFrm::declaration();
        d.lineSelected << "KETERANGAN\t30\tKETERANGAN\tF";
        return d;
    }

    // Opens the lookup's dialog by its button; `work` acts in the dialog, whose codes are listed.
    void inDialog(ui::DBLookupEdit *edit, std::function<void(ui::LookupDialog *)> work) {
        QTimer::singleShot(0, [this, work] {
            auto *dialog = qobject_cast<ui::LookupDialog *>(QApplication::activeModalWidget());
            if (!dialog) return;
            ++dialogs_;
            work(dialog);
            if (dialog->isVisible()) dialog->reject();
        });
        edit->findChild<QToolButton *>()->click();
        QCoreApplication::processEvents(); // a dialog kept closed leaves no answer behind
    }
    static QStringList codes(ui::LookupDialog *dialog, const QString &field) {
        return column(dialog->grid(), field);
    }
    static void click(ui::LookupDialog *dialog, const QString &caption) {
        for (QPushButton *b : dialog->findChildren<QPushButton *>())
            if (b->text() == caption) b->click();
    }
    // The user types the code into the search line and confirms.
    static void choose(ui::LookupDialog *dialog, const QString &code) {
        QTest::keyClicks(dialog->searchEdit(), code);
        dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    }

    ui::DBLookupEdit *header(TUjiFrm *f) { return f->findChild<ui::DBLookupEdit *>("lcdGudang"); }

    int entered = 0, picked = 0, dialogs_ = 0;
};

TEST_F(LookupTest, HeaderPickWritesTheCodeAndItsCopiesInTheScopeOfTheHeader) {
    const QString key = document(0);
    TUjiFrm *f = openUji();
    locations(f);
    showDocument(f, key);
    ui::DBLookupEdit *edit = header(f);
    ASSERT_NE(edit, nullptr);

    QStringList offered;
    inDialog(edit, [&](ui::LookupDialog *d) {
        offered = codes(d, "KD_GUDANG");
        choose(d, "G02");
    });
    EXPECT_EQ(offered, QStringList({"G01", "G02", "T01"})); // the header's depot only
    EXPECT_EQ(edit->text(), "G02");
    EXPECT_EQ(f->findChild<ui::DBLabel *>("lNamaGudang")->text(), "GUDANG RETUR");
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(picked, 1);

    // Closed without a choice: nothing changes and the pick hook does not run.
    inDialog(edit, [](ui::LookupDialog *d) { d->reject(); });
    EXPECT_EQ(edit->text(), "G02");
    EXPECT_EQ(picked, 1);

    // A code written by another handler (a copy from a document, say) is completed from the row it
    // begins and copies that row; an unknown one is named.
    struct Case {
        QString typed, code, name, message;
    } cases[] = {{"T", "T01", "TOKO PUSAT", ""}, {"X9", "X9", "TOKO PUSAT", "Data tidak ditemukan !"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        dialogs->shown.clear();
        f->qBMaster->setValue("KD_GUDANG", c.typed);
        EXPECT_EQ(edit->text(), c.code);
        EXPECT_EQ(f->qBMaster->text("NAMA_GUDANG"), c.name);
        EXPECT_EQ(dialogs->messages().join("|"), c.message);
    }
    ASSERT_TRUE(f->saveHeader());
    EXPECT_EQ(stored(key, "nama_gudang"), "TOKO PUSAT");
}

TEST_F(LookupTest, RefreshReadsTheListAgainUnderTheHeadersDepotAndFilterSearchesTheKeywordColumns) {
    const QString key = document(0);
    TUjiFrm *f = openUji();
    locations(f);
    showDocument(f, key);
    auto *depot = f->findChild<ui::DBEdit *>("dbeDepo");
    ASSERT_NE(depot, nullptr);

    QStringList first, kept, refreshed, filtered, chosen;
    inDialog(header(f), [&](ui::LookupDialog *d) { first = codes(d, "KD_GUDANG"); });
    // The header moves to the other depot, where another client adds a location: the list shown
    // stays until the user refreshes it.
    admin().exec("insert into uji_gudang values ('G12', 'GUDANG TRANSIT', '02')");
    depot->setFocus();
    depot->selectAll();
    QTest::keyClicks(depot, "02");
    QTest::keyClick(depot, Qt::Key_Return);
    ASSERT_EQ(f->qBMaster->text("KD_DEPO"), "02");
    inDialog(header(f), [&](ui::LookupDialog *d) {
        kept = codes(d, "KD_GUDANG");
        click(d, "&Refresh");
        refreshed = codes(d, "KD_GUDANG");
        dialogs->inputs = {{true, "TRANSIT"}};
        click(d, "&Filter");
        filtered = codes(d, "KD_GUDANG");
        chosen = codes(d, "NAMA_GUDANG");
        choose(d, "G12");
    });
    EXPECT_EQ(first, QStringList({"G01", "G02", "T01"}));
    EXPECT_EQ(kept, first);
    EXPECT_EQ(refreshed, QStringList({"G11", "G12"}));
    EXPECT_EQ(filtered, QStringList({"G12"})); // the keyword, within the depot
    EXPECT_EQ(chosen, QStringList({"GUDANG TRANSIT"}));
    EXPECT_EQ(f->qBMaster->text("KD_GUDANG"), "G12");
    EXPECT_EQ(f->qBMaster->text("NAMA_GUDANG"), "GUDANG TRANSIT");

    // A keyword is a value, never a statement; the scope still holds.
    inDialog(header(f), [&](ui::LookupDialog *d) {
        for (const QString &keyword : {QString("' or '1'='1"), QString("GUDANG")}) {
            dialogs->inputs = {{true, keyword}};
            click(d, "&Filter");
            filtered = codes(d, "KD_GUDANG");
            if (keyword.startsWith('\'')) EXPECT_EQ(filtered, QStringList());
        }
    });
    EXPECT_EQ(filtered, QStringList({"G11", "G12"}));
    EXPECT_EQ(dialogs_, 3);
    EXPECT_EQ(entered, 3);
    EXPECT_EQ(picked, 1);
    EXPECT_EQ(dialogs->messages(), QStringList());
}

TEST_F(LookupTest, CellPickWritesTheLinesCodeAndItsCopies) {
    const QString key = document(0);
    TUjiFrm *f = openUji(All, withDescription());
    itemLookup(f);
    showDocument(f, key);
    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(f->dbGridD, &in);
    ui::DBGrid *grid = f->dbGridD;
    const auto editor = [grid] {
        const QModelIndex code = grid->model()->index(grid->currentIndex().row(), grid->columnOf("KD_ITEM"));
        grid->setCurrentIndex(code);
        // The editor of the last line is gone first, as it is by the time the user types again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        static_cast<QAbstractItemView *>(grid)->edit(code);
        return grid->findChild<ui::DBLookupEdit *>("lcdBarang");
    };
    const auto shown = [grid](const char *field) {
        return grid->model()->index(grid->currentIndex().row(), grid->columnOf(field)).data().toString();
    };

    ASSERT_TRUE(f->qBDetail->append());
    ui::DBLookupEdit *edit = editor();
    ASSERT_NE(edit, nullptr);
    QStringList offered;
    inDialog(edit, [&](ui::LookupDialog *d) {
        offered = codes(d, "KD_ITEM");
        choose(d, "B02");
    });
    EXPECT_EQ(offered, QStringList({"B01", "B02", "C01"}));
    EXPECT_EQ(edit->text(), "B02");
    QTest::keyClick(edit, Qt::Key_Return); // the cell takes the code
    EXPECT_EQ(shown("KD_ITEM"), "B02");
    EXPECT_EQ(shown("KETERANGAN"), "CELANA");
    EXPECT_EQ(picked, 1);
    ASSERT_TRUE(f->qBDetail->post());

    // Typed into the cell: completed from the row it begins, or named unknown and kept in the cell,
    // unwritten.
    struct Case {
        QString typed, code, description, message;
    } cases[] = {{"C", "C01", "JAKET", ""}, {"ZZ", "", "", "Data tidak ditemukan !"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        dialogs->shown.clear();
        ASSERT_TRUE(f->qBDetail->append());
        edit = editor();
        ASSERT_NE(edit, nullptr);
        QTest::keyClicks(edit, c.typed);
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(shown("KD_ITEM"), c.code);
        EXPECT_EQ(shown("KETERANGAN"), c.description);
        EXPECT_EQ(dialogs->messages().join("|"), c.message);
        if (c.code.isEmpty()) {
            EXPECT_EQ(grid->indexWidget(grid->currentIndex()), edit);
            EXPECT_EQ(edit->text(), c.typed);
            f->qBDetail->cancel();
        } else {
            ASSERT_TRUE(f->qBDetail->post());
        }
    }
    EXPECT_EQ(picked, 1);
    EXPECT_EQ(items(key), QStringList({"B02/1", "C01/1"}));
}

TEST_F(LookupTest, CanOpenKeepsTheDialogClosed) {
    const QString key = document(0);
    TUjiFrm *f = openUji();
    bool allowed = false;
    auto *lookup = new app::Lookup({.name = "lcdGudang",
                                    .sql = "select * from uji_gudang order by kd_gudang",
                                    .columns = {"KD_GUDANG\t8\tKODE\tF"},
                                    .field = "KD_GUDANG",
                                    .canOpen = [&] {
                                        if (!allowed) ui::Dialogs::info("Maaf, gudang dikunci !", f);
                                        return allowed;
                                    }},
                                   f->qBMaster, f);
    auto *edit = lookup->headerEdit(f->entryPanel);
    f->entryLayout->addWidget(edit, f->entryLayout->rowCount(), 0);
    showDocument(f, key);
    for (bool allow : {false, true}) {
        SCOPED_TRACE(allow);
        allowed = allow;
        dialogs->shown.clear();
        dialogs_ = 0;
        inDialog(edit, [](ui::LookupDialog *d) { choose(d, "G01"); });
        EXPECT_EQ(dialogs_, allow ? 1 : 0);
        EXPECT_EQ(edit->text(), allow ? "G01" : "");
        EXPECT_EQ(dialogs->messages(), allow ? QStringList() : QStringList({"Maaf, gudang dikunci !"}));
    }
}

} // namespace
} // namespace kalvora::test
