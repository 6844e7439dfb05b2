/*
 * Allocates the amount of a payment voucher over its invoice lines, with one form class serving
 * receivable payments, payable payments and the settlement of returns. What differs sits in a
 * BookingKind; each kind gets its own factory, and the constructor turns it into the template's
 * declaration and pages. For the first two kinds, lines come in through BitBtn1Click, amounts are
 * typed or filled from the open balance, dbGridDUpdateFooter shows what is left, and
 * headerSaveRules refuses a posting beyond the voucher. The settlement makes its own vouchers,
 * looks up invoices and returns by reference, and adds a return card with balances.
 */
#include "finance/PembayaranFrm.h"

#include "app/DMFrm.h"
#include "app/FormRegistry.h"
#include "app/templates/JournalTab.h"
#include "app/templates/TransaksiLines.h"
#include "finance/Accounts.h"
#include "finance/FinancePanels.h"
#include "finance/VoucherSlip.h"
#include "platform/db/DbError.h"
#include "platform/db/Decimal.h"
#include "platform/db/DisplayFormat.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Lookup.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace kalvora::finance {

namespace {

// Parentheses mark a negative amount and a dash stands for zero. On receivable bookings Tenths
// takes its place for NILAI, VOUCHER_LAIN, SISA_BARU and the totals worked out from the
// allocations.
const QString Amount = "#,#;(#,#);-";
const QString Tenths = "0.0,0;(0.0,0);";

using Side = BookingKind::Side;

// With a status, the parameter sits in an inner select, so the outer one has no condition of its
// own. The value is matched with like, which lets a wildcard stand for every status. The parameter
// name must stay the one that buildHeader hands to addStatusChoice.
QString listSql(const QString &view, bool status) {
    return status ? "select * from (select * from " + view + " where ispost like :pispost) v" : "select * from " + view;
}

// Each entry is split by tabs into field, width, title, a T or F mark and, for some, a heading
// shared by neighbouring columns. The allocation columns listed here must keep the names in
// allocationColumns, because applyAllocationRights finds them in the grid by name.
const QStringList ArLines = {
    "NO_BUKTI_KNTRK\t15\tKONTRAK\tF\tNOMOR BUKTI", "NO_BUKTI_SJ\t15\tSURAT JALAN\tF\tNOMOR BUKTI",
    "NO_BUKTI_SI\t15\tSLS INVOICE\tF\tNOMOR BUKTI", "ID_OUTLET\t8\tKODE\tT\tC U S T O M E R",
    "NAMA_OUTLET\t25\tNAMA\tT\tC U S T O M E R", "TGL_JTH_TEMPO\t11\tJTH~TEMPO\tT",
    "NILAI_FAKTUR\t13\tNILAI~TAGIHAN\tT", "SISA_TAGIHAN\t13\tSISA~TAGIHAN\tT", "VOUCHER_KLAIM\t11\tKlaim\tF\tVOUCHER",
    "VOUCHER_LAIN\t11\tLainnya\tF\tVOUCHER", "BAYAR_TUNAI\t11\tTunai\tF\tPEMBAYARAN",
    "BAYAR_CEK\t11\tCek/ BG\tF\tPEMBAYARAN", "BAYAR_TT\t11\tTransfer\tF\tPEMBAYARAN", "KOREKSI\t10\tKOREKSI\tT",
    "SISA_BARU\t13\tSISA_BARU\tT", "BI_MATERAI\t10\tBI_MATERAI\tF"};

const QStringList ApLines = {
    "NO_REFF_EXT\t14\tNO_REFF_EXT\tF", "NO_FAKTUR\t11\tNO_FAKTUR\tT", "TGL\t11\tTGL\tT",
    "ID_OUTLET\t8\tNo. ID\tT\tREKANAN/ PRINSIPAL", "NAMA_OUTLET\t25\tNama Rekanan/ Prinsipal\tT\tREKANAN/ PRINSIPAL",
    "TGL_JTH_TEMPO\t11\tJTH_TEMPO\tT", "NILAI_FAKTUR\t13\tNILAI_FAKTUR\tT", "SISA_TAGIHAN\t13\tSISA_TAGIHAN\tT",
    "VOUCHER_KLAIM\t11\tKlaim\tF\tVOUCHER", "VOUCHER_LAIN\t11\tLainnya\tF\tVOUCHER",
    "BAYAR_TUNAI\t11\tTunai\tF\tPEMBAYARAN", "BAYAR_CEK\t11\tCek/ BG\tF\tPEMBAYARAN",
    "BAYAR_TT\t11\tTransfer\tF\tPEMBAYARAN", "BAYAR_PENDING\t11\tPending\tF\tPEMBAYARAN", "KOREKSI\t10\tKOREKSI\tT",
    "SISA_BARU\t13\tSISA_BARU\tT", "BI_MATERAI\t10\tBI_MATERAI\tF"};

// KD_PERK and KETERANGAN carry other content here than their names suggest: for a settlement line,
// qBDetailNO_REFF_EXTChange fills them with the invoice's channel and the salesman's name, hence
// the titles.
const QStringList ReturLines = {
    "NO_REFF_EXT\t14\tNO_REFF_EXT\tF", "NO_FAKTUR\t11\tNO_FAKTUR\tT", "TGL\t11\tTGL\tT",
    "ID_OUTLET\t8\tNo. ID\tT\tOUTLET/ CUSTOMER", "NAMA_OUTLET\t22\tNama Outlet\tT\tOUTLET/ CUSTOMER",
    "KD_PERK\t8\tChannel\tT\tOUTLET/ CUSTOMER", "KETERANGAN\t14\tSLSMAN\tT", "TGL_JTH_TEMPO\t11\tJTH_TEMPO\tT",
    "NILAI_FAKTUR\t13\tNILAI_FAKTUR\tT", "SISA_TAGIHAN\t13\tSISA_TAGIHAN\tT",
    "NO_RETUR\t11\tNo. Retur\tT\tBAYAR DARI RETUR", "NO_REFF_RETUR\t14\tNo. Reff Ext\tF\tBAYAR DARI RETUR",
    "NILAI_RETUR\t12\tNilai Retur\tT\tBAYAR DARI RETUR", "VOUCHER_KLAIM\t11\tKlaim\tT\tVOUCHER",
    "VOUCHER_LAIN\t11\tLainnya\tF\tVOUCHER", "SISA_BARU\t13\tSISA_BARU\tT", "KOREKSI\t10\tKOREKSI\tT"};

const QStringList Editing = {"TGL_INSERT\t18\tInput\tT\tEDITING", "OPR_INSERT\t18\tOperator\tT\tEDITING"};

// The two switches add columns in place, so the order stays the same for each list: number puts
// NO_BUKTI2 first, materai adds the stamp duty before DIBUKUKAN and the adjustment after it.
QStringList voucherList(bool number, bool materai) {
    QStringList l;
    if (number) l << "NO_BUKTI2\t15\tNO BUKTI\tF";
    l << "NO_REG_OS\t12\tNO_REGISTER\tF" << "TGL\t11\tTGL\tF" << "ISPOST\t4\tPOSTED\tF"
      << "KD_PERK\t8\tKode\tF\tPERKIRAAN" << "NAMA_PERKIRAAN\t18\tNama Perkiraan\tF\tPERKIRAAN"
      << "JNS_BAYAR\t10\tJNS_BAYAR\tF" << "CARA_BAYAR\t10\tCARA BAYAR\tF" << "NO_DT\t12\tSALES~INVOICE\tF"
      << "KETERANGAN\t20\tKETERANGAN\tF" << "NO_CEK_BG_TT\t12\tNO REFF\tF" << "TGL_JTH_TEMPO\t11\tJTH TEMPO\tF"
      << "NILAI\t13\tNILAI\tF";
    if (materai) l << "BI_MATERAI\t10\tBI MATERAI\tF";
    l << "DIBUKUKAN\t13\tDIBUKUKAN\tF";
    if (materai) l << "ADJ\t10\tADJUSTMENT\tF";
    return l << "SISA\t13\tSISA\tF" << Editing;
}

// Editable allocation columns by payment means; the supplier booking takes transfers only as such.
QHash<QString, QStringList> editable(bool payable) {
    return {{"TUNAI", {"BAYAR_TUNAI"}},
            {"VOUCHER", {"VOUCHER_KLAIM", "VOUCHER_LAIN"}},
            {"TT", payable ? QStringList{"BAYAR_TT"} : QStringList{"VOUCHER_KLAIM", "VOUCHER_LAIN", "BAYAR_TT"}},
            {"CEK/ BG", {"BAYAR_PENDING"}}};
}

// The receivable condition uses "is distinct from" because a plain <> yields null for a voucher
// without a payment means and would shut it out. The settlement leaves the last three members
// empty: its kind is set in bookingDecl, buildHeader returns before the caption is used, and
// applyAllocationRights returns before reading the table.
std::vector<BookingKind> kinds() {
    return {
        {.formClass = "TPembayaranARFrm",
         .side = Side::Receivable,
         .listCaption = "&Daftar Pembayaran AR",
         .listSql = listSql("vpembayaran_ar", true),
         .listSelected = voucherList(true, true),
         .listSums = {"NILAI", "DIBUKUKAN", "BI_MATERAI", "ADJ", "SISA"},
         .lineSelected = ArLines,
         .kindCondition = "jns_bayar = 'BAYAR AR' and cara_bayar is distinct from 'VOUCHER RTR'",
         .allocationCaption = "Bayar AR",
         .editableByMeans = editable(false)},
        {.formClass = "TPembayaranAPFrm",
         .side = Side::Payable,
         .listCaption = "&Daftar Pembayaran AP",
         .listSql = listSql("vpembayaran_ap", true),
         .listSelected = voucherList(false, true),
         .listSums = {"NILAI", "DIBUKUKAN", "SISA"},
         .lineSelected = ApLines,
         .kindCondition = "jns_bayar = 'BAYAR AP'",
         .allocationCaption = "Bayar Faktur",
         .editableByMeans = editable(true)},
        {.formClass = "TPembayaranReturFrm",
         .side = Side::Settlement,
         .listCaption = "&Daftar Pembayaran AR",
         .listSql = listSql("vpembayaran_retur", false),
         .listSelected = voucherList(false, false),
         .listSums = {"NILAI", "DIBUKUKAN", "SISA"},
         .lineSelected = ReturLines,
         .kindCondition = {},
         .allocationCaption = {},
         .editableByMeans = {}},
    };
}

// Translates a kind into the template's declaration. The three kinds share the tables bukti_bayar
// and pembayaran_d; the settlement differs by its key sequence and key kind, by the fixed
// CARA_BAYAR value and by asking no reason for taking back a posting.
app::TransaksiDecl bookingDecl(const BookingKind &k) {
    const bool settlement = k.side == Side::Settlement;
    QString sums = "select count(*) as ndata";
    // Each pass adds one aggregate named after its column, for instance ", sum(voucher_klaim) as
    // voucher_klaim"; one arg call fills both places. dbGridDUpdateFooter reads the sums by these
    // names, so a column added to allocationColumns reaches the query and the footer together.
    for (const QString &c : TPembayaranFrm::allocationColumns() + QStringList{"SISA_BARU", "BI_MATERAI"})
        sums += QStringLiteral(", sum(%1) as %1").arg(c.toLower());
    std::vector<std::pair<QString, QString>> footer;
    for (const QString &c : TPembayaranFrm::allocationColumns() + QStringList{"SISA_BARU", "BI_MATERAI"})
        footer.push_back({c, k.side == Side::Receivable && (c == "VOUCHER_LAIN" || c == "SISA_BARU") ? Tenths : Amount});
    return {
        .entryCaption = "&Bukti Pembayaran",
        .headerTable = "bukti_bayar",
        .keyField = "NO_REG_OS",
        .keySequence = settlement ? "seq_bukti_bayar2" : "seq_bukti_bayar",
        .keyKind = settlement ? "3400" : "3200",
        .lineTable = "pembayaran_d",
        .lineKeyField = "NO_REG_PD",
        .lineSequence = "no_reg_d",
        .docCode = {},
        // A receipt booking is numbered; a payment or a settlement is known by its key.
        .numberField = k.side == Side::Receivable ? "NO_BUKTI2" : "NO_REG_OS",
        .numberCaption = k.side == Side::Receivable ? "No. Bukti" : "No. Order",
        .dateField = "TGL",
        .dateCaption = "Tanggal",
        .noteCaption = "Keterangan/ Untuk Pembayaran",
        .cancelLabel = false,
        .modeInputField = {},
        .kind = settlement ? std::optional<std::pair<QString, QString>>({"CARA_BAYAR", "VOUCHER RTR"}) : std::nullopt,
        .lineSelected = k.lineSelected,
        .lineSumsSql = sums + " from pembayaran_d where no_reg_os=:pno_reg_os",
        .lineFooter = footer,
        .emptyLinesMessage = "Data DETAIL masih kosong, tidak perlu di-POSTING !",
        .postField = "ISPOST2",
        .unpostReason = !settlement,
        .lineInsertRefusal = "Maaf, data sudah di-POSTING, tidak bisa ADD data lagi !",
    };
}

// The receivable and payable forms get the voucher list alone. The settlement adds the list of
// lines, the use of returns and the return card. The order of the pages counts, since
// buildSettlement, tbFilterClick and updateCard find the card by its index.
std::vector<app::TransaksiPage> bookingPages(const BookingKind &k) {
    std::vector<app::TransaksiPage> pages{
        {.list = {.caption = k.listCaption,
                  .sql = k.listSql,
                  .fields = {},
                  .selected = k.listSelected,
                  .controlType = {"ISPOST;CheckBox;1;0"}},
         .recap = {.formats = true,
                   .footer = app::sumFooter(k.listSums),
                   .report = {.order = "TGL, NO_REG_OS",
                              .askOrder = true,
                              .columns = {{.title = "TANGGAL", .field = "TGL", .width = 70, .format = "DD/MM/YYYY"},
                                          {.title = "NO BUKTI", .field = "NO_REG_OS", .width = 90},
                                          {.title = "DASAR ORDER", .field = "CATATAN", .width = 200},
                                          app::moneyColumn("NILAI", "SUB_TOTAL", 90)}}}},
    };
    if (k.side != Side::Settlement) return pages;
    pages.push_back({.list = {.caption = "Daftar Pembayaran Detail",
                              .sql = "select * from vpembayaran_retur_d",
                              .fields = {},
                              .selected = {"NO_REG_OS\t12\tNO_REGISTER\tF", "TGL\t11\tTGL\tF",
                                           "KETERANGAN\t14\tKETERANGAN\tF", "NO_FAKTUR\t11\tNo. Faktur\tF\tDATA FAKTUR",
                                           "NO_REFF_EXT\t14\tNo. Faktur Ext\tF\tDATA FAKTUR",
                                           "ID_OUTLET\t8\tId. Outlet\tF\tDATA FAKTUR",
                                           "NAMA_OUTLET\t20\tNama Outlet\tF\tDATA FAKTUR",
                                           "KD_PERK\t8\tKelompok\tF\tDATA FAKTUR",
                                           "SISA_TAGIHAN\t13\tSisa Tagihan\tF\tDATA FAKTUR",
                                           "NO_RETUR\t11\tNo. Retur\tF\tDATA RETUR",
                                           "NO_REFF_RETUR\t14\tNo. Reff Ext\tF\tDATA RETUR",
                                           "NILAI_RETUR\t13\tNilai\tF\tDATA RETUR", "VOUCHER_LAIN\t13\tVOUCHER_LAIN\tF"}},
                     .recap = {.formats = true, .footer = app::sumFooter({"VOUCHER_LAIN"})}});
    pages.push_back({.list = {.caption = "Daftar Pemakaian Retur",
                              .sql = "select * from (select * from vretur_penjualan where sts_merujuk='0') r",
                              .fields = {},
                              .selected = {"NO_REG_OS\t12\tNO_REG_OS\tF", "TGL\t11\tTGL\tF", "ISPOST\t4\tISPOST\tF",
                                           "NO_REFF\t14\tNO_RETUR_EXT\tF", "ID_OUTLET\t8\tId. Outlet\tF\tDATA OUTLET",
                                           "NAMA_OUTLET\t20\tNama Outlet\tF\tDATA OUTLET",
                                           "ID_SLSMAN\t8\tId. Slsman\tF\tSLSMAN", "SLSMAN\t16\tNama Slsman\tF\tSLSMAN",
                                           "CHANNEL\t8\tCHANNEL\tF", "KD_AREA\t8\tKd. Area\tF\tAREA",
                                           "AREA\t14\tNama Area\tF\tAREA", "NILAI_TAGIHAN\t13\tNILAI_RETUR\tF",
                                           "TERPAKAI\t13\tTERPAKAI\tF", "SISA\t13\tSISA\tF"},
                              .controlType = {"ISPOST;CheckBox;1;0"}},
                     .recap = {.formats = true, .footer = app::sumFooter({"NILAI_TAGIHAN", "TERPAKAI", "SISA"})}});
    // The period condition takes its bounds as parameters, which buildSettlement binds to null
    // until the user has chosen a period, so the card starts empty.
    pages.push_back({.list = {.caption = "Kartu Retur",
                              .sql = "select * from vkartu_piutang_retur\nwhere " + app::PeriodCondition,
                              .fields = {},
                              .selected = {"NO_RETUR\t11\tNO_RETUR\tF", "NO_REFF_EXT\t14\tNO_REFF_EXT\tF",
                                           "NO_BUKTI_BAYAR\t11\tBUKTI_BAYAR\tF", "TGL\t11\tTGL\tF",
                                           "JNS_TRANSAKSI\t16\tJENIS\tF", "ID_OUTLET\t8\tNo. ID\tF\tOUTLET",
                                           "KETERANGAN\t20\tNama Outlet\tF\tOUTLET", "ID_SLSMAN\t8\tNo. ID\tF\tSALESMAN",
                                           "SLSMAN\t14\tNama Slsman\tF\tSALESMAN", "RETUR_OUTLET\t12\tRETUR_OUTLET\tF",
                                           "VOUCHER_KLAIM\t11\tVOUCHER_KLAIM\tF", "VOUCHER_LAIN\t11\tVOUCHER_LAIN\tF",
                                           "KOREKSI\t10\tKOREKSI\tF", "BAYAR_TUNAI\t11\tBAYAR_TUNAI\tF",
                                           "BAYAR_CEK\t11\tBAYAR_CEK\tF", "BAYAR_TT\t11\tBAYAR_TT\tF",
                                           "BAYAR_PENDING\t11\tBAYAR_PENDING\tF"}},
                     .keywordSearch = false,
                     .recap = {.period = true, .formats = true}});
    return pages;
}

// A function-local static is built at the first call, which comes from the registration below
// while the program's globals are being set up. The column lists and formats used by kinds must
// therefore stay above that registration in this file.
const std::vector<BookingKind> &kindTable() {
    static const std::vector<BookingKind> table = kinds();
    return table;
}

// The bool exists so that its initializer runs before any form is asked for. Each factory captures
// its kind by value and passes it to the same class, so a further kind needs an entry in kinds and
// no new class.
const bool registered = [] {
    for (const BookingKind &k : kindTable())
        app::FormRegistry::addFactory(k.formClass,
                                      [k](QWidget *owner) -> app::ChildForm * { return new TPembayaranFrm(k, owner); });
    return true;
}();

// Never returns: the message is shown first, then Abort stops the insert, delete or save that
// called it. Abort brings no text of its own, so the handlers below that catch it stay silent and
// the user is told once.
void refuse(const QString &message, QWidget *parent) {
    ui::Dialogs::info(message, parent);
    throw db::Abort{};
}

// Null counts as zero, which matters for the sums: SQL gives null, not 0, for a sum without any
// non-null value.
db::Decimal decimal(const QVariant &v) {
    return v.isNull() ? db::Decimal(0) : v.value<db::Decimal>();
}

// The booking bound: what the voucher and its stamp duty allow less what the stored lines book,
// rounded to a whole number with a half to the even neighbour.
db::Decimal bookingBound(const db::Decimal &nilai, const db::Decimal &materai, const db::Decimal &booked) {
    // Rounding forgives a fraction. With a voucher of 100000, no duty and 100000.4 booked, raw is
    // -0.4 and the bound 0, so headerSaveRules lets it pass; at 100000.6 raw is -0.6, the bound
    // -1, and the posting is refused. The value travels as text with a cast to numeric, so no
    // binary floating point touches it.
    const db::Decimal raw = nilai + materai - booked;
    return db::Decimal::fromString(
        app::DMFrm->OS.exec("select fround_genap($1::numeric)", {raw.toString()}).text(0, 0));
}

} // namespace

