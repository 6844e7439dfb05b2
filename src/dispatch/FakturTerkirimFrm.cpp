/*
 * Keeps a register of invoices taken from one delivery, with a date and a note on each line.
 * declaration() gathers tables, pages and print for the base form, which is built from them before
 * this constructor adds its header rows and hooks. On "&Add" bindAdd checks the typed delivery
 * number and passes it to the procedure that writes the lines; afterwards the lines stay editable,
 * subject to the edit right and the posting state. NO_REG_OS_REFF has two meanings here: the
 * delivery's number on the header, the invoice's on a line.
 */
#include "dispatch/FakturTerkirimFrm.h"

#include "app/DMFrm.h"
#include "app/FormRegistry.h"
#include "dispatch/DispatchPages.h"
#include "platform/db/DbError.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/Dialogs.h"

#include <QLineEdit>
#include <QRegularExpression>

namespace kalvora::dispatch {

namespace {

// Only the first three line columns are open (F): the invoice number, TGL_KIRIM and the note; the
// dates and invoice data behind them are read-only. The sums query counts the lines and adds up no
// value, so no footer is declared.
app::TransaksiDecl fakturTerkirim() {
    return {.entryCaption = "&Faktur Terkirim",
            .headerTable = "faktur_terkirim",
            .keySequence = "seq_terkirim",
            .keyKind = "2500",
            .lineTable = "faktur_terkirim_d",
            .docCode = {},
            .lineSelected = {"NO_REG_OS_REFF\t14\tNO_ORDER/~BUKTI\tF", "TGL_KIRIM\t12\tTGL_KEMBALI\tF",
                             "KETERANGAN\t30\tKETERANGAN\tF", "TGL_ORDER\t11\tFaktur\tT\tTANGGAL",
                             "TGL_LOADING\t11\tLoading\tT\tTANGGAL", "TGL_PENGIRIMAN\t11\tKirim\tT\tTANGGAL",
                             "NAMA_KARYAWAN\t16\tSlsman\tT\tDATA FAKTUR",
                             "NAMA_OUTLET\t26\tNama Outlet\tT\tDATA FAKTUR", "NILAI_FAKTUR\t14\tNilai\tT\tDATA FAKTUR"},
            .lineCopies = {{"TGL_KIRIM", "TGL"}},
            .lineSumsSql = "select count(*) as ndata\nfrom faktur_terkirim_d\nwhere no_reg_os=:pno_reg_os",
            .unpostReason = false};
}

// The reports print fields their grids do not show, such as CATATAN in the list and NAMA_OUTLET in
// the detail list. They come from the "select *", so a view has to keep them even though no grid
// column names them.
std::vector<app::TransaksiPage> pages() {
    return {
        {.list = {.caption = "&Daftar Faktur Terkirim",
                  .sql = "select * from vfaktur_terkirim",
                  .fields = {},
                  .selected = QStringList{"NO_REG_OS\t12\tNO_REGISTER\tF", "TGL\t11\tTGL\tF",
                                          "NO_REG_OS_REFF\t14\tNO_PENGIRIMAN/ DO\tF", "NO_POLISI\t10\tNO_POLISI\tF",
                                          "ISPOST\t3\tPost\tF\tSTATUS", "ISBATAL\t4\tBatal\tF\tSTATUS",
                                          "NAMA_DEPO\t14\tDEPO\tF"} +
                              editingColumns(),
                  .controlType = StatusControls},
         .recap = {.formats = true,
                   .footer = app::sumFooter({}),
                   .report = {.order = "TGL, NO_REG_OS",
                              .askOrder = true,
                              .columns = {{.title = "TANGGAL", .field = "TGL", .width = 60, .format = "dd/mm/yyyy"},
                                          {.title = "NO BUKTI", .field = "NO_REG_OS", .width = 70},
                                          {.title = "NO. PENGIRIMAN/ DO", .field = "NO_REG_OS_REFF", .width = 90},
                                          {.title = "NO. POLISI", .field = "NO_POLISI", .width = 70},
                                          {.title = "KETERANGAN", .field = "KETERANGAN", .width = 250},
                                          {.title = "CATATAN", .field = "CATATAN", .width = 200}}}}},
        {.list = {.caption = "Daftar Faktur Terkirim &Detail",
                  .sql = "select * from vfaktur_terkirim_d",
                  .fields = {},
                  .selected = {"NO_REG_OS\t12\tNO_REGISTER\tF", "TGL\t11\tTGL\tF", "ISPOST\t3\tISPOST\tF",
                               "ISBATAL\t3\tISBATAL\tF", "NAMA_DEPO\t14\tDEPO\tF", "NO_DO\t12\tNO_DO\tF",
                               "NO_POLISI\t10\tNO_POLISI\tF", "NO_FAKTUR\t12\tNO_FAKTUR\tF",
                               "TGL_ORDER\t11\tTGL_ORDER\tF", "TGL_LOADING\t11\tTGL_LOADING\tF",
                               "TGL_PENGIRIMAN\t11\tTGL_PENGIRIMAN\tF", "TGL_KIRIM\t11\tTGL_KIRIM\tF"},
                  .controlType = StatusControls},
         .recap = {.formats = true,
                   .footer = app::sumFooter({}),
                   .report = {.order = "NO_REG_OS",
                              .columns = {{.title = "NO BUKTI", .field = "NO_REG_OS", .width = 70},
                                          {.title = "NO DO", .field = "NO_DO", .width = 70},
                                          {.title = "NO FAKTUR", .field = "NO_FAKTUR", .width = 70},
                                          {.title = "FAKTUR", .field = "TGL_ORDER", .width = 60, .format = "dd/mm/yyyy"},
                                          {.title = "MUAT", .field = "TGL_LOADING", .width = 60, .format = "dd/mm/yyyy"},
                                          {.title = "KIRIM", .field = "TGL_PENGIRIMAN", .width = 60,
                                           .format = "dd/mm/yyyy"},
                                          {.title = "TERKIRIM", .field = "TGL_KIRIM", .width = 60,
                                           .format = "dd/mm/yyyy"},
                                          {.title = "NAMA OUTLET", .field = "NAMA_OUTLET", .width = 160},
                                          {.title = "KETERANGAN", .field = "KETERANGAN", .width = 160}}}}},
    };
}

// Filters and totals are off, so members such as vfAwal, cbDel and DBMemo2, null by default, are
// not to be relied on in this form. No goodsView is given, hence no goods pages, and the print
// runs over the invoice lines (0). Its column widths add up to 692. `outstanding` names a member
// of TDMFrm, not an object, so no data module is needed to build the declaration.
DispatchDecl declaration() {
    // Shared by the print's four date columns, which spell the month as letters; the page reports
    // use dd/mm/yyyy.
    const QString date = "dd mmm yyyy";
    return {.doc = fakturTerkirim(),
            .pages = pages(),
            .numberCaption = "No. Faktur Terkirim",
            .procedure = "proc_faktur_terkirim",
            .referenceKind = "2400",
            .filters = false,
            .totals = false,
            .typedLines = true,
            .outstandingCaption = "Info Faktur Belum Kembali",
            .outstanding = &app::TDMFrm::qOutstandingDO2FT,
            .slipFacts = {{"Depo", "NAMA_DEPO"}, {"No. Polisi", "NO_POLISI"}, {"**Keterangan", "KETERANGAN"}},
            .slips = {{.name = "qrBukti",
                       .caption = "Daftar Faktur Terkirim",
                       .lines = 0,
                       .columns = {{"NO", {}, 24},
                                   {"BUKTI/ ORDER", "NO_REG_OS_REFF", 70},
                                   {"FAKTUR", "TGL_ORDER", 72, Qt::AlignLeft, date},
                                   {"MUAT", "TGL_LOADING", 72, Qt::AlignLeft, date},
                                   {"KIRIM", "TGL_PENGIRIMAN", 72, Qt::AlignLeft, date},
                                   {"TERKIRIM", "TGL_KIRIM", 72, Qt::AlignLeft, date},
                                   {"NAMA OUTLET", "NAMA_OUTLET", 120, Qt::AlignLeft, {}, true},
                                   {"SLS", "NAMA_KARYAWAN", 80},
                                   {"KETERANGAN", "KETERANGAN", 110, Qt::AlignLeft, {}, true}}}}};
}

// Nothing here reads the constant: it exists for its initializer, which registers the form at
// program start. The registered name begins with T, the component name given to the base
// constructor does not.
const app::FormRegistration registration = app::registerForm<TFakturTerkirimFrm>("TFakturTerkirimFrm");

} // namespace

// The base constructor has finished when this body runs, so pHeader, qBMaster, qBDetail and
// dbGridD can be used at once.
TFakturTerkirimFrm::TFakturTerkirimFrm(QWidget *owner) : TDispatchFrm("FakturTerkirimFrm", declaration(), owner) {
    // The parameter follows the header's key, which the procedure takes first. bindAdd sets it by
    // this same name.
    proc_ImpData.addParam("PNO_REG_OS_REFF", db::ParamType::Number);
    // pHeader is the parent and deletes the control, so the form keeps a plain pointer.
    dbeNoDO = new ui::DBEdit(pHeader);
    dbeNoDO->setObjectName("dbeNoDO");
    dbeNoDO->setDataSource(qBMaster, "NO_REG_OS_REFF");
    DBText2 = new ui::DBLabel(pHeader);
    DBText2->setObjectName("DBText2");
    DBText2->setDataSource(qBMaster, "NO_POLISI");
    // Rows appear in the order of these calls: delivery number, vehicle, then the reference boxes
    // with "&Add" under an empty caption.
    addHeaderRow("No. Pengiriman/ DO", dbeNoDO);
    addHeaderRow("No. Polisi", DBText2);
    addHeaderRow({}, referenceRow());

    // Editing a line needs the edit right; under a posted register only its return date and note.
    qBDetail->beforeEdit.clear();
    // Added after the clear, so whatever the base class hooked to beforeEdit is gone and this
    // check alone decides.
    qBDetail->beforeEdit.add([this](db::Dataset &) { qBDetailBeforeEdit(); });
    // The lock depends on the current header row, so it is set again when the header query is
    // reset, when another row becomes current and when the row itself changes, as posting does to
    // ISPOST. Until the first of these signals the column stays open as declared.
    connect(qBMaster, &db::Query::reset, this, &TFakturTerkirimFrm::followPosting);
    connect(qBMaster, &db::Query::currentRowChanged, this, &TFakturTerkirimFrm::followPosting);
    connect(qBMaster, &db::Query::rowChanged, this, &TFakturTerkirimFrm::followPosting);
}

// Either the edit right or posting->lockOnly lets the edit through; with neither, the user is told
// and the edit is aborted.
void TFakturTerkirimFrm::qBDetailBeforeEdit() {
    // Taken before the check, so OldIspost holds the header's present state even if the edit is
    // then refused.
    posting->OldIspost = qBMaster->text("ISPOST");
    if (CanEdit || posting->lockOnly) return;
    ui::Dialogs::info("Maaf, anda tidak berhak EDIT data !", this);
    // The exception is what stops the edit; returning after the message would let it go on.
    throw db::Abort{};
}

// Under a posted register this closes the invoice number, which leaves TGL_KIRIM and the note as
// the open columns. The state is passed both ways, so unposting opens the column again.
void TFakturTerkirimFrm::followPosting() {
    dbGridD->setColumnReadOnly("NO_REG_OS_REFF", posting->isPosted());
}

void TFakturTerkirimFrm::newHeaderDefaults() {
    // The base defaults come first, so the reference read below is the text vNoRegX holds after
    // them.
    TDispatchFrm::newHeaderDefaults();
    qBMaster->setValue("NO_REG_OS_REFF", QVariant::fromValue(db::Decimal::fromString(vNoRegX->text())));
}

// Accepts 1 to 30 digits and nothing else: 252400 followed by 0017 passes as 2524000017, while an
// empty text, a space, a sign or a decimal point is refused. The exception leaves before setParam,
// so a refused text never reaches the procedure's parameter.
void TFakturTerkirimFrm::bindAdd(db::StoredProc &proc) {
    const QString typed = typedReference();
    // Static, so the pattern is built on the first call and reused.
    static const QRegularExpression whole("^[0-9]{1,30}$");
    if (!whole.match(typed).hasMatch()) {
        ui::Dialogs::error(QStringLiteral("Maaf, '%1' bukan angka !").arg(typed), this);
        throw db::Abort{};
    }
    // Decimal rather than an integer type, because 30 digits go far beyond the 19 of a 64-bit
    // integer.
    proc.setParam("PNO_REG_OS_REFF", QVariant::fromValue(db::Decimal::fromString(typed)));
}

} // namespace kalvora::dispatch
