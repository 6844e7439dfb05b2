/*
 * Implements one voucher form that serves two kinds, the bank or cash voucher and the petty-cash
 * voucher, both stored in the same tables and told apart by KD_FORM. A VoucherKind row supplies
 * captions, sequences, views and columns, and its bank flag decides which controls exist. Changes
 * to header fields run through fieldChanged into the account, currency and due-date rules, and
 * headerSaveRules checks the record before it is stored. qPerk is shared state: the header lookup
 * moves its current row, and the list filter and the new-voucher defaults read that row.
 */
#include "finance/BuktiBayarFrm.h"

#include "app/DMFrm.h"
#include "app/FormRegistry.h"
#include "app/templates/JournalTab.h"
#include "app/templates/TransaksiLines.h"
#include "finance/Accounts.h"
#include "finance/CashBook.h"
#include "finance/FinancePanels.h"
#include "finance/VoucherSlip.h"
#include "platform/db/DbError.h"
#include "platform/db/DisplayFormat.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/Dialogs.h"
#include "platform/report/Report.h"
#include "platform/ui/Lookup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>

namespace kalvora::finance {

namespace {

const QString Amount = "#,#;(#,#);-";
const QStringList AccountColumns = {"KD_PERK\t12\t\tF", "NAMA_PERKIRAAN\t40\t\tF"};
// The chart lookup displays NAMA_PERKIRAAN2 under the title NAMA_PERKIRAAN. The name stored on a
// voucher is the plain NAMA_PERKIRAAN, copied by applyDetailAccount.
const QStringList ChartColumns = {"KD_PERK\t12\t\tF", "NAMA_PERKIRAAN2\t60\tNAMA_PERKIRAAN\tF"};
// The spelling is part of the rules: "TUNAI" and "CEK/ BG", with its blank, are compared literally
// when saving and when switching the due date. A changed item text has to be changed there as
// well.
const QStringList CaraBayarItems = {"TUNAI", "TT", "CEK/ BG", "VOUCHER"};

const QStringList ListEditing = {"TGL_INSERT\t18\tInput\tT\tEDITING", "OPR_INSERT\t18\tOperator\tT\tEDITING"};

// Everything that differs between the two forms is kept here or hangs on the bank flag. The bank
// list's SQL has three like parameters, which qB1BeforeOpen fills; the petty-cash list has none
// and needs no such handler.
std::vector<VoucherKind> kinds() {
    return {
        {.formClass = "TBuktiBayarFrm",
         .listCaption = "&Daftar Bukti Bayar",
         .entryCaption = "&Bukti Bayar",
         .keySequence = "seq_bukti_bayar",
         .keyKind = "3200",
         .docCode = "119",
         .accountView = "vperk_bukti_bayar",
         .jenisItems = {"BAYAR AR", "BAYAR AP", "LL MASUK", "LL KELUAR"},
         .listSql = "select * from vbukti_bayar\nwhere kd_perk like :pkd_perk and jns_bayar like :pjns_bayar"
                    " and cara_bayar like :pcara_bayar",
         .listSelected = QStringList{"NO_BUKTI\t16\tNO BUKTI\tF", "NO_REG_OS\t12\tNO_REGISTER\tF", "TGL\t10\tTGL\tF",
                                     "ISPOST\t3\tPost\tF\tSTATUS", "ISBATAL\t4\tBatal\tF\tSTATUS",
                                     "KD_PERK\t8\tKD_PERK\tF", "NAMA_PERKIRAAN\t16\tNAMA_PERKIRAAN\tF",
                                     "JNS_BAYAR\t10\tJNS_BAYAR\tF", "CARA_BAYAR\t12\tCARA_BAYAR\tF",
                                     "NO_DT\t6\tINVOICE\tF", "KETERANGAN\t12\tKETERANGAN\tF",
                                     "NO_CEK_BG_TT\t8\tNO_REFF\tF", "TGL_JTH_TEMPO\t10\tJTH TEMPO\tF",
                                     "DEBET\t10\tDEBET\tF", "KREDIT\t10\tKREDIT\tF"} +
                         ListEditing,
         .lineSelected = {"KD_PERK\t16\t\tF", "NAMA_PERKIRAAN\t39\t\tT",
                          "KETERANGAN\t44\tKETERANGAN\tF", "JUMLAH\t20\tJUMLAH\tF", "KD_DEPO\t10\tDepo\tF\tPEMBEBANAN",
                          "KD_DIV\t10\tDivisi\tF\tPEMBEBANAN", "NIK\t12\tNIK\tF\tPEMBEBANAN",
                          "NO_POLISI\t12\tNo. Polisi\tF\tPEMBEBANAN"},
         .amountFormat = "0.0,0;(0.0,0);",
         .printRefusal = "Bukti belum di-POSTING !",
         .bank = true},
        {.formClass = "TKasKecilFrm",
         .listCaption = "&Daftar Bukti Kas Kecil",
         .entryCaption = "&Bukti Kas Kecil",
         .keySequence = "seq_kas_kecil",
         .keyKind = "3300",
         .docCode = "122",
         .accountView = "vperk_kas_kecil",
         .jenisItems = {"BKM", "BKK"},
         .listSql = "select * from vbukti_kas_kecil",
         .listSelected = QStringList{"NO_BUKTI\t16\tNO BUKTI\tF", "NO_REG_OS\t12\tNO_REGISTER\tF",
                                     "JNS_BAYAR\t10\tJENIS\tF", "TGL\t10\tTGL\tF", "ISPOST\t3\tPost\tF\tSTATUS",
                                     "ISBATAL\t4\tBatal\tF\tSTATUS", "KETERANGAN\t27\tKETERANGAN\tF",
                                     "KD_PERK\t10\t\tF", "NAMA_PERKIRAAN\t26\t\tF",
                                     "DEBET\t10\tDEBET\tF", "KREDIT\t10\tKREDIT\tF"} +
                         ListEditing,
         .lineSelected = {"KD_PERK\t16\t\tF", "NAMA_PERKIRAAN\t39\t\tT",
                          "KETERANGAN\t44\tKETERANGAN\tF", "NIK\t12\tNIK\tF\tPEMBEBANAN",
                          "NO_POLISI\t12\tNO_POLISI\tF\tPEMBEBANAN", "JUMLAH\t20\tJUMLAH\tF"},
         .amountFormat = Amount,
         .printRefusal = "Bisa di-PRINT jika bukti sudah ter-POSTING !",
         .bank = false},
    };
}

// The document code is used twice, as the document's own code and as the KD_FORM value that
// separates the two kinds in the shared bukti_bayar table. Two kinds with the same code would no
// longer be told apart by it.
app::TransaksiDecl voucherDecl(const VoucherKind &k) {
    return {
        .entryCaption = k.entryCaption,
        .headerTable = "bukti_bayar",
        .keyField = "NO_REG_OS",
        .keySequence = k.keySequence,
        .keyKind = k.keyKind,
        .lineTable = "bukti_bayar_d",
        .lineKeyField = "NO_REG_D",
        .lineSequence = "no_reg_d",
        .docCode = k.docCode,
        .numberCaption = "No. Bukti",
        .dateCaption = "Tanggal",
        .noteCaption = "Keterangan/ Untuk Pembayaran",
        .cancelLabel = false,
        .kind = std::pair<QString, QString>{"KD_FORM", k.docCode},
        .lineSelected = k.lineSelected,
        // New lines copy these header fields; the division comes from the data module's list.
        .lineCopies = {{"KETERANGAN", "KETERANGAN"}, {"TGL", "TGL"}, {"KD_DEPO", "KD_DEPO"}, {"JNS_BAYAR", "JNS_BAYAR"}},
        .lineSumsSql = "select count(*) as ndata, sum(jumlah) as jumlah from bukti_bayar_d where no_reg_os=:pno_reg_os",
        .lineFooter = {{"JUMLAH", Amount}},
        .lineInsertRefusal = "Maaf, data sudah di-POSTING, tidak bisa ADD data lagi !",
        .lineNeedsAddRight = !k.bank,
    };
}

// The voucher list must stay the first page, since updateFooter recognises it as page(0) when it
// refreshes the petty-cash balance. The cash-book pages of the bank kind are therefore appended
// behind it.
std::vector<app::TransaksiPage> voucherPages(const VoucherKind &k) {
    std::vector<app::TransaksiPage> pages{
        {.list = {.caption = k.listCaption,
                  .sql = k.listSql,
                  .fields = {},
                  .selected = k.listSelected,
                  .controlType = {"ISPOST;CheckBox;1;0", "ISBATAL;CheckBox;1;0"},
                  .sums = {"DEBET", "KREDIT"}},
         .recap = {.formats = true,
                   .report = {.order = "TGL, NO_REG_OS",
                              .askOrder = true,
                              .columns = k.bank ? std::vector<app::ReportColumn>{
                                                      {.title = "TANGGAL", .field = "TGL", .width = 70, .format = "DD/MM/YYYY"},
                                                      {.title = "NO BUKTI", .field = "NO_REG_OS", .width = 80},
                                                      {.title = "CARA", .field = "CARA_BAYAR", .width = 60},
                                                      {.title = "JENIS", .field = "JNS_BAYAR", .width = 70},
                                                      {.title = "KETERANGAN", .field = "KETERANGAN", .width = 150},
                                                      {.title = "NO REFF", .field = "NO_CEK_BG_TT", .width = 70},
                                                      app::moneyColumn("DEBET", "DEBET", 70),
                                                      app::moneyColumn("KREDIT", "KREDIT", 70)}
                                                : std::vector<app::ReportColumn>{
                                                      {.title = "TANGGAL", .field = "TGL", .width = 70, .format = "DD/MM/YYYY"},
                                                      {.title = "NO BUKTI", .field = "NO_REG_OS", .width = 90}}}}},
    };
    if (k.bank) {
        for (app::TransaksiPage &p : CashBook::pages()) pages.push_back(std::move(p));
    }
    return pages;
}

// The table is built on the first call, which happens while the registration below is initialised.
// It reads Amount and ListEditing, so those constants have to stay above the registration in this
// file, because statics are initialised in the order they are written.
const std::vector<VoucherKind> &kindTable() {
    static const std::vector<VoucherKind> table = kinds();
    return table;
}

// Each kind is registered under its own form class.
const bool registered = [] {
    // The factory captures its kind by value, so it owns a copy for as long as the registry keeps
    // it.
    for (const VoucherKind &k : kindTable())
        app::FormRegistry::addFactory(k.formClass,
                                      [k](QWidget *owner) -> app::ChildForm * { return new TBuktiBayarFrm(k, owner); });
    return true;
}();

// The list is a set of suggestions and not a limit: the box is editable, so rules that compare its
// text must allow for values outside the items.
ui::DBComboBox *dropDown(const char *name, const QStringList &items, db::Query *record, const char *field,
                         QWidget *parent) {
    auto *c = new ui::DBComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    c->setMapItems(items);
    c->setDataSource(record, field);
    return c;
}

} // namespace

const std::vector<VoucherKind> &voucherKinds() {
    return kindTable();
}

// The form name is the class name without its leading T, so "TKasKecilFrm" becomes "KasKecilFrm".
// The base constructor gets its declaration and pages from the kind; the controls that depend on
// the kind are built in the body.
TBuktiBayarFrm::TBuktiBayarFrm(const VoucherKind &kind, QWidget *owner)
    : TTransaksiFrm(kind.formClass.mid(1), voucherDecl(kind), voucherPages(kind), owner), m_kind(kind) {
    app::TDMFrm &data = *app::DMFrm;
    qPerk = new db::Query(&data.OS, this);
    qPerk->setObjectName("qPerk");
    // This list holds the accounts allowed for the voucher's own side, from the kind's view. The
    // contra account and the lines are checked against the whole chart in qPerkAll instead.
    qPerk->setSql("select * from " + kind.accountView + " order by kd_perk");
    qPerkAll = chartList(*this);

    // The journal tab is created from the line grid's form and the header record, and is given the
    // key field by which vouchers are identified.
    journal = addLineTab(new app::JournalTab(*this, *qBMaster, decl().keyField, Amount, true));
    PageControl2->setTabText(PageControl2->indexOf(tsInputD), "Detail Jurnal");

    // Formats are set again after each open, on header and lines alike, so they hold for whatever
    // fields the new result has.
    qBMaster->afterOpen.add([this](db::Query &q) { applyFormats(q); });
    qBDetail->afterOpen.add([this](db::Query &q) { applyFormats(q); });
    // Names are compared in upper case so that the spelling used by the caller does not matter.
    // KD_PERK may be any account in the kind's list, while KD_PERK2 must be a detail account. An
    // empty KD_PERK2 is skipped, and so the contra account can be cleared.
    qBMaster->fieldChanged.add([this](db::Dataset &, const QString &field) {
        const QString f = field.toUpper();
        if (f == "KD_PERK") qBMasterKD_PERKChange();
        else if (f == "KD_PERK2" && !qBMaster->text("KD_PERK2").isEmpty())
            applyDetailAccount(*qBMaster, "KD_PERK2", "NAMA_PERKIRAAN2", *qPerkAll, this);
        else if (f == "JNS_BAYAR") qBMasterJNS_BAYARChange();
        else if (f == "CARA_BAYAR") qBMasterCARA_BAYARChange();
    });
    // A new bank line starts with the division on the current row of the shared list. A closed or
    // empty list leaves the field unset.
    qBDetail->newRecord.add([this](db::Dataset &) {
        if (m_kind.bank && dm().qDivisi.isOpen() && dm().qDivisi.currentRow() >= 0)
            qBDetail->setValue("KD_DIV", dm().qDivisi.value("KD_DIV"));
    });
    // The same detail-account rule holds for every line: a heading account is refused, and a valid
    // code brings its name along.
    qBDetail->fieldChanged.add([this](db::Dataset &, const QString &field) {
        if (field.compare("KD_PERK", Qt::CaseInsensitive) == 0 && !qBDetail->text("KD_PERK").isEmpty())
            applyDetailAccount(*qBDetail, "KD_PERK", "NAMA_PERKIRAAN", *qPerkAll, this);
    });

    // Needs qPerk and qPerkAll, which the lookups take as their sources, so it comes after both
    // are created.
    buildHeader();
    slip = new TVoucherSlip(qBMaster, qBDetail, m_kind.amountFormat, this);
    if (m_kind.bank) {
        // The filter bar comes first: qB1BeforeOpen reads its combos and check box, and the cash
        // book is handed lcdPerk2, which is created there.
        buildFilterBar();
        buildKontrolTab();
        qB1->beforeOpen.add([this](db::Query &) { qB1BeforeOpen(); });
        cashBook = new CashBook(*this, *qPerk, lcdPerk2);
        data.qDepo.close();
        data.qDivisi.close();
        // Both lists live in the data module and are read afresh for this form. Their current rows
        // then serve as defaults, the depot for new vouchers and the division for new lines.
        app::reopenQuery(data.qDepo, this);
        app::reopenQuery(data.qDivisi, this);
    } else {
        buildBalancePanel();
        qSaldoAwal = new db::Query(&data.OS, this);
        qSaldoAwal->setObjectName("qSaldoAwal");
        // Sums the movements strictly before :pawal. A voucher dated on the first day of the
        // period belongs to the movements and not to the opening balance, so it is counted once.
        qSaldoAwal->setSql("select sum(debet-kredit) as saldo_awal from vbukti_kas_kecil_saldo\nwhere tgl<:pawal");
        qMutasi = new db::Query(&data.OS, this);
        qMutasi->setObjectName("qMutasi");
        // The opening balance follows the period of each filter; without a date column it is 0.
        qB1->afterOpen.add([this](db::Query &) {
            // Closing comes before the early return, so a list without a period leaves the query
            // closed and updateBalance takes the opening balance as 0.
            qSaldoAwal->close();
            if (!m_filtered || DateColumnIndex == 0) return;
            // The start is taken at midnight. For a period from 1 March, a voucher of 28 February
            // at 23:00 counts in the opening balance and one of 1 March at 00:00 does not.
            qSaldoAwal->setParam("pawal", PeriodStart.date().startOfDay(), db::ParamType::DateTime);
            app::reopenQuery(*qSaldoAwal, this);
        });
    }
}

TBuktiBayarFrm::~TBuktiBayarFrm() = default;

app::TDMFrm &TBuktiBayarFrm::dm() const {
    return *app::DMFrm;
}

// Applied to header and lines. NILAI and JUMLAH follow the kind's own format, which has a decimal
// for the bank kind, while DEBET, KREDIT and KURS use the common whole-number format. A field
// missing from the result is skipped.
void TBuktiBayarFrm::applyFormats(db::Query &q) {
    for (const char *f : {"NILAI", "JUMLAH"})
        if (const int i = q.fieldIndex(f); i >= 0) q.field(i).displayFormat = m_kind.amountFormat;
    for (const char *f : {"DEBET", "KREDIT", "KURS"})
        if (const int i = q.fieldIndex(f); i >= 0) q.field(i).displayFormat = Amount;
    // The bank voucher cannot be stored without its account, means and contra account.
    if (m_kind.bank && &q == qBMaster)
        for (const char *f : {"KD_PERK", "CARA_BAYAR", "KD_PERK2", "NAMA_PERKIRAAN2"})
            if (const int i = q.fieldIndex(f); i >= 0) q.field(i).required = true;
}

// Builds the bank list's filters. Jenis and Cara Bayar start on their first items, not on "%", so
// the list first asks for "BAYAR AR" paid by "TUNAI" until the user changes them. The account is
// open to all because ALL starts checked.
void TBuktiBayarFrm::buildFilterBar() {
    auto *bar = new QWidget(TabSheet1);
    bar->setObjectName("pTop1Bar");
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 4, 2);
    auto combo = [bar](const char *name, const QStringList &items) {
        auto *c = new QComboBox(bar);
        c->setObjectName(name);
        c->setEditable(true);
        c->addItems(items);
        c->setCurrentIndex(0);
        return c;
    };
    // "%" is appended as the choice for everything, since the text goes straight into a like
    // comparison. The box is editable, so a typed pattern works too: "BAYAR%" covers both BAYAR AR
    // and BAYAR AP.
    cbJenisx = combo("cbJenisx", m_kind.jenisItems + QStringList{"%"});
    cbCarabayarx = combo("cbCarabayarx", CaraBayarItems + QStringList{"%"});
    lcdPerk2 = new ui::DBLookupCombo(bar);
    lcdPerk2->setObjectName("lcdPerk2");
    lcdPerk2->setLookupSource(qPerk, "KD_PERK", "KD_PERK", {"KD_PERK", "NAMA_PERKIRAAN"});
    dbtPerkiraan = new QLabel(bar);
    dbtPerkiraan->setObjectName("dbtPerkiraan");
    CheckBox1 = new QCheckBox("ALL", bar);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox1->setChecked(true);
    connect(CheckBox1, &QCheckBox::clicked, this, &TBuktiBayarFrm::CheckBox1Click);
    // The label follows qPerk's current row, whichever control moved it. With the list closed or
    // empty it shows nothing.
    auto showName = [this] {
        dbtPerkiraan->setText(qPerk->isOpen() && qPerk->currentRow() >= 0 ? qPerk->text("NAMA_PERKIRAAN") : QString());
    };
    // Both signals are connected before the list is opened below, so the first read already fills
    // the label.
    connect(qPerk, &db::Query::currentRowChanged, this, showName);
    connect(qPerk, &db::Query::reset, this, showName);
    row->addWidget(new QLabel("Jenis", bar));
    row->addWidget(cbJenisx);
    row->addWidget(new QLabel("Cara Bayar", bar));
    row->addWidget(cbCarabayarx);
    row->addWidget(new QLabel("Pilih Akun", bar));
    row->addWidget(lcdPerk2);
    row->addWidget(dbtPerkiraan, 1);
    row->addWidget(CheckBox1);
    // Position 1 places the bar after the first item of the page. The cast requires the page to
    // have a box layout.
    static_cast<QBoxLayout *>(TabSheet1->layout())->insertWidget(1, bar);
    // "Pilih Akun" starts on the first account of the list.
    if (app::reopenQuery(*qPerk, this) && !qPerk->isEmpty()) qPerk->first();
    // clicked is not emitted by setChecked, so the enabled state has to be set once by hand.
    CheckBox1Click();
}