// The columns of a line that use up the voucher's amount. The line sums, the footer, the editing
// rights and the remaining balance all loop over this list, while the check in headerSaveRules
// spells the same six out in SQL and has to be kept in step.
const QStringList &TPembayaranFrm::allocationColumns() {
    static const QStringList columns = {"VOUCHER_KLAIM", "VOUCHER_LAIN", "BAYAR_TUNAI",
                                        "BAYAR_CEK",     "BAYAR_TT",     "BAYAR_PENDING"};
    return columns;
}

// Chooses the column that the automatic fills write to, which is narrower than what may be typed:
// a VOUCHER payment goes to VOUCHER_LAIN although both voucher columns are open to the clerk. A
// means not named here, an empty one included, falls to VOUCHER_KLAIM.
QString TPembayaranFrm::meansColumn(const QString &caraBayar) {
    if (caraBayar == "CEK/ BG") return "BAYAR_PENDING";
    if (caraBayar == "TT") return "BAYAR_TT";
    if (caraBayar == "TUNAI") return "BAYAR_TUNAI";
    if (caraBayar == "VOUCHER") return "VOUCHER_LAIN";
    return "VOUCHER_KLAIM";
}

// The form's name is its class name without the leading T, so "TPembayaranARFrm" gives
// "PembayaranARFrm". The base is built from the parameter because m_kind is not yet set at that
// point; everything later reads m_kind. The kind condition is appended with "and", so the
// template's header query must end inside a where clause.
TPembayaranFrm::TPembayaranFrm(const BookingKind &kind, QWidget *owner)
    : TTransaksiFrm(kind.formClass.mid(1), bookingDecl(kind), bookingPages(kind), owner),
      procAmbil(&app::DMFrm->OS, "proc_ambil_dt"), m_kind(kind) {
    // Each form opens only its own vouchers, also through "CARI BUKTI".
    if (!m_kind.kindCondition.isEmpty())
        qBMaster->setSql(qBMaster->sql().join('\n') + " and " + m_kind.kindCondition);
    // The parameters are declared once here; BitBtn1Click fills them by the same names before each
    // run.
    procAmbil.addParam("PNO_REG_OS", db::ParamType::Number);
    procAmbil.addParam("PNO_REG_OS_DT", db::ParamType::Text);
    procAmbil.addParam("PDEL", db::ParamType::Text);

    journal = addLineTab(new app::JournalTab(*this, *qBMaster, "NO_REG_OS", Amount, true));
    PageControl2->setTabText(PageControl2->indexOf(tsInputD), "Detail Order/ Bukti");

    // Formats are set after each opening, when the fields of the result are there to be found.
    qBMaster->afterOpen.add([this](db::Query &q) {
        if (const int i = q.fieldIndex("NILAI"); i >= 0)
            q.field(i).displayFormat = m_kind.side == Side::Receivable ? Tenths : Amount;
    });
    qBDetail->afterOpen.add([this](db::Query &q) {
        for (int i = 0; i < q.fieldCount(); ++i) {
            db::Field &f = q.field(i);
            // Numbers whose names begin with NO_ are keys and document numbers, so they are left
            // without the thousands separators that Amount would put into them.
            if (f.type == db::FieldType::DateTime) f.displayFormat = "dd mmm yyyy";
            else if (f.type == db::FieldType::Number && !f.name.startsWith("NO_", Qt::CaseInsensitive))
                f.displayFormat = Amount;
        }
        // These come after the loop, which has just given the same fields the general format;
        // placed before it they would be overwritten. The two names are looked up without a check,
        // so the line query has to return both.
        if (m_kind.side == Side::Receivable)
            for (const char *t : {"VOUCHER_LAIN", "SISA_BARU"}) q.field(q.fieldIndex(t)).displayFormat = Tenths;
        if (const int i = q.fieldIndex("KOREKSI"); i >= 0) q.field(i).displayFormat = "0.0,0;(0.0,0);-";
        if (m_kind.side == Side::Receivable) q.field(q.fieldIndex("NO_FAKTUR")).required = true;
    });
    // A receivable line does not look its reference up. For the other kinds, the two handlers set
    // only fields other than the two tested here, so a change they cause in turn matches neither
    // name and the chain ends.
    qBDetail->fieldChanged.add([this](db::Dataset &, const QString &field) {
        if (m_kind.side == Side::Receivable) return;
        if (field.compare("NO_REFF_EXT", Qt::CaseInsensitive) == 0) qBDetailNO_REFF_EXTChange();
        else if (field.compare("NO_REFF_RETUR", Qt::CaseInsensitive) == 0) qBDetailNO_REFF_RETURChange();
    });
    // Vouchers are made and removed on the cash/bank form, which dates them; the settlement makes
    // its own here.
    if (m_kind.side != Side::Settlement) {
        VTgl->setReadOnly(true);
        VTgl->setButtonSymbols(QAbstractSpinBox::NoButtons);
        // Clearing first removes the insert handlers added so far, so the refusal is what remains.
        // Without it the template's preparations could run before the insert is stopped.
        qBMaster->beforeInsert.clear();
        qBMaster->beforeInsert.add([this](db::Dataset &) { refuse("Maaf, anda tidak berhak TAMBAH data disini!", this); });
    }
    // Unlike the insert rule, this holds for every kind: a settlement can be made here, but not
    // deleted here.
    qBMaster->beforeDelete.clear();
    qBMaster->beforeDelete.add([this](db::Dataset &) { refuse("Maaf, anda boleh HAPUS data disii !", this); });
    connect(dbGridD, &QAbstractItemView::doubleClicked, this, [this] { dbGridDDblClick(); });
    // Vouchers come from the cash/bank form; a settlement needs its two accounts in the chart.
    setProperty("newRecordRefusal", m_kind.side == Side::Settlement ? "Perkiraan tidak ditemukan !"
                                                                    : "Maaf, anda tidak berhak TAMBAH data disini!");

    // The header comes first for every kind; it leaves early for a settlement, whose queries,
    // lookup and card are then added by buildSettlement. The other kinds get a printed voucher
    // slip instead.
    buildHeader();
    if (m_kind.side == Side::Settlement) buildSettlement();
    else setEntrySlip((new TVoucherSlip(qBMaster, qBDetail, Amount, this, true))->qrBukti);
}

