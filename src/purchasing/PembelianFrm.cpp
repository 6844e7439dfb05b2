/*
 * Declares the local goods receipt as data and registers its form under its class name. lokal()
 * fills a PembelianDecl with the list, line grid, item list and item copies, and the constructor
 * hands it to the base form, which builds the controls and handles the events. No handler is added
 * here, so a change of behaviour for this kind is made in the declaration.
 */
#include "purchasing/PembelianFrm.h"

#include "app/FormRegistry.h"

namespace kalvora::purchasing {

namespace {

// Nothing reads this constant: its initialisation at program start does the registration.
const app::FormRegistration registration = app::registerForm<TPembelianFrm>("TPembelianFrm");

// An item pick: the item's units, tax, weights and purchase prices.
const std::vector<std::pair<QString, QString>> ItemCopy = {
    {"ID_PRINSIPAL", "ID_PRINSIPAL"}, {"KETERANGAN", "NAMA_ITEM"}, {"SAT_A", "SAT_A"}, {"SAT_T", "SAT_T"},
    {"SAT_D", "SAT_D"}, {"RA", "RA"}, {"RT", "RT"}, {"RD", "RD"}, {"BKP", "BKP"}, {"PPN", "PPN"},
    {"KG_A", "KG_A"}, {"KG_T", "KG_T"}, {"KG_D", "KG_D"}, {"M3", "M3"}, {"HRG_A", "HRG_BELI_A"},
    {"HRG_T", "HRG_BELI_T"}, {"HRG_D", "HRG_BELI_D"}, {"HRG_BELI_A", "HRG_BELI_A"},
    {"HRG_BELI_T", "HRG_BELI_T"}, {"HRG_BELI_D", "HRG_BELI_D"}};

// The empty jenis is what the base form tests to show the delivery note and packing list fields.
// Members left out keep their defaults: footer sums on, order number looked up, item list rebuilt
// on every entry. The item scope matches sumber to NO_REG_OS_REFF; a key such as "199005" needs no
// more, while "21045" also requires the item to belong to the header's ID_PRINSIPAL. The copy list
// writes each purchase price twice, to HRG_ and to HRG_BELI_.
PembelianDecl lokal() {
    return {
        .componentName = "PembelianFrm",
        .jenis = {},
        .docCode = "21",
        .listView = "vpembelian_d_lokal",
        .listSelected = {"NO_REG_OS\t11\tNOMOR\tF\tLPB", "NO_BUKTI\t15\tNOMOR\tF\tLPB", "TGL\t11\tTGL\tF\tLPB",
                         "NO_REG_OS_REFF\t11\tNO PO\tF", "ID_PRINSIPAL\t6\tID\tF\tSUPLIER",
                         "NAMA_PRINSIPAL\t25\tNAMA\tF\tSUPLIER", "ISPOST\t4\tPOSTED\tF", "KD_ITEM\t10\tKODE\tF\tITEM",
                         "KETERANGAN\t25\tNAMA\tF\tITEM", "QTY_D\t10\tQTY\tF\tITEM", "SAT_D\t10\tSATUAN\tF\tITEM",
                         "KD_LOKASI\t4\tKODE\tF\tLOKASI GUDANG", "NAMA_LOKASI\t15\tNAMA\tF\tLOKASI GUDANG",
                         "OPR_INSERT\t18\tOPR\tF\tLOG INPUT", "TGL_INSERT\t18\tTGL\tF\tLOG INPUT",
                         "OPR_APPROVE\t18\tOPR\tF\tLOG APPROVE", "TGL_APPROVE\t18\tTGL\tF\tLOG APPROVE"},
        .sourceCaption = "No. PO/ PIB",
        .lineSelected = {"KD_ITEM\t9\tKODE\tF", "KETERANGAN\t59\tKETERANGAN\tT", "PPN\t3\tPPN\tT",
                         "QTY_D_ORDER\t3\tSISA PO\tT", "QTY_D\t3\tDITERIMA\tF", "HRG_D\t5\tH A R G A\tT",
                         "SUB_TOTAL_GROSS\t9\tTOTAL~GROSS\tT", "DISC_X_PSN\t5\t%\tT\tDISC", "DISC_X_RP\t10\tRP\tT\tDISC",
                         "SUB_TOTAL\t9\tTOTAL~NET\tT", "NO_SERIAL\t16\tNO_BOM\tF"},
        // A declaration's items, or the supplier's active items on the order's lines (once per line),
        // found by code in the unordered master: the ordered list of active items is read whole when
        // joined.
        .itemSql = "select * from (select i.*, cast(d.no_reg_os as text) as sumber from po_d d"
                   " join vdaftar_item_all i on i.kd_item = d.kd_item and coalesce(i.aktif, '1') <> '0'\n"
                   "union all\nselect p.*, cast(p.no_pib as text) from vdaftar_item_pib p) q",
        .itemScope = "sumber = :psumber and (sumber like '199%' or id_prinsipal = :pid_prinsipal)",
        .itemScopeParams = {{"psumber", "NO_REG_OS_REFF"}, {"pid_prinsipal", "ID_PRINSIPAL"}},
        .itemOrder = "kd_item",
        .itemKeywordColumns = {"kd_item", "nama_item", "brand", "kelompok"},
        .itemColumns = {"KD_ITEM\t12\tKODE\tF", "NAMA_ITEM\t40\tNAMA_ITEM\tF", "SAT_A\t12\tSAT_A\tF",
                        "SAT_T\t12\tSAT_T\tF", "SAT_D\t12\tSAT_D\tF", "RA\t10\tRA\tF", "RT\t10\tRT\tF", "RD\t10\tRD\tF"},
        .itemCopy = ItemCopy,
        .bomColumns = {"NO_REG_D\t7\tNO_BOM\tF", "STYLE\t16\tSTYLE\tF", "ITEM\t20\tITEM\tF", "COLOR\t8\tCOLOR\tF",
                       "SATUAN\t6\tSATUAN\tF", "XXS\t4\tXXS\tF", "XS\t4\tXS\tF", "S\t4\tS\tF", "M\t4\tM\tF",
                       "L\t4\tL\tF", "XL\t4\tXL\tF", "X0\t4\tX0\tF", "X1\t4\tX1\tF", "X2\t4\tX2\tF", "X3\t4\tX3\tF",
                       "TOT_QTY\t6\tTOTAL QTY\tF"},
    };
}

} // namespace

// The declaration is built afresh for each form, so forms share no settings.
TPembelianFrm::TPembelianFrm(QWidget *owner) : TPembelianBaseFrm(lokal(), owner) {}

} // namespace kalvora::purchasing
