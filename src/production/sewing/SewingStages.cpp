// The sewing floor's stages. Pending until their server tables exist.
#include "production/WipItems.h"

namespace kalvora::production {
namespace {

const WipStageTable sewing({
    {.formClass = "THasilSewingFrm",
     .menuItem = "Hasil1",
     .listCaption = "&Daftar Hasil Sewing",
     .entryCaption = "&Hasil Sewing",
     .code = "214",
     .headerTable = "wip_sewing",
     .lineTable = "wip_sewing_d",
     .keySequence = "seq_wip_sewing",
     .lineSequence = "seq_wip_cutting",
     .locations = {"62", "62"},
     .lookups = {bomItemLookup()},
     .print = WipPrint::Results,
     .lineSaved = baseQuantity},
});

} // namespace
} // namespace kalvora::production