TPembayaranFrm::~TPembayaranFrm() = default;

// Lists the server routines this form calls itself, on top of the template's: the one behind
// BitBtn1Click, the rounding in bookingBound and the number drawn in headerSaveRules. A further
// routine called from here belongs in the list too.
app::FormDeclarations TPembayaranFrm::declarations() const {
    app::FormDeclarations d = TTransaksiFrm::declarations();
    d.routines << procAmbil.name() << "fround_genap" << "fno_bukti";
    return d;
}

// Lays captions in column 0, values in 1, companions in 2 and the totals in 3. Voucher data
// appears as labels because it is not edited on this form; the invoice reference NO_DT is the
// exception, since BitBtn1Click works from it.
void TPembayaranFrm::buildHeader() {
    auto *grid = new QGridLayout;
    auto label = [this](const QString &field) {
        auto *l = new ui::DBLabel(pMaster);
        l->setDataSource(qBMaster, field);
        return l;
    };
    int row = 0;
    auto add = [&](const QString &caption, QWidget *control, QWidget *beside = nullptr) {
        grid->addWidget(new QLabel(caption, pMaster), row, 0);
        grid->addWidget(control, row, 1);
        if (beside) grid->addWidget(beside, row, 2);
        ++row;
    };
    const bool settlement = m_kind.side == Side::Settlement;
    // The spare width goes right of the totals, so that each caption stays beside its value.
    grid->setColumnStretch(4, 1);
    add("Ke/ Dari Akun", label("KD_PERK"), label("NAMA_PERKIRAAN"));
    add("Ke/ Dari Akun", label("KD_PERK2"), label("NAMA_PERKIRAAN2"));
    // The settlement ends here, so the take-over row, the totals and the status choice do not
    // exist for it. Code that runs for every kind must allow for that, as dbGridDUpdateFooter does
    // by testing lSisa.
    if (settlement) {
        add("No. Reff", entryEdit("wwDBEdit2", "NO_CEK_BG_TT"));
        static_cast<QGridLayout *>(pMaster->layout())->addLayout(grid, 4, 0, 1, 4);
        return;
    }
    add("Jenis", label("JNS_BAYAR"));
    add("Cara Bayar", label("CARA_BAYAR"));
    add("Terima Dari/ Untuk", label("TERIMA_DARI"));
    add("Collector", label("NAMA_COLLECTOR"));
    add("No. Cek/ BG/ TT/ No. Voucher", label("NO_CEK_BG_TT"));
    add("Tgl. Jth. Tempo Cek/ BG", label("TGL_JTH_TEMPO"));
    add("Uang Sejumlah", label("NILAI"));
    DBMemo1->setReadOnly(true);

    dbeNoDT = entryEdit("dbeNoDT", "NO_DT");
    // The clerk types a whole collection-list number here ("112/2612/00001"); the buttons beside it
    // would squeeze it to a few characters.
    dbeNoDT->setMinimumWidth(dbeNoDT->fontMetrics().horizontalAdvance(QString(15, u'9')) + 12);
    BitBtn1 = new QPushButton("&Ambil", pMaster);
    BitBtn1->setObjectName("BitBtn1");
    connect(BitBtn1, &QPushButton::clicked, this, &TPembayaranFrm::BitBtn1Click);
    cbDel = new QCheckBox("Hapus Detail", pMaster);
    cbDel->setObjectName("cbDel");
    auto *take = new QHBoxLayout;
    take->addWidget(dbeNoDT);
    take->addWidget(BitBtn1);
    take->addWidget(cbDel);
    // The settlement has already returned, so the other branch means a payable booking.
    // Distributing the whole amount is offered for receivables alone, sorting by invoice reference
    // for payables alone.
    if (m_kind.side == Side::Receivable) {
        BitBtn2 = new QPushButton("&Pay ALL", pMaster);
        BitBtn2->setObjectName("BitBtn2");
        BitBtn2->setDefault(true);
        connect(BitBtn2, &QPushButton::clicked, this, &TPembayaranFrm::BitBtn2Click);
        take->addWidget(BitBtn2);
    } else {
        CheckBox1 = new QCheckBox("Urut Faktur", pMaster);
        CheckBox1->setObjectName("CheckBox1");
        connect(CheckBox1, &QCheckBox::clicked, this, &TPembayaranFrm::CheckBox1Click);
        take->addWidget(CheckBox1);
    }
    grid->addWidget(new QLabel(m_kind.side == Side::Receivable ? "Sales Invoice" : QString(), pMaster), row, 0);
    grid->addLayout(take, row++, 1, 1, 2);

    // The totals form a grid of their own beside the first four header rows. They are plain labels
    // without a data source, so they change only when dbGridDUpdateFooter writes to them.
    auto *totals = new QGridLayout;
    auto total = [&](const char *name, const QString &caption, int r) {
        auto *l = new QLabel(pMaster);
        l->setObjectName(name);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(110);
        totals->addWidget(new QLabel(caption, pMaster), r, 0);
        totals->addWidget(l, r, 1);
        return l;
    };
    lMaterai = total("lMaterai", "Materai", 0);
    lBayar = total("lBayar", m_kind.allocationCaption, 1);
    lAdjustment = total("lAdjustment", "Adjustment", 2);
    lSisa = total("lSisa", "Sisa", 3);
    grid->addLayout(totals, 0, 3, 4, 1);
    static_cast<QGridLayout *>(pMaster->layout())->addLayout(grid, 4, 0, 1, 4);

    // " Status " of the list: booked, open or every voucher at the next reading.
    const StatusChoice c = addStatusChoice(TabSheet1, "Status", "1. Post", "2. UnPost", {qB1, page(0).qBX}, "pispost");
    rbPost = c.first;
    rbUnPost = c.second;
    rbAll = c.all;
}

