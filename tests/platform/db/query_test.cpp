#include "platform/db/Dataset.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "support/TestDb.h"

#include <QSignalSpy>
#include <QTemporaryFile>
#include <cstdio>
#include <libpq-fe.h>

using namespace kalvora::db;

namespace {

class QueryTest : public kalvora::test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        admin().execScript(R"(
            create table klv.t_item (kd_item varchar(12) primary key, nama varchar(40), harga numeric(18,2),
                                     qty integer, tgl timestamp(0));
            insert into klv.t_item values
              ('KA7', 'Kaos 7', 1250000.50, 3, '2024-12-05 14:07:09'),
              ('ka1', 'kaos kecil', 10, 1, null),
              ('KB2', 'Kemeja 50% katun', 123456789012345.67, 0, '2024-01-01 00:00:00'),
              ('K''X', 'Kutip ''tunggal''', 1, 1, null);
        )");
    }
};

} // namespace

TEST_F(QueryTest, ParametersAreBoundByNameAsValues) {
    // Quotes, "%" and things that look like parameters reach the server as plain values.
    struct Case {
        QString sql;
        QVariant value;
        int rows;
    } cases[] = {
        {"select * from t_item where nama like :p", "%50\\% katun", 1},
        {"select * from t_item where nama = :P", "Kutip 'tunggal'", 1},
        {"select * from t_item where nama = :p or nama = :p", "kaos kecil", 1},
        {"select * from t_item where nama like ':p' or kd_item = :p", "K'X", 1},
        {"select * from t_item where harga > cast(:p as numeric) -- :ignored", QVariant::fromValue(Decimal(100)), 2},
        {"select * from t_item where qty::text = :p /* :x */", "3", 1},
        {"select * from t_item where kd_item = :p", "x' or '1'='1", 0},
    };
    for (const auto &c : cases) {
        Query q(&admin());
        q.setSql(c.sql);
        q.setParam("p", c.value);
        ASSERT_TRUE(q.open());
        EXPECT_EQ(q.recordCount(), c.rows) << c.sql.toStdString();
        EXPECT_EQ(q.paramNames(), QStringList{c.sql.contains(":P") ? "P" : "p"}) << c.sql.toStdString();
    }
}

