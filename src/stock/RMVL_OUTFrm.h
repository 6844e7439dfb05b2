#pragma once

#include "stock/RemovalBase.h"

namespace kalvora::stock {

// Pembelian > Removel  Out: goods sent to another depot, valued at the item's purchase prices of
// the moment they are picked.
class TRMVL_OUTFrm : public TRemovalFrm {
    Q_OBJECT
public:
    explicit TRMVL_OUTFrm(QWidget *owner = nullptr);
};

} // namespace kalvora::stock
