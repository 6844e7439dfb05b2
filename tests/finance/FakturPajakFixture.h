#pragma once

// What the VAT invoice tests share: depot 01's serial prefix, the signatory, posted sales documents
// with taxed lines and their returns, invoices as the generation leaves them, and the e-Faktur file
// read back from the export folder.
#include "app/templates/BrowseFixture.h"
#include "finance/FakturFrm.h"
#include "finance/FakturGabFrm.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DBEditors.h"
#include "sales/SalesFixture.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

namespace kalvora::test {

class FakturPajakTest : public BrowseTest {
protected:
    void SetUp() override {
        BrowseTest::SetUp();
        addSalesAccounts(admin());
        admin().exec("insert into daftar_perkiraan (kd_perk, nama_perkiraan, isdetail) values"
                     " ('43', 'RETUR PENJUALAN', '1'), ('2113', 'CN/DN PENJUALAN', '1')");
        admin().exec("update config_posting set kd_perk = case kode when 'RETUR_PENJUALAN' then '43'"
                     " else '2113' end where kode in ('RETUR_PENJUALAN', 'CNDN_PENJUALAN')");
        admin().exec("update config_posting set teks = case kode when 'PENANDATANGAN_PPN' then 'SRI LESTARI'"
                     " else 'DIREKTUR' end where kode in ('PENANDATANGAN_PPN', 'JABATAN_PPN')");
        admin().exec("update daftar_depo set cp = '010.000-16.' where kd_depo = '01'");
        admin().exec("insert into daftar_outlet (id_outlet, nama_outlet, alamat, kota, kd_depo, npwp) values"
                     " ('C0001', 'PT NUSA WARNA', 'Jl. Pemuda 12', 'Semarang', '01', '01.234.567.8-901.000'),"
                     " ('C0002', 'TOKO SARI', 'Jl. Pasar 3', 'Solo', '01', null)");
        // Settings of this test alone: tests run side by side.
        ASSERT_TRUE(folder.isValid() && settingsFolder.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
        QSettings("Kalvora", "Kalvora").setValue("ExportFolder", folder.path());
    }

    // A posted sales document of one outlet, dated `tgl`, with one taxed line per (item, pieces,
    // gross, tax base).
    QString sale(const QString &outlet, const QString &tgl, const QList<std::tuple<QString, int, int, int>> &lines) {
        const QString key = admin()
                                .exec("insert into order_sales (kd_form, tgl, kd_depo, kd_lokasi, id_outlet, nama_outlet,"
                                      " alamat, kota, no_bukti) select '180', $2::timestamp, '01', '1', id_outlet,"
                                      " nama_outlet, alamat, kota, 'SJ-' || id_outlet from daftar_outlet"
                                      " where id_outlet = $1 returning no_reg_os",
                                      {outlet, tgl})
                                .text(0, 0);
        addLines("order_sales_d", key, tgl, lines);
        admin().exec("update order_sales set ispost = '1' where no_reg_os = $1::numeric", {key});
        return key;
    }

    // A posted return of a sales document with the same kind of lines.
    QString salesReturn(const QString &sale, const QString &tgl, const QList<std::tuple<QString, int, int, int>> &lines) {
        const QString key = admin()
                                .exec("insert into retur_penjualan (kd_form, tgl, kd_depo, kd_lokasi, jns_retur, id_outlet,"
                                      " nama_outlet, no_reg_os_reff) select '298', $2::timestamp, '01', '1', 'RETUR JUAL',"
                                      " id_outlet, nama_outlet, no_reg_os from order_sales where no_reg_os = $1::numeric"
                                      " returning no_reg_os",
                                      {sale, tgl})
                                .text(0, 0);
        addLines("retur_penjualan_d", key, tgl, lines);
        admin().exec("update retur_penjualan set ispost = '1' where no_reg_os = $1::numeric", {key});
        return key;
    }

    // An invoice as the generation leaves it: its key, date, serial and posting, and lines
    // (item, name, quantity, price, discount); the server sums them into the header. Written
    // open and posted last, as the generation does.
    struct Invoice {
        QString key, tgl, serial;
        QString ispost = "1";
        QString nama = "PT NUSA WARNA", alamat = "Jl. Pemuda 12", nppkp = {};
        QList<std::tuple<QString, QString, QString, QString, QString>> lines = {};
    };
    void invoice(const QString &table, const Invoice &v) {
        const bool simple = table == "pjk_faktur_std";
        admin().exec("insert into " + table +
                         " (no_reg_jual, no_reg_jual_org, tgl, kode_pjk, no_header, tahun, no_seri_faktur, ispost,"
                         " id_rekanan, nama_rekanan, alamat, nppkp, npwp, nama_pejabat, kota" +
                         (simple ? ", no_reg_ext, kd_ket_tambahan" : "") +
                         ") values ($1::numeric, 2100001, $2::timestamp, '0', '01', '16', $3, '0', 'C0001', $4, $5,"
                         " $6, '01.234.567.8-901.000', 'SRI LESTARI', 'Semarang'" +
                         (simple ? ", 'SJ/1607/00001', '5'" : "") + ")",
                     {v.key, v.tgl, v.serial.isEmpty() ? QVariant() : QVariant(v.serial), v.nama, v.alamat,
                      v.nppkp.isEmpty() ? QVariant() : QVariant(v.nppkp)});
        int n = 0;
        for (const auto &[item, name, qty, price, disc] : v.lines)
            admin().exec("insert into " + QString(simple ? "pjk_faktur_detail_std" : "pjk_faktur_gabungan_d") +
                             " (no_reg_jual, no_baris, kd_item, keterangan, sat, jumlah, hrg, disc_rp)"
                             " values ($1::numeric, $2, $3, $4, 'PCS', $5::numeric, $6::numeric, $7::numeric)",
                         {v.key, ++n, item, name, qty, price, disc});
        admin().exec("update " + table + " set ispost = $2 where no_reg_jual = $1::numeric", {v.key, v.ispost});
    }

    // Takes the invoices of a table away as an installation does: the posted ones unposted by a
    // user with the right (the form's), then deleted.
    void removeInvoices(const QString &table) {
        const QString form = table == "pjk_faktur_std" ? "FakturFrm" : "FakturGabFrm";
        grantRights("DEMO", {table == "pjk_faktur_std" ? "Sederhana1" : "Gabungan1"});
        connectAs("demo")->exec("do $$ declare k numeric; begin for k in select no_reg_jual from " + table +
                                " where ispost = '1' loop call proc_unpost_os(k, '" + form + "'); end loop; end $$");
        admin().exec("delete from " + table);
    }

    template <class Form>
    Form *openForm(const QString &menuItem, const QString &flags = All) {
        auto *f = open<Form>(menuItem, flags);
        EXPECT_NE(f, nullptr);
        return f;
    }

    // The list in register order, as a user clicks the register title once.
    static void sortByKey(finance::TFakturPajakFrm *f) {
        f->PageControl1->setCurrentIndex(0);
        f->tbRefresh->click();
        clickTitle(f->dbGrid1, "NO_REG_JUAL");
    }

    static void showInvoice(finance::TFakturPajakFrm *f, const QString &key) {
        f->PageControl1->setCurrentIndex(0);
        ASSERT_TRUE(f->qB1->locate("NO_REG_JUAL", key));
        f->PageControl1->setCurrentWidget(f->tsInput);
    }

    QStringList exported() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot); }
    QByteArray exportedFile(const QString &name) const {
        QFile file(QDir(folder.path()).filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString printed(QWidget *f) {
        auto *preview = f->findChild<report::ReportPreview *>();
        if (!preview) return {};
        QString text = preview->pages().toText();
        text.replace(dm->qDateTime.text("VPRINT"), "<VPRINT>");
        delete preview;
        return text;
    }

    QString scalar(const QString &sql, const QVariantList &params = {}) { return admin().exec(sql, params).text(0, 0); }
    QString messages() const { return dialogs->messages().join("|"); }

    // Types into a cell of the grid's current row, as the grid's editor hands the text over.
    static bool type(ui::DBGrid *grid, const QString &field, const QVariant &value) {
        const QModelIndex cell = grid->model()->index(qMax(0, grid->currentIndex().row()), grid->columnOf(field));
        grid->setCurrentIndex(cell);
        return grid->model()->setData(cell, value);
    }

    QTemporaryDir folder, settingsFolder;

private:
    void addLines(const QString &table, const QString &key, const QString &tgl,
                  const QList<std::tuple<QString, int, int, int>> &lines) {
        for (const auto &[item, qty, gross, dpp] : lines)
            admin().exec("insert into " + table +
                             " (no_reg_os, tgl, kd_depo, kd_lokasi, kd_item, keterangan, sat_a, sat_t, sat_d, ra, rt, rd,"
                             " qty_d, qty_x, hrg_d, sub_total_gross, sub_total, dpp, ppn10, bkp, ppn, mode_calc)"
                             " values ($1::numeric, $2::timestamp, '01', '1', $3::text, 'BARANG ' || $3::text, 'BOX',"
                             " 'LSN', 'PCS',"
                             " 24, 12, 1, $4::numeric, $4::numeric, $5::numeric / $4::numeric, $5::numeric, $6::numeric,"
                             " $6::numeric, $6::numeric / 10, case when $6::numeric = 0 then '0' else '1' end,"
                             " case when $6::numeric = 0 then '-' else 'EXC' end, '0')",
                         {key, tgl, item, qty, gross, dpp});
    }
};

} // namespace kalvora::test
