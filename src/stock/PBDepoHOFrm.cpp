/*
 * Supplies the constants that make the shared removal form serve as a depot's goods request on
 * table pbdepoho. The constructor passes request() to TRemovalFrm and adds nothing of its own, so
 * the differences from other removal documents lie in that declaration.
 */
#include "stock/PBDepoHOFrm.h"

#include "app/FormRegistry.h"

namespace kalvora::stock {

namespace {

// Initialised with the program's static objects, so the form is registered under this name without
// any call from other code.
const app::FormRegistration registration = app::registerForm<TPBDepoHOFrm>("TPBDepoHOFrm");

// Designated initialisers must keep the order in which RemovalDecl declares its members, and a
// member left out keeps its default.
RemovalDecl request() {
    return {
        .componentName = "PBDepoHOFrm",
        .table = "pbdepoho",
        .keySequence = "seq_pbdepoho",
        .listCaption = "&Daftar PB Depo ke HO",
        .entryCaption = "&PB Depo ke HO",
        .detailCaption = "Daftar PB Depo ke HO &Detail",
        .partnerRecapCaption = "Rekap Per Depo Asal",
        .partnerRecapView = "vpbdepoho_per_depo_asal",
        .partnerCaption = "Permintaan ke Depo :",
        .quantityGroup = "DITERIMA",
        .pricesEditable = false,
        .writeHrgBeli = false,
        .listDepots = {{"NAMA_DEPO", "Asal"}, {"NAMA_DEPO2", "Tujuan"}},
        .detailDepots = {{"NAMA_DEPO2", "Asal"}, {"NAMA_LOKASI", "Tujuan"}},
        .printDepots = {{"DEPO ASAL", "NAMA_DEPO2"}, {"DEPO TUJUAN", "NAMA_DEPO"}},
        .printLocationTitle = "MASUK LOKASI",
        .partnerGroupTitle = "ASAL DEPO",
        .slipPartnerCaption = "Mohon dikirim ke Depo :",
        .partnerRequired = false,
        .serialAndVolume = false,
        .entryQuantityGroup = "DIMINTA",
        .masterPriceOnly = true,
        .unpostReason = false,
        .slipNoteInTitle = true,
        .slipLinesCaption = "Daftar barang yang diminta :",
        .slipSignatures = true,
    };
}

} // namespace

TPBDepoHOFrm::TPBDepoHOFrm(QWidget *owner) : TRemovalFrm(request(), owner) {}

} // namespace kalvora::stock
