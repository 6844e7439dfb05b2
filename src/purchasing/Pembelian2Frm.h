#pragma once

#include "purchasing/PembelianBase.h"

namespace kalvora::purchasing {

// The import goods receipt ("LPB Import"): imported goods as they arrive against an import
// declaration, whose key stands in "No. Register"; an item picked takes what is left to receive.
class TPembelian2Frm : public TPembelianBaseFrm {
    Q_OBJECT
public:
    explicit TPembelian2Frm(QWidget *owner = nullptr);
};

} // namespace kalvora::purchasing
