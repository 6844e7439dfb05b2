/*
 * Builds the data a goods receipt starts from and drives the receipt forms over it. SetUp seeds
 * the master data, then makes two purchase orders with order() and an import declaration that
 * refers to the approved one. order() and receipt() write straight to the database and return the
 * new number as text; show() brings such a receipt up in a form, while newReceipt() starts an
 * empty header there. pickIn() and type() act on the form's widgets, and stored() and cell() read
 * back what the database holds and what a grid displays.
 */
#pragma once

// What the goods receipt tests share: suppliers and their materials with purchase prices, an
// approved and an open purchase order, an approved import declaration, customers, posting
// accounts, and receipts shown on the entry page of the form of their kind.
#include "app/templates/BrowseFixture.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/Lookup.h"
#include "purchasing/PembelianBase.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace kalvora::test {

class PembelianTest : public BrowseTest {
protected:
    using Form = purchasing::TPembelianBaseFrm;

    // The order of the steps matters: order() copies from the item rows, the declaration needs the
    // number of the approved order, and the imported items carry the number of the declaration.
    void SetUp() override {
        BrowseTest::SetUp();
        admin().exec("insert into mu (mu, default_kurs) values ('IDR', 1), ('USD', 15000)");
        admin().exec("insert into daftar_prinsipal (id_prinsipal, nama_prinsipal, alamat, kota, telepon) values"
                     " ('12', 'TEKSTIL SEJAHTERA', 'JL. TENUN 7', 'BANDUNG', '022-555'),"
                     " ('13', 'BENANG MAS', 'JL. BENANG 3', 'SOLO', null),"
                     " ('70', 'OSAKA TEXTILE CO', 'CHUO-KU 1-2', 'OSAKA', null)");
        admin().exec("insert into daftar_item_kelompok (kd_kel, id_prinsipal, brand, kelompok) values"
                     " ('11', '12', 'TS', 'KAIN'), ('17', '13', 'CMT', 'LABEL'), ('18', '13', 'CMT', 'HANGTAG'),"
                     " ('30', '13', 'LAIN', 'LAIN')");
        // Item 11000003 is in the same group as the first two but belongs to supplier 13, so
        // filtering by group and filtering by supplier give different lists.
        admin().exec("insert into daftar_item (kd_item, nama_item, kd_kel, id_prinsipal, sat_a, sat_t, sat_d,"
                     " ra, rt, rd, kg_a, kg_t, kg_d, bkp, ppn, aktif) values"
                     " ('11000001', 'KAIN KATUN 40S', '11', '12', 'ROLL', 'PAK', 'MTR', 100, 10, 1, 25, 2.5, 0.25, '1',"
                     " 'EXC', '1'),"
                     " ('11000002', 'KAIN DRILL', '11', '12', null, null, 'MTR', 0, 0, 1, 0, 0, 0.3, '1', 'EXC', '1'),"
                     " ('11000003', 'KAIN LAIN', '11', '13', null, null, 'MTR', 0, 0, 1, 0, 0, 0.3, '1', 'EXC', '1'),"
                     " ('17000002', 'LABEL TENUN', '17', '13', 'BOX', 'PAK', 'PCS', 100, 10, 1, 1, 0.1, 0.01, '1',"
                     " 'EXC', '1'),"
                     " ('18000001', 'HANGTAG KERTAS', '18', '13', null, null, 'PCS', 0, 0, 1, 0, 0, 0, '1', 'EXC', '1'),"
                     " ('30000009', 'ALAT TULIS', '30', '13', null, null, 'PCS', 0, 0, 1, 0, 0, 0, '1', 'EXC', '1')");
        // The validity runs from 2000 to 2100, so it covers both the 2016 documents and the day
        // the tests run. Items 11000003, 18000001 and 30000009 get no price row.
        admin().exec("insert into daftar_hrg_beli (kd_item, kd_th, tgl_berlaku, tgl_akhir, hrg_a, hrg_t, hrg_d)"
                     " values ('11000001', '2016', '2000-01-01', '2100-12-31', 100000, 10000, 1000),"
                     " ('11000002', '2016', '2000-01-01', '2100-12-31', 0, 0, 2000),"
                     " ('17000002', '2016', '2000-01-01', '2100-12-31', 50000, 5000, 500)");
        admin().exec("insert into daftar_perkiraan (kd_perk, nama_perkiraan, lvl, isdetail) values"
                     " ('1151', 'PERSEDIAAN BAHAN BAKU', 4, '1'), ('116', 'PPN MASUKAN', 3, '1'),"
                     " ('211', 'HUTANG DAGANG', 3, '1')");
        // This updates rows that must already exist in config_posting. The where clause lets three
        // codes through, so the else branch can only mean HUTANG_DAGANG.
        admin().exec("update config_posting set kd_perk = case kode when 'PERSEDIAAN' then '1151'"
                     " when 'PPN_MASUKAN' then '116' else '211' end"
                     " where kode in ('PERSEDIAAN', 'PPN_MASUKAN', 'HUTANG_DAGANG')");
        admin().exec("insert into daftar_outlet (id_outlet, nama_outlet, alamat, kota, telepon) values"
                     " ('C01', 'NORDWIND GMBH', 'HAFENSTRASSE 1', 'HAMBURG', '+49-40-1'),"
                     " ('C02', 'SUNRISE LTD', 'ORCHARD ROAD 5', 'SINGAPORE', '+65-2')");
        // The two lines are worth the same: 100 at 1000 and 50 at 2000 are 100000 each.
        approvedPO = order("1", {{"11000001", 100, 1000}, {"11000002", 50, 2000}});
        openPO = order("0", {{"11000001", 30, 1000}});
        // The declaration gets a fixed number instead of a generated one, so the item rows below
        // can name it as a literal.
        admin().exec("insert into pib (no_reg_os, kd_form, tgl, no_po, penjual_id, penjual_nama, penjual_alamat,"
                     " valuta, ndpbm) values (19900001, '274', '2016-03-05', $1, '70', 'OSAKA TEXTILE CO',"
                     " 'CHUO-KU 1-2', 'USD', 15000)",
                     {approvedPO});
        // sub_total is jml times hrg before the rate is applied: 120 times 2 and 80 times 3 both
        // give 240.
        admin().exec("insert into daftar_item (kd_item, nama_item, kd_kel, id_prinsipal, sat_a, sat_d, ra, rt, rd,"
                     " bkp, ppn, no_pib, jml, hrg, kurs, sub_total, isimpor, sub_kelompok) values"
                     " ('12000001', 'POLYESTER 150D', '11', '70', 'PK/ Package', 'MTR', 0, 0, 1, '1', 'EXC',"
                     " 19900001, 120, 2, 15000, 240, '1', 'BENANG'),"
                     " ('12000002', 'VISCOSE RAYON', '11', '70', 'PK/ Package', 'MTR', 0, 0, 1, '1', 'EXC',"
                     " 19900001, 80, 3, 15000, 240, '1', 'KAIN')");
        // The declaration is marked as posted last, once its items are in place.
        admin().exec("update pib set ispost = '1' where no_reg_os = 19900001");
    }

