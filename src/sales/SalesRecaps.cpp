#include "sales/SalesRecaps.h"

namespace kalvora::sales {

using app::levelColumns;
using app::moneyColumn;
using app::PeriodCondition;
using app::RecapFooter;
using app::ReportColumn;

QStringList groupedRecapColumns(const QString &leadingLine, const QString &currency) {
    return (leadingLine.isEmpty() ? QStringList{} : QStringList{leadingLine}) +
           QStringList{"KD_ITEM\t10\tKODE\tF", "KETERANGAN\t30\tKETERANGAN\tF"} +
           levelColumns("SATUAN", {"SAT_A", "SAT_T", "SAT_D"}) + levelColumns("RASIO", {"RA", "RT", "RD"}) +
           levelColumns("REAL ORDER", {"QTY_A", "QTY_T", "QTY_D"}) +
           (currency.isEmpty() ? QStringList() : QStringList{currency.toUpper() + "\t4\t" + currency.toUpper() + "\tF"}) +
           levelColumns("H A R G A", {"HRG_A", "HRG_T", "HRG_D"}, 9) +
           QStringList{"KG_TOT\t8\tBERAT~KG\tF",
                       "SUB_TOTAL_GROSS\t12\tTOTAL~GROSS\tF",
                       "DISC_TPR_RP\t10\tTPR\tF\tDISCOUNT",
                       "DISC_REG_RP\t10\tREG\tF\tDISCOUNT",
                       "DISC_X_RP\t10\tLain\tF\tDISCOUNT",
                       "SUB_TOTAL_BER_PPN\t12\tBer PPN\tF\tSUB TOTAL BARANG",
                       "SUB_TOTAL_NON_PPN\t12\tNon PPN\tF\tSUB TOTAL BARANG",
                       "PPN10\t10\tPPN 10%\tF",
                       "DISC_VAL_RP\t10\tDISC VALUE\tF",
                       "TOTAL\t12\tTOTAL\tF"};
}

RecapFooter groupedRecapFooter() {
    return {.select =
                "select count(*) as ndata, SUM(TOTAL) AS TOTAL, sum(qty_a) as qty_a,sum(qty_t) as qty_t,"
                " sum(qty_d) as qty_d, sum(sub_total_gross) as sub_total_gross,"
                " sum(disc_tpr_rp) as disc_tpr_rp, sum(disc_reg_rp) as disc_reg_rp,"
                " sum(disc_x_rp) as disc_x_rp, 0 as sub_total, 0 as dpp,"
                " sum(sub_total_ber_ppn) as sub_total_ber_ppn, sum(sub_total_non_ppn) as sub_total_non_ppn,"
                " sum(ppn10) as ppn10, sum(kg_tot) as kg_tot, sum(disc_val_rp) as disc_val_rp from (",
            .cells = {"SUB_TOTAL_GROSS", "DISC_TPR_RP", "DISC_REG_RP", "SUB_TOTAL_BER_PPN",
                      "SUB_TOTAL_NON_PPN", "PPN10", "TOTAL"},
            .weightCells = {"KG_TOT"}};
}

std::vector<ReportColumn> groupedRecapReportColumns(bool nameFirst, bool weight) {
    const ReportColumn name{.title = "NAMA ITEM BARANG", .field = "KETERANGAN", .width = 170};
    const ReportColumn code{.title = "KODE", .field = "KD_ITEM", .width = 60};
    std::vector<ReportColumn> columns;
    if (nameFirst)
        columns = {name, code};
    else
        columns = {code, {.title = "KETERANGAN", .field = "KETERANGAN", .width = 170}};
    columns.push_back({.title = "HARGA", .field = "LABEL_HARGA", .width = 56, .alignment = Qt::AlignRight});
    columns.push_back({.title = "JUMLAH", .field = "LABEL_JUMLAH", .width = 96});
    for (const auto &[title, field] : {std::pair{"SUB TOTAL", "SUB_TOTAL_GROSS"},
                                       {"TPR", "DISC_TPR_RP"},
                                       {"REG", "DISC_REG_RP"},
                                       {"LAIN", "DISC_X_RP"},
                                       {"VAL", "DISC_VAL_RP"},
                                       {"PPN 10%", "PPN10"},
                                       {"TOTAL", "TOTAL"}})
        columns.push_back(moneyColumn(title, field, 56));
    if (weight) {
        ReportColumn berat = moneyColumn("BERAT", "KG_TOT", 50);
        berat.format = "0.0,0;(0.0,0);-";
        columns.push_back(berat);
    }
    return columns;
}

QString groupedRecapSql(const QString &view, const QString &leading, const QString &currency) {
    const QString grouped = "kd_item, keterangan, sat_a, sat_t, sat_d, ra, rt, rd, hrg_a, hrg_t, hrg_d" +
                            (currency.isEmpty() ? QString() : ", " + currency.toLower());
    QStringList sums;
    for (const char *c : {"qty_a", "qty_t", "qty_d", "qty_x", "qty_y", "kg_tot", "sub_total_gross",
                          "disc_tpr_rp", "disc_reg_rp", "disc_x_rp", "disc_val_rp", "sub_total_ber_ppn",
                          "sub_total_non_ppn", "ppn10", "total"})
        sums << QStringLiteral("sum(%1) as %1").arg(c);
    return "select * from (\nselect " + (leading.isEmpty() ? QStringLiteral("'-' as detail") : leading) +
           ", " + grouped + ",\n" + sums.join(", ") + "\nfrom " + view + "\nwhere " + PeriodCondition +
           "\ngroup by " + (leading.isEmpty() ? QString() : leading + ", ") + grouped + "\n) r";
}

QString netSalesRecapSql(const QString &view) {
    const QString grouped =
        "tgl, id_prinsipal, nama_prinsipal, id_outlet, nama_outlet, id_slsman, slsman, kd_item, "
        "keterangan, sat_a, sat_t, sat_d, ra, rt, rd";
    QStringList sums;
    for (const QString suffix : {"", "_rtr"})
        for (const char *c : {"qty_a", "qty_t", "qty_d", "qty_x", "qty_y", "sub_total_gross", "tot_disc_reg",
                              "tot_disc_tpr", "dpp", "ppn10", "total"})
            sums << QStringLiteral("sum(%1%2) as %1%2").arg(c, suffix);
    sums << "sum(total+total_rtr) as penjualan_net";
    return "select * from (\nselect " + grouped + ",\n" + sums.join(", ") + "\nfrom " + view + "\nwhere " +
           PeriodCondition + "\ngroup by " + grouped + "\n) r";
}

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
    const QString field = leading.toUpper();
    return groupedRecapPage(caption, groupedRecapSql(view, leading, currency), field + "\t20\t" + title + "\tF",
                            {.order = field + ", KETERANGAN",
                             .groupField = field,
                             .groupHeader = {{.title = heading, .field = field, .width = 300}},
                             .columns = groupedRecapReportColumns(false, weight)},
                            false, currency);
}

app::RecapReport salesListReport() {
    return {.order = "TGL, SLSMAN, NO_REG_OS",
            .askOrder = true,
            .columns = {{.title = "TANGGAL", .field = "TGL", .width = 58, .format = "dd/mm/yyyy"},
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
        return ReportColumn{.title = title, .field = field, .width = 62, .alignment = Qt::AlignRight,
                            .format = "#,#;(#,#);-", .groupValue = true};
    };
    return {.order = "NO_REG_OS",
            .paper = report::Paper::Folio,
            .groupField = "NO_REG_OS",
            .groupHeader = {{.title = {}, .field = "TGL", .width = 60, .format = "dd/mm/yyyy"},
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