// Runs for the petty-cash kind. lAwal being set is also what tells updateBalance that there is a
// panel to fill.
void TBuktiBayarFrm::buildBalancePanel() {
    const BalanceRow b = addBalanceRow(TabSheet1, "Panel2", "lAwal", "lMutasi", "lAkhir");
    lAwal = b.awal;
    lMutasi = b.mutasi;
    lAkhir = b.akhir;
}

// Builds the header rows in a grid of caption, control and an optional control beside it. The bank
// kind gets the contra account, amount, means of payment, collector, due date, depot and currency;
// petty cash keeps the account, the kind and a reference number.
void TBuktiBayarFrm::buildHeader() {
    auto lookup = [this](const char *name, const QString &field, db::Query *list, const QStringList &columns) {
        auto *edit = new ui::DBLookupEdit(pMaster);
        edit->setObjectName(name);
        edit->setLookupSource(list, columns, "KD_PERK");
        edit->setDataSource(qBMaster, field);
        // Opens the list on first entry and reports whether it is usable; a list that is already
        // open is left alone and keeps its rows.
        edit->onEnter = [this, list] { return list->isOpen() || app::reopenQuery(*list, this); };
        return edit;
    };
    auto label = [this](const QString &field) {
        auto *l = new ui::DBLabel(pMaster);
        l->setObjectName("DBText" + field);
        l->setDataSource(qBMaster, field);
        return l;
    };
    auto *grid = new QGridLayout;
    int row = 0;
    // row is shared by reference and moves on with each call, so the order of the calls is the
    // order on screen.
    auto add = [&](const QString &caption, QWidget *control, QWidget *beside = nullptr) {
        grid->addWidget(new QLabel(caption, pMaster), row, 0);
        grid->addWidget(control, row, 1);
        if (beside) grid->addWidget(beside, row, 2);
        ++row;
    };
    lcdPerk = lookup("lcdPerk", "KD_PERK", qPerk, AccountColumns);
    add("Ke/ Dari Akun", lcdPerk, label("NAMA_PERKIRAAN"));
    if (m_kind.bank) {
        lcdPerkAll = lookup("lcdPerkAll", "KD_PERK2", qPerkAll, ChartColumns);
        add("Ke/ Dari Akun", lcdPerkAll, label("NAMA_PERKIRAAN2"));
        wwDBEdit1 = entryEdit("wwDBEdit1", "TERIMA_DARI");
        add("Terima Dari/ Untuk", wwDBEdit1);
        wwDBEdit3 = entryEdit("wwDBEdit3", "NILAI");
        add("Uang Sejumlah", wwDBEdit3);
    }
    cbJenis = dropDown("cbJenis", m_kind.jenisItems, qBMaster, "JNS_BAYAR", pMaster);
    add("Jenis", cbJenis);
    if (m_kind.bank) {
        cbCaraBayar = dropDown("cbCaraBayar", CaraBayarItems, qBMaster, "CARA_BAYAR", pMaster);
        add("Cara Bayar", cbCaraBayar);
    }
    // Created for both kinds, as both store NO_CEK_BG_TT, but placed under a different caption in
    // each branch.
    wwDBEdit2 = entryEdit("wwDBEdit2", "NO_CEK_BG_TT");
    if (m_kind.bank) {
        auto *hint = new QLabel("contoh: BCA/ 009-123-4567", pMaster);
        add("No. Cek/ BG/ TT/ No. Voucher", wwDBEdit2, hint);
        qCollector = new db::Query(&dm().OS, this);
        qCollector->setObjectName("qCollector");
        qCollector->setSql("select * from vdaftar_collector order by id_collector");
        wwDBLookupCombo1 = new ui::DBLookupCombo(pMaster);
        wwDBLookupCombo1->setObjectName("wwDBLookupCombo1");
        wwDBLookupCombo1->setLookupSource(qCollector, "ID_COLLECTOR", "ID_COLLECTOR", {"ID_COLLECTOR", "NAMA_COLLECTOR"});
        wwDBLookupCombo1->setDataSource(qBMaster, "ID_COLLECTOR");
        // The collector's name is copied when the choice changes in the combo, not through the
        // header's fieldChanged rules.
        connect(wwDBLookupCombo1, &ui::DBLookupCombo::changed, this, &TBuktiBayarFrm::wwDBLookupCombo1CloseUp);
        add("Collector", wwDBLookupCombo1, label("NAMA_COLLECTOR"));
        vJthTempo = new ui::DBDateEdit(pMaster);
        vJthTempo->setObjectName("vJthTempo");
        vJthTempo->setDisplayFormat("dd MMM yyyy");
        vJthTempo->setDataSource(qBMaster, "TGL_JTH_TEMPO");
        // The caption is kept as a member and not added through the helper, because it is enabled
        // and disabled together with its date. That is why row is advanced by hand here.
        lJthTempo = new QLabel("Tgl. Jth. Tempo Cek/ BG", pMaster);
        grid->addWidget(lJthTempo, row, 0);
        grid->addWidget(vJthTempo, row++, 1);
        wwDBLookupCombo2 = new ui::DBLookupCombo(pMaster);
        wwDBLookupCombo2->setObjectName("wwDBLookupCombo2");
        wwDBLookupCombo2->setLookupSource(&dm().qDepo, "KD_DEPO", "KD_DEPO", {"NAMA_DEPO", "KD_DEPO"});
        wwDBLookupCombo2->setDataSource(qBMaster, "KD_DEPO");
        add("Depo", wwDBLookupCombo2);
        wwDBLookupCombo3 = new ui::DBLookupCombo(pMaster);
        wwDBLookupCombo3->setObjectName("wwDBLookupCombo3");
        wwDBLookupCombo3->setLookupSource(&dm().qLookMU, "MU", "MU", {"MU", "DEFAULT_KURS"});
        wwDBLookupCombo3->setDataSource(qBMaster, "MU");
        add("MU", wwDBLookupCombo3, label("KURS"));
        // The due date is offered only for cheques and giros.
        auto dueDate = [this] {
            const bool cek = qBMaster->isOpen() && qBMaster->currentRow() >= 0 && qBMaster->text("CARA_BAYAR") == "CEK/ BG";
            lJthTempo->setEnabled(cek);
            vJthTempo->setEnabled(cek);
        };
        // The switch has to follow a newly opened voucher, a changed row, a move to another row
        // and a change of editing state, and each has its own signal. A change of the field itself
        // is also handled in qBMasterCARA_BAYARChange.
        connect(qBMaster, &db::Query::reset, this, dueDate);
        connect(qBMaster, &db::Query::rowChanged, this, dueDate);
        connect(qBMaster, &db::Query::currentRowChanged, this, dueDate);
        connect(qBMaster, &db::Query::stateChanged, this, dueDate);
    } else {
        add("No. Reff", wwDBEdit2);
    }
    // The cast requires pMaster to use a grid layout. The new rows go in as one nested grid at row
    // 4, across four columns, below what the base form has put there.
    static_cast<QGridLayout *>(pMaster->layout())->addLayout(grid, 4, 0, 1, 4);
}

