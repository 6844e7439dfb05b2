// The payment bookings: "&Pay ALL", the editable allocation columns by payment means, the
// over-booking bound with stamp duty, taking a collection list, numbering and unposting; the
// return settlement with its guards and card; open amounts that agree across every list.
#include "ReceivablesFixture.h"
#include "finance/PembayaranFrm.h"
#include "platform/db/DbError.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace kalvora::test {
namespace {

using finance::TPembayaranFrm;

// Drives the booking form through its widgets and datasets, then reads the stored rows back over a
// separate admin connection, so a test sees what the database holds and not just what the screen
// shows. voucher() seeds a posted voucher with optional invoice lines, openOn() shows it in the
// form and forgets earlier dialogs, and lines() and header() fetch the result as text. Data has to
// be seeded before the form opens on it. SettlementTest reuses these helpers for the return
// settlement, which starts as a new document in the form instead of from an existing voucher.
class BookingTest : public ReceivablesTest {
protected:
    // A posted voucher of this kind and means with booking lines of these open amounts.
    QString voucher(const QString &jenis, const QString &cara, int amount, const QList<int> &open = {}) {
        // The contra account follows the kind: 23 for BAYAR AP, 1122 for the rest. A cash voucher
        // has no reference; other means build one from the amount, so 500000 gives REF-500000 and
        // two vouchers of equal amount share the same reference.
        const QString key = postedVoucher(admin(), "2026-03-10", jenis, cara, "1111", jenis == "BAYAR AP" ? "23" : "1122",
                                          amount, cara == "TUNAI" ? QString() : QStringLiteral("REF-%1").arg(amount));
        // Line keys come from a rising sequence, so lines() later returns the lines in the order
        // of this list. The invoice number is also just a fresh sequence value that matches no
        // seeded invoice, and the payment columns are not set here, which is why an untouched line
        // reads as null.
        for (int sisa : open)
            admin().exec("insert into pembayaran_d (no_reg_pd, no_reg_os, no_faktur, nilai_faktur, sisa_tagihan)"
                         " values (nextval('no_reg_d'), $1::numeric, nextval('no_reg_d'), $2::numeric, $2::numeric)",
                         {key, sisa});
        return key;
    }

    QString lines(const QString &key, const QString &column) {
        // string_agg skips nulls, so each missing value is turned into the word null first. Two
        // unpaid lines therefore read "null,null" and the position of a value still tells which
        // line it belongs to.
        return scalar("select string_agg(coalesce(" + column + "::text, 'null'), ',' order by no_reg_pd)"
                      " from pembayaran_d where no_reg_os = $1::numeric",
                      {key});
    }

    QString header(const QString &key, const QString &column) {
        // The column text goes straight into the SQL, so a caller may pass an expression such as
        // ispost || ispost2. A null in any part of such an expression makes the whole result an
        // empty string.
        return scalar("select coalesce(" + column + "::text, '') from bukti_bayar where no_reg_os = $1::numeric", {key});
    }

    TPembayaranFrm *openOn(const QString &menu, const QString &key, const QString &flags = All) {
        auto *f = open<TPembayaranFrm>(menu, flags);
        if (!f) return nullptr;
        showDocument(f, key);
        // Cleared after the document is shown, so that the messages a test compares come from its
        // own clicks and not from opening the form.
        dialogs->shown.clear();
        return f;
    }
};

TEST_F(BookingTest, PayAllFillsTheMeansColumnInLineOrder) {
    struct Case {
        int nilai;
        QString cara;
        QList<int> open;
        QString column, expected;
    };
    // The voucher amount is handed out line by line until it is used up: 100 over 40, 50, 30, 20
    // gives 40 and 50, then the last 10, then 0. A line of opposite sign adds to what is left, so
    // 100 over -20 and 150 pays -20 and then has 120 for the second line. A negative voucher works
    // the same way downwards, and a zero voucher writes nothing at all, leaving null.
    const Case cases[] = {
        {100, "TUNAI", {40, 50, 30, 20}, "bayar_tunai", "40,50,10,0"},
        {100, "TUNAI", {100, 30}, "bayar_tunai", "100,0"},
        {-100, "TUNAI", {-30, -150, -10}, "bayar_tunai", "-30,-70,0"},
        {100, "TUNAI", {-20, 150}, "bayar_tunai", "-20,120"},
        {0, "TUNAI", {40}, "bayar_tunai", "null"},
        {100, "CEK/ BG", {60, 60}, "bayar_pending", "60,40"},
        {100, "TT", {30}, "bayar_tt", "30"},
        {100, "GIRO POS", {30}, "voucher_klaim", "30"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.cara + " " + QString::number(c.nilai)).toStdString());
        const QString key = voucher("BAYAR AR", c.cara, c.nilai, c.open);
        // A typed amount in another column stays.
        admin().exec("update pembayaran_d set bi_materai = 1 where no_reg_os = $1::numeric", {key});
        TPembayaranFrm *f = openOn("Pembayaran1", key);
        ASSERT_NE(f, nullptr);
        f->BitBtn2->click();
        EXPECT_EQ(dialogs->messages(), QStringList());
        EXPECT_EQ(lines(key, c.column), c.expected);
        // Compares the number of entries with the number of seeded lines: filling the column must
        // neither add nor drop a line.
        EXPECT_EQ(lines(key, "sisa_baru").split(',').size(), c.open.size());
        // The stamp duty of 1 on each line must survive, and it does not enter the distribution
        // either: the amounts expected above add up to the voucher alone.
        const QStringList materai = lines(key, "bi_materai").split(',');
        EXPECT_EQ(materai.count("1"), materai.size());
    }
}

