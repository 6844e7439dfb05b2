// The waste family: the BOM typed on the header names what the item lookup offers, the line's
// quantities follow each change, and the waste intake keeps its own location list.
#include "WipFixture.h"

#include "platform/ui/DBEditors.h"
#include "platform/ui/DBNavigator.h"

namespace kalvora::test {
namespace {

using production::TWipFrm;

// Drives the waste forms through their own widgets and reads results from the detail dataset. The
// helpers are static and take the form, so each test decides which one they act on.
class WipWasteTest : public WipTest {
protected:
    // Types the header's BOM number into its box, as the user does.
    static void typeBom(TWipFrm *f, const QString &text) {
        // The cast result is used unchecked, so NO_BOM must be registered in headerControls as a
        // DBEdit.
        auto *box = qobject_cast<ui::DBEdit *>(f->headerControls.at("NO_BOM"));
        box->setFocus();
        box->selectAll();
        // Clearing is a step of its own because keyClicks with an empty text sends no key; the
        // empty case then still ends with Return on an empty box.
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }

    // Reads the field as a Decimal and compares it as text, so 5 times 2.5 is checked as exactly
    // 12.5, free of floating-point rounding.
    static QString quantity(TWipFrm *f, const char *field) {
        return f->qBDetail->value(field).value<db::Decimal>().toString();
    }

