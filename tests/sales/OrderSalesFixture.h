/*
 * Seeds the database for delivery note tests and reads back what a test left there. SetUp() puts
 * in the outlets and the item first, because contract() copies its customer from daftar_outlet and
 * its lines name that item. The key contract() returns can go to note(), which stores it as the
 * note's reference. Both write through admin(), past the form that openForm() opens, and stored()
 * reads a row by the same no_reg_os key.
 */
#pragma once

// The delivery note with what it is written against: a customer, the contract item, posted contracts
// and the registry row and accounts its entry page and posting need.
#include "SalesFixture.h"
#include "app/templates/BrowseFixture.h"
#include "sales/OrderSalesFrm.h"

#include <QFocusEvent>
#include <QTabWidget>

namespace kalvora::test {

class OrderSalesFixture : public BrowseTest {
protected:
    void SetUp() override {
        BrowseTest::SetUp();
        // A row already there gets kd_form 180, the code note() writes, and keeps its other
        // columns.
        admin().exec("insert into daftar_transaksi (nama_form, kd_form, judul_laporan)"
                     " values ('OrderSalesFrm/ SURAT JALAN', '180', 'SURAT JALAN')"
                     " on conflict (nama_form) do update set kd_form = excluded.kd_form");
        addSalesAccounts(admin());
        admin().exec("insert into daftar_lokasi (kd_lokasi, nama_lokasi) values ('1', 'GUDANG BARANG JADI'),"
                     " ('2', 'GUDANG RETUR') on conflict (kd_lokasi) do nothing");
        admin().exec(
            "insert into daftar_outlet (id_outlet, nama_outlet, alamat, kota, channel, kategori, kd_depo,"
            " tipe_harga, top) values ('C0001', 'PT NUSA WARNA', 'Jl. Pemuda 12', 'Semarang', 'MT',"
            " 'EKSPORTIR', '01', 'H04', 45), ('C0005', 'CV RAJA BUSANA', 'Jl. Gajah Mada 3', 'Jakarta',"
            " 'GT', 'DISTRIBUTOR', '01', 'H02', 30)");
        // The weights follow the pack sizes: 0.25 a piece makes 3 for 12 pieces and 12 for 48.
        admin().exec(
            "insert into daftar_item (kd_item, nama_item, kd_kel, sat_a, sat_t, sat_d, ra, rt, rd, kg_a,"
            " kg_t, kg_d, p, l, t, rja, rjt, rjd, bkp) values ('40000000', 'BARANG JADI KONTRAK', '40',"
            " 'KOLI', 'LUSIN', 'PCS', 48, 12, 1, 12, 3, 0.25, 2, 3, 4, '1', '1', '1', '1')");
    }

    // A posted contract of one customer with one style line per (style, colour, quantity, price).
    QString contract(const QString &outlet, const QString &reff, const QString &mu, const QString &kurs,
                     const QString &jenis, const QString &jnsPpn, const QStringList &lines) {
        // The name, address and town differ from those in daftar_outlet, so a test can tell a
        // value taken from the contract from one taken from the customer. An outlet not in
        // daftar_outlet inserts no header.
        const QString key =
            admin()
                .exec("insert into kontrak (kd_form, tgl, kd_depo, kd_lokasi, id_outlet, nama_outlet, alamat,"
                      " kota, id_slsman, jns_ppn, mu, kurs, jenis, no_reff)"
                      " select '179', timestamp '2026-11-02', '01', '1', id_outlet, nama_outlet || ' "
                      "(KONTRAK)',"
                      " 'ALAMAT KONTRAK', 'KOTA KONTRAK', 'S01', $2, $3, cast($4 as numeric), $5, $6"
                      " from daftar_outlet where id_outlet = $1 returning no_reg_os",
                      {outlet, jnsPpn, mu, kurs, jenis, reff})
                .text(0, 0);
        // All four parts must be there: "A1|NAVY|24|50000" stores serial A1, description KEMEJA
        // A1, colour NAVY, 24 pieces at 50000.
        for (const QString &line : lines) {
            const QStringList v = line.split('|'); // style|colour|qty|price
            admin().exec(
                "insert into kontrak_sales_d (no_reg_os, kd_item, keterangan, no_serial, color, sat_d,"
                " ra, rt, rd, qty_d, hrg_d, mode_calc) values (cast($1 as numeric), '40000000',"
                " 'KEMEJA ' || $2, $2, $3, 'PCS', 48, 12, 1, cast($4 as numeric), cast($5 as numeric), '1')",
                {key, v[0], v[1], v[2], v[3]});
        }
        // Posting comes last, once the header and its lines are stored.
        admin().exec("update kontrak set ispost = '1' where no_reg_os = cast($1 as numeric)", {key});
        return key;
    }

    // An open delivery note against a contract (or none), as another client would write it.
    QString note(const QString &contractKey = {}, const QString &bayar = "0") {
        // The customer is C0005 whatever contract is passed, and an empty key is stored as null.
        // No lines are written.
        return admin()
            .exec(
                "insert into order_sales (kd_form, tgl, kd_depo, kd_lokasi, jenis, jns_ppn, mu, kurs, "
                "id_outlet,"
                " tipe_harga, no_reff, bayar) values ('180', timestamp '2026-12-10', '01', '1', 'LOK', 'EXC',"
                " 'IDR', 1, 'C0005', 'H02', $1, cast($2 as numeric)) returning no_reg_os",
                {contractKey.isEmpty() ? QVariant() : QVariant(contractKey), bayar})
            .text(0, 0);
    }

    sales::TOrderSalesFrm *openForm(const QString &flags = All) {
        return open<sales::TOrderSalesFrm>("OrderSales1", flags);
    }

    // Table and column names cannot be bound as parameters, so they are joined into the statement;
    // the key is bound.
    QString stored(const QString &table, const QString &key, const QString &column) {
        return admin()
            .exec("select " + column + "::text from " + table + " where no_reg_os = $1::numeric", {key})
            .text(0, 0);
    }

    QString messages() const { return dialogs->messages().join("|"); }
};

} // namespace kalvora::test
