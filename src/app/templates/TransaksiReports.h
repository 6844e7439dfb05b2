#pragma once

#include "platform/report/ReportPages.h"

#include <QDateTime>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace kalvora::db {
class Query;
}

namespace kalvora::report {
class DataSource;
class QueryDataSource;
class Report;
} // namespace kalvora::report

namespace kalvora::app {

// A column of a page's List report: heading, value and how it adds up.
struct ReportColumn {
    QString title;
    QString field; // LABEL_JUMLAH and LABEL_HARGA are worked out from the row's quantities
    double width;  // report units (1/96 inch)
    Qt::Alignment alignment = Qt::AlignLeft;
    QString format = {};     // empty: the field's own display format
    bool sum = false;        // group and grand sums, in `format` or "#,#;(#,#);-"
    bool groupValue = false; // printed once per group, in its footer: the document's own figure
    QString over = {};       // a heading over the adjacent columns that share it
    bool wrap = false;       // a long text goes on in further lines rather than being cut
};

// A summed money column, "#,#;(#,#);-".
inline ReportColumn moneyColumn(const QString &title, const QString &field, double width = 58,
                                const QString &over = {}) {
    return {.title = title,
            .field = field,
            .width = width,
            .alignment = Qt::AlignRight,
            .format = "#,#;(#,#);-",
            .sum = true,
            .over = over};
}

// The List report of a page: print order, paper, grouping and columns.
struct RecapReport {
    QString order;         // print order; empty: the List button does nothing on the page
    bool askOrder = false; // "Order A-Z" offers the order first
    report::Paper paper = report::Paper::Letter;
    QPageLayout::Orientation orientation = QPageLayout::Landscape;
    QString groupField = {};                    // groups of consecutive rows; empty: none
    std::vector<ReportColumn> groupHeader = {}; // after the group number in the group header
    std::vector<ReportColumn> columns = {};
    // Rows in several currencies: sums are kept per value of this field and print a line each.
    QString currencyField = {};
    // Rows "caption : field" under the title, read from the form's dataset of this object name as it
    // stands when printing starts (the entry page's header); none when empty.
    QString titleFactsSource = {};
    std::vector<std::pair<QString, QString>> titleFacts = {};
};

// "LABEL_JUMLAH" and "LABEL_HARGA" of a row: "2 BOX 5 PCS" and the price of its first level.
QString labelJumlah(const report::DataSource &row);
QString labelHarga(const report::DataSource &row);

// The order text of a print as an ORDER BY list: a comma list of data fields of `list`, each
// optionally followed by ASC or DESC. Anything else gives nothing.
std::optional<QString> orderByOf(const db::Query &list, const QString &text);

class TBrowseFrm;

// The List reports of a transaction form's pages, built on first use under the common frame:
// company and registry row on top, the form's period under the title, "TOTAL", "** AKHIR **" and
// the signature blocks at the end, the print stamp and page number at the foot.
class TransaksiReports {
public:
    explicit TransaksiReports(TBrowseFrm &form);
    ~TransaksiReports();

    report::Report &report(int page, const RecapReport &decl);

private:
    std::unique_ptr<report::Report> build(int page, const RecapReport &decl);

    TBrowseFrm &m_form;
    std::unique_ptr<report::QueryDataSource> m_company, m_depot, m_registry, m_clock;
    std::map<int, std::unique_ptr<report::DataSource>> m_rows, m_facts;
    std::map<int, std::unique_ptr<report::Report>> m_reports;
};

} // namespace kalvora::app
