/*
 * Describes the simple VAT invoices to the shared form TFakturPajakFrm and registers the form
 * under its class name. All behaviour lies in the base: declaration() supplies tables, SQL, grid
 * columns and switches, which the base reads while it builds its widgets and again when the user
 * acts.
 */
#include "finance/FakturFrm.h"

#include "app/FormRegistry.h"

namespace kalvora::finance {

namespace {

// The members are named in the initialiser, and C++ requires them in the order in which
// FakturPajakDecl declares them.
FakturPajakDecl declaration() {
    // The list takes :pispost from the Posted, UnPosted and ALL buttons, which postedFilter brings
    // in: 1, 0 or %, where % matches both states. The same switch adds the calculation basis that
    // btnGenerateClick passes on as PISNET, and the editable prefix. The base binds the invoice
    // key as :pno_reg_os_gab, so dataSql must keep that parameter name. printTitles needs eight
    // entries, one for each column of the printed table.
    return {.headerTable = "pjk_faktur_std",
            .lineTable = "pjk_faktur_detail_std",
            .keySequence = "seq_pjk_faktur",
            .listSql = "select * from (select * from pjk_faktur_std where ispost like :pispost) f",
            .listSelected = {"NO_REG_JUAL\t12\tNO_REGISTER\tF", "NO_REG_JUAL_ORG\t12\tInternal\tF\tNO. FAKTUR",
                             "NO_HEADER\t8\tExternal\tF\tNO. FAKTUR", "TGL\t11\tTGL\tF", "TAHUN\t4\tTAHUN\tF",
                             "NO_SERI_FAKTUR\t20\t\tF", "ISPOST\t3\tPost\tF",
                             "ID_REKANAN\t8\t\tF", "NAMA_REKANAN\t30\t\tF",
                             "ALAMAT\t30\tALAMAT\tF", "NPPKP\t14\tNPPKP\tF", "NPWP\t20\tNPWP\tF",
                             "SUB_TOTAL\t14\tSub Total Gross\tF", "DISC_RP\t12\tDisc.\tF", "UM\t10\tUM\tF",
                             "DPP\t14\tDPP\tF", "PPN_RP\t12\tPPN 10%\tF", "NAMA_PEJABAT\t16\tNAMA_PEJABAT\tF",
                             "JABATAN\t14\tJABATAN\tF", "KOTA\t14\tKOTA\tF", "NO_REG_EXT\t14\tNO_REG_EXT\tT"},
            .postedFilter = true,
            .openAtCreation = false,
            .procedure = "proc_pjk_gab_std",
            .taxFields = true,
            .returnsTab = true,
            .entryShowsLines = true,
            .refreshReadsData = true,
            .dataSql = "select * from vpjk_faktur_gab where no_reg_os_gab=:pno_reg_os_gab",
            .dataSelected = {"BUKTI\t6\tBUKTI\tF", "NO_REG_OS\t12\tNO_REGISTER\tF", "TGL\t11\tTGL\tF",
                             "ID_OUTLET\t8\tID_OUTLET\tF", "NAMA_OUTLET\t24\tNAMA_OUTLET\tF",
                             "SAT_A\t5\tA\tF\tSATUAN", "SAT_T\t5\tT\tF\tSATUAN", "SAT_D\t5\tD\tF\tSATUAN",
                             "RA\t4\tA\tF\tRASIO", "RT\t4\tT\tF\tRASIO", "RD\t4\tD\tF\tRASIO",
                             "QTY_A\t6\tA\tF\tREAL ORDER", "QTY_T\t6\tT\tF\tREAL ORDER", "QTY_D\t6\tD\tF\tREAL ORDER",
                             "HRG_A\t10\tA\tF\tH A R G A", "HRG_T\t10\tT\tF\tH A R G A", "HRG_D\t10\tD\tF\tH A R G A",
                             "SUB_TOTAL_GROSS\t14\tTOTAL~GROSS\tF", "DISC_TPR_PSN\t5\t%\tF\tDISC TPR",
                             "DISC_TPR_RP\t12\tRp\tF\tDISC TPR", "DISC_REG_PSN\t5\t%\tF\tDISC REG",
                             "DISC_REG_RP\t12\tRp\tF\tDISC REG", "SUB_TOTAL_BER_PPN\t14\tBer PPN\tF\tSUB TOTAL BARANG",
                             "SUB_TOTAL_NON_PPN\t14\tNon PPN\tF\tSUB TOTAL BARANG", "SUB_TOTAL\t14\tSUB_TOTAL~NET\tF",
                             "DPP\t14\tDPP\tF", "PPN10\t12\tPPN 10%\tF"},
            .dataSums = {"SUB_TOTAL_GROSS", "DISC_TPR_RP", "DISC_REG_RP", "SUB_TOTAL", "SUB_TOTAL_BER_PPN",
                         "SUB_TOTAL_NON_PPN", "DPP", "PPN10"},
            .fk = FKRecord::Simple,
            .printReference = {"No. Faktur", "NO_HEADER"},
            .printTitles = {"NO", "KODE", "KETERANGAN", "HARGA", "JUMLAH", "GROSS", "PROMO", "NET"}};
}

// Initialising this constant at program start does the registering. Nothing reads it afterwards,
// yet removing it would leave the form unregistered.
const app::FormRegistration registration = app::registerForm<TFakturFrm>("TFakturFrm");

} // namespace

// The component name passed to the base has no leading T, unlike the name registered above.
TFakturFrm::TFakturFrm(QWidget *owner) : TFakturPajakFrm("FakturFrm", declaration(), owner) {}

} // namespace kalvora::finance
