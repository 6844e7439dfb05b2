// The purchase return: supplier and receipt rules and the item list they give, the serial pick,
// line amounts with the header totals, posting without a number, the stock that leaves and comes
// back, the rights, and the printouts.
#include "PembelianFixture.h"

#include "app/templates/Posting.h"
#include "platform/report/ReportPreview.h"
#include "purchasing/ReturPembelianFrm.h"
#include "support/Golden.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QRegularExpression>

namespace kalvora::test {
namespace {

using purchasing::TReturPembelianFrm;
using report::ReportPreview;

// Rights rows: isvis, isread, isadd, isedit, isdel, isunpost, isunpost2, isunpost3, isprint, isexport.
const QString NoUnpost = "+++++---++";

class ReturPembelianTest : public PembelianTest {
protected:
    // The base fixture runs first because approvedPO is needed for the receipt made here.
    void SetUp() override {
        PembelianTest::SetUp();
        // A receipt of supplier 12 with a regular discount on its first line.
        receiptKey = receipt("", approvedPO, {{"11000001", 60, 1000}, {"11000002", 10, 2000}});
        // The prices per unit level are set in step with the base price of 1000. The 10 % regular
        // discount sits on 11000001 alone, so tests can see whether it is copied or left at zero.
        admin().exec("update pembelian_d set hrg_a = 100000, hrg_t = 10000, disc_reg_psn = 10"
                     " where no_reg_os = $1::numeric and kd_item = '11000001'",
                     {receiptKey});
        // Flag and number are written by SQL instead of posting through the receipt's form.
        admin().exec("update pembelian set ispost = '1', no_bukti = '021/1603/00077' where no_reg_os = $1::numeric",
                     {receiptKey});
    }

    // Ends with a new header in insert state on the input page and an empty message list. A null
    // result means that the form did not open, so callers assert on it first.
    TReturPembelianFrm *newReturn(const QString &flags = All) {
        auto *f = open<TReturPembelianFrm>("Retur1", flags);
        if (!f) return nullptr;
        f->PageControl1->setCurrentWidget(f->tsInput);
        f->dbNavigator->click(ui::DBNavigator::Insert);
        dialogs->shown.clear();
        return f;
    }

    TReturPembelianFrm *showReturn(const QString &key, const QString &flags = All) {
        auto *f = open<TReturPembelianFrm>("Retur1", flags);
        if (!f) return nullptr;
        f->PageControl1->setCurrentWidget(f->tsInput);
        // The filter button asks for the key while the click is still running, so the answer has
        // to be queued before it.
        dialogs->inputs.push_back({true, key});
        f->tbFilter->click();
        dialogs->shown.clear();
        return f;
    }

    // Opens the supplier lookup and picks `pick` (empty: closes it); `offered` gets the codes shown.
    static void pickSupplier(TReturPembelianFrm *f, const QString &pick, QStringList *offered) {
        // openList does not return while its dialog is open, so the answer must come from inside
        // the dialog's event loop. The timer is set first for that reason. It is a local object,
        // so a callback that has not fired by the end of the function never fires.
        QTimer answer;
        answer.setSingleShot(true);
        QObject::connect(&answer, &QTimer::timeout, [pick, offered] {
            auto *dialog = qobject_cast<ui::LookupDialog *>(QApplication::activeModalWidget());
            if (!dialog) return;
            db::Query *list = dialog->grid()->dataSource();
            // The codes are read from the query behind the grid, so their positions are also its
            // row numbers; the index of the pick is used as the current row further down.
            QStringList codes;
            for (int r = 0; r < list->rowCount(); ++r) codes << list->value(r, "ID_PRINSIPAL").toString();
            *offered = codes;
            // A code that is not offered closes the dialog as well. Leaving it open would keep
            // openList waiting and hang the test.
            if (pick.isEmpty() || !codes.contains(pick)) {
                dialog->reject();
                return;
            }
            list->setCurrentRow(int(codes.indexOf(pick)));
            dialog->accept();
        });
        answer.start(0);
        // Blocks until the callback has accepted or rejected the dialog, so `offered` is filled
        // when this returns.
        f->lcdOutlet->openList();
    }

