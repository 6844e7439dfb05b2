/*
 * Fills the database with purchasing master data and drives the order form over it. openOrder
 * inserts an order header directly, keeps its number in key and hands over to showOrder, which
 * finds it in the form's list and turns to the entry page. addLine then works through the form's
 * detail dataset, while stored and cell read results back from the database and from a grid. The
 * order number in key is shared state: showOrder and stored use whatever order it names, so it
 * must be set before either is called.
 */
#pragma once

// What the purchase order tests share: suppliers, their materials, an order shown on the entry
// page and lines typed as the grid hands them over.
#include "app/templates/BrowseFixture.h"
#include "platform/db/Decimal.h"
#include "platform/ui/DBEditors.h"
#include "purchasing/POFrm.h"

namespace kalvora::test {

class POTest : public BrowseTest {
protected:
    using TPOFrm = purchasing::TPOFrm;

    void SetUp() override {
        BrowseTest::SetUp();
        admin().exec("insert into mu (mu, default_kurs) values ('IDR', 1), ('USD', 15650), ('EUR', 17000)");
        // Code 120 begins with code 12, so a search by prefix finds both suppliers while an exact
        // one finds a single row.
        admin().exec("insert into daftar_prinsipal (id_prinsipal, nama_prinsipal, alamat, kota, kodepos, propinsi,"
                     " telepon, kredit_limit, max_faktur, top) values"
                     " ('00', 'UMUM', null, null, null, null, null, 0, 0, 0),"
                     " ('12', 'TEKSTIL SEJAHTERA', $1, 'BANDUNG', '40111', 'JAWA BARAT', '022-555', 50000000, 5, 30),"
                     " ('13', 'BENANG MAS', 'JL. BENANG 3', 'SOLO', '57111', 'JAWA TENGAH', null, 0, 0, 14),"
                     " ('50', 'AKSESORIS BERSAMA', 'JL. KANCING 5', 'JAKARTA', null, null, null, 0, 0, 0),"
                     " ('120', 'TEKSTIL KEDUA', 'JL. KAIN 9', 'CIMAHI', null, null, null, 0, 0, 7)",
                     {LongStreet});
        admin().exec("insert into daftar_item_kelompok (kd_kel, id_prinsipal, brand, kelompok) values"
                     " ('11', '12', 'TS', 'KAIN'), ('12', '00', 'UMUM', 'BENANG'), ('40', '12', 'JADI', 'BARANG JADI')");
        // Item 11000001 has all three units: a ROLL is 100 MTR and a PAK is 10. Units an item
        // lacks are null with a factor of 0. The doubled quote is SQL escaping; the stored name is
        // KAIN D'LUXE.
        admin().exec("insert into daftar_item (kd_item, nama_item, kd_kel, id_prinsipal, sat_a, sat_t, sat_d,"
                     " ra, rt, rd, kg_a, kg_t, kg_d, bkp, aktif) values"
                     " ('11000001', 'KAIN KATUN 40S', '11', '12', 'ROLL', 'PAK', 'MTR', 100, 10, 1, 25, 2.5, 0.25, '1', '1'),"
                     " ('11000002', 'KAIN D''LUXE', '11', '12', 'ROLL', null, 'MTR', 50, 0, 1, 10, 0, 0.2, '1', '1'),"
                     " ('12000001', 'BENANG JAHIT', '12', '00', null, null, 'CONE', 0, 0, 1, 0, 0, 0.1, '0', '1'),"
                     " ('12000002', 'KANCING 14MM', '12', '50', null, null, 'GROSS', 0, 0, 1, 0, 0, 0, '1', '1'),"
                     " ('13000001', 'BENANG WOL', '12', '13', null, null, 'KG', 0, 0, 1, 0, 0, 1, '1', '1'),"
                     " ('40000001', 'KEMEJA JADI', '40', '12', null, null, 'PCS', 0, 0, 1, 0, 0, 0, '1', '1')");
    }

