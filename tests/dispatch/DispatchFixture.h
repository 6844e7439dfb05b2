#pragma once

// What the dispatch tests share: posted sales invoices to load, deliver and register, the depot's
// vehicles and drivers, and the entry page driven as a user drives it.
#include "app/templates/BrowseFixture.h"
#include "dispatch/DispatchFrm.h"
#include "platform/db/DisplayFormat.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/Lookup.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace kalvora::test {

class DispatchTest : public BrowseTest {
protected:
    void SetUp() override {
        BrowseTest::SetUp();
        // Posting an invoice books it: its accounts.
        admin().exec("insert into daftar_perkiraan (kd_perk, nama_perkiraan, isdetail) values"
                     " ('1122', 'PIUTANG DAGANG', '1'), ('42', 'PENJUALAN LOKAL', '1'), ('212', 'PPN KELUARAN', '1')");
        admin().exec("update config_posting set kd_perk = case kode when 'PIUTANG_DAGANG' then '1122'"
                     " when 'PENJUALAN_LOKAL' then '42' when 'PPN_KELUARAN' then '212' end"
                     " where kode in ('PIUTANG_DAGANG', 'PENJUALAN_LOKAL', 'PPN_KELUARAN')");
        admin().exec("update daftar_depo set nama_depo = 'DEPO SEMARANG' where kd_depo = '01'");
        admin().exec("insert into daftar_depo (kd_depo, nama_depo) select '02', 'DEPO SOLO'"
                     " where not exists (select 1 from daftar_depo where kd_depo = '02')");
        admin().exec("insert into perusahaan (id, nama_perusahaan, alamat1, kd_depo) values"
                     " (1, 'PT KALVORA GARMEN', 'Jl. Industri 7', '01')"
                     " on conflict (id) do update set nama_perusahaan = excluded.nama_perusahaan,"
                     " alamat1 = excluded.alamat1, kd_depo = excluded.kd_depo");
        admin().exec("insert into daftar_kendaraan (no_polisi, jenis, std_kg, std_m3, kd_depo) values"
                     " ('H 1234 AB', 'TRUK', 1000, 10, '01'), ('H 9 ZZ', 'PICKUP', 0, 0, '01'),"
                     " ('AD 5 X', 'TRUK', 2000, 20, '02')");
        admin().exec("insert into daftar_karyawan_jabatan (kd_jab, nama_jabatan) values ('SPR', 'SOPIR'),"
                     " ('SLS', 'SALESMAN')");
        admin().exec("insert into daftar_karyawan (nik, nama_karyawan, kd_jab, kd_depo) values"
                     " ('D01', 'JOKO', 'SPR', '01'), ('D02', 'BAMBANG', 'SPR', '02'), ('S01', 'ANI', 'SLS', '01')");
        // New documents are dated 16 Dec 2026.
        admin().exec("update config_divisi set tgl_bukti = '2026-12-16'");
    }

    struct Invoice {
        QString tgl, lokasi = "1", slsman = "ANI", outlet = "TOKO MAJU", rute = "R01";
        int qtyA = 2, qtyD = 5;
        bool post = true;
    };

    // A sales invoice of one item line: 1.5 kg a box and 0.001 m3 a piece; returns its key.
    QString invoice(const Invoice &v) {
        const QString key =
            admin()
                .exec("insert into order_sales (kd_form, tgl, kd_depo, kd_lokasi, id_outlet, nama_outlet, kota,"
                      " id_slsman, slsman, nik, nama_karyawan, rute_pengiriman)"
                      " values ('180', $1::timestamp, '01', $2, 'OT' || left(md5($3), 4), $3, 'SEMARANG',"
                      " 'CL-' || $4::text, 'CLUSTER ' || $4::text, 'N' || left($4, 3), $4::text, $5)"
                      " returning no_reg_os",
                      {v.tgl, v.lokasi, v.outlet, v.slsman, v.rute})
                .text(0, 0);
        admin().exec("insert into order_sales_d (no_reg_os, tgl, kd_item, keterangan, sat_a, sat_t, sat_d, ra, rt, rd,"
                     " kg_a, kg_t, kg_d, m3, qty_a, qty_t, qty_d, hrg_a, hrg_d, qty_a_order, bkp, ppn, mode_calc)"
                     " values ($1::numeric, $2::timestamp, 'K01', 'KEMEJA PUTIH', 'BOX', 'LSN', 'PCS', 24, 12, 1,"
                     " 1.5, 0, 0, 0.001, $3::numeric, 0, $4::numeric, 100, 5, $3::numeric, '0', '-', '1')",
                     {key, v.tgl, v.qtyA, v.qtyD});
        if (v.post) admin().exec("update order_sales set ispost = '1' where no_reg_os = $1::numeric", {key});
        return key;
    }

