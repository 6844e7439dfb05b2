/*
 * Writes the invoices, returns and vouchers a sales return test starts from, and drives the return
 * form itself. SetUp() must run first, since invoice() and stored() copy outlets and items from
 * the master rows it inserts. The key from invoice() can go to stored() as the reference of a
 * return, and both keys can go to voucher(), which settles the one with the other. On the form
 * side the order is openForm(), newReturn(), then addLine(); storedValue() and messages() show the
 * outcome.
 */
#pragma once

// The sales return with what it is written against: salesmen, outlets, an item with its price of the
// outlets' price type, one posted invoice of each outlet, and the accounts its posting books to.
#include "SalesFixture.h"
#include "app/templates/BrowseFixture.h"
#include "sales/ReturPenjualanFrm.h"

#include <QFocusEvent>
#include <QTabWidget>

namespace kalvora::test {

class ReturPenjualanFixture : public BrowseTest {
protected:
    // The base SetUp() runs before the first use of admin(), and master rows go in before those
    // that name them: accounts before the posting setup, employees before the salesmen with their
    // nik.
    void SetUp() override {
        BrowseTest::SetUp();
        addSalesAccounts(admin());
        admin().exec("insert into daftar_perkiraan (kd_perk, nama_perkiraan, isdetail) values"
                     " ('43', 'RETUR PENJUALAN', '1'), ('2113', 'CN/DN PENJUALAN', '1')");
        // The where clause lets just two codes through, so the else branch can only mean
        // CNDN_PENJUALAN, which gets 2113. This is an update: a code with no row in config_posting
        // stays without one.
        admin().exec("update config_posting set kd_perk = case kode when 'RETUR_PENJUALAN' then '43'"
                     " else '2113' end where kode in ('RETUR_PENJUALAN', 'CNDN_PENJUALAN')");
        admin().exec("insert into daftar_lokasi (kd_lokasi, nama_lokasi) values ('1', 'GUDANG BARANG JADI'),"
                     " ('2', 'GUDANG RETUR') on conflict (kd_lokasi) do nothing");
        // stored() writes S10, BUDI SANTOSO, C1 and CLUSTER UTARA as literals, so a change to
        // these rows or the salesmen below has to be made there too.
        admin().exec("insert into daftar_karyawan (nik, nama_karyawan, kd_depo) values"
                     " ('S10', 'BUDI SANTOSO', '01'), ('S20', 'RINA WATI', '01')");
        admin().exec("insert into daftar_slsman (id_slsman, slsman, nik, kd_depo, kd_div, inisial) values"
                     " ('C1', 'CLUSTER UTARA', 'S10', '01', 'GAR', 'BUD'),"
                     " ('C2', 'CLUSTER SELATAN', 'S20', '01', 'TEX', 'RIN')");
        // Both outlets use price type H02, so they share the prices below, but they differ in
        // days, credit limit and number of invoices: 45, 5000000 and 3 against 30, 1000000 and 2.
        admin().exec(
            "insert into daftar_outlet (id_outlet, nama_outlet, alamat, kota, telepon, channel, kategori, kd_depo,"
            " tipe_harga, top, kredit_limit, max_faktur) values"
            " ('C0001', 'PT NUSA WARNA', 'Jl. Pemuda 12', 'Semarang', '024-555', 'MT', 'EKSPORTIR', '01', 'H02',"
            " 45, 5000000, 3),"
            " ('C0500', 'CV RAJA BUSANA', 'Jl. Gajah Mada 3', 'Jakarta', '021-777', 'GT', 'DISTRIBUTOR', '01',"
            " 'H02', 30, 1000000, 2)");
        admin().exec("insert into daftar_item (kd_item, nama_item, kd_kel, sat_a, sat_t, sat_d, ra, rt, rd, kg_a,"
                     " kg_t, kg_d, p, l, t, rja, rjt, rjd, bkp, ppn) values"
                     " ('R01', 'KEMEJA POLO NAVY', '40', 'BOX', 'LSN', 'PCS', 48, 12, 1, 12, 3, 0.25, 0.5, 0.4,"
                     " 0.3, '1', '1', '1', '1', 'EXC'),"
                     " ('R0200', 'CELANA CHINO', '40', 'BOX', 'LSN', 'PCS', 48, 12, 1, 12, 3, 0.25, 1, 1, 1,"
                     " '1', '1', '1', '1', 'EXC')");
        admin().exec("insert into daftar_tipe_harga (tipe_harga) values ('H02') on conflict do nothing");
        // Larger units cost exactly their pieces: R01 is 10000 a piece, 120000 for 12 and 480000
        // for 48. The dates span the December 2026 documents written below.
        admin().exec("insert into daftar_hrg_jual (kategori, kd_item, hrg_a, hrg_t, hrg_d, tgl_berlaku, tgl_akhir)"
                     " values ('H02', 'R01', 480000, 120000, 10000, timestamp '2020-01-01', timestamp '2099-12-31'),"
                     " ('H02', 'R0200', 960000, 240000, 20000, timestamp '2020-01-01', timestamp '2099-12-31')");
    }

