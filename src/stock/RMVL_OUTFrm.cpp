/*
 * Supplies the outgoing removal as pure data: the registration object runs at static
 * initialisation, and the constructor passes a freshly built declaration to the shared base form,
 * which does the rest.
 */
#include "stock/RMVL_OUTFrm.h"

#include "app/FormRegistry.h"

namespace kalvora::stock {

namespace {

const app::FormRegistration registration = app::registerForm<TRMVL_OUTFrm>("TRMVL_OUTFrm");

// Designated initialisers must follow the member order of RemovalDecl, so a new entry goes in at
// its declared position. writeHrgBeli makes an item pick fill HRG_BELI_A, T and D beside HRG_A, T
// and D.
RemovalDecl removalOut() {
    return {
        .componentName = "RMVL_OUTFrm",
        .table = "rmvl_out",
        .keySequence = "seq_rmvl_out",
        .listCaption = "&Daftar Removal Keluar",
        .entryCaption = "&Removal Keluar",
        .detailCaption = "Daftar Removal Keluar &Detail",
        .partnerRecapCaption = "Rekap Per Depo Tujuan",
        .partnerRecapView = "vrmvl_out_per_depo_tujuan",
        .partnerCaption = "Depo Tujuan",
        .quantityGroup = "DIKIRIM",
        .pricesEditable = false,
        .writeHrgBeli = true,
        .listDepots = {{"NAMA_DEPO", "Asal"}, {"NAMA_DEPO2", "Tujuan"}},
        .detailDepots = {{"NAMA_DEPO2", "Tujuan"}, {"NAMA_LOKASI", "Asal"}},
        .printDepots = {{"DEPO ASAL", "NAMA_DEPO"}, {"DEPO TUJUAN", "NAMA_DEPO2"}},
        .printLocationTitle = "LOKASI",
        .partnerGroupTitle = "DEPO TUJUAN",
        .slipPartnerCaption = "Depo Tujuan",
    };
}

} // namespace

TRMVL_OUTFrm::TRMVL_OUTFrm(QWidget *owner) : TRemovalFrm(removalOut(), owner) {}

} // namespace kalvora::stock
