#pragma once

#include "app/templates/BrowseFrm.h"

class QPushButton;

namespace kalvora::sales {

// The selling price list and its price types, both edited straight in their grids. The
// navigator, the filter, refresh and the list print always act on the price list.
class THargaJualFrm : public app::TBrowseFrm {
    Q_OBJECT
public:
    explicit THargaJualFrm(QWidget *owner = nullptr);

    db::Dataset *qB2;
    db::Query *qItem;     // the active items offered by the item lookup
    QPushButton *BitBtn1; // "Update DEPO"

    void qB1AfterInsert(db::Dataset &ds);
    void lcdItemEnter();
    void lcdItemUserButton1Click();
    // After the item list closed with an item chosen: the row shows the item at once.
    void lcdItemCloseUp();
    void lookTipeHrgJualEnter();
    void TabSheet2Show();
    // Refuses a type name longer than a price row can hold.
    void qB2BeforePost(db::Dataset &ds);
    void qB2AfterPost(db::Dataset &ds);
    void BitBtn1Click();
    // The price list re-fetched, whatever page is shown.
    void tbRefreshClick() override;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;
    bool filtersTab(int tab) const override;
};

} // namespace kalvora::sales
