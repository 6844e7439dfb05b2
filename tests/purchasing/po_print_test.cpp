// The purchase order's printouts: the order itself in rupiah, dollars and another currency, with and
// without its payment term and validity, and the list reports with their order and groups.
#include "POFixture.h"

#include "platform/report/ReportPreview.h"
#include "support/Golden.h"

#include <QCoreApplication>

#include <algorithm>

namespace kalvora::test {
namespace {

using report::ReportPreview;

class POPrintTest : public POTest {
protected:
    void SetUp() override {
        POTest::SetUp();
        admin().exec("update daftar_transaksi set judul_laporan = 'PURCHASE ORDER', ttd11 = 'Dibuat oleh,',"
                     " ttd12 = 'Staf Pembelian', ttd21 = 'Diperiksa oleh,', ttd22 = 'Kepala Gudang',"
                     " ttd31 = 'Disetujui oleh,', ttd32 = 'Direksi', distribusi = 'Putih: Suplier'"
                     " where nama_form = 'POFrm/ PURCHASE ORDER'");
    }

    // An approved order with two lines as the stand-in keeps it, shown on the entry page.
    TPOFrm *approvedOrder(const QString &mu, const QString &caraBayar, bool validity, int discValue) {
        openOrder(All, "2016-03-10", "EXC", mu);
        admin().exec("insert into po_d (no_reg_os, kd_item, keterangan, sat_d, qty_d, hrg_d, disc_x_psn, ppn, bkp,"
                     " mode_calc) values ($1::numeric, '11000001', 'KAIN KATUN 40S', 'MTR', 120, 28500, 5, 'EXC', '1',"
                     " '1'), ($1::numeric, '12000001', 'BENANG JAHIT', 'CONE', 40, 3250, null, 'EXC', '0', '1')",
                     {key});
        admin().exec("update po set cara_bayar = $2, tgl_berlaku = $3::timestamp, disc_val_rp = $4,"
                     " opr_insert = 'YULIA', ispost2 = '1', opr_approve2 = 'ANDI' where no_reg_os = $1::numeric",
                     {key, caraBayar, validity ? QVariant("2016-05-31") : QVariant(), discValue});
        admin().exec("update po set ispost = '1', no_bukti = '105/1603/00042', opr_approve = 'DIREKSI'"
                     " where no_reg_os = $1::numeric",
                     {key});
        return showOrder();
    }

    // An approved order of `count` lines of buttons, line g described "KANCING g" and `more`.
    TPOFrm *approvedButtons(int count, const QString &more) {
        openOrder();
        admin().exec("insert into po_d (no_reg_os, kd_item, keterangan, sat_d, qty_d, hrg_d, ppn, bkp, mode_calc)"
                     " select $1::numeric, '12000002', 'KANCING ' || g || coalesce($3::text, ''), 'GROSS', g, 1000,"
                     " 'EXC', '1', '1'"
                     " from generate_series(1, $2::integer) g",
                     {key, count, more});
        admin().exec("update po set ispost = '1' where no_reg_os = $1::numeric", {key});
        return showOrder();
    }

