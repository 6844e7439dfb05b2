/*
 * Runs two billing list forms from one class: TDTFrm bills delivery notes to customers and TDT2Frm
 * gathers supplier receipts to be paid. Both keep their headers in dt and their lines in
 * dt_detail, and JNS_DT 'AP' marks the purchase side. A DTKind record supplies what differs in
 * queries, columns, captions and stored procedure, and the constructor builds the controls and the
 * print path to suit. Lines are not inserted by hand: the user enters a source document number,
 * the header is saved, a server procedure is called with the header's values, and the lines are
 * then read again. Printing goes through InvoiceSlip for sales and through a slip laid out here
 * for purchases.
 */
#include "finance/DTFrm.h"

#include "app/DMFrm.h"
#include "app/FormRegistry.h"
#include "app/templates/SlipLayout.h"
#include "app/templates/TransaksiLines.h"
#include "finance/Accounts.h"
#include "finance/FinancePanels.h"
#include "finance/InvoiceSlip.h"
#include "platform/db/DbError.h"
#include "platform/db/DisplayFormat.h"
#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Lookup.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace kalvora::finance {

namespace {

// Sections for positive, negative and zero amounts, so an amount of zero prints as a dash and a
// negative one in brackets.
const QString Amount = "#,#;(#,#);-";
// Shared by the list grids of both kinds. kinds() reads it during static initialization, so it
// must stay above the registration in this file.
const QStringList LogInput = {"OPR_INSERT\t18\tOPR\tT\tLOG INPUT", "TGL_INSERT\t18\tTGL\tT\tLOG INPUT"};

// Posted source documents, each with the posted list that bills it, if any.
QString infoSql(const QString &sources) {
    // The sources must return a column named invoice holding '0' or '1'. It is matched with like,
    // not =, so that one parameter can ask for either value or, with a wildcard, for both. The
    // wrapping select is needed because a where clause cannot use a column alias of its own
    // select.
    return "select * from (" + sources +
           ") q\nwhere invoice like :pinvoice";
}

// The two kinds, sales first. The sales info query joins the posted list to show its number, so a
// delivery note standing on two posted lists appears twice; the purchase query only asks whether a
// posted list exists and keeps one row per receipt. The purchase sources are a union of local and
// import receipts whose columns pair up by position, so a column added to one half must be added
// at the same place in the other. The test "is distinct from '1'" keeps receipts whose isbatal is
// null, which <> would drop.
std::vector<DTKind> kinds() {
    return {
        {.formClass = "TDTFrm",
         .sales = true,
         .listSql = "select * from vdt_new",
         .listSelected = QStringList{"ID_OUTLET\t6\tID CUST\tF", "NAMA_OUTKET\t35\tCUSTOMER\tF",
                                     "NO_BUKTI\t15\tNOMOR\tF\tINVOICE", "NO_REG_OS\t12\tNOMOR\tF\tINVOICE",
                                     "TGL\t15\tTGL\tF\tINVOICE", "TEMPO\t4\tTOP\tF\tINVOICE",
                                     "TGL_JTH_TEMPO\t15\tJTH TEMPO\tF\tINVOICE", "ISPOST\t5\tPOST\tF",
                                     "TAX\t4\tTAX\tF", "MU\t4\t$\tF", "NILAI_TAGIHAN\t15\tTAGIHAN\tF",
                                     "BAYAR\t10\tBAYAR\tF", "SISA_TAGIHAN\t15\tSISA\tF",
                                     "KETERANGAN\t35\tKETERANGAN\tF"} +
                         LogInput,
         .listSums = {"NILAI_TAGIHAN", "BAYAR", "SISA_TAGIHAN"},
         .lineSelected = {"NO_REFF_EXT\t9\tNO. REG\tT\tKONTRAK", "NO_BUKTI_KNTRK\t15\tNO. KONTRAK\tT\tKONTRAK",
                          "NO_FAKTUR\t11\tNO. REG\tT\tSURAT JALAN", "NO_BUKTI_SJ\t15\tNO. SJ\tT\tSURAT JALAN",
                          "TGL\t15\tTGL\tT\tSURAT JALAN", "NILAI_TAGIHAN\t13\tNILAI~TAGIHAN\tT",
                          "BAYAR\t13\tSUDAH~DIBAYAR\tT\tINFORMASI", "SISA_TAGIHAN\t13\tSISA~TAGIHAN\tT\tINFORMASI",
                          "NO_PEB\t25\tNOMOR\tF\tDOC. PEB", "TGL_PEB\t18\tTANGGAL\tF\tDOC. PEB"},
         .infoCaption = "&Info Surat Jalan",
         .infoSql = infoSql("select o.no_bukti, o.no_reg_os, o.tgl, o.id_outlet, o.nama_outlet, o.dpp, o.jns_ppn,"
                            " o.ppn10, o.nilai_faktur, o.mu,\n"
                            "       case when l.no_reg_os is null then '0' else '1' end as invoice,"
                            " l.no_bukti as no_inv\n"
                            "from vorder_sales o\n"
                            "left join (select d.no_faktur, h.no_reg_os, h.no_bukti from dt_detail d"
                            " join dt h on h.no_reg_os = d.no_reg_os and h.ispost = '1') l"
                            " on l.no_faktur = o.no_reg_os\n"
                            "where o.ispost = '1'"),
         .infoSelected = {"NO_BUKTI\t15\tNO. SJ\tF", "NO_REG_OS\t15\tNO. SJ\tF", "TGL\t18\tTGL\tF",
                          "ID_OUTLET\t6\tID\tF", "NAMA_OUTLET\t30\tNAMA CUSTOMER\tF", "DPP\t20\tDPP\tF",
                          "JNS_PPN\t3\tJENIS\tF\tPPN", "PPN10\t15\tNOMINAL\tF\tPPN", "NILAI_FAKTUR\t20\tTOTAL\tF",
                          "MU\t3\t$\tF", "INVOICE\t1\tINVOICE\tF", "NO_INV\t15\tNO. INV\tF"},
         .procedure = "proc_dt",
         .groupCaption = " Ambil Data Surat Jalan ",
         .referenceCaption = "No. Surat Jalan"},
        {.formClass = "TDT2Frm",
         .sales = false,
         .listSql = "select * from vdt2_new",
         .listSelected = QStringList{"ID_OUTLET\t7\tNo. ID\tF\tSUPLIER", "NAMA_OUTLET\t20\tNama Suplier\tF\tSUPLIER",
                                     "NO_REG_OS\t12\tNOMOR\tF\tINVOICE", "TGL\t10\tTGL\tF\tINVOICE",
                                     "ISPOST\t3\tPOST\tF", "NO_REFF_EXT\t12\tNO PO\tF", "NO_FAKTUR\t10\tNO LPB\tF",
                                     "TGL_FAKTUR\t11\tLPB\tF\tTANGGAL", "TGL_KIRIM\t9\tKirim\tF\tTANGGAL",
                                     "TGL_JTH_TEMPO\t8\tJth Tempo\tF\tTANGGAL", "NILAI_TAGIHAN\t13\tNILAI TAGIHAN\tF",
                                     "RETUR\t10\tRETUR\tF", "BAYAR\t10\tBAYAR\tF", "SISA_TAGIHAN\t13\tSISA TAGIHAN\tF"} +
                         LogInput + QStringList{"OPR_APPROVE\t18\tOPR\tF\tLOG APPROVE", "TGL_APPROVE\t18\tTGL\tF\tLOG APPROVE"},
         .listSums = {},
         .lineSelected = {"NO_REFF_EXT\t11\tNO PO\tT", "NO_FAKTUR\t11\tNO LPB\tT", "TGL\t15\tTGL\tT",
                          "ID_OUTLET\t10\tID SUPLIER\tT", "NAMA_OUTLET\t35\tNAMA SUPLIER\tT", "TGL_KIRIM\t13\tTGL KIRIM\tT",
                          "TGL_JTH_TEMPO\t15\tTGL JTH TEMPO\tT", "NILAI_TAGIHAN\t10\tNILAI~TAGIHAN\tT",
                          "BAYAR\t10\tSUDAH~DIBAYAR\tT", "SISA_TAGIHAN\t13\tSISA TAGIHAN\tT"},
         .infoCaption = "&Info LPB",
         .infoSql = infoSql("select r.no_reg_os, r.tgl, r.asal_brg, r.id_prinsipal, r.nama_prinsipal, r.dpp, r.jns_ppn,"
                            " r.ppn10, r.nilai_faktur, r.mu,\n"
                            "       case when exists (select 1 from dt_detail d join dt h on h.no_reg_os = d.no_reg_os"
                            " and h.ispost = '1' where d.no_faktur = r.no_reg_os) then '1' else '0' end as invoice\n"
                            "from (select l.no_reg_os, l.tgl, l.id_prinsipal, l.nama_prinsipal, l.dpp, l.ppn10,"
                            " l.nilai_faktur, ''::varchar as jenis_import, 'IDR'::varchar as mu, 0::numeric as nilai_idr,"
                            " coalesce(p.ppn, '')::varchar as jns_ppn, 'LOKAL'::varchar as asal_brg\n"
                            "      from vpembelian_lokal l left join po p on p.no_reg_os = l.no_reg_os_reff\n"
                            "      where l.ispost = '1' and l.isbatal is distinct from '1'\n"
                            "      union\n"
                            "      select i.no_reg_os, i.tgl, i.id_prinsipal, i.nama_prinsipal, i.dpp, i.ppn10,"
                            " i.nilai_faktur, i.jenis_import::varchar, i.mu::varchar, i.nilai_idr, 'EXC'::varchar,"
                            " 'IMPOR'::varchar\n"
                            "      from vpembelian_impor i where i.ispost = '1' and i.isbatal is distinct from '1') r"),
         .infoSelected = {"NO_REG_OS\t15\tNO. LPB\tF", "TGL\t18\tTGL\tF", "ASAL_BRG\t7\tASAL~BARANG\tF",
                          "ID_PRINSIPAL\t6\tID\tF\tSUPLIER", "NAMA_PRINSIPAL\t25\tNAMA\tF\tSUPLIER",
                          "DPP\t20\tDPP\tF", "JNS_PPN\t3\tJENIS\tF\tPPN", "PPN10\t15\tNOMINAL\tF\tPPN",
                          "NILAI_FAKTUR\t20\tTOTAL\tF", "MU\t3\t$\tF", "INVOICE\t1\tINVOICE\tF"},
         .procedure = "proc_dt2",
         .groupCaption = " Filter Bukti/ LPB ",
         .referenceCaption = "No. LPB"},
    };
}

// Builds the base form's declaration from a kind. The header and line tables, key sequence and
// sums query are shared, so keys do not repeat between the two sides. Purchases carry the pair
// JNS_DT and AP to tell their lists apart; sales carry none, and the constructor excludes AP from
// the sales header query instead.
app::TransaksiDecl dtDecl(const DTKind &k) {
    return {
        .entryCaption = "&Tagihan",
        .headerTable = "dt",
        .keyField = "NO_REG_OS",
        .keySequence = "seq_dt",
        .keyKind = "3100",
        .lineTable = "dt_detail",
        .lineKeyField = "NO_REG_D",
        .lineSequence = "no_reg_d",
        .docCode = k.sales ? "112" : QString(),
        // A purchase list has no number: its key stands under "No. Invoice".
        .numberField = k.sales ? "NO_BUKTI" : "NO_REG_OS",
        .numberCaption = "No. Invoice",
        .dateCaption = "Tanggal",
        .noteCaption = "Keterangan",
        .cancelLabel = false,
        .kind = k.sales ? std::nullopt : std::optional<std::pair<QString, QString>>({"JNS_DT", "AP"}),
        .lineSelected = k.lineSelected,
        .lineSumsSql = "select count(*) as ndata, sum(sisa_tagihan) as sisa_tagihan, sum(nilai_tagihan) as nilai_tagihan"
                       " from dt_detail where no_reg_os=:pno_reg_os",
        .lineFooter = {{"NILAI_TAGIHAN", Amount}, {"SISA_TAGIHAN", Amount}},
        .lineInsertRefusal = "Maaf, data tidak bisa menambah data langsung disini!",
    };
}

// Two pages in a fixed order: the lists themselves, then the source documents with their billed
// status. The info page has totals in its footer but no report.
std::vector<app::TransaksiPage> dtPages(const DTKind &k) {
    // The two list views spell the name column differently, NAMA_OUTKET for sales and NAMA_OUTLET
    // for purchases, so the field has to change along with the caption.
    const std::vector<app::ReportColumn> listColumns = {
        {.title = "TANGGAL", .field = "TGL", .width = 70, .format = "DD/MM/YYYY"},
        {.title = "NO BUKTI", .field = "NO_REG_OS", .width = 90},
        {.title = k.sales ? "CUSTOMER" : "SUPLIER", .field = k.sales ? "NAMA_OUTKET" : "NAMA_OUTLET", .width = 200},
        app::moneyColumn("NILAI", "NILAI_TAGIHAN", 90)};
    // A kind with no listSums, as purchases have, passes an empty list to the footer.
    return {
        {.list = {.caption = "&Daftar Tagihan",
                  .sql = k.listSql,
                  .fields = {},
                  .selected = k.listSelected,
                  .controlType = {"ISPOST;CheckBox;1;0"}},
         .recap = {.formats = true,
                   .footer = app::sumFooter(k.listSums),
                   .report = {.order = "TGL, NO_REG_OS", .askOrder = true, .columns = listColumns}}},
        {.list = {.caption = k.infoCaption,
                  .sql = k.infoSql,
                  .fields = {},
                  .selected = k.infoSelected,
                  .controlType = {"INVOICE;CheckBox;1;0"}},
         .recap = {.formats = true, .footer = app::sumFooter({"DPP", "PPN10", "NILAI_FAKTUR"})}},
    };
}

// Built on first use, so the table is ready whenever it is asked for during program start.
const std::vector<DTKind> &kindTable() {
    static const std::vector<DTKind> table = kinds();
    return table;
}

// The variable exists for its initializer, which registers one factory per kind at program start.
// Each factory captures its own copy of the kind, so the class name asked for decides which form
// is built.
const bool registered = [] {
    for (const DTKind &k : kindTable())
        app::FormRegistry::addFactory(k.formClass, [k](QWidget *owner) -> app::ChildForm * { return new TDTFrm(k, owner); });
    return true;
}();

// Tells the user, then throws db::Abort to stop the operation that raised the event. The message
// has been shown by then, so a caller that catches Abort need not report it again, as BitBtn1Click
// does.
void refuse(const QString &message, QWidget *parent) {
    ui::Dialogs::info(message, parent);
    throw db::Abort{};
}

} // namespace

