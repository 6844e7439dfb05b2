// The activity log, the template's canonical one-page instance: opened from the tool button with no
// rights, counter, registration from the title panel with the process memo, grid layouts.
#include "BrowseFixture.h"

#include "app/LogAktifitasFrm.h"
#include "platform/ui/DBNavigator.h"
#include "app/templates/MyMemoFrm.h"
#include "platform/ui/GridLayoutStore.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QTabWidget>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTemporaryDir>

namespace kalvora::test {
namespace {

class LogTest : public BrowseTest {
protected:
    void SetUp() override {
        BrowseTest::SetUp();
        QSettings(QSettings::UserScope, "QELMOR").remove("LogAktifitasFrmdbGrid1");
    }
    app::TLogAktifitasFrm *openLog() { return open<app::TLogAktifitasFrm>("ToolButton1"); }
    QString registry(const QString &column, const QString &key = "LogAktifitasFrm/ DAFTAR AKTIFITAS") {
        auto r = admin().exec("select " + column + " from daftar_transaksi where nama_form = $1", {key});
        return r.rows() ? r.text(0, 0) : "<none>";
    }
    // Acts in the process memo dialog while it shows, then closes it.
    void onMemo(std::function<void(app::TMyMemoFrm &)> act) {
        QTimer::singleShot(0, [act] {
            ASSERT_NE(app::MyMemoFrm, nullptr);
            act(*app::MyMemoFrm);
            app::MyMemoFrm->BitBtn2->click();
        });
    }
    QTemporaryDir dir;
};

TEST_F(LogTest, OpensWithoutRightsAndRefusesEveryChange) {
    admin().exec("insert into log_aktifitas (jam, user_name, no_bukti, aktifitas, catatan)"
                 " values ('2016-10-01 08:30:00', 'ANI', 1201, 'UNPOST', 'salah harga')");
    app::TLogAktifitasFrm *f = openLog();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->pTop->text(), " LOG AKTIFITAS");
    EXPECT_EQ(f->PageControl1->tabText(0), "Daftar Aktifitas");
    EXPECT_EQ(column(f->dbGrid1, "JAM"), QStringList({"01 Okt 2016 08:30"}));
    EXPECT_EQ(column(f->dbGrid1, "USER_NAME"), QStringList({"ANI"}));
    EXPECT_FALSE(f->tbPrint->isEnabled());
    EXPECT_FALSE(f->tbExport->isEnabled());
    for (auto b : {app::DBNavigator::Insert, app::DBNavigator::Edit, app::DBNavigator::Delete})
        EXPECT_TRUE(f->dbNavigator->button(b)->isHidden());
    EXPECT_FALSE(f->dbNavigator->button(app::DBNavigator::Next)->isHidden());

