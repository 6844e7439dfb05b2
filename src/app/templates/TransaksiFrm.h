#pragma once

#include "app/templates/EntryPage.h"
#include "app/templates/LineTab.h"
#include "app/templates/Posting.h"
#include "app/templates/TransaksiApproval.h"
#include "app/templates/TransaksiImport.h"
#include "app/templates/TransaksiReview.h"
#include "app/templates/TransaksiRecap.h"
#include "platform/db/Decimal.h"
#include "platform/db/StoredProc.h"

#include <optional>
#include <utility>

class QTabWidget;
class QToolButton;

namespace kalvora::report {
class Report;
}

namespace kalvora::ui {
class DBDateEdit;
class DBLabel;
class DBMemo;
} // namespace kalvora::ui

namespace kalvora::app {

class Lookup;

// A list, line-list or recap page of a transaction form.
struct TransaksiPage {
    BrowseList list;
    bool hidden = false;       // the tab is hidden at creation; the page keeps its dataset and handlers
    bool titleFocus = true;    // a title click also makes the clicked column the current one
    bool keywordSearch = true; // "Cari" locates on this page (the last recaps only ask)
    RecapPage recap = {};      // period, footer, order detail and List report (TransaksiRecap.h)
};

struct SlipData;

// A document print button of the tool bar (tbPrint11 to tbPrint14): its caption, the slip it
// prints and what the slip reads, laid out over qBMaster and qBDetail.
struct PrintButton {
    QString caption;
    report::Report *slip;
    SlipData *data;
    bool visible = true;
};

// What one document form changes on the entry page and its save rules.
struct TransaksiDecl {
    QString entryCaption; // "&Surat Jalan"
    QString headerTable;  // "order_sales"
    QString keyField = "NO_REG_OS";
    QString keySequence; // "seq_penjualan"
    QString keyKind;     // composed keys YY || kind || n ("2100"); empty: plain sequence
    QString lineTable;   // "order_sales_d"
    QString lineKeyField = "NO_REG_D";
    QString lineSequence = "no_reg_d";
    QString lineLinkField = {}; // the line column holding the header's key; empty: keyField
    QString lineOrder = {};     // the lines' order by; empty: the line key
    QString docCode; // document code of the number: "180"
    // The header's common parts by field; an empty name: the header has none (an item kept on the
    // template has no date, note, cancel flag or input mark).
    QString numberField = "NO_BUKTI";      // the number's text DBText19
    QString numberCaption = {};            // its caption; empty: "NO. " and the entry page's caption
    QString dateField = "TGL";             // the date picker VTgl; a new header takes the registry's date
    QString dateCaption = "TANGGAL";
    bool dateNeedsReadRight = true;        // the picker shows only with CanRead
    QString noteField = "KETERANGAN";      // the memo DBMemo1
    QString noteCaption = "CATATAN :";     // empty: the memo has no caption
    // An outside reference typed on the row under the note ("No. Reff", wwDBEdit2); a new header
    // puts the focus there. Empty: no such row.
    QString referenceField = {};
    QString cancelField = "ISBATAL";       // the "Batal" box and label
    bool cancelLabel = true;               // false: the box only shows the flag, nothing cancels here
    QString modeInputField = "MODE_INPUT"; // "GUI" at every header save
    // A header table holding documents of several kinds: the form's own kind (field, value).
    std::optional<std::pair<QString, QString>> kind = {};
    std::vector<db::Field> headerFields = {}; // declared fields; empty = every column
    std::vector<db::Field> lineFields = {};
    QStringList lineSelected = {}; // the lines grid's column lines
    // A new line copies these header fields, in order: (line field, header field).
    std::vector<std::pair<QString, QString>> lineCopies = {};
    // Every line save sets these, in order: the server calculation flags.
    std::vector<std::pair<QString, QVariant>> lineFlags = {};
    // Every line save copies these header fields: (line field, header field).
    std::vector<std::pair<QString, QString>> lineFromHeader = {};
    // The line grid's check-box and custom-edit lines; the item lookup lcdItem joins them where
    // the form has an item list.
    QStringList lineControlType = {};
    // --- Lines footer (TransaksiLines.cpp).
    // The footer's aggregate over the header's saved lines: one row, the line count as "ndata" and
    // each sum under its own name, bound by :pno_reg_os := the header key. Empty: no footer sums.
    QString lineSumsSql = {};
    // Footer cells of the lines grid: (grid field, display format), each showing the sum column of
    // the same name; a field the grid does not show is ignored.
    std::vector<std::pair<QString, QString>> lineFooter = {};
    // --- Item list of the lines' item lookup (qItem, captured as ItemBaseSql): a statement without
    // a where of its own, the condition that keeps it to the document's items with its parameters
    // bound from header fields (parameter, header field), its order where the statement has none,
    // the keyword lookup's columns, the list's fields and the lookup's column lines.
    QString itemSql = {};
    QString itemScope = {}; // "kd_parent=:pkd_parent"
    std::vector<std::pair<QString, QString>> itemScopeParams = {};
    QString itemOrder = {}; // "kd_item"
    QStringList itemKeywordColumns = {};
    std::vector<db::Field> itemFields = {};
    QStringList itemColumns = {};
    // Posting refuses a document without lines with this; empty: it posts without lines.
    QString emptyLinesMessage = "Data DETAIL ITEM BARANG kosong, tidak perlu di-POSTING !";
    QString postCaption = "Posted"; // or "Approved"
    QString postField = "ISPOST";   // the flag the posting box sets ("ISPOST2" for a booking on a voucher)
    QString unpostCaption = "UnPOST";
    bool unpostReason = true;         // "Alasan Unpost : " asked before the unpost
    bool postNeedsUnpostRight = true; // the posting box is enabled only with the unpost right
    bool postRightTest = false;       // a click without the unpost right is refused with a message
    // Run with the document's key in the transaction that stores its posting, after the save
    // ("proc_jurnal_penjualan_rtr"): when it fails, the document stays open.
    QString postProcedure = {};
    QString lineInsertRefusal = "Maaf, data sudah di-POSTING, tidak bisa di-TAMBAH !"; // new line, posted header
    bool lineNeedsAddRight = true;
    // A review step before approval and a line import from a source document, where the form has them.
    std::optional<TransaksiReviewDecl> review = {};
    std::optional<TransaksiImportDecl> lineImport = {};
};

// The transaction-form template: the list pages with the entry page tsInput as the second tab,
// holding the document's header qBMaster and its lines qBDetail; the document's numbering,
// approval, unposting and cancelling, "CARI BUKTI", the sort column and the keyword search.
class TTransaksiFrm : public TEntryBrowseFrm {
    Q_OBJECT
public:
    TTransaksiFrm(const QString &componentName, TransaksiDecl decl, std::vector<TransaksiPage> pages,
                  QWidget *owner = nullptr);
    ~TTransaksiFrm() override;

