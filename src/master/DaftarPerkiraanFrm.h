#pragma once

#include "app/templates/BrowseFrm.h"

namespace kalvora::master {

// The chart of accounts, edited in its grid once unlocked, with its list print; always in account order.
class TDaftarPerkiraanFrm : public app::TBrowseFrm {
    Q_OBJECT
public:
    explicit TDaftarPerkiraanFrm(QWidget *owner = nullptr);

protected:
    void DetailBand1BeforePrint() override;
};

} // namespace kalvora::master
