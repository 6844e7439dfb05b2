// The production floor end to end on the demo company's data: the warehouse's material issue is
// received into cutting and moves stage by stage to the finished-goods loading, with the washing
// loop on the way; each stage offers or imports exactly what the stage before it approved.
#include "WipFixture.h"

#include "platform/db/Migrator.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/DBNavigator.h"

#include <map>

namespace kalvora::test {
namespace {

using production::TWipFrm;

// Rebuilds the demo division's data, then drives eleven stage forms in turn as an operator would:
// insert a document, import or enter its lines, approve it and read the number it was given. The
// steps share one database and a map of approved numbers, so their order matters. An importing
// step types the number that an earlier step left in the map, while an entering step compares what
// its lookups offer with the list expected for it. A failed assertion ends the whole walk, because
// the later steps build on the documents before them.
class WipFloorTest : public WipTest {
protected:
    void SetUp() override {
        // Calls BrowseTest's set-up directly, so whatever WipTest::SetUp adds is skipped here and
        // the data comes from the demo division instead.
        BrowseTest::SetUp();
        // The demo company brings its own company row and depot.
        admin().exec("delete from perusahaan");
        admin().exec("delete from daftar_depo");
        db::Migrator(admin()).applyDivision("KLV", {}, true);
        admin().exec("reset role");
        // The queries below name their tables without a schema, so klv has to come first in the
        // search path.
        admin().exec("set search_path to klv, public");
    }

