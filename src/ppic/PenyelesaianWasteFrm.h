#pragma once

#include "stock/PindahLokasiBase.h"

namespace kalvora::ppic {

// PPIC > Penyelesaian Waste: waste taken out of the waste store ("7") into one of the two
// settlement locations under the number of its customs settlement declaration, typed by hand
// without a style line, stamped on posting and printed with the key's barcode.
class TPenyelesaianWasteFrm : public stock::TPindahLokasiBaseFrm {
    Q_OBJECT
public:
    explicit TPenyelesaianWasteFrm(QWidget *owner = nullptr);

protected:
    void newHeaderDefaults() override;
    // Both prints head with the list page's registry row; a missing one is named.
    void tbPrintClick() override;
};

} // namespace kalvora::ppic
