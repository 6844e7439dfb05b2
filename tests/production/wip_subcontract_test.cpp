// The subcontract pairs: a dispatch needs its partner to be approved and prints its note; its
// receipts import what is still out with the BOM of the work sent, take back at most that, and are
// refused at approval when the receipts of one dispatch line would together exceed what it sent.
#include "WipFixture.h"
#include "production/WipItems.h"

#include "platform/db/DisplayFormat.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/DBNavigator.h"
#include "support/Golden.h"

#include <QComboBox>

namespace kalvora::test {
namespace {

using production::TWipFrm;

// Plays two subcontract pairs, embroidery after cutting and washing in finishing, through the real
// forms and checks both the screen and the stored rows. For each pair, one dispatch of 12 pieces
// is entered, refused without a partner, then approved; its number is what the receipts import.
// Three receipts follow on one form, and their quantities are chosen so that each passes the line
// check while the last breaks the total at approval. The steps of a pair build on each other and
// must keep their order. A separate test covers printing when the form's registration row is gone.
class WipSubcontractTest : public WipTest {
protected:
    void SetUp() override {
        WipTest::SetUp();
        // The supplier is there to be left out: the dispatch's partner lookup must offer only the
        // subcontractor, 08.
        admin().exec("insert into daftar_prinsipal (id_prinsipal, nama_prinsipal, jenis, alamat, kota) values"
                     " ('08', 'CV BORDIR KUDUS', 'JASA SUBKON', 'Jl. Sunan Muria 112', 'Kudus'),"
                     " ('S1', 'PT KAIN JAYA', 'SUPPLIER', 'Jl. Lain 1', 'Bandung')");
        cuttingItems();
        // Sewn work received into finishing: approved, and open.
        document("wip_finishing", "218", "218/2603/00001", "100001", "-", {"100001WH-S"});
        document("wip_finishing", "218", "", "100001", "-", {"100001WH-M"});
    }

    // Formats a number with the format the WIP quantities use, so that it can be compared with the
    // text of the grid cells.
    static QString qty(int n) {
        return db::DisplayFormat::format(QVariant::fromValue(db::Decimal(n)), production::WipQuantity);
    }

    // A new receipt that imports the dispatch numbered `number`; returns its key.
    QString receive(TWipFrm *f, const QString &number) {
        f->PageControl1->setCurrentWidget(f->tsInput);
        f->dbNavigator->click(ui::DBNavigator::Insert);
        ui::DBEdit *box = f->lineImport->dbeSource;
        box->setFocus();
        QTest::keyClicks(box, number);
        QTest::keyClick(box, Qt::Key_Return);
        f->lineImport->BitBtn2->click();
        // No Post is clicked between Insert and the import button, so the key is read only after
        // the button has run.
        return f->qBMaster->text("NO_REG_OS");
    }

    // Types the received quantity of the receipt's only line and saves it.
    static bool receiveQty(TWipFrm *f, int n) {
        f->qBDetail->first();
        // False means that either the value or the save was refused; after a refused value, the
        // save is not tried. The caller has to cancel the line before going on.
        return f->qBDetail->setValue("QTY_D", n) && f->qBDetail->post();
    }
};

TEST_F(WipSubcontractTest, DispatchNeedsItsPartnerAndReceiptsStayWithinWhatWasSent) {
    // The from and to depots are those of the dispatch; the receipt is expected to show them
    // swapped. An empty service means that the operator chooses one.
    const struct Case {
        const char *dispatch, *receipt, *out, *back, *from, *to, *fromName;
        const char *service; // of a new dispatch: none to choose, or fixed
        const char *item, *name;
        bool golden;
    } cases[] = {
        {"PengirimanOUT1", "Penerimaan1", "205", "207", "611", "612", "CUTTING - SIAP BORDIR", "", "1990000001",
         "POTONGAN BADAN", true},
        {"PengirimanIN1", "PenerimaanIN1", "221", "225", "631", "632", "FINISHING - SIAP WASHING", "WASHING",
         "100001WH-S", "BARANG 100001WH-S", false},
    };
    // Both the line check and the approval use this text, but the approval may wrap it in more, so
    // there it is only searched for.
    const QString refused = "Jumlah diterima tidak boleh lebih dari jumlah yang dikirim";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.out);
        auto *f = open<TWipFrm>(c.dispatch, All);
        ASSERT_NE(f, nullptr);
        dialogs->shown.clear();
        f->PageControl1->setCurrentWidget(f->tsInput);
        f->dbNavigator->click(ui::DBNavigator::Insert);
        EXPECT_EQ(f->dbeKdForm->text(), c.out);
        EXPECT_EQ(f->lcdLokasi->text(), c.from);
        EXPECT_EQ(f->lcdLokasi2->text(), c.to);
        EXPECT_EQ(f->lblLokasi->text(), c.fromName);
        EXPECT_EQ(f->qBMaster->text("NO_BOM"), "0");
        EXPECT_EQ(f->qBMaster->text("JENIS_JASA"), c.service);
        // A fixed service is filled in by the new document and has no control in the header.
        if (*c.service) {
            EXPECT_EQ(f->headerControls.count("JENIS_JASA"), 0u);
        } else {
            auto *kind = qobject_cast<QComboBox *>(f->headerControls.at("JENIS_JASA"));
            ASSERT_NE(kind, nullptr);
            kind->setCurrentIndex(kind->findText("BORDIR"));
            // Setting the index from code does not make a QComboBox emit activated, which Qt keeps
            // for a user's choice, so the test emits it to get the value into the record.
            emit kind->activated(kind->currentIndex());
            EXPECT_EQ(f->qBMaster->text("JENIS_JASA"), "BORDIR");
        }
        f->dbNavigator->click(ui::DBNavigator::Post);
        ASSERT_EQ(dialogs->messages(), QStringList());
        const QString key = f->qBMaster->text("NO_REG_OS");

