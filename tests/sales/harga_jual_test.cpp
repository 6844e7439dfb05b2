// The selling price list and its price types, driven through their grids, lookups and toolbar.
#include "app/templates/BrowseFixture.h"

#include "platform/db/DbError.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/Lookup.h"
#include "sales/HargaJualFrm.h"

#include <QApplication>
#include <QTest>

namespace kalvora::test {
namespace {

using sales::THargaJualFrm;

// Seeds three items, two price types and one price row. Item 40009 is inactive and must stay out
// of the item list, and 40002 has no price yet, so a row saved for it can be found by its code
// alone. The tests type into the grids or press keys as a user would, then read the tables through
// admin() to see what was really stored.
class PriceListTest : public BrowseTest {
protected:
    void SetUp() override {
        BrowseTest::SetUp();
        admin().exec(
            "insert into daftar_prinsipal (id_prinsipal, nama_prinsipal) values ('06', 'NORDWIND APPAREL')");
        admin().exec("insert into daftar_item_kelompok (kd_kel, id_prinsipal, brand, kelompok) values"
                     " ('40', '06', 'NORDWIND', 'BARANG JADI')");
        admin().exec(
            "insert into daftar_item (kd_item, nama_item, kd_kel, id_prinsipal, sat_a, sat_t, sat_d,"
            " ra, rt, rd, bkp, ppn, aktif) values"
            " ('40001', 'KEMEJA PUTIH', '40', '06', 'KODI', 'LSN', 'PCS', 20, 12, 1, '1', 'PPN', '1'),"
            " ('40002', 'CELANA KAIN', '40', '06', 'BAL', null, 'PCS', 50, null, 1, '0', 'NON', '1'),"
            " ('40009', 'KAOS LAMA', '40', '06', 'KODI', null, 'PCS', 20, null, 1, '0', 'NON', '0')");
        admin().exec(
            "insert into daftar_tipe_harga (tipe_harga, profit) values ('GROSIR', 10), ('ECERAN', 25)");
        admin().exec(
            "insert into daftar_hrg_jual (no_reg, kategori, kd_item, hrg_a, hrg_t, hrg_d, profit_psn,"
            " profit_rp, tgl_berlaku, tgl_akhir) values"
            " (nextval('no_reg_global'), 'GROSIR', '40001', 1000000, 600000, 50000, 10, 5000, '2026-01-01', "
            "'2026-12-31')");
    }

    // Clears the dialogs only when the form opened. A null result goes back to the caller, which
    // has to assert on it before using the form.
    THargaJualFrm *openPrices(const QString &flags = All) {
        THargaJualFrm *f = open<THargaJualFrm>("SetingPricelist1", flags);
        if (f) dialogs->shown.clear();
        return f;
    }

    // Types a value into a cell of the grid's current row, as the grid's editor hands it over.
    static bool type(ui::DBGrid *grid, const QString &field, const QVariant &value) {
        // The row is the grid's current one, so the caller must already stand on the row to
        // change. The result is false when the grid's model refuses the value, as it does for an
        // edit without the right, and the callers check it.
        const QModelIndex cell = grid->model()->index(grid->currentIndex().row(), grid->columnOf(field));
        grid->setCurrentIndex(cell);
        return grid->model()->setData(cell, value);
    }

    // A new row with the item code's lookup editor open, as a click into the cell opens it.
    static ui::DBLookupEdit *newRowItemEditor(THargaJualFrm *f) {
        f->dbNavigator->click(app::DBNavigator::Insert);
        ui::DBGrid *grid = f->dbGrid1;
        const QModelIndex code = grid->model()->index(grid->currentIndex().row(), grid->columnOf("KD_ITEM"));
        grid->setCurrentIndex(code);
        // The cast reaches the public edit(index) of the Qt base view, whatever the grid class
        // declares under the same name.
        static_cast<QAbstractItemView *>(grid)->edit(code);
        // The editor is looked up by object name among the grid's children; null means that none
        // was opened.
        return grid->findChild<ui::DBLookupEdit *>("lcdItem");
    }

