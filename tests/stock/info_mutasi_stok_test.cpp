// The stock movement reports driven as a user drives them: the period filter, the row totals and
// footers, the zero-row check box, Refresh by location, the card and raw-material tabs, Goto,
// export and the summary print; the raw-material variants on their fixed statement.
#include "MutasiFixture.h"
#include "platform/ui/Lookup.h"
#include "stock/InfoMutasiStokFrm.h"
#include "support/Golden.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTabWidget>

namespace kalvora::test {
namespace {

using stock::TInfoMutasiStokRevFrm;

class InfoMutasiStokTest : public MutasiTest {
protected:
    // Logs in with the report's rights; the shared location list points at `lokasi` first.
    TInfoMutasiStokRevFrm *openAt(const QString &menuItem, const QString &lokasi) {
        mf.reset();
        dm.reset();
        const QString user = newUser();
        grant(user, {{menuItem, All}});
        start(user);
        db::Query &l = app::DMFrm->qLokasi;
        if (!l.isOpen()) l.open();
        EXPECT_TRUE(l.locate("KD_LOKASI", lokasi));
        return qobject_cast<TInfoMutasiStokRevFrm *>(choose(menuItem));
    }

    void period(TInfoMutasiStokRevFrm *f, const QString &search = {}) {
        filter(f, [search](app::TFilterFrm &d) {
            d.VTglAwal->setDate(QDate(2026, 3, 10));
            d.vTglAkhir->setDate(QDate(2026, 3, 20));
            d.ECari->setText(search);
        });
    }

    QStringList footers(TInfoMutasiStokRevFrm *f) {
        QStringList out;
        for (const char *c : {"AWAL_D", "NILAI_AWAL", "LQTY_MASUK_ALL", "LNILAI_MASUK_ALL", "LQTY_KELUAR_ALL",
                              "LNILAI_KELUAR_ALL", "AKHIR_D", "NILAI_AKHIR"})
            out << f->dbGrid1->footerText(c);
        return out;
    }

    // Rows of a grid as "column|column", hidden rows left out; sorted, where rows of one principal
    // come in no particular order.
    static QStringList sorted(QStringList rows) {
        rows.sort();
        return rows;
    }
    static QStringList shown(ui::DBGrid *grid, const QStringList &fields) {
        QList<QStringList> columns;
        for (const QString &f : fields) columns << column(grid, f);
        QStringList out;
        for (int r = 0; r < columns.value(0).size(); ++r) {
            if (grid->isRowHidden(r)) continue;
            QStringList cells;
            for (const QStringList &c : columns) cells << c.value(r);
            out << cells.join('|');
        }
        return out;
    }
};

TEST_F(InfoMutasiStokTest, FilterWritesThePeriodAndShowsTotalsOfTheShownRows) {
    movements("1");
    auto *f = openAt("InfoMutasiStok1", "1");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->pTop->text(), " INFO MUTASI STOK BARANG JADI");
    EXPECT_EQ(f->PageControl1->tabText(0), "Info &Mutasi Stok");
    EXPECT_FALSE(f->lcLokasi->isEnabled());
    EXPECT_EQ(f->lcLokasi->currentText(), "1");
    EXPECT_TRUE(f->CheckBox1->isChecked());
    EXPECT_FALSE(f->lcPrinsipal->isEnabled());
    // The first show reads the form's own period, today.
    EXPECT_TRUE(f->qB1->isOpen());
    EXPECT_TRUE(f->pTop1->text().startsWith(" PERIODE : ")) << f->pTop1->text().toStdString();

