/*
 * Checks reports fed by live database queries. Each query is opened first, wrapped in a data
 * source and then walked by the report while it lays out its pages, which are compared as text.
 * One test covers field formats, group sums and the current row seen by band events; the other
 * covers how many table scans a nested report costs. Small batch sizes force the rows to arrive in
 * several portions.
 */
#include "platform/db/Query.h"
#include "platform/report/QueryDataSource.h"
#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"
#include "support/TestDb.h"

#include "ReportTestSupport.h"

using namespace kalvora::report;
using kalvora::db::Field;
using kalvora::db::Query;

namespace {

class QueryReportTest : public kalvora::test::DbTest {
protected:
    // Base set-up runs before the script uses admin(). The rows give two locations with sums of
    // 0.30 and 123456789012340.67, plus a negative amount and a null date.
    void SetUp() override {
        DbTest::SetUp();
        admin().execScript(R"(
            create table klv.t_lines (no_reg_d integer primary key, nama_lokasi varchar(20), kd_item varchar(12),
                                      sub_total numeric(18,2), tgl timestamp(0));
            insert into klv.t_lines values
              (1, 'GUDANG A', 'K1', 0.10, '2026-03-01 00:00:00'),
              (2, 'GUDANG A', 'K2', 0.20, '2026-03-02 00:00:00'),
              (3, 'GUDANG B', 'K3', 123456789012345.67, '2026-03-03 00:00:00'),
              (4, 'GUDANG B', 'K4', -5.00, null);
        )");
    }
};

} // namespace

TEST_F(QueryReportTest, ReportWalksAQueryWithItsFieldFormatsAndExactSums) {
    Query q(&admin());
    q.setSql("select no_reg_d, nama_lokasi, kd_item, sub_total, tgl from t_lines order by no_reg_d");
    q.addField(Field::data("NO_REG_D"));
    q.addField(Field::data("NAMA_LOKASI"));
    q.addField(Field::data("KD_ITEM"));
    // The sections are for positive, negative and zero values. So 0.10 prints as ",10" with no
    // leading zero, and -5.00 as "(5,00)".
    q.addField(Field::data("SUB_TOTAL", 0, {}, "#,#.00;(#,#.00);-"));
    q.addField(Field::data("TGL", 0, {}, "dd mmm yyyy"));
    q.setBatchSize(2); // the report still gets every row
    ASSERT_TRUE(q.open());
    // The source is given the query's address, so the query is declared first and outlives it.
    QueryDataSource rows(&q);

    Report report;
    report.dataSource = &rows;
    // A fixed print time keeps the clock from altering the golden comparison.
    report.setPrintDateTime(QDateTime(QDate(2026, 3, 14), QTime(9, 30)));
    // A group ends when the location changes, so rows of one location must be adjacent; ordering
    // by no_reg_d achieves that with this data.
    GroupBand *group = report.addGroup("NAMA_LOKASI", 18, 18);
    new ReportDBText(group, QRectF(0, 0, 200, 17), &rows, "nama_lokasi");
    auto *groupSum = new ReportSum(group->footerBand, QRectF(400, 0, 200, 17), &rows, {"SUB_TOTAL"});
    groupSum->displayFormat = "#,#.00;(#,#.00);-";
    // Without the reset the second footer would include the first group's 0.30 and end in 340,97.
    groupSum->resetAfterPrint = true;
    Band *detail = report.addBand(BandType::Detail, 18);
    new ReportDBText(detail, QRectF(0, 0, 100, 17), &rows, "KD_ITEM");
    new ReportDBText(detail, QRectF(100, 0, 100, 17), &rows, "TGL");
    new ReportDBText(detail, QRectF(400, 0, 200, 17), &rows, "SUB_TOTAL");
    QStringList currentKeys; // band events see the query on the row being printed
    // Reads the query itself and not the data source, so the list shows that the query's position
    // keeps step with printing across batches.
    detail->beforePrint = [&](bool &) { currentKeys << q.value("KD_ITEM").toString(); };

    const ReportPages pages = report.prepare();
    EXPECT_EQ(currentKeys, QStringList({"K1", "K2", "K3", "K4"}));
    const QString out = pages.toText();
    // The quotes are part of the search, so a value must be the whole text of an item and not a
    // fragment of a longer number.
    for (const char *expected : {"\",10\"", "\"01 Mar 2026\"", "\",30\"", "\"123.456.789.012.340,67\"",
                                 "\"(5,00)\"", "\"GUDANG B\""})
        EXPECT_TRUE(out.contains(expected)) << expected << "\n" << out.toStdString();
    kalvora::report::test::expectGolden("query_report", pages);
}