// Any value other than "0" counts as booked, so an unexpected one blocks the changes rather than
// allowing them. With no voucher loaded the answer is false, and callers have to test for a
// current row themselves.
bool TPembayaranFrm::booked() const {
    return qBMaster->isOpen() && qBMaster->currentRow() >= 0 && qBMaster->text("ISPOST2") != "0";
}

// The template's part runs first; the rights and the totals then follow the voucher on show, whose
// payment means may differ from that of the last one.
void TPembayaranFrm::tsInputShow() {
    TTransaksiFrm::tsInputShow();
    applyAllocationRights();
    dbGridDUpdateFooter();
}

// Opens the columns that fit the voucher's payment means and locks the others: on a payable
// voucher paid by TUNAI, BAYAR_TUNAI can be typed and the other five cannot. Columns absent from
// the grid are skipped. A means missing from the table leaves the grid as it was.
void TPembayaranFrm::applyAllocationRights() {
    if (m_kind.side == Side::Settlement || !qBMaster->isOpen() || qBMaster->currentRow() < 0) return;
    const auto it = m_kind.editableByMeans.constFind(qBMaster->text("CARA_BAYAR"));
    if (it == m_kind.editableByMeans.constEnd()) return;
    for (const QString &c : allocationColumns())
        if (dbGridD->columnOf(c) >= 0) dbGridD->setColumnReadOnly(c, !it->contains(c));
}

