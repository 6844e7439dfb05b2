// The sales contract: the customer lookup, currency and rate, the amount column and the header total,
// approval with its own document code, unticking "Approved", and the contract slip.
#include "SalesFixture.h"
#include "app/templates/BrowseFixture.h"
#include "platform/db/DbError.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/Lookup.h"
#include "sales/KontrakFrm.h"

#include "support/Golden.h"

namespace kalvora::test {
namespace {

using sales::TKontrakFrm;

class KontrakTest : public BrowseTest {
protected:
    void SetUp() override {
        BrowseTest::SetUp();
        admin().exec("insert into mu (mu, default_kurs) values ('IDR', 1), ('USD', 15650)");
        admin().exec("insert into daftar_prinsipal (id_prinsipal, nama_prinsipal) values ('06', 'NORDWIND')");
        admin().exec("insert into daftar_item_kelompok (kd_kel, id_prinsipal, brand, kelompok) values"
                     " ('40', '06', 'NORDWIND', 'BARANG JADI')");
        admin().exec("insert into daftar_item (kd_item, nama_item, kd_kel, id_prinsipal, sat_a, sat_t, sat_d,"
                     " ra, rt, rd, rja, rjt, rjd, p, l, t, bkp, aktif) values"
                     " ('40000000', 'GARMEN SESUAI KONTRAK', '40', '06', 'BOX', 'LSN', 'PCS', 60, 12, 1,"
                     " 'A', 'T', 'D', 2, 3, 4, '1', '1')");
        admin().exec("insert into daftar_slsman (id_slsman, slsman, inisial) values"
                     " ('01', 'TIM EKSPOR', 'EKS'), ('02', 'TIM LOKAL', 'LOK')");
        admin().exec("insert into daftar_depo (kd_depo, nama_depo) values ('02', 'DEPO TIMUR')");
        admin().exec("insert into daftar_outlet (id_outlet, nama_outlet, alamat, kota, kd_depo, id_slsman,"
                     " channel, kategori) values"
                     " ('C001', 'KAYAFUJI TRADING', 'JL. SAKURA 1', 'OSAKA', '01', '01', 'EXP', 'BUYER'),"
                     " ('C002', 'TOKO MAJU', 'JL. PASAR 2', 'SOLO', '01', '02', 'GT', 'TOKO'),"
                     " ('C003', 'GROSIR TIMUR', 'JL. TIMUR 3', 'MADIUN', '02', '01', 'GT', 'GROSIR')");
    }

    // A contract of customer C001 at a rate, shown on the entry page.
    TKontrakFrm *openContract(const QString &flags = All, const QString &tgl = "2016-05-10", int kurs = 14000) {
        key = admin()
                  .exec("insert into kontrak (kd_form, tgl, kd_depo, isbkp, id_outlet, nama_outlet, alamat, kota,"
                        " jns_ppn, mu, kurs, jenis, no_reff, keterangan) values ('179', $1::timestamp, '01', '1',"
                        " 'C001', 'KAYAFUJI TRADING', 'JL. SAKURA 1', 'OSAKA', '-', 'USD', $2, 'EKS',"
                        " 'KYF-2016-07', 'Pengiriman bertahap') returning no_reg_os",
                        {tgl, kurs})
                  .text(0, 0);
        auto *f = open<TKontrakFrm>("PenjualanTunai1", flags);
        if (!f) return nullptr;
        showDocument(f, key);
        dialogs->shown.clear();
        return f;
    }

    // A line typed into the lines dataset as the grid hands it over; true when saved.
    bool addLine(TKontrakFrm *f, const QString &style, const QString &color, int qty, double price) {
        if (!f->qBDetail->append()) return false;
        f->qBDetail->setValue("NO_SERIAL", style);
        f->qBDetail->setValue("COLOR", color);
        f->qBDetail->setValue("QTY_D", qty);
        f->qBDetail->setValue("HRG_D", price);
        const bool saved = f->qBDetail->post();
        emit f->dbGridD->updateFooter();
        return saved;
    }

    QString header(const QString &column) {
        return admin().exec("select " + column + "::text from kontrak where no_reg_os = $1::numeric", {key}).text(0, 0);
    }

