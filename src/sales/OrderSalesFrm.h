#pragma once

#include "app/templates/TransaksiFrm.h"

namespace kalvora::sales {

// The delivery note / sales invoice.
class TOrderSalesFrm : public app::TTransaksiFrm {
    Q_OBJECT
public:
    explicit TOrderSalesFrm(QWidget *owner = nullptr);

    void qBMasterAfterPost() override;

protected:
    void newHeaderDefaults() override;
    void headerSaveRules() override;
};

} // namespace kalvora::sales
