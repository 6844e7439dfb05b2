#pragma once

#include "app/templates/BrowseFrm.h"
#include "platform/db/StoredProc.h"

class QCheckBox;

namespace kalvora::production {

// One WIP movement report as its menu item declares it.
struct InfoWipReport {
    QString formClass;    // "TInfoWIPCutting1Frm"
    QString caption;      // page caption: title, export name and form key
    QString procedure;    // refill procedure, called with the period
    QString summaryView;
    QString detailView;
    bool subcontract;     // quantities are sent and received back: the subcontract titles
};

// The WIP movement info form: refills its stage for the filter's period, lists one row per item
// and drills into the documents behind the current item.
class TInfoWIPFrm : public app::TBrowseFrm {
    Q_OBJECT
public:
    TInfoWIPFrm(const InfoWipReport &report, QWidget *owner = nullptr);

    QWidget *TabSheet6;
    QLabel *pTop5;
    ui::DBGrid *wwDBGrid5;
    db::Dataset *qB6;
    QCheckBox *CheckBox3, *CheckBox1;
    QFrame *pDetail;
    QLabel *pItem;
    ui::DBGrid *wwDBGrid1;
    db::Query *qBdetail;
    db::StoredProc procB6;

    // The period filter refills first; the export proposes the period in its name.
    void tbFilterClick() override;
    void tbExportClick() override;
    void CheckBox3Click();
    void CheckBox1Click();
    void dbGrid1TitleButtonClick(ui::DBGrid *sender, const QString &field) override;
    void wwDBGrid1TitleButtonClick(const QString &field);
    // The export's proposed name: caption + " Periode " + start + " sd " + end.
    QString exportName() const;
    app::FormDeclarations declarations() const override;

protected:
    void updateFooter(Page &p) override;
    // The summary first shows the form's own period (today), refilled for it.
    void TabSheet1Show(int index) override;

private:
    // Refills the stage for the period and reads the summary under the last filter.
    void readPeriod();
    void applyZeroFilter();
    void openDetail(const QString &order = {});
    QString detailSql() const;
    void showPeriod();

    InfoWipReport m_report;
    report::ReportLabel *pPeriode;
    QString m_detailOrder;
};

} // namespace kalvora::production
