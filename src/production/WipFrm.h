#pragma once

#include "app/templates/TransaksiFrm.h"

#include <QLabel>

#include <functional>
#include <map>

namespace kalvora::production {

class TWipFrm;
class WipPrints;

// A list of a stage to pick from: the statement without its where, the condition that keeps it to
// the document with its parameters bound from header fields, the columns shown, and what choosing a
// row copies (target field, list field).
struct WipLookup {
    QString field; // the field it writes: "KD_ITEM" on a line, "NO_BOM" or "ID_PRINSIPAL" on the header
    QString sql;
    QString scope = {};                                        // "no_reg_d2 = cast(:pno_bom as numeric)"
    std::vector<std::pair<QString, QString>> scopeParams = {}; // (parameter, header field)
    QStringList columns = {};
    std::vector<std::pair<QString, QString>> copies = {};
};

// How the entry page shows a header field of a stage.
enum class WipEdit {
    Shown,  // read-only text ("No. BOM" of a receipt)
    Typed,  // edit box ("QTY", the waste's "No. BoM")
    Import, // the sending document's number with "&Add" (the stage's import procedure)
    Lookup, // picked from a list (BOM line, subcontractor)
    Choice, // one of fixed items ("Jenis Jasa")
};

struct WipField {
    QString caption;
    QString field;
    WipEdit edit = WipEdit::Typed;
    WipLookup lookup = {};  // Lookup: the list and its copies
    QStringList items = {}; // Choice
};

// A refusal: shown when the check answers false. Line checks run at every line save, approval
// checks when a save approves a document that has lines.
struct WipCheck {
    QString message;
    std::function<bool(const db::Dataset &record)> passes;
};

// What the print button of a stage prints beside the WIP list report.
enum class WipPrint {
    Receipt,     // voucher with fixed location texts and the reference number
    Results,     // voucher with the document's own BOM line (the results forms)
    Loading,     // loading list of the pieces handed over
    Subcontract, // out and back with the partner and the kind of service
    Waste,       // waste voucher
    Items,       // the WIP item list, and one item with its materials
};

struct WipPrintout {
    WipPrint kind = WipPrint::Receipt;
    QString title;                                  // voucher title: "Penerimaan Bahan Baku"
    std::pair<QString, QString> locationTexts = {}; // beside "Lokasi Asal" and "Lokasi Tujuan"
    QString listTitle = "REKAP PEMAKAIAN BAHAN";
    bool entryRegistry = false; // the voucher reads the entry page's registry row, not the list page's
};

// One stage of the production floor: the settings that set its form apart, in the order a stage's
// description gives them. A stage that differs beyond these is a form class of its own over the
// template; a pending stage keeps its command's stand-in window.
struct WipStage {
    QString formClass; // "TTerimaBBFrm"
    QString menuItem;  // "erimaBahanBaku1": ties the row to its command in the central table
    QString listCaption, entryCaption;
    QString code; // stage document code: list filter, numbering code, new headers' KD_FORM
    QString headerTable, lineTable;
    QString keySequence, lineSequence = "no_reg_d";
    std::pair<QString, QString> locations; // KD_LOKASI -> KD_LOKASI2 of new headers
    bool locationCheck = true;             // "LOKASI tidak boleh sama !"
    // The locations the location boxes name, as a condition on vdaftar_lokasi; empty: every one.
    QString locationList = {};
    // Values of new headers beyond the common ones.
    std::vector<std::pair<QString, QVariant>> newHeader = {{"NO_BOM", 0}};
    // Values of new lines.
    std::vector<std::pair<QString, QVariant>> newLine = {};
    std::vector<WipField> headerFields = {};
    QString importProcedure = {}; // "&Add" of the Import field: procedure over (PNO_REG_OS, PNO_BUKTI)
    QStringList requiredHeader = {}; // header fields a save needs beyond the table's own
    std::optional<WipLookup> itemLookup = {};
    std::vector<WipCheck> itemChecks = {}; // the item lookup opens only for a header passing these
    QStringList lineSelected = {}; // empty: the receipt's read-only grid
    std::vector<WipCheck> lineChecks = {}, approvalChecks = {};
    QString listColumns = {};      // header columns the list adds after the common ones: ", a.nama_prinsipal"
    QStringList listSelected = {}; // empty: the receipt's list grid
    WipPrintout printout = {};
    bool pending = true; // its form is still to come: the command keeps its stand-in
    std::function<void(TWipFrm &)> lineSaved = {}; // computed line columns (QTY_X := QTY_D * RD)
    // Line columns that follow each change of the fields they are computed from.
    std::function<void(TWipFrm &, const QString &field)> lineChanged = {};
    std::vector<std::pair<QString, QString>> lineFormats = {}; // (line field, display format)
};

// The WIP document form: the transaction template reduced to one list page and the entry page, with
// the location pair, the stage's header fields and a side panel in its header, no stock or journal
// tabs, the list's own row count and the WIP prints.
class TWipFrm : public app::TTransaksiFrm {
    Q_OBJECT
public:
    explicit TWipFrm(const WipStage &stage, QWidget *owner = nullptr);
    ~TWipFrm() override;

    const WipStage &stage() const { return m_stage; }

    QFrame *pHeader, *pSide;
    ui::DBEdit *lcdLokasi, *lcdLokasi2, *dbeKdForm;
    QLabel *lblLokasi, *lblLokasi2; // the locations' names
    db::Query *qLokasi;             // the list naming them: the shared one, or the stage's own
    ui::DBMemo *DBMemo2; // CATATAN
    // The stage's header fields by field name.
    std::map<QString, QWidget *> headerControls;
    std::map<QString, db::Query *> headerLists;

    app::FormDeclarations declarations() const override;
    void tbPrintClick() override;
    // The BOM line the document prints: its BOM number, else a reference that is one.
    QVariant bomNumber() const;
    WipPrints &prints() const { return *m_prints; }

protected:
    // Forms over the template that are not stage documents (the WIP item master).
    TWipFrm(const WipStage &stage, app::TransaksiDecl decl, std::vector<app::TransaksiPage> pages,
            QWidget *owner);

    void newHeaderDefaults() override;
    void headerSaveRules() override;
    void lcdItemCloseUp() override;
    bool lcdItemCanOpen() override;
    void updateFooter(Page &p) override;
    bool isPosting() const;

private:
    friend class WipPrints;
    void buildHeader();
    void headerLookupCloseUp(const WipLookup &lookup);
    void showLocationNames();

    WipStage m_stage;
    std::unique_ptr<WipPrints> m_prints;
};

// The template's declarations of a stage.
app::TransaksiDecl wipDecl(const WipStage &s);
std::vector<app::TransaksiPage> wipPages(const WipStage &s);

// The stages of one floor, registered by that floor's sub-folder.
struct WipStageTable {
    explicit WipStageTable(std::vector<WipStage> rows);
};

// Every stage row of every floor, in the order the floors registered them.
const std::vector<WipStage> &wipStages();

} // namespace kalvora::production
