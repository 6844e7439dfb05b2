// The sewing floor's stages: received by import, results, and handed on to the next floor.
#include "production/WipItems.h"

namespace kalvora::production {
namespace {

// Goods enter from cutting at 62 under code 212, results are booked within 62 under 214, and
// transfer 216 moves them to 63. The transfer's lookup depends on the results being posted: an
// item on a 214 document whose ispost is still '0' is not offered. "select distinct" folds
// repeats, so an item with the same description found on three posted documents appears once, with
// ratio 1 and unit PCS. The lookup carries no quantity. Results and transfer both run baseQuantity
// when a line is saved, while the receipt, whose lines come from the import procedure, does not.
const WipStageTable sewing({
    {.formClass = "TTerimaHslCuttingFrm",
     .menuItem = "erimaHasilCuttingIN1",
     .listCaption = "&Daftar Penerimaan",
     .entryCaption = "&Penerimaan Hasil Cutting",
     .code = "212",
     .headerTable = "wip_sewing",
     .lineTable = "wip_sewing_d",
     .keySequence = "seq_wip_sewing",
     .locations = {"61", "62"},
     .headerFields = {{.caption = "No. Bukti Loading hasil Cutting", .field = "NO_REFF2", .edit = WipEdit::Import},
                      {.caption = "No. BOM", .field = "NO_BOM", .edit = WipEdit::Shown}},
     .importProcedure = "proc_ambil_wip_sewing",
     .lineSelected = receivedLines(),
     .printout = {.kind = WipPrint::Receipt, .title = "Penerimaan Hasil Cutting", .locationTexts = {"WIP - CUTTING", "WIP - SEWING"}},
     .pending = false},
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
     .headerFields = {bomLineLookup("d.no_reg_d in (select " + bomOfItem("kd_item") + " from wip_sewing_d)",
                                    "concat_ws(' - ', d.item, d.style, d.color, h.kd_produksi)", true),
                      {.caption = "QTY", .field = "QTY"}},
     .itemLookup = bomItemLookup(),
     .lineSelected = resultLines(),
     .listSelected = stageList(),
     .printout = {.kind = WipPrint::Results, .title = "Hasil Sewing"},
     .pending = false,
     .lineSaved = baseQuantity},
    {.formClass = "TTFSewingFrm",
     .menuItem = "LoadingHasilSewingOUT1",
     .listCaption = "&Daftar Transfer Hasil Sewing",
     .entryCaption = "&Transfer Hasil Sewing",
     .code = "216",
     .headerTable = "wip_sewing",
     .lineTable = "wip_sewing_d",
     .keySequence = "seq_wip_sewing",
     .locations = {"62", "63"},
     .locationCheck = false,
     .newHeader = {{"NO_BOM", 0}, {"STATUS", "OPEN"}},
     .itemLookup = loadingLookup("select distinct d.kd_item, d.keterangan as nama_item, " +
                                     bomOfItem("d.kd_item") +
                                     " as no_bom, 1 as rd, 'PCS' as sat_d from wip_sewing_d d"
                                     " join wip_sewing h on h.no_reg_os = d.no_reg_os",
                                 "h.kd_form = '214' and h.ispost = '1'", false),
     .lineSelected = loadingLines(),
     .listSelected = stageList(),
     .printout = {.kind = WipPrint::Receipt, .title = "Transfer Hasil Sewing", .locationTexts = {"WIP - SEWING", "WIP - FINISHING"}},
     .pending = false,
     .lineSaved = baseQuantity},
});

} // namespace
} // namespace kalvora::production
