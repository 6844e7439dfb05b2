// Delivery-note lines: the server's money columns read back, the footer and the header's totals,
// the line labels, the item list with its copy rules and keyword lookup.
#include "OrderSalesFixture.h"

#include "platform/ui/Lookup.h"
#include "sales/SalesLines.h"

#include <QCheckBox>

namespace kalvora::test {
namespace {

using sales::TOrderSalesFrm;

// Runs the sales form's line grid against a real database to check what the server calculates and
// what the form shows of it. A test usually creates a note, and any contract or stock it needs,
// through SQL or fixture helpers, then opens the form and shows the note before lines are typed,
// picked or deleted. Results are read twice where it matters: from the form's datasets and from
// the stored row. Answers to input dialogs are queued before the call that asks for them, and
// messages() gathers what was shown, so an empty result at the end also proves that no step
// complained.
class OrderSalesLinesTest : public OrderSalesFixture {
protected:
    // One typed line and the money expected for it. The suffixes A, T and D are the three unit
    // levels, which addLine sets to KOLI, LUSIN and PCS. Numbers are kept as text so they reach
    // the dataset as typed and are compared as decimals, without floating-point rounding. The last
    // six members are expectations that addLine doesn't read, so a caller that checks other values
    // may leave them empty.
    struct Line {
        const char *name;
        const char *qtyA, *qtyT, *qtyD, *hrgA, *hrgT, *hrgD, *bkp, *ppn, *tprPsn, *regPsn;
        const char *gross, *tpr, *reg, *subTotal, *dpp, *ppn10;
    };

