// The cutting floor's stages. A stage still to come keeps its command's stand-in window.
#include "production/WipItems.h"

namespace kalvora::production {
namespace {

// Raw material the warehouse issued, received into cutting: lines only from the issue.
WipStage receiptOfIssue() {
    // Builds the stage that books material from location 5 into 61 under code 197. It names an
    // import procedure and no item lookup: the user enters the issue's number in NO_REFF2, while
    // NO_BOM is only shown. The code matters beyond this stage, because the cutting results below
    // offer BOM lines only where a wip_cutting document has kd_form '197' and ispost '1'; a new
    // code here must be changed in that SQL text too. Fields left out keep the defaults of
    // WipStage, and designated initialisers must follow the order in which the struct declares its
    // members.
    return {.formClass = "TTerimaBBFrm",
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
     .pending = false};
}

// Waste brought back onto the floors: the same documents under its own captions, its location
// boxes naming only the floors' locations.
WipStage wasteIntake() {
    // Works on its own copy, so nothing set below reaches the receipt stage, while any later
    // change to receiptOfIssue() reaches both. Code 197, the tables, the key sequence, the import
    // procedure, the default locations and the printout, title included, stay those of the
    // receipt. A waste document that is posted therefore also meets the kd_form '197' condition of
    // the results stage.
    WipStage s = receiptOfIssue();
    s.formClass = "TPemasukanWasteFrm";
    s.menuItem = "PemasukanWaste1";
    s.listCaption = "&Daftar Pemasukan Waste";
    s.entryCaption = "&Pemasukan Waste";
    // An SQL condition on kd_lokasi, with the codes quoted as text. The print texts of the floors'
    // stages show which is which: 61 is cutting, 62 sewing and 63 finishing. A further floor has
    // to be added to this list by hand, since nothing derives it from the stage tables.
    s.locationList = "kd_lokasi in ('61', '62', '63')";
    return s;
}

// The stages share wip_cutting, wip_cutting_d and one key sequence, so kd_form is what tells their
// documents apart, and SQL that reads the header table must filter on it. Work passes on through
// posted documents: 197 opens a BOM line for results (202), and 202 opens it for loading (203). A
// posted 202 document with NO_BOM 1500, for example, is offered to loading as item '1500' in PCS
// with ratio 1; unposted, it is not offered. Embroidery moves goods from 611 to 612 and its
// receipt moves them back. Waste lists the materials of the BOM number in its header.
const WipStageTable cutting({
    receiptOfIssue(),
    wasteIntake(),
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
     .newLine = resultLineDefaults(),
     .headerFields = {bomLineLookup("d.no_reg_d in (select no_bom from wip_cutting"
                                    " where kd_form = '197' and ispost = '1')",
                                    "h.kd_produksi", false),
                      {.caption = "QTY", .field = "QTY"}},
     .requiredHeader = {"QTY"},
     .itemLookup = cuttingItemLookup(),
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
     .printout = {.kind = WipPrint::Loading,
                  .title = "Loading Hasil Cutting",
                  .locationTexts = {"WIP - CUTTING", "WIP - SEWING"}},
     .pending = false,
     .lineSaved = baseQuantity},
    // Cut work sent out for embroidery or printing.
    subcontractDispatch({.formClass = "TJasaBordirFrm",
                         .menuItem = "PengirimanOUT1",
                         .listCaption = "&Daftar Pengiriman Jasa Bordir",
                         .entryCaption = "&Jasa Bordir (Out)",
                         .code = "205",
                         .headerTable = "wip_cutting",
                         .lineTable = "wip_cutting_d",
                         .keySequence = "seq_wip_cutting",
                         .locations = {"611", "612"},
                         .headerFields = {partnerFields()[0], partnerFields()[1],
                                          {.caption = "Jenis Jasa",
                                           .field = "JENIS_JASA",
                                           .edit = WipEdit::Choice,
                                           .items = {"BORDIR", "PRINTING"}}},
                         .itemLookup = cuttingItemLookup()}),
    // What comes back from the embroiderer; its note prints under the list page's row.
    subcontractReceipt({.formClass = "TTerimaJasaBordirFrm",
                        .menuItem = "Penerimaan1",
                        .listCaption = "&Daftar Penerimaan Jasa Bordir",
                        .entryCaption = "&Penerimaan Jasa Bordir",
                        .code = "207",
                        .headerTable = "wip_cutting",
                        .lineTable = "wip_cutting_d",
                        .keySequence = "seq_wip_cutting",
                        .locations = {"612", "611"}},
                       "proc_ambil_wip_cutting_subkon"),
    // Material cut away, booked out of cutting by the BOM it belongs to.
    {.formClass = "TWasteCuttingFrm",
     .menuItem = "WasteCutting1",
     .listCaption = "&Daftar Waste Cutting",
     .entryCaption = "&Waste Cutting",
     .code = "209",
     .headerTable = "wip_cutting",
     .lineTable = "wip_cutting_d",
     .keySequence = "seq_wip_cutting",
     .locations = {"61", "64"},
     .newHeader = {{"NO_BOM", 1}, {"STATUS", "OPEN"}},
     .headerFields = {{.caption = "No. BoM", .field = "NO_BOM"}},
     .itemLookup = WipLookup{.field = "KD_ITEM",
                             .sql = "select kd_item, nama_item as keterangan, cast(no_reg_d2 as varchar) as no_bom,"
                                    " satuan as sat_d, 1 as rd from bom_bahan",
                             .scope = "no_reg_d2 = cast(:pno_bom as numeric)",
                             .scopeParams = {{"pno_bom", "NO_BOM"}},
                             .columns = {"KD_ITEM\t12\tKODE\tF", "KETERANGAN\t20\tKETERANGAN\tF",
                                         "SAT_D\t12\tSATUAN AWAL\tF"},
                             .copies = {{"KETERANGAN", "KETERANGAN"}, {"SAT_D", "SAT_D"}, {"RD", "RD"}}},
     .itemChecks = bomNumberChecks(),
     .lineSelected = {"KD_ITEM\t11\tKODE\tT", "KETERANGAN\t59\tNAMA BARANG/ BAHAN\tT",
                      "QTY_T\t10\tKG\tF\tWASTE", "RD\t10\tRASIO\tF\tWASTE", "QTY_D\t12\tYARD\tT\tWASTE",
                      "KETERANGAN2\t20\tKETERANGAN\tF"},
     .printout = {.kind = WipPrint::Waste, .title = "Waste Cutting", .locationTexts = {"WIP - CUTTING", "WASTE CUTTING"}},
     .pending = false,
     .lineChanged = cuttingWaste,
     .lineFormats = {{"QTY_T", WipQuantity}, {"QTY_D", WipQuantity}}},
});

} // namespace
} // namespace kalvora::production
