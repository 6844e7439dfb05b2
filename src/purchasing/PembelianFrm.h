#pragma once

#include "purchasing/PembelianBase.h"

namespace kalvora::purchasing {

// The local goods receipt ("LPB Lokal"): goods of a purchase order, or of an import declaration
// whose key ("199...") stands in "No. PO/ PIB", with the prices of the item's purchase price list.
class TPembelianFrm : public TPembelianBaseFrm {
    Q_OBJECT
public:
    explicit TPembelianFrm(QWidget *owner = nullptr);
};

} // namespace kalvora::purchasing
