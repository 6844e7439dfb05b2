// The finishing floor's stages. A stage still to come keeps its command's stand-in window.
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
     .locations = {"63", "63"},
     .locationCheck = false,
     .headerFields = {bomLineLookup(), {.caption = "QTY", .field = "QTY"}},
     .itemLookup = bomItemLookup(),
     .lineSelected = resultLines(),
     .printout = {.kind = WipPrint::Results, .title = "Hasil Finishing"},
     .lineSaved = baseQuantity},
});

} // namespace
} // namespace kalvora::production
