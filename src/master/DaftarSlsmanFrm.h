#pragma once

#include "app/templates/BrowseFrm.h"

class QCheckBox;

namespace kalvora::ui {
class DBLookupEdit;
}

namespace kalvora::master {

// Sales teams, edited in their grid, and the visit schedule the server derives from them: per
// visit (one team or all) and per team and week, with the visits per weekday summed in the footers.
class TDaftarSlsmanFrm : public app::TBrowseFrm {
    Q_OBJECT
public:
    explicit TDaftarSlsmanFrm(QWidget *owner = nullptr);

    db::Dataset *qB2, *qB3;
    db::Query *qDaftarKaryawanLook;
    ui::DBLookupEdit *lcdKaryawan;
    QLabel *lIdSlsman, *lSlsman, *lDepo;
    QCheckBox *CheckBox1;

    void qB2BeforeOpen(db::Query &);
    void TabSheet2Show();
    // Page 1's refresh re-reads the employee names its lookup fields show first.
    void tbRefreshClick() override;
    void lcdKaryawanEnter();
    void lcdKaryawanUserButton1Click();
};

} // namespace kalvora::master