// Builds a read-only tab over the journal control view. The query belongs to the form, while the
// page passes to PageControl2 when it is added as a tab.
void TBuktiBayarFrm::buildKontrolTab() {
    auto *page = new QWidget;
    page->setObjectName("TabSheet4");
    qKontrol = new db::Query(&dm().OS, this);
    qKontrol->setObjectName("qKontrol");
    qKontrol->setSql("select * from vkontrol_jurnal");
    wwDBGrid1 = new ui::DBGrid(page);
    wwDBGrid1->setObjectName("wwDBGrid1");
    wwDBGrid1->setSelected({"KD_PERK\t15\tKD_PERK\tF", "NAMA_PERKIRAAN\t51\tNAMA_PERKIRAAN\tF", "NILAI\t20\tNILAI\tF"});
    wwDBGrid1->setDataSource(qKontrol);
    wwDBGrid1->setReadOnly(true);
    qKontrol->afterOpen.add([](db::Query &q) {
        if (const int i = q.fieldIndex("NILAI"); i >= 0) q.field(i).displayFormat = Amount;
    });
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(wwDBGrid1);
    PageControl2->addTab(page, "Kontrol Jurnal");
    // The view is read each time the tab comes to the front, so it shows the journal as it stands
    // then, and a form whose user never opens the tab never runs the query.
    connect(PageControl2, &QTabWidget::currentChanged, this, [this, page] {
        if (PageControl2->currentWidget() == page) app::reopenQuery(*qKontrol, this);
    });
}

