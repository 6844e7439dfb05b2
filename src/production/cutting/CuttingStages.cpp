// The cutting floor's stages. A stage still to come keeps its command's stand-in window.
#include "production/WipFrm.h"

namespace kalvora::production {
namespace {

const WipStageTable cutting({
    // Raw material the warehouse issued, received into cutting: lines only from the issue.
    {.formClass = "TTerimaBBFrm",
     .menuItem = "erimaBahanBaku1",
     .listCaption = "&Daftar Penerimaan",
     .entryCaption = "&Penerimaan BB",
     .code = "197",
     .headerTable = "wip_cutting",
     .lineTable = "wip_cutting_d",
     .keySequence = "seq_wip_cutting",
     .locations = {"5", "61"},
     .newHeader = {{"NO_BOM", 1}},
     .headerFields =
         {{.caption = "No. Bukti Pengeluaran Gudang", .field = "NO_REFF2", .edit = WipEdit::Import},
          {.caption = "No. BOM", .field = "NO_BOM", .edit = WipEdit::Shown}},
     .importProcedure = "proc_ambil_wip_cutting",
     .printout = {.kind = WipPrint::Receipt,
                  .title = "Penerimaan Bahan Baku",
                  .locationTexts = {"GD MATERIAL", "WIP - CUTTING"}},
     .pending = false},
});

} // namespace
} // namespace kalvora::production
