#pragma once

#include "app/templates/BrowseFrm.h"
#include "platform/db/StoredProc.h"

#include <array>
#include <memory>

class QCheckBox;

namespace kalvora::stock {

// The customs standard reports: eight read-only reports on tabs of their own, one filter state for
// all of them. The two balance reports have the server refill the caller's rows for the period
// before they are read again; every report prints on Folio landscape.
class TLaporanBCFrm : public app::TBrowseFrm {
    Q_OBJECT
public:
    explicit TLaporanBCFrm(QWidget *owner = nullptr);
    ~TLaporanBCFrm() override;

    static constexpr int Tabs = 8;
    ui::DBGrid *wwDBGrid1, *wwDBGrid2, *wwDBGrid3, *wwDBGrid4, *wwDBGrid5, *wwDBGrid6, *wwDBGrid7;
    QCheckBox *CheckBox3, *CheckBox1; // "Yang ada saldonya saja" on tabs 6 and 7
    std::array<report::Report *, Tabs> QuickRep{};

    void TabSheet1Show(int page) override;
    void tbFilterClick() override;
    void tbExportClick() override;
    void tbPrintClick() override;
    void CheckBoxClick(int page);
    app::FormDeclarations declarations() const override;

protected:
    void updateFooter(Page &p) override;

private:
    bool isBalance(int page) const { return page == 5 || page == 6; }
    void applyZeroFilter(int page);
    void buildPrint(int page);

    db::StoredProc m_procBB, m_procBK;
    std::array<std::unique_ptr<report::QueryDataSource>, Tabs> m_printData;
    std::unique_ptr<report::QueryDataSource> m_company, m_clock;
    std::array<report::ReportLabel *, Tabs> m_title{}, m_period{};
};

} // namespace kalvora::stock
