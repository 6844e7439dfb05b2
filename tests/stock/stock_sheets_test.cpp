// The correction sheet (A4 landscape) and the request sheet: ten lines on the first page, the
// value in words and the signature blocks; a grouped recap of each, and the list's order asked.
#include "StockFixture.h"
#include "stock/KoreksiStokFrm.h"
#include "stock/PBDepoHOFrm.h"
#include "support/Golden.h"

#include "app/templates/FilterFrm.h"

#include <QDateEdit>
#include <QToolButton>

namespace kalvora::test {
namespace {

using report::ReportPreview;

// Seeds counts and requests straight into the tables, opens the matching form and compares its
// printouts with stored golden texts. Each test inserts a ten-line and an eleven-line document
// under fixed keys, then takes one form through its two sheets, the recap of a month and the list
// in an asked order. The tab of PageControl1 has to be set before the recap and before the list,
// because both are printed from the form as it stands. Sort orders are queued in dialogs->inputs
// ahead of the print that asks for them.
class StockSheetsTest : public StockTest {
protected:
    void SetUp() override {
        StockTest::SetUp();
        // The price is valid from 2000 to 2100, so it covers the documents' date of 10 May 2026.
        // Its 50000 and 1000 equal the prices written into the correction lines.
        admin().exec("insert into daftar_hrg_beli (kd_item, kd_th, tgl_berlaku, tgl_akhir, hrg_a, hrg_t, hrg_d)"
                     " values ('50001', '2026', timestamp '2000-01-01', timestamp '2100-12-31', 50000, 0, 1000)");
    }

    // A count of `lines` lines, each ten metres of cloth found where the books hold none.
    QString correction(const QString &key, int lines, bool posted = false) {
        admin().exec("insert into koreksi_stok (no_reg_os, kd_form, tgl, no_reff, kd_lokasi, nama_lokasi, kd_depo,"
                     " nama_depo, keterangan) values ($1::numeric, '294', timestamp '2026-05-10', 'SO-1', '1',"
                     " 'GUDANG BARANG JADI', '01', 'SEMARANG', 'OPNAME AKHIR BULAN')",
                     {key});
        // The lines differ only in no_reg_d, which comes from the sequence, so the page break
        // depends on their number alone. Each holds 10 at 1000, that is 10000 before the 1000 in
        // ppn_rp.
        for (int i = 0; i < lines; ++i)
            admin().exec("insert into koreksi_stok_d (no_reg_d, no_reg_os, tgl, kd_depo, kd_lokasi, kd_item,"
                         " keterangan, sat_a, sat_d, hrg_a, hrg_d, qty_d_hasil, ppn_rp, mode_calc) values"
                         " (nextval('no_reg_d'), $1::numeric, timestamp '2026-05-10', '01', '1', '50001',"
                         " 'KAIN KATUN PUTIH', 'ROLL', 'MTR', 50000, 1000, 10, 1000, '1')",
                         {key});
        // Posting is a separate update after the header and its lines are in; without it ispost
        // keeps the column's default.
        if (posted) admin().exec("update koreksi_stok set ispost = '1' where no_reg_os = $1::numeric", {key});
        return key;
    }

    QString request(const QString &key, int lines, const QString &depot = "02", bool posted = false) {
        // The receiving depot's name and address are copied from daftar_depo. A depot code not
        // found there selects no row, so no header is inserted and no error is raised.
        admin().exec("insert into pbdepoho (no_reg_os, kd_form, tgl, no_reff, kd_depo, nama_depo, kd_depo2,"
                     " nama_depo2, alamat2, kota2, telepon2, kd_lokasi, nama_lokasi, nama_ekspedisi, keterangan)"
                     " select $1::numeric, '295', timestamp '2026-05-10', 'PB-1', '01', 'SEMARANG', d.kd_depo,"
                     " d.nama_depo, d.alamat, d.kota, d.telepon, '1', 'GUDANG BARANG JADI', 'JNE', 'UNTUK PAMERAN'"
                     " from daftar_depo d where d.kd_depo = $2",
                     {key, depot});
        for (int i = 0; i < lines; ++i)
            admin().exec("insert into pbdepoho_d (no_reg_d, no_reg_os, kd_item, keterangan, sat_a, sat_d, qty_d,"
                         " hrg_d, mode_calc) values (nextval('no_reg_d'), $1::numeric, '50001', 'KAIN KATUN PUTIH',"
                         " 'ROLL', 'MTR', 10, 1000, '1')",
                         {key});
        if (posted) admin().exec("update pbdepoho set ispost = '1' where no_reg_os = $1::numeric", {key});
        return key;
    }

    // A recap as printed; its registry code, drawn when the database was made, as <KODE>.
    QString recap(app::TTransaksiFrm *f, const QString &formKey) {
        const QString code =
            admin().exec("select kd_form from daftar_transaksi where nama_form = $1", {formKey}).text(0, 0);
        // The quotes are part of the search, so the same digits inside a longer text stay as
        // printed.
        return printed(f).replace("\"" + code + "\"", "\"<KODE>\"");
    }

