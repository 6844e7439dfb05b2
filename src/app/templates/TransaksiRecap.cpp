// The line-list and recap pages of a transaction form: their period, number formats, aggregate
// footers, the item recap's order detail, and the List button printing the page shown, re-sorted
// in its print order, through its own report under the page's registry row.
#include "app/templates/TransaksiFrm.h"

#include "platform/db/DisplayFormat.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"

#include <QLabel>
#include <QRegularExpression>

namespace kalvora::app {

namespace {

// The sections of both formats stand for positive, negative and zero values, so a negative amount
// shows in brackets and a zero as a dash.
const QString Money = "#,#;(#,#);-";
const QString Weight = "0.0,0;(0.0,0);-";

// Sets the formats on the fields the query has at this moment, which is why it hangs on every
// opening instead of running once. Names in `weights` match in either case. A text field, and a
// number whose name starts with NO_, keeps the format it had.
void setFormats(db::Query &q, const QStringList &weights) {
    for (int i = 0; i < q.fieldCount(); ++i) {
        db::Field &f = q.field(i);
        // Document and line numbers are codes, not amounts.
        if (f.type == db::FieldType::Number && !f.name.startsWith("NO_", Qt::CaseInsensitive))
            f.displayFormat = weights.contains(f.name, Qt::CaseInsensitive) ? Weight : Money;
        else if (f.type == db::FieldType::DateTime)
            f.displayFormat = "dd mmm yyyy";
    }
}

} // namespace

// Builds one tab-separated line per level: field, width, title, flag, group. The field "RA" under
// "RASIO" at width 6 gives "RA, 6, A, F, RASIO" with tabs between. Fewer than three fields give
// fewer lines, and a fourth is ignored because there are only three titles.
QStringList levelColumns(const QString &group, const QStringList &fields, int width) {
    QStringList lines;
    const char *titles[] = {"A", "T", "D"};
    for (int i = 0; i < fields.size() && i < 3; ++i)
        lines << QStringLiteral("%1\t%2\t%3\tF\t%4").arg(fields[i]).arg(width).arg(titles[i], group);
    return lines;
}

// For the cells TOTAL and KG_TOT the text becomes "select count(*) as ndata, sum(total) as total,
// sum(kg_tot) as kg_tot from (". Each sum keeps its column's name, since updateFooter uses one
// name for both the sum and the grid column. The bracket stays open for the page's statement.
RecapFooter sumFooter(const QStringList &cells) {
    QString select = "select count(*) as ndata";
    for (const QString &c : cells) select += QStringLiteral(", sum(%1) as %1").arg(c.toLower());
    return {.select = select + " from (", .cells = cells};
}

// The field names here have to match the columns that groupedRecapSql returns. The currency is
// raised to upper case for the grid while the statement uses it in lower case, so callers may pass
// either.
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

// Adds up rows that are already summed per item and price, so the count is of recap rows, not of
// document lines. A name listed in the cells needs a column of that name in the select; the select
// may hold more columns than the cells show.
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

// The flag changes more than the order: the same KETERANGAN field is titled "NAMA ITEM BARANG"
// when it comes first and "KETERANGAN" when it follows the code.
std::vector<ReportColumn> groupedRecapReportColumns(bool nameFirst, bool weight) {
    const ReportColumn name{.title = "NAMA ITEM BARANG", .field = "KETERANGAN", .width = 170};
    const ReportColumn code{.title = "KODE", .field = "KD_ITEM", .width = 60};
    std::vector<ReportColumn> columns;
    if (nameFirst)
        columns = {name, code};
    else
        columns = {code, {.title = "KETERANGAN", .field = "KETERANGAN", .width = 170}};
    // LABEL_HARGA and LABEL_JUMLAH are not columns of the statement. The report's row source works
    // them out from the QTY_, SAT_ and HRG_ fields, so the page's statement must deliver those.
    columns.push_back({.title = "HARGA", .field = "LABEL_HARGA", .width = 56, .alignment = Qt::AlignRight});
    columns.push_back({.title = "JUMLAH", .field = "LABEL_JUMLAH", .width = 96});
    // With these seven the widths add up to 774. The report starts its columns at 34 and leaves 4
    // after each, so eleven columns reach 852, and the weight column adds 54. Nothing there
    // shrinks or wraps columns, so the page's paper has to be wide enough.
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
        // Replaces the money format. The report uses a column's format for its totals too, so the
        // total weight follows it.
        berat.format = "0.0,0;(0.0,0);-";
        columns.push_back(berat);
    }
    return columns;
}

