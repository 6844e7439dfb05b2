// Waste settlement: waste typed by hand out of the waste store into one of the two settlement
// locations, posted with the approval stamps and unposted with a reason; its list keeps to the
// settlements, and its slip carries the key as a barcode with ten lines on the first page.
#include "platform/db/Decimal.h"
#include "platform/report/Barcode.h"
#include "platform/report/ReportElements.h"
#include "platform/ui/Lookup.h"
#include "ppic/PenyelesaianWasteFrm.h"
#include "stock/StockFixture.h"
#include "stock/StockSlip.h"
#include "support/Golden.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace kalvora::test {
namespace {

using ppic::TPenyelesaianWasteFrm;

class PenyelesaianWasteTest : public StockTest {
protected:
    void SetUp() override {
        StockTest::SetUp();
        // 500 buttons handed over into the waste store.
        const QString handover = document("186", "61", "7", "2026-05-02", "-", {{"50002", 500, 0}});
        admin().exec("update pindah_lokasi set ispost = '1' where no_reg_os = $1::numeric", {handover});
    }

    TPenyelesaianWasteFrm *openForm(const QString &flags = All) {
        auto *f = open<TPenyelesaianWasteFrm>("PenyelesaianWaste1", flags);
        if (f) dialogs->shown.clear();
        return f;
    }

    QString one(const QString &sql, const QVariantList &params = {}) { return admin().exec(sql, params).text(0, 0); }

    struct Line {
        QString item;
        int qty, price;
    };

    // A document as the server holds it; a key of its own when given, else from the sequence.
    QString document(const QString &kdForm, const QString &source, const QString &destination, const QString &date,
                     const QString &reff, const QList<Line> &lines, const QString &key = {}) {
        const QString k =
            admin()
                .exec("insert into pindah_lokasi (no_reg_os, kd_form, tgl, no_reff, kd_lokasi, nama_lokasi, kd_lokasi2,"
                      " nama_lokasi2, kd_depo, nama_depo, keterangan)"
                      " select coalesce(nullif($1::text, '')::numeric, nextval('seq_pindah_lokasi')), $2, $3::timestamp,"
                      " $4, $5::varchar, a.nama_lokasi, $6::varchar, b.nama_lokasi, '01', 'DEPO PUSAT', 'SISA POTONG'"
                      " from vdaftar_lokasi a, vdaftar_lokasi b where a.kd_lokasi = $5::varchar and b.kd_lokasi = $6::varchar"
                      " returning no_reg_os",
                      {key, kdForm, date, reff, source, destination})
                .text(0, 0);
        for (const Line &l : lines)
            admin().exec("insert into pindah_lokasi_d (no_reg_d, no_reg_os, kd_item, keterangan, sat_a, sat_t, sat_d,"
                         " ra, rt, rd, kg_a, kg_t, kg_d, qty_d, hrg_d, mode_calc)"
                         " select nextval('no_reg_d'), $1::numeric, kd_item, nama_item, sat_a, sat_t, sat_d, ra, rt, rd,"
                         " kg_a, kg_t, kg_d, $3::numeric, $4::numeric, '0' from daftar_item where kd_item = $2",
                         {k, l.item, QString::number(l.qty), QString::number(l.price)});
        return k;
    }

    // The header as a user makes it: a new row on the navigator, the destination typed and confirmed.
    static void newSettlement(TPenyelesaianWasteFrm *f, const QString &destination) {
        f->PageControl1->setCurrentWidget(f->tsInput);
        ASSERT_TRUE(f->qBMaster->append());
        if (destination.isEmpty()) return;
        f->lcLokasi2->setFocus();
        typeInto(f->lcLokasi2->lineEdit(), destination);
    }

