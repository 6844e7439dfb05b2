// The sewing floor's stages. A stage still to come keeps its command's stand-in window.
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
     .locations = {"62", "62"},
     .locationCheck = false,
     .headerFields = {bomLineLookup(), {.caption = "QTY", .field = "QTY"}},
     .itemLookup = bomItemLookup(),
     .lineSelected = resultLines(),
     .printout = {.kind = WipPrint::Results, .title = "Hasil Sewing"},
     .lineSaved = baseQuantity},
});

} // namespace
} // namespace kalvora::production