    // Reading last_value shows the number handed out last without drawing a new one, so the check
    // itself makes no gap. Comparing with it also spares the tests from relying on fixed numbers,
    // as SetUp already draws one.
    qlonglong lastRegistration() {
        return admin().exec("select last_value from no_reg_global").text(0, 0).toLongLong();
    }
};

// A sequence does not take a number back. If the first insert draws 8 and is cancelled, the second
// gets 9 and no row with 8 ever exists, which the last check confirms.
TEST_F(PriceListTest, NewRowDrawsItsKeyAtInsertAndCancelLeavesAGap) {
    THargaJualFrm *f = openPrices();
    ASSERT_NE(f, nullptr);
    f->dbNavigator->click(app::DBNavigator::Insert);
    ASSERT_EQ(f->qB1->state(), db::Dataset::State::Insert);
    const qlonglong first = f->qB1->text("NO_REG").toLongLong();
    EXPECT_EQ(first, lastRegistration()); // drawn at the insert itself, before any save
    // No other column gets a default.
    for (const char *field : {"KATEGORI", "KD_ITEM", "HRG_A", "PROFIT_PSN", "TGL_BERLAKU"})
        EXPECT_TRUE(f->qB1->value(field).isNull()) << field;
    f->dbNavigator->click(app::DBNavigator::Cancel);

    f->dbNavigator->click(app::DBNavigator::Insert);
    const qlonglong second = f->qB1->text("NO_REG").toLongLong();
    EXPECT_EQ(second, first + 1); // the cancelled number stays used
    ASSERT_TRUE(type(f->dbGrid1, "KATEGORI", "ECERAN"));
    ASSERT_TRUE(type(f->dbGrid1, "KD_ITEM", "40002"));
    // One amount will do for all five columns, as only hrg_d is read back from the table.
    for (const char *field : {"HRG_A", "HRG_T", "HRG_D", "PROFIT_PSN", "PROFIT_RP"})
        ASSERT_TRUE(type(f->dbGrid1, field, 7500)) << field;
    // With a valid date an invalid QTime gives midnight, so the value stands for the plain day.
    ASSERT_TRUE(type(f->dbGrid1, "TGL_BERLAKU", QDateTime(QDate(2026, 2, 1), QTime())));
    ASSERT_TRUE(type(f->dbGrid1, "TGL_AKHIR", QDateTime(QDate(2026, 6, 30), QTime())));
    f->dbNavigator->click(app::DBNavigator::Post);
    EXPECT_EQ(dialogs->messages(), QStringList());
    auto row =
        admin().exec("select kategori, kd_item, hrg_d, to_char(tgl_akhir, 'YYYY-MM-DD') from daftar_hrg_jual"
                     " where no_reg = $1",
                     {second});
    ASSERT_EQ(row.rows(), 1);
    EXPECT_EQ(row.text(0, 0), "ECERAN");
    EXPECT_EQ(row.text(0, 1), "40002");
    EXPECT_EQ(row.text(0, 2).toDouble(), 7500.0);
    EXPECT_EQ(row.text(0, 3), "2026-06-30");
    // Read back through the list: the item columns come from the item view.
    EXPECT_EQ(f->qB1->text("NAMA_ITEM"), "CELANA KAIN");
    EXPECT_EQ(
        admin().exec("select count(*) from daftar_hrg_jual where no_reg = $1", {first}).text(0, 0).toInt(),
        0);
}

// The table lists the columns in the order in which the form checks them, so moving an entry
// breaks the test. On each pass the columns before it are filled and it is the first empty one:
// with KATEGORI and KD_ITEM filled, the third save must name HRG_A.
TEST_F(PriceListTest, EveryRequiredColumnMustBeFilledBeforeTheSave) {
    THargaJualFrm *f = openPrices();
    ASSERT_NE(f, nullptr);
    f->dbNavigator->click(app::DBNavigator::Insert);
    const struct {
        const char *field;
        QVariant value;
    } columns[] = {
        {"KATEGORI", "GROSIR"},
        {"KD_ITEM", "40002"},
        {"HRG_A", 900000},
        {"HRG_T", 0},
        {"HRG_D", 18000},
        {"PROFIT_PSN", 12.5},
        {"PROFIT_RP", 2000},
        {"TGL_BERLAKU", QDateTime(QDate(2026, 3, 1), QTime())},
        {"TGL_AKHIR", QDateTime(QDate(2026, 3, 31), QTime())},
    };
    // Each save is refused naming the first column still empty; the row stays in its insert.
    for (const auto &c : columns) {
        SCOPED_TRACE(c.field);
        dialogs->shown.clear();
        f->dbNavigator->click(app::DBNavigator::Post);
        EXPECT_EQ(dialogs->messages(), QStringList({QString(c.field) + " harus diisi !"}));
        EXPECT_EQ(f->qB1->state(), db::Dataset::State::Insert);
        // Filled only after the refusal was checked, so the next pass finds one empty column
        // fewer. The 0 typed into HRG_T counts as filled, since the following save already names
        // HRG_D.
        ASSERT_TRUE(type(f->dbGrid1, c.field, c.value));
    }
    dialogs->shown.clear();
    // The tenth save is the first one with nothing empty, and it must end the insert.
    f->dbNavigator->click(app::DBNavigator::Post);
    EXPECT_EQ(dialogs->messages(), QStringList());
    EXPECT_EQ(f->qB1->state(), db::Dataset::State::Browse);
    auto row = admin().exec("select profit_psn, hrg_t from daftar_hrg_jual where kd_item = '40002'");
    ASSERT_EQ(row.rows(), 1);
    EXPECT_EQ(row.text(0, 0).toDouble(), 12.5);
    EXPECT_EQ(row.text(0, 1).toDouble(), 0.0);
}

// Checks the joined item columns while the row is still in its insert. Their values therefore have
// to come from the pick itself and cannot come from rereading the list after a save.
TEST_F(PriceListTest, PickingAnItemShowsItBeforeTheSave) {
    THargaJualFrm *f = openPrices();
    ASSERT_NE(f, nullptr);
    ui::DBLookupEdit *edit = newRowItemEditor(f);
    ASSERT_NE(edit, nullptr);
    QStringList offered;
    // openList() returns only when its dialog closes, so the picking has to be queued before the
    // call and runs inside the dialog's event loop.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<ui::LookupDialog *>(QApplication::activeModalWidget());
        // Without an open list nothing is collected, and the empty offered fails the comparison
        // below.
        if (!dialog) return;
        db::Query *list = dialog->grid()->dataSource();
        for (int r = 0; r < list->rowCount(); ++r)
            offered << list->value(r, "KD_ITEM").toString();
        dialog->searchEdit()->setText("40001");
        // The row is set outright from its place in offered, so the pick does not hang on what the
        // search line selected.
        list->setCurrentRow(offered.indexOf("40001"));
        dialog->accept();
    });
    EXPECT_TRUE(edit->openList());
    EXPECT_EQ(offered, QStringList({"40001", "40002"})); // the active items only
    ASSERT_EQ(f->qB1->state(), db::Dataset::State::Insert);
    EXPECT_EQ(f->qB1->text("KD_ITEM"), "40001");
    const struct {
        const char *field;
        QString shown;
    } expected[] = {{"NAMA_ITEM", "KEMEJA PUTIH"},
                    {"NAMA_PRINSIPAL", "NORDWIND APPAREL"},
                    {"BRAND", "NORDWIND"},
                    {"KELOMPOK", "BARANG JADI"},
                    {"SAT_A", "KODI"},
                    {"SAT_T", "LSN"},
                    {"SAT_D", "PCS"},
                    {"BKP", "1"},
                    {"PPN", "PPN"}};
    for (const auto &e : expected)
        EXPECT_EQ(f->qB1->text(e.field), e.shown) << e.field;
    EXPECT_EQ(f->qB1->text("RA"), "20");
    EXPECT_EQ(f->qB1->text("RT"), "12");
    EXPECT_EQ(f->qB1->text("RD"), "1");
    // The item columns are shown, never typed.
    EXPECT_THROW(f->qB1->setValue("SAT_A", "BAL"), db::DbError);
    ui::DBGrid *grid = f->dbGrid1;
    EXPECT_FALSE(grid->model()->setData(
        grid->model()->index(grid->currentIndex().row(), grid->columnOf("NAMA_ITEM")), "LAIN"));
    EXPECT_EQ(f->qB1->text("NAMA_ITEM"), "KEMEJA PUTIH");
    f->dbNavigator->click(app::DBNavigator::Cancel);
}

