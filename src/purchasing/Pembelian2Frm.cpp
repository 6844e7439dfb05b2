/*
 * Describes the import receipt as data and leaves the behaviour to the shared base form. The
 * description is built by one function and passed to the base constructor, and a static
 * registration makes the form known to the application by name. When lines are entered, the
 * header's NO_REG_OS_REFF narrows the items offered, and the item picked fills the line through
 * the field pairs in itemCopy.
 */
#include "purchasing/Pembelian2Frm.h"

#include "app/FormRegistry.h"

namespace kalvora::purchasing {

namespace {

// Runs during static initialisation, before main. The registered name carries the leading T, while
// componentName below does not.
const app::FormRegistration registration = app::registerForm<TPembelian2Frm>("TPembelian2Frm");

// Column texts are split by tabs into field, width, title, a flag and an optional group:
// "TGL\t14\tTGL\tF\tLPB" puts TGL, 14 wide, in the group LPB. A missing tab would shift the parts
// after it.
PembelianDecl impor() {
    const QString count = "#,#;(#,#);-", money = "0.0,0;(0.0,0);-";
    // Designated initialisers must follow the order in which PembelianDecl declares its members;
    // those left out keep their defaults. In itemCopy the line's field comes first and the item's
    // column second, so KETERANGAN receives NAMA_ITEM. SISA goes to two fields: with 40 left to
    // receive, QTY_D and QTY_D_ORDER both start at 40. HRG_BELI_D likewise fills both HRG_D and
    // HRG_BELI_D.
    return {
        .componentName = "Pembelian2Frm",
        .jenis = "IMPOR",
        .docCode = "161",
        .listView = "vpembelian_d_impor",
        .listSelected = {"NO_BUKTI\t15\tNOMOR\tF\tLPB", "TGL\t14\tTGL\tF\tLPB", "NO_REFF\t15\tNO PIB\tF",
                         "ID_PRINSIPAL\t6\tID\tF\tSUPLIER", "NAMA_PRINSIPAL\t30\tNAMA\tF\tSUPLIER",
                         "ISPOST\t4\tPOSTED\tF", "KD_ITEM\t12\tKODE\tF\tITEM", "KETERANGAN\t25\tNAMA\tF\tITEM",
                         "QTY_D\t10\tQTY\tF\tITEM", "SAT_D\t12\tSATUAN\tF\tITEM", "KD_LOKASI\t4\tKODE\tF\tLOKASI GUDANG",
                         "NAMA_LOKASI\t15\tNAMA\tF\tLOKASI GUDANG", "OPR_INSERT\t18\tOPR\tF\tLOG INPUT",
                         "TGL_INSERT\t18\tTGL\tF\tLOG INPUT", "OPR_APPROVE\t18\tOPR\tF\tLOG APPROVE",
                         "TGL_APPROVE\t18\tTGL\tF\tLOG APPROVE"},
        .listFooter = false,
        .sourceCaption = "No. Register",
        .reffCaption = "No. PIB",
        .lineSelected = {"KD_ITEM\t9\tKODE\tF", "KETERANGAN\t59\tKETERANGAN\tT", "PPN\t3\tPPN\tT",
                         "ISHADIAH\t6\tHADIAH\tF", "QTY_D_ORDER\t3\tSISA ORDER\tT", "QTY_D\t3\tDITERIMA\tF",
                         "HRG_D\t5\tH A R G A\tF", "SUB_TOTAL_GROSS\t9\tTOTAL~GROSS\tT",
                         "DISC_REG_PSN\t5\t%\tF\tDISC REG", "DISC_REG_RP\t7\tRp\tF\tDISC REG",
                         "SUB_TOTAL\t9\tTOTAL~NET\tT", "KG_TOT\t6\tBERAT~KG\tT", "M3\t6\tM3\tT",
                         "NO_SERIAL\t17\tNO_BOM\tF"},
        .lineLayoutRoot = "ZORBET",
        .lineFormats = {{"HRG_A", count}, {"HRG_T", count}, {"DISC_TPR_RP", count}, {"DISC_REG_RP", count},
                        {"DISC_X_RP", count}, {"HRG_D", money}, {"SUB_TOTAL_BER_PPN", money},
                        {"SUB_TOTAL_NON_PPN", money}, {"SUB_TOTAL", money}, {"DISC_VAL_RP", {}},
                        {"HRG_BELI_A", {}}, {"HRG_BELI_T", {}}, {"HRG_BELI_D", {}}},
        .itemSql = "select * from vdaftar_item_impor_sisa",
        .itemScope = "cast(no_pib as text)=:pno_pib",
        .itemScopeParams = {{"pno_pib", "NO_REG_OS_REFF"}},
        .itemKeywordColumns = {"kd_item", "nama_item", "sub_kelompok"},
        .itemColumns = {"KD_ITEM\t12\tKODE\tF", "NAMA_ITEM\t40\tNAMA_ITEM\tF", "SAT_D\t10\tSATUAN\tF",
                        "JML\t10\tJUMLAH\tF", "DITERIMA\t10\tDITERIMA\tF", "SISA\t10\tSISA\tF"},
        .itemListKept = true,
        // Units, tax, weight and prices of the declared item, and what is left to receive of it.
        .itemCopy = {{"ID_PRINSIPAL", "ID_PRINSIPAL"}, {"KETERANGAN", "NAMA_ITEM"}, {"SAT_A", "SAT_A"},
                     {"SAT_T", "SAT_T"}, {"SAT_D", "SAT_D"}, {"RA", "RA"}, {"RT", "RT"}, {"RD", "RD"},
                     {"BKP", "BKP"}, {"PPN", "PPN"}, {"KG_D", "KG_D"}, {"M3", "M3"}, {"HRG_A", "HRG_BELI_A"},
                     {"HRG_T", "HRG_BELI_T"}, {"HRG_D", "HRG_BELI_D"}, {"HRG_BELI_A", "HRG_BELI_A"},
                     {"HRG_BELI_T", "HRG_BELI_T"}, {"HRG_BELI_D", "HRG_BELI_D"}, {"QTY_D", "SISA"},
                     {"QTY_D_ORDER", "SISA"}},
        .bomColumns = {"NO_REG_D\t7\tNO_BOM\tF", "STYLE\t16\tSTYLE\tF", "ITEM\t20\tITEM\tF", "COLOR\t8\tCOLOR\tF",
                       "SATUAN\t6\tSATUAN\tF", "XXS\t4\tXXS\tF", "XS\t4\tXS\tF", "S\t4\tS\tF", "M\t4\tM\tF",
                       "L\t4\tL\tF", "XL\t4\tXL\tF", "X0\t4\tX0\tF", "X1\t4\tX1\tF", "X2\t4\tX2\tF", "X3\t4\tX3\tF",
                       "TOT_QTY\t6\tTOTAL QTY\tF"},
        .shipDocuments = true,
        .orderPrint = PembelianDecl::OrderPrint::Stored,
    };
}

} // namespace

// impor() is evaluated before the base class is built, so it must not rely on any member of the
// form.
TPembelian2Frm::TPembelian2Frm(QWidget *owner) : TPembelianBaseFrm(impor(), owner) {}

} // namespace kalvora::purchasing