TEST_F(QueryTest, ParametersSurviveReopenAndValuesAreTyped) {
    Query q(&admin());
    q.sql() << "select kd_item, harga, qty, tgl from t_item" << "where kd_item = :kd";
    q.setParam("KD", "KB2");
    ASSERT_TRUE(q.open());
    q.close();
    ASSERT_TRUE(q.open());
    ASSERT_EQ(q.rowCount(), 1);
    EXPECT_EQ(q.field(q.fieldIndex("harga")).type, FieldType::Number);
    EXPECT_EQ(q.field(q.fieldIndex("KD_ITEM")).size, 12);
    EXPECT_EQ(q.value("HARGA").value<Decimal>().toString(), "123456789012345.67");
    EXPECT_EQ(q.value("qty").toLongLong(), 0);
    EXPECT_EQ(q.value("tgl").toDateTime(), QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    q.field(q.fieldIndex("harga")).displayFormat = "#,#;(#,#);-";
    EXPECT_EQ(q.displayText(0, q.fieldIndex("harga")), "123.456.789.012.346");
}

TEST_F(QueryTest, LargeResultsArriveInBatches) {
    admin().exec("create table klv.t_many as select g as id, 'row ' || g as name from generate_series(1, 5000) g");
    Query q(&admin());
    q.setSql("select * from t_many order by id");
    q.setBatchSize(100);
    QSignalSpy fetched(&q, &Query::rowsFetched);
    ASSERT_TRUE(q.open());
    EXPECT_EQ(q.rowCount(), 100);
    EXPECT_TRUE(q.canFetchMore());
    q.fetchMore();
    ASSERT_EQ(fetched.size(), 1);
    EXPECT_EQ(fetched[0][0].toInt(), 100);
    EXPECT_GT(q.rowCount(), 100);
    // Locate fetches as far as it must, and no further than the end.
    ASSERT_TRUE(q.locate("ID", "4321"));
    EXPECT_EQ(q.value("name").toString(), "row 4321");
    EXPECT_EQ(q.recordCount(), 5000);
    EXPECT_FALSE(q.canFetchMore());
    EXPECT_EQ(q.value(4999, "id").toLongLong(), 5000);
}

TEST_F(QueryTest, PrefixLocateIsCaseSensitiveInQueryOrder) {
    Query q(&admin());
    q.setSql("select * from t_item order by kd_item collate \"C\"");
    ASSERT_TRUE(q.open());
    struct Case {
        QString prefix;
        QString found;  // empty: not found, current row unchanged
    } cases[] = {{"KA", "KA7"}, {"ka", "ka1"}, {"KB", "KB2"}, {"Kz", ""}, {"K'", "K'X"}};
    for (const auto &c : cases) {
        q.first();
        EXPECT_EQ(q.locatePrefix("KD_ITEM", c.prefix), !c.found.isEmpty()) << c.prefix.toStdString();
        if (!c.found.isEmpty()) {
            EXPECT_EQ(q.value("kd_item").toString(), c.found);
        }
    }
    // Exact locate converts the text to the field's type.
    EXPECT_TRUE(q.locate("HARGA", "1250000.5"));
    EXPECT_EQ(q.value("kd_item").toString(), "KA7");
    EXPECT_FALSE(q.locate("KD_ITEM", "ka7"));
}

TEST_F(QueryTest, NavigationAndBookmarks) {
    Query q(&admin());
    q.setSql("select * from t_item order by kd_item collate \"C\"");
    q.setKeyFields({"KD_ITEM"});
    ASSERT_TRUE(q.open());
    QStringList seen;
    for (q.first(); !q.eof(); q.next()) seen << q.value("kd_item").toString();
    EXPECT_EQ(seen, (QStringList{"K'X", "KA7", "KB2", "ka1"}));
    q.setCurrentRow(2);
    Query::Bookmark b = q.bookmark();
    admin().exec("delete from t_item where kd_item = 'K''X'");
    q.refresh();
    EXPECT_EQ(q.value("kd_item").toString(), "KB2");  // by key, though its index moved
    q.first();
    ASSERT_TRUE(q.gotoBookmark(b));
    EXPECT_EQ(q.currentRow(), 1);
}

TEST_F(QueryTest, DeclaredCalculatedAndLookupFields) {
    admin().execScript("create table klv.t_kel (kd varchar(3), nama varchar(20));"
                       "insert into klv.t_kel values ('A', 'Atasan'), ('B', 'Bawahan');"
                       "alter table klv.t_item add column kel varchar(3);"
                       "update klv.t_item set kel = 'A' where kd_item = 'KA7';");
    Query kel(&admin());
    kel.setSql("select * from t_kel");
    ASSERT_TRUE(kel.open());
    Query q(&admin());
    q.setSql("select * from t_item where kd_item in ('KA7', 'ka1') order by kd_item");
    q.addField(Field::data("KD_ITEM", 0, "KODE"));
    q.addField(Field::data("QTY"));
    q.addField(Field::data("HARGA"));
    q.addField(Field::lookup("NAMA_KEL", "KEL", &kel, "KD", "NAMA"));
    q.addField(Field::calculated("TOTAL", FieldType::Number));
    q.calcFields.add([](Query::CalcRow &r) {
        r.setValue("TOTAL", QVariant::fromValue(Decimal(r.value("QTY").toLongLong()) * r.value("HARGA").value<Decimal>()));
    });
    ASSERT_TRUE(q.open());
    // Only what was declared ("select *" has more), plus the lookup's key, hidden.
    ASSERT_EQ(q.fieldCount(), 6);
    EXPECT_EQ(q.field(5).name, "KEL");
    EXPECT_FALSE(q.field(5).visible);
    EXPECT_EQ(q.field(0).displayLabel(), "KODE");
    EXPECT_EQ(q.value(0, "NAMA_KEL").toString(), "Atasan");
    EXPECT_FALSE(q.value(1, "NAMA_KEL").isValid());
    EXPECT_EQ(q.value(0, "TOTAL").value<Decimal>().toString(), "3750001.50");
    EXPECT_EQ(q.value(1, "total").value<Decimal>().toString(), "10.00");
    EXPECT_FALSE(q.field(4).isDataField());
}

TEST_F(QueryTest, TextLookupKeysShowTheirNameAsStoredEditedAndAdded) {
    admin().execScript("create table klv.t_kel (kd varchar(3), nama varchar(20));"
                       "insert into klv.t_kel values ('A', 'Atasan'), ('B', 'Bawahan');"
                       "alter table klv.t_item add column kel varchar(3);"
                       "update klv.t_item set kel = 'A' where kd_item = 'KA7';"
                       "update klv.t_item set kel = 'Z' where kd_item = 'KB2';");
    Query kel(&admin());
    kel.setSql("select * from t_kel");
    ASSERT_TRUE(kel.open());
    Dataset q(&admin());
    q.setSql("select kd_item, kel from t_item order by kd_item");
    q.setKeyFields({"KD_ITEM"});
    q.addField(Field::data("KD_ITEM"));
    q.addField(Field::data("KEL"));
    q.addField(Field::lookup("NAMA_KEL", "KEL", &kel, "KD", "NAMA"));
    ASSERT_TRUE(q.open());
    auto names = [&q] {
        QStringList out;
        for (int r = 0; r < q.rowCount(); ++r)
            out << q.value(r, "KD_ITEM").toString() + "=" + (q.value(r, "NAMA_KEL").isValid() ? q.value(r, "NAMA_KEL").toString() : "-");
        return out;
    };
    // No key and a key missing from the lookup list both show nothing.
    EXPECT_EQ(names(), (QStringList{"K'X=-", "KA7=Atasan", "KB2=-", "ka1=-"}));

    // The row being edited shows the name of its new key, before and after it is saved.
    ASSERT_TRUE(q.locate("KD_ITEM", "KB2"));
    ASSERT_TRUE(q.edit());
    q.setValue("KEL", "B");
    EXPECT_EQ(q.value("NAMA_KEL").toString(), "Bawahan");
    ASSERT_TRUE(q.post());
    // An added row likewise.
    ASSERT_TRUE(q.append());
    q.setValue("KD_ITEM", "KC1");
    q.setValue("KEL", "A");
    EXPECT_EQ(q.value("NAMA_KEL").toString(), "Atasan");
    ASSERT_TRUE(q.post());
    EXPECT_EQ(names().mid(0, 4), (QStringList{"K'X=-", "KA7=Atasan", "KB2=Bawahan", "ka1=-"}));
    EXPECT_TRUE(names().contains("KC1=Atasan"));
}

// Number keys find their name whatever their type and scale on either side, as text keys do.
TEST_F(QueryTest, NumberLookupKeysFindTheirNameWhateverTheirTypeAndScale) {
    admin().execScript("create table klv.t_grp (kd numeric(10,2), kd_int integer, nama varchar(20));"
                       "insert into klv.t_grp values (1, 1, 'Satu'), (2.5, 2, 'Dua'), (10, 10, 'Sepuluh'), (-3, -3, 'Minus');"
                       "create table klv.t_baris (id integer primary key, k_int integer, k_num numeric(12,3), k_big bigint);"
                       "insert into klv.t_baris values (1, 1, 1, 1), (2, 2, 2.5, 2), (3, 10, 10, 10), (4, 3, 0.1, 3),"
                       " (5, null, null, null), (6, -3, -3, -3), (7, 0, 1.01, 100);");
    Query byNum(&admin()), byInt(&admin());
    byNum.setSql("select * from t_grp");
    byInt.setSql("select * from t_grp");
    ASSERT_TRUE(byNum.open());
    ASSERT_TRUE(byInt.open());
    Dataset q(&admin());
    q.setSql("select * from t_baris order by id");
    q.setKeyFields({"ID"});
    for (const char *key : {"ID", "K_INT", "K_NUM", "K_BIG"}) q.addField(Field::data(key));
    const struct {
        const char *name, *key;
        Query *list;
        const char *listKey;
    } lookups[] = {
        {"INT_NUM", "K_INT", &byNum, "KD"},     {"NUM_NUM", "K_NUM", &byNum, "KD"},
        {"BIG_NUM", "K_BIG", &byNum, "KD"},     {"INT_INT", "K_INT", &byInt, "KD_INT"},
        {"NUM_INT", "K_NUM", &byInt, "KD_INT"}, {"BIG_INT", "K_BIG", &byInt, "KD_INT"},
    };
    for (const auto &l : lookups) q.addField(Field::lookup(l.name, l.key, l.list, l.listKey, "NAMA"));
    ASSERT_TRUE(q.open());
    const char *const want[][6] = {
        {"Satu", "Satu", "Satu", "Satu", "Satu", "Satu"},
        {"-", "Dua", "-", "Dua", "-", "Dua"},
        {"Sepuluh", "Sepuluh", "Sepuluh", "Sepuluh", "Sepuluh", "Sepuluh"},
        {"-", "-", "-", "-", "-", "-"},
        {"-", "-", "-", "-", "-", "-"},
        {"Minus", "Minus", "Minus", "Minus", "Minus", "Minus"},
        {"-", "-", "-", "-", "-", "-"},
    };
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 6; ++c) {
            const QVariant v = q.value(r, lookups[c].name);
            EXPECT_EQ(v.isValid() ? v.toString() : "-", QString(want[r][c])) << r << " " << lookups[c].name;
        }
    // The row being edited shows the name of its new key.
    ASSERT_TRUE(q.locate("ID", 4));
    ASSERT_TRUE(q.edit());
    q.setValue("K_INT", 10);
    q.setValue("K_NUM", "2.50");
    EXPECT_EQ(q.value("INT_NUM").toString(), "Sepuluh");
    EXPECT_EQ(q.value("NUM_NUM").toString(), "Dua");
    ASSERT_TRUE(q.post());
    EXPECT_EQ(q.value(3, "INT_INT").toString(), "Sepuluh");
    EXPECT_EQ(q.value(3, "NUM_NUM").toString(), "Dua");
}

