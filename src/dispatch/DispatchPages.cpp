/*
 * Builds the page declarations and line settings behind the lists, recaps and reports of the
 * loading and delivery orders; nothing here opens a query or creates a widget. invoicePages puts
 * five pages together from one InvoicePagesDecl: recapPage supplies the three recaps, the smaller
 * helpers the grid and report columns. A grid column is one tab-separated string of field, width,
 * title, T for read-only or F, and at times a group heading, so the order of these parts matters.
 * The functions keep no state, and the field names have to match what the views return.
 */
#include "dispatch/DispatchPages.h"

#include "dispatch/DispatchFrm.h"

namespace kalvora::dispatch {

QStringList editingColumns() {
    return {"TGL_INSERT\t18\tInput\tT\tEDITING", "OPR_INSERT\t8\tOperator\tT\tEDITING",
            "TGL_UPDATE\t18\tUpdate\tT\tEDITING", "OPR_UPDATE\t8\tOperator\tT\tEDITING"};
}

// The goods columns are fixed between the optional group and `tail`, so a caller can only add
// columns after the weight.
QStringList recapColumns(const QString &groupField, const QString &groupTitle, const QStringList &tail) {
    QStringList c;
    // For NAMA_KARYAWAN and SLSMAN this gives the parts NAMA_KARYAWAN, 24, SLSMAN, F. Both values
    // go into one arg call, so a percent sign in the first is not taken for a placeholder.
    if (!groupField.isEmpty()) c << QStringLiteral("%1\t24\t%2\tF").arg(groupField, groupTitle);
    c << "KD_ITEM\t8\tKODE\tF" << "KETERANGAN\t30\tKETERANGAN\tF";
    c << app::levelColumns("SATUAN", {"SAT_A", "SAT_T", "SAT_D"}, 5)
      << app::levelColumns("RASIO", {"RA", "RT", "RD"}, 5)
      << app::levelColumns("DIPINDAH", {"QTY_A", "QTY_T", "QTY_D"}, 5) << "KG_TOT\t9\tBERAT~KG\tF";
    return c + tail;
}

// An empty groupField leaves out the group column and the group header and orders the report by
// KETERANGAN alone. With NAMA_OUTLET the query gets nama_outlet, the grid begins with that column
// and the report is ordered by "NAMA_OUTLET, KETERANGAN".
app::TransaksiPage recapPage(const QString &caption, const QString &view, const QString &groupField,
                             const QString &groupTitle, const QStringList &sums, const QStringList &tail,
                             const app::RecapFooter &footer, const std::vector<app::ReportColumn> &reportTail) {
    const bool grouped = !groupField.isEmpty();
    // Under a group the item's code and name share the title ITEM BARANG, the second title being
    // empty, over 60 + 220 = 280 units of width.
    std::vector<app::ReportColumn> columns = {
        {.title = grouped ? "ITEM BARANG" : "KODE", .field = "KD_ITEM", .width = 60},
        {.title = grouped ? "" : "NAMA ITEM BARANG", .field = "KETERANGAN", .width = 220},
        {.title = "JUMLAH", .field = "LABEL_JUMLAH", .width = 110}};
    columns.insert(columns.end(), reportTail.begin(), reportTail.end());
    std::vector<app::ReportColumn> groupHeader;
    if (grouped) groupHeader.push_back({.title = {}, .field = groupField, .width = 300});
    // The group field leads the order so that the rows of one group come together; by KETERANGAN
    // alone they would be scattered among the other groups.
    return {.list = {.caption = caption,
                     .sql = recapSql(view, groupField.toLower(), sums),
                     .fields = {},
                     .selected = recapColumns(groupField, groupTitle, tail)},
            .titleFocus = false,
            .recap = {.period = true,
                      .formats = true,
                      .weights = {"KG_TOT", "M3_TOT"},
                      .footer = footer,
                      .report = {.order = grouped ? groupField + ", KETERANGAN" : "KETERANGAN",
                                 .groupField = groupField,
                                 .groupHeader = groupHeader,
                                 .columns = columns}}};
}

// View names are made by adding to d.view: vsurat_jalan also needs vsurat_jalan_d,
// vsurat_jalan_per_item, vsurat_jalan_per_sales and vsurat_jalan_per_outlet. A new document
// therefore brings five views.
std::vector<app::TransaksiPage> invoicePages(const InvoicePagesDecl &d) {
    // recapValue serves twice, in lower case for the query and as given for the footer: SUB_TOTAL
    // makes the query sum sub_total and the footer show KG_TOT and SUB_TOTAL.
    const QStringList sums = {"qty_a", "qty_t", "qty_d", "qty_x", "qty_y", "kg_tot", d.recapValue.toLower()};
    const app::RecapFooter recapFooter = app::sumFooter({"KG_TOT", d.recapValue});
    // Capturing by reference holds because the lambda is called only before this function returns.
    auto recap = [&](const QString &caption, const QString &suffix, const QString &groupField,
                     const QString &groupTitle, const QStringList &tail) {
        return recapPage(caption, d.view + suffix, groupField, groupTitle, sums, tail, recapFooter, d.recapReport);
    };
    // numberTitle becomes one part of a tab-separated string, so a tab inside it would shift the
    // parts behind it.
    const QStringList status = {"NO_REG_OS\t12\t" + d.numberTitle + "\tF", "TGL\t11\tTGL\tF",
                                "ISPOST\t3\tPost\tF\tSTATUS", "ISBATAL\t4\tBatal\tF\tSTATUS"};
    return {
        {.list = {.caption = "&Daftar " + d.document,
                  .sql = "select * from " + d.view,
                  .fields = {},
                  .selected = status + d.listColumns + editingColumns(),
                  .controlType = StatusControls},
         .recap = {.formats = true,
                   .weights = d.listWeights,
                   .footer = app::sumFooter({"SUB_TOTAL", "JML_FAKTUR", "JML_OUTLET"}),
                   .report = {.order = "TGL, NO_REG_OS", .askOrder = true, .columns = listReportColumns()}}},
        {.list = {.caption = "Daftar " + d.document + " &Detail",
                  .sql = "select * from " + d.view + "_d",
                  .fields = {},
                  .selected = detailListColumns(d.sourceKind),
                  .controlType = StatusControls},
         .recap = {.formats = true,
                   .footer = app::sumFooter(d.detailSums),
                   .report = {.order = "NO_REG_OS",
                              .columns = detailReportColumns({app::moneyColumn("NILAI", "NILAI_FAKTUR", 80)})}}},
        recap("Rekap Per &Item Barang", "_per_item", {}, {}, d.itemTail),
        recap("Rekap Per Slsman", "_per_sales", "NAMA_KARYAWAN", "SLSMAN", d.groupTail),
        recap("Rekap Per &Outlet", "_per_outlet", "NAMA_OUTLET", "NAMA_OUTLET", d.groupTail),
    };
}

// The widths add up to 696: 60 + 70 + 110 + 200 for the text, four counts of 44, and 80 for the
// value. Take the room for a further column from these.
std::vector<app::ReportColumn> listReportColumns() {
    // The format has sections for positive, negative and zero: -12 prints in parentheses and 0 as
    // a dash.
    auto count = [](const QString &title, const QString &field) {
        return app::ReportColumn{
            .title = title, .field = field, .width = 44, .alignment = Qt::AlignRight, .format = "#,#;(#,#);-"};
    };
    return {{.title = "TANGGAL", .field = "TGL", .width = 60, .format = "dd/mm/yyyy"},
            {.title = "NO BUKTI", .field = "NO_REG_OS", .width = 70},
            {.title = "LOKASI", .field = "NAMA_LOKASI", .width = 110},
            {.title = "DASAR ORDER", .field = "CATATAN", .width = 200},
            count("OUTLET", "JML_OUTLET"),
            count("FAKTUR", "JML_FAKTUR"),
            count("SLSMAN", "JML_SLSMAN"),
            count("SKU", "JML_SKU"),
            app::moneyColumn("NILAI", "SUB_TOTAL", 80)};
}

// Works on its own copy of `doc` and replaces the line columns, sums and footer, so settings a
// caller made there before are lost. lineTable must already be set, since it is written into the
// sums query.
app::TransaksiDecl withInvoiceLines(app::TransaksiDecl doc, bool weightsLookOpen) {
    const QString weights = weightsLookOpen ? "F" : "T";
    doc.lineSelected = {"NO_REG_OS_REFF\t14\tNO_ORDER/~BUKTI\tT", "SLSMAN\t14\tCLUSTER\tT",
                        "NAMA_KARYAWAN\t16\tSLSMAN\tT", "NAMA_OUTLET\t26\tNAMA_OUTLET\tT", "KOTA\t14\tKOTA\tT",
                        "RUTE_PENGIRIMAN\t10\tRUTE~PENGIRIMAN\tT", "JML_SKU\t6\tJML_SKU\tT",
                        "KG_TOT\t9\tKG_TOT\t" + weights, "M3_TOT\t9\tM3_TOT\t" + weights,
                        "NILAI_FAKTUR\t14\tNILAI_FAKTUR\tT"};
    // Without lines the count is 0 but the sums are NULL, as SQL defines them. The aliases carry
    // the names of the footer fields below and have to change with them.
    doc.lineSumsSql = "select count(*) as ndata, sum(nilai_faktur) as nilai_faktur, sum(kg_tot) as kg_tot,"
                      " sum(m3_tot) as m3_tot\nfrom " + doc.lineTable + "\nwhere no_reg_os=:pno_reg_os";
    doc.lineFooter = {{"NILAI_FAKTUR", "#,#;(#,#);-"}, {"KG_TOT", "0.0,0;(0.0,0);-"}, {"M3_TOT", "0.0,0;(0.0,0);-"}};
    return doc;
}

// Gives 15 columns, or 16 with the source kind, which then stands between the location and the
// invoice number.
QStringList detailListColumns(bool sourceKind) {
    QStringList c = {"NO_REG_OS\t12\tNO_REGISTER\tF", "TGL\t11\tTGL\tF", "ISPOST\t3\tISPOST\tF",
                     "ISBATAL\t3\tISBATAL\tF", "NAMA_DEPO\t14\tDEPO\tF", "NAMA_LOKASI\t16\tLOKASI\tF"};
    if (sourceKind) c << "JNS_BUKTI\t20\tJNS_BUKTI\tF";
    // The type is spelled out because a bare braced list cannot be an operand of +.
    return c + QStringList{"NO_REG_OS_REFF\t14\tNO_ORDER~BUKTI\tF", "SLSMAN\t14\tSLSMAN\tF",
                           "NAMA_KARYAWAN\t16\tNAMA_KARYAWAN\tF", "NAMA_OUTLET\t24\tNAMA_OUTLET\tF",
                           "KOTA\t14\tKOTA\tF", "AREA\t12\tAREA\tF", "RUTE_PENGIRIMAN\t10\tRUTE_PENGIRIMAN\tF",
                           "JML_SKU\t6\tJML_SKU\tF", "NILAI_FAKTUR\t14\tNILAI_FAKTUR\tF"};
}

// The fixed columns take 490 units of width; the tail comes on top, as the 80 of NILAI in
// invoicePages make it 570.
std::vector<app::ReportColumn> detailReportColumns(const std::vector<app::ReportColumn> &tail) {
    std::vector<app::ReportColumn> c = {{.title = "NO BUKTI", .field = "NO_REG_OS", .width = 70},
                                        {.title = "TANGGAL", .field = "TGL", .width = 60, .format = "dd/mm/yyyy"},
                                        {.title = "NO FAKTUR", .field = "NO_REG_OS_REFF", .width = 70},
                                        {.title = "SLSMAN", .field = "NAMA_KARYAWAN", .width = 110},
                                        {.title = "OUTLET", .field = "NAMA_OUTLET", .width = 180}};
    c.insert(c.end(), tail.begin(), tail.end());
    return c;
}

} // namespace kalvora::dispatch
