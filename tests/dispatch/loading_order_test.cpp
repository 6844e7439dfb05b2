// The loading order: "&Add" from the header's filters and reference, lines that are only removed,
// posting that stores the flag, unposting without a reason, and the invoices not loaded yet.
#include "DispatchFixture.h"
#include "dispatch/PerintahMuatFrm.h"

namespace kalvora::test {
namespace {

using dispatch::TPerintahMuatFrm;

// Drives the loading order form and compares what it shows with what surat_jalan stores. The
// fixture writes sales invoices into order_sales, the form's add button gathers them into an
// order, and the tests then look at the listed lines, the header's totals and the saved row.
// Refusals are read from the recorded dialogs, which pile up until cleared, so a test clears them
// before the step it judges. The last test leaves the form aside and measures how many invoice
// lines the SQL behind the offer reads.
class LoadingOrderTest : public DispatchTest {
protected:
    TPerintahMuatFrm *newLoading(const QString &flags = All) {
        return newDocument<TPerintahMuatFrm>("OrderLoading1", flags);
    }
};

// Three invoices qualify and four must stay out. The four are all dated 2 December, between a and
// b, so with empty dates only the location, the open state, isbatal or the other loading order can
// exclude them.
TEST_F(LoadingOrderTest, AddTakesTheInvoicesOfTheFiltersAndTheReference) {
    const QString a = invoice({.tgl = "2026-12-01 08:00"});
    const QString b = invoice({.tgl = "2026-12-03 10:00", .slsman = "BUDI", .outlet = "TOKO BARU", .rute = "R02"});
    const QString c = invoice({.tgl = "2026-12-05 23:00", .outlet = "SWALAYAN ABC"});
    invoice({.tgl = "2026-12-02", .lokasi = "2"});               // another location
    invoice({.tgl = "2026-12-02", .post = false});               // open
    const QString batal = invoice({.tgl = "2026-12-02"});
    admin().exec("update order_sales set isbatal = '1' where no_reg_os = $1::numeric", {batal});
    const QString loaded = invoice({.tgl = "2026-12-02"});
    document("surat_jalan", {loaded}, false);                    // on another loading order

    TPerintahMuatFrm *f = newLoading();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->qBMaster->text("KD_LOKASI"), "1");
    EXPECT_EQ(f->DBText1->text(), "GUDANG BARANG JADI");
    EXPECT_EQ(f->vNoRegX->text(), "262100");
    EXPECT_TRUE(f->cbDel->isChecked());
    // A key is a six-character prefix followed by a counter. The form shows the prefix in vNoRegX
    // and takes only the rest in vNoReg, so the tests type the part from position 6 on.
    const QString counterA = a.mid(6), counterB = b.mid(6);

