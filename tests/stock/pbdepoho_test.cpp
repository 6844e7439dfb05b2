// Stock request to head office: the depot asked and the forwarder copied into the header, lines
// priced at the item's master price, posting for every editor and unposting without a prompt.
#include "StockFixture.h"
#include "stock/PBDepoHOFrm.h"

#include "platform/ui/ColumnSpec.h"

#include <QCheckBox>
#include <QLabel>

namespace kalvora::test {
namespace {

using stock::TPBDepoHOFrm;

// Drives the depot request form against a test database, from a new header through priced lines to
// posting and unposting. Both tests open the form through one helper, then check the edit fields,
// the stored ispost value and the messages collected in dialogs->shown. That list keeps growing
// until a test clears it, so each message check covers everything since the last clear. The
// document key is read from the header and then used to look up the stored row and the stock
// ledger.
class PBDepoHOTest : public StockTest {
protected:
    void SetUp() override {
        // The base set-up must come first; the price row is then valid from 2000 to 2100, so the
        // tests do not depend on the current date.
        StockTest::SetUp();
        admin().exec("insert into daftar_hrg_beli (kd_item, kd_th, tgl_berlaku, tgl_akhir, hrg_a, hrg_t, hrg_d)"
                     " values ('50002', '2026', timestamp '2000-01-01', timestamp '2100-12-31', 86400, 7200, 600)");
    }

    // Returns null when the form does not open, so each test asserts the pointer before using it.
    TPBDepoHOFrm *openForm(const QString &flags = All) {
        auto *f = open<TPBDepoHOFrm>("PermintaanStokkeHO1", flags);
        if (f) f->PageControl1->setCurrentWidget(f->tsInput);
        return f;
    }
};

TEST_F(PBDepoHOTest, RequestOfAnyDepotPricedAtTheMasterPriceAndUnpostedAtOnce) {
    TPBDepoHOFrm *f = openForm();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->PageControl1->tabText(0), "&Daftar PB Depo ke HO");
    EXPECT_EQ(f->PageControl1->tabText(6), "Rekap Per &Lokasi");
    EXPECT_TRUE(f->VTgl->isReadOnly());
    EXPECT_LT(f->dbGridD->columnOf("NO_SERIAL"), 0);
    for (const ui::GridColumn &c : f->dbGridD->gridColumns()) {
        if (c.field == "QTY_D") {
            EXPECT_EQ(c.group, "DIMINTA");
        } else if (c.field == "HRG_A") {
            EXPECT_TRUE(c.readOnly);
        }
    }

    // A new request asks nobody yet; the depot asked brings its address, also the own depot.
    ASSERT_TRUE(f->qBMaster->append());
    EXPECT_EQ(f->qBMaster->text("KD_DEPO"), "01");
    EXPECT_EQ(f->qBMaster->text("KD_DEPO2"), "");
    f->qBMaster->setValue("KD_DEPO2", "02");
    EXPECT_EQ(QStringList({f->qBMaster->text("NAMA_DEPO2"), f->qBMaster->text("ALAMAT2"), f->qBMaster->text("KOTA2"),
                           f->qBMaster->text("TELEPON2")}),
              QStringList({"JAKARTA", "Jl. Gunung Sahari Raya No. 77", "Jakarta Utara", "021-6401122"}));
    f->qBMaster->setValue("KD_DEPO2", "01");
    EXPECT_EQ(f->qBMaster->text("NAMA_DEPO2"), "DEPO PUSAT");
    dialogs->shown.clear();
    // An unknown code gives a message and leaves the earlier name standing. A valid code is set
    // again below before the header is saved.
    f->qBMaster->setValue("KD_DEPO2", "9");
    EXPECT_EQ(dialogs->messages(), QStringList({"Data tidak ditemukan !"}));
    EXPECT_EQ(f->qBMaster->text("NAMA_DEPO2"), "DEPO PUSAT");
    f->qBMaster->setValue("KD_DEPO2", "01");
    dialogs->shown.clear();
    ASSERT_TRUE(f->qBMaster->post());
    const QString key = f->qBMaster->text("NO_REG_OS");
    EXPECT_TRUE(key.startsWith("166")) << key.toStdString();

    // The item's master price in A, nothing in T and D: a line of dozens has no price label.
    enterLines(f);
    ASSERT_TRUE(f->qBDetail->append());
    f->qBDetail->setValue("KD_ITEM", "50002");
    // The price row holds 86400, 7200 and 600, so 600 in A with zeros in T and D shows that its
    // columns are not copied across one for one.
    EXPECT_EQ(QStringList({f->qBDetail->text("HRG_A"), f->qBDetail->text("HRG_T"), f->qBDetail->text("HRG_D")}),
              QStringList({"600", "0", "0"}));
    f->qBDetail->setValue("QTY_T", 2);
    ASSERT_TRUE(f->qBDetail->post());
    EXPECT_EQ(f->qBDetail->text("KD_DEPO2"), "01");
    // Two dozen make 2 x 12 = 24 pieces.
    EXPECT_EQ(f->qBDetail->text("QTY_X"), "24");
    EXPECT_EQ(f->qBDetail->text("LABEL_JUMLAH"), "2 LSN");
    // The label must be the text 0 and not null; text() alone might not tell the two apart.
    EXPECT_FALSE(f->qBDetail->isNull("LABEL_HARGA"));
    EXPECT_EQ(f->qBDetail->text("LABEL_HARGA"), "0");
    ASSERT_TRUE(addLine(f, "50002", 0));
    f->qBDetail->edit();
    f->qBDetail->setValue("QTY_A", 1);
    ASSERT_TRUE(f->qBDetail->post());
    // One unit in A at 600 gives 600.00.
    EXPECT_EQ(f->qBDetail->text("SUB_TOTAL"), "600.00");
    EXPECT_EQ(dialogs->messages(), QStringList());

    // Posted, a request moves no stock; unposting runs at once, without a reason.
    f->qBMaster->edit();
    f->wwCheckBox1->click();
    EXPECT_EQ(stored("pbdepoho", "ispost", key), "1");
    EXPECT_EQ(ledger("pbdepoho", key), QStringList());
    f->posting->Label34Click();
    // Nothing has cleared the messages since the header was saved, so this covers posting as well
    // as unposting.
    EXPECT_EQ(dialogs->messages(), QStringList());
    EXPECT_EQ(stored("pbdepoho", "ispost", key), "0");
}

TEST_F(PBDepoHOTest, WithoutTheUnpostRightARequestIsPostedButNotUnposted) {
    // Only the sixth flag is withheld; the posting box must stay enabled without it.
    TPBDepoHOFrm *f = openForm("+++++-++++");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->qBMaster->append());
    // KD_DEPO2 is left empty here, and posting still goes through without a message.
    ASSERT_TRUE(addLine(f, "50001", 5));
    const QString key = f->qBMaster->text("NO_REG_OS");
    EXPECT_TRUE(f->wwCheckBox1->isEnabled());
    dialogs->shown.clear();
    f->qBMaster->edit();
    f->wwCheckBox1->click();
    EXPECT_EQ(dialogs->messages(), QStringList());
    EXPECT_EQ(stored("pbdepoho", "ispost", key), "1");
    f->posting->Label34Click();
    EXPECT_EQ(dialogs->messages(), QStringList({"Maaf, anda tidak punya hak UNPOST bukti ini !"}));
    // The refusal must also leave the stored row posted, not just show the message.
    EXPECT_EQ(stored("pbdepoho", "ispost", key), "1");
}

} // namespace
} // namespace kalvora::test