// Writes the header totals from the line sums in qBDetailX, after the template's own footer work.
// It leaves the labels alone when the sums are not open, and does nothing more for a settlement,
// which has no such labels.
void TPembayaranFrm::dbGridDUpdateFooter() {
    TTransaksiFrm::dbGridDUpdateFooter();
    if (!lSisa || !qBDetailX->isOpen() || qBDetailX->isEmpty()) return;
    db::Decimal booked(0);
    for (const QString &c : allocationColumns()) booked = booked + decimal(qBDetailX->value(c));
    const db::Decimal materai = decimal(qBDetailX->value("BI_MATERAI"));
    // The adjustment of the voucher shown, whichever list row the page was opened from.
    const db::Decimal adj = qBMaster->isOpen() && qBMaster->currentRow() >= 0 ? decimal(qBMaster->value("ADJUSTMENT"))
                                                                               : db::Decimal(0);
    const db::Decimal nilai =
        qBMaster->isOpen() && qBMaster->currentRow() >= 0 ? decimal(qBMaster->value("NILAI")) : db::Decimal(0);
    const QString f = m_kind.side == Side::Receivable ? Tenths : Amount;
    lMaterai->setText(db::DisplayFormat::number(materai, Amount));
    // Stamp duty is added to the amount shown as paid but not taken from the remainder. With a
    // voucher of 500000, 450000 allocated, 6000 duty and an adjustment of 10000, lBayar shows
    // 456000 and lSisa 40000.
    lBayar->setText(db::DisplayFormat::number(booked + materai, f));
    lAdjustment->setText(db::DisplayFormat::number(adj, f));
    lSisa->setText(db::DisplayFormat::number(nilai - booked - adj, f));
}

