// A document list of --rows rows through Query against raw libpq on the same SQL, paired:
//   first screen      Query::open (500 rows)       vs a plain cursor's first 500 rows
//   walk              open and read every cell     vs PQexecParams of the whole result, every cell read
//   footer            count and sum of the list    vs the same aggregate, outside any cursor
//   lookup field      10,000 rows, each showing a name from a 20,000-row lookup list
//                                                  vs a server join giving the same names
//                     (once on a text key, once on a number key)
//   locate last row   Query::locate on the open list  vs position statement + move + fetch on a cursor
//   heap, walk        peak heap while walking      vs peak heap holding the whole result
//
//   db_list_bench [--root DIR] [--rows 10k|100k|1M] [--runs N]
#include "BenchCommon.h"

#include "platform/db/Query.h"

#include <malloc.h>

using namespace kalvora;
using namespace kalvora::bench;

namespace {

constexpr int Screen = 500;
constexpr int LookupRows = 10000;

size_t heapInUse() {
    struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

void declare(db::Query &q) {
    q.setSql(ListSql);
    q.setParam("mulai", QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    q.setBatchSize(Screen);
}

double oursFirstScreen(db::Session &s) {
    QElapsedTimer t;
    t.start();
    db::Query q(&s);
    declare(q);
    q.open();
    const double ms = msSince(t);
    if (q.rowCount() != Screen) std::printf("warning: %d rows on the first screen\n", q.rowCount());
    return ms;
}

size_t peakOurs = 0, peakRaw = 0;

double oursWalk(db::Session &s, int rows) {
    const size_t before = heapInUse();
    QElapsedTimer t;
    t.start();
    db::Query q(&s);
    declare(q);
    q.open();
    size_t cells = 0, peak = 0;
    for (int r = 0;; ++r) {
        if (r >= q.rowCount()) {
            if (!q.canFetchMore()) break;
            q.fetchMore();
            peak = std::max(peak, heapInUse());
        }
        for (int c = 0; c < q.fieldCount(); ++c) cells += !q.text(r, c).isNull();
    }
    const double ms = msSince(t);
    peakOurs = std::max(peakOurs, std::max(peak, heapInUse()) - before);
    if (q.rowCount() != rows) std::printf("warning: %d rows walked (%zu cells)\n", q.rowCount(), cells);
    return ms;
}

double rawWalk(db::Session &s, int rows) {
    const size_t before = heapInUse();
    QElapsedTimer t;
    t.start();
    PGresult *res = rawExec(s, rawListSql(), Mulai);
    peakRaw = std::max(peakRaw, heapInUse() - before);
    const int n = PQntuples(res), cols = PQnfields(res);
    size_t cells = 0;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < cols; ++c)
            cells += !PQgetisnull(res, r, c) && !QString::fromUtf8(PQgetvalue(res, r, c), PQgetlength(res, r, c)).isNull();
    const double ms = msSince(t);
    if (n != rows) std::printf("warning: %d raw rows (%zu cells)\n", n, cells);
    PQclear(res);
    return ms;
}

const QString FooterSql = QStringLiteral("select count(*) as ndata, sum(nilai) as nilai from (\n%1\n) q").arg(ListSql);

double oursFooter(db::Session &s) {
    QElapsedTimer t;
    t.start();
    db::Query q(&s);
    q.setAggregate(true);
    q.setSql(FooterSql);
    q.setParam("mulai", QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    q.open();
    const double ms = msSince(t);
    if (q.text("NDATA").isEmpty()) std::printf("warning: no footer\n");
    return ms;
}

double rawFooter(db::Session &s) {
    QElapsedTimer t;
    t.start();
    PGresult *res = rawExec(s, FooterSql.toUtf8().replace(":mulai", "$1"), Mulai);
    const double ms = msSince(t);
    PQclear(res);
    return ms;
}

// The first 10,000 rows of the list with the outlet's name beside each, found by a text key (the
// outlet's code) or by a number key (the code's number, an integer on both sides).
struct LookupKey {
    const char *list, *outlets, *join;
};
const LookupKey TextKey{"id_outlet", "id_outlet", "o.id_outlet = q.id_outlet"},
    NumberKey{"substr(id_outlet, 3)::integer as id_outlet", "substr(id_outlet, 3)::integer as id_outlet",
              "substr(o.id_outlet, 3)::integer = q.id_outlet"};
QString lookupListSql(const LookupKey &k) {
    return QStringLiteral("select no_reg_os, %3 from (\n%1\n) q limit %2").arg(ListSql).arg(LookupRows).arg(k.list);
}

// Not inlined, so that a profiler can tell the two sides apart.
__attribute__((noinline)) double oursLookup(db::Session &s, const LookupKey &k) {
    QElapsedTimer t;
    t.start();
    db::Query outlets(&s);
    outlets.setSql(QStringLiteral("select %1, nama_outlet from bench_outlet order by nama_outlet").arg(k.outlets));
    outlets.open();
    db::Query q(&s);
    q.setSql(lookupListSql(k));
    q.setParam("mulai", QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    q.addField(db::Field::data("NO_REG_OS"));
    q.addField(db::Field::lookup("NAMA_OUTLET", "ID_OUTLET", &outlets, "ID_OUTLET", "NAMA_OUTLET"));
    q.open();
    q.fetchAll();
    int found = 0;
    for (int r = 0; r < q.rowCount(); ++r) found += !q.value(r, 1).toString().isEmpty();
    const double ms = msSince(t);
    if (found != std::min(LookupRows, q.rowCount()) || q.rowCount() == 0) std::printf("warning: %d names found\n", found);
    return ms;
}

__attribute__((noinline)) double rawLookup(db::Session &s, const LookupKey &k) {
    QElapsedTimer t;
    t.start();
    const QByteArray sql = ("select q.no_reg_os, o.nama_outlet from (\n" + lookupListSql(k).toUtf8().replace(":mulai", "$1") +
                            "\n) q left join bench_outlet o on " + k.join);
    PGresult *res = rawExec(s, sql, Mulai);
    int found = 0;
    for (int r = 0; r < PQntuples(res); ++r) found += !QString::fromUtf8(PQgetvalue(res, r, 1)).isEmpty();
    const double ms = msSince(t);
    if (found == 0) std::printf("warning: no raw names\n");
    PQclear(res);
    return ms;
}

// The list's last row, found by its number on an open list.
QString lastNumber;

double oursLocate(db::Session &s) {
    db::Query q(&s);
    declare(q);
    q.open();
    QElapsedTimer t;
    t.start();
    const bool found = q.locate("NO_BUKTI", lastNumber);
    const QString seen = q.text("NO_BUKTI");
    const double ms = msSince(t);
    if (!found || seen != lastNumber) std::printf("warning: locate missed\n");
    return ms;
}

double rawLocate(db::Session &s) {
    const QByteArray sql = rawListSql();
    PQclear(PQexec(s.handle(), "begin"));
    PQclear(rawExec(s, "declare raw_c scroll cursor for " + sql, Mulai));
    PQclear(PQexec(s.handle(), "fetch forward 500 from raw_c"));
    QElapsedTimer t;
    t.start();
    const QByteArray number = lastNumber.toUtf8();
    const char *values[] = {Mulai, number.constData()};
    const QByteArray find = "select n from (select row_number() over () - 1 as n, q.* from (\n" + sql +
                            "\n) q) r where r.no_bukti = $2 limit 1";
    PGresult *pos = PQexecParams(s.handle(), find.constData(), 2, nullptr, values, nullptr, nullptr, 0);
    const QByteArray n = PQgetvalue(pos, 0, 0);
    PQclear(pos);
    PQclear(PQexec(s.handle(), "move absolute " + n + " in raw_c"));
    PGresult *res = PQexec(s.handle(), "fetch forward 500 from raw_c");
    const QString seen = QString::fromUtf8(PQgetvalue(res, 0, 3));
    const double ms = msSince(t);
    PQclear(res);
    PQclear(PQexec(s.handle(), "commit"));
    if (seen != lastNumber) std::printf("warning: raw locate missed\n");
    return ms;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const Options o = options();
    try {
        Bench b = start(o);
        db::Session &s = *b.session;
        {
            db::Query q(&s);
            q.setSql(QStringLiteral("select no_bukti from (\n%1\n) q offset %2").arg(ListSql).arg(o.rows - 1));
            q.setParam("mulai", QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
            q.open();
            lastNumber = q.text("NO_BUKTI");
        }
        header(o, "Lists through Query");
        // A first screen takes a few milliseconds: more pairs keep the machine's noise out of the median.
        print("first screen (500 rows)", paired(o.runs * 5, [&] { return rawFirstRows(s, rawListSql(), Screen); },
                                                [&] { return oursFirstScreen(s); }),
              1.5);
        print("walk every row", paired(o.runs, [&] { return rawWalk(s, o.rows); }, [&] { return oursWalk(s, o.rows); }),
              1.5);
        std::printf("%-34s %8.1f MB %8.1f MB %8.2f\n", "heap in use while walking (peak)", peakRaw / 1048576.0,
                    peakOurs / 1048576.0, double(peakOurs) / double(std::max<size_t>(peakRaw, 1)));
        print("footer (count, sum)", paired(o.runs, [&] { return rawFooter(s); }, [&] { return oursFooter(s); }), 1.1);
        for (const auto &[name, key] : {std::pair{"lookup field, 10k rows x 20k list", &TextKey},
                                        std::pair{"lookup field on a number key", &NumberKey}})
            print(name, paired(o.runs, [&] { return rawLookup(s, *key); }, [&] { return oursLookup(s, *key); }), 3.0);
        print("locate the last row", paired(o.runs, [&] { return rawLocate(s); }, [&] { return oursLocate(s); }), 1.5);
    } catch (const db::DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
