#pragma once

#include "app/templates/LineTab.h"
#include "app/templates/SlipLayout.h"
#include "app/templates/TransaksiFrm.h"

#include <QHash>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace kalvora::app {
class TDMFrm;
}

namespace kalvora::ui {
class DBEdit;
}

namespace kalvora::dispatch {

// A read-only list beside the lines, read again whenever it comes to the front or the entry page
// shows another document.
class ListTab : public app::LineTab {
public:
    ListTab(QWidget *form, const QString &caption, const char *pageName, const char *gridName, db::Query *list,
            const QStringList &selected);
    QWidget *page() const override { return m_page; }
    QString caption() const override { return m_caption; }
    void shown() override { reopen(); }
    void documentShown() override { reopen(); }
    bool exportGrid() override;

    ui::DBGrid *grid;
    db::Query *list;

private:
    void reopen();
    QWidget *m_form;
    QWidget *m_page;
    QString m_caption;
};

// An entry-page print of a dispatch document over one of its inner lists.
struct DispatchSlip {
    const char *name;    // "qrBukti"
    QString caption;     // "DAFTAR OREDER/ BUKTI"
    int lines;           // 0: the invoice lines, 1: goods per invoice, 2: goods per item
    QList<app::SlipColumn> columns;
    QList<QPair<QString, QString>> sums = {}; // (field, format) summed under their columns
    QList<QPair<QString, QString>> facts = {}; // title facts beside the document's own
    bool levelTotals = false;  // "12 A 3 D": the quantities of every printed row per unit level
    QString groupField = {};   // groups without printed bands
    bool signatures = true;
};

// What a dispatch document declares beside its transaction-form declaration.
struct DispatchDecl {
    app::TransaksiDecl doc;
    std::vector<app::TransaksiPage> pages;
    QString numberCaption;  // "No. Perintah Muat" on the prints
    QString procedure;      // "&Add": the header's key first, then the form's own parameters
    QString referenceKind;  // the reference box offers YY || kind on a new header; empty: none
    bool filters = true;    // "Filter Bukti/ Order": period, salesman, "Selalu hapus daftar detail order"
    bool totals = true;     // " Catatan Internal" and "Sub Total"
    bool typedLines = false; // lines may also be typed in the grid, besides the procedure's
    QString outletField = "NAMA_OUTLET"; // the header's outlet filter
    QString totalCaption = "Sub Total";
    QString goodsView = {}; // goods of each listed invoice; empty: no goods pages
    QString itemView = {};  // goods of the document per item
    QString outstandingCaption;
    db::Query app::TDMFrm::*outstanding;
    QList<QPair<QString, QString>> slipFacts; // "Depo" : NAMA_DEPO ... of every entry-page print
    std::vector<DispatchSlip> slips;
};

// The procedure-filled dispatch documents: a header the user keeps, and lines, one per sales
// invoice, that only the server's procedure writes on "&Add" from the header's filters and
// reference. Posting only stores ISPOST; unposting reopens the document.
class TDispatchFrm : public app::TTransaksiFrm {
    Q_OBJECT
public:
    TDispatchFrm(const QString &componentName, DispatchDecl decl, QWidget *owner = nullptr);
    ~TDispatchFrm() override;

    QFrame *pHeader, *pMaster2 = nullptr;
    QGroupBox *gbFilter = nullptr;
    ui::DBEdit *vRutePengiriman = nullptr, *vOutlet = nullptr, *vSlsman = nullptr, *dbe1 = nullptr;
    ui::DBDateEdit *vfAwal = nullptr, *vfAkhir = nullptr;
    ui::DBMemo *DBMemo2 = nullptr;
    QLineEdit *vNoRegX = nullptr, *vNoReg = nullptr;
    QPushButton *BitBtn1;
    QCheckBox *cbDel = nullptr;
    db::Query *qBDetail2 = nullptr, *qBDetail3 = nullptr;
    ListTab *tsInputD2 = nullptr, *tsInputD3 = nullptr, *tsInputD4;
    std::vector<report::Report *> slips; // qrBukti, qrBukti2, qrBukti3 as declared
    db::StoredProc proc_ImpData;

    const DispatchDecl &dispatch() const { return m_dispatch; }
    app::FormDeclarations declarations() const override;

    void BitBtn1Click();
    void vNoRegKeyPress();
    // Print: the page's list report, or on the entry page the print of the inner page shown.
    void tbPrintClick() override;

protected:
    // The form's own steps of "&Add": before the header is saved (false stops), and the
    // procedure's parameters after the key.
    virtual bool beforeAdd() { return true; }
    virtual void bindAdd(db::StoredProc &proc) = 0;
    // A caption and control on the header's left column, under "Tanggal".
    void addHeaderRow(const QString &caption, QWidget *control, QWidget *beside = nullptr);
    // The prefix box, the number box and "&Add", as far as the form has them, in one row.
    QWidget *referenceRow();
    // A filter date as the procedure takes it: NULL for an empty box.
    QVariant filterDate(const QString &field) const;
    // The typed reference: the prefix box followed by the number box.
    QString typedReference() const;
    void newHeaderDefaults() override;
    void headerSaveRules() override;
    bool eventFilter(QObject *watched, QEvent *e) override;

    QGridLayout *headerGrid;
    QGridLayout *filterGrid = nullptr;
    QGridLayout *totalsGrid = nullptr;
    // Hides a filter field with its caption; the header keeps its value.
    void hideFilter(const QString &field);

private:
    void buildHeader();
    void buildFilters();
    ui::DBEdit *filterEdit(const char *name, const QString &caption, const QString &field, int row);
    void buildLineTabs();
    void buildSlips();
    report::Report *buildSlip(const DispatchSlip &s);
    // Inserting and editing the lines typed in the grid: refused, the procedure writes them.
    void refuseTypedLines();

    DispatchDecl m_dispatch;
    int m_headerRows = 2;
    QHash<QString, QList<QWidget *>> m_filterRows;
    std::vector<std::unique_ptr<app::SlipData>> m_slipData;
};

// The goods of one invoice or document: the view's columns and the calculated quantity label.
std::vector<db::Field> goodsFields(bool perItem);
// Recaps grouped per item over the form's period, optionally per salesman or outlet first.
QString recapSql(const QString &view, const QString &group, const QStringList &sums);

} // namespace kalvora::dispatch
