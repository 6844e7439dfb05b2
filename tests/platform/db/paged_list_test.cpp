#include "platform/db/Dataset.h"
#include "platform/db/Decimal.h"
#include "support/TestDb.h"

#include <QSet>
#include <functional>
#include <libpq-fe.h>

using namespace kalvora::db;

namespace {

constexpr int Rows = 100000;

// A document list of 100,000 rows (keys 1..100,000, listed newest first) and a lookup list of
// 20,000 outlets.
class PagedListTest : public kalvora::test::DbTest {
protected:
    // Locks on the table held by the demo user's sessions of this database; the workers of a plan
    // in parallel may still be leaving when the list has its rows, and hold nothing for the list.
    static inline const QString DemoLocks =
        "select count(*) from pg_locks l join pg_class c on c.oid = l.relation"
        " join pg_stat_activity a on a.pid = l.pid"
        " where c.relname = 't_doc' and a.usename = 'demo' and a.datname = current_database()"
        " and a.leader_pid is null";
    void SetUp() override {
        DbTest::SetUp();
        admin().execScript(R"(
            create table klv.t_outlet (id_outlet varchar(10) primary key, nama_outlet varchar(40));
            insert into klv.t_outlet select 'OT' || g, 'Outlet ' || g from generate_series(1, 20000) g;
            create table klv.t_doc (no_reg_os integer primary key, no_bukti varchar(20), id_outlet varchar(10),
                                    nilai numeric(18,2), ket varchar(30));
            insert into klv.t_doc
            select g, 'SJ' || lpad(g::text, 7, '0'), 'OT' || (g * 7919 % 20000 + 1), g / 100.0, 'ket ' || g
            from generate_series(1, 100000) g;
            analyze klv.t_doc;
            grant select, insert, update, delete on klv.t_doc, klv.t_outlet to klv_user;
        )");
    }

    static void declare(Query &q) {
        q.setSql("select * from t_doc order by no_reg_os desc");
        q.setKeyFields({"NO_REG_OS"});
    }

    QString stored(const QString &sql) { return admin().exec(sql).text(0, 0); }
};

} // namespace

TEST_F(PagedListTest, FirstScreenReceivesOnlyItsPageAndScrollingReachesTheEnd) {
    auto demo = connectAs("demo");
    Query q(demo.get());
    declare(q);
    ASSERT_TRUE(q.open());
    EXPECT_EQ(q.receivedRows(), q.batchSize());
    EXPECT_EQ(q.rowCount(), q.batchSize());
    EXPECT_TRUE(q.canFetchMore());
    EXPECT_EQ(q.value(0, "NO_REG_OS").toLongLong(), Rows);

    // The footer's aggregate runs whole, beside the open list.
    Query footer(demo.get());
    footer.setAggregate(true);
    footer.setSql("select count(*) as ndata, sum(nilai) as nilai from (select * from t_doc) q");
    ASSERT_TRUE(footer.open());
    EXPECT_EQ(footer.text("NDATA"), "100000");
    EXPECT_EQ(footer.text("NILAI"), stored("select sum(nilai) from t_doc"));

    ASSERT_TRUE(q.last());
    EXPECT_EQ(q.rowCount(), Rows);
    EXPECT_EQ(q.receivedRows(), Rows);
    EXPECT_EQ(q.value("NO_REG_OS").toLongLong(), 1);
    EXPECT_FALSE(q.canFetchMore());
    // Every list read to its end has ended the read transaction: nothing holds a lock.
    EXPECT_EQ(stored(DemoLocks), "0");
}

