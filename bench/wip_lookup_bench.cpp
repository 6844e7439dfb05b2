// The item lookups of the floor's loading and dispatch forms over 1,000,000 stage lines: the list
// a user opens on a line's code cell, through Query as the lookup opens it and through raw libpq on
// the same SQL (a plain cursor's first 200 rows).
//
//   wip_lookup_bench [--root DIR] [--rows 10k|100k|1M] [--runs N]
// The private server lives in DIR (default: a folder under the temp dir) and is kept between runs so
// that the rows are generated once.
#include "BenchCommon.h"

#include "platform/db/LocalServer.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <cstdio>

using namespace kalvora;
using namespace kalvora::db;

namespace {

// The BOM number an item code begins with, as the lookups compute it.
const QString Bom = "case when substr(d.kd_item, 1, 6) ~ '^[0-9]{6}$' then cast(substr(d.kd_item, 1, 6) as numeric) end";

// A lookup's statement and the condition that keeps it to the previous stage's approved output.
QString lookup(const QString &table, const QString &code) {
    return "select distinct d.kd_item, d.keterangan as nama_item, " + Bom +
           " as no_bom, 1 as rd, 'PCS' as sat_d from " + table + "_d d join " + table +
           " h on h.no_reg_os = d.no_reg_os\nwhere h.kd_form = '" + code + "' and h.ispost = '1'";
}

struct Step {
    const char *name;
    QString sql;
    double goal;
};

// Half the lines on each floor; ten lines a document; every stage code of the floor in turn, one
// document in five still open; 2,000 BOM lines of six sizes each.
void generate(Session &s, int rows) {
    if (s.exec("select count(*) from wip_sewing_d").text(0, 0).toInt() == rows / 2 &&
        s.exec("select count(*) from wip_finishing where kd_form = '230' and ispost = '1'").text(0, 0).toInt() > 0)
        return;
    std::printf("generating %d WIP lines...\n", rows);
    struct Floor {
        const char *table, *codes;
        qint64 first;
    };
    for (const Floor &f : {Floor{"wip_sewing", "{212,214,216}", 2120000000LL},
                           Floor{"wip_finishing", "{218,221,225,230,232,235}", 2180000000LL}})
        s.execScript(QStringLiteral(R"(
            set session_replication_role = replica;
            truncate %1 cascade;
            insert into %1 (no_reg_os, kd_form, tgl, no_bukti, no_bom, keterangan, kd_lokasi, kd_lokasi2,
                            ispost, opr_insert, tgl_insert)
            select %3 + g, (('%2'::text[])[1 + g % cardinality('%2'::text[])]),
                   timestamp '2024-01-01' + (g % 730) * interval '1 day', 'N/' || g, 100001 + g % 2000, '-',
                   '62', '63', (g % 5 > 0)::int::text, 'USER', timestamp '2024-01-01'
            from generate_series(1, %4 / 20) g;
            insert into %1_d (no_reg_d, no_reg_os, kd_item, keterangan, sat_d, rd, qty_d, keterangan2)
            select g, %3 + (g - 1) / 10 + 1, (100001 + g % 2000)::text || 'WH-' || (g % 6),
                   'KEMEJA ' || (100001 + g % 2000) || ' UKURAN ' || (g % 6), 'PCS', 1, g % 97, '-'
            from generate_series(1, %4 / 2) g;
            set session_replication_role = origin;
            analyze %1;
            analyze %1_d;
        )")
                         .arg(f.table, f.codes)
                         .arg(f.first)
                         .arg(rows));
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const bench::Options o = bench::options(1000000);
    const Step steps[] = {
        {"transfer of sewn work (216): posted sewing results", lookup("wip_sewing", "214"), 1.3},
        {"finished-goods loading (235): posted finishing results", lookup("wip_finishing", "230"), 1.3},
        {"washing dispatch (221): posted receipts into finishing", lookup("wip_finishing", "218"), 1.3},
    };
    return bench::onDivisionDatabase(o, "bench_wip", [&](db::Session &s) {
        generate(s, o.rows);
        bench::header(o, "The loading and dispatch item lookups as the WIP forms open them");
        for (const Step &step : steps) {
            const bench::ListRead read{.sql = step.sql};
            bench::print(step.name,
                         bench::paired(
                             o.runs, [&] { return bench::viaLibpq(s, read); },
                             [&] { return bench::viaQuery(s, read); }),
                         step.goal);
        }
    });
}