// A tab is filtered only if both the cash book and the base form agree. Without a cash book, as
// for petty cash, the base form decides alone.
bool TBuktiBayarFrm::filtersTab(int tab) const {
    return (!cashBook || cashBook->filtersTab(tab)) && TTransaksiFrm::filtersTab(tab);
}

// Greys out the account choice while ALL is checked. qB1BeforeOpen makes the same test, so the
// greyed account is also ignored by the query.
void TBuktiBayarFrm::CheckBox1Click() {
    lcdPerk2->setEnabled(!CheckBox1->isChecked());
    dbtPerkiraan->setEnabled(!CheckBox1->isChecked());
}

// Fills the parameters just before each open, so a refresh picks up whatever the bar shows at that
// moment. Because like never matches null, "%" covers every filled value but not a voucher whose
// field is null.
void TBuktiBayarFrm::qB1BeforeOpen() {
    qB1->setParam("pcara_bayar", cbCarabayarx->currentText(), db::ParamType::Text);
    qB1->setParam("pjns_bayar", cbJenisx->currentText(), db::ParamType::Text);
    // A single account is used when ALL is off and the list has a current row. In every other case
    // the account is left open with "%", so a failed read of the account list does not empty the
    // voucher list.
    const bool one = !CheckBox1->isChecked() && qPerk->isOpen() && qPerk->currentRow() >= 0;
    qB1->setParam("pkd_perk", one ? qPerk->text("KD_PERK") : QStringLiteral("%"), db::ParamType::Text);
}

