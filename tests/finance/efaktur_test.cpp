// The e-Faktur import file of both VAT invoice forms: written byte for byte from the listed
// invoices, the records it leaves out, the file's name and folder, and what refuses the export.
#include "FakturPajakFixture.h"
#include "finance/EFaktur.h"

#include <QFileInfo>

namespace kalvora::test {
namespace {

using finance::TFakturGabFrm;
using finance::TFakturFrm;
using finance::TFakturPajakFrm;

// Compares the file with tests/finance/golden/<name>; KALVORA_REGENERATE_GOLDEN=1 rewrites it.
void expectGoldenBytes(const QString &name, const QByteArray &actual) {
    QFile file(QStringLiteral(KALVORA_SOURCE_DIR "/tests/finance/golden/") + name);
    if (qEnvironmentVariable("KALVORA_REGENERATE_GOLDEN") == "1") {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(actual);
        return;
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    EXPECT_EQ(file.readAll(), actual) << name.toStdString();
}

class EFakturTest : public FakturPajakTest {
protected:
    // Five invoices in register order: an exported one with lines whose numbers take every form,
    // one without VAT, one with negative VAT, one without lines, and last one without serial.
    void listed(const QString &table) {
        invoice(table, {.key = "1", .tgl = "2016-07-05 10:30", .serial = "010.000-16.00000001", .ispost = "0",
                        .nama = "TOKO \"MAJU\" JAYA", .alamat = "Jl. Pemuda 5, Semarang", .nppkp = "3374011203800001",
                        .lines = {{"K01", "KEMEJA POLO", "12.5", "250", "0"},
                                  {"K02", "CELANA, CHINO", "1", "120", "10.5"},
                                  {"K03", "RETUR KEMEJA", "-1", "250", "0"}}});
        invoice(table, {.key = "2", .tgl = "2016-07-06", .serial = "010.000-16.00000002",
                        .lines = {{"K09", "CONTOH", "1", "0", "0"}}});
        invoice(table, {.key = "3", .tgl = "2016-07-07", .serial = "010.000-16.00000003",
                        .lines = {{"K01", "KEMEJA POLO", "-2", "250", "0"}}});
        invoice(table, {.key = "4", .tgl = "2016-12-31", .serial = "010.000-16.00000004", .ispost = "0"});
        admin().exec("update " + table + " set dpp = 1500000000, ppn_rp = 150000000, ispost = '1' where no_reg_jual = 4");
        invoice(table, {.key = "5", .tgl = "2016-07-08", .serial = {}, .lines = {{"K01", "KEMEJA POLO", "1", "250", "0"}}});
    }

    template <class Form>
    void exportAll(Form *f, const QString &separator) {
        sortByKey(f);
        f->eSeparator->setFocus();
        f->eSeparator->selectAll();
        QTest::keyClicks(f->eSeparator, separator);
        f->btnEPajak->click();
    }
};

TEST_F(EFakturTest, ListedInvoicesAreWrittenByteForByte) {
    const struct {
        const char *menuItem, *table, *separator, *golden;
    } cases[] = {{"Sederhana1", "pjk_faktur_std", ";", "efaktur_sederhana.csv"},
                 {"Sederhana1", "pjk_faktur_std", ",", "efaktur_sederhana_koma.csv"},
                 {"Gabungan1", "pjk_faktur_gabungan", ";", "efaktur_gabungan.csv"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.golden);
        listed(c.table);
        TFakturPajakFrm *f = c.menuItem == QString("Sederhana1") ? static_cast<TFakturPajakFrm *>(openForm<TFakturFrm>(c.menuItem))
                                                                  : openForm<TFakturGabFrm>(c.menuItem);
        ASSERT_NE(f, nullptr);
        dialogs->shown.clear();
        exportAll(f, c.separator);
        EXPECT_EQ(messages(), "Simpan Sukses !");
        // The last row has no serial: the file is named after the depot alone.
        EXPECT_EQ(exported(), QStringList{"01.CSV"});
        expectGoldenBytes(c.golden, exportedFile("01.CSV"));
        QFile::remove(QDir(folder.path()).filePath("01.CSV"));
        removeInvoices(c.table);
    }
}

TEST_F(EFakturTest, NumbersAndFileNamesAsTheTaxOfficeReadsThem) {
    const struct {
        QVariant value;
        const char *text;
    } numbers[] = {{QVariant::fromValue(db::Decimal(250)), "250"},
                   {QVariant::fromValue(db::Decimal::fromString(u"12.500")), "12.5"},
                   {QVariant::fromValue(db::Decimal::fromString(u"0.00")), "0"},
                   {QVariant::fromValue(db::Decimal::fromString(u"1500000000")), "1500000000"},
                   {QVariant::fromValue(db::Decimal::fromString(u"109.50")), "109.5"},
                   {QVariant(), "0"},
                   {QVariant::fromValue(db::Decimal::fromString(u"-10.5")), "-10.5"},
                   {QVariant::fromValue(db::Decimal::fromString(u"1234.5678901234567")), "1234.56789012346"},
                   {QVariant::fromValue(db::Decimal::fromString(u"0.3333333333333333333")), "0.333333333333333"}};
    for (const auto &n : numbers) EXPECT_EQ(finance::eFakturNumber(n.value), n.text) << n.text;
    EXPECT_EQ(finance::eFakturFileName("01", "010.000-16.00000001"), "01010.000-16.00000001.CSV");
    EXPECT_EQ(finance::eFakturFileName("01", "../010/16 A"), "01.._010_16_A.CSV");
}

TEST_F(EFakturTest, WhatTheExportRefusesLeavesNoFile) {
    TFakturFrm *f = openForm<TFakturFrm>("Sederhana1");
    ASSERT_NE(f, nullptr);

    // An empty list: the three name lines under the depot's name.
    exportAll(f, ";");
    EXPECT_EQ(messages(), "Simpan Sukses !");
    EXPECT_EQ(exportedFile("01.CSV").count("\r\n"), 3);
    QFile::remove(QDir(folder.path()).filePath("01.CSV"));

    // A character Windows-1252 lacks refuses the export, naming the invoice.
    // Open: its name is corrected below.
    invoice("pjk_faktur_std", {.key = "7", .tgl = "2016-07-05", .serial = "010/000-16.7", .ispost = "0", .nama = "TOKO \u0141ODZ",
                               .lines = {{"K01", "KEMEJA \u20AC", "1", "250", "0"}}});
    dialogs->shown.clear();
    exportAll(f, ";");
    EXPECT_EQ(messages(),
              "Maaf, faktur 7 memuat huruf yang tidak dikenal e-Faktur (Windows-1252), perbaiki dulu datanya !");
    EXPECT_EQ(exported(), QStringList());

    // The euro sign has a byte of its own; the serial's "/" is no folder.
    admin().exec("update pjk_faktur_std set nama_rekanan = 'TOKO LODZ'");
    dialogs->shown.clear();
    f->tbRefresh->click();
    f->btnEPajak->click();
    EXPECT_EQ(messages(), "Simpan Sukses !");
    EXPECT_EQ(exported(), QStringList{"01010_000-16.7.CSV"});
    EXPECT_TRUE(exportedFile("01010_000-16.7.CSV").contains("KEMEJA \x80"));

    // A file that cannot be written: the system's reason, no success, nothing left behind.
    QFile::remove(QDir(folder.path()).filePath("01010_000-16.7.CSV"));
    ASSERT_TRUE(QDir(folder.path()).mkdir("01010_000-16.7.CSV"));
    dialogs->shown.clear();
    f->btnEPajak->click();
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_NE(messages(), "Simpan Sukses !");
    EXPECT_FALSE(messages().isEmpty());
    EXPECT_EQ(exported(), QStringList{"01010_000-16.7.CSV"});
    EXPECT_TRUE(QFileInfo(QDir(folder.path()).filePath("01010_000-16.7.CSV")).isDir());
}

} // namespace
} // namespace kalvora::test
