#pragma once

#include "app/templates/BrowseFrm.h"

namespace kalvora::purchasing {

// The purchase price list: one price per item and unit level with the period it holds, edited
// straight in its grid; the sales side reads it through the item lists.
class THargaBeliFrm : public app::TBrowseFrm {
    Q_OBJECT
public:
    explicit THargaBeliFrm(QWidget *owner = nullptr);

    db::Query *qItem; // the active items offered by the item lookup

    void qB1BeforeOpen();
    void lcdItemEnter();
    void lcdItemUserButton1Click();
    void lcdItemCloseUp();
};

} // namespace kalvora::purchasing