    // Builds a fresh editor from the grid's factory for lcdItem, opens its list and deletes the
    // editor afterwards. Given a pickCode, it also chooses that item on the current line, so the
    // call changes the line's name, unit and ratio. The codes come back sorted, so the expected
    // lists must be in sorted order too.
    static QStringList offeredFor(TWipFrm *f, const QString &pickCode = {}) {
        auto *lookup = qobject_cast<ui::DBLookupEdit *>(f->dbGridD->customEditor("lcdItem")(f->dbGridD));
        QStringList offered;
        pick(lookup, "KD_ITEM", pickCode, &offered);
        delete lookup;
        offered.sort();
        return offered;
    }
};

TEST_F(WipWasteTest, BomNamesTheItemsAndQuantitiesFollowEachChange) {
    // The third item carries another number, 100002, so it must stay out of the list offered for
    // BOM 100001.
    admin().exec("insert into daftar_item (kd_item, nama_item, sat_d, rd, kd_kel) values"
                 " ('100001WH-S', 'KEMEJA OXFORD WHITE S', 'PCS', 1, '40'),"
                 " ('100001WH-M', 'KEMEJA OXFORD WHITE M', 'PCS', 1, '40'),"
                 " ('100002WH-S', 'KEMEJA LAIN', 'PCS', 1, '40')");
    const struct Case {
        const char *menuItem, *code, *from, *to;
        QStringList items; // offered for BOM 100001
        const char *item, *name, *unit;
    } cases[] = {
        {"WasteCutting1", "209", "61", "64", {"KC01", "KN01", "KN011"}, "KN01", "KAIN OXFORD 40S", "YARD"},
        {"WasteFinishingOUT1", "232", "63", "65", {"100001WH-M", "100001WH-S"}, "100001WH-S",
         "KEMEJA OXFORD WHITE S", "PCS"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        auto *f = open<TWipFrm>(c.menuItem, All);
        ASSERT_NE(f, nullptr);
        dialogs->shown.clear();
        f->PageControl1->setCurrentWidget(f->tsInput);
        f->dbNavigator->click(ui::DBNavigator::Insert);
        EXPECT_EQ(f->dbeKdForm->text(), c.code);
        EXPECT_EQ(f->lcdLokasi->text(), c.from);
        EXPECT_EQ(f->lcdLokasi2->text(), c.to);
        EXPECT_EQ(qobject_cast<ui::DBEdit *>(f->headerControls.at("NO_BOM"))->text(), "1");
        EXPECT_EQ(f->qBMaster->text("STATUS"), "OPEN");
        // An empty or broken BOM number opens no list; a seven-digit one lists nothing.
        const struct Bom {
            const char *typed;
            QStringList messages, offered;
        } boms[] = {
            {"", {"Nomor BOM hasus diisi"}, {}},
            {"1000011", {}, {}},
            {"100001", {}, c.items},
        };
        // The valid number comes last on purpose of the steps below: it stays in the header, is
        // saved by the Post and decides what the line's lookup offers.
        for (const Bom &b : boms) {
            SCOPED_TRACE(b.typed);
            dialogs->shown.clear();
            typeBom(f, b.typed);
            EXPECT_EQ(offeredFor(f), b.offered);
            EXPECT_EQ(dialogs->messages(), b.messages);
        }
        f->dbNavigator->click(ui::DBNavigator::Post);
        ASSERT_EQ(dialogs->messages(), QStringList());
        // The key is read after the Post, and the queries at the end use it to find the saved
        // rows.
        const QString key = f->qBMaster->text("NO_REG_OS");
        ASSERT_TRUE(f->qBDetail->append());
        EXPECT_EQ(offeredFor(f, c.item), c.items);
        EXPECT_EQ(lineColumn(f, "KETERANGAN"), QStringList{c.name});
        EXPECT_EQ(f->qBDetail->text("SAT_D"), c.unit);
        EXPECT_EQ(f->qBDetail->text("RD"), "1");
        if (QString(c.code) == "209") {
            // KG 5 at RASIO 2.5 is YARD 12.5; choosing the material again resets RASIO to 1.
            ASSERT_TRUE(f->qBDetail->setValue("QTY_T", 5));
            ASSERT_TRUE(f->qBDetail->setValue("RD", QVariant::fromValue(db::Decimal::fromString(u"2.5"))));
            EXPECT_EQ(quantity(f, "QTY_D"), "12.5");
            EXPECT_EQ(quantity(f, "QTY_X"), "12.5");
            // QTY_T stays 5 through the new choice, so QTY_D becomes 5 times 1. Setting the ratio
            // to 2.5 again brings the line back to 12.5, the value expected in the table.
            offeredFor(f, "KN011");
            EXPECT_EQ(f->qBDetail->text("RD"), "1");
            EXPECT_EQ(quantity(f, "QTY_D"), "5");
            ASSERT_TRUE(f->qBDetail->setValue("RD", QVariant::fromValue(db::Decimal::fromString(u"2.5"))));
        } else {
            // Here QTY_D is typed directly. Changing the unit to LUSIN converts nothing: with the
            // ratio still 1, both quantities are stored as 12.
            ASSERT_TRUE(f->qBDetail->setValue("QTY_D", 12));
            ASSERT_TRUE(f->qBDetail->setValue("SAT_D", "LUSIN"));
        }
        ASSERT_TRUE(f->qBDetail->setValue("KETERANGAN2", "sisa potong"));
        ASSERT_TRUE(f->qBDetail->post());
        // The table name comes from the form's stage, so one query serves both cases although they
        // may keep their lines in different tables.
        EXPECT_EQ(admin().exec("select qty_d::text || '/' || qty_x::text || '/' || sat_d from " + f->stage().lineTable +
                               " where no_reg_os = $1::numeric", {key}).text(0, 0),
                  QString(c.code) == "209" ? "12.5/12.5/YARD" : "12/12/LUSIN");
        // After this click the header must carry a document number that begins with the form code,
        // such as 209/.
        f->wwCheckBox1->click();
        EXPECT_EQ(dialogs->messages(), QStringList());
        EXPECT_TRUE(column(f->stage().headerTable, key, "no_bukti").startsWith(QString(c.code) + "/"));
        f->close();
    }
}

// The waste intake lists and numbers the raw-material receipt's documents under its own captions;
// its location boxes name only the floors' locations, and every other form's names stay.
TEST_F(WipWasteTest, WasteIntakeSharesTheReceiptsDocumentsWithItsOwnLocationList) {
    const QString other = receipt(1);
    auto *f = open<TWipFrm>("PemasukanWaste1", All);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->PageControl1->tabText(0), "&Daftar Pemasukan Waste");
    EXPECT_EQ(f->PageControl1->tabText(1), "&Pemasukan Waste");
    f->PageControl1->setCurrentWidget(f->tsInput);
    f->dbNavigator->click(ui::DBNavigator::Insert);
    EXPECT_EQ(f->dbeKdForm->text(), "197");
    EXPECT_EQ(f->lcdLokasi->text(), "5");
    // Location 5 is not in this form's list, so its name stays empty. The receipt form below shows
    // the name GUDANG BAHAN BAKU for the same document.
    EXPECT_EQ(f->lblLokasi->text(), "");
    EXPECT_EQ(f->lblLokasi2->text(), "WIP CUTTING");
    f->dbNavigator->click(ui::DBNavigator::Post);
    const QString mine = f->qBMaster->text("NO_REG_OS");
    f->PageControl1->setCurrentIndex(0);
    // The list is read again so that locate searches the rows now in the database.
    f->qB1->refresh();
    EXPECT_TRUE(f->qB1->locate("NO_REG_OS", other));
    f->close();

    auto *r = open<TWipFrm>("erimaBahanBaku1", All);
    ASSERT_NE(r, nullptr);
    r->qB1->refresh();
    // The other direction of the check above: the document entered as waste also appears in the
    // receipt's list.
    EXPECT_TRUE(r->qB1->locate("NO_REG_OS", mine));
    show(r, mine);
    EXPECT_EQ(r->lblLokasi->text(), "GUDANG BAHAN BAKU");
    EXPECT_EQ(r->lblLokasi2->text(), "WIP CUTTING");
    // The location query in dm is shared, so it must still select the whole view after the waste
    // form has shown its shorter list.
    EXPECT_EQ(dm->qLokasi.sqlText(), "select * from vdaftar_lokasi");
    r->close();
}

} // namespace
} // namespace kalvora::test