    QString preview(TPOFrm *f) {
        f->tbPrint->click();
        auto *shown = f->findChild<ReportPreview *>();
        if (!shown) return "no preview: " + dialogs->messages().join("|");
        QString text = shown->pages().toText();
        shown->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return text.replace(dm->qDateTime.text("VPRINT"), "<VPRINT>").replace(key, "<NO_REG_OS>");
    }
};

TEST_F(POPrintTest, PrintedOrderByCurrencyTermsAndValidity) {
    const struct {
        const char *golden;
        QString mu, caraBayar;
        bool validity;
        int discValue;
        QString words; // empty: no words line
    } cases[] = {
        {"po_slip_idr_kredit", "IDR", "KREDIT", true, 15000, "#"},
        {"po_slip_usd_tunai", "USD", "TUNAI", false, 0, "#"},
        {"po_slip_other_currency", "EUR", "KREDIT", false, 0, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.golden);
        TPOFrm *f = approvedOrder(c.mu, c.caraBayar, c.validity, c.discValue);
        ASSERT_NE(f, nullptr);
        const QString text = preview(f);
        EXPECT_EQ(text.contains("Pembayaran akan dilakukan"), c.caraBayar == "KREDIT");
        EXPECT_EQ(text.contains("Masa berlaku P.O sampai"), c.validity);
        EXPECT_EQ(text.contains("DISC. VALUE"), c.discValue > 0);
        EXPECT_EQ(text.contains('#'), !c.words.isEmpty());
        for (const char *name : {"YULIA", "ANDI", "DIREKSI"}) EXPECT_TRUE(text.contains(name)) << name;
        expectGolden("purchasing", c.golden, text);
    }
}

TEST_F(POPrintTest, TheFirstPageKeepsTenLines) {
    TPOFrm *f = approvedButtons(12, "");
    ASSERT_NE(f, nullptr);
    const QString text = preview(f);
    const QString first = text.section("page 2 of", 0, 0);
    EXPECT_TRUE(first.contains("\"KANCING 10\"")) << text.left(200).toStdString();
    EXPECT_FALSE(first.contains("\"KANCING 11\""));
    EXPECT_TRUE(text.section("page 2 of", 1).contains("\"KANCING 11\""));
}

// Lines of several rows each fill the first page before its tenth: the eleventh goes on where the
// paper lets it, with the tenth, and no page is started for it alone.
TEST_F(POPrintTest, LongLinesBreakWhereThePaperEnds) {
    TPOFrm *f = approvedButtons(11, " " + QString("TEMPURUNG KELAPA ").repeated(12));
    ASSERT_NE(f, nullptr);
    const std::vector<int> on = linePages(preview(f), "KANCING %1 ", 11);
    EXPECT_EQ(on[0], 1);
    EXPECT_GT(on[9], 1); // the paper ended before the tenth line
    EXPECT_EQ(on[10], on[9]);
    EXPECT_TRUE(std::is_sorted(on.begin(), on.end())) << ::testing::PrintToString(on);
}

TEST_F(POPrintTest, AnOrderNotApprovedIsNotPrinted) {
    TPOFrm *f = openOrder();
    ASSERT_NE(f, nullptr);
    admin().exec("update po set ispost2 = '1' where no_reg_os = $1::numeric", {key});
    f->tbRefreshClick();
    EXPECT_EQ(preview(f), "no preview: Data belum di-POST");
}

TEST_F(POPrintTest, ListReportsWithTheirOrderAndGroups) {
    TPOFrm *f = approvedOrder("IDR", "KREDIT", false, 0);
    ASSERT_NE(f, nullptr);
    const QString first = key;
    admin().exec("insert into po (kd_form, tgl, kd_depo, id_prinsipal, nama_prinsipal, ppn, mu, top)"
                 " values ('105', '2016-03-12', '01', '13', 'BENANG MAS', 'EXC', 'IDR', 0)");
    admin().exec("insert into po_d (no_reg_os, kd_item, keterangan, sat_d, qty_d, hrg_d, ppn, bkp, mode_calc)"
                 " select no_reg_os, '13000001', 'BENANG WOL', 'KG', 7, 50000, 'EXC', '1', '1' from po"
                 " where id_prinsipal = '13'");
    admin().exec("update po set ispost = '1' where id_prinsipal = '13'");

    // The document list: a sort order of the list's columns is taken, anything else refused.
    f->PageControl1->setCurrentIndex(0);
    f->qB1->refresh();
    dialogs->shown.clear();
    dialogs->inputs = {{true, "NILAI_TAGIHAN; drop table po"}};
    f->tbPrint->click();
    EXPECT_EQ(dialogs->messages(), QStringList{"Maaf, tidak bisa diurutkan menurut NILAI_TAGIHAN; drop table po !"});
    EXPECT_EQ(f->findChild<ReportPreview *>(), nullptr);
    dialogs->shown.clear();
    dialogs->inputs = {{true, "NAMA_PRINSIPAL DESC, TGL"}};
    QString list = preview(f);
    EXPECT_EQ(dialogs->messages(), QStringList());
    ASSERT_GE(list.indexOf("TEKSTIL SEJAHTERA"), 0);
    EXPECT_LT(list.indexOf("TEKSTIL SEJAHTERA"), list.indexOf("BENANG MAS"));
    EXPECT_TRUE(list.contains("** AKHIR **"));
    EXPECT_TRUE(list.startsWith("page 1 of 1 (279.4 x 215.9 mm)")) << list.left(60).toStdString();

    // The supplier recap over the period, one group per supplier.
    f->PeriodStart = QDateTime(QDate(2016, 3, 1), QTime());
    f->PeriodEnd = QDateTime(QDate(2016, 3, 31), QTime());
    const int recap = 5;
    ASSERT_EQ(f->PageControl1->tabText(recap), "Rekap Per Prinsipal");
    f->PageControl1->setCurrentIndex(recap);
    f->tbRefresh->click();
    EXPECT_EQ(column(f->page(recap).dbGrid, "NAMA_PRINSIPAL2").size(), 3);
    dialogs->shown.clear();
    QString text = preview(f);
    // The page's registry code is drawn from the registry's sequence.
    const QString code =
        admin().exec("select kd_form from daftar_transaksi where nama_form = 'POFrm/ REKAP PER PRINSIPAL'").text(0, 0);
    text.replace('"' + code + '"', "\"<KD_FORM>\"");
    EXPECT_TRUE(text.contains("REKAP PER PRINSIPAL"));
    expectGolden("purchasing", "po_recap_supplier", text.replace(first, "<NO_REG_OS>"));

    // Without its registry row, a page prints nothing.
    admin().exec("delete from daftar_transaksi where nama_form = 'POFrm/ REKAP PER PRINSIPAL'");
    dialogs->shown.clear();
    EXPECT_EQ(preview(f), "no preview: FORM belum terdaftar !");
}

} // namespace
} // namespace kalvora::test