// The leading T is cut from the class name to give the form's own name: TDT2Frm becomes DT2Frm.
TDTFrm::TDTFrm(const DTKind &kind, QWidget *owner)
    : TTransaksiFrm(kind.formClass.mid(1), dtDecl(kind), dtPages(kind), owner),
      procDT(&app::DMFrm->OS, kind.procedure), m_kind(kind) {
    // The sales form keeps the sales lists of every kind; the purchase form its own (declared).
    if (m_kind.sales) qBMaster->setSql(qBMaster->sql().join('\n') + " and jns_dt is distinct from 'AP'");
    // The two procedures take the key differently, proc_dt as text and proc_dt2 as a number.
    // BitBtn1Click converts the value by the same test, so the two places must change together.
    procDT.addParam("PNO_REG_OS", m_kind.sales ? db::ParamType::Text : db::ParamType::Number);
    for (const char *p : {"PAWAL", "PAKHIR"}) procDT.addParam(p, db::ParamType::DateTime);
    for (const char *p : {"PRUTE_PENAGIHAN", "PNAMA_OUTLET", "PSLSMAN", "PNO_REG_OS_REFF"})
        procDT.addParam(p, db::ParamType::Text);
    for (const char *p : {"PNILAI_MIN", "PNILAI_MAX"}) procDT.addParam(p, db::ParamType::Float);
    for (const char *p : {"PDEL", "PJNS_BUKTI"}) procDT.addParam(p, db::ParamType::Text);

    // Required marks and formats are put on the fields after opening, when they exist. Purchases
    // require more fields than sales, though their form offers no editor for them;
    // newHeaderDefaults fills the currency, supplier, term and tax so that a new list can be
    // saved.
    qBMaster->afterOpen.add([this](db::Query &q) {
        QStringList required = {"MU"};
        if (!m_kind.sales) required << "JNS_DT" << "ID_OUTLET" << "TEMPO" << "TAX";
        for (const QString &f : required)
            if (const int i = q.fieldIndex(f); i >= 0) q.field(i).required = true;
        if (const int i = q.fieldIndex("SUB_TOTAL"); i >= 0) q.field(i).displayFormat = Amount;
    });
    // Covers the line columns of both kinds; a name missing from the opened query is passed over.
    qBDetail->afterOpen.add([](db::Query &q) {
        for (const char *f : {"NILAI_TAGIHAN", "BAYAR", "SISA_TAGIHAN", "RETUR", "BAYAR_PENDING"})
            if (const int i = q.fieldIndex(f); i >= 0) q.field(i).displayFormat = Amount;
        for (const char *f : {"TGL", "TGL_KIRIM", "TGL_JTH_TEMPO", "TGL_PEB"})
            if (const int i = q.fieldIndex(f); i >= 0) q.field(i).displayFormat = db::DisplayFormat::DateFormat;
    });
    // Lines come from the fill procedure only; the sales list lets the export declaration be typed.
    qBDetail->beforeInsert.clear();
    // With the earlier handlers cleared, this refusal is the one answer to an attempted insert.
    // Rows written by the procedure do not pass through here, because they are added on the server
    // and then read.
    qBDetail->beforeInsert.add([this](db::Dataset &) { refuse(decl().lineInsertRefusal, this); });
    if (!m_kind.sales) {
        // Purchase lines are closed to editing as well, so they change only through the procedure.
        // Sales lines keep their edit handlers, and in their grid only the two PEB columns are not
        // read-only.
        qBDetail->beforeEdit.clear();
        qBDetail->beforeEdit.add([this](db::Dataset &) { refuse("Maaf, data tidak bisa di-EDIT disini!", this); });
    }

    // The order matters to the later code: the customer controls and qOutlet are made here, and
    // the invoice callback below uses qOutlet.
    buildHeader();
    buildStatus();
    if (m_kind.sales) {
        invoice = new InvoiceSlip(*this);
        // After an invoice the customer is picked again before the next "&Add".
        invoice->onTitle = [this] { qOutlet->close(); };
    } else {
        // Sets no invoice object, which is how tbPrintClick later knows to print through the base
        // form.
        buildPayablesPrint();
    }
}