    period(f);
    EXPECT_EQ(f->pTop1->text(), " PERIODE : 10 MAR 2026 s/d 20 MAR 2026");
    EXPECT_EQ(sorted(shown(f->dbGrid1, {"NAMA_PRINSIPAL", "KD_ITEM", "AWAL_D", "LQTY_MASUK_ALL", "LQTY_KELUAR_ALL",
                                        "AKHIR_D", "LNILAI_KELUAR_ALL", "NILAI_AKHIR"})),
              QStringList({"CV SERBA ADA|1702|-|40|15|25|-|12.500", "CV SERBA ADA|9001|30|5|-|35|-|7.000",
                           "PT KAIN JAYA|1001|100|20|30|90|30.000|90.000", "PT KAIN JAYA|1003|-|-|-|-|-|-"}));
    EXPECT_EQ(footers(f), QStringList({"130,00", "106.000,00", "65,00", "41.000,00", "45,00", "30.000,00", "150,00",
                                       "109.500,00"}));
    EXPECT_EQ(admin().exec("select to_char(tgl_awal, 'YYYY-MM-DD') || '..' || to_char(tgl_akhir, 'YYYY-MM-DD')"
                           " from tgl_periode_stok_user")
                  .text(0, 0),
              "2026-03-10..2026-03-20");

    // A search narrows the rows and the footers with them; the text is only ever a value.
    period(f, "KAIN' or '1'='1");
    EXPECT_TRUE(column(f->dbGrid1, "KD_ITEM").isEmpty());
    EXPECT_EQ(footers(f).first(), "-");
    period(f, "KAIN");
    EXPECT_EQ(sorted(column(f->dbGrid1, "KD_ITEM")), QStringList({"1001", "1003"}));
    EXPECT_EQ(footers(f).last(), "90.000,00");

    // Only the principal chosen when "ALL" is cleared.
    period(f);
    f->CheckBox1->click();
    EXPECT_TRUE(f->lcPrinsipal->isEnabled());
    EXPECT_EQ(f->lcPrinsipal->currentText(), "P01");
    period(f);
    EXPECT_EQ(sorted(column(f->dbGrid1, "KD_ITEM")), QStringList({"1001", "1003"}));

