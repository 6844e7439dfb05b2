// Stock correction: the server's count calculation against the stock ledger, the entry page as a
// user drives it (location, serial pick, posting into the ledger, unposting with a reason).
#include "StockFixture.h"
#include "stock/KoreksiStokFrm.h"

#include "platform/ui/DBEditors.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/Lookup.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace kalvora::test {
namespace {

using stock::TKoreksiStokFrm;

class KoreksiStokTest : public StockTest {
protected:
    void SetUp() override {
        StockTest::SetUp();
        // Buttons at 86,400 a box, 7,200 a dozen, 600 a piece.
        admin().exec("insert into daftar_hrg_beli (kd_item, kd_th, tgl_berlaku, tgl_akhir, hrg_a, hrg_t, hrg_d)"
                     " values ('50002', '2026', timestamp '2000-01-01', timestamp '2100-12-31', 86400, 7200, 600)");
        // Buttons at the finished-goods store of this depot: 300 before the count's day, a lot of 20
        // on that day, 1,000 the day after; elsewhere stock that the count never sees.
        admin().exec("insert into kartu_stok_sales (sumber, no_reg_bukti, tgl, kd_depo, kd_lokasi, kd_item,"
                     " no_serial, tgl_exp, ra, rt, rd, qty_x) values"
                     " ('uji', 1, timestamp '2026-05-01', '01', '1', '50002', null, null, 144, 12, 1, 300),"
                     " ('uji', 2, timestamp '2026-05-10 14:00', '01', '1', '50002', 'LOT-A', timestamp '2027-01-31',"
                     " 144, 12, 1, 20),"
                     " ('uji', 3, timestamp '2026-05-11', '01', '1', '50002', null, null, 144, 12, 1, 1000),"
                     " ('uji', 4, timestamp '2026-05-01', '01', '3', '50002', null, null, 144, 12, 1, 50),"
                     " ('uji', 5, timestamp '2026-05-01', '02', '1', '50002', null, null, 144, 12, 1, 7)");
    }

    TKoreksiStokFrm *openForm(const QString &flags = All) {
        auto *f = open<TKoreksiStokFrm>("KoreksiStok1", flags);
        if (f) f->PageControl1->setCurrentWidget(f->tsInput);
        return f;
    }

