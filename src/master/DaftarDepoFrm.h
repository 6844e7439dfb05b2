#pragma once

#include "app/templates/BrowseFrm.h"

namespace kalvora::master {

// Depots, stock locations and divisions, each edited in its own grid; the list print is the depots'.
class TDaftarDepoFrm : public app::TBrowseFrm {
    Q_OBJECT
public:
    explicit TDaftarDepoFrm(QWidget *owner = nullptr);

    db::Dataset *qB2, *qB3;

    void TabSheet3Show();
};

} // namespace kalvora::master
