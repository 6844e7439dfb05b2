#pragma once

#include "app/templates/BrowseFrm.h"

namespace kalvora::finance {

// The balance sheet as the server computes it for the user's accounting period: assets on the
// left, liabilities and equity on the right, one statement line per row, always in line order.
class TNeracaFrm : public app::TBrowseFrm {
    Q_OBJECT
public:
    explicit TNeracaFrm(QWidget *owner = nullptr);

    static constexpr int NeracaTab = 0, NeracaNewTab = 1;

    db::Dataset *qB;
    ui::DBGrid *dbGrid2;

    // A title click orders its page by line order only, ascending and descending in turn.
    void dbGrid1TitleButtonClick(ui::DBGrid *sender, const QString &field) override;
    void tbFilterClick() override;
    void tbRefreshClick() override;
    void tbExportClick() override;
    // The fixed-column button of either grid, offering the first five columns.
    void wwDBGrid1IButtonClick(ui::DBGrid *sender) override;

protected:
    void showEvent(QShowEvent *e) override;
};

} // namespace kalvora::finance
