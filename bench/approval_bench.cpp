// Approves delivery notes from several clients at once through the approval code the document forms
// use (header dataset, number from klv.fno_bukti, stamps and posted flag in one transaction), all
// of one kind and one month so that every approval queues on the same number counter. Prints
// approvals per second next to a plain nextval loop of the same clients, and fails when a number
// repeats.
//
//   approval_bench [--root DIR] [--clients 8] [--docs 500]
// The private server's data lives in DIR (default: a folder under the temp dir); the bench database
// is made afresh on every run; the server stops when the program ends.
#include "app/templates/TransaksiApproval.h"
#include "platform/db/Dataset.h"
#include "platform/db/LocalServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <set>
#include <thread>

using namespace kalvora;
using namespace kalvora::db;

namespace {

const char *Database = "kalvora_approval_bench";

std::unique_ptr<Session> connect(const LocalServer &server) {
    auto s = server.connectAs(LocalServer::SuperUser, Database);
    s->exec("set search_path = klv, public");
    return s;
}

// Runs body(client) on every client at once; returns the elapsed seconds.
double concurrently(int clients, const std::function<void(int)> &body) {
    std::vector<std::thread> threads;
    QElapsedTimer t;
    t.start();
    for (int c = 0; c < clients; ++c)
        threads.emplace_back(body, c);
    for (std::thread &th : threads)
        th.join();
    return t.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    auto option = [&](const QString &name, const QString &fallback) {
        const int i = args.indexOf(name);
        return i >= 0 && i + 1 < args.size() ? args[i + 1] : fallback;
    };
    const QString root = option("--root", QDir::temp().filePath("kalvora-approval-bench"));
    const int clients = option("--clients", "8").toInt();
    const int docs = option("--docs", "500").toInt();
    try {
        LocalServer server(root, true);
        server.start();
        {
            auto postgres = server.connectAs(LocalServer::SuperUser, "postgres");
            postgres->exec(QStringLiteral("drop database if exists %1").arg(Database));
        }
        server.provision(Database, false);
        auto admin = connect(server);
        std::printf("writing %d delivery notes with one line each...\n", clients * docs);
        admin->execScript(QStringLiteral(R"(
            create temporary table bench_keys as
            with h as (
                insert into order_sales (kd_form, tgl, kd_depo)
                select '180', timestamp '2017-10-15', '01' from generate_series(1, %1)
                returning no_reg_os)
            select no_reg_os, row_number() over (order by no_reg_os) as n from h;
            insert into order_sales_d (no_reg_os, kd_item, qty_d) select no_reg_os, 'ITEM', 1 from bench_keys;
            create sequence bench_nextval;
        )")
                              .arg(clients * docs));
        std::vector<QStringList> keys(static_cast<size_t>(clients));
        const Result all = admin->exec("select no_reg_os::text, n from bench_keys order by n");
        for (int r = 0; r < all.rows(); ++r)
            keys[size_t(r % clients)] << all.text(r, 0);

        std::mutex mutex;
        std::multiset<QString> numbers;
        std::atomic<int> failures{0};
        const double approvalSeconds = concurrently(clients, [&](int c) {
            auto s = connect(server);
            Query fnoBukti(s.get()), clock(s.get());
            fnoBukti.setSql("select klv.fno_bukti(:pkode_form, :ptgl) as no_bukti");
            clock.setSql("select upper(session_user) as vuser, localtimestamp(0) as vdatetime");
            app::TransaksiApproval approval(*s, fnoBukti, clock);
            Dataset header(s.get());
            header.setSql("select * from order_sales\nwhere no_reg_os=:pno_reg_os");
            header.setKeyFields({"NO_REG_OS"});
            header.beforePost = [&](Dataset &ds) {
                ds.setValue("MODE_INPUT", "GUI");
                approval.begin(ds, "180");
            };
            header.afterPost = [&](Dataset &) { approval.commit(); };
            for (const QString &key : keys[size_t(c)]) {
                try {
                    header.close();
                    header.setParam("pno_reg_os", key, ParamType::Number);
                    header.open();
                    header.setValue("ISPOST", "1");
                    header.post();
                    const std::lock_guard lock(mutex);
                    numbers.insert(header.text("NO_BUKTI"));
                } catch (const DbError &e) {
                    approval.rollback();
                    if (failures++ == 0)
                        std::fprintf(stderr, "approval failed: %s\n", qPrintable(e.message()));
                }
            }
        });
        const double nextvalSeconds = concurrently(clients, [&](int) {
            auto s = connect(server);
            for (int i = 0; i < docs; ++i)
                s->exec("select nextval('bench_nextval')");
        });

        const int total = clients * docs;
        const std::set<QString> distinct(numbers.begin(), numbers.end());
        std::printf("%d clients x %d documents\n", clients, docs);
        std::printf("%-28s %10.0f /s\n", "approvals", total / approvalSeconds);
        std::printf("%-28s %10.0f /s\n", "plain nextval", total / nextvalSeconds);
        std::printf("%-28s %10.2f\n", "nextval / approval time", approvalSeconds / nextvalSeconds);
        std::printf("%-28s %10d of %d, %d distinct\n", "numbered", int(numbers.size()), total,
                    int(distinct.size()));
        admin.reset();
        server.stop();
        if (failures > 0 || int(numbers.size()) != total) {
            std::fprintf(stderr, "FAILED: %d approvals failed\n", failures.load());
            return 1;
        }
        if (distinct.size() != numbers.size()) {
            std::fprintf(stderr, "FAILED: a document number repeats\n");
            return 1;
        }
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
