#pragma once

#include "stock/RemovalBase.h"

namespace kalvora::stock {

// Pembelian > Permintaan Stok ke HO: a depot asks head office for goods, valued at the items'
// master prices; posting marks the request final and moves no stock.
class TPBDepoHOFrm : public TRemovalFrm {
    Q_OBJECT
public:
    explicit TPBDepoHOFrm(QWidget *owner = nullptr);
};

} // namespace kalvora::stock
