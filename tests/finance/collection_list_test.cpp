// The invoice collection lists: a new list's defaults and what "&Add" sends, the customer check,
// numbering across months, the info page, the sales invoice print and the purchase list.
#include "ReceivablesFixture.h"
#include "finance/DTFrm.h"
#include "finance/InvoiceSlip.h"
#include "platform/ui/DBNavigator.h"
#include "support/Golden.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace kalvora::test {
namespace {

using finance::TDTFrm;

// Leaves a field with Tab, as the user goes on to the next one (offscreen the window may not hold
// the focus, so the focus leaving is given too).
void tabOut(QWidget *field) {
    // QTest sends the key straight to the widget, and sendEvent delivers the FocusOut before it
    // returns, so whatever the form does on leaving the field is done when this helper ends. If
    // the window does hold the focus, the field may see two focus losses, and a caller that
    // expects exactly one message relies on the form coping with that.
    QTest::keyClick(field, Qt::Key_Tab);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(field, &out);
}


// The helpers follow a clerk's path: open the form on its input page, store a header, type a
// reference and press the button, then read the stored header back from the database. Checks
// through list() see what was saved, while checks on qBMaster see what the form holds.
class CollectionListTest : public ReceivablesTest {
protected:
    // Returns null when the form does not open, so each test asserts the pointer before using it.
    TDTFrm *openSales() {
        auto *f = open<TDTFrm>("Tagihan1");
        if (f) f->PageControl1->setCurrentWidget(f->tsInput);
        return f;
    }

    // A new sales list stored with its currency, as the user starts one.
    bool newList(TDTFrm *f, const QString &mu = "IDR") {
        // The currency has to be set between append and save, because a header without one is not
        // saved. False means that either the append or the save was refused.
        if (!f->qBMaster->append()) return false;
        f->qBMaster->setValue("MU", mu);
        return f->saveHeader();
    }

    // Messages are cleared after the typing and before the click, so what a test reads afterwards
    // comes from the button alone. The customer is not touched here: a test that expects the line
    // to be accepted must pick one first.
    void add(TDTFrm *f, const QString &reference) {
        retype(f->vNoReg, reference);
        dialogs->shown.clear();
        f->BitBtn1->click();
    }

    // Selecting the old content first makes the first typed key replace it. Real key events are
    // used so that the field's own input handling runs, which setText would bypass.
    static void retype(QLineEdit *e, const QString &text) {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }

    // Reads one header column of the current list from the database as text, so numbers compare as
    // plain digits. The column name is spliced into the SQL and must be a literal from the test;
    // only the key is bound as a parameter.
    QString list(TDTFrm *f, const QString &column) {
        return scalar("select " + column + "::text from dt where no_reg_os = $1::numeric", {f->qBMaster->text("NO_REG_OS")});
    }
};

TEST_F(CollectionListTest, NewListDefaultsReachTheFillAndAddChecksTheCustomer) {
    // The three notes separate the rules: 500 lies under the list's lower bound of 1000, 2000000
    // lies within the bounds, and 300000 lies within them too but belongs to another customer.
    const QString small = postedSale("C1", "2026-03-01", 500);
    const QString big = postedSale("C1", "2026-03-02", 2000000, "180/2603/00002");
    const QString other = postedSale("C2", "2026-03-02", 300000);
    TDTFrm *f = openSales();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->qBMaster->append());
    EXPECT_EQ(f->qBMaster->text("JNS_DT"), "HARIAN");
    EXPECT_EQ(f->qBMaster->text("CATATAN"), "FAKTUR");
    EXPECT_EQ(f->qBMaster->text("ID_COLLECTOR"), "-");
    EXPECT_EQ(f->qBMaster->text("NAMA_COLLECTOR"), "-");
    EXPECT_EQ(f->qBMaster->value("TGL").toDateTime().date(), QDate(2026, 3, 10));
    // The currency is required.
    EXPECT_FALSE(f->saveHeader());
    f->qBMaster->setValue("MU", "IDR");
    ASSERT_TRUE(f->saveHeader());
    EXPECT_EQ(list(f, "nilai_min") + " " + list(f, "nilai_max"), "1000 1000000000000");
    EXPECT_TRUE(list(f, "no_reg_os").startsWith("263100"));