    // The text a grid cell shows.
    static QString cell(ui::DBGrid *grid, int row, const QString &field) {
        return grid->model()->index(row, grid->columnOf(field)).data().toString();
    }

    QString key;
};

TEST_F(KontrakTest, CustomerLookupOffersTheHeadOfficeTeamUntilFiltered) {
    auto *f = open<TKontrakFrm>("PenjualanTunai1");
    ASSERT_NE(f, nullptr);
    f->PageControl1->setCurrentWidget(f->tsInput);
    ASSERT_TRUE(f->qBMaster->append());
    auto listed = [f] {
        QStringList ids;
        for (int r = 0; r < f->qOutlet->rowCount(); ++r) ids << f->qOutlet->value(r, "ID_OUTLET").toString();
        return ids;
    };
    f->qBMaster->setValue("KD_DEPO", "02"); // the restriction is depot "01" whatever the contract's depot
    f->lcdOutletEnter();
    EXPECT_EQ(listed(), QStringList({"C001"}));
    dialogs->inputs = {{true, "C00"}};
    f->lcdOutletUserButton2Click();
    EXPECT_EQ(listed(), QStringList({"C001", "C002", "C003"}));
    f->lcdOutletEnter();
    EXPECT_EQ(listed(), QStringList({"C001"}));

    f->qBMaster->setValue("ID_OUTLET", "C001");
    EXPECT_EQ(f->qBMaster->text("NAMA_OUTLET"), "KAYAFUJI TRADING");
    EXPECT_EQ(f->qBMaster->text("ALAMAT"), "JL. SAKURA 1");
    EXPECT_EQ(f->qBMaster->text("KOTA"), "OSAKA");
    EXPECT_EQ(f->qBMaster->text("CHANNEL"), "EXP");
    EXPECT_EQ(dialogs->messages(), QStringList());
    f->qBMaster->setValue("ID_OUTLET", "C002"); // not offered
    EXPECT_EQ(dialogs->messages(), QStringList({"Data tidak ditemukan !"}));
    EXPECT_EQ(f->qBMaster->text("NAMA_OUTLET"), "KAYAFUJI TRADING");
}

TEST_F(KontrakTest, CurrencySetsItsRateAndATypedRateStays) {
    auto *f = open<TKontrakFrm>("PenjualanTunai1");
    ASSERT_NE(f, nullptr);
    f->PageControl1->setCurrentWidget(f->tsInput);
    ASSERT_TRUE(f->qBMaster->append());
    EXPECT_EQ(f->qBMaster->text("ISBKP"), "1");
    // The buyer's reference and the type are required.
    EXPECT_THROW(f->qBMaster->post(), db::DbError);
    EXPECT_TRUE(f->qBMaster->isEditing());
    // The currency is chosen on the page: its list opens when typed into, and what shows is stored.
    ui::DBLookupCombo *mu = f->wwDBLookupCombo1;
    auto choose = [mu](const QString &typed) {
        mu->setFocus();
        mu->lineEdit()->selectAll();
        QTest::keyClicks(mu, typed);
        QTest::keyClick(mu, Qt::Key_Return);
    };
    choose("US");
    EXPECT_EQ(mu->currentText(), "USD");
    EXPECT_EQ(f->qBMaster->text("MU"), "USD");
    EXPECT_EQ(f->qBMaster->text("KURS"), "15650");
    EXPECT_EQ(f->dbeKurs->text(), "15.650,00");
    f->qBMaster->setValue("KURS", 15800);
    EXPECT_EQ(f->qBMaster->text("KURS"), "15800");
    choose("IDR");
    EXPECT_EQ(f->qBMaster->text("KURS"), "1");
    // A currency that is not in the list is refused, never shown and dropped.
    dialogs->shown.clear();
    choose("XYZ");
    EXPECT_EQ(dialogs->messages(), QStringList({"Maaf, XYZ tidak ada di daftar !"}));
    EXPECT_EQ(mu->currentText(), "IDR");
    EXPECT_EQ(f->qBMaster->text("MU"), "IDR");
}

TEST_F(KontrakTest, AmountColumnAndTheHeaderTotalAtTheRateSaved) {
    TKontrakFrm *f = openContract();
    ASSERT_NE(f, nullptr);
    // A new line starts from the style item, at price 0, with the contract's tax kind.
    ASSERT_TRUE(f->qBDetail->append());
    EXPECT_EQ(f->qBDetail->text("KD_ITEM"), "40000000");
    EXPECT_EQ(f->qBDetail->text("KETERANGAN"), "GARMEN SESUAI KONTRAK");
    EXPECT_EQ(f->qBDetail->text("RA2"), "A");
    EXPECT_EQ(f->qBDetail->text("M3"), "24");
    EXPECT_EQ(f->qBDetail->text("HRG_D"), "0");
    EXPECT_EQ(f->qBDetail->text("PPN"), "-");
    // Picking the item again replaces a typed description with the item's name.
    f->qBDetail->setValue("KETERANGAN", "KEMEJA KHUSUS");
    f->lcdItemCloseUp();
    EXPECT_EQ(f->qBDetail->text("KETERANGAN"), "GARMEN SESUAI KONTRAK");
    // A line without its colour is not saved.
    EXPECT_THROW(f->qBDetail->post(), db::DbError);
    f->qBDetail->cancel();

    ASSERT_TRUE(addLine(f, "KYF-01", "NAVY", 1200, 3.5)) << dialogs->messages().join("|").toStdString();
    ASSERT_TRUE(addLine(f, "KYF-02", "WHITE", 0, 4.25));
    EXPECT_EQ(cell(f->dbGridD, 0, "LABEL_HARGA"), "58.800.000,00");
    EXPECT_EQ(cell(f->dbGridD, 1, "LABEL_HARGA"), ""); // no quantity, no amount
    EXPECT_EQ(f->dbGridD->footerText("LABEL_HARGA"), "58.800.000,00");
    EXPECT_EQ(header("sub_total"), "58800000.00");
    // Totalled by the server, shown at once.
    EXPECT_EQ(db::Decimal::fromString(f->qBMaster->text("SUB_TOTAL")), db::Decimal(58800000));
    f->PageControl1->setCurrentIndex(0);
    f->qB1->refresh();
    ASSERT_TRUE(f->qB1->locate("NO_REG_OS", key));
    EXPECT_EQ(cell(f->dbGrid1, f->qB1->currentRow(), "SUB_TOTAL"), "58.800.000,00");
    emit f->dbGrid1->updateFooter();
    EXPECT_EQ(f->dbGrid1->footerText("SUB_TOTAL"), "58.800.000,00");
    EXPECT_EQ(f->pLeft2->text(), "1");

    // A new rate shows in every line at once and is the total's rate when the header is saved.
    f->PageControl1->setCurrentWidget(f->tsInput);
    ASSERT_TRUE(f->qBMaster->edit());
    f->qBMaster->setValue("KURS", 15000);
    EXPECT_EQ(cell(f->dbGridD, 0, "LABEL_HARGA"), "63.000.000,00");
    ASSERT_TRUE(f->saveHeader());
    EXPECT_EQ(header("sub_total"), "63000000.00");
    EXPECT_EQ(dialogs->messages(), QStringList());
}

TEST_F(KontrakTest, ApprovalNumbersWithItsCodeAndKeepsTheNumberInItsMonth) {
    TKontrakFrm *f = openContract();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->wwCheckBox1->text(), "Approved");
    EXPECT_EQ(f->Label34->text(), "Approve Canceled");
    ASSERT_TRUE(addLine(f, "KYF-01", "NAVY", 100, 2));
    f->wwCheckBox1->click();
    EXPECT_EQ(dialogs->messages(), QStringList());
    const QString number = header("no_bukti");
    EXPECT_TRUE(number.startsWith("179/1605/")) << number.toStdString();
    EXPECT_EQ(header("ispost"), "1");
    EXPECT_FALSE(header("tgl_approve").isEmpty());