    static void enterLines(TReturPembelianFrm *f) {
        // The focus event is sent to the grid directly, so what the form does on entering the
        // lines runs without the window having real focus.
        QFocusEvent in(QEvent::FocusIn);
        QApplication::sendEvent(f->dbGridD, &in);
    }

    // A line of item `item` picked from the item list, `qty` returned, saved.
    static bool addLine(TReturPembelianFrm *f, const QString &item, const QString &qty) {
        // Entering the grid comes before the append, as it does for a user. Any failing step
        // returns false, and the quantity is set after the pick so that the item's values are in
        // place by then.
        enterLines(f);
        if (!f->qBDetail->append()) return false;
        if (!pickIn(f, "lcdItem", "KD_ITEM", item)) return false;
        f->qBDetail->setValue("QTY_D", qty);
        return f->qBDetail->post();
    }

    // `column` is pasted into the statement, which lets callers pass an expression such as
    // trim_scale(sub_total). The cast binds tightly, so a bare a + b would have only b cast to
    // text. The key goes in as a parameter.
    QString header(const QString &key, const QString &column) {
        return admin()
            .exec("select " + column + "::text from retur_pembelian where no_reg_os = $1::numeric", {key})
            .text(0, 0);
    }

    QString receiptKey;
};

TEST_F(ReturPembelianTest, SupplierAndReceiptDecideTheSuppliersAndItemsOffered) {
    // The item values from hrgD to bkp are compared only when item 11000001 could be picked, so
    // cases that offer no items leave them empty.
    const struct {
        const char *name;
        QString supplierFirst, reff;
        QString message, keptReff;
        QStringList suppliers, items;
        QString hrgD, discRegPsn, qtyDOrder, bkp;
        bool locked;
    } cases[] = {
        {"against the receipt", {}, receiptKey, {}, receiptKey, {"12"}, {"11000001", "11000002"}, "1000", "10",
         "60", "1", true},
        {"free return", {}, {}, {}, {}, {"12"}, {"11000001", "11000002"}, "1000", "0", "0", "0", false},
        {"supplier set first", "12", receiptKey, "Prinsipal harus dikosongi dulu !", {}, {"12"}, {}, {}, {}, {}, {},
         false},
        {"unknown receipt", {}, "1210999999", {}, "1210999999", {}, {}, {}, {}, {}, {}, false},
    };
    // Against the receipt, the line takes price 1000, discount 10, quantity 60 and a locked
    // discount. The free return gets the same price, but discount and quantity 0 and an open
    // field. An unknown receipt stays in its field without a message and offers neither supplier
    // nor items.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TReturPembelianFrm *f = newReturn();
        ASSERT_NE(f, nullptr);
        QStringList offered;
        if (!c.supplierFirst.isEmpty()) pickSupplier(f, c.supplierFirst, &offered);
        if (!c.reff.isEmpty()) type(f->wwDBEdit1, c.reff);
        EXPECT_EQ(dialogs->messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(f->wwDBEdit1->text(), c.keptReff);
        // A refused receipt ends the case here. The header is cancelled before the form is closed,
        // so no half-filled return is left pending.
        if (!c.message.isEmpty()) {
            f->qBMaster->cancel();
            closeForm(f);
            continue;
        }
        pickSupplier(f, "12", &offered);
        // The free return may be offered further suppliers, so the check asks for three known
        // codes instead of an exact list. With a receipt the list must match exactly: its own
        // supplier, or nothing when the receipt is unknown.
        if (c.suppliers == QStringList{"12"} && c.reff.isEmpty()) {
            EXPECT_TRUE(offered.contains("12") && offered.contains("13") && offered.contains("70")) << offered.join(",").toStdString();
        } else {
            EXPECT_EQ(offered, c.suppliers);
        }
        // With an unknown receipt the lookup closes without a choice, so name and address must
        // stay empty.
        EXPECT_EQ(f->qBMaster->text("NAMA_PRINSIPAL"), c.suppliers.isEmpty() ? "" : "TEKSTIL SEJAHTERA");
        EXPECT_EQ(f->qBMaster->text("ALAMAT"), c.suppliers.isEmpty() ? "" : "JL. TENUN 7");
        enterLines(f);
        ASSERT_TRUE(f->qBDetail->append());
        QStringList items;
        // For the unknown receipt nothing can be picked, and the empty list is itself the expected
        // result.
        const bool picked = pickIn(f, "lcdItem", "KD_ITEM", "11000001", &items);
        // Sorted because this test is about which items are offered; their order is checked in the
        // test with the large item master.
        items.sort();
        EXPECT_EQ(items, c.items);
        if (picked) {
            EXPECT_EQ(f->qBDetail->text("HRG_D"), c.hrgD);
            EXPECT_EQ(f->qBDetail->text("DISC_REG_PSN"), c.discRegPsn);
            EXPECT_EQ(f->qBDetail->text("DISC_REG_RP"), "0");
            EXPECT_EQ(f->qBDetail->text("QTY_D_ORDER"), c.qtyDOrder);
            EXPECT_EQ(f->qBDetail->text("BKP"), c.bkp);
            // The discount percentage can be typed on a free return but is read-only when it was
            // copied from a receipt.
            EXPECT_EQ(f->qBDetail->field(f->qBDetail->fieldIndex("DISC_REG_PSN")).readOnly, c.locked);
        }
        f->qBDetail->cancel();
        closeForm(f);
    }
}

// A supplier picked first keeps the receipt out until the clerk empties it (Delete over the
// code); the receipt then goes in, and its supplier is the one offered.
TEST_F(ReturPembelianTest, ASupplierPickedFirstIsEmptiedToTakeTheReceipt) {
    TReturPembelianFrm *f = newReturn();
    ASSERT_NE(f, nullptr);
    QStringList offered;
    pickSupplier(f, "12", &offered);
    type(f->wwDBEdit1, receiptKey);
    EXPECT_EQ(dialogs->messages(), QStringList({"Prinsipal harus dikosongi dulu !"}));
    // The whole code is selected first, so one Delete empties the field instead of taking away a
    // single character.
    f->lcdOutlet->selectAll();
    QTest::keyClick(f->lcdOutlet, Qt::Key_Delete);
    EXPECT_EQ(f->lcdOutlet->text(), "");
    // Emptying the edit must reach the record too, for the code and for the name copied with it.
    EXPECT_EQ(f->qBMaster->text("ID_PRINSIPAL"), "");
    EXPECT_EQ(f->qBMaster->text("NAMA_PRINSIPAL"), "");
    // Forgets the first refusal, so the empty list below proves that the second attempt raised
    // none.
    dialogs->shown.clear();
    type(f->wwDBEdit1, receiptKey);
    EXPECT_EQ(dialogs->messages(), QStringList());
    EXPECT_EQ(f->wwDBEdit1->text(), receiptKey);
    pickSupplier(f, "12", &offered);
    EXPECT_EQ(offered, QStringList({"12"}));
    EXPECT_EQ(f->qBMaster->text("NAMA_PRINSIPAL"), "TEKSTIL SEJAHTERA");
}

// Against a receipt, the item list finds the receipt's lines and their items by key, however many
// items the master holds, and shows them in code order.
TEST_F(ReturPembelianTest, ReceiptItemListReadsOnlyItsOwnItems) {
    // The replica role keeps ordinary triggers and foreign key checks from running for 20000 rows.
    // It lasts for the session, so it is set back at once. The codes run from 00000001 to 00020000
    // and cannot collide with the items starting with 1.
    admin().execScript(R"(
        set session_replication_role = replica;
        insert into klv.daftar_item (kd_item, nama_item, sat_d)
            select '0' || lpad(g::text, 7, '0'), 'BAHAN ' || g, 'PCS' from generate_series(1, 20000) g;
        set session_replication_role = origin;
    )");
    // Gives the planner current statistics after the bulk insert; without them its plan could rest
    // on the size the table had before.
    admin().exec("vacuum analyze klv.daftar_item");
    // The lines are entered with the higher code first. A list in code order therefore cannot come
    // from the order of entry.
    const QString reversed = receipt("", approvedPO, {{"11000002", 10, 2000}, {"11000001", 40, 1000}});
    admin().exec("update pembelian set ispost = '1' where no_reg_os = $1::numeric", {reversed});
    TReturPembelianFrm *f = newReturn();
    ASSERT_NE(f, nullptr);
    type(f->wwDBEdit1, reversed);
    QStringList offered;
    pickSupplier(f, "12", &offered);
    enterLines(f);
    ASSERT_TRUE(f->qBDetail->append());
    // The counter is read before the lookup opens, so the difference covers the pick alone and not
    // the inserts above.
    const qint64 before = rowsRead("klv.daftar_item");
    QStringList items;
    EXPECT_TRUE(pickIn(f, "lcdItem", "KD_ITEM", "11000002", &items));
    EXPECT_EQ(items, (QStringList{"11000001", "11000002"}));
    EXPECT_EQ(f->qBDetail->text("HRG_D"), "2000");
    // Reading the master from end to end would count more than 20000 rows. A bound of 100 leaves
    // room for a few lookups by key without tying the test to an exact plan.
    EXPECT_LT(rowsRead("klv.daftar_item", app::DMFrm->OS) - before, 100);
    f->qBDetail->cancel();
    f->qBMaster->cancel();
    closeForm(f);
}

TEST_F(ReturPembelianTest, SerialPickAndQuotedFilter) {
    TReturPembelianFrm *f = newReturn();
    ASSERT_NE(f, nullptr);
    // Pieces of the receipt's drill in stock at the return's location, one serial among them.
    admin().exec("insert into kartu_stok_sales (sumber, no_reg_bukti, tgl, kd_lokasi, kd_item, no_serial, tgl_exp, ra,"
                 " rt, rd, qty_x, kategori, jns_transaksi) values ('pembelian', 1, '2016-03-10', $1, '11000002',"
                 " 'SN-77', '2027-01-31', 0, 0, 1, 4, 'BELI', 'BELI')",
                 {f->qBMaster->text("KD_LOKASI")});
    // The receipt is entered after the stock row was written for the location of the new header,
    // the place where the serial must be found.
    type(f->wwDBEdit1, receiptKey);
    QStringList offered;
    pickSupplier(f, "12", &offered);
    enterLines(f);
    ASSERT_TRUE(f->qBDetail->append());
    // Picking the serial fills the item code and description too, so no item has to be chosen
    // beforehand.
    ASSERT_TRUE(pickIn(f, "lcdNoSeri", "NO_SERIAL", "SN-77", &offered));
    EXPECT_EQ(f->qBDetail->text("KD_ITEM"), "11000002");
    EXPECT_EQ(f->qBDetail->text("KETERANGAN"), "KAIN DRILL");
    // The quantity is 1, neither the 10 of the receipt's line nor the 4 pieces of the stock row.
    EXPECT_EQ(f->qBDetail->text("QTY_D_ORDER"), "1");
    EXPECT_EQ(f->qBDetail->text("NO_SERIAL"), "SN-77");
    f->qBDetail->cancel();

    // A quote in the keyword narrows the list without a database error.
    ASSERT_TRUE(f->qBDetail->append());
    // Queued before the list opens, because the filter asks for its keyword from within the
    // dialog.
    dialogs->inputs.push_back({true, "DRI'LL"});
    // Runs once the modal list is open: it sends the button's signal, which takes the keyword, and
    // then closes the list so that openList can return.
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<ui::LookupDialog *>(QApplication::activeModalWidget());
        if (!dialog) return;
        emit dialog->userButtonClicked("&Filter");
        dialog->reject();
    });
    // The grid hands out a factory for the column's editor. The editor made here belongs to no
    // cell, so the test deletes it itself.
    auto *lookup = qobject_cast<ui::DBLookupEdit *>(f->dbGridD->customEditor("lcdItem")(f->dbGridD));
    lookup->openList();
    delete lookup;
    EXPECT_EQ(dialogs->messages(), QStringList());
    // An open query with no rows means that the filter ran and matched nothing; a statement broken
    // by the quote would have shown a message.
    EXPECT_TRUE(f->qItem->isOpen());
    EXPECT_EQ(f->qItem->rowCount(), 0);
    f->qBDetail->cancel();
}