        ASSERT_TRUE(f->qBDetail->append());
        auto *lookup = qobject_cast<ui::DBLookupEdit *>(f->dbGridD->customEditor("lcdItem")(f->dbGridD));
        QStringList offered;
        EXPECT_TRUE(pick(lookup, "KD_ITEM", c.item, &offered));
        delete lookup;
        // In the washing case the open receipt's 100001WH-M must not be offered: only approved
        // work can be sent out.
        EXPECT_EQ(offered, QStringList{c.item});
        // Name and unit were not typed; they come with the chosen item.
        EXPECT_EQ(lineColumn(f, "KETERANGAN"), QStringList{c.name});
        EXPECT_EQ(lineColumn(f, "SAT_D"), QStringList{"PCS"});
        ASSERT_TRUE(f->qBDetail->setValue("QTY_D", 12));
        ASSERT_TRUE(f->qBDetail->setValue("KETERANGAN2", "-"));
        ASSERT_TRUE(f->qBDetail->post());
        // Read from the table, because qty_x was never entered here: it has to follow the 12 typed
        // into QTY_D.
        EXPECT_EQ(admin().exec("select qty_x::text from " + f->stage().lineTable + " where no_reg_os = $1::numeric",
                               {key}).text(0, 0), "12");

        // Lines first, then the partner.
        f->wwCheckBox1->click();
        EXPECT_EQ(dialogs->messages(), QStringList{"Rekanan harus diisi!"});
        // The refusal must also leave the stored document open, not just show a message.
        EXPECT_EQ(column(f->stage().headerTable, key, "ispost"), "0");
        dialogs->shown.clear();
        auto *partner = qobject_cast<ui::DBLookupEdit *>(f->headerControls.at("ID_PRINSIPAL"));
        EXPECT_TRUE(pick(partner, "ID_PRINSIPAL", "08", &offered));
        EXPECT_EQ(offered, QStringList{"08"});
        EXPECT_EQ(qobject_cast<QLabel *>(f->headerControls.at("NAMA_PRINSIPAL"))->text(), "CV BORDIR KUDUS");
        f->wwCheckBox1->click();
        EXPECT_EQ(dialogs->messages(), QStringList());
        const QString number = column(f->stage().headerTable, key, "no_bukti");
        // The receipts below import by this number, so the test cannot go on without it.
        ASSERT_TRUE(number.startsWith(QString(c.out) + "/")) << number.toStdString();
        if (c.golden) {
            QString note = printed(f);
            EXPECT_TRUE(note.contains("Kudus"));
            // Number, operator and date differ from run to run and are replaced by fixed marks
            // before the comparison with the stored note.
            note.replace(number, "<NOMOR>")
                .replace(column(f->stage().headerTable, key, "opr_insert"), "<OPR>")
                .replace(db::DisplayFormat::format(f->qBMaster->value("TGL"), "dd mmm yyyy"), "<TGL>");
            expectGolden("production", "subcontract_dispatch_note", note);
        }
        f->close();

