#include "ppic/SubKontrak2Frm.h"

#include "app/FormRegistry.h"

namespace kalvora::ppic {

namespace {

const app::FormWithoutMenuRegistration registration = app::registerFormWithoutMenu<TSubKontrak2Frm>("TSubKontrak2Frm");

ProduksiTransferDecl subKontrak2() {
    ProduksiTransferDecl d = subKontrak("SubKontrak2Frm", "288", "8", "61", "vpindah_lokasi_82");
    // The result grid keeps the widths of its layout.
    d.resultFollowsWidths = false;
    return d;
}

} // namespace

TSubKontrak2Frm::TSubKontrak2Frm(QWidget *owner) : TSubKontrakFrm(subKontrak2(), owner) {}

} // namespace kalvora::ppic
