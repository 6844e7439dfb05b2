/*
 * Builds the sales contract form on the transaction template, with tables, keys, columns and
 * queries handed over as declarations. A new line gets a fixed style item, and that change of code
 * fills units, ratios, weights and volume from the item list. Choosing a currency puts its default
 * rate into the header, and this rate multiplies the line amounts shown as well as the total.
 * Saving the header recomputes SUB_TOTAL from the lines in the database. The slip can be previewed
 * from the entry page once the contract is posted.
 */
#include "sales/KontrakFrm.h"

#include "app/DMFrm.h"
#include "app/FormRegistry.h"
#include "app/templates/HeaderPanel.h"
#include "app/templates/JournalTab.h"
#include "app/templates/Lookups.h"
#include "app/templates/StockInfoTab.h"
#include "platform/db/DbError.h"
#include "platform/report/Report.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Lookup.h"
#include "sales/KontrakSlip.h"
#include "sales/SalesLines.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace kalvora::sales {

using app::TransaksiPage;

namespace {

// Rp shows whole numbers and Amount two decimals: 1500 reads 1,500 in the first and 1,500.00 in
// the second.
const QString Rp = "#,#;(#,#);-";
const QString Amount = "#,#0.00;(#,#0.00);";
// The one style item every contract line starts from; the line's own style and colour say the rest.
const QString StyleItem = "40000000";

// Starts from the field list shared by the sales forms and adjusts a copy, so the changes stay
// with contracts.
std::vector<db::Field> lineFields() {
    std::vector<db::Field> fields = salesLineFields();
    for (db::Field &f : fields) {
        // This assigns the flag instead of adding to it: a field that salesLineFields marked as
        // required loses the mark unless it is one of these three.
        f.required = QStringList{"COLOR", "RA2", "RT2"}.contains(f.name);
        if (f.name == "LABEL_HARGA") f.displayFormat = Amount;
    }
    return fields;
}

// NO_REG_OS links header and lines, while each line has its own key NO_REG_D from a second
// sequence. The footer sum multiplies quantity, price and rate just as qBDetailCalcFields does, so
// footer and cells agree once lines and rate are saved. The item query is limited to the style
// item, so a lookup by any other code finds no row and copies nothing.
app::TransaksiDecl kontrak() {
    return {
        .entryCaption = "&Kontrak",
        .headerTable = "kontrak",
        .keyField = "NO_REG_OS",
        .keySequence = "seq_no_kontrak",
        .keyKind = {},
        .lineTable = "kontrak_sales_d",
        .lineKeyField = "NO_REG_D",
        .lineSequence = "no_reg_d",
        .docCode = "179",
        .numberCaption = "No. Kontrak :",
        .noteCaption = "Keterangan",
        .lineFields = lineFields(),
        .lineSelected = {"KD_ITEM\t6\tKODE\tF", "NO_SERIAL\t17\tSTYLE\tF", "KETERANGAN\t30\tDESCRIPTION\tF",
                         "COLOR\t15\tCOLOR\tF", "QTY_D\t10\tQTY\tF", "HRG_D\t12\tHARGA~PER PCS\tF",
                         "LABEL_HARGA\t25\tJUMLAH IDR\tF"},
        .lineCopies = SalesLineCopies,
        .lineFlags = SalesLineFlags,
        // A contract line keeps the principal of its item.
        .lineFromHeader = {{"TIPE_HARGA", "TIPE_HARGA"}},
        .lineControlType = SalesLineControls,
        .lineSumsSql = salesLineSumsSql("kontrak_sales_d a\nleft outer join kontrak t on t.no_reg_os=a.no_reg_os",
                                             "sum(a.qty_d*(a.hrg_d*t.kurs)) as label_harga"),
        .lineFooter = {{"QTY_D", Rp}, {"LABEL_HARGA", "#,#0.00;(#,#0.00);-"}},
        .itemSql = "select * from\n(select kd_item, nama_item, id_prinsipal, nama_prinsipal, kd_kel, brand, kelompok,"
                   " sub_kelompok, bkp, ppn, kg_a, kg_t, kg_d, m3, p, t, l, sat_a, sat_t, sat_d, ra, rt, rd,"
                   " rja, rjt, rjd, rba, rbt, rbd\nfrom vdaftar_item_aktif b\nwhere kd_item = '" + StyleItem +
                   "'\norder by b.kd_item) i",
        .itemKeywordColumns = {"kd_item", "nama_item"},
        .itemColumns = {"KD_ITEM\t12\tKODE\tF", "NAMA_ITEM\t40\tNAMA_ITEM\tF"},
        .postCaption = "Approved",
        .unpostCaption = "Approve Canceled",
    };
}

std::vector<TransaksiPage> pages() {
    using app::moneyColumn;
    using app::ReportColumn;
    // No fields are declared for the list, so the constructor sets its formats after opening. The
    // footer's select stops at an open parenthesis, because the list query is meant to follow it
    // as a subquery. It sums many amounts, but only SUB_TOTAL is given a cell. The default order
    // puts contracts of one day in the order of their registration numbers.
    return {
        {.list = {.caption = "&Daftar Kontrak",
                  .sql = "select * from vkontrak",
                  .fields = {},
                  .selected = {"NO_BUKTI\t15\tNOMOR\tF\tKONTRAK", "NO_REG_OS\t12\tNOMOR\tF\tKONTRAK",
                               "JENIS\t12\tJENIS\tF\tKONTRAK", "NO_REFF\t25\tNO REFF\tF\tKONTRAK",
                               "MU\t4\t$\tF\tKONTRAK", "TGL\t11\tTGL\tF", "ISPOST\t3\tPost\tF\tSTATUS",
                               "ISBATAL\t4\tBatal\tF\tSTATUS", "ID_OUTLET\t8\tNo. ID\tF\tCUSTOMER",
                               "NAMA_OUTLET\t17\tNama\tF\tCUSTOMER", "ALAMAT\t28\tAlamat\tF\tCUSTOMER",
                               "KOTA\t12\tKota\tF\tCUSTOMER", "TELEPON\t14\tTelepon\tF\tCUSTOMER",
                               "SUB_TOTAL\t25\tJUMLAH IDR\tF", "JNS_PPN\t3\tPPN\tF",
                               "OPR_INSERT\t18\tOPR\tT\tLOG INPUT", "TGL_INSERT\t18\tTGL\tT\tLOG INPUT",
                               "OPR_APPROVE\t18\tOPR\tF\tLOG APPROVE", "TGL_APPROVE\t18\tTGL\tF\tLOG APPROVE"},
                  .controlType = {"ISPOST;CheckBox;1;0", "ISBATAL;CheckBox;1;0"}},
         .recap = {.footer = {.select = "select count(*) as ndata, sum(sub_total) as sub_total,"
                                        " sum(disc_tpr_rp) as disc_tpr_rp, sum(disc_reg_rp) as disc_reg_rp,"
                                        " sum(disc_val_rp) as disc_val_rp, sum(disc_cash_rp) as disc_cash_rp,"
                                        " sum(disc_x_rp) as disc_x_rp, sum(dpp) as dpp, sum(ppn10) as ppn10,"
                                        " sum(sub_total_ber_ppn) as sub_total_ber_ppn,"
                                        " sum(sub_total_non_ppn) as sub_total_non_ppn,"
                                        " sum(nilai_faktur) as nilai_faktur, sum(bayar) as bayar,"
                                        " sum(nilai_tagihan) as nilai_tagihan from (",
                              .amountCells = {"SUB_TOTAL"}},
                   .report = {.order = "TGL, NO_REG_OS",
                              .askOrder = true,
                              .columns = {ReportColumn{.title = "NOMOR", .field = "NO_BUKTI", .width = 90},
                                          ReportColumn{.title = "TGL", .field = "TGL", .width = 62,
                                                       .format = "dd mmm yyyy"},
                                          ReportColumn{.title = "NO REFF", .field = "NO_REFF", .width = 110},
                                          ReportColumn{.title = "CUSTOMER", .field = "NAMA_OUTLET", .width = 150},
                                          ReportColumn{.title = "$", .field = "MU", .width = 24},
                                          moneyColumn("JUMLAH IDR", "SUB_TOTAL", 90)}}}},
    };
}

// Initialising this object registers the form under its class name; the variable itself is not
// read in the code below.
const app::FormRegistration registration = app::registerForm<TKontrakFrm>("TKontrakFrm");

const QStringList OutletColumns = {"ID_OUTLET\t6\tID_OUTLET\tF", "NAMA_OUTLET\t30\tNAMA_OUTLET\tF",
                                   "SLSMAN\t20\tSLSMAN\tF",       "AREA\t20\tAREA\tF",
                                   "CHANNEL\t6\tCHANNEL\tF",      "KATEGORI\t12\tKATEGORI\tF",
                                   "RUTE_SLSMAN\t8\tRUTE\tF"};

// The customer lookup: contracts are made for the head office's own customers, whatever depot the
// contract names, until the user filters the whole list; the customer is copied into the header.
app::LookupDecl outletLookup() {
    // The chosen outlet's code goes into the header's ID_OUTLET, and SalesOutletCopies decides
    // which further columns follow it. The scope is plain SQL, so its column names have to exist
    // in the outlet view.
    return {.name = "lcdOutlet",
            .sql = "select * from vdaftar_outlet_look",
            .listName = "qOutlet",
            .columns = OutletColumns,
            .field = "ID_OUTLET",
            .copies = SalesOutletCopies,
            .exactCode = true,
            .scope = "kd_depo='01' and id_slsman='01'",
            .keywordColumns = {"id_outlet", "nama_outlet", "kategori", "channel"},
            .filterInScope = false,
            .open = app::LookupOpen::Always};
}

// For an empty variant, or one that cannot be converted, Qt returns a default-constructed Decimal,
// so callers can pass field values without testing them for null first.
db::Decimal decimal(const QVariant &v) {
    return v.value<db::Decimal>();
}

// The stock tab of a contract splits the stock by the item's ratios.
const app::StockInfoTab::Decl StockTab = {
    .caption = "Info Stok Sales",
    .byRatios = true,
    .selected = app::StockInfoTab::levelColumns() +
                QStringList{"QTY_Y\t8\tA\tF\tKONVERSI", "QTY_X\t8\tD\tF\tKONVERSI"}};

} // namespace

