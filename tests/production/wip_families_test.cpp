// The stage forms after the raw-material receipt, one table per family: each opens under its
// command, a new document takes its code and locations, the lookups offer the previous stage's
// posted output and copy from it, a line keeps its base quantity, and approval numbers it.
#include "WipFixture.h"

#include "platform/ui/DBEditors.h"
#include "platform/ui/DBNavigator.h"
#include "support/Golden.h"

namespace kalvora::test {
namespace {

using production::TWipFrm;

class WipFamiliesTest : public WipTest {};

// The families that enter lines through an item lookup: results and loading.
TEST_F(WipFamiliesTest, LookupStagesTakeThePreviousStagesPostedOutput) {
    admin().exec("insert into daftar_item (kd_item, nama_item, sat_d, rd, kd_kel) values"
                 " ('100001WH-S', 'KEMEJA OXFORD WHITE S', 'PCS', 1, '40'),"
                 " ('100002WH-S', 'KEMEJA LAIN', 'PCS', 1, '40'), ('ABCDEFGH', 'ANEH', 'PCS', 1, '40')");
    admin().exec("insert into bom_d (no_reg_d, no_reg_os, style, item, color, satuan) values"
                 " (100002, 1, 'KYF-OX-02', 'KEMEJA LAIN', 'BLUE', 'PCS')");
    cuttingItems();
    // What each stage builds on: one posted and one open document of the stage before it; an odd
    // code among the lines drops out of the lists.
    document("wip_cutting", "197", "197/2603/00001", "100001", "-", {"KN01"});
    document("wip_cutting", "197", "", "100002", "-", {"KN01"});
    document("wip_cutting", "202", "202/2603/00001", "100001", "KYF-PO-1", {"1990000001"});
    document("wip_cutting", "202", "", "100002", "LAIN", {"1990000001"});
    document("wip_sewing", "212", "212/2603/00001", "100001", "-", {"100001WH-S", "ABCDEFGH"});
    document("wip_sewing", "214", "214/2603/00001", "100001", "-", {"100001WH-S", "ABCDEFGH"});
    document("wip_sewing", "214", "", "100002", "-", {"100002WH-S"});
    document("wip_finishing", "218", "218/2603/00001", "100001", "-", {"100001WH-S"});
    document("wip_finishing", "230", "230/2603/00001", "100001", "-", {"100001WH-S"});

    const QString sewnNote = "KEMEJA OXFORD - KYF-OX-01 - WHITE - KYF-PO-1";
    const struct Case {
        const char *menuItem, *code, *from, *to;
        const char *bomNote;   // results: the note the BOM lookup copies; loading: none
        QStringList boms;      // results: what the BOM lookup offers
        QStringList items;     // what the item lookup offers
        const char *item, *name, *unit, *bom; // the item picked and what the line then holds
    } cases[] = {
        {"HasilCuttingin1", "202", "61", "61", "KYF-PO-1", {"100001"}, {"1990000001"}, "1990000001", "POTONGAN BADAN",
         "PCS", ""},
        {"Hasil1", "214", "62", "62", "", {"100001", "100002"}, {"100001WH-S"}, "100001WH-S", "KEMEJA OXFORD WHITE S", "PCS", ""},
        {"erimaHasilFinishing11", "230", "63", "63", "", {"100001"}, {"100001WH-S"}, "100001WH-S", "KEMEJA OXFORD WHITE S",
         "PCS", ""},
        {"LoadingHasilCutting1", "203", "61", "62", nullptr, {}, {"100001"}, "100001", "KYF-PO-1", "PCS", "100001"},
        {"LoadingHasilSewingOUT1", "216", "62", "63", nullptr, {}, {"100001WH-S", "ABCDEFGH"}, "100001WH-S",
         "KEMEJA OXFORD WHITE S", "PCS", "100001"},
        {"LoadingBarangJadiOUT1", "235", "65", "1", nullptr, {}, {"100001WH-S"}, "100001WH-S", "KEMEJA OXFORD WHITE S",
         "PCS", "100001"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        auto *f = open<TWipFrm>(c.menuItem, All);
        ASSERT_NE(f, nullptr);
        dialogs->shown.clear();
        EXPECT_EQ(f->PageControl1->tabText(1), f->stage().entryCaption);
        f->PageControl1->setCurrentWidget(f->tsInput);
        f->dbNavigator->click(ui::DBNavigator::Insert);
        EXPECT_EQ(f->dbeKdForm->text(), c.code);
        EXPECT_EQ(f->lcdLokasi->text(), c.from);
        EXPECT_EQ(f->lcdLokasi2->text(), c.to);
        EXPECT_EQ(f->DBText19->text(), "0");
        EXPECT_EQ(f->qBMaster->text("NO_BOM"), "0");
        if (c.bomNote) {
            if (f->headerControls.count("QTY")) {
                auto *qty = qobject_cast<ui::DBEdit *>(f->headerControls.at("QTY"));
                qty->setFocus();
                QTest::keyClicks(qty, "100");
                QTest::keyClick(qty, Qt::Key_Return);
            }
            QStringList boms;
            // Cancelling changes nothing; a choice copies the BOM and its note.
            auto *bom = qobject_cast<ui::DBLookupEdit *>(f->headerControls.at("NO_BOM"));
            pick(bom, "NO_REG_D", "", &boms);
            EXPECT_EQ(f->qBMaster->text("NO_BOM"), "0");
            EXPECT_TRUE(pick(bom, "NO_REG_D", "100001", &boms));
            boms.sort();
            EXPECT_EQ(boms, c.boms);
            EXPECT_EQ(f->qBMaster->text("NO_BOM"), "100001");
            EXPECT_EQ(f->qBMaster->text("KETERANGAN"), *c.bomNote ? QString(c.bomNote) : sewnNote);
        } else {
            EXPECT_EQ(f->qBMaster->text("STATUS"), "OPEN");
        }
        f->dbNavigator->click(ui::DBNavigator::Post);
        ASSERT_EQ(dialogs->messages(), QStringList());
        const QString key = f->qBMaster->text("NO_REG_OS");
        ASSERT_FALSE(key.isEmpty());

        // A new line from the grid's keyboard; the pieces and their ratio wait for the user and the item.
        ui::DBGrid *grid = f->dbGridD;
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Insert);
        ASSERT_EQ(f->qBDetail->state(), db::Dataset::State::Insert);
        EXPECT_EQ(lineColumn(f, "QTY_D"), QStringList({""}));
        EXPECT_EQ(f->qBDetail->text("RD"), "");
        // The code cannot be typed: Enter on it opens the item list, and the pick goes on to the
        // pieces; the line posts at Enter on its last cell.
        ASSERT_EQ(grid->fieldAt(grid->currentIndex().column()), "KD_ITEM");
        QTest::keyClick(grid, Qt::Key_X);
        EXPECT_EQ(f->qBDetail->text("KD_ITEM"), "");
        QStringList offered;
        answerList("KD_ITEM", c.item, &offered);
        QTest::keyClick(grid, Qt::Key_Return);
        offered.sort();
        EXPECT_EQ(offered, c.items);
        EXPECT_EQ(f->qBDetail->text("KD_ITEM"), c.item);
        EXPECT_EQ(f->qBDetail->text("KETERANGAN"), c.name);
        EXPECT_EQ(f->qBDetail->text("SAT_D"), c.unit);
        EXPECT_EQ(f->qBDetail->text("RD"), "1");
        EXPECT_EQ(f->qBDetail->text("NO_BOM"), c.bom);
        EXPECT_EQ(grid->fieldAt(grid->currentIndex().column()), "QTY_D");
        typeCell(grid, "12");
        if (grid->fieldAt(grid->currentIndex().column()) == "QTY_T") typeCell(grid, "");
        EXPECT_EQ(grid->fieldAt(grid->currentIndex().column()), "KETERANGAN2");
        typeCell(grid, "-");
        EXPECT_EQ(f->qBDetail->state(), db::Dataset::State::Browse);
        EXPECT_EQ(lineColumn(f, "KD_ITEM"), QStringList({c.item}));
        EXPECT_EQ(admin().exec("select qty_x::text from " + f->stage().lineTable + " where no_reg_os = $1::numeric",
                               {key}).text(0, 0), "12");
        // The results forms store their new-line defaults with the line.
        if (c.bomNote)
            EXPECT_EQ(admin().exec("select concat_ws('/', qty_a, qty_t, ra, rt, hrg_a, hrg_t, hrg_d, qty_y, sub_total)"
                                   " from " + f->stage().lineTable + " where no_reg_os = $1::numeric",
                                   {key}).text(0, 0),
                      "0/0/1/1/0/0/0/0/0");

        f->wwCheckBox1->click();
        EXPECT_EQ(dialogs->messages(), QStringList());
        EXPECT_TRUE(column(f->stage().headerTable, key, "no_bukti").startsWith(QString(c.code) + "/"));
        EXPECT_EQ(f->DBText19->text(), column(f->stage().headerTable, key, "no_bukti"));
        f->close();
    }
}

// The receipts by import: the loaded document's number brings its lines with their BOM.
TEST_F(WipFamiliesTest, ReceiptsImportTheSendingStagesApprovedDocument) {
    const QString loaded = document("wip_cutting", "203", "", "0", "-", {"100001"});
    const QString sewn = document("wip_sewing", "216", "", "0", "-", {"100001WH-S", "100001WH-M"});
    admin().exec("update wip_cutting_d set no_bom = '100001'");
    admin().exec("update wip_sewing_d set no_bom = 100001");
    admin().exec("update wip_cutting set ispost = '1', no_bukti = '203/2603/00001' where no_reg_os = $1::numeric",
                 {loaded});
    admin().exec("update wip_sewing set ispost = '1', no_bukti = '216/2603/00001' where no_reg_os = $1::numeric",
                 {sewn});
    const struct Case {
        const char *menuItem, *code, *from, *to, *caption, *number;
        QStringList lines, boms;
    } cases[] = {
        {"erimaHasilCuttingIN1", "212", "61", "62", "No. Bukti Loading hasil Cutting", "203/2603/00001",
         {"100001"}, {"100001"}},
        {"erimaHasilSewingIN1", "218", "62", "63", "No. Bukti Transfer Hasil Sewing", "216/2603/00001",
         {"100001WH-S", "100001WH-M"}, {"100001", "100001"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        auto *f = open<TWipFrm>(c.menuItem, All);
        ASSERT_NE(f, nullptr);
        dialogs->shown.clear();
        EXPECT_EQ(f->lineImport->decl().sourceCaption, c.caption);
        f->PageControl1->setCurrentWidget(f->tsInput);
        f->dbNavigator->click(ui::DBNavigator::Insert);
        EXPECT_EQ(f->dbeKdForm->text(), c.code);
        EXPECT_EQ(f->lcdLokasi->text(), c.from);
        EXPECT_EQ(f->lcdLokasi2->text(), c.to);
        ui::DBEdit *box = f->lineImport->dbeSource;
        box->setFocus();
        QTest::keyClicks(box, c.number);
        QTest::keyClick(box, Qt::Key_Return);
        f->lineImport->BitBtn2->click();
        EXPECT_EQ(dialogs->messages(), QStringList());
        QStringList items;
        for (int r = 0; r < f->qBDetail->rowCount(); ++r)
            items << f->dbGridD->model()->index(r, f->dbGridD->columnOf("KD_ITEM")).data().toString();
        EXPECT_EQ(items, c.lines);
        const db::Result boms = admin().exec("select coalesce(no_bom::text, '') from " + f->stage().lineTable +
                                             " where no_reg_os = $1::numeric order by no_reg_d",
                                             {f->qBMaster->text("NO_REG_OS")});
        QStringList stored;
        for (int r = 0; r < boms.rows(); ++r)
            stored << boms.text(r, 0);
        EXPECT_EQ(stored, c.boms);
        // The receipt carries the BOM of the lines sent: shown under "No. BOM" and printed with its line.
        EXPECT_EQ(qobject_cast<ui::DBLabel *>(f->headerControls.at("NO_BOM"))->text(), "100001");
        f->wwCheckBox1->click();
        EXPECT_EQ(dialogs->messages(), QStringList());
        EXPECT_TRUE(f->DBText19->text().startsWith(QString(c.code) + "/")) << f->DBText19->text().toStdString();
        const QString voucher = printed(f);
        EXPECT_TRUE(voucher.contains("\"100001\"")) << voucher.left(300).toStdString();
        EXPECT_TRUE(voucher.contains("\"KYF-OX-01 - KEMEJA OXFORD - KEMEJA\"")) << voucher.toStdString();
        f->close();
    }
}

} // namespace
} // namespace kalvora::test

namespace kalvora::test {
namespace {

// The printed loading document: the header's note and the stage's fixed location texts. A document
// prints under its page's registry row (the finished-goods loading and the finishing results under
// the entry page's); without it the print names the row it misses and prints nothing.
TEST_F(WipFamiliesTest, DocumentsPrintUnderTheirRowAndNameAMissingOne) {
    const struct Case {
        const char *menuItem, *table, *code;
        QStringList shown;
        const char *registryKey, *golden;
    } cases[] = {
        {"LoadingHasilCutting1", "wip_cutting", "203", {"Kiriman pagi ke line 3", "WIP - SEWING"},
         "LoadingCuttingFrm/ DAFTAR LOADING HASIL CUTTING", "loading_note"},
        {"LoadingBarangJadiOUT1", "wip_finishing", "235", {"Kiriman pagi ke line 3", "FINISH GOOD"},
         "LoadingHslFinishingFrm/ LOADING BARANG JADI", nullptr},
        {"erimaHasilFinishing11", "wip_finishing", "230", {"Hasil Finishing", "No. BoM"},
         "HasilFinishingFrm/ HASIL FINISHING", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        const QString key = document(c.table, c.code, "", "0", "Kiriman pagi ke line 3", {"100001"});
        auto *f = open<TWipFrm>(c.menuItem, All);
        ASSERT_NE(f, nullptr);
        dialogs->shown.clear();
        show(f, key);
        QString text = printed(f);
        EXPECT_EQ(dialogs->messages(), QStringList());
        for (const QString &shown : c.shown)
            EXPECT_TRUE(text.contains(shown)) << shown.toStdString();
        if (c.golden) {
            text.replace(column(c.table, key, "opr_insert"), "<OPR>");
            expectGolden("production", c.golden, text);
        }
        admin().exec("delete from daftar_transaksi where nama_form = $1", {QString(c.registryKey)});
        EXPECT_EQ(printed(f), QString());
        EXPECT_EQ(dialogs->messages(), QStringList({"FORM belum terdaftar !", c.registryKey}));
        f->close();
    }
}

// The header quantity is the cutting results' own: only there is it shown, and needed to save.
TEST_F(WipFamiliesTest, OnlyTheCuttingResultsNeedTheirQuantity) {
    const struct Case {
        const char *menuItem;
        bool box;
        QStringList messages;
    } cases[] = {
        {"HasilCuttingin1", true, {"QTY harus diisi !"}},
        {"Hasil1", false, {}},
        {"erimaHasilFinishing11", false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.menuItem);
        auto *f = open<TWipFrm>(c.menuItem, All);
        ASSERT_NE(f, nullptr);
        dialogs->shown.clear();
        EXPECT_EQ(f->headerControls.count("QTY") == 1, c.box);
        QStringList captions;
        for (QLabel *l : f->pHeader->findChildren<QLabel *>())
            captions << l->text();
        EXPECT_EQ(captions.contains("QTY"), c.box);
        f->PageControl1->setCurrentWidget(f->tsInput);
        f->dbNavigator->click(ui::DBNavigator::Insert);
        f->dbNavigator->click(ui::DBNavigator::Post);
        EXPECT_EQ(dialogs->messages(), c.messages);
        f->close();
    }
}

} // namespace
} // namespace kalvora::test
