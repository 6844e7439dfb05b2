// The import declaration: a new declaration's defaults and required columns, the seller and currency
// choices, the customs value, its items with their codes and the order pick, the values the server
// derives from the items, posting and unposting by rights, and a declaration with items kept.
#include "POFixture.h"

#include "app/templates/Posting.h"
#include "platform/db/DbError.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Lookup.h"
#include "purchasing/PIBFrm.h"
#include "purchasing/PIBSlip.h"
#include "support/Golden.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSettings>
#include <QTimer>

#include <algorithm>

namespace kalvora::test {
namespace {

using purchasing::TPIBFrm;

const QString NoUnpost = "+++++-++++";
const QString NoEdit = "+++-++++++";

class PIBTest : public POTest {
protected:
    void SetUp() override {
        POTest::SetUp();
        // Clear of the fixture's own item codes beginning with "12".
        admin().exec("select setval('seq_kd_item', 900000)");
        admin().exec("update perusahaan set npwp = '01.234.567.8-901.000', nama_perusahaan = 'PT KALVORA GARMEN',"
                     " alamat1 = 'JL. INDUSTRI 1 SEMARANG'");
        admin().exec("insert into daftar_pelabuhan (kd_pel, nama_pelabuhan) values ('CNSHA', 'SHANGHAI'),"
                     " ('IDSRG', 'TANJUNG EMAS'), ('SGSIN', 'SINGAPORE')");
    }
    // The site's settings, pinned once the user has logged in.
    static void pinSettings() {
        purchasing::PIBSettings{.pelabuhanTujuan = "IDSRG TANJUNG EMAS",
                                .kantorPabean = "KPPBC TANJUNG EMAS",
                                .kodeKantorPabean = "040300",
                                .tempatPenimbunan = "TPS 040300 GUDANG LINI 1",
                                .tempatTtd = "Semarang",
                                .penandatangan = "BUDI SANTOSO"}
            .save();
    }
    void TearDown() override {
        QSettings("Kalvora", "Kalvora").remove("PIB");
        POTest::TearDown();
    }

    // A declaration as a clerk saved it, every required column filled.
    QString insertDeclaration(const QString &noPo = "-") {
        pib = admin()
                  .exec("insert into pib (kd_form, tgl, no_dokumen, no_pengajuan, tgl_pengajuan, kantor_pabean, no_po,"
                        " jenis_pib, jenis_import, cara_pembayaran, pengirim_id, pengirim_nama, penjual_id,"
                        " penjual_nama, tgl_perk_tiba, pelabuhan_muat, pelabuhan_tujuan, valuta, ndpbm, asuransi,"
                        " freight) values ('274', '2016-03-10', '012345', '000000-040300-20160308-000123',"
                        " '2016-03-08', 'KPPBC TANJUNG EMAS', $1, 'BIASA', 'UNTUK DIPAKAI', 'BIASA/ TUNAI', '12',"
                        " 'TEKSTIL SEJAHTERA', '12', 'TEKSTIL SEJAHTERA', '2016-03-20', 'CNSHA', 'IDSRG', 'USD',"
                        " 15000, 10, 90) returning no_reg_os",
                        {noPo})
                  .text(0, 0);
        return pib;
    }

    // An approved purchase order with one line, as the item pick offers it.
    QString approvedOrder() {
        const QString po = admin()
                               .exec("insert into po (kd_form, tgl, kd_depo, id_prinsipal, nama_prinsipal, ppn, mu,"
                                     " kurs) values ('105', '2016-03-01', '01', '12', 'TEKSTIL SEJAHTERA', 'EXC', 'USD',"
                                     " 1) returning no_reg_os")
                               .text(0, 0);
        admin().exec("insert into po_d (no_reg_os, kd_item, keterangan, sat_d, qty_d, hrg_d, ppn, bkp, mode_calc)"
                     " values ($1::numeric, '11000001', 'KAIN KATUN 40S', 'MTR', 120, 5, 'EXC', '1', '1')",
                     {po});
        admin().exec("update po set ispost = '1' where no_reg_os = $1::numeric", {po});
        return po;
    }

