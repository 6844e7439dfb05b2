#pragma once

#include "app/templates/BrowseFrm.h"

#include <memory>

class QCheckBox;

namespace kalvora::report {
class DataSource;
}

namespace kalvora::finance {

// Account balances of the user's accounting period, the ledger of the current account and every
// ledger line. A balance filter writes the period row that the balance views read.
class TSaldoRekeningFrm : public app::TBrowseFrm {
    Q_OBJECT
public:
    explicit TSaldoRekeningFrm(QWidget *owner = nullptr);
    ~TSaldoRekeningFrm() override;

    static constexpr int SaldoTab = 0, RiwayatTab = 1, JurnalTab = 2;

    QCheckBox *CheckBox1;
    db::Dataset *qB2, *qB3;
    db::Query *qExport;     // the ledger framed by its balances, shown after an export
    QLabel *lKode, *lNama, *lAwal, *lDebet, *lKredit, *lAkhir;
    report::Report *qrLedger = nullptr;

    void tbFilterClick() override;
    void tbRefreshClick() override;
    void tbExportClick() override;
    void tbPrintClick() override;
    void CheckBox1Click();

protected:
    void TabSheet1Show(int page) override;

private:
    void filterBalances();
    void readLedger();
    void bindLedger(db::Query &q);
    void buildLedgerPrint();

    std::vector<std::unique_ptr<report::DataSource>> m_ledgerData;
};

} // namespace kalvora::finance
