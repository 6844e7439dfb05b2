// What the delivery note adds to the template's save rules (the amount due at every header save, the
// customer as every line's principal), its contract and customer lookups and the invoice transfer.
#include "OrderSalesFixture.h"

#include <QFocusEvent>

namespace kalvora::test {
namespace {

// Built on the plain browse fixture, so the test inserts its own note and opens the form by class
// name; the contract tests below get note(), openForm() and showDocument() from OrderSalesFixture.
class OrderSalesTest : public BrowseTest {};

TEST_F(OrderSalesTest, HeaderAndLineSaveRules) {
    // The amount due is left out of this insert, so the value checked later can only come from the
    // form's save.
    const QString key =
        admin()
            .exec("insert into order_sales (kd_form, tgl, kd_depo, id_outlet, tipe_harga, nilai_faktur, "
                  "bayar, jenis)"
                  " values ('180', timestamp '2017-10-15', '01', 'OT01', 'H02', 1000, 250, 'LOK')"
                  " returning no_reg_os")
            .text(0, 0);
    auto *f = open<sales::TOrderSalesFrm>("OrderSales1");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->qB1->locate("NO_REG_OS", key));
    f->PageControl1->setCurrentWidget(f->tsInput);

    // A remark has no part in the amounts: editing it shows that the amount due is worked out at a
    // header save even when neither the invoice value nor the payment was touched.
    f->qBMaster->setValue("KETERANGAN", "kirim pagi");
    QFocusEvent in(QEvent::FocusIn);
    // No save is called here. Focus entering the line grid must post the pending header edit by
    // itself, which leaves the master back in Browse.
    QCoreApplication::sendEvent(f->dbGridD, &in);
    ASSERT_EQ(f->qBMaster->state(), db::Dataset::State::Browse)
        << dialogs->messages().join("|").toStdString();
    // 1000 invoiced less 250 paid gives 750, read from the table rather than from the form.
    EXPECT_EQ(
        admin()
            .exec("select nilai_tagihan::text, mode_input from order_sales where no_reg_os = $1::numeric",
                  {key})
            .text(0, 0),
        "750");

    ASSERT_TRUE(f->qBDetail->append());
    // The customer is on the new line right after append, before any post.
    EXPECT_EQ(f->qBDetail->text("ID_OUTLET"), "OT01");
    f->qBDetail->setValue("KD_ITEM", "ITEM");
    for (const char *required : {"COLOR", "MU", "KURS", "RA2", "RT2"})
        f->qBDetail->setValue(required, "1");
    // PR01 and 99 are values the save must not keep: the post replaces them with the header's
    // customer, OT01, and with 0.
    f->qBDetail->setValue("ID_PRINSIPAL", "PR01");
    f->qBDetail->setValue("DISC_TPR_MIX_RP", 99);
    ASSERT_TRUE(f->qBDetail->post()) << dialogs->messages().join("|").toStdString();
    const db::Result line =
        admin().exec("select id_prinsipal, tipe_harga, mode_calc, disc_tpr_mix_rp::text from order_sales_d"
                     " where no_reg_os = $1::numeric",
                     {key});
    EXPECT_EQ(line.text(0, 0), "OT01");
    EXPECT_EQ(line.text(0, 1), "H02");
    EXPECT_EQ(line.text(0, 2), "1");
    EXPECT_EQ(line.text(0, 3), "0");
}

class OrderSalesContractTest : public OrderSalesFixture {
protected:
    // The two contracts differ in customer, currency, rate, kind and tax mode, so a field left
    // over from the wrong contract shows up. They are made anew for each test.
    void SetUp() override {
        OrderSalesFixture::SetUp();
        k1 = contract("C0001", "NWA-PO-26-0412", "USD", "15500", "EKS", "-", {"NW-OX-LS01|WHITE|1200|3.50"});
        k2 = contract("C0005", "RBN/PO/2026/118", "IDR", "1", "LOK", "EXC", {"CH-TW-01|KHAKI|600|85000"});
    }