    // Types a line as the user does in the grid and saves it.
    static bool addLine(TOrderSalesFrm *f, const Line &l) {
        // A refused append returns false before any field is touched, so the values can't land in
        // another line.
        if (!f->qBDetail->append()) return false;
        // KD_ITEM comes first because setting it can copy item data into the line, such as
        // quantity and price; the explicit values after it then have the last word. Keep that
        // order when adding fields.
        const std::pair<const char *, QVariant> values[] = {{"KD_ITEM", "X01"},
                                                            {"COLOR", "WHITE"},
                                                            {"MU", "IDR"},
                                                            {"KURS", "1"},
                                                            {"RA2", "1"},
                                                            {"RT2", "1"},
                                                            {"SAT_A", "KOLI"},
                                                            {"SAT_T", "LUSIN"},
                                                            {"SAT_D", "PCS"},
                                                            {"RA", "48"},
                                                            {"RT", "12"},
                                                            {"RD", "1"},
                                                            {"QTY_A_ORDER_ORG", l.qtyA},
                                                            {"QTY_T_ORDER_ORG", l.qtyT},
                                                            {"QTY_D_ORDER_ORG", l.qtyD},
                                                            {"HRG_A", l.hrgA},
                                                            {"HRG_T", l.hrgT},
                                                            {"HRG_D", l.hrgD},
                                                            {"BKP", l.bkp},
                                                            {"PPN", l.ppn},
                                                            {"DISC_TPR_PSN", l.tprPsn},
                                                            {"DISC_REG_PSN", l.regPsn}};
        // Results of the single assignments are not checked; whether the line counts as entered is
        // decided by the post below.
        for (const auto &[field, value] : values)
            f->qBDetail->setValue(field, value);
        return f->qBDetail->post();
    }
};

TEST_F(OrderSalesLinesTest, LinesAreCalculatedByTheServerAndTotalledInTheHeader) {
    // Level prices are multiplied separately: 2 x 480000 + 1 x 120000 + 5 x 10000 = 1130000. In
    // the second case REG applies to what TPR leaves: 150000 - 15000 = 135000, of which 5% is
    // 6750, leaving 128250 and 12825 VAT. Inclusive VAT is taken out of the price, 110000 / 1.1 =
    // 100000. With BKP 0 the tax kind EXC has no effect, and DPP and PPN10 stay 0.
    const Line lines[] = {
        {"three levels, no tax", "2", "1", "5", "480000", "120000", "10000", "1", "-", "0", "0", "1130000",
         "0", "0", "1130000", "0", "0"},
        {"exclusive VAT after TPR then REG", "0", "0", "10", "0", "0", "15000", "1", "EXC", "10", "5",
         "150000", "15000", "6750", "128250", "128250", "12825"},
        {"inclusive VAT", "0", "0", "11", "0", "0", "10000", "1", "INC", "0", "0", "110000", "0", "0",
         "100000", "100000", "10000"},
        {"non-taxable goods", "0", "0", "3", "0", "0", "1000", "0", "EXC", "0", "0", "3000", "0", "0", "3000",
         "0", "0"},
    };
    // The 100 is the note's BAYAR, which makes the amount due differ from the invoice value, so
    // the two totals can't be mistaken for each other.
    const QString key = note({}, "100");
    TOrderSalesFrm *f = openForm();
    showDocument(f, key);
    enterLines(f);
    for (const Line &l : lines) {
        SCOPED_TRACE(l.name);
        ASSERT_TRUE(addLine(f, l)) << messages().toStdString();
        const std::pair<const char *, const char *> money[] = {
            {"SUB_TOTAL_GROSS", l.gross}, {"DISC_TPR_RP", l.tpr}, {"DISC_REG_RP", l.reg},
            {"SUB_TOTAL", l.subTotal},    {"DPP", l.dpp},         {"PPN10", l.ppn10}};
        // Compared as decimals because the text may carry trailing zeros that the expected strings
        // lack.
        for (const auto &[field, want] : money)
            EXPECT_EQ(db::Decimal::fromString(f->qBDetail->text(field)),
                      db::Decimal::fromString(QString(want)))
                << field;
        // The header shows the server's totals at once.
        EXPECT_EQ(f->qBMaster->text("SUB_TOTAL"), stored("order_sales", key, "sub_total"));
        // Showing the new totals must not leave the header in edit state, or the user would face
        // an unsaved change they never made.
        EXPECT_EQ(f->qBMaster->state(), db::Dataset::State::Browse);
    }
    // The panel shows the number of lines, one for each case entered.
    EXPECT_EQ(f->pLeft2->text(), "4");
    // Header totals: the sums of the lines, the invoice value and what is still due after BAYAR.
    const std::pair<const char *, const char *> totals[] = {{"sub_total", "1393000"},
                                                            {"disc_tpr_rp", "15000"},
                                                            {"disc_reg_rp", "6750"},
                                                            {"sub_total2", "1361250"},
                                                            {"sub_total_ber_ppn", "228250"},
                                                            {"sub_total_non_ppn", "1133000"},
                                                            {"dpp", "228250"},
                                                            {"ppn10", "22825"},
                                                            {"disc_val_rp", "0"},
                                                            {"disc_cash_rp", "0"},
                                                            {"nilai_faktur", "1384075"},
                                                            {"nilai_tagihan", "1383975"}};
    // The gross sum is 1130000 + 150000 + 110000 + 3000 = 1393000. sub_total2 adds the net
    // amounts, 1130000 + 128250 + 100000 + 3000 = 1361250, and splits into 228250 with VAT and
    // 1133000 without. The invoice value is 1361250 + 22825 = 1384075, less 100 paid gives
    // 1383975.
    for (const auto &[column, want] : totals) {
        EXPECT_EQ(db::Decimal::fromString(stored("order_sales", key, column)),
                  db::Decimal::fromString(QString(want)))
            << column;
        // The same lower-case name reads the form's field, so the stored row and the displayed
        // header are held to one expected value.
        EXPECT_EQ(db::Decimal::fromString(f->qBMaster->text(column)), db::Decimal::fromString(QString(want)))
            << column;
    }

    // Deleting every line, the last one included, leaves the header with no totals and BAYAR due back.
    while (!f->qBDetail->isEmpty())
        ASSERT_TRUE(f->qBDetail->remove());
    EXPECT_EQ(f->pLeft2->text(), ""); // "#,#;0" shows no count for none
    for (const char *column : {"sub_total", "sub_total2", "dpp", "ppn10", "nilai_faktur"})
        EXPECT_TRUE(db::Decimal::fromString(stored("order_sales", key, column)).isZero()) << column;
    // Nothing is invoiced any more but the 100 paid remains, so the amount due is 0 - 100 and goes
    // below zero instead of stopping at it.
    EXPECT_EQ(db::Decimal::fromString(stored("order_sales", key, "nilai_tagihan")), db::Decimal(-100));
    EXPECT_EQ(db::Decimal::fromString(f->qBMaster->text("NILAI_TAGIHAN")), db::Decimal(-100));
    // The header read back is the stored one: the user's next save of it goes through.
    ASSERT_TRUE(f->qBMaster->setValue("KETERANGAN", "DIKIRIM SORE"));
    EXPECT_TRUE(f->saveHeader());
    EXPECT_EQ(stored("order_sales", key, "keterangan"), "DIKIRIM SORE");
    EXPECT_EQ(messages(), "");
}

TEST_F(OrderSalesLinesTest, HeaderTotalsFollowTheLinesForAUserWhoMayAddButNotEdit) {
    const QString key = note();
    // The minus in fourth place withholds the edit right, while adding stays allowed. Saving a
    // line still changes the header's totals, which must not count as an edit by this user.
    TOrderSalesFrm *f = openForm("+++-++++++");
    showDocument(f, key);
    enterLines(f);
    ASSERT_TRUE(addLine(f, {"exclusive VAT", "0", "0", "10", "0", "0", "15000", "1", "EXC", "0", "0", "", "",
                            "", "", "", ""}))
        << messages().toStdString();
    // 10 x 15000 = 150000 plus 10% exclusive VAT gives 165000.
    EXPECT_EQ(db::Decimal::fromString(stored("order_sales", key, "nilai_faktur")), db::Decimal(165000));
    EXPECT_EQ(db::Decimal::fromString(f->qBMaster->text("NILAI_FAKTUR")), db::Decimal(165000));
    // The user's own edit of the saved line is still refused.
    EXPECT_FALSE(f->qBDetail->edit());
    // This is the only message of the whole test, so saving the line and updating the header
    // raised no rights refusal of their own.
    EXPECT_EQ(messages(), "Maaf, anda tidak berhak EDIT data !");
}

TEST_F(OrderSalesLinesTest, LineLabels) {
    // Quantities of the line and of its SJ columns, with the labels expected. Levels with quantity
    // 0 are left out of a label. The price label takes the largest unit that has a quantity: 2 BOX
    // and 5 PCS show the BOX price 50000, 3 LSN show 9000, and no quantity shows nothing, even
    // when SJ quantities exist.
    struct Case {
        const char *qtyA, *qtyT, *qtyD, *qtyASj, *qtyDSj;
        QString jumlah, harga, jumlahSj;
    } cases[] = {
        {"2", "0", "5", "0", "0", "2 BOX 5 PCS", "50000", ""},
        {"0", "3", "0", "0", "3", "3 LSN", "9000", "3 PCS"},
        {"0", "0", "0", "1", "3", "", "", "1 BOX 3 PCS"},
    };
    const QString key = note();
    // Rows go straight into the table so that quantities and amounts are exactly these, without
    // the form's copy rules. They must exist before the document is shown, and the check below
    // relies on their being listed in insertion order.
    for (const Case &c : cases)
        admin().exec(
            "insert into order_sales_d (no_reg_os, kd_item, sat_a, sat_t, sat_d, qty_a, qty_t, qty_d,"
            " qty_a_sj, qty_d_sj, hrg_a, hrg_t, hrg_d, dpp, ppn10) values ($1::numeric, 'X01', 'BOX',"
            " 'LSN', 'PCS', $2::numeric, $3::numeric, $4::numeric, $5::numeric, $6::numeric, 50000,"
            " 9000, 1000, 200, 20)",
            {key, c.qtyA, c.qtyT, c.qtyD, c.qtyASj, c.qtyDSj});
    TOrderSalesFrm *f = openForm();
    showDocument(f, key);
    ASSERT_EQ(f->qBDetail->recordCount(), 3);
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        f->qBDetail->setCurrentRow(row);
        EXPECT_EQ(f->qBDetail->text("LABEL_JUMLAH"), cases[row].jumlah);
        EXPECT_EQ(f->qBDetail->text("LABEL_HARGA"), cases[row].harga);
        EXPECT_EQ(f->qBDetail->text("LABEL_JUMLAH_SJ"), cases[row].jumlahSj);
        // DPP 200 + PPN10 20, the same for all three rows, so this label doesn't depend on the
        // quantities.
        EXPECT_EQ(f->qBDetail->text("LABEL_SUB_TOTAL"), "220");
    }
}

// The lines grid's code column is designed for six characters: an eight-digit item code shows its
// first six before the ellipsis, in the grid's own font and style. The customer code boxes are as
// wide as their code, not as their group.
TEST_F(OrderSalesLinesTest, CodesShowTheCharactersTheyAreDesignedFor) {
    const QString key = note();
    admin().exec("insert into order_sales_d (no_reg_os, kd_item, keterangan, sat_d, qty_d) values"
                 " ($1::numeric, '40000123', 'KEMEJA', 'PCS', 1)",
                 {key});
    TOrderSalesFrm *f = openForm();
    // Column and box widths are measured below, which needs a window that has really been laid
    // out.
    f->show();
    showDocument(f, key);
    ui::DBGrid *g = f->dbGridD;
    const int c = g->columnOf("KD_ITEM");
    // A negative index means the column is absent; stopping here keeps it from being used as an
    // array index.
    ASSERT_GE(c, 0);
    EXPECT_EQ(g->gridColumns()[size_t(c)].width, 6);
    const QModelIndex cell = g->model()->index(0, c);
    ASSERT_EQ(cell.data().toString(), "40000123");
    // Repeats the horizontal text margin Qt's item delegate uses, applied on both sides of the
    // cell. With a margin of 3, a cell 60 pixels wide would leave 60 - 6 - 1 = 53 for the text.
    const int margin = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
    const int room = g->visualRect(cell).width() - 2 * margin - 1;
    const QString shown = g->fontMetrics().elidedText(cell.data().toString(), Qt::ElideRight, room);
    EXPECT_TRUE(shown.startsWith("400001")) << shown.toStdString();

    // Lets pending layout and paint events run, so the boxes have their final size before they are
    // measured.
    QApplication::processEvents();
    EXPECT_EQ(f->lcdOutlet->text(), "C0005");
    for (ui::DBLookupEdit *box : {f->lcdOutlet, f->wwDBLookupComboDlg1}) {
        SCOPED_TRACE(box->objectName().toStdString());
        // Six characters and the list button fit; however wide the page, the box stays code-sized.
        EXPECT_GE(box->width(), box->fontMetrics().horizontalAdvance("C00050") + box->height());
        // The box height stands in for the width of the list button. The upper bound is on the
        // maximum width, not the current one, so it holds for any page size.
        EXPECT_LT(box->maximumWidth(), box->fontMetrics().horizontalAdvance(QString(12, 'N')) + box->height());
    }
}

TEST_F(OrderSalesLinesTest, ItemListHoldsTheContractsItemsAndCopiesThemIntoTheLine) {
    // Each contract line is given as style, colour, quantity and price, separated by bars. The
    // returned key links the note to the contract.
    const QString export_ =
        contract("C0001", "NWA-PO-26-0412", "USD", "15500", "EKS", "-", {"NW-OX-LS01|WHITE|1200|3.50"});
    // Its key is not needed: this contract exists so that the single row expected in the item list
    // proves other contracts' items are left out.
    contract("C0005", "RBN/PO/2026/118", "IDR", "1", "LOK", "EXC", {"CH-TW-01|KHAKI|600|85000"});
    // The stock of 1450 differs from the contract's 1200 on purpose, so the checks can tell which
    // of the two filled a quantity field.
    admin().exec(
        "insert into kartu_stok_sales (sumber, no_reg_bukti, tgl, kd_depo, kd_lokasi, kd_item, no_serial,"
        " qty_x) values ('saldo_awal', 0, timestamp '2026-12-01', '01', '1', '40000000', 'NW-OX-LS01', "
        "1450)");
    const QString withoutContract = note();
    const QString key = note(export_);
    TOrderSalesFrm *f = openForm();

    // A header without a contract offers no item.
    showDocument(f, withoutContract);
    // Entering the lookup is what loads the list, so it has to be called again after another
    // document is shown.
    f->lcdItemEnter();
    EXPECT_TRUE(f->qItem->isEmpty());

    showDocument(f, key);
    enterLines(f);
    f->lcdItemEnter();
    ASSERT_EQ(f->qItem->recordCount(), 1);
    EXPECT_EQ(f->qItem->text("STYLE"), "NW-OX-LS01");

    // A typed code takes the whole stock as its quantity and the volume from the item's measures.
    ASSERT_TRUE(f->qBDetail->append());
    f->qBDetail->setValue("KD_ITEM", "40000000");
    EXPECT_EQ(f->qBDetail->text("KETERANGAN"), "KEMEJA NW-OX-LS01");
    EXPECT_EQ(f->qBDetail->text("QTY_D_ORDER_ORG"), "1450");
    EXPECT_EQ(f->qBDetail->text("QTY_D_INFO"), "1450");
    // The contract's quantity, not the stock of 1450 that the two fields above take.
    EXPECT_EQ(f->qBDetail->text("QTY_D_ORDER"), "1200");
    EXPECT_EQ(db::Decimal::fromString(f->qBDetail->text("M3")), db::Decimal(24));
    EXPECT_EQ(db::Decimal::fromString(f->qBDetail->text("HRG_D")), db::Decimal::fromString(u"3.5"));
    EXPECT_EQ(f->qBDetail->text("RA2"), "1");
    // A typed code leaves colour and style empty; the pick from the list further down fills both.
    EXPECT_TRUE(f->qBDetail->isNull("COLOR"));
    EXPECT_TRUE(f->qBDetail->isNull("NO_SERIAL"));
    // Drops the half-filled line, so the picked one starts from a fresh record and can't pass on
    // values left by typing.
    f->qBDetail->cancel();

    // Picked in the lookup: quantity 0, the item's own volume, colour, currency, rate and style.
    ASSERT_TRUE(f->qBDetail->append());
    // customEditor returns a factory, and calling it builds a new editor with the grid as parent,
    // wired as it would be inside a cell.
    auto *lookup = qobject_cast<ui::DBLookupEdit *>(f->dbGridD->customEditor("lcdItem")(f->dbGridD));
    ASSERT_NE(lookup, nullptr);
    ASSERT_TRUE(lookup->onEnter());
    ASSERT_TRUE(f->qItem->locate("KD_ITEM", "40000000"));
    // Order matters: onEnter loads the list, locate makes the wanted row current, and closing with
    // true, meaning picked, copies that row into the line.
    lookup->onCloseUp(true);
    EXPECT_EQ(f->qBDetail->text("KD_ITEM"), "40000000");
    EXPECT_EQ(f->qBDetail->text("QTY_D_ORDER_ORG"), "0");
    EXPECT_EQ(f->qBDetail->text("NO_SERIAL"), "NW-OX-LS01");
    EXPECT_EQ(f->qBDetail->text("COLOR"), "WHITE");
    EXPECT_EQ(f->qBDetail->text("MU"), "USD");
    EXPECT_EQ(f->qBDetail->text("KURS"), "15500");
    EXPECT_EQ(f->qBDetail->text("KD_PRODUKSI"), "NWA-PO-26-0412");
    // Deleting it early is fine under Qt's ownership: the editor detaches from its parent grid,
    // which won't delete it again.
    delete lookup;
    EXPECT_EQ(messages(), "");
}

TEST_F(OrderSalesLinesTest, ItemKeywordSearchesWithinTheContract) {
    const QString export_ = contract("C0001", "NWA-PO-26-0412", "USD", "15500", "EKS", "-",
                                     {"NW-OX-LS01|WHITE|1200|3.50", "NW-OX-SS02|WHITE|600|3.15"});
    contract("C0005", "RBN/PO/2026/118", "IDR", "1", "LOK", "EXC", {"CH-TW-01|KHAKI|600|85000"});
    const QString key = note(export_);
    TOrderSalesFrm *f = openForm();
    showDocument(f, key);
    f->lcdItemEnter();
    ASSERT_EQ(f->qItem->recordCount(), 2);
    struct Case {
        QString keyword;
        int rows;
    } cases[] = {{"SS02", 1}, {"KEMEJA", 2}, {"CH-TW", 0}, {"O'X", 0}};
    // The first keyword matches one style and the second both items, so the row count rising from
    // 1 to 2 shows that each search starts anew. CH-TW exists only in the other contract and finds
    // nothing. The quote in the last keyword is matched as plain text: no rows and no database
    // error.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keyword.toStdString());
        dialogs->inputs.push_back({true, c.keyword});
        f->lcdItemUserButton2Click();
        EXPECT_EQ(f->qItem->recordCount(), c.rows);
    }
    EXPECT_EQ(messages(), "");
}

