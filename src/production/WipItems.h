#pragma once

#include "production/WipFrm.h"

namespace kalvora::production {

// The results forms' BOM lookup over the BOM lines the condition keeps; choosing one copies its
// number and the note the statement's KETERANGAN column builds into the header.
WipField bomLineLookup(const QString &scope, const QString &note, bool color);

// The results forms' item lookup: finished-goods items of the header's BOM (the first six
// characters of the code are the BOM number); choosing one copies its name and unit.
WipLookup bomItemLookup();

// The item lookup of the loading forms: what the posted documents of the previous stage put out,
// read by the statement given; choosing one copies its note and BOM, one piece a unit.
WipLookup loadingLookup(const QString &sql, const QString &scope, bool bomColumn);

// The cutting floor's posted work items of the WIP item master; choosing one copies its name and
// unit, one piece a unit.
WipLookup cuttingItemLookup();

// The subcontract family on a row that names its form, captions, code, tables, locations, header
// fields and item lookup: the dispatch approved with its partner and printing its note, and the
// receipt importing what is still out through the procedure given.
WipStage subcontractDispatch(WipStage s);
WipStage subcontractReceipt(WipStage s, const QString &procedure);

// The subcontractor of a dispatch, picked from the partners that take subcontract work, and its
// name beside it.
std::vector<WipField> partnerFields();

// Approval of a dispatch needs its subcontractor.
WipCheck partnerRequired();

// A receipt line takes back at most what is still outstanding on its dispatch line.
WipCheck withinOutstanding();

// The list grid of the subcontract documents: the stage list with the partner, and for a receipt
// the dispatch number.
QStringList partnerList(bool receipt);

// The subcontract receipt's header: the dispatch number it imports, and the partner and BOM the
// import brings.
std::vector<WipField> subcontractReceiptFields();

// The subcontract receipt's quantity columns with the floor's format.
std::vector<std::pair<QString, QString>> subcontractFormats();

// The dispatch's line grid: the loading grid without the BOM.
QStringList dispatchLines();

// The subcontract receipt's line grid: what was dispatched, received before and outstanding,
// read-only, and the received quantity typed.
QStringList subcontractReceiptLines();

// Quantities shown as the floor reads them.
extern const char *const WipQuantity;

// The waste forms' item lookup opens only for a header BOM number that is a whole number.
std::vector<WipCheck> bomNumberChecks();

// The cutting waste's quantity chain: YARD (QTY_D) := KG (QTY_T) * RASIO (RD), and the base
// quantity QTY_X := QTY_D, each following every change.
void cuttingWaste(TWipFrm &form, const QString &field);

// QTY_X := QTY_D * RD following every change of either.
void followingBase(TWipFrm &form, const QString &field);

// The loading lookup over the distinct items of the lines of the approved documents of one code in
// a floor's tables, each with the BOM its code begins with.
WipLookup postedItemsLookup(const QString &table, const QString &code);

// The results forms' line grid: pieces and yards typed, the item through the lookup.
QStringList resultLines();

// The results forms' new line: no other quantities, prices or totals, and one to one in the other
// units; the ratio of the pieces comes with the item, the pieces are typed.
std::vector<std::pair<QString, QVariant>> resultLineDefaults();

// The loading forms' line grid: the quantity and the note typed, the rest from the lookup.
QStringList loadingLines();

// QTY_X := QTY_D * RD at every line save of the results and loading forms.
void baseQuantity(TWipFrm &form);

// The BOM number a stage line's item code begins with, in SQL: its first six characters when they
// are six digits, else NULL so the line drops out.
QString bomOfItem(const QString &column);

// The list grid of the stages that take no outside number: the receipt's without "NO. REFF".
QStringList stageList();

// The raw-material receipt's line grid: everything read-only, as the import brought it.
QStringList receiptLines();

// The line grid of the receipts by import: the receipt's with the BOM each line carries.
QStringList receivedLines();

} // namespace kalvora::production