TEST_F(PagedListTest, LocateAsksTheServerAndReadsOnlyFromTheFoundRow) {
    auto demo = connectAs("demo");
    Query q(demo.get());
    declare(q);
    ASSERT_TRUE(q.open());
    const int first = q.receivedRows();

    // The last row of the list: one more row received, none of those in between.
    ASSERT_TRUE(q.locate("NO_BUKTI", "SJ0000001"));
    EXPECT_EQ(q.receivedRows(), first + 1);
    EXPECT_EQ(q.currentRow(), Rows - 1);
    EXPECT_EQ(q.rowCount(), Rows);
    EXPECT_EQ(q.value("NO_REG_OS").toLongLong(), 1);
    EXPECT_FALSE(q.canFetchMore());

    // Rows skipped are read when shown, in a page around them, and hold what the server has.
    EXPECT_EQ(q.value(50000, "NO_REG_OS").toLongLong(), Rows - 50000);
    EXPECT_EQ(q.value(49999, "KET").toString(), "ket 50001");
    EXPECT_LE(q.receivedRows(), first + 1 + 2 * q.batchSize());

    struct Case {
        const char *field;
        QVariant value;
        bool prefix;
        qlonglong key;  // 0: not found
    } cases[] = {
        {"NO_REG_OS", 12345, false, 12345},
        {"NILAI", "777.77", false, 77777},         // converted to the field's type
        {"NO_BUKTI", "SJ000042", true, 429},       // first in list order: newest first
        {"no_bukti", "sj0000042", true, 0},        // case as typed
        {"NO_BUKTI", "SJ9", false, 0},
        {"KET", "ket 5'; drop table t_doc; --", false, 0},
    };
    for (const Case &c : cases) {
        const bool found = c.prefix ? q.locatePrefix(c.field, c.value.toString()) : q.locate(c.field, c.value);
        EXPECT_EQ(found, c.key != 0) << c.field;
        if (found) {
            EXPECT_EQ(q.value("NO_REG_OS").toLongLong(), c.key) << c.field;
        }
    }
    EXPECT_EQ(stored("select count(*) from t_doc"), "100000");
    EXPECT_LT(q.receivedRows(), 20 * q.batchSize());
}

TEST_F(PagedListTest, RefreshKeepsThePositionDeepInTheList) {
    auto demo = connectAs("demo");
    Query q(demo.get());
    declare(q);
    ASSERT_TRUE(q.open());
    ASSERT_TRUE(q.locate("NO_REG_OS", 23456));
    admin().exec("delete from t_doc where no_reg_os between 90001 and 90010");
    q.refresh();
    EXPECT_EQ(q.value("NO_REG_OS").toLongLong(), 23456);
    EXPECT_EQ(q.currentRow(), Rows - 10 - 23456);
    EXPECT_LT(q.receivedRows(), 3 * q.batchSize());
    ASSERT_TRUE(q.last());
    EXPECT_EQ(q.rowCount(), Rows - 10);
}

TEST_F(PagedListTest, EditsOnAPagedListAreWrittenAndOthersChangesAreNotOverwritten) {
    auto demo = connectAs("demo");
    Dataset ds(demo.get());
    declare(ds);
    ASSERT_TRUE(ds.open());
    ASSERT_TRUE(ds.canFetchMore());

    // Writes of the same session go through while the list's cursor is open.
    ASSERT_TRUE(ds.locate("NO_REG_OS", 500));
    ds.setValue("KET", "diubah");
    ASSERT_TRUE(ds.post());
    EXPECT_EQ(stored("select ket from t_doc where no_reg_os = 500"), "diubah");
    demo->begin();
    demo->exec("update t_doc set nilai = 1 where no_reg_os = 99999");
    demo->commit();
    ASSERT_TRUE(ds.insert());
    ds.setValue("NO_REG_OS", 100001);
    ds.setValue("KET", "baru");
    ASSERT_TRUE(ds.post());
    EXPECT_EQ(stored("select ket from t_doc where no_reg_os = 100001"), "baru");

    // Another user changes a row deep in the list after it was read: our edit is refused.
    ASSERT_TRUE(ds.locate("NO_REG_OS", 7));
    admin().exec("update t_doc set nilai = 0 where no_reg_os = 7");
    ds.setValue("KET", "punyaku");
    try {
        ds.post();
        ADD_FAILURE() << "overwrote another user's change";
    } catch (const DbError &e) {
        EXPECT_EQ(e.kind(), DbError::Kind::RecordChanged);
    }
    EXPECT_EQ(stored("select ket || '/' || nilai from t_doc where no_reg_os = 7"), "ket 7/0.00");
    EXPECT_EQ(ds.text("NILAI"), "0.00");

    ds.refresh();
    EXPECT_EQ(ds.value("NO_REG_OS").toLongLong(), 7);
    ASSERT_TRUE(ds.first());
    EXPECT_EQ(ds.value("NO_REG_OS").toLongLong(), 100001);
    EXPECT_EQ(ds.value(2, "NILAI").value<Decimal>().toString(), "1.00");
}

TEST_F(PagedListTest, ListOpenedInsideATransactionSeesItsRows) {
    auto demo = connectAs("demo");
    demo->begin();
    demo->exec("insert into t_doc (no_reg_os, ket) values (200000, 'belum commit')");
    Query q(demo.get());
    declare(q);
    ASSERT_TRUE(q.open());
    EXPECT_EQ(q.text("KET"), "belum commit");
    demo->commit();
    ASSERT_TRUE(q.locate("NO_REG_OS", 3));
    EXPECT_EQ(q.text("KET"), "ket 3");
}

