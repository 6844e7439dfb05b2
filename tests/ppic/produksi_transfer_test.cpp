// Production transfers: a style line chosen as "No. BOM" brings its materials in as lines, the
// result is typed per size under the style line, posting moves the stock between the stages and
// stamps the approval, unposting takes a reason and the stock back, and the slip shows the style line.
#include "ProduksiFixture.h"
#include "ppic/HasilProduksiFrm.h"
#include "ppic/PemakaianBahanFrm.h"
#include "ppic/SerahTerimaWasteFrm.h"
#include "platform/db/Decimal.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/GridHeader.h"
#include "support/Golden.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kalvora::test {
namespace {

// Walks the three menu entries through one check: a fresh append must fill source, destination and
// kind by itself, since the test sets none of them before reading them.
TEST_F(ProduksiTransferTest, EachFormOpensOnItsOwnKindAndStages) {
    const struct {
        const char *menuItem, *listCaption, *entryCaption, *source, *destination, *kind;
    } cases[] = {
        {"HasilProduksi1", "&Daftar Hasil Produksi", "&Hasil Produksi", "61", "62", "255"},
        {"SisaWaste1", "&Daftar Waste Produksi", "&Waste Produksi", "61", "7", "186"},
        {"PemakaianBahan1", "&Daftar Pemakaian Bahan", "&Pemakaian Bahan", "5", "61", "160"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.menuItem);
        TProduksiTransferBaseFrm *f = openForm(c.menuItem);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->PageControl1->tabText(0), c.listCaption);
        EXPECT_EQ(f->PageControl1->tabText(1), c.entryCaption);
        ASSERT_TRUE(f->qBMaster->append());
        EXPECT_EQ(f->qBMaster->text("KD_LOKASI") + " " + f->qBMaster->text("KD_LOKASI2") + " " +
                      f->qBMaster->text("KD_FORM"),
                  QString("%1 %2 %3").arg(c.source, c.destination, c.kind));
        // No style line is chosen yet, so the rows under it start empty, and the source stage is
        // not open to choice on any of the three forms.
        EXPECT_EQ(f->qBomD->rowCount(), 0);
        EXPECT_FALSE(f->lcLokasi->isEnabled());
        // The same stage on both sides is refused, on every save.
        f->qBMaster->setValue("KD_LOKASI2", c.source);
        // A refused save returns false and leaves the record pending, which is why the cancel
        // follows before the next form is opened.
        EXPECT_FALSE(f->qBMaster->post());
        EXPECT_EQ(dialogs->messages(), QStringList{"LOKASI tidak boleh sama !"});
        f->qBMaster->cancel();
    }
}

