#pragma once

// What the stock movement tests share: items of two suppliers and two groups with today's purchase
// prices, ledger rows written as the posting writers write them, and the period set as a user sets it.
#include "StockFixture.h"
#include "platform/db/Result.h"
#include "platform/report/PageChecks.h"

namespace kalvora::test {

class MutasiTest : public StockTest {
protected:
    void SetUp() override {
        StockTest::SetUp();
        admin().exec("insert into daftar_prinsipal (id_prinsipal, nama_prinsipal) values"
                     " ('P01', 'PT KAIN JAYA'), ('P02', 'CV SERBA ADA')");
        admin().exec("insert into daftar_item_kelompok (kd_kel, brand, kelompok) values"
                     " ('K1', 'JAYA', 'BAHAN BAKU'), ('K2', 'KENKO', 'PERALATAN KANTOR')");
        // Metres and cones counted singly; staplers in boxes of a dozen.
        admin().exec("insert into daftar_item (kd_item, nama_item, id_prinsipal, kd_kel, sat_a, sat_t, sat_d, ra, rt,"
                     " rd, kg_d, aktif) values"
                     " ('1001', 'KAIN DRILL', 'P01', 'K1', null, null, 'MTR', 0, 0, 1, 0.5, '1'),"
                     " ('1702', 'BENANG JAHIT', 'P02', 'K1', null, null, 'CONE', 0, 0, 1, 0.1, '1'),"
                     " ('1003', 'KAIN LAMA', 'P01', 'K1', null, null, 'MTR', 0, 0, 1, 0.5, '1'),"
                     " ('9001', 'STAPLER', 'P02', 'K2', 'BOX', 'LSN', 'PCS', 12, 1, 1, 0.2, '1')");
        admin().exec("insert into daftar_hrg_beli (kd_item, kd_th, tgl_berlaku, tgl_akhir, hrg_a, hrg_t, hrg_d) values"
                     " ('1001', '2026', timestamp '2000-01-01', timestamp '2099-12-31', 0, 0, 1000),"
                     " ('1702', '2026', timestamp '2000-01-01', timestamp '2099-12-31', 0, 0, 500),"
                     " ('1003', '2026', timestamp '2000-01-01', timestamp '2099-12-31', 0, 0, 700),"
                     " ('9001', '2026', timestamp '2000-01-01', timestamp '2099-12-31', 0, 0, 200)");
    }

    // One ledger row as a writer leaves it: the table that wrote it, signed base quantity; the two
    // rows of one transfer line share their document key.
    void move(const QString &sumber, const QString &item, const QString &lokasi, const QString &tgl, int qty,
              const QString &lokasi2 = {}, int document = 0) {
        static int key = 0;
        if (document == 0) document = ++key + 1000;
        admin().exec("insert into kartu_stok_sales (sumber, no_reg_bukti, kd_form, no_reg_d, tgl, kd_depo, kd_lokasi,"
                     " kd_lokasi2, kd_item, ra, rt, rd, qty_x, jns_transaksi, keterangan)"
                     " select $1::text, $2::numeric, '99', $2::numeric, $3::timestamp, '01', $4::text, nullif($5::text, ''),"
                     " i.kd_item, i.ra, i.rt, i.rd, $6::numeric, upper($1::text), 'GERAK ' || $2::text"
                     " from daftar_item i where i.kd_item = $7",
                     {sumber, QString::number(document), tgl, lokasi, lokasi2, QString::number(qty), item});
    }

    // The period of 10 to 20 March 2026 and its movements at a location: 1001 opens with 100 and
    // moves 20 in and 30 out; 1702 buys 40 on the first day and removes 15; 9001 opens with 30
    // (2 boxes, 6 dozen) and takes 5 back; 1003 came and went before the period.
    void movements(const QString &lokasi) {
        move("pembelian", "1001", lokasi, "2026-03-05 10:00:00", 100);
        move("order_sales", "1001", lokasi, "2026-03-12 08:00:00", -30);
        move("pindah_lokasi", "1001", lokasi, "2026-03-20 23:59:59", 20, "61");
        move("order_sales", "1001", lokasi, "2026-03-21 00:00:00", -999);
        move("pembelian", "1702", lokasi, "2026-03-10 00:00:00", 40);
        move("rmvl_out", "1702", lokasi, "2026-03-15 00:00:00", -15);
        move("koreksi_stok", "9001", lokasi, "2026-03-09 23:59:59", 30);
        move("retur_penjualan", "9001", lokasi, "2026-03-11 00:00:00", 5);
        move("pembelian", "1003", lokasi, "2026-03-01 00:00:00", 5);
        move("order_sales", "1003", lokasi, "2026-03-02 00:00:00", -5);
    }

    // The preview a print button opens, as text with the print stamp masked; the preview is closed.
    QString printed(app::TBrowseFrm *f) {
        f->tbPrint->click();
        auto *preview = f->findChild<report::ReportPreview *>();
        if (!preview) return "no preview: " + dialogs->messages().join("|");
        QString text = preview->pages().toText();
        closePreview(preview);
        return text.replace(dm->qDateTime.text("VPRINT"), "<VPRINT>");
    }

    // What the print button's pages show wrong: texts on texts, struck through or cut.
    QStringList printFaults(app::TBrowseFrm *f) {
        f->tbPrint->click();
        auto *preview = f->findChild<report::ReportPreview *>();
        if (!preview) return {"no preview: " + dialogs->messages().join("|")};
        const report::ReportPages pages = preview->pages();
        closePreview(preview);
        return pages.overlaps() + report::cutTexts(pages);
    }

    void periodAsAdmin(const QString &from, const QString &to) {
        admin().exec("update tgl_periode_stok set tgl_awal = $1::timestamp, tgl_akhir = $2::timestamp", {from, to});
    }

    // Columns of a movement view's rows, "item a/b/c", by item.
    QStringList rows(const QString &view, const QStringList &columns, const QString &where = "true") {
        QStringList parts;
        for (const QString &c : columns) parts << "coalesce((" + c + ")::text, 'null')";
        const db::Result r = admin().exec("select kd_item || ' ' || " + parts.join(" || '/' || ") + " from " + view +
                                          " where " + where + " order by kd_item");
        QStringList out;
        for (int i = 0; i < r.rows(); ++i) out << r.text(i, 0);
        return out;
    }
};

} // namespace kalvora::test