// Defined here, where the full type of SlipData is included, since destroying the owned m_slipData
// needs it.
TDTFrm::~TDTFrm() = default;

// Adds proc_dt or proc_dt2 to the routines the base declares, so the list names the procedure this
// form really calls.
app::FormDeclarations TDTFrm::declarations() const {
    app::FormDeclarations d = TTransaksiFrm::declarations();
    d.routines << procDT.name();
    return d;
}

// Lays out the controls above the lines. Sales get the payment term, tax, currency, customer, sort
// box and total; purchases get only the group with the document number and its button. Members
// belonging to sales are created only in the sales branches, so code shared by both kinds must
// test the kind before using them.
void TDTFrm::buildHeader() {
    auto *grid = new QGridLayout;
    int row = 0;
    if (m_kind.sales) {
        dbeTempo = entryEdit("dbeTempo", "TEMPO");
        auto *tempo = new QHBoxLayout;
        tempo->addWidget(dbeTempo);
        tempo->addWidget(new QLabel("Hari", pMaster));
        grid->addWidget(new QLabel("Jth Tempo", pMaster), row, 0);
        grid->addLayout(tempo, row++, 1);
        cbTax = new ui::DBComboBox(pMaster);
        cbTax->setObjectName("cbTax");
        // An entry with a tab holds the stored value and the caption apart: "-" is saved while NON
        // is shown.
        cbTax->setMapItems({"INC", "EXC", "-\tNON"});
        cbTax->setDataSource(qBMaster, "TAX");
        grid->addWidget(new QLabel("Tax", pMaster), row, 0);
        grid->addWidget(cbTax, row++, 1);
        cbMU = new ui::DBComboBox(pMaster);
        cbMU->setObjectName("cbMU");
        cbMU->setMapItems({"IDR", "USD"});
        cbMU->setDataSource(qBMaster, "MU");
        grid->addWidget(new QLabel("Currency", pMaster), row, 0);
        grid->addWidget(cbMU, row++, 1);
    }

    auto *group = new QGroupBox(m_kind.groupCaption, pMaster);
    group->setObjectName("gbAmbil");
    auto *g = new QGridLayout(group);
    int gRow = 0;
    if (m_kind.sales) {
        qOutlet = new db::Query(&app::DMFrm->OS, this);
        qOutlet->setObjectName("qOutlet");
        qOutlet->setSql("select * from daftar_outlet");
        lcdOutlet = new ui::DBLookupEdit(group);
        lcdOutlet->setObjectName("lcdOutlet");
        lcdOutlet->setLookupSource(qOutlet,
                                   {"ID_OUTLET\t8\tKODE\tF", "NAMA_OUTLET\t30\tNAMA\tF", "KOTA\t15\tKOTA\tF",
                                    "ALAMAT\t30\tALAMAT\tF"},
                                   "ID_OUTLET");
        // The picker writes ID_OUTLET straight into the header; name, address and city are copied
        // by lcdOutletCloseUp.
        lcdOutlet->setDataSource(qBMaster, "ID_OUTLET");
        // The list is read anew each time it opens; its first customer becomes current.
        lcdOutlet->onEnter = [this] {
            qOutlet->close();
            return app::reopenQuery(*qOutlet, this);
        };
        lcdOutlet->onCloseUp = [this](bool picked) { lcdOutletCloseUp(picked); };
        DBText1 = new ui::DBLabel(group);
        DBText1->setObjectName("DBText1");
        DBText1->setDataSource(qBMaster, "NAMA_OUTKET");
        // The caption doubles as a mark: while it still reads "Customer", nobody has been picked
        // in this window, and BitBtn1Click refuses to add. Changing the text here without changing
        // the test there would break that check.
        Label6 = new QLabel("Customer", group);
        Label6->setObjectName("Label6");
        Label6->hide();
        g->addWidget(new QLabel("Customer", group), gRow, 0);
        g->addWidget(lcdOutlet, gRow, 1);
        g->addWidget(DBText1, gRow, 2);
        // DBText1 and Label6 share this grid cell, so only one of them may be visible;
        // showStoredName switches between them.
        g->addWidget(Label6, gRow++, 2);
    }
    vNoReg = new QLineEdit(group);
    vNoReg->setObjectName("vNoReg");
    // Lets eventFilter treat Enter in this field as a press of the button.
    vNoReg->installEventFilter(this);
    BitBtn1 = new QPushButton("&Add", group);
    BitBtn1->setObjectName("BitBtn1");
    connect(BitBtn1, &QPushButton::clicked, this, &TDTFrm::BitBtn1Click);
    g->addWidget(new QLabel(m_kind.referenceCaption, group), gRow, 0);
    g->addWidget(vNoReg, gRow, 1);
    g->addWidget(BitBtn1, gRow++, 2);
    if (m_kind.sales) {
        CheckBox1 = new QCheckBox("Urut Surat Jalan", group);
        CheckBox1->setObjectName("CheckBox1");
        connect(CheckBox1, &QCheckBox::clicked, this, &TDTFrm::CheckBox1Click);
        g->addWidget(CheckBox1, gRow++, 1);
    }
    // The group spans one row more than the fields on its left: three sales rows give a span of 4,
    // and purchases, with none, still get 2.
    grid->addWidget(group, 0, 2, qMax(row, 1) + 1, 1);
    if (m_kind.sales) {
        dbeTotal = new ui::DBEdit(pMaster);
        dbeTotal->setObjectName("dbeTotal");
        dbeTotal->setDataSource(qBMaster, "SUB_TOTAL");
        // The total is never typed. It is taken from the header, which BitBtn1Click rereads after
        // the procedure has run.
        dbeTotal->setReadOnly(true);
        grid->addWidget(new QLabel("Total Tagihan", pMaster), 0, 3);
        grid->addWidget(dbeTotal, 1, 3);
    }
    static_cast<QGridLayout *>(pMaster->layout())->addLayout(grid, 4, 0, 1, 4);
}