TEST_F(QueryTest, DetailFollowsMaster) {
    admin().execScript("create table klv.t_h (no_reg_os integer primary key, ket varchar(10));"
                       "create table klv.t_d (no_reg_d serial primary key, no_reg_os integer, item varchar(10));"
                       "insert into klv.t_h values (1, 'satu'), (2, 'dua'), (3, 'tiga');"
                       "insert into klv.t_d (no_reg_os, item) values (1, 'a'), (1, 'b'), (2, 'c');");
    Query master(&admin());
    master.setSql("select * from t_h order by no_reg_os");
    Query byParam(&admin()), byFilter(&admin());
    byParam.setSql("select * from t_d where no_reg_os = :no_reg_os order by no_reg_d");
    byFilter.setSql("select * from t_d");  // restricted by the link though it has no where
    byParam.setMaster(&master, {{"NO_REG_OS", "NO_REG_OS"}});
    byFilter.setMaster(&master, {{"NO_REG_OS", "NO_REG_OS"}});
    ASSERT_TRUE(master.open());
    ASSERT_TRUE(byParam.open());
    ASSERT_TRUE(byFilter.open());
    const int want[] = {2, 1, 0};
    for (int row = 0; row < 3; ++row) {
        master.setCurrentRow(row);
        EXPECT_EQ(byParam.recordCount(), want[row]) << row;
        EXPECT_EQ(byFilter.recordCount(), want[row]) << row;
    }
    master.close();
    EXPECT_EQ(byParam.recordCount(), 0);
}

