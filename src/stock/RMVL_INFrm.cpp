/*
 * Sets up the shared removal form for goods received from another depot, on table rmvl_in. The
 * work is done in TRemovalFrm; this code registers the form and passes it one declaration.
 */
#include "stock/RMVL_INFrm.h"

#include "app/FormRegistry.h"

namespace kalvora::stock {

namespace {

const app::FormRegistration registration = app::registerForm<TRMVL_INFrm>("TRMVL_INFrm");

// Prices may be edited here, while writeHrgBeli stays off. In all three depot lists NAMA_DEPO2 is
// the origin, so the pairs must be changed together.
RemovalDecl removalIn() {
    return {
        .componentName = "RMVL_INFrm",
        .table = "rmvl_in",
        .keySequence = "seq_rmvl_in",
        .listCaption = "&Daftar Removal Masuk",
        .entryCaption = "&Removal Masuk",
        .detailCaption = "Daftar Removal Masuk &Detail",
        .partnerRecapCaption = "Rekap Per Depo Asal",
        .partnerRecapView = "vrmvl_in_per_depo_asal",
        .partnerCaption = "Depo Asal",
        .quantityGroup = "DITERIMA",
        .pricesEditable = true,
        .writeHrgBeli = false,
        .listDepots = {{"NAMA_DEPO2", "Asal"}, {"NAMA_DEPO", "Tujuan"}},
        .detailDepots = {{"NAMA_DEPO2", "Asal"}, {"NAMA_LOKASI", "Tujuan"}},
        .printDepots = {{"DEPO ASAL", "NAMA_DEPO2"}, {"DEPO TUJUAN", "NAMA_DEPO"}},
        .printLocationTitle = "MASUK LOKASI",
        .partnerGroupTitle = "ASAL DEPO",
        .slipPartnerCaption = "Terima dari Depo",
    };
}

} // namespace

TRMVL_INFrm::TRMVL_INFrm(QWidget *owner) : TRemovalFrm(removalIn(), owner) {}

} // namespace kalvora::stock
