/*
 * Runs the VAT invoice form for both kinds of invoice: a list, an entry page with the header, its
 * item lines and its source documents, and for one kind a page of returns. The FakturPajakDecl
 * picks tables, SQL and optional widgets, and code that uses an optional widget tests its pointer
 * or the switch first. The current list row sets CurrentKey, which keys qBMaster; lines, source
 * data and footers take their key from qBMaster. Generating, numbering and unposting change the
 * server's data and then reopen the list.
 */
#include "finance/FakturPajakFrm.h"

#include "app/DMFrm.h"
#include "app/templates/SlipLayout.h"
#include "app/templates/TransaksiLines.h"
#include "platform/db/DbError.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/StoredProc.h"
#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Lookup.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolButton>

#include <functional>

namespace kalvora::finance {

namespace {

// Three sections, for positive, negative and zero values: negatives stand in brackets and zero
// shows as a dash.
const QString Money = "#,#;(#,#);-";

// The active items with their current purchase and selling prices of one price type.
const QString ItemSql =
    "select * from (\n"
    "select a.kd_item, a.nama_item, a.nama_prinsipal, a.brand, a.kelompok, a.sat_a, a.sat_t, a.sat_d,\n"
    "a.ra, a.rt, a.rd, b.hrg_beli_a, b.hrg_beli_t, b.hrg_beli_d, j.hrg_jual_a, j.hrg_jual_t, j.hrg_jual_d\n"
    "from vdaftar_item_aktif a\n"
    "left outer join vdaftar_hrg_beli_uptodate b on (b.kd_item=a.kd_item and b.kd_th=:ptipe_harga)\n"
    "left outer join vdaftar_hrg_jual_uptodate j on (j.kd_item=a.kd_item and j.kd_th=:ptipe_harga)\n"
    ") q";
// These must be columns of the derived table q in ItemSql, because the keyword filter tests them
// outside it.
const QStringList ItemKeywordColumns = {"kd_item", "nama_item", "nama_prinsipal", "brand", "kelompok"};
const QStringList ItemColumns = {"KD_ITEM\t8\tKODE\tF", "NAMA_ITEM\t30\tNAMA_ITEM\tF", "SAT_A\t5\tSAT_A\tF",
                                 "SAT_T\t5\tSAT_T\tF",  "SAT_D\t5\tSAT_D\tF",         "RA\t4\tRA\tF",
                                 "RT\t4\tRT\tF",        "RD\t4\tRD\tF"};
// The two calculated fields are no columns of the table. The calcFields handler in buildLines
// fills them, and the printed table takes its price and quantity from them.
std::vector<db::Field> lineFields() {
    auto money = [](const char *name) { return db::Field::data(name, 0, {}, Money); };
    return {db::Field::data("NO_REG_NJD"), db::Field::data("NO_REG_JUAL"), db::Field::data("NO_BARIS"),
            db::Field::data("KD_ITEM", 20), db::Field::data("KETERANGAN", 255), db::Field::data("SAT", 10),
            money("JUMLAH"), money("HRG"), money("SUB_TOTAL"), money("DISC_RP"), money("DPP"), money("PPN10"),
            db::Field::calculated("LABEL_JUMLAH", db::FieldType::Text, 50),
            db::Field::calculated("LABEL_HARGA", db::FieldType::Text, 30)};
}

const QStringList LineSelected = {"NO_BARIS\t4\tNO\tF",         "KD_ITEM\t10\tKODE\tF",   "KETERANGAN\t30\tKETERANGAN\tT",
                                  "SAT\t6\tSAT\tF",             "HRG\t12\tHRG\tF",        "JUMLAH\t10\tJUMLAH\tF",
                                  "SUB_TOTAL\t14\tSUB TOTAL\tT", "DISC_RP\t12\tDISC\tF", "DPP\t14\tDPP\tT",
                                  "PPN10\t12\tPPN 10%\tT"};

// The returns that refer to an invoice, kept on their own tab.
app::BrowseList returList() {
    // exportable is false in step with tbExportClick, which does nothing on this page.
    return {.caption = "Retur Merujuk",
            .sql = "select * from pjk_retur_merujuk\norder by no_retur_ext",
            .fields = {},
            .selected = {"NO_RETUR_EXT\t14\tEXT\tF\tNO. RETUR", "NO_RETUR\t14\tNO_RETUR\tT\tNO. RETUR",
                         "NO_FAKTUR_EXT\t20\tEXT\tF\tNO. FAKTUR", "NO_FAKTUR\t14\tNO_FAKTUR\tT\tNO. FAKTUR",
                         "TGL_INSERT\t11\tTGL_INSERT\tT", "OPR_INSERT\t10\tOPR_INSERT\tT",
                         "TGL_UPDATE\t11\tTGL_UPDATE\tT", "OPR_UPDATE\t10\tOPR_UPDATE\tT"},
            .table = "pjk_retur_merujuk",
            .keyFields = {"ID"},
            .exportable = false};
}

// The order fixes the page numbers: the invoice list is page(0), and the returns follow the entry
// page, so they are reached as page(2).
std::vector<app::BrowseList> listsOf(const FakturPajakDecl &d) {
    std::vector<app::BrowseList> lists{{.caption = "&Daftar Faktur",
                                        .sql = d.listSql,
                                        .fields = {},
                                        .selected = d.listSelected,
                                        .keyFields = {"NO_REG_JUAL"},
                                        .sums = {"SUB_TOTAL", "DISC_RP", "DPP", "PPN_RP"}}};
    if (d.returnsTab) lists.push_back(returList());
    return lists;
}

// The key is cast in the SQL because buildEntryPage binds it as text.
app::EntryDecl entryOf(const FakturPajakDecl &d) {
    return {.caption = "&Faktur",
            .sql = "select * from " + d.headerTable + "\nwhere no_reg_jual=cast(:pno_reg_jual as numeric)",
            .keyParam = "pno_reg_jual",
            .keyField = "NO_REG_JUAL",
            .table = d.headerTable};
}

// QVariant gives a default-constructed Decimal when the value can't be converted, so callers need
// no test of their own.
db::Decimal decimal(const QVariant &v) {
    return v.value<db::Decimal>();
}

} // namespace

// The base is built first and reads decl through listsOf and entryOf; only then is decl moved into
// m_decl. The build methods depend on each other's order: the lines and the source data sit on
// tabs that buildEntryPage creates, and the print needs the line dataset.
TFakturPajakFrm::TFakturPajakFrm(const QString &componentName, FakturPajakDecl decl, QWidget *owner)
    : TEntryBrowseFrm(componentName, listsOf(decl), entryOf(decl), owner), m_decl(std::move(decl)) {
    m_reports = std::make_unique<app::TransaksiReports>(*this);
    // The prefix has to be read before buildListPanel, which copies it into ePrefik. Without a row
    // for the depot it is empty.
    ui::Dialogs::attempt(this, [&] {
        db::Result depot = app::DMFrm->OS.exec("select cp, hp from daftar_depo where kd_depo='01'");
        Prefik = depot.rows() > 0 ? depot.text(0, 0) : QString();
    });
    if (m_decl.postedFilter) qB1->setParam("pispost", "%", db::ParamType::Text);
    // The radio buttons don't exist yet at this point; the handler looks at them at each open, so
    // a new choice counts from the next reopening. For the kind without the filter rbAll is null
    // and no parameter is set.
    qB1->beforeOpen.add([this](db::Query &q) {
        if (!rbAll) return;
        q.setParam("pispost", rbPosted->isChecked() ? "1" : rbUnposted->isChecked() ? "0" : "%", db::ParamType::Text);
    });
    buildListPanel();
    buildEntryPage();
    buildLines();
    buildData();
    buildPrint();
    if (m_decl.returnsTab) dbGridRetur = page(2).dbGrid;

    connect(tbFilter2, &QToolButton::clicked, this, &TFakturPajakFrm::tbFilter2Click);
    // Opening comes last, when the handlers and widgets that an open list calls on are in place.
    if (m_decl.openAtCreation) app::reopenQuery(*qB1, this);
}

TFakturPajakFrm::~TFakturPajakFrm() {
    // The destructor's body runs before the members are destroyed, so the report goes while the
    // slip data it points into is still there.
    delete qrFaktur;
}

// Lays the controls out from left to right. The status buttons, the calculation basis and the
// prefix box come only with postedFilter; their pointers are what the click handlers test.
void TFakturPajakFrm::buildListPanel() {
    pFilter = new QFrame(page(0).pTop);
    pFilter->setObjectName("pFilter");
    auto *row = new QHBoxLayout(page(0).pTop);
    row->setContentsMargins(4, 0, 4, 0);
    row->addWidget(pFilter);
    auto *panel = new QHBoxLayout(pFilter);
    panel->setContentsMargins(0, 0, 0, 0);
    auto button = [this, panel](const char *name, const QString &text) {
        auto *b = new QPushButton(text, pFilter);
        b->setObjectName(name);
        panel->addWidget(b);
        return b;
    };
    if (m_decl.postedFilter) {
        auto *box = new QGroupBox("Filter", pFilter);
        box->setObjectName("rgFilter");
        auto *radios = new QHBoxLayout(box);
        radios->setContentsMargins(2, 0, 2, 0);
        rbPosted = new QRadioButton("Posted", box);
        rbUnposted = new QRadioButton("UnPosted", box);
        rbAll = new QRadioButton("ALL", box);
        rbAll->setChecked(true);
        for (QRadioButton *r : {rbPosted, rbUnposted, rbAll}) radios->addWidget(r);
        panel->addWidget(box);
        panel->addWidget(new QLabel("Dasar Hitungan", pFilter));
        cbDasar = new QComboBox(pFilter);
        cbDasar->setObjectName("cbDasar");
        cbDasar->setEditable(true);
        // The position of an entry is the value sent as PISNET, 0 for the first and 1 for the
        // second, so the order must not change.
        cbDasar->addItems({"FAKTUR SAJA", "FAKTUR - RETUR"});
        cbDasar->setCurrentIndex(1);
        panel->addWidget(cbDasar);
    }
    btnGenerate = button("btnGenerate", "Generate");
    btnUnpost = button("btnUnpost", "Unpost");
    if (m_decl.postedFilter) {
        panel->addWidget(new QLabel("Prefik", pFilter));
        ePrefik = new QLineEdit(Prefik, pFilter);
        ePrefik->setObjectName("ePrefik");
        ePrefik->setMaximumWidth(120);
        panel->addWidget(ePrefik);
    }
    btnNoSeri = button("btnNoSeri", "No Seri");
    // Read as it stands when the export runs, so the user can choose another separator for a
    // single file.
    eSeparator = new QLineEdit(";", pFilter);
    eSeparator->setObjectName("eSeparator");
    eSeparator->setMaximumWidth(30);
    panel->addWidget(eSeparator);
    btnEPajak = button("btnEPajak", "e-Pajak");
    panel->addStretch();
    connect(btnGenerate, &QPushButton::clicked, this, &TFakturPajakFrm::btnGenerateClick);
    connect(btnUnpost, &QPushButton::clicked, this, &TFakturPajakFrm::btnUnpostClick);
    connect(btnNoSeri, &QPushButton::clicked, this, &TFakturPajakFrm::btnNoSeriClick);
    connect(btnEPajak, &QPushButton::clicked, this, &TFakturPajakFrm::btnEPajakClick);
}

void TFakturPajakFrm::buildEntryPage() {
    // The invoice shown is the one CurrentKey names, also after "CARI BUKTI".
    qBMaster->beforeOpen.add([this](db::Query &q) {
        q.setParam("pno_reg_jual", CurrentKey.toString(), db::ParamType::Text);
    });

    auto *head = new QGridLayout;
    auto caption = [this](const QString &text) { return new QLabel(text, entryPanel); };
    DBText1 = entryLabel("DBText1", "NO_REG_JUAL");
    DBText2 = entryLabel("DBText2", "TGL");
    DBText3 = entryLabel("DBText3", "NO_REG_JUAL_ORG");
    head->addWidget(caption("No. Order"), 0, 0);
    head->addWidget(DBText1, 0, 1);
    head->addWidget(caption("Tanggal"), 1, 0);
    head->addWidget(DBText2, 1, 1);
    if (m_decl.taxFields) {
        head->addWidget(caption("No. Faktur"), 2, 0);
        head->addWidget(DBText3, 2, 1);
    } else {
        // DBText3 is created for both kinds. Outside any layout it would lie over the panel's
        // corner, so it is hidden here.
        DBText3->hide();
    }

    // The customer as the generation wrote it: shown, not chosen.
    auto *outlet = new QGroupBox("Outlet/ Toko", entryPanel);
    auto *o = new QGridLayout(outlet);
    lcdOutlet = entryLabel("lcdOutlet", "ID_REKANAN");
    lcdOutlet->setParent(outlet);
    lNamaRekanan = entryLabel("lNamaRekanan", "NAMA_REKANAN");
    lAlamat = entryLabel("lAlamat", "ALAMAT");
    lNamaRekanan->setParent(outlet);
    lAlamat->setParent(outlet);
    o->addWidget(lcdOutlet, 0, 0);
    o->addWidget(lNamaRekanan, 0, 1);
    o->addWidget(lAlamat, 1, 0, 1, 2);
    head->addWidget(outlet, 0, 2, 3, 1);

    auto *tax = new QGridLayout;
    cbPosted = new ui::DBCheckBox("Posted", entryPanel);
    cbPosted->setObjectName("cbPosted");
    cbPosted->setValues("1", "0");
    cbPosted->setDataSource(qBMaster, "ISPOST");
    tax->addWidget(cbPosted, 0, 0);
    // Counts the rows of the tax block, so the serial lands below whatever was added: in row 4
    // with the tax fields, in row 1 without them.
    int r = 1;
    if (m_decl.taxFields) {
        eKodePajak = entryEdit("eKodePajak", "NO_HEADER");
        cbPengganti = new ui::DBCheckBox("Faktur Pengganti", entryPanel);
        cbPengganti->setObjectName("cbPengganti");
        cbPengganti->setValues("1", "0");
        cbPengganti->setDataSource(qBMaster, "KODE_PJK");
        eKetTambahan = entryEdit("eKetTambahan", "KD_KET_TAMBAHAN");
        tax->addWidget(caption("Kode Pajak"), r, 0);
        tax->addWidget(eKodePajak, r++, 1);
        tax->addWidget(cbPengganti, r++, 1);
        tax->addWidget(caption("Kode Keterangan Tambahan"), r, 0);
        tax->addWidget(eKetTambahan, r++, 1);
    }
    eNoSeri = entryEdit("eNoSeri", "NO_SERI_FAKTUR");
    tax->addWidget(caption("No. Seri Faktur Pajak"), r, 0);
    tax->addWidget(eNoSeri, r, 1);
    head->addLayout(tax, 0, 3, 3, 1);

    auto *totals = new QGridLayout;
    const std::pair<const char *, const char *> sums[] = {
        {"Sub Total Gross", "SUB_TOTAL"}, {"Disc.", "DISC_RP"}, {"DPP", "DPP"}, {"PPN 10%", "PPN_RP"}};
    // Runs parallel to sums: labels[i] points to the member that shows the field sums[i].second.
    // An entry added to one array needs its partner in the other, and a new loop limit.
    ui::DBLabel **labels[] = {&lSubTotal, &lDisc, &lDPP, &lPPN};
    for (int i = 0; i < 4; ++i) {
        *labels[i] = entryLabel(QString("l") + sums[i].second, sums[i].second);
        (*labels[i])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        totals->addWidget(caption(sums[i].first), i, 0);
        totals->addWidget(*labels[i], i, 1);
    }
    head->addLayout(totals, 0, 4, 3, 1);
    head->setColumnStretch(2, 1);
    // The totals in the notation of the lines' footer and the list.
    qBMaster->afterOpen.add([](db::Query &q) {
        // Set again after every open; a field the result lacks has index -1 and is passed over.
        for (const char *f : {"SUB_TOTAL", "DISC_RP", "DPP", "PPN_RP"})
            if (const int i = q.fieldIndex(f); i >= 0) q.field(i).displayFormat = Money;
    });

    PageControl2 = new QTabWidget(entryPanel);
    PageControl2->setObjectName("PageControl2");
    tsInputD = new QWidget;
    tsInputD->setObjectName("tsInputD");
    PageControl2->addTab(tsInputD, "Detail Item Barang");
    tsData = new QWidget;
    tsData->setObjectName("tsData");
    PageControl2->addTab(tsData, "Data Faktur");
    // The source documents are read only when their tab comes to the front, which spares their
    // query while the user looks at the item lines.
    connect(PageControl2, &QTabWidget::currentChanged, this, [this] {
        if (PageControl2->currentWidget() == tsData) app::reopenQuery(*qData, this);
    });

    entryLayout->setContentsMargins(0, 0, 0, 0);
    entryLayout->addLayout(head, 0, 0, 1, 3);
    entryLayout->addWidget(PageControl2, 1, 0, 1, 3);
    entryLayout->setRowStretch(1, 1);
    // The cast is unchecked, so tsInput has to keep a box layout. The large factor gives the entry
    // panel nearly all spare height.
    static_cast<QBoxLayout *>(tsInput->layout())->setStretchFactor(entryPanel, 1000);
}

// Sets up the line dataset as a detail of qBMaster, the query behind its footer, the item list and
// the grid that uses it as a cell editor.
void TFakturPajakFrm::buildLines() {
    qBDetail = new db::Dataset(&app::DMFrm->OS, this);
    qBDetail->setObjectName("qBDetail");
    // no_reg_njd settles the order of lines that share a no_baris.
    qBDetail->setSql("select * from " + m_decl.lineTable + "\nwhere no_reg_jual=:no_reg_jual\norder by no_baris, no_reg_njd");
    for (const db::Field &f : lineFields()) qBDetail->addField(f);
    qBDetail->setUpdateTable(m_decl.lineTable);
    qBDetail->setKeyFields({"NO_REG_NJD"});
    // Both kinds draw their line keys from this one sequence, while m_decl.keySequence differs
    // between them. declarations() names both.
    qBDetail->setKeySequence("seq_pjk_gab");
    qBDetail->setMaster(qBMaster, {{"NO_REG_JUAL", "NO_REG_JUAL"}});
    // Correcting an invoice, its lines too, is editing it.
    for (auto *event : {&qBDetail->beforeInsert, &qBDetail->beforeEdit, &qBDetail->beforeDelete})
        event->add([this](db::Dataset &) {
            // Abort stops the insert, edit or delete after refused() has already shown its
            // message.
            if (refused(CanEdit, "Maaf, anda tidak berhak EDIT data !")) throw db::Abort{};
        });
    // A new line must carry the key of the invoice on screen, or the detail query would not find
    // it again.
    qBDetail->newRecord.add([this](db::Dataset &ds) { ds.setValue("NO_REG_JUAL", qBMaster->value("NO_REG_JUAL")); });
    // The header row is read again so that the totals above the grid match what the server holds
    // once the line is stored.
    qBDetail->afterPost.add([this](db::Dataset &) { rereadHeader(); });
    qBDetail->afterDelete.add([this](db::Dataset &) {
        rereadHeader();
        dbGridDUpdateFooter();
    });
    qBDetail->calcFields.add([](db::Query::CalcRow &row) {
        const db::Decimal jumlah = decimal(row.value("JUMLAH"));
        // Only a quantity above zero gets labels, so text lines print without quantity and price.
        // 12 with the unit PCS gives "12 PCS"; the price is the plain decimal text, not the money
        // format.
        const bool shown = jumlah > db::Decimal(0);
        row.setValue("LABEL_JUMLAH",
                     shown ? db::DisplayFormat::number(jumlah, Money) + " " + row.value("SAT").toString() : QString());
        row.setValue("LABEL_HARGA", shown ? decimal(row.value("HRG")).toString() : QString());
    });

    qBDetailX = new db::Query(&app::DMFrm->OS, this);
    qBDetailX->setObjectName("qBDetailX");
    qBDetailX->setAggregate(true);
    qBDetailX->setSql("select count(*) as ndata, sum(jumlah) as jumlah, sum(disc_rp) as disc_rp,\n"
                      "sum(sub_total) as sub_total, sum(dpp) as dpp, sum(ppn10) as ppn10\nfrom " +
                      m_decl.lineTable + "\nwhere no_reg_jual=:pno_reg_jual");
    // The key is taken at each open, so the footer sums belong to the invoice that is current
    // then.
    qBDetailX->beforeOpen.add([this](db::Query &q) {
        q.setParam("pno_reg_jual", qBMaster->value("NO_REG_JUAL"), db::ParamType::Number);
    });

    qItem = new db::Query(&app::DMFrm->OS, this);
    qItem->setObjectName("qItem");
    // The unfiltered SQL is kept because the keyword filter replaces the text of qItem and the
    // next entry into the lookup has to bring it back.
    ItemBaseSql = ItemSql;
    qItem->setSql(ItemBaseSql);
    // One value serves both joins of ItemSql, for purchase and selling prices. Later changes of
    // the SQL don't set it again and count on it staying.
    qItem->setParam("ptipe_harga", "H1", db::ParamType::Text);

    dbGridD = new ui::DBGrid(tsInputD);
    dbGridD->setObjectName("dbGridD");
    dbGridD->setTitleButtons(false);
    dbGridD->setFooterVisible(true);
    dbGridD->setSelected(LineSelected);
    dbGridD->setLookupEditor(
        "lcdItem", (new app::Lookup({.name = "lcdItem",
                                     .list = qItem,
                                     .columns = ItemColumns,
                                     .field = "KD_ITEM",
                                     .open = app::LookupOpen::ByHook,
                                     .buttons = {{"&Filter", [this] { lcdItemUserButton2Click(); }}},
                                     .enter =
                                         [this] {
                                             // Drops a keyword filter left over from an earlier
                                             // use, so each entry starts from all active items.
                                             qItem->setSql(ItemBaseSql);
                                             app::reopenQuery(*qItem, this);
                                         },
                                     .picked =
                                         [this] {
                                             // Only code, name and unit are taken over; the prices
                                             // that qItem reads are not copied to the line.
                                             qBDetail->setValue("KD_ITEM", qItem->value("KD_ITEM"));
                                             qBDetail->setValue("KETERANGAN", qItem->value("NAMA_ITEM"));
                                             qBDetail->setValue("SAT", qItem->value("SAT_D"));
                                         }},
                                    nullptr, this))
                       ->cellEditor(nullptr));
    dbGridD->setControlType({"KD_ITEM;CustomEdit;lcdItem;F"});
    dbGridD->setDataSource(qBDetail);
    dbGridD->setLayoutStorage(objectName() + "dbGridD");
    // Lets eventFilter see the grid gaining focus, the moment at which an edited header is saved.
    dbGridD->installEventFilter(this);
    connect(dbGridD, &ui::DBGrid::updateFooter, this, &TFakturPajakFrm::dbGridDUpdateFooter);
    auto *lines = new QVBoxLayout(tsInputD);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->addWidget(dbGridD);
}

// Sets up the read-only view of the documents behind an invoice. The same SQL runs twice, once for
// the rows and once inside a sum for the footer.
void TFakturPajakFrm::buildData() {
    qData = new db::Query(&app::DMFrm->OS, this);
    qData->setObjectName("qData");
    qData->setSql(m_decl.dataSql);
    qData->beforeOpen.add([this](db::Query &q) {
        q.setParam("pno_reg_os_gab", qBMaster->value("NO_REG_JUAL"), db::ParamType::Number);
    });
    qDataX = new db::Query(&app::DMFrm->OS, this);
    qDataX->setObjectName("qDataX");
    qDataX->setAggregate(true);
    QString sums = "count(*) as ndata";
    // Each declared column adds one sum: DPP becomes ", sum(dpp) as dpp". A name here must
    // therefore be a column of dataSql.
    for (const QString &s : m_decl.dataSums + m_decl.dataWeightSums) sums += ", sum(" + s.toLower() + ") as " + s.toLower();
    qDataX->setSql("select " + sums + " from (\n" + m_decl.dataSql + "\n) q");
    // Must bind the same key as qData above, or the footer would total another invoice than the
    // rows show.
    qDataX->beforeOpen.add([this](db::Query &q) {
        q.setParam("pno_reg_os_gab", qBMaster->value("NO_REG_JUAL"), db::ParamType::Number);
    });
    dbGridData = new ui::DBGrid(tsData);
    dbGridData->setObjectName("dbGridData");
    dbGridData->setTitleButtons(false);
    dbGridData->setFooterVisible(true);
    dbGridData->setReadOnly(true);
    dbGridData->setSelected(m_decl.dataSelected);
    QStringList flags;
    // A flag column is drawn as a check box only if this kind shows it. The pattern is tied to the
    // start and the tab, so it matches the field name as a whole and not a title.
    for (const QString &flag : {"ISPOST", "ISBATAL", "ISHADIAH"})
        if (!m_decl.dataSelected.filter(QRegularExpression("^" + flag + "\t")).isEmpty()) flags << flag + ";CheckBox;1;0";
    dbGridData->setControlType(flags);
    dbGridData->setDataSource(qData);
    dbGridData->setLayoutStorage(objectName() + "dbGridData");
    connect(dbGridData, &ui::DBGrid::updateFooter, this, [this] {
        if (!app::reopenQuery(*qDataX, this)) return;
        // pLeft2 is also written by dbGridDUpdateFooter; it shows the row count of the grid whose
        // footer was updated last.
        pLeft2->setText(db::DisplayFormat::format(qDataX->value("NDATA"), "#,#;0"));
        for (const QString &s : m_decl.dataSums)
            dbGridData->setFooterText(s, db::DisplayFormat::number(decimal(qDataX->value(s)), Money));
        for (const QString &s : m_decl.dataWeightSums)
            dbGridData->setFooterText(s, db::DisplayFormat::number(decimal(qDataX->value(s)), "0.0,0;(0.0,0);-"));
    });
    auto *data = new QVBoxLayout(tsData);
    data->setContentsMargins(0, 0, 0, 0);
    data->addWidget(dbGridData);
}

// Builds the printed invoice once, in the constructor. The values come in at preview time, through
// the bound fields and the beforePrint handlers.
void TFakturPajakFrm::buildPrint() {
    using namespace report;
    m_slip = std::make_unique<app::SlipData>(qBMaster, qBDetail);
    const app::SlipLayout l(this, *m_slip,
                            {.name = "qrFaktur",
                             .marginsMm = {8, 8, 8, 8},
                             .numbersCaption = {},
                             .numbers = {}});
    qrFaktur = l.r;
    l.r->page.paper = Paper::Letter;

    Band *title = l.r->addBand(BandType::Title, 26 + 16 * 8 + 8);
    QFont big = l.bold;
    big.setPointSize(12);
    l.field(title, {0, 0, l.width, 22}, &m_slip->registry, "JUDUL_LAPORAN", Qt::AlignHCenter, true)->font = big;
    l.facts(title, 0, {{"No. Order", "NO_REG_JUAL"}, {"Tanggal", "TGL"}}, 140);
    double y = 26 + 32;
    ReportLabel *customer = l.label(title, {0, y, l.width, 16}, {});
    customer->setObjectName("qrlCustomer");
    title->beforePrint = [this, customer](bool &) {
        customer->caption = "Nama Outlet/ Customer : #" + qBMaster->text("ID_REKANAN");
        // The counter goes back to 0 at the title, so a second preview numbers its lines from 1
        // again.
        m_number->caption = "0";
        // MyIDR belongs to DMFrm and is shared: the amount has to be set directly before
        // hasilKonversi() is read. The words spell out the VAT, not the invoice total.
        app::DMFrm->MyIDR.setNilai(decimal(qBMaster->value("PPN_RP")).toDouble());
        m_words->caption = "#" + app::DMFrm->MyIDR.hasilKonversi() + "#";
    };
    y += 16;
    // The rows stand at 74, 90, 106 and 122, which leaves y at 138 for the two facts below them.
    for (const char *f : {"NAMA_REKANAN", "ALAMAT", "KOTA", "NPWP"}) {
        l.field(title, {0, y, l.width * 0.6, 16}, &m_slip->header, f);
        y += 16;
    }
    l.facts(title, 0, {m_decl.printReference, {"No. Seri", "NO_SERI_FAKTUR"}}, 140, y);

    const QStringList &t = m_decl.printTitles;
    // Takes all eight titles, so a declaration with fewer would be read past its end. Columns 5 to
    // 7 are the money columns that the summary loop totals by index; a column put in before them
    // shifts that loop too.
    const QList<app::SlipColumn> columns = {{t[0], {}, 24},
                                            {t[1], "KD_ITEM", 70},
                                            {t[2], "KETERANGAN", 200, Qt::AlignLeft, {}, true},
                                            {t[3], "LABEL_HARGA", 70, Qt::AlignRight},
                                            {t[4], "LABEL_JUMLAH", 70, Qt::AlignRight},
                                            {t[5], "SUB_TOTAL", 80, Qt::AlignRight, Money},
                                            {t[6], "DISC_RP", 70, Qt::AlignRight, Money},
                                            {t[7], "DPP", 80, Qt::AlignRight, Money}};
    const QList<double> left = l.lineTable(columns, m_number, "DetailBand1");
    // Runs before each line is printed and raises the number held in the label itself: 0 from the
    // title becomes 1 on the first line.
    l.r->band(BandType::Detail)->beforePrint = [this](bool &) {
        m_number->caption = QString::number(m_number->caption.toInt() + 1);
    };

    Band *summary = l.r->addBand(BandType::Summary, 180);
    summary->frameTop = true;
    l.label(summary, {0, 2, 120, 16}, "TOTAL", Qt::AlignLeft, true);
    // Takes x position, width and field from the column above, so each total stands right under
    // its column.
    for (int i = 5; i < 8; ++i) {
        auto *sum = new ReportSum(summary, {left[i], 2, columns[i].width, 16}, &m_slip->lines, {columns[i].field});
        sum->displayFormat = Money;
        sum->alignment = Qt::AlignRight;
        sum->font = l.bold;
    }
    l.label(summary, {left[6], 20, columns[6].width, 16}, "PPN 10%", Qt::AlignLeft, true);
    ReportDBText *ppn = l.field(summary, {left[7], 20, columns[7].width, 16}, &m_slip->header, "PPN_RP", Qt::AlignRight, true);
    ppn->displayFormat = Money;
    m_words = l.label(summary, {0, 40, l.width, 16}, {});
    m_words->setObjectName("qrlTerbilang");
    m_words->wordWrap = true;
    m_words->autoStretch = true;
    l.signatures(summary, 1, 4, 0, 62, l.width / 4);
}

// True means the right is missing and the user has been told, so callers return at once. Used
// before any question is asked or data is touched.
bool TFakturPajakFrm::refused(bool right, const QString &message) {
    if (right) return false;
    ui::Dialogs::info(message, this);
    return true;
}

// Gives nullopt when the user cancels or, after a message, when the input is not 1 to 18 digits.
// Blanks around the number are accepted, and the text comes back as typed.
std::optional<QString> TFakturPajakFrm::startNumber(const QString &offer) {
    QString text = offer;
    if (!ui::Dialogs::inputBox("NO SERI FAKTUR PAJAK", "Mulai Nomor : ", text, this)) return std::nullopt;
    // Eighteen digits always fit in a signed 64-bit integer. Signs, points and separators are
    // refused.
    static const QRegularExpression whole("^[0-9]{1,18}$");
    if (!whole.match(text.trimmed()).hasMatch()) {
        ui::Dialogs::error(QStringLiteral("Maaf, '%1' bukan angka !").arg(text), this);
        return std::nullopt;
    }
    return text;
}

// Asks for the first serial and lets the server's procedure create the invoices of the period.
// Nothing is written before the user has confirmed a number.
void TFakturPajakFrm::btnGenerateClick() {
    if (refused(CanEdit, "Maaf, anda tidak berhak EDIT data !")) return;
    QString offer = "100001";
    if (!ui::Dialogs::attempt(this, [&] {
            // The greatest earlier serial by the number after its eleven prefix characters.
            const db::Result last = app::DMFrm->OS.execTyped(
                "select max(cast(substr(no_seri_faktur, 12, 20) as numeric)) as no_seri_pjk from " +
                    m_decl.headerTable + " where tgl<$1 and substr(no_seri_faktur, 12, 20) ~ '^[0-9]+$'",
                {{"ptgl", PeriodStart.date().startOfDay(), db::ParamType::DateTime}});
            // max() over no rows is null, and then 100001 stays on offer. With 100250 as the
            // highest serial before the period the user is offered 100251. Serials with anything
            // but digits after the prefix are left out by the query, as the cast would fail on
            // them.
            if (!last.isNull(0, 0))
                offer = (db::Decimal::fromString(last.text(0, 0)) + db::Decimal(1)).toString();
        }))
        return;
    const std::optional<QString> start = startNumber(offer);
    if (!start) return;
    db::StoredProc proc(&app::DMFrm->OS, m_decl.procedure);
    proc.addParam("PAWAL", db::ParamType::DateTime);
    proc.addParam("PAKHIR", db::ParamType::DateTime);
    proc.addParam("PNO_SERI", db::ParamType::Text);
    proc.setParam("PAWAL", PeriodStart.date().startOfDay());
    proc.setParam("PAKHIR", PeriodEnd.date().startOfDay());
    proc.setParam("PNO_SERI", *start);
    // The parameter exists only for the kind with a calculation basis, so the procedures of the
    // two kinds take four and three arguments.
    if (cbDasar) {
        proc.addParam("PISNET", db::ParamType::Text);
        const int basis = cbDasar->findText(cbDasar->currentText());
        proc.setParam("PISNET", QString::number(basis));
    }
    // After a failure the message has been shown and the list stays as it was.
    if (!ui::Dialogs::attempt(this, [&] { proc.execute(); })) return;
    reopenList();
}

// Runs step for each row of the list within one transaction, so a database error at any row undoes
// the rows before it as well. The step raises done itself for the rows it counts. After an error
// the message is shown and the list reopened here, so callers only have to stop at nullopt.
std::optional<int> TFakturPajakFrm::forListed(const std::function<void(db::Session &, int, int &)> &step) {
    db::Session &os = app::DMFrm->OS;
    int done = 0;
    try {
        // Reads the remaining rows first, so that rowCount() covers the whole list and not just
        // what the grid has needed so far.
        qB1->fetchAll();
        os.begin();
        for (int row = 0; row < qB1->rowCount(); ++row) step(os, row, done);
        os.commit();
    } catch (const db::DbError &e) {
        // The error may come from fetchAll() or begin(), before there is a transaction to roll
        // back.
        if (os.inTransaction()) os.rollback();
        ui::Dialogs::error(e.message(), this);
        reopenList();
        return std::nullopt;
    }
    return done;
}

// Gives the posted invoices consecutive serials in the order of the list, so sorting and filtering
// beforehand decide who gets which number. Existing serials are overwritten.
void TFakturPajakFrm::btnNoSeriClick() {
    if (refused(CanEdit, "Maaf, anda tidak berhak EDIT data !")) return;
    const std::optional<QString> start = startNumber({});
    if (!start) return;
    // Where the box exists its text counts, even if the user has emptied it; otherwise the depot's
    // prefix is used.
    const QString prefix = ePrefik ? ePrefik->text() : Prefik;
    const QString sql = "update " + m_decl.headerTable + " set no_seri_faktur=$1 where no_reg_jual=$2";
    db::Decimal n = db::Decimal::fromString(start->trimmed());
    const auto renumbered = forListed([&](db::Session &os, int row, int &done) {
        // A skipped invoice uses up no number: with start 101 and the second of three rows
        // unposted, the first gets 101 and the third 102.
        if (qB1->value(row, "ISPOST").toString() != "1") return;
        os.exec(sql, {prefix + n.toString(), qB1->value(row, "NO_REG_JUAL")});
        n += db::Decimal(1);
        ++done;
    });
    if (renumbered) reopenList();
}

void TFakturPajakFrm::btnUnpostClick() {
    if (refused(CanUnpost, "Maaf, anda tidak punya hak UNPOST bukti ini !")) return;
    // NO is filled in beforehand, so pressing Enter alone leaves everything posted.
    QString answer = "NO";
    if (!ui::Dialogs::inputBox("UNPOST FAKTUR", "Ketikkan YES untuk unpost semua faktur yang tampil : ", answer, this))
        return;
    // The comparison is exact: "yes" or "YES " cancels too.
    if (answer != "YES") {
        ui::Dialogs::info("Proses CANCELED", this);
        return;
    }
    // A posted invoice reopens only through the server's unpost, which checks the right and logs it.
    const auto unposted = forListed([&](db::Session &os, int row, int &done) {
        os.exec("call proc_unpost_os($1::numeric, $2)", {qB1->value(row, "NO_REG_JUAL"), objectName()});
        ++done;
    });
    // forListed has already shown the error and reopened the list.
    if (!unposted) return;
    ui::Dialogs::info(QString::number(*unposted) + " Faktur sukses di-Unpost", this);
    reopenList();
}

// Collects the listed invoices and all their lines, has eFakturFile build the bytes in memory and
// only then touches the disk. A refusal therefore leaves no file behind.
void TFakturPajakFrm::btnEPajakClick() {
    if (refused(CanExport, "Maaf, anda tidak berhak EXPORT data !")) return;
    db::Query lines(&app::DMFrm->OS);
    if (!ui::Dialogs::attempt(this, [&] {
            // One kind doesn't open its list at creation, so the export may be the first to need
            // it.
            if (!qB1->isOpen()) qB1->open();
            qB1->fetchAll();
            QStringList keys;
            for (int row = 0; row < qB1->rowCount(); ++row)
                keys << qB1->text(row, qB1->fieldIndex("NO_REG_JUAL"));
            // The keys travel as one text such as "101,102", which the server splits and casts to
            // numbers. One query so fetches the lines of any number of invoices.
            lines.setSql("select * from " + m_decl.lineTable +
                         "\nwhere no_reg_jual = any (cast(string_to_array(:pkeys, ',') as numeric[]))"
                         "\norder by no_reg_jual, no_baris, no_reg_njd");
            lines.setParam("pkeys", keys.join(','), db::ParamType::Text);
            lines.open();
            lines.fetchAll();
        }))
        return;
    const EFakturFile file = eFakturFile(*qB1, lines, eSeparator->text(), m_decl.fk);
    if (!file.refusal.isEmpty()) {
        ui::Dialogs::error(file.refusal, this);
        return;
    }
    // The list rests on its last row, whose serial names the file.
    if (qB1->rowCount() > 0) qB1->setCurrentRow(qB1->rowCount() - 1);
    // text() without a row reads the current one, which was just set to the last. An empty list
    // gives an empty serial, and the name is then built from the depot code alone.
    const QString serial = qB1->rowCount() > 0 ? qB1->text("NO_SERI_FAKTUR") : QString();
    const QString name = eFakturFileName(app::DMFrm->qDepoDefault.text("KD_DEPO"), serial);
    // On failure saveEFakturFile has shown the reason itself, so nothing more is said here.
    if (saveEFakturFile(QDir(eFakturFolder()).filePath(name), file.bytes, this))
        ui::Dialogs::info("Simpan Sukses !", this);
}

void TFakturPajakFrm::reopenList() {
    // Filter and order as the user last chose them.
    Page &p = page(0);
    reopen(p, p.qB->sqlText());
    // Footer sums need an open list; after a failed reopening they are left alone.
    if (p.qB->isOpen()) updateFooter(p);
}

// The header is opened before the lines, because these take their key from it. Closing first makes
// the beforeOpen handler bind the present CurrentKey.
void TFakturPajakFrm::reopenEntry() {
    ui::Dialogs::attempt(this, [&] {
        qBMaster->close();
        qBMaster->open();
        qBDetail->close();
        qBDetail->open();
        if (PageControl2->currentWidget() == tsData) app::reopenQuery(*qData, this);
    });
}

void TFakturPajakFrm::tsInputShow() {
    const int row = qB1->isOpen() ? qB1->currentRow() : -1;
    // With the list closed or without a current row the key becomes 0, so the page doesn't keep
    // the invoice shown before.
    CurrentKey = row >= 0 ? decimal(qB1->value("NO_REG_JUAL")) : db::Decimal(0);
    reopenEntry();
    // Goes back to the item lines after the queries are open; kinds without this switch stay on
    // the tab used last.
    if (m_decl.entryShowsLines) PageControl2->setCurrentWidget(tsInputD);
    // The navigator acts on the invoice; its lines are edited in their grid.
    dbNavigator->setDataSource(qBMaster);
    eNoSeri->setFocus();
}

// True means that no unsaved header is left, which includes the case that nothing was being
// edited. After a database error the message is shown and false returned.
bool TFakturPajakFrm::saveHeader() {
    if (!qBMaster->isEditing()) return true;
    try {
        return qBMaster->post();
    } catch (const db::DbError &e) {
        ui::Dialogs::error(e.message(), this);
        return false;
    }
}

// Pending header edits are saved first, since reading the row again would replace them. If they
// can't be saved the row is not refreshed and the edits stay.
void TFakturPajakFrm::rereadHeader() {
    if (!qBMaster->isOpen() || !saveHeader()) return;
    ui::Dialogs::attempt(this, [&] { qBMaster->refreshRow(); });
}

void TFakturPajakFrm::dbGridDUpdateFooter() {
    // The sums come from the server over all lines of the invoice, so they don't depend on how
    // many rows the grid has read.
    if (!app::reopenQuery(*qBDetailX, this)) return;
    pLeft2->setText(db::DisplayFormat::format(qBDetailX->value("NDATA"), "#,#;0"));
    for (const char *f : {"JUMLAH", "SUB_TOTAL", "DISC_RP"})
        dbGridD->setFooterText(f, db::DisplayFormat::number(decimal(qBDetailX->value(f)), Money));
    // The tax sums in whole rupiah, the fraction dropped.
    for (const char *f : {"PPN10", "DPP"})
        dbGridD->setFooterText(f, db::DisplayFormat::number(db::Decimal(decimal(qBDetailX->value(f)).toInt64()), Money));
}

// Narrows the item list to rows where one of the keyword columns contains the text. The filter
// lasts until the lookup is entered again.
void TFakturPajakFrm::lcdItemUserButton2Click() {
    QString keyword;
    if (!ui::Dialogs::inputBox("Filter", "Keyword : ", keyword, this)) return;
    QStringList tests;
    // Gives tests such as kd_item like '%' || :pkeyword || '%', joined by "or". All share one
    // bound parameter, so quotes in the keyword can't break the SQL; % and _ in it still act as
    // wildcards.
    for (const QString &c : ItemKeywordColumns) tests << c + " like '%' || :pkeyword || '%'";
    qItem->close();
    qItem->setSql(ItemBaseSql + "\nwhere " + tests.join(" or "));
    qItem->setParam("pkeyword", keyword, db::ParamType::Text);
    app::reopenQuery(*qItem, this);
}

bool TFakturPajakFrm::isLinePage() const {
    return isEntryPage() && PageControl2->currentWidget() == tsInputD;
}

bool TFakturPajakFrm::isReturPage() const {
    return m_decl.returnsTab && PageControl1->currentIndex() == 2;
}

// On the entry page the button jumps to an invoice by number, and only from the tab with the item
// lines.
void TFakturPajakFrm::tbFilterClick() {
    if (!isEntryPage()) {
        TBrowseFrm::tbFilterClick();
        return;
    }
    if (!isLinePage()) return;
    QString text = CurrentKey.toString();
    if (!ui::Dialogs::inputBox("CARI BUKTI", "No. Bukti : ", text, this)) return;
    const std::optional<db::Decimal> key = db::Decimal::parse(text.trimmed());
    if (!key) {
        ui::Dialogs::error(QStringLiteral("Maaf, '%1' bukan angka !").arg(text), this);
        return;
    }
    // The jump changes CurrentKey but not the row of the list, so the invoice shown may be one the
    // list doesn't hold. Showing the entry page anew takes the key from the list again.
    CurrentKey = *key;
    reopenEntry();
}

void TFakturPajakFrm::dbGrid1TitleButtonClick(ui::DBGrid *sender, const QString &field) {
    TEntryBrowseFrm::dbGrid1TitleButtonClick(sender, field);
    // Remembered for tbFilter2Click, which searches the column clicked last. Clicks in the returns
    // grid don't count.
    if (sender == dbGrid1) SortColumn = field;
}

void TFakturPajakFrm::tbFilter2Click() {
    if (isEntryPage() || isReturPage()) {
        ui::Dialogs::info("Feature tidak berfungsi disini !", this);
        return;
    }
    // Before any title has been clicked the first column of the grid is searched.
    const QString column = SortColumn.isEmpty() ? page(0).dbGrid->fieldAt(0) : SortColumn;
    QString keyword;
    if (!ui::Dialogs::inputBox("Cari " + column, "Keyword : ", keyword, this)) return;
    bool found = false;
    // A keyword that the search rejects with a database error is treated like one that isn't
    // found, so the user sees a single message.
    try {
        found = qB1->isOpen() && qB1->locate(column, keyword);
    } catch (const db::DbError &) {
    }
    if (!found) ui::Dialogs::info("Data tidak ditemukan !", this);
}

// Prints the current invoice from the entry page and a recapitulation from the list page. On the
// returns page it does nothing.
void TFakturPajakFrm::tbPrintClick() {
    if (!CanPrint || isReturPage()) return;
    if (isEntryPage()) {
        // An invoice with unsaved changes is refused too, because the paper would show values that
        // are not stored.
        if (qBMaster->currentRow() < 0 || qBMaster->isEditing() || qBMaster->text("ISPOST") != "1") {
            ui::Dialogs::info("Bisa di-PRINT jika bukti sudah ter-POSTING !", this);
            return;
        }
        try {
            if (!openRegistryRow(objectName() + "/ FAKTUR")) return;
            // The report moves through qBDetail, the dataset under the grid, so the user's line is
            // remembered and restored after the preview.
            const db::Query::Bookmark at = qBDetail->bookmark();
            qrFaktur->preview(this);
            qBDetail->gotoBookmark(at);
        } catch (const db::DbError &e) {
            ui::Dialogs::error(e.message(), this);
        }
        return;
    }
    const app::RecapReport list{
        .order = "TGL, NO_REG_JUAL",
        .askOrder = true,
        .columns = {{.title = "TANGGAL", .field = "TGL", .width = 60, .format = "dd/mm/yyyy"},
                    {.title = "NO. ORDER", .field = "NO_REG_JUAL", .width = 80},
                    {.title = "NO. SERI FAKTUR", .field = "NO_SERI_FAKTUR", .width = 110},
                    {.title = "NAMA", .field = "NAMA_REKANAN", .width = 220},
                    app::moneyColumn("DPP", "DPP", 90),
                    app::moneyColumn("PPN", "PPN_RP", 90)}};
    QString order = list.order;
    if (!ui::Dialogs::inputBox("Order A-Z", "Order A-Z : ", order, this)) return;
    // orderByOf checks the typed columns against the list; what it can't turn into an order is
    // refused before it reaches the SQL.
    const std::optional<QString> orderBy = app::orderByOf(*qB1, order);
    if (!orderBy) {
        ui::Dialogs::info("Maaf, tidak bisa diurutkan menurut " + order + " !", this);
        return;
    }
    Page &p = page(0);
    // The list itself is reopened in the chosen order with the filter in force, so the screen
    // afterwards shows the same order as the paper.
    reopen(p, filtered(p, p.SavedWhere) + " order by " + *orderBy);
    if (!p.qB->isOpen() || !printable(*p.qB)) return;
    ui::Dialogs::attempt(this, [&] {
        if (openRegistryRow(formKey())) m_reports->report(0, list).preview(this);
    });
}

// Exports the invoice list or the item lines, depending on what is in front. The tab with the
// source documents has no export.
void TFakturPajakFrm::tbExportClick() {
    if (isReturPage()) return;
    if (!isEntryPage()) page(0).dbGrid->exportWithDialog(page(0).decl.caption);
    else if (isLinePage()) dbGridD->exportWithDialog("Faktur");
}

// Works like reopenEntry, except that the source documents are read again only for the kind that
// asks for it by refreshReadsData.
void TFakturPajakFrm::tbRefreshClick() {
    if (!isEntryPage()) {
        TEntryBrowseFrm::tbRefreshClick();
        return;
    }
    ui::Dialogs::attempt(this, [&] {
        qBMaster->close();
        qBMaster->open();
        qBDetail->close();
        qBDetail->open();
        if (m_decl.refreshReadsData && PageControl2->currentWidget() == tsData)
            app::reopenQuery(*qData, this);
    });
}

// The event is only watched and then handed on, so the grid gets its focus whether or not the
// header could be saved.
bool TFakturPajakFrm::eventFilter(QObject *watched, QEvent *e) {
    // Entering the lines saves a header being edited.
    if (watched == dbGridD && e->type() == QEvent::FocusIn) saveHeader();
    return TEntryBrowseFrm::eventFilter(watched, e);
}

void TFakturPajakFrm::paintEvent(QPaintEvent *e) {
    TEntryBrowseFrm::paintEvent(e);
    // Set at every painting, after the base has done its own, so a changed right shows at the next
    // repaint.
    btnEPajak->setEnabled(CanExport);
    // Invoices come from "Generate" only: the navigator offers no new header.
    dbNavigator->button(ui::DBNavigator::Insert)->setVisible(false);
}

// Adds what this form uses on the server by name to the base's declarations. Sums and keyword
// columns come from the same lists that build the SQL and follow changes by themselves.
app::FormDeclarations TFakturPajakFrm::declarations() const {
    app::FormDeclarations d = TEntryBrowseFrm::declarations();
    d.sequences << "seq_pjk_gab" << m_decl.keySequence;
    d.routines << m_decl.procedure << "next_key";
    d.registryKeys.push_back({objectName() + "/ FAKTUR", {}});
    d.registryKeys.push_back({formKey(), {}});
    for (const QString &s : m_decl.dataSums + m_decl.dataWeightSums) d.need(qDataX->objectName(), "footer", s);
    // These names repeat the literals in dbGridDUpdateFooter, so the two have to be changed
    // together.
    for (const char *f : {"JUMLAH", "SUB_TOTAL", "DISC_RP", "PPN10", "DPP"}) d.need(qBDetailX->objectName(), "footer", f);
    for (const QString &c : ItemKeywordColumns) d.need(qItem->objectName(), "keyword column", c);
    // The same type under which buildData binds the parameter in both of its queries.
    d.bindType("pno_reg_os_gab", db::ParamType::Number);
    return d;
}

} // namespace kalvora::finance