    // Calculated columns cannot be sorted; the view's can.
    clickTitle(f->dbGrid1, "LQTY_MASUK_ALL");
    EXPECT_EQ(dialogs->messages(), QStringList({"Maaf, tidak bisa diurutkan menurut LQTY_MASUK_ALL !"}));
    clickTitle(f->dbGrid1, "KD_ITEM");
    clickTitle(f->dbGrid1, "KD_ITEM");
    EXPECT_EQ(column(f->dbGrid1, "KD_ITEM"), QStringList({"1003", "1001"}));
}

TEST_F(InfoMutasiStokTest, ZeroRowsHideWithoutANewReadAndFootersFollowTheTab) {
    movements("1");
    auto *f = openAt("InfoMutasiStok1", "1");
    ASSERT_NE(f, nullptr);
    period(f);
    // A movement posted after the read is not seen: the box only hides rows.
    move("pembelian", "1003", "1", "2026-03-15 00:00:00", 7);
    f->CheckBox3->click();
    EXPECT_EQ(sorted(shown(f->dbGrid1, {"KD_ITEM"})), QStringList({"1001", "1702", "9001"}));
    f->CheckBox3->click();
    EXPECT_EQ(sorted(shown(f->dbGrid1, {"KD_ITEM"})), QStringList({"1001", "1003", "1702", "9001"}));
    f->CheckBox3->click();
    // The footers count the shown rows when the tab is shown again, from any current row.
    f->qB1->setCurrentRow(2);
    f->PageControl1->setCurrentIndex(1);
    f->PageControl1->setCurrentIndex(0);
    EXPECT_EQ(footers(f).last(), "109.500,00");
    EXPECT_EQ(dialogs->messages(), QStringList());
}

TEST_F(InfoMutasiStokTest, RefreshReadsTheViewOfTheLocation) {
    movements("1");
    move("pembelian", "1702", "5", "2026-03-12 00:00:00", 8);
    move("pembelian", "1001", "7", "2026-03-12 00:00:00", 3);
    periodAsAdmin("2026-03-10", "2026-03-20");
    const struct {
        const char *lokasi;
        QStringList items;
        const char *printed;
    } cases[] = {
        {"1", {"1001", "1003", "1702", "9001"}, "GUDANG BARANG JADI"},
        {"5", {"1702"}, "GUDANG BAHAN BAKU"},
        {"7", {"1001"}, "GUDANG WASTE"},
        // Without a view of its own the statement last read stays, and so does its location.
        {"63", {"1001", "1003", "1702", "9001"}, "GUDANG BARANG JADI"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lokasi);
        auto *f = openAt("InfoMutasiStok1", c.lokasi);
        ASSERT_NE(f, nullptr);
        // The period of this user: written by a first filter, read by every Refresh.
        period(f);
        f->tbRefresh->click();
        EXPECT_EQ(sorted(column(f->dbGrid1, "KD_ITEM")), c.items);
        EXPECT_EQ(f->lokasiRead(), c.lokasi == QString("63") ? "1" : c.lokasi);
        // A filter after it adds one where clause to the view's statement.
        period(f, "1");
        EXPECT_EQ(dialogs->messages(), QStringList());
        closeForm(f);
    }
}

TEST_F(InfoMutasiStokTest, CardAndRawMaterialTabsFollowTheCurrentItem) {
    movements("1");
    admin().exec("insert into daftar_item (kd_item, nama_item, kd_kel, sat_d, ra, rt, rd) values"
                 " ('10000101', 'KEMEJA S', '40', 'PCS', 0, 0, 1)");
    admin().exec("insert into pindah_lokasi (no_reg_os, kd_form, tgl, kd_lokasi, kd_lokasi2, kd_depo, no_bom)"
                 " values (1620100002, '160', timestamp '2026-03-11', '5', '61', '01', 100001)");
    admin().exec("insert into pindah_lokasi_d (no_reg_d, no_reg_os, kd_item, keterangan, sat_d, qty_d, mode_calc)"
                 " values (nextval('no_reg_d'), 1620100002, '1001', 'KAIN DRILL', 'MTR', 12, '0')");
    admin().exec("update pindah_lokasi set ispost = '1' where no_reg_os = 1620100002");
    move("pembelian", "10000101", "1", "2026-03-12 00:00:00", 4);
    auto *f = openAt("InfoMutasiStok1", "1");
    ASSERT_NE(f, nullptr);
    period(f);
    ASSERT_TRUE(f->qB1->locate("KD_ITEM", "1001"));
    f->PageControl1->setCurrentIndex(1);
    EXPECT_EQ(f->pTop2->text(), " PERIODE : 10 MAR 2026 s/d 20 MAR 2026");
    EXPECT_EQ(f->pInfo2->text(),
              "Nama Barang : KAIN DRILL    Kode : 1001    Satuan : MTR    Saldo Awal : 100    Saldo Akhir : 90");
    EXPECT_EQ(shown(f->dbGrid2, {"JNS_TRANSAKSI", "QTY_D", "QTY2_D", "NAMA_LOKASI2"}),
              QStringList({"ORDER_SALES|-|30|", "PINDAH_LOKASI|20|-|WIP CUTTING"}));
    // Goto on the card searches its first column, whichever tab searched before.
    const QString first = column(f->dbGrid2, "NO_REG_KSS").value(1);
    dialogs->inputs.push_back({true, first});
    f->tbFilter2->click();
    EXPECT_EQ(f->qB2->currentRow(), 1);
    EXPECT_EQ(dialogs->shown.back().caption, "Cari NO_REG_KSS");

    f->PageControl1->setCurrentIndex(0);
    ASSERT_TRUE(f->qB1->locate("KD_ITEM", "1001"));
    dialogs->inputs.push_back({true, "CV SERBA ADA"});
    f->tbFilter2->click();
    EXPECT_EQ(f->qB1->text("NAMA_PRINSIPAL"), "CV SERBA ADA");
    EXPECT_EQ(dialogs->shown.back().caption, "Cari NAMA_PRINSIPAL");
    dialogs->inputs.push_back({true, "CV"});
    f->tbFilter2->click();
    EXPECT_EQ(dialogs->messages(), QStringList({"Data tidak ditemukan !"}));

    ASSERT_TRUE(f->qB1->locate("KD_ITEM", "10000101")) << column(f->dbGrid1, "KD_ITEM").join(",").toStdString();
    f->PageControl1->setCurrentIndex(2);
    EXPECT_EQ(shown(f->wwDBGrid1, {"NO_REG_BUKTI", "KD_ITEM_BAHAN", "QTY_X", "NILAI"}),
              QStringList({"1620100002|1001|12|12.000"}));
    // Export and print belong to the movement tab.
    dialogs->shown.clear();
    f->tbExport->click();
    f->tbPrint->click();
    EXPECT_TRUE(dialogs->shown.empty());
}

TEST_F(InfoMutasiStokTest, ExportRefusesAnEmptyListAndPrintsTheSummary) {
    movements("1");
    auto *f = openAt("InfoMutasiStok1", "1");
    ASSERT_NE(f, nullptr);
    // A search that matches no item: nothing to export, nothing to print.
    period(f, "TIDAK ADA");
    dialogs->shown.clear();
    f->tbExport->click();
    f->tbPrint->click();
    EXPECT_EQ(dialogs->messages(), QStringList({"Tabel kosong !", "Maaf, tidak ada data untuk dicetak !"}));
    EXPECT_EQ(footers(f).first(), "-");

    period(f);
    dialogs->shown.clear();
    expectGolden("stock", "info_mutasi_stok_swc", printed(f));

    admin().exec("delete from daftar_transaksi where nama_form = 'InfoMutasiStokRevFrm/ INFO MUTASI STOK'");
    dialogs->shown.clear();
    f->tbPrint->click();
    EXPECT_EQ(dialogs->messages(), QStringList({"FORM belum terdaftar !"}));
}

TEST_F(InfoMutasiStokTest, RawMaterialReportsReadTheirItemsAtTheRawMaterialStore) {
    movements("5");
    move("pembelian", "1001", "1", "2026-03-12 00:00:00", 500);
    const struct {
        const char *menu;
        QStringList items;
        const char *cardItem;
        int cardLines;
    } cases[] = {
        {"InfoMutasiStokBB1", {"1001", "1003", "1702"}, "1702", 2},
        {"InfoMutasiStokNonBahanBaku1", {"9001"}, "9001", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.menu);
        // The shared location list points elsewhere: these reports stay at the raw-material store.
        auto *f = openAt(c.menu, "1");
        ASSERT_NE(f, nullptr);
        EXPECT_FALSE(f->lcLokasi->isVisibleTo(f));
        EXPECT_FALSE(f->CheckBox1->isVisibleTo(f));
        EXPECT_EQ(f->dbGrid1->gridColumns().front().title, "NAMA SUPLIER");
        EXPECT_EQ(f->dbGrid1->gridColumns().at(4).group, "K E L O M P O K");
        period(f);
        EXPECT_EQ(sorted(column(f->dbGrid1, "KD_ITEM")), c.items);
        // Whatever is searched, an item outside the report's items never shows.
        period(f, "STAPLER");
        EXPECT_EQ(column(f->dbGrid1, "KD_ITEM").contains("9001"), c.items.contains("9001"));
        period(f);
        f->tbRefresh->click();
        EXPECT_EQ(sorted(column(f->dbGrid1, "KD_ITEM")), c.items);
        ASSERT_TRUE(f->qB1->locate("KD_ITEM", c.cardItem));
        f->PageControl1->setCurrentIndex(1);
        EXPECT_EQ(column(f->dbGrid2, "QTY_D").size(), c.cardLines);
        EXPECT_TRUE(f->pInfo2->text().contains("Rasio")) << f->pInfo2->text().toStdString();
        EXPECT_EQ(dialogs->messages(), QStringList());
        closeForm(f);
    }
}

} // namespace
} // namespace kalvora::test