    dialogs->shown.clear();
    f->dbGrid1->setCurrentIndex(f->dbGrid1->model()->index(0, 1));
    QTest::keyClick(f->dbGrid1, Qt::Key_Insert);
    QTest::keyClick(f->dbGrid1, Qt::Key_Delete);  // answered yes
    f->dbGrid1->model()->setData(f->dbGrid1->model()->index(0, 1), "BUDI");
    EXPECT_EQ(dialogs->messages(), QStringList({"Maaf, anda tidak berhak TAMBAH data !", "Delete record?",
                                                "Maaf, anda tidak berhak HAPUS data !",
                                                "Maaf, anda tidak berhak EDIT data !"}));
    EXPECT_EQ(admin().exec("select user_name from log_aktifitas").text(0, 0), "ANI");
    EXPECT_EQ(f->pLeft2->text(), "1");
}

TEST_F(LogTest, CounterIsComputedByTheServer) {
    app::TLogAktifitasFrm *f = openLog();
    EXPECT_EQ(f->pLeft2->text(), "");  // zero rows: empty
    admin().exec("insert into log_aktifitas (aktifitas) select 'CETAK' from generate_series(1, 1234)");
    f->tbRefresh->click();
    EXPECT_EQ(f->pLeft2->text(), "1.234");  // the workstation's thousands separator
    EXPECT_LT(f->qB1->rowCount(), 1234);   // counted without fetching every row
    // A filter without a date column: the dialog keeps its height and offers only "NONE".
    filter(f, [](app::TFilterFrm &d) {
        EXPECT_EQ(d.dateItems(), QStringList({"NONE"}));
        EXPECT_EQ(d.height(), 100);
        d.ECari->setText("XYZ");
    });
    EXPECT_EQ(f->pLeft2->text(), "");
}

TEST_F(LogTest, TitlePanelRegistersTheFormThenShowsItsProcessMemo) {
    // Start from a form that is not registered yet (a fresh database has it seeded).
    admin().exec("delete from daftar_transaksi where nama_form like 'LogAktifitasFrm%'");
    app::TLogAktifitasFrm *f = openLog();
    f->PageControl1->setCurrentIndex(0);

    // Cancelled picture dialog: nothing registered.
    dialogs->shown.clear();
    QTest::mouseClick(f->pTop, Qt::LeftButton);
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].kind, "save");
    EXPECT_EQ(dialogs->shown[0].text, "DAFTAR AKTIFITAS.BMP");
    EXPECT_EQ(registry("kd_form"), "<none>");

    // Saved picture: the form is registered under its key with the next code.
    const QString picture = dir.filePath("log.bmp");
    dialogs->shown.clear();
    dialogs->fileNames << picture;
    QTest::mouseClick(f->pTop, Qt::LeftButton);
    EXPECT_EQ(dialogs->messages(), QStringList({"Sukses mendaftarkan FORM !"}));
    EXPECT_GT(QFileInfo(picture).size(), 0);
    // The code is the registry sequence's next value (300 and up; the seed uses some of them).
    EXPECT_EQ(registry("kd_form"), admin().exec("select last_value::text from seq_daftar_transaksi").text(0, 0));
    EXPECT_GE(registry("kd_form").toInt(), 300);
    EXPECT_EQ(registry("judul_laporan"), "DAFTAR AKTIFITAS");
    EXPECT_EQ(registry("departemen"), "-");  // the table's defaults until the constants form fills them

    // Registered: the picture is still asked for, then the memo opens on the row.
    struct Case {
        const char *typed;
        QString message, stored;
    } cases[] = {{"Dicatat otomatis oleh server.", "Simpan Sukses !", "Dicatat otomatis oleh server."},
                 {"", "Tidak ada perubahan !", "Dicatat otomatis oleh server."}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs->shown.clear();
        dialogs->fileNames << picture;
        onMemo([&c](app::TMyMemoFrm &m) {
            EXPECT_EQ(m.pTop->text(), "LogAktifitasFrm/ DAFTAR AKTIFITAS");
            if (*c.typed) {
                m.DBMemo1->clear();
                QTest::keyClicks(m.DBMemo1, c.typed);
            }
            m.BitBtn1->click();
        });
        QTest::mouseClick(f->pTop, Qt::LeftButton);
        EXPECT_EQ(dialogs->shown.front().kind, "save");
        EXPECT_EQ(dialogs->messages(), QStringList({c.message}));
        EXPECT_EQ(registry("proses"), c.stored);
    }
    // An edit closed without saving is discarded.
    dialogs->fileNames << picture;
    onMemo([](app::TMyMemoFrm &m) { QTest::keyClicks(m.DBMemo1, " lagi"); });
    QTest::mouseClick(f->pTop, Qt::LeftButton);
    EXPECT_EQ(registry("proses"), "Dicatat otomatis oleh server.");
    EXPECT_EQ(admin().exec("select count(*) from daftar_transaksi where nama_form like 'LogAktifitasFrm%'").text(0, 0), "1");
}

TEST_F(LogTest, GridLayoutIsStoredAndRestored) {
    app::TLogAktifitasFrm *f = openLog();
    const QStringList design = f->dbGrid1->selected();
    f->dbGrid1->horizontalHeader()->resizeSection(0, 300);
    const QStringList changed = f->dbGrid1->selected();
    ASSERT_NE(changed, design);
    closeForm(f);
    f = qobject_cast<app::TLogAktifitasFrm *>(choose("ToolButton1"));
    EXPECT_EQ(f->dbGrid1->selected(), changed);
    closeForm(f);

    // A layout stored by an earlier version without a newer column: stored columns first.
    ui::GridLayoutStore("QELMOR", "LogAktifitasFrmdbGrid1").save({"USER_NAME\t20\tPEMAKAI\tF", "JAM\t16\tJAM\tF"});
    f = qobject_cast<app::TLogAktifitasFrm *>(choose("ToolButton1"));
    QStringList fields;
    for (const ui::GridColumn &c : f->dbGrid1->gridColumns()) fields << c.field;
    EXPECT_EQ(fields, QStringList({"USER_NAME", "JAM", "NO_BUKTI", "AKTIFITAS", "CATATAN"}));
    EXPECT_EQ(f->dbGrid1->gridColumns()[0].title, "PEMAKAI");
}

} // namespace
} // namespace kalvora::test
