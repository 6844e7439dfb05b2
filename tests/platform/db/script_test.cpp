/*
 * Checks the database layer in two ways: pure text splitting with no server, then scripts,
 * procedures, sequences and sessions run against a test database. The database tests build their
 * own tables, mostly in schema klv, and read them back through the admin session. Steps inside a
 * test depend on each other, so reordering them changes what later expectations see. Failures are
 * expected in two forms: a script run reports them in its outcome, while direct calls throw
 * DbError with a kind.
 */
#include "platform/db/Script.h"
#include "platform/db/StoredProc.h"
#include "support/TestDb.h"

#include <QTemporaryDir>

using namespace kalvora::db;

// The expected lists also fix what is dropped: terminators go, surrounding blanks are trimmed, and
// a tail holding only a comment yields no statement. A slash alone on its line ends a statement
// too, yet the one in 6/3 stays part of the expression.
TEST(Script, SplitsOnTerminatorsOutsideQuotesCommentsAndDollarBodies) {
    struct Case {
        QString text;
        QStringList want;
    } cases[] = {
        {"select 1; select 2;", {"select 1", "select 2"}},
        {"select 'a;b'; select \"x;y\" from t", {"select 'a;b'", "select \"x;y\" from t"}},
        {"select 1 -- not; here\n; /* nor; here */ select 2", {"select 1 -- not; here", "/* nor; here */ select 2"}},
        {"create function f() returns int language plpgsql as $body$ begin return 1; end $body$;\nselect f();",
         {"create function f() returns int language plpgsql as $body$ begin return 1; end $body$", "select f()"}},
        {"do $$ begin perform 1; end $$\n/\nselect 3\n/\n", {"do $$ begin perform 1; end $$", "select 3"}},
        {"select 'it''s; fine';\n-- only a comment\n", {"select 'it''s; fine'"}},
        {"select 6/3;", {"select 6/3"}},
    };
    for (const auto &c : cases) EXPECT_EQ(Script::split(c.text), c.want) << c.text.toStdString();
}

class ScriptTest : public kalvora::test::DbTest {};

TEST_F(ScriptTest, StopsAtTheFirstErrorAndKeepsWhatRan) {
    QTemporaryDir dir;
    QString path = dir.filePath("update.sql");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("create table klv.t_s (n integer);\n"
            "insert into klv.t_s values ('bukan angka');\n"
            "insert into klv.t_s values (3);\n");
    // Closing flushes the buffered text to disk before runFile opens the same path.
    f.close();
    Script::Outcome out = Script::runFile(admin(), path);
    EXPECT_FALSE(out.ok());
    // Only completed statements are counted, whereas the failed position starts at one: the create
    // is statement 1, the insert of text into an integer column is statement 2.
    EXPECT_EQ(out.executed, 1);
    EXPECT_EQ(out.failedStatement, 2);
    EXPECT_TRUE(out.failedSql.contains("bukan angka"));
    // Guards the dereference on the next line, which needs an error to be present.
    ASSERT_TRUE(out.error);
    EXPECT_EQ(out.error->kind(), DbError::Kind::InvalidText);
    // A count of 1 would mean the third statement ran after the failure; an error here would mean
    // the create had been undone.
    EXPECT_EQ(admin().exec("select count(*) from t_s").text(0, 0), "0");  // the table stays, empty
    // An absent file comes back as an outcome that is not ok, with no exception.
    EXPECT_FALSE(Script::runFile(admin(), dir.filePath("missing.sql")).ok());
}