void TDTFrm::buildStatus() {
    // The info list and its footer read the status chosen.
    Page &p = page(infoPage());
    // Both the page's list and the query behind its footer take the same pinvoice value, so the
    // totals match the rows shown.
    const StatusChoice c = addStatusChoice(p.TabSheet, " Status ", "1. Sudah Ditagihkan", "2. Belum Ditagihkan",
                                           {p.qB, p.qBX}, "pinvoice");
    rbSudah = c.first;
    rbBelum = c.second;
    rbAll = c.all;
}

void TDTFrm::tsInputShow() {
    // The base comes first, because the test below needs the header it opens.
    TTransaksiFrm::tsInputShow();
    // A posted list shows the customer it was stored with.
    if (m_kind.sales && qBMaster->isOpen() && qBMaster->text("ISPOST") == "1") showStoredName(true);
}

// Shows either the name stored in the header or the one just picked. It returns at once in the
// purchase form, which has neither label.
void TDTFrm::showStoredName(bool stored) {
    if (!DBText1) return;
    DBText1->setVisible(stored);
    Label6->setVisible(!stored);
}

// Gives a new header the values the fill procedure will read later. The amount limits go out as
// PNILAI_MIN and PNILAI_MAX, and CATATAN supplies PJNS_BUKTI for sales.
void TDTFrm::newHeaderDefaults() {
    app::TDMFrm &dm = *app::DMFrm;
    qBMaster->setValue("NAMA_DEPO", dm.qDepoDefault.value("NAMA_DEPO"));
    qBMaster->setValue("NILAI_MIN", 1000);
    // Passed as a decimal because 1,000,000,000,000 does not fit a 32-bit int.
    qBMaster->setValue("NILAI_MAX", QVariant::fromValue(db::Decimal::fromString(u"1000000000000")));
    qBMaster->setValue("ID_COLLECTOR", "-");
    if (m_kind.sales) {
        qBMaster->setValue("JNS_DT", "HARIAN");
        qBMaster->setValue("CATATAN", "FAKTUR");
        qBMaster->setValue("NAMA_COLLECTOR", "-");
    } else {
        qBMaster->setValue("CATATAN", "INVOICE");
        // These fields are required on a purchase header and have no editor there, so without
        // these values saving would be refused. The sales form sets no currency here and leaves it
        // to cbMU.
        qBMaster->setValue("TAX", "-");
        qBMaster->setValue("MU", "-");
        qBMaster->setValue("TEMPO", 0);
        qBMaster->setValue("ID_OUTLET", "00");
    }
}