    // A document of a dispatch table listing these invoices, as another clerk left it.
    QString document(const QString &table, const QStringList &invoices, bool post, const QString &key = {}) {
        const QString k = admin()
                              .exec("insert into " + table +
                                        " (no_reg_os, kd_form, tgl, kd_depo, nama_depo) values"
                                        " (cast(nullif($1, '') as numeric), '1', timestamp '2026-12-10', '01',"
                                        " 'DEPO SEMARANG') returning no_reg_os",
                                    {key})
                              .text(0, 0);
        for (const QString &i : invoices)
            admin().exec("insert into " + table + "_d (no_reg_os, no_reg_os_reff) values ($1::numeric, $2::numeric)",
                         {k, i});
        if (post) admin().exec("update " + table + " set ispost = '1' where no_reg_os = $1::numeric", {k});
        return k;
    }

    // Opens the form's entry page on a new header, as a user presses Insert there.
    template <class Form>
    Form *newDocument(const QString &menuItem, const QString &flags = All) {
        auto *f = open<Form>(menuItem, flags);
        if (!f) return nullptr;
        f->PageControl1->setCurrentWidget(f->tsInput);
        f->dbNavigator->click(ui::DBNavigator::Insert);
        return f;
    }

    // Shows the entry page on a stored document, as a user picks its row in the list.
    static void showDocument(app::TEntryBrowseFrm *f, const QString &key) {
        f->PageControl1->setCurrentIndex(0);
        f->qB1->refresh();
        ASSERT_TRUE(f->qB1->locate("NO_REG_OS", key));
        f->PageControl1->setCurrentWidget(f->tsInput);
    }

    static void retype(QLineEdit *e, const QString &text) {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        if (!text.isEmpty()) QTest::keyClicks(e, text);
    }

    // Types into a header box and leaves it with Enter, which stores the text.
    static void enter(ui::DBEdit *e, const QString &text) {
        retype(e, text);
        QTest::keyClick(e, Qt::Key_Return);
    }

    // Types a code into a lookup box and takes the row the lookup dialog finds for it.
    static void pick(ui::DBLookupEdit *e, const QString &text) {
        QTimer::singleShot(0, [e] { e->dialog()->accept(); });
        retype(e, text);
        QTest::keyClick(e, Qt::Key_Return);
    }

    // The invoices the lines grid lists, in key order.
    static QStringList listed(dispatch::TDispatchFrm *f) {
        QStringList keys = column(f->dbGridD, "NO_REG_OS_REFF");
        keys.sort();
        return keys;
    }

    QString stored(const QString &table, const QString &key, const QString &column) {
        return admin()
            .exec("select " + column + "::text from " + table + " where no_reg_os = $1::numeric", {key})
            .text(0, 0);
    }

    // The laid-out pages of the preview the form opened last, with the print stamp masked.
    QString printed(QWidget *f) {
        auto *preview = f->findChild<report::ReportPreview *>();
        if (!preview) return {};
        QString text = preview->pages().toText();
        text.replace(dm->qDateTime.text("VPRINT"), "<VPRINT>");
        delete preview;
        return text;
    }

    QString messages() const { return dialogs->messages().join("|"); }
};

} // namespace kalvora::test
