// The transaction-form template on a document form of the tests' own: entry page, rights and
// posted lock, numbering and approval, unposting, cancelling, "CARI BUKTI", list counter, sort
// column and keyword search, and documents of the form's own kind.
#include "DocumentFixture.h"

#include "app/DMFrm.h"
#include "platform/ui/DBNavigator.h"

#include <QTest>

namespace kalvora::test {
namespace {

class TransactionTest : public DocumentTest {
protected:
    // The template alone: no review step, no line import.
    static app::TransaksiDecl plain() {
        app::TransaksiDecl d = TUjiFrm::declaration();
        d.review.reset();
        d.lineImport.reset();
        return d;
    }
    TUjiFrm *openPlain(const QString &flags = All) { return openUji(flags, plain()); }

    static void enterLines(TUjiFrm *f) {
        QFocusEvent in(QEvent::FocusIn);
        QCoreApplication::sendEvent(f->dbGridD, &in);
    }

    // The last prompt shown: its caption and "label|default text".
    ui::ScriptedDialogs::Shown lastInput() const {
        for (auto it = dialogs->shown.rbegin(); it != dialogs->shown.rend(); ++it)
            if (it->kind == "input") return *it;
        return {};
    }
};

TEST_F(TransactionTest, NewHeaderTakesDefaultsAndIsSavedOnEnteringTheLines) {
    TUjiFrm *f = openPlain();
    f->PageControl1->setCurrentWidget(f->tsInput);
    EXPECT_TRUE(f->qBMaster->isEmpty());
    EXPECT_EQ(f->DefaultKdForm, "901");
    f->dbNavigator->click(ui::DBNavigator::Insert);
    ASSERT_EQ(f->qBMaster->state(), db::Dataset::State::Insert);
    EXPECT_EQ(f->qBMaster->text("KD_FORM"), "901");
    EXPECT_EQ(f->qBMaster->text("KD_DEPO"), "01");
    EXPECT_EQ(f->qBMaster->value("TGL").toDateTime(), at(admin().exec("select ftgl_bukti()").text(0, 0)));
    EXPECT_TRUE(f->qBMaster->isNull("NO_REG_OS"));

    enterLines(f);
    ASSERT_EQ(f->qBMaster->state(), db::Dataset::State::Browse);
    const QString key = f->qBMaster->text("NO_REG_OS");
    EXPECT_FALSE(key.isEmpty());
    EXPECT_EQ(f->DBText15->text(), key);
    EXPECT_EQ(stored(key, "mode_input"), "GUI");
    EXPECT_EQ(f->CurrentKey.toString(), key);

    // A line copies the header and carries the calculation flags.
    ASSERT_TRUE(f->qBDetail->append());
    EXPECT_EQ(f->qBDetail->text("NO_REG_OS"), key);
    EXPECT_EQ(f->qBDetail->value("TGL"), f->qBMaster->value("TGL"));
    f->qBDetail->setValue("KD_ITEM", "ITEM");
    ASSERT_TRUE(f->qBDetail->post());
    EXPECT_EQ(f->qBMaster->state(), db::Dataset::State::Browse);
    EXPECT_EQ(items(key), QStringList{"ITEM/1"});
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join("|").toStdString();
}

TEST_F(TransactionTest, LocationFollowsTheSharedCursorAndIsLookedUpByPrefix) {
    admin().exec("insert into daftar_lokasi (kd_lokasi, nama_lokasi) values ('G01', 'GUDANG UTAMA'),"
                 " ('G02', 'GUDANG RETUR'), ('T01', 'TOKO')");
    TUjiFrm *f = openPlain();
    app::DMFrm->qLokasi.close();
    app::DMFrm->qLokasi.open();
    // Another form left the shared location cursor on the second row.
    ASSERT_TRUE(app::DMFrm->qLokasi.locate("KD_LOKASI", "G02"));
    f->PageControl1->setCurrentWidget(f->tsInput);
    f->dbNavigator->click(ui::DBNavigator::Insert);
    EXPECT_EQ(f->qBMaster->text("KD_LOKASI"), "G02");
    EXPECT_EQ(f->qBMaster->text("NAMA_LOKASI"), "GUDANG RETUR");
    f->qBMaster->setValue("KD_LOKASI", "T");
    EXPECT_EQ(f->qBMaster->text("NAMA_LOKASI"), "TOKO");
    dialogs->shown.clear();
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
        const QString key = document(1, c.posted ? "1" : "0");
        TUjiFrm *f = openPlain(c.flags);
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
    const QString key = document(0);
    TUjiFrm *f = openPlain();
    showDocument(f, key);
    f->wwCheckBox1->click();
    EXPECT_EQ(lastMessage(), "Data DETAIL ITEM BARANG kosong, tidak dapat di-APPROVE !");
    // The refused approval goes back: the flag is "0" again in the edit and the box is unticked.
    EXPECT_EQ(f->qBMaster->state(), db::Dataset::State::Edit);
    EXPECT_EQ(f->qBMaster->text("ISPOST"), "0");
    EXPECT_FALSE(f->wwCheckBox1->isChecked());
    EXPECT_EQ(stored(key, "ispost"), "0");

    // A new header ticked before its first save is judged as open.
    f->qBMaster->cancel();
    f->qBMaster->append();
    f->qBMaster->setValue("ISPOST", "1");
    dialogs->shown.clear();
    enterLines(f);
    EXPECT_EQ(dialogs->messages(), QStringList{"Data DETAIL ITEM BARANG kosong, tidak dapat di-APPROVE !"});
    EXPECT_EQ(f->qBMaster->state(), db::Dataset::State::Insert);
}

TEST_F(TransactionTest, ApprovalNumbersKeepsTheNumberInItsMonthAndStamps) {
    const QString key = document(1);
    TUjiFrm *f = openPlain();
    showDocument(f, key);
    const QDateTime before = serverNow();
    f->wwCheckBox1->click();
    ASSERT_EQ(f->qBMaster->state(), db::Dataset::State::Browse) << dialogs->messages().join("|").toStdString();
    EXPECT_EQ(f->DBText19->text(), "901/1710/00001");
    EXPECT_EQ(stored(key, "no_bukti"), "901/1710/00001");
    EXPECT_EQ(stored(key, "ispost"), "1");
    EXPECT_LE(qAbs(f->qBMaster->value("TGL_APPROVE").toDateTime().secsTo(before)), 60);
    EXPECT_EQ(f->qBMaster->text("OPR_APPROVE"), userName);

    // Unposted with a reason and approved again in the same month: number and stamps stay.
    admin().exec("update uji set tgl_approve = timestamp '2017-10-20 08:00:00' where no_reg_os = $1::numeric",
                 {key});
    dialogs->inputs.push_back({true, "salah harga"});
    QTest::mouseClick(f->Label34, Qt::LeftButton);
    ASSERT_EQ(f->qBMaster->text("ISPOST"), "0") << dialogs->messages().join("|").toStdString();
    EXPECT_EQ(lastInput().caption, "Catatan");
    EXPECT_EQ(
        admin().exec("select count(*) from log_aktifitas where catatan = 'salah harga'").text(0, 0).toInt(), 1);
    f->wwCheckBox1->click();
    EXPECT_EQ(stored(key, "no_bukti"), "901/1710/00001");
    EXPECT_EQ(stored(key, "tgl_approve"), "2017-10-20 08:00:00");

    // Re-dated into November: a new number of that month and new stamps.
    dialogs->inputs.push_back({true, "ganti tanggal"});
    QTest::mouseClick(f->Label34, Qt::LeftButton);
    f->qBMaster->setValue("TGL", QDateTime(QDate(2017, 11, 2), QTime(0, 0)));
    f->qBMaster->post();
    f->wwCheckBox1->click();
    EXPECT_EQ(stored(key, "no_bukti"), "901/1711/00001");
    EXPECT_NE(stored(key, "tgl_approve"), "2017-10-20 08:00:00");
    EXPECT_EQ(stored(key, "mode_input"), "GUI");
}

TEST_F(TransactionTest, FailedApprovalLeavesTheDocumentOpenAndUnnumbered) {
    // The server refuses the posting of a cancelled document after the number was drawn.
    admin().execScript(R"(
        create function uji_refuse_cancelled() returns trigger language plpgsql as $$
        begin
            if new.ispost = '1' and new.isbatal = '1' then
                raise exception 'Maaf, bukti sudah di-BATAL-kan !';
            end if;
            return new;
        end;
        $$;
        create trigger uji_refuse_cancelled before update on klv.uji
            for each row execute function uji_refuse_cancelled();
    )");
    const QString key = document(1);
    admin().exec("update uji set isbatal = '1' where no_reg_os = $1::numeric", {key});
    TUjiFrm *f = openPlain();
    showDocument(f, key);
    f->wwCheckBox1->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(lastMessage().contains("BATAL")) << lastMessage().toStdString();
    EXPECT_EQ(stored(key, "ispost"), "0");
    EXPECT_TRUE(stored(key, "no_bukti").isEmpty());
    EXPECT_TRUE(f->qBMaster->isNull("NO_BUKTI"));
    EXPECT_EQ(admin().exec("select count(*) from kalvora_nomor.counter_no_bukti where kode_form = '901'").text(0, 0).toInt(),
              0);
    // The session is usable again.
    f->qBMaster->cancel();
    f->tbRefreshClick();
    EXPECT_EQ(f->qBMaster->text("ISBATAL"), "1");
}

TEST_F(TransactionTest, UnpostAndCancelNeedTheirRights) {
    const QString key = document(1, "1");
    TUjiFrm *f = openPlain("+-++++-+++"); // no CanRead
    showDocument(f, key);
    f->grab();
    EXPECT_FALSE(f->VTgl->isVisible());
    EXPECT_TRUE(f->wwCheckBox1->isChecked());
    QTest::mouseClick(f->Label37, Qt::LeftButton);
    EXPECT_EQ(lastMessage(), "Maaf, anda tidak punya hak BATAL-kan bukti ini !");
    EXPECT_EQ(stored(key, "isbatal"), "0");

    f = openPlain("+++++-++++"); // no CanUnpost
    showDocument(f, key);
    f->grab();
    EXPECT_TRUE(f->VTgl->isVisible());
    EXPECT_FALSE(f->wwCheckBox1->isEnabled());
    QTest::mouseClick(f->Label34, Qt::LeftButton);
    EXPECT_EQ(lastMessage(), "Maaf, anda tidak punya hak UNPOST bukti ini !");
    EXPECT_EQ(stored(key, "ispost"), "1");
    // Cancelling a posted document takes its postings back: it needs the unpost right as well.
    QTest::mouseClick(f->Label37, Qt::LeftButton);
    EXPECT_EQ(lastMessage(), "Maaf, anda tidak punya hak BATAL-kan bukti ini !");
    EXPECT_EQ(stored(key, "isbatal"), "0");

    f = openPlain();
    showDocument(f, key);
    f->grab();
    QTest::mouseClick(f->Label37, Qt::LeftButton);
    EXPECT_EQ(stored(key, "isbatal"), "1");
    EXPECT_TRUE(f->wwCheckBox5->isChecked());
    EXPECT_EQ(f->CurrentKey.toString(), key);
}

TEST_F(TransactionTest, ExportByPage) {
    TUjiFrm *f = openPlain();
    f->tbExport->click();
    EXPECT_EQ(dialogs->messages(), QStringList{"Tabel kosong !"});
    document(1);
    f->tbRefresh->click();
    f->tbExport->click();
    ASSERT_EQ(dialogs->shown.back().kind, "save");
    EXPECT_TRUE(dialogs->shown.back().text.startsWith("Daftar Uji")) << dialogs->shown.back().text.toStdString();
    // On the entry page the lines grid is exported under the entry page's caption.
    f->PageControl1->setCurrentWidget(f->tsInput);
    f->tbExport->click();
    ASSERT_EQ(dialogs->shown.back().kind, "save");
    EXPECT_TRUE(dialogs->shown.back().text.startsWith("Bukti Uji")) << dialogs->shown.back().text.toStdString();
}

TEST_F(TransactionTest, CariBukti) {
    const QString first = document(1);
    const QString second = document(2, "0", "0", "2017-10-16 00:00:00");
    TUjiFrm *f = openPlain();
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

TEST_F(TransactionTest, ListCounterSortColumnAndKeywordSearch) {
    const QString a = document(1);
    document(2, "0", "0", "2017-10-16 00:00:00");
    document(0, "0", "0", "2017-10-17 00:00:00");
    admin().exec("update uji set no_bukti = 'UJ-' || right(no_reg_os::text, 3)");
    TUjiFrm *f = openPlain();
    f->tbRefresh->click();
    EXPECT_EQ(f->pLeft2->text(), "3");

    // First search: titled "Cari ", on the first column, whole and case-sensitive.
    const QString bukti = "UJ-" + a.right(3);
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

// The entry page holds one record: a title click there neither sorts nor takes the sort column.
TEST_F(TransactionTest, EntryPageTitleClickDoesNotSort) {
    document(1);
    document(2);
    TUjiFrm *f = openPlain();
    const QStringList rows = column(f->dbGrid1, "NO_REG_OS");
    f->PageControl1->setCurrentWidget(f->tsInput);
    const QVariant shown = f->qBMaster->value("NO_REG_OS");
    dialogs->shown.clear();
    emit f->page(1).dbGrid->horizontalHeader()->sectionClicked(0);
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_TRUE(f->SortColumn.isEmpty());
    EXPECT_EQ(f->qBMaster->value("NO_REG_OS"), shown);
    EXPECT_EQ(column(f->dbGrid1, "NO_REG_OS"), rows);
}

TEST_F(TransactionTest, SortColumnFlagIsKeptWithTheStoredLayout) {
    document(1);
    TUjiFrm *f = openPlain();
    const QStringList design = f->dbGrid1->selected();
    clickTitle(f->dbGrid1, "NO_REG_OS");
    form.reset(); // closed: its layout is stored
    f = openPlain();
    for (const ui::GridColumn &c : f->dbGrid1->gridColumns())
        EXPECT_EQ(c.readOnly, c.field == "NO_REG_OS") << c.field.toStdString();
    // The other tests of the run find the designed layout.
    f->dbGrid1->setSelected(design);
}

// A form whose header table also holds other kinds of documents opens only its own.
TEST_F(TransactionTest, OnlyDocumentsOfTheFormsOwnKindOpen) {
    const QString other = document(1);
    const QString own = document(1, "0", "0", "2017-10-16 00:00:00");
    admin().exec("update uji set kd_form = '902' where no_reg_os = $1::numeric", {own});
    app::TransaksiDecl d = plain();
    d.kind = {{"KD_FORM", "902"}};
    TUjiFrm *f = openUji(All, d);
    f->PageControl1->setCurrentWidget(f->tsInput);
    for (const auto &[key, shown] : {std::pair{other, false}, std::pair{own, true}}) {
        dialogs->inputs.push_back({true, key});
        f->tbFilter->click();
        EXPECT_EQ(f->qBMaster->isEmpty(), !shown) << key.toStdString();
    }
    f->qBMaster->append();
    EXPECT_EQ(f->qBMaster->text("KD_FORM"), "902");
    f->qBMaster->cancel();
}

} // namespace
} // namespace kalvora::test
