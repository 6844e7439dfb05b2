// The finishing floor's stages: received by import, results, and handed on to the next floor.
#include "production/WipItems.h"

namespace kalvora::production {
namespace {

// One table describes the floor's three steps, which share wip_finishing, wip_finishing_d and a
// key sequence and are told apart by code. Receipt 218 fills its lines by import. Results 230
// offer a BOM line only if some item in wip_finishing_d yields that BOM through bomOfItem().
// Loading 235 offers items of posted 230 documents; it joins the header on no_reg_os because
// kd_form and ispost are kept there, not on the lines. The '230' in that SQL must follow the
// results stage's code. Loading starts its header with NO_BOM 0, and its lookup supplies a BOM per
// item instead.
const WipStageTable finishing({
    {.formClass = "TTerimaHslSewingFrm",
     .menuItem = "erimaHasilSewingIN1",
     .listCaption = "&Daftar Penerimaan",
     .entryCaption = "&Penerimaan Hasil Sewing",
     .code = "218",
     .headerTable = "wip_finishing",
     .lineTable = "wip_finishing_d",
     .keySequence = "seq_wip_finishing",
     .locations = {"62", "63"},
     .headerFields = {{.caption = "No. Bukti Transfer Hasil Sewing", .field = "NO_REFF2", .edit = WipEdit::Import},
                      {.caption = "No. BOM", .field = "NO_BOM", .edit = WipEdit::Shown}},
     .importProcedure = "proc_ambil_wip_finishing",
     .lineSelected = receivedLines(),
     .printout = {.kind = WipPrint::Receipt, .title = "Penerimaan Hasil Sewing", .locationTexts = {"WIP - SEWING", "WIP - FINISHING"}},
     .pending = false},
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
     .headerFields = {bomLineLookup("d.no_reg_d in (select " + bomOfItem("kd_item") + " from wip_finishing_d)",
                                    "concat_ws(' - ', d.item, d.style, d.color, h.kd_produksi)", true),
                      {.caption = "QTY", .field = "QTY"}},
     .itemLookup = bomItemLookup(),
     .lineSelected = resultLines(),
     .listSelected = stageList(),
     .printout = {.kind = WipPrint::Results, .title = "Hasil Finishing"},
     .pending = false,
     .lineSaved = baseQuantity},
    {.formClass = "TLoadingHslFinishingFrm",
     .menuItem = "LoadingBarangJadiOUT1",
     .listCaption = "&Daftar Loading Barang Jadi",
     .entryCaption = "&Loading Barang Jadi",
     .code = "235",
     .headerTable = "wip_finishing",
     .lineTable = "wip_finishing_d",
     .keySequence = "seq_wip_finishing",
     .locations = {"65", "1"},
     .locationCheck = false,
     .newHeader = {{"NO_BOM", 0}, {"STATUS", "OPEN"}},
     .itemLookup = loadingLookup("select distinct d.kd_item, d.keterangan as nama_item, " +
                                     bomOfItem("d.kd_item") +
                                     " as no_bom, 1 as rd, 'PCS' as sat_d from wip_finishing_d d"
                                     " join wip_finishing h on h.no_reg_os = d.no_reg_os",
                                 "h.kd_form = '230' and h.ispost = '1'", false),
     .lineSelected = loadingLines(),
     .listSelected = stageList(),
     .printout = {.kind = WipPrint::Receipt, .title = "Loading Barang Jadi", .locationTexts = {"WIP - FINISHING", "FINISH GOOD"}},
     .pending = false,
     .lineSaved = baseQuantity},
});

} // namespace
} // namespace kalvora::production