TEST_F(ReturPembelianTest, TotalsPostingStockAndRights) {
    // The first half runs without any of the three unpost rights; the form is opened again later
    // with full rights on the same return.
    TReturPembelianFrm *f = newReturn(NoUnpost);
    ASSERT_NE(f, nullptr);
    type(f->wwDBEdit1, receiptKey);
    QStringList offered;
    pickSupplier(f, "12", &offered);
    ASSERT_TRUE(addLine(f, "11000001", "10"));
    ASSERT_TRUE(addLine(f, "11000002", "5"));
    const QString key = f->qBMaster->text("NO_REG_OS");
    // 10 x 1000 less 10 %, and 5 x 2000.
    auto *subTotal = f->findChild<ui::DBEdit *>("dbeSUB_TOTAL");
    ASSERT_NE(subTotal, nullptr);
    // Both lines come to 10000, so the header shows 20000 before discount. The discount of 1000 is
    // 10 % of the first line alone, as the second has none.
    EXPECT_EQ(header(key, "trim_scale(sub_total)"), "20000");
    EXPECT_EQ(header(key, "trim_scale(disc_reg_rp)"), "1000");
    // The panel writes thousands with a dot, so this is the same 20000 as stored.
    EXPECT_EQ(subTotal->text(), "20.000");
    ASSERT_TRUE(f->qBDetail->locate("KD_ITEM", "11000002"));
    // Removing the second line must lower the stored total and the one on screen without a
    // separate refresh.
    f->qBDetail->remove();
    EXPECT_EQ(header(key, "trim_scale(sub_total)"), "10000");
    EXPECT_EQ(subTotal->text(), "10.000");

    // Posting draws no number: the key stays the number; the goods leave the header's location.
    f->wwCheckBox1->click();
    ASSERT_EQ(header(key, "ispost"), "1") << dialogs->messages().join("|").toStdString();
    EXPECT_EQ(f->DBText19->text(), key);
    const auto stock = admin().exec("select kd_item, qty_x::text, kd_lokasi, jns_transaksi from kartu_stok_sales"
                                    " where sumber = 'retur_pembelian' and no_reg_bukti = $1::numeric",
                                    {key});
    // One row, not two: the line removed above must not move any stock.
    ASSERT_EQ(stock.rows(), 1);
    // The quantity is negative because goods leave, and the location is read from the header so
    // that the check does not depend on a fixed code.
    EXPECT_EQ(stock.text(0, 0) + " " + stock.text(0, 1) + " " + stock.text(0, 2) + " " + stock.text(0, 3),
              "11000001 -10 " + header(key, "kd_lokasi") + " RETUR_BELI");
    // Unposting needs its right.
    f->posting->Label34Click();
    // Only the last message is compared, since earlier steps may have left others in the list. The
    // flag is read afterwards to show that the refusal changed nothing.
    EXPECT_EQ(dialogs->messages().last(), "Maaf, anda tidak punya hak UNPOST bukti ini !");
    EXPECT_EQ(header(key, "ispost"), "1");
    closeForm(f);

    f = showReturn(key);
    ASSERT_NE(f, nullptr);
    // A reason prompt that is cancelled leaves the return posted, even for a user who has the
    // right.
    dialogs->inputs.push_back({false, {}});
    f->posting->Label34Click();
    EXPECT_EQ(header(key, "ispost"), "1");
    dialogs->inputs.push_back({true, "salah kirim"});
    f->posting->Label34Click();
    EXPECT_EQ(header(key, "ispost"), "0");
    EXPECT_FALSE(f->wwCheckBox1->isChecked());
    // Unposting takes the movement out again instead of adding an opposite one, so no stock rows
    // of returns remain.
    EXPECT_EQ(admin().exec("select count(*) from kartu_stok_sales where sumber = 'retur_pembelian'").text(0, 0), "0");
}