    // The order of the cases matters, since they share one form. "Exact reference" leaves b alone
    // on the order; the next case adds a with the box cleared and therefore expects a and b. With
    // the box ticked, an add replaces the lines that were there.
    const struct {
        const char *what;
        QString number, route, outlet, slsman;
        QDate from, to;
        bool del;
        QStringList expected;
    } cases[] = {
        {"new header saved first, the prefix alone", {}, {}, {}, {}, {}, {}, true, {a, b, c}},
        {"exact reference", counterB, {}, {}, {}, {}, {}, true, {b}},
        {"kept lines with the box cleared", counterA, {}, {}, {}, {}, {}, false, {a, b}},
        {"route", {}, "R01", {}, {}, {}, {}, true, {a, c}},
        {"outlet, any case", {}, {}, "toko", {}, {}, {}, true, {a, b}},
        {"salesman", {}, {}, {}, "bud", {}, {}, true, {b}},
        {"period to the end day's last hour", {}, {}, {}, {}, QDate(2026, 12, 3), QDate(2026, 12, 5), true, {b, c}},
        {"empty dates", {}, {}, {}, {}, {}, {}, true, {a, b, c}},
    };
    // Every filter is set again on each pass, also to empty, so that a value left by the case
    // before cannot narrow the next one.
    for (const auto &t : cases) {
        SCOPED_TRACE(t.what);
        dialogs->shown.clear();
        enter(f->vRutePengiriman, t.route);
        enter(f->vOutlet, t.outlet);
        enter(f->vSlsman, t.slsman);
        // A date editor always holds some date, so its minimum date stands for "no limit" here.
        f->vfAwal->setDate(t.from.isValid() ? t.from : f->vfAwal->minimumDate());
        f->vfAkhir->setDate(t.to.isValid() ? t.to : f->vfAkhir->minimumDate());
        f->cbDel->setChecked(t.del);
        retype(f->vNoReg, t.number);
        f->BitBtn1->click();
        EXPECT_EQ(messages(), "");
        QStringList expected = t.expected;
        // The expected keys are put in order by text, so a case may name its invoices in any
        // order.
        expected.sort();
        EXPECT_EQ(listed(f), expected);
        const QString key = f->qBMaster->text("NO_REG_OS");
        EXPECT_TRUE(key.startsWith("262300")) << key.toStdString();
        // The saved reference is the prefix with the typed number behind it; with nothing typed it
        // is the bare 262100, which selects no single invoice.
        EXPECT_EQ(stored("surat_jalan", key, "no_reg_os_reff"), "262100" + t.number);
        EXPECT_EQ(f->qBMaster->text("JML_FAKTUR"), QString::number(expected.size()));
    }
    const QString key = f->qBMaster->text("NO_REG_OS");
    EXPECT_EQ(stored("surat_jalan", key, "jns_bukti || '|' || kd_bukti || '|' || mode_input"),
              "OrderSalesFrm/ ORDER SALES|49|GUI");

    // Enter in the number box adds as the button does and keeps the focus there.
    QApplication::setActiveWindow(f->window());
    // The last case left the filters empty and the box ticked, so this add replaces a, b and c
    // with a alone.
    retype(f->vNoReg, counterA);
    QTest::keyClick(f->vNoReg, Qt::Key_Return);
    EXPECT_EQ(listed(f), QStringList{a});
    // Qt reports focus only inside the active window, hence the activation before the key press.
    EXPECT_TRUE(f->vNoReg->hasFocus());