    // A line typed into the grid: the code, then quantity and price.
    static bool typeLine(TPenyelesaianWasteFrm *f, const QString &item, int qty, int price) {
        enterLines(f);
        if (!f->qBDetail->append()) return false;
        f->qBDetail->setValue("KD_ITEM", item);
        f->qBDetail->setValue("QTY_D", qty);
        f->qBDetail->setValue("HRG_D", price);
        return f->qBDetail->post();
    }
};

TEST_F(PenyelesaianWasteTest, NewSettlementLeavesTheWasteStoreForASettlementLocationWithTypedLines) {
    TPenyelesaianWasteFrm *f = openForm();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->PageControl1->count(), 2);
    EXPECT_EQ(f->PageControl1->tabText(0), "&Daftar Penyelesaian Waste");
    EXPECT_EQ(f->PageControl1->tabText(1), "&Penyelesaian Waste");
    newSettlement(f, "");
    EXPECT_EQ(QStringList({f->qBMaster->text("KD_FORM"), f->qBMaster->text("KD_LOKASI"),
                           f->qBMaster->text("NAMA_LOKASI"), f->qBMaster->text("KD_LOKASI2"),
                           f->qBMaster->text("NO_REFF")}),
              QStringList({"269", "7", "GUDANG WASTE", "", "-"}));
    EXPECT_FALSE(f->lcLokasi->isEnabled());
    EXPECT_TRUE(f->lcLokasi2->isEnabled());
    // Only the two settlement locations are offered.
    db::Query *offered = f->lcLokasi2->lookupQuery();
    ASSERT_NE(offered, nullptr);
    QStringList codes;
    for (int r = 0; r < offered->rowCount(); ++r) codes << offered->text(r, offered->fieldIndex("KD_LOKASI"));
    EXPECT_EQ(codes, QStringList({"71", "72"}));

    // The waste store as its own destination is refused on saving.
    f->qBMaster->setValue("KD_LOKASI2", "7");
    EXPECT_FALSE(f->qBMaster->post());
    EXPECT_EQ(dialogs->messages(), QStringList({"LOKASI tidak boleh sama !"}));
    typeInto(f->lcLokasi2->lineEdit(), "72");
    EXPECT_EQ(f->qBMaster->text("NAMA_LOKASI2"), "WASTE DIMUSNAHKAN");
    typeInto(f->dbeReff, "BC24-0007");
    dialogs->shown.clear();

    // A waste item brings its units but no price; more than its balance is accepted.
    enterLines(f);
    EXPECT_FALSE(f->qBMaster->isEditing());
    const QString key = f->qBMaster->text("NO_REG_OS");
    EXPECT_EQ(stored("pindah_lokasi", "no_reff", key), "BC24-0007");
    ASSERT_TRUE(f->qBDetail->append());
    f->qBDetail->setValue("KD_ITEM", "5000");
    EXPECT_EQ(QStringList({f->qBDetail->text("KD_ITEM"), f->qBDetail->text("KETERANGAN"), f->qBDetail->text("SAT_D"),
                           f->qBDetail->text("HRG_D")}),
              QStringList({"50002", "KANCING KEMEJA", "PCS", ""}));
    f->qBDetail->setValue("QTY_D", 600);
    f->qBDetail->setValue("HRG_D", 25);
    ASSERT_TRUE(f->qBDetail->post());
    // 600 pieces are 4 boxes and 2 dozen, all at 25 a piece.
    EXPECT_EQ(QStringList({f->qBDetail->text("QTY_A"), f->qBDetail->text("QTY_T"), f->qBDetail->text("QTY_D"),
                           f->qBDetail->text("MODE_CALC")}),
              QStringList({"4", "2", "0", "0"}));
    EXPECT_EQ(f->qBDetail->value("SUB_TOTAL").value<db::Decimal>(), db::Decimal(15000));
    // An item that is not waste keeps its typed code without data, and nothing is said.
    ASSERT_TRUE(typeLine(f, "50001", 2, 10));
    EXPECT_EQ(f->qBDetail->text("KD_ITEM"), "50001");
    EXPECT_EQ(f->qBDetail->text("KETERANGAN"), "");
    EXPECT_EQ(dialogs->messages(), QStringList());
    f->tbRefresh->click();
    EXPECT_EQ(f->qBMaster->value("SUB_TOTAL").value<db::Decimal>(), db::Decimal(15020));
}

