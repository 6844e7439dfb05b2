#pragma once

#include "purchasing/PembelianBase.h"

namespace kalvora::purchasing {

// The CMT goods receipt ("LPB CMT"): material a customer supplies for cut-make-trim work, without
// prices; the customer takes the supplier's place and every line names an item of the groups 17
// and 18, a quantity and a BOM number.
class TPembelian3Frm : public TPembelianBaseFrm {
    Q_OBJECT
public:
    explicit TPembelian3Frm(QWidget *owner = nullptr);

    ui::DBLookupEdit *wwDBLookupComboDlg1;

    bool wwDBLookupComboDlg1Enter();
    void wwDBLookupComboDlg1CloseUp();

protected:
    void copyItem() override;
};

} // namespace kalvora::purchasing