// The rows run in order on one form and lean on each other: "saved", "edited" and "posted" go on
// with the document that the fourth row created, so moving or removing a row changes what the
// later ones test.
TEST_F(ProduksiTransferTest, AddImportsTheStyleLinesMaterialsOnlyIntoASavedOpenDocument) {
    TProduksiTransferBaseFrm *f = openForm("HasilProduksi1");
    ASSERT_NE(f, nullptr);
    const QStringList imported = {"12000001  45.0 45.0", "11000002  240 240"};
    // "*" stands for the key of the fixture's style line, which exists only at run time and is put
    // in below. An empty reference and a style name instead of a key must both be reported as not
    // found.
    const struct {
        const char *state, *reff;
        QStringList messages, lines;
    } cases[] = {
        {"new", "", {"Data tidak ditemukan !"}, {}},
        {"new", "ST-01", {"Data tidak ditemukan !"}, {}},
        {"refused", "*", {"LOKASI tidak boleh sama !"}, {}},
        {"new", "*", {}, imported},
        {"saved", "*", {}, imported}, // a repeat replaces the lines
        {"edited", "*", {}, imported},
        {"posted", "*", {}, {"11000002  240 5"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.state) + " " + c.reff);
        const QString reff = QString(c.reff) == "*" ? line : QString(c.reff);
        const QString state = c.state;
        if (state == "new" || state == "refused") {
            // The rows that fail leave a record that may still be in edit, and it is dropped here
            // so that each new row starts from a fresh append.
            if (f->qBMaster->isEditing()) f->qBMaster->cancel();
            ASSERT_TRUE(f->qBMaster->append());
            // 61 is this form's own source, so both stages become equal and the save inside "&Add"
            // fails. The message expected is the one about the stages, and no lines come in
            // although the style line is valid.
            if (state == "refused") f->qBMaster->setValue("KD_LOKASI2", "61");
        } else if (state == "edited") {
            ASSERT_TRUE(f->qBMaster->edit());
            f->qBMaster->setValue("KETERANGAN", "potong ulang");
        } else if (state == "posted") {
            // The stored document is changed behind the form so that an import would be noticed:
            // it would bring 12000001 back and turn the 5 into 240 again. Without these changes,
            // an ignored click and a repeated import would look the same.
            admin().exec("delete from pindah_lokasi_d where no_reg_os = $1::numeric and kd_item = '12000001'",
                         {f->qBMaster->text("NO_REG_OS")});
            admin().exec("update pindah_lokasi_d set qty_d = 5 where no_reg_os = $1::numeric",
                         {f->qBMaster->text("NO_REG_OS")});
            admin().exec("update pindah_lokasi set ispost = '1' where no_reg_os = $1::numeric",
                         {f->qBMaster->text("NO_REG_OS")});
            // The flag was set by SQL, so the form has to read the document again before it can
            // know that it is posted.
            f->tbRefreshClick();
        }
        dialogs->shown.clear();
        if (state == "new" && !reff.isEmpty() && reff == line) {
            chooseBom(f, reff); // a pick runs "&Add"
        } else {
            // Here the reference goes straight into the field and the button is clicked by hand.
            // "saved", "edited" and "posted" keep the reference their document already has.
            if (state == "new" || state == "refused") f->qBMaster->setValue("NO_REFF", reff);
            f->BitBtn2->click();
        }
        EXPECT_EQ(dialogs->messages(), c.messages);
        EXPECT_EQ(lines(f), c.lines);
        // A successful import ends with the document saved, even when it began in edit. The stored
        // count is compared as well as the grid: a repeat that added instead of replacing would
        // store 4 lines, not 2.
        if (!c.lines.isEmpty()) {
            EXPECT_FALSE(f->qBMaster->isEditing());
            EXPECT_EQ(f->qBomD->text("STYLE"), "ST-01");
            EXPECT_EQ(one("select count(*) from pindah_lokasi_d where no_reg_os = $1::numeric",
                          {f->qBMaster->text("NO_REG_OS")}),
                      QString::number(c.lines.size()));
        }
    }
}

// The second style line uses 11000002 too, so the code alone cannot tell whose material is shown.
// A leak would show as a doubled code or as a foreign key in NO_REG_D2.
TEST_F(ProduksiTransferTest, MaterialCodesAndTheKeywordStayWithinTheStyleLine) {
    // Another style line's material never shows.
    const QString other = styleLine(bom(), "ST-02", {{"M", 1}});
    material(one("select no_reg_os from bom_d where no_reg_d = $1::numeric", {other}), other, "11000002", 1);
    TProduksiTransferBaseFrm *f = openForm("HasilProduksi1");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->qBMaster->append());
    chooseBom(f, line);
    ASSERT_EQ(f->qBDetail->rowCount(), 2);

    // A typed prefix takes the material's whole code and its data; an unknown code copies nothing.
    ASSERT_TRUE(f->qBDetail->append());
    // Setting the field runs the lookup at once and rewrites it: "1200" fits 12000001 but not
    // 11000002. With "99" nothing fits, so the typed code stays and the description of the
    // previous match is left as it was.
    f->qBDetail->setValue("KD_ITEM", "1200");
    EXPECT_EQ(f->qBDetail->text("KD_ITEM"), "12000001");
    EXPECT_EQ(f->qBDetail->text("KETERANGAN"), "KAIN OXFORD 40S");
    EXPECT_EQ(f->qBDetail->text("SAT_D"), "MTR");
    f->qBDetail->setValue("KD_ITEM", "99");
    EXPECT_EQ(f->qBDetail->text("KD_ITEM"), "99");
    EXPECT_EQ(f->qBDetail->text("KETERANGAN"), "KAIN OXFORD 40S");
    f->qBDetail->cancel();

    // The keyword is matched against name and code, with case respected: "OXFORD" finds the fabric
    // and "oxford" nothing. "0000" sits inside both codes, so a match need not be at the start.
    // The quoted text is searched for like any other and finds no row.
    const struct {
        const char *keyword;
        QStringList codes;
    } cases[] = {{"KANCING", {"11000002"}}, {"oxford", {}}, {"OXFORD", {"12000001"}}, {"0000", {"11000002", "12000001"}},
                 {"'; drop table bom_bahan; --", {}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keyword);
        // The answer has to be queued before the click, because the handler asks for the keyword
        // while it runs.
        dialogs->inputs.push_back({true, c.keyword});
        f->lcdItemUserButton2Click();
        QStringList codes;
        for (int r = 0; r < f->qItem->rowCount(); ++r) codes << f->qItem->text(r, f->qItem->fieldIndex("KD_ITEM"));
        // Sorted so that the check does not depend on the order in which the rows come back.
        codes.sort();
        EXPECT_EQ(codes, c.codes);
        for (int r = 0; r < f->qItem->rowCount(); ++r)
            EXPECT_EQ(f->qItem->text(r, f->qItem->fieldIndex("NO_REG_D2")), line);
    }
}