// Runs the server procedure for the reference in NO_DT and shows the lines it leaves behind. A
// booked voucher is turned away first, before anything is saved.
void TPembayaranFrm::BitBtn1Click() {
    if (booked()) {
        ui::Dialogs::info("Maaf, sudah di-Posting !", this);
        return;
    }
    // The header is stored before the procedure runs, because the procedure is given the voucher's
    // key and the reference just typed. The key is read only afterwards, since a failed save ends
    // the method here.
    if (!saveHeader()) return;
    if (!qBMaster->isOpen() || qBMaster->currentRow() < 0) return;
    const db::Decimal key = decimal(qBMaster->value("NO_REG_OS"));
    // Without a positive key or a reference there is nothing to take over, and the method ends
    // without a message.
    if (!(key > db::Decimal(0)) || qBMaster->text("NO_DT").isEmpty()) return;
    if (!ui::Dialogs::attempt(this, [&] {
            procAmbil.clearValues();
            procAmbil.setParam("PNO_REG_OS", QVariant::fromValue(key));
            procAmbil.setParam("PNO_REG_OS_DT", qBMaster->text("NO_DT"));
            procAmbil.setParam("PDEL", cbDel->isChecked() ? "1" : "0");
            procAmbil.execute();
            // The procedure works in the database behind the dataset's back, so the lines are read
            // anew. This stands inside the same attempt: if the call or the reading fails, the
            // totals keep their last state.
            qBDetail->close();
            qBDetail->open();
        }))
        return;
    dbGridDUpdateFooter();
}

// Spreads the voucher's amount over the lines in grid order, giving each at most its open balance,
// and writes the result straight to the table in one transaction. The column comes from the
// payment means; amounts in the other allocation columns are neither changed nor counted.
void TPembayaranFrm::BitBtn2Click() {
    if (!CanEdit) {
        ui::Dialogs::info("Maaf, anda tidak berhak EDIT data !", this);
        return;
    }
    if (booked()) {
        ui::Dialogs::info("Maaf, bukti sudah ter-POSTING !", this);
        return;
    }
    // The row is tested before saveHeader is called, so nothing is stored when no voucher is
    // loaded.
    if (!qBMaster->isOpen() || qBMaster->currentRow() < 0 || !saveHeader()) return;
    const QString column = meansColumn(qBMaster->text("CARA_BAYAR"));
    const db::Decimal zero(0);
    db::Decimal remaining = decimal(qBMaster->value("NILAI"));
    if (remaining == zero) return;
    db::Session &os = app::DMFrm->OS;
    try {
        // A line still being edited is stored first, so that the reading and the updates below
        // work on the same data.
        if (qBDetail->isEditing()) qBDetail->post();
        // The lines in the order the grid shows them; every line gets its amount, or none does.
        qBDetail->fetchAll();
        // Counted after fetchAll; otherwise lines not yet read from the server would get no
        // amount.
        const int count = qBDetail->rowCount();
        if (count == 0) return;
        const int key = qBDetail->fieldIndex("NO_REG_PD");
        os.begin();
        for (int i = 0; i < count; ++i) {
            const db::Decimal sisa = decimal(qBDetail->value(i, "SISA_TAGIHAN"));
            db::Decimal a = zero;
            // With 100 to spread over balances of 60, 70 and 30, the lines get 60, 40 and 0. A
            // negative balance is taken whole and gives money back: over 60, -20 and 80 the shares
            // are 60, -20 and 60. A negative voucher mirrors this, so -100 over -60 and -70 gives
            // -60 and -40. Once nothing remains, later lines get 0 whatever their sign.
            if (remaining > zero) {
                a = sisa > remaining ? remaining : sisa;
                remaining = remaining - a;
            } else if (remaining < zero) {
                a = sisa < remaining ? remaining : sisa;
                remaining = remaining - a;
            }
            // A column name cannot be a bound parameter, so it is put into the text; it comes from
            // the fixed names in meansColumn, while amount and key are bound. Lines with a zero
            // share are written as well, which wipes what an earlier run left in that column.
            os.exec(QStringLiteral("update pembayaran_d set %1 = $1::numeric where no_reg_pd = $2::numeric")
                        .arg(column.toLower()),
                    {a.toString(), qBDetail->text(i, key)});
        }
        os.commit();
    } catch (const db::Abort &) {
        os.rollback();
    } catch (const db::DbError &e) {
        // The rollback can fail as well, for example when the connection is gone. That second
        // error is dropped so that the first, which tells the cause, reaches the user.
        try {
            os.rollback();
        } catch (const db::DbError &) {
        }
        ui::Dialogs::error(e.message(), this);
    }
    // The updates went past the dataset, so it is read again, also after a failure, to show what
    // the table really holds.
    app::reopenQuery(*qBDetail, this);
    dbGridDUpdateFooter();
}

// Fills the current line with its whole open balance, in the same column that BitBtn2Click would
// use. It does not look at what the voucher has left; the limit is checked when the voucher is
// posted. The line stays in editing and is not stored here.
void TPembayaranFrm::dbGridDDblClick() {
    if (m_kind.side == Side::Settlement || booked() || qBDetail->isEmpty() || qBDetail->currentRow() < 0) return;
    try {
        if (!qBDetail->isEditing() && !qBDetail->edit()) return;
        qBDetail->setValue(meansColumn(qBMaster->text("CARA_BAYAR")), qBDetail->value("SISA_TAGIHAN"));
    } catch (const db::Abort &) {
    } catch (const db::DbError &e) {
        ui::Dialogs::error(e.message(), this);
    }
}

// The line key as second term keeps lines that share a reference in a steady order, and alone it
// restores the usual one.
void TPembayaranFrm::CheckBox1Click() {
    reorderLines(*qBDetail, CheckBox1->isChecked() ? "no_reff_ext, no_reg_pd" : "no_reg_pd", this);
}