// The template receives the declarations first, and the datasets used in the body, qBMaster, qB1
// and qBDetail, come from it.
TKontrakFrm::TKontrakFrm(QWidget *owner) : TTransaksiFrm("KontrakFrm", kontrak(), pages(), owner) {
    serials = new SalesSerials(*this);
    stock = addLineTab(new app::StockInfoTab(*this, StockTab));
    // The journal tab is given the header dataset and its key field, taken from the declaration so
    // that the key's name stands in one place.
    journal = addLineTab(new app::JournalTab(*this, *qBMaster, decl().keyField, Rp));
    // This must come before buildHeader, which asks the lookup for the customer edit.
    outlets = new app::Lookup(outletLookup(), qBMaster, this);
    qOutlet = outlets->list();
    buildHeader();
    // The buyer's reference and the contract type are required.
    qBMaster->afterOpen.add([](db::Query &q) {
        // The marks are set after an open, when the query has its fields; the index test passes
        // over a name that the query does not return.
        for (const char *field : {"NO_REFF", "JENIS"})
            if (const int i = q.fieldIndex(field); i >= 0) q.field(i).required = true;
    });
    // The list takes its fields from the view when it opens, so formats can only be given at this
    // point. A column the view lacks is skipped.
    qB1->afterOpen.add([](db::Query &list) {
        for (const auto &[field, format] : {std::pair{"SUB_TOTAL", Amount}, {"KURS", Rp}, {"TGL", QString("dd mmm yyyy")}})
            if (list.hasField(field)) list.field(list.fieldIndex(field)).displayFormat = format;
    });

    // A new line starts from the style item, which fills it at once.
    qBDetail->newRecord.add([this](db::Dataset &) { qBDetail->setValue("KD_ITEM", StyleItem); });
    // The slip is handed the form's own header and line datasets, not a separate query by contract
    // number.
    slip = new TKontrakSlip(qBMaster, qBDetail, this);
}

