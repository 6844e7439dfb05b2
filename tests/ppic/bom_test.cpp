// The bill-of-material form: a new BOM from a contract, size titles and the label editor, the
// materials with their sizes, totals and colours, approval and unposting, rights and the prints.
#include "BomFixture.h"
#include "ppic/BOMFrm.h"
#include "support/Golden.h"

#include "platform/ui/DBEditors.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace kalvora::test {
namespace {

using ppic::TBOMFrm;

// Drives the form through its grids, boxes and datasets, then compares what the form shows with
// what the tables hold, read separately through one().
class BomFormTest : public BomTest {
protected:
    // With an empty key the form opens without looking for a BOM; otherwise the BOM is located in
    // the list before the input page is shown.
    TBOMFrm *openBom(const QString &key, const QString &flags = All) { return openOn<TBOMFrm>("BOM1", key, flags); }

    // A material typed into the material grid under the current style line; true when saved.
    static bool addMaterial(TBOMFrm *f, const QString &item, const QString &size, int qty, int waste) {
        enter(f->wwDBGrid1);
        // Without a new row the values below would go into the current material, so a refused
        // append ends here.
        if (!f->qBDetail2->append()) return false;
        f->qBDetail2->setValue("KD_ITEM", item);
        f->qBDetail2->setValue("XSIZE", size);
        f->qBDetail2->setValue("QTY", qty);
        f->qBDetail2->setValue("WASTE_PSN", waste);
        return f->qBDetail2->post();
    }

    // The label editor of the current style line, its boxes filled and confirmed.
    static QStringList editLabels(TBOMFrm *f, const std::vector<std::pair<QString, QString>> &labels) {
        QStringList widths;
        // Queued before the click that opens the editor: the dialog is modal, and the timer fires
        // inside its event loop.
        QTimer::singleShot(0, [&] {
            auto *view = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!view) return;
            // Notes "1" for a box more than three times as wide as the first one, otherwise "0".
            for (const char *name : {"SIZE01", "SIZE10", "SIZE11", "SIZE25"})
                widths << QString::number(view->findChild<QLineEdit *>(name)->width() >
                                          view->findChild<QLineEdit *>("SIZE01")->width() * 3);
            // Boxes are numbered by slot position, not by column name: box SIZE04 is the fourth
            // slot, M, and box SIZE11 is the column SIZE01.
            for (const auto &[name, text] : labels) {
                auto *edit = view->findChild<QLineEdit *>(name);
                edit->setFocus();
                edit->selectAll();
                QTest::keyClicks(edit, text);
                QTest::keyClick(edit, Qt::Key_Return);
            }
            view->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        });
        // Returns once OK has closed the dialog, so the list of widths is filled by then. It stays
        // empty if no dialog came up, and a comparison with the expected widths then fails.
        f->dbGridD->cornerButton()->click();
        return widths;
    }
};