    static QString levels(db::Dataset *q, const QString &prefix, const QString &suffix = {}) {
        return QStringList({q->text(prefix + "A" + suffix), q->text(prefix + "T" + suffix),
                            q->text(prefix + "D" + suffix)})
            .join(' ');
    }
};

// An item found by its code, in the item list a line picks from and in the stock lists a counted
// line takes its price from, reads its purchase price by the price list's own key, however many
// items the list prices.
TEST_F(KoreksiStokTest, AnItemFoundByCodeReadsOnlyItsOwnPurchasePrice) {
    // The item's own price is written last, so that a search from the start of the list finds it last.
    admin().execScript(R"(
        delete from klv.daftar_hrg_beli;
        insert into klv.daftar_hrg_beli (kd_item, kd_th, tgl_berlaku, tgl_akhir, hrg_a, hrg_t, hrg_d)
            select 'X' || g, '2026', timestamp '2000-01-01', timestamp '2100-12-31', 1, 1, 1
            from generate_series(1, 20000) g;
        insert into klv.daftar_hrg_beli (kd_item, kd_th, tgl_berlaku, tgl_akhir, hrg_a, hrg_t, hrg_d)
            values ('50002', '2026', timestamp '2000-01-01', timestamp '2100-12-31', 86400, 7200, 600);
    )");
    admin().exec("vacuum analyze klv.daftar_hrg_beli");
    auto s = connectAs("demo");
    for (const char *list : {"vstok_item", "vdaftar_item_all"}) {
        SCOPED_TRACE(list);
        const qint64 before = rowsRead("klv.daftar_hrg_beli");
        const db::Result price =
            s->exec(QStringLiteral("select hrg_beli_d from %1 where kd_item = $1").arg(list), {"50002"});
        ASSERT_EQ(price.rows(), 1);
        EXPECT_EQ(price.text(0, 0), "600");
        EXPECT_LE(rowsRead("klv.daftar_hrg_beli", *s) - before, 1);
    }
}

TEST_F(KoreksiStokTest, CountedLinesAgainstTheBookStockOfTheirDay) {
    const QString key = admin()
                            .exec("insert into koreksi_stok (kd_form, tgl, kd_lokasi, kd_depo)"
                                  " values ('294', timestamp '2026-05-10', '1', '01') returning no_reg_os")
                            .text(0, 0);
    const struct {
        const char *serial;
        int a, t, d;
        const char *ppn;
        const char *book, *correction, *qtyX, *subTotal, *net;
    } cases[] = {
        // Book stock 320 = 2 boxes, 2 dozen, 8 pieces (the day's lot in, the next day's goods not).
        {"", 2, 3, 0, "240", "2 2 8", "0 0 4", "4", "2400", "2640"},
        {"", 0, 0, 300, "", "2 2 8", "0 -1 -8", "-20", "-12000", "-12000"},
        {"", 2, 2, 8, "", "2 2 8", "0 0 0", "0", "0", "0"},
        {"", 3, 0, 0, "", "2 2 8", "0 9 4", "112", "67200", "67200"},
        // The lot alone: 20 pieces.
        {"LOT-A", 0, 0, 21, "", "0 1 8", "0 0 1", "1", "600", "600"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4").arg(c.serial).arg(c.a).arg(c.t).arg(c.d).toStdString());
        const db::Result r = admin().exec(
            "insert into koreksi_stok_d (no_reg_d, no_reg_os, tgl, kd_depo, kd_lokasi, kd_item, no_serial,"
            " sat_a, sat_t, sat_d, hrg_a, hrg_t, hrg_d, qty_a_hasil, qty_t_hasil, qty_d_hasil, ppn_rp, mode_calc)"
            " values (nextval('no_reg_d'), $1::numeric, timestamp '2026-05-10', '01', '1', '50002', nullif($2, ''),"
            " 'BOX', 'LSN', 'PCS', 86400, 7200, 600, $3::numeric, $4::numeric, $5::numeric, nullif($6, '')::numeric,"
            " '1') returning concat_ws('|',"
            " concat_ws(' ', qty_a_info, qty_t_info, qty_d_info), concat_ws(' ', qty_a, qty_t, qty_d),"
            " trim_scale(qty_x), trim_scale(sub_total), trim_scale(sub_total_net), trim_scale(hrg_beli_d))",
            {key, c.serial, QString::number(c.a), QString::number(c.t), QString::number(c.d), c.ppn});
        EXPECT_EQ(r.text(0, 0), QStringList({c.book, c.correction, c.qtyX, c.subTotal, c.net, "600"}).join('|'));
    }
    // The header follows its lines.
    EXPECT_EQ(stored("koreksi_stok", "trim_scale(sub_total)", key), "58200");

    // The user sees the correction's labels, and none for a line that lost goods.
    auto *f = open<TKoreksiStokFrm>("KoreksiStok1");
    ASSERT_NE(f, nullptr);
    showDocument(f, key);
    QStringList labels;
    for (int row = 0; row < f->qBDetail->recordCount(); ++row) {
        f->qBDetail->setCurrentRow(row);
        labels << f->qBDetail->text("LABEL_JUMLAH") + "@" + f->qBDetail->text("LABEL_HARGA");
    }
    EXPECT_EQ(labels, QStringList({"4 PCS@600", "@", "@", "9 LSN 4 PCS@7200", "1 PCS@600"}));
}

TEST_F(KoreksiStokTest, NewCountAtTheCurrentLocationPostedIntoTheLedgerAndUnpostedWithAReason) {
    TKoreksiStokFrm *f = openForm();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->PageControl1->tabText(0), "&Daftar Koreksi");
    EXPECT_EQ(f->PageControl1->tabText(4), "Rekap Per Lokasi Asal");
    // The location any form located last is where a new count starts.
    db::Query &lokasi = app::DMFrm->qLokasi;
    if (!lokasi.isOpen()) lokasi.open();
    ASSERT_TRUE(lokasi.locate("KD_LOKASI", "3"));
    ASSERT_TRUE(f->qBMaster->append());
    EXPECT_EQ(f->qBMaster->text("KD_LOKASI"), "3");
    EXPECT_EQ(f->qBMaster->text("NAMA_DEPO"), "DEPO PUSAT");
    f->qBMaster->setValue("KD_LOKASI", "1");
    EXPECT_EQ(f->qBMaster->text("NAMA_LOKASI"), "GUDANG BARANG JADI");
    f->qBMaster->setValue("TGL", QDateTime(QDate(2026, 5, 10), QTime()));

    // Saved without lines, the posting is refused and the box unticked.
    dialogs->shown.clear();
    enterLines(f);
    const QString key = f->qBMaster->text("NO_REG_OS");
    EXPECT_TRUE(key.startsWith("165")) << key.toStdString();
    f->qBMaster->edit();
    f->wwCheckBox1->click();
    EXPECT_EQ(dialogs->messages(), QStringList({"Data DETAIL ITEM BARANG kosong, tidak perlu di-POSTING !"}));
    EXPECT_FALSE(f->wwCheckBox1->isChecked());
    EXPECT_EQ(stored("koreksi_stok", "ispost", key), "0");
    f->qBMaster->cancel();

    // Two counted lines: one short, one over.
    dialogs->shown.clear();
    enterLines(f);
    ASSERT_TRUE(f->qBDetail->append());
    f->qBDetail->setValue("KD_ITEM", "50002");
    EXPECT_EQ(f->qBDetail->text("KETERANGAN"), "KANCING KEMEJA");
    f->qBDetail->setValue("QTY_D_HASIL", 300);
    ASSERT_TRUE(f->qBDetail->post());
    EXPECT_EQ(levels(f->qBDetail, "QTY_", "_INFO"), "2 2 8");
    EXPECT_EQ(levels(f->qBDetail, "QTY_"), "0 -1 -8");
    EXPECT_EQ(f->qBDetail->text("MODE_CALC"), "1");
    ASSERT_TRUE(f->qBDetail->append());
    f->qBDetail->setValue("KD_ITEM", "50001");
    f->qBDetail->setValue("QTY_A_HASIL", 1);
    ASSERT_TRUE(f->qBDetail->post());
    EXPECT_EQ(levels(f->qBDetail, "QTY_"), "1 0 0");
    // The header total in the notation of every amount: whole rupiah, a loss in brackets.
    EXPECT_EQ(f->dbe1->text(), "(12.000)");

    // The clerk moves the count to location 3 and to the next day: the lines go with the header and
    // are set against that location's book stock of that day (50 buttons, no shirts).
    f->lcLokasi->setFocus();
    f->lcLokasi->lineEdit()->selectAll();
    QTest::keyClicks(f->lcLokasi, "3");
    QTest::keyClick(f->lcLokasi, Qt::Key_Return);
    f->VTgl->setFocus();
    f->VTgl->setCurrentSection(QDateTimeEdit::DaySection);
    QTest::keyClick(f->VTgl, Qt::Key_Up);
    f->dbNavigator->click(ui::DBNavigator::Post);
    EXPECT_EQ(dialogs->messages(), QStringList());
    EXPECT_EQ(admin()
                  .exec("select string_agg(distinct kd_lokasi || ' ' || to_char(tgl, 'YYYY-MM-DD'), ',')"
                        " from koreksi_stok_d where no_reg_os = $1::numeric",
                        {key})
                  .text(0, 0),
              "3 2026-05-11");

    // Posting writes one signed correction row per line at the header's location and date, which
    // the movement report counts there.
    f->qBMaster->edit();
    f->wwCheckBox1->click();
    EXPECT_EQ(dialogs->messages(), QStringList());
    EXPECT_EQ(stored("koreksi_stok", "ispost", key), "1");
    EXPECT_EQ(ledger("koreksi_stok", key), QStringList({"3 50 - KOREKSI 294", "3 250 - KOREKSI 294"}));
    EXPECT_EQ(admin()
                  .exec("select string_agg(distinct to_char(tgl, 'YYYY-MM-DD'), ',') from kartu_stok_sales"
                        " where sumber = 'koreksi_stok' and no_reg_bukti = $1::numeric",
                        {key})
                  .text(0, 0),
              "2026-05-11");
    admin().exec("update tgl_periode_stok set tgl_awal = timestamp '2026-05-11', tgl_akhir = timestamp '2026-05-11'");
    EXPECT_EQ(admin()
                  .exec("select string_agg(concat_ws(' ', kd_item, trim_scale(koreksi_in), trim_scale(koreksi_out)),"
                        " ',' order by kd_item) from vkartu_stok_mutasi_qty where kd_lokasi = '3'")
                  .text(0, 0),
              "50001 50 0,50002 250 0");

    // Unposting asks the reason; cancelling it leaves the count posted.
    dialogs->inputs.push_back({false, {}});
    f->posting->Label34Click();
    EXPECT_EQ(stored("koreksi_stok", "ispost", key), "1");
    dialogs->inputs.push_back({true, "hitung ulang"});
    f->posting->Label34Click();
    EXPECT_EQ(stored("koreksi_stok", "ispost", key), "0");
    EXPECT_EQ(ledger("koreksi_stok", key), QStringList());
    EXPECT_EQ(admin()
                  .exec("select catatan from log_aktifitas where kunci = $1 and aktifitas = 'UNPOST KoreksiStokFrm'",
                        {key})
                  .text(0, 0),
              "hitung ulang");
}

TEST_F(KoreksiStokTest, SerialPickWithTheItemListNeverOpenedFillsTheLine) {
    TKoreksiStokFrm *f = openForm();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->qBMaster->append());
    f->qBMaster->setValue("KD_LOKASI", "1");
    enterLines(f);
    f->qItem->close(); // as before the item lookup was ever entered
    f->cbNoSeri->click();
    ASSERT_GE(f->dbGridD->columnOf("GARANSI"), 0);
    ASSERT_TRUE(f->qBDetail->append());
    const int serialColumn = f->dbGridD->columnOf("NO_SERIAL");
    f->dbGridD->setCurrentIndex(f->dbGridD->model()->index(f->qBDetail->currentRow(), serialColumn));
    f->dbGridD->QAbstractItemView::edit(f->dbGridD->currentIndex());
    auto *serial = f->dbGridD->findChild<ui::DBLookupEdit *>("lcdNoSeri");
    ASSERT_NE(serial, nullptr);
    auto *serials = f->findChild<db::Query *>("qLookNoSeri");
    ASSERT_NE(serials, nullptr);
    QStringList offered;
    QTimer::singleShot(0, [&] {
        ui::LookupDialog *d = serial->dialog();
        offered = column(d->grid(), "NO_SERIAL");
        serials->locate("NO_SERIAL", "LOT-A");
        d->accept();
    });
    serial->openList();
    // The stock of the counted location, whatever the item; not the other location's.
    EXPECT_TRUE(offered.contains("LOT-A"));
    EXPECT_EQ(offered.size(), 2); // the lot and the goods held without a serial
    EXPECT_EQ(f->qBDetail->text("NO_SERIAL"), "LOT-A");
    EXPECT_EQ(f->qBDetail->text("KD_ITEM"), "50002");
    EXPECT_EQ(f->qBDetail->text("KETERANGAN"), "KANCING KEMEJA");
    EXPECT_EQ(f->qBDetail->text("SAT_A"), "BOX");
    EXPECT_EQ(f->qBDetail->value("TGL_EXP").toDateTime().date(), QDate(2027, 1, 31));
    EXPECT_EQ(f->qBDetail->text("QTY_D"), "1");

    // Switched off again, the grid drops the serial columns.
    f->qBDetail->cancel();
    f->cbNoSeri->click();
    EXPECT_LT(f->dbGridD->columnOf("GARANSI"), 0);
}

} // namespace
} // namespace kalvora::test
