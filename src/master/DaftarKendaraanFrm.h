#pragma once

#include "app/templates/BrowseFrm.h"

namespace kalvora::master {

// The company's vehicles, edited in the grid, with their depot of placement.
class TDaftarKendaraanFrm : public app::TBrowseFrm {
    Q_OBJECT
public:
    explicit TDaftarKendaraanFrm(QWidget *owner = nullptr);
};

} // namespace kalvora::master
