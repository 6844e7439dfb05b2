#pragma once

#include "stock/StockFrm.h"

class QLabel;

namespace kalvora::ui {
class DBEdit;
class DBLookupCombo;
class DBLookupEdit;
} // namespace kalvora::ui

namespace kalvora::stock {

// What a removal declares: its tables and views (by their common prefix), captions, the partner
// depot's meaning, how its lines are priced and how its prints name the depots.
struct RemovalDecl {
    QString componentName = {}; // "RMVL_INFrm"
    QString table = {};         // "rmvl_in": lines rmvl_in_d, views vrmvl_in, vrmvl_in_d, vrmvl_in_per_...
    QString keySequence = {};   // "seq_rmvl_in"
    QString listCaption = {}, entryCaption = {}, detailCaption = {};
    QString partnerRecapCaption = {}, partnerRecapView = {}; // "Rekap Per Depo Asal", "vrmvl_in_per_depo_asal"
    QString partnerCaption = {}; // "Depo Asal": the header's KD_DEPO2
    QString quantityGroup = {};  // "DITERIMA"
    bool pricesEditable = true;
    bool writeHrgBeli = false; // the item pick also keeps the item's purchase prices on the line
    // List grids: the depot columns as (field, title) pairs under [DEPO] and [D E P O].
    QList<QPair<QString, QString>> listDepots = {}, detailDepots = {};
    // Prints: the list's depot columns (title, field), its location title, and the partner's group
    // title in the line list and the partner recap.
    QList<QPair<QString, QString>> printDepots = {};
    QString printLocationTitle = {};
    QString partnerGroupTitle = {};
    QString slipPartnerCaption = {}; // "Terima dari Depo"
    // --- What a stock request changes; the defaults keep the removals.
    bool partnerRequired = true;    // a header is refused without the partner depot
    bool serialAndVolume = true;    // serial, expiry and volume columns in the line grid
    QString entryQuantityGroup = {}; // the line grid's quantity heading; empty: quantityGroup
    bool masterPriceOnly = false;   // the item pick prices the A level at HRG_BELI, T and D at 0
    bool unpostReason = true;
    // The slip: "**Keterangan" in its title band, a caption over the lines, signature blocks.
    bool slipNoteInTitle = false;
    QString slipLinesCaption = {};
    bool slipSignatures = false;
};

// The removal document: goods moved between two depots of the company, valued at purchase prices;
// posting counts them into (removal in) or out of (removal out) the header's location of this depot.
class TRemovalFrm : public TStockFrm {
    Q_OBJECT
public:
    TRemovalFrm(RemovalDecl decl, QWidget *owner = nullptr);

    ui::DBLookupCombo *lcLokasi, *wwDBLookupCombo2;
    ui::DBLookupEdit *lcdEkspedisi;

    const RemovalDecl &removalDecl() const { return m_decl; }

    void qBMasterKD_DEPO2Change();
    void qBMasterID_EKSPEDISIChange();
    void qBDetailKD_ITEMChange() override;

protected:
    void newHeaderDefaults() override;

private:
    void buildHeader();

    RemovalDecl m_decl;
};

} // namespace kalvora::stock