    TPIBFrm *showDeclaration(const QString &flags = All) {
        auto *f = open<TPIBFrm>("PIB1", flags);
        if (!f) return nullptr;
        f->PageControl1->setCurrentIndex(0);
        f->qB1->refresh();
        if (!f->qB1->locate("NO_REG_OS", pib)) return nullptr;
        f->PageControl1->setCurrentWidget(f->tsInput);
        dialogs->shown.clear();
        return f;
    }

    // An item typed into the lines as the grid hands it over; true when saved, else the message.
    bool addItem(TPIBFrm *f, const std::vector<std::pair<QString, QVariant>> &values) {
        if (!f->qBDetail->append()) return false;
        bool saved = false;
        try {
            for (const auto &[field, value] : values) f->qBDetail->setValue(field, value);
            saved = f->qBDetail->post();
        } catch (const db::DbError &e) {
            ui::Dialogs::error(e.message(), f);
        }
        emit f->dbGridD->updateFooter();
        return saved;
    }

    QString storedPib(const QString &column) {
        return admin().exec("select " + column + "::text from pib where no_reg_os = $1::numeric", {pib}).text(0, 0);
    }

    static QString shown(TPIBFrm *f, const QString &field) {
        if (auto *e = f->findChild<QLineEdit *>("dbe" + field)) return e->text();
        return "<no control " + field + ">";
    }

