/*
 * Drives the constants form through its tabs as the administrator and checks the outcome in the
 * messages shown, in the form's own datasets and in the database read back through admin(). Tests
 * that need rows of their own insert them before openAsSystem. The backup and restore tests start
 * a tool that runs on after the click, so they wait with waitForTool and then look at files, roles
 * and schemas. Message lists are compared whole, which is why dialogs->shown is cleared between
 * steps.
 */
#include "ShellFixture.h"

#include "app/DaftarKonstantaFrm.h"
#include "platform/db/Roles.h"
#include "platform/ui/DBEditors.h"

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>

namespace kalvora::test {
namespace {

class KonstantaTest : public ShellTest {
protected:
    // The password has to be swapped before start, which queues it as the answer to the login.
    // Start-up messages are cleared so that a test sees only those it causes. The result is null
    // when the menu item gives no form of this class.
    app::TDaftarKonstantaFrm *openAsSystem() {
        password = server().password(db::LocalServer::AdminUser);
        start(db::LocalServer::AdminUser);
        EXPECT_EQ(dialogs->endedWith, -1);
        dialogs->shown.clear();
        return qobject_cast<app::TDaftarKonstantaFrm *>(choose("DaftarKonstanta1"));
    }
    // Waits for the tool started by the last click and tells whether it succeeded. Call it
    // straight after the click, because the spy sees only signals sent from here on; if no tool is
    // running the answer is false at once. A wait past two minutes fails the test and also gives
    // false.
    bool waitForTool(app::TDaftarKonstantaFrm *f) {
        QSignalSpy done(f, &app::TDaftarKonstantaFrm::toolFinished);
        if (!f->toolRunning() && done.isEmpty()) return false;
        EXPECT_TRUE(done.wait(120000));
        return done.size() == 1 && done.front().front().toBool();
    }
    QTemporaryDir dir;
};

TEST_F(KonstantaTest, CompanyPageSavesWithItsMessages) {
    app::TDaftarKonstantaFrm *f = openAsSystem();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->lName->text(), "DaftarKonstantaFrm");
    EXPECT_EQ(f->PageControl1->currentIndex(), 0);
    auto *name = f->findChild<ui::DBEdit *>("eNAMA_PERUSAHAAN");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "PT UJI GARMEN");

    f->BitBtn3->click();
    EXPECT_EQ(dialogs->messages(), QStringList{"Tidak ada perubahan !"});

    dialogs->shown.clear();
    ASSERT_TRUE(f->qPerusahaan.setValue("NAMA_PERUSAHAAN", "PT GARMEN BARU"));
    f->BitBtn3->click();
    EXPECT_EQ(dialogs->messages(), QStringList{"Simpan sukses !"});
    EXPECT_EQ(admin().exec("select nama_perusahaan from perusahaan").text(0, 0), "PT GARMEN BARU");

    dialogs->shown.clear();
    // The new constraint makes the server refuse just this website value, so the save fails in the
    // database after the form has accepted the input.
    admin().exec("alter table perusahaan add check (website <> 'www.ditolak.example')");
    ASSERT_TRUE(f->qPerusahaan.setValue("WEBSITE", "www.ditolak.example"));
    f->BitBtn3->click();
    EXPECT_EQ(dialogs->messages(), QStringList{"Simpan gagal, silahkan diulangi atau hub. tim IT !"});
    // A refused save keeps the record in edit, so nothing typed is lost; cancel then drops it
    // before the form is closed.
    EXPECT_TRUE(f->qPerusahaan.isEditing());
    f->qPerusahaan.cancel();
    f->BitBtn1->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(formsOfClass("TDaftarKonstantaFrm"), 0);
}

