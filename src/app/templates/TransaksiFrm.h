#pragma once

#include "app/templates/EntryPage.h"
#include "app/templates/Posting.h"
#include "app/templates/TransaksiApproval.h"
#include "platform/db/Decimal.h"
#include "platform/db/StoredProc.h"

#include <optional>
#include <utility>

class QTabWidget;

namespace kalvora::ui {
class DBDateEdit;
class DBLabel;
class DBMemo;
} // namespace kalvora::ui

namespace kalvora::app {

// A list, line-list or recap page of a transaction form.
struct TransaksiPage {
    BrowseList list;
    bool hidden = false;       // the tab is hidden at creation; the page keeps its dataset and handlers
    bool titleFocus = true;    // a title click also makes the clicked column the current one
    bool keywordSearch = true; // "Cari" locates on this page (the last recaps only ask)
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
    QString docCode; // document code of the number: "180"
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
    QString emptyLinesMessage = "Data DETAIL ITEM BARANG kosong, tidak perlu di-POSTING !";
    QString postCaption = "Posted"; // or "Approved"
    QString unpostCaption = "UnPOST";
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
    ui::DBCheckBox *wwCheckBox1, *wwCheckBox5;
    QLabel *Label34, *Label37;
    QTabWidget *PageControl2;
    QWidget *tsInputD, *tsInputD2, *tsInputDJurnal;
    ui::DBGrid *dbGridD;
    db::Dataset *qBDetail;
    Posting *posting;
    db::StoredProc procCancel;

    db::Decimal CurrentKey;
    QString DefaultKdForm;
    QDateTime DefaultDocDate;
    QString NewIspost;
    bool RollUpPending = false;
    QString SortColumn, LastKeyword;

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
    void tbFilterClick();
    void tbFilter2Click();
    void tbRefreshClick() override;
    void tbExportClick();
    void dbGrid1TitleButtonClick(ui::DBGrid *sender, const QString &field);
    void pTopClick();

protected:
    // The form's own defaults of a new header, after the common ones.
    virtual void newHeaderDefaults() {}
    // The form's own rules at every header save, after MODE_INPUT and before the approval test.
    virtual void headerSaveRules() {}

    void paintEvent(QPaintEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void buildEntryPage();
    void reopenHeader();
    // Rolls back an approval whose save failed (the write threw after its before-save).
    void settleApproval();

    TransaksiDecl m_decl;
    std::vector<TransaksiPage> m_pageDecls;
    std::unique_ptr<TransaksiApproval> m_approval;
};

} // namespace kalvora::app
