// Story 4: marketing writes a local contract for chino trousers with a distributor and approves it;
// the warehouse delivers part of it on a delivery note against the contract; tax administration
// generates the VAT invoice of the day and writes its e-Faktur file; the distributor sends part
// of the goods back on a sales return against the delivery note.
#include "RoadFixture.h"

#include "app/templates/JournalTab.h"
#include "app/templates/TransaksiImport.h"
#include "finance/FakturFrm.h"
#include "platform/report/ReportPreview.h"
#include "sales/KontrakFrm.h"
#include "sales/OrderSalesFrm.h"
#include "sales/ReturPenjualanFrm.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

namespace kalvora::test {
namespace {

class Story4 : public RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        // The e-Faktur file goes to this test's own export folder.
        ASSERT_TRUE(exportFolder.isValid() && settingsFolder.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
        QSettings("Kalvora", "Kalvora").setValue("ExportFolder", exportFolder.path());
    }

    // The input boxes shown since the last look: their captions and prompts with what they offered.
    QStringList inputsShown() const {
        QStringList out;
        for (const auto &s : dialogs->shown)
            if (s.kind == "input") out << s.caption + " / " + s.text;
        return out;
    }

    // The texts of the report previewed from this form, top to bottom; the preview closed.
    static QStringList printed(QWidget *form) {
        auto *preview = form->findChild<report::ReportPreview *>();
        if (!preview) return {};
        QStringList out;
        static const QRegularExpression quoted(R"re(^\s*text .*?"(.*)"$)re");
        for (const QString &line : preview->pages().toText().split('\n'))
            if (const QRegularExpressionMatch m = quoted.match(line); m.hasMatch()) out << m.captured(1);
        delete preview;
        return out;
    }

    // Each run of texts stands in the printed page in this order, one after the other.
    static void expectPrinted(const QStringList &page, const QList<QStringList> &runs) {
        ASSERT_FALSE(page.isEmpty()) << "nothing printed";
        for (const QStringList &run : runs)
            EXPECT_TRUE(page.join('|').contains(run.join('|'))) << run.join('|').toStdString() << " not in\n"
                                                                << page.join('\n').toStdString();
    }