// Follows one document through its whole life: refused while empty, filled, posted, then unposted.
// Each stage needs the state the one before it left.
TEST_F(ProduksiTransferTest, PostingMovesTheMaterialsBetweenTheStagesAndUnpostingTakesThemBack) {
    TProduksiTransferBaseFrm *f = openForm("HasilProduksi1");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->qBMaster->append());
    // The reference is set in the field and saved directly instead of being picked, because a pick
    // would import the materials and the refusal of an empty document could not be tested.
    f->qBMaster->setValue("NO_REFF", line);
    ASSERT_TRUE(f->qBMaster->post());
    const QString document = f->qBMaster->text("NO_REG_OS");

    // Without lines the box is refused and unticked; nothing is stamped.
    f->wwCheckBox1->click();
    EXPECT_EQ(dialogs->messages(), QStringList{"Data DETAIL ITEM BARANG kosong, tidak perlu di-POSTING !"});
    EXPECT_FALSE(f->wwCheckBox1->isChecked());
    EXPECT_EQ(f->qBMaster->text("ISPOST"), "0");
    // Drops what the refused tick may have left pending, so that the query and the following
    // "&Add" both work from the document as stored.
    f->qBMaster->cancel();
    EXPECT_EQ(one("select coalesce(opr_approve, '-') from pindah_lokasi where no_reg_os = $1::numeric", {document}),
              "-");

    // The result per size is typed under the style line; its total is the server's.
    f->BitBtn2->click();
    ASSERT_EQ(f->qBDetail->rowCount(), 2);
    ASSERT_TRUE(f->qBMaster->edit());
    // 9 in S and 19 in M make 28. The total is not set here, so the form must show it by itself
    // after the save.
    f->qBMaster->setValue("S", 9);
    f->qBMaster->setValue("M", 19);
    ASSERT_TRUE(f->qBMaster->post());
    EXPECT_EQ(f->qBMaster->text("TOT_QTY"), "28");

    dialogs->shown.clear();
    f->wwCheckBox1->click();
    EXPECT_EQ(dialogs->messages(), QStringList{});
    EXPECT_EQ(one("select ispost from pindah_lokasi where no_reg_os = $1::numeric", {document}), "1");
    // The same login enters and approves the document, so the two names must be equal. The date is
    // only checked for being there, as its value changes from run to run.
    EXPECT_EQ(one("select opr_approve = opr_insert and tgl_approve is not null from pindah_lokasi"
                  " where no_reg_os = $1::numeric",
                  {document}),
              "t");
    // Each material is booked twice with the same amount: 45 of 12000001 leaves 61 as -45 and
    // arrives in 62 as 45. The 28 pieces typed per size do not appear, as only the material lines
    // move stock.
    EXPECT_EQ(ledger(document), QStringList({"61 11000002 -240 255", "61 12000001 -45 255", "62 11000002 240 255",
                                             "62 12000001 45 255"}));
    // Posted: nothing more comes in.
    f->BitBtn2->click();
    EXPECT_EQ(f->qBDetail->rowCount(), 2);

    // Unposting asks a reason: cancelled, nothing changes; given, the stock goes back.
    dialogs->shown.clear();
    // The first answer is a cancelled prompt and the second a given reason. Afterwards the ledger
    // must hold no rows for the document at all, so unposting removes the bookings rather than
    // adding opposite ones.
    dialogs->inputs.push_back({false, {}});
    f->posting->Label34Click();
    EXPECT_EQ(one("select ispost from pindah_lokasi where no_reg_os = $1::numeric", {document}), "1");
    dialogs->inputs.push_back({true, "Salah hitung"});
    f->posting->Label34Click();
    EXPECT_EQ(one("select ispost from pindah_lokasi where no_reg_os = $1::numeric", {document}), "0");
    EXPECT_EQ(ledger(document), QStringList{});
    EXPECT_EQ(f->qBMaster->text("ISPOST"), "0");
}

