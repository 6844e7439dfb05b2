/*
 * Runs the delivery note written against a sales contract. The contract picked fills the header
 * with its customer, currency, rate and terms, and its reference decides which items the lines may
 * take. Two declarations describe the tables, grids and list pages to the base form; the
 * constructor then adds the lookups, tabs, bonus lines and print buttons. The item list qItem is
 * shared state: a change of customer closes it, and both item handlers copy from the row it stands
 * on. Replacing the contract of a note that has lines deletes them through a stored procedure once
 * the user agrees.
 */
#include "sales/OrderSalesFrm.h"

#include "app/DMFrm.h"
#include "app/FormRegistry.h"
#include "app/templates/HeaderPanel.h"
#include "app/templates/JournalTab.h"
#include "app/templates/Lookups.h"
#include "app/templates/StockInfoTab.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Lookup.h"
#include "sales/OrderSalesHadiahFrm.h"
#include "sales/OrderSalesSlip.h"
#include "sales/SalesLines.h"
#include "sales/SalesRecaps.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>

namespace kalvora::sales {

using app::BrowseList;
using app::TransaksiPage;

namespace {

// Extends the shared sales line fields with the production code, currency and rate that a
// contract's item brings. The rate is typed as a number here, while the other two carry a width.
std::vector<db::Field> lineFields() {
    std::vector<db::Field> fields = salesLineFields();
    db::Field kurs = db::Field::data("KURS");
    kurs.type = db::FieldType::Number;
    for (const db::Field &f : {db::Field::data("KD_PRODUKSI", 128), db::Field::data("MU", 3), kurs})
        fields.push_back(f);
    // This assigns the flag on every field, so it also clears a required mark that salesLineFields
    // may have set. After it exactly the five names listed are required, as far as they are
    // present; a new mandatory field has to be added to this list.
    for (db::Field &f : fields)
        f.required = QStringList{"COLOR", "MU", "KURS", "RA2", "RT2"}.contains(f.name);
    return fields;
}

// Tells the base form how a delivery note is stored and edited. The items on offer hang on the
// contract: pkd_parent is filled from the header's NO_REFF, so without a contract reference there
// is nothing to match. The union sits inside an outer select so that a condition added to it
// filters both views, and UNION drops rows that are identical in the two. The subtotal under the
// lines is net plus tax: dpp of 1,000 and 500 with ppn10 of 100 and 50 gives 1,650.
app::TransaksiDecl suratJalan() {
    return {
        .entryCaption = "&Surat Jalan",
        .headerTable = "order_sales",
        .keyField = "NO_REG_OS",
        .keySequence = "seq_penjualan",
        .keyKind = "2100",
        .lineTable = "order_sales_d",
        .lineKeyField = "NO_REG_D",
        .lineSequence = "no_reg_d",
        .docCode = "180",
        .lineFields = lineFields(),
        .lineSelected = {"KD_ITEM\t6\tKODE\tF", "NO_SERIAL\t17\tSTYLE\tT", "KETERANGAN\t41\tDESCRIPTION\tT",
                         "COLOR\t15\tCOLOR\tF", "KD_PRODUKSI\t12\tKD PROD\tF", "QTY_D_INFO\t10\tSTOK\tT",
                         "QTY_D_ORDER\t10\tSISA~ORDER\tT", "QTY_D_ORDER_ORG\t6\tQTY/PCS\tF"},
        .lineCopies = SalesLineCopies,
        .lineFlags = SalesLineFlags,
        .lineFromHeader = {{"TIPE_HARGA", "TIPE_HARGA"}, {"ID_PRINSIPAL", "ID_OUTLET"}},
        .lineControlType = SalesLineControls,
        .lineSumsSql = salesLineSumsSql("order_sales_d a", "sum(a.dpp)+sum(a.ppn10) as label_sub_total"),
        .lineFooter = SalesLineFooter,
        // The contract's finished goods: its own style lines and the items made for it.
        .itemSql = "select * from (\nselect * from VDAFTAR_ITEM_BJ_40000000\nUNION\n"
                   "select * from VDAFTAR_ITEM_BJ) q",
        .itemScope = "kd_parent=:pkd_parent",
        .itemScopeParams = {{"pkd_parent", "NO_REFF"}},
        .itemKeywordColumns = {"kd_item", "nama_item", "nama_prinsipal", "brand", "kelompok"},
        .itemColumns = {"KD_ITEM\t8\tKODE\tF", "STYLE\t12\tSTYLE\tF", "NAMA_ITEM\t30\tDESCRIPTION\tF",
                        "COLOR\t12\tCOLOR\tF", "KD_PRODUKSI\t12\tKD PROD\tF", "SAT_D\t6\tSATUAN\tF",
                        "QTY_ORDER\t8\tORDER\tF", "KG_D\t8\tSTOK\tF", "HRG_JUAL_D\t10\tHARGA\tF",
                        "PPN\t3\tPPN\tF", "MU\t3\tMU\tF", "KURS\t8\tKURS\tF"},
    };
}

// Each entry is split by tabs into field, width, title and a flag. Both customer lookups show
// these columns, because the ship-to declaration is a copy of the billing one.
const QStringList OutletColumns = {"ID_OUTLET\t6\tID CUSTOMER\tF", "NAMA_OUTLET\t30\tNAMA CUSTOMER\tF",
                                   "SLSMAN\t20\tSLSMAN\tF",          "AREA\t30\tAREA\tF",
                                   "CHANNEL\t6\tCHANNEL\tF",         "KATEGORI\t12\tKATEGORI\tF",
                                   "RUTE_SLSMAN\t8\tRUTE\tF"};
// NO_REG_OS is the contract's own number, shown as NO_KONTRAK, and NO_REFF its reference. The
// lookup searches by the first and displays the second. Currency, rate, tax and kind are listed
// too, and they are among the values that lcdKontrakCloseUp copies into the header.
const QStringList KontrakColumns = {"NO_REG_OS\t10\tNO_KONTRAK\tF", "NO_REFF\t30\tNO REFF\tF",
                                    "ID_OUTLET\t6\tNO ID\tF",        "NAMA_OUTLET\t20\tCUSTOMER\tF",
                                    "TGL\t12\tTGL\tF",              "JENIS\t12\tJENIS\tF",
                                    "JNS_PPN\t3\tJNS_PPN\tF",        "MU\t3\tMU\tF",
                                    "KURS\t10\tKURS\tF"};

// Ship-to fields copied from the customer list: (header field, list field).
const std::vector<std::pair<QString, QString>> ShipTo = {
    {"NAMA_OUTLET2", "NAMA_OUTLET"}, {"ALAMAT2", "ALAMAT_LINE1"}, {"KOTA2", "ALAMAT_LINE2"},
    {"TELEPON2", "ALAMAT_LINE3"}};

// The item copied into a line, in order: (line field, item field); "0" copies zero and "P*L*T" the
// item's volume. A typed code starts with the whole stock as its quantity, a picked item with 0.
std::vector<std::pair<QString, QString>> itemCopy(bool pickedInLookup) {
    // KD_ITEM is not in the list, so copying an item never writes the code again and
    // qBDetailKD_ITEMChange cannot set itself off through these writes.
    std::vector<std::pair<QString, QString>> c = {{"ID_PRINSIPAL", "ID_PRINSIPAL"}, {"KETERANGAN", "NAMA_ITEM"}};
    // The style is taken over only from a picked item; a typed code leaves NO_SERIAL as it stands.
    if (pickedInLookup) c.push_back({"NO_SERIAL", "STYLE"});
    for (const char *f : {"SAT_A", "SAT_T", "SAT_D", "RA", "RT", "RD"}) c.push_back({f, f});
    // The line's second set of ratios comes from the item's RJA, RJT and RJD, not from RA, RT and
    // RD, which are copied just above under their own names. RA2 and RT2 are required in
    // lineFields, so an item without them leaves a line that cannot be saved as it is.
    c.insert(c.end(), {{"RA2", "RJA"}, {"RT2", "RJT"}, {"RD2", "RJD"}});
    for (const char *f : {"BKP", "KG_A", "KG_T", "KG_D"}) c.push_back({f, f});
    // A picked item brings its stored M3, a typed one has it worked out from its three measures: P
    // 2, L 3 and T 4 give 24. The text "P*L*T" is a marker that qBDetailKD_ITEMChange tests for,
    // not a field name, so the two places must change together.
    c.push_back({"M3", pickedInLookup ? "M3" : "P*L*T"});
    // The line's prices are the item's selling prices; the purchase prices that follow keep their
    // names and travel along with the line.
    c.insert(c.end(), {{"HRG_A", "HRG_JUAL_A"}, {"HRG_T", "HRG_JUAL_T"}, {"HRG_D", "HRG_JUAL_D"}});
    for (const char *f : {"HRG_BELI_A", "HRG_BELI_T", "HRG_BELI_D", "PPN"}) c.push_back({f, f});
    // Three quantities start here: the one to deliver, the one ordered and the stock shown for
    // information. With KG_D 40 and QTY_ORDER 100, a typed code gives 40, 100 and 40, while a
    // picked item gives 0, 100 and 40, so that the user enters the quantity.
    c.insert(c.end(), {{"QTY_D_ORDER_ORG", pickedInLookup ? "0" : "KG_D"},
                       {"QTY_D_ORDER", "QTY_ORDER"},
                       {"QTY_D_INFO", "KG_D"}});
    // These four are copied under their own names, and three of them, COLOR, MU and KURS, are
    // required on a line. After a typed code they keep whatever the line already holds.
    if (pickedInLookup)
        for (const char *f : {"COLOR", "MU", "KURS", "KD_PRODUKSI"}) c.push_back({f, f});
    return c;
}

// The list page; the line-list and recap pages stay hidden in the delivery note.
std::vector<TransaksiPage> pages() {
    using app::levelColumns;
    using app::moneyColumn;
    using app::ReportColumn;
    // The date column of the daily recap's report, kept apart because it needs its own format.
    const ReportColumn tanggal{.title = "TANGGAL", .field = "TGL", .width = 58, .format = "dd mmm yyyy"};
    // Takes a finished page by value, marks it and gives it back. The recap helpers return
    // complete pages, so their flag cannot be set in the initialiser as it is for the pages
    // written out below.
    auto hidden = [](TransaksiPage p) {
        p.hidden = true;
        return p;
    };
    // Only the first page is visible; the other seven are declared in full but hidden. Amounts can
    // be in different currencies, so the pages name MU as their currency field, and the item recap
    // also groups by it. The footer select of the detail page ends in an open "from (", so it is
    // no complete statement until the page's own select and a closing bracket follow. A column
    // added to a page's footer must exist in that page's select.
    return {
        {.list = {.caption = "&Daftar Surat Jalan",
                  .sql = "select * from vorder_sales_new",
                  .fields = {},
                  .selected = {"NO_BUKTI\t15\tNOMOR\tF\tSURAT JALAN",
                               "NO_REG_OS\t12\tNO. REG\tF\tSURAT JALAN", "TGL\t11\tTGL\tF",
                               "ISPOST\t3\tPost\tF\tSTATUS", "ISBATAL\t4\tBatal\tF\tSTATUS",
                               "NO_REFF\t12\tKONTRAK\tF", "JENIS\t8\tJENIS\tF",
                               "ID_OUTLET\t6\tNO. ID\tF\tOUTLET", "NAMA_OUTLET\t30\tNAMA\tF\tOUTLET",
                               "KETERANGAN\t30\tKETERANGAN\tF", "QTY_D\t8\tQTY\tF",
                               "NILAI_FAKTUR\t14\tNILAI FAKTUR\tF"},
                  .sums = {"QTY_D"},
                  .currencyField = "MU"},
         .recap = {.report = salesListReport()}},
        {.list = {.caption = "Daftar Order Sales &Detail",
                  .sql = "select * from vorder_sales_d",
                  .fields = {},
                  .selected = QStringList{"ID_PRINSIPAL\t6\tPRIN~SIPAL\tF", "NAMA_PRINSIPAL\t20\tNAMA_PRINSIPAL\tF",
                                          "NO_REG_OS\t12\tNO_REGISTER\tF", "TGL\t11\tTGL\tF",
                                          "ISPOST\t3\tISPOST\tF", "ISBATAL\t3\tISBATAL\tF",
                                          "ID_SLSMAN\t8\tNo. ID\tF\tSALESMAN",
                                          "NAMA_KARYAWAN2\t20\tNama Slsman\tF\tSALESMAN",
                                          "ID_OUTLET\t6\tId. Outlet\tF\tOUTLET",
                                          "NAMA_OUTLET2\t24\tNama Outlet\tF\tOUTLET", "NAMA_LOKASI\t14\tLOKASI\tF",
                                          "KD_ITEM\t10\tKODE\tF", "KETERANGAN\t30\tKETERANGAN\tF",
                                          "BRAND\t12\tBRAND\tF", "KELOMPOK\t12\tKELOMPOK\tF", "BKP\t3\tBKP\tF",
                                          "PPN\t4\tPPN\tF", "ISHADIAH\t3\tHADIAH\tF"} +
                              levelColumns("SATUAN", {"SAT_A", "SAT_T", "SAT_D"}) +
                              levelColumns("RASIO", {"RA", "RT", "RD"}) +
                              levelColumns("REAL ORDER", {"QTY_A", "QTY_T", "QTY_D"}) +
                              QStringList{"MU\t4\tMU\tF"} +
                              levelColumns("H A R G A", {"HRG_A", "HRG_T", "HRG_D"}, 9) +
                              QStringList{"KG_TOT\t8\tBERAT~KG\tF", "SUB_TOTAL_GROSS\t12\tTOTAL~GROSS\tF",
                                          "DISC_TPR_PSN\t5\t%\tF\tDISC TPR", "DISC_TPR_RP\t10\tRp\tF\tDISC TPR",
                                          "DISC_TPR2_PSN\t5\t%\tF\tDISC TPR 2",
                                          "DISC_TPR2_RP\t10\tRp\tF\tDISC TPR 2",
                                          "DISC_REG_PSN\t5\t%\tF\tDISC REG", "DISC_REG_RP\t10\tRp\tF\tDISC REG",
                                          "DISC_REG2_PSN\t5\t%\tF\tDISC REG 2",
                                          "DISC_REG2_RP\t10\tRp\tF\tDISC REG 2",
                                          "TOT_DISC_TPR\t10\tTOTAL~DISC_TPR\tF", "TOT_DISC_REG\t10\tTOTAL~DISC_REG\tF",
                                          "SUB_TOTAL_BER_PPN\t12\tBer PPN\tF\tSUB TOTAL BARANG",
                                          "SUB_TOTAL_NON_PPN\t12\tNon PPN\tF\tSUB TOTAL BARANG",
                                          "SUB_TOTAL\t12\tSUB_TOTAL~NET\tF", "DPP\t12\tDPP\tF",
                                          "PPN10\t10\tPPN 10%\tF", "TOTAL\t12\tTOTAL\tF", "KATEGORI\t10\tKATEGORI\tF",
                                          "NAMA_OUTLET\t24\tNAMA_OUTLET\tF", "ALAMAT\t30\tALAMAT\tF",
                                          "AREA\t12\tAREA\tF", "CHANNEL\t8\tCHANNEL\tF"} +
                              levelColumns("HARGA BELI", {"HRG_BELI_A", "HRG_BELI_T", "HRG_BELI_D"}, 9) +
                              QStringList{"MARGIN\t7\tBeli\tF\tMARGIN", "MARGIN2\t7\tJual\tF\tMARGIN",
                                          "PROFIT\t12\tPROFIT\tF"},
                  .controlType = {"ISPOST;CheckBox;1;0", "ISBATAL;CheckBox;1;0", "ISHADIAH;CheckBox;1;0",
                                  "BKP;CheckBox;1;0"},
                  .currencyField = "MU"},
         .hidden = true,
         .recap = {.formats = true,
                   .weights = {"KG_TOT", "DISC_TPR_PSN", "DISC_TPR2_PSN", "DISC_REG_PSN", "DISC_REG2_PSN", "MARGIN",
                               "MARGIN2"},
                   .footer = {.select = "select count(*) as ndata, SUM(TOTAL) AS TOTAL, sum(qty_a) as qty_a,"
                                        "sum(qty_t) as qty_t, sum(qty_d) as qty_d,"
                                        " sum(sub_total_gross) as sub_total_gross, sum(disc_tpr_rp) as disc_tpr_rp,"
                                        " sum(disc_tpr2_rp) as disc_tpr2_rp, sum(disc_reg_rp) as disc_reg_rp,"
                                        " sum(disc_reg2_rp) as disc_reg2_rp, sum(tot_disc_reg) as tot_disc_reg,"
                                        " sum(tot_disc_tpr) as tot_disc_tpr, sum(sub_total) as sub_total,"
                                        " sum(profit) as profit, sum(sub_total_gross_beli) as sub_total_gross_beli,"
                                        " sum(sub_total_ber_ppn) as sub_total_ber_ppn,"
                                        " sum(sub_total_non_ppn) as sub_total_non_ppn, sum(dpp) as dpp,"
                                        " sum(ppn10) as ppn10, sum(kg_tot) as kg_tot from (",
                              .cells = {"SUB_TOTAL_GROSS", "DISC_TPR_RP", "DISC_TPR2_RP", "DISC_REG_RP",
                                        "DISC_REG2_RP", "TOT_DISC_TPR", "TOT_DISC_REG", "SUB_TOTAL",
                                        "SUB_TOTAL_BER_PPN", "SUB_TOTAL_NON_PPN", "DPP", "PROFIT", "PPN10", "TOTAL"},
                              .weightCells = {"KG_TOT"},
                              .margins = true},
                   .report = salesDetailReport()}},
        hidden(groupedRecapPage("Rekap Per &Item Barang", groupedRecapSql("vorder_sales_per_item", {}, "mu"),
                                "DETAIL\t6\t+++\tT",
                                {.order = "KETERANGAN", .columns = groupedRecapReportColumns(true, true)}, true,
                                "MU")),
        hidden(perGroupRecapPage("Rekap Per &Salesman", "vorder_sales_per_sales", "nama_karyawan2", "NAMA_SLSMAN",
                                 "SLSMAN", false, "MU")),
        hidden(perGroupRecapPage("Rekap Per Outlet", "vorder_sales_per_outlet", "nama_outlet2", "NAMA_OUTLET",
                                 "COSTUMER/ OUTLET", true, "MU")),
        hidden(perGroupRecapPage("Rekap Per &Cluster", "vorder_sales_per_cluster", "slsman", "NAMA CLUSTER",
                                 "NAMA CLUSTER", true, "MU")),
        {.list = {.caption = "Rekap Harian Order Per Sales",
                  .sql = "select * from vresume_harian_sales_net",
                  .fields = {},
                  .selected = {"TGL\t11\tTGL\tF", "NIK\t8\tNo. ID\tF\tSLSMAN", "NAMA_KARYAWAN\t16\tInisial\tF\tSLSMAN",
                               "MU\t4\tMU\tF", "NFAKTUR\t6\tJml Faktur\tF\tP E N J U A L A N",
                               "TOT_GROSS\t12\tTot. Gross\tF\tP E N J U A L A N",
                               "DISC_TPR_RP\t10\tDisc TPR\tF\tP E N J U A L A N",
                               "DISC_REG_RP\t10\tDisc REG\tF\tP E N J U A L A N", "DPP\t12\tDPP\tF\tP E N J U A L A N",
                               "PPN10\t10\tPPN 10%\tF\tP E N J U A L A N", "CNDN\t10\tCNDN\tF\tP E N J U A L A N",
                               "NILAI_FAKTUR\t12\tNilai Faktur\tF\tP E N J U A L A N",
                               "NFAKTUR_RTR\t6\tJml Retur\tF\tR E T U R", "TOT_GROSS_RTR\t12\tTot. Gross\tF\tR E T U R",
                               "DISC_TPR_RP_RTR\t10\tDisc TPR\tF\tR E T U R",
                               "DISC_REG_RP_RTR\t10\tDisc REG\tF\tR E T U R", "DPP_RTR\t12\tDPP\tF\tR E T U R",
                               "PPN10_RTR\t10\tPPN10\tF\tR E T U R", "CNDN_RTR\t10\tCNDN\tF\tR E T U R",
                               "NILAI_RETUR\t12\tNilai Retur\tF\tR E T U R",
                               "NILAI_PENJUALAN_NET\t14\tNILAI~PENJUALAN_NET\tF"},
                  .currencyField = "MU"},
         .hidden = true,
         .titleFocus = false,
         .keywordSearch = false,
         .recap = {.formats = true,
                   .footer = app::sumFooter({"NFAKTUR", "TOT_GROSS", "DISC_TPR_RP", "DISC_REG_RP", "DPP", "PPN10",
                                             "NILAI_FAKTUR", "CNDN", "NFAKTUR_RTR", "TOT_GROSS_RTR", "DISC_TPR_RP_RTR",
                                             "DISC_REG_RP_RTR", "DPP_RTR", "PPN10_RTR", "NILAI_RETUR", "CNDN_RTR",
                                             "NILAI_PENJUALAN_NET"}),
                   .report = {.order = "TGL, NAMA_KARYAWAN",
                              .askOrder = true,
                              .columns = {tanggal,
                                          {.title = "NO ID", .field = "NIK", .width = 50},
                                          {.title = "SLSMAN", .field = "NAMA_KARYAWAN", .width = 80},
                                          moneyColumn("FAKTUR", "NFAKTUR", 34, "FAKTUR PENJUALAN"),
                                          moneyColumn("SUB TOTAL", "TOT_GROSS", 54, "FAKTUR PENJUALAN"),
                                          moneyColumn("TPR", "DISC_TPR_RP", 54, "FAKTUR PENJUALAN"),
                                          moneyColumn("REG", "DISC_REG_RP", 54, "FAKTUR PENJUALAN"),
                                          moneyColumn("PPN 10%", "PPN10", 54, "FAKTUR PENJUALAN"),
                                          moneyColumn("TOTAL", "NILAI_FAKTUR", 54, "FAKTUR PENJUALAN"),
                                          moneyColumn("RETUR", "NFAKTUR_RTR", 34, "RETUR PENJUALAN"),
                                          moneyColumn("SUB TOTAL", "TOT_GROSS_RTR", 54, "RETUR PENJUALAN"),
                                          moneyColumn("TPR", "DISC_TPR_RP_RTR", 54, "RETUR PENJUALAN"),
                                          moneyColumn("REG", "DISC_REG_RP_RTR", 54, "RETUR PENJUALAN"),
                                          moneyColumn("PPN 10%", "PPN10_RTR", 54, "RETUR PENJUALAN"),
                                          moneyColumn("TOTAL", "NILAI_RETUR", 54, "RETUR PENJUALAN"),
                                          moneyColumn("PENJUALAN", "NILAI_PENJUALAN_NET", 54, "NETT")}}}},
        {.list = {.caption = "Rekap Penjualan NET Per Prinsipal Per Sales",
                  .sql = netSalesRecapSql("vnet_penjualan"),
                  .fields = {},
                  .selected = QStringList{"TGL\t11\tTGL\tF", "ID_OUTLET\t6\tNo. ID\tF\tOUTLET",
                                          "NAMA_OUTLET\t24\tNama Outlet\tF\tOUTLET", "ID_SLSMAN\t8\tID_SLSMAN\tF",
                                          "SLSMAN\t16\tSLSMAN\tF", "ID_PRINSIPAL\t6\tPRIN~SIPAL\tF",
                                          "NAMA_PRINSIPAL\t20\tNAMA_PRINSIPAL\tF", "KD_ITEM\t10\tKODE\tF",
                                          "KETERANGAN\t30\tKETERANGAN\tF"} +
                              levelColumns("SATUAN", {"SAT_A", "SAT_T", "SAT_D"}) +
                              levelColumns("RASIO", {"RA", "RT", "RD"}) +
                              levelColumns("REAL ORDER", {"QTY_A", "QTY_T", "QTY_D"}) +
                              QStringList{"MU\t4\tMU\tF", "SUB_TOTAL_GROSS\t12\tGross\tF\tPENJUALAN",
                                          "TOT_DISC_TPR\t10\tDisc TPR\tF\tPENJUALAN",
                                          "TOT_DISC_REG\t10\tDisc Reg\tF\tPENJUALAN", "DPP\t12\tDPP\tF\tPENJUALAN",
                                          "PPN10\t10\tPpn 10%\tF\tPENJUALAN", "TOTAL\t12\tTotal\tF\tPENJUALAN"} +
                              levelColumns("REAL RETUR", {"QTY_A_RTR", "QTY_T_RTR", "QTY_D_RTR"}) +
                              QStringList{"SUB_TOTAL_GROSS_RTR\t12\tGross\tF\tRETUR PENJUALAN",
                                          "TOT_DISC_REG_RTR\t10\tDisc Reg\tF\tRETUR PENJUALAN",
                                          "TOT_DISC_TPR_RTR\t10\tDisc TPR\tF\tRETUR PENJUALAN",
                                          "DPP_RTR\t12\tDPP\tF\tRETUR PENJUALAN",
                                          "PPN10_RTR\t10\tPpn 10%\tF\tRETUR PENJUALAN",
                                          "TOTAL_RTR\t12\tTotal\tF\tRETUR PENJUALAN",
                                          "PENJUALAN_NET\t14\tPENJUALAN_NET\tF"},
                  .currencyField = "MU"},
         .hidden = true,
         .keywordSearch = false,
         .recap = {.period = true,
                   .formats = true,
                   .footer = app::sumFooter({"SUB_TOTAL_GROSS", "TOT_DISC_TPR", "TOT_DISC_REG", "DPP", "PPN10", "TOTAL",
                                             "QTY_A", "QTY_T", "QTY_D", "SUB_TOTAL_GROSS_RTR", "TOT_DISC_TPR_RTR",
                                             "TOT_DISC_REG_RTR", "DPP_RTR", "PPN10_RTR", "TOTAL_RTR", "QTY_A_RTR",
                                             "QTY_T_RTR", "QTY_D_RTR", "PENJUALAN_NET"})}},
    };
}

// The constant exists for its initialiser: it enters the form under its class name while the
// program starts, before any code asks for it by that name.
const app::FormRegistration registration = app::registerForm<TOrderSalesFrm>("TOrderSalesFrm");

} // namespace

// Builds the form in an order that matters: the base form first, from the two declarations, then
// the tabs, the lookups, the bonus lines and the header events, and the header controls and print
// buttons last. Both stored procedures are tied to the connection of app::DMFrm in the initialiser
// list, so that data module must exist before this form is created.
TOrderSalesFrm::TOrderSalesFrm(QWidget *owner)
    : TTransaksiFrm("OrderSalesFrm", suratJalan(), pages(), owner),
      ProcDeleteDetail(&app::DMFrm->OS, "proc_del_osd"), ProcTransfer(&app::DMFrm->OS, "proc_drq_transfer_all") {
    serials = new SalesSerials(*this);
    stock = addLineTab(new app::StockInfoTab(*this, {.caption = "Info Stok Sales"}));
    journal = addLineTab(new app::JournalTab(*this, *qBMaster, decl().keyField));
    app::TDMFrm &dm = *app::DMFrm;
    // Keys reach the server whole, as numeric.
    ProcDeleteDetail.addParam("PVAL_NAME", db::ParamType::Number);
    // The transfer works on a period; BitBtn1Click fills both ends from PeriodStart and PeriodEnd
    // just before it runs the procedure.
    ProcTransfer.addParam("PAWAL", db::ParamType::DateTime);
    ProcTransfer.addParam("PAKHIR", db::ParamType::DateTime);

    // The customer billed and the one shipped to, from one customer list.
    const app::LookupDecl customer = {.name = "lcdOutlet",
                                      .sql = "select * from vdaftar_outlet_look",
                                      .listName = "qOutlet",
                                      .columns = OutletColumns,
                                      .field = "ID_OUTLET",
                                      .copies = SalesOutletCopies,
                                      .keywordColumns = {"id_outlet", "nama_outlet", "kategori", "channel"}};
    // The first lookup makes the customer list and the second one borrows it, so this has to come
    // before the ship-to declaration, which needs qOutlet.
    outlets = new app::Lookup(customer, qBMaster, this);
    qOutlet = outlets->list();
    // Starts from the billing declaration and changes only what differs. The chosen customer is
    // written to ID_OUTLET2, but the shared list knows it as ID_OUTLET, which is why the searched
    // column is named separately. Its own copy list keeps the ship-to name and address apart from
    // the billed ones.
    app::LookupDecl shipTo = customer;
    shipTo.name = "wwDBLookupComboDlg1";
    shipTo.list = qOutlet;
    shipTo.field = "ID_OUTLET2";
    shipTo.searched = "ID_OUTLET";
    shipTo.copies = ShipTo;
    shipTos = new app::Lookup(shipTo, qBMaster, this);
    // The contract's number is written, its reference shown.
    contracts = new app::Lookup({.name = "lcdKontrak",
                                 .sql = "select * from vkontrak",
                                 .listName = "qKontrak",
                                 .columns = KontrakColumns,
                                 .field = "NO_REFF",
                                 .searched = "NO_REG_OS",
                                 .enter = [this] { m_contractBefore = qBMaster->value("NO_REFF"); },
                                 .picked = [this] { lcdKontrakCloseUp(); }},
                                qBMaster, this);
    // lcdKontrakCloseUp reads the chosen contract from the current row of this list.
    qKontrak = contracts->list();

    // The bonus goods of the note, kept in a table of their own. The master link fills :no_reg_os
    // from the header's key, so the set follows the note on screen. It is not opened here:
    // CheckBox1Click and dbGridDUpdateFooter load it when the user wants to see it.
    qBDetail2 = new db::Dataset(&dm.OS, this);
    qBDetail2->setObjectName("qBDetail2");
    qBDetail2->setSql("select * from order_sales_d_hadiah\nwhere no_reg_os=:no_reg_os\norder by no_reg_d");
    qBDetail2->setUpdateTable("order_sales_d_hadiah");
    qBDetail2->setKeyFields({"NO_REG_D"});
    qBDetail2->setMaster(qBMaster, {{"NO_REG_OS", "NO_REG_OS"}});

    // A header cannot be saved without the kind of sale, which the contract brings.
    qBMaster->afterOpen.add([](db::Query &q) {
        // The mark is set on every opening, once the query has its fields. If the header has no
        // JENIS column the index is negative and nothing is marked.
        if (const int i = q.fieldIndex("JENIS"); i >= 0) q.field(i).required = true;
    });
    // Field names are compared without regard to case. The billed customer is also written by
    // lcdKontrakCloseUp, so choosing a contract can come through here as well. While the item list
    // is closed, a typed item code copies nothing, because qBDetailKD_ITEMChange first asks
    // whether it is open.
    qBMaster->fieldChanged.add([this](db::Dataset &, const QString &field) {
        // Another customer, another item list.
        if (field.compare("ID_OUTLET", Qt::CaseInsensitive) == 0 || field.compare("ID_OUTLET2", Qt::CaseInsensitive) == 0)
            qItem->close();
    });
    // Must follow the three lookups, because it asks each of them for its edit control.
    buildHeader();

    // The slip object belongs to the form, and the buttons below keep a pointer to the data inside
    // it, so it has to live as long as they do.
    auto *slips = new TOrderSalesSlip(qBMaster, qBDetail, this);
    app::SlipData *data = &slips->data();
    // Three of the four buttons print the same report, qrBukti, under different names; only "Surat
    // Jalan" has its own layout, qrBuktiXX. All share one set of data, so they print the note that
    // the entry page holds.
    setPrintButtons({{"Order", slips->qrBukti, data, false},
                     {"Surat Jalan", slips->qrBuktiXX, data},
                     {"Faktur", slips->qrBukti, data},
                     {"Pack List", slips->qrBukti, data, false}});
}

TOrderSalesFrm::~TOrderSalesFrm() = default;

// Makes the header's three boxes side by side: the contract with its terms, the customer billed
// and the customer shipped to. The lookup edits are created first because the panel takes them in
// as ready widgets.
void TOrderSalesFrm::buildHeader() {
    lcdOutlet = outlets->headerEdit(pMaster);
    // The billed customer is decided by the contract: lcdKontrakCloseUp writes it, and the user
    // cannot choose another here. The ship-to edit stays enabled.
    lcdOutlet->setEnabled(false);
    wwDBLookupComboDlg1 = shipTos->headerEdit(pMaster);
    lcdKontrak = contracts->headerEdit(pMaster);

    using app::HeaderControl;
    // A row without caption inside a box, for the name and address lines under a customer. The
    // billing phone passes true and stays hidden although the contract fills it; the ship-to phone
    // is shown.
    auto line = [](const char *group, const QString &field, bool hidden = false) {
        return app::HeaderRow{.caption = {}, .field = field, .group = group, .hidden = hidden};
    };
    // A captioned term of the contract; the column, 0 or 1, puts two of them next to each other,
    // such as currency and rate.
    auto term = [](const QString &caption, const QString &field, int column) {
        return app::HeaderRow{.caption = caption, .field = field, .group = "gbKontrak", .column = column};
    };
    // The panel works in the grid layout of pMaster, so the cast holds only while that layout is a
    // QGridLayout. All three boxes ask for column -1 because they get their place from the
    // horizontal row built further down. The contract edit spans four grid columns, the width of
    // two captions with their fields.
    const app::HeaderPanel panel(
        pMaster, static_cast<QGridLayout *>(pMaster->layout()), qBMaster,
        {{.name = "gbKontrak", .title = " Kontrak : ", .column = -1},
         {.name = "gbTagihan", .title = " Tagihan Kepada : ", .column = -1, .grid = false},
         {.name = "gbKirim", .title = " Pengiriman Ke : ", .column = -1, .grid = false}},
        {{.caption = {}, .control = HeaderControl::Widget, .group = "gbKontrak", .widget = lcdKontrak, .wide = true,
          .span = 4},
         term("M. Uang", "MU", 0), term("Kurs", "KURS", 1), term("PPN", "JNS_PPN", 0), term("Jenis", "JENIS", 1),
         {.caption = {}, .control = HeaderControl::Widget, .group = "gbTagihan", .widget = lcdOutlet},
         line("gbTagihan", "NAMA_OUTLET"), line("gbTagihan", "ALAMAT"), line("gbTagihan", "KOTA"),
         line("gbTagihan", "TELEPON", true),
         {.caption = {}, .control = HeaderControl::Widget, .group = "gbKirim", .widget = wwDBLookupComboDlg1},
         line("gbKirim", "NAMA_OUTLET2"), line("gbKirim", "ALAMAT2"), line("gbKirim", "KOTA2"),
         line("gbKirim", "TELEPON2")});
    // The panel is a local object, so the boxes are fetched from it by name and kept in members.
    // The names must match the ones declared above.
    gbKontrak = panel.get<QGroupBox>("gbKontrak");
    gbTagihan = panel.get<QGroupBox>("gbTagihan");
    gbKirim = panel.get<QGroupBox>("gbKirim");

    // Created hidden and unticked. Its state is still read by dbGridDUpdateFooter, so the bonus
    // lines are not reloaded there while the box is unticked.
    CheckBox1 = new QCheckBox("View Hadiah Barang", pMaster);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox1->hide();
    // The clicked signal comes from a click, not from setChecked, so ticking the box in code would
    // not open or hide the bonus window.
    connect(CheckBox1, &QCheckBox::clicked, this, &TOrderSalesFrm::CheckBox1Click);

    auto *row = new QHBoxLayout;
    // An equal stretch of 1 gives each box a third of the row, whatever its content.
    for (QGroupBox *box : {gbKontrak, gbTagihan, gbKirim}) row->addWidget(box, 1);
    // The three boxes share the header's whole width, so that a customer's name and address show whole.
    static_cast<QGridLayout *>(pMaster->layout())->addLayout(row, 4, 0, 1, -1);

    // The transfer button is made hidden as well, with its handler connected, so showing it is all
    // that is needed to use it.
    BitBtn1 = new QPushButton("&Transfer FAKTUR", pTop1);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->hide();
    connect(BitBtn1, &QPushButton::clicked, this, &TOrderSalesFrm::BitBtn1Click);
}

// The billing edit is disabled and cannot take the focus, so the customer list is entered here,
// each time the entry page is shown. It comes before the base form's own work on the page.
void TOrderSalesFrm::tsInputShow() {
    outlets->enter();
    TTransaksiFrm::tsInputShow();
}

// A new note has no contract yet, so the item list of the previous note is closed rather than left
// open for typed codes to match. ISBKP starts as "1".
void TOrderSalesFrm::newHeaderDefaults() {
    qBMaster->setValue("ISBKP", "1");
    qItem->close();
}

// Does not call the base version: the shared sales rule is the whole of what this form adds when a
// header is saved.
void TOrderSalesFrm::headerSaveRules() {
    salesDueAmount(*qBMaster);
}

// The base form finishes its own work on the saved header first; the shared helper then gets the
// header together with its lines, since a discount on the header also concerns them.
void TOrderSalesFrm::qBMasterAfterPost() {
    TTransaksiFrm::qBMasterAfterPost();
    salesLinesAfterDiscounts(*qBMaster, *qBDetail);
}

// The bonus lines are reloaded along with the footer, but only while the user has them in view,
// which spares a query otherwise.
void TOrderSalesFrm::dbGridDUpdateFooter() {
    TTransaksiFrm::dbGridDUpdateFooter();
    if (CheckBox1->isChecked()) app::reopenQuery(*qBDetail2, this);
}

// The calculated columns come from the helper shared with the other sales forms, so a change there
// shows in all of them.
void TOrderSalesFrm::qBDetailCalcFields(db::Query::CalcRow &row) {
    salesLineLabels(row);
}

// Completes a line after its item code was typed. When the item list is closed, or holds no code
// beginning with the typed text, the line is left as it is. The search is by prefix, so it can
// stop at a longer code that starts the same way. It also moves the list to the item found, and
// the values below are read from that row.
void TOrderSalesFrm::qBDetailKD_ITEMChange() {
    if (!qItem->isOpen() || !qItem->locatePrefix("KD_ITEM", qBDetail->text("KD_ITEM"))) return;
    // The measures are read as Decimal so that the volume is multiplied in decimal and not in
    // binary floating point.
    const auto v = [this](const char *f) { return qItem->value(f).value<db::Decimal>(); };
    // Only the "P*L*T" marker needs a test here, because the list for a typed code has no "0"
    // entry.
    for (const auto &[line, item] : itemCopy(false))
        qBDetail->setValue(line, item == "P*L*T" ? QVariant::fromValue(v("P") * v("L") * v("T")) : qItem->value(item));
}

// Fills the line from the item chosen in the drop-down list. There is no search: the list already
// stands on the chosen row. The "0" marker becomes a true decimal zero, so the quantity is a
// number and not an empty value.
void TOrderSalesFrm::lcdItemCloseUp() {
    for (const auto &[line, item] : itemCopy(true))
        qBDetail->setValue(line, item == "0" ? QVariant::fromValue(db::Decimal(0)) : qItem->value(item));
}

// Takes over a newly chosen contract. The question comes before the contract's terms are copied,
// so that a refusal leaves them untouched; then the header is filled, and last the old lines are
// removed.
void TOrderSalesFrm::lcdKontrakCloseUp() {
    // Another contract means other items: the lines go, but only when the user agrees.
    const bool hasLines = qBDetail->isOpen() && qBDetail->recordCount() > 0;
    // Without lines the question is skipped, since nothing can be lost.
    if (hasLines &&
        !ui::Dialogs::yesNo("Kontrak diganti, semua DETAIL ITEM BARANG akan dihapus. Lanjutkan ?", this)) {
        // The lookup has already put the new reference into the header, so the one remembered on
        // entering the field is put back. It is the only field that needs undoing at this point.
        qBMaster->setValue("NO_REFF", m_contractBefore);
        return;
    }
    const db::Query &k = *qKontrak;
    // The salesman and the customer come from the contract. Writing the customer raises the
    // header's fieldChanged event, which closes the item list, so it will not go on offering the
    // former contract's goods.
    qBMaster->setValue("ID_SLSMAN", k.value("ID_SLSMAN"));
    qBMaster->setValue("ID_OUTLET", k.value("ID_OUTLET"));
    // These have the same name in the contract and in the header. They include the billed name and
    // address, so the note keeps its own copy of them.
    for (const char *f : {"MU", "KURS", "JENIS", "JNS_PPN", "NAMA_OUTLET", "ALAMAT", "KOTA", "TELEPON"})
        qBMaster->setValue(f, k.value(f));
    // NIK carries the contract's reference here, its first eight characters (what the column
    // holds); the delivery note looks up no salesman by it.
    qBMaster->setValue("NIK", k.value("NO_REFF").toString().left(8));
    // A note without lines is done once its header is filled.
    if (!hasLines) return;
    // The deletion runs inside attempt, which tells whether it succeeded. After a failure the
    // method ends here and the grid keeps the lines it is showing.
    if (!ui::Dialogs::attempt(this, [&] {
            ProcDeleteDetail.clearValues();
            // The procedure is given the note's key, NO_REG_OS, and not the contract's reference.
            ProcDeleteDetail.setParam("PVAL_NAME", qBMaster->value("NO_REG_OS"));
            ProcDeleteDetail.execute();
        }))
        return;
    // The rows were removed on the server behind the open query, so it has to be read again before
    // the grid shows them gone.
    app::reopenQuery(*qBDetail, this);
}

// Transfers the documents of the chosen period in one call on the server. Both ends of the period
// are read at the moment of the click, so a changed period takes effect without any further step.
void TOrderSalesFrm::BitBtn1Click() {
    if (!ui::Dialogs::attempt(this, [&] {
            ProcTransfer.clearValues();
            ProcTransfer.setParam("PAWAL", PeriodStart);
            ProcTransfer.setParam("PAKHIR", PeriodEnd);
            ProcTransfer.execute();
        }))
        return;
    // The message appears only when the transfer went through and the list could be read again, so
    // "OK !" stands for both.
    if (app::reopenQuery(*qB1, this)) ui::Dialogs::info("OK !", this);
}

// Opens or hides the window of bonus goods, following the tick.
void TOrderSalesFrm::CheckBox1Click() {
    if (!CheckBox1->isChecked()) {
        // The window is hidden and kept, to be shown again later. The test is needed because it
        // may not have been created yet.
        if (OrderSalesHadiahFrm) OrderSalesHadiahFrm->hide();
        return;
    }
    // The lines are read before the window appears, so it does not open on those of a note shown
    // earlier.
    app::reopenQuery(*qBDetail2, this);
    // Made at the first tick only, with this form as its owner; later ticks reuse it.
    if (!OrderSalesHadiahFrm) OrderSalesHadiahFrm = new TOrderSalesHadiahFrm(this);
    OrderSalesHadiahFrm->show();
}

} // namespace kalvora::sales