// Differs from the pick above in how the list opens: here one typed key brings it up, with no call
// to openList().
TEST_F(PriceListTest, ItemListDropsDownWhileTheCodeIsTyped) {
    THargaJualFrm *f = openPrices();
    ASSERT_NE(f, nullptr);
    ui::DBLookupEdit *edit = newRowItemEditor(f);
    ASSERT_NE(edit, nullptr);
    QString searched;
    QTest::keyClick(edit, Qt::Key_4);
    // The list opens by itself, searched for what was typed; the user goes on in its search line.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<ui::LookupDialog *>(QApplication::activeModalWidget());
        if (!dialog) return;
        searched = dialog->searchEdit()->text();
        db::Query *list = dialog->grid()->dataSource();
        for (int r = 0; r < list->rowCount(); ++r)
            if (list->value(r, "KD_ITEM").toString() == "40002") list->setCurrentRow(r);
        dialog->accept();
    });
    QCoreApplication::processEvents();
    // searched stays empty if no list came up, so this check also proves that the key opened it.
    EXPECT_EQ(searched, "4");
    EXPECT_EQ(f->qB1->text("KD_ITEM"), "40002");
    EXPECT_EQ(f->qB1->text("NAMA_ITEM"), "CELANA KAIN");
    EXPECT_EQ(edit->text(), "40002");
    QTest::keyClick(edit, Qt::Key_Return); // the cell takes the code
    EXPECT_EQ(f->qB1->text("KD_ITEM"), "40002");
    f->dbNavigator->click(app::DBNavigator::Cancel);
}