void TDTFrm::headerSaveRules() {
    // A purchase list is stamped at every posting; it takes no number.
    if (m_kind.sales || posting->OldIspost != "0" || NewIspost != "1" || qBDetail->isEmpty()) return;
    // Time and user come from the server session, so the stamp does not depend on the
    // workstation's clock. The (0) rounds to whole seconds; a fraction in the text would not match
    // the format below and would give an invalid date.
    const db::Result clock = app::DMFrm->OS.exec("select localtimestamp(0), upper(session_user)");
    qBMaster->setValue("TGL_APPROVE", QDateTime::fromString(clock.text(0, 0), "yyyy-MM-dd HH:mm:ss"));
    qBMaster->setValue("OPR_APPROVE", clock.text(0, 1));
}

// Acts only on a real choice, so closing the list without picking keeps the present customer. The
// name is written both to the label and to the header, and BitBtn1Click later compares the header
// with the picker's current row.
void TDTFrm::lcdOutletCloseUp(bool picked) {
    if (!picked || !qOutlet->isOpen() || qOutlet->currentRow() < 0) return;
    showStoredName(false);
    Label6->setText(qOutlet->text("NAMA_OUTLET"));
    qBMaster->setValue("NAMA_OUTKET", qOutlet->value("NAMA_OUTLET"));
    qBMaster->setValue("ALAMAT", qOutlet->value("ALAMAT"));
    qBMaster->setValue("KOTA", qOutlet->value("KOTA"));
}