    // A posted order is answered before anything is written to it.
    f->wwCheckBox1->click();
    ASSERT_EQ(stored("surat_jalan", key, "ispost"), "1");
    dialogs->shown.clear();
    retype(f->vNoReg, counterB);
    f->BitBtn1->click();
    EXPECT_EQ(messages(), "Maaf, data sudah di-POSTING !");
    EXPECT_EQ(listed(f), QStringList{a});
    EXPECT_EQ(stored("surat_jalan", key, "no_reg_os_reff"), "262100" + counterA);
}

TEST_F(LoadingOrderTest, LinesAreOnlyRemovedAndPostingStoresTheFlag) {
    const QString a = invoice({.tgl = "2026-12-01"});
    const QString b = invoice({.tgl = "2026-12-02", .outlet = "TOKO BARU"});
    TPerintahMuatFrm *f = newLoading();
    ASSERT_NE(f, nullptr);

    // Posting an empty order is refused and leaves it open, the box unticked.
    f->dbNavigator->click(ui::DBNavigator::Post);
    f->wwCheckBox1->click();
    EXPECT_EQ(messages(), "Data DETAIL ITEM BARANG kosong, tidak perlu di-POSTING !");
    EXPECT_FALSE(f->wwCheckBox1->isChecked());
    EXPECT_EQ(f->qBMaster->text("ISPOST"), "0");

    dialogs->shown.clear();
    f->BitBtn1->click();
    const QString key = f->qBMaster->text("NO_REG_OS");
    ASSERT_EQ(listed(f), QStringList({a, b}));
    // Two invoices of 225 each give 450. Both carry the same item, so the outlets count 2 but the
    // items only 1.
    EXPECT_EQ(f->dbe1->text(), "450");
    EXPECT_EQ(f->qBMaster->text("JML_OUTLET"), "2");
    EXPECT_EQ(f->qBMaster->text("JML_SKU"), "1");

    // Typed lines are refused; the procedure writes them.
    EXPECT_FALSE(f->qBDetail->append());
    EXPECT_FALSE(f->qBDetail->edit());
    EXPECT_EQ(dialogs->messages(), QStringList({"Maaf, data tidak bisa menambah data langsung disini!",
                                                "Maaf, data tidak bisa di-EDIT disini!"}));

    // Removing a line of an open order: the header's totals follow.
    dialogs->shown.clear();
    f->dbGridD->setFocus();
    // Row 1 is the second line, invoice b; its removal leaves one invoice and 225.00 in the stored
    // header.
    f->dbGridD->setCurrentIndex(f->dbGridD->model()->index(1, 0));
    QTest::keyClick(f->dbGridD, Qt::Key_Delete);
    EXPECT_EQ(listed(f), QStringList{a});
    EXPECT_EQ(stored("surat_jalan", key, "jml_faktur || '|' || sub_total"), "1|225.00");

    // Posting stores the flag only; the list shows it posted.
    dialogs->shown.clear();
    f->wwCheckBox1->click();
    EXPECT_EQ(messages(), "");
    EXPECT_EQ(stored("surat_jalan", key, "ispost"), "1");
    EXPECT_TRUE(f->wwCheckBox1->isChecked());
    f->dbGridD->setCurrentIndex(f->dbGridD->model()->index(0, 0));
    QTest::keyClick(f->dbGridD, Qt::Key_Delete);
    // The confirmation comes before the check of the posted flag, so both messages are recorded,
    // in this order.
    EXPECT_EQ(messages(), "Delete record?|Maaf, data sudah di-POSTING, tidak bisa di-HAPUS !");
    EXPECT_EQ(listed(f), QStringList{a});
    f->PageControl1->setCurrentIndex(0);
    // The list page has its own query, which is read again before the order is looked up in it.
    f->qB1->refresh();
    ASSERT_TRUE(f->qB1->locate("NO_REG_OS", key));
    EXPECT_EQ(f->qB1->text("ISPOST"), "1");

    // Unposting asks no reason and reopens the order.
    f->PageControl1->setCurrentWidget(f->tsInput);
    dialogs->shown.clear();
    f->Label34->setFocus();
    QTest::mouseClick(f->Label34, Qt::LeftButton);
    EXPECT_EQ(messages(), "");
    EXPECT_EQ(stored("surat_jalan", key, "ispost"), "0");
    EXPECT_FALSE(f->wwCheckBox1->isChecked());
}

TEST_F(LoadingOrderTest, HeaderEditsNeedTheEditRightAndAnOpenOrder) {
    const QString a = invoice({.tgl = "2026-12-01"});
    // The order is left open, so the refusal below can only come from the missing right, the "-"
    // in the flags.
    const QString key = document("surat_jalan", {a}, false);
    auto *f = open<TPerintahMuatFrm>("OrderLoading1", "+++-++++++");
    ASSERT_NE(f, nullptr);
    showDocument(f, key);
    retype(f->vSlsman, "A");
    EXPECT_EQ(messages(), "Maaf, anda tidak berhak EDIT data !");
    EXPECT_EQ(f->vSlsman->text(), "");
    // The coalesce turns null into "-", so this also proves that no empty text was written over
    // the null.
    EXPECT_EQ(stored("surat_jalan", key, "coalesce(slsman, '-')"), "-");
}

TEST_F(LoadingOrderTest, OutstandingPageListsThePostedInvoicesNotLoaded) {
    const QString a = invoice({.tgl = "2026-12-01"});
    const QString b = invoice({.tgl = "2026-12-02", .lokasi = "2"});
    invoice({.tgl = "2026-12-02", .post = false});
    TPerintahMuatFrm *f = newLoading();
    ASSERT_NE(f, nullptr);
    f->PageControl2->setCurrentWidget(f->tsInputD4->page());
    // Invoices of both locations are outstanding, while the add below takes only a, from the
    // order's own location 1. That is why b remains afterwards.
    EXPECT_EQ(column(f->tsInputD4->grid, "NO_REG_OS_REFF"), QStringList({a, b}));

    f->PageControl2->setCurrentWidget(f->tsInputD);
    f->BitBtn1->click();
    ASSERT_EQ(listed(f), QStringList{a});
    f->PageControl2->setCurrentWidget(f->tsInputD4->page());
    EXPECT_EQ(column(f->tsInputD4->grid, "NO_REG_OS_REFF"), QStringList{b});
    // Its print prints nothing.
    f->tbPrint->click();
    EXPECT_EQ(printed(f), "");

    // The goods of the listed invoice, per invoice and per item.
    f->PageControl2->setCurrentWidget(f->tsInputD2->page());
    EXPECT_EQ(column(f->tsInputD2->grid, "KETERANGAN"), QStringList{"KEMEJA PUTIH"});
    EXPECT_EQ(f->qBDetail2->text("LABEL_JUMLAH"), "2 BOX 5 PCS");
    f->PageControl2->setCurrentWidget(f->tsInputD3->page());
    EXPECT_EQ(column(f->tsInputD3->grid, "QTY_A"), QStringList{"2"});
}

// The invoices a dispatch document offers carry their item count, weight and volume summed from their
// own lines, however many lines earlier invoices hold: chosen by period, or taken by key.
TEST_F(LoadingOrderTest, OfferedInvoicesSumOnlyTheirOwnLines) {
    const QString a = invoice({.tgl = "2026-12-01 08:00"});
    const QString b = invoice({.tgl = "2026-12-03 10:00", .qtyA = 4});
    // Adds 1,000 invoices of 20 lines, 20,000 rows in all, dated June 2025 and so outside the
    // period asked for. The replica role keeps ordinary triggers and foreign key checks from
    // firing during the bulk insert; origin restores them.
    admin().execScript(R"(
        set search_path = klv, public;
        set session_replication_role = replica;
        insert into order_sales (no_reg_os, kd_form, tgl, kd_lokasi, ispost, isbatal)
            select 6e8 + g, '180', timestamp '2025-06-01', '1', '1', '0' from generate_series(1, 1000) g;
        insert into order_sales_d (no_reg_os, kd_item, qty_x, kg_tot, m3_tot)
            select 6e8 + g, 'K' || s, 1, 1, 1 from generate_series(1, 1000) g, generate_series(1, 20) s;
        set session_replication_role = origin;
    )");
    // Fresh statistics let the planner see how large the table has become. VACUUM cannot run
    // inside a transaction block, so it is sent on its own.
    admin().exec("vacuum analyze klv.order_sales_d");

    const struct {
        const char *name, *sql;
        QVariantList params;
    } cases[] = {
        {"by period",
         "select string_agg(jml_sku || ' ' || kg_tot, ', ' order by no_reg_os)"
         " from dispatch_faktur_saring('2026-12-01', '2026-12-31', '', '', '')",
         {}},
        {"by key",
         "select string_agg(jml_sku || ' ' || kg_tot, ', ' order by no_reg_os)"
         " from vdispatch_faktur f join unnest(array[$1::numeric, $2::numeric]) k (kunci) on k.kunci = f.no_reg_os",
         {a, b}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 before = rowsRead("klv.order_sales_d");
        // Each invoice has one item; b holds 4 boxes against the usual 2, hence 6.0 against 3.0.
        EXPECT_EQ(admin().exec(c.sql, c.params).text(0, 0), "1 3.0, 1 6.0");
        // The difference of two readings counts this query's rows alone. Summing the whole table
        // first would read over 20,000 rows, far beyond the limit of 100, even though the result
        // would be the same.
        EXPECT_LT(rowsRead("klv.order_sales_d") - before, 100);
    }
}

} // namespace
} // namespace kalvora::test