    // A posted invoice of an outlet with lines (item, pieces, price per piece); `ispost` and `isbatal` as
    // given, priced in `mu` at the rate `kurs`.
    QString invoice(const QString &outlet, const QList<std::tuple<QString, int, int>> &lines,
                    const QString &ispost = "1", const QString &isbatal = "0", const QString &mu = "IDR",
                    int kurs = 1) {
        // The default date of a return is 10 December and vouchers are dated the 12th, so an
        // invoice of the 1st comes before both.
        const QString key =
            admin()
                .exec("insert into order_sales (kd_form, tgl, kd_depo, kd_lokasi, jenis, jns_ppn, mu, kurs, id_outlet,"
                      " nama_outlet, tipe_harga) select '180', timestamp '2026-12-01', '01', '1', 'LOK', 'EXC',"
                      " $2, $3::numeric, id_outlet, nama_outlet, tipe_harga from daftar_outlet where id_outlet = $1"
                      " returning no_reg_os",
                      {outlet, mu, kurs})
                .text(0, 0);
        // Lines are added while the header is still open; the flags are set afterwards, ispost
        // before isbatal. A flag other than "1" is left untouched, so "1" and "1" give an invoice
        // posted and then cancelled. An item code missing from daftar_item adds no line and raises
        // no error.
        for (const auto &[item, qty, price] : lines)
            admin().exec("insert into order_sales_d (no_reg_os, tgl, kd_depo, kd_lokasi, kd_item, keterangan,"
                         " sat_a, sat_t, sat_d, ra, rt, rd, bkp, ppn, qty_d, hrg_d, mode_calc)"
                         " select $1::numeric, timestamp '2026-12-01', '01', '1', kd_item, nama_item, sat_a, sat_t,"
                         " sat_d, ra, rt, rd, bkp, ppn, $3::numeric, $4::numeric, '1' from daftar_item"
                         " where kd_item = $2",
                         {key, item, qty, price});
        // Cancelled after it was posted.
        for (const auto &[column, value] : {std::pair{"ispost", ispost}, {"isbatal", isbatal}})
            if (value == "1")
                admin().exec(QStringLiteral("update order_sales set %1 = '1' where no_reg_os = $1::numeric").arg(column),
                             {key});
        return key;
    }

    // An open return of an outlet, as another client writes it; lines (item, pieces, price per piece).
    QString stored(const QString &outlet, const QList<std::tuple<QString, int, int>> &lines = {},
                   const QString &tgl = "2026-12-10", const QString &reff = {}) {
        // Nothing here posts the return. An empty reff is stored as null, which makes a return
        // without an invoice behind it.
        const QString key =
            admin()
                .exec("insert into retur_penjualan (kd_form, tgl, kd_depo, kd_lokasi, nama_lokasi, jns_retur, id_outlet,"
                      " nama_outlet, alamat, kota, telepon, channel, kategori, nik, nama_karyawan, id_slsman, slsman,"
                      " tipe_harga, no_reg_os_reff)"
                      " select '298', $2::timestamp, '01', '1', 'GUDANG BARANG JADI', 'RETUR JUAL', id_outlet,"
                      " nama_outlet, alamat, kota, telepon, channel, kategori, 'S10',"
                      " 'BUDI SANTOSO', 'C1', 'CLUSTER UTARA', tipe_harga, $3::numeric from daftar_outlet"
                      " where id_outlet = $1 returning no_reg_os",
                      {outlet, tgl, reff.isEmpty() ? QVariant() : QVariant(reff)})
                .text(0, 0);
        // The price is the caller's and is not looked up in daftar_hrg_jual, so a line can differ
        // from the price list. Lines carry the same date as the header.
        for (const auto &[item, qty, price] : lines)
            admin().exec("insert into retur_penjualan_d (no_reg_os, tgl, kd_depo, kd_lokasi, kd_item, keterangan,"
                         " sat_a, sat_t, sat_d, ra, rt, rd, bkp, ppn, qty_d, hrg_d, mode_calc)"
                         " select $1::numeric, $5::timestamp, '01', '1', kd_item, nama_item, sat_a, sat_t, sat_d,"
                         " ra, rt, rd, bkp, ppn, $3::numeric, $4::numeric, '1' from daftar_item where kd_item = $2",
                         {key, item, qty, price, tgl});
        return key;
    }

