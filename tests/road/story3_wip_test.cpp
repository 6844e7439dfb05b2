// Story 3: the production floor takes the shirt's second batch from the warehouse's waiting material
// issue to the finished-goods store. Cutting receives the issue, reports what it cut and loads it to
// sewing; sewing receives it, reports the sizes sewn and transfers them to finishing; finishing
// receives them, sends them out for washing and takes them back, reports them finished and loads
// them to the finished-goods store. Every floor line's item is picked from its list (the code cell
// takes nothing typed), and the WIP movement reports show each stage.
#include "RoadFixture.h"

#include "production/InfoWipFrm.h"
#include "production/WipFrm.h"

namespace kalvora::test {
namespace {

class Story3 : public RoadTest {
protected:
    using Stage = production::TWipFrm;

    // The stage's form from its menu item, on a new document.
    Stage *newStageDocument(const QString &menuItem) {
        auto *f = openMenu<Stage>(menuItem);
        if (!f) return nullptr;
        newDocument(f);
        return f;
    }

    // A receipt of the floor: the sending document's number typed beside "&Add", then approved.
    // The receipt's number.
    QString receive(const QString &menuItem, const QString &sent) {
        Stage *f = newStageDocument(menuItem);
        if (!f) return {};
        typeInto(f->lineImport->dbeSource, sent);
        clickButton(f->lineImport->BitBtn2);
        approve(f);
        return f->DBText19->text();
    }

    // A header field's list opened by F2 and the row showing `text` picked.
    void pickHeader(Stage *f, const QString &field, const QString &text) {
        pickFrom(qobject_cast<ui::DBLookupEdit *>(f->headerControls.at(field)), text);
    }

    // A line of a floor document: a new line, its item picked from the code cell's list (opened as
    // told), the quantities typed, and the note typed into the last cell, whose Enter posts the line.
    void enterLine(Stage *f, const QString &item, const std::vector<std::pair<QString, QString>> &typed,
                   const QString &note, ListBy by = ListBy::F2) {
        newLine(f->dbGridD);
        expectCodeTakesNoTyping(f);
        pickCell(f->dbGridD, "KD_ITEM", item, by);
        for (const auto &[field, text] : typed)
            typeCell(f->dbGridD, field, text);
        typeCell(f->dbGridD, "KETERANGAN2", note);
        EXPECT_FALSE(f->qBDetail->isEditing()) << "Enter at the line's last cell did not post it";
        EXPECT_EQ(column(f->dbGridD, "KETERANGAN2").value(f->dbGridD->currentIndex().row()), note);
    }

    // The rows of a WIP movement report that moved in its period, as "item: in / out".
    static QStringList movedToday(production::TInfoWIPFrm *report) {
        const QStringList names = column(report->wwDBGrid5, "NAMA_ITEM"), in = column(report->wwDBGrid5, "QTY_IN"),
                          out = column(report->wwDBGrid5, "QTY_OUT");
        QStringList moved;
        for (int r = 0; r < names.size(); ++r)
            if (in[r] != "-" || out[r] != "-") moved << names[r] + ": " + in[r] + " / " + out[r];
        return moved;
    }

    // The documents behind the rows that moved: "Tampilkan Detail" ticked and each such row clicked,
    // the numbers its detail lists.
    static QStringList documentsBehind(production::TInfoWIPFrm *report) {
        tick(report->CheckBox1);
        const QStringList in = column(report->wwDBGrid5, "QTY_IN"), out = column(report->wwDBGrid5, "QTY_OUT");
        QStringList documents;
        for (int r = 0; r < in.size(); ++r) {
            if (in[r] == "-" && out[r] == "-") continue;
            clickCell(report->wwDBGrid5, "NAMA_ITEM", r);
            for (const QString &number : column(report->wwDBGrid1, "NO_BUKTI"))
                if (!documents.contains(number)) documents << number;
        }
        documents.sort();
        return documents;
    }

