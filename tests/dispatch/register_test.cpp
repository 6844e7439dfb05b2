// The register of returned invoices: the delivery order's reference as prefix and number, lines
// that are also typed and edited, their rules under a posted register, and its print.
#include "DispatchFixture.h"
#include "dispatch/FakturTerkirimFrm.h"
#include "support/Golden.h"

namespace kalvora::test {
namespace {

using dispatch::TFakturTerkirimFrm;

class RegisterTest : public DispatchTest {
protected:
    // Invoices a and b delivered by the posted delivery order 16240015 with the truck, c loaded only.
    void SetUp() override {
        DispatchTest::SetUp();
        admin().exec("update config_divisi set tgl_bukti = '2016-05-10'");
        a = invoice({.tgl = "2016-05-02"});
        b = invoice({.tgl = "2016-05-03", .slsman = "BUDI", .outlet = "TOKO BARU"});
        c = invoice({.tgl = "2016-05-04"});
        document("surat_jalan", {a, b, c}, true);
        document("pengiriman", {a, b}, false, "16240015");
        admin().exec("update pengiriman set no_polisi = 'H 1234 AB', ispost = '1' where no_reg_os = 16240015");
    }

    TFakturTerkirimFrm *newRegister(const QString &flags = All) {
        return newDocument<TFakturTerkirimFrm>("RegisterFakturKembali1", flags);
    }

    QString a, b, c;
};

TEST_F(RegisterTest, ReferenceIsThePrefixAndTheTypedNumber) {
    TFakturTerkirimFrm *f = newRegister();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->vNoRegX->text(), "162400");
    EXPECT_EQ(f->qBMaster->text("NO_REG_OS_REFF"), "162400");
    EXPECT_EQ(f->cbDel, nullptr);
    EXPECT_EQ(f->gbFilter, nullptr);

    // Text that is no whole number is refused and nothing is sent; the header was saved first.
    retype(f->vNoReg, "1x");
    f->BitBtn1->click();
    EXPECT_EQ(messages(), "Maaf, '1624001x' bukan angka !");
    const QString key = f->qBMaster->text("NO_REG_OS");
    EXPECT_TRUE(key.startsWith("162500")) << key.toStdString();
    EXPECT_EQ(listed(f), QStringList());

    dialogs->shown.clear();
    retype(f->vNoReg, "99");
    f->BitBtn1->click();
    EXPECT_EQ(messages(), "Pengiriman/ DO 16240099 tidak ditemukan !");

    // 2016 and "15" name the delivery 16240015: its invoices and its plate.
    dialogs->shown.clear();
    retype(f->vNoReg, "15");
    f->BitBtn1->click();
    EXPECT_EQ(messages(), "");
    EXPECT_EQ(listed(f), QStringList({a, b}));
    EXPECT_EQ(f->DBText2->text(), "H 1234 AB");
    const QString returned = db::DisplayFormat::dateTime(QDateTime(QDate(2016, 5, 10), QTime()), "dd mmm yyyy");
    EXPECT_EQ(column(f->dbGridD, "TGL_KIRIM"), QStringList({returned, returned}));
    // A second "&Add" lists nothing twice.
    f->BitBtn1->click();
    EXPECT_EQ(listed(f), QStringList({a, b}));
    EXPECT_EQ(f->pLeft2->text(), "2");

    // The delivered invoices are back; none is outstanding any more.
    f->PageControl2->setCurrentWidget(f->tsInputD4->page());
    EXPECT_EQ(column(f->tsInputD4->grid, "NO_REG_OS_REFF"), QStringList());
}

TEST_F(RegisterTest, TypedLinesAndTheirRulesOnceThePostingIsDone) {
    TFakturTerkirimFrm *f = newRegister();
    ASSERT_NE(f, nullptr);
    f->PageControl2->setCurrentWidget(f->tsInputD4->page());
    EXPECT_EQ(column(f->tsInputD4->grid, "NO_REG_OS_REFF"), QStringList({a, b}));
    f->PageControl2->setCurrentWidget(f->tsInputD);

    // A line typed in: the invoice it names shows, dated as the register.
    f->dbNavigator->click(ui::DBNavigator::Post);
    ASSERT_TRUE(f->qBDetail->append());
    f->qBDetail->setValue("NO_REG_OS_REFF", QVariant::fromValue(db::Decimal::fromString(c)));
    ASSERT_TRUE(f->qBDetail->post());
    EXPECT_EQ(f->qBDetail->text("NAMA_OUTLET"), "TOKO MAJU");
    EXPECT_EQ(f->qBDetail->value("TGL_KIRIM").toDate(), QDate(2016, 5, 10));
    EXPECT_FALSE(f->qBDetail->isNull("TGL_LOADING"));
    EXPECT_TRUE(f->qBDetail->isNull("TGL_PENGIRIMAN"));
    const QString key = f->qBMaster->text("NO_REG_OS");

    f->wwCheckBox1->click();
    ASSERT_EQ(stored("faktur_terkirim", key, "ispost"), "1");
    dialogs->shown.clear();
    EXPECT_FALSE(f->qBDetail->append());
    EXPECT_EQ(messages(), "Maaf, data sudah di-POSTING, tidak bisa di-TAMBAH !");
    // The return date and the note stay open; the invoice does not.
    dialogs->shown.clear();
    ASSERT_TRUE(f->qBDetail->edit());
    f->qBDetail->setValue("TGL_KIRIM", QDateTime(QDate(2016, 5, 12), QTime()));
    f->qBDetail->setValue("KETERANGAN", "KEMBALI LENGKAP");
    EXPECT_TRUE(f->qBDetail->post());
    EXPECT_EQ(messages(), "");
    EXPECT_EQ(admin().exec("select to_char(tgl_kirim, 'YYYY-MM-DD') || '|' || keterangan from faktur_terkirim_d").text(0, 0),
              "2016-05-12|KEMBALI LENGKAP");
    EXPECT_TRUE(f->dbGridD->gridColumns()[size_t(f->dbGridD->columnOf("NO_REG_OS_REFF"))].readOnly);
    f->dbGridD->setCurrentIndex(f->dbGridD->model()->index(0, 0));
    QTest::keyClick(f->dbGridD, Qt::Key_Delete);
    EXPECT_EQ(messages(), "Delete record?|Maaf, data sudah di-POSTING, tidak bisa di-HAPUS !");

    // Without the edit right no line is edited, posted or not.
    auto *g = open<TFakturTerkirimFrm>("RegisterFakturKembali1", "+++-++++++");
    ASSERT_NE(g, nullptr);
    showDocument(g, key);
    dialogs->shown.clear();
    EXPECT_FALSE(g->qBDetail->edit());
    EXPECT_EQ(messages(), "Maaf, anda tidak berhak EDIT data !");
}

TEST_F(RegisterTest, RegisterPrint) {
    admin().exec("update daftar_transaksi set ttd11 = 'Diterima', ttd12 = 'Siti', distribusi = 'Arsip'"
                 " where nama_form = 'FakturTerkirimFrm/ FAKTUR TERKIRIM'");
    TFakturTerkirimFrm *f = newRegister();
    ASSERT_NE(f, nullptr);
    retype(f->vNoReg, "15");
    f->BitBtn1->click();
    ASSERT_EQ(listed(f), QStringList({a, b}));
    f->tbPrint->click();
    const QString text = printed(f);
    EXPECT_TRUE(text.contains("\"Daftar Faktur Terkirim\"")) << text.toStdString();
    expectGolden("dispatch", "faktur_terkirim", text);
}

} // namespace
} // namespace kalvora::test