TEST_F(QueryTest, BeforeOpenMayAbortSilently) {
    Query q(&admin());
    q.setSql("select * from t_item");
    int calls = 0;
    q.beforeOpen.add([&](Query &) {
        ++calls;
        throw Abort();
    });
    EXPECT_FALSE(q.open());
    EXPECT_FALSE(q.isOpen());
    EXPECT_EQ(calls, 1);
}

TEST_F(QueryTest, ServerErrorsKeepTheirClass) {
    Query q(&admin());
    q.setSql("select * from no_such_table");
    try {
        q.open();
        FAIL() << "opened";
    } catch (const DbError &e) {
        EXPECT_EQ(e.sqlState(), "42P01");
        EXPECT_TRUE(e.message().contains("no_such_table"));
    }
    EXPECT_FALSE(q.isOpen());
}

// A statement is planned, not run: its columns and parameter count come back, a wrong name fails
// with the server's message, and nothing is written.
TEST_F(QueryTest, DescribePlansWithoutRunning) {
    Description d = admin().describe("select kd_item, nama as nama_item, harga from t_item\n"
                                     "where kd_item = :pkd and (nama like :p or :p is null) -- :ignored");
    EXPECT_EQ(d.columns, QStringList({"kd_item", "nama_item", "harga"}));
    EXPECT_EQ(d.paramCount, 2);
    d = admin().describe("delete from t_item where kd_item = :pkd");
    EXPECT_TRUE(d.columns.isEmpty());
    EXPECT_EQ(admin().exec("select count(*) from t_item").text(0, 0), "4");
    for (const char *wrong : {"select * from t_itemx", "select nama_x from t_item", "select sum(hargax) from t_item"}) {
        try {
            admin().describe(wrong);
            ADD_FAILURE() << wrong << " described";
        } catch (const DbError &e) {
            EXPECT_FALSE(e.message().isEmpty()) << wrong;
        }
    }
    // The session stays usable after a refusal.
    EXPECT_EQ(admin().exec("select count(*) from t_item").text(0, 0), "4");
}

