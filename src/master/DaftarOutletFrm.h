#pragma once

#include "app/templates/BrowseFrm.h"

namespace kalvora::master {

// Customers and sales areas, each edited in its grid.
class TDaftarOutletFrm : public app::TBrowseFrm {
    Q_OBJECT
public:
    explicit TDaftarOutletFrm(QWidget *owner = nullptr);

    db::Dataset *qB2;
    db::Query *qArea, *qAreaDepo, *qRute;

    void qB1BeforeOpen(db::Query &);
    bool dbcAreaEnter();
    // The customers' refresh re-reads the team names their lookup fields show first.
    void tbRefreshClick() override;
};

} // namespace kalvora::master