TEST_F(PagedListTest, LookupFieldOverTwentyThousandRows) {
    auto demo = connectAs("demo");
    Query outlets(demo.get());
    outlets.setSql("select * from t_outlet order by nama_outlet");
    ASSERT_TRUE(outlets.open());
    Query q(demo.get());
    q.setSql("select no_reg_os, id_outlet from t_doc where no_reg_os <= 10000 order by no_reg_os");
    q.addField(Field::data("NO_REG_OS"));
    q.addField(Field::lookup("NAMA_OUTLET", "ID_OUTLET", &outlets, "ID_OUTLET", "NAMA_OUTLET"));
    ASSERT_TRUE(q.open());
    q.fetchAll();
    ASSERT_EQ(q.rowCount(), 10000);
    int right = 0;
    for (int r = 0; r < q.rowCount(); ++r) {
        const qlonglong key = q.value(r, "NO_REG_OS").toLongLong();
        right += q.value(r, "NAMA_OUTLET").toString() == QStringLiteral("Outlet %1").arg(key * 7919 % 20000 + 1);
    }
    EXPECT_EQ(right, 10000);

    // A lookup row renamed in the lookup list shows at once.
    Dataset names(demo.get());
    names.setSql("select * from t_outlet order by id_outlet");
    names.setKeyFields({"ID_OUTLET"});
    ASSERT_TRUE(names.open());
    Query byName(demo.get());
    byName.setSql("select no_reg_os, id_outlet from t_doc where id_outlet = 'OT1'");
    byName.addField(Field::lookup("NAMA_OUTLET", "ID_OUTLET", &names, "ID_OUTLET", "NAMA_OUTLET"));
    ASSERT_TRUE(byName.open());
    EXPECT_EQ(byName.value(0, "NAMA_OUTLET").toString(), "Outlet 1");
    ASSERT_TRUE(names.locate("ID_OUTLET", "OT1"));
    names.setValue("NAMA_OUTLET", "Toko Satu");
    ASSERT_TRUE(names.post());
    EXPECT_EQ(byName.value(0, "NAMA_OUTLET").toString(), "Toko Satu");
}

TEST_F(PagedListTest, ListsFollowTheSessionsSearchPathAndNumberingRunsOnTheSession) {
    auto demo = connectAs("demo", "");
    demo->exec("set search_path to klv, public");
    Query q(demo.get());
    declare(q);
    ASSERT_TRUE(q.open());
    EXPECT_EQ(q.value("NO_REG_OS").toLongLong(), Rows);

    // A statement that writes (a key drawn from a sequence) is not lost in the lists' read transaction.
    admin().execScript("create sequence klv.seq_t_doc; grant usage on klv.seq_t_doc to klv_user;");
    Query key(demo.get());
    key.setSql("select nextval('seq_t_doc') as n");
    for (const char *expected : {"1", "2"}) {
        ASSERT_TRUE(key.open());
        EXPECT_EQ(key.text("N"), expected);
    }
    EXPECT_EQ(stored("select last_value from klv.seq_t_doc"), "2");

    // A row of such a list is located among the rows it sent: the statement does not run again.
    Query keys(demo.get());
    keys.setSql("select nextval('seq_t_doc') as n from generate_series(1, 300)");
    ASSERT_TRUE(keys.open());
    ASSERT_TRUE(keys.canFetchMore());
    ASSERT_TRUE(keys.locate("N", 252));
    EXPECT_EQ(keys.currentRow(), 249);
    EXPECT_EQ(stored("select last_value from klv.seq_t_doc"), "302");
}