TEST_F(PenyelesaianWasteTest, PostingStampsAndMovesTheWasteUnpostingTakesAReason) {
    TPenyelesaianWasteFrm *f = openForm();
    ASSERT_NE(f, nullptr);
    newSettlement(f, "71");
    ASSERT_TRUE(f->qBMaster->post());
    const QString key = f->qBMaster->text("NO_REG_OS");

    f->wwCheckBox1->click();
    EXPECT_EQ(dialogs->messages(), QStringList({"Data DETAIL ITEM BARANG kosong, tidak perlu di-POSTING !"}));
    EXPECT_FALSE(f->wwCheckBox1->isChecked());
    EXPECT_EQ(stored("pindah_lokasi", "tgl_approve", key), "");
    if (f->qBMaster->isEditing()) f->qBMaster->cancel();

    ASSERT_TRUE(typeLine(f, "50002", 120, 25));
    const QString before = one("select localtimestamp(0)::text");
    dialogs->shown.clear();
    f->wwCheckBox1->click();
    EXPECT_EQ(dialogs->messages(), QStringList());
    EXPECT_EQ(stored("pindah_lokasi", "ispost", key), "1");
    // Stamped with the server clock when posted, by the poster.
    EXPECT_EQ(one("select count(*) from pindah_lokasi where no_reg_os = $1::numeric and tgl_approve >= $2::timestamp"
                  " and opr_approve = upper($3)",
                  {key, before, dm->qDateTime.text("VUSER")}),
              "1");
    const QStringList moved = {"7 -120 71 PINDAH 269", "71 120 7 PINDAH 269"};
    EXPECT_EQ(ledger("pindah_lokasi", key), moved);

    // Unposting asks a reason: cancelled changes nothing; given, the waste goes back.
    dialogs->shown.clear();
    f->posting->Label34Click();
    EXPECT_EQ(ledger("pindah_lokasi", key), moved);
    dialogs->inputs.push_back({true, "SALAH LOKASI"});
    f->posting->Label34Click();
    EXPECT_EQ(stored("pindah_lokasi", "ispost", key), "0");
    EXPECT_EQ(ledger("pindah_lokasi", key), QStringList());
    EXPECT_EQ(one("select count(*) from log_aktifitas where kunci = $1 and aktifitas = 'UNPOST PenyelesaianWasteFrm'"
                  " and catatan = 'SALAH LOKASI'",
                  {key}),
              "1");
}

TEST_F(PenyelesaianWasteTest, ListFootersAndListPrintKeepToTheSettlements) {
    const QString a = document("269", "7", "71", "2026-05-10", "BC-1", {{"50002", 10, 100}});
    const QString b = document("269", "7", "72", "2026-05-20", "BC-2", {{"50002", 20, 100}});
    const QString c = document("269", "7", "71", "2026-06-15", "BC-3", {{"50002", 30, 100}});
    // A settlement to another place, and a plain transfer out of the waste store, stay out.
    const QString elsewhere = document("269", "7", "5", "2026-05-12", "BC-2", {{"50002", 40, 100}});
    const QString transfer = document("276", "7", "71", "2026-05-11", "BC-2", {{"50002", 50, 100}});

    TPenyelesaianWasteFrm *f = openForm();
    ASSERT_NE(f, nullptr);
    f->PageControl1->setCurrentIndex(0);
    EXPECT_EQ(column(f->dbGrid1, "NO_REG_OS"), QStringList({a, b, c}));
    EXPECT_EQ(f->pLeft2->text(), "3");
    EXPECT_EQ(f->dbGrid1->footerText("SUB_TOTAL"), "6.000");

    // A period and a search text: the base condition still holds, in the rows and the footers.
    filter(f, [](app::TFilterFrm &d) {
        d.setDateIndex(1);
        d.VTglAwal->setDate(QDate(2026, 5, 1));
        d.vTglAkhir->setDate(QDate(2026, 5, 31));
        d.ECari->setText("BC-2");
    });
    EXPECT_EQ(column(f->dbGrid1, "NO_REG_OS"), QStringList({b}));
    EXPECT_EQ(f->pLeft2->text(), "1");
    EXPECT_EQ(f->dbGrid1->footerText("SUB_TOTAL"), "2.000");

    // The typed order is checked before anything is sent or printed.
    dialogs->shown.clear();
    dialogs->inputs.push_back({true, "TGL; delete from pindah_lokasi"});
    EXPECT_EQ(printed(f), "no preview: Maaf, tidak bisa diurutkan menurut TGL; delete from pindah_lokasi !");
    EXPECT_EQ(one("select count(*) from pindah_lokasi"), "6");
    filter(f, [](app::TFilterFrm &d) {
        d.setDateIndex(0);
        d.ECari->setText("");
    });
    dialogs->inputs.push_back({true, "TGL DESC"});
    const QString list = printed(f);
    EXPECT_LT(list.indexOf(c), list.indexOf(a)) << list.toStdString();
    EXPECT_FALSE(list.contains(elsewhere) || list.contains(transfer)) << list.toStdString();
    expectGolden("ppic", "penyelesaian_waste_list", list);

    // The one stored elsewhere still opens by its number; a transfer does not.
    f->PageControl1->setCurrentWidget(f->tsInput);
    for (const auto &[key, found] : {std::pair{elsewhere, true}, std::pair{transfer, false}}) {
        dialogs->inputs.push_back({true, key});
        f->tbFilter->click();
        EXPECT_EQ(f->qBMaster->currentRow() >= 0, found) << key.toStdString();
    }
}