        auto *r = open<TWipFrm>(c.receipt, All);
        ASSERT_NE(r, nullptr);
        dialogs->shown.clear();
        // The first receipt: everything is outstanding; more than that is refused at the line.
        const QString first = receive(r, number);
        EXPECT_EQ(dialogs->messages(), QStringList());
        EXPECT_EQ(r->dbeKdForm->text(), c.back);
        EXPECT_EQ(r->lcdLokasi->text(), c.to);
        EXPECT_EQ(r->lcdLokasi2->text(), c.from);
        EXPECT_EQ(r->qBMaster->text("STATUS"), "OPEN");
        EXPECT_EQ(qobject_cast<QLabel *>(r->headerControls.at("NAMA_PRINSIPAL"))->text(), "CV BORDIR KUDUS");
        // The receipt carries the BOM of the work sent (the dispatch's header keeps 0).
        EXPECT_EQ(qobject_cast<ui::DBLabel *>(r->headerControls.at("NO_BOM"))->text(), "100001");
        EXPECT_EQ(lineColumn(r, "KD_ITEM"), QStringList{c.item});
        EXPECT_EQ(lineColumn(r, "QTY_ORDER"), QStringList{qty(12)});
        EXPECT_EQ(lineColumn(r, "QTY_SDH_DITERIMA"), QStringList{qty(0)});
        EXPECT_EQ(lineColumn(r, "QTY_SISA"), QStringList{qty(12)});
        // 13 against the 12 outstanding is one too many.
        EXPECT_FALSE(receiveQty(r, 13));
        EXPECT_EQ(dialogs->messages(), QStringList{refused});
        // Drops the refused edit, so that the same line can be edited again with 5.
        r->qBDetail->cancel();
        dialogs->shown.clear();
        ASSERT_TRUE(receiveQty(r, 5));
        r->wwCheckBox1->click();
        EXPECT_EQ(dialogs->messages(), QStringList());
        EXPECT_EQ(column(r->stage().headerTable, first, "ispost"), "1");
        // The receipt takes its service from the dispatch, whether it was chosen there or fixed.
        EXPECT_EQ(column(r->stage().headerTable, first, "jenis_jasa"), *c.service ? c.service : "BORDIR");
        if (c.golden) {
            QString note = printed(r);
            EXPECT_TRUE(note.contains("Nomor Kirim"));
            // The receipt note shows two numbers, its own and the dispatch's, and each gets its
            // own mark.
            note.replace(column(r->stage().headerTable, first, "no_bukti"), "<NOMOR>")
                .replace(number, "<KIRIM>")
                .replace(column(r->stage().headerTable, first, "opr_insert"), "<OPR>")
                .replace(db::DisplayFormat::format(r->qBMaster->value("TGL"), "dd mmm yyyy"), "<TGL>");
            expectGolden("production", "subcontract_receipt_note", note);
        }

        // Two more receipts open at once: each line passes against what was outstanding when it
        // imported, the equal quantity included, but together they exceed the dispatch.
        const QString second = receive(r, number);
        EXPECT_EQ(lineColumn(r, "QTY_SDH_DITERIMA"), QStringList{qty(5)});
        // 12 sent less the 5 of the first receipt leaves 7, and this receipt keeps that figure
        // although its quantity is changed to 3 next.
        EXPECT_EQ(lineColumn(r, "QTY_SISA"), QStringList{qty(7)});
        ASSERT_TRUE(receiveQty(r, 3));
        const QString third = receive(r, number);
        // The second receipt is still open, yet its 3 already counts: 5 + 3 = 8 received, so the
        // import proposes the remaining 4.
        EXPECT_EQ(lineColumn(r, "QTY_SDH_DITERIMA"), QStringList{qty(8)});
        EXPECT_EQ(lineColumn(r, "QTY_D"), QStringList{qty(4)});
        show(r, second);
        // Raises the second receipt from 3 to 7, exactly its own outstanding figure. The line
        // check does not see the 4 that the third receipt has taken meanwhile.
        ASSERT_TRUE(receiveQty(r, 7));
        EXPECT_EQ(dialogs->messages(), QStringList());
        r->wwCheckBox1->click();
        EXPECT_EQ(dialogs->messages(), QStringList());
        // Approval passes although the third receipt's open 4 would bring the sum to 16: with the
        // approved 5, this 7 makes exactly 12.
        EXPECT_EQ(column(r->stage().headerTable, second, "ispost"), "1");
        show(r, third);
        r->wwCheckBox1->click();
        // Now 5 + 7 are approved and this 4 would make 16 of 12, so the approval is refused even
        // though the line itself was accepted when it was imported.
        EXPECT_TRUE(dialogs->messages().join("\n").contains(refused)) << dialogs->messages().join("|").toStdString();
        EXPECT_EQ(column(r->stage().headerTable, third, "ispost"), "0");
        r->close();
    }
}

// The washing receipt prints under its entry page's row; without it nothing prints.
TEST_F(WipSubcontractTest, WashingReceiptNoteNeedsItsEntryRow) {
    // The receipt is put straight into the tables, so no dispatch is needed to have something to
    // print.
    const QString key = document("wip_finishing", "225", "", "100001", "-", {"100001WH-S"});
    // Removes only the entry page's row; the list page has a row of its own, which the last check
    // expects to find still there.
    admin().exec("delete from daftar_transaksi where nama_form = 'TerimaJasaWashingFrm/ PENERIMAAN JASA WASHING'");
    auto *f = open<TWipFrm>("PenerimaanIN1", All);
    ASSERT_NE(f, nullptr);
    dialogs->shown.clear();
    show(f, key);
    EXPECT_EQ(printed(f), QString());
    // The message names the missing row, so that it can be registered.
    EXPECT_EQ(dialogs->messages(),
              QStringList({"FORM belum terdaftar !", "TerimaJasaWashingFrm/ PENERIMAAN JASA WASHING"}));
    // The list page prints under the row seeded for it.
    EXPECT_EQ(admin().exec("select count(*) from daftar_transaksi"
                           " where nama_form = 'TerimaJasaWashingFrm/ DAFTAR PENERIMAAN JASA WASHING'").text(0, 0),
              "1");
}

} // namespace
} // namespace kalvora::test