    // The code cell of a floor line is not typed into: keys on it leave it as it was.
    static void expectCodeTakesNoTyping(Stage *f) {
        clickCell(f->dbGridD, "KD_ITEM");
        const QModelIndex cell = f->dbGridD->currentIndex();
        const QString before = cell.data().toString();
        QTest::keyClicks(f->dbGridD, "12");
        settle();
        EXPECT_EQ(QApplication::focusWidget(), f->dbGridD) << "an editor opened on the code cell";
        EXPECT_EQ(f->dbGridD->currentIndex().data().toString(), before);
    }
};

TEST_F(Story3, TheBatchGoesFromTheIssueToTheFinishedGoodsStore) {
    // --- cutting ---------------------------------------------------------------------------------
    // The waiting issue of the shirt's materials, received into cutting whole.
    const QString issue =
        admin().exec("select no_bukti from pindah_lokasi where kd_form = '160' and keterangan = 'Bahan potong KYF-OX-01'")
            .text(0, 0);
    ASSERT_TRUE(issue.startsWith("160/")) << issue.toStdString();
    const QString cutReceipt = receive("erimaBahanBaku1", issue);
    auto *receipt = qobject_cast<Stage *>(app::FormRegistry::instance("TTerimaBBFrm").data());
    ASSERT_NE(receipt, nullptr);
    EXPECT_TRUE(cutReceipt.startsWith("197/")) << cutReceipt.toStdString();
    EXPECT_EQ(column(receipt->dbGridD, "KETERANGAN"),
              QStringList({"KAIN OXFORD 40S 58\"", "KANCING KEMEJA 18L 4 LUBANG"}));
    EXPECT_EQ(column(receipt->dbGridD, "QTY_D"), QStringList({"1.920", "10.800"}));
    EXPECT_EQ(messages(), QStringList());

    // What the floor cut of it: 1,200 bodies out of 1,860 yards.
    Stage *cut = newStageDocument("HasilCuttingin1");
    ASSERT_NE(cut, nullptr);
    pickHeader(cut, "NO_BOM", "KYF-OX-01");
    typeInto(cut->headerControls.at("QTY"), "1200");
    enterLine(cut, "POTONGAN BADAN KEMEJA KYF-OX-01", {{"QTY_D", "1200"}, {"QTY_T", "1860"}}, "potong tahap 2");
    approve(cut);
    EXPECT_TRUE(cut->wwCheckBox1->isChecked());
    const QString cutResult = cut->DBText19->text();
    EXPECT_TRUE(cutResult.startsWith("202/")) << cutResult.toStdString();
    EXPECT_EQ(column(cut->dbGridD, "KETERANGAN"), QStringList({"POTONGAN BADAN KEMEJA KYF-OX-01"}));
    EXPECT_EQ(messages(), QStringList());

    // The cut work loaded to sewing under its BOM line.
    Stage *load = newStageDocument("LoadingHasilCutting1");
    ASSERT_NE(load, nullptr);
    enterLine(load, "KYF-PO-2601", {{"QTY_D", "1200"}}, "ke line sewing 2", ListBy::Enter);
    approve(load);
    const QString loading = load->DBText19->text();
    EXPECT_TRUE(loading.startsWith("203/")) << loading.toStdString();
    EXPECT_EQ(column(load->dbGridD, "QTY_D"), QStringList({"1.200"}));
    EXPECT_EQ(messages(), QStringList());

    // --- sewing ----------------------------------------------------------------------------------
    const QString sewReceipt = receive("erimaHasilCuttingIN1", loading);
    EXPECT_TRUE(sewReceipt.startsWith("212/")) << sewReceipt.toStdString();
    auto *sewIn = qobject_cast<Stage *>(app::FormRegistry::instance("TTerimaHslCuttingFrm").data());
    ASSERT_NE(sewIn, nullptr);
    EXPECT_EQ(column(sewIn->dbGridD, "QTY_D"), QStringList({"1.200"}));
    EXPECT_EQ(messages(), QStringList());

    // The pieces sewn into large shirts, then transferred to finishing. (The line's small and medium
    // codes are the chinos' in the demo's item list, so the batch is sewn in the one size it owns.)
    const QString size = "KEMEJA OXFORD LP WHITE L";
    Stage *sewn = newStageDocument("Hasil1");
    ASSERT_NE(sewn, nullptr);
    pickHeader(sewn, "NO_BOM", "KYF-OX-01");
    enterLine(sewn, size, {{"QTY_D", "1200"}}, "line 2", ListBy::DoubleClick);
    approve(sewn);
    const QString sewnResult = sewn->DBText19->text();
    EXPECT_TRUE(sewnResult.startsWith("214/")) << sewnResult.toStdString();
    EXPECT_EQ(column(sewn->dbGridD, "QTY_D"), QStringList({"1.200"}));
    EXPECT_EQ(messages(), QStringList());

    Stage *transfer = newStageDocument("LoadingHasilSewingOUT1");
    ASSERT_NE(transfer, nullptr);
    enterLine(transfer, size, {{"QTY_D", "1200"}}, "ke finishing", ListBy::Button);
    approve(transfer);
    const QString transferred = transfer->DBText19->text();
    EXPECT_TRUE(transferred.startsWith("216/")) << transferred.toStdString();
    EXPECT_EQ(messages(), QStringList());

    // --- finishing -------------------------------------------------------------------------------
    const QString finReceipt = receive("erimaHasilSewingIN1", transferred);
    EXPECT_TRUE(finReceipt.startsWith("218/")) << finReceipt.toStdString();
    auto *finIn = qobject_cast<Stage *>(app::FormRegistry::instance("TTerimaHslSewingFrm").data());
    ASSERT_NE(finIn, nullptr);
    EXPECT_EQ(column(finIn->dbGridD, "QTY_D"), QStringList({"1.200"}));
    EXPECT_EQ(messages(), QStringList());

    // Every piece out to the laundry, and back.
    Stage *wash = newStageDocument("PengirimanIN1");
    ASSERT_NE(wash, nullptr);
    pickHeader(wash, "ID_PRINSIPAL", "CV CUCI JEANS BOYOLALI");
    enterLine(wash, size, {{"QTY_D", "1200"}}, "cuci enzyme");
    approve(wash);
    const QString washOut = wash->DBText19->text();
    EXPECT_TRUE(washOut.startsWith("221/")) << washOut.toStdString();
    EXPECT_EQ(messages(), QStringList());

    const QString washIn = receive("PenerimaanIN1", washOut);
    EXPECT_TRUE(washIn.startsWith("225/")) << washIn.toStdString();
    auto *washBack = qobject_cast<Stage *>(app::FormRegistry::instance("TTerimaJasaWashingFrm").data());
    ASSERT_NE(washBack, nullptr);
    EXPECT_EQ(column(washBack->dbGridD, "QTY_D"), QStringList({"1.200,00"}));
    EXPECT_EQ(messages(), QStringList());

    // Finished, and loaded to the finished-goods store.
    Stage *finished = newStageDocument("erimaHasilFinishing11");
    ASSERT_NE(finished, nullptr);
    pickHeader(finished, "NO_BOM", "KYF-OX-01");
    enterLine(finished, size, {{"QTY_D", "1200"}}, "siap kemas", ListBy::Enter);
    approve(finished);
    const QString finishedResult = finished->DBText19->text();
    EXPECT_TRUE(finishedResult.startsWith("230/")) << finishedResult.toStdString();
    EXPECT_EQ(messages(), QStringList());

    Stage *store = newStageDocument("LoadingBarangJadiOUT1");
    ASSERT_NE(store, nullptr);
    enterLine(store, size, {{"QTY_D", "1200"}}, "ke gudang barang jadi", ListBy::DoubleClick);
    approve(store);
    const QString stored = store->DBText19->text();
    EXPECT_TRUE(stored.startsWith("235/")) << stored.toStdString();
    EXPECT_EQ(column(store->dbGridD, "QTY_D"), QStringList({"1.200"}));
    EXPECT_EQ(messages(), QStringList());

    // --- the WIP movement reports of today ---------------------------------------------------------
    const struct {
        const char *menuItem;
        QStringList moved;     // "item: in / out" of every row that moved today
        QStringList documents; // the documents behind those rows, by number
    } reports[] = {
        // Cutting's raw material: the issue received.
        {"InfoWIPCutting11",
         {"KAIN OXFORD 40S 58\": 1.920,00 / -", "KANCING KEMEJA 18L 4 LUBANG: 10.800,00 / -"},
         {cutReceipt}},
        // Cutting's work: the bodies cut, loaded out under the BOM line's order.
        {"InfoWIP21",
         {"KYF-PO-2601: - / 1.200,00", "POTONGAN BADAN KEMEJA KYF-OX-01: 1.200,00 / -"},
         {cutResult, loading}},
        // Sewing: the line received and sewn; the shirts sewn and transferred.
        {"InfoWIPSewing11", {"KYF-PO-2601: 1.200,00 / 1.200,00"}, {sewReceipt, sewnResult}},
        {"InfoWIPSewing21", {"KEMEJA OXFORD LP WHITE L: 1.200,00 / 1.200,00"}, {sewnResult, transferred}},
        // Washing: sent and received back.
        {"InfoMutasiFinishing12", {"KEMEJA OXFORD LP WHITE L: 1.200,00 / 1.200,00"}, {washOut, washIn}},
        // Finishing: in from sewing and from the laundry, out to the laundry and as finished.
        {"InfoMutasiFinishing11",
         {"KEMEJA OXFORD LP WHITE L: 2.400,00 / 2.400,00"},
         {finReceipt, washOut, washIn, finishedResult}},
        // Finished pieces, loaded to the finished-goods store.
        {"InfoWIPFinishing21", {"KEMEJA OXFORD LP WHITE L: 1.200,00 / 1.200,00"}, {finishedResult, stored}},
    };
    for (const auto &r : reports) {
        SCOPED_TRACE(r.menuItem);
        auto *report = openMenu<production::TInfoWIPFrm>(r.menuItem);
        ASSERT_NE(report, nullptr);
        filterList(report);
        EXPECT_EQ(movedToday(report), r.moved);
        QStringList expected = r.documents;
        expected.sort();
        EXPECT_EQ(documentsBehind(report), expected);
        EXPECT_EQ(messages(), QStringList());
    }
}

// The floor's other line forms, beside the road: the embroidery dispatch, the two waste forms and the
// cutting WIP item take their line's code from the list alone, opened every way, and are approved.
TEST_F(Story3, SideFormsTakeTheirLineCodesFromTheirLists) {
    // The BOM line's number, as the cutting ticket gives it.
    const QString bom = admin().exec("select no_reg_d::text from bom_d where style = 'KYF-OX-01'").text(0, 0);
    const struct {
        const char *menuItem, *code;
        QString header, headerText; // the header field, its text: picked from its list, or typed
        bool picked;
        const char *item, *qtyField, *qty;
        ListBy by;
    } cases[] = {
        {"PengirimanOUT1", "205", "ID_PRINSIPAL", "CV BORDIR KUDUS MANDIRI", true, "POTONGAN BADAN KEMEJA KYF-OX-01",
         "QTY_D", "600", ListBy::Button},
        {"WasteCutting1", "209", "NO_BOM", bom, false, "KAIN OXFORD 40S 58\"", "QTY_T", "12", ListBy::DoubleClick},
        {"WasteFinishingOUT1", "232", "NO_BOM", bom, false, "KEMEJA OXFORD LP WHITE L", "QTY_D", "2", ListBy::Enter},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        Stage *f = newStageDocument(c.menuItem);
        ASSERT_NE(f, nullptr);
        if (c.picked)
            pickHeader(f, c.header, c.headerText);
        else
            typeInto(f->headerControls.at(c.header), c.headerText);
        enterLine(f, c.item, {{c.qtyField, c.qty}}, "sisi jalan", c.by);
        EXPECT_EQ(column(f->dbGridD, "KETERANGAN"), QStringList({c.item}));
        approve(f);
        EXPECT_TRUE(f->DBText19->text().startsWith(QString(c.code) + "/")) << f->DBText19->text().toStdString();
        EXPECT_EQ(messages(), QStringList());
    }

    // A new cutting WIP item and the material it is cut from: the line has no cell to type into, so
    // Down posts it once its code is picked; the new line that opens is dropped with Escape.
    Stage *item = newStageDocument("ItemProduksiCutting1");
    ASSERT_NE(item, nullptr);
    typeInto(item->headerControls.at("NAMA_ITEM"), "KERAH KEMEJA KYF-OX-01");
    typeInto(item->headerControls.at("SATUAN"), "PCS");
    typeInto(item->headerControls.at("NO_BOM"), bom);
    newLine(item->dbGridD);
    expectCodeTakesNoTyping(item);
    pickCell(item->dbGridD, "KD_ITEM", "KAIN OXFORD 40S 58\"");
    QTest::keyClick(item->dbGridD, Qt::Key_Down);
    settle();
    EXPECT_EQ(column(item->dbGridD, "NAMA_ITEM"), QStringList({"KAIN OXFORD 40S 58\"", ""}));
    QTest::keyClick(item->dbGridD, Qt::Key_Escape);
    settle();
    EXPECT_EQ(column(item->dbGridD, "NAMA_ITEM"), QStringList({"KAIN OXFORD 40S 58\""}));
    approve(item);
    EXPECT_TRUE(item->DBText19->text().startsWith("199")) << item->DBText19->text().toStdString();
    EXPECT_EQ(messages(), QStringList());
}

} // namespace
} // namespace kalvora::test