// Both prints head with the list page's registry row; without it the missing key is named and
// nothing prints.
TEST_F(PenyelesaianWasteTest, AMissingRegistryRowIsNamed) {
    const QString key = document("269", "7", "71", "2026-05-10", "BC-1", {{"50002", 10, 100}});
    admin().exec("delete from daftar_transaksi where nama_form = 'PenyelesaianWasteFrm/ DAFTAR PENYELESAIAN WASTE'");
    TPenyelesaianWasteFrm *f = openForm();
    ASSERT_NE(f, nullptr);
    for (const bool entry : {false, true}) {
        SCOPED_TRACE(entry ? "entry" : "list");
        if (entry) showDocument(f, key);
        else f->PageControl1->setCurrentIndex(0);
        dialogs->shown.clear();
        dialogs->inputs = {{true, "TGL, NO_REG_OS"}};
        EXPECT_EQ(printed(f), "no preview: FORM belum terdaftar !|PenyelesaianWasteFrm/ DAFTAR PENYELESAIAN WASTE");
    }
}

TEST_F(PenyelesaianWasteTest, SlipCarriesTheKeysBarcodeAndTenLinesOnTheFirstPage) {
    QList<Line> eleven;
    for (int i = 1; i <= 11; ++i) eleven << Line{"50002", i, 100};
    const QString ten = document("269", "7", "71", "2026-05-10", "BC-9", eleven, "1620100008");
    const QString other = document("269", "7", "72", "2026-05-11", "BC-10", {{"50002", 5, 100}}, "1620100019");
    const QString wide = document("269", "7", "72", "2026-05-12", "BC-11", {{"50002", 5, 100}}, "16201000010");
    TPenyelesaianWasteFrm *f = openForm();
    ASSERT_NE(f, nullptr);

    const struct {
        QString key;
        int pages;
        double pictureWidth, barsEnd;
        const char *golden;
    } cases[] = {
        // 11 modules a symbol, three more symbols and the stop's 13, from 16 units in.
        {ten, 2, 173, 172, "penyelesaian_waste_slip_11"},
        {other, 1, 173, 172, nullptr},
        {wide, 1, 184, 183, nullptr}, // an eleventh digit widens the picture
    };
    QList<int> symbols;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        showDocument(f, c.key);
        int pages = 0;
        const QString text = printed(f, &pages);
        EXPECT_EQ(pages, c.pages);
        stock::TStockSlip *slip = f->slip;
        EXPECT_EQ(slip->Barcode1.text, c.key);
        EXPECT_EQ(slip->QRImage1->geometry, QRectF(9, 32, c.pictureWidth, 46));
        EXPECT_EQ(slip->Barcode1.bars().last().right(), c.barsEnd);
        EXPECT_EQ(slip->QRImage1->canvas, slip->Barcode1.bars());
        const QList<int> s = slip->Barcode1.pattern().symbols;
        EXPECT_NE(s, symbols);
        symbols = s;
        if (c.golden) {
            // Lines 1 to 10 on the first page, line 11 on top of the second.
            const QString second = text.section("page 2 of 2", 1);
            EXPECT_TRUE(second.contains("\"11\"")) << text.toStdString();
            EXPECT_FALSE(text.section("page 2 of 2", 0, 0).contains("\"11\"")) << text.toStdString();
            expectGolden("ppic", c.golden, text);
        }
    }
}

} // namespace
} // namespace kalvora::test
