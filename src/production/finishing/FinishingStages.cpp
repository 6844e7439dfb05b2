// The finishing floor's stages. Pending until their server tables exist.
#include "production/WipItems.h"

namespace kalvora::production {
namespace {

const WipStageTable finishing({
    {.formClass = "THasilFinishingFrm",
     .menuItem = "erimaHasilFinishing11",
     .listCaption = "&Daftar Hasil Finishing",
     .entryCaption = "&Hasil Finishing",
     .code = "230",
     .headerTable = "wip_finishing",
     .lineTable = "wip_finishing_d",
     .keySequence = "seq_wip_finishing",
     .lineSequence = "seq_wip_cutting",
     .locations = {"63", "63"},
     .lookups = {bomItemLookup()},
     .print = WipPrint::Results,
     .lineSaved = baseQuantity},
});

} // namespace
} // namespace kalvora::production
