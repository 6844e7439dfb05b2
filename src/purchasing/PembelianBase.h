#pragma once

#include "app/templates/TransaksiFrm.h"

class QGroupBox;

namespace kalvora::app {
class JournalTab;
class StockInfoTab;
}

namespace kalvora::ui {
class DBEdit;
class DBLabel;
class DBLookupCombo;
class DBLookupEdit;
class DBMemo;
} // namespace kalvora::ui

namespace kalvora::purchasing {

class TPembelianSlip;

// What one goods-receipt kind on the receipt tables (pembelian, pembelian_d) declares: its form
// name, kind, number code, list, line grid, item list and the header controls it shows. The kinds
// differ only here and in the handlers they add.
struct PembelianDecl {
    QString componentName; // "PembelianFrm": form keys and the unpost form
    QString jenis;         // JENIS of its receipts; empty for the local receipt
    QString docCode;       // number code: "21", "161", "177"
    QString listView;      // "vpembelian_d_lokal"
    QStringList listSelected;
    bool listFooter = true; // the list's count and once-per-receipt sums
    QString sourceCaption;  // caption of NO_REG_OS_REFF with "&Add"; empty: no source, no import
    QString reffCaption = "No. Reff";
    int reffLength = 20;
    QStringList lineSelected;
    QString lineLayoutRoot = "QELMOR";
    std::vector<std::pair<QString, QString>> lineFormats = {}; // line display formats replaced
    // Item list: statement, scope with its header parameters, order, keyword columns and lookup
    // columns.
    QString itemSql;
    QString itemScope;
    std::vector<std::pair<QString, QString>> itemScopeParams = {};
    QString itemOrder = {};
    QStringList itemKeywordColumns;
    QStringList itemColumns;
    bool itemListKept = false; // the list opens once and keeps its keyword (not rebuilt on entry)
    std::vector<std::pair<QString, QString>> itemCopy = {}; // an item pick: (line field, item field)
    QStringList bomColumns;
    bool shipDocuments = false; // location combo, "Dokumen Kapal", editable " Catatan Internal"
    bool customer = false;      // " Customer " in place of the supplier
    // "No. PO" of the printout: the order looked up by NO_PO, NO_PO as stored, or nothing.
    enum class OrderPrint { Lookup, Stored, None } orderPrint = OrderPrint::Lookup;
    app::RecapReport listReport = {}; // the list tab's print; no order: the list is only reordered
};

// The goods receipt (LPB): goods that arrive at the raw-material store against a source document,
// reviewed and approved; the server computes the line amounts, fills the supplier from the source
// and, at approval, writes the stock ("BELI") and the journal. The three kinds share this form.
class TPembelianBaseFrm : public app::TTransaksiFrm {
    Q_OBJECT
public:
    TPembelianBaseFrm(PembelianDecl decl, QWidget *owner = nullptr);

    QGroupBox *gbPrinsipal;
    ui::DBEdit *dbeReff, *dbeNoSJ, *dbeNoPL, *dbeNoPolisi;
    ui::DBLookupCombo *wwDBLookupCombo1, *lcLokasi;
    QGroupBox *gbDokumen;
    ui::DBMemo *dbmCatatan;
    TPembelianSlip *slip;
    app::StockInfoTab *stock;
    app::JournalTab *journal;
    db::Query *qbvPO;

    const PembelianDecl &receiptDecl() const { return m_decl; }

    void wwCheckBox1Click(bool ticked) override;
    void wwCheckBox2Click(bool ticked) override;
    void qBDetailKD_ITEMChange() override;
    void lcdItemEnter() override;
    void lcdItemCloseUp() override;
    // "&Add": the line import, for users who may add lines.
    void BitBtn2Click() override;
    void lcdBOMCloseUp();
    void tbPrintClick() override;

protected:
    void newHeaderDefaults() override;
    void updateFooter(Page &p) override;
    // The line's copy of the item current in the item list: the declared copies by default.
    virtual void copyItem();
    // The list tab's print: a declared list report, else the list reordered and nothing printed.
    void printList();
    // Places the partner's group (supplier, or the CMT receipt's customer) on the header.
    void placePartner(QGroupBox *group);

    bool m_inChange = false; // a handler is writing back a value

private:
    void buildHeader();
    void buildTotals();

    PembelianDecl m_decl;
    QStringList m_totalsShown;
};

} // namespace kalvora::purchasing