    // Entry page.
    QFrame *pMaster;
    ui::DBLabel *DBText19, *DBText15, *DBText25;
    ui::DBDateEdit *VTgl;
    ui::DBMemo *DBMemo1;
    ui::DBEdit *referenceEdit = nullptr; // TransaksiDecl::referenceField
    ui::DBCheckBox *wwCheckBox1, *wwCheckBox5;
    QLabel *Label34, *Label37;
    QLabel *Label25; // "#" before the copy count DBText25
    QTabWidget *PageControl2;
    QWidget *tsInputD;
    ui::DBGrid *dbGridD;
    db::Dataset *qBDetail;
    Posting *posting;
    db::StoredProc procCancel;
    TransaksiReview *review = nullptr;     // where the form declares a review step
    TransaksiImport *lineImport = nullptr; // where the form declares a line import
    QToolButton *tbPrint11, *tbPrint12, *tbPrint13, *tbPrint14;

    db::Decimal CurrentKey;
    QString DefaultKdForm;
    QDateTime DefaultDocDate;
    QString NewIspost;
    QString SortColumn, LastKeyword;

    // Lines, their footer and the header re-read, the item lookup (TransaksiLines.cpp).
    db::Query *qBDetailX;          // the line sums (TransaksiDecl::lineSumsSql)
    db::Query *qItem;              // the item list of the item lookup lcdItem
    QString ItemBaseSql;
    Lookup *itemLookup = nullptr;  // the item lookup lcdItem over qItem

    FormDeclarations declarations() const override;

    const TransaksiDecl &decl() const { return m_decl; }
    // The registry key of the entry page: component name + "/ " + its caption upper-cased, no "&".
    QString entryFormKey() const;
    // Saves the header when it is being inserted or edited; false when the save was refused.
    bool saveHeader();