TEST_F(BomFormTest, NewBomTakesTheContractAndItsRateAndNumbersItsLines) {
    TBOMFrm *f = openBom({});
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->PageControl1->tabText(0), "&Daftar BOM");
    EXPECT_EQ(f->PageControl2->tabText(0), "Detail BOM");
    EXPECT_TRUE(f->pMaster2->isHidden());
    ASSERT_TRUE(f->qBMaster->append());
    EXPECT_EQ(f->qBMaster->text("KD_FORM"), "253");
    // Closed without a choice, the lookup changes nothing; a choice copies the contract.
    QTimer::singleShot(0, [] {
        // Closes the lookup as a user who changes their mind would.
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) d->reject();
    });
    f->lcdOutlet->openList();
    EXPECT_EQ(f->qBMaster->text("NAMA_BUYER"), "");
    // Has to be queued before openList(), which does not return while the lookup is open.
    pickNext("NO_REG_OS", contract);
    EXPECT_TRUE(f->lcdOutlet->openList());
    // NO_REFF takes the contract's key, not its reference text; NEGARA comes from its area,
    // JNS_ORDER from its jenis and TEMP_KURS from its rate.
    const std::pair<const char *, QString> copied[] = {{"ID_BUYER", "C001"}, {"NAMA_BUYER", "KAYAFUJI TRADING"},
                                                       {"NEGARA", "JEPANG"}, {"NO_REFF", contract},
                                                       {"JNS_ORDER", "EKS"}, {"TEMP_KURS", "15500"}};
    for (const auto &[field, value] : copied) EXPECT_EQ(f->qBMaster->text(field), value) << field;
    QTest::keyClicks(f->dbeKdProduksi, "KYF-PO-26");
    QTest::keyClick(f->dbeKdProduksi, Qt::Key_Return);

    // Entering the style lines saves the header: key YY || 3100 || n, the contract's reference.
    enter(f->dbGridD);
    // No post was called: the focus event alone ended the edit, and the lines below need the key
    // this gave the header.
    ASSERT_FALSE(f->qBMaster->isEditing());
    const QString key = f->qBMaster->text("NO_REG_OS");
    // In 2026, for example, the key starts with 263100.
    EXPECT_TRUE(key.startsWith(QDate::currentDate().toString("yy") + "3100")) << key.toStdString();
    EXPECT_EQ(f->qBMaster->text("NO_REFF2"), "KYF-2026-01");
    // Read from the table, since the dataset alone would not prove that the header was stored.
    EXPECT_EQ(one("select concat_ws('|', kd_produksi, opr_insert is not null) from bom where no_reg_os = $1::numeric",
                  {key}),
              "KYF-PO-26|t");
    ASSERT_TRUE(f->qBDetail->append());
    f->qBDetail->setValue("STYLE", "OX1");
    // Only the currency is entered on the line; the rate checked below is the 15500 the header
    // took from the contract.
    f->qBDetail->setValue("MU", "USD");
    f->qBDetail->setValue("M", 60);
    f->qBDetail->setValue("L", 40);
    ASSERT_TRUE(f->qBDetail->post());
    EXPECT_EQ(f->qBDetail->text("NO_REG_D").size(), 6);
    EXPECT_EQ(f->qBDetail->text("TOT_QTY"), "100");
    EXPECT_EQ(f->qBDetail->text("KURS"), "15500");
    // No message may have come up in the whole run, from the lookup to the saved line.
    EXPECT_EQ(dialogs->messages(), QStringList());
}

TEST_F(BomFormTest, SizeTitlesComeFromTheLowestBomNumberAndTheLabelEditorWidensThem) {
    const QString key = bom();
    // Inserted first, so it draws the lower BOM number and its labels become the titles.
    const QString first = styleLine(key, "A", {{"LXXS", "XXS"}, {"LS", "S"}, {"LL", "L"}, {"LSIZE01", "42"}});
    styleLine(key, "B", {{"LXXS", "2T"}, {"LXS", "3T"}, {"LM", "4T"}});
    TBOMFrm *f = openBom(key);
    ASSERT_NE(f, nullptr);
    // One entry per slot, 25 in all: S is third and SIZE01 eleventh. A slot without a label on the
    // first line stays blank, even where line B has one.
    const QStringList expected = {"XXS", "", "S", "", "L", "", "", "", "", "", "42", "", "", "", "", "",
                                  "", "", "", "", "", "", "", "", ""};
    // The size columns run from 8 to 32, which puts TOTAL at 33.
    EXPECT_EQ(titles(f->dbGridD, 8, 25), expected);
    EXPECT_EQ(titles(f->dbGridD, 0, 1), QStringList{"BOM"});
    EXPECT_EQ(titles(f->dbGridD, 33, 1), QStringList{"TOTAL"});
    // Column 18 is 8 + 10, the slot SIZE01. It is 6 wide here and 10 after the label editor has
    // been used.
    EXPECT_EQ(f->dbGridD->gridColumns()[18].width, 6);
    // Another line's labels never title the grid.
    ASSERT_TRUE(f->qBDetail->locate("STYLE", "B"));
    EXPECT_EQ(titles(f->dbGridD, 8, 25), expected);

    // "@" edits the current line's labels; the grid is rebuilt wider, still titled by the first line.
    EXPECT_EQ(editLabels(f, {{"SIZE04", "5T"}}), QStringList({"0", "0", "1", "1"}));
    // Box SIZE04 wrote to the label of M, on line B only because that line was current.
    EXPECT_EQ(one("select lm from bom_d where style = 'B'"), "5T");
    EXPECT_EQ(titles(f->dbGridD, 8, 25), expected);
    // The rebuilt grid also names its first column differently, which shows that the columns were
    // really set up again.
    EXPECT_EQ(titles(f->dbGridD, 0, 1), QStringList{"KODE"});
    EXPECT_EQ(f->dbGridD->gridColumns()[6].width, 29);  // HRG
    EXPECT_EQ(f->dbGridD->gridColumns()[7].width, 29);  // MU
    EXPECT_EQ(f->dbGridD->gridColumns()[17].width, 6);  // X3
    EXPECT_EQ(f->dbGridD->gridColumns()[18].width, 10); // SIZE01
    // Back to the line with the lowest number: a label changed here does reach the titles, unlike
    // the one changed on B.
    ASSERT_TRUE(f->qBDetail->locate("NO_REG_D", first));
    editLabels(f, {{"SIZE01", "XXS-1"}});
    EXPECT_EQ(titles(f->dbGridD, 8, 1), QStringList{"XXS-1"});
}

