#pragma once

#include "finance/FakturPajakFrm.h"

namespace kalvora::finance {

// The simple VAT invoices: one per sales document, optionally net of its returns, with the tax
// fields of the invoice and the returns that refer to invoices.
class TFakturFrm : public TFakturPajakFrm {
    Q_OBJECT
public:
    explicit TFakturFrm(QWidget *owner = nullptr);
};

} // namespace kalvora::finance