TEST_F(ScriptTest, StoredProceduresFunctionsAndSequences) {
    // The function body holds semicolons between its dollar quotes, so this set-up also relies on
    // the splitting tested above.
    admin().execScript(R"(
        create table klv.t_log (a numeric, b text, c timestamp(0), d text);
        create procedure klv.proc_log(pa numeric, pb text, pc timestamp, pd text default 'bawaan')
          language sql as $$ insert into klv.t_log values (pa, pb, pc, pd) $$;
        create function klv.f_tolak(p text) returns text language plpgsql as $$
          begin if p = 'x' then raise exception 'Maaf, ditolak !'; end if; return upper(p); end $$;
        create sequence klv.seq_uji start 41;
    )");
    StoredProc proc(&admin(), "klv.proc_log");
    // Parameters are declared in upper case and set in lower case below, so the lookup must ignore
    // case.
    proc.addParam("PA", ParamType::Number);
    proc.addParam("PB", ParamType::Text);
    proc.addParam("PC", ParamType::DateTime);
    proc.addParam("PD", ParamType::Text, true);
    // Given as text because its 23 significant digits exceed what a double can hold.
    proc.setParam("pa", "12345678901234567890.123");
    // The quote and the semicolon must arrive as plain data; the row read back has to match this
    // text exactly.
    proc.setParam("pb", "O'Brien; drop table t_log");
    proc.setParam("pc", QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)));
    proc.execute();  // the optional last input left out: the server's default applies
    // Only the last input is added; the other three are not set again for the second call.
    proc.setParam("pd", "isi");
    proc.execute();
    // Sorting by d puts 'bawaan' before 'isi', so row 0 is the call that used the default. The
    // casts let the server render number and timestamp as text.
    Result r = admin().exec("select a::text, b, c::text, d from t_log order by d");
    ASSERT_EQ(r.rows(), 2);
    EXPECT_EQ(r.text(0, 0), "12345678901234567890.123");
    EXPECT_EQ(r.text(0, 1), "O'Brien; drop table t_log");
    EXPECT_EQ(r.text(0, 2), "2024-02-29 23:59:59");
    EXPECT_EQ(r.text(0, 3), "bawaan");
    EXPECT_EQ(r.text(1, 3), "isi");

    EXPECT_EQ(StoredProc::callFunction(admin(), "klv.f_tolak", {Param{{}, "ok", ParamType::Text}}), "OK");
    try {
        StoredProc::callFunction(admin(), "f_tolak", {Param{{}, "x", ParamType::Text}});
        FAIL() << "not refused";
    } catch (const DbError &e) {
        EXPECT_EQ(e.kind(), DbError::Kind::BusinessRule);
        EXPECT_EQ(e.message(), "Maaf, ditolak !");  // shown verbatim
    }
    // The sequence starts at 41. Both spellings reach the same one, so the qualified call
    // continues with 42.
    EXPECT_EQ(StoredProc::nextValue(admin(), "seq_uji"), 41);
    EXPECT_EQ(StoredProc::nextValue(admin(), "klv.seq_uji"), 42);
    EXPECT_THROW(StoredProc::nextValue(admin(), "seq_uji'); drop table t_log; --"), DbError);
    EXPECT_THROW(StoredProc(&admin(), "proc_log(1); --").execute(), DbError);
}

TEST_F(ScriptTest, SessionsSideBySideAndTheirUser) {
    auto demo = connectAs("demo");
    EXPECT_EQ(demo->currentUser(), "DEMO");
    EXPECT_EQ(admin().currentUser(), "POSTGRES");
    EXPECT_EQ(demo->exec("show search_path").text(0, 0), "klv, public");
    // A division that is no plain identifier is refused before anything reaches the server.
    Session bad;
    bad.userName = "demo";
    bad.server = serverAddress();
    bad.setSchema("klv; drop schema klv cascade");
    EXPECT_THROW(bad.connect(), DbError);
    EXPECT_FALSE(bad.isConnected());
    demo->disconnect();
    EXPECT_FALSE(demo->isConnected());
    try {
        // Using a disconnected session must throw and not quietly reconnect.
        demo->exec("select 1");
        FAIL() << "ran without a connection";
    } catch (const DbError &e) {
        EXPECT_EQ(e.kind(), DbError::Kind::ConnectionLost);
    }
    // Explicit transactions: what a rollback drops is gone, what a commit keeps stays.
    admin().exec("create table klv.t_tx (n integer)");
    // The first pass inserts 0 and rolls back, the second inserts 1 and commits.
    for (bool keep : {false, true}) {
        admin().begin();
        EXPECT_TRUE(admin().inTransaction());
        admin().exec("insert into t_tx values ($1)", {keep ? 1 : 0});
        keep ? admin().commit() : admin().rollback();
        EXPECT_FALSE(admin().inTransaction());
    }
    // A rollback that failed to discard its row would give "0,1" here.
    EXPECT_EQ(admin().exec("select string_agg(n::text, ',') from t_tx").text(0, 0), "1");
}
