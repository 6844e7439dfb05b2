/*
 * Configures the warehouse-transfer base form for moving waste from one fixed source to either of
 * two destinations. penyelesaianWaste() holds the settings, and document() and pages() take the
 * base's results for them and replace the column lists. The class itself adds a default reference
 * for new documents and a follow-up message after a refused print.
 */
#include "ppic/PenyelesaianWasteFrm.h"

#include "app/FormRegistry.h"
#include "app/DMFrm.h"
#include "platform/ui/Dialogs.h"

namespace kalvora::ppic {

namespace {

const app::FormRegistration registration = app::registerForm<TPenyelesaianWasteFrm>("TPenyelesaianWasteFrm");

// Positive, negative and zero sections: by the usual convention 1234.5 gives 1,234.50 and 0 a
// dash.
const char *const Kg = "#,#.00;(#,#.00);-";

// The codes appear more than once and have to stay in step: 269 in kdForm and listWhere, 7 in
// defaultSource and listWhere, 71 and 72 in listWhere and destinationSql. A destination added in
// one place alone could be chosen but not listed, or the reverse.
stock::PindahLokasiDecl penyelesaianWaste() {
    return {
        .componentName = "PenyelesaianWasteFrm",
        .kdForm = "269",
        .entryCaption = "&Penyelesaian Waste",
        .listCaption = "&Daftar Penyelesaian Waste",
        .listView = "vpindah_lokasi",
        .listWhere = "where kd_form = '269' and kd_lokasi = '7' and kd_lokasi2 in ('71','72')",
        .defaultSource = "7",
        .fixedSource = true,
        .destinationSql = "select * from vdaftar_lokasi where kd_lokasi in ('71', '72') order by kd_lokasi",
        .unpostReason = true,
        .reffCaption = "No. BC 2.4",
        .keyCaption = "No. Bukti",
        .itemPrices = false,
        .approvalStamps = true,
        .shippingDocuments = false,
        .itemSql = "select * from vkartu_stok_waste_realtime",
        .slip = {.titleField = "JENIS",
                 .leftFacts = {{"Lokasi Asal", "NAMA_LOKASI"}, {"Lokasi Tujuan", "NAMA_LOKASI2"}},
                 .rightFacts = {{"No. Reff", "NO_REFF"}, {"Depo", "NAMA_DEPO"}},
                 .middleFacts = {{"No. PO", "NO_PO"},
                                 {"No. Container", "NO_CONTAINER"},
                                 {"No. BL", "NO_BL"},
                                 {"Nama Kapal", "NAMA_KAPAL"}},
                 .barcode = true,
                 .barcodeAt = {9, 32},
                 .lastTitle = "KG",
                 .lastField = "KG_TOT",
                 .lastFormat = Kg,
                 .totalField = "KG_TOT",
                 .totalFormat = Kg},
    };
}

app::TransaksiDecl document(const stock::PindahLokasiDecl &d) {
    app::TransaksiDecl t = stock::pindahLokasiDocument(d);
    t.lineSelected = {"KD_ITEM\t11\tKODE\tF", "KETERANGAN\t67\tKETERANGAN\tT", "SAT_D\t7\tSATUAN\tT",
                      "RD\t1\tRASIO\tT",      "QTY_D\t3\tQTY\tF",              "HRG_D\t8\tHARGA\tF",
                      "SUB_TOTAL\t13\tNILAI\tT"};
    t.itemColumns = {"KD_ITEM\t12\tKODE\tF", "NAMA_ITEM\t25\tNAMA ITEM\tF", "SAT_D\t12\tSATUAN\tF",
                     "QTY_SALDO\t20\tSALDO\tF"};
    return t;
}

// The list and the entry page only: no line list and no recaps.
std::vector<app::TransaksiPage> pages(const stock::PindahLokasiDecl &d) {
    std::vector<app::TransaksiPage> p = stock::pindahLokasiPages(d);
    // Keeps the first page, so pindahLokasiPages() has to deliver the document list at index 0;
    // the columns set below replace those of that page.
    p.resize(1);
    p[0].list.selected = {"NO_REG_OS\t12\tNO BUKTI\tF",
                          "TGL\t11\tTGL\tF",
                          "NO_REFF\t15\tBC 2.4\tF",
                          "NAMA_LOKASI\t9\tAsal\tF\tLOKASI",
                          "NAMA_LOKASI2\t8\tTujuan\tF\tLOKASI",
                          "ISPOST\t3\tPOST\tF",
                          "SUB_TOTAL\t10\tSUB TOTAL\tF",
                          "TGL_INSERT\t18\tInput\tT\tEDITING",
                          "OPR_INSERT\t6\tOperator\tT\tEDITING",
                          "OPR_APPROVE\t18\tOPR\tF\tLOG APPROVE",
                          "TGL_APPROVE\t18\tTGL\tF\tLOG APPROVE"};
    p[0].list.controlType = {"ISPOST;CheckBox;1;0"};
    return p;
}

} // namespace

// Each call builds its own declaration, so the three arguments share nothing and may be evaluated
// in any order.
TPenyelesaianWasteFrm::TPenyelesaianWasteFrm(QWidget *owner)
    : TPindahLokasiBaseFrm(penyelesaianWaste(), document(penyelesaianWaste()), pages(penyelesaianWaste()), owner) {}

void TPenyelesaianWasteFrm::newHeaderDefaults() {
    TPindahLokasiBaseFrm::newHeaderDefaults();
    // Set after the base defaults so that the dash is the value that remains.
    qBMaster->setValue("NO_REFF", "-");
}

void TPenyelesaianWasteFrm::tbPrintClick() {
    db::Query &row = app::DMFrm->qJnsTransaksi;
    // The query belongs to the shared data module and may still hold an earlier lookup. Closed
    // first, it can be open and empty below only if this print opened it; otherwise an old empty
    // result could bring up the message after a print that went through.
    row.close();
    TPindahLokasiBaseFrm::tbPrintClick();
    // Refused for want of the row ("FORM belum terdaftar !"): the key follows, never the statement.
    const QString key = pageFormKey(0);
    // All three tests are needed: the lookup ran, it found no row, and it was made for this form's
    // key. isOpen() comes first, so a print that never reached the lookup stops there and shows
    // nothing.
    if (row.isOpen() && row.isEmpty() && row.param("pnama_form").toString() == key) ui::Dialogs::info(key, this);
}

} // namespace kalvora::ppic
