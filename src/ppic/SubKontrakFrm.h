#pragma once

#include "ppic/ProduksiTransferBase.h"

class QGroupBox;

namespace kalvora::ui {
class DBLookupEdit;
}

namespace kalvora::ppic {

// What a subcontract document declares: its kind, its stages and its list, the rest being the
// subcontract's own (keys, partner, captions, slip).
ProduksiTransferDecl subKontrak(const QString &componentName, const QString &kdForm, const QString &source,
                                const QString &destination, const QString &listView);

// The subcontract out: a style line's materials sent from cutting to the subcontractor's location
// "8", naming the partner who receives them; its slip is the job order that goes with the goods.
// No menu item opens it: its caller creates it by class name and gives it its rights.
class TSubKontrakFrm : public TProduksiTransferBaseFrm {
    Q_OBJECT
public:
    explicit TSubKontrakFrm(QWidget *owner = nullptr);

    QGroupBox *gbSubKontraktor = nullptr;
    ui::DBLookupEdit *lcdOutlet = nullptr;
    db::Query *qPrinsipal;

    bool lcdOutletEnter();
    void qBMasterID_PRINSIPALChange();
    // The list's recap asks for an order first.
    void tbPrintClick() override;

protected:
    TSubKontrakFrm(ProduksiTransferDecl decl, QWidget *owner);
    void headerSaveRules() override;

private:
    void buildPartner();
};

} // namespace kalvora::ppic
