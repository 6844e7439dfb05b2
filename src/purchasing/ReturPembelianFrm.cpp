/*
 * Runs the purchase return document, which sends goods back to one supplier, either against a
 * purchase receipt or freely at master prices. The reference NO_REG_OS_REFF decides which:
 * receiptKey() reads it, and the supplier list, the item list and the locking of the line
 * discounts all follow from its answer. The receipt is therefore entered first, then the supplier,
 * then the lines, and the reference is refused once a supplier stands. A picked item or serial
 * number is copied into the line by copyItem(). The handlers raise m_inChange while they write
 * fields themselves, so that those writes do not set off the change handlers again.
 */
#include "purchasing/ReturPembelianFrm.h"

#include "app/DMFrm.h"
#include "app/FormRegistry.h"
#include "app/templates/Lookups.h"
#include "app/templates/StockInfoTab.h"
#include "platform/db/DbError.h"
#include "platform/report/Report.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Lookup.h"
#include "purchasing/PurchaseLines.h"
#include "purchasing/ReturPembelianSlip.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QScopedValueRollback>

namespace kalvora::purchasing {

namespace {

// Built during static initialisation for its side effect: it makes the form known to the registry
// under this string. Nothing here reads the object, and the string is the key, so it must stay as
// the callers spell it.
const app::FormRegistration registration = app::registerForm<TReturPembelianFrm>("TReturPembelianFrm");

// The three sections serve positive, negative and zero values: 1250000 shows as 1,250,000, -500 as
// (500) and 0 as a dash.
const QString Money = "#,#;(#,#);-";
// The line fields that lockDiscounts() makes read-only against a receipt. DISC_VAL_PSN and
// DISC_VAL_RP are not among them, so their state is left as it was.
const QStringList Discounts = {"DISC_TPR_PSN", "DISC_REG_PSN", "DISC_X_PSN", "DISC_TPR_RP", "DISC_REG_RP", "DISC_X_RP"};
// Serves both as the columns summed in the recap query and as the footer cells that show them, so
// a name added here must be a column of vretur_pembelian.
const QStringList HeaderSums = {"SUB_TOTAL", "DISC_TPR_RP", "DISC_REG_RP", "DISC_VAL_RP", "DISC_CASH_RP",
                                "DISC_X_RP", "DPP",         "PPN10",       "SUB_TOTAL_BER_PPN",
                                "SUB_TOTAL_NON_PPN", "NILAI_FAKTUR", "BAYAR", "NILAI_TAGIHAN"};

// The items a return may take: a receipt's lines on active items at the receipt's prices and
// discounts (sumber = the receipt key), or a supplier's active items at master purchase prices
// (sumber = '0'). The receipt's lines find their items in the unordered master, by code: the
// ordered list of active items would be read whole to be joined.
const QString ItemSql =
    "select * from (\n"
    "select cast(b.no_reg_os as text) as sumber, b.kd_item, b.keterangan as nama_item, b.id_prinsipal,"
    " a.nama_prinsipal, a.kd_kel, a.brand, a.kelompok, a.sub_kelompok, a.p, a.t, a.l, b.bkp, b.ppn,"
    " b.kg_a, b.kg_t, b.kg_d, b.m3, b.sat_a, b.sat_t, b.sat_d, b.ra, b.rt, b.rd, b.hrg_beli_a as hrg_beli,"
    " b.hrg_a as hrg_beli_a, b.hrg_t as hrg_beli_t, b.hrg_d as hrg_beli_d, b.hrg_a, b.hrg_t, b.hrg_d,"
    " b.qty_a, b.qty_t, b.qty_d, b.disc_tpr_psn, b.disc_tpr_rp, b.disc_reg_psn, b.disc_reg_rp,"
    " b.disc_x_psn, b.disc_x_rp, b.disc_val_psn, b.disc_val_rp, 0::numeric as hrg_jual_a_gt\n"
    "from pembelian_d b join vdaftar_item_all a on a.kd_item = b.kd_item and coalesce(a.aktif, '1') <> '0'\n"
    "union all\n"
    "select '0', a.kd_item, a.nama_item, a.id_prinsipal, a.nama_prinsipal, a.kd_kel, a.brand, a.kelompok,"
    " a.sub_kelompok, a.p, a.t, a.l, '0', a.ppn, a.kg_a, a.kg_t, a.kg_d, a.m3, a.sat_a, a.sat_t, a.sat_d,"
    " a.ra, a.rt, a.rd, a.hrg_beli, a.hrg_beli_a, a.hrg_beli_t, a.hrg_beli_d, a.hrg_beli_a, a.hrg_beli_t,"
    " a.hrg_beli_d, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, a.hrg_jual_a\n"
    "from vdaftar_item_aktif a) q";

// An item pick: (line field, item list field); the discount amounts start at 0.
const std::pair<const char *, const char *> ItemCopy[] = {
    {"ID_PRINSIPAL", "ID_PRINSIPAL"}, {"KETERANGAN", "NAMA_ITEM"}, {"SAT_A", "SAT_A"}, {"SAT_T", "SAT_T"},
    {"SAT_D", "SAT_D"}, {"RA", "RA"}, {"RT", "RT"}, {"RD", "RD"}, {"BKP", "BKP"}, {"PPN", "PPN"},
    {"KG_A", "KG_A"}, {"KG_T", "KG_T"}, {"KG_D", "KG_D"}, {"M3", "M3"}, {"HRG_A", "HRG_BELI_A"},
    {"HRG_T", "HRG_BELI_T"}, {"HRG_D", "HRG_BELI_D"}, {"DISC_TPR_PSN", "DISC_TPR_PSN"},
    {"DISC_REG_PSN", "DISC_REG_PSN"}, {"DISC_X_PSN", "DISC_X_PSN"}, {"DISC_VAL_PSN", "DISC_VAL_PSN"},
    {"QTY_A_ORDER", "QTY_A"}, {"QTY_T_ORDER", "QTY_T"}, {"QTY_D_ORDER", "QTY_D"},
    {"HRG_BELI_A", "HRG_BELI_A"}, {"HRG_BELI_T", "HRG_BELI_T"}, {"HRG_BELI_D", "HRG_BELI_D"}};

// The receipt columns plus the expiry date, which lcdNoSeriCloseUp() fills from the picked serial.
// The type is set after construction, since the call that builds the field is given a name, size
// and format but no type.
std::vector<db::Field> lineFields() {
    std::vector<db::Field> fields = receiptLineFields();
    db::Field exp = db::Field::data("TGL_EXP", 0, {}, "dd mmm yyyy");
    exp.type = db::FieldType::DateTime;
    fields.push_back(exp);
    return fields;
}

// The declaration from which the base form builds the entry page. The item scope needs both
// conditions to hold: the row's source must be the receipt key or '0', and its supplier must be
// the header's. The psumber binding named here is written again by the constructor's beforeOpen
// hook, because a header without a receipt has to look for '0'. Designated initialisers must keep
// the member order of TransaksiDecl.
app::TransaksiDecl retur() {
    return {
        .entryCaption = "&Retur Pembelian",
        .headerTable = "retur_pembelian",
        .keySequence = "seq_retur_pembelian",
        .keyKind = {},
        .lineTable = "retur_pembelian_d",
        .docCode = {},
        .numberField = "NO_REG_OS",
        .numberCaption = "No. Bukti",
        .dateCaption = "Tanggal",
        .dateNeedsReadRight = false,
        .noteCaption = "Keterangan",
        .lineFields = lineFields(),
        .lineSelected = {"KD_ITEM\t9\tKODE\tF", "KETERANGAN\t41\tKETERANGAN\tT", "NO_SERIAL\t16\tNO_SERIAL\tF",
                         "PPN\t3\tPPN\tT", "QTY_D\t4\tQTY RETUR\tF", "HRG_D\t5\tHARGA\tT",
                         "SUB_TOTAL_GROSS\t9\tTOTAL~GROSS\tT", "SUB_TOTAL\t9\tTOTAL~NET\tT"},
        .lineCopies = {{"TGL_MINTA_DIKIRIM", "TGL"}, {"TGL", "TGL"}, {"ID_PRINSIPAL", "ID_PRINSIPAL"},
                       {"KD_DEPO", "KD_DEPO"}, {"KD_LOKASI", "KD_LOKASI"}},
        .lineFlags = PurchaseLineFlags,
        .lineControlType = {"ISHADIAH;CheckBox;1;0", "NO_SERIAL;CustomEdit;lcdNoSeri;F"},
        .lineSumsSql = purchaseLineSumsSql("retur_pembelian_d"),
        .lineFooter = PurchaseLineFooter,
        .itemSql = ItemSql,
        .itemScope = "sumber = :psumber and id_prinsipal = :pid_prinsipal",
        .itemScopeParams = {{"psumber", "NO_REG_OS_REFF"}, {"pid_prinsipal", "ID_PRINSIPAL"}},
        .itemOrder = "kd_item",
        .itemKeywordColumns = {"kd_item", "nama_item", "brand", "kelompok"},
        .itemColumns = {"KD_ITEM\t12\tKODE\tF", "NAMA_ITEM\t40\tNAMA_ITEM\tF", "SAT_A\t12\tSAT_A\tF",
                        "SAT_T\t12\tSAT_T\tF", "SAT_D\t12\tSAT_D\tF", "RA\t10\tRA\tF", "RT\t10\tRT\tF",
                        "RD\t10\tRD\tF", "HRG_BELI\t10\tHRG_MASTER\tF"},
        .postNeedsUnpostRight = false,
    };
}

// Describes the single list page with its recap and printed report; the constructor hands it to
// the base form.
std::vector<app::TransaksiPage> pages() {
    using app::moneyColumn;
    // Grows to "select count(*) as ndata, sum(sub_total) as sub_total, ..." with one sum for each
    // name in HeaderSums. The text ends in an open "from (" below, so the query to be summed and
    // the closing bracket have to follow it. Each sum keeps its column's own name, which is how a
    // footer cell finds its value.
    QString listSums = "select count(*) as ndata";
    for (const QString &c : HeaderSums) listSums += QStringLiteral(", sum(%1) as %1").arg(c.toLower());
    return {{.list = {.caption = "&Daftar Retur Pembelian",
                      .sql = "select * from vretur_pembelian",
                      .fields = {},
                      .selected = {"NO_REG_OS\t12\tNO_REGISTER\tF", "TGL\t11\tTGL\tF", "TGL_KIRIM\t18\tTGL_KIRIM\tF",
                                   "NO_REFF\t8\tNO_REFF\tF", "ID_PRINSIPAL\t5\tNo. ID\tF\tPRINSIPAL",
                                   "NAMA_PRINSIPAL\t16\tNama Prinsipal\tF\tPRINSIPAL", "KD_DEPO\t5\tKode\tF\tDEPO",
                                   "NAMA_DEPO\t9\tNama Depo\tF\tDEPO", "NAMA_LOKASI\t6\tLOKASI\tF", "KD_DIV\t4\tDIV\tF",
                                   "ISPOST\t3\tPost\tF\tSTATUS", "ISBATAL\t4\tBatal\tF\tSTATUS", "TOP\t3\tTOP\tF\tFAKTUR",
                                   "TGL_JTH_TEMPO\t12\tJth. Tempo\tF\tFAKTUR", "SUB_TOTAL\t10\tSUB_TOTAL\tF",
                                   "DISC_TPR_PSN\t3\t%\tF\tDISC TPR", "DISC_TPR_RP\t7\tRp\tF\tDISC TPR",
                                   "DISC_REG_PSN\t3\t%\tF\tDISC REGULER", "DISC_REG_RP\t9\tRp\tF\tDISC REGULER",
                                   "DISC_X_RP\t1\tRp\tF\tDISC LAIN", "DISC_X_PSN\t11\t%\tF\tDISC LAIN",
                                   "DISC_VAL_PSN\t3\t%\tF\tDISC VAL", "DISC_VAL_RP\t7\tRp\tF\tDISC VAL",
                                   "DISC_CASH_PSN\t3\t%\tF\tDISC CASH", "DISC_CASH_RP\t7\tRp\tF\tDISC CASH",
                                   "SUB_TOTAL_BER_PPN\t7\tBer PPN\tF\tT O T A L",
                                   "SUB_TOTAL_NON_PPN\t7\tNon PPN\tF\tT O T A L", "DPP\t7\tDPP\tF\tPPN",
                                   "PPN10\t6\tPPn10%\tF\tPPN", "NILAI_FAKTUR\t8\tNilai\tF\tT O T A L",
                                   "BAYAR\t6\tCD/ DN\tF\tT O T A L", "NILAI_TAGIHAN\t8\tTagihan\tF\tT O T A L",
                                   "TGL_INSERT\t18\tInput\tT\tEDITING", "OPR_INSERT\t6\tOperator\tT\tEDITING",
                                   "TGL_UPDATE\t18\tUpdate\tT\tEDITING", "OPR_UPDATE\t6\tOperator\tT\tEDITING"},
                      .controlType = {"ISPOST;CheckBox;1;0", "ISBATAL;CheckBox;1;0"}},
             .recap = {.formats = true,
                       .footer = {.select = listSums + " from (", .cells = HeaderSums},
                       .report = {.order = "TGL, NO_REG_OS",
                                  .askOrder = true,
                                  .columns = {{.title = "TANGGAL", .field = "TGL", .width = 58, .format = "dd mmm yyyy"},
                                              {.title = "NO BUKTI", .field = "NO_REG_OS", .width = 70},
                                              {.title = "NAMA PRINSIPAL", .field = "NAMA_PRINSIPAL", .width = 130},
                                              moneyColumn("SUB TOTAL", "SUB_TOTAL"), moneyColumn("TPR", "DISC_TPR_RP"),
                                              moneyColumn("REG", "DISC_REG_RP"), moneyColumn("LAIN", "DISC_X_RP"),
                                              moneyColumn("VAL", "DISC_VAL_RP"), moneyColumn("CASH", "DISC_CASH_RP"),
                                              moneyColumn("PPN 10%", "PPN10"), moneyColumn("CN/DN", "BAYAR"),
                                              moneyColumn("TOTAL", "NILAI_TAGIHAN")}}}}};
}

} // namespace

// The order of the steps matters: the queries must exist before buildHeader() ties the supplier
// picker to one of them, and the read-only list must be full before the afterOpen handler copies
// it. DMFrm must already exist, since both lookup queries use its connection.
TReturPembelianFrm::TReturPembelianFrm(QWidget *owner)
    : TTransaksiFrm("ReturPembelianFrm", retur(), pages(), owner) {
    qPrinsipal = new db::Query(&app::DMFrm->OS, this);
    qPrinsipal->setObjectName("qPrinsipal");
    qLookNoSeri = new db::Query(&app::DMFrm->OS, this);
    qLookNoSeri->setObjectName("qLookNoSeri");
    // The item is compared with "like" so that lcdNoSeriEnter() can pass "%" for a line with no
    // item yet; the location must match exactly.
    qLookNoSeri->setSql("select * from vkartu_stok_no_seri2 where kd_item like :pkd_item and kd_lokasi=:pkd_lokasi");
    buildHeader();
    stock = addLineTab(new app::StockInfoTab(*this, app::StockInfoTab::byLevels()));

    // Starts with the cancel flag; purchaseTotals() adds the totals that may not be typed.
    QStringList readOnly = {"ISBATAL"};
    // The header spans the totals' column too: only the line grid gives way to them.
    entryLayout->removeWidget(pMaster);
    // Row 0 across both columns. The panel was already in this layout with its former span, hence
    // its removal just before.
    entryLayout->addWidget(pMaster, 0, 0, 1, 2);
    entryLayout->setColumnStretch(0, 1);
    // Must run before the handler below is added: the lambda captures readOnly by value, so a name
    // appended later would never reach it.
    entryLayout->addWidget(purchaseTotals(entryPanel, qBMaster, readOnly, dbmCatatan), 1, 1);
    // Formats and read-only marks are set on the fields again at each open. Numeric fields whose
    // names begin with "NO_" are left out because they are document numbers, not amounts: 12345
    // should not read as 12,345.
    qBMaster->afterOpen.add([this, readOnly](db::Query &q) {
        for (int i = 0; i < q.fieldCount(); ++i) {
            db::Field &f = q.field(i);
            if (f.type == db::FieldType::Number && !f.name.startsWith("NO_")) f.displayFormat = Money;
            else if (f.type == db::FieldType::DateTime) f.displayFormat = "dd mmm yyyy";
            if (readOnly.contains(f.name, Qt::CaseInsensitive)) f.readOnly = true;
        }
        // Whatever edit last began, the return now shown starts from its own flag.
        posting->OldIspost = q.currentRow() >= 0 ? q.text("ISPOST") : "0";
    });
    // Leaves at once while a handler is writing, otherwise filling in the supplier or restoring
    // the reference would start the same handler again.
    qBMaster->fieldChanged.add([this](db::Dataset &, const QString &field) {
        if (m_inChange) return;
        if (field.compare("ID_PRINSIPAL", Qt::CaseInsensitive) == 0) qBMasterID_PRINSIPALChange();
        else if (field.compare("NO_REG_OS_REFF", Qt::CaseInsensitive) == 0) qBMasterNO_REG_OS_REFFChange();
    });
    // "0" is the unchecked value declared for the ISHADIAH check box, so a new line starts with a
    // definite state instead of null.
    qBDetail->newRecord.add([](db::Dataset &ds) { ds.setValue("ISHADIAH", "0"); });
    // The lock lives on the line query's fields, so it is applied anew whenever the lines are
    // opened.
    qBDetail->afterOpen.add([this](db::Query &) { lockDiscounts(); });
    // Every build of the item list follows the header as it then stands.
    qItem->beforeOpen.add([this](db::Query &q) {
        // The key is bound as text because ItemSql casts the receipt number to text. Receipt 1250
        // looks for sumber '1250'; a null, zero or negative reference looks for '0', the master
        // price rows. The discount lock is renewed in the same step, so that the lock and the list
        // rest on the same reference.
        const QString key = receiptKey();
        q.setParam("psumber", key.isEmpty() ? "0" : key, db::ParamType::Text);
        lockDiscounts();
    });

    // The name must equal the one in lineControlType, where NO_SERIAL asks for the custom editor
    // lcdNoSeri. The list is opened by the enter hook, since its parameters depend on the current
    // line and the header's location.
    dbGridD->setLookupEditor("lcdNoSeri",
                             (new app::Lookup({.name = "lcdNoSeri",
                                               .list = qLookNoSeri,
                                               .columns = {"NO_SERIAL\t20\tNO_SERIAL\tF", "KD_ITEM\t12\tKD_ITEM\tF",
                                                           "QTY_A\t10\tQTY_A\tF", "QTY_D\t10\tQTY_D\tF",
                                                           "QTY_T\t10\tQTY_T\tF", "TGL_EXP\t12\tTGL_EXP\tF"},
                                               .field = "NO_SERIAL",
                                               .refresh = false,
                                               .open = app::LookupOpen::ByHook,
                                               .enter = [this] { lcdNoSeriEnter(); },
                                               .picked = [this] { lcdNoSeriCloseUp(); }},
                                              nullptr, this))
                                 ->cellEditor(nullptr));

    // The printed slip reads the same header and line queries as the form, so it prints whatever
    // document is open in them.
    slip = new TReturPembelianSlip(qBMaster, qBDetail, this);
}

// Adds the supplier box, the reference and the invoice number to the header panel of the base
// form. The panel's layout must be a QGridLayout, as the static cast below does not check it.
void TReturPembelianFrm::buildHeader() {
    // The return is not cancelled here: "Batal" only shows the flag.
    Label37->hide();

    lcdOutlet = entryPicker("lcdOutlet", "ID_PRINSIPAL", qPrinsipal,
                            {"ID_PRINSIPAL\t6\tID_PRINSIPAL\tF", "NAMA_PRINSIPAL\t50\tNAMA_PRINSIPAL\tF",
                             "KOTA\t20\tKOTA\tF", "TELEPON\t20\tTELEPON\tF", "EMAIL\t20\tEMAIL\tF", "CP\t20\tCP\tF",
                             "HP\t20\tHP\tF"});
    lcdOutlet->dialog()->addUserButton("&Refresh");
    // Runs the query again with the SQL last set by lcdOutletEnter(), so a list narrowed to a
    // receipt's supplier stays narrowed.
    connect(lcdOutlet->dialog(), &ui::LookupDialog::userButtonClicked, this,
            [this](const QString &) { app::reopenQuery(*qPrinsipal, this); });
    lcdOutlet->onEnter = [this] { return lcdOutletEnter(); };
    gbPrinsipal = partnerBox("Prinsipal", pMaster, qBMaster, lcdOutlet);
    auto *grid = static_cast<QGridLayout *>(pMaster->layout());
    // Taken before anything is added, so the new controls land below the rows the base form has
    // filled: the box takes four rows in columns 0 and 1, the two edits sit beside it in columns 2
    // and 3.
    const int top = grid->rowCount();
    grid->addWidget(gbPrinsipal, top, 0, 4, 2);
    dbeReff = new ui::DBEdit(pMaster);
    dbeReff->setObjectName("dbeReff");
    dbeReff->setDataSource(qBMaster, "NO_REFF");
    wwDBEdit1 = new ui::DBEdit(pMaster);
    wwDBEdit1->setObjectName("wwDBEdit1");
    wwDBEdit1->setDataSource(qBMaster, "NO_REG_OS_REFF");
    grid->addWidget(new QLabel("No. Reff", pMaster), top, 2);
    grid->addWidget(dbeReff, top, 3);
    grid->addWidget(new QLabel("No. Invoice", pMaster), top + 1, 2);
    grid->addWidget(wwDBEdit1, top + 1, 3);
}

// Fills a fresh header with m_inChange raised, so no change handler answers. The item list is
// closed because it still holds the previous document's receipt and supplier; the next lookup
// opens it again and binds the new ones.
void TReturPembelianFrm::newHeaderDefaults() {
    const QScopedValueRollback busy(m_inChange, true);
    qBMaster->setValue("NAMA_DEPO", app::DMFrm->qDepoDefault.value("NAMA_DEPO"));
    qBMaster->setValue("ISPOST", "0");
    qItem->close();
}

// The one test of whether the return stands against a receipt. It gives an empty string when the
// header is closed, has no current row, or holds a null, zero or negative reference; otherwise the
// number as text.
QString TReturPembelianFrm::receiptKey() const {
    if (!qBMaster->isOpen() || qBMaster->currentRow() < 0 || qBMaster->isNull("NO_REG_OS_REFF")) return {};
    const db::Decimal key = qBMaster->value("NO_REG_OS_REFF").value<db::Decimal>();
    return key.signum() > 0 ? key.toString() : QString();
}

// Does nothing while the lines are closed. With a receipt the discounts are the receipt's and
// cannot be typed; without one they are opened for typing again, so the call works in both
// directions. Names missing from the query are skipped.
void TReturPembelianFrm::lockDiscounts() {
    if (!qBDetail->isOpen()) return;
    const bool locked = !receiptKey().isEmpty();
    for (const QString &name : Discounts)
        if (const int i = qBDetail->fieldIndex(name); i >= 0) qBDetail->field(i).readOnly = locked;
}

// The supplier list is rebuilt on every entry: only the receipt's supplier against a receipt.
bool TReturPembelianFrm::lcdOutletEnter() {
    // Closed first, as both the SQL text and its parameter may change below.
    qPrinsipal->close();
    const QString key = receiptKey();
    if (key.isEmpty()) {
        qPrinsipal->setSql("select * from vdaftar_prinsipal");
    } else {
        qPrinsipal->setSql("select * from vdaftar_prinsipal\nwhere id_prinsipal in\n"
                           "(select id_prinsipal from pembelian where no_reg_os=:pno_reg_os)");
        // Bound as a number here, because no_reg_os is compared uncast, unlike in the item list.
        qPrinsipal->setParam("pno_reg_os", key, db::ParamType::Number);
    }
    return app::reopenQuery(*qPrinsipal, this);
}

// Resolves a typed or picked supplier code and fills the header's copy of that supplier. The list
// is rebuilt first, so against a receipt another supplier's code is not found. An empty code, an
// unknown code and a database error all end with found false, which blanks the copied fields: 0
// for the credit limit, the invoice maximum and TOP, empty text for the others.
void TReturPembelianFrm::qBMasterID_PRINSIPALChange() {
    const QString code = qBMaster->text("ID_PRINSIPAL");
    bool found = false;
    ui::Dialogs::attempt(this, [&] {
        if (!code.isEmpty() && lcdOutletEnter()) found = findPurchaseCode(*qPrinsipal, "ID_PRINSIPAL", code);
    });
    const QScopedValueRollback busy(m_inChange, true);
    // Puts the list's own code in place of what was typed, as the search also accepts a beginning:
    // "P1" becomes "P10" if that is the first match and no "P1" exists.
    if (found) qBMaster->setValue("ID_PRINSIPAL", qPrinsipal->value("ID_PRINSIPAL"));
    for (const auto &[header, list] : PurchaseSupplierCopy) {
        const bool number = header == "KREDIT_LIMIT" || header == "MAX_FAKTUR" || header == "TOP";
        qBMaster->setValue(header, found ? qPrinsipal->value(list) : number ? QVariant(0) : QVariant(QString()));
    }
}

// Refuses a new reference while a supplier is filled in, because that supplier and the items
// offered were chosen under the old one. With the supplier empty the change stands. The old value
// is put back under m_inChange, or restoring it would bring up the message a second time.
void TReturPembelianFrm::qBMasterNO_REG_OS_REFFChange() {
    if (qBMaster->text("ID_PRINSIPAL").isEmpty()) return;
    ui::Dialogs::info("Prinsipal harus dikosongi dulu !", this);
    const QScopedValueRollback busy(m_inChange, true);
    qBMaster->setValue("NO_REG_OS_REFF", qBMaster->oldValue("NO_REG_OS_REFF"));
}

void TReturPembelianFrm::qBMasterAfterPost() {
    TTransaksiFrm::qBMasterAfterPost();
    reopenLinesAfterHeaderDiscounts(*this);
}

// Runs for a typed item code, and also when lcdNoSeriCloseUp() sets the code. If the item is not
// in the list for this receipt and supplier, the rest of the line stays as it was.
void TReturPembelianFrm::qBDetailKD_ITEMChange() {
    if (m_inChange) return;
    if (!findLineItem(*this)) return;
    const QScopedValueRollback busy(m_inChange, true);
    qBDetail->setValue("KD_ITEM", qItem->value("KD_ITEM"));
    copyItem();
}

// The item list already stands on the chosen row, so no search by code is needed before the copy.
void TReturPembelianFrm::lcdItemCloseUp() {
    const QScopedValueRollback busy(m_inChange, true);
    copyItem();
}

// The pick writes the discounts also where the user may not (against a receipt).
void TReturPembelianFrm::copyItem() {
    // HRG_A and HRG_BELI_A both take the list's HRG_BELI_A, which for a receipt row is the
    // receipt's hrg_a: with hrg_a 950 and hrg_beli_a 900, both become 950. The received quantities
    // go to the QTY_*_ORDER fields; master price rows carry 0 there and in the discounts.
    for (const auto &[line, item] : ItemCopy)
        qBDetail->setValue(line, qItem->value(item), true);
    // Receipt rows carry discount amounts too, but they belong to the receipt's quantity, so just
    // the percentages are taken over.
    for (const char *amount : {"DISC_TPR_RP", "DISC_REG_RP", "DISC_X_RP", "DISC_VAL_RP"})
        qBDetail->setValue(amount, 0, true);
}

void TReturPembelianFrm::qBDetailCalcFields(db::Query::CalcRow &row) {
    purchaseLineLabels(row);
}

// Rebinds the serial list to the current line and the header's location each time the picker is
// entered. A line with an item sees that item's serials; a line without one sees those of all
// items at the location, and the pick then supplies the item.
void TReturPembelianFrm::lcdNoSeriEnter() {
    qLookNoSeri->close();
    const QString item = qBDetail->text("KD_ITEM");
    qLookNoSeri->setParam("pkd_item", item.isEmpty() ? "%" : item, db::ParamType::Text);
    qLookNoSeri->setParam("pkd_lokasi", qBMaster->text("KD_LOKASI"), db::ParamType::Text);
    app::reopenQuery(*qLookNoSeri, this);
}

// A serial picked: its item (with the item pick), its expiry, and one piece ordered back.
void TReturPembelianFrm::lcdNoSeriCloseUp() {
    qBDetail->setValue("NO_SERIAL", qLookNoSeri->value("NO_SERIAL"));
    // Written without raising m_inChange, so that the item change handler runs and copies prices,
    // units and discounts into the line.
    qBDetail->setValue("KD_ITEM", qLookNoSeri->value("KD_ITEM"));
    qBDetail->setValue("TGL_EXP", qLookNoSeri->value("TGL_EXP"));
    // Must come after the item code: copyItem() sets QTY_D_ORDER from the item list, so a receipt
    // line of 12 would otherwise leave 12 here instead of the one piece this serial stands for.
    qBDetail->setValue("QTY_D_ORDER", 1);
}

// On the list page printing is left to the base form. On the entry page it needs the print right
// and a document that openRegistryRow() could open; if that returns false, nothing is printed. A
// database error from opening or previewing is shown as a message and goes no further.
void TReturPembelianFrm::tbPrintClick() {
    if (!isEntryPage()) {
        TTransaksiFrm::tbPrintClick();
        return;
    }
    if (!CanPrint) return;
    try {
        // Open and posted returns print alike.
        if (!openRegistryRow(entryFormKey())) return;
        slip->qrBukti->preview(this);
    } catch (const db::DbError &e) {
        ui::Dialogs::error(e.message(), this);
    }
}

} // namespace kalvora::purchasing