TEST_F(OrderSalesLinesTest, SerialColumnSwitch) {
    // Serial columns follow the first box, and the full set of columns is shown while the simple
    // box is unticked.
    struct Case {
        bool serial, simple;
        bool serialColumns, fullColumns;
    } cases[] = {{true, false, true, true}, {true, true, true, false}, {false, true, false, false}};
    const QString key = note();
    TOrderSalesFrm *f = openForm();
    showDocument(f, key);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.serial << c.simple);
        // A click toggles, so it is made only when the state differs. Unlike setChecked, it also
        // emits clicked, as a user's action does.
        if (f->serials->cbNoSeri->isChecked() != c.serial) f->serials->cbNoSeri->click();
        if (f->serials->cbSimple->isChecked() != c.simple) f->serials->cbSimple->click();
        for (const char *field : {"NO_SERIAL", "GARANSI", "TGL_EXP"})
            EXPECT_EQ(f->dbGridD->columnOf(field) >= 0, c.serialColumns) << field;
        for (const char *field :
             {"QTY_A_ORDER_ORG", "QTY_D_INFO", "QTY_T_SJ", "QTY_D_RTR", "DISC_REG_MIX_RP"})
            EXPECT_EQ(f->dbGridD->columnOf(field) >= 0, c.fullColumns) << field;
        for (const char *field : {"KD_ITEM", "QTY_D_ORDER", "HRG_D", "SUB_TOTAL", "M3_TOT"})
            EXPECT_GE(f->dbGridD->columnOf(field), 0) << field;
        // Rearranging the columns must not close the lines dataset behind the grid.
        EXPECT_TRUE(f->qBDetail->isOpen());
    }
}

