#pragma once

#include "app/ChildForm.h"

#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace kalvora::db {
class Query;
}
namespace kalvora::ui {
class DBGrid;
}
namespace kalvora::report {
class DataSource;
class Report;
class ReportLabel;
}

namespace kalvora::finance {

// The month-end closing and the profit and loss statement of a chosen year and month: the closing
// has the server recompute the year's account balances; the statement and the ledger lines behind
// its current line are read for that month.
class TLapLRFrm : public app::ChildForm {
    Q_OBJECT
public:
    explicit TLapLRFrm(QWidget *owner = nullptr);
    ~TLapLRFrm() override;

    app::FormDeclarations declarations() const override;

    QTabWidget *PageControl1;
    QWidget *TabSheet2, *TabSheet1, *TabSheet3; // "&Tutup Buku", "PL This Year", "Detail &Bukti"
    QComboBox *cbxThn, *cbxBln;
    QPushButton *BitBtn100, *BitBtn1, *BitBtn4;
    QLabel *lTglProses, *lPeriode, *LPeriode2, *lNama, *lKode, *lSaldoAwal, *lSaldoAkhir;
    db::Query *qBSaldo, *qTutup, *qB, *qB2, *qBPL;
    ui::DBGrid *wwDBGrid2, *wwDBGrid1, *wwDBGrid3;
    QToolButton *tbPrint, *tbExport;
    report::Report *QuickRep1 = nullptr;

    void BitBtn100Click();
    void cbxThnSelect();
    void cbxBlnSelect();
    void TabSheet1Show();
    void BitBtn1Click();
    void TabSheet3Show();
    void tbPrintClick();
    void tbExportClick();

protected:
    void showEvent(QShowEvent *e) override;

private:
    // The year typed or chosen; a message and nothing when it is not a whole number.
    std::optional<int> year();
    int month() const { return monthIndex() + 1; }
    QString periodText() const;
    void openSaldo();
    void openTutup();
    void openStatement(db::Query &q);
    void buildPrint();
    int monthIndex() const;

    std::vector<std::unique_ptr<report::DataSource>> m_printData;
    report::ReportLabel *m_printPeriod = nullptr;
    bool m_shown = false;
};

} // namespace kalvora::finance
