#pragma once

#include "app/templates/BrowseFrm.h"

namespace kalvora::master {

// The visit routes: the user types a route's code and first day, the database derives its weeks,
// days and last day.
class TDaftarJadwalKunjunganFrm : public app::TBrowseFrm {
    Q_OBJECT
public:
    explicit TDaftarJadwalKunjunganFrm(QWidget *owner = nullptr);

protected:
    void DetailBand1BeforePrint() override;
};

} // namespace kalvora::master
