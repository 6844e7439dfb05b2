// The cutting floor's stages. A stage still to come keeps its command's stand-in window.
#include "production/WipItems.h"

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
    // What the floor has cut for one BOM line that raw material was received for.
    {.formClass = "THasilCuttingFrm",
     .menuItem = "HasilCuttingin1",
     .listCaption = "&Daftar Hasil Cutting",
     .entryCaption = "&Hasil Cutting",
     .code = "202",
     .headerTable = "wip_cutting",
     .lineTable = "wip_cutting_d",
     .keySequence = "seq_wip_cutting",
     .locations = {"61", "61"},
     .locationCheck = false,
     .headerFields = {bomLineLookup("d.no_reg_d in (select no_bom from wip_cutting"
                                    " where kd_form = '197' and ispost = '1')",
                                    "h.kd_produksi", false),
                      {.caption = "QTY", .field = "QTY"}},
     .itemLookup = WipLookup{.field = "KD_ITEM",
                             .sql = "select kd_item, nama_item, satuan, 1 as rd from daftar_item_wip",
                             .scope = "jenis_wip = 'CUTTING' and ispost = '1'",
                             .columns = {"KD_ITEM\t12\tKODE\tF", "NAMA_ITEM\t30\tNAMA ITEM\tF",
                                         "SATUAN\t12\tSATUAN\tF"},
                             .copies = {{"KETERANGAN", "NAMA_ITEM"}, {"SAT_D", "SATUAN"}, {"RD", "RD"}}},
     .lineSelected = resultLines(),
     .listSelected = stageList(),
     .printout = {.kind = WipPrint::Results, .title = "Hasil Cutting"},
     .pending = false,
     .lineSaved = baseQuantity},
    // Cut work handed to sewing, one line per BOM the floor has posted results for.
    {.formClass = "TLoadingCuttingFrm",
     .menuItem = "LoadingHasilCutting1",
     .listCaption = "&Daftar Loading Hasil Cutting",
     .entryCaption = "&Loading Hasil Cutting",
     .code = "203",
     .headerTable = "wip_cutting",
     .lineTable = "wip_cutting_d",
     .keySequence = "seq_wip_cutting",
     .locations = {"61", "62"},
     .locationCheck = false,
     .newHeader = {{"NO_BOM", 0}, {"STATUS", "OPEN"}},
     .itemLookup = loadingLookup("select distinct cast(no_bom as varchar) as kd_item, keterangan as nama_item,"
                                 " no_bom, 1 as rd, 'PCS' as sat_d from wip_cutting",
                                 "kd_form = '202' and ispost = '1'", true),
     .lineSelected = loadingLines(),
     .listSelected = stageList(),
     .printout = {.kind = WipPrint::Receipt,
                  .title = "Loading Hasil Cutting",
                  .locationTexts = {"WIP - CUTTING", "WIP - SEWING"}},
     .pending = false,
     .lineSaved = baseQuantity},
});

} // namespace
} // namespace kalvora::production
