/*
 * Builds the SQL text, page declarations and print layouts for period recaps of sales; nothing
 * here runs a query or keeps state. perGroupRecapPage makes a grouped statement and its report and
 * hands both to groupedRecapPage, which wraps them in the declaration the transaction template
 * reads. The two list reports stand apart, and their field names have to match the columns of the
 * list they print.
 */
#include "sales/SalesRecaps.h"

namespace kalvora::sales {

using app::moneyColumn;
using app::PeriodCondition;
using app::ReportColumn;

// Units and ratios (sat_a to rd) are part of the grouping, so the quantities summed in one row
// share the same ratios; an item whose ratios differ between lines gives several rows.
QString netSalesRecapSql(const QString &view) {
    const QString grouped =
        "tgl, id_prinsipal, nama_prinsipal, id_outlet, nama_outlet, id_slsman, slsman, kd_item, "
        "keterangan, sat_a, sat_t, sat_d, ra, rt, rd, mu";
    // The empty suffix gives the sales sums and _rtr the return sums: qty_a yields sum(qty_a) and
    // sum(qty_a_rtr), so the view needs both columns of each pair.
    QStringList sums;
    for (const QString suffix : {"", "_rtr"})
        for (const char *c : {"qty_a", "qty_t", "qty_d", "qty_x", "qty_y", "sub_total_gross", "tot_disc_reg",
                              "tot_disc_tpr", "dpp", "ppn10", "total"})
            sums << QStringLiteral("sum(%1%2) as %1%2").arg(c, suffix);
    // Returns are added, not subtracted, so their sign is the view's.
    sums << "sum(total+total_rtr) as penjualan_net";
    // The period limits the rows before grouping; the outer select lets a later condition name a
    // sum, which the inner where could not.
    return "select * from (\nselect " + grouped + ",\n" + sums.join(", ") + "\nfrom " + view + "\nwhere " +
           PeriodCondition + "\ngroup by " + grouped + "\n) r";
}

// The currency goes to the columns as well as to currencyField, so the grid and the page agree on
// it.
app::TransaksiPage groupedRecapPage(const QString &caption, const QString &sql, const QString &leadingLine,
                                    app::RecapReport report, bool orderDetail, const QString &currency) {
    return {.list = {.caption = caption,
                     .sql = sql,
                     .fields = {},
                     .selected = groupedRecapColumns(leadingLine, currency),
                     .currencyField = currency},
            .titleFocus = false,
            .recap = {.period = true,
                      .formats = true,
                      .weights = {"KG_TOT"},
                      .footer = groupedRecapFooter(),
                      .orderDetail = orderDetail,
                      .report = std::move(report)}};
}

app::TransaksiPage perGroupRecapPage(const QString &caption, const QString &view, const QString &leading,
                                     const QString &title, const QString &heading, bool weight,
                                     const QString &currency) {
    // The statement gets the name as passed, grid and report in upper case: slsman gives the order
    // SLSMAN, KETERANGAN. The group field must come first there, or one group's rows would be
    // scattered.
    const QString field = leading.toUpper();
    return groupedRecapPage(caption, groupedRecapSql(view, leading, currency), field + "\t20\t" + title + "\tF",
                            {.order = field + ", KETERANGAN",
                             .groupField = field,
                             .groupHeader = {{.title = heading, .field = field, .width = 300}},
                             .columns = groupedRecapReportColumns(false, weight)},
                            false, currency);
}

// Sorts by SLSMAN but prints NAMA_KARYAWAN, so the list has to carry both.
app::RecapReport salesListReport() {
    return {.order = "TGL, SLSMAN, NO_REG_OS",
            .askOrder = true,
            .columns = {{.title = "TANGGAL", .field = "TGL", .width = 58, .format = "dd mmm yyyy"},
                        {.title = "NO BUKTI", .field = "NO_REG_OS", .width = 70},
                        {.title = "SLSMAN", .field = "NAMA_KARYAWAN", .width = 90},
                        {.title = "NAMA OUTLET", .field = "NAMA_OUTLET", .width = 130},
                        moneyColumn("SUB TOTAL", "SUB_TOTAL"), moneyColumn("TPR", "DISC_TPR_RP"),
                        moneyColumn("REG", "DISC_REG_RP"), moneyColumn("LAIN", "DISC_X_RP"),
                        moneyColumn("VAL", "DISC_VAL_RP"), moneyColumn("CASH", "DISC_CASH_RP"),
                        moneyColumn("PPN 10%", "PPN10"), moneyColumn("CN/DN", "BAYAR"),
                        moneyColumn("TOTAL", "NILAI_TAGIHAN")}};
}

app::RecapReport salesDetailReport() {
    // The document's own figures print once, in its group's footer.
    const auto perDocument = [](const QString &title, const QString &field) {
        // Summed over the lines these figures would multiply: 3 lines of a document with BAYAR 50
        // would give 150.
        return ReportColumn{.title = title, .field = field, .width = 62, .alignment = Qt::AlignRight,
                            .format = "#,#;(#,#);-", .groupValue = true};
    };
    return {.order = "NO_REG_OS",
            .paper = report::Paper::Folio,
            .groupField = "NO_REG_OS",
            .groupHeader = {{.title = {}, .field = "TGL", .width = 60, .format = "dd mmm yyyy"},
                            {.title = {}, .field = "NO_REG_OS", .width = 70},
                            {.title = {}, .field = "NAMA_KARYAWAN2", .width = 120},
                            {.title = {}, .field = "NAMA_OUTLET2", .width = 200}},
            .columns = {{.title = "KODE", .field = "KD_ITEM", .width = 60},
                        {.title = "KETERANGAN", .field = "KETERANGAN", .width = 150},
                        {.title = "PPN", .field = "PPN", .width = 30},
                        {.title = "HARGA", .field = "LABEL_HARGA", .width = 60, .alignment = Qt::AlignRight},
                        {.title = "JUMLAH", .field = "LABEL_JUMLAH", .width = 90},
                        moneyColumn("SUB TOTAL", "SUB_TOTAL", 62), moneyColumn("TPR", "DISC_TPR_RP", 62),
                        moneyColumn("REG", "DISC_REG_RP", 62), moneyColumn("LAIN", "DISC_X_RP", 62),
                        moneyColumn("VAL", "DISC_VAL_RP", 62), moneyColumn("CASH", "DISC_CASH_RP", 62),
                        moneyColumn("PPN 10%", "PPN10", 62), moneyColumn("TOTAL", "TOTAL", 62),
                        perDocument("CN/DN", "BAYAR"), perDocument("TAGIHAN", "NILAI_TAGIHAN")}};
}

} // namespace kalvora::sales
