// The transaction-form template through its canonical form, the delivery note: entry page, rights
// and posted lock, numbering and approval, unposting, cancelling, "CARI BUKTI", list footer,
// sort column and keyword search.
#include "BrowseFixture.h"

#include "platform/ui/DBEditors.h"
#include "platform/ui/DBNavigator.h"
#include "sales/OrderSalesFrm.h"

#include <QFocusEvent>
#include <QLabel>
#include <QTabWidget>

namespace kalvora::test {
namespace {

using sales::TOrderSalesFrm;

class TransactionTest : public BrowseTest {
protected:
    void SetUp() override {
        BrowseTest::SetUp();
        admin().exec("insert into daftar_transaksi (nama_form, kd_form, judul_laporan)"
                     " values ('OrderSalesFrm/ SURAT JALAN', '180', 'SURAT JALAN')"
                     " on conflict (nama_form) do update set kd_form = excluded.kd_form,"
                     " judul_laporan = excluded.judul_laporan");
    }

    TOrderSalesFrm *openForm(const QString &flags = All) {
        TOrderSalesFrm *f = open<TOrderSalesFrm>("OrderSales1", flags);
        EXPECT_NE(f, nullptr);
        return f;
    }

    // A delivery note written as another client would; lines without prices post without ledger rows.
    QString document(const QString &tgl, int lines, const QString &ispost = "0") {
        const QString key = admin()
                                .exec("insert into order_sales (kd_form, tgl, kd_depo, keterangan, jenis) values"
                                      " ('180', $1::timestamp, '01', 'uji', 'TUNAI') returning no_reg_os",
                                      {tgl})
                                .text(0, 0);
        for (int i = 0; i < lines; ++i)
            admin().exec(
                "insert into order_sales_d (no_reg_os, kd_item, qty_d) values ($1::numeric, 'ITEM', 2)",
                {key});
        if (ispost == "1")
            admin().exec("update order_sales set ispost = '1' where no_reg_os = $1::numeric", {key});
        return key;
    }

    QString stored(const QString &key, const QString &column) {
        return admin()
            .exec("select " + column + "::text from order_sales where no_reg_os = $1::numeric", {key})
            .text(0, 0);
    }

    // Shows the entry page on the list row of this key, as a user picks a row and changes the tab.
    void showDocument(TOrderSalesFrm *f, const QString &key) {
        f->PageControl1->setCurrentIndex(0);
        f->qB1->refresh();
        ASSERT_TRUE(f->qB1->locate("NO_REG_OS", key));
        f->PageControl1->setCurrentWidget(f->tsInput);
    }

    static void enterLines(TOrderSalesFrm *f) {
        QFocusEvent in(QEvent::FocusIn);
        QCoreApplication::sendEvent(f->dbGridD, &in);
    }

    static QDateTime at(const QString &text) { return QDateTime::fromString(text, "yyyy-MM-dd hh:mm:ss"); }

    // The last prompt shown: its caption and "label|default text".
    ui::ScriptedDialogs::Shown lastInput() const {
        for (auto it = dialogs->shown.rbegin(); it != dialogs->shown.rend(); ++it)
            if (it->kind == "input") return *it;
        return {};
    }