    // A purchase order of supplier 12 with lines (item, quantity D, price D), approved or open.
    QString order(const QString &ispost, const std::vector<std::tuple<QString, int, int>> &lines) {
        const QString po = admin()
                               .exec("insert into po (kd_form, tgl, kd_depo, id_prinsipal, nama_prinsipal, alamat,"
                                     " kota, telepon, ppn, mu, kurs) values ('105', '2016-03-01', '01', '12',"
                                     " 'TEKSTIL SEJAHTERA', 'JL. TENUN 7', 'BANDUNG', '022-555', 'EXC', 'IDR', 1)"
                                     " returning no_reg_os")
                               .text(0, 0);
        // Name, unit, ratio and supplier are copied from the item's own row. A code that is not in
        // daftar_item selects nothing, so it adds no line and raises no error.
        for (const auto &[item, qty, price] : lines)
            admin().exec("insert into po_d (no_reg_os, id_prinsipal, kd_item, keterangan, sat_d, rd, qty_d, hrg_d,"
                         " ppn, bkp, mode_calc, no_bom) select $1::numeric, id_prinsipal, kd_item, nama_item, sat_d, rd,"
                         " $3::numeric, $4::numeric, 'EXC', '1', '1', 4711 from daftar_item where kd_item = $2",
                         {po, item, qty, price});
        // Any value other than 1 leaves the order open and without a document number. The number
        // is fixed, so approved orders made in one test share it.
        if (ispost == "1")
            admin().exec("update po set ispost = '1', no_bukti = '105/1603/00009' where no_reg_os = $1::numeric", {po});
        return po;
    }

    // A receipt of a kind ('' local, 'IMPOR', 'LOKAL3') as the server keeps it, with lines (item,
    // quantity D, price D); approved when asked.
    QString receipt(const QString &jenis, const QVariant &source, const std::vector<std::tuple<QString, int, int>> &lines,
                    bool approved = false, const QString &tgl = "2016-03-10") {
        // An empty kind gives 21 and IMPOR gives 161; every other value, LOKAL3 included, gives
        // 177.
        const QString code = jenis.isEmpty() ? "21" : jenis == "IMPOR" ? "161" : "177";
        // The empty kind is stored as null through nullif, not as an empty string. source is the
        // number of the document the receipt refers to.
        const QString key = admin()
                                .exec("insert into pembelian (kd_form, jenis, tgl, no_reg_os_reff, kd_depo, nama_depo,"
                                      " kd_lokasi, nama_lokasi, opr_insert) values ($1, nullif($2, ''), $3::timestamp,"
                                      " $4::numeric, '01', 'DEPO PUSAT', '5', 'GUDANG BAHAN BAKU', 'YULIA')"
                                      " returning no_reg_os",
                                      {code, jenis, tgl, source})
                                .text(0, 0);
        // The same quantity goes into qty_d and qty_d_order, so the receipt counts as delivered in
        // full: 30 received of 30 ordered. Unlike in order(), ppn and bkp come from the item row.
        for (const auto &[item, qty, price] : lines)
            admin().exec("insert into pembelian_d (no_reg_os, id_prinsipal, kd_item, keterangan, sat_d, rd, qty_d,"
                         " qty_d_order, hrg_d, ppn, bkp, mode_calc, no_serial) select $1::numeric, id_prinsipal,"
                         " kd_item, nama_item, sat_d, rd, $3::numeric, $3::numeric, $4::numeric, ppn, bkp, '1', '4711'"
                         " from daftar_item where kd_item = $2",
                         {key, item, qty, price});
        // Approval is written directly, so nothing the form does on approving runs here. The code
        // is padded to three digits: 21 becomes 021/1603/00077, while 161 and 177 stay as they
        // are.
        if (approved)
            admin().exec("update pembelian set ispost = '1', no_bukti = $2, opr_approve = 'ANDI'"
                         " where no_reg_os = $1::numeric",
                         {key, code.rightJustified(3, '0') + "/1603/00077"});
        return key;
    }