TEST_F(BomFormTest, MaterialsTakeSizesByLabelTheirOwnLineAndATouchAfterAStyleLineSave) {
    const QString key = bom();
    // L and SIZE03 have labels but no quantity, and are still offered as sizes below.
    const QString first = styleLine(key, "A", {{"M", 100}, {"LM", "M"}, {"LL", "L"}, {"LSIZE03", "42"}});
    const QString second = styleLine(key, "B", {{"M", 40}});
    TBOMFrm *f = openBom(key);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->qBDetail->locate("NO_REG_D", first));
    // Reads the materials again with the first line current, before its drop-down is looked at.
    f->qBDetail2->close();
    f->qBDetail2->open();
    // The drop-down offers the filled labels of the current line, storing their slots.
    const ui::DBGrid::PickList *sizes = f->wwDBGrid1->pickListFor(f->wwDBGrid1->columnOf("XSIZE"));
    ASSERT_NE(sizes, nullptr);
    EXPECT_EQ(sizes->labels, QStringList({"M", "L", "42"}));
    // The list shows "42" but stores the slot SIZE03, so a later relabel leaves the stored size
    // valid.
    EXPECT_EQ(sizes->values, QStringList({"M", "L", "SIZE03"}));

    // QTY 2 and 5 % on 100 pieces: 200 and 0.1; the lookup copies the item.
    ASSERT_TRUE(addMaterial(f, "12000001", "L", 2, 5));
    // addMaterial() does not set the line number; it comes from the style line that is current.
    EXPECT_EQ(f->qBDetail2->text("NO_REG_D2"), first);
    EXPECT_EQ(f->qBDetail2->text("XSIZE"), "L");
    EXPECT_EQ(f->qBDetail2->text("TOT_QTY"), "200");
    EXPECT_EQ(f->qBDetail2->value("QTY_WASTE").value<db::Decimal>().toString(1), "0.1");
    EXPECT_EQ(f->qBDetail2->text("NAMA_ITEM"), "KAIN OXFORD 40S");
    EXPECT_EQ(f->qBDetail2->text("SATUAN"), "MTR");
    EXPECT_EQ(f->qBDetail2->text("KETERANGAN"), "No Pengajuan PIB : ");
    // Looks at the cell as the grid paints it, not at the stored field.
    const QModelIndex label = f->wwDBGrid1->model()->index(f->qBDetail2->currentRow(), f->wwDBGrid1->columnOf("XSIZE"));
    EXPECT_EQ(label.data().toString(), "L");

    ASSERT_TRUE(f->qBDetail->locate("NO_REG_D", second));
    // A material may go without a size; its total is 9 on the 40 pieces of line B.
    ASSERT_TRUE(addMaterial(f, "11000002", "", 9, 0));
    EXPECT_EQ(f->qBDetail2->text("TOT_QTY"), "360");
    // Colours: the current line's materials yellow, the others white; read-only columns tinted.
    auto colour = [&](int row, const char *field) {
        return f->wwDBGrid1->cellColors(f->wwDBGrid1->model()->index(row, f->wwDBGrid1->columnOf(field))).background;
    };
    const int cloth = 0, buttons = 1;
    // The colour checks go by row number, so the order of the rows is made sure of first.
    ASSERT_EQ(f->qBDetail2->text(cloth, f->qBDetail2->fieldIndex("KD_ITEM")), "12000001");
    f->qBDetail2->setCurrentRow(buttons);
    // Line B is current and the cloth belongs to A, hence white, whichever material row is
    // selected.
    EXPECT_EQ(colour(cloth, "QTY"), QColor(Qt::white));
    EXPECT_EQ(colour(buttons, "KETERANGAN"), QColor(Qt::yellow));
    // The tint of a read-only column wins over the colour of the row.
    EXPECT_EQ(colour(cloth, "TOT_QTY"), ui::DBGrid::ReadOnlyColor);
    // Changing the style line is enough to swap the colours; nothing is saved in between.
    ASSERT_TRUE(f->qBDetail->locate("NO_REG_D", first));
    EXPECT_EQ(colour(cloth, "QTY"), QColor(Qt::yellow));
    EXPECT_EQ(colour(buttons, "NAMA_ITEM"), QColor(Qt::white));

    // A white row edited while another line is current takes its own line's total.
    f->qBDetail2->setCurrentRow(buttons);
    f->qBDetail2->setValue("QTY", 10);
    ASSERT_TRUE(f->qBDetail2->post());
    // 10 on the 40 pieces of line B. Taking the current line A by mistake would give 1000.
    EXPECT_EQ(f->qBDetail2->text("TOT_QTY"), "400");

    // A style-line save touches every material of the document once and they are read again.
    const QString before = one("select count(*) from bom_bahan where tgl_update is not null");
    // Neither adding the materials nor editing one has set the stamp, so any stamp found below
    // comes from the style-line save.
    EXPECT_EQ(before, "0");
    f->qBDetail->setValue("M", 150);
    ASSERT_TRUE(f->qBDetail->post());
    // Both materials are stamped, although only line A changed and one of them belongs to B.
    EXPECT_EQ(one("select count(*) from bom_bahan where tgl_update is not null and no_reg_os = $1::numeric", {key}),
              "2");
    ASSERT_TRUE(f->qBDetail2->locate("KD_ITEM", "12000001"));
    // 2 * 150. The row shows it without a refresh by the test, so the form has read the materials
    // again.
    EXPECT_EQ(f->qBDetail2->text("TOT_QTY"), "300");
    // Saving a material touches no other.
    admin().exec("update bom_bahan set tgl_update = null where kd_item = '11000002'");
    // The stamp of the other material was just cleared, so a touch caused by this save would show.
    f->qBDetail2->setValue("QTY", 3);
    ASSERT_TRUE(f->qBDetail2->post());
    EXPECT_EQ(one("select count(*) from bom_bahan where tgl_update is not null and kd_item = '11000002'"), "0");
    // The resume shows every material of the document.
    f->cbResume->click();
    EXPECT_FALSE(f->pMaster2->isHidden());
    EXPECT_EQ(column(f->wwDBGrid2, "NAMA_ITEM"), QStringList({"KAIN OXFORD 40S", "KANCING KEMEJA 18L"}));
    // 3 * 150 and 10 * 40, with the decimal comma of the grid's display.
    EXPECT_EQ(column(f->wwDBGrid2, "TOT_QTY"), QStringList({"450,00", "400,00"}));
    f->cbResume->click();
    EXPECT_TRUE(f->pMaster2->isHidden());
}