    sales::TReturPenjualanFrm *openForm(const QString &flags = All) {
        // A null form is recorded as a failure but still returned, so the test goes on after it.
        auto *f = open<sales::TReturPenjualanFrm>("Retur2", flags);
        EXPECT_NE(f, nullptr);
        return f;
    }

    // A new return of an outlet typed on the entry page and saved by entering its lines.
    static void newReturn(sales::TReturPenjualanFrm *f, const QString &outlet) {
        // Values are set on the dataset rather than typed into the controls. A failed ASSERT
        // leaves this helper but not the test that called it. The closing check is the proof of
        // saving: a master record still being inserted would not be in the Browse state.
        f->PageControl1->setCurrentWidget(f->tsInput);
        ASSERT_TRUE(f->qBMaster->append());
        ASSERT_TRUE(f->qBMaster->setValue("ID_OUTLET", outlet));
        ASSERT_TRUE(f->qBMaster->setValue("NIK", "S10"));
        enterLines(f);
        ASSERT_EQ(f->qBMaster->state(), db::Dataset::State::Browse);
    }

    // A line typed in the grid: item code and pieces returned.
    static bool addLine(sales::TReturPenjualanFrm *f, const QString &item, int pieces) {
        // The chain stops at the first step that fails and returns false, so a refused item code
        // or quantity means the line is never posted. Call it after newReturn(), when the master
        // record is saved.
        return f->qBDetail->append() && f->qBDetail->setValue("KD_ITEM", item) &&
               f->qBDetail->setValue("QTY_D", pieces) && f->qBDetail->post();
    }

    // A settlement voucher, booked or not, whose lines pay invoices: (invoice, return or empty, amount).
    // An amount taken from a return is its VOUCHER_LAIN, any other is paid in cash.
    void voucher(bool booked, const QList<std::tuple<QString, QString, int>> &lines) {
        // The header comes first because the lines need its key.
        const QString key = admin()
                                .exec("insert into bukti_bayar (kd_form, tgl, cara_bayar, kd_depo)"
                                      " values ('398', timestamp '2026-12-12', 'VOUCHER RTR', '01') returning no_reg_os")
                                .text(0, 0);
        // The second member picks the column: (invoice, return, 100000) fills voucher_lain and
        // leaves bayar_tunai null, while (invoice, "", 50000) stores a null no_retur and fills
        // bayar_tunai.
        for (const auto &[faktur, retur, amount] : lines)
            admin().exec("insert into pembayaran_d (no_reg_pd, no_reg_os, no_faktur, no_retur, voucher_lain, bayar_tunai)"
                         " values (nextval('no_reg_d'), $1::numeric, $2::numeric, nullif($3, '')::numeric,"
                         " case when $3 <> '' then $4::numeric end, case when $3 = '' then $4::numeric end)",
                         {key, faktur, retur, amount});
        // ispost is set in both cases; booked decides ispost2 alone, so false gives a posted
        // voucher whose payment is not yet booked.
        admin().exec("update bukti_bayar set ispost = '1', ispost2 = $2 where no_reg_os = $1::numeric",
                     {key, booked ? "1" : "0"});
    }

    // Reads one column as text, while stored() in this fixture writes a return. Without an order
    // by, it suits tables with one row for the key.
    QString storedValue(const QString &table, const QString &key, const QString &name) {
        return admin()
            .exec("select " + name + "::text from " + table + " where no_reg_os = $1::numeric", {key})
            .text(0, 0);
    }

    // Joined into one string so a test can compare with a single literal; no messages give an
    // empty string.
    QString messages() const { return dialogs->messages().join("|"); }
};

} // namespace kalvora::test