    // Both dates are set to span May 2026, which takes in the seeded documents of 10 May.
    void period(app::TTransaksiFrm *f) {
        filter(f, [](app::TFilterFrm &d) {
            d.VTglAwal->setDate(QDate(2026, 5, 1));
            d.vTglAkhir->setDate(QDate(2026, 5, 31));
        });
    }

    // Ten lines and eleven: the eleventh always starts page 2.
    void expectSheets(app::TTransaksiFrm *f, const char *name, const QString &ten, const QString &eleven,
                      int tenPages) {
        // The suffix completes the golden's name, so "koreksi_stok_sheet" is compared with
        // koreksi_stok_sheet_10 and koreksi_stok_sheet_11. Only the ten-line page count varies
        // between the forms: 1 for the correction, 2 for the request.
        const struct {
            QString key;
            const char *golden;
            int pages;
        } cases[] = {{ten, "_10", tenPages}, {eleven, "_11", 2}};
        for (const auto &c : cases) {
            SCOPED_TRACE(c.golden);
            showDocument(f, c.key);
            int pages = 0;
            const QString text = printed(f, &pages);
            EXPECT_EQ(pages, c.pages);
            expectGolden("stock", QString(name) + c.golden, text);
        }
    }
};

TEST_F(StockSheetsTest, CorrectionSheetsAndTheRecapPerLocation) {
    correction("1650000010", 10);
    correction("1650000011", 11, true);
    auto *f = open<stock::TKoreksiStokFrm>("KoreksiStok1");
    ASSERT_NE(f, nullptr);
    expectSheets(f, "koreksi_stok_sheet", "1650000010", "1650000011", 1);
    // The form still shows the eleven-line count, the last one expectSheets opened, so this prints
    // that sheet again.
    const QString sheet = printed(f);
    for (const char *text : {"\"STOK KOMPUTER\"", "\"STOK FISIK GUDANG\"", "\"KOREKSI STOK\"", "\"No. TT Rmvl\""})
        EXPECT_TRUE(sheet.contains(text)) << text;

    // Only the posted count enters the recap.
    f->PageControl1->setCurrentIndex(4);
    period(f);
    expectGolden("stock", "koreksi_stok_rekap_lokasi", recap(f, "KoreksiStokFrm/ REKAP PER LOKASI ASAL"));

    // The list prints in the order asked, of its own columns only.
    f->PageControl1->setCurrentIndex(0);
    // Descending order puts 1650000011 ahead of 1650000010, so its first position in the text must
    // be the smaller one.
    dialogs->inputs.push_back({true, "NO_REG_OS DESC"});
    const QString list = printed(f);
    EXPECT_LT(list.indexOf("1650000011"), list.indexOf("1650000010")) << list.toStdString();
    dialogs->inputs.push_back({true, "TGL, (select 1)"});
    // Clearing what was shown before leaves only this click's message to compare. The button is
    // clicked directly because a refused order opens no preview for printed() to read.
    dialogs->shown.clear();
    f->tbPrint->click();
    EXPECT_EQ(f->findChild<ReportPreview *>(), nullptr);
    EXPECT_EQ(dialogs->messages(), QStringList({"Maaf, tidak bisa diurutkan menurut TGL, (select 1) !"}));
}

TEST_F(StockSheetsTest, RequestSheetsAndTheRecapPerDepot) {
    request("1660000010", 10);
    // The two requests go to different depots, which gives the list two values of NAMA_DEPO2 to
    // sort.
    request("1660000011", 11, "03", true);
    auto *f = open<stock::TPBDepoHOFrm>("PermintaanStokkeHO1");
    ASSERT_NE(f, nullptr);
    // The request's small sheet carries its summary and signatures over to a second page.
    expectSheets(f, "pbdepoho_sheet", "1660000010", "1660000011", 2);

    f->PageControl1->setCurrentIndex(5);
    period(f);
    expectGolden("stock", "pbdepoho_rekap_depo_asal", recap(f, "PBDepoHOFrm/ REKAP PER DEPO ASAL"));

    f->PageControl1->setCurrentIndex(0);
    dialogs->inputs.push_back({true, "NAMA_DEPO2"});
    const QString list = printed(f);
    // No direction is given, so the names are expected in ascending order, JAKARTA before
    // SURABAYA.
    EXPECT_LT(list.indexOf("JAKARTA"), list.indexOf("SURABAYA")) << list.toStdString();
    dialogs->inputs.push_back({true, "NAMA_DEPO2; delete from pbdepoho"});
    dialogs->shown.clear();
    f->tbPrint->click();
    EXPECT_EQ(f->findChild<ReportPreview *>(), nullptr);
    EXPECT_EQ(dialogs->messages(),
              QStringList({"Maaf, tidak bisa diurutkan menurut NAMA_DEPO2; delete from pbdepoho !"}));
    // Both seeded requests must still be there, which shows that the statement after the semicolon
    // was not run.
    EXPECT_EQ(admin().exec("select count(*) from pbdepoho").text(0, 0), "2");
}

} // namespace
} // namespace kalvora::test