// The chart is read again on each visit to the entry page, so new accounts can be used at once.
// qPerk and the collectors are read only when closed, which keeps qPerk's current row for the list
// filter.
void TBuktiBayarFrm::tsInputShow() {
    app::reopenQuery(*qPerkAll, this);
    if (!qPerk->isOpen()) app::reopenQuery(*qPerk, this);
    // qCollector exists only for the bank kind, hence the null test before it is used.
    if (qCollector && !qCollector->isOpen()) app::reopenQuery(*qCollector, this);
    TTransaksiFrm::tsInputShow();
}

// The cash book is asked first; when it has handled the refresh for its own page, the base form
// does nothing more.
void TBuktiBayarFrm::tbRefreshClick() {
    if (cashBook && cashBook->refresh()) return;
    TTransaksiFrm::tbRefreshClick();
}

void TBuktiBayarFrm::tbFilterClick() {
    // Set before the base filter runs, so that a list opened by it already finds the flag in its
    // afterOpen handler and computes the opening balance. Filtering on the entry page does not
    // count, and the bank kind has no balance to compute.
    if (!m_kind.bank && !isEntryPage()) m_filtered = true;
    TTransaksiFrm::tbFilterClick();
}

void TBuktiBayarFrm::tbExportClick() {
    if (!cashBook || !cashBook->exportGrid()) TTransaksiFrm::tbExportClick();
}