// A statement sent with its commit: what it returns comes back and is committed for every session;
// a statement the server refuses commits nothing, and the transaction rolls back cleanly.
TEST_F(QueryTest, StatementAndCommitInOneRoundTrip) {
    auto other = connectAs("postgres");
    struct Case {
        const char *sql;
        const char *value;
        const char *stored;  // the price another session sees afterwards
        bool refused;
    } cases[] = {
        {"update klv.t_item set harga = $1 where kd_item = 'KA7' returning harga::text", "99.50", "99.50", false},
        {"update klv.t_item set harga = $1 where kd_item = 'KA7' returning harga::text", "bukan angka", "99.50", true},
    };
    for (const Case &c : cases) {
        admin().begin();
        admin().exec("update klv.t_item set nama = 'diubah' where kd_item = 'KA7'");
        try {
            const Result r = admin().execAndCommit(c.sql, {QString::fromLatin1(c.value)});
            EXPECT_FALSE(c.refused) << c.value;
            EXPECT_EQ(r.text(0, 0), c.stored);
        } catch (const DbError &e) {
            EXPECT_TRUE(c.refused) << e.message().toStdString();
            EXPECT_EQ(e.sqlState(), "22P02");
            EXPECT_TRUE(admin().inTransaction());
            admin().rollback();
            admin().exec("update klv.t_item set nama = 'Kaos 7' where kd_item = 'KA7'");
        }
        EXPECT_FALSE(admin().inTransaction());
        const Result seen = other->exec("select harga::text, nama from klv.t_item where kd_item = 'KA7'");
        EXPECT_EQ(seen.text(0, 0), c.stored) << c.value;
        EXPECT_EQ(seen.text(0, 1), c.refused ? "Kaos 7" : "diubah") << c.value;
    }
}

// Records the protocol messages a session sends while alive: what it asked of the server, and in
// how many round trips.
class Trace {
public:
    explicit Trace(Session &s) : m_conn(s.handle()), m_file(std::tmpfile()) {
        PQtrace(m_conn, m_file);
        PQsetTraceFlags(m_conn, PQTRACE_SUPPRESS_TIMESTAMPS);
    }
    ~Trace() { std::fclose(m_file); }
    // Stops recording; the lines the client sent.
    QStringList sent() {
        PQuntrace(m_conn);
        std::rewind(m_file);
        QStringList lines;
        char line[4096];
        while (std::fgets(line, sizeof line, m_file))
            if (line[0] == 'F') lines << QString::fromUtf8(line).trimmed();
        return lines;
    }
    static int count(const QStringList &lines, const QString &what) {
        return int(std::count_if(lines.begin(), lines.end(), [&](const QString &l) { return l.contains(what); }));
    }
    // A simple query, or the sync after extended-protocol messages, is answered once.
    static int roundTrips(const QStringList &lines) {
        return int(std::count_if(lines.begin(), lines.end(), [](const QString &l) {
            const QString type = l.section('\t', 2, 2);
            return type == "Sync" || type == "Query";
        }));
    }

private:
    pg_conn *m_conn;
    FILE *m_file;
};