// The outer select turns the sums into plain columns, so an order or a condition added outside can
// name them. The text contains :pawal and :pakhir, so a page using it must declare `period`.
QString groupedRecapSql(const QString &view, const QString &leading, const QString &currency) {
    // Units, ratios and prices are part of the grouping: an item sold at 100 and at 120 gives two
    // rows, and no row mixes quantities of different prices.
    const QString grouped = "kd_item, keterangan, sat_a, sat_t, sat_d, ra, rt, rd, hrg_a, hrg_t, hrg_d" +
                            (currency.isEmpty() ? QString() : ", " + currency.toLower());
    QStringList sums;
    for (const char *c : {"qty_a", "qty_t", "qty_d", "qty_x", "qty_y", "kg_tot", "sub_total_gross",
                          "disc_tpr_rp", "disc_reg_rp", "disc_x_rp", "disc_val_rp", "sub_total_ber_ppn",
                          "sub_total_non_ppn", "ppn10", "total"})
        sums << QStringLiteral("sum(%1) as %1").arg(c);
    // `leading` goes into both the select list and the group by, so it must be a bare column or
    // expression; an "as" alias would be invalid in the group by. The constant '-' needs no
    // grouping.
    return "select * from (\nselect " + (leading.isEmpty() ? QStringLiteral("'-' as detail") : leading) +
           ", " + grouped + ",\n" + sums.join(", ") + "\nfrom " + view + "\nwhere " + PeriodCondition +
           "\ngroup by " + (leading.isEmpty() ? QString() : leading + ", ") + grouped + "\n) r";
}

// Both values are midnights. For 1 to 31 March, :pakhir is 31 March 00:00, and PeriodCondition
// adds a day and compares with "<", so rows from any hour of 31 March are kept and those from 1
// April 00:00 are not.
void TTransaksiFrm::bindPeriod(db::Query &q) const {
    q.setParam("pawal", PeriodStart.date().startOfDay(), db::ParamType::DateTime);
    q.setParam("pakhir", PeriodEnd.date().startOfDay(), db::ParamType::DateTime);
}