TEST_F(PagedListTest, AListReadsThroughItsSessionAndHoldsNothingWhileTheSessionWorks) {
    auto demo = connectAs("demo");
    const QString backends =
        "select count(*) from pg_stat_activity where usename = 'demo' and datname = current_database()";
    Query q(demo.get());
    declare(q);
    ASSERT_TRUE(q.open());
    ASSERT_TRUE(q.canFetchMore());
    EXPECT_EQ(stored(backends), "1");
    EXPECT_EQ(stored(DemoLocks), "1");

    // The session's own statement is committed at once, and the list's read transaction ends first.
    demo->exec("insert into t_doc (no_reg_os, ket) values (100002, 'baru')");
    EXPECT_EQ(stored("select ket from t_doc where no_reg_os = 100002"), "baru");
    EXPECT_EQ(stored(DemoLocks), "0");

    // Others change the list before and after where it stopped: it reads on from its last row,
    // with no row twice and none skipped.
    admin().exec("delete from t_doc where no_reg_os in (99990, 99991, 50000)");
    ASSERT_TRUE(q.canFetchMore());
    q.fetchAll();
    EXPECT_EQ(q.rowCount(), Rows - 1);
    int steps = 0;
    for (int r = 1; r < q.rowCount(); ++r) {
        const qlonglong gap = q.value(r - 1, "NO_REG_OS").toLongLong() - q.value(r, "NO_REG_OS").toLongLong();
        steps += gap == 1 || (gap == 2 && q.value(r, "NO_REG_OS").toLongLong() == 49999);
    }
    EXPECT_EQ(steps, q.rowCount() - 1);
    EXPECT_EQ(q.value(0, "NO_REG_OS").toLongLong(), Rows);
    EXPECT_EQ(q.value(Rows - 2, "NO_REG_OS").toLongLong(), 1);
    EXPECT_EQ(stored(backends), "1");
    EXPECT_EQ(stored(DemoLocks), "0");
}

TEST_F(PagedListTest, RowsSkippedByALocateAreReadAfterTheSessionRanOtherStatements) {
    auto demo = connectAs("demo");
    Query q(demo.get());
    declare(q);
    ASSERT_TRUE(q.open());
    ASSERT_TRUE(q.locate("NO_REG_OS", 30000));
    demo->exec("select 1");
    // Two more rows above the ones read: the skipped rows still show what their place holds.
    admin().exec("insert into t_doc (no_reg_os, ket) values (100003, 'a'), (100004, 'b')");
    EXPECT_EQ(q.value(Rows - 30000 + 1, "NO_REG_OS").toLongLong(), 29999);
    EXPECT_EQ(q.value(Rows - 30000 - 1, "KET").toString(), "ket 30001");
    ASSERT_TRUE(q.locate("NO_REG_OS", 2));
    EXPECT_EQ(q.currentRow(), Rows - 2);
    EXPECT_EQ(q.text("KET"), "ket 2");
}

// A list read on asks for its next rows ahead; the session's next statement waits for them, and
// the list goes on with them: every row once, none read twice.
TEST_F(PagedListTest, RowsAskedAheadWaitForTheSessionsNextStatement) {
    auto demo = connectAs("demo");
    Query q(demo.get());
    declare(q);
    ASSERT_TRUE(q.open());
    pg_conn *conn = demo->handle();
    q.fetchMore();
    ASSERT_TRUE(q.canFetchMore());
    EXPECT_EQ(PQtransactionStatus(conn), PQTRANS_ACTIVE);  // the next rows are on their way
    demo->exec("insert into t_doc (no_reg_os, ket) values (100002, 'baru')");
    EXPECT_EQ(stored("select ket from t_doc where no_reg_os = 100002"), "baru");
    EXPECT_EQ(demo->exec("select count(*) from t_doc").text(0, 0), QString::number(Rows + 1));
    q.fetchAll();
    ASSERT_EQ(q.rowCount(), Rows);
    for (int r = 0; r < Rows; ++r)
        ASSERT_EQ(q.value(r, "NO_REG_OS").toInt(), Rows - r) << "row " << r;
    // The rows asked ahead were taken, not read again; one more row checked where the list went on.
    EXPECT_LE(q.receivedRows(), Rows + 1);
}

// Rows asked ahead that the server refuses to give end the lists' transaction; reading on reports
// the refusal, and the session stays usable.
TEST_F(PagedListTest, RowsAskedAheadThatFailAreReportedWhenReadOn) {
    auto demo = connectAs("demo");
    Query q(demo.get());
    q.setSql("select g, 1000 / (g - 3000) as x from generate_series(1, 10000) g");
    ASSERT_TRUE(q.open());
    q.fetchMore();
    ASSERT_LT(q.rowCount(), 3000);
    try {
        q.fetchAll();
        ADD_FAILURE() << "read past the failing row";
    } catch (const DbError &e) {
        EXPECT_EQ(e.sqlState(), "22012");
    }
    EXPECT_EQ(PQtransactionStatus(demo->handle()), PQTRANS_IDLE);
    EXPECT_EQ(demo->exec("select count(*) from t_doc").text(0, 0), QString::number(Rows));
}