// The order of the defaults matters: the account is set first, because currencies reads KD_PERK
// from the header to find the voucher's currency. Texts such as "TUNAI" have to match the spelling
// the save rules compare.
void TBuktiBayarFrm::newHeaderDefaults() {
    if (!qPerk->isOpen()) app::reopenQuery(*qPerk, this);
    if (qPerk->isOpen() && qPerk->currentRow() >= 0) qBMaster->setValue("KD_PERK", qPerk->value("KD_PERK"));
    // The account's currency, else the company's.
    const std::pair<QString, QString> mu = currencies();
    qBMaster->setValue("MU", mu.first.isEmpty() ? mu.second : mu.first);
    qBMaster->setValue("CARA_BAYAR", "TUNAI");
    if (m_kind.bank) {
        // The chart must be open before the contra account is set, as its code is checked against
        // the chart.
        if (!qPerkAll->isOpen()) app::reopenQuery(*qPerkAll, this);
        // A heading account there cancels the new voucher.
        if (!qBMaster->setValue("KD_PERK2", "5320")) throw db::Abort{};
        qBMaster->setValue("JNS_BAYAR", "LL KELUAR");
        qBMaster->setValue("KETERANGAN", "Biaya Operasional");
        // The depot list's current row, not the login's default depot.
        if (dm().qDepo.isOpen() && dm().qDepo.currentRow() >= 0)
            qBMaster->setValue("KD_DEPO", dm().qDepo.value("KD_DEPO"));
        const QDateTime tgl = qBMaster->value("TGL").toDateTime();
        // Puts a starting value in NO_DT made of the two-digit year and a fixed ending, so a
        // voucher of 2025 begins with 253100. headerSaveRules empties the field again if the user
        // leaves it like that.
        if (tgl.isValid()) qBMaster->setValue("NO_DT", tgl.toString("yy") + "3100");
        if (wwDBEdit1) wwDBEdit1->setFocus();
    } else {
        qBMaster->setValue("JNS_BAYAR", "BKK");
        qBMaster->setValue("JNS_KAS", "KAS KECIL");
        wwDBEdit2->setFocus();
    }
}

