#pragma once

#include "ppic/PemakaianBahanSlip.h"
#include "ppic/ProduksiTransferBase.h"

namespace kalvora::ppic {

// Gudang > Gudang Bahan Baku > Pemakaian Bahan: raw material of one style line issued from the
// raw-material store into a production stage, numbered under "160" when the warehouse approves it.
class TPemakaianBahanFrm : public TProduksiTransferBaseFrm {
    Q_OBJECT
public:
    explicit TPemakaianBahanFrm(QWidget *owner = nullptr);

    TPemakaianBahanSlip *pemakaianSlip;

    // The line's price follows its purchase price whenever its quantity changes.
    void qBDetailQTY_DChange();

protected:
    void newHeaderDefaults() override;
    void printSlip() override;
};

} // namespace kalvora::ppic
