#pragma once

#include "ppic/ProduksiSlip.h"
#include "stock/PindahLokasiBase.h"

#include <functional>
#include <memory>

class QLabel;

namespace kalvora::app {
class DocumentRecapPrint;
class JournalTab;
} // namespace kalvora::app

namespace kalvora::ui {
class DBGrid;
class DBLookupCombo;
} // namespace kalvora::ui

namespace kalvora::ppic {

// What one production transfer declares beyond its transfer document: its list columns, how many
// size slots it shows, whether it is bound to a style line and offers its materials, and its slip.
struct ProduksiTransferDecl {
    stock::PindahLokasiDecl transfer;
    QStringList listSelected = {}; // the list grid's column lines; empty: the family's own
    int sizeSlots = 10;            // XXS ... X3, then SIZE01 ...
    // The style line's grid starts with its text columns over "Hasil -->"; without them the size
    // columns are titled by the style line's own labels.
    bool textColumns = true;
    bool bom = true;               // "No. BOM" with its style line, "&Add" from its materials
    bool materialLookup = true;    // the line code's lookup over the style line's materials
    bool approvalStamps = true;    // TGL_APPROVE, OPR_APPROVE when the document is posted
    bool linePages = true;         // the line list and the recaps beside the list
    bool stockTab = true;          // "Info Stok" beside the lines
    bool journalTab = false;       // the posting's ledger lines beside the lines
    QStringList lineSelected = {}; // the line grid's column lines; empty: the family's own
    QStringList requiredSlots = {}; // size slots a header is not saved without
    QString emptyLinesMessage = "Data DETAIL ITEM BARANG kosong, tidak perlu di-POSTING !";
    ProduksiSlipDecl slip = {};
    bool destinationChoice = false; // the destination is chosen, not fixed
    int itemWidth = 24;             // the style line's "Nama Item"
    int sizeWidth = 6;              // each size column, above and below
    bool resultFollowsWidths = true; // a size column widened above widens the one below
    QString recapTitle = {};        // the list page's print, a block per listed document
    // The style line's finished goods beside the header, in a box of this caption; none without columns.
    QString finishedGoodsCaption = {};
    QStringList finishedGoods = {};
    // The form's own changes to its template declaration (numbering, posting captions).
    std::function<void(app::TransaksiDecl &)> adjust = {};
    // Its changes to its pages' declarations (columns of the line list).
    std::function<void(std::vector<app::TransaksiPage> &)> adjustPages = {};
};

// The header's style-line number ("No. BOM" as typed), or none when it is not a whole number.
QVariant bomNumber(const QString &text);

// The transfer every member declares: its kind and captions, its list and its two stages, the lines
// computed as typed and imported from the style line, and an unpost with a reason.
stock::PindahLokasiDecl produksiTransfer(const QString &componentName, const QString &kdForm,
                                         const QString &entryCaption, const QString &listCaption,
                                         const QString &listView, const QString &source,
                                         const QString &destination);

// The production transfer: a location transfer bound to one BOM style line ("No. BOM" in NO_REFF),
// whose lines are imported from that line's materials by the server, with the result per size
// typed under the style line's ordered sizes, the approval stamped on posting, an unpost with a
// reason and a slip showing the style line.
class TProduksiTransferBaseFrm : public stock::TPindahLokasiBaseFrm {
    Q_OBJECT
public:
    TProduksiTransferBaseFrm(ProduksiTransferDecl decl, QWidget *owner = nullptr);
    ~TProduksiTransferBaseFrm() override;

    ui::DBLookupCombo *lcdBOM = nullptr;
    ui::DBGrid *wwDBGrid1 = nullptr, *wwDBGrid2 = nullptr, *wwDBGrid3 = nullptr;
    QLabel *lHasil = nullptr;
    app::JournalTab *journal = nullptr;
    db::Query *qBomD, *qBom;
    TProduksiSlip *produksiSlip;
    std::unique_ptr<app::DocumentRecapPrint> recapPrint;

    const ProduksiTransferDecl &produksiDecl() const { return m_decl; }
    QStringList sizeFields() const;

    app::FormDeclarations declarations() const override;
    void tsInputShow() override;
    void BitBtn2Click() override;
    void qBDetailKD_ITEMChange() override;
    void lcdBOMCloseUp();
    // Entering "No. BOM": its style lines are read again.
    virtual void lcdBOMEnter();
    void wwDBGrid1ColumnResized(const QString &field, int);
    void tbPrintClick() override;

protected:
    // The entry page's print: the style line read again, then the slip under the list page's row.
    virtual void printSlip();
    // The registry row a print heads with; a missing one is named after "FORM belum terdaftar !".
    bool openPrintRow(const QString &formKey);
    bool eventFilter(QObject *watched, QEvent *e) override;
    void newHeaderDefaults() override;
    void headerSaveRules() override;
    // The chosen style line and its BOM row, read again for the header's NO_REFF.
    void reopenBom();
    // The style line grid's column lines, the sizes titled for the style line shown.
    QStringList bomGridColumns() const;
    int totalWidth() const;
    // The entry page's slip, its rows read for the document shown.
    virtual void previewSlip();

    db::Query *bomLookup; // the style lines "No. BOM" offers

private:
    void buildBom();
    // "No. BOM" names a style line of an approved BOM; otherwise the user is told why.
    bool bomAccepted();

    ProduksiTransferDecl m_decl;
};

} // namespace kalvora::ppic
