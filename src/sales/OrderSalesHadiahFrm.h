#pragma once

#include <QWidget>

namespace kalvora::ui {
class DBGrid;
}

namespace kalvora::sales {

class TOrderSalesFrm;

// The free goods of the delivery note shown, in a small window that stays on top. The form owns
// it: closing the window frees it, closing the form closes it, and no other form's window is touched.
class TOrderSalesHadiahFrm : public QWidget {
    Q_OBJECT
public:
    explicit TOrderSalesHadiahFrm(TOrderSalesFrm *form);

    ui::DBGrid *dbGridD2;
};

} // namespace kalvora::sales
