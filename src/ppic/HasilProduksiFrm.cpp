/*
 * Supplies the declaration for one production-transfer form: captions, list view, signature boxes
 * and recap title. TProduksiTransferBaseFrm does the work from it, and a namespace-scope object
 * registers the form under the name by which it is created.
 */
#include "ppic/HasilProduksiFrm.h"

#include "app/FormRegistry.h"

namespace kalvora::ppic {

namespace {

const app::FormRegistration registration = app::registerForm<THasilProduksiFrm>("THasilProduksiFrm");

ProduksiTransferDecl hasilProduksi() {
    return {
        .transfer = produksiTransfer("HasilProduksiFrm", "255", "&Hasil Produksi", "&Daftar Hasil Produksi",
                                     "vpindah_lokasi_62", "61", "62"),
        .slip = {.title = "HASIL PRODUKSI",
                 .boxes = {{"Mengetahui", "PPIC"}, {"Diserahkan", "Produksi"}, {"Penerima", "Gudang Jadi"}}},
        .recapTitle = "REKAP HASIL PRODUKSI",
    };
}

} // namespace

THasilProduksiFrm::THasilProduksiFrm(QWidget *owner) : TProduksiTransferBaseFrm(hasilProduksi(), owner) {}

} // namespace kalvora::ppic
