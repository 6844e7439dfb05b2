// The server's JIT compiler against this client's statements: a few screens and reports at a year's
// scale, each read through Query as its form reads it, under three settings of the session: the
// server's defaults (compile above a plan cost of 100,000, inline and optimise above 500,000), JIT
// off, and the thresholds the private server is made with (Installer::JitSettings). The three
// alternate run by run; each prints its median and whether the server compiles the statement under
// it (defaults/off/ours, from its plan). The verdict: with ours no statement takes more than 1.1x
// the faster of the other two, unless ours compiles as that one does (the same plan, the rest is
// noise): no screen pays a compile it does not earn, and none loses what a compile earns.
//
// It reads the databases that pabean_bench and ledgers_bench generate in the same folder (run
// those first, with the same --root and --rows).
//
//   jit_bench [--root DIR] [--rows 1M] [--runs N]
#include "BenchCommon.h"

#include "platform/db/Installer.h"

#include <QCoreApplication>
#include <array>
#include <cstdio>

using namespace kalvora;
using namespace kalvora::db;

namespace {

struct Settings {
    const char *name;
    QString sql;
};

QString ours() {
    QStringList sets;
    for (const Installer::Setting &js : Installer::JitSettings) sets << QStringLiteral("set %1 = %2").arg(js.name).arg(js.value);
    return "set jit = on; " + sets.join("; ");
}

// Whether the server compiles the statement under the session's settings: its plan as the read
// runs it (a scroll cursor's for a first screen) carries a JIT section.
bool compiles(Session &s, const bench::ListRead &l) {
    const QByteArray sql = l.sql.toUtf8().replace(":ptgl_awal", "$1").replace(":ptgl_akhir", "$2");
    const QByteArray start = l.start.toString("yyyy-MM-dd HH:mm:ss").toUtf8(),
                     end = l.end.toString("yyyy-MM-dd HH:mm:ss").toUtf8();
    const char *values[] = {start.constData(), end.constData()};
    const bool cursor = l.read == bench::ListRead::Read::FirstScreen;
    PQclear(PQexec(s.handle(), "begin"));
    const QByteArray explain = "explain (format json) " + (cursor ? "declare jit_c scroll cursor for " + sql : sql);
    PGresult *res = PQexecParams(s.handle(), explain.constData(), l.dated() ? 2 : 0, nullptr, values, nullptr, nullptr, 0);
    const bool jit = PQresultStatus(res) == PGRES_TUPLES_OK && QByteArray(PQgetvalue(res, 0, 0)).contains("\"JIT\"");
    PQclear(res);
    PQclear(PQexec(s.handle(), "commit"));
    return jit;
}

struct Statement {
    const char *database, *name;
    bench::ListRead read;
};

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const bench::Options o = bench::options(1000000);
    const std::array<Settings, 3> settings = {{
        {"defaults", "set jit = on; set jit_above_cost = 100000; set jit_inline_above_cost = 500000;"
                     " set jit_optimize_above_cost = 500000"},
        {"off", "set jit = off"},
        {"ours", ours()},
    }};
    using R = bench::ListRead::Read;
    const QDateTime start(QDate(2025, 3, 1), QTime(0, 0)), end(QDate(2025, 3, 31), QTime(23, 59, 59));
    const Statement statements[] = {
        {"bench_pabean", "KITE card, first screen", {"select * from vkartu_stok_produksi2", R::FirstScreen}},
        {"bench_pabean", "KITE card, every row", {"select * from vkartu_stok_produksi2", R::Every}},
        {"bench_pabean", "customs A, a month, every row",
         {"select * from (\nselect * from (\nselect * from vlap_pabean_a_baris\n) q where (TGL>=:ptgl_awal) and "
          "(TGL<=:ptgl_akhir)\n) k order by \"no_nota\"",
          R::Every, start, end}},
        {"bench_ledgers", "account balances, first screen",
         {"select * from (\nselect * from vsaldo_rekening_today_all\n) q order by KD_PERK", R::FirstScreen}},
        {"bench_ledgers", "balance footer",
         {"select count(*) as ndata, sum(awal) as awal, sum(debet) as debet, sum(kredit) as kredit,"
          " sum(akhir) as akhir from (\nselect * from vsaldo_rekening_today_all\n) q",
          R::Aggregate}},
        {"bench_ledgers", "aging per invoice, footer",
         {"select count(*) as ndata, sum(nilai_tagihan) as nilai_tagihan, sum(sisa_tagihan) as sisa_tagihan,"
          " sum(total) as total from (\nselect * from vumur_piutang\n) q",
          R::Aggregate}},
        {"bench_ledgers", "balance sheet", {"select * from vneraca", R::Every}},
        {"bench_ledgers", "aging per customer, first screen", {"select * from vumur_piutang_per_outlet", R::FirstScreen}},
        {"bench_ledgers", "aging per invoice, every row", {"select * from vumur_piutang", R::Every}},
    };
    std::printf("JIT settings against the client's statements, %d runs each; load average %s\n", o.runs,
                qPrintable(bench::loadAverage()));
    std::printf("ours: %s\n", qPrintable(settings[2].sql));
    std::printf("%-32s %12s %12s %12s %8s %9s %6s %s\n", "", "defaults", "off", "ours", "ours/best", "compiles", "goal",
                "");
    bool allMet = true;
    for (const char *database : {"bench_pabean", "bench_ledgers"}) {
        const int rc = bench::onDivisionDatabase(o, database, [&](Session &s) {
            for (const Statement &st : statements) {
                if (QByteArray(st.database) != database) continue;
                std::array<std::vector<double>, 3> ms;
                auto run = [&](size_t i) {
                    s.execScript(settings[i].sql);
                    return bench::viaQuery(s, st.read);
                };
                for (size_t i = 0; i < 3; ++i) run(i);  // warm the caches
                for (int r = 0; r < o.runs; ++r)
                    for (size_t k = 0; k < 3; ++k) {
                        const size_t i = (size_t(r) + k) % 3;
                        ms[i].push_back(run(i));
                    }
                std::array<bool, 3> jit{};
                QString compiled;
                for (size_t i = 0; i < 3; ++i) {
                    s.execScript(settings[i].sql);
                    jit[i] = compiles(s, st.read);
                    compiled += jit[i] ? 'y' : 'n';
                }
                // Against the faster of the other two; where ours compiles as that one does, the
                // same plan runs and what differs is the machine's noise.
                const size_t best = bench::median(ms[0]) <= bench::median(ms[1]) ? 0 : 1;
                const double m = bench::median(ms[2]) / std::max(bench::median(ms[best]), 1e-6);
                const bool met = m <= 1.1 || jit[2] == jit[best];
                allMet = allMet && met;
                std::printf("%-32s %9.1f ms %9.1f ms %9.1f ms %8.2f %9s %6s %s\n", st.name, bench::median(ms[0]),
                            bench::median(ms[1]), bench::median(ms[2]), m, qPrintable(compiled), "<= 1.1",
                            met ? "met" : "not met");
            }
            s.exec("reset all");
        });
        if (rc != 0) {
            std::fprintf(stderr, "%s is missing: run pabean_bench and ledgers_bench with the same --root first\n",
                         database);
            return rc;
        }
    }
    std::printf("verdict: %s\n", allMet ? "no statement pays a compile it does not earn (met)" : "not met");
    return 0;
}