    auto unpost = [&] {
        dialogs->inputs = {{true, "revisi harga"}};
        f->posting->Label34Click();
        EXPECT_EQ(header("ispost"), "0");
    };
    unpost();
    f->wwCheckBox1->click();
    EXPECT_EQ(header("no_bukti"), number); // same month: the number stays
    unpost();
    ASSERT_TRUE(f->qBMaster->edit());
    f->qBMaster->setValue("TGL", QDateTime(QDate(2016, 6, 1), QTime()));
    ASSERT_TRUE(f->saveHeader());
    f->wwCheckBox1->click();
    EXPECT_TRUE(header("no_bukti").startsWith("179/1606/")) << header("no_bukti").toStdString();

    // Without the unpost right the box is closed.
    f = openContract("+++++---++");
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->wwCheckBox1->isEnabled());
}

TEST_F(KontrakTest, RefusedApprovalOnAnOpenContractClearsTheStamps) {
    TKontrakFrm *f = openContract();
    ASSERT_NE(f, nullptr);
    // Stamps left by an approval that was cancelled since.
    admin().exec("update kontrak set tgl_approve = timestamp '2016-05-11 09:00', opr_approve = 'ANDI'");
    f->tbRefresh->click();
    ASSERT_TRUE(f->qBMaster->edit());
    f->qBMaster->setValue("KETERANGAN", "dua tahap");
    f->wwCheckBox1->click(); // no lines: refused, which unticks "Approved" on the open contract
    EXPECT_EQ(dialogs->messages(), QStringList({"Data DETAIL ITEM BARANG kosong, tidak perlu di-POSTING !"}));
    EXPECT_FALSE(f->wwCheckBox1->isChecked());
    EXPECT_FALSE(f->qBMaster->isEditing());
    EXPECT_EQ(header("ispost"), "0");
    EXPECT_EQ(header("tgl_approve"), "");
    EXPECT_EQ(header("opr_approve"), "");
    EXPECT_EQ(header("keterangan"), "dua tahap");
    EXPECT_EQ(header("sub_total"), "0");
    EXPECT_EQ(header("opr_update"), dm->qDateTime.text("VUSER"));
}

