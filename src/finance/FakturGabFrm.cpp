/*
 * Describes the combined VAT invoices to the shared form TFakturPajakFrm and registers the form
 * under its class name. The class adds only a constructor; declaration() carries the tables, SQL,
 * columns and switches by which the base builds and runs the form.
 */
#include "finance/FakturGabFrm.h"

#include "app/FormRegistry.h"

namespace kalvora::finance {

namespace {

// The members are named in the initialiser, so they have to follow the order of their declaration
// in FakturPajakDecl.
FakturPajakDecl declaration() {
    // The list has no :pispost, which fits postedFilter being false: the base then builds no
    // status buttons, no calculation basis and no prefix box, and the serials take the depot's
    // prefix. The source data are the order lines of all documents that pjk_faktur_gab ties to the
    // invoice, so one invoice can show lines of several NO_REG_OS. KG_TOT stands apart in
    // dataWeightSums because its footer has a number format of its own. The list is opened as soon
    // as the form is built.
    return {.headerTable = "pjk_faktur_gabungan",
            .lineTable = "pjk_faktur_gabungan_d",
            .keySequence = "seq_pjk_faktur_gab",
            .listSql = "select * from pjk_faktur_gabungan",
            .listSelected = {"NO_REG_JUAL\t12\tNO_REG_JUAL\tF", "TGL\t11\tTGL\tF", "TAHUN\t4\tTAHUN\tF",
                             "NO_SERI_FAKTUR\t20\t\tF", "ISPOST\t3\tPost\tF",
                             "ID_REKANAN\t8\t\tF", "NAMA_REKANAN\t30\t\tF",
                             "ALAMAT\t30\tALAMAT\tF", "NPPKP\t18\tNO. NIK\tF", "NPWP\t20\tNPWP\tF",
                             "SUB_TOTAL\t14\tSub Total Gross\tF", "DISC_RP\t12\tDisc.\tF", "UM\t10\tUM\tF",
                             "DPP\t14\tDPP\tF", "PPN_RP\t12\tPPN 10%\tF", "NAMA_PEJABAT\t16\tNAMA_PEJABAT\tF",
                             "JABATAN\t14\tJABATAN\tF", "KOTA\t14\tKOTA\tF"},
            .postedFilter = false,
            .openAtCreation = true,
            .procedure = "proc_pjk_gab",
            .taxFields = false,
            .returnsTab = false,
            .entryShowsLines = false,
            .refreshReadsData = false,
            .dataSql = "select * from vorder_sales_d where no_reg_os in\n"
                       "(select no_reg_os from pjk_faktur_gab where no_reg_os_gab=:pno_reg_os_gab)",
            .dataSelected = {"NO_REG_OS\t12\tNO_REGISTER\tF", "TGL\t11\tTGL\tF", "ISPOST\t3\tISPOST\tF",
                             "ISBATAL\t3\tISBATAL\tF", "NAMA_KARYAWAN2\t16\tSALESMAN\tF",
                             "NAMA_OUTLET2\t24\tNAMA_OUTLET\tF", "NAMA_LOKASI\t14\tLOKASI\tF", "KD_ITEM\t10\tKODE\tF",
                             "KETERANGAN\t26\tKETERANGAN\tF", "PPN\t4\tPPN\tF", "ISHADIAH\t3\tHADIAH\tF",
                             "SAT_A\t5\tA\tF\tSATUAN", "SAT_T\t5\tT\tF\tSATUAN", "SAT_D\t5\tD\tF\tSATUAN",
                             "RA\t4\tA\tF\tRASIO", "RT\t4\tT\tF\tRASIO", "RD\t4\tD\tF\tRASIO",
                             "QTY_A\t6\tA\tF\tREAL ORDER", "QTY_T\t6\tT\tF\tREAL ORDER", "QTY_D\t6\tD\tF\tREAL ORDER",
                             "HRG_A\t10\tA\tF\tH A R G A", "HRG_T\t10\tT\tF\tH A R G A", "HRG_D\t10\tD\tF\tH A R G A",
                             "KG_TOT\t8\tBERAT~KG\tF", "SUB_TOTAL_GROSS\t14\tTOTAL~GROSS\tF",
                             "DISC_TPR_PSN\t5\t%\tF\tDISC TPR", "DISC_TPR_RP\t12\tRp\tF\tDISC TPR",
                             "DISC_REG_PSN\t5\t%\tF\tDISC REG", "DISC_REG_RP\t12\tRp\tF\tDISC REG",
                             "SUB_TOTAL_BER_PPN\t14\tBer PPN\tF\tSUB TOTAL BARANG",
                             "SUB_TOTAL_NON_PPN\t14\tNon PPN\tF\tSUB TOTAL BARANG", "SUB_TOTAL\t14\tSUB_TOTAL~NET\tF",
                             "DPP\t14\tDPP\tF", "PPN10\t12\tPPN 10%\tF", "TOTAL\t14\tTOTAL\tF"},
            .dataSums = {"SUB_TOTAL_GROSS", "DISC_TPR_RP", "DISC_REG_RP", "SUB_TOTAL", "SUB_TOTAL_BER_PPN",
                         "SUB_TOTAL_NON_PPN", "DPP", "PPN10", "TOTAL"},
            .dataWeightSums = {"KG_TOT"},
            .fk = FKRecord::Combined,
            .printReference = {"No. Reff", "NO_REG_JUAL_ORG"},
            .printTitles = {"NO", "KODE", "KETERANGAN", "HARGA", "JUMLAH", "SUB TOTAL", "DISC", "NET"}};
}

// Registration happens while this constant is initialised at program start, so it must stay
// although nothing reads it.
const app::FormRegistration registration = app::registerForm<TFakturGabFrm>("TFakturGabFrm");

} // namespace

// The base reads the declaration to set up its pages and then keeps it for as long as the form
// lives.
TFakturGabFrm::TFakturGabFrm(QWidget *owner) : TFakturPajakFrm("FakturGabFrm", declaration(), owner) {}

} // namespace kalvora::finance