    // No customer picked in this window: refused, the name empty.
    add(f, big);
    EXPECT_EQ(dialogs->messages(), QStringList({"Surat jalan ini bukan milik "}));
    EXPECT_EQ(f->qBDetail->recordCount(), 0);

    // One pick has to reach both the window's label and the header's name and city fields. The
    // label matters later, because refusals quote the name picked in the window.
    pickRow(f->lcdOutlet, "ID_OUTLET", "C1");
    EXPECT_EQ(f->Label6->text(), "TOKO MAJU");
    EXPECT_TRUE(f->Label6->isVisibleTo(f));
    EXPECT_EQ(f->qBMaster->text("NAMA_OUTKET"), "TOKO MAJU");
    EXPECT_EQ(f->qBMaster->text("KOTA"), "SEMARANG");
    // Without a number the fill takes the customer's notes within the bounds: the 500 one is below.
    add(f, "");
    EXPECT_EQ(dialogs->messages(), QStringList());
    EXPECT_EQ(column(f->dbGridD, "NO_FAKTUR"), QStringList({big}));
    EXPECT_EQ(list(f, "sub_total"), "2000000");
    // Another customer's note and one already listed are refused by the server.
    add(f, other);
    EXPECT_EQ(dialogs->messages().size(), 1);
    EXPECT_TRUE(dialogs->messages().value(0).contains("bukan milik"));
    add(f, big);
    EXPECT_TRUE(dialogs->messages().value(0).contains("sudah ada di daftar tagihan"));
    // The amount bounds limit only the fill without a number. Asked for by its own number, the 500
    // note is accepted, which makes two lines with the 2000000 one.
    add(f, small);
    EXPECT_EQ(dialogs->messages(), QStringList());
    EXPECT_EQ(f->qBDetail->recordCount(), 2);
    // Lines come only from "&Add".
    dialogs->shown.clear();
    EXPECT_FALSE(f->qBDetail->append());
    EXPECT_EQ(dialogs->messages(), QStringList({"Maaf, data tidak bisa menambah data langsung disini!"}));

    // A customer picked, then a list of another customer opened: refused with the picked name.
    TDTFrm *g = f;
    // g is the same window as f, so the earlier pick of TOKO MAJU is still in force. Writing C2
    // straight into the header bypasses the picker and leaves window and list with different
    // customers. The note added next does belong to C2, yet it is refused, which shows that the
    // check goes by the pick.
    ASSERT_TRUE(g->qBMaster->append());
    g->qBMaster->setValue("MU", "IDR");
    g->qBMaster->setValue("ID_OUTLET", "C2");
    g->qBMaster->setValue("NAMA_OUTKET", "TOKO JAYA");
    ASSERT_TRUE(g->saveHeader());
    add(g, other);
    EXPECT_EQ(dialogs->messages(), QStringList({"Surat jalan ini bukan milik TOKO MAJU"}));
}