TEST_F(KonstantaTest, RegistryPageEditsSignaturesAndSortsByTitle) {
    admin().exec("insert into daftar_transaksi (nama_form, kd_form, judul_laporan, ttd11, ttd12) values"
                 " ('POFrm/ DAFTAR PO', '200', 'PURCHASE ORDER', 'Dibuat', 'ANI'),"
                 " ('BPBFrm/ DAFTAR BPB', '300', 'BUKTI PENERIMAAN', 'Diterima', 'BUDI')");
    app::TDaftarKonstantaFrm *f = openAsSystem();
    f->PageControl1->setCurrentIndex(1);
    db::Dataset &q = f->qJnsTransaksi;
    ASSERT_TRUE(q.locate("NAMA_FORM", "BPBFrm/ DAFTAR BPB"));
    EXPECT_TRUE(f->lPreview->text().contains("BUKTI PENERIMAAN"));
    EXPECT_TRUE(f->lPreview->text().contains("Diterima / BUDI"));

    // Sorting puts the grid on the lowest code. The expected value is asked from the database,
    // since the registry may hold more rows than the two inserted here.
    f->wwDBGrid2TitleButtonClick(f->wwDBGrid2, "KD_FORM");
    EXPECT_EQ(q.value("KD_FORM").toString(),
              admin().exec("select min(kd_form) from daftar_transaksi").text(0, 0));
    ASSERT_TRUE(q.locate("NAMA_FORM", "POFrm/ DAFTAR PO"));

    ASSERT_TRUE(q.setValue("TTD13", "MANAGER"));
    ASSERT_TRUE(q.setValue("UNPOST1", "ADMIN"));
    ASSERT_TRUE(q.setValue("JENIS", "ORDER"));
    q.next();  // leaving the row posts it
    // Joined with ||, one null would make the whole result null, so a single comparison proves
    // that all three fields were posted.
    EXPECT_EQ(admin().exec("select ttd13 || unpost1 || jenis from daftar_transaksi where kd_form = '200'").text(0, 0),
              "MANAGERADMINORDER");
    ASSERT_TRUE(q.locate("NAMA_FORM", "POFrm/ DAFTAR PO"));
    EXPECT_TRUE(f->lPreview->text().contains("Dibuat / ANI / MANAGER"));
}

TEST_F(KonstantaTest, WeeksFollowTheSelectedYearAfterRefresh) {
    const int year = QDate::currentDate().year();
    // The two years start on different days, 2 January and 3 January, so the dates show which
    // year's weeks are loaded.
    admin().exec("insert into config_startday (tahun, start_dow) values ($1, make_timestamp($1, 1, 2, 0, 0, 0)),"
                 " ($2, make_timestamp($2, 1, 3, 0, 0, 0))", {year, year - 1});
    app::TDaftarKonstantaFrm *f = openAsSystem();
    f->PageControl1->setCurrentIndex(4);
    EXPECT_EQ(f->qConfig_StartDay.value("TAHUN").toLongLong(), year);
    ASSERT_TRUE(f->qDaftar_WOM.isOpen());
    EXPECT_EQ(f->qDaftar_WOM.value("TGL_AWAL").toDateTime().date(), QDate(year, 1, 2));
    // Row 1 is the second week: 2 January plus seven days gives 09.
    EXPECT_EQ(f->qDaftar_WOM.displayText(1, f->qDaftar_WOM.fieldIndex("TGL_AWAL")),
              QStringLiteral("09 ") + QLocale().monthName(1, QLocale::ShortFormat));
    // Moving to the other year closes the week list instead of leaving the wrong year's weeks in
    // view; BitBtn2 loads them again.
    f->qConfig_StartDay.first();
    EXPECT_FALSE(f->qDaftar_WOM.isOpen());
    f->BitBtn2->click();
    EXPECT_EQ(f->qDaftar_WOM.value("TGL_AWAL").toDateTime().date(), QDate(year - 1, 1, 3));
}

TEST_F(KonstantaTest, EditLockIsEditedInTheGrid) {
    admin().exec("insert into config_hak_edit (kd_transaksi, keterangan, nhari) values ('200', 'PO', 3)");
    app::TDaftarKonstantaFrm *f = openAsSystem();
    f->PageControl1->setCurrentIndex(5);
    ASSERT_EQ(f->qconfig_hak_edit.recordCount(), 1);
    for (const char *field : {"KD_TRANSAKSI", "KETERANGAN"})
        EXPECT_TRUE(f->wwDBGrid3->gridColumns().at(size_t(f->wwDBGrid3->columnOf(field))).readOnly) << field;
    ASSERT_TRUE(f->qconfig_hak_edit.setValue("NHARI", "7"));
    ASSERT_TRUE(f->qconfig_hak_edit.setValue("SUPERUSER", "BOSS"));
    ASSERT_TRUE(f->qconfig_hak_edit.post());
    EXPECT_EQ(admin().exec("select nhari::text || superuser from config_hak_edit").text(0, 0), "7BOSS");
}

