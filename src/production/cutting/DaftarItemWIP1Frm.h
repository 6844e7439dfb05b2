#pragma once

#include "production/WipFrm.h"

namespace kalvora::production {

// The WIP item master of the cutting floor on the WIP template: an item with the BOM materials it
// is made of, coded by the server when first posted.
class TDaftarItemWIP1Frm : public TWipFrm {
    Q_OBJECT
public:
    explicit TDaftarItemWIP1Frm(QWidget *owner = nullptr);

    bool lcdItemCanOpen() override;
    void lcdItemCloseUp() override;
    void qBDetailQTY_TChange();
    void qBMasterBeforePost() override;
};

} // namespace kalvora::production
