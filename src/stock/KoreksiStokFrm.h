#pragma once

#include "stock/StockFrm.h"

class QCheckBox;

namespace kalvora::stock {

// Pembelian > Koreksi Stok: the count of one location of the depot. The user types what was found;
// the server sets it against the book stock and posting writes the difference into the stock
// ledger as a correction in or out.
class TKoreksiStokFrm : public TStockFrm {
    Q_OBJECT
public:
    explicit TKoreksiStokFrm(QWidget *owner = nullptr);

    ui::DBLookupCombo *lcLokasi;
    QCheckBox *cbNoSeri; // "No. Seri": the serial, warranty and expiry columns in the line grid

    void cbNoSeriClick();
    void qBDetailKD_ITEMChange() override;

protected:
    void newHeaderDefaults() override;

private:
    void buildHeader();
};

} // namespace kalvora::stock
