/*
 * Provides the purchase order form on top of the general transaction form. A declaration names the
 * tables, line columns and item lookup, and a list of pages describes the order list, the line
 * list and the recaps; the base class receives both. The constructor adds the header controls, the
 * totals and the handlers that react when a dataset opens or a field changes. Those handlers fill
 * dependent fields from lookup lists or put back a refused value, and m_inChange keeps their own
 * writes from starting them again. Printing from the entry page needs an approved order.
 */
#include "purchasing/POFrm.h"

#include "app/DMFrm.h"
#include "app/FormRegistry.h"
#include "app/templates/Lookups.h"
#include "app/templates/StockInfoTab.h"
#include "platform/db/DbError.h"
#include "platform/report/Report.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Lookup.h"
#include "purchasing/POSlip.h"
#include "purchasing/PurchaseLines.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopedValueRollback>
#include <tuple>

namespace kalvora::purchasing {

using app::TransaksiPage;

namespace {

const QString EmptyLines = "Data DETAIL ITEM BARANG kosong, tidak dapat di-APPROVE !";
// The sections stand for positive, negative and zero, so a zero shows as a dash and a negative
// number in brackets. The afterOpen handler in the constructor chooses between this format and
// HeaderCount by field name.
const QString HeaderMoney = "0.0,0;(0.0,0);-";
const QString HeaderCount = "#,#;(#,#);-";

// Describes the entry page to the base class. Grid columns are tab-separated texts: field, width,
// title, a T or F flag and, where given, a heading shared by neighbours, such as DISC over % and
// Rp. The item list is limited by the header's ID_PRINSIPAL, which is why a change of supplier has
// to close qItem. Initializers must keep the order in which TransaksiDecl declares its members, or
// the code does not compile.
app::TransaksiDecl purchaseOrder() {
    return {
        .entryCaption = "&Purchase Order",
        .headerTable = "po",
        .keyField = "NO_REG_OS",
        .keySequence = "seq_po",
        .keyKind = {},
        .lineTable = "po_d",
        .lineKeyField = "NO_REG_D",
        .lineSequence = "no_reg_d",
        .docCode = "105",
        .numberCaption = "No. PO",
        .dateCaption = "Tanggal",
        .noteCaption = "Keterangan",
        .lineFields = purchaseLineFields(),
        .lineSelected = {"KD_ITEM\t10\tKODE\tF", "KETERANGAN\t36\tKETERANGAN\tT", "PPN\t4\tPPN\tT",
                         "SAT_D\t7\tSATUAN\tF", "QTY_D\t9\tJUMLAH\tF", "HRG_D\t12\tH A R G A\tF",
                         "DISC_X_PSN\t5\t%\tF\tDISC", "DISC_X_RP\t10\tRp\tF\tDISC",
                         "SUB_TOTAL_GROSS\t13\tSUB TOTAL\tT", "NO_BOM\t9\tNO. BOM\tF"},
        .lineCopies = {{"TGL_MINTA_DIKIRIM", "TGL"}, {"TGL", "TGL"}, {"ID_PRINSIPAL", "ID_PRINSIPAL"},
                       {"KD_DEPO", "KD_DEPO"}, {"KD_LOKASI", "KD_LOKASI"}, {"PPN", "PPN"}},
        .lineFlags = PurchaseLineFlags,
        .lineControlType = {"ISHADIAH;CheckBox;1;0", "NO_BOM;CustomEdit;lcdBOM;F"},
        .lineSumsSql = purchaseLineSumsSql("po_d"),
        .lineFooter = PurchaseLineFooter,
        // The materials of the order's supplier and of the suppliers every order may use.
        .itemSql = "select * from vdaftar_item_aktif_bb",
        .itemScope = "(id_prinsipal=:pid_prinsipal or id_prinsipal IN ('00','50'))",
        .itemScopeParams = {{"pid_prinsipal", "ID_PRINSIPAL"}},
        .itemKeywordColumns = {"kd_item", "nama_item", "nama_prinsipal", "kelompok"},
        .itemColumns = {"NAMA_ITEM\t30\tNAMA ITEM\tF", "KD_ITEM\t10\tKODE\tF", "KELOMPOK\t15\tKELOMPOK\tF",
                        "SAT_D\t7\tSATUAN\tF", "PPN\t4\tPPN\tF", "NAMA_PRINSIPAL\t20\tSUPLIER\tF"},
        .emptyLinesMessage = EmptyLines,
        .postCaption = "Approved",
        .unpostCaption = "Approve Canceled",
        .review = app::TransaksiReviewDecl{.focusControl = "dbeReff"},
    };
}

// The one list of totals for the order list's footer. pages() uses it both to build the sums and
// to name the footer cells, so the two cannot drift apart. Each name must be a column of vpo.
QStringList headerSums() {
    return {"SUB_TOTAL",  "DISC_TPR_RP",       "DISC_REG_RP",       "DISC_VAL_RP", "DISC_CASH_RP",
            "DISC_X_RP",  "DPP",               "PPN10",             "SUB_TOTAL_BER_PPN",
            "SUB_TOTAL_NON_PPN", "NILAI_FAKTUR", "BAYAR",            "NILAI_TAGIHAN"};
}

// Builds the pages afresh on each call. The order list must stay first, because
// purchaseOrderLinePages() drops the first element by position.
std::vector<TransaksiPage> pages() {
    using app::groupedRecapColumns;
    using app::groupedRecapFooter;
    using app::groupedRecapReportColumns;
    using app::groupedRecapSql;
    using app::levelColumns;
    using app::moneyColumn;
    using app::ReportColumn;
    // Shared date column, used by the report of the order list.
    const ReportColumn tanggal{.title = "TANGGAL", .field = "TGL", .width = 58, .format = "dd mmm yyyy"};
    // Makes one recap page from a view and its leading column. All recaps share the period choice,
    // the weight column and the footer, and differ only in their caption, grouping and report.
    auto recap = [](const QString &caption, const QString &view, const QString &leading, const QString &leadingLine,
                    app::RecapReport report) {
        // Without a leading line the first grid column is cut off. The recap per location uses
        // this: its SQL and its report group by nama_lokasi, but the grid gets no column for it.
        return TransaksiPage{.list = {.caption = caption, .sql = groupedRecapSql(view, leading), .fields = {},
                                      .selected = leadingLine.isEmpty() ? groupedRecapColumns({}).mid(1)
                                                                        : groupedRecapColumns(leadingLine)},
                             .titleFocus = false,
                             .recap = {.period = true, .formats = true, .weights = {"KG_TOT"},
                                       .footer = groupedRecapFooter(), .report = std::move(report)}};
    };
    // A recap printed in groups of its leading column.
    auto perGroup = [](const QString &field, const QString &heading, bool weight) {
        // Sorting starts with the group field, so that the rows of a group stand together;
        // otherwise the same heading could come up several times. NAMA_DEPO gives the order
        // "NAMA_DEPO, KETERANGAN".
        return app::RecapReport{.order = field + ", KETERANGAN",
                                .groupField = field,
                                .groupHeader = {{.title = heading, .field = field, .width = 300}},
                                .columns = groupedRecapReportColumns(false, weight)};
    };
    // Grows into one select with a sum for each total: DPP adds ", sum(dpp) as dpp", as arg()
    // replaces both places marked %1. The text is later closed with " from (", so a subquery has
    // to follow it.
    QString listSums = "select count(*) as ndata";
    for (const QString &c : headerSums()) listSums += QStringLiteral(", sum(%1) as %1").arg(c.toLower());
    // The first two pages are written out in full, as their columns differ; the four recaps come
    // from the helpers above.
    return {
        {.list = {.caption = "&Daftar Purchase Order",
                  .sql = "select * from vpo",
                  .fields = {},
                  .selected = {"NO_BUKTI\t15\tNO. PO\tF", "NO_REG_OS\t12\tNO. PO\tF", "TGL\t11\tTGL\tF",
                               "STS_PO\t7\tSTATUS~PO\tF", "CATATAN\t12\tKELOMPOK\tF", "TGL_BERLAKU\t11\tTGL~BERLAKU\tF",
                               "NO_REFF\t12\tNO. REFF\tF", "ID_PRINSIPAL\t6\tID\tF\tS U P L I E R",
                               "NAMA_PRINSIPAL\t25\tNama\tF\tS U P L I E R", "ISPOST\t3\tPost\tF\tSTATUS",
                               "ISBATAL\t4\tBatal\tF\tSTATUS", "TOP\t4\tTOP\tF", "DISC_X_PSN\t5\t%\tF\tDISC",
                               "DISC_X_RP\t10\tRp\tF\tDISC", "DPP\t12\tDPP\tF\tPPN", "PPN10\t10\tPPn11%\tF\tPPN",
                               "NILAI_FAKTUR\t13\tNilai\tF\tT O T A L", "BAYAR\t10\tCD/ DN\tF\tT O T A L",
                               "NILAI_TAGIHAN\t13\tTagihan\tF\tT O T A L", "OPR_INSERT\t12\tOPR\tT\tPREPARE BY",
                               "TGL_INSERT\t16\tTGL\tT\tPREPARE BY", "OPR_APPROVE2\t12\tOPR\tF\tREVIEW BY",
                               "TGL_APPROVE2\t16\tTGL\tF\tREVIEW BY", "OPR_APPROVE\t12\tOPR\tF\tAPPROVE BY",
                               "TGL_APPROVE\t16\tTGL\tF\tAPPROVE BY"},
                  .controlType = {"ISPOST;CheckBox;1;0", "ISBATAL;CheckBox;1;0"}},
         .recap = {.formats = true,
                   .footer = {.select = listSums + " from (", .cells = headerSums()},
                   .report = {.order = "TGL, NO_REG_OS",
                              .askOrder = true,
                              .columns = {{.title = "NO BUKTI", .field = "NO_REG_OS", .width = 70},
                                          {.title = "NAMA PRINSIPAL", .field = "NAMA_PRINSIPAL", .width = 130},
                                          tanggal, moneyColumn("SUB TOTAL", "SUB_TOTAL"),
                                          moneyColumn("TPR", "DISC_TPR_RP"), moneyColumn("REG", "DISC_REG_RP"),
                                          moneyColumn("LAIN", "DISC_X_RP"), moneyColumn("VAL", "DISC_VAL_RP"),
                                          moneyColumn("CASH", "DISC_CASH_RP"), moneyColumn("PPN 10%", "PPN10"),
                                          moneyColumn("CN/DN", "BAYAR"), moneyColumn("TOTAL", "NILAI_TAGIHAN")}}}},
        {.list = {.caption = "Daftar Purchase Order &Detail",
                  .sql = "select * from vpo_d",
                  .fields = {},
                  .selected = QStringList{"NO_REG_OS\t12\tNO_REGISTER\tF", "TGL\t11\tTGL\tF", "ISPOST\t3\tISPOST\tF",
                                          "ISBATAL\t3\tISBATAL\tF", "ID_PRINSIPAL\t6\tPRIN~SIPAL\tF",
                                          "NAMA_PRINSIPAL\t20\tNAMA_PRINSIPAL\tF", "NAMA_DEPO\t14\tNAMA_DEPO\tF",
                                          "NAMA_LOKASI\t14\tLOKASI\tF", "KD_ITEM\t10\tKODE\tF",
                                          "KETERANGAN\t30\tKETERANGAN\tF", "PPN\t4\tPPN\tF", "ISHADIAH\t3\tHADIAH\tF"} +
                              levelColumns("SATUAN", {"SAT_A", "SAT_T", "SAT_D"}) +
                              levelColumns("RASIO", {"RA", "RT", "RD"}) +
                              levelColumns("ORDER", {"QTY_A_ORDER", "QTY_T_ORDER", "QTY_D_ORDER"}) +
                              levelColumns("REAL ORDER", {"QTY_A", "QTY_T", "QTY_D"}) +
                              levelColumns("H A R G A", {"HRG_A", "HRG_T", "HRG_D"}, 9) +
                              QStringList{"KG_TOT\t8\tBERAT~KG\tF", "SUB_TOTAL_GROSS\t12\tTOTAL~GROSS\tF",
                                          "DISC_TPR_PSN\t5\t%\tF\tDISC TPR", "DISC_TPR_RP\t10\tRp\tF\tDISC TPR",
                                          "DISC_REG_PSN\t5\t%\tF\tDISC REG", "DISC_REG_RP\t10\tRp\tF\tDISC REG",
                                          "DISC_X_PSN\t5\t%\tF\tDISC LAINNYA", "DISC_X_RP\t10\tRp\tF\tDISC LAINNYA",
                                          "SUB_TOTAL_BER_PPN\t12\tBer PPN\tF\tSUB TOTAL BARANG",
                                          "SUB_TOTAL_NON_PPN\t12\tNon PPN\tF\tSUB TOTAL BARANG",
                                          "SUB_TOTAL\t12\tSUB_TOTAL~NET\tF", "DPP\t12\tDPP\tF", "PPN10\t10\tPPN 10%\tF",
                                          "DISC_VAL_PSN\t5\t%\tF\tDISC VALUE", "DISC_VAL_RP\t10\tRp\tF\tDISC VALUE",
                                          "TOTAL\t12\tTOTAL\tF"},
                  .controlType = {"ISPOST;CheckBox;1;0", "ISBATAL;CheckBox;1;0", "ISHADIAH;CheckBox;1;0"}},
         .titleFocus = true,
         .recap = {.formats = true,
                   .weights = {"KG_TOT"},
                   .footer = {.select = "select count(*) as ndata, sum(total) as total, sum(qty_a) as qty_a,"
                                        " sum(qty_t) as qty_t, sum(qty_d) as qty_d,"
                                        " sum(sub_total_gross) as sub_total_gross, sum(disc_tpr_rp) as disc_tpr_rp,"
                                        " sum(disc_reg_rp) as disc_reg_rp, sum(disc_x_rp) as disc_x_rp,"
                                        " sum(sub_total) as sub_total, sum(sub_total_ber_ppn) as sub_total_ber_ppn,"
                                        " sum(sub_total_non_ppn) as sub_total_non_ppn, sum(dpp) as dpp,"
                                        " sum(ppn10) as ppn10, sum(kg_tot) as kg_tot,"
                                        " sum(disc_val_rp) as disc_val_rp from (",
                              .cells = {"TOTAL", "SUB_TOTAL_GROSS", "DISC_TPR_RP", "DISC_REG_RP", "DISC_X_RP",
                                        "SUB_TOTAL", "SUB_TOTAL_BER_PPN", "SUB_TOTAL_NON_PPN", "DPP", "PPN10",
                                        "DISC_VAL_RP"},
                              .weightCells = {"KG_TOT"}},
                   .report = {.order = "NO_REG_OS",
                              .paper = report::Paper::Folio,
                              .groupField = "NO_REG_OS",
                              .groupHeader = {{.title = "NO BUKTI", .field = "NO_REG_OS", .width = 80},
                                              {.title = "TANGGAL", .field = "TGL", .width = 70,
                                               .format = "dd mmm yyyy"},
                                              {.title = "NO. ID", .field = "ID_PRINSIPAL", .width = 50},
                                              {.title = "NAMA PRINSIPAL/ SUPLIER", .field = "NAMA_PRINSIPAL",
                                               .width = 200}},
                              .columns = {{.title = "NO. ID", .field = "KD_ITEM", .width = 60},
                                          {.title = "NAMA PRINSIPAL/ SUPLIER", .field = "KETERANGAN", .width = 170},
                                          {.title = "PPN", .field = "PPN", .width = 28},
                                          {.title = "JUMLAH", .field = "LABEL_JUMLAH", .width = 90},
                                          {.title = "HARGA", .field = "LABEL_HARGA", .width = 60,
                                           .alignment = Qt::AlignRight},
                                          moneyColumn("SUB TOTAL", "SUB_TOTAL", 62), moneyColumn("TPR", "DISC_TPR_RP", 50),
                                          moneyColumn("REG", "DISC_REG_RP", 50), moneyColumn("LAIN", "DISC_X_RP", 50),
                                          moneyColumn("VAL", "DISC_VAL_RP", 50), moneyColumn("CASH", "DISC_CASH_RP", 50),
                                          moneyColumn("PPN 10%", "PPN10", 56), moneyColumn("TOTAL", "TOTAL", 62),
                                          {.title = "CN/DN", .field = "BAYAR", .width = 56, .alignment = Qt::AlignRight,
                                           .format = "#,#;(#,#);-", .groupValue = true},
                                          {.title = "TAGIHAN", .field = "NILAI_TAGIHAN", .width = 62,
                                           .alignment = Qt::AlignRight, .format = "#,#;(#,#);-",
                                           .groupValue = true}}}}},
        recap("Rekap Per &Item Barang", "vpo_per_item", {}, {},
              {.order = "KETERANGAN", .columns = groupedRecapReportColumns(true, true)}),
        recap("Rekap Per &Depo", "vpo_per_depo", "nama_depo", "NAMA_DEPO\t20\tNAMA_DEPO\tF",
              perGroup("NAMA_DEPO", "NAMA DEPO", false)),
        recap("Rekap Per Prinsipal", "vpo_per_prinsipal", "nama_prinsipal2", "NAMA_PRINSIPAL2\t20\tNAMA_PRINSIPAL\tF",
              perGroup("NAMA_PRINSIPAL2", "PRINSIPAL/ SUPLIER", true)),
        recap("Rekap Per &Lokasi", "vpo_per_lokasi", "nama_lokasi", {}, perGroup("NAMA_LOKASI", "LOKASI", true)),
    };
}

// Initialised when the program loads, which makes the form known under this name before anything
// asks for it. Nothing else needs to refer to the constant.
const app::FormRegistration registration = app::registerForm<TPOFrm>("TPOFrm");

} // namespace

// Returns every page but the order list: of the six built, the line list and the four recaps
// remain. The pages are moved out of the local vector, which is thrown away afterwards.
std::vector<TransaksiPage> purchaseOrderLinePages() {
    std::vector<TransaksiPage> all = pages();
    return {std::make_move_iterator(all.begin() + 1), std::make_move_iterator(all.end())};
}

namespace {

const QStringList PrinsipalColumns = {"ID_PRINSIPAL\t6\tKODE\tF", "NAMA_PRINSIPAL\t30\tNAMA SUPLIER\tF",
                                      "KOTA\t15\tKOTA\tF",        "TELEPON\t15\tTELEPON\tF",
                                      "EMAIL\t15\tEMAIL\tF",      "CP\t15\tCP\tF",
                                      "HP\t15\tHP\tF"};
// NO_REG_D appears under the title NO_BOM because it is the value that lcdBOMCloseUp stores in the
// line's NO_BOM.
const QStringList BomColumns = {"NO_REG_D\t8\tNO_BOM\tF", "STYLE\t12\tSTYLE\tF", "ITEM\t20\tITEM\tF",
                                "COLOR\t10\tCOLOR\tF",   "SATUAN\t6\tSATUAN\tF"};

// The item copied into a line: (line field, item field).
const std::pair<const char *, const char *> ItemCopy[] = {
    {"ID_PRINSIPAL", "ID_PRINSIPAL"}, {"KETERANGAN", "NAMA_ITEM"}, {"SAT_A", "SAT_A"}, {"SAT_T", "SAT_T"},
    {"SAT_D", "SAT_D"}, {"RA", "RA"}, {"RT", "RT"}, {"RD", "RD"}, {"KG_A", "KG_A"}, {"KG_T", "KG_T"},
    {"KG_D", "KG_D"}};

} // namespace

// Controls are built before the handlers are added, since dbcCaraBayarChange, called on every
// opening of the header, uses LTop and wwDBSpinEdit1 from buildHeader. The slip comes last and
// prints from the form's own two queries.
TPOFrm::TPOFrm(QWidget *owner) : TTransaksiFrm("POFrm", purchaseOrder(), pages(), owner) {
    qPrinsipal = new db::Query(&app::DMFrm->OS, this);
    qPrinsipal->setObjectName("qPrinsipal");
    // The query is only prepared here; lcdOutletEnter opens it when the list is first needed.
    // Supplier 00 cannot be chosen for an order, although its items are offered in every order by
    // the item scope.
    qPrinsipal->setSql("select * from vdaftar_prinsipal\nwhere id_prinsipal <> '00'\norder by id_prinsipal");
    buildHeader();
    buildTotals();
    stock = addLineTab(new app::StockInfoTab(*this, app::StockInfoTab::byLevels()));

    // Formats are set again on each opening, going by field type and not by a fixed list. A new
    // money column in the header is thus formatted without a change here.
    qBMaster->afterOpen.add([](db::Query &q) {
        for (int i = 0; i < q.fieldCount(); ++i) {
            db::Field &f = q.field(i);
            // Numeric fields starting with NO_ are document numbers and keep their plain form,
            // without separators. Of the rest, the names listed below get the count format and the
            // others the money format.
            if (f.type == db::FieldType::Number && !f.name.startsWith("NO_"))
                f.displayFormat = QStringList{"MAX_FAKTUR", "KREDIT_LIMIT", "OSTD_FAKTUR", "OSTD_KREDIT", "KURS",
                                              "TOP"}
                                          .contains(f.name, Qt::CaseInsensitive)
                                      ? HeaderCount
                                      : HeaderMoney;
            else if (f.type == db::FieldType::DateTime)
                f.displayFormat = "dd mmm yyyy";
        }
    });
    // The server keeps the totals; only the value and cash discounts are typed.
    qBMaster->afterOpen.add([this](db::Query &q) {
        // m_totalsShown comes from buildTotals. A name that the opened query lacks gives a
        // negative index and is passed over.
        for (const QString &field : std::as_const(m_totalsShown))
            if (const int i = q.fieldIndex(field); i >= 0) q.field(i).readOnly = true;
    });
    // Whatever edit last began, the document now shown starts from its own flags.
    qBMaster->afterOpen.add([this](db::Query &) {
        // The test for a current row comes first, so that an empty result reads no field; both
        // flags then count as "0".
        posting->OldIspost = qBMaster->currentRow() >= 0 ? qBMaster->text("ISPOST") : "0";
        review->Ispost2AtEdit = qBMaster->currentRow() >= 0 ? qBMaster->text("ISPOST2") : "0";
        // Opening another order raises no fieldChanged for CARA_BAYAR, so the credit days are
        // brought into line here.
        dbcCaraBayarChange();
    });
    // Sends a changed header field to its handler, comparing names without regard to case.
    qBMaster->fieldChanged.add([this](db::Dataset &, const QString &field) {
        // The handlers write header fields themselves, often the very field that called them.
        // Without this test, putting back a refused PPN would run qBMasterPPNChange again and show
        // its message a second time.
        if (m_inChange) return;
        if (field.compare("ID_PRINSIPAL", Qt::CaseInsensitive) == 0) qBMasterID_PRINSIPALChange();
        else if (field.compare("PPN", Qt::CaseInsensitive) == 0) qBMasterPPNChange();
        else if (field.compare("CARA_BAYAR", Qt::CaseInsensitive) == 0) dbcCaraBayarChange();
        else if (field.compare("ID_EKSPEDISI", Qt::CaseInsensitive) == 0) qBMasterID_EKSPEDISIChange();
    });
    // A new line of a taxed order is taxable goods.
    qBDetail->newRecord.add([this](db::Dataset &) {
        // This is a starting value only: "-" gives "0", while INC and EXC give "1". Choosing an
        // item replaces it whenever the item has a BKP of its own.
        qBDetail->setValue("BKP", qBMaster->text("PPN") == "-" ? "0" : "1");
        qBDetail->setValue("ISHADIAH", "0");
    });


    // Closing the picker leaves the chosen row current in the BOM list, from where lcdBOMCloseUp
    // reads it.
    addBomLookup(*this, BomColumns, [this] { lcdBOMCloseUp(); });

    slip = new TPOSlip(qBMaster, qBDetail, this);
}

// Creates the header's editors, binds each to a field of qBMaster and adds them under the rows
// that the base class has already put into pMaster's grid.
void TPOFrm::buildHeader() {
    app::TDMFrm &dm = *app::DMFrm;
    // No cancelling from this form.
    Label37->hide();
    wwCheckBox5->hide();

    lcdOutlet = entryPicker("lcdOutlet", "ID_PRINSIPAL", qPrinsipal, PrinsipalColumns);
    // The supplier list stays open once read, so this button is the way to see suppliers added in
    // the meantime.
    lcdOutlet->dialog()->addUserButton("&Refresh");
    connect(lcdOutlet->dialog(), &ui::LookupDialog::userButtonClicked, this,
            [this](const QString &) { lcdOutletUserButton1Click(); });
    // Opens the supplier list on first entry, so building the form costs no query for it.
    lcdOutlet->onEnter = [this] { return lcdOutletEnter(); };
    gbPrinsipal = partnerBox("Prinsipal / Suplier", pMaster, qBMaster, lcdOutlet);

    // Makes a combo box bound to a header field. With editable false the user can only pick from
    // the items; of the three made here, only the one for CATATAN accepts other text.
    auto combo = [this](const char *name, const QString &field, const QStringList &items, bool editable) {
        auto *c = new ui::DBComboBox(pMaster);
        c->setObjectName(name);
        c->setEditable(editable);
        c->setMapItems(items);
        c->setDataSource(qBMaster, field);
        return c;
    };
    wwDBComboBox1 = combo("wwDBComboBox1", "CATATAN", {"OWN LOKAL", "OWN IMPOR", "CMT"}, true);
    // The "-" stands for an order without tax; the newRecord handler in the constructor compares
    // with exactly this text.
    wwDBComboBox2 = combo("wwDBComboBox2", "PPN", {"-", "INC", "EXC"}, false);
    // Only the exact text KREDIT allows days of credit. Renaming that item would make
    // dbcCaraBayarChange treat every order as not on credit and set its TOP to 0 while editing.
    dbcCaraBayar = combo("dbcCaraBayar", "CARA_BAYAR",
                         {"KREDIT", "TUNAI", "TUNAI (TT)", "L/C AT SIGHT", "L/C USANCE", "L/C UPAS", "COD", "CBD"},
                         false);
    wwDBLookupCombo1 = new ui::DBLookupCombo(pMaster);
    wwDBLookupCombo1->setObjectName("wwDBLookupCombo1");
    wwDBLookupCombo1->setLookupSource(&dm.qLookMU, "MU", "MU", {"MU", "DEFAULT_KURS"});
    wwDBLookupCombo1->setDataSource(qBMaster, "MU");
    auto *kurs = new ui::DBLabel(pMaster);
    kurs->setObjectName("DBTextKURS");
    kurs->setDataSource(qBMaster, "KURS");
    dbeReff = new ui::DBEdit(pMaster);
    dbeReff->setObjectName("dbeReff");
    dbeReff->setDataSource(qBMaster, "NO_REFF");
    wwDBSpinEdit1 = new ui::DBEdit(pMaster);
    wwDBSpinEdit1->setObjectName("wwDBSpinEdit1");
    wwDBSpinEdit1->setDataSource(qBMaster, "TOP");
    LTop = new QLabel("hari setelah barang diterima", pMaster);
    LTop->setObjectName("LTop");
    // Both date fields of the terms go through this helper, so they share the display format and
    // the range of years.
    auto date = [this](const char *name, const char *field) {
        auto *d = new ui::DBDateEdit(pMaster);
        d->setObjectName(name);
        d->setDisplayFormat("dd MMM yyyy");
        d->setYearRange(2010, 2100);
        d->setDataSource(qBMaster, field);
        return d;
    };
    // The date as text for users who may not change it; VTgl lies over it for those who may.
    DBTextTGL = new ui::DBLabel(pMaster);
    DBTextTGL->setObjectName("DBTextTGL");
    DBTextTGL->setDataSource(qBMaster, "TGL");
    static_cast<QGridLayout *>(pMaster->layout())->addWidget(DBTextTGL, 1, 1);
    auto *status = new ui::DBLabel(pMaster);
    status->setObjectName("DBTextSTS_PO");
    status->setDataSource(qBMaster, "STS_PO");

    auto *grid = static_cast<QGridLayout *>(pMaster->layout());
    // Read before the new rows are added: it is the first free row, and all positions below are
    // counted from it.
    const int top = grid->rowCount();
    grid->addWidget(gbPrinsipal, top, 0, 5, 2);
    // The days and the words after them share one grid cell, so that they stay together and count
    // as a single entry in the terms.
    auto *top2 = new QWidget(pMaster);
    auto *termsRow = new QHBoxLayout(top2);
    termsRow->setContentsMargins(0, 0, 0, 0);
    termsRow->addWidget(wwDBSpinEdit1);
    termsRow->addWidget(LTop);
    const std::pair<const char *, QWidget *> terms[] = {
        {"No. Reff", dbeReff},        {"Kelompok", wwDBComboBox1},
        {"PPN", wwDBComboBox2},       {"Cara Bayar", dbcCaraBayar},
        {"TOP", top2},                {"MU", wwDBLookupCombo1},
        {"Kurs", kurs},               {"Tgl. Minta Kirim", date("wwDBDateTimePicker1", "TGL_KIRIM")},
        {"Expired Date", date("wwDBDateTimePicker2", "TGL_BERLAKU")},
        {"Status PO", status}};
    int at = top;
    // Fills five rows downwards and then moves two columns to the right, one for the caption and
    // one for the control. Entry 5, "MU", lands at row top + 0 in columns 4 and 5. An eleventh
    // entry would start at column 6.
    for (const auto &[caption, control] : terms) {
        grid->addWidget(new QLabel(caption, pMaster), top + (at - top) % 5, 2 + 2 * ((at - top) / 5));
        grid->addWidget(control, top + (at - top) % 5, 3 + 2 * ((at - top) / 5));
        ++at;
    }

    // These fields are not shown, but their controls still exist and stay bound to the header, so
    // code that uses lcLokasi, lcEkspedisi or dbeCaraKirim keeps working.
    pHidden = new QWidget(pMaster);
    pHidden->setObjectName("pHidden");
    pHidden->hide();
    auto *hidden = new QGridLayout(pHidden);
    // Names each label after its field, for example DBTextNAMA_LOKASI, so it can be found by
    // object name.
    auto named = [this](const char *field) {
        auto *l = new ui::DBLabel(pHidden);
        l->setObjectName(QStringLiteral("DBText%1").arg(field));
        l->setDataSource(qBMaster, field);
        return l;
    };
    lcLokasi = new ui::DBLookupCombo(pHidden);
    lcLokasi->setObjectName("lcLokasi");
    lcLokasi->setLookupSource(&dm.qLokasi, "KD_LOKASI", "KD_LOKASI", {"KD_LOKASI", "NAMA_LOKASI"});
    lcLokasi->setDataSource(qBMaster, "KD_LOKASI");
    lcEkspedisi = new ui::DBLookupCombo(pHidden);
    lcEkspedisi->setObjectName("lcEkspedisi");
    lcEkspedisi->setLookupSource(&dm.qEkspedisi, "ID_EKSPEDISI", "ID_EKSPEDISI", {"ID_EKSPEDISI", "NAMA_EKSPEDISI"});
    lcEkspedisi->setDataSource(qBMaster, "ID_EKSPEDISI");
    dbeCaraKirim = new ui::DBEdit(pHidden);
    dbeCaraKirim->setObjectName("dbeCaraKirim");
    dbeCaraKirim->setDataSource(qBMaster, "CARA_KIRIM");
    const std::tuple<const char *, QWidget *, QWidget *> kept[] = {
        {"Lokasi", lcLokasi, named("NAMA_LOKASI")},
        {"Ekspedisi", lcEkspedisi, named("NAMA_EKSPEDISI")},
        {"Cara Kirim", dbeCaraKirim, nullptr}};
    int keptRow = 0;
    for (const auto &[caption, control, name] : kept) {
        hidden->addWidget(new QLabel(caption, pHidden), keptRow, 0);
        hidden->addWidget(control, keptRow, 1);
        // The delivery method is plain text without a code, so it has no name label to place.
        if (name) hidden->addWidget(name, keptRow, 2);
        ++keptRow;
    }
    // Five rows further down, directly under the supplier box, which spans exactly those rows.
    grid->addWidget(pHidden, top + 5, 0, 1, 2);
}

// Called when the expedition code changes. It hands pickNamed the header's code and name fields
// together with the matching pair in the expedition list.
void TPOFrm::qBMasterID_EKSPEDISIChange() {
    app::pickNamed(*qBMaster, "ID_EKSPEDISI", "NAMA_EKSPEDISI", app::DMFrm->qEkspedisi, "ID_EKSPEDISI",
                   "NAMA_EKSPEDISI", this);
}

// The totals beside the lines: only the value and cash discounts are typed.
void TPOFrm::buildTotals() {
    // The list of two names holds the totals that may be typed. m_totalsShown is handed over as
    // well and supplies the fields that the afterOpen handler makes read-only.
    pTotal = totalsPanel(entryPanel, qBMaster,
                         {{"Sub Total", "SUB_TOTAL"},
                          {"Disc.", "DISC_X_RP"},
                          {"... Non BKP", "SUB_TOTAL_NON_PPN"},
                          {"... BKP", "SUB_TOTAL_BER_PPN"},
                          {"Sub Total", "SUB_TOTAL2"},
                          {"Disc. Value", "DISC_VAL_RP"},
                          {"Disc. Cash", "DISC_CASH_RP"},
                          {"PPN", "PPN10"},
                          {"Total", "NILAI_FAKTUR"},
                          {"Tagihan", "NILAI_TAGIHAN"}},
                         {"DISC_VAL_RP", "DISC_CASH_RP"}, m_totalsShown);
    // The header spans the totals' column too: only the line grid gives way to them.
    entryLayout->removeWidget(pMaster);
    entryLayout->addWidget(pMaster, 0, 0, 1, 2);
    // Only the first column takes up extra width, so widening the window enlarges the line grid
    // and not the totals.
    entryLayout->setColumnStretch(0, 1);
    entryLayout->addWidget(pTotal, 1, 1);
}

// Visibility is set on every repaint, so the date label follows a change of CanRead at the next
// paint without a separate signal. Setting the same state again has no effect.
void TPOFrm::paintEvent(QPaintEvent *e) {
    TTransaksiFrm::paintEvent(e);
    DBTextTGL->setVisible(!CanRead);
}

// Supplies the starting values of a new order. The currency comes from companyCurrency, and the
// order counts as not approved until ISPOST becomes "1".
void TPOFrm::newHeaderDefaults() {
    qBMaster->setValue("NAMA_DEPO", app::DMFrm->qDepoDefault.value("NAMA_DEPO"));
    qBMaster->setValue("TOP", 0);
    qBMaster->setValue("ISPOST", "0");
    companyCurrency(*this);
    // The open item list may still be limited to the supplier of the order shown before, so it
    // must not serve the new one.
    qItem->close();
    // The days of credit follow the new order's own terms, not those of the order shown before.
    dbcCaraBayarChange();
}

// Returns true at once if the list is already open; otherwise the result tells whether opening it
// worked. It is called on entering the picker and also before a typed code is looked up.
bool TPOFrm::lcdOutletEnter() {
    return qPrinsipal->isOpen() || app::reopenQuery(*qPrinsipal, this);
}

// Unlike lcdOutletEnter, this reads the list again even when it is open.
void TPOFrm::lcdOutletUserButton1Click() {
    app::reopenQuery(*qPrinsipal, this);
}

// Checks a typed or picked supplier code against the list and then copies the supplier's data into
// the header. An unknown code is reported and the old one put back.
void TPOFrm::qBMasterID_PRINSIPALChange() {
    const QString code = qBMaster->text("ID_PRINSIPAL");
    // The item list was read for the former supplier. Closing it before the test for an empty code
    // means that clearing the supplier drops the list too.
    qItem->close();
    if (code.isEmpty()) return;
    // Starts as false, so a lookup that does not get as far as the search is handled like an
    // unknown code.
    bool found = false;
    ui::Dialogs::attempt(this, [&] {
        lcdOutletEnter();
        found = findPurchaseCode(*qPrinsipal, "ID_PRINSIPAL", code);
    });
    // Held to the end of the method, because each write below raises fieldChanged again. The
    // former state comes back on every way out, including the early return.
    const QScopedValueRollback busy(m_inChange, true);
    if (!found) {
        ui::Dialogs::info("Data tidak ditemukan !", this);
        qBMaster->setValue("ID_PRINSIPAL", qBMaster->oldValue("ID_PRINSIPAL"));
        return;
    }
    // Stores the code as the list has it, which then matches the data copied from the same row.
    // PurchaseSupplierCopy pairs a header field with the list field that feeds it.
    qBMaster->setValue("ID_PRINSIPAL", qPrinsipal->value("ID_PRINSIPAL"));
    for (const auto &[header, list] : PurchaseSupplierCopy)
        qBMaster->setValue(header, qPrinsipal->value(list));
}

// The tax mode can change only while the order has no lines, because each line took its PPN, and
// its starting BKP, from the header. With lines present the user is told to delete them first and
// the old value returns.
void TPOFrm::qBMasterPPNChange() {
    if (!qBDetail->isOpen() || qBDetail->isEmpty()) return;
    ui::Dialogs::info("Hapus detail terlebih dahulu sebelum merubah PPN!!", this);
    const QScopedValueRollback busy(m_inChange, true);
    qBMaster->setValue("PPN", qBMaster->oldValue("PPN"));
}

// Keeps the days of credit in step with the way of payment. It runs when the header opens, when
// CARA_BAYAR changes and for a new order, so it must cope with a closed query or one without a
// row; both count as not on credit.
void TPOFrm::dbcCaraBayarChange() {
    const bool kredit = qBMaster->isOpen() && qBMaster->currentRow() >= 0 && qBMaster->text("CARA_BAYAR") == "KREDIT";
    LTop->setText("hari setelah barang diterima");
    LTop->setVisible(kredit);
    wwDBSpinEdit1->setEnabled(kredit);
    // Writes only while the order is being edited, so merely looking at one changes nothing. Going
    // from KREDIT with 30 days to TUNAI sets TOP to 0, and going back to KREDIT leaves it at 0 to
    // be typed again.
    if (!kredit && qBMaster->isEditing() && !qBMaster->value("TOP").value<db::Decimal>().isZero()) {
        const QScopedValueRollback busy(m_inChange, true);
        qBMaster->setValue("TOP", 0);
    }
}

// Approval itself is handled by the purchase helper, which is given this form, the new tick state
// and the reference number's editor.
void TPOFrm::wwCheckBox1Click(bool ticked) {
    purchaseApprovalClick(*this, ticked, dbeReff, true);
}

// Review is a separate step from approval and has its own helper and its own flag, ISPOST2.
void TPOFrm::wwCheckBox2Click(bool ticked) {
    purchaseReviewClick(*this, ticked);
}

// The base class finishes its own work first, so the lines are dealt with only after the header is
// saved.
void TPOFrm::qBMasterAfterPost() {
    TTransaksiFrm::qBMasterAfterPost();
    reopenLinesAfterHeaderDiscounts(*this);
}

// Fills a line from the item chosen by its code. When findLineItem fails, the method leaves
// without copying, so the line's other fields keep what they had.
void TPOFrm::qBDetailKD_ITEMChange() {
    if (m_inChange) return;
    if (!findLineItem(*this)) return;
    const QScopedValueRollback busy(m_inChange, true);
    // Writing KD_ITEM would call this method again; the guard set just above makes that second
    // call return at once.
    qBDetail->setValue("KD_ITEM", qItem->value("KD_ITEM"));
    for (const auto &[line, item] : ItemCopy)
        qBDetail->setValue(line, qItem->value(item));
    // An item without a BKP keeps the value set for the new line. In an order with EXC the line
    // starts with "1", and an item whose BKP is "0" turns it to "0".
    if (!qItem->isNull("BKP")) qBDetail->setValue("BKP", qItem->value("BKP"));
    // The tax mode comes from the order and not from the item, so all lines filled here agree with
    // the header. qBMasterPPNChange relies on this when it refuses a change.
    qBDetail->setValue("PPN", qBMaster->value("PPN"));
}

void TPOFrm::qBDetailCalcFields(db::Query::CalcRow &row) {
    purchaseLineLabels(row);
}

// The names cross here: NO_REG_D of the BOM list goes into NO_BOM of the line. The line has a
// NO_REG_D too, which is its own key and must not be overwritten.
void TPOFrm::lcdBOMCloseUp() {
    qBDetail->setValue("NO_BOM", app::DMFrm->BOM.value("NO_REG_D"));
}

// On the list pages printing is left to the base class. On the entry page it needs, in this order,
// the right to print, an approved order and a row from openRegistryRow; if one of them is lacking,
// no preview opens.
void TPOFrm::tbPrintClick() {
    if (!isEntryPage()) {
        TTransaksiFrm::tbPrintClick();
        return;
    }
    if (!CanPrint) return;
    // Covers the checks as well as the preview. A database error in either ends in a message and
    // leaves the form open, while other exceptions pass through.
    try {
        // Only an approved order goes to the supplier.
        if (!qBMaster->isOpen() || qBMaster->currentRow() < 0 || qBMaster->text("ISPOST") != "1") {
            ui::Dialogs::info("Data belum di-POST", this);
            return;
        }
        // On false the method stops without a message of its own.
        if (!openRegistryRow(entryFormKey())) return;
        slip->qrBukti->preview(this);
    } catch (const db::DbError &e) {
        ui::Dialogs::error(e.message(), this);
    }
}

} // namespace kalvora::purchasing