TEST_F(ProduksiTransferTest, TheResultGridFollowsTheSizeColumnsOfTheStyleLine) {
    TProduksiTransferBaseFrm *f = openForm("HasilProduksi1");
    ASSERT_NE(f, nullptr);
    // The upper grid has five columns before its sizes, while the lower one holds just the ten
    // sizes and the total. The same size therefore sits at different positions, and columns are
    // looked up by field name.
    EXPECT_EQ(titles(f->wwDBGrid1, 5, 11),
              QStringList({"XXS", "XS", "S", "M", "L", "XL", "X0", "X1", "X2", "X3", "TOTAL"}));
    EXPECT_EQ(f->wwDBGrid2->gridColumns().size(), 11u);
    const int xs = f->wwDBGrid2->columnOf("XS");
    const int total = f->wwDBGrid2->columnOf("TOT_QTY");
    const int before = f->wwDBGrid2->columnWidth(xs);
    const int styleBefore = f->wwDBGrid2->columnWidth(f->wwDBGrid2->columnOf("XXS"));
    // The width is changed by 40 so that the two grids cannot agree by chance, and the later
    // comparison with the old width proves that the lower column really moved.
    f->wwDBGrid1->titleHeader()->resizeSection(f->wwDBGrid1->columnOf("XS"), before + 40);
    EXPECT_EQ(f->wwDBGrid2->columnWidth(xs), f->wwDBGrid1->columnWidth(f->wwDBGrid1->columnOf("XS")));
    EXPECT_GT(f->wwDBGrid2->columnWidth(xs), before);
    f->wwDBGrid1->titleHeader()->resizeSection(f->wwDBGrid1->columnOf("TOT_QTY"), 120);
    EXPECT_EQ(f->wwDBGrid2->columnWidth(total), f->wwDBGrid1->columnWidth(f->wwDBGrid1->columnOf("TOT_QTY")));
    // A text column has nothing under it.
    f->wwDBGrid1->titleHeader()->resizeSection(f->wwDBGrid1->columnOf("STYLE"), 300);
    EXPECT_EQ(f->wwDBGrid2->columnWidth(f->wwDBGrid2->columnOf("XXS")), styleBefore);
}

TEST_F(ProduksiTransferTest, TheSlipShowsTheStyleLineAndItsMaterials) {
    const struct {
        const char *menuItem, *title, *receiver, *golden;
    } cases[] = {
        {"HasilProduksi1", "HASIL PRODUKSI", "Gudang Jadi", "hasil_produksi_slip"},
        {"SisaWaste1", "SERAH TERIMA WASTE/ SISA", nullptr, "waste_slip"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.menuItem);
        TProduksiTransferBaseFrm *f = openForm(c.menuItem);
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(f->qBMaster->append());
        // A fixed date keeps the printed text the same on every run, which the comparison with the
        // stored golden text needs.
        f->qBMaster->setValue("TGL", QDateTime(QDate(2026, 11, 20), QTime(0, 0)));
        f->qBMaster->setValue("KETERANGAN", "Potongan minggu ketiga");
        // The waste handover is not saved without its fifteen extra slots.
        for (const QString &slot : f->produksiDecl().requiredSlots) f->qBMaster->setValue(slot, 0);
        // The pick saves the document before it imports, so everything a save requires has to be
        // filled in by now. For a form without required slots the loop above does nothing.
        chooseBom(f, line);
        ASSERT_EQ(f->qBDetail->rowCount(), 2);
        dialogs->shown.clear();
        QString text = printed(f);
        // Both keys are generated anew on each run and are replaced by placeholders, otherwise the
        // golden text would never match twice.
        text.replace(f->qBMaster->text("NO_REG_OS"), "<KEY>").replace(line, "<BOM>");
        EXPECT_TRUE(text.contains(QString("\"%1\"").arg(c.title))) << text.toStdString();
        if (c.receiver) EXPECT_TRUE(text.contains(QString("\"%1\"").arg(c.receiver))) << text.toStdString();
        expectGolden("ppic", c.golden, text);
    }
}

