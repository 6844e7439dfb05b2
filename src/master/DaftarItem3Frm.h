#pragma once

#include "app/templates/BrowseFrm.h"

namespace kalvora::master {

// Finished goods, made by the bills of material, and the item groups.
class TDaftarItem3Frm : public app::TBrowseFrm {
    Q_OBJECT
public:
    explicit TDaftarItem3Frm(QWidget *owner = nullptr);

    db::Dataset *qB2;
    db::Query *sqDaftarPrinsipal, *sqDaftarItemKelompok;

    void tbRefreshClick();
    void tbExportClick();

    void qB1BeforeInsert();

protected:
    void DetailBand1BeforePrint() override;
};

} // namespace kalvora::master