void TDTFrm::CheckBox1Click() {
    // The line key comes second to keep lines with the same reference in the order they were
    // added: keys 1, 2 and 3 with references B, A and B show as 2, 1, 3. Unchecking goes back to
    // key order alone.
    reorderLines(*qBDetail, CheckBox1->isChecked() ? "no_reff_ext, no_reg_d" : "no_reg_d", this);
}

// Adds one source document to the list in fixed steps: note its number in the header, save, check
// that the list has a key and is not posted, set the procedure's values, run it and read the lines
// again. The save must come before the procedure, which works on the server and finds the list by
// its key. Each failure ends the method before the procedure runs, except an error in the
// procedure itself.
void TDTFrm::BitBtn1Click() {
    const QString posted = "Maaf, data sudah di-POSTING !";
    // A posted list is answered before anything is written to it.
    if (!qBMaster->isOpen() ||
        (!qBMaster->isEditing() && (qBMaster->currentRow() < 0 || qBMaster->text("ISPOST") != "0"))) {
        // A header being edited passes this test even if its status is not "0"; the check after
        // saving catches it.
        ui::Dialogs::info(posted, this);
        vNoReg->setFocus();
        return;
    }
    try {
        // The list keeps the source document added last.
        if (qBMaster->text("NO_REG_OS_REFF") != vNoReg->text().trimmed())
            qBMaster->setValue("NO_REG_OS_REFF", vNoReg->text().trimmed());
    } catch (const db::Abort &) {
        return;
    } catch (const db::DbError &e) {
        ui::Dialogs::error(e.message(), this);
        return;
    }
    // From here on the header is stored, so a later refusal leaves the saved header in place and
    // only skips the fill.
    if (!saveHeader()) return;
    // Read after saving, when a new list has its key.
    const db::Decimal key = qBMaster->value("NO_REG_OS").value<db::Decimal>();
    // The state is tested again because saving may have changed it. A key of zero, or a header
    // still in edit, means there is no stored list for the procedure to fill.
    if (qBMaster->isEditing() || !(key > db::Decimal(0)) || qBMaster->text("ISPOST") != "0") {
        ui::Dialogs::info(posted, this);
        vNoReg->setFocus();
        return;
    }
    // Clears what the previous document left, then every parameter declared in the constructor is
    // set anew.
    procDT.clearValues();
    procDT.setParam("PNO_REG_OS", m_kind.sales ? QVariant(key.toString()) : QVariant::fromValue(key));
    // One word makes both names: AWAL reads TGL_AWAL and sets PAWAL. A missing date is passed as
    // null and not as some default day.
    for (const char *d : {"AWAL", "AKHIR"}) {
        const QString field = QStringLiteral("TGL_%1").arg(d);
        procDT.setParam(QStringLiteral("P%1").arg(d), qBMaster->isNull(field) ? QVariant() : qBMaster->value(field));
    }
    procDT.setParam("PRUTE_PENAGIHAN", qBMaster->text("RUTE_PENAGIHAN"));
    procDT.setParam("PNAMA_OUTLET", qBMaster->text("NAMA_OUTKET"));
    procDT.setParam("PSLSMAN", qBMaster->text("SLSMAN"));
    procDT.setParam("PNO_REG_OS_REFF", qBMaster->text("NO_REG_OS_REFF"));
    // These parameters are declared as floats, so the decimals are converted. The default upper
    // limit of 1,000,000,000,000 is held exactly by a double.
    procDT.setParam("PNILAI_MIN", qBMaster->value("NILAI_MIN").value<db::Decimal>().toDouble());
    procDT.setParam("PNILAI_MAX", qBMaster->value("NILAI_MAX").value<db::Decimal>().toDouble());
    procDT.setParam("PDEL", "0");
    // Purchases send a fixed FAKTUR, although their headers store INVOICE in CATATAN.
    procDT.setParam("PJNS_BUKTI", m_kind.sales ? qBMaster->text("CATATAN") : QString("FAKTUR"));
    if (m_kind.sales) {
        // The customer picked in this window must be the list's.
        const bool open = qOutlet->isOpen() && qOutlet->currentRow() >= 0;
        const QString picked = open ? qOutlet->text("NAMA_OUTLET") : QString();
        // Three things stop the fill: the label still has its starting text, the customer list is
        // closed or has no current row, or the header's name differs from that row. The name
        // stored in an older list is therefore not enough; the customer has to be picked again in
        // this window.
        if (Label6->text() == "Customer" || !open || qBMaster->text("NAMA_OUTKET") != picked) {
            ui::Dialogs::info("Surat jalan ini bukan milik " + picked, this);
            return;
        }
    }
    // The lines are closed and opened to fetch what the procedure wrote, and the header row is
    // reread so the total on screen follows. An exception at any step ends the block, and the
    // footer is then left alone.
    if (!ui::Dialogs::attempt(this, [&] {
            procDT.execute();
            qBDetail->close();
            qBDetail->open();
            qBMaster->refreshRow();
        }))
        return;
    // The footer has its own sums query and does not follow the reopened lines by itself.
    dbGridDUpdateFooter();
    // Back to the number field, so that documents can be entered one after another from the
    // keyboard.
    vNoReg->setFocus();
}

