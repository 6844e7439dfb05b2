// The cutting floor's stages. Pending until their server tables exist.
#include "production/WipFrm.h"

namespace kalvora::production {
namespace {

const WipStageTable cutting({
    {.formClass = "TTerimaBBFrm",
     .menuItem = "erimaBahanBaku1",
     .listCaption = "&Daftar Penerimaan",
     .entryCaption = "&Penerimaan BB",
     .code = "197",
     .headerTable = "wip_cutting",
     .lineTable = "wip_cutting_d",
     .keySequence = "seq_wip_cutting",
     .lineSequence = "no_reg_d",
     .locations = {"5", "61"},
     .referenceCaption = "No. Bukti Pengeluaran Gudang",
     .importProcedure = "proc_ambil_wip_cutting",
     .print = WipPrint::Receipt,
     // A new receipt starts on BOM 1 where the other stages start on 0.
     .newHeader = [](TWipFrm &f) { f.qBMaster->setValue("NO_BOM", 1); }},
});

} // namespace
} // namespace kalvora::production
