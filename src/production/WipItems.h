#pragma once

#include "production/WipFrm.h"

namespace kalvora::production {

// The results forms' BOM lookup: BOM lines with their production code, which choosing one copies
// into the header note.
WipField bomLineLookup();

// The results forms' item lookup: finished-goods items of the header's BOM (the first six
// characters of the code are the BOM number); choosing one copies its name and unit.
WipLookup bomItemLookup();

// The results forms' line grid: pieces and yards typed, the item through the lookup.
QStringList resultLines();

// QTY_X := QTY_D * RD at every line save of the results forms.
void baseQuantity(TWipFrm &form);

} // namespace kalvora::production