TEST_F(BomFormTest, ApprovalNeedsStyleLinesStampsAndLocksAndUnpostTakesAReason) {
    const QString empty = bom();
    TBOMFrm *f = openBom(empty);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->wwCheckBox1->isEnabled());
    EXPECT_EQ(f->wwCheckBox1->text(), "Approved");
    // The click sets the box first; after the refusal the form has to take it back, and the table
    // must stay at "0".
    f->wwCheckBox1->click();
    EXPECT_EQ(dialogs->messages(), QStringList{"Data DETAIL ITEM BARANG kosong, tidak perlu di-POSTING !"});
    EXPECT_FALSE(f->wwCheckBox1->isChecked());
    EXPECT_EQ(one("select ispost from bom where no_reg_os = $1::numeric", {empty}), "0");

    const QString key = bom();
    const QString line = styleLine(key, "A", {{"M", 10}});
    material(key, line, "12000001", 2);
    // Opens the form on the BOM that has a line. openOn() also clears the recorded messages, so
    // the refusal above does not count below.
    f = openBom(key);
    ASSERT_NE(f, nullptr);
    f->wwCheckBox1->click();
    EXPECT_EQ(dialogs->messages(), QStringList());
    EXPECT_EQ(f->qBMaster->text("ISPOST"), "1");
    // The stamp must carry the user the form works as, and a time within a minute of the server's
    // clock.
    EXPECT_EQ(one("select concat_ws('|', ispost, opr_approve = $2, abs(extract(epoch from tgl_approve -"
                  " localtimestamp(0))) < 60) from bom where no_reg_os = $1::numeric",
                  {key, dm->qDateTime.text("VUSER")}),
              "1|t|t");
    // The form shows the server's stamp right after the click, without a refresh by the test.
    EXPECT_FALSE(f->qBMaster->text("TGL_APPROVE").isEmpty());

    // Approved: every level refuses inserts, edits and deletes.
    const struct {
        // One row per level and action. Each action returns false when refused; the delete has a
        // message of its own.
        const char *what;
        std::function<bool()> act;
        const char *message;
    } refused[] = {
        {"style insert", [&] { return f->qBDetail->append(); }, "Maaf, data sudah di-POSTING, tidak bisa di-EDIT !"},
        {"style edit", [&] { return f->qBDetail->setValue("M", 5); }, "Maaf, data sudah di-POSTING, tidak bisa di-EDIT !"},
        {"material insert", [&] { return f->qBDetail2->append(); }, "Maaf, data sudah di-POSTING, tidak bisa di-EDIT !"},
        {"material edit", [&] { return f->qBDetail2->setValue("QTY", 5); }, "Maaf, data sudah di-POSTING, tidak bisa di-EDIT !"},
        {"material delete", [&] { return f->qBDetail2->remove(); }, "Maaf, data sudah di-POSTING, tidak bisa di-HAPUS !"},
        {"header edit", [&] { return f->qBMaster->setValue("KD_PRODUKSI", "X"); }, "Maaf, data sudah di-POSTING, tidak bisa di-EDIT !"},
    };
    for (const auto &r : refused) {
        SCOPED_TRACE(r.what);
        // Cleared for each action, so exactly one message must come from it.
        dialogs->shown.clear();
        EXPECT_FALSE(r.act());
        EXPECT_EQ(dialogs->messages(), QStringList{r.message});
    }
    // The refused insert and delete have left the one material in the table.
    EXPECT_EQ(one("select count(*) from bom_bahan where no_reg_os = $1::numeric", {key}), "1");

    // "Approve Canceled" asks the reason (cancelled: nothing happens) and reopens the BOM through the
    // server.
    dialogs->inputs.push_back({false, {}});
    // The answer is queued before the click because the scripted dialog takes it as soon as the
    // question comes up.
    QTest::mouseClick(f->Label34, Qt::LeftButton);
    EXPECT_EQ(one("select ispost from bom where no_reg_os = $1::numeric", {key}), "1");
    dialogs->shown.clear();
    dialogs->inputs.push_back({true, "Revisi ukuran"});
    QTest::mouseClick(f->Label34, Qt::LeftButton);
    EXPECT_EQ(f->qBMaster->text("ISPOST"), "0");
    // The reason is kept in the activity log; the newest entry is the one of this run.
    EXPECT_EQ(one("select catatan from vlog_aktifitas where aktifitas = 'UNPOST BOMFrm' order by jam desc limit 1"),
              "Revisi ukuran");
}