    // The contract lookup as the user works it: entered, a contract chosen and written, closed.
    static void pickContract(sales::TOrderSalesFrm *f, const QString &key) {
        // An ASSERT that fails here leaves only this helper, and the calling test runs on. The
        // order matters: entering the lookup comes before the search in its list, and NO_REFF is
        // written before the close-up that acts on it.
        ASSERT_TRUE(f->lcdKontrakEnter());
        ASSERT_TRUE(f->qKontrak->locate("NO_REG_OS", key));
        f->qBMaster->setValue("NO_REFF", f->qKontrak->value("NO_REG_OS"));
        f->lcdKontrakCloseUp();
    }

    // Counts in the database, so a test can tell lines really deleted from lines merely gone from
    // the form's dataset.
    int storedLines(const QString &key) {
        return admin()
            .exec("select count(*) from order_sales_d where no_reg_os = $1::numeric", {key})
            .text(0, 0)
            .toInt();
    }

    QString k1, k2;
};

TEST_F(OrderSalesContractTest, ChoosingAnotherContractAsksBeforeTheLinesGo) {
    const QString question = "Kontrak diganti, semua DETAIL ITEM BARANG akan dihapus. Lanjutkan ?";
    // Keys past the 32-bit range, as a busy division reaches them.
    admin().exec("select setval('seq_penjualan', 3000000000)");
    // Each pass makes its own note, so the lines deleted under one answer cannot affect the other.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        dialogs->shown.clear();
        const QString key = note(k1);
        // The sequence was set to 3000000000, above the 32-bit maximum of 2147483647. A key cut to
        // 32 bits on its way would miss the note's row and its lines.
        EXPECT_GT(key.toLongLong(), 2147483647LL); // the key reaches the server whole
        for (int i = 0; i < 2; ++i)
            admin().exec(
                "insert into order_sales_d (no_reg_os, kd_item, qty_d) values ($1::numeric, 'X01', 2)",
                {key});
        auto *f = openForm();
        showDocument(f, key);
        // The answer must be queued before the contract is picked, because the question comes up
        // during the pick.
        dialogs->questionAnswers = {yes};
        pickContract(f, k2);
        EXPECT_EQ(messages(), question);
        // pickContract has already written k2 into the field, so "No" means that the old contract
        // is put back, not just that the lines are kept.
        EXPECT_EQ(f->qBMaster->text("NO_REFF"), yes ? k2 : k1);
        EXPECT_EQ(f->qBDetail->recordCount(), yes ? 0 : 2);
        EXPECT_EQ(storedLines(key), yes ? 0 : 2);
        ASSERT_TRUE(f->saveHeader()) << messages().toStdString();
        EXPECT_EQ(stored("order_sales", key, "no_reff"), yes ? k2 : k1);
    }
}

TEST_F(OrderSalesContractTest, ContractBringsItsCustomerCurrencyTaxAndKind) {
    auto *f = openForm();
    f->PageControl1->setCurrentWidget(f->tsInput);
    // A new note cannot be saved before a contract gives it its kind of sale.
    ASSERT_TRUE(f->qBMaster->append());
    // The refused save leaves the new note open for editing, so the contract picked next can fill
    // in what was lacking.
    EXPECT_FALSE(f->saveHeader());
    EXPECT_EQ(messages(), "JENIS harus diisi !");
    dialogs->shown.clear();
    pickContract(f, k1);
    // No lines: nothing asked, nothing deleted.
    EXPECT_EQ(messages(), "");
    // The name and address here are the contract's own, not those of the customer record, which
    // the ship-to test reads as "PT NUSA WARNA" and "Jl. Pemuda 12". NIK takes the first eight
    // characters of the contract's number: "NWA-PO-26-0412" becomes "NWA-PO-2".
    const std::pair<const char *, const char *> header[] = {{"ID_OUTLET", "C0001"},
                                                            {"NAMA_OUTLET", "PT NUSA WARNA (KONTRAK)"},
                                                            {"ALAMAT", "ALAMAT KONTRAK"},
                                                            {"KOTA", "KOTA KONTRAK"},
                                                            {"CHANNEL", "MT"},
                                                            {"KATEGORI", "EKSPORTIR"},
                                                            {"TIPE_HARGA", "H04"},
                                                            {"TOP", "45"},
                                                            {"ID_SLSMAN", "S01"},
                                                            {"MU", "USD"},
                                                            {"KURS", "15500"},
                                                            {"JENIS", "EKS"},
                                                            {"JNS_PPN", "-"},
                                                            {"NIK", "NWA-PO-2"}};
    for (const auto &[field, want] : header)
        EXPECT_EQ(f->qBMaster->text(field), want) << field;
    ASSERT_TRUE(f->saveHeader()) << messages().toStdString();
    EXPECT_EQ(stored("order_sales", f->qBMaster->text("NO_REG_OS"), "nik"), "NWA-PO-2");
}