// A code not found in the kind's list leaves name and currency as they were. findAccount leaves
// qPerk on the matching row, and the name is read from there.
void TBuktiBayarFrm::qBMasterKD_PERKChange() {
    if (!findAccount(*qBMaster, "KD_PERK", *qPerk, this)) return;
    qBMaster->setValue("NAMA_PERKIRAAN", qPerk->value("NAMA_PERKIRAAN"));
    // An account kept in a currency of its own brings it along.
    if (const QString mu = currencies().first; !mu.isEmpty()) qBMaster->setValue("MU", mu);
}

// Returns the account's own currency first and the company's second. A blank or missing account
// currency comes back as an empty string, and if the query fails both are empty, so callers test
// for emptiness before using either.
std::pair<QString, QString> TBuktiBayarFrm::currencies() {
    db::Result r;
    ui::Dialogs::attempt(this, [&] {
        r = dm().OS.exec("select (select nullif(btrim(mu), '') from daftar_perkiraan where kd_perk = $1),"
                         " fmu_perusahaan()",
                         {qBMaster->text("KD_PERK")});
    });
    return r.rows() > 0 ? std::pair{r.text(0, 0), r.text(0, 1)} : std::pair<QString, QString>{};
}

// A payment to a supplier moves the contra account to code 23. Other kinds leave the account as it
// stands, so switching back from BAYAR AP does not restore the earlier one.
void TBuktiBayarFrm::qBMasterJNS_BAYARChange() {
    if (m_kind.bank && qBMaster->text("JNS_BAYAR") == "BAYAR AP") qBMaster->setValue("KD_PERK2", "23");
}

void TBuktiBayarFrm::qBMasterCARA_BAYARChange() {
    // vJthTempo is created for the bank kind only, so the test keeps petty cash, which also sets
    // CARA_BAYAR, out of this code.
    if (vJthTempo) {
        const bool cek = qBMaster->text("CARA_BAYAR") == "CEK/ BG";
        lJthTempo->setEnabled(cek);
        vJthTempo->setEnabled(cek);
    }
}

void TBuktiBayarFrm::wwDBLookupCombo1CloseUp() {
    if (!qCollector->isOpen() || qCollector->currentRow() < 0) return;
    // Looks the row up by the code stored on the header and does not rely on the list's current
    // row. If the code is not in the list, both names stay unchanged.
    const int row = qCollector->findRow("ID_COLLECTOR", qBMaster->value("ID_COLLECTOR"));
    if (row < 0) return;
    qBMaster->setValue("NAMA_COLLECTOR", qCollector->value(row, "NAMA_COLLECTOR"));
    // The collector is also entered as the payer, replacing whatever had been typed in
    // TERIMA_DARI.
    qBMaster->setValue("TERIMA_DARI", qCollector->value(row, "NAMA_COLLECTOR"));
}