// Long descriptions fill the first page before its tenth line: the eleventh line then goes on under
// the tenth instead of opening a page of its own, and every page names the return and its date.
TEST_F(ReturPembelianTest, LongLinesBreakWhereThePaperEndsAndEveryPageCarriesTheDate) {
    const QString key = admin()
                            .exec("insert into retur_pembelian (kd_form, tgl, id_prinsipal, nama_prinsipal, kd_depo,"
                                  " nama_depo) values ('272', '2016-03-12', '12', 'TEKSTIL SEJAHTERA', '01',"
                                  " 'DEPO PUSAT') returning no_reg_os")
                            .text(0, 0);
    // Eleven lines with a threefold repeated description, numbered through BARIS n, so that each
    // can be found again in the printed text.
    admin().exec("insert into retur_pembelian_d (no_reg_os, kd_item, keterangan, ppn, bkp, sat_d, rd, qty_d, hrg_d,"
                 " mode_calc) select $1::numeric, '11000001', 'BARIS ' || n || ' ' || repeat('KAIN KATUN CACAT TENUN ', 3),"
                 " 'EXC', '1', 'MTR', 1, 1, 1000, '1' from generate_series(1, 11) n",
                 {key});
    TReturPembelianFrm *f = showReturn(key);
    ASSERT_NE(f, nullptr);
    f->tbPrint->click();
    auto *shown = f->findChild<ReportPreview *>();
    ASSERT_NE(shown, nullptr) << dialogs->messages().join("|").toStdString();
    // The split looks ahead and consumes nothing, so each part keeps its own "page n of" heading
    // and the list index plus one is the page number.
    const QStringList pages = shown->pages().toText().split(QRegularExpression("(?=page \\d+ of )"), Qt::SkipEmptyParts);
    shown->close();
    // Objects waiting for deletion go away when their events are handled. No event loop runs here,
    // so this is done by hand before the form itself is closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto pageOf = [&](int line) {
        for (int p = 0; p < pages.size(); ++p)
            if (pages[p].contains(QStringLiteral("\"BARIS %1 ").arg(line))) return p + 1;
        return 0;
    };
    EXPECT_GT(pageOf(10), 1); // the paper ended before the tenth line
    // The totals never stand alone on the last page: the last line goes there with them.
    EXPECT_EQ(pageOf(11), pages.size());
    EXPECT_TRUE(pages.last().contains("TOTAL")) << pages.last().toStdString();
    // A fixed page count also catches a break that adds or saves a page while the other checks
    // still hold.
    EXPECT_EQ(pages.size(), 4);
    for (const QString &page : pages) {
        EXPECT_TRUE(page.contains("\"RETUR PEMBELIAN\"")) << page.left(40).toStdString();
        EXPECT_TRUE(page.contains("\"Tanggal\"") && page.contains("\"12 Mar 2016\"")) << page.left(40).toStdString();
        EXPECT_TRUE(page.contains("\"No. Retur\"") && page.contains("\"" + key + "\"")) << page.left(40).toStdString();
    }
    closeForm(f);
}

