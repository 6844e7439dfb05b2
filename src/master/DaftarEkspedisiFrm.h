#pragma once

#include "app/templates/BrowseFrm.h"

namespace kalvora::master {

// Forwarders and ports, edited in their grids; the port list is the one every form picks ports from.
class TDaftarEkspedisiFrm : public app::TBrowseFrm {
    Q_OBJECT
public:
    explicit TDaftarEkspedisiFrm(QWidget *owner = nullptr);

    db::Dataset *qB2;

    void qB2AfterPost(db::Dataset &);
};

} // namespace kalvora::master