// Handles both the main Enter key and the one on the keypad. Returning true ends the event here,
// so the form does not act on the same key a second time.
bool TDTFrm::eventFilter(QObject *watched, QEvent *e) {
    if (watched == vNoReg && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            BitBtn1->setFocus();
            BitBtn1Click();
            return true;
        }
    }
    return TTransaksiFrm::eventFilter(watched, e);
}

// Lays out the purchase slip once, when the form is built. The report reads the live header and
// line queries through m_slipData, which is a member because it has to last as long as the report
// does.
void TDTFrm::buildPayablesPrint() {
    using namespace report;
    m_slipData = std::make_unique<app::SlipData>(qBMaster, qBDetail);
    app::SlipData &data = *m_slipData;
    const app::SlipLayout l(this, data,
                            {.name = "qrBuktiY",
                             .marginsMm = {7, 8, 7, 8},
                             .fontFamily = "Arial Narrow",
                             .numbersCaption = "No. Tagihan :",
                             .numbers = {"NO_REG_OS"}});
    qrBuktiY = l.r;
    qrBuktiY->page.paper = Paper::Letter;
    qrBuktiY->page.orientation = QPageLayout::Landscape;
    // The usable width is the sheet less the 7 mm margins on its left and right. Paper and
    // orientation are set first because the page size depends on them: landscape Letter is 279.4
    // mm wide and leaves 265.4 mm.
    const double width = qrBuktiY->page.sizeMm().width() * kUnitsPerMm - 14 * kUnitsPerMm;

    Band *title = qrBuktiY->addBand(BandType::Title, 78);
    QFont big = l.bold;
    big.setPointSize(12);
    ReportLabel *heading = l.label(title, {0, 0, width, 20}, "DAFTAR PENGIRIMAN BARANG", Qt::AlignHCenter, true);
    heading->setObjectName("qrlJudul");
    heading->font = big;
    l.field(title, {0, 20, width, 16}, &data.header, "JNS_DT", Qt::AlignHCenter, true);
    l.facts(title, 0, {{"Tanggal", "TGL"}, {"Depo", "NAMA_DEPO"}, {"Nama Collector", "NAMA_COLLECTOR"}}, 90, 38);

    ReportLabel *number = nullptr;
    // Later steps pick columns by position: 5 is the amount that gets a total, and 6 onward are
    // the empty cells. A column inserted before them shifts both numbers.
    const QList<app::SlipColumn> columns = {{"NO", {}, 24},
                                            {"FAKTUR", "NO_FAKTUR", 80},
                                            {"TGL", "TGL", 40, Qt::AlignLeft, "dd/mm"},
                                            {"PRINSIPAL/ SUPLIER", "NAMA_OUTLET", 170},
                                            {"JATUH~TEMPO", "TGL_JTH_TEMPO", 45, Qt::AlignLeft, "dd/mm"},
                                            {"TAGIHAN", "SISA_TAGIHAN", 80, Qt::AlignRight, Amount},
                                            {"TUNAI", "=", 70},
                                            {"NON TUNAI", "=", 70},
                                            {"NO. CEK/BG/TT", "=", 80},
                                            {"MATERAI", "=", 50},
                                            {"RETUR", "=", 60},
                                            {"KETERANGAN", "=", 120, Qt::AlignLeft, {}, true}};
    // This call also sets number to the label of the counting column, so it must come before the
    // handlers below, which copy that pointer.
    const QList<double> left = l.lineTable(columns, number, "DetailBand1");
    // The payment cells are boxes to write in.
    Band *detail = qrBuktiY->band(BandType::Detail);
    // Columns 6 to 11 get a frame each, 2 units narrower than the column so that neighbouring
    // boxes do not touch: TUNAI is 70 wide and its box 68.
    for (int i = 6; i < columns.size(); ++i)
        new ReportShape(detail, {left[i], 0, columns[i].width - 2, detail->height}, ReportShape::Shape::Rectangle);
    // Starts each run afresh: the counter goes back to 0, and the heading follows the list's
    // JNS_DT. An AP list gets the fixed heading; only REGULER takes the title from the registry
    // row.
    title->beforePrint = [number, heading, &data](bool &) {
        number->caption = "0";
        heading->caption = data.header.value("JNS_DT").toString() == "REGULER"
                               ? data.registry.value("JUDUL_LAPORAN").toString()
                               : QString("DAFTAR PENGIRIMAN BARANG");
    };
    // Raised before a line prints, so the first line shows 1.
    detail->beforePrint = [number](bool &) { number->caption = QString::number(number->caption.toInt() + 1); };
    Band *summary = qrBuktiY->addBand(BandType::Summary, 110);
    summary->frameTop = true;
    l.label(summary, {0, 2, 120, 16}, "TOTAL", Qt::AlignLeft, true);
    // Placed and sized like column 5, so the total stands under the amounts it adds up.
    auto *sum = new ReportSum(summary, {left[5], 2, columns[5].width, 16}, &data.lines, {"SISA_TAGIHAN"});
    sum->displayFormat = Amount;
    sum->alignment = Qt::AlignRight;
    sum->font = l.bold;
    l.signatures(summary, 1, 4, 0, 24, width / 4);
    // Hands the slip to the base form, whose tbPrintClick is what the purchase form calls to
    // print.
    setEntrySlip(qrBuktiY);
}

// Chooses the print path by page and by kind. List pages go to the base, except the info page; on
// the entry page sales preview the invoice, and purchases go on to the base with the slip set up
// earlier.
void TDTFrm::tbPrintClick() {
    if (!isEntryPage()) {
        // The info page prints nothing.
        if (PageControl1->currentIndex() != infoPage()) TTransaksiFrm::tbPrintClick();
        return;
    }
    if (!CanPrint) return;
    // Only the sales form creates invoice, so this test also separates the kinds. The posted check
    // inside it applies to sales alone.
    if (invoice) {
        if (!qBMaster->isOpen() || qBMaster->currentRow() < 0 || qBMaster->text("ISPOST") != "1" ||
            qBMaster->isEditing()) {
            ui::Dialogs::info("Bisa di-PRINT jika bukti sudah ter-POSTING !", this);
            return;
        }
        // The registry row is opened before the preview, and if it cannot be opened no invoice is
        // shown.
        ui::Dialogs::attempt(this, [&] {
            if (openRegistryRow(entryFormKey())) invoice->preview(this);
        });
        return;
    }
    TTransaksiFrm::tbPrintClick();
}

} // namespace kalvora::finance
