#pragma once

#include "app/ChildForm.h"
#include "app/templates/ListPrint.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/DBGrid.h"

#include <QDateTime>
#include <memory>
#include <vector>

class QFrame;
class QPushButton;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace kalvora::report {
class QueryDataSource;
class Report;
class ReportLabel;
}

namespace kalvora::ui {
class DBNavigator;
}

namespace kalvora::app {

using ui::DBNavigator;

// One list of a browse form, as the form declares it.
struct BrowseList {
    QString caption;                // page caption; "&" allowed
    QString sql;                    // the designed SQL, kept as SavedBase
    std::vector<db::Field> fields;  // declared fields; empty = one per result column
    QStringList selected;           // the grid's column lines
    QStringList controlType = {};   // check-box and custom-edit lines
    QString table = {};             // the table written by the grid; empty for a list nobody edits
    QStringList keyFields = {};
    QStringList sums = {};          // columns summed into the footer cells (the "#,#" footer)
    bool lockButton = false;        // "Locked"/"UnLocked" on the sub-title panel; starts read-only
    QString clientOrder = {};       // the key the rows are kept in, whatever order a title click asks for
    bool sortable = true;           // whether a title click sorts the list
    bool exportable = true;         // whether export writes the list
    QString currencyField = {};     // amounts are in this column's currency: footers and prints sum per currency
};

// The browse-form template: one page per declared list, each with its sub-title panel, grid, query
// and count query; the filter, title-click sort, counter and sums, refresh, frozen columns,
// export, list print, lock button, rights guards and registration through the title panel.
class TBrowseFrm : public ChildForm {
    Q_OBJECT
public:
    // A list page at run time; its components are named after the page number (TabSheet2, pTop2,
    // dbGrid2, qB2, qB2X).
    struct Page {
        BrowseList decl;
        QWidget *TabSheet = nullptr;
        QLabel *pTop = nullptr;
        ui::DBGrid *dbGrid = nullptr;
        db::Dataset *qB = nullptr;
        db::Query *qBX = nullptr;
        QPushButton *btnLock = nullptr;
        QString SavedBase, SavedWhere, SavedOrder;
        QList<db::Param> filterParams;  // the values the last filter bound
    };

    TBrowseFrm(const QString &componentName, std::vector<BrowseList> lists, QWidget *owner = nullptr);
    ~TBrowseFrm() override;

    QFrame *pLeft, *pRight, *pCenter;
    QTabWidget *PageControl1;
    QWidget *TabSheet1;
    QLabel *pTop1;
    ui::DBGrid *dbGrid1;
    db::Dataset *qB1;
    QFrame *pBottom;
    QLabel *pLeft2;
    DBNavigator *dbNavigator;
    QToolBar *MyToolBar;
    QToolButton *ToolButton1, *tbFilter, *tbFilter2, *tbRefresh, *tbPrint, *tbExport;
    QFrame *pRight2;
    QStringList QFields, QFields2;
    report::Report *qrMaster = nullptr;  // the list print, where the form has one

    // Filter state, one set per form.
    quint16 SearchColumnIndex = 0, DateColumnIndex = 0;
    QString SearchText, SearchOperand, SearchColumn, DateColumn;
    QDateTime PeriodStart, PeriodEnd;

    FormDeclarations declarations() const override;

    int pageCount() const { return int(m_pages.size()); }
    Page &page(int index) { return *m_pages.at(size_t(index)); }
    const Page &page(int index) const { return *m_pages.at(size_t(index)); }
    int pageOf(const QObject *component) const;
    // Form name + "/ " + the main page's caption without "&", upper-cased.
    QString formKey() const;