TEST_F(BomFormTest, LinesNeedTheEditRight) {
    const QString key = bom();
    styleLine(key, "A", {{"M", 10}});
    // The fourth flag is the edit right and the only one withheld. Adding a line counts as editing
    // the document, so append() is refused with the edit message.
    TBOMFrm *f = openBom(key, "+++-++++++");
    ASSERT_NE(f, nullptr);
    for (db::Dataset *lines : {f->qBDetail, f->qBDetail2}) {
        SCOPED_TRACE(lines->objectName().toStdString());
        dialogs->shown.clear();
        EXPECT_FALSE(lines->append());
        EXPECT_EQ(dialogs->messages(), QStringList{"Maaf, anda tidak berhak EDIT data !"});
    }
    // The one style line written by the setup is still the only one in the table.
    EXPECT_EQ(one("select count(*) from bom_d"), "1");
}

TEST_F(BomFormTest, OnlyASavedApprovedBomPrintsTheCurrentLineOverTheWholeResume) {
    const QString key = bom();
    const QString first = styleLine(key, "A", {{"M", 100}, {"LM", "M"}});
    const QString second = styleLine(key, "B", {{"L", 50}, {"LL", "L"}});
    material(key, first, "12000001", 2);
    material(key, second, "12000001", 1.5);
    material(key, second, "11000002", 9);
    TBOMFrm *f = openBom(key);
    ASSERT_NE(f, nullptr);
    // Style lines and materials are there, but the BOM is not approved yet.
    EXPECT_EQ(printed(f), "no preview: Bisa di-PRINT jika bukti sudah ter-POSTING !");
    approve(key);
    // The approval went straight to the server, so the form has to read the BOM again before it
    // will print.
    f->tbRefreshClick();
    ASSERT_TRUE(f->qBDetail->locate("NO_REG_D", second));
    dialogs->shown.clear();
    QString text = printed(f);
    // Keys and BOM numbers differ from run to run; fixed marks in their place keep the text
    // comparable with the stored one.
    text.replace(key, "<KEY>").replace(second, "<BOM>").replace(first, "<BOM1>");
    expectGolden("ppic", "bom_slip", text);
    // A header not saved yet is not printed.
    ASSERT_TRUE(f->qBMaster->append());
    dialogs->shown.clear();
    EXPECT_EQ(printed(f), "no preview: Bisa di-PRINT jika bukti sudah ter-POSTING !");
    // Drops the unsaved header before the form goes back to the list.
    f->qBMaster->cancel();

    // The list print: a refused order prints nothing.
    f->PageControl1->setCurrentIndex(0);
    dialogs->shown.clear();
    // The print asks for a sort order. This text is not a column, so it comes back in the message
    // and no preview opens.
    dialogs->inputs.push_back({true, "TGL; drop table bom"});
    EXPECT_EQ(printed(f), "no preview: Maaf, tidak bisa diurutkan menurut TGL; drop table bom !");
    dialogs->shown.clear();
    dialogs->inputs.push_back({true, "NO_BOM DESC"});
    text = printed(f);
    EXPECT_TRUE(text.contains("DAFTAR BOM")) << text.toStdString();
    // The second line has the higher number, so with DESC it must stand before the first.
    EXPECT_LT(text.indexOf(second), text.indexOf(first)) << text.toStdString();
}

TEST_F(BomFormTest, TheBomLookupListsUnapprovedLinesWithoutTheirContract) {
    const QString open = bom();
    const QString approved = bom(false);
    const QString openLine = styleLine(open, "A", {{"M", 1}});
    // The line has to be there before approve(), because a BOM without lines is refused.
    const QString approvedLine = styleLine(approved, "B", {{"M", 1}});
    approve(approved);
    TBOMFrm *f = openBom({});
    ASSERT_NE(f, nullptr);
    db::Dataset &lookup = dm->BOM;
    // Reopened so that it holds the lines and the approval just written.
    lookup.close();
    lookup.open();
    ASSERT_TRUE(lookup.locate("NO_REG_D", openLine));
    // The lone "|" means both fields are empty: the line can be found, but its contract is not
    // shown.
    EXPECT_EQ(lookup.text("NO_REFF") + "|" + lookup.text("NO_REFF2"), "|");
    ASSERT_TRUE(lookup.locate("NO_REG_D", approvedLine));
    // Once approved, the line shows the contract's key and its reference.
    EXPECT_EQ(lookup.text("NO_REFF") + "|" + lookup.text("NO_REFF2"), contract + "|KYF-2026-01");
}

} // namespace
} // namespace kalvora::test
