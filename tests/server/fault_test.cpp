// The server process of a client killed (kill -9) at a random point of an approval, many times
// over, on a company server installed with the demo: each document is approved and posted whole or
// not at all, the numbers of the month run on without a gap or a twin, and the clerk's edit stays
// and saves once the server is back.
#include "app/DMFrm.h"
#include "app/FormRegistry.h"
#include "app/MainFrm.h"
#include "platform/db/Roles.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/Dialogs.h"
#include "app/templates/TransaksiFrm.h"
#include "support/TestDb.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTabWidget>
#include <QThread>
#include <chrono>
#include <csignal>
#include <map>
#include <random>
#include <thread>

namespace kalvora::test {
namespace {

class Fault : public ::testing::Test {
protected:
    void SetUp() override {
        database = QStringLiteral("flt_%1").arg(QCoreApplication::applicationPid());
        auto handler = std::make_unique<ui::ScriptedDialogs>();
        dialogs = handler.get();
        m_previous = ui::Dialogs::setHandler(std::move(handler));
        install();
        // The test cluster trades durability for speed; a commit here must survive a killed
        // server process as on a company server.
        superuser("postgres")->exec(QStringLiteral("alter database %1 set synchronous_commit = on").arg(database));
        user = QStringLiteral("kasir_%1").arg(QCoreApplication::applicationPid());
        auto su = superuser();
        if (db::Roles::exists(*su, user)) db::Roles::drop(*su, user);
        db::Roles::createLogin(*su, user, "Rahasia_" + user);
        db::Roles::grantDivision(*su, user, "KLV");
        db::PassFile(tlsFile("client.pgpass")).setPassword("localhost", tlsServer().port(), user, "Rahasia_" + user);
        // Every right on every form: the new menu type holds a row for each menu item.
        const QString type = "T_" + user.toUpper();
        su->exec("insert into daftar_tipe_menu (tipe_menu) values ($1)", {type});
        su->exec("insert into daftar_user (nama_user, tipe_menu) values ($1, $2)", {user.toUpper(), type});
        su->exec("update daftar_tipe_menu_detail set isvis = '+', isread = '+', isadd = '+', isedit = '+', isdel = '+',"
                 " isunpost = '+', isunpost2 = '+', isunpost3 = '+', isprint = '+', isexport = '+' where tipe_menu = $1",
                 {type});
    }
    void TearDown() override {
        mf.reset();
        dm.reset();
        ui::Dialogs::setHandler(std::move(m_previous));
        auto root = waitForServer("postgres");
        root->exec(QStringLiteral("drop database if exists %1 with (force)").arg(database));
        root->exec(QStringLiteral("drop role if exists %1").arg(user));
    }