TEST_F(OrderSalesLinesTest, SerialPickOffersTheStockOfTheLinesItemAtTheHeadersLocation) {
    // SN-1 and SN-2 lie at location 1 with 5 and 1 pieces. SN-3 has the largest stock but lies at
    // location 2, so it would show up at once if the location were ignored.
    admin().exec(
        "insert into kartu_stok_sales (sumber, no_reg_bukti, tgl, kd_depo, kd_lokasi, kd_item, no_serial,"
        " qty_x, tgl_exp) values ('uji', 0, timestamp '2026-12-01', '01', '1', 'B01', 'SN-1', 5,"
        " timestamp '2027-01-31'), ('uji', 0, timestamp '2026-12-01', '01', '1', 'B01', 'SN-2', 1, null),"
        " ('uji', 0, timestamp '2026-12-01', '01', '2', 'B01', 'SN-3', 9, null)");
    const QString key = note();
    TOrderSalesFrm *f = openForm();
    showDocument(f, key);
    enterLines(f);
    ASSERT_TRUE(f->qBDetail->append());
    // The item must be set before the lookup is entered, since the serial list is restricted to
    // the current line's item.
    f->qBDetail->setValue("KD_ITEM", "B01");
    auto *lookup = qobject_cast<ui::DBLookupEdit *>(f->dbGridD->customEditor("lcdNoSeri")(f->dbGridD));
    ASSERT_NE(lookup, nullptr);
    ASSERT_TRUE(lookup->onEnter());
    EXPECT_EQ(f->serials->qLookNoSeri->recordCount(), 2);

    // The answer is the minimum stock: with 3, SN-2 and its single piece drop out and only SN-1
    // with 5 remains, which then is the current row for the pick.
    dialogs->inputs.push_back({true, "3"});
    f->serials->lcdNoSeriUserButton2Click();
    EXPECT_EQ(f->serials->SerialMinStock, "3");
    ASSERT_EQ(f->serials->qLookNoSeri->recordCount(), 1);
    lookup->onCloseUp(true);
    EXPECT_EQ(f->qBDetail->text("NO_SERIAL"), "SN-1");
    EXPECT_EQ(f->qBDetail->value("TGL_EXP").toDate(), QDate(2027, 1, 31));
    // Picking a serial orders one piece, not the 5 in stock.
    EXPECT_EQ(f->qBDetail->text("QTY_D_ORDER"), "1");

    // An answer that is no number closes the list, so no rows of the earlier search can be picked
    // by mistake, and the last valid minimum of 3 is kept.
    dialogs->inputs.push_back({true, "tiga"});
    f->serials->lcdNoSeriUserButton2Click();
    EXPECT_FALSE(f->serials->qLookNoSeri->isOpen());
    EXPECT_EQ(f->serials->SerialMinStock, "3");
    EXPECT_EQ(messages(), "Maaf, 'tiga' bukan angka !");
    delete lookup;
}

} // namespace
} // namespace kalvora::test
