/*
 * Sets up the sales return form on the shared transaction template: a declaration names its
 * tables, line grid, item query and procedures, and a list of pages describes its overviews and
 * recaps. The constructor adds the salesman and outlet lists, the status choice, the header and
 * totals panels and the slip. From then on, field changes drive the work: a salesman, outlet or
 * item code is looked up in its list and the found row is copied into the header or the line. The
 * item list depends on the header's price type, so a change of outlet closes it and the next use
 * opens it again.
 */
#include "sales/ReturPenjualanFrm.h"

#include "app/DMFrm.h"
#include "app/FormRegistry.h"
#include "app/templates/JournalTab.h"
#include "app/templates/Lookups.h"
#include "app/templates/StockInfoTab.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Lookup.h"
#include "sales/ReturPenjualanSlip.h"
#include "sales/SalesLines.h"
#include "sales/SalesRecaps.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

namespace kalvora::sales {

using app::levelColumns;
using app::TransaksiPage;

namespace {

// The line grid as laid out; discounts open for typing once the user enters the grid.
const QStringList Head = {"ID_PRINSIPAL\t5\tPRIN~SIPAL\tT", "KD_ITEM\t8\tKODE\tF", "KETERANGAN\t36\tKETERANGAN\tT"};
// Each entry holds, parted by tabs, the field, its width, its title, a read-only flag (T or F)
// and, where given, a group title over neighbouring columns. The discount columns start as T and
// are opened by dbGridDEnter; RETUR quantities and prices are F from the start, while the FAKTUR
// quantities stay T.
const QStringList Body = QStringList{"PPN\t3\tPPN\tT", "ISHADIAH\t6\tHADIAH\tF", "RA\t3\tA\tT\tRASIO",
                                    "RT\t3\tT\tT\tRASIO", "RD\t3\tD\tT\tRASIO", "QTY_A_ORDER\t5\tA\tT\tFAKTUR",
                                    "QTY_T_ORDER\t5\tT\tT\tFAKTUR", "QTY_D_ORDER\t5\tD\tT\tFAKTUR",
                                    "QTY_A\t5\tA\tF\tRETUR", "QTY_T\t5\tT\tF\tRETUR", "QTY_D\t5\tD\tF\tRETUR",
                                    "HRG_A\t9\tA\tF\tH A R G A", "HRG_T\t9\tT\tF\tH A R G A",
                                    "HRG_D\t9\tD\tF\tH A R G A", "SUB_TOTAL_GROSS\t10\tTOTAL~GROSS\tT",
                                    "DISC_TPR_PSN\t4\t%\tT\tDISC TPR", "DISC_TPR_RP\t8\tRp\tT\tDISC TPR",
                                    "DISC_REG_PSN\t4\t%\tT\tDISC REG", "DISC_REG_RP\t8\tRp\tT\tDISC REG",
                                    "DISC_X_PSN\t4\t%\tT\tDISC LAINNYA", "DISC_X_RP\t8\tRp\tT\tDISC LAINNYA",
                                    "SUB_TOTAL\t10\tTOTAL~NET\tT", "KG_TOT\t6\tBERAT~KG\tT"};
const QString M3Column = "M3_TOT\t6\tVOL~M3\tT";
// The columns that dbGridDEnter unlocks. The names have to match those in Body, where the same six
// columns are declared read-only.
const QStringList Discounts = {"DISC_TPR_PSN", "DISC_REG_PSN", "DISC_X_PSN", "DISC_TPR_RP", "DISC_REG_RP", "DISC_X_RP"};

// "No. Seri" ticked: the serial, warranty and expiry after the item; the serial again before the volume.
QStringList lineGrid(bool serial) {
    // Works on a copy of Head, so the shared list stays as it is for the next call.
    QStringList lines = Head;
    if (serial)
        lines << "NO_SERIAL\t11\tNO_SERI/ BATCH\tF" << "GARANSI\t20\tKeterangan\tF\tGARANSI/ EXP DATE"
              << "TGL_EXP\t10\tTgl Exp\tF\tGARANSI/ EXP DATE";
    return lines + Body + QStringList{"NO_SERIAL\t20\tNO_SERIAL\tF", M3Column};
}

// The active items with the current purchase and selling prices of the header's price type.
const QString ItemSql =
    "select * from (\n"
    "select a.kd_item, a.nama_item, a.id_prinsipal, a.nama_prinsipal, a.kd_kel, a.brand, a.kelompok,\n"
    "a.sub_kelompok, a.bkp, a.ppn, a.kg_a, a.kg_t, a.kg_d, a.m3, a.p, a.t, a.l, a.sat_a, a.sat_t, a.sat_d,\n"
    "a.ra, a.rt, a.rd, a.rja, a.rjt, a.rjd, a.rba, a.rbt, a.rbd, 0 as hrg_beli,\n"
    "b.hrg_beli_a, b.hrg_beli_t, b.hrg_beli_d, j.hrg_jual_a, j.hrg_jual_t, j.hrg_jual_d\n"
    "from vdaftar_item_aktif a\n"
    "left outer join vdaftar_hrg_beli_uptodate b on (b.kd_item=a.kd_item and b.kd_th=:ptipe_harga)\n"
    "left outer join vdaftar_hrg_jual_uptodate j on (j.kd_item=a.kd_item and j.kd_th=:ptipe_harga)\n"
    ") q";

// Describes the return to the template. NO_REG_OS serves as key and as document number. The item
// query takes its price type from the header's TIPE_HARGA, so its rows hold for one price type
// only. Its left outer joins keep an item that has no current price in the list, with null prices,
// instead of dropping it.
app::TransaksiDecl returDecl() {
    const QString &rp = SalesMoney;
    // Designated initialisers must follow the order in which TransaksiDecl declares its members,
    // so a new entry has to go in at its own place, not at the end.
    return {
        .entryCaption = "&Retur Penjualan",
        .headerTable = "retur_penjualan",
        .keyField = "NO_REG_OS",
        .keySequence = "seq_retur_penjualan",
        .keyKind = "2200",
        .lineTable = "retur_penjualan_d",
        .lineKeyField = "NO_REG_D",
        .lineSequence = "no_reg_d",
        .docCode = {},
        .numberField = "NO_REG_OS",
        .numberCaption = "No. Order",
        .lineFields = salesLineFields(),
        .lineSelected = Head + Body + QStringList{M3Column},
        .lineCopies = SalesLineCopies,
        .lineFlags = {{"MODE_CALC", "1"}, {"DISC_VAL_PSN", 0}, {"DISC_VAL_RP", 0}},
        .lineFromHeader = {{"TIPE_HARGA", "TIPE_HARGA"}},
        .lineControlType = SalesLineControls,
        .lineSumsSql = salesLineSumsSql("retur_penjualan_d a", "sum(a.dpp)+sum(a.ppn10) as label_sub_total"),
        .lineFooter = {{"QTY_A", rp},
                       {"QTY_T", rp},
                       {"QTY_D", rp},
                       {"SUB_TOTAL_GROSS", rp},
                       {"DISC_TPR_RP", rp},
                       {"DISC_REG_RP", rp},
                       {"DISC_X_RP", rp},
                       {"SUB_TOTAL", rp},
                       {"KG_TOT", SalesWeight}},
        .itemSql = ItemSql,
        .itemScopeParams = {{"ptipe_harga", "TIPE_HARGA"}},
        .itemKeywordColumns = {"kd_item", "nama_item", "nama_prinsipal", "brand", "kelompok"},
        .itemColumns = {"KD_ITEM\t8\tKODE\tF", "NAMA_ITEM\t30\tNAMA_ITEM\tF", "SAT_A\t5\tSAT_A\tF",
                        "SAT_T\t5\tSAT_T\tF", "SAT_D\t5\tSAT_D\tF", "RA\t4\tRA\tF", "RT\t4\tRT\tF", "RD\t4\tRD\tF",
                        "HRG_JUAL_A\t10\tHRG_JUAL_A\tF", "HRG_JUAL_T\t10\tHRG_JUAL_T\tF",
                        "HRG_JUAL_D\t10\tHRG_JUAL_D\tF"},
        .unpostReason = false,
        .postProcedure = "proc_jurnal_penjualan_rtr",
        .lineImport = app::TransaksiImportDecl{.procedure = "proc_ambil_faktur",
                                               .sourceField = "NO_REG_OS_REFF",
                                               .sourceCaption = "No. Faktur",
                                               .keyParam = "PNO_REG_OS",
                                               .sourceParam = "PNO_REG_OS_REFF"},
    };
}

// The pages in the order they are shown. The constructor reaches the first one as page(0) to give
// it the status parameter, so the list of returns has to stay at the front.
std::vector<TransaksiPage> pages() {
    // Percentages have no cell in the footers: 10% on one return and 5% on another do not add up
    // to a 15% discount, whereas the rupiah amounts beside them can be summed.
    const QStringList percentages = {"DISC_TPR_PSN", "DISC_REG_PSN", "DISC_X_PSN", "DISC_VAL_PSN", "DISC_CASH_PSN"};
    // Takes a page by value, adds two cells to its footer and returns the changed copy. It wraps
    // the four recap pages made by the shared builders; the other pages write out their footers
    // themselves.
    auto page = [](TransaksiPage p) {
        // Every page of the return shows; the footer also sums the other and value discounts.
        p.recap.footer.cells << "DISC_X_RP" << "DISC_VAL_RP";
        return p;
    };
    // Shows the flag fields as check boxes, with 1 for ticked and 0 for clear. Pages add their own
    // flags to this common pair.
    const QStringList flags = {"ISPOST;CheckBox;1;0", "ISBATAL;CheckBox;1;0"};
    // The first page's query names the parameter psts_merujuk, which has to be set before each
    // opening. The detail page's footer select stops at an open bracket, so the query for the rows
    // has to follow it before the statement is complete.
    return {
        {.list = {.caption = "&Daftar Retur Penjualan",
                  .sql = "select * from (select * from vretur_penjualan where sts_merujuk like :psts_merujuk) q",
                  .fields = {},
                  .selected = QStringList{"NO_REG_OS\t12\tNO_REGISTER\tF", "TGL\t11\tTGL\tF",
                                          "JNS_RETUR\t12\tJNS_RETUR\tF", "NO_REG_OS_REFF\t12\tNO_FAKTUR\tF",
                                          "NO_REFF\t12\tNO_REFF\tF", "ID_SLSMAN\t8\tNo. ID\tF\tCLUSTER/ SLSMAN",
                                          "SLSMAN\t14\tCluster\tF\tCLUSTER/ SLSMAN",
                                          "NIK\t8\tNIK\tF\tCLUSTER/ SLSMAN",
                                          "NAMA_KARYAWAN\t16\tNama Slsman\tF\tCLUSTER/ SLSMAN",
                                          "ID_OUTLET\t6\tNo. ID\tF\tDATA OUTLET",
                                          "NAMA_OUTLET\t24\tNama Outlet\tF\tDATA OUTLET",
                                          "KD_AREA\t6\tKode\tF\tA R E A", "AREA\t14\tArea\tF\tA R E A",
                                          "KATEGORI\t10\tKATEGORI\tF", "CHANNEL\t6\tCHANNEL\tF",
                                          "KD_DEPO\t4\tKode\tF\tDEPO", "NAMA_DEPO\t14\tNama Depo\tF\tDEPO",
                                          "NAMA_LOKASI\t14\tLOKASI\tF", "KD_DIV\t4\tDIV\tF",
                                          "RUTE_SLSMAN\t8\tSlsman\tF\tR U T E",
                                          "RUTE_PENGIRIMAN\t8\tPengiriman\tF\tR U T E",
                                          "RUTE_PENAGIHAN\t8\tPenagihan\tF\tR U T E",
                                          "ISPOST\t3\tPost\tF\tSTATUS", "ISBATAL\t4\tBatal\tF\tSTATUS",
                                          "ISPENGIRIMAN\t5\tLoading\tF\tPENGIRIMAN",
                                          "ISTERKIRIM\t5\tTerkirim\tF\tPENGIRIMAN",
                                          "TGL_KIRIM\t11\tTanggal\tF\tPENGIRIMAN", "TOP\t4\tTOP\tF",
                                          "TGL_JTH_TEMPO\t11\tJth. Tempo\tF", "ISBATAL3\t4\tBatal\tF\tFAKTUR",
                                          "MU\t4\tMU\tF", "SUB_TOTAL\t12\tSUB_TOTAL\tF",
                                          "DISC_TPR_PSN\t5\t%\tF\tDISC TPR",
                                          "DISC_TPR_RP\t10\tRp\tF\tDISC TPR", "DISC_REG_PSN\t5\t%\tF\tDISC REGULER",
                                          "DISC_REG_RP\t10\tRp\tF\tDISC REGULER", "DISC_X_PSN\t5\t%\tF\tDISC LAIN",
                                          "DISC_X_RP\t10\tRp\tF\tDISC LAIN", "DISC_VAL_PSN\t5\t%\tF\tDISC VAL",
                                          "DISC_VAL_RP\t10\tRp\tF\tDISC VAL", "DISC_CASH_PSN\t5\t%\tF\tDISC CASH",
                                          "DISC_CASH_RP\t10\tRp\tF\tDISC CASH",
                                          "SUB_TOTAL_BER_PPN\t12\tBer PPN\tF\tT O T A L",
                                          "SUB_TOTAL_NON_PPN\t12\tNon PPN\tF\tT O T A L", "DPP\t12\tDPP\tF\tPPN",
                                          "PPN10\t10\tPPn10%\tF\tPPN", "NILAI_FAKTUR\t12\tNilai\tF\tT O T A L",
                                          "BAYAR\t10\tCD/ DN\tF\tT O T A L", "NILAI_TAGIHAN\t12\tTagihan\tF\tT O T A L",
                                          "TERPAKAI\t12\tTerpakai\tT\tPELUNASAN", "SISA\t12\tSisa\tT\tPELUNASAN",
                                          "TGL_INSERT\t11\tInput\tT\tEDITING", "OPR_INSERT\t10\tOperator\tT\tEDITING"},
                  .controlType = flags + QStringList{"ISPENGIRIMAN;CheckBox;1;0", "ISTERKIRIM;CheckBox;1;0",
                                                     "ISBATAL3;CheckBox;1;0"},
                  .currencyField = "MU"},
         .recap = {.formats = true,
                   .weights = percentages,
                   .footer = app::sumFooter({"SUB_TOTAL", "DISC_TPR_RP", "DISC_REG_RP", "DISC_X_RP", "DISC_VAL_RP",
                                             "DISC_CASH_RP", "SUB_TOTAL_BER_PPN", "SUB_TOTAL_NON_PPN", "DPP", "PPN10",
                                             "NILAI_FAKTUR", "BAYAR", "NILAI_TAGIHAN", "TERPAKAI", "SISA"}),
                   .report = salesListReport()}},
        {.list = {.caption = "Daftar Retur Penjualan &Detail",
                  .sql = "select * from vretur_penjualan_d",
                  .fields = {},
                  .selected = QStringList{"NO_REG_OS\t12\tNO_REGISTER\tF", "JNS_RETUR\t12\tJNS_RETUR\tF",
                                          "TGL\t11\tTGL\tF", "ISPOST\t3\tISPOST\tF", "ISBATAL\t3\tISBATAL\tF",
                                          "NAMA_KARYAWAN2\t20\tSALESMAN\tF", "NAMA_OUTLET2\t24\tNAMA_OUTLET\tF",
                                          "NAMA_LOKASI\t14\tLOKASI\tF", "ID_PRINSIPAL\t6\tPRIN~SIPAL\tF",
                                          "KD_ITEM\t10\tKODE\tF", "KETERANGAN\t30\tKETERANGAN\tF", "PPN\t4\tPPN\tF",
                                          "ISHADIAH\t3\tHADIAH\tF"} +
                              levelColumns("SATUAN", {"SAT_A", "SAT_T", "SAT_D"}) +
                              levelColumns("RASIO", {"RA", "RT", "RD"}) +
                              levelColumns("ORDER", {"QTY_A_ORDER", "QTY_T_ORDER", "QTY_D_ORDER"}) +
                              levelColumns("REAL ORDER", {"QTY_A", "QTY_T", "QTY_D"}) +
                              QStringList{"MU\t4\tMU\tF"} +
                              levelColumns("H A R G A", {"HRG_A", "HRG_T", "HRG_D"}, 9) +
                              QStringList{"KG_TOT\t8\tBERAT~KG\tF", "SUB_TOTAL_GROSS\t12\tTOTAL~GROSS\tF",
                                          "DISC_TPR_PSN\t5\t%\tF\tDISC TPR", "DISC_TPR_RP\t10\tRp\tF\tDISC TPR",
                                          "DISC_REG_PSN\t5\t%\tF\tDISC REG", "DISC_REG_RP\t10\tRp\tF\tDISC REG",
                                          "DISC_X_PSN\t5\t%\tF\tDISC LAINNYA", "DISC_X_RP\t10\tRp\tF\tDISC LAINNYA",
                                          "SUB_TOTAL_BER_PPN\t12\tBer PPN\tF\tSUB TOTAL BARANG",
                                          "SUB_TOTAL_NON_PPN\t12\tNon PPN\tF\tSUB TOTAL BARANG",
                                          "SUB_TOTAL\t12\tSUB_TOTAL~NET\tF", "DPP\t12\tDPP\tF",
                                          "PPN10\t10\tPPN 10%\tF", "DISC_VAL_PSN\t5\t%\tF\tDISC VALUE",
                                          "DISC_VAL_RP\t10\tRp\tF\tDISC VALUE", "TOTAL\t12\tTOTAL\tF"},
                  .controlType = flags + QStringList{"ISHADIAH;CheckBox;1;0"},
                  .currencyField = "MU"},
         .recap = {.formats = true,
                   .weights = QStringList{"KG_TOT"} + percentages,
                   .footer = {.select = "select count(*) as ndata, SUM(TOTAL) AS TOTAL, sum(qty_a) as qty_a,"
                                        "sum(qty_t) as qty_t, sum(qty_d) as qty_d,"
                                        " sum(sub_total_gross) as sub_total_gross,sum(disc_tpr_rp) as disc_tpr_rp,"
                                        "sum(disc_reg_rp) as disc_reg_rp,sum(disc_x_rp) as disc_x_rp,"
                                        "sum(sub_total) as sub_total,"
                                        "sum(sub_total_ber_ppn) as sub_total_ber_ppn,"
                                        "sum(sub_total_non_ppn) as sub_total_non_ppn,"
                                        "sum(dpp) as dpp,sum(ppn10) as ppn10, sum(kg_tot) as kg_tot,"
                                        "sum(disc_val_rp) as disc_val_rp from (",
                              .cells = {"SUB_TOTAL_GROSS", "DISC_TPR_RP", "DISC_REG_RP", "DISC_X_RP", "DISC_VAL_RP",
                                        "SUB_TOTAL", "SUB_TOTAL_BER_PPN", "SUB_TOTAL_NON_PPN", "DPP", "PPN10",
                                        "TOTAL"},
                              .weightCells = {"KG_TOT"}},
                   .report = salesDetailReport()}},
        page(groupedRecapPage("Rekap Per &Item Barang", groupedRecapSql("vretur_penjualan_per_item", {}, "mu"), {},
                              {.order = "KETERANGAN", .columns = groupedRecapReportColumns(true, true)}, false, "MU")),
        page(perGroupRecapPage("Rekap Per &Salesman", "vretur_penjualan_per_sales", "nama_karyawan2", "NAMA_SLSMAN",
                               "SLSMAN", false, "MU")),
        page(perGroupRecapPage("Rekap Per Outlet", "vretur_penjualan_per_outlet", "nama_outlet2", "NAMA_OUTLET",
                               "COSTUMER/ OUTLET", true, "MU")),
        page(perGroupRecapPage("Rekap Per &Cluster", "vretur_penjualan_per_cluster", "slsman", "NAMA CLUSTER",
                               "NAMA CLUSTER", true, "MU")),
        {.list = {.caption = "Rekap Harian Retur Per Sales",
                  .sql = "select * from vresume_harian_sales_retur",
                  .fields = {},
                  .selected = {"TGL\t11\tTGL\tF", "NIK\t8\tNo. ID\tF\tSLSMAN", "NAMA_KARYAWAN\t16\tInisial\tF\tSLSMAN",
                               "MU\t4\tMU\tF", "NFAKTUR\t6\tNFAKTUR\tF", "TOT_GROSS\t12\tTOT_GROSS\tF",
                               "DISC_TPR_RP\t10\tTPR\tF\tTOTAL DISCOUNT", "DISC_REG_RP\t10\tREG\tF\tTOTAL DISCOUNT",
                               "DPP\t12\tDPP\tF", "PPN10\t10\tPPN 10%\tF", "NILAI_FAKTUR\t12\tNILAI_FAKTUR\tF"},
                  .currencyField = "MU"},
         .titleFocus = false,
         .keywordSearch = false,
         .recap = {.formats = true,
                   .footer = app::sumFooter(
                       {"NFAKTUR", "TOT_GROSS", "DISC_TPR_RP", "DISC_REG_RP", "DPP", "PPN10", "NILAI_FAKTUR"})}},
    };
}

// The columns offered when a salesman is looked up. NIK is the field searched and stored in the
// header; which of the others are copied along is decided by SlsmanCopies, not by this list.
const QStringList SlsmanColumns = {"NIK\t8\tNIK\tF", "NAMA_KARYAWAN\t24\tNAMA_KARYAWAN\tF", "ID_SLSMAN\t8\tNO. ID\tF",
                                   "SLSMAN\t20\tCLUSTER/ SLSMAN\tF", "KD_DIV\t4\tKD_DIV\tF"};
const QStringList OutletColumns = {"ID_OUTLET\t6\tID_OUTLET\tF", "NAMA_OUTLET\t30\tNAMA_OUTLET\tF",
                                   "SLSMAN\t20\tSLSMAN\tF",        "AREA\t20\tAREA\tF",
                                   "CHANNEL\t6\tCHANNEL\tF",       "KATEGORI\t12\tKATEGORI\tF",
                                   "RUTE_SLSMAN\t8\tRUTE\tF"};
// Copied from the salesman list when the salesman changes; cleared when none is found.
const char *const SlsmanCopies[] = {"NAMA_KARYAWAN", "SLSMAN", "ID_SLSMAN", "KD_DIV"};
// The outlet's numbers, set to 0 when no outlet is found.
const QStringList OutletNumbers = {"KREDIT_LIMIT", "MAX_FAKTUR", "TOP"};

// The constant is there for its initialiser, which registers the form under its class name;
// nothing else in this code reads it.
const app::FormRegistration registration = app::registerForm<TReturPenjualanFrm>("TReturPenjualanFrm");

} // namespace

// The order matters in places: the serials helper must exist before buildHeader, which places its
// check box, and the slip must exist before its report is handed over as the entry slip. The
// queries are only prepared here; their parameters are filled in by the beforeOpen handlers each
// time they open.
TReturPenjualanFrm::TReturPenjualanFrm(QWidget *owner)
    : TTransaksiFrm("ReturPenjualanFrm", returDecl(), pages(), owner) {
    app::TDMFrm &dm = *app::DMFrm;
    serials = new SalesSerials(*this);
    // The helper gets the function itself, not a finished list, so the grid's columns can be
    // worked out for either state of the "No. Seri" tick.
    serials->serialGrid = lineGrid;
    stock = addLineTab(new app::StockInfoTab(
        *this, {.caption = "Info Stok Sales",
                .byRatios = true,
                .emptyStaysEmpty = true,
                .selected = QStringList{"ID_PRINSIPAL\t5\tPRIN~SIPAL\tF", "NAMA_ITEM\t36\tNAMA_ITEM\tF",
                                        "KD_ITEM\t7\tKODE\tF", "KD_KEL\t6\tKD_KEL\tF", "BRAND\t18\tBRAND\tF",
                                        "KELOMPOK\t27\tKELOMPOK\tF", "BKP\t3\tBKP\tF"} +
                            levelColumns("SATUAN", {"SAT_A", "SAT_T", "SAT_D"}, 5) +
                            levelColumns("RASIO", {"RA", "RT", "RD"}, 4) +
                            levelColumns("JUMLAH", {"QTY_A", "QTY_T", "QTY_D"})}));
    // The journal tab follows the header query and finds the document by the declared key field,
    // NO_REG_OS.
    journal = addLineTab(new app::JournalTab(*this, *qBMaster, decl().keyField, SalesMoney));

    qSlsman = new db::Query(&dm.OS, this);
    qSlsman->setObjectName("qSlsman");
    qSlsman->setSql("select * from vdaftar_slsman\nwhere kd_depo=:pkd_depo\norder by nik");
    // The default depot's salesmen, whatever depot the header names.
    qSlsman->beforeOpen.add([](db::Query &q) {
        q.setParam("pkd_depo", app::DMFrm->qDepoDefault.value("KD_DEPO"), db::ParamType::Text);
    });
    qOutlet = new db::Query(&dm.OS, this);
    qOutlet->setObjectName("qOutlet");
    qOutlet->setSql("select * from vdaftar_outlet_look\nwhere kd_depo=:pkd_depo");
    qOutlet->beforeOpen.add([this](db::Query &q) {
        // Falls back to the default depot in three cases: the header query is closed, it stands on
        // no row, or its depot is blank. The open and row tests come first so that the field is
        // read only from an existing row.
        const QString depot = qBMaster->isOpen() && qBMaster->currentRow() >= 0 ? qBMaster->text("KD_DEPO") : QString();
        q.setParam("pkd_depo", depot.isEmpty() ? app::DMFrm->qDepoDefault.value("KD_DEPO") : QVariant(depot),
                   db::ParamType::Text);
    });

    // The status choice takes effect at the next opening of the list, and its footer counts the same rows.
    for (db::Query *q : {static_cast<db::Query *>(page(0).qB), page(0).qBX})
        q->beforeOpen.add([this](db::Query &query) {
            // The choice is read when the query opens, not when this handler is added, so the
            // handler can be set up before the buttons exist. They must exist by the first
            // opening.
            query.setParam("psts_merujuk", statusFilter(), db::ParamType::Text);
        });
    rgStatus = new QWidget(pTop1);
    rgStatus->setObjectName("rgStatus");
    rgStatusButtons = new QButtonGroup(rgStatus);
    auto *status = new QHBoxLayout(rgStatus);
    status->setContentsMargins(4, 0, 4, 0);
    status->addWidget(new QLabel("Status", rgStatus));
    for (const char *item : {"1. Merujuk Faktur", "2. Tidak Merujuk Faktur", "3. All"}) {
        auto *b = new QRadioButton(item, rgStatus);
        // The id is the number of buttons already in the group, so the three get 0, 1 and 2 in the
        // order of the captions. statusFilter decides by these ids, so reordering the captions
        // means changing it too.
        rgStatusButtons->addButton(b, rgStatusButtons->buttons().size());
        status->addWidget(b);
    }
    // Button 2 is "3. All", so the list starts out unfiltered.
    rgStatusButtons->button(2)->setChecked(true);
    auto *top = new QHBoxLayout(pTop1);
    top->setContentsMargins(0, 0, 0, 0);
    top->addStretch();
    top->addWidget(rgStatus);

    // Field names are compared without regard to case. The two handlers write further header
    // fields, and those writes match neither name here unless a shortened code is being completed.
    qBMaster->fieldChanged.add([this](db::Dataset &, const QString &field) {
        if (field.compare("NIK", Qt::CaseInsensitive) == 0) qBMasterNIKChange();
        else if (field.compare("ID_OUTLET", Qt::CaseInsensitive) == 0) qBMasterID_OUTLETChange();
    });
    // Any of the three quantity levels clears the discount amounts of the line. Changes to other
    // line fields, such as prices or percentages, do not pass this test.
    qBDetail->fieldChanged.add([this](db::Dataset &, const QString &field) {
        if (QStringList{"QTY_A", "QTY_T", "QTY_D"}.contains(field, Qt::CaseInsensitive)) qBDetailQTY_AChange();
    });
    // No printed number, no cancel and no copy count on a return: its key is its number.
    for (QWidget *w : std::initializer_list<QWidget *>{Label37, DBText25, Label25, DBText15})
        w->hide();
    buildHeader();
    buildTotals();

    // The slip reads the same two queries as the entry page, so it prints the document that is
    // open there. The form is passed as its parent.
    slip = new TReturPenjualanSlip(qBMaster, qBDetail, this);
    setEntrySlip(slip->qrBukti);
}

TReturPenjualanFrm::~TReturPenjualanFrm() = default;

// Turns the choice into a pattern for the LIKE in the first page's query: 1 for returns that refer
// to an invoice, 0 for those that do not, and % for any value. The default branch also covers the
// case of no button being checked, where checkedId gives -1.
QString TReturPenjualanFrm::statusFilter() const {
    switch (rgStatusButtons->checkedId()) {
    case 0: return "1";
    case 1: return "0";
    default: return "%";
    }
}

// Fills the header panel with three blocks side by side: the return's own fields, the outlet, and
// the credit limits. The helpers at the top create bound controls, so the rest is mostly a matter
// of placing them.
void TReturPenjualanFrm::buildHeader() {
    app::TDMFrm &dm = *app::DMFrm;
    // The cast is unchecked: the template must already have given pMaster a grid layout, and this
    // fails if it ever uses another kind.
    auto *grid = static_cast<QGridLayout *>(pMaster->layout());
    auto text = [this](const char *name, const QString &field) {
        auto *l = new ui::DBLabel(pMaster);
        l->setObjectName(name);
        l->setDataSource(qBMaster, field);
        return l;
    };
    // Makes a lookup whose field has the same name in the list and in the header. Its Refresh
    // button reads the list again while the dialog is open. The list is captured as a pointer, so
    // the query has to live as long as the edit.
    auto lookup = [this](const char *name, const QString &field, db::Query *list, const QStringList &columns) {
        auto *edit = new ui::DBLookupEdit(pMaster);
        edit->setObjectName(name);
        edit->setLookupSource(list, columns, field);
        edit->setDataSource(qBMaster, field);
        edit->dialog()->addUserButton("&Refresh");
        connect(edit->dialog(), &ui::LookupDialog::userButtonClicked, this,
                [this, list](const QString &) { app::reopenQuery(*list, this); });
        return edit;
    };
    // Puts a caption in one cell and the control in the next. With a second widget given, the two
    // share that cell, and the second one takes the spare width.
    auto row = [](QGridLayout *g, int r, int c, const QString &caption, QWidget *control, QWidget *beside = nullptr) {
        g->addWidget(new QLabel(caption, control->parentWidget()), r, c);
        if (!beside) {
            g->addWidget(control, r, c + 1);
            return;
        }
        auto *both = new QHBoxLayout;
        both->addWidget(control);
        both->addWidget(beside, 1);
        g->addLayout(both, r, c + 1);
    };

    dbeReff = new ui::DBEdit(pMaster);
    dbeReff->setObjectName("dbeReff");
    dbeReff->setDataSource(qBMaster, "NO_REFF");
    wwDBComboBox1 = new ui::DBComboBox(pMaster);
    wwDBComboBox1->setObjectName("wwDBComboBox1");
    wwDBComboBox1->setEditable(true);
    // The first entry is the text that newHeaderDefaults writes into a new header, so the two have
    // to be changed together. The box is editable, so the field may also hold a text outside this
    // list.
    wwDBComboBox1->setMapItems({"RETUR JUAL", "RETUR KIRIM", "RETUR LAIN"});
    wwDBComboBox1->setDataSource(qBMaster, "JNS_RETUR");
    lcdSlsman = lookup("lcdSlsman", "NIK", qSlsman, SlsmanColumns);
    // Replaces what happens on entering the field: the list is read again first, and the result of
    // that reading is handed back to the edit.
    lcdSlsman->onEnter = [this] { return lcdSlsmanEnter(); };
    lcLokasi = new ui::DBLookupCombo(pMaster);
    lcLokasi->setObjectName("lcLokasi");
    lcLokasi->setLookupSource(&dm.qLokasi, "KD_LOKASI", "KD_LOKASI", {"KD_LOKASI", "NAMA_LOKASI"});
    lcLokasi->setDataSource(qBMaster, "KD_LOKASI");

    auto *right = new QGridLayout;
    row(right, 0, 0, "No. Reff", dbeReff);
    row(right, 1, 0, "Jenis Retur", wwDBComboBox1);
    row(right, 2, 0, "<<Salesman", lcdSlsman, text("DBText1", "NAMA_KARYAWAN"));
    row(right, 3, 0, "Cluster", text("DBText18", "SLSMAN"));
    row(right, 4, 0, "Call Plann", text("DBText21", "RUTE_SLSMAN"));
    row(right, 5, 0, "Depo", text("DBText6", "NAMA_DEPO"));
    row(right, 6, 0, "Lokasi", lcLokasi, text("DBText7", "NAMA_LOKASI"));
    serials->cbNoSeri->setText("No. Seri");
    // Stays disabled until the entry page is first shown; tsInputShow enables it.
    serials->cbNoSeri->setEnabled(false);
    serials->cbNoSeri->show();
    // Beside the division, so that the lines keep a screen's height for themselves.
    row(right, 7, 0, "Divisi", text("DBText8", "KD_DIV"), serials->cbNoSeri);
    right->setVerticalSpacing(2);

    lcdOutlet = lookup("lcdOutlet", "ID_OUTLET", qOutlet, OutletColumns);
    lcdOutlet->onEnter = [this] { return lcdOutletEnter(); };
    gbOutlet = new QGroupBox("Outlet/ Toko", pMaster);
    gbOutlet->setObjectName("gbOutlet");
    auto *outlet = new QGridLayout(gbOutlet);
    // The name beside the code, so that the lines keep a screen's height for themselves.
    outlet->setVerticalSpacing(2);
    outlet->addWidget(lcdOutlet, 0, 0);
    outlet->addWidget(entryEdit("dbeNAMA_OUTLET", "NAMA_OUTLET"), 0, 1, 1, 3);
    // The loop fills rows 1 to 3 and leaves r at 4, the row where the channel and category then
    // go.
    int r = 1;
    for (const char *field : {"ALAMAT", "KOTA", "TELEPON"})
        outlet->addWidget(entryEdit(QStringLiteral("dbe%1").arg(field), field), r++, 0, 1, 4);
    // A category ("BUYER EKSPOR") is a longer word than a channel: its box takes the width left.
    auto *kinds = new QHBoxLayout;
    kinds->addWidget(new QLabel("Channel", gbOutlet));
    kinds->addWidget(entryEdit("dbeCHANNEL", "CHANNEL"));
    kinds->addWidget(new QLabel("Kategori", gbOutlet));
    kinds->addWidget(entryEdit("dbeKATEGORI", "KATEGORI"), 1);
    outlet->addLayout(kinds, r, 0, 1, 4);

    gbLimit = new QGroupBox(pMaster);
    gbLimit->setObjectName("gbLimit");
    auto *limit = new QGridLayout(gbLimit);
    limit->addWidget(new QLabel("Piutang/ Kredit", gbLimit), 0, 1);
    limit->addWidget(new QLabel("Jml. Faktur", gbLimit), 0, 2);
    const std::tuple<const char *, const char *, const char *> limits[] = {
        {"Limit", "KREDIT_LIMIT", "MAX_FAKTUR"}, {"Outstanding", "OSTD_KREDIT", "OSTD_FAKTUR"}};
    // Counts the rows again for this box: the captions take row 0, the two limit lines rows 1 and
    // 2, and TOP ends up in row 3.
    r = 1;
    for (const auto &[caption, amount, count] : limits) {
        limit->addWidget(new QLabel(caption, gbLimit), r, 0);
        for (const char *field : {amount, count}) {
            // The temporary name lives until this statement ends, which is long enough because
            // text turns it into a QString at once. The label is created on pMaster, so it is
            // moved into the group box right after.
            ui::DBLabel *l = text(QStringLiteral("DBText%1").arg(field).toLatin1().constData(), field);
            l->setParent(gbLimit);
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // This compares pointers, not texts. It works because the inner loop runs over the
            // very same two pointers, so the amount goes to column 1 and the count to column 2.
            limit->addWidget(l, r, field == amount ? 1 : 2);
        }
        ++r;
    }
    limit->addWidget(new QLabel("TOP", gbLimit), r, 0);
    limit->addWidget(entryEdit("dbeTOP", "TOP"), r, 1);
    limit->addWidget(new QLabel("Hari", gbLimit), r, 2);

    auto *boxes = new QHBoxLayout;
    boxes->addLayout(right, 1);
    boxes->addWidget(gbOutlet, 1);
    boxes->addWidget(gbLimit);
    // rowCount gives the first row below what the template has already placed, so the blocks go
    // under its controls and span four columns.
    grid->addLayout(boxes, grid->rowCount(), 0, 1, 4);
}

// Builds the panel with the internal note at the left and thirteen amounts beside it. Which
// amounts can be typed is settled twice: by colour on the edits here, and by the read-only flag on
// the fields when the header query opens.
void TReturPenjualanFrm::buildTotals() {
    pMaster2 = new QFrame(entryPanel);
    pMaster2->setObjectName("pMaster2");
    auto *grid = new QGridLayout(pMaster2);
    DBMemo2 = new ui::DBMemo(pMaster2);
    DBMemo2->setObjectName("DBMemo2");
    DBMemo2->setDataSource(qBMaster, "CATATAN");
    DBMemo2->setFixedHeight(44);
    grid->addWidget(new QLabel(" Catatan Internal", pMaster2), 0, 0);
    grid->addWidget(DBMemo2, 1, 0, 4, 1);
    // The position in this table counts: the loop below picks the typed amounts by index, and the
    // index also gives the edit's name and place.
    const std::pair<const char *, const char *> totals[] = {
        {"Sub Total", "SUB_TOTAL"},   {"Disc. TPR", "DISC_TPR_RP"},   {"Disc. Reg", "DISC_REG_RP"},
        {"Disc. Lain", "DISC_X_RP"},  {"Sub Total", "SUB_TOTAL2"},    {"... Non BKP", "SUB_TOTAL_NON_PPN"},
        {"... BKP", "SUB_TOTAL_BER_PPN"}, {"Disc. Value", "DISC_VAL_RP"}, {"Disc. Cash", "DISC_CASH_RP"},
        {"PPN 10%", "PPN10"},         {"Total", "NILAI_FAKTUR"},      {"CN/ DN", "BAYAR"},
        {"Tagihan", "NILAI_TAGIHAN"}};
    // Only the value and cash discounts and the credit or debit note are typed; the server keeps the rest.
    QStringList kept;
    // The bound has to match both the table above and the size of dbe.
    for (int i = 0; i < 13; ++i) {
        auto *edit = new ui::DBEdit(pMaster2);
        edit->setObjectName(QStringLiteral("dbe%1").arg(i + 1));
        edit->setDataSource(qBMaster, totals[i].second);
        edit->setAlignment(Qt::AlignRight);
        // Indices 7, 8 and 11 are DISC_VAL_RP, DISC_CASH_RP and BAYAR. An entry inserted before
        // them would shift the choice to other amounts.
        const bool typed = i == 7 || i == 8 || i == 11;
        if (!typed) {
            kept << totals[i].second;
            QPalette grey = edit->palette();
            grey.setColor(QPalette::Base, QColor(192, 192, 192));
            edit->setPalette(grey);
        }
        dbe[size_t(i)] = edit;
        // Five amounts to a column, each taking a caption and an edit, with column 0 left to the
        // note. Index 7 lands in row 2, caption in column 3 and edit in column 4; index 12 lands
        // in row 2, columns 5 and 6.
        grid->addWidget(new QLabel(totals[i].first, pMaster2), i % 5, 1 + 2 * (i / 5));
        grid->addWidget(edit, i % 5, 2 + 2 * (i / 5));
    }
    entryLayout->addWidget(pMaster2, 2, 0);
    // Before the header's controls show the new row, so that they show it in these formats.
    connect(qBMaster, &db::Query::opened, this, [q = qBMaster, kept] {
        for (int i = 0; i < q->fieldCount(); ++i) {
            db::Field &f = q->field(i);
            // Number fields whose names begin with NO_, such as NO_REG_OS, are identifiers; the
            // money format would put separators into them.
            if (f.type != db::FieldType::Number || f.name.startsWith("NO_", Qt::CaseInsensitive)) continue;
            f.displayFormat = SalesMoney;
            // The flag is written both ways: a number field outside the kept list is made writable
            // at each opening, whatever it was before. The match ignores case.
            f.readOnly = kept.contains(f.name, Qt::CaseInsensitive);
        }
    });
}

// The serial tick is enabled before the template's own handling, so the template finds it already
// usable.
void TReturPenjualanFrm::tsInputShow() {
    serials->cbNoSeri->setEnabled(true);
    TTransaksiFrm::tsInputShow();
}

// A new return starts as an ordinary sales return; the user can change the type in the header.
void TReturPenjualanFrm::newHeaderDefaults() {
    qBMaster->setValue("JNS_RETUR", "RETUR JUAL");
}

void TReturPenjualanFrm::headerSaveRules() {
    salesDueAmount(*qBMaster);
}

// The template's own work after saving comes first. The lines are then brought in line with the
// header's discounts, which is why saving the header also needs the line query.
void TReturPenjualanFrm::qBMasterAfterPost() {
    TTransaksiFrm::qBMasterAfterPost();
    salesLinesAfterDiscounts(*qBMaster, *qBDetail);
}

// Watches for the focus entering the line grid itself. The event is always passed on to the
// template, so unlocking the columns does not swallow it.
bool TReturPenjualanFrm::eventFilter(QObject *watched, QEvent *e) {
    if (watched == dbGridD && e->type() == QEvent::FocusIn) dbGridDEnter();
    return TTransaksiFrm::eventFilter(watched, e);
}

// The layout strings declare these columns read-only, so a grid laid out anew from them is locked
// until the focus enters it again. Running this repeatedly changes nothing further.
void TReturPenjualanFrm::dbGridDEnter() {
    for (const QString &field : Discounts)
        dbGridD->setColumnReadOnly(field, false);
}

// Looks up the header's code in the given list and, on success, leaves the list on the found row,
// from which the callers then copy. The list is opened only if it is closed and there is a code to
// find. A database error is shown and counts as not found, so the callers clear their fields in
// that case too. The code is written back only when it differs, which also ends the chain if that
// write reports a change of the same field.
bool TReturPenjualanFrm::findCode(db::Query &list, const QString &field) {
    const QString code = qBMaster->text(field);
    try {
        if (!code.isEmpty() && !list.isOpen()) list.open();
        if (!locateCode(list, field, code)) return false;
    } catch (const db::DbError &e) {
        ui::Dialogs::error(e.message(), this);
        return false;
    }
    // A code typed as the start of one becomes the full code.
    if (list.text(field) != code) qBMaster->setValue(field, list.value(field));
    return true;
}

// Reads the list again at each entry, so salesmen added since the last time are offered. The
// result tells the edit whether the reading worked.
bool TReturPenjualanFrm::lcdSlsmanEnter() {
    return app::reopenQuery(*qSlsman, this);
}

// Reading the list again here also picks up the depot now in the header, because the depot is set
// as the query opens.
bool TReturPenjualanFrm::lcdOutletEnter() {
    return app::reopenQuery(*qOutlet, this);
}

// findCode has to run first, since it puts qSlsman on the row the copies are taken from. If
// nothing is found, the four fields are set to null so that no name or cluster of the previous
// salesman remains beside the new code.
void TReturPenjualanFrm::qBMasterNIKChange() {
    const bool found = findCode(*qSlsman, "NIK");
    for (const char *field : SlsmanCopies)
        qBMaster->setValue(field, found ? qSlsman->value(field) : QVariant());
}

// Copies the outlet's data into the header, or clears it when the code is not found. In both cases
// the item list is closed at the end, because it was read for the earlier price type; lcdItemEnter
// or qBDetailKD_ITEMChange opens it again with the one now in the header.
void TReturPenjualanFrm::qBMasterID_OUTLETChange() {
    const bool found = findCode(*qOutlet, "ID_OUTLET");
    // Pairs of header field and list field, whose names may differ. For an outlet not found, a
    // field named in OutletNumbers becomes 0, TIPE_HARGA is left alone and the others become null.
    for (const auto &[header, list] : SalesOutletCopies) {
        if (found)
            qBMaster->setValue(header, qOutlet->value(list));
        else if (header != "TIPE_HARGA") // an outlet not found keeps the price type of the lines
            qBMaster->setValue(header, OutletNumbers.contains(header) ? QVariant::fromValue(db::Decimal(0)) : QVariant());
    }
    // Another outlet may price the items otherwise.
    qItem->close();
}

// Unlike the salesman and outlet lists, this one is kept while open. It needs reading again only
// after a change of outlet, which closes it.
void TReturPenjualanFrm::lcdItemEnter() {
    if (!qItem->isOpen()) app::reopenQuery(*qItem, this);
}

// Copies the item on which qItem now stands into the current line, so the caller must have placed
// the list first. The volume is passed in because the two callers take it from different sources.
// Quantities and discounts are not touched.
void TReturPenjualanFrm::copyItem(const QVariant &m3) {
    const db::Query &i = *qItem;
    qBDetail->setValue("ID_PRINSIPAL", i.value("ID_PRINSIPAL"));
    qBDetail->setValue("KETERANGAN", i.value("NAMA_ITEM"));
    for (const char *f : {"SAT_A", "SAT_T", "SAT_D", "RA", "RT", "RD"})
        qBDetail->setValue(f, i.value(f));
    // The names differ between the two sides: the line's RA2, RT2 and RD2 come from the item's
    // RJA, RJT and RJD, while RA, RT and RD above are copied under their own names.
    for (const auto &[line, item] : {std::pair{"RA2", "RJA"}, {"RT2", "RJT"}, {"RD2", "RJD"}})
        qBDetail->setValue(line, i.value(item));
    for (const char *f : {"BKP", "PPN", "KG_A", "KG_T", "KG_D"})
        qBDetail->setValue(f, i.value(f));
    qBDetail->setValue("M3", m3);
    // The line's prices are the item's current selling prices. The purchase prices are stored
    // beside them under their own names.
    for (const auto &[line, item] : {std::pair{"HRG_A", "HRG_JUAL_A"}, {"HRG_T", "HRG_JUAL_T"}, {"HRG_D", "HRG_JUAL_D"}})
        qBDetail->setValue(line, i.value(item));
    for (const char *f : {"HRG_BELI_A", "HRG_BELI_T", "HRG_BELI_D"})
        qBDetail->setValue(f, i.value(f));
}

// Handles a typed item code. The list is opened if needed, because the code can be typed without
// ever entering the lookup. If the code is not found or the database fails, the method returns
// before copyItem, and the line keeps the data it had; the header lookups clear their fields
// instead.
void TReturPenjualanFrm::qBDetailKD_ITEMChange() {
    const QString code = qBDetail->text("KD_ITEM");
    try {
        if (!code.isEmpty() && !qItem->isOpen()) qItem->open();
        if (!locateCode(*qItem, "KD_ITEM", code)) return;
    } catch (const db::DbError &e) {
        ui::Dialogs::error(e.message(), this);
        return;
    }
    // A code typed as the start of one becomes the full code.
    if (qItem->text("KD_ITEM") != code) qBDetail->setValue("KD_ITEM", qItem->value("KD_ITEM"));
    // Reads a number from the found item; a value that cannot be read as a Decimal comes out as a
    // default Decimal.
    const auto v = [this](const char *f) { return qItem->value(f).value<db::Decimal>(); };
    // The volume is worked out from the three measures, so 2, 3 and 4 give 24, and a measure of
    // zero makes the volume zero.
    copyItem(QVariant::fromValue(v("L") * v("P") * v("T")));
}

// For an item picked in the lookup: qItem's current row is used without a search, and the volume
// is its M3 column, not the product of the measures.
void TReturPenjualanFrm::lcdItemCloseUp() {
    copyItem(qItem->value("M3"));
}

void TReturPenjualanFrm::qBDetailCalcFields(db::Query::CalcRow &row) {
    salesLineLabels(row);
}

// Runs for a change of any of the three quantities. The amounts in rupiah belong to the old
// quantity, so they are set to 0, while the percentages stay: with 10% on the line and the
// quantity going from 10 to 6, the 10% remains and its amount is cleared.
void TReturPenjualanFrm::qBDetailQTY_AChange() {
    // The server works the amounts out again from the percentages for the new quantity.
    for (const char *field : {"DISC_TPR_RP", "DISC_REG_RP", "DISC_X_RP", "DISC_VAL_RP"})
        qBDetail->setValue(field, QVariant::fromValue(db::Decimal(0)));
}

} // namespace kalvora::sales
