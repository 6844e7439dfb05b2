#pragma once

#include "ppic/ProduksiTransferBase.h"

namespace kalvora::ppic {

// PPIC > Hasil Produksi: the result of cutting for one style line moved on to sewing, its size
// quantities typed under the style line's order.
class THasilProduksiFrm : public TProduksiTransferBaseFrm {
    Q_OBJECT
public:
    explicit THasilProduksiFrm(QWidget *owner = nullptr);
};

} // namespace kalvora::ppic
