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
    q.addField(Field::data("SUB_TOTAL", 0, {}, "#,#.00;(#,#.00);-"));
    q.addField(Field::data("TGL", 0, {}, "dd mmm yyyy"));
    q.setBatchSize(2); // the report still gets every row
    ASSERT_TRUE(q.open());
    QueryDataSource rows(&q);

    Report report;
    report.dataSource = &rows;
    report.setPrintDateTime(QDateTime(QDate(2026, 3, 14), QTime(9, 30)));
    GroupBand *group = report.addGroup("NAMA_LOKASI", 18, 18);
    new ReportDBText(group, QRectF(0, 0, 200, 17), &rows, "nama_lokasi");
    auto *groupSum = new ReportSum(group->footerBand, QRectF(400, 0, 200, 17), &rows, {"SUB_TOTAL"});
    groupSum->displayFormat = "#,#.00;(#,#.00);-";
    groupSum->resetAfterPrint = true;
    Band *detail = report.addBand(BandType::Detail, 18);
    new ReportDBText(detail, QRectF(0, 0, 100, 17), &rows, "KD_ITEM");
    new ReportDBText(detail, QRectF(100, 0, 100, 17), &rows, "TGL");
    new ReportDBText(detail, QRectF(400, 0, 200, 17), &rows, "SUB_TOTAL");
    QStringList currentKeys; // band events see the query on the row being printed
    detail->beforePrint = [&](bool &) { currentKeys << q.value("KD_ITEM").toString(); };

    const ReportPages pages = report.prepare();
    EXPECT_EQ(currentKeys, QStringList({"K1", "K2", "K3", "K4"}));
    const QString out = pages.toText();
    for (const char *expected : {"\",10\"", "\"01 Mar 2026\"", "\",30\"", "\"123.456.789.012.340,67\"",
                                 "\"(5,00)\"", "\"GUDANG B\""})
        EXPECT_TRUE(out.contains(expected)) << expected << "\n" << out.toStdString();
    kalvora::report::test::expectGolden("query_report", pages);
}