    QString pib;
};

// What an item needs besides the defaults when no order line was picked.
const std::vector<std::pair<QString, QVariant>> Typed = {{"NAMA_ITEM", "KAIN IMPOR"}, {"PPN", "EXC"},
                                                         {"KD_KEL", "11"}};

TEST_F(PIBTest, NewDeclarationTakesCompanyAndSiteAndNamesEachMissingColumn) {
    auto *f = open<TPIBFrm>("PIB1");
    ASSERT_NE(f, nullptr);
    pinSettings();
    f->PageControl1->setCurrentWidget(f->tsInput);
    ASSERT_TRUE(f->qBMaster->append());
    const std::pair<const char *, QString> defaults[] = {
        {"IMPORTIR_IDENTITAS", "01.234.567.8-901.000"}, {"IMPORTIR_NAMA", "PT KALVORA GARMEN"},
        {"IMPORTIR_ALAMAT", "JL. INDUSTRI 1 SEMARANG"},  {"IMPORTIR_NEGARA", "Indonesia"},
        {"PEMILIK_BARANG_IDENTITAS", "01.234.567.8-901.000"}, {"PEMILIK_BARANG_NAMA", "PT KALVORA GARMEN"},
        {"PEMILIK_BARANG_ALAMAT", "JL. INDUSTRI 1 SEMARANG"}, {"PEMILIK_BARANG_NEGARA", "Indonesia"},
        {"CARA_PENGANGKUTAN", "LAUT"},                   {"PELABUHAN_TUJUAN", "IDSRG TANJUNG EMAS"},
        {"PEMENUHAN_PERSYARATAN_IMPOR", "52"},           {"VALUTA", "USD"},
        {"IMPORTIR_STATUS", "IP"},                       {"KANTOR_PABEAN", "KPPBC TANJUNG EMAS"},
        {"TEMPAT_PENIMBUNAN", "TPS 040300 GUDANG LINI 1"}, {"CARA_PEMBAYARAN", "BIASA/ TUNAI"},
        {"JENIS_PIB", "BIASA"},                          {"JENIS_IMPORT", "UNTUK DIPAKAI"},
        {"NO_PO", "-"},                                  {"NDPBM", ""}};
    for (const auto &[field, value] : defaults) EXPECT_EQ(f->qBMaster->text(field), value) << field;
    EXPECT_EQ(shown(f, "KANTOR_PABEAN"), "KPPBC TANJUNG EMAS");
    EXPECT_EQ(f->lcdPO->text(), "-");
    // The port of destination is no port code: no port name under it.
    EXPECT_EQ(f->LPELABUHAN["LPELABUHAN_TUJUAN"]->text(), "");

    const std::pair<const char *, QVariant> required[] = {
        {"TGL", QDateTime(QDate(2016, 3, 10), QTime())}, {"NO_DOKUMEN", "012345"},
        {"NO_PENGAJUAN", "000000-040300-20160308-000123"}, {"TGL_PENGAJUAN", QDateTime(QDate(2016, 3, 8), QTime())},
        {"KANTOR_PABEAN", "KPPBC TANJUNG EMAS"},           {"NO_PO", "-"},
        {"JENIS_PIB", "BIASA"},                            {"JENIS_IMPORT", "UNTUK DIPAKAI"},
        {"CARA_PEMBAYARAN", "BIASA/ TUNAI"},               {"PENGIRIM_ID", "12"},
        {"PENJUAL_ID", "13"},                              {"TGL_PERK_TIBA", QDateTime(QDate(2016, 3, 20), QTime())},
        {"PELABUHAN_MUAT", "CNSHA"},                       {"PELABUHAN_TUJUAN", "IDSRG"},
        {"VALUTA", "USD"},                                 {"NDPBM", 15000}};
    EXPECT_EQ(std::size(required), 16u);
    for (const auto &[missing, unused] : required) {
        for (const auto &[field, value] : required) f->qBMaster->setValue(field, field == missing ? QVariant() : value);
        dialogs->shown.clear();
        EXPECT_FALSE(f->saveHeader()) << missing;
        EXPECT_EQ(dialogs->messages(), QStringList{QString(missing) + " harus diisi !"});
        EXPECT_TRUE(f->qBMaster->isEditing());
    }
    for (const auto &[field, value] : required) f->qBMaster->setValue(field, value);
    dialogs->shown.clear();
    ASSERT_TRUE(f->saveHeader()) << dialogs->messages().join("|").toStdString();
    pib = f->qBMaster->text("NO_REG_OS");
    EXPECT_GE(pib.toLongLong(), 19900001);
    EXPECT_LE(pib.toLongLong(), 19999999);
    EXPECT_EQ(storedPib("ispost"), "0");
    EXPECT_EQ(storedPib("penjual_nama"), "BENANG MAS");
    EXPECT_EQ(f->DBText15->text(), pib);
}

// The site's settings on their own screen: shown with their defaults, kept by "&Simpan" for the next
// new declaration, untouched by "&Batal", and out of reach without the right to edit.
TEST_F(PIBTest, SiteSettingsScreenFeedsNewDeclarations) {
    auto *f = open<TPIBFrm>("PIB1", NoEdit);
    ASSERT_NE(f, nullptr);
    f->PageControl1->setCurrentWidget(f->tsInput);
    f->btnSetting->click();
    EXPECT_EQ(dialogs->messages(), QStringList{"Maaf, anda tidak berhak EDIT data !"});
    EXPECT_EQ(f->findChild<purchasing::TPIBSettingFrm *>(), nullptr);

    f = open<TPIBFrm>("PIB1");
    ASSERT_NE(f, nullptr);
    f->PageControl1->setCurrentWidget(f->tsInput);
    // Fills the screen when it shows: each setting's shown value, then the typed ones; the button.
    auto fill = [f](QStringList &shown, const std::map<QString, QString> &typed, bool keep) {
        QTimer::singleShot(0, [f, &shown, typed, keep] {
            auto *d = f->findChild<purchasing::TPIBSettingFrm *>();
            if (!d) return;
            for (const char *name : {"KantorPabean", "KodeKantorPabean", "CaraPengangkutan", "PelabuhanTujuan",
                                     "PersyaratanImpor", "TempatPenimbunan", "Valuta", "StatusImportir"})
                shown << d->edits.at(name)->text();
            for (const auto &[name, text] : typed) {
                d->edits.at(name)->clear();
                QTest::keyClicks(d->edits.at(name), text);
            }
            (keep ? d->btnSimpan : d->btnBatal)->click();
        });
        f->btnSetting->click();
    };
    QStringList shown;
    fill(shown, {{"KantorPabean", "KPPBC TANJUNG PRIOK"}, {"KodeKantorPabean", "040300"}, {"Valuta", "EUR"},
                 {"CaraPengangkutan", "UDARA"}},
         true);
    EXPECT_EQ(shown, QStringList({"", "", "LAUT", "", "52", "", "USD", "IP"}));
    shown.clear();
    fill(shown, {{"KantorPabean", "KPPBC BATAL"}}, false);
    EXPECT_EQ(shown, QStringList({"KPPBC TANJUNG PRIOK", "040300", "UDARA", "", "52", "", "EUR", "IP"}));

    ASSERT_TRUE(f->qBMaster->append());
    EXPECT_EQ(f->qBMaster->text("KANTOR_PABEAN"), "KPPBC TANJUNG PRIOK");
    EXPECT_EQ(f->qBMaster->text("VALUTA"), "EUR");
    EXPECT_EQ(f->qBMaster->text("CARA_PENGANGKUTAN"), "UDARA");
    EXPECT_EQ(f->qBMaster->text("PEMENUHAN_PERSYARATAN_IMPOR"), "52");
    f->qBMaster->cancel();
}

// Entering the lines saves the header and drops the order lines listed for the order it named.
TEST_F(PIBTest, EnteringTheLinesDropsTheOrderLinesListed) {
    insertDeclaration(approvedOrder());
    TPIBFrm *f = showDeclaration();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->qBDetail->append());
    f->lcdItemEnter();
    ASSERT_EQ(f->qItem->rowCount(), 1);
    f->qBDetail->cancel();
    const QString second = approvedOrder();
    f->qBMaster->setValue("NO_PO", second);
    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(f->dbGridD, &in);
    EXPECT_FALSE(f->qItem->isOpen());
    EXPECT_EQ(storedPib("no_po"), second);
    EXPECT_EQ(dialogs->messages(), QStringList());
}

TEST_F(PIBTest, SellerAndCurrencyChoicesAndTheCustomsValue) {
    insertDeclaration();
    admin().exec("insert into daftar_item (kd_item, nama_item, kd_kel, no_pib, sub_total, kurs, isimpor, ppn) values"
                 " ('12900001', 'KAIN IMPOR', '11', $1::numeric, 1000, 15000, '1', 'EXC')",
                 {pib});
    TPIBFrm *f = showDeclaration();
    ASSERT_NE(f, nullptr);
    // 1000 CFR from the item, 10 insurance and 90 freight, at 15000.
    EXPECT_EQ(shown(f, "NILAI_CFR"), "1.000,00");
    EXPECT_EQ(f->cTOTAL_COST->text(), "1.100,00");
    EXPECT_EQ(f->cNILAI_PABEAN->text(), "16.500.000");
    EXPECT_EQ(f->LPELABUHAN["LPELABUHAN_MUAT"]->text(), "SHANGHAI");

    f->qBMaster->setValue("PENJUAL_ID", "13");
    EXPECT_EQ(f->findChild<QLabel *>("DBTextPENJUAL_NAMA")->text(), "BENANG MAS");
    EXPECT_EQ(f->qBMaster->text("PENJUAL_ALAMAT"), "JL. BENANG 3");
    EXPECT_EQ(f->qBMaster->text("PENJUAL_NEGARA"), "JAWA TENGAH");
    EXPECT_EQ(f->qBMaster->text("PENGIRIM_NAMA"), "TEKSTIL SEJAHTERA");

    const QString kurs = f->qBMaster->text("KURS");
    f->qBMaster->setValue("VALUTA", "EUR");
    EXPECT_EQ(shown(f, "NDPBM"), "17.000");
    EXPECT_EQ(f->qBMaster->text("KURS"), kurs);
    EXPECT_EQ(f->cNILAI_PABEAN->text(), "18.700.000");
    ASSERT_TRUE(f->saveHeader()) << dialogs->messages().join("|").toStdString();
    EXPECT_EQ(storedPib("kurs"), "17000");
    EXPECT_EQ(storedPib("nilai_pebean"), "1100");
}

TEST_F(PIBTest, ItemsGetTheirCodeOnceAndPickTheOrderLines) {
    insertDeclaration(approvedOrder());
    TPIBFrm *f = showDeclaration();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->qBDetail->append());
    const std::pair<const char *, QString> defaults[] = {
        {"ISIMPOR", "1"},         {"PPN_PSN", "10"},        {"PPH", "2.5"},          {"PPNBN", "0"},
        {"PPN_BBS", "0"},         {"PPH_BBS", "100"},       {"PPNBN_BBS", "0"},      {"SAT_D", "PCE/ Piece"},
        {"SAT_A", "PK/ Package"}, {"KD_EXT", "8448.39.00"}, {"ID_PRINSIPAL", "12"}, {"KD_ITEM", ""},
        {"KETERANGAN", "NAMA BARANG\rKETERANGAN BARANG\rSIZE/ UKURAN\r"}};
    for (const auto &[field, value] : defaults) EXPECT_EQ(f->qBDetail->text(field), value) << field;
    EXPECT_EQ(f->qBDetail->text("KETERANGAN").size(), 43);