// The price types are taken as one string, sorted by name with each profit attached, so a changed
// name or profit shows as a difference. Of the price rows only the number is checked.
TEST_F(PriceListTest, UpdateDepoOnlyShowsItsMessage) {
    THargaJualFrm *f = openPrices();
    ASSERT_NE(f, nullptr);
    f->PageControl1->setCurrentIndex(1);
    const QString before = admin()
                               .exec("select string_agg(tipe_harga || profit, ',' order by tipe_harga)"
                                     " from daftar_tipe_harga")
                               .text(0, 0);
    f->BitBtn1->click();
    EXPECT_EQ(dialogs->messages(), QStringList({"Maaf sementara Feature ini belum diberlakukan !"}));
    EXPECT_EQ(
        admin()
            .exec("select string_agg(tipe_harga || profit, ',' order by tipe_harga) from daftar_tipe_harga")
            .text(0, 0),
        before);
    EXPECT_EQ(admin().exec("select count(*) from daftar_hrg_jual").text(0, 0).toInt(), 1);
}

// The form holds two datasets: qB1 with the prices and qB2 with the price types. Turning to the
// second page opens qB2, but the navigator and the filter's date fields stay with qB1. That is why
// the delete at the end removes a price row although the price types are in front.
TEST_F(PriceListTest, PriceTypePageKeepsToolbarAndNavigatorOnThePriceList) {
    THargaJualFrm *f = openPrices();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->QFields2, QStringList({"NONE", "TGL_BERLAKU", "TGL_AKHIR"}));
    f->PageControl1->setCurrentIndex(1);
    EXPECT_TRUE(f->qB2->isOpen());
    EXPECT_EQ(f->dbNavigator->dataSource(), f->qB1);
    EXPECT_EQ(f->QFields2, QStringList({"NONE", "TGL_BERLAKU", "TGL_AKHIR"}));

    // Export does nothing here.
    f->tbExport->click();
    EXPECT_TRUE(dialogs->shown.empty());

    // A new type, typed into its grid, is offered by the price-type lookup right after its save.
    ui::DBGrid *types = f->page(1).dbGrid;
    types->setFocus();
    types->setCurrentIndex(types->model()->index(0, 0));
    // The new type is started with the grid's own key, because the navigator's insert would start
    // a price row.
    QTest::keyClick(types, Qt::Key_Insert);
    ASSERT_EQ(f->qB2->state(), db::Dataset::State::Insert);
    ASSERT_TRUE(type(types, "TIPE_HARGA", "KHUSUS"));
    ASSERT_TRUE(type(types, "PROFIT", 15));
    f->qB2->post();
    // This is the lookup that dm shares, not a list of the form. The test never refreshes it, so
    // the save of the new type must bring KHUSUS into it.
    db::Query &lookup = dm->qTipeHrgJual;
    ASSERT_TRUE(lookup.isOpen());
    QStringList offered;
    for (int r = 0; r < lookup.rowCount(); ++r)
        offered << lookup.value(r, "TIPE_HARGA").toString();
    EXPECT_EQ(offered, QStringList({"ECERAN", "GROSIR", "KHUSUS"}));

    // The price-type grid offers no delete.
    dialogs->questionAnswers = {true};
    types->setCurrentIndex(types->model()->index(0, 0));
    QTest::keyClick(types, Qt::Key_Delete);
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_EQ(admin().exec("select count(*) from daftar_tipe_harga").text(0, 0).toInt(), 3);

    // The navigator's delete still acts on the price row.
    f->dbNavigator->click(app::DBNavigator::Delete);
    // The only price row is the one from SetUp, so one delete must bring the count to 0.
    EXPECT_EQ(admin().exec("select count(*) from daftar_hrg_jual").text(0, 0).toInt(), 0);
    EXPECT_EQ(admin().exec("select count(*) from daftar_tipe_harga").text(0, 0).toInt(), 3);
}

