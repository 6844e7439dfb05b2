// The printed transfer with its barcode and the printed removal: ten lines on the first page, the
// value in words, the title from the document's kind; and the transfer's list prints.
#include "StockFixture.h"
#include "platform/report/Barcode.h"
#include "stock/PindahLokasiFrm.h"
#include "stock/RMVL_INFrm.h"
#include "support/Golden.h"

#include <QToolButton>

namespace kalvora::test {
namespace {

using report::ReportPreview;

class StockPrintsTest : public StockTest {
protected:
    // A document written as the server holds it, with `lines` lines of ten metres at 1,000.
    QString document(const QString &table, const QString &key, int lines, const QString &jenis = {}) {
        if (table == "pindah_lokasi")
            admin().exec("insert into pindah_lokasi (no_reg_os, kd_form, tgl, no_reff, kd_lokasi, nama_lokasi,"
                         " kd_lokasi2, nama_lokasi2, kd_depo, nama_depo, keterangan, jenis, no_po, no_container)"
                         " values ($1::numeric, '276', timestamp '2026-05-10', 'R-77', '5', 'GUDANG BAHAN BAKU',"
                         " '61', 'WIP CUTTING', '01', 'SEMARANG', 'UNTUK CUTTING', nullif($2, ''), 'PO-1', 'C-9')",
                         {key, jenis});
        else
            admin().exec("insert into rmvl_in (no_reg_os, kd_form, tgl, no_reff, kd_lokasi, nama_lokasi, kd_depo,"
                         " nama_depo, kd_depo2, nama_depo2, alamat2, kota2, telepon2, keterangan) values"
                         " ($1::numeric, '296', timestamp '2026-05-10', 'RO-1', '1', 'GUDANG BARANG JADI', '01',"
                         " 'SEMARANG', '02', 'JAKARTA', 'Jl. Gunung Sahari', 'Jakarta Utara', '021-1', 'KIRIMAN')",
                         {key});
        for (int i = 0; i < lines; ++i)
            admin().exec("insert into " + table + "_d (no_reg_d, no_reg_os, kd_item, keterangan, sat_a, sat_d,"
                         " qty_d, hrg_d, kg_d, mode_calc) values (nextval('no_reg_d'), $1::numeric, '50001',"
                         " 'KAIN KATUN PUTIH', 'ROLL', 'MTR', 10, 1000, 0.2, '1')",
                         {key});
        return key;
    }

    // The slip of the document shown, as the user sees it in the preview; the preview is closed.
    QString slipText(app::TTransaksiFrm *f, int *pages) {
        f->tbPrint->click();
        auto *preview = f->findChild<ReportPreview *>();
        if (!preview) return "no preview: " + dialogs->messages().join("|");
        QString text = preview->pages().toText();
        *pages = int(preview->pages().pages.size());
        closePreview(preview);
        return text.replace(dm->qDateTime.text("VPRINT"), "<VPRINT>");
    }
};

TEST_F(StockPrintsTest, TransferSlipWithBarcodeTenLinesOnTheFirstPage) {
    // The key's symbol: start A, FNC1, ten digits, check 28 and stop, 156 modules.
    const report::BarPattern bars = report::encodeEan128A("1620100008");
    EXPECT_EQ(bars.totalWidth(), 156);
    ASSERT_GE(bars.symbols.size(), 2);
    EXPECT_EQ(bars.symbols.at(bars.symbols.size() - 2), 28);

    document("pindah_lokasi", "1620100008", 10);
    document("pindah_lokasi", "1620100009", 11, "SURAT JALAN TRANSFER");
    auto *f = open<stock::TPindahLokasiFrm>("PindahLokasi1");
    ASSERT_NE(f, nullptr);
    const struct {
        const char *key, *golden;
        int pages;
    } cases[] = {{"1620100008", "pindah_lokasi_slip_10", 1}, {"1620100009", "pindah_lokasi_slip_11", 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.golden);
        showDocument(f, c.key);
        int pages = 0;
        const QString text = slipText(f, &pages);
        EXPECT_EQ(pages, c.pages);
        // Bars from the picture's origin 16 to 172 of its 173 units, cut at its lower edge.
        EXPECT_TRUE(text.contains("bars")) << text.toStdString();
        expectGolden("stock", c.golden, text);
    }

    // Without the list page's registry row nothing is printed.
    admin().exec("delete from daftar_transaksi where nama_form = 'PindahLokasiFrm/ DAFTAR PINDAH LOKASI'");
    dialogs->shown.clear();
    f->tbPrint->click();
    EXPECT_EQ(f->findChild<ReportPreview *>(), nullptr);
    EXPECT_EQ(dialogs->messages(), QStringList({"FORM belum terdaftar !"}));
}

TEST_F(StockPrintsTest, RemovalSlipAndTheTransferListsInTheirGroups) {
    document("rmvl_in", "1630000005", 11);
    auto *r = open<stock::TRMVL_INFrm>("TRemoval1");
    ASSERT_NE(r, nullptr);
    showDocument(r, "1630000005");
    int pages = 0;
    const QString removal = slipText(r, &pages);
    EXPECT_EQ(pages, 2);
    EXPECT_TRUE(removal.contains("\"Terima dari Depo\"")) << removal.toStdString();
    expectGolden("stock", "removal_in_slip_11", removal);

    document("pindah_lokasi", "1620100010", 2);
    document("pindah_lokasi", "1620100011", 1);
    auto *f = open<stock::TPindahLokasiFrm>("PindahLokasi1");
    ASSERT_NE(f, nullptr);
    // The line list prints one group per transfer; a refused order prints nothing.
    f->PageControl1->setCurrentIndex(2);
    f->tbPrint->click();
    auto *preview = f->findChild<ReportPreview *>();
    ASSERT_NE(preview, nullptr);
    QString text = preview->pages().toText();
    closePreview(preview);
    text.replace(dm->qDateTime.text("VPRINT"), "<VPRINT>");
    text.replace(QRegularExpression("\\d\\d \\w\\w\\w \\d\\d\\d\\d s/d \\d\\d \\w\\w\\w \\d\\d\\d\\d"), "<PERIOD>");
    expectGolden("stock", "pindah_lokasi_list_detail", text);

    f->PageControl1->setCurrentIndex(0);
    dialogs->inputs.push_back({true, "TGL; drop table x"});
    dialogs->shown.clear();
    f->tbPrint->click();
    EXPECT_EQ(f->findChild<ReportPreview *>(), nullptr);
    EXPECT_EQ(dialogs->messages(), QStringList({"Maaf, tidak bisa diurutkan menurut TGL; drop table x !"}));
}

} // namespace
} // namespace kalvora::test