// Holds the checks made before a header is stored; a refusal throws and so stops the store. The
// bound is tested ahead of the numbering, so a refused posting draws no number. A settlement
// passes without either.
void TPembayaranFrm::headerSaveRules() {
    if (m_kind.side == Side::Settlement) return;
    if (NewIspost == "1") {
        // The bound is taken over the stored lines (a pending line is stored before its header).
        const db::Result sums = app::DMFrm->OS.exec(
            "select coalesce(sum(bi_materai), 0), coalesce(sum(coalesce(voucher_klaim, 0) + coalesce(voucher_lain, 0)"
            " + coalesce(bayar_tunai, 0) + coalesce(bayar_cek, 0) + coalesce(bayar_tt, 0) + coalesce(bayar_pending, 0)), 0)"
            " from pembayaran_d where no_reg_os = $1::numeric",
            {qBMaster->text("NO_REG_OS")});
        // Each column is coalesced inside the sum, because one null would make the whole line's
        // total null and drop it from the check. The outer coalesce covers a voucher without
        // lines. Duty comes first in the result and raises the bound, the booked total second and
        // lowers it.
        if (bookingBound(decimal(qBMaster->value("NILAI")), db::Decimal::fromString(sums.text(0, 0)),
                         db::Decimal::fromString(sums.text(0, 1))) < db::Decimal(0))
            refuse("Tidak boleh membukukan melebihi bukti bayar !", this);
    }
    // The receipt booking's number: drawn at the first store with lines of an open booking, kept
    // while its month is the voucher's.
    if (m_kind.side != Side::Receivable || posting->OldIspost != "0") return;
    // Posting without lines is refused by the template; a store that posts nothing (the one before
    // "&Ambil") has nothing to say.
    if (qBDetail->isEmpty()) return;
    // The voucher's own date decides both whether the present number may stay and which date the
    // new one is drawn for, not the day of the booking.
    const QDateTime tgl = qBMaster->value("TGL").toDateTime();
    if (app::TransaksiApproval::keepsNumber(qBMaster->text("NO_BUKTI2"), tgl)) return;
    const QString number = app::DMFrm->OS
                               .exec("select fno_bukti($1, $2::timestamp)",
                                     {QString("120"), tgl.toString("yyyy-MM-dd HH:mm:ss")})
                               .text(0, 0);
    // Set on the header record, so that the number is stored together with the rest of the header
    // instead of by a statement of its own.
    qBMaster->setValue("NO_BUKTI2", number);
}

// Fills a new settlement with its fixed texts and its two accounts. Each code is set before
// findAccount is called, since that call is given the record and the field name; the account's
// name is then read from the query's current row.
void TPembayaranFrm::newHeaderDefaults() {
    if (m_kind.side != Side::Settlement) return;
    app::TDMFrm &dm = *app::DMFrm;
    qBMaster->setValue("JNS_BAYAR", "BAYAR AR");
    qBMaster->setValue("KETERANGAN", "PELUNASAN RETUR");
    // The cash account and the depot's returns account; either missing abandons the voucher.
    qBMaster->setValue("KD_PERK", "1111");
    if (!findAccount(*qBMaster, "KD_PERK", *qPerk, this)) refuse("Perkiraan tidak ditemukan !", this);
    qBMaster->setValue("NAMA_PERKIRAAN", qPerk->value("NAMA_PERKIRAAN"));
    // The depot's code is appended to a fixed prefix, so a depot "01" would look for account
    // "1141301".
    qBMaster->setValue("KD_PERK2", "11413" + dm.qPerusahaan.text("KD_DEPO"));
    if (!findAccount(*qBMaster, "KD_PERK2", *qPerkAll, this)) refuse("Perkiraan tidak ditemukan !", this);
    // Finding the account is not enough: one that is not marked as a detail account also abandons
    // the voucher.
    if (qPerkAll->text("ISDETAIL") != "1") refuse("Harus pilih DETAIL !", this);
    qBMaster->setValue("NAMA_PERKIRAAN2", qPerkAll->value("NAMA_PERKIRAAN"));
}

// Creates what only a settlement needs: the two account lists that newHeaderDefaults searches, the
// queries on returns, the lookup in the line grid and the balances of the return card. The query
// objects are owned by the form.
void TPembayaranFrm::buildSettlement() {
    app::TDMFrm &dm = *app::DMFrm;
    qPerk = new db::Query(&dm.OS, this);
    qPerk->setObjectName("qPerk");
    qPerk->setSql("select * from vperk_bukti_bayar order by kd_perk");
    qPerkAll = new db::Query(&dm.OS, this);
    qPerkAll->setObjectName("qPerkAll");
    qPerkAll->setSql("select * from vperk_all order by kd_perk");
    // One column list serves the invoice and the return views, so both must offer the same names.
    const QString resume = "select no_faktur, no_reff_ext, tgl, slsman, nama_karyawan, id_outlet, nama_outlet, channel,"
                           " tgl_kirim, tgl_jth_tempo, nilai_tagihan, sisa_tagihan from ";
    qFaktur = new db::Query(&dm.OS, this);
    qFaktur->setObjectName("qFaktur");
    qFaktur->setSql(resume + "vpiutang_faktur_resume where no_reff_ext = :pno_reff");
    qRetur = new db::Query(&dm.OS, this);
    qRetur->setObjectName("qRetur");
    qRetur->setSql(resume + "vpiutang_retur_resume where no_reff_ext = :pno_reff");
    // The pick list leaves out returns with a zero balance, whereas qRetur finds a typed reference
    // whatever its balance is.
    qReturLook = new db::Query(&dm.OS, this);
    qReturLook->setObjectName("qReturLook");
    qReturLook->setSql(resume + "vpiutang_retur_resume where sisa_tagihan<>0");
    // The list is read again each time the cell is entered, so balances used up in the meantime
    // show correctly, and it is closed again when the grid is activated.
    dbGridD->setLookupEditor(
        "NO_REFF_RETUR",
        (new app::Lookup({.name = "lcdRetur",
                          .list = qReturLook,
                          .columns = {"NO_REFF_EXT\t14\tNO_REFF_EXT\tF", "NO_FAKTUR\t11\tNO_FAKTUR\tF",
                                      "TGL\t11\tTGL\tF", "ID_OUTLET\t8\tID_OUTLET\tF",
                                      "NAMA_OUTLET\t20\tNAMA_OUTLET\tF", "NILAI_TAGIHAN\t13\tNILAI_TAGIHAN\tF",
                                      "SISA_TAGIHAN\t13\tSISA_TAGIHAN\tF"},
                          .field = "NO_REFF_EXT",
                          .open = app::LookupOpen::ByHook,
                          .enter = [this] { app::reopenQuery(*qReturLook, this); }},
                         nullptr, this))
            ->cellEditor(nullptr));
    // Entering the lines stores a new voucher first (template) and closes the return list.
    connect(dbGridD, &ui::DBGrid::activated, this, [this] { qReturLook->close(); });
    // The account lists are opened once here, so they are ready before the first new voucher
    // searches them.
    for (db::Query *q : {qPerk, qPerkAll}) app::reopenQuery(*q, this);

    // The return card: its period from the filter dialog, its balances beside it.
    Page &card = page(4);
    qAwal = new db::Query(&dm.OS, this);
    qAwal->setObjectName("qAwal");
    qAwal->setSql("select coalesce(sum(debet - kredit), 0) as saldo_awal from vkartu_piutang_retur where tgl < :pawal");
    // Runs before each opening of the card. A comparison with null is never true in SQL, so null
    // bounds give no rows. Once m_cardChosen is set, this handler leaves the parameters alone.
    card.qB->beforeOpen.add([this](db::Query &q) {
        if (m_cardChosen) return;
        // Empty until a period is chosen.
        q.setParam("pawal", QVariant(), db::ParamType::DateTime);
        q.setParam("pakhir", QVariant(), db::ParamType::DateTime);
    });
    // Tied to the opening itself, so the balances follow the rows however the card comes to be
    // read again.
    card.qB->afterOpen.add([this](db::Query &) { updateCard(); });
    const BalanceRow balance = addBalanceRow(card.TabSheet, "pBottom4", "lSaldoAwal", "lMutasi", "lSaldoAkhir");
    lSaldoAwal = balance.awal;
    lMutasi = balance.mutasi;
    lSaldoAkhir = balance.akhir;
}

