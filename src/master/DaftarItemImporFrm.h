#pragma once

#include "master/ItemLists.h"

namespace kalvora::master {

// Imported goods (the lines of the import declarations) and the item groups.
class TDaftarItemImporFrm : public TItemListsFrm {
    Q_OBJECT
public:
    explicit TDaftarItemImporFrm(QWidget *owner = nullptr);

    void qB1NewRecord();
    void qB1BeforePost();

protected:
    void paintEvent(QPaintEvent *e) override;
    void showEvent(QShowEvent *e) override;
};

} // namespace kalvora::master
