// The petty cash voucher: its defaults, lines under the add right, number "122", the amount from
// its lines, and the balance panel of the list.
#include "FinanceFixture.h"
#include "finance/BuktiBayarFrm.h"

#include <QLabel>

namespace kalvora::test {
namespace {

using finance::TBuktiBayarFrm;

// The vouchers are made in two ways: typed through the form to test its defaults, rights and
// posting, or written straight to the tables by posted to give the list known amounts. The balance
// panel is compared as three texts, opening, movement and closing, so the expected figures follow
// from the seeded rows. Messages pile up in the shared dialogs recorder and are cleared between
// steps.
class PettyCashTest : public FinanceTest {
protected:
    // A posted petty cash voucher of one line on this day.
    void posted(const QString &tgl, const QString &jenis, int amount) {
        const QString key = scalar("insert into bukti_bayar (kd_form, tgl, jns_bayar, cara_bayar, kd_perk, jns_kas,"
                                   " kd_depo) values ('122', $1::timestamp, $2, 'TUNAI', '1112', 'KAS KECIL', '01')"
                                   " returning no_reg_os",
                                   {tgl, jenis});
        admin().exec("insert into bukti_bayar_d (no_reg_d, no_reg_os, kd_perk, jumlah) values"
                     " (nextval('no_reg_d'), $1::numeric, '5320', $2)",
                     {key, amount});
        // The flag is set last, because posting takes the voucher's amount from its lines and they
        // have to be there by then.
        admin().exec("update bukti_bayar set ispost = '1' where no_reg_os = $1::numeric", {key});
    }
    QStringList panel(TBuktiBayarFrm *f) { return {f->lAwal->text(), f->lMutasi->text(), f->lAkhir->text()}; }
};

TEST_F(PettyCashTest, NewVoucherLinesNeedTheAddRightAndPostingNumbersWithItsLinesTotal) {
    auto *f = open<TBuktiBayarFrm>("KasKecil1");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->objectName(), "KasKecilFrm");
    f->PageControl1->setCurrentWidget(f->tsInput);
    ASSERT_TRUE(f->qBMaster->append());
    EXPECT_EQ(f->qBMaster->text("KD_FORM"), "122");
    EXPECT_EQ(f->qBMaster->text("KD_PERK"), "1112");
    EXPECT_EQ(f->qBMaster->text("NAMA_PERKIRAAN"), "KAS KECIL");
    EXPECT_EQ(f->qBMaster->text("JNS_BAYAR"), "BKK");
    EXPECT_EQ(f->qBMaster->text("CARA_BAYAR"), "TUNAI");
    EXPECT_EQ(f->qBMaster->text("JNS_KAS"), "KAS KECIL");
    EXPECT_EQ(f->qBMaster->text("KD_DEPO"), "01");
    EXPECT_TRUE(f->qBMaster->isNull("KD_PERK2"));
    EXPECT_TRUE(f->qBMaster->isNull("NO_DT"));
    f->qBMaster->setValue("NO_CEK_BG_TT", "NOTA-7");
    ASSERT_TRUE(f->saveHeader()) << dialogs->messages().join("|").toStdString();
    // 1500 + 2500 gives the 4000 expected below, both as the voucher's amount and as the credit on
    // account 1112.
    for (int amount : {1500, 2500}) {
        ASSERT_TRUE(f->qBDetail->append());
        f->qBDetail->setValue("KD_PERK", "5320");
        f->qBDetail->setValue("JUMLAH", amount);
        f->qBDetail->post();
    }
    f->wwCheckBox1->click();
    EXPECT_EQ(dialogs->messages(), QStringList());
    const QString key = f->qBMaster->text("NO_REG_OS");
    EXPECT_TRUE(key.startsWith("263300")) << key.toStdString();
    EXPECT_EQ(scalar("select no_bukti || ' ' || nilai from bukti_bayar where no_reg_os = $1::numeric", {key}),
              "122/2603/00001 4000");
    EXPECT_EQ(scalar("select sum(kredit) from jurnal where kd_perk = '1112' and no_reg_os = $1::numeric", {key}), "4000");

    // Posted: no new line, even with the add right; without it, none at all.
    EXPECT_FALSE(f->qBDetail->append());
    EXPECT_EQ(dialogs->messages(), QStringList({"Maaf, data sudah di-POSTING, tidak bisa ADD data lagi !"}));
    dialogs->shown.clear();
    // The right is taken away only now, after the voucher and its lines exist. The voucher is then
    // unposted, because the posted lock would otherwise refuse the new line with its own message
    // and hide the one about the right.
    f->CanAdd = false;
    f->qBMaster->cancel();
    dialogs->inputs = {{true, "ulang"}};
    f->posting->Label34Click();
    EXPECT_EQ(f->qBMaster->text("ISPOST"), "0");
    dialogs->shown.clear();
    EXPECT_FALSE(f->qBDetail->append());
    EXPECT_EQ(dialogs->messages(), QStringList({"Maaf, anda tidak berhak TAMBAH data !"}));
    // The voucher is printed only when posted.
    dialogs->shown.clear();
    f->tbPrint->click();
    EXPECT_EQ(dialogs->messages(), QStringList({"Bisa di-PRINT jika bukti sudah ter-POSTING !"}));
}

TEST_F(PettyCashTest, BalancePanelBeforeAFilterWithAPeriodAndWithoutADateColumn) {
    posted("2026-02-20", "BKM", 100000);
    posted("2026-03-05", "BKK", 30000);
    // The last second of March checks that the period's end date takes in the whole day.
    posted("2026-03-31 23:59:59", "BKK", 20000);
    posted("2026-04-01", "BKK", 5000);
    auto *f = open<TBuktiBayarFrm>("KasKecil1");
    ASSERT_NE(f, nullptr);
    // Before a filter the opening balance counts as zero.
    emit f->dbGrid1->updateFooter();
    // BKM adds and BKK subtracts: 100000 - 30000 - 20000 - 5000 = 45000, all of it movement.
    EXPECT_EQ(panel(f), QStringList({"-", "45.000", "45.000"}));

    auto period = [this, f](int dateColumn) {
        filter(f, [dateColumn](app::TFilterFrm &d) {
            d.setDateIndex(dateColumn);
            d.VTglAwal->setDate(QDate(2026, 3, 1));
            d.vTglAkhir->setDate(QDate(2026, 3, 31));
        });
    };
    period(1); // TGL
    EXPECT_EQ(f->qB1->recordCount(), 2);
    // February's 100000 becomes the opening balance, the two March vouchers move it by -50000, and
    // April's 5000 stays out, which leaves 50000.
    EXPECT_EQ(panel(f), QStringList({"100.000", "(50.000)", "50.000"}));
    // "NONE": the whole list, from no opening balance.
    period(0);
    EXPECT_EQ(f->qB1->recordCount(), 4);
    EXPECT_EQ(panel(f), QStringList({"-", "45.000", "45.000"}));
}

} // namespace
} // namespace kalvora::test