TEST_F(OrderSalesContractTest, ShipToAndCustomerKeyword) {
    const QString key = note(k2);
    auto *f = openForm();
    showDocument(f, key);
    f->qBMaster->setValue("ID_OUTLET2", "C0001");
    EXPECT_EQ(f->qBMaster->text("NAMA_OUTLET2"), "PT NUSA WARNA");
    EXPECT_EQ(f->qBMaster->text("ALAMAT2"), "Jl. Pemuda 12");
    EXPECT_EQ(f->qBMaster->text("KOTA2"), "Semarang");
    EXPECT_EQ(f->qBMaster->text("CHANNEL"), ""); // the bill-to fields stay
    // An unknown code is reported and the ship-to name found before stays in place.
    f->qBMaster->setValue("ID_OUTLET2", "ZZ");
    EXPECT_EQ(f->qBMaster->text("NAMA_OUTLET2"), "PT NUSA WARNA");
    EXPECT_EQ(messages(), "Data tidak ditemukan !");

    // "DISTRIB" finds C0005, whose code does not contain it, so the search covers more than the
    // code. The last keyword must be matched as plain text: read as SQL, its condition would be
    // true for every customer.
    struct Case {
        QString keyword;
        QStringList outlets;
    } cases[] = {{"DISTRIB", {"C0005"}}, {"C000", {"C0001", "C0005"}}, {"' or '1'='1", {}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keyword.toStdString());
        // The reply to the keyword prompt is queued before the click; true stands for a confirmed
        // prompt.
        dialogs->inputs.push_back({true, c.keyword});
        f->lcdOutletUserButton2Click();
        QStringList found;
        // first() returns false on an empty list, so a keyword without matches leaves found empty.
        // The comparison also fixes the order, C0001 before C0005.
        for (bool more = f->qOutlet->first(); more; more = f->qOutlet->next())
            found << f->qOutlet->text("ID_OUTLET");
        EXPECT_EQ(found, c.outlets);
    }
}

TEST_F(OrderSalesContractTest, TransferMarksThePeriodsPostedInvoices) {
    const QString key = note(k2);
    admin().exec("insert into order_sales_d (no_reg_os, kd_item, qty_d) values ($1::numeric, 'X01', 2)",
                 {key});
    // The note is posted directly in the table, after its line has been added and before the form
    // is opened.
    admin().exec("update order_sales set ispost = '1' where no_reg_os = $1::numeric", {key});
    auto *f = openForm();
    // The period runs from the first to the last second of one day, so the note is picked up only
    // if its date falls on 10 December 2026.
    f->PeriodStart = QDateTime(QDate(2026, 12, 10), QTime(0, 0));
    f->PeriodEnd = QDateTime(QDate(2026, 12, 10), QTime(23, 59, 59));
    f->BitBtn1Click();
    EXPECT_EQ(messages(), "OK !");
    EXPECT_EQ(stored("order_sales", key, "isperalihan"), "1");
}

} // namespace
} // namespace kalvora::test