// A grouped report of documents with their lines reads the documents with one statement and every
// document's lines with one more, however many documents it prints: counted by the server's scans.
TEST_F(QueryReportTest, GroupedReportWithLinesIssuesTwoStatements) {
    // Integer division spreads the data evenly: 30 documents in three locations of ten, and 120
    // lines with four per document, so K1 to K4 belong to document 1 and K5 starts document 2.
    admin().execScript(R"(
        create table klv.t_docs (no_reg_os integer primary key, nama_lokasi varchar(20));
        create table klv.t_docs_d (no_reg_d integer primary key, no_reg_os integer, kd_item varchar(12));
        insert into klv.t_docs select n, 'GUDANG ' || ((n - 1) / 10) from generate_series(1, 30) n;
        insert into klv.t_docs_d select n, (n - 1) / 4 + 1, 'K' || n from generate_series(1, 120) n;
    )");
    // Forces pending counters out and drops the cached snapshot, since otherwise the figures could
    // be stale. Sequential and index scans are added so the planner's choice does not matter.
    // Sorting by name puts t_docs first in the pair.
    auto scans = [&] {
        admin().exec("select pg_stat_force_next_flush()");
        admin().exec("select pg_stat_clear_snapshot()");
        const kalvora::db::Result r = admin().exec(
            "select relname, seq_scan + coalesce(idx_scan, 0) from pg_stat_user_tables"
            " where relname in ('t_docs', 't_docs_d') order by relname");
        return std::pair{r.text(0, 1).toInt(), r.text(1, 1).toInt()};
    };
    Query docs(&admin());
    docs.setSql("select no_reg_os, nama_lokasi from t_docs order by no_reg_os");
    // Seven and eleven do not divide evenly into the groups of ten and four, so batches end in the
    // middle of a group.
    docs.setBatchSize(7);
    Query lines(&admin());
    // Lines come sorted by document first, the same order as the documents, so both lists can be
    // walked side by side.
    lines.setSql("select no_reg_os, kd_item from t_docs_d order by no_reg_os, no_reg_d");
    lines.setBatchSize(11);
    // Taken after the tables are filled, so the difference covers only the report's own reading.
    const auto before = scans();
    ASSERT_TRUE(docs.open());
    ASSERT_TRUE(lines.open());
    QueryDataSource docRows(&docs), lineRows(&lines);

    Report report;
    kalvora::report::test::groupsWithLines(report, docRows, "NAMA_LOKASI", "NO_REG_OS", lineRows, "KD_ITEM");
    const QString text = report.prepare().toText();
    // Closing the lists ends their read transaction, so that their scans reach the statistics.
    docs.close();
    lines.close();
    const auto after = scans();

    // One text per location, document and line: 153 in all.
    EXPECT_EQ(text.count("text "), 3 + 30 + 120);
    EXPECT_LT(text.indexOf("\"K4\""), text.indexOf("\"K5\"")); // each document's lines under it
    EXPECT_EQ(after.first - before.first, 1);
    // Fetching lines separately for each document would raise this to 30.
    EXPECT_EQ(after.second - before.second, 1);
}
