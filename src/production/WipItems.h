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

// The results forms' line grid: pieces and yards typed, the item through the lookup.
QStringList resultLines();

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
