#pragma once

#include "ppic/SubKontrakFrm.h"

namespace kalvora::ppic {

// The subcontract return: the subcontract out the other way, from the subcontractor's location
// "8" back to cutting, naming the partner who returns the goods.
class TSubKontrak2Frm : public TSubKontrakFrm {
    Q_OBJECT
public:
    explicit TSubKontrak2Frm(QWidget *owner = nullptr);
};

} // namespace kalvora::ppic
