#pragma once

#include "master/ItemLists.h"

namespace kalvora::master {

// Finished goods, made by the bills of material, and the item groups.
class TDaftarItem3Frm : public TItemListsFrm {
    Q_OBJECT
public:
    explicit TDaftarItem3Frm(QWidget *owner = nullptr);

    void qB1BeforeInsert();
};

} // namespace kalvora::master
