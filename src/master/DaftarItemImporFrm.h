#pragma once

#include "app/templates/BrowseFrm.h"

namespace kalvora::master {

// Imported goods (the lines of the import declarations) and the item groups.
class TDaftarItemImporFrm : public app::TBrowseFrm {
    Q_OBJECT
public:
    explicit TDaftarItemImporFrm(QWidget *owner = nullptr);

    db::Dataset *qB2;
    db::Query *sqDaftarPrinsipal, *sqDaftarItemKelompok;

    void tbRefreshClick();
    void tbExportClick();

    void qB1NewRecord();
    void qB1BeforePost();

protected:
    void DetailBand1BeforePrint() override;
    void paintEvent(QPaintEvent *e) override;
    void showEvent(QShowEvent *e) override;
};

} // namespace kalvora::master