// The card has its own path, which takes only the period from the dialog; the other pages go
// through the template.
void TPembayaranFrm::tbFilterClick() {
    if (PageControl1->currentIndex() != 4) {
        TTransaksiFrm::tbFilterClick();
        return;
    }
    fillColumnLists(*page(4).dbGrid);
    if (!filterDialog()) return;
    // Must be set before the card is reopened, or the beforeOpen handler would bind null again. It
    // is never reset, so a cancelled dialog later on leaves the last period in place.
    m_cardChosen = true;
    app::reopenQuery(*page(4).qB, this);
}

// Works out the opening balance, the movement and the closing balance of the chosen period, all
// zero while none is chosen. With an opening balance of 500, debits of 200 and credits of 300, the
// labels show 500, -100 and 400.
void TPembayaranFrm::updateCard() {
    Page &card = page(4);
    const db::Decimal zero(0);
    db::Decimal awal = zero, debet = zero, kredit = zero;
    if (m_cardChosen) {
        ui::Dialogs::attempt(this, [&] {
            qAwal->close();
            qAwal->setParam("pawal", PeriodStart.date().startOfDay(), db::ParamType::DateTime);
            qAwal->open();
            awal = decimal(qAwal->value("SALDO_AWAL"));
            // The end date counts in full: adding a day and comparing with "less than" takes in
            // entries at any hour of it. For 1 to 31 March this covers everything before 1 April,
            // and the opening query, which stops short of the start, neither overlaps nor leaves a
            // gap.
            const db::Result sums = app::DMFrm->OS.exec(
                "select coalesce(sum(debet), 0), coalesce(sum(kredit), 0) from vkartu_piutang_retur"
                " where tgl >= $1::timestamp and tgl < $2::timestamp + interval '1 day'",
                {PeriodStart.date().startOfDay().toString("yyyy-MM-dd HH:mm:ss"),
                 PeriodEnd.date().startOfDay().toString("yyyy-MM-dd HH:mm:ss")});
            debet = db::Decimal::fromString(sums.text(0, 0));
            kredit = db::Decimal::fromString(sums.text(0, 1));
        });
        card.pTop->setText(" Periode Tanggal = " + PeriodStart.date().toString("dd MMM yyyy").toUpper() + " s/d " +
                           PeriodEnd.date().toString("dd MMM yyyy").toUpper());
    }
    lSaldoAwal->setText(db::DisplayFormat::number(awal, Amount));
    lMutasi->setText(db::DisplayFormat::number(debet - kredit, Amount));
    lSaldoAkhir->setText(db::DisplayFormat::number(awal + debet - kredit, Amount));
}

// Copies the invoice found by the typed reference into the line. The payable and the settlement
// read different views, but both selects return the same nine positions; the payable fills the
// last two with null so that the indexes below fit either. Where several invoices share a
// reference, the first by no_faktur is taken. If the query fails, the line keeps its values.
void TPembayaranFrm::qBDetailNO_REFF_EXTChange() {
    // A number that matches no invoice clears the invoice columns without a word.
    const bool payable = m_kind.side == Side::Payable;
    db::Result r;
    if (!ui::Dialogs::attempt(this, [&] {
            r = app::DMFrm->OS.exec(
                payable ? "select no_faktur, id_prinsipal, nama_prinsipal, nilai_tagihan, sisa_tagihan,"
                          " tgl_jth_tempo, tgl, null, null from vhutang_faktur_resume where no_reff = $1"
                          " order by no_faktur limit 1"
                        : "select no_faktur, id_outlet, nama_outlet, nilai_tagihan, sisa_tagihan,"
                          " tgl_jth_tempo, tgl, channel, nama_karyawan from vpiutang_faktur_resume"
                          " where no_reff_ext = $1 order by no_faktur limit 1",
                {qBDetail->text("NO_REFF_EXT")});
        }))
        return;
    const bool found = r.rows() > 0;
    // These three helpers give a missing row and a null column the same result: no value for texts
    // and dates, but 0 for numbers, so NO_FAKTUR becomes 0 when nothing matches.
    auto text = [&](int c) { return found && !r.isNull(0, c) ? QVariant(r.text(0, c)) : QVariant(); };
    auto number = [&](int c) {
        return QVariant::fromValue(found && !r.isNull(0, c) ? db::Decimal::fromString(r.text(0, c)) : db::Decimal(0));
    };
    // The text has to fit this pattern exactly, since Qt returns an invalid date for anything
    // else.
    auto date = [&](int c) {
        return found && !r.isNull(0, c) ? QVariant(QDateTime::fromString(r.text(0, c), "yyyy-MM-dd HH:mm:ss")) : QVariant();
    };
    qBDetail->setValue("NO_FAKTUR", number(0));
    qBDetail->setValue("ID_OUTLET", text(1));
    qBDetail->setValue("NAMA_OUTLET", text(2));
    qBDetail->setValue("NILAI_FAKTUR", number(3));
    qBDetail->setValue("SISA_TAGIHAN", number(4));
    qBDetail->setValue("TGL_JTH_TEMPO", date(5));
    qBDetail->setValue("TGL", date(6));
    // Only the settlement has these two columns to fill; for a payable they are left as they are.
    if (!payable) {
        qBDetail->setValue("KD_PERK", text(7));
        qBDetail->setValue("KETERANGAN", text(8));
    }
}

// Copies the return found by its reference into the line and proposes its whole open balance as
// payment. A reference that matches nothing sets the amounts and NO_RETUR to 0 and empties the
// outlet; a failed query changes nothing.
void TPembayaranFrm::qBDetailNO_REFF_RETURChange() {
    if (!ui::Dialogs::attempt(this, [&] {
            qRetur->close();
            qRetur->setParam("pno_reff", qBDetail->text("NO_REFF_RETUR"), db::ParamType::Text);
            qRetur->open();
        }))
        return;
    const bool found = !qRetur->isEmpty();
    const db::Decimal sisa = found ? decimal(qRetur->value("SISA_TAGIHAN")) : db::Decimal(0);
    qBDetail->setValue("NO_RETUR", found ? qRetur->value("NO_FAKTUR") : QVariant::fromValue(db::Decimal(0)));
    qBDetail->setValue("ID_OUTLET_RETUR", found ? qRetur->value("ID_OUTLET") : QVariant());
    qBDetail->setValue("NILAI_RETUR", QVariant::fromValue(sisa));
    // The sign is turned: a return with a balance of -250000 gives a NILAI_RETUR of -250000 and a
    // VOUCHER_LAIN of 250000, which then counts towards the line like any other allocation.
    qBDetail->setValue("VOUCHER_LAIN", QVariant::fromValue(db::Decimal(0) - sisa));
}

} // namespace kalvora::finance