// A clerk types the customer's code into "Customer" and goes on: the code is taken as a pick is, so
// "&Add" finds the list's customer; a code the list lacks is refused and nothing is kept.
TEST_F(CollectionListTest, ACustomerCodeTypedIntoThePickerIsTakenAsPicked) {
    const QString sale = postedSale("C1", "2026-03-02", 2000000);
    TDTFrm *f = openSales();
    ASSERT_NE(f, nullptr);
    f->dbNavigator->button(app::DBNavigator::Insert)->click();
    ASSERT_TRUE(f->qBMaster->isEditing());
    f->cbMU->setFocus();
    // The Down key chooses a currency as a user would, and the assertion confirms that it reached
    // the header before the customer is typed.
    QTest::keyClick(f->cbMU, Qt::Key_Down);
    ASSERT_EQ(f->qBMaster->text("MU"), "IDR");
    // The unknown code comes first, so the empty name proves that nothing was kept from it. The
    // second case then types over it in the same field and must succeed without a new list being
    // started.
    const struct {
        const char *typed;
        QStringList messages;
        const char *customer;
    } cases[] = {{"C9", {"Data tidak ditemukan !"}, ""}, {"c1", {}, "TOKO MAJU"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs->shown.clear();
        f->lcdOutlet->setFocus();
        f->lcdOutlet->selectAll();
        QTest::keyClicks(f->lcdOutlet, c.typed);
        tabOut(f->lcdOutlet);
        EXPECT_EQ(dialogs->messages(), c.messages);
        EXPECT_EQ(f->qBMaster->text("NAMA_OUTKET"), c.customer);
    }
    // The clerk typed "c1" in lower case, but the header holds the code as the customer list
    // spells it.
    EXPECT_EQ(f->qBMaster->text("ID_OUTLET"), "C1");
    EXPECT_EQ(f->Label6->text(), "TOKO MAJU");
    add(f, sale);
    EXPECT_EQ(dialogs->messages(), QStringList());
    EXPECT_EQ(column(f->dbGridD, "NO_FAKTUR"), QStringList({sale}));
}

// A delivery note's reference is free text (often the customer's own order number): the fill lists
// the customer's notes whatever their references hold.
TEST_F(CollectionListTest, TheFillTakesNotesWhoseReferenceIsText) {
    const QString sales[] = {postedSale("C1", "2026-03-01", 150000), postedSale("C1", "2026-03-02", 250000)};
    asStored([&] {
        // Only the first note gets a text reference. The second keeps its own, so the fill meets
        // both kinds in one run and must not stop at the text one.
        admin().exec("update order_sales set no_reff = 'PO-0512/MAJU' where no_reg_os = $1::numeric", {sales[0]});
    });
    TDTFrm *f = openSales();
    ASSERT_NE(f, nullptr);
    f->dbNavigator->button(app::DBNavigator::Insert)->click();
    f->cbMU->setFocus();
    QTest::keyClick(f->cbMU, Qt::Key_Down);
    f->lcdOutlet->setFocus();
    QTest::keyClicks(f->lcdOutlet, "C1");
    tabOut(f->lcdOutlet);
    add(f, "");
    EXPECT_EQ(dialogs->messages(), QStringList());
    QStringList listed = column(f->dbGridD, "NO_FAKTUR");
    // Only the listed rows are sorted. The expected pair is given in posting order, so it relies
    // on the first note's key sorting before the second's.
    listed.sort();
    EXPECT_EQ(listed, QStringList({sales[0], sales[1]}));
}

// The list is posted three times. Each further posting needs an unposting first, and the date may
// only be moved in between, while the list is open.
TEST_F(CollectionListTest, PostingNumbersWith112AcrossMonthsAndUnpostKeepsTheNumber) {
    const QString sale = postedSale("C1", "2026-03-01", 150000);
    TDTFrm *f = openSales();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(newList(f));
    // Posting an empty list is refused and the box unticked.
    dialogs->shown.clear();
    f->wwCheckBox1->click();
    EXPECT_EQ(dialogs->messages(), QStringList({"Data DETAIL ITEM BARANG kosong, tidak perlu di-POSTING !"}));
    EXPECT_FALSE(f->wwCheckBox1->isChecked());
    f->qBMaster->cancel();
    pickRow(f->lcdOutlet, "ID_OUTLET", "C1");
    add(f, sale);
    ASSERT_EQ(f->qBDetail->recordCount(), 1);

    struct Step {
        QString tgl; // moved before the posting; empty: kept
        QString number;
    };
    // The first posting draws 112/2603/00001 for March. The second follows an unposting with the
    // date unchanged and gets the same number back, not 00002. The third moves the date to 2
    // April, so the month part becomes 2604 and the count starts again at 00001.
    const Step steps[] = {{"", "112/2603/00001"}, {"", "112/2603/00001"}, {"2026-04-02", "112/2604/00001"}};
    for (const Step &s : steps) {
        SCOPED_TRACE(s.number.toStdString());
        if (f->qBMaster->text("ISPOST") == "1") {
            // Unposting asks for a text, so the answer must be queued before the click; true
            // stands for a confirmed dialog. On the first step the list is still open and this
            // block is skipped.
            dialogs->inputs = {{true, "salah tanggal"}};
            QTest::mouseClick(f->Label34, Qt::LeftButton);
            ASSERT_EQ(list(f, "ispost"), "0");
        }
        if (!s.tgl.isEmpty()) {
            f->qBMaster->setValue("TGL", QDateTime::fromString(s.tgl, Qt::ISODate));
            ASSERT_TRUE(f->saveHeader());
        }
        dialogs->shown.clear();
        f->wwCheckBox1->click();
        EXPECT_EQ(dialogs->messages(), QStringList());
        EXPECT_EQ(list(f, "ispost"), "1");
        EXPECT_EQ(list(f, "no_bukti"), s.number);
        EXPECT_EQ(f->DBText19->text(), s.number);
    }
    // A posted list refuses "&Add".
    add(f, sale);
    EXPECT_EQ(dialogs->messages(), QStringList({"Maaf, data sudah di-POSTING !"}));
}

TEST_F(CollectionListTest, LinesShowOneDateAndOneAmountNotationInCellsAndFooters) {
    const QString sale = postedSale("C1", "2026-03-01", 10428000);
    TDTFrm *f = openSales();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(newList(f));
    pickRow(f->lcdOutlet, "ID_OUTLET", "C1");
    add(f, sale);
    ASSERT_EQ(f->qBDetail->recordCount(), 1);
    // Takes the text the grid displays in its first row, not the dataset's value, so the
    // formatting itself is under test. With a single line the footer total must read exactly like
    // the cell.
    auto cell = [f](const char *field) {
        return f->dbGridD->model()->index(0, f->dbGridD->columnOf(field)).data().toString();
    };
    EXPECT_EQ(cell("TGL"), "01 Mar 2026");
    for (const char *field : {"NILAI_TAGIHAN", "SISA_TAGIHAN"}) {
        SCOPED_TRACE(field);
        EXPECT_EQ(cell(field), "10.428.000");
        EXPECT_EQ(f->dbGridD->footerText(field), "10.428.000");
    }
}

TEST_F(CollectionListTest, InfoPageShowsWhichNotesAPostedListBills) {
    const QString billed = postedSale("C1", "2026-03-01", 100000);
    const QString onOpenList = postedSale("C1", "2026-03-02", 200000);
    const QString free = postedSale("C2", "2026-03-03", 300000);
    // Both lists belong to the same customer and differ in their posting state. The third note is
    // on no list at all, which covers the three situations a note can be in here.
    admin().exec("insert into dt (no_reg_os, tgl, jns_dt, id_outlet, mu, no_bukti) values"
                 " (263100901, '2026-03-05', 'HARIAN', 'C1', 'IDR', '112/2603/00009'),"
                 " (263100902, '2026-03-05', 'HARIAN', 'C1', 'IDR', null)");
    admin().exec("insert into dt_detail (no_reg_d, no_reg_os, no_faktur, nilai_tagihan) values"
                 " (nextval('no_reg_d'), 263100901, $1::numeric, 100000), (nextval('no_reg_d'), 263100902, $2::numeric, 200000)",
                 {billed, onOpenList});
    // Only list 263100901 becomes posted, so the note on 263100902 must still count as not billed
    // although it already has a line.
    admin().exec("update dt set ispost = '1' where no_reg_os = 263100901");
    TDTFrm *f = openSales();
    ASSERT_NE(f, nullptr);
    struct Case {
        QRadioButton *status;
        QStringList notes;
    };
    // The case that shows all notes must stay last, because the checks after the loop read the
    // grid as that case leaves it.
    const Case cases[] = {{f->rbSudah, {billed}}, {f->rbBelum, {onOpenList, free}}, {f->rbAll, {billed, onOpenList, free}}};
    f->PageControl1->setCurrentIndex(2);
    for (const Case &c : cases) {
        c.status->click();
        f->tbRefresh->click();
        QStringList shown = column(f->page(2).dbGrid, "NO_REG_OS");
        shown.sort();
        QStringList expected = c.notes;
        expected.sort();
        EXPECT_EQ(shown, expected);
    }
    // Three rows give two separators: the billed note comes first with its list's number, and the
    // note on the open list and the free one show blanks. The footer is 100000 + 200000 + 300000.
    EXPECT_EQ(column(f->page(2).dbGrid, "NO_INV").join(","), "112/2603/00009,,");
    // The footer totals the whole info list.
    EXPECT_EQ(f->page(2).dbGrid->footerText("NILAI_FAKTUR"), "600.000");
}

TEST_F(CollectionListTest, InvoiceTotalsByVatMode) {
    struct Case {
        double gross;
        QString tax;
        QString dpp, ppn, total;
    };
    // INC takes the VAT out of the gross: 1110 / 1.11 = 1000, leaving 110. EXC adds 11% on top:
    // 1000 + 110 = 1110. An empty mode counts as EXC, NON has no VAT, and a negative gross keeps
    // its sign in all three amounts.
    const Case cases[] = {{1110, "NON", "1,110.00", "0.00", "1,110.00"},
                          {1110, "INC", "1,000.00", "110.00", "1,110.00"},
                          {1000, "EXC", "1,000.00", "110.00", "1,110.00"},
                          {1000, "", "1,000.00", "110.00", "1,110.00"},
                          {-1000, "EXC", "(1,000.00)", "(110.00)", "(1,110.00)"}};
    const QLocale english(QLocale::English);
    for (const Case &c : cases) {
        SCOPED_TRACE((c.tax + " " + QString::number(c.gross)).toStdString());
        const finance::InvoiceTotals t = finance::invoiceTotals(c.gross, c.tax);
        // Negative amounts use the second section with its parentheses. The third section is
        // empty, yet zero still appears as 0.00, as the NON case expects. The English locale fixes
        // comma and point whatever the machine's settings.
        const auto shown = [&](double v) { return db::DisplayFormat::format(v, "#,#0.00;(#,#0.00);", english); };
        EXPECT_EQ(shown(t.dpp), c.dpp);
        EXPECT_EQ(shown(t.ppn), c.ppn);
        EXPECT_EQ(shown(t.total), c.total);
    }
}

TEST_F(CollectionListTest, SalesInvoicePrintAndTheCustomerPickedAgainAfterIt) {
    // The CASE has no ELSE, so any other INVOICE setting becomes null. These texts and the
    // signature captions below are set here so that the printed page does not depend on what the
    // database held before.
    admin().exec("update config_posting set teks = case kode when 'INVOICE_BANK' then 'BANK MANDIRI'"
                 " when 'INVOICE_ATAS_NAMA' then 'PT UJI GARMEN' when 'INVOICE_REKENING' then '135-00-1234567-8'"
                 " when 'INVOICE_CABANG' then 'SEMARANG' end where kode like 'INVOICE%'");
    admin().exec("update daftar_transaksi set ttd11 = 'Hormat kami,', ttd13 = 'Keuangan', ttd21 = 'Diterima,',"
                 " distribusi = 'Putih: Customer' where nama_form = 'DTFrm/ TAGIHAN'");
    struct Case {
        QString mu, tax;
        QString golden;
    };
    const Case cases[] = {{"IDR", "INC", "sales_invoice_idr_inc"}, {"USD", "EXC", "sales_invoice_usd_exc"}};
    TDTFrm *f = openSales();
    ASSERT_NE(f, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.golden.toStdString());
        const QString sale = postedSale("C1", "2026-03-01", 1110, "180/2603/00001", 10, 111);
        ASSERT_TRUE(newList(f, c.mu));
        f->qBMaster->setValue("TAX", c.tax);
        f->qBMaster->setValue("TEMPO", 30);
        pickRow(f->lcdOutlet, "ID_OUTLET", "C1");
        add(f, sale);
        ASSERT_EQ(f->qBDetail->recordCount(), 1);
        // An open list prints nothing.
        dialogs->shown.clear();
        f->tbPrint->click();
        EXPECT_EQ(dialogs->messages(), QStringList({"Bisa di-PRINT jika bukti sudah ter-POSTING !"}));
        // Posting is what unlocks the print: the same button that was refused just above must now
        // run without a message.
        f->wwCheckBox1->click();
        ASSERT_EQ(f->qBMaster->text("ISPOST"), "1");
        dialogs->shown.clear();
        f->tbPrint->click();
        EXPECT_EQ(dialogs->messages(), QStringList());
        QString text = printed(f);
        // The list's key and the note's number are replaced by placeholders so that the golden
        // text does not depend on which numbers this run drew.
        text.replace(f->qBMaster->text("NO_REG_OS"), "<NO_REG_OS>").replace(sale, "<NO_SJ>");
        expectGolden("finance", c.golden, text);
        // After the print the customer must be picked again.
        ASSERT_TRUE(newList(f));
        // The note is already on the list just printed, but the customer check answers first. The
        // empty name at the end of the message shows that the print cleared the earlier pick.
        add(f, sale);
        EXPECT_EQ(dialogs->messages(), QStringList({"Surat jalan ini bukan milik "}));
    }
}