    // Opens the kind's form by its menu item and shows the receipt `key` through "CARI BUKTI".
    Form *show(const QString &menu, const QString &key, const QString &flags = All) {
        // Returns null only when the form does not open. Whether the receipt was found is not
        // reported, so a test that depends on it has to check the form.
        auto *f = open<Form>(menu, flags);
        if (!f) return nullptr;
        f->PageControl1->setCurrentWidget(f->tsInput);
        // The answer is queued before the click, because the prompt is asked while the click is
        // being handled.
        dialogs->inputs.push_back({true, key});
        f->tbFilter->click();
        dialogs->shown.clear();
        return f;
    }

    // A new header on the entry page of the kind's form.
    Form *newReceipt(const QString &menu, const QString &flags = All) {
        auto *f = open<Form>(menu, flags);
        if (!f) return nullptr;
        f->PageControl1->setCurrentWidget(f->tsInput);
        f->dbNavigator->click(ui::DBNavigator::Insert);
        // This also drops messages raised by the Insert itself; a test that wants to see them must
        // click Insert on its own.
        dialogs->shown.clear();
        return f;
    }

    // Opens a lookup of a line-grid cell and picks `pick` (empty: closes it without a choice);
    // `offered` receives the codes the list shows.
    static bool pickIn(app::TTransaksiFrm *f, const QString &control, const QString &field, const QString &pick,
                       QStringList *offered = nullptr) {
        // The factory hands over a new editor, which is deleted below. The cast is not checked, so
        // control must name a column whose editor is a lookup.
        auto *lookup = qobject_cast<ui::DBLookupEdit *>(f->dbGridD->customEditor(control)(f->dbGridD));
        // openList blocks while the dialog is open, so the answer has to be scheduled beforehand.
        // The zero timer fires inside the dialog's event loop. Being a local, it is cancelled on
        // return if no dialog ever let it run.
        QTimer answer;
        answer.setSingleShot(true);
        QObject::connect(&answer, &QTimer::timeout, [pick, offered, field] {
            auto *dialog = qobject_cast<ui::LookupDialog *>(QApplication::activeModalWidget());
            // Without an open lookup dialog nothing is picked and offered keeps its old content.
            if (!dialog) return;
            db::Query *list = dialog->grid()->dataSource();
            QStringList codes;
            for (int r = 0; r < list->rowCount(); ++r) codes << list->value(r, field).toString();
            if (offered) *offered = codes;
            // A code missing from the list closes the dialog like an empty pick does, so the test
            // gets an answer instead of waiting on an open dialog.
            if (pick.isEmpty() || !codes.contains(pick)) {
                dialog->reject();
                return;
            }
            // codes has one entry per row in list order, so an index in it is also the row number.
            // With duplicate codes the first row is taken.
            list->setCurrentRow(int(codes.indexOf(pick)));
            dialog->accept();
        });
        answer.start(0);
        // The result is stored first because the editor must be deleted before returning.
        const bool picked = lookup->openList();
        delete lookup;
        return picked;
    }

    // Only the key is bound; column is joined into the SQL text and must be a column name or
    // expression of pembelian. The cast to text lets one helper read any type of column.
    QString stored(const QString &key, const QString &column) {
        return admin().exec("select " + column + "::text from pembelian where no_reg_os = $1::numeric", {key}).text(0, 0);
    }

    // Types into an edit as a user does, and leaves it with Enter.
    static void type(QLineEdit *edit, const QString &text) {
        // The old text is selected and removed with a key press, so an empty text leaves the edit
        // blank before Enter.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        if (!text.isEmpty()) QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // Returns the text the grid displays, which can be formatted differently from the stored
    // value.
    static QString cell(ui::DBGrid *grid, int row, const QString &field) {
        return grid->model()->index(row, grid->columnOf(field)).data().toString();
    }

    // Order numbers kept as text by SetUp; either can be passed to receipt() as its source.
    QString approvedPO, openPO;
};

} // namespace kalvora::test
