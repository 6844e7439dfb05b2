#pragma once

#include "production/WipFrm.h"

namespace kalvora::production {

// The results forms' item lookup: finished-goods items of the header's BOM (the first six
// characters of the code are the BOM number); choosing one copies its name and unit.
WipLookup bomItemLookup();

// QTY_X := QTY_D * RD at every line save of the results forms.
void baseQuantity(TWipFrm &form);

} // namespace kalvora::production