// Hides what contracts do not use, then adds the customer group and the contract terms to the
// template's header panel and keeps pointers to the new controls.
void TKontrakFrm::buildHeader() {
    app::TDMFrm &dm = *app::DMFrm;
    // No cancelling here.
    Label37->hide();
    wwCheckBox5->hide();

    lcdOutlet = outlets->headerEdit(pMaster);
    wwDBLookupCombo1 = new ui::DBLookupCombo(pMaster);
    wwDBLookupCombo1->setObjectName("wwDBLookupCombo1");
    // The code MU is both shown and stored; DEFAULT_KURS is listed beside it so that the user sees
    // the rate the choice will bring.
    wwDBLookupCombo1->setLookupSource(&dm.qLookMU, "MU", "MU", {"MU", "DEFAULT_KURS"});
    wwDBLookupCombo1->setDataSource(qBMaster, "MU");

    using app::HeaderControl;
    // The panel's layout has to be a grid, since the cast does not check its type.
    auto *grid = static_cast<QGridLayout *>(pMaster->layout());
    // The customer's address rows differ only in their field, and they have no caption because the
    // group's title covers them.
    const auto customer = [](const QString &field) {
        return app::HeaderRow{.caption = {}, .field = field, .control = HeaderControl::Text, .group = "pCustomer"};
    };
    // The customer rows share one group, and the name row carries the lookup edit where its
    // caption would stand. The terms go to column 1 beside it. Starting at the grid's present row
    // count puts everything below the rows the template has already laid out.
    const app::HeaderPanel panel(
        pMaster, grid, qBMaster, {{.name = "pCustomer", .title = "Customer", .height = 4}},
        {{.caption = {}, .field = "NAMA_OUTLET", .control = HeaderControl::Text, .group = "pCustomer",
          .captionWidget = lcdOutlet},
         customer("ALAMAT"), customer("KOTA"), customer("TELEPON"),
         {.caption = "TAX", .field = "JNS_PPN", .control = HeaderControl::List,
          .values = {"INC\tINC", "EXC\tEXC", "NON\t-"}, .column = 1, .name = "wwDBComboBox1"},
         {.caption = "MU", .control = HeaderControl::Widget, .column = 1, .widget = wwDBLookupCombo1},
         {.caption = "KURS", .field = "KURS", .column = 1, .name = "dbeKurs"},
         {.caption = "NO. REFF", .field = "NO_REFF", .column = 1, .name = "dbeReff"},
         {.caption = "JENIS", .field = "JENIS", .control = HeaderControl::List,
          .values = {"LOKAL\tLOK", "EKSPOR\tEKS", "MAKLON\tMAK"}, .column = 1, .name = "wwDBComboBox2"}},
        grid->rowCount());
    // The controls are fetched by the names given in the rows above, so renaming one there means
    // renaming it here too.
    pCustomer = panel.get<QGroupBox>("pCustomer");
    wwDBComboBox1 = panel.get<ui::DBComboBox>("wwDBComboBox1");
    dbeKurs = panel.get<ui::DBEdit>("dbeKurs");
    dbeReff = panel.get<ui::DBEdit>("dbeReff");
    wwDBComboBox2 = panel.get<ui::DBComboBox>("wwDBComboBox2");
    // The keyboard goes down the terms as they stand.
    QWidget::setTabOrder(wwDBComboBox1, wwDBLookupCombo1);
    // Qt builds the chain pair by pair, so this call has to follow the one before it: tax, then
    // currency, then rate.
    QWidget::setTabOrder(wwDBLookupCombo1, dbeKurs);

    // Listening to the dataset instead of the combo means that the rate follows a currency set by
    // code as well as one chosen by hand.
    qBMaster->fieldChanged.add([this](db::Dataset &, const QString &field) {
        if (field.compare("MU", Qt::CaseInsensitive) == 0) wwDBLookupCombo1Change();
    });
}