    void install() {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PGSSLROOTCERT", tlsFile("ca.crt"));
        p.setProcessEnvironment(env);
        p.start(KALVORA_CLIENT, QStringList{"--install-server", tlsAddress(database), "--passfile",
                                            tlsFile("client.pgpass"), "--demo"});
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished(240000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }

    std::unique_ptr<db::Session> superuser(const QString &db = {}) {
        auto s = std::make_unique<db::Session>();
        s->userName = db::LocalServer::SuperUser;
        s->password =
            db::PassFile(tlsFile("client.pgpass")).password("localhost", tlsServer().port(), db::LocalServer::SuperUser);
        s->server = tlsAddress(db.isEmpty() ? database : db);
        s->sslRootCert = tlsFile("ca.crt");
        s->setSchema("klv");
        s->connect();
        return s;
    }
    // After a killed backend the server ends every session and recovers; this waits for it.
    std::unique_ptr<db::Session> waitForServer(const QString &db = {}) {
        QElapsedTimer t;
        t.start();
        for (;;) {
            try {
                return superuser(db);
            } catch (const db::DbError &) {
                if (t.elapsed() > 60000) throw;
                QThread::msleep(50);
            }
        }
    }

    // The clerk's login: division box, connect dialog, the main window.
    void login() {
        app::Settings s;
        s.initialUserName = user;
        s.serverAddress = tlsAddress(database);
        s.passwordFile = tlsFile("client.pgpass");
        s.sslRootCert = tlsFile("ca.crt");
        dm = std::make_unique<app::TDMFrm>(s);
        dialogs->inputs.push_back({true, "KLV"});
        dialogs->logins.push_back({true, user, "Rahasia_" + user, {}});
        mf = std::make_unique<app::TMainFrm>(*dm);
        mf->FormCreate();
        ASSERT_FALSE(dm->programEnded()) << dialogs->messages().join(" | ").toStdString();
        mf->createHomePage();
        mf->show();
    }

    QString database, user;
    ui::ScriptedDialogs *dialogs = nullptr;
    std::unique_ptr<app::TDMFrm> dm;
    std::unique_ptr<app::TMainFrm> mf;

private:
    std::unique_ptr<ui::DialogHandler> m_previous;
};

// A document kind the clerk approves with the "Approved" box: how a saved, open one is made, and
// what its approval writes besides the header.
struct Kind {
    const char *menuItem, *formClass, *table;
    QString make;      // one open document of June with its lines, $1 numbering it; returns its key
    QString ledger;    // rows its approval posts, $1 the key; empty where it posts none
    QString numbered;  // the number's "code/YYMM/" where the approval numbers it
};

const Kind Kinds[] = {
    {"PO1", "TPOFrm", "po",
     "with h as (insert into po (kd_form, tgl, no_reff, id_prinsipal, nama_prinsipal, alamat, kota, top, cara_bayar,"
     " mu, kurs, ppn, keterangan, kd_depo, nama_depo)"
     " select kd_form, timestamp '2026-06-10', 'PR-' || $1, id_prinsipal, nama_prinsipal, alamat, kota, top,"
     " cara_bayar, mu, kurs, ppn, 'ULANG', kd_depo, nama_depo from po where mu = 'IDR' order by no_reg_os limit 1"
     " returning no_reg_os)"
     " insert into po_d (no_reg_os, id_prinsipal, kd_item, keterangan, bkp, ppn, sat_a, sat_t, sat_d, ra, rt, rd,"
     " kg_a, kg_t, kg_d, qty_a, qty_t, qty_d, hrg_a, hrg_t, hrg_d, tgl, kd_depo, mode_calc)"
     " select h.no_reg_os, d.id_prinsipal, d.kd_item, d.keterangan, d.bkp, d.ppn, d.sat_a, d.sat_t, d.sat_d, d.ra,"
     " d.rt, d.rd, d.kg_a, d.kg_t, d.kg_d, 0, 0, 10 + $1::int, d.hrg_a, d.hrg_t, d.hrg_d, timestamp '2026-06-10',"
     " d.kd_depo, '1' from h, (select * from po_d where no_reg_os = (select min(no_reg_os) from po where mu = 'IDR')"
     " order by no_reg_d limit 1) d returning no_reg_os",
     {}, "105/2606/"},
    {"KoreksiStok1", "TKoreksiStokFrm", "koreksi_stok",
     "with h as (insert into koreksi_stok (kd_form, tgl, no_reff, kd_lokasi, nama_lokasi, kd_depo, nama_depo,"
     " keterangan, mode_input) select '294', timestamp '2026-06-10', 'SO-' || $1, '5', l.nama_lokasi, d.kd_depo,"
     " d.nama_depo, 'HITUNG ULANG', 'GUI' from daftar_depo d, daftar_lokasi l"
     " where d.kd_depo = '01' and l.kd_lokasi = '5' returning no_reg_os)"
     " insert into koreksi_stok_d (no_reg_d, no_reg_os, tgl, kd_depo, kd_lokasi, kd_item, id_prinsipal, keterangan,"
     " sat_a, sat_t, sat_d, ra, rt, rd, kg_a, kg_t, kg_d, qty_d_hasil, mode_calc)"
     " select nextval('no_reg_d'), h.no_reg_os, timestamp '2026-06-10', '01', '5', i.kd_item, i.id_prinsipal,"
     " i.nama_item, i.sat_a, i.sat_t, i.sat_d, i.ra, i.rt, i.rd, i.kg_a, i.kg_t, i.kg_d, 400 + $1::int, '1'"
     " from h, (select * from daftar_item where no_pib is not null order by kd_item limit 1) i returning no_reg_os",
     "select count(*) from kartu_stok_sales where sumber = 'koreksi_stok' and no_reg_bukti = $1::numeric", {}},
};

TEST_F(Fault, AKilledServerProcessLeavesEveryApprovalWholeOrUndoneAndTheNumbersGapless) {
    constexpr int Documents = 16;
    std::map<QString, QStringList> keys;
    {
        auto su = superuser();
        for (const Kind &k : Kinds)
            for (int i = 0; i < Documents; ++i) keys[k.table] << su->exec(k.make, {QString::number(i)}).text(0, 0);
    }
    login();
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    for (const Kind &k : Kinds) {
        SCOPED_TRACE(k.menuItem);
        mf->menuItem(k.menuItem)->trigger();
        auto *f = qobject_cast<app::TTransaksiFrm *>(app::FormRegistry::instance(k.formClass).data());
        ASSERT_NE(f, nullptr);
        qint64 approvalUs = 0;
        int killedMidway = 0;
        for (int i = 0; i < Documents; ++i) {
            SCOPED_TRACE("document " + std::to_string(i));
            const QString key = keys[k.table][i];
            // The document on the entry page, as the clerk finds it in the list.
            auto showStored = [&] {
                f->PageControl1->setCurrentIndex(0);
                f->qB1->refresh();
                ASSERT_TRUE(f->qB1->locate("NO_REG_OS", key));
                f->PageControl1->setCurrentWidget(f->tsInput);
            };
            showStored();
            ASSERT_FALSE(f->wwCheckBox1->isChecked());
            ASSERT_TRUE(f->wwCheckBox1->isEnabled());
            ASSERT_EQ(f->qBMaster->text("NO_REG_OS"), key);
            dialogs->shown.clear();

            // The first approval runs whole and sets the span the kills fall in: its first half,
            // as later approvals run faster than the first.
            const int backend = dm->OS.exec("select pg_backend_pid()").text(0, 0).toInt();
            const qint64 delayUs =
                i == 0 ? -1 : std::uniform_int_distribution<qint64>(0, approvalUs / 2)(random);
            std::thread killer;
            if (delayUs >= 0)
                killer = std::thread([backend, delayUs] {
                    std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
                    ::kill(backend, SIGKILL);
                });
            QElapsedTimer t;
            t.start();
            f->wwCheckBox1->click();
            if (i == 0) approvalUs = t.nsecsElapsed() / 1000;
            if (killer.joinable()) killer.join();

            auto su = waitForServer();
            auto stored = [&] {
                return su->exec(QStringLiteral("select ispost, %1, %2 from %3 where no_reg_os = $1::numeric")
                                    .arg(k.numbered.isEmpty() ? "''" : "coalesce(no_bukti, '')",
                                         k.ledger.isEmpty() ? "1" : "(" + QString(k.ledger).replace("$1", "no_reg_os") + ")",
                                         k.table),
                                {key});
            };
            db::Result row = stored();
            const QStringList shown = dialogs->messages();
            if (row.text(0, 0) != "1" || f->qBMaster->isEditing()) {
                // Cut off midway: one message, the edit back as the clerk left it before ticking
                // (the box shows the stored state), nothing of the approval stored.
                ++killedMidway;
                ASSERT_EQ(shown.size(), 1) << shown.join(" | ").toStdString();
                EXPECT_TRUE(shown[0].startsWith("Koneksi ")) << shown[0].toStdString();
                EXPECT_TRUE(f->qBMaster->isEditing());
                EXPECT_EQ(f->qBMaster->text("ISPOST"), "0");
                EXPECT_FALSE(f->wwCheckBox1->isChecked());
                if (row.text(0, 0) == "1") {
                    // The commit went through and only its answer was lost: the clerk drops the
                    // edit and reads the stored document again.
                    f->dbNavigator->click(ui::DBNavigator::Cancel);
                    showStored();
                } else {
                    EXPECT_EQ(row.text(0, 1), "");
                    if (!k.ledger.isEmpty()) {
                        EXPECT_EQ(row.text(0, 2), "0");
                    }
                    // Ticked again once the server is back: approved with no word.
                    dialogs->shown.clear();
                    f->wwCheckBox1->click();
                    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join(" | ").toStdString();
                }
                row = stored();
            } else if (!shown.isEmpty()) {
                // Killed after the approval had gone through, while the form read it back: the
                // loss is told (a second time where another read finds the server still
                // recovering), and the clerk's refresh shows the document approved.
                EXPECT_LE(shown.size(), 2) << shown.join(" | ").toStdString();
                for (const QString &m : shown) EXPECT_TRUE(m.startsWith("Koneksi ke database terputus")) << m.toStdString();
                showStored();
            }
            EXPECT_EQ(row.text(0, 0), "1");
            if (!k.ledger.isEmpty()) {
                EXPECT_NE(row.text(0, 2), "0");
            }
            EXPECT_FALSE(f->qBMaster->isEditing());
            EXPECT_TRUE(f->wwCheckBox1->isChecked());
            // A kill that lands after the approval is met by the next statement, which connects anew.
            try {
                dm->OS.exec("select 1");
            } catch (const db::DbError &e) {
                EXPECT_EQ(e.kind(), db::DbError::Kind::ConnectionLost);
            }
        }
        // Each document its own number, none skipped.
        if (!k.numbered.isEmpty()) {
            auto su = waitForServer();
            const db::Result numbers =
                su->exec(QStringLiteral("select no_bukti from %1 where no_reg_os = any($1::numeric[]) order by no_bukti")
                             .arg(k.table),
                         {"{" + keys[k.table].join(',') + "}"});
            ASSERT_EQ(numbers.rows(), Documents);
            for (int n = 0; n < Documents; ++n)
                EXPECT_EQ(numbers.text(n, 0), k.numbered + QStringLiteral("%1").arg(n + 1, 5, 10, QChar('0')));
        }
        // Kills land inside the approval often enough to prove something.
        EXPECT_GE(killedMidway, 3) << "approval took " << approvalUs << " us";
        qobject_cast<QMdiSubWindow *>(f->parentWidget())->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
} // namespace kalvora::test