    QTemporaryDir exportFolder, settingsFolder;
};

TEST_F(Story4, ContractDeliveryVatInvoiceAndReturn) {
    // The contract: 300 khaki chinos at 85,000 a piece for a Solo distributor, VAT on top, in
    // rupiah. The distributor is not one of the export team's buyers the list first offers, so the
    // clerk looks it up by name through "&Filter".
    auto *contract = openMenu<sales::TKontrakFrm>("PenjualanTunai1");
    ASSERT_NE(contract, nullptr);
    newDocument(contract);
    pickFrom(contract->lcdOutlet, "CV SANDANG JAYA SOLO", "SANDANG");
    EXPECT_EQ(contract->findChild<ui::DBLabel *>("DBTextNAMA_OUTLET")->text(), "CV SANDANG JAYA SOLO");
    chooseItem(contract->wwDBComboBox1, "EXC");
    pickFrom(contract->wwDBLookupCombo1, "IDR");
    EXPECT_EQ(contract->dbeKurs->text(), "1,00");
    typeInto(contract->dbeReff, "SJS/PO/2026/207");
    chooseItem(contract->wwDBComboBox2, "LOKAL");
    newLine(contract->dbGridD);
    typeCell(contract->dbGridD, "NO_SERIAL", "CH-TW-01");
    typeCell(contract->dbGridD, "KETERANGAN", "CELANA CHINO TWILL");
    typeCell(contract->dbGridD, "COLOR", "KHAKI");
    typeCell(contract->dbGridD, "QTY_D", "300");
    // Enter on the price, the line's last cell to fill, writes the line.
    typeCell(contract->dbGridD, "HRG_D", "85000");
    EXPECT_EQ(column(contract->dbGridD, "KD_ITEM"), QStringList({"40000000"}));
    EXPECT_EQ(column(contract->dbGridD, "LABEL_HARGA"), QStringList({"25.500.000,00"}));
    approve(contract);
    EXPECT_TRUE(contract->wwCheckBox1->isChecked());
    EXPECT_TRUE(contract->DBText19->text().startsWith("179/")) << contract->DBText19->text().toStdString();
    EXPECT_EQ(messages(), QStringList());
    // The contract printed for the buyer.
    clickButton(contract->tbPrint);
    expectPrinted(
        printed(contract),
        {{"SALES CONTRACT", "Customer :", "CV SANDANG JAYA SOLO"},
         {"Currency", ":", "IDR", "Tax", ":", "EXC", "Reff", ":", "SJS/PO/2026/207", "Type", ":", "LOK"},
         {"1", "CH-TW-01", "CELANA CHINO TWILL", "KHAKI", "300,00", "85.000,00", "25.500.000,00"}});
    EXPECT_EQ(messages(), QStringList());
    // The list of contracts: the new one among the demo's, worth its rupiah amount.
    clickTab(contract->PageControl1, "&Daftar Kontrak");
    filterList(contract, "SJS/PO/2026/207");
    EXPECT_EQ(column(contract->dbGrid1, "NAMA_OUTLET"), QStringList({"CV SANDANG JAYA SOLO"}));
    EXPECT_EQ(column(contract->dbGrid1, "SUB_TOTAL"), QStringList({"25.500.000,00"}));
    EXPECT_EQ(messages(), QStringList());

    // The delivery note against the contract: 200 of the 300 pieces, to the distributor itself.
    auto *note = openMenu<sales::TOrderSalesFrm>("OrderSales1");
    ASSERT_NE(note, nullptr);
    newDocument(note);
    pickFrom(note->lcdKontrak, "SJS/PO/2026/207");
    EXPECT_EQ(note->lcdOutlet->text(), "C0007");
    pickFrom(note->wwDBLookupComboDlg1, "CV SANDANG JAYA SOLO");
    newLine(note->dbGridD);
    pickCell(note->dbGridD, "KD_ITEM", "KHAKI");
    typeCell(note->dbGridD, "QTY_D_ORDER_ORG", "200");
    EXPECT_EQ(column(note->dbGridD, "NO_SERIAL"), QStringList({"CH-TW-01"}));
    EXPECT_EQ(column(note->dbGridD, "KETERANGAN"), QStringList({"CELANA CHINO TWILL"}));
    EXPECT_EQ(column(note->dbGridD, "QTY_D_INFO"), QStringList({"700"}));
    EXPECT_EQ(column(note->dbGridD, "QTY_D_ORDER"), QStringList({"300"}));
    EXPECT_EQ(column(note->dbGridD, "QTY_D_ORDER_ORG"), QStringList({"200"}));
    approve(note);
    EXPECT_TRUE(note->wwCheckBox1->isChecked());
    EXPECT_TRUE(note->DBText19->text().startsWith("180/")) << note->DBText19->text().toStdString();
    const QString noteKey = note->DBText15->text(), noteNumber = note->DBText19->text();
    // The delivery note and the sales invoice printed from their buttons.
    clickButton(note->tbPrint12);
    expectPrinted(printed(note),
                  {{"SURAT JALAN", "Kepada :", "CV SANDANG JAYA SOLO"},
                   {"1", "CH-TW-01", "CELANA CHINO TWILL", "SJS/PO/2026/207", "KHAKI", "200", "PCS"}});
    clickButton(note->tbPrint13);
    expectPrinted(printed(note),
                  {{"SALES INVOICE", "Bill To :", "CV SANDANG JAYA SOLO"},
                   {"1", "CH-TW-01", "CELANA CHINO TWILL", "200 PCS", "85.000,00", "EXC", "17.000.000,00"},
                   {"PPN", ":", "1.700.000,00", "Total Invoice", ":", "18.700.000,00",
                    "#Delapan Belas Juta Tujuh Ratus Ribu Rupiah#"}});
    EXPECT_EQ(messages(), QStringList());
    // The sale is booked: the receivable with its VAT.
    clickTab(note->PageControl2, "Jurnal");
    EXPECT_EQ(column(note->journal->dbGridJurnal, "NAMA_PERKIRAAN"),
              QStringList({"PIUTANG DAGANG", "PPN KELUARAN", "PENJUALAN LOKAL"}));
    EXPECT_EQ(column(note->journal->dbGridJurnal, "DEBET"), QStringList({"18.700.000,00", "0,00", "0,00"}));
    EXPECT_EQ(column(note->journal->dbGridJurnal, "KREDIT"),
              QStringList({"0,00", "1.700.000,00", "17.000.000,00"}));
    EXPECT_EQ(messages(), QStringList());

    // The VAT invoices of the day, generated from the serial the form offers (the one after the
    // last serial of earlier invoices), then the list narrowed to today's.
    auto *vat = openMenu<finance::TFakturFrm>("Sederhana1");
    ASSERT_NE(vat, nullptr);
    dialogs->shown.clear();
    dialogs->inputs.push_back({true, "16000002"});
    clickButton(vat->btnGenerate);
    EXPECT_EQ(inputsShown(), QStringList({"NO SERI FAKTUR PAJAK / Mulai Nomor : |16000002"}));
    EXPECT_EQ(messages(), QStringList());
    filterOnDate(vat, "TGL");
    EXPECT_EQ(column(vat->dbGrid1, "NAMA_REKANAN"), QStringList({"CV SANDANG JAYA"}));
    EXPECT_EQ(column(vat->dbGrid1, "NO_SERI_FAKTUR"), QStringList({"010.900-26.16000002"}));
    EXPECT_EQ(column(vat->dbGrid1, "DPP"), QStringList({"17.000.000,00"}));
    EXPECT_EQ(column(vat->dbGrid1, "PPN_RP"), QStringList({"1.700.000,00"}));
    const QString invoiceKey = column(vat->dbGrid1, "NO_REG_JUAL").value(0);
    EXPECT_EQ(column(vat->dbGrid1, "NO_REG_JUAL_ORG"), QStringList({noteKey}));
    // The invoice opened: its line is the delivered chinos.
    clickCell(vat->dbGrid1, "NAMA_REKANAN", 0);
    clickTab(vat->PageControl1, "&Faktur");
    EXPECT_EQ(column(vat->dbGridD, "KETERANGAN"), QStringList({"CELANA CHINO TWILL"}));
    EXPECT_EQ(column(vat->dbGridD, "JUMLAH"), QStringList({"200"}));
    EXPECT_EQ(column(vat->dbGridD, "PPN10"), QStringList({"1.700.000"}));
    EXPECT_EQ(messages(), QStringList());
    // The tax invoice printed: the customer with its tax number, the serial, the line, the VAT in
    // words, signed by the company's tax signatory.
    clickButton(vat->tbPrint);
    EXPECT_EQ(messages(), QStringList());
    expectPrinted(
        printed(vat),
        {{"Nama Outlet/ Customer : #C0007", "CV SANDANG JAYA", "Jl. Dr. Radjiman No. 341, Surakarta"},
         {"31.660.218.4-526.000", "No. Faktur", ":", "01", "No. Seri", ":", "010.900-26.16000002"},
         {"1", "40000000", "CELANA CHINO TWILL", "85000.00", "200 PCS", "17.000.000", "-", "17.000.000"},
         {"PPN 10%", "1.700.000", "#Satu Juta Tujuh Ratus Ribu Rupiah#"},
         {"Hormat kami,", "Hendra Wijaya", "Direktur Utama"},
         {"Lembar 1: Pembeli - 2: Penjual - 3: Arsip"}});

    // The e-Faktur file of the listed invoices.
    clickTab(vat->PageControl1, "&Daftar Faktur");
    clickButton(vat->btnEPajak);
    EXPECT_EQ(messages(), QStringList({"Simpan Sukses !"}));
    QFile file(QDir(exportFolder.path()).filePath("01010.900-26.16000002.CSV"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly))
        << QDir(exportFolder.path()).entryList().join(' ').toStdString();
    const QStringList lines = QString::fromLatin1(file.readAll()).split("\r\n");
    ASSERT_EQ(lines.size(), 6) << lines.join('|').toStdString();
    // The three column-name lines of the tax office's layout, then the invoice and its line.
    EXPECT_EQ(lines[0],
              "FK;KD_JENIS_TRANSAKSI;FG_PENGGANTI;NOMOR_FAKTUR;MASA_PAJAK;TAHUN_PAJAK;TANGGAL_FAKTUR;NPWP;"
              "NAMA;ALAMAT_LENGKAP;JUMLAH_DPP;JUMLAH_PPN;JUMLAH_PPNBM;ID_KETERANGAN_TAMBAHAN;FG_UANG_MUKA;"
              "UANG_MUKA_DPP;UANG_MUKA_PPN;UANG_MUKA_PPNBM;REFERENSI");
    EXPECT_EQ(lines[1], "LT;NPWP;NAMA;JALAN;BLOK;NOMOR;RT;RW;KECAMATAN;KELURAHAN;KABUPATEN;PROPINSI;KODE_POS;"
                        "NOMOR_TELEPON");
    EXPECT_EQ(lines[2],
              "OF;KODE_OBJEK;NAMA;HARGA_SATUAN;JUMLAH_BARANG;HARGA_TOTAL;DISKON;DPP;PPN;TARIF_PPNBM;PPNBM");
    // Dated as the delivery note, today; the delivery note's number is the reference.
    const QDate today = QDate::currentDate();
    EXPECT_EQ(lines[3],
              QStringLiteral("FK;01;0;010.900-26.16000002;%1;%2;%3;31.660.218.4-526.000;CV SANDANG JAYA;"
                             "Jl. Dr. Radjiman No. 341, Surakarta;17000000;1700000;0;;0;0;0;0;%4")
                  .arg(today.month())
                  .arg(today.year())
                  .arg(today.toString("dd/MM/yyyy"), noteNumber));
    EXPECT_EQ(lines[4], "OF;40000000;CELANA CHINO TWILL;85000;200;17000000;0;17000000;1700000;0;0");
    EXPECT_EQ(lines[5], "");

    // Twenty pieces come back against the delivery note: its number typed, "&Add", the quantity
    // returned typed on the line it brought.
    auto *ret = openMenu<sales::TReturPenjualanFrm>("Retur2");
    ASSERT_NE(ret, nullptr);
    newDocument(ret);
    pickFrom(ret->lcdOutlet, "CV SANDANG JAYA SOLO");
    pickFrom(ret->lcdSlsman, "CLUSTER SOLO - KUDUS");
    EXPECT_EQ(ret->findChild<ui::DBLabel *>("DBText18")->text(), "CLUSTER SOLO - KUDUS");
    typeInto(ret->lineImport->dbeSource, noteKey);
    clickButton(ret->lineImport->BitBtn2);
    EXPECT_EQ(column(ret->dbGridD, "KETERANGAN"), QStringList({"CELANA CHINO TWILL"}));
    EXPECT_EQ(column(ret->dbGridD, "QTY_D_ORDER"), QStringList({"200"}));
    // The line is written as the clerk leaves the grid for "Posted".
    typeCell(ret->dbGridD, "QTY_D", "20");
    approve(ret);
    EXPECT_TRUE(ret->wwCheckBox1->isChecked());
    const QString returnKey = ret->DBText15->text();
    // The return printed: the invoice it reverses, the salesman, the line.
    clickButton(ret->tbPrint);
    expectPrinted(printed(ret),
                  {{"RETUR PENJUALAN", "Nama Outlet/ Customer :", "CV SANDANG JAYA SOLO"},
                   {"No. Faktur", ":", noteKey, "Salesman", ":", "Dwi Handayani"},
                   {"1", "40000000", "CELANA CHINO TWILL", "EXC", "20 PCS", "85.000", "1.700.000"}});
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(column(ret->dbGridD, "QTY_D"), QStringList({"20"}));
    EXPECT_EQ(column(ret->dbGridD, "SUB_TOTAL_GROSS"), QStringList({"1.700.000"}));
    // The return is worth the goods and their VAT; its journal reverses the sale's.
    EXPECT_EQ(ret->dbe[12]->text(), "1.870.000");
    clickTab(ret->PageControl2, "Jurnal");
    EXPECT_EQ(column(ret->journal->dbGridJurnal, "NAMA_PERKIRAAN"),
              QStringList({"PPN KELUARAN", "RETUR PENJUALAN", "PIUTANG DAGANG"}));
    EXPECT_EQ(column(ret->journal->dbGridJurnal, "DEBET"),
              QStringList({"170.000,00", "1.700.000,00", "0,00"}));
    EXPECT_EQ(column(ret->journal->dbGridJurnal, "KREDIT"), QStringList({"0,00", "0,00", "1.870.000,00"}));
    EXPECT_EQ(messages(), QStringList());
    // The returns that refer to an invoice: the new one among them, its value not yet settled.
    clickTab(ret->PageControl1, "&Daftar Retur Penjualan");
    clickButton(ret->rgStatusButtons->button(0));
    filterList(ret, returnKey);
    EXPECT_EQ(column(ret->dbGrid1, "NO_REG_OS_REFF"), QStringList({noteKey}));
    EXPECT_EQ(column(ret->dbGrid1, "NAMA_OUTLET"), QStringList({"CV SANDANG JAYA SOLO"}));
    EXPECT_EQ(column(ret->dbGrid1, "SLSMAN"), QStringList({"CLUSTER SOLO - KUDUS"}));
    EXPECT_EQ(column(ret->dbGrid1, "NILAI_TAGIHAN"), QStringList({"1.870.000"}));
    EXPECT_EQ(column(ret->dbGrid1, "SISA"), QStringList({"1.870.000"}));
    EXPECT_EQ(messages(), QStringList());

    // Tax administration records that the return refers to the invoice: the return's number and
    // the invoice's serial typed on "Retur Merujuk"; the row shows both documents' registers.
    vat = openMenu<finance::TFakturFrm>("Sederhana1");
    ASSERT_NE(vat, nullptr);
    clickTab(vat->PageControl1, "Retur Merujuk");
    newLine(vat->dbGridRetur);
    typeCell(vat->dbGridRetur, "NO_RETUR_EXT", returnKey);
    typeCell(vat->dbGridRetur, "NO_FAKTUR_EXT", "010.900-26.16000002");
    clickTab(vat->PageControl1, "&Daftar Faktur");
    clickTab(vat->PageControl1, "Retur Merujuk");
    EXPECT_EQ(column(vat->dbGridRetur, "NO_RETUR_EXT"), QStringList({returnKey}));
    EXPECT_EQ(column(vat->dbGridRetur, "NO_RETUR"), QStringList({returnKey}));
    EXPECT_EQ(column(vat->dbGridRetur, "NO_FAKTUR"), QStringList({invoiceKey}));
    EXPECT_EQ(messages(), QStringList());
}

} // namespace
} // namespace kalvora::test