// Hooks each declared page's query up to its recap settings, so the pages must exist by now. The
// order detail lives in the single members qShareStok and dbGridShare, so at most one page may set
// `orderDetail`.
void TTransaksiFrm::buildRecapPages() {
    m_reports = std::make_unique<TransaksiReports>(*this);
    for (int i = 0; i < pageCount(); ++i) {
        const RecapPage &r = m_pageDecls[size_t(i)].recap;
        db::Dataset *q = page(i).qB;
        if (r.period) {
            // Bound at every opening, so a refresh, a new filter or a print always takes the dates
            // the form shows at that time.
            q->beforeOpen.add([this](db::Query &query) { bindPeriod(query); });
            // The sub-title says which days the rows cover, from the first show on, ahead of what
            // the last filter added.
            q->afterOpen.add([this, i](db::Query &) {
                // Matches only the caption written by an earlier opening, up to its end date. From
                // " Periode : 01 Jan 2024 s/d 31 Jan 2024 X" it leaves " X". Without the removal
                // each reopening would put one more period in front.
                static const QRegularExpression shown("^ Periode : .*? s/d \\d{2} \\S+ \\d{4}");
                QLabel *pTop = page(i).pTop;
                const QString caption = " Periode : " + db::DisplayFormat::format(PeriodStart, "dd mmm yyyy") +
                                        " s/d " + db::DisplayFormat::format(PeriodEnd, "dd mmm yyyy");
                pTop->setText(caption + pTop->text().remove(shown));
            });
        }
        if (r.formats) {
            q->afterOpen.add([weights = r.weights](db::Query &query) { setFormats(query, weights); });
            // Also before the grid hears of the new rows, so that the footer it asks for at once
            // shows its sums as the columns show them.
            connect(q, &db::Query::opened, this, [q, weights = r.weights] { setFormats(*q, weights); });
        }
        // Built with the page, so that the layout check over every report sees it.
        if (!r.report.order.isEmpty()) m_reports->report(i, r.report);
        // What follows belongs to the page with the order detail alone.
        if (!r.orderDetail) continue;

        qShareStok = new db::Dataset(q->session(), this);
        qShareStok->setObjectName("qShareStok");
        qShareStok->setSql(
            "select a.no_reg_d, a.no_reg_os, a.tgl, p.slsman, p.nama_outlet, p.ispost,\n"
            "a.qty_a_order_org, a.qty_t_order_org, a.qty_d_order_org, a.qty_a_info, a.qty_t_info, "
            "a.qty_d_info,\n"
            "a.qty_a_order, a.qty_t_order, a.qty_d_order\n"
            "from order_sales_d a\n"
            "left outer join vorder_sales p on (a.no_reg_os=p.no_reg_os)\n"
            "where a.kd_item=:pkd_item and a.tgl >= :pawal and a.tgl < :pakhir + interval '1 day'\n"
            "order by a.tgl, a.no_reg_os, a.no_reg_d");
        // Edits go to order_sales_d only, though the statement joins vorder_sales for display.
        // NO_REG_D identifies the row and ISPOST is read by the edit guard, so both must stay in
        // the select even though the grid shows neither.
        qShareStok->setUpdateTable("order_sales_d");
        qShareStok->setKeyFields({"NO_REG_D"});
        qShareStok->beforeOpen.add([this](db::Query &) { qShareStokBeforeOpen(); });
        qShareStok->beforeEdit.add([this](db::Dataset &) { qShareStokBeforeEdit(); });
        // The detail shows the orders; it neither adds nor removes them.
        const auto refuse = [](db::Dataset &) { throw db::Abort{}; };
        qShareStok->beforeInsert.add(refuse);
        qShareStok->beforeDelete.add(refuse);
        qShareStok->afterOpen.add([](db::Query &query) { setFormats(query, {}); });

        dbGridShare = new ui::DBGrid(page(i).dbGrid);
        dbGridShare->setObjectName("dbGridShare");
        dbGridShare->setTitleLines(2);
        dbGridShare->setTitleButtons(false);
        dbGridShare->setSelected({"NO_REG_OS\t12\tNO_ORDER\tT", "TGL\t11\tTGL\tT", "SLSMAN\t14\tSLSMAN\tT",
                                  "NAMA_OUTLET\t24\tNAMA_OUTLET\tT", "QTY_A_ORDER_ORG\t5\tA\tT\tORDER",
                                  "QTY_T_ORDER_ORG\t5\tT\tT\tORDER", "QTY_D_ORDER_ORG\t5\tD\tT\tORDER",
                                  "QTY_A_INFO\t5\tA\tT\tSTOK", "QTY_T_INFO\t5\tT\tT\tSTOK",
                                  "QTY_D_INFO\t5\tD\tT\tSTOK", "QTY_A_ORDER\t5\tA\tF\tFIXED ORDER",
                                  "QTY_T_ORDER\t5\tT\tF\tFIXED ORDER", "QTY_D_ORDER\t5\tD\tF\tFIXED ORDER"});
        dbGridShare->setDataSource(qShareStok);
        dbGridShare->setCellColorHook([this](ui::CellColors &c) { dbGrid1CalcCellColors(dbGridShare, c); });
        QPalette yellow = dbGridShare->palette();
        yellow.setColor(QPalette::Base, QColor(255, 255, 183));
        dbGridShare->setPalette(yellow);
        dbGridShare->resize(760, 160);
        page(i).dbGrid->setExpandButton("DETAIL", dbGridShare, "Detail Order", [this] {
            ui::Dialogs::attempt(this, [&] {
                // Closed and opened again at each unfolding, because the item is bound in
                // qShareStokBeforeOpen; otherwise the detail would keep the orders of the row
                // unfolded before.
                qShareStok->close();
                qShareStok->open();
            });
        });
    }
}

// Looks up the page that owns the detail. The loop has no end test: it relies on this handler
// being attached only when some page sets `orderDetail`.
void TTransaksiFrm::qShareStokBeforeOpen() {
    int index = 0;
    while (!m_pageDecls[size_t(index)].recap.orderDetail)
        ++index;
    db::Query &recap = *page(index).qB;
    // With no current row the item is null, and "kd_item = null" is true for no row, so the detail
    // opens empty.
    qShareStok->setParam("pkd_item", recap.currentRow() >= 0 ? recap.value("KD_ITEM") : QVariant(),
                         db::ParamType::Text);
    bindPeriod(*qShareStok);
}

// Checks the user's right first and the posting state second, so only one message appears. ISPOST
// comes from the order joined to the current detail row.
void TTransaksiFrm::qShareStokBeforeEdit() {
    // The fixed quantities belong to the order: the same guard as editing the order itself.
    QString refusal;
    if (!CanEdit)
        refusal = "Maaf, anda tidak berhak EDIT data !";
    else if (qShareStok->text("ISPOST") == "1")
        refusal = "Maaf, data sudah di-POSTING, tidak bisa di-EDIT !";
    if (refusal.isEmpty()) return;
    ui::Dialogs::info(refusal, this);
    // The exception is what cancels the edit; returning after the message would let it go ahead.
    throw db::Abort{};
}

