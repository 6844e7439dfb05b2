#pragma once

#include "app/templates/TransaksiFrm.h"

namespace kalvora::finance {

// The memorial journal: adjusting entries typed line by line straight into the ledger (jurnal)
// under the journal's key; its header is stored only while the stored lines balance.
class TJurnalMemoFrm : public app::TTransaksiFrm {
    Q_OBJECT
public:
    explicit TJurnalMemoFrm(QWidget *owner = nullptr);

    db::Query *qPerkAll;

    void tsInputShow() override;
    void tbPrintClick() override;

protected:
    void headerSaveRules() override;
};

} // namespace kalvora::finance
