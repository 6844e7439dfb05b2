// Cheque and giro clearing: new-line defaults, the instrument picked from the outstanding list,
// the net amount, posting into the ledger, and a rejected instrument.
#include "FinanceFixture.h"
#include "app/templates/JournalTab.h"
#include "finance/CekBGCairFrm.h"

namespace kalvora::test {
namespace {

using finance::TCekBGCairFrm;

class ClearingTest : public FinanceTest {
protected:
    void SetUp() override {
        FinanceTest::SetUp();
        postedVoucher(admin(), "2026-03-02", "BAYAR AR", "CEK/ BG", "112", "1122", 1000000, "BCA/ 123");
        postedVoucher(admin(), "2026-03-03", "BAYAR AR", "CEK/ BG", "112", "1122", 400000, "MDR/ 555");
    }
    QStringList outstanding() {
        return admin().exec("select coalesce(string_agg(no_cek_bg_tt, ',' order by no_cek_bg_tt), '')"
                            " from vdaftar_cek_bg_outstanding").text(0, 0).split(',', Qt::SkipEmptyParts);
    }
};

TEST_F(ClearingTest, ClearedChequeBooksBankChargeAndTransitAndARejectedOneBooksNothing) {
    EXPECT_EQ(outstanding(), QStringList({"BCA/ 123", "MDR/ 555"}));
    auto *f = open<TCekBGCairFrm>("CekBGTTCair1");
    ASSERT_NE(f, nullptr);
    f->PageControl1->setCurrentWidget(f->tsInput);
    ASSERT_TRUE(f->qBMaster->append());
    EXPECT_EQ(f->qBMaster->text("KD_FORM"),
              scalar("select kd_form from daftar_transaksi where nama_form = 'CekBGCairFrm/ CEK BG CAIR'"));
    EXPECT_EQ(f->qBMaster->text("KD_DEPO"), "01");
    f->qBMaster->setValue("NO_REFF", "KLIRING-1");
    ASSERT_TRUE(f->saveHeader()) << dialogs->messages().join("|").toStdString();
    EXPECT_EQ(scalar("select mode_input from cek_bg_cair where no_reg_os = $1::numeric", {f->qBMaster->text("NO_REG_OS")}),
              "CEK CA");

    ASSERT_TRUE(f->qBDetail->append()) << dialogs->messages().join("|").toStdString();
    EXPECT_EQ(f->qBDetail->value("TGL_CAIR").toDateTime().date(), QDate(2026, 3, 10));
    EXPECT_EQ(f->qBDetail->text("KD_PERK"), "1113");
    EXPECT_EQ(f->qBDetail->text("NAMA_PERKIRAAN"), "BANK BCA");
    EXPECT_EQ(f->qBDetail->text("KD_PERK2"), "112101");
    EXPECT_EQ(f->qBDetail->text("NAMA_PERKIRAAN2"), "CEK DALAM PERJALANAN PUSAT");
    EXPECT_EQ(f->qBDetail->text("JNS_CAIR"), "CAIR");
    EXPECT_EQ(f->qBDetail->text("NILAI"), "0");
    f->qBDetail->setValue("NO_CEK_BG_TT", "BCA");
    EXPECT_EQ(f->qBDetail->text("NO_CEK_BG_TT"), "BCA/ 123");
    EXPECT_EQ(f->qBDetail->text("NILAI"), "1000000");
    EXPECT_EQ(f->qBDetail->text("JNS_BAYAR"), "BAYAR AR");
    f->qBDetail->setValue("BIAYA", 6500);
    ASSERT_TRUE(f->qBDetail->post());
    EXPECT_EQ(f->qBDetail->text("SISA"), "993500");
    EXPECT_EQ(f->dbGridD->footerText("SISA"), "993.500");

    ASSERT_TRUE(f->qBDetail->append());
    f->qBDetail->setValue("NO_CEK_BG_TT", "MDR/ 555");
    f->qBDetail->setValue("JNS_CAIR", "TOLAK");
    ASSERT_TRUE(f->qBDetail->post());
    // Named on a line, neither stays outstanding.
    EXPECT_EQ(outstanding(), QStringList());

    f->wwCheckBox1->click();
    EXPECT_EQ(dialogs->messages(), QStringList());
    const QString key = f->qBMaster->text("NO_REG_OS");
    EXPECT_EQ(scalar("select string_agg(kd_perk || ':' || debet || ':' || kredit, ' ' order by kd_perk) from jurnal"
                     " where no_reg_os = $1::numeric",
                     {key}),
              "1113:993500:0 112101:0:1000000 5330:6500:0");
    f->PageControl2->setCurrentIndex(1);
    EXPECT_EQ(f->PageControl2->tabText(1), "Jurnal");

    // The list shows each instrument with its clearing.
    f->PageControl1->setCurrentIndex(0);
    f->tbRefreshClick();
    EXPECT_EQ(column(f->dbGrid1, "JNS_CAIR"), QStringList({"CAIR", "TOLAK"}));
    EXPECT_EQ(column(f->dbGrid1, "NILAI"), QStringList({"1.000.000", "400.000"}));
    EXPECT_EQ(f->dbGrid1->footerText("NILAI"), "1.400.000");
}

TEST_F(ClearingTest, AHeadingInTransitAccountStopsTheNewLine) {
    admin().exec("update daftar_perkiraan set isdetail = '0' where kd_perk = '112101'");
    auto *f = open<TCekBGCairFrm>("CekBGTTCair1");
    ASSERT_NE(f, nullptr);
    f->PageControl1->setCurrentWidget(f->tsInput);
    ASSERT_TRUE(f->qBMaster->append());
    ASSERT_TRUE(f->saveHeader());
    dialogs->shown.clear();
    EXPECT_FALSE(f->qBDetail->append());
    EXPECT_EQ(dialogs->messages(), QStringList({"Harus pilih DETAIL !"}));
    EXPECT_FALSE(f->qBDetail->isEditing());
}

} // namespace
} // namespace kalvora::test
