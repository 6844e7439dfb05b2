#pragma once

#include "stock/RemovalBase.h"

namespace kalvora::stock {

// Pembelian > Removal In: goods received from another depot, at their purchase prices.
class TRMVL_INFrm : public TRemovalFrm {
    Q_OBJECT
public:
    explicit TRMVL_INFrm(QWidget *owner = nullptr);
};

} // namespace kalvora::stock
