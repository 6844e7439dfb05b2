// Approves delivery notes from several clients at once through the approval code the document forms
// use (the save of an open header dataset: posted flag saved with its ledger work, then number and
// stamps in the last statement before commit), and compares it with the best a client can do on the
// same counter: a loop of one autocommit "UPDATE ... RETURNING" through raw libpq at the same
// concurrency. The two sides alternate run by run; the ratio (approvals per second / counter loop
// per second) is printed per run, then its median and range against the goal. Fails when a number
// repeats or leaves a gap, or when a note's stock or journal rows are missing or do not carry its
// number.
//
//   approval_bench [--root DIR] [--clients 8] [--docs 200] [--runs 5] [--kinds 1] [--ledger 100000] [--durable]
// --ledger is how many earlier notes' stock rows (and three times as many journal rows) the ledgers
// hold before the first approval, as a company's server holds a year of them. --kinds spreads the
// documents (and the raw loop) over that many document codes. The private server's data lives in
// DIR (default: a folder under the temp dir); the bench database is made afresh on every run; the
// server stops when the program ends. The server is the tests' (no fsync, no synchronous commit)
// unless --durable asks for the one the client runs for itself; a server's settings are made with
// its folder, so each kind needs its own DIR. The settings in force are printed.
#include "app/templates/TransaksiApproval.h"
#include "platform/db/Dataset.h"
#include "platform/db/LocalServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <libpq-fe.h>
#include <map>
#include <mutex>
#include <sys/resource.h>
#include <thread>

using namespace kalvora;
using namespace kalvora::db;

