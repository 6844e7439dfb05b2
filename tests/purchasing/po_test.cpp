// The purchase order: approval and review by rights and state, numbering within the month, both
// cancels, line amounts and header totals from the server, the supplier copy, payment terms, the
// tax mode lock and the item list.
#include "POFixture.h"

#include "app/DMFrm.h"
#include "app/templates/Posting.h"
#include "platform/ui/Lookup.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

namespace kalvora::test {
namespace {

// Rights rows: isvis, isread, isadd, isedit, isdel, isunpost, isunpost2, isunpost3, isprint, isexport.
const QString NoUnpost = "+++++-++++";
// Position in the string picks the right: this minus is the seventh sign, isunpost2, which governs
// the review. NoUnpost has its minus one place earlier, for the approval.
const QString NoUnpost2 = "++++++-+++";
// The minus sits in fourth place, isedit; the other nine rights stay granted, so a refusal can
// come from nothing else.
const QString NoEdit = "+++-++++++";

// The review has a posting object of its own under f->review, next to f->posting of the approval.
// Both carry a check box and a cancel label, so a test must pick the right one.
ui::DBCheckBox *reviewed(purchasing::TPOFrm *f) {
    return f->review->posting->checkBox;
}

// The table crosses the state of the order with the box clicked. Each case prepares its order in
// the database, opens the form on it, clicks once, and then compares the dialogs, the stored row
// and the box.
TEST_F(POTest, ApprovalAndReviewByRightsAndState) {
    // Unsaved is a header appended in the form but not posted, NoLines a stored header without
    // po_d rows, and Open a stored header with one line. Reviewed and Approved are Open plus the
    // matching flag, a number and a stamp.
    enum class State { Unsaved, NoLines, Open, Reviewed, Approved };
    enum class Box { Approved, Reviewed };
    struct Case {
        const char *name;
        QString flags;
        State state;
        Box box;
        QString message;  // empty: none
        bool enabled;     // whether the box can be clicked at all
        // Values expected in the stored row after the click. The unsaved case leaves them null,
        // because it has no row to read and is checked separately.
        QString ispost, ispost2;
        bool numbered;
    };
    // An unsaved header has no lines either, so it meets the same refusal as a stored order
    // without lines.
    const QString Empty = "Data DETAIL ITEM BARANG kosong, tidak dapat di-APPROVE !";
    const Case cases[] = {
        {"approve open", All, State::Open, Box::Approved, {}, true, "1", "0", true},
        {"review open", All, State::Open, Box::Reviewed, {}, true, "0", "1", true},
        {"approve without lines", All, State::NoLines, Box::Approved, Empty, true, "0", "0", false},
        {"review without lines", All, State::NoLines, Box::Reviewed, Empty, true, "0", "0", false},
        {"approve unsaved", All, State::Unsaved, Box::Approved, Empty, true, {}, {}, false},
        {"approve reviewed", All, State::Reviewed, Box::Approved, {}, true, "1", "1", true},
        {"review approved", All, State::Approved, Box::Reviewed, "Maaf, data sudah di-APPROVE, tidak bisa di-EDIT !",
         true, "1", "0", true},
        {"approve without CanEdit", NoEdit, State::Open, Box::Approved, "Maaf, anda tidak berhak EDIT data !", true,
         "0", "0", false},
        {"approve without CanUnpost", NoUnpost, State::Open, Box::Approved, {}, false, "0", "0", false},
        {"review without CanUnpost2", NoUnpost2, State::Open, Box::Reviewed, {}, false, "0", "0", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Three states share one stored line of 10 x 1000. It is written by SQL, so the form that
        // takes the click has to be opened afterwards to see it.
        if (c.state == State::Reviewed || c.state == State::Approved || c.state == State::Open) {
            openOrder(c.flags);
            admin().exec("insert into po_d (no_reg_os, kd_item, keterangan, qty_d, hrg_d, ppn, bkp, mode_calc)"
                         " values ($1::numeric, '11000001', 'KAIN KATUN 40S', 10, 1000, 'EXC', '1', '1')",
                         {key});
            // The earlier review or approval is written straight into the row, with number 00077,
            // user ANDI and a fixed stamp. Those values differ from what a click would write, so
            // the checks below can tell kept values from new ones.
            if (c.state != State::Open)
                admin().exec(QStringLiteral("update po set %1 = '1', no_bukti = '105/1603/00077',"
                                            " tgl_approve = timestamp '2016-03-11 08:00', opr_approve = 'ANDI'"
                                            " where no_reg_os = $1::numeric")
                                 .arg(c.state == State::Reviewed ? "ispost2" : "ispost"),
                             {key});
        } else if (c.state == State::NoLines) {
            openOrder(c.flags);
        }
        // The stored states are shown again in a form opened after the SQL above, while Unsaved
        // needs an empty form to append in.
        TPOFrm *f = c.state == State::Unsaved ? open<TPOFrm>("PO1", c.flags) : showOrder(c.flags);
        ASSERT_NE(f, nullptr);
        // Counted before the append, so the same count after the click proves that a refused
        // approval did not store the header on the way.
        const int orders = admin().exec("select count(*) from po").text(0, 0).toInt();
        if (c.state == State::Unsaved) {
            f->PageControl1->setCurrentWidget(f->tsInput);
            ASSERT_TRUE(f->qBMaster->append());
            // Whatever the append showed is dropped, which leaves the click as the one source of
            // the messages compared below.
            dialogs->shown.clear();
        }
        ui::DBCheckBox *box = c.box == Box::Approved ? f->wwCheckBox1 : reviewed(f);
        EXPECT_EQ(box->isEnabled(), c.enabled);
        if (c.enabled) box->click();
        // The whole list is compared, so an unexpected second dialog fails the case just as a
        // missing one does.
        EXPECT_EQ(dialogs->messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        // With no stored row the checks look at the form instead: the tick has to fall back and
        // ISPOST stay "0". The append is then cancelled before the next case opens its form.
        if (c.state == State::Unsaved) {
            EXPECT_FALSE(box->isChecked());
            EXPECT_EQ(f->qBMaster->text("ISPOST"), "0");
            EXPECT_EQ(admin().exec("select count(*) from po").text(0, 0).toInt(), orders);
            f->qBMaster->cancel();
            continue;
        }
        EXPECT_EQ(stored("ispost"), c.ispost);
        EXPECT_EQ(stored("ispost2"), c.ispost2);
        // The box must agree with the column it stands for, also after a refusal. In "review
        // approved" it ends unticked because ispost2 stays "0".
        EXPECT_EQ(box->isChecked(), (c.box == Box::Approved ? c.ispost : c.ispost2) == "1");
        EXPECT_EQ(!stored("no_bukti").isEmpty(), c.numbered);
        // Limited to orders that drew their number from this click; the prepared Reviewed and
        // Approved rows already carried one. The middle part of the number is year and month, so
        // 1603 stands for March 2016.
        if (c.state == State::Open && c.numbered) {
            EXPECT_TRUE(stored("no_bukti").startsWith("105/1603/")) << stored("no_bukti").toStdString();
            EXPECT_EQ(f->DBText19->text(), stored("no_bukti"));
            EXPECT_EQ(stored("opr_approve"), dm->qDateTime.text("VUSER"));
            EXPECT_FALSE(stored("tgl_approve").isEmpty());
            // The status tells the two ways apart: approving an open order gives AKTIF, reviewing
            // it gives REVIEW.
            EXPECT_EQ(stored("sts_po"), c.box == Box::Approved ? "AKTIF" : "REVIEW");
        }
        // A review fills two pairs of stamps, its own (opr_approve2, tgl_approve2) and the general
        // one. The two times must be equal, not merely both present.
        if (c.box == Box::Reviewed && c.ispost2 == "1") {
            EXPECT_EQ(stored("opr_approve2"), dm->qDateTime.text("VUSER"));
            EXPECT_EQ(stored("tgl_approve2"), stored("tgl_approve"));
        }
        if (c.state == State::Reviewed) {
            // Approval after review in the number's month keeps the number and the review's stamps.
            EXPECT_EQ(stored("no_bukti"), "105/1603/00077");
            EXPECT_EQ(stored("opr_approve"), "ANDI");
        }
        // A refused or disabled click must leave no trace, so the approval time stays empty
        // wherever no number was drawn.
        if (!c.numbered) EXPECT_EQ(stored("tgl_approve"), "");
    }
}

TEST_F(POTest, ReviewLocksLinesNotTheHeaderAndTheNumberFollowsTheMonth) {
    TPOFrm *f = openOrder();
    ASSERT_NE(f, nullptr);
    // The list holds the quantities per unit level, largest unit first, so {0, 0, 10} is ten of
    // the smallest unit.
    ASSERT_TRUE(addLine(f, "11000001", {0, 0, 10}, 1000));
    reviewed(f)->click();
    ASSERT_EQ(stored("ispost2"), "1") << dialogs->messages().join("|").toStdString();
    const QString march = stored("no_bukti");
    EXPECT_TRUE(march.startsWith("105/1603/"));
    // Cleared so that the comparison below sees exactly the three refusals, in the order of the
    // calls. Adding and editing speak of a locked order, deleting of a posted one.
    dialogs->shown.clear();
    EXPECT_FALSE(f->qBDetail->append());
    EXPECT_FALSE(f->qBDetail->edit());
    EXPECT_FALSE(f->qBDetail->remove());
    EXPECT_EQ(dialogs->messages(), (QStringList{"Maaf, data sudah dikunci, tidak bisa di-TAMBAH !",
                                                "Maaf, data sudah dikunci, tidak bisa di-EDIT !",
                                                "Maaf, data sudah di-POSTING, tidak bisa di-HAPUS !"}));
    // Unticking a saved review undoes nothing.
    reviewed(f)->click();
    EXPECT_TRUE(reviewed(f)->isChecked());
    EXPECT_EQ(stored("ispost2"), "1");

    // The header stays editable: a date in April draws an April number at approval.
    dialogs->shown.clear();
    // The new date falls in another month than the number already drawn. Saving alone must not
    // renumber, so the March number is still there after saveHeader and changes at approval.
    f->VTgl->setDate(QDate(2016, 4, 2));
    ASSERT_TRUE(f->saveHeader());
    EXPECT_EQ(stored("no_bukti"), march);
    // A known old stamp replaces the one from the review, so that a stamp renewed by the approval
    // can be recognised. The row is changed behind the form's back, hence the refresh before the
    // click.
    admin().exec("update po set tgl_approve = timestamp '2016-03-10 09:00' where no_reg_os = $1::numeric", {key});
    f->tbRefreshClick();
    f->wwCheckBox1->click();
    EXPECT_EQ(dialogs->messages(), QStringList());
    EXPECT_EQ(stored("ispost"), "1");
    // The month differs, so the approval draws a new number and a new stamp. In the table test
    // above the months agree, and an approval after review keeps number 00077 and user ANDI.
    EXPECT_TRUE(stored("no_bukti").startsWith("105/1604/")) << stored("no_bukti").toStdString();
    EXPECT_NE(stored("tgl_approve"), "2016-03-10 09:00:00");
    // An approved order refuses edits of its header.
    EXPECT_FALSE(f->qBMaster->edit());
    EXPECT_EQ(dialogs->messages(), QStringList{"Maaf, data sudah di-APPROVE, tidak bisa di-EDIT !"});
}

TEST_F(POTest, OnlyUsersWithCanReadChangeTheDate) {
    // The second sign is isread. With it the date picker is shown, without it a plain text takes
    // its place.
    for (const auto &[flags, picker] : {std::pair{All, true}, std::pair{QString("+-++++++++"), false}}) {
        TPOFrm *f = openOrder(flags);
        ASSERT_NE(f, nullptr);
        // Rendering the form makes Qt carry out pending layout before the visibility of the two
        // controls is read.
        f->grab();
        EXPECT_EQ(f->VTgl->isVisible(), picker);
        // The two controls exclude each other, so one of them shows the date whatever the rights
        // are.
        EXPECT_EQ(f->DBTextTGL->isVisible(), !picker);
        if (!picker) EXPECT_EQ(f->DBTextTGL->text(), "10 Mar 2016");
    }
}

TEST_F(POTest, UntickingApprovedOnAnOpenOrderClearsItsStamps) {
    TPOFrm *f = openOrder();
    ASSERT_NE(f, nullptr);
    // The stamps are set while ispost stays "0", a state in which the box is already unticked. The
    // statement has no condition and so touches each order in the table.
    admin().exec("update po set tgl_approve = timestamp '2016-03-11 09:00', opr_approve = 'ANDI'");
    f->tbRefreshClick();
    ASSERT_TRUE(f->qBMaster->edit());
    // An edit is left pending on purpose; the last check of this test looks for it in the
    // database.
    f->qBMaster->setValue("NO_REFF", "PR-77");
    // The handler is called directly with false. A click on the box would tick it, since it is not
    // ticked now.
    f->wwCheckBox1Click(false);
    // The handler ends the pending edit by saving it: the record is no longer in edit state, and
    // PR-77 is found in the stored row beside the emptied stamps.
    EXPECT_FALSE(f->qBMaster->isEditing());
    EXPECT_FALSE(f->wwCheckBox1->isChecked());
    EXPECT_EQ(stored("ispost"), "0");
    EXPECT_EQ(stored("tgl_approve"), "");
    EXPECT_EQ(stored("opr_approve"), "");
    EXPECT_EQ(stored("no_reff"), "PR-77");
}

TEST_F(POTest, BothCancelsAskTheirRightAndReason) {
    TPOFrm *f = openOrder();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(addLine(f, "11000001", {0, 0, 10}, 1000));
    reviewed(f)->click();
    f->wwCheckBox1->click();
    ASSERT_EQ(stored("ispost"), "1");
    // The review of an approved order stays until the approval is cancelled.
    dialogs->inputs = {{true, "cek ulang"}};
    // The refusal comes although a reason is waiting. Below, inputs is assigned afresh instead of
    // extended, so an answer that was not used cannot reach the next prompt.
    f->review->posting->Label34Click();
    EXPECT_EQ(dialogs->messages(), QStringList{"Maaf, data sudah di-APPROVE, UNPOST approve dulu !"});
    EXPECT_EQ(stored("ispost2"), "1");
    // Cancel on the reason prompt runs nothing.
    dialogs->shown.clear();
    dialogs->inputs = {{false, {}}};
    // The first value of an input pair says whether the prompt was confirmed. With false the
    // approval has to stay as it was.
    f->posting->Label34Click();
    EXPECT_EQ(stored("ispost"), "1");
    dialogs->inputs = {{true, "harga berubah"}};
    f->posting->Label34Click();
    EXPECT_EQ(stored("ispost"), "0");
    // The form's own record is checked next to the stored one, because the cancel must also bring
    // the open form up to date.
    EXPECT_EQ(f->qBMaster->text("ISPOST"), "0");
    EXPECT_FALSE(f->wwCheckBox1->isChecked());
    // The typed reason ends up as catatan in the activity log, under the name of the action.
    EXPECT_EQ(admin().exec("select catatan from log_aktifitas where aktifitas = 'UNPOST POFrm'").text(0, 0),
              "harga berubah");
    // An open order is left as it is.
    dialogs->inputs = {{true, "lagi"}};
    f->posting->Label34Click();
    // The count is still 1: a cancel on an order that is no longer approved writes no second
    // entry.
    EXPECT_EQ(admin().exec("select count(*) from log_aktifitas where aktifitas = 'UNPOST POFrm'").text(0, 0), "1");
    dialogs->inputs = {{true, "salah supplier"}};
    // With the approval gone, the call refused above now succeeds, and it clears the reviewer as
    // well as the flag.
    f->review->posting->Label34Click();
    EXPECT_EQ(stored("ispost2"), "0");
    EXPECT_EQ(stored("opr_approve2"), "");
    EXPECT_FALSE(reviewed(f)->isChecked());

    // Each missing right is tried on its own label. The order is neither approved nor reviewed by
    // now, so the message shows that the right is refused even when there is nothing to cancel.
    for (const auto &[flags, label] : {std::pair{NoUnpost, 1}, std::pair{NoUnpost2, 2}}) {
        TPOFrm *g = showOrder(flags);
        ASSERT_NE(g, nullptr);
        (label == 1 ? g->posting : g->review->posting)->Label34Click();
        EXPECT_EQ(dialogs->messages(), QStringList{"Maaf, anda tidak punya hak UNPOST bukti ini !"});
    }
}

// Each case saves one line and reads back what the server worked out, first from po_d, then from
// the header, the form and the grid footer.
TEST_F(POTest, LineAmountsAndHeaderTotalsFromTheServer) {
    struct Case {
        const char *name;
        QString ppn, code;
        QVariantList qty;
        double price;
        QVariant disc;
        QString gross, discRp, dpp, ppn10, net;
    };
    // Item 11000001: 100 MTR a ROLL, 10 a PAK; 12000001 is no taxable good.
    const Case cases[] = {
        {"exclusive, levels", "EXC", "11000001", {1, 2, 5}, 1000, {}, "125000.00", "0", "125000.00", "12500.00",
         "125000.00"},
        {"exclusive, discount", "EXC", "11000001", {0, 0, 10}, 1000, 10, "10000.00", "1000.00", "9000.00", "900.00",
         "9000.00"},
        {"inclusive", "INC", "11000001", {0, 0, 11}, 1000, {}, "11000.00", "0", "10000.00", "1000.00", "10000.00"},
        {"no tax", "-", "11000001", {0, 0, 10}, 1000, {}, "10000.00", "0", "0", "0", "10000.00"},
        {"not taxable", "EXC", "12000001", {0, 0, 4}, 2500, 5, "10000.00", "500.00", "0", "0", "9500.00"},
    };
    // Worked figures: {1, 2, 5} is 100 + 20 + 5 = 125 MTR, at 1000 gives 125000, plus 12500 tax. A
    // 10 % discount turns 10000 into 9000 with 900 tax. An inclusive 11000 splits into 10000 and
    // 1000. The untaxable item gets 5 % off 10000, which leaves 9500 net and no tax base.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TPOFrm *f = openOrder(All, "2016-03-10", c.ppn);
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(addLine(f, c.code, c.qty, c.price, c.disc)) << dialogs->messages().join("|").toStdString();
        const auto line = admin().exec("select sub_total_gross::text, disc_x_rp::text, dpp::text, ppn10::text,"
                                       " sub_total::text, mode_calc, qty_d_order::text, qty_d::text from po_d"
                                       " where no_reg_os = $1::numeric", {key});
        EXPECT_EQ(line.text(0, 0), c.gross);
        // Amounts that can be zero are compared as decimals, so a difference between "0" and
        // "0.00" does not count. Gross and net are compared as text, with their two decimals.
        EXPECT_EQ(db::Decimal::fromString(line.text(0, 1)), db::Decimal::fromString(c.discRp));
        EXPECT_EQ(db::Decimal::fromString(line.text(0, 2)), db::Decimal::fromString(c.dpp));
        EXPECT_EQ(db::Decimal::fromString(line.text(0, 3)), db::Decimal::fromString(c.ppn10));
        EXPECT_EQ(line.text(0, 4), c.net);
        EXPECT_EQ(line.text(0, 5), "1");
        // The ordered quantity in qty_d_order must equal qty_d on a newly entered line.
        EXPECT_EQ(line.text(0, 6), line.text(0, 7));
        // The line shows what the server computed; the header its sums.
        EXPECT_EQ(db::Decimal::fromString(f->qBDetail->text("SUB_TOTAL_GROSS")), db::Decimal::fromString(c.gross));
        // The invoice is net plus tax. In the inclusive case 10000 + 1000 leads back to the 11000
        // that was typed, while the discounted one gives 9000 + 900 = 9900.
        const db::Decimal faktur = db::Decimal::fromString(c.net) + db::Decimal::fromString(c.ppn10);
        EXPECT_EQ(db::Decimal::fromString(stored("nilai_faktur")), faktur);
        EXPECT_EQ(db::Decimal::fromString(f->qBMaster->text("NILAI_TAGIHAN")), faktur);
        // SUB_TOTAL of the header adds up the gross amounts, before discount: 10000 and not 9000
        // in the discounted case.
        EXPECT_EQ(db::Decimal::fromString(f->qBMaster->text("SUB_TOTAL")), db::Decimal::fromString(c.gross));
        // The footer shows no decimals, so the cell's text is cut at its decimal comma before the
        // two are compared.
        EXPECT_EQ(f->dbGridD->footerText("SUB_TOTAL_GROSS"), cell(f->dbGridD, 0, "SUB_TOTAL_GROSS").section(',', 0, 0));
    }
    // A value discount typed in the totals panel lowers the invoice until the lines change again.
    TPOFrm *f = openOrder();
    ASSERT_TRUE(addLine(f, "11000001", {0, 0, 10}, 1000));
    // The edit is found by object name and type. The assertion stops the test when either has
    // changed, before the pointer is used.
    auto *discValue = f->pTotal->findChild<ui::DBEdit *>("dbeDISC_VAL_RP");
    ASSERT_NE(discValue, nullptr);
    EXPECT_FALSE(discValue->isReadOnly());
    EXPECT_TRUE(f->pTotal->findChild<ui::DBEdit *>("dbeSUB_TOTAL")->isReadOnly());
    ASSERT_TRUE(f->qBMaster->setValue("DISC_VAL_RP", 500));
    ASSERT_TRUE(f->saveHeader());
    // 10000 plus 1000 tax less 500 gives 10500. The discount comes off after the tax; taken off
    // before it, the result would be 10450.
    EXPECT_EQ(db::Decimal::fromString(stored("nilai_faktur")), db::Decimal(10500));
    // A new line resets the value discount to zero, so the invoice is 11000 + 1100 = 12100 and not
    // 500 less.
    ASSERT_TRUE(addLine(f, "11000001", {0, 0, 1}, 1000));
    EXPECT_EQ(stored("disc_val_rp"), "0");
    EXPECT_EQ(db::Decimal::fromString(stored("nilai_faktur")), db::Decimal(12100));
    // Deleting the last lines leaves a header of zeros.
    f->qBDetail->first();
    ASSERT_TRUE(f->qBDetail->remove());
    ASSERT_TRUE(f->qBDetail->remove());
    EXPECT_EQ(db::Decimal::fromString(stored("sub_total")), db::Decimal(0));
    EXPECT_EQ(db::Decimal::fromString(stored("nilai_faktur")), db::Decimal(0));
    EXPECT_TRUE(db::Decimal::fromString(f->qBMaster->text("NILAI_FAKTUR")).isZero());
}

TEST_F(POTest, SupplierCopyTermsTaxLockAndItemList) {
    auto *f = open<TPOFrm>("PO1");
    ASSERT_NE(f, nullptr);
    f->PageControl1->setCurrentWidget(f->tsInput);
    ASSERT_TRUE(f->qBMaster->append());
    // Defaults of a new header before a supplier is chosen; TOP turns from 0 to 30 once the
    // supplier is copied.
    EXPECT_EQ(f->qBMaster->text("TOP"), "0");
    EXPECT_EQ(f->qBMaster->text("ISPOST2"), "0");
    EXPECT_EQ(f->qBMaster->text("NAMA_DEPO"), "DEPO PUSAT");
    // Typed as a user types it: a prefix takes the first supplier's whole code; "00" is not offered.
    f->qBMaster->setValue("ID_PRINSIPAL", "00");
    EXPECT_EQ(dialogs->messages(), QStringList{"Data tidak ditemukan !"});
    EXPECT_EQ(f->qBMaster->text("ID_PRINSIPAL"), "");
    dialogs->shown.clear();
    f->qBMaster->setValue("ID_PRINSIPAL", "1");
    EXPECT_EQ(f->qBMaster->text("ID_PRINSIPAL"), "12");
    EXPECT_EQ(f->qBMaster->text("NAMA_PRINSIPAL"), "TEKSTIL SEJAHTERA");
    EXPECT_EQ(f->qBMaster->text("ALAMAT"), LongStreet); // whole, never cut
    EXPECT_EQ(f->qBMaster->text("KOTA"), "BANDUNG 40111");
    EXPECT_EQ(f->qBMaster->text("TELEPON"), "JAWA BARAT Telp. 022-555");
    EXPECT_EQ(f->qBMaster->text("TOP"), "30");
    EXPECT_EQ(db::Decimal::fromString(f->qBMaster->text("KREDIT_LIMIT")), db::Decimal(50000000));
    // The exact code wins over a longer one it begins.
    f->qBMaster->setValue("ID_PRINSIPAL", "12");
    EXPECT_EQ(f->qBMaster->text("NAMA_PRINSIPAL"), "TEKSTIL SEJAHTERA");
    EXPECT_EQ(dialogs->messages(), QStringList());

    // Payment terms: only a credit purchase has days to pay.
    auto choose = [](QComboBox *box, const QString &text) {
        box->setCurrentIndex(box->findText(text));
        emit box->activated(box->currentIndex());
    };
    choose(f->dbcCaraBayar, "KREDIT");
    EXPECT_EQ(f->qBMaster->text("CARA_BAYAR"), "KREDIT");
    // isHidden asks whether the label itself was hidden, independent of whether the page around it
    // is on screen.
    EXPECT_FALSE(f->LTop->isHidden());
    EXPECT_EQ(f->LTop->text(), "hari setelah barang diterima");
    EXPECT_TRUE(f->wwDBSpinEdit1->isEnabled());
    choose(f->dbcCaraBayar, "TUNAI");
    EXPECT_TRUE(f->LTop->isHidden());
    EXPECT_FALSE(f->wwDBSpinEdit1->isEnabled());
    // Paying cash also sets the days back to 0, so the 30 taken from the supplier is not kept.
    EXPECT_EQ(f->qBMaster->text("TOP"), "0");
    choose(f->dbcCaraBayar, "KREDIT");
    EXPECT_TRUE(f->wwDBSpinEdit1->isEnabled());
    choose(f->wwDBComboBox2, "EXC");
    ASSERT_TRUE(f->saveHeader()) << dialogs->messages().join("|").toStdString();
    // This order was not made by openOrder, so the key has to be set here before stored() can read
    // the row.
    key = f->qBMaster->text("NO_REG_OS");
    EXPECT_TRUE(key.startsWith("105")) << key.toStdString();
    EXPECT_EQ(stored("alamat"), LongStreet);

    // The item list: the supplier's materials and those of "00" and "50", never finished goods.
    f->lcdItemEnter();
    QStringList codes;
    for (int r = 0; r < f->qItem->rowCount(); ++r) codes << f->qItem->value(r, "KD_ITEM").toString();
    EXPECT_EQ(codes, (QStringList{"11000001", "11000002", "12000001", "12000002"}));
    // The quote is part of the item name. The filter has to treat it as text: one row comes back
    // and no message appears.
    dialogs->inputs = {{true, "D'LUX"}};
    f->lcdItemUserButton2Click();
    EXPECT_EQ(f->qItem->rowCount(), 1);
    EXPECT_EQ(f->qItem->value(0, "KD_ITEM").toString(), "11000002");
    EXPECT_EQ(dialogs->messages(), QStringList());

    // A new line is taxable under a taxed order; a picked item copies its own.
    ASSERT_TRUE(f->qBDetail->append());
    EXPECT_EQ(f->qBDetail->text("BKP"), "1");
    EXPECT_EQ(f->qBDetail->text("PPN"), "EXC");
    f->lcdItemEnter(); // entering the cell offers the whole list again
    // Both 12000001 and 12000002 begin with this text; the first of them is taken.
    f->qBDetail->setValue("KD_ITEM", "1200000");
    EXPECT_EQ(f->qBDetail->text("KD_ITEM"), "12000001");
    EXPECT_EQ(f->qBDetail->text("KETERANGAN"), "BENANG JAHIT");
    // The item is not taxable, so its own "0" replaces the "1" that the new line took from the
    // order's tax mode.
    EXPECT_EQ(f->qBDetail->text("BKP"), "0");
    EXPECT_EQ(f->qBDetail->text("SAT_D"), "CONE");
    // Typed into the code cell, another supplier's item is refused and the cell keeps it.
    dialogs->shown.clear();
    ui::DBGrid *grid = f->dbGridD;
    grid->setCurrentIndex(grid->model()->index(f->qBDetail->currentRow(), grid->columnOf("KD_ITEM")));
    // The first key opens the cell editor and is already part of the input. With the keys sent to
    // the editor below, the code becomes 13000001.
    QTest::keyClick(grid, Qt::Key_1);
    QWidget *cell = grid->indexWidget(grid->currentIndex());
    ASSERT_NE(cell, nullptr);
    QTest::keyClicks(cell, "3000001");
    QTest::keyClick(cell, Qt::Key_Return);
    EXPECT_EQ(dialogs->messages(), QStringList{"Data tidak ditemukan !"});
    // The same editor widget is still in the cell, so the refused text can be corrected, while the
    // record keeps its old code. Escape then drops the text.
    EXPECT_EQ(grid->indexWidget(grid->currentIndex()), cell);
    EXPECT_EQ(f->qBDetail->text("KD_ITEM"), "12000001");
    QTest::keyClick(cell, Qt::Key_Escape);
    f->qBDetail->setValue("KD_ITEM", "13000001"); // another supplier's: nothing copied
    EXPECT_EQ(f->qBDetail->text("KETERANGAN"), "BENANG JAHIT");
    f->qBDetail->setValue("KD_ITEM", "12000001");
    f->qBDetail->setValue("QTY_D", 3);
    f->qBDetail->setValue("HRG_D", 100);
    ASSERT_TRUE(f->qBDetail->post());

    // With a line, the tax mode stays; without one it may change and new lines follow it.
    dialogs->shown.clear();
    // The refused choice must be undone in two places, in the record and in the box, otherwise the
    // box would show a mode that the order does not have.
    choose(f->wwDBComboBox2, "-");
    EXPECT_EQ(dialogs->messages(), QStringList{"Hapus detail terlebih dahulu sebelum merubah PPN!!"});
    EXPECT_EQ(f->qBMaster->text("PPN"), "EXC");
    EXPECT_EQ(f->wwDBComboBox2->currentText(), "EXC");
    f->qBMaster->cancel();
    ASSERT_TRUE(f->qBDetail->remove());
    dialogs->shown.clear();
    choose(f->wwDBComboBox2, "-");
    EXPECT_EQ(dialogs->messages(), QStringList());
    ASSERT_TRUE(f->saveHeader());
    EXPECT_EQ(stored("ppn"), "-");
    ASSERT_TRUE(f->qBDetail->append());
    // The counterpart of the EXC line above: an order without tax gives new lines "-" and makes
    // them untaxable.
    EXPECT_EQ(f->qBDetail->text("PPN"), "-");
    EXPECT_EQ(f->qBDetail->text("BKP"), "0");
    f->qBDetail->cancel();
}

TEST_F(POTest, LocationForwarderAndDeliveryKeptOutOfSight) {
    admin().exec("insert into daftar_ekspedisi (id_ekspedisi, nama_ekspedisi) values"
                 " ('E01', 'CEPAT KIRIM'), ('E02', 'LAUT JAYA')");
    auto *f = open<TPOFrm>("PO1");
    ASSERT_NE(f, nullptr);
    f->PageControl1->setCurrentWidget(f->tsInput);
    EXPECT_FALSE(f->pHidden->isVisible());
    EXPECT_FALSE(f->wwCheckBox5->isVisible());
    // The supplier group is the control sample. It proves that the input page is on screen, so the
    // two false results above are due to the controls and not to a hidden page.
    EXPECT_TRUE(f->gbPrinsipal->isVisible());
    // A new order lies at the location current in the shared list.
    ASSERT_TRUE(app::DMFrm->qLokasi.locate("KD_LOKASI", "5"));
    ASSERT_TRUE(f->qBMaster->append());
    EXPECT_EQ(f->lcLokasi->currentText(), "5");
    EXPECT_EQ(f->qBMaster->text("NAMA_LOKASI"), "GUDANG BAHAN BAKU");

    // A forwarder code (set where the order is written without its controls): exact, prefix, unknown.
    const struct {
        const char *typed, *code, *name, *message;
    } cases[] = {
        {"E02", "E02", "LAUT JAYA", ""},
        {"E", "E01", "CEPAT KIRIM", ""},
        {"X9", "X9", "CEPAT KIRIM", "Data tidak ditemukan !"},
    };
    // The cases build on each other. The unknown code X9 stays in its field, but the name is still
    // CEPAT KIRIM from the case before, so changing the order changes the expected name.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs->shown.clear();
        f->qBMaster->setValue("ID_EKSPEDISI", c.typed);
        EXPECT_EQ(f->qBMaster->text("ID_EKSPEDISI"), c.code);
        EXPECT_EQ(f->qBMaster->text("NAMA_EKSPEDISI"), c.name);
        EXPECT_EQ(dialogs->messages().join("|"), c.message);
    }
    f->qBMaster->setValue("ID_EKSPEDISI", "E02");
    f->qBMaster->setValue("CARA_KIRIM", "DARAT");
    f->qBMaster->setValue("ID_PRINSIPAL", "12");
    ASSERT_TRUE(f->qBMaster->post());
    // concat_ws leaves out nulls, so a column that was not stored shortens the text and the
    // comparison fails.
    EXPECT_EQ(admin()
                  .exec("select concat_ws(' ', kd_lokasi, nama_lokasi, id_ekspedisi, nama_ekspedisi, cara_kirim)"
                        " from po where no_reg_os = $1::numeric",
                        {f->qBMaster->text("NO_REG_OS")})
                  .text(0, 0),
              "5 GUDANG BAHAN BAKU E02 LAUT JAYA DARAT");
}

} // namespace
} // namespace kalvora::test
