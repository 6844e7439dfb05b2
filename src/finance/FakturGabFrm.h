#pragma once

#include "finance/FakturPajakFrm.h"

namespace kalvora::finance {

// The combined VAT invoices: one per customer without a tax number over several sales documents,
// the buyer named by an identity number.
class TFakturGabFrm : public TFakturPajakFrm {
    Q_OBJECT
public:
    explicit TFakturGabFrm(QWidget *owner = nullptr);
};

} // namespace kalvora::finance