TEST_F(BookingTest, PayAllRefusedOnABookedVoucherOrWithoutTheEditRightWritesNothing) {
    const QString key = voucher("BAYAR AR", "TUNAI", 100, {40, 80});
    struct Case {
        QString flags;
        bool booked;
        QString message;
    };
    // Each case has one reason to refuse. The first voucher is not booked but the fourth right is
    // withheld; the second has every right but is already booked.
    const Case cases[] = {{"+++-++++++", false, "Maaf, anda tidak berhak EDIT data !"},
                          {All, true, "Maaf, bukti sudah ter-POSTING !"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // Both cases share one voucher, so its booked state is set again each time, before the
        // form opens and loads it.
        admin().exec("update bukti_bayar set ispost2 = $2 where no_reg_os = $1::numeric", {key, c.booked ? "1" : "0"});
        TPembayaranFrm *f = openOn("Pembayaran1", key, c.flags);
        ASSERT_NE(f, nullptr);
        f->BitBtn2->click();
        EXPECT_EQ(dialogs->messages(), QStringList({c.message}));
        // Null and not 0: a refused click must leave the lines as they were seeded, whereas a fill
        // that ran out of money would have stored 0.
        EXPECT_EQ(lines(key, "bayar_tunai"), "null,null");
    }
}

// Both bookings show the voucher's date beside "TANGGAL"; the cash/bank form that made the voucher
// dates it, so here it is read only.
TEST_F(BookingTest, TheBookingShowsTheVouchersDateReadOnly) {
    // The two menu names differ by one doubled letter and are separate keys: Pembayaran1 books
    // customer receipts (BAYAR AR) and Pembayaaran1 supplier payments (BAYAR AP). Correcting the
    // spelling would open the wrong booking.
    for (const QString menu : {"Pembayaran1", "Pembayaaran1"}) {
        SCOPED_TRACE(menu.toStdString());
        const QString key = voucher(menu == "Pembayaran1" ? "BAYAR AR" : "BAYAR AP", "TUNAI", 100, {100});
        TPembayaranFrm *f = openOn(menu, key);
        ASSERT_NE(f, nullptr);
        f->PageControl1->setCurrentWidget(f->tsInput);
        EXPECT_TRUE(f->VTgl->isVisibleTo(f));
        EXPECT_TRUE(f->VTgl->isReadOnly());
        EXPECT_EQ(f->VTgl->date(), QDate(2026, 3, 10));
    }
}

// The list print of either booking numbers its vouchers once and prints each one's total under
// NILAI, as the voucher list shows it.
TEST_F(BookingTest, TheListPrintShowsEachVouchersTotal) {
    for (const QString menu : {"Pembayaran1", "Pembayaaran1"}) {
        SCOPED_TRACE(menu.toStdString());
        // With a single voucher in the list its own row and the TOTAL show the same figure, so
        // 2.500.000 is expected twice. The amount is large enough to show the thousands
        // separators.
        const QString key = voucher(menu == "Pembayaran1" ? "BAYAR AR" : "BAYAR AP", "TUNAI", 2500000, {2500000});
        auto *f = open<TPembayaranFrm>(menu, All);
        ASSERT_NE(f, nullptr);
        // The answer to the print's prompt is queued before the click, because the prompt comes up
        // while the click is still running.
        dialogs->inputs.push_back({true, "TGL, NO_REG_OS"});
        f->tbPrint->click();
        const QString text = printed(f);
        EXPECT_TRUE(text.contains("\"" + key + "\"")) << text.toStdString();
        EXPECT_EQ(text.count("\"2.500.000\""), 2) << "the voucher's row and the TOTAL";
        EXPECT_EQ(text.count("\"NO\""), 1) << text.toStdString();
    }
}

TEST_F(BookingTest, EditableAllocationColumnsFollowThePaymentMeans) {
    struct Case {
        QString menu, cara;
        QStringList editable;
    };
    const QStringList six = TPembayaranFrm::allocationColumns();
    // The two bookings differ for TT: a customer transfer may be split over both voucher columns
    // and BAYAR_TT, while a supplier transfer goes to BAYAR_TT alone.
    const Case cases[] = {
        {"Pembayaran1", "TUNAI", {"BAYAR_TUNAI"}},
        {"Pembayaran1", "VOUCHER", {"VOUCHER_KLAIM", "VOUCHER_LAIN"}},
        {"Pembayaran1", "TT", {"VOUCHER_KLAIM", "VOUCHER_LAIN", "BAYAR_TT"}},
        {"Pembayaran1", "CEK/ BG", {"BAYAR_PENDING"}},
        {"Pembayaaran1", "TUNAI", {"BAYAR_TUNAI"}},
        {"Pembayaaran1", "VOUCHER", {"VOUCHER_KLAIM", "VOUCHER_LAIN"}},
        {"Pembayaaran1", "TT", {"BAYAR_TT"}},
        {"Pembayaaran1", "CEK/ BG", {"BAYAR_PENDING"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.menu + " " + c.cara).toStdString());
        const QString key = voucher(c.menu == "Pembayaran1" ? "BAYAR AR" : "BAYAR AP", c.cara, 100, {100});
        TPembayaranFrm *f = openOn(c.menu, key);
        ASSERT_NE(f, nullptr);
        QStringList editable;
        // Columns outside the six allocation columns are ignored. The names are collected in grid
        // order and compared as lists, so moving a column in the grid can fail this test even when
        // its read-only state is right.
        for (const ui::GridColumn &g : f->dbGridD->gridColumns())
            if (six.contains(g.field) && !g.readOnly) editable << g.field;
        // The receipt grid has no pending column: its means is still the only one filled.
        QStringList expected = c.editable;
        // For a customer cheque this leaves an empty list: no allocation column can be typed in,
        // yet the double-click below must still fill bayar_pending.
        if (c.menu == "Pembayaran1") expected.removeAll("BAYAR_PENDING");
        EXPECT_EQ(editable, expected);
        // A double-click fills the means column of the line with its whole open amount.
        f->qBDetail->first();
        // The handler is called directly and works on the current line, hence the move to the
        // first line. The line is then posted explicitly, since lines() reads the database and
        // would not see an unsaved edit.
        f->dbGridDDblClick();
        ASSERT_TRUE(f->qBDetail->post());
        EXPECT_EQ(lines(key, TPembayaranFrm::meansColumn(c.cara).toLower()), "100");
    }
}

TEST_F(BookingTest, OverBookingIsRefusedBeyondTheVoucherAndItsStampDuty) {
    struct Case {
        QString paid, materai;
        bool booked;
    };
    // Voucher 100: the bound is 100 + stamp duty - paid, rounded half to even.
    const Case cases[] = {{"105", "5", true}, {"105", "4", false}, {"100.5", "0", true}, {"101.5", "0", false},
                          {"100", "0", true}};
    // Worked through: 100 + 5 - 105 leaves 0 and books, 100 + 4 - 105 leaves -1 and is refused.
    // Paying 100.5 leaves -0.5, which rounds to the even 0 and books; paying 101.5 leaves -1.5,
    // which rounds to -2 and is refused. Rounding halves away from zero would wrongly refuse
    // 100.5.
    for (const Case &c : cases) {
        SCOPED_TRACE((c.paid + " / " + c.materai).toStdString());
        // The line's open amount of 200 is above every paid amount tried here, so the voucher's
        // bound is the one being tested.
        const QString key = voucher("BAYAR AR", "TUNAI", 100, {200});
        admin().exec("update pembayaran_d set bayar_tunai = $2::numeric, bi_materai = $3::numeric"
                     " where no_reg_os = $1::numeric",
                     {key, c.paid, c.materai});
        TPembayaranFrm *f = openOn("Pembayaran1", key);
        ASSERT_NE(f, nullptr);
        f->wwCheckBox1->click();
        EXPECT_EQ(header(key, "ispost2"), c.booked ? "1" : "0");
        EXPECT_EQ(f->wwCheckBox1->isChecked(), c.booked);
        EXPECT_EQ(dialogs->messages(),
                  c.booked ? QStringList() : QStringList({"Tidak boleh membukukan melebihi bukti bayar !"}));
        // Tried for the refused cases alone, as the others are already booked by now. The update
        // bypasses the form, so the error can come only from the database.
        if (!c.booked) {
            // The server holds the same bound.
            EXPECT_THROW(admin().exec("update bukti_bayar set ispost2 = '1' where no_reg_os = $1::numeric", {key}),
                         db::DbError);
        }
    }
}

// "Posted" ticked while the cash cell is still being typed in: the line is stored first, then the
// voucher is booked, in one click; a booking over the voucher is refused once.
TEST_F(BookingTest, PostedTickedWithTheCashCellOpenStoresTheLineThenBooks) {
    struct Case {
        QString typed;
        bool booked;
        QStringList messages;
    };
    const Case cases[] = {{"100", true, {}}, {"150", false, {"Tidak boleh membukukan melebihi bukti bayar !"}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const QString key = voucher("BAYAR AR", "TUNAI", 100, {200});
        TPembayaranFrm *f = openOn("Pembayaran1", key);
        ASSERT_NE(f, nullptr);
        QWidget *cell = editCell(f->dbGridD, 0, "BAYAR_TUNAI");
        ASSERT_NE(cell, nullptr);
        // Select all first, so that the typed digits replace whatever the cell holds instead of
        // being added to it.
        QTest::keyClick(cell, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(cell, c.typed);
        // Real mouse events instead of click(): a mouse press can take the focus away from the
        // open cell, as it does for a user, while click() leaves the focus where it is.
        QTest::mouseClick(f->wwCheckBox1, Qt::LeftButton);
        EXPECT_EQ(dialogs->messages(), c.messages);
        // The typed amount is stored in the refused case too. The line is saved before the bound
        // is checked, so 150 stays on the line while the voucher remains unbooked.
        EXPECT_EQ(lines(key, "bayar_tunai"), c.typed);
        EXPECT_EQ(header(key, "ispost2"), c.booked ? "1" : "0");
        EXPECT_EQ(f->wwCheckBox1->isChecked(), c.booked);
        EXPECT_EQ(f->qBDetail->text("BAYAR_TUNAI"), c.typed);
    }
}

// The clerk's booking: the list's number typed into "Sales Invoice", "&Ambil", "&Pay ALL", "Posted";
// nothing is wrong, so nothing is said.
TEST_F(BookingTest, TheClerksBookingTakesPaysAndPostsWithoutAWord) {
    const QString sale = postedSale("C1", "2026-03-01", 400000, "180/2603/00001");
    admin().exec("insert into dt (no_reg_os, tgl, jns_dt, id_outlet, mu, no_bukti) values"
                 " (263100777, '2026-03-05', 'HARIAN', 'C1', 'IDR', '112/2603/00007')");
    admin().exec("insert into dt_detail (no_reg_d, no_reg_os, no_faktur, id_outlet, nama_outlet, nilai_tagihan, sisa_tagihan)"
                 " values (nextval('no_reg_d'), 263100777, $1::numeric, 'C1', 'TOKO MAJU', 400000, 400000)",
                 {sale});
    // The list is posted after its line is in place. Taking it needs the posted state: the next
    // test shows the refusal while it is still open.
    admin().exec("update dt set ispost = '1' where no_reg_os = 263100777");
    // Seeded without lines, because taking the list is what creates them. The voucher of 150000 is
    // smaller than the invoice of 400000, so the fill stops at 150000.
    const QString key = voucher("BAYAR AR", "TUNAI", 150000);
    TPembayaranFrm *f = openOn("Pembayaran1", key);
    ASSERT_NE(f, nullptr);
    // The number is typed with focus and finished with Return, so it reaches the booking by way of
    // the input field itself; nothing sets the dataset for it.
    f->dbeNoDT->setFocus();
    QTest::keyClicks(f->dbeNoDT, "112/2603/00007");
    QTest::keyClick(f->dbeNoDT, Qt::Key_Return);
    f->BitBtn1->click();
    EXPECT_EQ(dialogs->messages(), QStringList());
    ASSERT_EQ(f->qBDetail->recordCount(), 1);
    f->BitBtn2->click();
    f->wwCheckBox1->click();
    EXPECT_EQ(dialogs->messages(), QStringList());
    EXPECT_EQ(header(key, "ispost2") + " " + lines(key, "bayar_tunai"), "1 150000");
    // The booking number carries the year and month of the voucher's date, 10 March 2026, as 2603.
    EXPECT_TRUE(header(key, "no_bukti2").startsWith("120/2603/"));
}

TEST_F(BookingTest, TakingAPostedListNumbersTheBookingAndUnpostResetsOnlyTheBooking) {
    const QString sale = postedSale("C1", "2026-03-01", 400000, "180/2603/00001");
    admin().exec("insert into dt (no_reg_os, tgl, jns_dt, id_outlet, mu, no_bukti) values"
                 " (263100777, '2026-03-05', 'HARIAN', 'C1', 'IDR', '112/2603/00007')");
    admin().exec("insert into dt_detail (no_reg_d, no_reg_os, no_faktur, id_outlet, nama_outlet, nilai_tagihan, sisa_tagihan)"
                 " values (nextval('no_reg_d'), 263100777, $1::numeric, 'C1', 'TOKO MAJU', 400000, 400000)",
                 {sale});
    const QString key = voucher("BAYAR AR", "TUNAI", 150000);
    TPembayaranFrm *f = openOn("Pembayaran1", key);
    ASSERT_NE(f, nullptr);
    // Posting an empty booking is refused.
    f->wwCheckBox1->click();
    EXPECT_EQ(dialogs->messages(), QStringList({"Data DETAIL masih kosong, tidak perlu di-POSTING !"}));
    EXPECT_EQ(header(key, "ispost2"), "0");
    // Leaves behind any edit that the refused tick started, so the next step begins from the
    // stored header.
    f->qBMaster->cancel();

    // An open list is refused; the posted one is taken by its printed number.
    admin().exec("update dt set ispost = '0' where no_reg_os = 263100777");
    // The number is put into both the input field and the header record, so the two agree when the
    // button is clicked without any typing.
    f->dbeNoDT->setText("112/2603/00007");
    f->qBMaster->setValue("NO_DT", "112/2603/00007");
    dialogs->shown.clear();
    f->BitBtn1->click();
    // The store before the call posts nothing and says nothing; the server names the open list.
    EXPECT_EQ(dialogs->messages(), QStringList({"Daftar tagihan 112/2603/00007 belum di-POSTING !"}));
    EXPECT_EQ(f->qBDetail->recordCount(), 0);
    admin().exec("update dt set ispost = '1' where no_reg_os = 263100777");
    dialogs->shown.clear();
    f->BitBtn1->click();
    EXPECT_EQ(dialogs->messages(), QStringList());
    ASSERT_EQ(f->qBDetail->recordCount(), 1);
    // The new line points to the invoice by its key, while no_bukti_si keeps the printed number of
    // the list it was taken from. The open amount comes across in full.
    EXPECT_EQ(lines(key, "no_faktur") + " " + lines(key, "sisa_tagihan") + " " + lines(key, "no_bukti_si"),
              sale + " 400000 112/2603/00007");

    f->BitBtn2->click();
    // These labels speak about the voucher and not the invoice: 150000 is allocated and nothing of
    // the voucher is left, although the invoice still owes 250000.
    EXPECT_EQ(f->lBayar->text(), "150.000,00");
    EXPECT_EQ(f->lSisa->text(), "0,00");
    f->wwCheckBox1->click();
    EXPECT_EQ(dialogs->messages(), QStringList());
    // The first two digits are ispost and ispost2. The voucher was posted from the start; booking
    // sets the second flag and gives the booking a number of its own.
    EXPECT_EQ(header(key, "ispost || ispost2 || ' ' || no_bukti2"), "11 120/2603/00001");
    EXPECT_EQ(f->DBText19->text(), "120/2603/00001");
    // The printed booking: what the invoice owed, what this booking paid, what stays open.
    f->tbPrint->click();
    const QString slip = printed(f);
    for (const char *shown : {"\"TOTAL\"", "\"SELISIH\"", "\"400.000\"", "\"150.000\"", "\"250.000\""})
        EXPECT_TRUE(slip.contains(shown)) << shown;
    EXPECT_FALSE(slip.contains('#'));
    // Booked: its lines are locked and the invoice's open amount follows everywhere.
    EXPECT_THROW(admin().exec("delete from pembayaran_d where no_reg_os = $1::numeric", {key}), db::DbError);
    // Three separate views derive the open amount, 400000 - 150000 = 250000. They are checked one
    // by one because a change to one of them would not show in the others.
    EXPECT_EQ(scalar("select sisa_tagihan from vpiutang_sisa where no_faktur = $1::numeric", {sale}), "250000");
    EXPECT_EQ(scalar("select sisa_tagihan from vpiutang_faktur_resume where no_faktur = $1::numeric", {sale}), "250000");
    EXPECT_EQ(scalar("select sisa_tagihan from vdt_new where no_reg_os = 263100777"), "250000");
    dialogs->shown.clear();
    f->BitBtn1->click();
    EXPECT_EQ(dialogs->messages(), QStringList({"Maaf, sudah di-Posting !"}));

    // Unposting a booking asks for a reason, so the answer is queued before the label is clicked.
    dialogs->inputs = {{true, "salah alokasi"}};
    QTest::mouseClick(f->Label34, Qt::LeftButton);
    // Unposting clears ispost2 alone: the voucher stays posted and the booking keeps its number.
    // Booking again below must reuse 00001 and not draw a new one.
    EXPECT_EQ(header(key, "ispost || ispost2 || ' ' || no_bukti2"), "10 120/2603/00001");
    EXPECT_EQ(scalar("select sisa_tagihan from vpiutang_sisa where no_faktur = $1::numeric", {sale}), "400000");
    f->wwCheckBox1->click();
    EXPECT_EQ(header(key, "ispost2 || ' ' || no_bukti2"), "1 120/2603/00001");
}

TEST_F(BookingTest, SupplierBookingLooksUpTheInvoiceAndCarriesNoNumber) {
    asStored([&] {
        admin().exec("insert into pembelian (no_reg_os, kd_form, tgl, no_bukti, id_prinsipal, nama_prinsipal, nilai_faktur,"
                     " ispost, tgl_jth_tempo) values (261210005, '21', '2026-03-02', 'INV-77', 'P01', 'CV BENANG',"
                     " 750000, '1', '2026-04-01')");
    });
    const QString key = voucher("BAYAR AP", "TT", 500000);
    TPembayaranFrm *f = openOn("Pembayaaran1", key);
    ASSERT_NE(f, nullptr);
    // The supplier booking is built without this button, so its pointer is null here and code
    // shared by both menus must check it before use.
    EXPECT_EQ(f->BitBtn2, nullptr);
    struct Case {
        QString typed, faktur, supplier, sisa;
    };
    const Case cases[] = {{"INV-77", "261210005", "CV BENANG", "750.000"}, {"NOPE", "-", "", "-"}};
    // Setting the number on a line being edited triggers the lookup at once, before any save. An
    // unknown number leaves the supplier empty and raises no message. Each trial line is
    // cancelled, so none of them reaches the database.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        ASSERT_TRUE(f->qBDetail->append());
        f->qBDetail->setValue("NO_REFF_EXT", c.typed);
        EXPECT_EQ(f->qBDetail->text("NAMA_OUTLET"), c.supplier);
        // The format has three parts: positive, negative in brackets, and a dash when there is no
        // amount. That is how a failed lookup shows "-" while a found one shows 750.000.
        EXPECT_EQ(db::DisplayFormat::format(f->qBDetail->value("SISA_TAGIHAN"), "#,#;(#,#);-"), c.sisa);
        f->qBDetail->cancel();
    }
    EXPECT_EQ(dialogs->messages(), QStringList());
    ASSERT_TRUE(f->qBDetail->append());
    f->qBDetail->setValue("NO_REFF_EXT", "INV-77");
    f->qBDetail->setValue("BAYAR_TT", 500000);
    ASSERT_TRUE(f->qBDetail->post());
    f->wwCheckBox1->click();
    // The number is null for a supplier booking. Without the coalesce the whole concatenation
    // would be null and the posted flag would be lost from the comparison.
    EXPECT_EQ(header(key, "ispost2 || '|' || coalesce(no_bukti2, '')"), "1|");
    EXPECT_EQ(scalar("select sisa_tagihan from vhutang_faktur_resume where no_reff = 'INV-77'"), "250000");
}

TEST_F(BookingTest, CariBuktiOpensOnlyTheFormsOwnVouchers) {
    const QString ar = voucher("BAYAR AR", "TUNAI", 100);
    const QString ap = voucher("BAYAR AP", "TUNAI", 200);
    struct Case {
        QString menu, typed;
        bool shown;
    };
    // Each kind of voucher is tried on both booking menus, and the settlement must not open a
    // receipt voucher either. A key that exists but belongs to another form has to end with no
    // record shown.
    const Case cases[] = {{"Pembayaran1", ap, false}, {"Pembayaran1", ar, true}, {"Pembayaaran1", ar, false},
                          {"Pembayaaran1", ap, true}, {"PembayaranRetur1", ar, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE((c.menu + " " + c.typed).toStdString());
        auto *f = open<TPembayaranFrm>(c.menu);
        ASSERT_NE(f, nullptr);
        f->PageControl1->setCurrentWidget(f->tsInput);
        dialogs->inputs = {{true, c.typed}};
        f->tbFilter->click();
        EXPECT_EQ(f->qBMaster->recordCount(), c.shown ? 1 : 0);
    }
}

class SettlementTest : public BookingTest {
protected:
    void SetUp() override {
        BookingTest::SetUp();
        // A new settlement takes 1141301 as its second account. It has to exist and be a detail
        // account, or append() is refused, so every settlement test depends on this row; 1141 is
        // its heading.
        admin().exec("insert into daftar_perkiraan (kd_perk, nama_perkiraan, isdetail, iskas_besar) values"
                     " ('1141', 'RETUR', '0', '0'), ('1141301', 'RETUR PENJUALAN PUSAT', '1', '0')");
    }

    TPembayaranFrm *openNew() {
        auto *f = open<TPembayaranFrm>("PembayaranRetur1");
        if (f) f->PageControl1->setCurrentWidget(f->tsInput);
        dialogs->shown.clear();
        return f;
    }

    // A settlement of 31 Jan 2026 saved, with a new line paying the invoice of that printed number.
    TPembayaranFrm *settlementPaying(const QString &invoiceNo) {
        // Returns null when any step is refused, so callers must assert the result before using
        // it. The header is saved before the line is added, as the line belongs to it. The line is
        // still being edited on return: the caller sets the return and posts it.
        TPembayaranFrm *f = openNew();
        if (!f || !f->qBMaster->append()) return nullptr;
        // Five seconds before midnight on the last day of the month, so a period that ended at the
        // start of its last day would lose this settlement.
        f->qBMaster->setValue("TGL", QDateTime(QDate(2026, 1, 31), QTime(23, 59, 55)));
        if (!f->saveHeader() || !f->qBDetail->append()) return nullptr;
        f->qBDetail->setValue("NO_REFF_EXT", invoiceNo);
        return f;
    }
};

TEST_F(SettlementTest, NewSettlementDefaultsAndItsAccountRefusals) {
    TPembayaranFrm *f = openNew();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->qBMaster->append());
    EXPECT_EQ(f->qBMaster->text("CARA_BAYAR"), "VOUCHER RTR");
    EXPECT_EQ(f->qBMaster->text("KD_PERK") + " " + f->qBMaster->text("NAMA_PERKIRAAN"), "1111 KAS BESAR");
    EXPECT_EQ(f->qBMaster->text("KD_PERK2") + " " + f->qBMaster->text("NAMA_PERKIRAAN2"), "1141301 RETUR PENJUALAN PUSAT");
    EXPECT_EQ(f->qBMaster->text("JNS_BAYAR"), "BAYAR AR");
    EXPECT_EQ(f->qBMaster->text("KETERANGAN"), "PELUNASAN RETUR");
    EXPECT_EQ(f->qBMaster->text("KD_DEPO"), "01");
    EXPECT_EQ(f->qBMaster->value("TGL").toDateTime().date(), QDate(2026, 3, 10));
    ASSERT_TRUE(f->saveHeader());
    EXPECT_TRUE(f->qBMaster->text("NO_REG_OS").startsWith("263400"));
    EXPECT_EQ(header(f->qBMaster->text("NO_REG_OS"), "ispost2"), "0");

    struct Case {
        QString sql, message;
    };
    // The order matters: the first statement turns the account into a heading and the second
    // removes it altogether. The pattern 11413% does not match the heading 1141, which stays.
    const Case cases[] = {{"update daftar_perkiraan set isdetail = '0' where kd_perk = '1141301'", "Harus pilih DETAIL !"},
                          {"delete from daftar_perkiraan where kd_perk like '11413%'", "Perkiraan tidak ditemukan !"}};
    for (const Case &c : cases) {
        admin().exec(c.sql);
        // The form holds the accounts it read when it opened. Without closing and reopening this
        // query it would still find the old detail account and accept the new record.
        f->qPerkAll->close();
        app::reopenQuery(*f->qPerkAll, f);
        dialogs->shown.clear();
        EXPECT_FALSE(f->qBMaster->append());
        EXPECT_EQ(dialogs->messages(), QStringList({c.message}));
        // A refused append must not leave a half-started record that a later save could write.
        EXPECT_FALSE(f->qBMaster->isEditing());
    }
}

// Booking a settlement checks the open amounts of the invoice and the return it pays, looked up by
// their keys, however many payment lines the other invoices hold.
TEST_F(SettlementTest, BookingChecksOnlyItsOwnInvoicesAndReturnsPayments) {
    const QString sale = postedSale("C1", "2026-01-10", 400000, "180/2601/00001");
    postedReturn("C1", "2026-01-20", 250000, "298/2601/00001");
    bookedPaymentsOfOtherInvoices(admin());
    TPembayaranFrm *f = settlementPaying("180/2601/00001");
    ASSERT_NE(f, nullptr);
    const QString key = f->qBMaster->text("NO_REG_OS");
    // Naming the return also fills in the amount to pay, so the line settles 250000 without one
    // being typed.
    f->qBDetail->setValue("NO_REFF_RETUR", "298/2601/00001");
    ASSERT_TRUE(f->qBDetail->post());

    // The counter is read right before the click and compared as a difference, so reads from
    // seeding and opening the form do not count. A booking that scanned the whole payment table
    // would go past the limit of 200 rows.
    const qint64 before = rowsRead("klv.pembayaran_d", app::DMFrm->OS);
    f->wwCheckBox1->click();
    EXPECT_EQ(header(key, "ispost2"), "1");
    EXPECT_LT(rowsRead("klv.pembayaran_d", app::DMFrm->OS) - before, 200);
    EXPECT_EQ(scalar("select sisa_tagihan from vpiutang_sisa where no_faktur = $1::numeric", {sale}), "150000");
}

TEST_F(SettlementTest, AReturnPaysAnInvoiceWithinBothOpenAmountsAndTheCardKeepsWholeDays) {
    const QString sale = postedSale("C1", "2026-01-10", 400000, "180/2601/00001");
    const QString retur = postedReturn("C1", "2026-01-20", 250000, "298/2601/00001");
    const QString otherRetur = postedReturn("C2", "2026-01-21", 90000, "298/2601/00002");
    TPembayaranFrm *f = settlementPaying("180/2601/00001");
    ASSERT_NE(f, nullptr);
    const QString key = f->qBMaster->text("NO_REG_OS");
    EXPECT_EQ(f->qBDetail->text("NO_FAKTUR"), sale);
    EXPECT_EQ(f->qBDetail->text("NAMA_OUTLET"), "TOKO MAJU");
    f->qBDetail->setValue("NO_REFF_RETUR", "298/2601/00001");
    EXPECT_EQ(f->qBDetail->text("NO_RETUR"), retur);
    // A return is held as a negative open amount, while the payment made with it is positive:
    // -250000 on the return becomes 250000 in VOUCHER_LAIN.
    EXPECT_EQ(f->qBDetail->text("NILAI_RETUR"), "-250000");
    EXPECT_EQ(f->qBDetail->text("VOUCHER_LAIN"), "250000");
    ASSERT_TRUE(f->qBDetail->post());

    // The server's guards at booking, each shown verbatim and the box unticked.
    struct Case {
        QString returNo, voucherLain, message;
    };
    // Each case breaks one rule. The second return could cover 90000 but belongs to C2 while the
    // invoice is C1's; 260000 fits within the invoice's 400000 but exceeds the return's 250000.
    const Case cases[] = {{"298/2601/00002", "90000", "Maaf, customer retur tidak sama dengan customer faktur !"},
                          {"298/2601/00001", "260000", "Maaf, nilai melebihi sisa faktur atau sisa retur !"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        f->qBDetail->first();
        ASSERT_TRUE(f->qBDetail->edit());
        f->qBDetail->setValue("NO_REFF_RETUR", c.returNo);
        // Set after the return number, because choosing a return fills this column itself and
        // would overwrite an amount entered earlier.
        f->qBDetail->setValue("VOUCHER_LAIN", c.voucherLain);
        ASSERT_TRUE(f->qBDetail->post());
        dialogs->shown.clear();
        f->wwCheckBox1->click();
        EXPECT_EQ(dialogs->messages(), QStringList({c.message}));
        EXPECT_EQ(header(key, "ispost2"), "0");
        EXPECT_FALSE(f->wwCheckBox1->isChecked());
        f->qBMaster->cancel();
    }
    // The last case left the right return on the line, so restoring the amount is enough to make
    // it bookable. Reordering the cases would break this step.
    f->qBDetail->first();
    ASSERT_TRUE(f->qBDetail->edit());
    f->qBDetail->setValue("VOUCHER_LAIN", "250000");
    ASSERT_TRUE(f->qBDetail->post());
    dialogs->shown.clear();
    f->wwCheckBox1->click();
    EXPECT_EQ(dialogs->messages(), QStringList());
    EXPECT_EQ(header(key, "ispost2"), "1");
    // No ledger lines; the invoice and the return are settled in every list.
    EXPECT_EQ(scalar("select count(*) from jurnal where no_reg_os = $1::numeric", {key}), "0");
    EXPECT_EQ(scalar("select sisa_tagihan from vpiutang_sisa where no_faktur = $1::numeric", {sale}), "150000");
    EXPECT_EQ(scalar("select sisa_tagihan from vpiutang_retur_resume where no_faktur = $1::numeric", {retur}), "0");
    // The one return still open is C2's 90000, which no settlement used.
    EXPECT_EQ(scalar("select count(*) from vpiutang_retur_resume where sisa_tagihan <> 0"), "1");
    Q_UNUSED(otherRetur);

    // The card: January holds the return and the settlement stamped 31 Jan 23:59:55; from
    // 1 February both are in the opening balance.
    struct Period {
        QDate from, to;
        QString rows, awal, mutasi, akhir;
    };
    // The three January rows are two returns and the settlement: -250000 - 90000 + 250000 =
    // -90000. February has no rows of its own and opens with that balance. A settlement dropped
    // from 31 January would change both the count and the closing balance.
    const Period periods[] = {{{2026, 1, 1}, {2026, 1, 31}, "3", "-", "(90.000)", "(90.000)"},
                              {{2026, 2, 1}, {2026, 2, 28}, "0", "(90.000)", "-", "(90.000)"}};
    f->PageControl1->setCurrentIndex(4);
    for (const Period &p : periods) {
        filter(f, [&](app::TFilterFrm &d) {
            d.VTglAwal->setDate(p.from);
            d.vTglAkhir->setDate(p.to);
        });
        // The counter label is left empty, not 0, when the period has no rows.
        EXPECT_EQ(f->pLeft2->text(), p.rows == "0" ? "" : p.rows);
        EXPECT_EQ(f->lSaldoAwal->text(), p.awal);
        EXPECT_EQ(f->lMutasi->text(), p.mutasi);
        EXPECT_EQ(f->lSaldoAkhir->text(), p.akhir);
    }
    // The settlement reopens without a reason asked.
    showDocument(f, key);
    dialogs->shown.clear();
    QTest::mouseClick(f->Label34, Qt::LeftButton);
    // Unlike the booking of a voucher, which asks for a reason, unposting a settlement opens no
    // dialog at all. The return becomes fully open again at -250000.
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_EQ(header(key, "ispost2"), "0");
    EXPECT_EQ(scalar("select sisa_tagihan from vpiutang_retur_resume where no_faktur = $1::numeric", {retur}), "-250000");
}

} // namespace
} // namespace kalvora::test
