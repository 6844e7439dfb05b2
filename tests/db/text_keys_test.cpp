#include "support/TestDb.h"

using namespace kalvora;

// Lists that look a document's rows up by its key as text (they also offer documents numbered in
// text) find them through an index, however many rows the other documents hold: the filter each
// list applies reads only the rows it returns. (The receipt's item list over the order lines is
// driven through its form in the purchasing tests.)
class TextKeyTest : public test::DbTest {};

TEST_F(TextKeyTest, ListsFindADocumentsRowsByItsKeyAsText) {
    const struct {
        const char *table, *columns, *values, *filter;
    } cases[] = {
        {"klv.pembelian_d", "no_reg_os, kd_item, qty_d", "1000000000 + g / 10, 'X', 1",
         "cast(no_reg_os as text) = $1"},
        {"klv.bom_bahan", "no_reg_os, no_reg_d2, kd_item", "1, 1000000000 + g / 10, 'X'",
         "cast(no_reg_d2 as text) = $1"},
        {"klv.po", "no_reg_os, kd_form", "1000000000 + g, '150'", "cast(no_reg_os as varchar) = $1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.table);
        // Other documents' rows, written as a restore would: without their triggers and references.
        admin().execScript(QStringLiteral("set session_replication_role = replica;"
                                          " insert into %1 (%2) select %3 from generate_series(1, 20000) g;"
                                          " set session_replication_role = origin;")
                               .arg(c.table, c.columns, c.values));
        admin().exec(QStringLiteral("vacuum analyze %1").arg(c.table));
        const qint64 before = rowsRead(c.table);
        const QString found =
            admin().exec(QStringLiteral("select count(*) from %1 where %2").arg(c.table, c.filter), {"1000000005"})
                .text(0, 0);
        EXPECT_GE(found.toInt(), 1);
        EXPECT_LE(rowsRead(c.table) - before, found.toLongLong());
    }
}