void TKontrakFrm::newHeaderDefaults() {
    qBMaster->setValue("ISBKP", "1");
}

// Outside an edit or insert the header is left alone, so merely moving through contracts cannot
// change a rate. During one, a new currency replaces a rate typed earlier.
void TKontrakFrm::wwDBLookupCombo1Change() {
    db::Query &mu = app::DMFrm->qLookMU;
    if (!qBMaster->isEditing()) return;
    // If the currency list cannot be opened, the handler stops and the old rate stays.
    if (!ui::Dialogs::attempt(this, [&] {
            if (!mu.isOpen()) mu.open();
        }))
        return;
    // A currency missing from the list also leaves the rate as it was.
    if (mu.locate("MU", qBMaster->text("MU"))) qBMaster->setValue("KURS", mu.value("DEFAULT_KURS"));
}

// An approval refused on an open contract being edited unticks "Approved" (the posting box's
// handler runs first); the contract then also drops the stamps of an approval cancelled earlier.
void TKontrakFrm::wwCheckBox1Click(bool ticked) {
    // The template goes first because the test below reads what it left behind: the box, the
    // dataset state and ISPOST.
    TTransaksiFrm::wwCheckBox1Click(ticked);
    // The stamps are cleared only if the box ended unticked, the header is in Edit state and
    // ISPOST is 0. A contract still being inserted is therefore left alone.
    if (wwCheckBox1->isChecked() || qBMaster->state() != db::Dataset::State::Edit || qBMaster->text("ISPOST") != "0")
        return;
    // Both stamps are emptied before the save, so one write removes the operator and the time
    // together.
    qBMaster->setValue("OPR_APPROVE", QVariant());
    qBMaster->setValue("TGL_APPROVE", QVariant());
    saveHeader();
}