    f->lcdItemEnter();
    ASSERT_EQ(f->qItem->rowCount(), 1);
    f->lcdItemCloseUp();
    const std::pair<const char *, QString> picked[] = {{"NAMA_ITEM", "KAIN KATUN 40S"}, {"KD_PARENT", "11000001"},
                                                       {"JML", "120"},                {"SUB_TOTAL", "600.00"},
                                                       {"PPN", "EXC"},                {"KD_KEL", "11"},
                                                       {"KD_EXT", "8448.39.00"},      {"PPN_PSN", "10"}};
    for (const auto &[field, value] : picked) EXPECT_EQ(f->qBDetail->text(field), value) << field;
    ASSERT_TRUE(f->qBDetail->post());
    const QString code = f->qBDetail->text("KD_ITEM");
    EXPECT_TRUE(QRegularExpression("^12\\d{6}$").match(code).hasMatch()) << code.toStdString();
    const auto item = [this, code](const QString &column) {
        return admin().exec("select " + column + "::text from daftar_item where kd_item = $1", {code}).text(0, 0);
    };
    EXPECT_EQ(item("no_pib"), pib);
    EXPECT_EQ(item("kurs"), "15000");
    EXPECT_EQ(item("id_prinsipal"), "12");

    // A later rate and an edit keep the item's code, declaration and rate.
    f->qBMaster->setValue("NDPBM", 16000);
    ASSERT_TRUE(f->saveHeader());
    f->qBDetail->setValue("JML", 100);
    ASSERT_TRUE(f->qBDetail->post());
    EXPECT_EQ(item("kd_item"), code);
    EXPECT_EQ(item("no_pib"), pib);
    EXPECT_EQ(item("kurs"), "15000");
    EXPECT_EQ(item("jml"), "100");
    EXPECT_EQ(f->pLeft2->text(), "1");