    // An order of supplier 12 as a user saved it, shown on the entry page.
    TPOFrm *openOrder(const QString &flags = All, const QString &tgl = "2016-03-10", const QString &ppn = "EXC",
                      const QString &mu = "IDR") {
        // kurs is inserted as 1 whatever currency is passed, so a USD order does not take the
        // 15650 from the mu table.
        key = admin()
                  .exec("insert into po (kd_form, tgl, kd_depo, id_prinsipal, nama_prinsipal, alamat, kota, ppn,"
                        " cara_bayar, top, mu, kurs, catatan, keterangan) values ('105', $1::timestamp, '01', '12',"
                        " 'TEKSTIL SEJAHTERA', 'JL. TENUN 7', 'BANDUNG 40111', $2, 'KREDIT', 30, $3, 1, 'OWN LOKAL',"
                        " 'Kirim ke gudang bahan') returning no_reg_os",
                        {tgl, ppn, mu})
                  .text(0, 0);
        return showOrder(flags);
    }

    // Returns null when the form does not open or the order is not in its list, so callers must
    // check the result. Messages shown on the way are dropped.
    TPOFrm *showOrder(const QString &flags = All) {
        auto *f = open<TPOFrm>("PO1", flags);
        if (!f) return nullptr;
        f->PageControl1->setCurrentIndex(0);
        f->qB1->refresh();
        if (!f->qB1->locate("NO_REG_OS", key)) return nullptr;
        f->PageControl1->setCurrentWidget(f->tsInput);
        dialogs->shown.clear();
        return f;
    }

    // A line typed into the lines as the grid hands it over; true when saved.
    static bool addLine(TPOFrm *f, const QString &code, const QVariantList &qtyAtd, double price,
                        const QVariant &discPsn = {}, const QVariant &bkp = {}) {
        if (!f->qBDetail->append()) return false;
        // The item code goes in first because the prices below multiply by the RA and RT found on
        // the line.
        f->qBDetail->setValue("KD_ITEM", code);
        const char *qty[] = {"QTY_A", "QTY_T", "QTY_D"};
        const char *hrg[] = {"HRG_A", "HRG_T", "HRG_D"};
        for (int i = 0; i < 3; ++i) {
            // Quantities are given in the order A, T, D, and missing ones count as 0: a list
            // holding only 2 means 2, 0, 0.
            f->qBDetail->setValue(qty[i], qtyAtd.value(i, 0));
            // The price is given per D unit. For item 11000001 at 1000, HRG_A is 1000 times 100,
            // HRG_T is 1000 times 10 and HRG_D is 1000.
            f->qBDetail->setValue(hrg[i], i == 2 ? price : price * f->qBDetail->value(i == 0 ? "RA" : "RT").value<db::Decimal>().toDouble());
        }
        // An argument left out is an invalid QVariant, and the line then keeps the value it
        // already has.
        if (discPsn.isValid()) f->qBDetail->setValue("DISC_X_PSN", discPsn);
        if (bkp.isValid()) f->qBDetail->setValue("BKP", bkp);
        // The result is kept so that the footer can be updated before returning, also when the
        // post was refused.
        const bool saved = f->qBDetail->post();
        emit f->dbGridD->updateFooter();
        return saved;
    }

    // The column name is joined into the SQL because a bound parameter cannot stand for a column.
    QString stored(const QString &column) {
        return admin().exec("select " + column + "::text from po where no_reg_os = $1::numeric", {key}).text(0, 0);
    }

    static QString cell(ui::DBGrid *grid, int row, const QString &field) {
        return grid->model()->index(row, grid->columnOf(field)).data().toString();
    }

    static inline const QString LongStreet =
        "JL. RAYA SOEKARNO HATTA NO. 1234 KAWASAN INDUSTRI TEKSTIL TERPADU BLOK C NOMOR 17 RT 005 RW 011"
        " KELURAHAN CIBADUYUT KIDUL KECAMATAN BOJONGLOA KIDUL";
    QString key;
};

} // namespace kalvora::test