TEST_F(KontrakTest, SlipPrintsOnlyAnApprovedContract) {
    TKontrakFrm *f = openContract();
    ASSERT_NE(f, nullptr);
    admin().exec("update daftar_transaksi set judul_laporan = 'SALES CONTRACT', ttd11 = 'Dibuat oleh,',"
                 " ttd13 = 'Staf Ekspor', ttd21 = 'Disetujui oleh,', ttd23 = 'Kepala Pemasaran',"
                 " ttd31 = 'Diterima oleh,', ttd33 = 'Pembeli', distribusi = 'Putih: Pembeli'"
                 " where nama_form = 'KontrakFrm/ KONTRAK'");
    ASSERT_TRUE(addLine(f, "KYF-01", "NAVY", 1200, 3.5));
    ASSERT_TRUE(addLine(f, "KYF-02", "WHITE, POLOS DENGAN KANCING PUTIH", 0, 4.25));
    ASSERT_TRUE(addLine(f, "KYF-03", "RED", 800, 2.75));
    f->tbPrint->click();
    EXPECT_EQ(dialogs->messages(), QStringList({"Data belum di-POST"}));
    EXPECT_EQ(f->findChild<report::ReportPreview *>(), nullptr);

    f->wwCheckBox1->click();
    dialogs->shown.clear();
    f->tbPrint->click();
    EXPECT_EQ(dialogs->messages(), QStringList());
    auto *preview = f->findChild<report::ReportPreview *>();
    ASSERT_NE(preview, nullptr);
    QString text = preview->pages().toText();
    preview->close();
    // The print stamp and the approver are the moment's and the test user's.
    text.replace(dm->qDateTime.text("VPRINT"), "<VPRINT>").replace(dm->qDateTime.text("VUSER"), "<USER>");
    text.replace(header("no_bukti"), "<NO_BUKTI>").replace(key, "<NO_REG_OS>");
    text.replace(header("opr_insert"), "<OPR_INSERT>");
    expectGolden("sales", "kontrak_slip", text);

    // Without the entry page's registry row, nothing is shown.
    admin().exec("delete from daftar_transaksi where nama_form = 'KontrakFrm/ KONTRAK'");
    dialogs->shown.clear();
    f->tbPrint->click();
    EXPECT_EQ(dialogs->messages(), QStringList({"FORM belum terdaftar !"}));
}

} // namespace
} // namespace kalvora::test