// Checks and completes the header before it is stored. Each refusal shows its message and throws
// Abort, which stops the save. The currency is required of both kinds; the rules after it apply to
// the bank kind.
void TBuktiBayarFrm::headerSaveRules() {
    const QDateTime tgl = qBMaster->value("TGL").toDateTime();
    // An untouched starting value is stored as null, so it is not taken for an invoice number. For
    // a voucher of 2025 this compares NO_DT with 253100.
    if (tgl.isValid() && qBMaster->text("NO_DT") == tgl.toString("yy") + "3100") qBMaster->setValue("NO_DT", QVariant());
    // An amount without its currency would be left out of the cards, which read one currency at a time.
    if (qBMaster->text("MU").trimmed().isEmpty()) {
        ui::Dialogs::info("Maaf, mata uang (MU) harus diisi !", this);
        if (wwDBLookupCombo3) wwDBLookupCombo3->setFocus();
        throw db::Abort{};
    }
    if (!m_kind.bank) return;
    const QString cara = qBMaster->text("CARA_BAYAR");
    if (cara != "TUNAI" && qBMaster->text("NO_CEK_BG_TT").isEmpty()) {
        ui::Dialogs::info("Cara Bayar Non Tunai harus mengisikan No. Cek, BT, TT atau Vaouchernya !", this);
        throw db::Abort{};
    }
    // Cheques and giros are always booked on account 112, whatever account was chosen. It is set
    // here, at the save, so the user may see the account change.
    if (cara == "CEK/ BG") qBMaster->setValue("KD_PERK", "112");
    // A receipt or payment takes its contra account from the line under the grid's cursor.
    const QString jenis = qBMaster->text("JNS_BAYAR");
    // Applies only while the voucher is being posted, that is when NewIspost is "1". Without a
    // line, or with an empty account on the current line, the contra account on the header is
    // kept. With several lines the selected one decides, not the first.
    if ((jenis == "BAYAR AR" || jenis == "BAYAR AP") && NewIspost == "1" && qBDetail->isOpen() &&
        !qBDetail->isEmpty() && qBDetail->currentRow() >= 0 && !qBDetail->text("KD_PERK").isEmpty())
        qBMaster->setValue("KD_PERK2", qBDetail->value("KD_PERK"));
}

// The bank kind reads its lines again after the header is stored, so the grid shows them as the
// database now holds them.
void TBuktiBayarFrm::qBMasterAfterPost() {
    TTransaksiFrm::qBMasterAfterPost();
    if (m_kind.bank) app::reopenQuery(*qBDetail, this);
}

// Only the voucher list, page 0, drives the balance; the footers of other pages leave it alone.
void TBuktiBayarFrm::updateFooter(Page &p) {
    TBrowseFrm::updateFooter(p);
    if (&p == &page(0)) updateBalance();
}

// Shows opening balance, movement and closing balance of the petty-cash list. With an opening
// 1,000,000, debits of 250,000 and credits of 400,000, the movement is -150,000 and the closing
// balance 850,000.
void TBuktiBayarFrm::updateBalance() {
    if (!lAwal) return;
    const db::Decimal awal =
        qSaldoAwal->isOpen() && !qSaldoAwal->isEmpty() ? qSaldoAwal->value("SALDO_AWAL").value<db::Decimal>() : db::Decimal(0);
    // The list's movements as the footer counts them: the list as filtered.
    Page &p = page(0);
    db::Decimal debet, kredit;
    // SavedBase is empty until the list has been filtered, and the movement then stays 0.
    if (!p.SavedBase.isEmpty()) {
        qMutasi->close();
        // Wraps the list's own filtered SQL in a sum, so the panel counts exactly the rows the
        // filter selects. The filter's parameters have to be passed on again, because this is a
        // separate query. It is closed before the text changes and again once the sums are read.
        qMutasi->setSql("select sum(debet) as debet, sum(kredit) as kredit from (\n" + filtered(p, p.SavedWhere) + "\n) q");
        for (const db::Param &v : p.filterParams) qMutasi->setParam(v.name, v.value, v.type);
        if (app::reopenQuery(*qMutasi, this)) {
            debet = qMutasi->value("DEBET").value<db::Decimal>();
            kredit = qMutasi->value("KREDIT").value<db::Decimal>();
        }
        qMutasi->close();
    }
    lAwal->setText(db::DisplayFormat::number(awal, Amount));
    lMutasi->setText(db::DisplayFormat::number(debet - kredit, Amount));
    lAkhir->setText(db::DisplayFormat::number(awal + debet - kredit, Amount));
}

// List pages print through the base form. On the entry page the voucher must be posted and not in
// edit, so that the paper agrees with the stored record.
void TBuktiBayarFrm::tbPrintClick() {
    if (!isEntryPage()) {
        TTransaksiFrm::tbPrintClick();
        return;
    }
    // A user without the print right gets no message here; the unposted case gets the refusal text
    // of the kind.
    if (!CanPrint) return;
    if (!qBMaster->isOpen() || qBMaster->currentRow() < 0 || qBMaster->text("ISPOST") != "1" || qBMaster->isEditing()) {
        ui::Dialogs::info(m_kind.printRefusal, this);
        return;
    }
    printVoucher();
}

// The registry row is opened first, and the preview is skipped when that returns false. Database
// errors from either step are shown to the user and go no further.
void TBuktiBayarFrm::printVoucher() {
    try {
        if (!openRegistryRow(entryFormKey())) return;
        slip->qrBukti->preview(this);
    } catch (const db::DbError &e) {
        ui::Dialogs::error(e.message(), this);
    }
}

} // namespace kalvora::finance