// A short list is declared and read in one round trip, and the commit that ends the lists'
// transaction also ends its cursor; a longer list open beside it keeps its cursor.
TEST_F(QueryTest, AShortListTakesTwoRoundTrips) {
    Query longer(&admin()), shorter(&admin());
    longer.setSql("select g from generate_series(1, 1000) g");
    ASSERT_TRUE(longer.open());
    ASSERT_TRUE(longer.canFetchMore());

    Trace beside(admin());
    shorter.setSql("select kd_item from t_item order by kd_item");
    ASSERT_TRUE(shorter.open());
    EXPECT_EQ(shorter.rowCount(), 4);
    longer.fetchAll();
    EXPECT_EQ(longer.rowCount(), 1000);
    QStringList sent = beside.sent();
    // The short list's declaration and fetch, its close, the longer list's fetch, and the commit
    // that closes the longer list's cursor with the lists' transaction.
    EXPECT_EQ(Trace::roundTrips(sent), 4) << sent.join('\n').toStdString();
    EXPECT_EQ(Trace::count(sent, "declare"), 1);
    EXPECT_EQ(PQtransactionStatus(admin().handle()), PQTRANS_IDLE);

    Trace alone(admin());
    ASSERT_TRUE(shorter.open());
    EXPECT_EQ(shorter.value(3, "KD_ITEM").toString(), "ka1");
    sent = alone.sent();
    EXPECT_EQ(Trace::roundTrips(sent), 2) << sent.join('\n').toStdString();
    EXPECT_EQ(Trace::count(sent, "close"), 0);
    EXPECT_EQ(PQtransactionStatus(admin().handle()), PQTRANS_IDLE);
}

// A list the server refuses, whether as it is declared or as its first rows are read, leaves no
// transaction behind: the session and its next list work.
TEST_F(QueryTest, AListRefusedWhileDeclaredOrReadLeavesTheSessionUsable) {
    const struct {
        const char *sql;
        const char *state;
    } cases[] = {{"select nama_x from t_item", "42703"}, {"select 1 / (qty - 1) from t_item order by kd_item", "22012"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        Query q(&admin());
        q.setSql(c.sql);
        try {
            q.open();
            ADD_FAILURE() << "opened";
        } catch (const DbError &e) {
            EXPECT_EQ(e.sqlState(), c.state);
        }
        EXPECT_FALSE(q.isOpen());
        EXPECT_EQ(PQtransactionStatus(admin().handle()), PQTRANS_IDLE);
        EXPECT_EQ(admin().exec("select count(*) from t_item").text(0, 0), "4");
        q.setSql("select kd_item from t_item");
        ASSERT_TRUE(q.open());
        EXPECT_EQ(q.rowCount(), 4);
    }
}

TEST_F(QueryTest, RepeatedStatementsArePreparedOnceAndFollowTableChanges) {
    // The second run of a data statement prepares it on the server; later runs use it.
    const QString sql = "select * from t_item where kd_item = $1";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(admin().exec(sql, {"KA7"}).text(0, 1), "Kaos 7");
    const QString count = "select count(*) from pg_prepared_statements where statement = $1";
    EXPECT_EQ(admin().exec(count, {sql}).text(0, 0), "1");
    EXPECT_EQ(admin().exec("select count(*) from pg_prepared_statements where statement like 'begin%'").text(0, 0), "0");

    // A table changed since: outside a transaction the statement runs again as it now reads.
    admin().exec("alter table t_item add column warna varchar(10)");
    const Result widened = admin().exec(sql, {"KA7"});
    EXPECT_EQ(widened.columns(), 6);
    EXPECT_EQ(widened.text(0, 1), "Kaos 7");

    // Inside one, the server refuses it once; the transaction is undone and the next run reads again.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(admin().exec(sql, {"KA7"}).columns(), 6);
    admin().begin();
    admin().exec("alter table t_item add column ukuran varchar(10)");
    EXPECT_THROW(admin().exec(sql, {"KA7"}), DbError);
    admin().rollback();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(admin().exec(sql, {"KA7"}).columns(), 6);

    // A new connection starts with none of them.
    admin().connect();
    EXPECT_EQ(admin().exec(count, {sql}).text(0, 0), "0");
    EXPECT_EQ(admin().exec(sql, {"KA7"}).text(0, 1), "Kaos 7");
}
