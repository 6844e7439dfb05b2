#pragma once

#include "app/templates/BrowseFrm.h"

class QSplitter;

namespace kalvora::stock {

// The stock card of the materials held under an import declaration: every card line on the first
// page; the present stock per location and item on the second, with the card lines of the current
// stock row under it. Nothing on it writes.
class TKartuStokBahanKITEFrm : public app::TBrowseFrm {
    Q_OBJECT
public:
    explicit TKartuStokBahanKITEFrm(QWidget *owner = nullptr);

    QWidget *TabSheet2;
    ui::DBGrid *wwDBGrid1, *wwDBGrid2;
    db::Dataset *qB2;
    db::Query *qB2D;
    QSplitter *Splitter1;
    QString SortDirection;

    void tbRefreshClick() override;
    void qB2AfterScroll();
    // One sort direction for the card page and both grids of the stock page.
    void dbGrid1TitleButtonClick(ui::DBGrid *grid, const QString &field) override;
    app::FormDeclarations declarations() const override;

protected:
    void updateFooter(Page &p) override;
    bool filtersTab(int tab) const override { return tab == 0; }

};

} // namespace kalvora::stock
