#pragma once

#include "dispatch/DispatchFrm.h"

namespace kalvora::dispatch {

// The register of returned invoices: the invoices of one delivery order that came back from the
// field, with the date each came back and a note.
class TFakturTerkirimFrm : public TDispatchFrm {
    Q_OBJECT
public:
    explicit TFakturTerkirimFrm(QWidget *owner = nullptr);

    ui::DBEdit *dbeNoDO;
    ui::DBLabel *DBText2;

    void qBDetailBeforeEdit();

protected:
    void newHeaderDefaults() override;
    void bindAdd(db::StoredProc &proc) override;

private:
    // A posted register keeps its invoices; their return date and note stay open.
    void followPosting();
};

} // namespace kalvora::dispatch
