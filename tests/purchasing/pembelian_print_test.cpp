// The goods receipt printout of each kind, with and without lines, and the list prints: the local
// list reordered without a print, the CMT list printed in the order asked, a refused order.
#include "PembelianFixture.h"

#include "platform/report/ReportPreview.h"
#include "support/Golden.h"

#include <QCoreApplication>

namespace kalvora::test {
namespace {

using report::ReportPreview;

class PembelianPrintTest : public PembelianTest {
protected:
    void SetUp() override {
        PembelianTest::SetUp();
        admin().exec("update daftar_transaksi set ttd11 = 'Diterima oleh,', ttd12 = 'Staf Gudang',"
                     " ttd21 = 'Diperiksa oleh,', ttd22 = 'Kepala Gudang', ttd31 = 'Disetujui oleh,',"
                     " ttd32 = 'Manajer Pembelian', distribusi = 'Putih: Akunting'"
                     " where nama_form like 'Pembelian%Frm/ %'");
    }

    QString preview(Form *f, const QString &key) {
        f->tbPrint->click();
        auto *shown = f->findChild<ReportPreview *>();
        if (!shown) return "no preview: " + dialogs->messages().join("|");
        QString text = shown->pages().toText();
        shown->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return text.replace(dm->qDateTime.text("VPRINT"), "<VPRINT>").replace(key, "<NO_REG_OS>");
    }
};

TEST_F(PembelianPrintTest, ReceiptPrintoutPerKindWithAndWithoutLines) {
    const struct {
        const char *golden, *menu;
        QString jenis;
        QVariant source;
        bool lines;
        QString orderShown; // the "No. PO" line's value (the order's number, or the declaration's order)
    } cases[] = {
        {"pembelian_lokal", "Faktur1", "", {}, true, "105/1603/00009"},
        {"pembelian_lokal_tanpa_baris", "Faktur1", "", {}, false, "105/1603/00009"},
        {"pembelian_impor", "FakturImport1", "IMPOR", 19900001, true, "1050000001"},
        {"pembelian_cmt", "LPBCMT1", "LOKAL3", {}, true, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.golden);
        const QString key = receipt(c.jenis, c.jenis.isEmpty() ? QVariant(approvedPO) : c.source,
                                    c.lines ? std::vector<std::tuple<QString, int, int>>{{"11000001", 60, 1000},
                                                                                          {"11000002", 10, 2000}}
                                            : std::vector<std::tuple<QString, int, int>>{});
        admin().exec("update pembelian set no_reff = 'INV-0311', opr_insert = 'YULIA', opr_approve2 = 'ANDI',"
                     " nama_prinsipal = coalesce(nama_prinsipal, 'NORDWIND GMBH')"
                     " where no_reg_os = $1::numeric",
                     {key});
        if (c.lines)
            admin().exec("update pembelian set ispost = '1', no_bukti = '021/1603/00012', opr_approve = 'DIREKSI'"
                         " where no_reg_os = $1::numeric",
                         {key});
        Form *f = show(c.menu, key);
        ASSERT_NE(f, nullptr);
        const QString text = preview(f, key);
        EXPECT_TRUE(text.contains("LAPORAN PENERIMAAN BARANG")) << text.toStdString();
        EXPECT_EQ(text.contains("GD MATERIAL"), c.lines);
        EXPECT_EQ(text.contains("No. PIB"), c.jenis == "IMPOR");
        if (!c.orderShown.isEmpty()) {
            EXPECT_TRUE(text.contains(c.orderShown));
        }
        for (const char *name : {"YULIA", "ANDI"}) EXPECT_TRUE(text.contains(name)) << name;
        expectGolden("purchasing", c.golden, text);
        // A second print numbers the lines from 1 again.
        if (c.lines) {
            EXPECT_EQ(preview(f, key), text);
        }
    }
}

TEST_F(PembelianPrintTest, ListPrintsByKind) {
    receipt("", approvedPO, {{"11000001", 60, 1000}}, true);
    receipt("LOKAL3", {}, {{"17000002", 500, 0}}, true);

    // The local list is reordered and nothing is printed; a refused order says why.
    Form *f = open<Form>("Faktur1");
    ASSERT_NE(f, nullptr);
    f->tbRefresh->click();
    dialogs->inputs.push_back({true, "KD_ITEM DESC"});
    f->tbPrint->click();
    EXPECT_EQ(f->findChild<ReportPreview *>(), nullptr);
    EXPECT_EQ(dialogs->messages(), QStringList());
    dialogs->inputs.push_back({true, "TGL; drop table pembelian"});
    f->tbPrint->click();
    EXPECT_EQ(dialogs->messages(),
              QStringList{"Maaf, tidak bisa diurutkan menurut TGL; drop table pembelian !"});
    closeForm(f);

    // The CMT list prints its rows under its period.
    f = open<Form>("LPBCMT1");
    ASSERT_NE(f, nullptr);
    f->tbRefresh->click();
    dialogs->inputs.push_back({true, "TGL, NO_REG_OS"});
    f->tbPrint->click();
    auto *shown = f->findChild<ReportPreview *>();
    ASSERT_NE(shown, nullptr) << dialogs->messages().join("|").toStdString();
    const QString text = shown->pages().toText();
    EXPECT_TRUE(text.contains("NAMA PRINSIPAL"));
    EXPECT_TRUE(text.contains("** AKHIR **"));
    EXPECT_TRUE(text.contains("10 Mar 2016")); // dated as every date of the system
}

} // namespace
} // namespace kalvora::test
