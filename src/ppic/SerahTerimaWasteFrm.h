#pragma once

#include "ppic/ProduksiTransferBase.h"

namespace kalvora::ppic {

// PPIC > Waste Produksi: the waste one style line left in cutting handed over to the waste store,
// weighed in kilograms and counted through the material's ratio.
class TSerahTerimaWasteFrm : public TProduksiTransferBaseFrm {
    Q_OBJECT
public:
    explicit TSerahTerimaWasteFrm(QWidget *owner = nullptr);

    // QTY_D := KG_D / RD whenever either changes and RD is above 0.
    void qBDetailKG_DChange();
};

} // namespace kalvora::ppic
