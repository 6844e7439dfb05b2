#pragma once

#include "dispatch/DispatchFrm.h"

namespace kalvora::ui {
class DBLookupCombo;
}

namespace kalvora::dispatch {

// The loading order: the posted invoices of one stock location that are loaded together, chosen
// by route, period, outlet, salesman and a typed invoice reference.
class TPerintahMuatFrm : public TDispatchFrm {
    Q_OBJECT
public:
    explicit TPerintahMuatFrm(QWidget *owner = nullptr);

    ui::DBLookupCombo *wwDBLookupCombo1;
    ui::DBLabel *DBText1;

    void lcLokasiEnter();

protected:
    void newHeaderDefaults() override;
    bool beforeAdd() override;
    void bindAdd(db::StoredProc &proc) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
};

} // namespace kalvora::dispatch