    // Returns the first column of every row. No rows give an empty list, on which value(0) yields
    // an empty string instead of failing.
    QStringList list(const QString &sql) {
        const db::Result r = admin().exec(sql);
        QStringList out;
        for (int i = 0; i < r.rows(); ++i)
            out << r.text(i, 0);
        return out;
    }
};

TEST_F(WipFloorTest, DemoIssueTravelsFromCuttingToTheFinishedGoodsLoading) {
    const QString bom = list("select no_reg_d::text from bom_d where style = 'KYF-OX-01'").value(0);
    ASSERT_FALSE(bom.isEmpty());
    // Picks an approved issue none of whose lines is already referenced by a cutting receipt,
    // since an issue can be taken only once. If there is none, the number stays empty, no lines
    // are found and the size check below stops the test.
    const QString issue = list("select no_bukti from pindah_lokasi p where kd_form = '160' and ispost = '1'"
                               " and not exists (select 1 from pindah_lokasi_d d join wip_cutting_d r"
                               " on r.no_reg_d_reff = d.no_reg_d where d.no_reg_os = p.no_reg_os)").value(0);
    const QStringList issued = list("select d.kd_item from pindah_lokasi_d d join pindah_lokasi h"
                                    " on h.no_reg_os = d.no_reg_os where h.no_bukti = '" + issue +
                                    "' order by d.no_reg_d");
    const QStringList cut = list("select kd_item from daftar_item_wip where jenis_wip = 'CUTTING' and ispost = '1'");
    // Item codes start with the BOM number padded on the left to six digits: BOM 12 gives 000012,
    // and its first size is 00001203. The cut work itself goes under the unpadded number.
    const QString prefix = QString("%1").arg(bom, 6, QChar('0'));
    const QStringList sizes = {prefix + "03", prefix + "04", prefix + "05"};
    // Only the first size is entered at the sewing and finishing results, so only that one can
    // appear in the loadings and receipts after them.
    const QStringList size = {sizes.first()};
    ASSERT_EQ(issued.size(), 2);
    ASSERT_EQ(cut.size(), 1);

    // A row with a source must stand below the row whose code it names: 203 before 212, 216 before
    // 218, 221 before 225. The 160 of the first row is put into the map beforehand.
    const struct Step {
        QString menuItem, code;
        QString source;         // the code whose number this stage imports
        QStringList boms = {};  // the BOM lines the header offers (the first is picked)
        QStringList items = {}; // the lines imported, or what the item lookup offers (the first is picked)
        bool partner = false;
    } steps[] = {
        {"erimaBahanBaku1", "197", "160", {}, issued},
        {"HasilCuttingin1", "202", {}, {bom}, cut},
        {"LoadingHasilCutting1", "203", {}, {}, {bom}},
        {"erimaHasilCuttingIN1", "212", "203", {}, {bom}},
        {"Hasil1", "214", {}, {bom}, sizes},
        {"LoadingHasilSewingOUT1", "216", {}, {}, size},
        {"erimaHasilSewingIN1", "218", "216", {}, size},
        {"PengirimanIN1", "221", {}, {}, size, true},
        {"PenerimaanIN1", "225", "221", {}, size},
        {"erimaHasilFinishing11", "230", {}, {bom}, sizes},
        {"LoadingBarangJadiOUT1", "235", {}, {}, size},
    };
    std::map<QString, QString> numbers{{"160", issue}};
    for (const Step &s : steps) {
        SCOPED_TRACE(s.code.toStdString());
        auto *f = open<TWipFrm>(s.menuItem, All);
        ASSERT_NE(f, nullptr);
        dialogs->shown.clear();
        f->PageControl1->setCurrentWidget(f->tsInput);
        f->dbNavigator->click(ui::DBNavigator::Insert);
        QStringList offered;
        if (!s.source.isEmpty()) {
            ui::DBEdit *box = f->lineImport->dbeSource;
            box->setFocus();
            QTest::keyClicks(box, numbers[s.source]);
            QTest::keyClick(box, Qt::Key_Return);
            f->lineImport->BitBtn2->click();
            // Compares the whole list in grid order, so a missing, extra or reordered line fails.
            EXPECT_EQ(lineColumn(f, "KD_ITEM"), s.items);
        } else {
            // Not every stage has a header quantity, and at() would throw for a missing control.
            if (f->headerControls.count("QTY")) {
                auto *qty = qobject_cast<ui::DBEdit *>(f->headerControls.at("QTY"));
                qty->setFocus();
                QTest::keyClicks(qty, "1200");
                QTest::keyClick(qty, Qt::Key_Return);
            }
            if (!s.boms.isEmpty()) {
                auto *lookup = qobject_cast<ui::DBLookupEdit *>(f->headerControls.at("NO_BOM"));
                EXPECT_TRUE(pick(lookup, "NO_REG_D", s.boms.first(), &offered));
                EXPECT_EQ(offered, s.boms);
            }
            if (s.partner) {
                auto *lookup = qobject_cast<ui::DBLookupEdit *>(f->headerControls.at("ID_PRINSIPAL"));
                EXPECT_TRUE(pick(lookup, "ID_PRINSIPAL", "09", &offered));
                EXPECT_TRUE(offered.contains("08") && offered.contains("09"));
            }
            // The header is saved before its first line is appended.
            f->dbNavigator->click(ui::DBNavigator::Post);
            ASSERT_TRUE(f->qBDetail->append());
            auto *lookup = qobject_cast<ui::DBLookupEdit *>(f->dbGridD->customEditor("lcdItem")(f->dbGridD));
            EXPECT_TRUE(pick(lookup, "KD_ITEM", s.items.first(), &offered));
            // The editor was created by this direct call and not by the grid opening a cell, so
            // the test deletes it.
            delete lookup;
            // The order in which the lookup lists its items is not under test; the expected sizes
            // are already ascending.
            offered.sort();
            EXPECT_EQ(offered, s.items);
            ASSERT_TRUE(f->qBDetail->setValue("QTY_D", 1200));
            ASSERT_TRUE(f->qBDetail->setValue("KETERANGAN2", "-"));
            ASSERT_TRUE(f->qBDetail->post());
        }
        EXPECT_EQ(dialogs->messages(), QStringList());
        f->wwCheckBox1->click();
        EXPECT_EQ(dialogs->messages(), QStringList());
        // The number is read only after approval, and it must begin with the stage's own code,
        // such as 203/.
        const QString number = f->DBText19->text();
        EXPECT_TRUE(number.startsWith(s.code + "/")) << number.toStdString();
        numbers[s.code] = number;
        if (s.code == "235") {
            // The handover finds the loading by its number.
            f->PageControl1->setCurrentIndex(0);
            // The list is reloaded so that it can hold the document just approved.
            f->qB1->refresh();
            EXPECT_TRUE(f->qB1->locate("NO_BUKTI", number));
            EXPECT_EQ(list("select kd_item from wip_finishing_d d join wip_finishing h on h.no_reg_os = d.no_reg_os"
                           " where h.kd_form = '235' and h.no_bukti = '" + number + "'"),
                      size);
        }
        f->close();
    }
}

} // namespace
} // namespace kalvora::test