    // Without an order nothing is offered, and an item without group or tax mode is refused by name.
    insertDeclaration();
    f = showDeclaration();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->qBDetail->append());
    f->lcdItemEnter();
    EXPECT_EQ(f->qItem->rowCount(), 0);
    f->qBDetail->cancel();
    EXPECT_FALSE(addItem(f, {{"NAMA_ITEM", "KAIN IMPOR"}, {"PPN", "EXC"}}));
    EXPECT_EQ(dialogs->messages(), QStringList{"KD_KEL harus diisi !"});
    f->qBDetail->cancel();
    dialogs->shown.clear();
    EXPECT_FALSE(addItem(f, {{"NAMA_ITEM", "KAIN IMPOR"}, {"KD_KEL", "11"}}));
    EXPECT_EQ(dialogs->messages(), QStringList{"PPN harus diisi !"});
    f->qBDetail->cancel();

    // The last code of six digits is the last one: beyond it nothing is saved.
    admin().exec("select setval('seq_kd_item', 999999)");
    dialogs->shown.clear();
    EXPECT_FALSE(addItem(f, Typed));
    EXPECT_EQ(dialogs->messages(), QStringList{"Maaf, KODE item impor sudah habis (12999999), hubungi administrator !"});
    EXPECT_EQ(admin().exec("select count(*) from daftar_item where no_pib = $1::numeric", {pib}).text(0, 0), "0");
}

