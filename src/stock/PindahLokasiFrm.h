#pragma once

#include "stock/PindahLokasiBase.h"

namespace kalvora::stock {

// Penjualan > Pindah Lokasi: goods moved between two locations of the default depot, printed as
// a transfer slip with the key's barcode.
class TPindahLokasiFrm : public TPindahLokasiBaseFrm {
    Q_OBJECT
public:
    explicit TPindahLokasiFrm(QWidget *owner = nullptr);
};

} // namespace kalvora::stock