// The contract's total in rupiah from its saved lines at the rate being saved.
void TKontrakFrm::headerSaveRules() {
    // The lines are summed in the database, so a line still being edited does not count. With
    // lines of 10 at 2.50 and 4 at 5.00 and a rate of 15000, the sum is 45 and SUB_TOTAL becomes
    // 675000; with no lines, coalesce gives 0.
    db::Query total(&app::DMFrm->OS);
    total.setSql("select coalesce(sum(qty_d*hrg_d),0)*:pkurs as sub_total from kontrak_sales_d\n"
                 "where no_reg_os=:pno_reg_os");
    // An empty rate goes in as 0, because a null factor would turn the whole product into null.
    total.setParam("pkurs", qBMaster->isNull("KURS") ? QVariant::fromValue(db::Decimal(0)) : qBMaster->value("KURS"),
                   db::ParamType::Number);
    total.setParam("pno_reg_os", qBMaster->value("NO_REG_OS"), db::ParamType::Number);
    total.open();
    qBMaster->setValue("SUB_TOTAL", total.value("SUB_TOTAL"), true);
    // The clock query is read without being opened here, so it must already hold its row when the
    // header is saved.
    const db::Query &clock = app::DMFrm->qDateTime;
    qBMaster->setValue("OPR_UPDATE", clock.value("VUSER"), true);
    qBMaster->setValue("TGL_UPDATE", clock.value("VDATETIME"), true);
}