// A whole read (a row count, an export, a print) is one statement of its own, outside the list's
// cursor, so that the server may plan it in parallel; it gives the rows and order of the walk
// through the cursor, the rows a locate skipped included, and leaves no transaction open.
TEST_F(PagedListTest, AWholeReadIsOnePlainStatementWithTheRowsAndOrderOfTheWalk) {
    auto demo = connectAs("demo");
    const QString lastStatement =
        "select query from pg_stat_activity where usename = 'demo' and datname = current_database()";
    Query walk(demo.get());
    walk.setSql("select * from t_doc order by id_outlet, no_reg_os");
    ASSERT_TRUE(walk.open());
    while (walk.canFetchMore()) walk.fetchMore();
    ASSERT_EQ(walk.rowCount(), Rows);

    const struct {
        const char *name;
        std::function<void(Query &)> before;
    } cases[] = {
        {"first screen", [](Query &) {}},
        {"a few screens", [](Query &q) { q.fetchMore(); }},
        {"after a locate", [](Query &q) { ASSERT_TRUE(q.locate("NO_REG_OS", 40000)); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Query q(demo.get());
        q.setSql("select * from t_doc order by id_outlet, no_reg_os");
        ASSERT_TRUE(q.open());
        c.before(q);
        EXPECT_EQ(q.recordCount(), Rows);
        // Every row was sent and counted once: those read again only to check them are not counted.
        EXPECT_EQ(q.receivedRows(), Rows);
        for (int r = 0; r < Rows; ++r)
            ASSERT_EQ(q.text(r, q.fieldIndex("NO_REG_OS")), walk.text(r, walk.fieldIndex("NO_REG_OS"))) << "row " << r;
        EXPECT_EQ(q.text(Rows - 1, q.fieldIndex("KET")), walk.text(Rows - 1, walk.fieldIndex("KET")));
        EXPECT_EQ(stored(DemoLocks), "0");
    }

    // Rows of equal order (five documents an outlet) may come in another order: each row once, in order.
    Query ties(demo.get());
    ties.setSql("select * from t_doc order by id_outlet");
    ASSERT_TRUE(ties.open());
    EXPECT_EQ(ties.recordCount(), Rows);
    QSet<qlonglong> keys;
    for (int r = 0; r < Rows; ++r) {
        keys.insert(ties.value(r, "NO_REG_OS").toLongLong());
        if (r > 0) ASSERT_LE(ties.text(r - 1, ties.fieldIndex("ID_OUTLET")), ties.text(r, ties.fieldIndex("ID_OUTLET")));
    }
    EXPECT_EQ(keys.size(), Rows);
    EXPECT_EQ(ties.receivedRows(), Rows);

    // With the lists' transaction ended by another statement, the last statement the server ran
    // is the list's own select: no cursor was declared again to read on.
    Query q(demo.get());
    declare(q);
    ASSERT_TRUE(q.open());
    demo->exec("select 1");
    q.fetchAll();
    EXPECT_EQ(q.rowCount(), Rows);
    EXPECT_EQ(q.value(Rows - 1, "NO_REG_OS").toLongLong(), 1);
    EXPECT_EQ(stored(lastStatement), "select * from t_doc order by no_reg_os desc");
}

// A list whose cursor sorted the whole result before its first screen reads on through that cursor
// to its end: the server does not find and sort the rows again. A list that walks an index in its
// order runs its statement whole, as above. Scans of the table counted through the server's
// statistics, which each connection gives outside a transaction.
TEST_F(PagedListTest, AListWhoseCursorSortedEveryRowReadsOnThroughIt) {
    auto demo = connectAs("demo");
    auto scans = [&] {
        for (Session *s : {demo.get(), &admin()}) s->exec("select pg_stat_force_next_flush()");
        admin().exec("select pg_stat_clear_snapshot()");
        return stored("select seq_scan + coalesce(idx_scan, 0) from pg_stat_user_tables where relname = 't_doc'").toInt();
    };
    const struct {
        const char *order;
        int scans;
    } cases[] = {{"md5(ket)", 1}, {"no_reg_os desc", 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.order);
        const QString sql = QString("select * from t_doc order by %1").arg(c.order);
        const Result expected = admin().exec(QString("select no_reg_os from klv.t_doc order by %1").arg(c.order));
        const int before = scans();
        Query q(demo.get());
        q.setSql(sql);
        ASSERT_TRUE(q.open());
        EXPECT_EQ(q.recordCount(), Rows);
        EXPECT_EQ(q.receivedRows(), Rows);
        for (int r = 0; r < Rows; ++r)
            ASSERT_EQ(q.text(r, q.fieldIndex("NO_REG_OS")), expected.text(r, 0)) << "row " << r;
        EXPECT_EQ(PQtransactionStatus(demo->handle()), PQTRANS_IDLE);
        EXPECT_EQ(scans() - before, c.scans);
    }
}