TEST_F(PIBTest, TheServerDerivesValuesAndTaxesFromTheItems) {
    insertDeclaration();
    admin().exec("update pib set bm = 100000 where no_reg_os = $1::numeric", {pib});
    TPIBFrm *f = showDeclaration();
    ASSERT_NE(f, nullptr);
    using Line = std::vector<std::pair<QString, QVariant>>;
    // At 15000: A pays VAT and is exempted from income tax; B has half its VAT, a quarter of its
    // luxury tax exempted and pays its income tax.
    const Line a = {{"SUB_TOTAL", 1000}, {"KG_BERSIH", 12.5}};
    const Line b = {{"SUB_TOTAL", 200}, {"KG_BERSIH", 3},  {"PPN_BBS", 50}, {"PPH", 7.5},
                    {"PPH_BBS", 0},     {"PPNBN", 20},     {"PPNBN_BBS", 25}};
    Line first = Typed, second = Typed;
    first.insert(first.end(), a.begin(), a.end());
    second.insert(second.end(), b.begin(), b.end());
    ASSERT_TRUE(addItem(f, first)) << dialogs->messages().join("|").toStdString();
    ASSERT_TRUE(addItem(f, second)) << dialogs->messages().join("|").toStdString();
    const QStringList columns = {"nilai_cfr", "berat_bersih", "ppn",   "ppn5",  "pph",         "pph5",
                                 "ppnbm",     "ppnbm5",       "total", "total5", "nilai_pebean", "kurs"};
    const struct {
        const char *when;
        QStringList values;
        QString ppnShown;
    } expected[] = {{"both saved", {"1200", "15.5", "1650000", "150000", "225000", "375000", "450000", "150000",
                                    "2425000", "675000", "1300", "15000"}, "1.650.000"},
                    {"A deleted", {"200", "3", "150000", "150000", "225000", "0", "450000", "150000", "925000",
                                   "300000", "300", "15000"}, "150.000"}};
    for (const auto &e : expected) {
        SCOPED_TRACE(e.when);
        for (int i = 0; i < columns.size(); ++i) EXPECT_EQ(storedPib(columns[i]), e.values[i]) << columns[i].toStdString();
        // The page shows what the server holds.
        EXPECT_EQ(f->qBMaster->text("TOTAL"), e.values[8]);
        EXPECT_EQ(shown(f, "PPN"), e.ppnShown);
        if (QString(e.when) == "both saved") {
            f->qBDetail->first();
            ASSERT_TRUE(f->qBDetail->remove());
        }
    }
    EXPECT_EQ(f->pLeft2->text(), "1");
}