// Setting KD_ITEM on a new line leads here, which is how the style item fills the line without the
// user choosing anything.
void TKontrakFrm::qBDetailKD_ITEMChange() {
    // The list may not have been entered yet, so it is opened on demand. The second test covers an
    // open that failed, and a code that is not found leaves the line unfilled.
    if (!qItem->isOpen()) lcdItemEnter();
    if (!qItem->isOpen() || !qItem->locate("KD_ITEM", qBDetail->text("KD_ITEM"))) return;
    // Each pair names the line's field first and the item's second. Most names match, but the
    // description starts as the item's name, and RA2, RT2 and RD2 come from RJA, RJT and RJD; the
    // first two of these are required in a line.
    const std::pair<const char *, const char *> copies[] = {
        {"ID_PRINSIPAL", "ID_PRINSIPAL"}, {"KETERANGAN", "NAMA_ITEM"}, {"SAT_A", "SAT_A"}, {"SAT_T", "SAT_T"},
        {"SAT_D", "SAT_D"}, {"RA", "RA"}, {"RT", "RT"}, {"RD", "RD"}, {"RA2", "RJA"}, {"RT2", "RJT"},
        {"RD2", "RJD"}, {"BKP", "BKP"}, {"KG_A", "KG_A"}, {"KG_T", "KG_T"}, {"KG_D", "KG_D"}};
    for (const auto &[line, item] : copies)
        qBDetail->setValue(line, qItem->value(item));
    // The volume is worked out from the three dimensions, not taken from the item's M3 column: 2
    // by 3 by 4 gives 24.
    qBDetail->setValue("M3", QVariant::fromValue(decimal(qItem->value("P")) * decimal(qItem->value("L")) *
                                                 decimal(qItem->value("T"))));
    // Contract prices are typed in the contract's currency; no price list applies.
    for (const char *price : {"HRG_A", "HRG_T", "HRG_D", "HRG_BELI_A", "HRG_BELI_T", "HRG_BELI_D"})
        qBDetail->setValue(price, QVariant::fromValue(db::Decimal(0)));
    // The tax kind is the header's, not the item's own PPN, and it is copied at the moment the
    // item is set; nothing here updates existing lines when the header's choice changes later.
    qBDetail->setValue("PPN", qBMaster->value("JNS_PPN"));
}

// Only the description is written, and it replaces one typed by hand; units, ratios and weights
// come from qBDetailKD_ITEMChange.
void TKontrakFrm::lcdItemCloseUp() {
    qBDetail->setValue("KETERANGAN", qItem->value("NAMA_ITEM"));
}

// The amount uses the rate now in the header, even before it is saved: 10 pieces at 2.50 and a
// rate of 15000 give 375000. If quantity or price is zero or negative, the value is null, not 0.
void TKontrakFrm::qBDetailCalcFields(db::Query::CalcRow &row) {
    const db::Decimal qty = decimal(row.value("QTY_D")), price = decimal(row.value("HRG_D"));
    row.setValue("LABEL_HARGA", qty > db::Decimal(0) && price > db::Decimal(0)
                                    ? QVariant::fromValue(price * decimal(qBMaster->value("KURS")) * qty)
                                    : QVariant());
}

// On the list pages the template prints the list; the contract slip belongs to the entry page
// alone.
void TKontrakFrm::tbPrintClick() {
    if (!isEntryPage()) {
        TTransaksiFrm::tbPrintClick();
        return;
    }
    try {
        // Without the form's registry row the print ends here, before the contract is even looked
        // at.
        if (!openRegistryRow(entryFormKey())) return;
        // Only an approved contract is a contract to hand over.
        if (!qBMaster->isOpen() || qBMaster->currentRow() < 0 || qBMaster->text("ISPOST") != "1") {
            ui::Dialogs::info("Data belum di-POST", this);
            return;
        }
        slip->qrBukti->preview(this);
    } catch (const db::DbError &e) {
        // Database errors from the registry row or the preview end in a message; exceptions of
        // other types are not caught here.
        ui::Dialogs::error(e.message(), this);
    }
}

} // namespace kalvora::sales