// A page with a footer select of its own runs it over the page's statement and puts the results
// under the columns. The others go to the template's footer.
void TTransaksiFrm::updateFooter(Page &p) {
    const int index = pageOf(p.qB);
    const RecapFooter &f = m_pageDecls[size_t(qMax(0, index))].recap.footer;
    if (f.select.isEmpty()) {
        // The count takes the list's parameters: a page not opened yet has its period bound too,
        // typed, so that the end day's arithmetic stays a date's.
        if (m_pageDecls[size_t(qMax(0, index))].recap.period) bindPeriod(*p.qB);
        TEntryBrowseFrm::updateFooter(p);
        return;
    }
    db::Query &x = *p.qBX;
    x.close();
    // Built from the filtered statement, so the sums cover all the rows that the saved filter
    // leaves.
    x.setSql(footerSql(f.select, filtered(p, p.SavedWhere), p.decl.currencyField));
    // This is a second query with parameters of its own. What is bound on the list's query does
    // not reach it, so the period and the filter values are both bound again here.
    if (m_pageDecls[size_t(index)].recap.period) bindPeriod(x);
    for (const db::Param &v : p.filterParams)
        x.setParam(v.name, v.value, v.type);
    // When the aggregate fails, the footer keeps its former texts, as none has been touched yet.
    if (!ui::Dialogs::attempt(this, [&] { x.open(); })) return;
    for (const QString &c : f.cells)
        p.dbGrid->setFooterText(c, footerSum(p, c, Money));
    for (const QString &c : f.weightCells)
        p.dbGrid->setFooterText(c, db::DisplayFormat::format(x.value(0, c), Weight));
    for (const QString &c : f.amountCells)
        p.dbGrid->setFooterText(c, footerSum(p, c, "#,#0.00;(#,#0.00);-"));
    // Needs PROFIT, SUB_TOTAL_GROSS and SUB_TOTAL_GROSS_BELI in the footer select. The profit is
    // taken times 100 first, so the quotients are percentages.
    if (f.margins) {
        // A margin that cannot be worked out keeps the text it had.
        const db::Decimal profit = x.value(0, "PROFIT").value<db::Decimal>() * db::Decimal(100);
        const db::Decimal gross = x.value(0, "SUB_TOTAL_GROSS").value<db::Decimal>();
        const db::Decimal beli = x.value(0, "SUB_TOTAL_GROSS_BELI").value<db::Decimal>();
        // MARGIN2 is the profit on sales and MARGIN the profit on purchases. A profit of 200 with
        // gross 1000 and purchases 800 gives 20 and 25. The tests for zero keep the divisions
        // defined.
        if (!gross.isZero()) {
            p.dbGrid->setFooterText("MARGIN2", db::DisplayFormat::number(profit / gross, Weight));
            if (!beli.isZero())
                p.dbGrid->setFooterText("MARGIN", db::DisplayFormat::number(profit / beli, Weight));
        }
    }
    // Every footer select has to supply `ndata`, because the row count is read here whichever
    // cells the page has.
    pLeft2->setText(db::DisplayFormat::format(x.value(0, "NDATA"), "#,#;0"));
    x.close();
}


// On the entry page it prints the slip, if there is one, and ends at the second test. On a list
// page it settles the order, reopens the list in it and previews the report over those same rows.
void TTransaksiFrm::tbPrintClick() {
    const int index = PageControl1->currentIndex();
    if (isEntryPage() && CanPrint && m_entrySlip) printShown(m_entrySlip);
    if (!CanPrint || index < 0 || isEntryPage()) return;
    const RecapReport &decl = m_pageDecls[size_t(index)].recap.report;
    if (decl.order.isEmpty()) return;
    Page &p = page(index);
    // A copy, because the input box changes it; the declared order is offered again next time.
    QString order = decl.order;
    if (decl.askOrder && !ui::Dialogs::inputBox("Order A-Z", "Order A-Z : ", order, this)) return;
    // The text may have been typed by the user and becomes part of the statement, so only what
    // orderByOf accepts and rebuilds goes further.
    const std::optional<QString> orderBy = orderByOf(*p.qB, order);
    if (!orderBy) {
        ui::Dialogs::info("Maaf, tidak bisa diurutkan menurut " + order + " !", this);
        return;
    }
    reopen(p, filtered(p, p.SavedWhere) + " order by " + *orderBy);
    // A failed reopening leaves the query closed, and there is nothing to print then.
    if (!p.qB->isOpen() || !printable(*p.qB)) return;
    ui::Dialogs::attempt(this, [&] {
        // The registry row comes first: the report's heading, title and signatures read it while
        // printing. The report itself was already built in buildRecapPages and is only fetched
        // here.
        if (openRegistryRow(pageFormKey(index))) m_reports->report(index, decl).preview(this);
    });
}

} // namespace kalvora::app