namespace {

const char *Database = "kalvora_approval_bench";
constexpr double Goal = 0.5;

std::unique_ptr<Session> connect(const LocalServer &server) {
    auto s = server.connectAs(LocalServer::SuperUser, Database);
    s->exec("set search_path = klv, public");
    return s;
}

// CPU time a session's server process has used so far, in seconds (Linux; 0 elsewhere).
double serverCpu(Session &s) {
    try {
        return s.exec("select split_part(pg_read_file('/proc/self/schedstat'), ' ', 1)::numeric / 1e9")
            .text(0, 0)
            .toDouble();
    } catch (const DbError &) {
        return 0;
    }
}

double clientCpu() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct Timing {
    double seconds = 0;   // wall clock
    double server = 0;    // CPU of the clients' server processes
    double client = 0;    // CPU of this program
};

// Runs body(client) on every client at once, each on its own session.
Timing concurrently(const std::vector<std::unique_ptr<Session>> &sessions,
                    const std::function<void(int, Session &)> &body) {
    const int clients = int(sessions.size());
    Timing t;
    for (auto &s : sessions) t.server -= serverCpu(*s);
    std::vector<std::thread> threads;
    QElapsedTimer clock;
    t.client = -clientCpu();
    clock.start();
    for (int c = 0; c < clients; ++c) threads.emplace_back([&, c] { body(c, *sessions[size_t(c)]); });
    for (std::thread &th : threads) th.join();
    t.seconds = clock.nsecsElapsed() / 1e9;
    t.client += clientCpu();
    for (auto &s : sessions) t.server += serverCpu(*s);
    return t;
}

QString code(int kind) { return QString::number(180 + kind); }

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    auto option = [&](const QString &name, const QString &fallback) {
        const int i = args.indexOf(name);
        return i >= 0 && i + 1 < args.size() ? args[i + 1] : fallback;
    };
    const bool durable = args.contains("--durable");
    const QString root =
        option("--root", QDir::temp().filePath(durable ? "kalvora-approval-bench-durable" : "kalvora-approval-bench"));
    const int clients = option("--clients", "8").toInt();
    const int docs = option("--docs", "200").toInt();
    const int runs = option("--runs", "5").toInt();
    const int kinds = std::max(1, option("--kinds", "1").toInt());
    const int ledger = std::max(0, option("--ledger", "100000").toInt());
    try {
        LocalServer server(root, !durable);
        server.start();
        {
            auto postgres = server.connectAs(LocalServer::SuperUser, "postgres");
            postgres->exec(QStringLiteral("drop database if exists %1").arg(Database));
        }
        server.provision(Database, false);
        auto admin = connect(server);
        const int perRun = clients * docs;
        std::printf("writing %d delivery notes with one line each...\n", perRun * runs);
        // Each note sells one dozen-packed item with VAT, so that its posting writes a stock row
        // and three journal rows, whose numbers the approval then fills in.
        admin->execScript(QStringLiteral(R"(
            insert into daftar_perkiraan (kd_perk, nama_perkiraan, lvl, isdetail)
            values ('1122', 'Piutang dagang', 4, '1'), ('42', 'Penjualan lokal', 2, '1'),
                   ('41', 'Penjualan ekspor', 2, '1'), ('212', 'PPN keluaran', 3, '1');
            update config_posting
            set kd_perk = case kode when 'PIUTANG_DAGANG' then '1122' when 'PENJUALAN_LOKAL' then '42'
                                    when 'PENJUALAN_EKSPOR' then '41' when 'PPN_KELUARAN' then '212' end
            where kode in ('PIUTANG_DAGANG', 'PENJUALAN_LOKAL', 'PENJUALAN_EKSPOR', 'PPN_KELUARAN');
            create table bench_keys as
            with h as (
                insert into order_sales (kd_form, tgl, kd_depo, kd_lokasi)
                select '180', timestamp '2017-10-15', '01', '01' from generate_series(1, %1)
                returning no_reg_os)
            select no_reg_os, row_number() over (order by no_reg_os) - 1 as n from h;
            insert into order_sales_d (no_reg_os, kd_item, ra, rt, rd, qty_d, qty_x, hrg_d, sub_total_gross,
                                       sub_total, dpp, ppn10)
            select no_reg_os, 'ITEM', 12, 1, 1, 1, 1, 110000, 110000, 110000, 100000, 10000 from bench_keys;
            create table bench_counter (k integer primary key, n integer not null);
            insert into bench_counter select k, 0 from generate_series(0, %2) k;
        )")
                              .arg(perRun * runs)
                              .arg(kinds - 1));
        // The earlier notes' ledger rows, under keys no note of this run has, and the statistics
        // the server keeps of a table in use.
        std::printf("writing the ledger rows of %d earlier notes...\n", ledger);
        admin->execScript(QStringLiteral(R"(
            insert into kartu_stok_sales (sumber, no_reg_bukti, kd_form, no_bukti, tgl, kd_depo, kd_lokasi,
                                          kd_item, ra, rt, rd, qty_d, qty_x, hrg, kategori, jns_transaksi)
            select 'order_sales', 1e9 + g, '180', '180/1709/' || lpad(g::text, 5, '0'), timestamp '2017-09-01',
                   '01', '01', 'ITEM', 12, 1, 1, -1, -1, 110000, 'PENJUALAN', 'JUAL'
            from generate_series(1, %1) g;
            insert into jurnal (no_reg_os, sumber, kd_form, no_bukti, tgl, kd_depo, kd_perk, debet, kredit, keterangan)
            select 1e9 + g, 'order_sales', '180', '180/1709/' || lpad(g::text, 5, '0'), timestamp '2017-09-01', '01',
                   j.kd_perk, j.debet, j.kredit, 'PENJUALAN 180/1709/' || lpad(g::text, 5, '0')
            from generate_series(1, %1) g,
                 (values ('1122', 110000, 0), ('42', 0, 100000), ('212', 0, 10000)) j (kd_perk, debet, kredit);
            analyze;
        )")
                              .arg(ledger));
        // keys[run][client]: the first and last of the run of documents a client approves, as a
        // clerk's list of the day's notes would hold them.
        std::vector<std::vector<std::pair<QString, QString>>> keys{size_t(runs),
                                                                   std::vector<std::pair<QString, QString>>(size_t(clients))};
        const Result all = admin->exec("select no_reg_os::text, n from bench_keys order by n");
        for (int r = 0; r < all.rows(); r += docs)
            keys[size_t(r / perRun)][size_t(r % perRun / docs)] = {all.text(r, 0), all.text(r + docs - 1, 0)};
        // Each client keeps its session from run to run, as a clerk's client does all day; both
        // sides use the same sessions, so the first run also pays for what a session sets up once.
        std::vector<std::unique_ptr<Session>> sessions;
        for (int c = 0; c < clients; ++c) sessions.push_back(connect(server));

        std::mutex mutex;
        std::map<QString, int> numbers;
        std::atomic<int> failures{0};
        auto approve = [&](int run) {
            return concurrently(sessions, [&](int c, Session &s) {
                app::TransaksiApproval approval(s, "order_sales", "NO_REG_OS");
                // The client's documents are open already, as on a clerk's screen; the approval is the save.
                Dataset header(&s);
                header.setSql("select * from order_sales\nwhere no_reg_os between :pfirst and :plast\norder by no_reg_os");
                header.setKeyFields({"NO_REG_OS"});
                header.setParam("pfirst", keys[size_t(run)][size_t(c)].first, ParamType::Number);
                header.setParam("plast", keys[size_t(run)][size_t(c)].second, ParamType::Number);
                header.open();
                while (header.canFetchMore()) header.fetchMore();
                header.beforePost.add([&](Dataset &ds) {
                    ds.setValue("MODE_INPUT", "GUI");
                    approval.begin(ds, code(c % kinds));
                });
                QString number;
                header.afterPost.add([&](Dataset &) { number = approval.commit(); });
                for (int row = 0; row < header.rowCount(); ++row) {
                    try {
                        header.setCurrentRow(row);
                        header.setValue("ISPOST", "1");
                        header.post();
                        const std::lock_guard lock(mutex);
                        ++numbers[number];
                    } catch (const DbError &e) {
                        approval.rollback();
                        if (failures++ == 0) std::fprintf(stderr, "approval failed: %s\n", qPrintable(e.message()));
                    }
                }
            });
        };
        auto counterLoop = [&] {
            return concurrently(sessions, [&](int c, Session &s) {
                const QByteArray k = QByteArray::number(c % kinds);
                const char *values[] = {k.constData()};
                // A plain client's gapless counter: one statement, its own transaction.
                for (int i = 0; i < docs; ++i)
                    PQclear(PQexecParams(s.handle(), "update bench_counter set n = n + 1 where k = $1 returning n", 1,
                                         nullptr, values, nullptr, nullptr, 0));
            });
        };

        const Result settings = admin->exec("select current_setting('fsync'), current_setting('synchronous_commit')");
        std::printf("%d clients x %d documents per run, %d document code(s), %d paired runs; server fsync %s, "
                    "synchronous_commit %s\n",
                    clients, docs, kinds, runs, qPrintable(settings.text(0, 0)), qPrintable(settings.text(0, 1)));
        // CPU per operation: the server processes of the clients' sessions, and this program.
        std::printf("%-6s %12s %12s %8s   %-28s %s\n", "run", "approvals/s", "counter/s", "ratio",
                    "server CPU us/op (appr/cntr)", "client CPU us/op (appr/cntr)");
        std::vector<double> ratios;
        for (int run = 0; run < runs; ++run) {
            Timing approval, raw;
            // Alternate which side goes first, so that warm-up and drift fall on both.
            if (run % 2 == 0) {
                approval = approve(run);
                raw = counterLoop();
            } else {
                raw = counterLoop();
                approval = approve(run);
            }
            const double ratio = raw.seconds / approval.seconds;
            ratios.push_back(ratio);
            std::printf("%-6d %12.0f %12.0f %8.2f   %13.0f / %-12.0f %13.0f / %.0f\n", run + 1,
                        perRun / approval.seconds, perRun / raw.seconds, ratio, approval.server * 1e6 / perRun,
                        raw.server * 1e6 / perRun, approval.client * 1e6 / perRun, raw.client * 1e6 / perRun);
        }
        std::vector<double> sorted = ratios;
        std::sort(sorted.begin(), sorted.end());
        const double median = sorted[sorted.size() / 2];
        std::printf("approvals / counter loop: median %.2fx (range %.2f-%.2f), goal >= %.1fx: %s\n", median,
                    sorted.front(), sorted.back(), Goal, median >= Goal ? "met" : "not met");

        // Every code's numbers run 1..n without a gap or a repeat.
        int repeated = 0;
        std::map<QString, int> lastOfCode;
        for (const auto &[number, times] : numbers) {
            if (times > 1) ++repeated;
            const QString c = number.left(3);
            const int n = number.mid(9).toInt();
            if (n != lastOfCode[c] + 1) ++repeated;
            lastOfCode[c] = n;
        }
        std::printf("%-28s %d of %d, %s\n", "numbered", int(numbers.size()), perRun * runs,
                    repeated == 0 ? "distinct and gapless" : "REPEATS OR GAPS");
        // Every note wrote its stock row and its three journal rows, all carrying its number.
        const Result ledgers = admin->exec(
            "select (select count(*) from kartu_stok_sales s join order_sales h on h.no_reg_os = s.no_reg_bukti"
            "        where s.no_bukti = h.no_bukti),"
            "       (select count(*) from jurnal j join order_sales h on h.no_reg_os = j.no_reg_os"
            "        where j.no_bukti = h.no_bukti)");
        const int stockRows = ledgers.text(0, 0).toInt(), journalRows = ledgers.text(0, 1).toInt();
        const bool ledgersComplete = stockRows == perRun * runs && journalRows == 3 * perRun * runs;
        std::printf("%-28s %d stock and %d journal rows, %s\n", "ledgers", stockRows, journalRows,
                    ledgersComplete ? "all numbered" : "MISSING OR UNNUMBERED");
        sessions.clear();
        admin.reset();
        server.stop();
        if (failures > 0 || int(numbers.size()) != perRun * runs || repeated > 0 || !ledgersComplete) {
            std::fprintf(stderr, "FAILED: %d approvals failed, %d numbers out of order, ledgers %s\n", failures.load(),
                         repeated, ledgersComplete ? "complete" : "incomplete");
            return 1;
        }
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
