/*
 * Declares the plain location transfer, kind 276, and hands it to TPindahLokasiBaseFrm, which does
 * the work. The declaration settles the views, the default source, the JENIS choices, the import
 * procedure and the slip; the class adds no handlers.
 */
#include "stock/PindahLokasiFrm.h"

#include "app/FormRegistry.h"

namespace kalvora::stock {

namespace {

const app::FormRegistration registration = app::registerForm<TPindahLokasiFrm>("TPindahLokasiFrm");

// The code 276 appears twice and must agree: kdForm is the kind given to the document, and
// listWhere selects that kind for the list. Source 5 is only a starting value, since fixedSource
// stays false and the selector remains usable. The slip takes its title from JENIS, so choosing
// "PINDAH LOKASI" prints that text as the heading.
PindahLokasiDecl pindahLokasi() {
    return {
        .componentName = "PindahLokasiFrm",
        .kdForm = "276",
        .entryCaption = "&Pindah Lokasi",
        .listCaption = "&Daftar Pindah Lokasi",
        .detailCaption = "Daftar Pindah Lokasi &Detail",
        .sourceRecapCaption = "Rekap Per Lokasi Asal",
        .destinationRecapCaption = "Rekap Per &Lokasi Tujuan",
        .listView = "vpindah_lokasi",
        .detailView = "vpindah_lokasi_d",
        .itemView = "vpindah_lokasi_per_item",
        .sourceView = "vpindah_lokasi_per_lokasi",
        .destinationView = "vpindah_lokasi_per_lokasi2",
        .listWhere = "where kd_form = '276'",
        .defaultSource = "5",
        .jenisItems = {"SURAT JALAN TRANSFER", "TANDA TERIMA TRANSFER", "PINDAH LOKASI"},
        .importProcedure = "proc_ambil_pl",
        .slip = {.titleField = "JENIS",
                 .leftFacts = {{"Lokasi Asal", "NAMA_LOKASI"},
                               {"Lokasi Tujuan", "NAMA_LOKASI2"},
                               {"No. Reff", "NO_REFF"},
                               {"Depo", "NAMA_DEPO"}},
                 .rightFacts = {{"No. PO", "NO_PO"},
                                {"No. Container", "NO_CONTAINER"},
                                {"No. BL", "NO_BL"},
                                {"Nama Kapal", "NAMA_KAPAL"}},
                 .barcode = true,
                 .lastTitle = "KG",
                 .lastField = "KG_TOT",
                 .lastFormat = "#,#.00;(#,#.00);-",
                 .totalField = "KG_TOT",
                 .totalFormat = "#,#.00;(#,#.00);-"},
    };
}

} // namespace

TPindahLokasiFrm::TPindahLokasiFrm(QWidget *owner) : TPindahLokasiBaseFrm(pindahLokasi(), owner) {}

} // namespace kalvora::stock