TEST_F(PIBTest, PostingUnpostingAndDeletingByRights) {
    struct Case {
        const char *name;
        QString flags;
        bool items;
        bool enabled;
        QString message, ispost;
    };
    const Case cases[] = {
        {"post", All, true, true, {}, "1"},
        {"post without items", All, false, true, "Data DETAIL ITEM BARANG kosong, tidak perlu di-POSTING !", "0"},
        {"post without CanEdit", NoEdit, true, true, "Maaf, anda tidak berhak EDIT data !", "0"},
        {"post without CanUnpost", NoUnpost, true, false, {}, "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        insertDeclaration();
        if (c.items)
            admin().exec("insert into daftar_item (kd_item, nama_item, kd_kel, no_pib, sub_total, kurs, isimpor, ppn)"
                         " values ('12' || lpad(nextval('seq_kd_item')::text, 6, '0'), 'KAIN IMPOR', '11',"
                         " $1::numeric, 10, 15000, '1', 'EXC')",
                         {pib});
        TPIBFrm *f = showDeclaration(c.flags);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->wwCheckBox1->isEnabled(), c.enabled);
        if (c.enabled) f->wwCheckBox1->click();
        EXPECT_EQ(dialogs->messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(storedPib("ispost"), c.ispost);
        EXPECT_EQ(f->wwCheckBox1->isChecked(), c.ispost == "1");
        if (c.ispost != "1") continue;
        EXPECT_EQ(f->focusWidget(), f->dbeNoDokumen);

        // Posted: no new item, no change of one, no unposting without the right.
        dialogs->shown.clear();
        EXPECT_FALSE(f->qBDetail->append());
        EXPECT_EQ(dialogs->messages(), QStringList{"Maaf, data sudah di-POSTING, tidak bisa di-TAMBAH !"});
        dialogs->shown.clear();
        EXPECT_FALSE(f->qBDetail->edit());
        EXPECT_EQ(dialogs->messages(), QStringList{"Maaf, data sudah di-POSTING, tidak bisa di-EDIT !"});
        TPIBFrm *g = showDeclaration(NoUnpost);
        ASSERT_NE(g, nullptr);
        g->posting->Label34Click();
        EXPECT_EQ(dialogs->messages(), QStringList{"Maaf, anda tidak punya hak UNPOST bukti ini !"});
        EXPECT_EQ(storedPib("ispost"), "1");

        f = showDeclaration();
        ASSERT_NE(f, nullptr);
        dialogs->inputs = {{true, "salah nilai"}};
        f->posting->Label34Click();
        EXPECT_EQ(storedPib("ispost"), "0");
        EXPECT_FALSE(f->wwCheckBox1->isChecked());
        EXPECT_EQ(admin().exec("select catatan from log_aktifitas where aktifitas = 'UNPOST PIBFrm'").text(0, 0),
                  "salah nilai");

        // A declaration with items stays: the database says why.
        dialogs->shown.clear();
        try {
            f->qBMaster->remove();
        } catch (const db::DbError &e) {
            ui::Dialogs::error(e.message(), f);
        }
        EXPECT_EQ(admin().exec("select count(*) from pib where no_reg_os = $1::numeric", {pib}).text(0, 0), "1");
        EXPECT_TRUE(dialogs->messages().join("|").contains("Maaf, data masih dipakai di DAFTAR_ITEM, tidak bisa dihapus !"))
            << dialogs->messages().join("|").toStdString();
    }
}

// The customs form over the declaration shown: its goods numbered from 1 on every print, none at all,
// eleven over two pages; the duty table and the boxes the site and the declaration fill.
TEST_F(PIBTest, CustomsFormBC20) {
    insertDeclaration();
    admin().exec("update pib set importir_apip = 'APIP-77', pemenuhan_persyaratan_impor = '52 KITE',"
                 " nama_sarana_pengangkut = 'MV SINAR BATAM', no_invoice = 'INV-9', tgl_invoice = '2016-03-02',"
                 " bm = 1000, bm2 = 2000, bm3 = 3000, bm4 = 4000, bm5 = 5000, bm6 = 6000, ppjk_nama = 'PT BROKER',"
                 " pengirim_negara = 'CHINA', penjual_negara = 'SINGAPORE'"
                 " where no_reg_os = $1::numeric",
                 {pib});
    auto preview = [this](TPIBFrm *f) {
        f->slip->qrBukti->setPrintDateTime(QDateTime(QDate(2016, 3, 11), QTime(9, 30)));
        f->tbPrint->click();
        auto *shown = f->findChild<report::ReportPreview *>();
        if (!shown) return "no preview: " + dialogs->messages().join("|");
        const QString text = shown->pages().toText();
        shown->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return QString(text).replace(pib, "<NO_REG_OS>");
    };
    auto items = [this](int count) {
        admin().exec("insert into daftar_item (kd_item, nama_item, keterangan, kd_ext, kd_kel, no_pib, jml, sat_a,"
                     " jml_isi, sat_d, kg_bersih, sub_total, kurs, isimpor, ppn)"
                     " select '12' || lpad(nextval('seq_kd_item')::text, 6, '0'), 'KAIN IMPOR ' || g,"
                     " 'LEBAR 150 CM' || chr(13) || 'WARNA ' || g || chr(13), '5208.11.00', '11', $1::numeric, g,"
                     " 'ROLL', g * 50, 'MTR', g * 2.5, g * 100, 15000, '1', 'EXC' from generate_series(1, $2) g",
                     {pib, count});
    };

    TPIBFrm *f = showDeclaration();
    ASSERT_NE(f, nullptr);
    pinSettings();
    const QString none = preview(f);
    expectGolden("purchasing", "pib_bc20_no_items", none);
    for (const char *text : {"PEMBERITAHUAN IMPOR BARANG (PIB) ", "BC 2.0", "Telah Dilunasi", "UNTUK PEMBAYARAN & JAMINAN",
                             "Betanggung jawab", "Tempan Penimbunan", "3. Costoms Bond", "Perdirjen BC No. per-20/bc/2021",
                             "Rangkap ke-1/2/3/4 untuk importir/Kantor Pabean/BPS/BI", "\"APIP-77\"", "\"52 KITE\"",
                             "\"Semarang, 10 Mar 2016\"", "\"BUDI SANTOSO\"", "\"6.000\"", "\"PT BROKER\"",
                             "right \"040300\"", "right \"CHINA\"", "right \"SINGAPORE\""})
        EXPECT_TRUE(none.contains(text)) << text;

    items(3);
    f->tbRefreshClick();
    const QString three = preview(f);
    EXPECT_EQ(preview(f), three); // numbered from 1 again
    expectGolden("purchasing", "pib_bc20_three_items", three);

    items(8);
    f->tbRefreshClick();
    const QString eleven = preview(f);
    const QString first = eleven.section("page 2 of", 0, 0);
    EXPECT_TRUE(eleven.contains("page 2 of")) << eleven.left(300).toStdString();
    EXPECT_TRUE(first.contains("KAIN IMPOR 7")) << first.toStdString();
    EXPECT_FALSE(first.contains("KAIN IMPOR 8"));

    admin().exec("delete from daftar_transaksi where nama_form = 'PIBFrm/ PIB'");
    EXPECT_EQ(preview(f), "no preview: FORM belum terdaftar !");
}

// Goods of several lines each fill the first page before its tenth: the eleventh goes on where the
// paper lets it, with the tenth, and no page is started for it alone.
TEST_F(PIBTest, LongGoodsBreakWhereThePaperEnds) {
    insertDeclaration();
    admin().exec("insert into daftar_item (kd_item, nama_item, keterangan, kd_ext, kd_kel, no_pib, jml, sat_a,"
                 " jml_isi, sat_d, kg_bersih, sub_total, kurs, isimpor, ppn)"
                 " select '12' || lpad(nextval('seq_kd_item')::text, 6, '0'), 'BARANG ' || g || ' -',"
                 " 'LEBAR 150 CM' || chr(13) || 'WARNA ' || g || chr(13) || 'GULUNGAN 50 M' || chr(13)"
                 " || 'ASAL JEPANG' || chr(13) || 'TENUNAN POLOS' || chr(13) || 'KUALITAS A' || chr(13)"
                 " || 'KEMASAN PLASTIK', '5208.11.00', '11', $1::numeric, g, 'ROLL', g * 50, 'MTR', g * 2.5,"
                 " g * 100, 15000, '1', 'EXC'"
                 " from generate_series(1, 11) g",
                 {pib});
    TPIBFrm *f = showDeclaration();
    ASSERT_NE(f, nullptr);
    pinSettings();
    f->tbPrint->click();
    auto *shown = f->findChild<report::ReportPreview *>();
    ASSERT_NE(shown, nullptr) << dialogs->messages().join("|").toStdString();
    const std::vector<int> on = linePages(shown->pages().toText(), "BARANG %1 -", 11);
    shown->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(on[0], 1);
    EXPECT_GT(on[9], 1); // the paper ended before the tenth line
    EXPECT_EQ(on[10], on[9]);
    EXPECT_TRUE(std::is_sorted(on.begin(), on.end())) << ::testing::PrintToString(on);
}

// The declaration list prints in the order asked, when that order names its own columns.
TEST_F(PIBTest, ListPrintInTheOrderAsked) {
    insertDeclaration();
    const QString first = pib;
    admin().exec("insert into daftar_item (kd_item, nama_item, kd_kel, no_pib, sub_total, kurs, isimpor, ppn) values"
                 " ('12900001', 'KAIN IMPOR', '11', $1::numeric, 1000, 15000, '1', 'EXC')",
                 {first});
    insertDeclaration();
    admin().exec("update pib set penjual_nama = 'BENANG MAS' where no_reg_os = $1::numeric", {pib});
    auto *f = open<TPIBFrm>("PIB1");
    ASSERT_NE(f, nullptr);
    f->PageControl1->setCurrentIndex(0);
    f->qB1->refresh();
    dialogs->shown.clear();
    dialogs->inputs = {{true, "TGL; drop table pib"}};
    f->tbPrint->click();
    EXPECT_EQ(dialogs->messages(), QStringList{"Maaf, tidak bisa diurutkan menurut TGL; drop table pib !"});
    EXPECT_EQ(f->findChild<report::ReportPreview *>(), nullptr);

    dialogs->shown.clear();
    dialogs->inputs = {{true, "PENJUAL_NAMA, TGL"}};
    f->tbPrint->click();
    auto *shown = f->findChild<report::ReportPreview *>();
    ASSERT_NE(shown, nullptr) << dialogs->messages().join("|").toStdString();
    const QString list = shown->pages().toText();
    shown->close();
    ASSERT_GE(list.indexOf("BENANG MAS"), 0);
    EXPECT_LT(list.indexOf("BENANG MAS"), list.indexOf("TEKSTIL SEJAHTERA"));
    for (const char *text : {"\"NO. PENDAFTARAN\"", "\"NILAI CFR\"", "\"NILAI PABEAN\"", "\"1.000,00\"", "\"1.100\"",
                             "\"1.200\"", "** AKHIR **"})
        EXPECT_TRUE(list.contains(text)) << text;
    EXPECT_TRUE(list.startsWith("page 1 of 1")) << list.left(60).toStdString();
}

} // namespace
} // namespace kalvora::test