    void FormCreate();
    void FormPaint();
    virtual void TabSheet1Show(int page);
    void qB1BeforeInsert(db::Dataset &);
    void qB1BeforeEdit(db::Dataset &);
    void qB1BeforeDelete(db::Dataset &);
    // A title click on a page's grid: the page's list sorted on the server by that column, one
    // direction after the other, unless the page is declared unsortable. A form overrides it to sort
    // its own way, and may route the title clicks of grids of its own here too.
    virtual void dbGrid1TitleButtonClick(ui::DBGrid *sender, const QString &field);
    void dbGrid1UpdateFooter(ui::DBGrid *sender);
    void dbGrid1CalcCellColors(ui::DBGrid *sender, ui::CellColors &cell);
    // A grid's fixed-column button: a form overrides it to offer its own count.
    virtual void wwDBGrid1IButtonClick(ui::DBGrid *sender);
    // The toolbar's handlers: a form overrides one to act on its own pages, calling the base where
    // it only adds to it.
    virtual void tbRefreshClick();
    virtual void tbFilterClick();
    virtual void tbExportClick();
    // The list print, refused (printable) for a list never read or without rows.
    virtual void tbPrintClick();
    void btnLockClick(int page);
    void pTopClick();

    // The filter mechanism, also for the lists that pieces of a form add beside its pages.
    // The filter dialog's column lists QFields and QFields2 from a grid's columns.
    void fillColumnLists(const ui::DBGrid &grid);
    // Shows the filter dialog over the column lists and the filter state; an OK reads the choices
    // back into the state. False when it closed otherwise.
    bool filterDialog();
    // One filter run over a list from the filter state: the grid's columns upper-cased, the where
    // text with its parameters (columns only among the list's data fields, the search text only as
    // a value), the order by the first column the server can sort (a row number or other calculated
    // column is skipped) when the list was open, and the period sub-title.
    struct FilterRun {
        QStringList columns;
        QString where, order, subTitle;
        QList<db::Param> params;
    };
    FilterRun filterRun(const ui::DBGrid &grid, const db::Query &list) const;

protected:
    // Builds qrMaster over the first list; the form's own detail handler runs before each line.
    void setListPrint(const ListPrint &print);
    // Reads the registry row of a form key into the data module and the clock row anew, for the
    // heading, signatures and print stamp of a print; false, after "FORM belum terdaftar !", when
    // the key has no row. A database error goes to the caller.
    bool openRegistryRow(const QString &formKey);
    // Previews a print of the first list under the registry row of `formKey`; the list's current
    // row is kept.
    void previewUnderRegistry(report::Report &report, const QString &formKey);
    // Whether a list print has rows to walk: a list never read, or read without rows, is refused
    // with a message rather than printed as an empty page.
    bool printable(const db::Query &list);
    virtual void DetailBand1BeforePrint() {}
    // Whether a confirmed filter re-reads the list of this tab. A tab that is not a list page
    // answers false: the dialog's choices are kept for the next filter and nothing is re-read.
    virtual bool filtersTab(int) const { return true; }
    report::ReportLabel *printLabel(const QString &name) const;
    // A field of the list row being printed.
    QVariant printValue(const QString &field) const;
    // The list as filtered: the designed SQL as a derived table, so that joins and a where of
    // its own need nothing special.
    QString filtered(const Page &p, const QString &where) const;
    // The statement a page's list runs: its base, or its last filter and order.
    QString pageSql(const Page &p) const;
    // Re-reads the list with another statement and the last filter's values.
    void reopen(Page &p, const QString &sql);
    // The counter and the footer sums of a page; forms with footers of their own replace it.
    virtual void updateFooter(Page &p);
    // A footer's aggregate statement: `select` ("select count(*) as ndata, sum(x) as x ... from (")
    // over `body`. With a currency column, a row per currency follows the grand row, so that no
    // amount adds two currencies.
    static QString footerSql(const QString &select, const QString &body, const QString &currencyField);
    // The footer text of a sum read by footerSql into the page's count query: its grand total, or,
    // where the list holds several currencies, a line per currency ("USD 3.500"). Quantities and
    // counts add up whatever the currency.
    QString footerSum(const Page &p, const QString &field, const QString &format) const;

    void paintEvent(QPaintEvent *e) override;
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

    // Runs the filter state on a page: its list re-read under the where and order, its sub-title
    // and counter.
    void FilterBuilder(int page);

private:
    void buildPage(int index);
    // The statement as a derived table ordered by the list's client order, when it has one.
    QString inClientOrder(const Page &p, const QString &sql) const;

    std::vector<std::unique_ptr<Page>> m_pages;
    std::unique_ptr<report::QueryDataSource> m_printData, m_companyData, m_registryData, m_clockData;
    bool m_shown = false;
    bool m_inFilter = false;
};

} // namespace kalvora::app
