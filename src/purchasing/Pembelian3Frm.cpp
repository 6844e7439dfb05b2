/*
 * Sets up the receipt of material that a customer supplies, where the partner in the header is a
 * customer and the lines carry no prices. A declaration configures the shared base form, and the
 * constructor then adds a customer picker over the application-wide query qOutlet. Entering the
 * picker makes sure that query is open, and closing it copies the customer's name and address into
 * the header. Picking an item goes through copyItem, which writes fixed neutral values where this
 * receipt has nothing to record.
 */
#include "purchasing/Pembelian3Frm.h"

#include "app/DMFrm.h"
#include "app/FormRegistry.h"
#include "app/templates/Lookups.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/Lookup.h"
#include "purchasing/PurchaseLines.h"

namespace kalvora::purchasing {

namespace {

const app::FormRegistration registration = app::registerForm<TPembelian3Frm>("TPembelian3Frm");

const QStringList CustomerColumns = {"ID_OUTLET\t6\tID\tF", "NAMA_OUTLET\t25\tNAMA\tF", "ALAMAT\t25\tALAMAT\tF",
                                     "KOTA\t20\tKOTA\tF", "TELEPON\t15\tTELEPON\tF"};

// The item query wraps its join as q, so id_prinsipal, present in both tables, is a single column
// to conditions set outside. The left join keeps items whose supplier is not found, with an empty
// supplier name. The scope tests the first two characters of kd_kel: a group starting with 17 or
// 18 passes, one starting with 16 does not.
PembelianDecl cmt() {
    using app::moneyColumn;
    // There is no itemCopy here because copyItem fills the line in code, with constants that a
    // list of column pairs cannot express.
    return {
        .componentName = "Pembelian3Frm",
        .jenis = "LOKAL3",
        .docCode = "177",
        .listView = "vpembelian_d_lokal3",
        .listSelected = {"NO_BUKTI\t15\tNOMOR\tF\tLPB", "NO_REG_OS\t11\tNOMOR\tF\tLPB", "TGL\t12\tTGL\tF\tLPB",
                         "NO_REFF\t15\tNO REFF\tF", "ID_PRINSIPAL\t6\tID\tF\tSUPLIER/CUSTOMER",
                         "NAMA_PRINSIPAL\t20\tNAMA\tF\tSUPLIER/CUSTOMER", "NO_BOM\t8\tNO. BOM\tF",
                         "NO_KONTRAK\t12\tNO KONTRAK\tF\tKONTRAK", "NO_REFF2\t20\tNO.REFF KONTRAK\tF\tKONTRAK",
                         "ISPOST\t6\tPOSTED\tF", "KD_ITEM\t10\tKODE\tF\tITEM", "KETERANGAN\t25\tNAMA\tF\tITEM",
                         "QTY_D\t10\tQTY\tF\tITEM", "SAT_D\t10\tSATUAN\tF\tITEM", "KETERANGAN2\t25\tKETERANGAN\tF",
                         "KD_LOKASI\t12\tKODE\tF\tLOKASI GUDANG", "NAMA_LOKASI\t15\tNAMA\tF\tLOKASI GUDANG",
                         "OPR_INSERT\t18\tOPR\tF\tLOG INPUT", "TGL_INSERT\t18\tTGL\tF\tLOG INPUT",
                         "OPR_APPROVE\t18\tOPR\tF\tLOG APPROVE", "TGL_APPROVE\t18\tTGL\tF\tLOG APPROVE"},
        .reffLength = 128,
        .lineSelected = {"KD_ITEM\t9\tKODE\tF", "KETERANGAN\t59\tNAMA ITEM\tT", "QTY_D\t15\tJUMLAH DITERIMA\tF",
                         "SAT_D\t12\tSATUAN\tT", "NO_SERIAL\t16\tNO BOM\tF"},
        .lineLayoutRoot = "ZORBET",
        .lineFormats = {{"QTY_D", "0.0,0;(0.0,0);-"}},
        // The material groups a customer supplies, by name.
        .itemSql = "select * from (select a.*, b.nama_prinsipal from daftar_item a\n"
                   "left join daftar_prinsipal b on a.id_prinsipal=b.id_prinsipal\norder by a.nama_item) q",
        .itemScope = "substr(kd_kel, 1, 2) in ('17', '18')",
        .itemKeywordColumns = {"kd_item", "nama_item"},
        .itemColumns = {"NAMA_ITEM\t30\tNAMA ITEM\tF", "KD_ITEM\t12\tKODE\tF", "SAT_D\t12\tSATUAN\tF",
                        "NAMA_PRINSIPAL\t20\tSUPLIER\tF", "BCODE_D\t20\tCOA\tF"},
        .itemListKept = true,
        .bomColumns = {"NO_REG_D\t7\tNO_BOM\tF", "NO_REFF\t13\tNO KONTRAK\tF", "NO_REFF2\t20\tNO. REFF\tF",
                       "STYLE\t16\tSTYLE\tF", "ITEM\t20\tITEM\tF", "COLOR\t8\tCOLOR\tF", "SATUAN\t6\tSATUAN\tF",
                       "TOT_QTY\t6\tTOTAL QTY\tF"},
        .customer = true,
        .orderPrint = PembelianDecl::OrderPrint::None,
        .listReport = {.order = "TGL, NO_REG_OS",
                       .askOrder = true,
                       .columns = {{.title = "TANGGAL", .field = "TGL", .width = 58, .format = "dd mmm yyyy"},
                                   {.title = "NO BUKTI", .field = "NO_REG_OS", .width = 70},
                                   {.title = "NAMA PRINSIPAL", .field = "NAMA_PRINSIPAL", .width = 130},
                                   moneyColumn("SUB TOTAL", "SUB_TOTAL"), moneyColumn("TPR", "DISC_TPR_RP"),
                                   moneyColumn("REG", "DISC_REG_RP"), moneyColumn("LAIN", "DISC_X_RP"),
                                   moneyColumn("VAL", "DISC_VAL_RP"), moneyColumn("CASH", "DISC_CASH_RP"),
                                   moneyColumn("PPN 10%", "PPN10"), moneyColumn("CN/DN", "BAYAR"),
                                   moneyColumn("TOTAL", "NILAI_TAGIHAN")}},
    };
}

} // namespace

TPembelian3Frm::TPembelian3Frm(QWidget *owner) : TPembelianBaseFrm(cmt(), owner) {
    // The header field ID_PRINSIPAL holds a customer's ID_OUTLET on this form, so code that reads
    // it must look it up among the customers.
    wwDBLookupComboDlg1 = entryPicker("wwDBLookupComboDlg1", "ID_PRINSIPAL", &app::DMFrm->qOutlet, CustomerColumns);
    wwDBLookupComboDlg1->setLookupSource(&app::DMFrm->qOutlet, CustomerColumns, "ID_OUTLET");
    wwDBLookupComboDlg1->dialog()->addUserButton("&Refresh");
    // The dialog gets one user button here, so the handler ignores which was pressed. Passing the
    // form as context ends the connection when the form is destroyed, though qOutlet lives on in
    // the data module.
    connect(wwDBLookupComboDlg1->dialog(), &ui::LookupDialog::userButtonClicked, this,
            [this](const QString &) { app::reopenQuery(app::DMFrm->qOutlet, this); });
    wwDBLookupComboDlg1->onEnter = [this] { return wwDBLookupComboDlg1Enter(); };
    // The flag passed on closing is ignored; the copy depends on the id now in the header, not on
    // how the dialog was left.
    wwDBLookupComboDlg1->onCloseUp = [this](bool) { wwDBLookupComboDlg1CloseUp(); };
    placePartner(partnerBox(" Customer ", pMaster, qBMaster, wwDBLookupComboDlg1, true));
}

bool TPembelian3Frm::wwDBLookupComboDlg1Enter() {
    // An open list is used as it stands, without a new query, so customers added since then appear
    // after Refresh. If it is closed, the outcome of opening it is returned.
    return app::DMFrm->qOutlet.isOpen() || app::reopenQuery(app::DMFrm->qOutlet, this);
}

// Whenever the dialog closes, the header shows the customer it names; the list's cursor is shared
// with other forms, so the customer is found by its id.
void TPembelian3Frm::wwDBLookupComboDlg1CloseUp() {
    db::Query &outlet = app::DMFrm->qOutlet;
    const QString id = qBMaster->text("ID_PRINSIPAL");
    // With no id, a closed list or an unknown customer, the header keeps the values it had. The
    // tests run in this order so that locate is reached only with an id and an open query. On
    // success it leaves the shared cursor on this customer, and the copies below read from that
    // row.
    if (id.isEmpty() || !outlet.isOpen() || !outlet.locate("ID_OUTLET", id)) return;
    const std::pair<const char *, const char *> copies[] = {
        {"NAMA_PRINSIPAL", "NAMA_OUTLET"}, {"ALAMAT", "ALAMAT"}, {"KOTA", "KOTA"}, {"TELEPON", "TELEPON"}};
    // The header field comes first in each pair: NAMA_PRINSIPAL receives NAMA_OUTLET.
    for (const auto &[header, customer] : copies)
        qBMaster->setValue(header, outlet.value(customer));
}

// No prices and no larger units: the item's supplier, name and smallest unit only.
void TPembelian3Frm::copyItem() {
    // The values are read from qItem before the first one is written, so a change handler set off
    // by a write cannot alter what is copied. The constants matter when another item is picked on
    // the same line, since they replace whatever the fields held. An item in PCS gives SAT_D
    // "PCS", "-" for SAT_A and SAT_T, 1 for RA, RT and RD, and 0 for prices and weights.
    const std::pair<const char *, QVariant> values[] = {
        {"ID_PRINSIPAL", qItem->value("ID_PRINSIPAL")}, {"KETERANGAN", qItem->value("NAMA_ITEM")},
        {"SAT_A", "-"}, {"SAT_T", "-"}, {"SAT_D", qItem->value("SAT_D")}, {"RA", 1}, {"RT", 1}, {"RD", 1},
        {"BKP", "0"}, {"PPN", "-"}, {"KG_A", 0}, {"KG_T", 0}, {"KG_D", 0}, {"M3", 0}, {"HRG_A", 0}, {"HRG_T", 0},
        {"HRG_D", 0}, {"HRG_BELI_A", 0}, {"HRG_BELI_T", 0}, {"HRG_BELI_D", 0}};
    // Fields are written in the order of the list; the item code is not among them, so this does
    // not set KD_ITEM.
    for (const auto &[field, value] : values)
        qBDetail->setValue(field, value);
}

} // namespace kalvora::purchasing