TEST_F(ProduksiTransferTest, WasteNeedsItsFifteenSizesAndCountsTheQuantityFromItsWeight) {
    TProduksiTransferBaseFrm *f = openForm("SisaWaste1");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->PageControl1->isTabVisible(0));
    EXPECT_FALSE(f->PageControl1->isTabVisible(2)); // the line list and the recaps are hidden
    // 26 columns are the ten sizes of the result form, the fifteen extra slots and the total.
    EXPECT_EQ(f->wwDBGrid1->gridColumns().size(), 26u);
    ASSERT_TRUE(f->qBMaster->append());
    f->qBMaster->setValue("NO_REFF", line);
    // SIZE07 alone is left out, to show that the message names the very slot that is missing. The
    // zeros in the other slots count as filled in. The number is padded to two digits, giving
    // SIZE01 to SIZE15.
    for (int n = 1; n <= 15; ++n)
        if (n != 7) f->qBMaster->setValue(QString("SIZE%1").arg(n, 2, 10, QChar('0')), 0);
    EXPECT_FALSE(f->qBMaster->post());
    EXPECT_EQ(dialogs->messages(), QStringList{"SIZE07 harus diisi !"});
    f->qBMaster->setValue("SIZE07", 3);
    dialogs->shown.clear();
    ASSERT_TRUE(f->qBMaster->post());
    const QString document = f->qBMaster->text("NO_REG_OS");
    // All the other extra slots are 0, so a total of 3 shows that the extra slots are counted in
    // it.
    EXPECT_EQ(one("select kd_form || ' ' || tot_qty from pindah_lokasi where no_reg_os = $1::numeric", {document}),
              "186 3");
    // The style line's own labels title its sizes.
    EXPECT_EQ(titles(f->wwDBGrid1, 2, 2), QStringList({"S", "M"}));

    // A typed code is found among the style line's materials and brings its ratio.
    ASSERT_TRUE(f->qBDetail->append());
    f->qBDetail->setValue("KD_ITEM", "1100");
    EXPECT_EQ(f->qBDetail->text("KD_ITEM"), "11000002");
    EXPECT_EQ(f->qBDetail->text("RD"), "1");
    // The quantity is weight divided by ratio, whichever is typed last: 12.5 / 2.5 = 5 and 12.5 /
    // 5 = 2.5. The rows share one line, so with a ratio of 0 nothing is divided and the 2.5 of the
    // row before stays, even with 40 typed as weight. In the last row 0 / 2 gives 0.
    const struct {
        const char *first, *firstValue, *second, *secondValue, *qty;
    } cases[] = {
        {"KG_D", "12.5", "RD", "2.5", "5"}, {"RD", "2.5", "KG_D", "12.5", "5"}, {"RD", "5", "KG_D", "12.5", "2.5"},
        {"RD", "0", "KG_D", "40", "2.5"},   {"KG_D", "0", "RD", "2", "0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.first) + " " + c.second);
        f->qBDetail->setValue(c.first, QString(c.firstValue));
        f->qBDetail->setValue(c.second, QString(c.secondValue));
        // Compared as numbers, so that 5 and 5.0 count as equal whatever scale the decimal
        // carries.
        EXPECT_DOUBLE_EQ(f->qBDetail->value("QTY_D").value<db::Decimal>().toDouble(), QString(c.qty).toDouble());
    }
    ASSERT_TRUE(f->qBDetail->post());
}