    void tsInputShow() override;
    void tsInputDShow();
    void qBMasterBeforeOpen();
    void qBMasterNewRecord();
    virtual void qBMasterBeforePost();
    virtual void qBMasterAfterPost();
    void qBMasterKD_LOKASIChange();
    void qBDetailNewRecord();
    void qBDetailBeforePost();
    void qBDetailAfterDelete();
    void dbGridDEnter();
    void Label37Click();
    void tbFilterClick() override;
    void tbFilter2Click();
    void tbRefreshClick() override;
    void tbExportClick() override;
    // The approval box, the review box and the line import's button act through these; a form
    // overrides one to keep it to what it handles, calling the template's where it goes on.
    virtual void wwCheckBox1Click(bool ticked);
    virtual void wwCheckBox2Click(bool ticked);
    virtual void BitBtn2Click();
    // A title click on a list also makes its column the sort column of the keyword search.
    void dbGrid1TitleButtonClick(ui::DBGrid *sender, const QString &field) override;
    void pTopClick();
    // The registry key of a page: component name + "/ " + the page's caption upper-cased, no "&".
    QString pageFormKey(int tab) const;

    // Line-list and recap pages (TransaksiRecap.cpp) and the List button (TransaksiReports.cpp).
    ui::DBGrid *dbGridShare = nullptr;
    db::Dataset *qShareStok = nullptr;
    void bindPeriod(db::Query &q) const;
    void qShareStokBeforeOpen();
    void qShareStokBeforeEdit();
    void tbPrintClick() override;
    // A document print button (0 = tbPrint11): on the list page every posted document listed goes
    // to the printer; on the entry page the document shown goes to the preview (TransaksiPrint.cpp).
    void tbPrintSlipClick(int button);

    // Lines (TransaksiLines.cpp).
    virtual void dbGridDUpdateFooter();
    // The line's calculated fields; the form's own.
    virtual void qBDetailCalcFields(db::Query::CalcRow &) {}
    virtual void lcdItemEnter();
    // Whether the item lookup may open for the document shown; a refusal says why. The form's own.
    virtual bool lcdItemCanOpen() { return true; }
    void lcdItemUserButton1Click();
    void lcdItemUserButton2Click();
    // The item lookup closed with a row chosen, after the code was written; the form's own copy.
    virtual void lcdItemCloseUp() {}
    // The line's item code changed; the form's own copy.
    virtual void qBDetailKD_ITEMChange() {}
    // Adds a tab the form declares beside the lines, after those it has; the form owns it.
    template <class Tab> Tab *addLineTab(Tab *tab) {
        addLineTabPage(tab);
        return tab;
    }

protected:
    // The form's own defaults of a new header, after the common ones.
    virtual void newHeaderDefaults() {}
    // The form's own rules at every header save, after MODE_INPUT and before the approval test.
    virtual void headerSaveRules() {}
    // The form's document print buttons, in order from tbPrint11; buttons left out stay hidden.
    void setPrintButtons(const std::vector<PrintButton> &buttons);
    // The slip the tool bar's print button previews on the entry page, for a posted document.
    void setEntrySlip(report::Report *slip) { m_entrySlip = slip; }

    void paintEvent(QPaintEvent *e) override;
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void buildEntryPage();
    // The date picker shows where the form has a date and the user may see it.
    void showDate();
    void buildRecapPages();
    void updateFooter(Page &p) override;
    void buildLines();
    void addLineTabPage(LineTab *tab);
    // The declared tab in front, if one is.
    LineTab *shownLineTab() const;
    // After a line save or delete: the server's line triggers keep the header's totals, so the
    // header (saved first when edited) shows what the server holds and its next save finds it
    // unchanged.
    void rereadHeader();
    void reopenHeader();
    // Rolls back an approval whose save failed (the write threw after its before-save).
    void settleApproval();
    void buildPrintButtons();
    void printListed(const PrintButton &button);
    void printShown(report::Report *slip);

    TransaksiDecl m_decl;
    std::vector<TransaksiPage> m_pageDecls;
    std::unique_ptr<TransaksiApproval> m_approval;
    std::unique_ptr<TransaksiReports> m_reports;
    std::vector<PrintButton> m_printButtons;
    report::Report *m_entrySlip = nullptr;
    std::vector<LineTab *> m_lineTabs;
};

} // namespace kalvora::app
