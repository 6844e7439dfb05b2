#pragma once

#include "app/templates/TransaksiFrm.h"

#include <functional>

namespace kalvora::production {

class TWipFrm;

// What the print button of a stage prints besides the WIP list report.
enum class WipPrint {
    Receipt,     // voucher with the source and target location names and the reference number
    Results,     // voucher with the document's own BOM line (the results forms)
    Loading,     // loading list of the pieces handed over
    Subcontract, // out and back with the partner and the kind of service
    Waste,       // waste voucher
};

// A lookup of a stage: the list's statement without its where, the condition that keeps it to the
// document with its parameters bound from header fields, the columns shown, and what choosing a
// row copies (target field, list field).
struct WipLookup {
    QString field; // the field it writes: "KD_ITEM" on a line, "NO_BOM" on the header
    QString sql;
    QString scope = {};                                        // "substr(kd_item, 1, 6) = :pno_bom"
    std::vector<std::pair<QString, QString>> scopeParams = {}; // (parameter, header field)
    QStringList columns = {};
    std::vector<std::pair<QString, QString>> copies = {};
};

// A refusal on saving a line: shown when the check answers false.
struct WipCheck {
    QString message;
    std::function<bool(const db::Dataset &line)> passes;
};

// One stage of the production floor: the settings that set its form apart. A stage that differs
// beyond these fills the hooks; a pending stage keeps its command's stand-in window.
struct WipStage {
    QString formClass;  // "TTerimaBBFrm"
    QString menuItem;   // "erimaBahanBaku1": only to tie the row to its command in the central table
    QString listCaption, entryCaption;
    QString code;       // stage document code: list filter, numbering code, new headers' KD_FORM
    QString headerTable, lineTable;
    QString keySequence, lineSequence;
    std::pair<QString, QString> locations; // KD_LOKASI -> KD_LOKASI2 of new headers
    QString referenceCaption = {};         // caption over NO_REFF2; empty: not shown
    std::vector<WipLookup> lookups = {};
    QString importProcedure = {};          // "&Add": procedure over (PNO_REG_OS, PNO_BUKTI)
    std::vector<WipCheck> checks = {};     // run in order at every line save
    WipPrint print = WipPrint::Receipt;
    bool pending = true; // its server tables do not exist yet: the command keeps its stand-in
    std::function<void(TWipFrm &)> newHeader = {}; // defaults beyond the common ones
    std::function<void(TWipFrm &)> lineSaved = {}; // computed line columns (QTY_X := QTY_D * RD)
};

// The WIP document form: the transaction template reduced to one list page and the entry page, no
// footer sums, no stock or journal tabs, with the BOM number and the location pair in its header.
class TWipFrm : public app::TTransaksiFrm {
    Q_OBJECT
public:
    TWipFrm(const WipStage &stage, QWidget *owner = nullptr);

    const WipStage &stage() const { return m_stage; }
    ui::DBLabel *DBText1; // NO_BOM

protected:
    void newHeaderDefaults() override;
    void lcdItemCloseUp() override;

private:
    WipStage m_stage;
};

// The stages of one floor, registered by that floor's sub-folder.
struct WipStageTable {
    explicit WipStageTable(std::vector<WipStage> rows);
};

// Every stage row of every floor, in the order the floors registered them.
const std::vector<WipStage> &wipStages();

} // namespace kalvora::production
