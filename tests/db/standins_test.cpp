/*
 * Calls the database functions that number documents, compose keys, split quantities into units
 * and supply the default document date, and compares their results with worked values. The tests
 * log in as demo, so the functions are exercised with an ordinary user's rights. Expected numbers
 * start at 00001, which relies on unused counters, and each draw moves its counter on, so the
 * order of calls within a test matters.
 */
#include "support/TestDb.h"

#include <set>
#include <thread>

using namespace kalvora;

class StandInsTest : public test::DbTest {};

TEST_F(StandInsTest, DocumentNumberFormatAndMonthRollover) {
    auto s = connectAs("demo");
    auto number = [&](const QString &code, const QString &date) {
        return s->exec("select klv.fno_bukti($1, cast($2 as timestamp)) as no_bukti", {code, date}).text(0, 0);
    };
    // The number is code, year and month, then a counter per code and month: the second draw in
    // May gives 00002, June starts again at 00001. Shorter codes are padded, so 21 becomes 021.
    EXPECT_EQ(number("180", "2016-05-10 14:00:00"), "180/1605/00001");
    EXPECT_EQ(number("180", "2016-05-31 23:59:59"), "180/1605/00002");
    EXPECT_EQ(number("180", "2016-06-01 00:00:00"), "180/1606/00001");
    EXPECT_EQ(number("21", "2016-05-10 00:00:00"), "021/1605/00001");
    const QString n = number("235", "2026-12-16 00:00:00");
    EXPECT_LE(n.size(), 15);
    // Skips "235/" to reach the year and month, 2612 for December 2026.
    EXPECT_EQ(n.mid(4, 4), "2612");
    EXPECT_THROW(number("1234", "2016-05-10 00:00:00"), db::DbError);
    // A two-digit year names one century only.
    for (const char *date : {"1899-12-31 23:59:59", "2100-01-01 00:00:00", "infinity", "-infinity"}) {
        // ADD_FAILURE lets the remaining dates run; 22008 is PostgreSQL's datetime_field_overflow.
        try {
            number("180", date);
            ADD_FAILURE() << "numbered on " << date;
        } catch (const db::DbError &e) {
            EXPECT_EQ(e.sqlState(), "22008") << date;
            EXPECT_TRUE(e.message().contains("di luar tahun 1900 - 2099")) << e.message().toStdString();
        }
    }
    EXPECT_EQ(number("180", "1900-01-01 00:00:00"), "180/0001/00001");
    try {
        s->exec("select next_key('no_reg_global', '2400', 'infinity')");
        ADD_FAILURE() << "a key was composed for infinity";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.sqlState(), "22008");
    }
    try {
        number("", "2016-05-10 00:00:00");
        FAIL() << "an empty code was numbered";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.kind(), db::DbError::Kind::BusinessRule);
        EXPECT_TRUE(e.message().endsWith(" !")) << e.message().toStdString();
    }
}

TEST_F(StandInsTest, ConcurrentCallersNeverShareANumber) {
    constexpr int Callers = 8, Each = 200;
    std::vector<std::vector<QString>> got(Callers);
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    for (int t = 0; t < Callers; ++t) {
        // Each thread opens its own session and writes only to its own element of got, so no lock
        // is needed. An exception must not leave a thread, as that would end the process; it is
        // counted instead.
        threads.emplace_back([&, t] {
            try {
                auto s = connectAs("demo");
                for (int i = 0; i < Each; ++i) {
                    // Half of the callers number inside a longer transaction, as approval does.
                    if (t % 2) s->exec("begin");
                    got[t].push_back(
                        s->exec("select klv.fno_bukti('180', cast('2016-05-10' as timestamp))").text(0, 0));
                    if (t % 2) s->exec("commit");
                }
            } catch (const db::DbError &) {
                ++failures;
            }
        });
    }
    for (auto &th : threads) th.join();
    ASSERT_EQ(failures, 0);
    std::set<QString> all;
    for (const auto &v : got) all.insert(v.begin(), v.end());
    EXPECT_EQ(all.size(), size_t(Callers * Each));
    EXPECT_EQ(*all.begin(), "180/1605/00001");
    // 8 callers with 200 draws make 1600 numbers. As the counter is zero-padded, text order is
    // numeric order, so 1600 distinct values from 00001 to 01600 leave no gap.
    EXPECT_EQ(*all.rbegin(), "180/1605/01600");
}

TEST_F(StandInsTest, WorkItemCodeHasItsOwnCounter) {
    auto s = connectAs("demo");
    // Uses up 00001 of code 199 first; a shared counter would make the item code end in 00002.
    s->exec("select klv.fno_bukti('199', cast('2016-05-10' as timestamp))");
    EXPECT_EQ(s->exec("select klv.fkd_item_wip('199', cast('2016-05-10' as timestamp))").text(0, 0),
              "199160500001");
}

TEST_F(StandInsTest, Fx2aSplitsBaseQuantityOverUnitLevels) {
    struct Case {
        const char *qty, *ra, *rt, *rd, *a, *t, *d;
    };
    // 1234 with ratios 100 and 10 gives 12 at A, the remaining 34 gives 3 at T, and 4 stay at D. A
    // negative quantity carries its sign on every level.
    const Case cases[] = {
        {"1234", "100", "10", "1", "12", "3", "4"},
        {"-1234", "100", "10", "1", "-12", "-3", "-4"},
        {"1234", "0", "0", "1", "0", "0", "1234"},    // no larger units: all at D
        {"1234", "100", "0", "1", "12", "0", "34"},   // no middle unit
        {"99", "100", "10", "1", "0", "9", "9"},
        {"0", "100", "10", "1", "0", "0", "0"},
        {"1200", "100", "10", "1", "12", "0", "0"},   // an exact split leaves nothing below
        {"7", "0", "0", "0", "0", "0", "7"},          // a zero D ratio counts as 1
    };
    auto s = connectAs("demo");
    for (const Case &c : cases) {
        for (auto [lvl, want] : {std::pair{"A", c.a}, std::pair{"T", c.t}, std::pair{"D", c.d}}) {
            QString got = s->exec("select cast(fx2a(cast($1 as numeric), cast($2 as numeric), cast($3 as numeric),"
                                  " cast($4 as numeric), $5) as numeric)",
                                  {c.qty, c.ra, c.rt, c.rd, QString(lvl)})
                              .text(0, 0);
            // Compared as numbers, because a numeric may come back with trailing zeros.
            EXPECT_EQ(got.toDouble(), QString(want).toDouble()) << c.qty << " " << lvl;
        }
    }
    EXPECT_TRUE(s->exec("select fx2a(null, 100, 10, 1, 'A')").isNull(0, 0));
}

TEST_F(StandInsTest, DefaultDocumentDateIsTodayUnlessPinned) {
    auto s = connectAs("demo");
    EXPECT_EQ(s->exec("select ftgl_bukti() = date_trunc('day', localtimestamp)").text(0, 0), "t");
    // The pinned value has a time of day, which the function must cut off.
    admin().exec("update config_divisi set tgl_bukti = '2016-05-10 13:45:00'");
    EXPECT_EQ(s->exec("select to_char(ftgl_bukti(), 'YYYY-MM-DD HH24:MI:SS')").text(0, 0), "2016-05-10 00:00:00");
}