TEST_F(KonstantaTest, RestoreRefusesBadNamesBeforeAnything) {
    app::TDaftarKonstantaFrm *f = openAsSystem();
    f->PageControl1->setCurrentIndex(3);
    // The first two break the rule for the file name, the next two the rule for the new division's
    // name, and the last is well formed but names a division that is still in this database. None
    // may start the tool.
    const struct {
        QString file, division, message;
    } cases[] = {
        {"backup.dmp", "abc", "Nama file backup tidak sah: backup.dmp"},
        {"k-l_20161031.dmp", "abc", "Nama file backup tidak sah: k-l_20161031.dmp"},
        {"KLV_20161031.dmp", "a b", "Nama divisi baru tidak sah !"},
        {"KLV_20161031.dmp", "x;drop role system", "Nama divisi baru tidak sah !"},
        {"KLV_20161031.dmp", "abc", "Skema KLV masih ada di database ini !"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        // The file is created so that the refusal comes from its name or from the division, not
        // from a missing file.
        QFile(dir.filePath(c.file)).open(QIODevice::WriteOnly);
        dialogs->shown.clear();
        f->lFile->setText(dir.filePath(c.file));
        f->eDivisi2->setText(c.division);
        f->BitBtn21->click();
        EXPECT_EQ(dialogs->messages(), QStringList{c.message});
        EXPECT_FALSE(f->toolRunning());
    }
    EXPECT_FALSE(db::Roles::exists(admin(), "abc"));

    // A file the restore tool cannot read: the division made for it is removed again.
    const QString division = QStringLiteral("gagal_%1").arg(QCoreApplication::applicationPid());
    // Database rights stay with the template; the copy gets them as an installation has them.
    admin().exec(QStringLiteral("grant create on database %1 to system, kalvora_peran with grant option")
                     .arg(databaseName()));
    // The empty file has a valid name and a division that is not in this database, so the checks
    // pass and the failure comes from the restore itself.
    QFile(dir.filePath("LAMA_20161031.dmp")).open(QIODevice::WriteOnly);
    f->lFile->setText(dir.filePath("LAMA_20161031.dmp"));
    f->eDivisi2->setText(division);
    f->ePass2->setText(password);
    // Without the new owner's password, asked now, nothing is made.
    dialogs->shown.clear();
    f->BitBtn21->click();
    EXPECT_EQ(dialogs->messages(), QStringList{"Password schema owner belum diisi !"});
    EXPECT_FALSE(db::Roles::exists(admin(), division));
    dialogs->shown.clear();
    f->ePass2->setText(password);
    dialogs->inputs.push_back({true, "Pemilik_Baru_1"});
    f->BitBtn21->click();
    EXPECT_FALSE(waitForTool(f));
    // A false answer alone could also mean that no tool ran; the single message confirms that it
    // ran and failed.
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_TRUE(dialogs->messages().front().startsWith("Proses gagal")) << dialogs->messages().front().toStdString();
    EXPECT_FALSE(db::Roles::exists(admin(), division));
    EXPECT_FALSE(db::Roles::exists(admin(), division + "_user"));
    EXPECT_EQ(admin().exec("select count(*) from pg_namespace where nspname = 'lama'").text(0, 0), "0");

    // "Hapus jika sudah ada" drops divisions only: a login user's name is refused and he stays.
    for (const QString name : {QStringLiteral("demo"), QStringLiteral("system")}) {
        dialogs->shown.clear();
        f->lFile->setText(dir.filePath("LAMA_20161031.dmp"));
        f->eDivisi2->setText(name);
        f->ePass2->setText(password);
        f->cbHapus->setChecked(true);
        dialogs->inputs.push_back({true, "Pemilik_Baru_1"});
        f->BitBtn21->click();
        EXPECT_EQ(dialogs->messages(), QStringList{name.toUpper() + " bukan divisi, tidak bisa dihapus !"});
        EXPECT_FALSE(f->toolRunning());
        EXPECT_TRUE(db::Roles::exists(admin(), name));
        EXPECT_NO_THROW(connectAs(name));
    }
}

TEST_F(KonstantaTest, BackupThenRestoreUnderANewName) {
    // Gives the table some rows, so the counts compared at the end are not both zero.
    admin().exec("insert into daftar_tipe_menu (tipe_menu) values ('KASIR'), ('GUDANG')");
    // The administrator reads every table of the division, the shared counters included.
    admin().exec("grant select on all tables in schema klv to system");
    admin().exec("grant select on all sequences in schema klv to system");
    app::TDaftarKonstantaFrm *f = openAsSystem();
    f->PageControl1->setCurrentIndex(2);
    EXPECT_EQ(f->eDivisi->text(), "KLV");

    f->eDivisi->setText("KLV, 1x");
    f->BitBtn20->click();
    EXPECT_EQ(dialogs->messages(), QStringList{"Nama divisi tidak sah: 1x"});

    dialogs->shown.clear();
    f->eDivisi->setText("KLV");
    f->DirectoryListBox1->setText(dir.path());
    f->ePass->setText(password);
    f->BitBtn20->click();
    ASSERT_TRUE(waitForTool(f)) << dialogs->messages().join('\n').toStdString();
    const QString file = "KLV_" + QDate::currentDate().toString("yyyyMMdd") + ".dmp";
    // The whole directory is compared, so a leftover partial file would fail here too.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{file});
    // The password does not stay in the form after a successful run, so the next runs set it
    // again.
    EXPECT_TRUE(f->ePass->text().isEmpty());
    ASSERT_EQ(f->FileListBox1->count(), 1);

    // A wrong password fails the dump and leaves no file that looks complete.
    dialogs->shown.clear();
    // With the good backup gone, any file found after the failed run was made by that run.
    QFile::remove(dir.filePath(file));
    f->ePass->setText("salah");
    f->BitBtn20->click();
    EXPECT_FALSE(waitForTool(f));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    f->ePass->setText(password);
    f->BitBtn20->click();
    ASSERT_TRUE(waitForTool(f));

    // The source division is not on this server (as on the server a backup is carried to).
    admin().exec("alter schema klv rename to klv_lama");
    // Database rights stay with the template; the copy gets them as an installation has them.
    admin().exec(QStringLiteral("grant create on database %1 to system, kalvora_peran with grant option")
                     .arg(databaseName()));
    // Roles belong to the whole PostgreSQL cluster, not to one database, so the process number
    // keeps the names of parallel runs apart.
    const QString division = QStringLiteral("rst_%1").arg(QCoreApplication::applicationPid());
    f->PageControl1->setCurrentIndex(3);
    f->DirectoryListBox2->setText(dir.path());
    // Setting the text from code does not send editingFinished, so the signal that makes the form
    // list the directory is sent by hand.
    emit f->DirectoryListBox2->editingFinished();
    ASSERT_EQ(f->FileListBox2->count(), 1);
    f->FileListBox2->setCurrentRow(0);
    EXPECT_EQ(f->lFile->text(), dir.filePath(file));
    f->eDivisi2->setText(division);
    f->ePass2->setText(password);
    f->cbHapus->setChecked(true);
    dialogs->shown.clear();
    dialogs->inputs.push_back({true, "Pemilik_Baru_1"});
    f->BitBtn21->click();
    // Read before waiting: right after the click the label shows the source division taken from
    // the file name, no longer the path.
    EXPECT_EQ(f->lFile->text(), "KLV") << dialogs->messages().join('\n').toStdString();
    ASSERT_TRUE(waitForTool(f)) << dialogs->messages().join('\n').toStdString() << f->lStatus->text().toStdString();
    const auto count = [&](const QString &schema, const char *table) {
        return admin().exec(QStringLiteral("select count(*) from %1.%2").arg(schema, table)).text(0, 0);
    };
    for (const char *table : {"perusahaan", "daftar_depo", "daftar_tipe_menu"})
        EXPECT_EQ(count(division, table), count("klv_lama", table)) << table;
    // The new schema must belong to the division's own role, and that role must not be a
    // superuser; otherwise the insert below would prove little about its rights.
    const auto owner = admin().exec("select nspowner::regrole::text, r.rolsuper::text from pg_namespace n"
                                    " join pg_roles r on r.oid = n.nspowner where nspname = $1", {division});
    ASSERT_EQ(owner.rows(), 1);
    EXPECT_EQ(owner.text(0, 0), division);
    EXPECT_EQ(owner.text(0, 1), "false");
    // The schema owner logs in with the password typed at the restore and works in its schema.
    server().passwords().setPassword(server().socketDir(), db::LocalServer::Port, division, "Pemilik_Baru_1");
    auto s = connectAs(division, division);
    EXPECT_NO_THROW(s->exec("insert into daftar_tipe_menu (tipe_menu) values ('BARU')"));
    s.reset();
    // Roles would outlive the test's database, so the division is removed here; the check on the
    // _posting role shows that its side role goes too.
    admin().exec("select kalvora_admin.fhapus_divisi($1)", {division});
    EXPECT_FALSE(db::Roles::exists(admin(), division + "_posting"));
}

} // namespace
} // namespace kalvora::test