// Printing depends on the row of daftar_transaksi whose nama_form equals the form's key. Without
// it the form refuses and makes no preview; once the row is there, the same button prints. Both
// clicks happen on the price-type page.
TEST_F(PriceListTest, ListPrintShowsThePriceListFromEitherPage) {
    THargaJualFrm *f = openPrices();
    ASSERT_NE(f, nullptr);
    const QString key = "HargaJualFrm/ DAFTAR HARGA JUAL";
    EXPECT_EQ(f->formKey(), key);
    f->PageControl1->setCurrentIndex(1);
    // Takes away any registration of this form, so that the first click surely finds none.
    admin().exec("delete from daftar_transaksi where nama_form = $1", {key});
    f->tbPrint->click();
    EXPECT_EQ(dialogs->messages(), QStringList({"FORM belum terdaftar !"}));
    EXPECT_EQ(f->findChild<report::ReportPreview *>(), nullptr);

    admin().exec("insert into daftar_transaksi (nama_form, kd_form, judul_laporan) values ($1, '301', "
                 "'DAFTAR HARGA JUAL')",
                 {key});
    dialogs->shown.clear();
    f->tbPrint->click();
    EXPECT_EQ(dialogs->messages(), QStringList());
    auto *preview = f->findChild<report::ReportPreview *>();
    ASSERT_NE(preview, nullptr);
    // The pages are compared as text, so amounts are looked for as they are printed: the stored
    // 1000000 must appear as 1.000.000.
    const QString text = preview->pages().toText();
    // Nine price columns: the type, each level's unit and price, the profit.
    for (const char *shown : {"DAFTAR HARGA JUAL", "KEMEJA PUTIH", "40001", "GROSIR", "TANGGAL BERLAKU", "TIPE",
                              "PROFIT", "NILAI", "KODI", "LSN", "PCS", "1.000.000", "600.000", "50.000", "5.000"})
        EXPECT_TRUE(text.contains(shown)) << shown;
    EXPECT_EQ(text.count("HARGA"), 4); // one per level and the title's
    EXPECT_TRUE(text.startsWith("page 1 of 1 (279.4 x 215.9 mm)")) << text.toStdString(); // Letter, landscape
    EXPECT_FALSE(text.contains("ECERAN")); // a price type, not a price row
}

// The limit is 12 characters. HARGA KHUSUS LEBARAN has 20 and is refused, KHUSUS LBRN has 11 and
// is saved.
TEST_F(PriceListTest, PriceTypeNameMustFitThePriceRow) {
    THargaJualFrm *f = openPrices();
    ASSERT_NE(f, nullptr);
    f->PageControl1->setCurrentIndex(1);
    ui::DBGrid *types = f->page(1).dbGrid;
    types->setFocus();
    types->setCurrentIndex(types->model()->index(0, 0));
    QTest::keyClick(types, Qt::Key_Insert);
    ASSERT_TRUE(type(types, "TIPE_HARGA", "HARGA KHUSUS LEBARAN"));
    ASSERT_TRUE(type(types, "PROFIT", 5));
    // The cell took the long name without complaint; only the save checks its length.
    EXPECT_FALSE(f->qB2->post());
    EXPECT_EQ(dialogs->messages(), QStringList({"TIPE_HARGA maksimal 12 karakter !"}));
    EXPECT_EQ(f->qB2->state(), db::Dataset::State::Insert);
    // The refused row is still in its insert and keeps its profit, so correcting the name is
    // enough to save it.
    ASSERT_TRUE(type(types, "TIPE_HARGA", "KHUSUS LBRN"));
    EXPECT_TRUE(f->qB2->post());
    EXPECT_EQ(
        admin().exec("select count(*) from daftar_tipe_harga where tipe_harga = 'KHUSUS LBRN'").text(0, 0),
        "1");
}