TEST_F(CollectionListTest, PurchaseListSavesItsDefaultsAddsAReceiptAndPrintsTheDeliveryList) {
    asStored([&] {
        // The two receipts differ in what matters here: 261210001 is posted and can be listed,
        // 261210002 is still open and must be refused.
        admin().exec("insert into pembelian (no_reg_os, kd_form, tgl, id_prinsipal, nama_prinsipal, no_po, nilai_faktur,"
                     " ispost, tgl_jth_tempo) values (261210001, '21', '2026-03-02', 'P01', 'CV BENANG', 'PO-7', 750000,"
                     " '1', '2026-04-01'), (261210002, '21', '2026-03-03', 'P01', 'CV BENANG', 'PO-8', 10, '0', null)");
    });
    auto *f = open<TDTFrm>("agihanFakturDT1");
    ASSERT_NE(f, nullptr);
    f->PageControl1->setCurrentWidget(f->tsInput);
    ASSERT_TRUE(f->qBMaster->append());
    // Unlike the sales list, this one saves without a currency being set; the stored header then
    // carries "-" for it.
    ASSERT_TRUE(f->saveHeader());
    const QString key = f->qBMaster->text("NO_REG_OS");
    // concat_ws skips nulls, so the collector's name is given a visible marker. Without it a null
    // would vanish and the remaining values would shift one place.
    EXPECT_EQ(scalar("select concat_ws('|', jns_dt, catatan, id_collector, coalesce(nama_collector, '<null>'), tax, mu,"
                     " tempo, id_outlet) from dt where no_reg_os = $1::numeric",
                     {key}),
              "AP|INVOICE|-|<null>|-|-|0|00");
    // This list never gets a document number, so the label shows its key instead, before and
    // without any posting.
    EXPECT_EQ(f->DBText19->text(), key);
    // No supplier is chosen; an open receipt is refused.
    retype(f->vNoReg, "261210002");
    dialogs->shown.clear();
    f->BitBtn1->click();
    EXPECT_EQ(dialogs->messages().size(), 1);
    EXPECT_EQ(f->qBDetail->recordCount(), 0);
    retype(f->vNoReg, "261210001");
    dialogs->shown.clear();
    f->BitBtn1->click();
    EXPECT_EQ(dialogs->messages(), QStringList());
    EXPECT_EQ(column(f->dbGridD, "NAMA_OUTLET"), QStringList({"CV BENANG"}));
    dialogs->shown.clear();
    // Moves onto the existing line, so that the refusal concerns editing a real row and not an
    // empty detail.
    f->qBDetail->first();
    EXPECT_FALSE(f->qBDetail->edit());
    EXPECT_EQ(dialogs->messages(), QStringList({"Maaf, data tidak bisa di-EDIT disini!"}));

    f->wwCheckBox1->click();
    ASSERT_EQ(f->qBMaster->text("ISPOST"), "1");
    // No number; the posting is stamped.
    EXPECT_EQ(scalar("select coalesce(no_bukti, '-') || ' ' || (opr_approve is not null and tgl_approve is not null)::text"
                     " from dt where no_reg_os = $1::numeric",
                     {key}),
              "- true");
    f->tbPrint->click();
    const QString text = printed(f);
    EXPECT_TRUE(text.contains("DAFTAR PENGIRIMAN BARANG"));
    EXPECT_TRUE(text.contains("AP"));
    EXPECT_TRUE(text.contains("750.000"));
    // The list page: one row per line.
    f->PageControl1->setCurrentIndex(0);
    f->tbRefresh->click();
    // The line's invoice column holds the receipt's key. The refused receipt must not appear here
    // either.
    EXPECT_EQ(column(f->dbGrid1, "NO_FAKTUR"), QStringList({"261210001"}));
}

} // namespace
} // namespace kalvora::test
