#pragma once

#include "app/templates/BrowseFrm.h"

#include <memory>

class QCheckBox;

namespace kalvora::ui {
class DBLookupCombo;
}

namespace kalvora::stock {

// One stock movement report as its menu item declares it. The finished-goods report picks its view
// by the location; the raw-material reports read one fixed statement at one location.
struct MutasiStokReport {
    QString formClass;   // "TInfoMutasiStokRevFrm"
    QString fixedWhere;  // the item condition of a fixed statement; empty: the view follows the location
    bool supplierTitles; // "NAMA SUPLIER", the item group under "K E L O M P O K", the three-level card
};

// The stock movement report: per item at one location, opening balance, goods in and out by kind
// and closing balance for the period of the last filter; the stock card of the current item and
// the raw materials behind a finished good on two more tabs. Nothing on it is editable.
class TInfoMutasiStokRevFrm : public app::TBrowseFrm {
    Q_OBJECT
public:
    explicit TInfoMutasiStokRevFrm(const MutasiStokReport &report, QWidget *owner = nullptr);
    ~TInfoMutasiStokRevFrm() override;

    QWidget *TabSheet2, *TabSheet3;
    QLabel *pTop2, *pInfo2;
    ui::DBGrid *dbGrid2, *wwDBGrid1;
    db::Dataset *qB2, *qB5;
    ui::DBLookupCombo *lcLokasi, *lcPrinsipal;
    db::Query *qPrinsipal;
    QCheckBox *CheckBox1, *CheckBox3;
    QToolButton *tbHrgBeli, *tbHrgJual, *tbStok;
    report::ReportLabel *qrlPeriode = nullptr, *qrlLokasi = nullptr;

    void TabSheet1Show(int page) override;
    void tbRefreshClick() override;
    void tbFilterClick() override;
    void tbFilter2Click();
    void tbPrintClick() override;
    void CheckBox1Click();
    void CheckBox3Click();
    void ApplyMovementFilter();
    void ApplyCardFilter();
    // The location the list was last read at; the card and the print follow it.
    QString lokasiRead() const { return m_lokasi; }
    app::FormDeclarations declarations() const override;

protected:
    void updateFooter(Page &p) override;

private:
    void buildSelectors();
    void buildPrint();
    void computeFooters();
    void applyZeroFilter();
    void setPrincipalParam();
    // The list's base: the view of the location shown (a location without one keeps the last).
    void useLocationView();
    void openCard();
    void openMaterials();
    void showCardHeader();
    QString baseFor(const QString &view) const;
    QString totalsSql() const;

    MutasiStokReport m_report;
    QString m_lokasi;
    QString m_searchColumn, m_lastKeyword;
    std::unique_ptr<report::QueryDataSource> m_totals, m_company, m_registry, m_clock;
};

} // namespace kalvora::stock