    QString lastMessage() const { return dialogs->messages().value(dialogs->messages().size() - 1); }
};

TEST_F(TransactionTest, NewHeaderTakesDefaultsAndIsSavedOnEnteringTheLines) {
    TOrderSalesFrm *f = openForm();
    f->PageControl1->setCurrentWidget(f->tsInput);
    EXPECT_TRUE(f->qBMaster->isEmpty());
    EXPECT_EQ(f->DefaultKdForm, "180");
    f->dbNavigator->click(ui::DBNavigator::Insert);
    ASSERT_EQ(f->qBMaster->state(), db::Dataset::State::Insert);
    EXPECT_EQ(f->qBMaster->text("KD_FORM"), "180");
    EXPECT_EQ(f->qBMaster->text("KD_DEPO"), "01");
    EXPECT_EQ(f->qBMaster->text("ISBKP"), "1");
    EXPECT_EQ(f->qBMaster->value("TGL").toDateTime(), at(admin().exec("select ftgl_bukti()").text(0, 0)));
    EXPECT_TRUE(f->qBMaster->isNull("NO_REG_OS"));

    f->qBMaster->setValue("JENIS", "TUNAI"); // required of a delivery note
    enterLines(f);
    ASSERT_EQ(f->qBMaster->state(), db::Dataset::State::Browse);
    const QString key = f->qBMaster->text("NO_REG_OS");
    const QString yy = f->qBMaster->value("TGL").toDateTime().toString("yy");
    EXPECT_TRUE(key.startsWith(yy + "2100")) << key.toStdString();
    EXPECT_EQ(f->DBText15->text(), key);
    EXPECT_EQ(stored(key, "mode_input"), "GUI");
    EXPECT_EQ(f->CurrentKey.toString(), key);

    // A line copies the header and carries the calculation flags.
    ASSERT_TRUE(f->qBDetail->append());
    EXPECT_EQ(f->qBDetail->text("NO_REG_OS"), key);
    EXPECT_EQ(f->qBDetail->text("KD_DEPO"), "01");
    f->qBDetail->setValue("KD_ITEM", "ITEM");
    f->qBDetail->setValue("ID_PRINSIPAL", "XX");
    f->qBDetail->setValue("DISC_VAL_RP", 500);
    // Required of a delivery-note line.
    for (const auto &[field, value] : {std::pair<const char *, QVariant>{"COLOR", "-"}, {"MU", "IDR"}, {"KURS", 1},
                                       {"RA2", 0}, {"RT2", 0}})
        f->qBDetail->setValue(field, value);
    ASSERT_TRUE(f->qBDetail->post());
    // The save asked for the roll-up and the lines footer ran it at once, saving the header again.
    EXPECT_FALSE(f->RollUpPending);
    EXPECT_EQ(f->qBMaster->state(), db::Dataset::State::Browse);
    EXPECT_EQ(f->qBDetail->text("MODE_CALC"), "1");
    EXPECT_EQ(f->qBDetail->text("DISC_VAL_RP"), "0");
    EXPECT_TRUE(f->qBDetail->isNull("ID_PRINSIPAL")); // the header's customer, none yet
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join("|").toStdString();
}

TEST_F(TransactionTest, LocationFollowsTheSharedCursorAndIsLookedUpByPrefix) {
    admin().exec("insert into daftar_lokasi (kd_lokasi, nama_lokasi) values ('G01', 'GUDANG UTAMA'),"
                 " ('G02', 'GUDANG RETUR'), ('T01', 'TOKO')");
    TOrderSalesFrm *f = openForm();
    // Another form left the shared location cursor on the second row.
    ASSERT_TRUE(app::DMFrm->qLokasi.locate("KD_LOKASI", "G02"));
    f->PageControl1->setCurrentWidget(f->tsInput);
    f->dbNavigator->click(ui::DBNavigator::Insert);
    EXPECT_EQ(f->qBMaster->text("KD_LOKASI"), "G02");
    EXPECT_EQ(f->qBMaster->text("NAMA_LOKASI"), "GUDANG RETUR");
    f->qBMaster->setValue("KD_LOKASI", "T");
    EXPECT_EQ(f->qBMaster->text("NAMA_LOKASI"), "TOKO");
    f->qBMaster->setValue("KD_LOKASI", "X9");
    EXPECT_EQ(f->qBMaster->text("NAMA_LOKASI"), "TOKO");
    EXPECT_EQ(dialogs->messages(), QStringList{"Data tidak ditemukan !"});
}

// Rights and the posted lock: every operation of header and lines, with the message it meets.
TEST_F(TransactionTest, RightsAndPostedLock) {
    enum Op { InsertHeader, EditHeader, DeleteHeader, InsertLine, EditLine, DeleteLine };
    struct Case {
        const char *flags; // ISVIS ISREAD ISADD ISEDIT ISDEL ISUNPOST ISUNPOST2 ISUNPOST3 ISPRINT ISEXPORT
        bool posted;
        Op op;
        const char *message; // empty: allowed
    } cases[] = {
        {"++-+++++++", false, InsertHeader, "Maaf, anda tidak berhak TAMBAH data !"},
        {"+++-++++++", false, EditHeader, "Maaf, anda tidak berhak EDIT data !"},
        {"++++-+++++", false, DeleteHeader, "Maaf, anda tidak berhak HAPUS data !"},
        {"++-+++++++", false, InsertLine, "Maaf, anda tidak berhak TAMBAH data !"},
        {"+++-++++++", false, EditLine, "Maaf, anda tidak berhak EDIT data !"},
        {"++++-+++++", false, DeleteLine, "Maaf, anda tidak berhak HAPUS data !"},
        {"++++++++++", true, EditHeader, "Maaf, data sudah di-POSTING, tidak bisa di-EDIT !"},
        {"++++++++++", true, DeleteHeader, "Maaf, data sudah di-POSTING, tidak bisa di-HAPUS !"},
        {"++++++++++", true, InsertLine, "Maaf, data sudah di-POSTING, tidak bisa di-TAMBAH !"},
        {"++++++++++", true, EditLine, "Maaf, data sudah di-POSTING, tidak bisa di-EDIT !"},
        {"++++++++++", true, DeleteLine, "Maaf, data sudah di-POSTING, tidak bisa di-HAPUS !"},
        {"+++-++++++", false, InsertLine, ""}, // adding lines needs no edit right
        {"++++++++++", false, DeleteLine, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.flags << " posted=" << c.posted << " op=" << c.op);
        const QString key = document("2017-10-15 00:00:00", 1, c.posted ? "1" : "0");
        TOrderSalesFrm *f = openForm(c.flags);
        showDocument(f, key);
        dialogs->shown.clear();
        bool done = false;
        switch (c.op) {
        case InsertHeader:
            done = f->qBMaster->append();
            break;
        case EditHeader:
            done = f->qBMaster->edit();
            break;
        case DeleteHeader:
            done = f->qBMaster->remove();
            break;
        case InsertLine:
            done = f->qBDetail->append();
            break;
        case EditLine:
            done = f->qBDetail->edit();
            break;
        case DeleteLine:
            done = f->qBDetail->remove();
            break;
        }
        EXPECT_EQ(done, QString(c.message).isEmpty());
        EXPECT_EQ(dialogs->messages(), QString(c.message).isEmpty() ? QStringList{} : QStringList{c.message});
        if (f->qBDetail->isEditing()) f->qBDetail->cancel();
        if (f->qBMaster->isEditing()) f->qBMaster->cancel();
    }
}

TEST_F(TransactionTest, ApprovalWithoutLinesIsRefused) {
    const QString key = document("2017-10-15 00:00:00", 0);
    TOrderSalesFrm *f = openForm();
    showDocument(f, key);
    f->wwCheckBox1->click();
    EXPECT_EQ(lastMessage(), "Data DETAIL ITEM BARANG kosong, tidak perlu di-POSTING !");
    EXPECT_EQ(f->qBMaster->state(), db::Dataset::State::Edit);
    EXPECT_EQ(f->qBMaster->text("ISPOST"), "1");
    EXPECT_TRUE(f->wwCheckBox1->isChecked());
    EXPECT_EQ(stored(key, "ispost"), "0");

    // A new header ticked before its first save is judged as open.
    f->qBMaster->cancel();
    f->qBMaster->append();
    f->qBMaster->setValue("ISPOST", "1");
    dialogs->shown.clear();
    enterLines(f);
    EXPECT_EQ(dialogs->messages(), QStringList{"Data DETAIL ITEM BARANG kosong, tidak perlu di-POSTING !"});
    EXPECT_EQ(f->qBMaster->state(), db::Dataset::State::Insert);
}

TEST_F(TransactionTest, ApprovalNumbersKeepsTheNumberInItsMonthAndStamps) {
    const QString key = document("2017-10-15 00:00:00", 1);
    TOrderSalesFrm *f = openForm();
    showDocument(f, key);
    const QDateTime before = at(admin().exec("select localtimestamp(0)").text(0, 0));
    f->wwCheckBox1->click();
    ASSERT_EQ(f->qBMaster->state(), db::Dataset::State::Browse)
        << dialogs->messages().join("|").toStdString();
    EXPECT_EQ(f->DBText19->text(), "180/1710/00001");
    EXPECT_EQ(stored(key, "no_bukti"), "180/1710/00001");
    EXPECT_EQ(stored(key, "ispost"), "1");
    const QDateTime stamp = f->qBMaster->value("TGL_APPROVE").toDateTime();
    EXPECT_LE(qAbs(stamp.secsTo(before)), 60);
    EXPECT_EQ(f->qBMaster->text("OPR_APPROVE"), f->qBMaster->text("OPR_APPROVE").toUpper());
    EXPECT_FALSE(f->qBMaster->text("OPR_APPROVE").isEmpty());

    // Unposted with a reason and approved again in the same month: number and stamps stay.
    // As an approval of an earlier day left them; the posted lock keeps stamps from any session but
    // a superuser's that turns the triggers off.
    admin().execScript(QStringLiteral("set session_replication_role = replica;"
                                      " update order_sales set tgl_approve = timestamp '2017-10-20 08:00:00'"
                                      " where no_reg_os = %1;"
                                      " set session_replication_role = origin;")
                           .arg(key));
    dialogs->inputs.push_back({true, "salah harga"});
    QTest::mouseClick(f->Label34, Qt::LeftButton);
    ASSERT_EQ(f->qBMaster->text("ISPOST"), "0") << dialogs->messages().join("|").toStdString();
    EXPECT_EQ(lastInput().caption, "Catatan");
    EXPECT_EQ(
        admin().exec("select count(*) from log_aktifitas where catatan = 'salah harga'").text(0, 0).toInt(),
        1);
    f->wwCheckBox1->click();
    EXPECT_EQ(stored(key, "no_bukti"), "180/1710/00001");
    EXPECT_EQ(stored(key, "tgl_approve"), "2017-10-20 08:00:00");

    // Re-dated into November: a new number of that month and new stamps.
    dialogs->inputs.push_back({true, "ganti tanggal"});
    QTest::mouseClick(f->Label34, Qt::LeftButton);
    f->qBMaster->setValue("TGL", QDateTime(QDate(2017, 11, 2), QTime(0, 0)));
    f->qBMaster->post();
    f->wwCheckBox1->click();
    EXPECT_EQ(stored(key, "no_bukti"), "180/1711/00001");
    EXPECT_NE(stored(key, "tgl_approve"), "2017-10-20 08:00:00");
    EXPECT_EQ(stored(key, "mode_input"), "GUI");
}

TEST_F(TransactionTest, FailedApprovalLeavesTheDocumentOpenAndUnnumbered) {
    // A cancelled document: the server refuses the posting after the number was drawn.
    const QString key = document("2017-10-15 00:00:00", 1);
    admin().exec("update order_sales set isbatal = '1' where no_reg_os = $1::numeric", {key});
    TOrderSalesFrm *f = openForm();
    showDocument(f, key);
    f->wwCheckBox1->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(lastMessage().contains("BATAL")) << lastMessage().toStdString();
    EXPECT_EQ(stored(key, "ispost"), "0");
    EXPECT_TRUE(stored(key, "no_bukti").isEmpty());
    EXPECT_TRUE(f->qBMaster->isNull("NO_BUKTI"));
    EXPECT_EQ(
        admin().exec("select count(*) from kalvora_nomor.counter_no_bukti where kode_form = '180'").text(0, 0).toInt(),
        0);
    // The session is usable again.
    f->qBMaster->cancel();
    f->tbRefreshClick();
    EXPECT_EQ(f->qBMaster->text("ISBATAL"), "1");
}

TEST_F(TransactionTest, UnpostAndCancelNeedTheirRights) {
    const QString key = document("2017-10-15 00:00:00", 1, "1");
    TOrderSalesFrm *f = openForm("+-++++-+++"); // no CanRead
    showDocument(f, key);
    f->grab();
    EXPECT_FALSE(f->VTgl->isVisible());
    EXPECT_TRUE(f->wwCheckBox1->isChecked());
    QTest::mouseClick(f->Label37, Qt::LeftButton);
    EXPECT_EQ(lastMessage(), "Maaf, anda tidak punya hak BATAL-kan bukti ini !");
    EXPECT_EQ(stored(key, "isbatal"), "0");

    f = openForm("+++++-++++"); // no CanUnpost
    showDocument(f, key);
    f->grab();
    EXPECT_TRUE(f->VTgl->isVisible());
    EXPECT_FALSE(f->wwCheckBox1->isEnabled());
    QTest::mouseClick(f->Label34, Qt::LeftButton);
    EXPECT_EQ(lastMessage(), "Maaf, anda tidak punya hak UNPOST bukti ini !");
    EXPECT_EQ(stored(key, "ispost"), "1");
    QTest::mouseClick(f->Label37, Qt::LeftButton);
    EXPECT_EQ(stored(key, "isbatal"), "1");
    EXPECT_TRUE(f->wwCheckBox5->isChecked());
    EXPECT_EQ(f->CurrentKey.toString(), key);
}

TEST_F(TransactionTest, ExportByPage) {
    TOrderSalesFrm *f = openForm();
    f->tbExport->click();
    EXPECT_EQ(dialogs->messages(), QStringList{"Tabel kosong !"});
    document("2017-10-15 00:00:00", 1);
    f->tbRefresh->click();
    f->tbExport->click();
    ASSERT_EQ(dialogs->shown.back().kind, "save");
    EXPECT_TRUE(dialogs->shown.back().text.startsWith("Daftar Surat Jalan"))
        << dialogs->shown.back().text.toStdString();
    // On the entry page the lines grid is exported under the entry page's caption.
    f->PageControl1->setCurrentWidget(f->tsInput);
    f->tbExport->click();
    ASSERT_EQ(dialogs->shown.back().kind, "save");
    EXPECT_TRUE(dialogs->shown.back().text.startsWith("Surat Jalan"))
        << dialogs->shown.back().text.toStdString();
}

TEST_F(TransactionTest, CariBukti) {
    const QString first = document("2017-10-15 00:00:00", 1);
    const QString second = document("2017-10-16 00:00:00", 2);
    TOrderSalesFrm *f = openForm();
    showDocument(f, first);
    dialogs->inputs.push_back({true, second});
    f->tbFilter->click();
    EXPECT_EQ(lastInput().caption, "CARI BUKTI");
    EXPECT_EQ(lastInput().text, "No. Bukti : |" + first);
    EXPECT_EQ(f->qBMaster->text("NO_REG_OS"), second);
    EXPECT_EQ(f->qBDetail->recordCount(), 2);

    dialogs->inputs.push_back({true, "12x"});
    f->tbFilter->click();
    EXPECT_EQ(lastMessage(), "Maaf, '12x' bukan angka !");
    EXPECT_EQ(f->qBMaster->text("NO_REG_OS"), second);

    dialogs->inputs.push_back({true, "999"});
    f->tbFilter->click();
    EXPECT_TRUE(f->qBMaster->isEmpty());

    dialogs->inputs.push_back({true, "x"});
    f->tbFilter2->click();
    EXPECT_EQ(lastMessage(), "Feature tidak berfungsi disini !");
}

TEST_F(TransactionTest, ListFooterSortColumnAndKeywordSearch) {
    const QString a = document("2017-10-15 00:00:00", 1);
    document("2017-10-16 00:00:00", 2);
    document("2017-10-17 00:00:00", 0);
    admin().exec("update order_sales set no_bukti = 'SJ-' || right(no_reg_os::text, 3)");
    TOrderSalesFrm *f = openForm();
    // The line-list and recap pages stay hidden in the delivery note.
    EXPECT_EQ(f->PageControl1->count(), 9);
    for (int tab = 2; tab < 9; ++tab) EXPECT_FALSE(f->PageControl1->isTabVisible(tab)) << tab;
    EXPECT_EQ(f->pLeft2->text(), "3");
    EXPECT_EQ(f->dbGrid1->footerText("QTY_D"), "6");

    // First search: titled "Cari ", on the first column, whole and case-sensitive.
    const QString bukti = "SJ-" + a.right(3);
    dialogs->inputs.push_back({true, bukti.toLower()});
    f->tbFilter2->click();
    EXPECT_EQ(lastInput().caption, "Cari ");
    EXPECT_EQ(lastMessage(), "Data tidak ditemukan !");
    EXPECT_EQ(f->SortColumn, "NO_BUKTI");
    dialogs->inputs.push_back({true, bukti});
    f->tbFilter2->click();
    EXPECT_EQ(lastInput().caption, "Cari NO_BUKTI");
    EXPECT_EQ(lastInput().text, "Keyword : |" + bukti.toLower());
    EXPECT_EQ(f->qB1->text("NO_REG_OS"), a);

    // A title click makes its column the sort column, the only one flagged read-only.
    clickTitle(f->dbGrid1, "NO_REG_OS");
    EXPECT_EQ(f->SortColumn, "NO_REG_OS");
    for (const ui::GridColumn &c : f->dbGrid1->gridColumns())
        EXPECT_EQ(c.readOnly, c.field == "NO_REG_OS") << c.field.toStdString();
    EXPECT_EQ(column(f->dbGrid1, "NO_REG_OS").first(), a);
    clickTitle(f->dbGrid1, "NO_REG_OS");
    EXPECT_EQ(column(f->dbGrid1, "NO_REG_OS").last(), a);
    // Part of a number finds nothing.
    dialogs->inputs.push_back({true, a.left(4)});
    f->tbFilter2->click();
    EXPECT_EQ(lastMessage(), "Data tidak ditemukan !");
    // Another page and back clears the sort column, not the keyword.
    f->PageControl1->setCurrentWidget(f->tsInput);
    f->PageControl1->setCurrentIndex(0);
    EXPECT_TRUE(f->SortColumn.isEmpty());
    EXPECT_EQ(f->LastKeyword, a.left(4));
}

TEST_F(TransactionTest, SortColumnFlagIsKeptWithTheStoredLayout) {
    document("2017-10-15 00:00:00", 1);
    TOrderSalesFrm *f = openForm();
    const QStringList design = f->dbGrid1->selected();
    clickTitle(f->dbGrid1, "TGL");
    closeForm(f);
    f = qobject_cast<TOrderSalesFrm *>(choose("OrderSales1"));
    ASSERT_NE(f, nullptr);
    for (const ui::GridColumn &c : f->dbGrid1->gridColumns())
        EXPECT_EQ(c.readOnly, c.field == "TGL") << c.field.toStdString();
    // The other tests of the run find the designed layout.
    f->dbGrid1->setSelected(design);
}

// A form whose header table also holds other kinds of documents opens only its own.
class TKindFrm : public app::TTransaksiFrm {
public:
    TKindFrm()
        : TTransaksiFrm("KindFrm",
                        {.entryCaption = "&Bukti",
                         .headerTable = "order_sales",
                         .keySequence = "seq_penjualan",
                         .keyKind = "2100",
                         .lineTable = "order_sales_d",
                         .docCode = "181",
                         .kind = {{"KD_FORM", "181"}}},
                        {{.list = {.caption = "&Daftar",
                                   .sql = "select * from order_sales where kd_form = '181'",
                                   .fields = {},
                                   .selected = {"NO_REG_OS\t12\tNO\tF"}}}}) {}
};

TEST_F(TransactionTest, OnlyDocumentsOfTheFormsOwnKindOpen) {
    const QString other = document("2017-10-15 00:00:00", 1);
    const QString own = document("2017-10-16 00:00:00", 1);
    admin().exec("update order_sales set kd_form = '181' where no_reg_os = $1::numeric", {own});
    openForm();
    auto *f = new TKindFrm;
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->CanAdd = f->CanEdit = true;
    f->show();
    f->PageControl1->setCurrentWidget(f->tsInput);
    for (const auto &[key, shown] : {std::pair{other, false}, std::pair{own, true}}) {
        dialogs->inputs.push_back({true, key});
        f->tbFilter->click();
        EXPECT_EQ(f->qBMaster->isEmpty(), !shown) << key.toStdString();
    }
    f->qBMaster->append();
    EXPECT_EQ(f->qBMaster->text("KD_FORM"), "181");
    f->qBMaster->cancel();
    f->close();
}

} // namespace
} // namespace kalvora::test
