#pragma once

// What the collection-list and booking tests share: customers, posted delivery notes with lines,
// posted returns and goods receipts as the other areas' forms leave them, and posted vouchers.
#include "FinanceFixture.h"
#include "app/templates/TransaksiLines.h"
#include "platform/db/DisplayFormat.h"
#include "platform/report/ReportPreview.h"

#include <QApplication>
#include <QTimer>

namespace kalvora::test {

class ReceivablesTest : public FinanceTest {
protected:
    void SetUp() override {
        FinanceTest::SetUp();
        admin().exec("insert into daftar_outlet (id_outlet, nama_outlet, kd_depo, alamat, kota, channel, aktif) values"
                     " ('C1', 'TOKO MAJU', '01', 'JL. PEMUDA 5', 'SEMARANG', 'MT', '1'),"
                     " ('C2', 'TOKO JAYA', '01', 'JL. GAJAH 9', 'KUDUS', 'GT', '1')");
    }

    // Writes rows as the owning area's posting left them: its triggers are not this test's subject.
    void asStored(const std::function<void()> &write) {
        admin().exec("set session_replication_role = replica");
        write();
        admin().exec("set session_replication_role = origin");
    }

    // A posted delivery note of the customer: its value and one line (style, quantity, price).
    QString postedSale(const QString &outlet, const QString &tgl, double nilai, const QString &noBukti = {},
                       double qty = 1, double price = 0) {
        QString key;
        asStored([&] {
            key = admin()
                      .exec("insert into order_sales (no_reg_os, kd_form, tgl, no_bukti, kd_depo, id_outlet, nama_outlet,"
                            " nama_karyawan, channel, nilai_faktur, mu, ispost, tgl_jth_tempo)"
                            " select next_key('seq_penjualan', '2100', $2::timestamp), '180', $2::timestamp, $3, '01', id_outlet, nama_outlet,"
                            " 'ANDI', channel, $4::numeric, 'IDR', '1', $2::timestamp + interval '30 days'"
                            " from daftar_outlet where id_outlet = $1 returning no_reg_os",
                            {outlet, tgl, noBukti.isEmpty() ? QVariant() : QVariant(noBukti), nilai})
                      .text(0, 0);
            admin().exec("insert into order_sales_d (no_reg_os, kd_item, keterangan, no_serial, qty_d_order_org, hrg_d,"
                         " sub_total_gross) values ($1::numeric, 'X01', 'KEMEJA PUTIH', 'ST-01', $2::numeric, $3::numeric,"
                         " $2::numeric * $3::numeric)",
                         {key, qty, price});
        });
        return key;
    }

    QString postedReturn(const QString &outlet, const QString &tgl, double nilai, const QString &noBukti) {
        QString key;
        asStored([&] {
            key = admin()
                      .exec("insert into retur_penjualan (no_reg_os, kd_form, tgl, no_reff, kd_depo, id_outlet, nama_outlet,"
                            " id_slsman, slsman, nilai_tagihan, ispost)"
                            " select next_key('seq_retur_penjualan', '2200', $2::timestamp), '298', $2::timestamp, $3, '01', id_outlet, nama_outlet,"
                            " 'S1', 'CLUSTER UTARA', $4::numeric, '1' from daftar_outlet where id_outlet = $1"
                            " returning no_reg_os",
                            {outlet, tgl, noBukti, nilai})
                      .text(0, 0);
        });
        return key;
    }

    // Takes the customer's row in the picker's list, as a user picks it.
    static void pickRow(ui::DBLookupEdit *edit, const QString &field, const QString &value) {
        QTimer::singleShot(0, [=] {
            auto *dialog = qobject_cast<ui::LookupDialog *>(QApplication::activeModalWidget());
            if (!dialog) return;
            db::Query *list = dialog->grid()->dataSource();
            for (int r = 0; r < list->rowCount(); ++r)
                if (list->value(r, field).toString() == value) list->setCurrentRow(r);
            dialog->accept();
        });
        edit->openList();
    }

    // The laid-out pages of the last preview, the print stamp masked.
    QString printed(QWidget *f) {
        auto *preview = f->findChild<report::ReportPreview *>();
        if (!preview) return {};
        QString text = preview->pages().toText();
        text.replace(dm->qDateTime.text("VPRINT"), "<VPRINT>");
        delete preview;
        return text;
    }
};

} // namespace kalvora::test