TEST_F(ProduksiTransferTest, AMaterialIssueIsNumberedOnApprovalAndKeepsItsNumberWithinItsMonth) {
    TProduksiTransferBaseFrm *f = openForm("PemakaianBahan1");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->qBMaster->append());
    // Unlike the source, the destination of a material issue can be chosen by the user.
    EXPECT_TRUE(f->lcLokasi2->isEnabled());
    f->qBMaster->setValue("TGL", QDateTime(QDate(2026, 11, 20), QTime(0, 0)));
    EXPECT_EQ(f->qBMaster->text("NO_BUKTI") + " " + f->qBMaster->text("STATUS"), "# CREATE");
    f->qBMaster->setValue("NO_REFF", line);
    ASSERT_TRUE(f->qBMaster->post());
    const QString document = f->qBMaster->text("NO_REG_OS");
    // Reads the stored row and not the form: number, status, posted flag and whether an approver
    // is stamped, as in "# CREATE 0 f" for a document not yet approved.
    auto stored = [&] {
        return one("select concat_ws(' ', no_bukti, status, ispost, opr_approve is not null) from pindah_lokasi"
                   " where no_reg_os = $1::numeric",
                   {document});
    };
    f->wwCheckBox1->click();
    EXPECT_EQ(dialogs->messages(), QStringList{"Data DETAIL ITEM BARANG kosong, tidak dapat di-APPROVE !"});
    EXPECT_FALSE(f->wwCheckBox1->isChecked());
    f->qBMaster->cancel();
    EXPECT_EQ(stored(), "# CREATE 0 f");

    f->BitBtn2->click();
    ASSERT_EQ(f->qBDetail->rowCount(), 2);
    // The number is built from the kind, the year and month of the document date and a counter: 20
    // November 2026 gives 160/2611/00001. Moved to 25 November the same document keeps it instead
    // of taking 00002, while 2 December brings 2612 with the counter at 1 again.
    const struct {
        const char *date, *status;
    } cases[] = {{"2026-11-20", "160/2611/00001 OPEN 1 t"},
                 {"2026-11-25", "160/2611/00001 OPEN 1 t"},
                 {"2026-12-02", "160/2612/00001 OPEN 1 t"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.date);
        // From the second row on the document is still approved from the row before, so it is
        // unposted with a reason before its date is changed.
        if (f->qBMaster->text("ISPOST") == "1") {
            dialogs->inputs.push_back({true, "Ganti tanggal"});
            f->posting->Label34Click();
            ASSERT_EQ(f->qBMaster->text("ISPOST"), "0");
        }
        ASSERT_TRUE(f->qBMaster->edit());
        f->qBMaster->setValue("TGL", QDateTime(QDate::fromString(c.date, Qt::ISODate), QTime(0, 0)));
        dialogs->shown.clear();
        // The box is ticked while the new date is still unsaved, so approving must take the
        // pending date along; the December number would not come out otherwise.
        f->wwCheckBox1->click();
        EXPECT_EQ(dialogs->messages(), QStringList{});
        EXPECT_EQ(stored(), c.status);
    }
}

// "No. BOM" offers only the style lines the import takes; a refused one leaves no document behind.
TEST_F(ProduksiTransferTest, NoBomOffersOnlyApprovedStyleLinesAndARefusalStoresNothing) {
    const QString draft = styleLine(bom(), "ST-09", {{"M", 5}});
    // The draft gets a material as well, so that its refusal cannot be put down to having nothing
    // to import.
    material(one("select no_reg_os from bom_d where no_reg_d = $1::numeric", {draft}), draft, "11000002", 2);
    TProduksiTransferBaseFrm *f = openForm("PemakaianBahan1");
    ASSERT_NE(f, nullptr);
    // Counted before the insert, so that a document saved during the refused pick would show as
    // one more.
    const QString documents = one("select count(*) from pindah_lokasi");
    f->dbNavigator->button(app::DBNavigator::Insert)->click();
    ASSERT_TRUE(f->qBMaster->isEditing());
    chooseBom(f, draft);
    EXPECT_EQ(dialogs->messages(), QStringList{"Maaf, " + draft + " tidak ada di daftar !"});
    EXPECT_EQ(one("select count(*) from pindah_lokasi"), documents);
    QStringList offered;
    for (int i = 0; i < f->lcdBOM->count(); ++i) offered << f->lcdBOM->itemText(i);
    // The whole list is compared, so the draft must be absent from the choice itself and not
    // merely refused when picked.
    EXPECT_EQ(offered, QStringList{line});

    dialogs->shown.clear();
    // The record begun before the refusal is still usable: picking the valid style line now saves
    // it and brings in both materials.
    chooseBom(f, line);
    EXPECT_EQ(dialogs->messages(), QStringList{});
    EXPECT_EQ(lines(f).size(), 2);
}

} // namespace
} // namespace kalvora::test
