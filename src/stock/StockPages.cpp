/*
 * Puts together the declarations of the stock line lists and recaps as plain values: tab-separated
 * grid column lines, SQL text, footers and report columns. Both page builders take their level
 * columns, footer and printed columns from the same three helpers, so a change in a helper shows
 * on both kinds of page. The field names in these strings must match what the page's SQL yields,
 * which the compiler cannot check.
 */
#include "stock/StockPages.h"

namespace kalvora::stock {

// Gives twelve lines, four groups of three levels, each as field, width, title, read-only mark and
// group heading. The first is SAT_A, 6, A, T, SATUAN with tabs between; the last is HRG_D under "H
// A R G A".
QStringList levelGridColumns(const QString &quantityGroup, bool pricesReadOnly) {
    QStringList c;
    const std::pair<QString, QString> groups[] = {
        {"SAT_", "SATUAN"}, {"R", "RASIO"}, {"QTY_", quantityGroup}, {"HRG_", "H A R G A"}};
    for (const auto &[prefix, group] : groups) {
        // Units and ratios are read-only whatever the caller passes and quantities are not; only
        // the prices follow pricesReadOnly.
        const bool readOnly = prefix == "SAT_" || prefix == "R" || (prefix == "HRG_" && pricesReadOnly);
        for (const char *level : {"A", "T", "D"})
            c << QStringLiteral("%1%2\t6\t%2\t%3\t%4").arg(prefix, level, readOnly ? "T" : "F", group);
    }
    return c;
}

// The select stops at an open parenthesis, so it needs a subquery and the closing parenthesis
// after it. That subquery must yield kg_tot and sub_total, or the sums fail.
app::RecapFooter weightAndValueFooter() {
    return {.select = "select count(*) as ndata, sum(kg_tot) as kg_tot, sum(sub_total) as sub_total from (",
            .cells = {"SUB_TOTAL"},
            .weightCells = {"KG_TOT"}};
}

std::vector<app::ReportColumn> lineReportColumns(const QString &itemTitle, bool nameFirst) {
    std::vector<app::ReportColumn> c;
    const app::ReportColumn code{.title = "KODE", .field = "KD_ITEM", .width = 70};
    const app::ReportColumn name{.title = itemTitle.isEmpty() ? "KETERANGAN" : itemTitle,
                                 .field = "KETERANGAN", .width = 260};
    if (nameFirst) c = {name, code};
    else c = {code, name};
    c.push_back({.title = "HARGA", .field = "LABEL_HARGA", .width = 80, .alignment = Qt::AlignRight});
    c.push_back({.title = "JUMLAH", .field = "LABEL_JUMLAH", .width = 120, .alignment = Qt::AlignRight});
    c.push_back(app::moneyColumn("SUB TOTAL", "SUB_TOTAL", 90));
    return c;
}

app::TransaksiPage lineListPage(const QString &caption, const QString &sql, const QStringList &columns,
                                const QString &quantityGroup, const std::vector<app::ReportColumn> &groupHeader) {
    std::vector<app::ReportColumn> heading = {
        {.title = "TANGGAL", .field = "TGL", .width = 70, .format = "DD/MM/YYYY"},
        {.title = "NO BUKTI", .field = "NO_REG_OS", .width = 80}};
    heading.insert(heading.end(), groupHeader.begin(), groupHeader.end());
    return {.list = {.caption = caption,
                     .sql = sql,
                     .fields = {},
                     .selected = columns + levelGridColumns(quantityGroup) +
                                 QStringList{"KG_TOT\t8\tBERAT~KG\tF", "SUB_TOTAL\t12\tSUB_TOTAL~NET\tF"},
                     .controlType = {"ISPOST;CheckBox;1;0", "ISBATAL;CheckBox;1;0"}},
            .recap = {.formats = true,
                      .weights = {"KG_TOT", "KG_A", "KG_T", "KG_D"},
                      .footer = weightAndValueFooter(),
                      .report = {.order = "NO_REG_OS",
                                 .orientation = QPageLayout::Portrait,
                                 .groupField = "NO_REG_OS",
                                 .groupHeader = heading,
                                 .columns = lineReportColumns()}}};
}

app::TransaksiPage recapPage(const QString &caption, const QString &view, const QString &quantityGroup,
                             const QString &groupColumn, const QString &groupTitle, const QString &itemTitle) {
    // One list serves both the select and the group by, since SQL wants the unsummed columns in
    // both. Units, ratios and prices belong to it, so an item whose lines carry two prices gives
    // two rows. With NAMA_DEPO the list begins "nama_depo, kd_item".
    const QString keys = (groupColumn.isEmpty() ? QString() : groupColumn.toLower() + ", ") +
                         "kd_item, keterangan, sat_a, sat_t, sat_d, ra, rt, rd, hrg_a, hrg_t, hrg_d";
    const QString sql = "select * from (select " + keys +
                        ", sum(qty_a) as qty_a, sum(qty_t) as qty_t, sum(qty_d) as qty_d, sum(qty_x) as qty_x,"
                        " sum(qty_y) as qty_y, sum(kg_tot) as kg_tot, sum(sub_total) as sub_total\nfrom " +
                        view + "\nwhere " + app::PeriodCondition + "\ngroup by " + keys + ") r";
    QStringList columns;
    if (!groupColumn.isEmpty()) columns << groupColumn + "\t20\t" + groupColumn + "\tF";
    columns << "KD_ITEM\t8\tKODE\tF" << "KETERANGAN\t30\tKETERANGAN\tF" << levelGridColumns(quantityGroup)
            << "KG_TOT\t8\tBERAT~KG\tF" << "SUB_TOTAL\t12\tSUB_TOTAL\tF";
    // Ordering by the group column first keeps a group's rows together under one heading:
    // NAMA_DEPO gives "NAMA_DEPO, KETERANGAN".
    app::RecapReport report{.order = groupColumn.isEmpty() ? "KETERANGAN" : groupColumn + ", KETERANGAN",
                            .orientation = QPageLayout::Portrait};
    // Without a group column the report is one flat list by item name, and groupTitle and
    // itemTitle are ignored.
    if (groupColumn.isEmpty()) {
        report.columns = lineReportColumns("NAMA ITEM BARANG", true);
    } else {
        report.groupField = groupColumn;
        report.groupHeader = {{.title = groupTitle, .field = groupColumn, .width = 300}};
        report.columns = lineReportColumns(itemTitle);
    }
    // The query sums kg_tot but yields no weight per level, so KG_TOT is the only weight field
    // here, unlike in lineListPage.
    return {.list = {.caption = caption, .sql = sql, .fields = {}, .selected = columns},
            .titleFocus = false,
            .recap = {.period = true,
                      .formats = true,
                      .weights = {"KG_TOT"},
                      .footer = weightAndValueFooter(),
                      .report = report}};
}

} // namespace kalvora::stock