TEST_F(ReturPembelianTest, PrintoutsAsGoldenText) {
    // The distribution text is set to a known value, so the golden files do not depend on what the
    // table held before.
    admin().exec("update daftar_transaksi set distribusi = 'Putih: Suplier' where nama_form like 'ReturPembelianFrm/ %'");
    const QString many = admin()
                             .exec("insert into retur_pembelian (kd_form, tgl, id_prinsipal, nama_prinsipal, kd_depo,"
                                   " nama_depo, kd_lokasi, nama_lokasi, keterangan) values ('272', '2016-03-12', '12',"
                                   " 'TEKSTIL SEJAHTERA', '01', 'DEPO PUSAT', '5', 'GUDANG BAHAN BAKU', 'Cacat')"
                                   " returning no_reg_os")
                             .text(0, 0);
    // The lines carry two discounts of 10 % each, so the printout has to show amounts for both
    // kinds.
    admin().exec("insert into retur_pembelian_d (no_reg_os, kd_item, keterangan, ppn, bkp, sat_d, rd, qty_d, hrg_d,"
                 " disc_reg_psn, disc_x_psn, mode_calc) select $1::numeric, '11000001', 'KAIN KATUN ' || n, 'EXC', '1',"
                 " 'MTR', 1, 1, 1000, 10, 10, '1' from generate_series(1, 11) n",
                 {many});
    const QString empty = admin()
                              .exec("insert into retur_pembelian (kd_form, tgl, id_prinsipal, nama_prinsipal, kd_depo)"
                                    " values ('272', '2016-03-13', '12', 'TEKSTIL SEJAHTERA', '01') returning no_reg_os")
                              .text(0, 0);
    // One return with eleven lines and one with none: the second shows what is printed when there
    // is nothing to list.
    for (const auto &[golden, key] : {std::pair{"retur_pembelian_11_baris", many}, std::pair{"retur_pembelian_kosong", empty}}) {
        SCOPED_TRACE(golden);
        TReturPembelianFrm *f = showReturn(key);
        ASSERT_NE(f, nullptr);
        f->tbPrint->click();
        auto *shown = f->findChild<ReportPreview *>();
        ASSERT_NE(shown, nullptr) << dialogs->messages().join("|").toStdString();
        QString text = shown->pages().toText();
        shown->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The print time and the generated key differ from run to run, so both give way to fixed
        // marks before the comparison.
        text.replace(dm->qDateTime.text("VPRINT"), "<VPRINT>").replace(key, "<NO_REG_OS>");
        expectGolden("purchasing", golden, text);
        closeForm(f);
    }

    // The list: a refused order prints nothing; the order asked prints with the period line.
    auto *f = open<TReturPembelianFrm>("Retur1");
    ASSERT_NE(f, nullptr);
    f->tbRefresh->click();
    // The text typed as sort order has to name columns that can be sorted by. Anything else is
    // refused with the text repeated in the message, and no preview is made.
    dialogs->inputs.push_back({true, "TGL; drop table retur_pembelian"});
    f->tbPrint->click();
    EXPECT_EQ(f->findChild<ReportPreview *>(), nullptr);
    EXPECT_EQ(dialogs->messages(), QStringList{"Maaf, tidak bisa diurutkan menurut TGL; drop table retur_pembelian !"});
    dialogs->inputs.push_back({true, "TGL, NO_REG_OS"});
    f->tbPrint->click();
    auto *shown = f->findChild<ReportPreview *>();
    ASSERT_NE(shown, nullptr) << dialogs->messages().join("|").toStdString();
    QString text = shown->pages().toText();
    // The list holds both returns, so each key gets a mark of its own and the golden text still
    // shows their order.
    text.replace(dm->qDateTime.text("VPRINT"), "<VPRINT>").replace(many, "<R1>").replace(empty, "<R2>");
    EXPECT_TRUE(text.contains("** AKHIR **"));
    // The period line: the filter's dates, at form creation the day of the login.
    const QRegularExpression period("\\d\\d \\w{3} \\d{4} s/d \\d\\d \\w{3} \\d{4}");
    EXPECT_TRUE(text.contains(period));
    // Replaced after the check above has found it, because the dates follow the day of the run and
    // would not match a stored text.
    text.replace(period, "<PERIODE>");
    expectGolden("purchasing", "retur_pembelian_daftar", text);
}

} // namespace
} // namespace kalvora::test