// Opens the form with the right to add but not to edit, then tries to change an existing type on
// the second page.
TEST_F(PriceListTest, PriceTypesAreGuardedByTheSameRights) {
    THargaJualFrm *f = openPrices("+++-------"); // may add, may not edit
    ASSERT_NE(f, nullptr);
    f->PageControl1->setCurrentIndex(1);
    ui::DBGrid *types = f->page(1).dbGrid;
    const int row = f->qB2->currentRow();
    types->setCurrentIndex(types->model()->index(row, types->columnOf("PROFIT")));
    // The refusal comes when the cell is written, before any save. The seeded profits are 10 and
    // 25, so a stored 99 could only come from this attempt.
    EXPECT_FALSE(types->model()->setData(types->currentIndex(), 99));
    EXPECT_EQ(dialogs->messages(), QStringList({"Maaf, anda tidak berhak EDIT data !"}));
    EXPECT_EQ(admin().exec("select count(*) from daftar_tipe_harga where profit = 99").text(0, 0).toInt(), 0);
}

// Both daftar_hrg_jual and daftar_item have a kd_item column, so a condition that names it without
// its table is ambiguous to the database. Each search on the price page is therefore checked for
// messages as well as for the rows it finds.
TEST_F(PriceListTest, FilterSearchesTheJoinedListWithoutAmbiguity) {
    THargaJualFrm *f = openPrices();
    ASSERT_NE(f, nullptr);
    // Written past the form, so qB1 does not hold this row until the refresh below.
    admin().exec("insert into daftar_hrg_jual (no_reg, kategori, kd_item, hrg_a, hrg_t, hrg_d, profit_psn,"
                 " profit_rp, tgl_berlaku, tgl_akhir) values"
                 " (nextval('no_reg_global'), 'ECERAN', '40002', 1, 1, 1, 1, 1, '2026-05-01', '2026-05-31')");
    // Refresh re-reads the price list even from the price-type page.
    f->PageControl1->setCurrentIndex(1);
    f->tbRefresh->click();
    EXPECT_EQ(f->qB1->rowCount(), 2);
    // On the price-type page the filter only remembers its values.
    filter(f, [](app::TFilterFrm &d) { d.ECari->setText("40002"); });
    // Only one of the two prices is for 40002, so a filter applied here would have left one row.
    EXPECT_EQ(f->qB1->rowCount(), 2);
    EXPECT_EQ(f->qB2->rowCount(), 2); // the price types are not filtered either
    EXPECT_EQ(f->SearchText, "40002");
    f->PageControl1->setCurrentIndex(0);
    // By the item code alone, and through every column.
    filter(f, [](app::TFilterFrm &d) {
        // The field is found by its text, so the test does not depend on its place in the list.
        d.dbcField->setCurrentIndex(d.dbcField->findText("KD_ITEM"));
        d.ECari->setText("40002");
    });
    EXPECT_EQ(dialogs->messages(), QStringList());
    EXPECT_EQ(column(f->dbGrid1, "NAMA_ITEM"), QStringList({"CELANA KAIN"}));
    filter(f, [](app::TFilterFrm &d) {
        // The first entry searches all columns. KEMEJA stands in the item's name and not in the
        // price row, so finding 40001 shows that the joined columns are searched too.
        d.dbcField->setCurrentIndex(0);
        d.ECari->setText("KEMEJA");
    });
    EXPECT_EQ(dialogs->messages(), QStringList());
    EXPECT_EQ(column(f->dbGrid1, "KD_ITEM"), QStringList({"40001"}));
}

} // namespace
} // namespace kalvora::test
