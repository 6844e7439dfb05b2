/*
 * Builds the entry form that the goods-receipt kinds share, all from one PembelianDecl. The
 * declaration becomes the base form's own declaration and its list page; the constructor then adds
 * header controls, totals, lookups, tabs and the printout. Opening the header query sets formats,
 * read-only fields and the remembered approval flags, so these follow the receipt shown. Picking
 * or typing an item copies values from the item list into the line, and m_inChange keeps those
 * writes from starting the change handler again. Printing from the entry page first refreshes the
 * order lookup that the slip reads while it is rendered.
 */
#include "purchasing/PembelianBase.h"

#include "app/DMFrm.h"
#include "app/templates/JournalTab.h"
#include "app/templates/Lookups.h"
#include "app/templates/StockInfoTab.h"
#include "app/templates/TransaksiReports.h"
#include "platform/db/DbError.h"
#include "platform/db/DisplayFormat.h"
#include "platform/report/Report.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Lookup.h"
#include "purchasing/PembelianSlip.h"
#include "purchasing/PurchaseLines.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>

namespace kalvora::purchasing {

namespace {

// Three sections: positive amounts, negative ones in parentheses, and a dash for zero.
const QString Amount = "#,#;(#,#);-";
const QString EmptyLines = "Data DETAIL ITEM BARANG kosong, tidak perlu di-POSTING !";
// Header amounts, summed once per receipt under the list.
const QStringList HeaderSums = {"SUB_TOTAL", "DISC_TPR_RP", "DISC_REG_RP", "DISC_VAL_RP", "DISC_CASH_RP",
                                "DISC_X_RP", "DPP",         "PPN10",       "SUB_TOTAL_BER_PPN",
                                "SUB_TOTAL_NON_PPN", "NILAI_FAKTUR", "BAYAR", "NILAI_TAGIHAN"};

// Everything that differs between the kinds comes from d; the tables, key sequence and captions
// are fixed here, so a change to them reaches every kind.
app::TransaksiDecl transaksi(const PembelianDecl &d) {
    std::optional<app::TransaksiImportDecl> import;
    // Without a source caption the optional stays empty, and the base form is given no line import
    // to declare.
    if (!d.sourceCaption.isEmpty())
        import = app::TransaksiImportDecl{.procedure = "proc_ambil_po", .sourceCaption = d.sourceCaption};
    return {
        .entryCaption = "&Pembelian",
        .headerTable = "pembelian",
        .keySequence = "seq_pembelian",
        .keyKind = {},
        .lineTable = "pembelian_d",
        .docCode = d.docCode,
        .numberCaption = "No. LPB",
        .dateCaption = "Tanggal",
        .noteCaption = "Keterangan",
        .kind = std::pair<QString, QString>{"JENIS", d.jenis},
        .lineFields = receiptLineFields(),
        .lineSelected = d.lineSelected,
        .lineCopies = {{"TGL_MINTA_DIKIRIM", "TGL"}, {"TGL", "TGL"}, {"ID_PRINSIPAL", "ID_PRINSIPAL"},
                       {"KD_DEPO", "KD_DEPO"}, {"KD_LOKASI", "KD_LOKASI"}},
        .lineFlags = PurchaseLineFlags,
        .lineControlType = {"ISHADIAH;CheckBox;1;0", "NO_SERIAL;CustomEdit;lcdBOM;F"},
        .lineSumsSql = purchaseLineSumsSql("pembelian_d"),
        .lineFooter = PurchaseLineFooter,
        .itemSql = d.itemSql,
        .itemScope = d.itemScope,
        .itemScopeParams = d.itemScopeParams,
        .itemOrder = d.itemOrder,
        .itemKeywordColumns = d.itemKeywordColumns,
        .itemColumns = d.itemColumns,
        .emptyLinesMessage = EmptyLines,
        .postCaption = "Approved",
        .unpostCaption = "Approve Canceled",
        .review = app::TransaksiReviewDecl{.cancel = false, .focusControl = "dbeReff"},
        .lineImport = import,
    };
}

// One list page only. Its view is read at line level, so a receipt with several lines appears
// several times; updateFooter depends on knowing that.
std::vector<app::TransaksiPage> pages(const PembelianDecl &d) {
    return {{.list = {.caption = "&Daftar Pembelian",
                      .sql = "select * from " + d.listView,
                      .fields = {},
                      .selected = d.listSelected,
                      .controlType = {"ISPOST;CheckBox;1;0"}},
             .recap = {.formats = true, .report = d.listReport}}};
}

// The supplier as the source names it, read-only.
QGroupBox *supplierGroup(QWidget *pMaster, db::Query *qBMaster) {
    // The labels are bound to the header query, so they follow the current receipt without any
    // copying code.
    auto *group = new QGroupBox("Prinsipal/ Suplier", pMaster);
    auto *rows = new QGridLayout(group);
    int row = 0;
    for (const char *f : {"ID_PRINSIPAL", "NAMA_PRINSIPAL", "ALAMAT", "KOTA", "TELEPON"}) {
        auto *shown = new ui::DBLabel(group);
        shown->setObjectName(QStringLiteral("DBText%1").arg(f));
        shown->setDataSource(qBMaster, f);
        shown->setWordWrap(true);
        rows->addWidget(shown, row++, 0);
    }
    return group;
}

} // namespace

// The base class is initialised before m_decl, so transaksi and pages read decl while it is still
// whole; the move comes last. Code in the body must use m_decl, because decl has been emptied by
// then.
TPembelianBaseFrm::TPembelianBaseFrm(PembelianDecl decl, QWidget *owner)
    : TTransaksiFrm(decl.componentName, transaksi(decl), pages(decl), owner), m_decl(std::move(decl)) {
    qbvPO = new db::Query(&app::DMFrm->OS, this);
    qbvPO->setObjectName("qbvPO");
    // The order key is compared as text on both sides, which is why tbPrintClick binds the
    // parameter as Text. An order without a matching pib row still comes back through the left
    // join, with its own key as no_po2.
    qbvPO->setSql("select b.no_reg_os as no_pib, coalesce(nullif(b.no_po, ''), cast(a.no_reg_os as varchar)) as no_po2,"
                  " a.no_bukti from po a\nleft join pib b on cast(a.no_reg_os as varchar)=b.no_po\n"
                  "where cast(a.no_reg_os as varchar)=:pno_po");
    // Both builders read m_decl. buildTotals also fills m_totalsShown, which the afterOpen handler
    // below needs to know which totals to lock, so it has to run before the header is first
    // opened.
    buildHeader();
    buildTotals();
    dbGridD->setLayoutStorage(objectName() + "dbGridD", m_decl.lineLayoutRoot);

    qBMaster->afterOpen.add([this](db::Query &q) {
        for (int i = 0; i < q.fieldCount(); ++i) {
            db::Field &f = q.field(i);
            // Number fields named NO_... are keys and keep their plain form: NO_REG_OS must not be
            // shown with thousands separators, while SUB_TOTAL takes the amount format.
            if (f.type == db::FieldType::Number && !f.name.startsWith("NO_")) f.displayFormat = Amount;
            else if (f.type == db::FieldType::DateTime) f.displayFormat = "dd mmm yyyy";
            if (m_totalsShown.contains(f.name, Qt::CaseInsensitive)) f.readOnly = true;
        }
        // The local and import receipts take a shorter reference than the column holds.
        if (const int i = q.fieldIndex("NO_REFF"); i >= 0) q.field(i).size = m_decl.reffLength;
        // Whatever edit last began, the receipt now shown starts from its own flags.
        posting->OldIspost = q.currentRow() >= 0 ? q.text("ISPOST") : "0";
        // With no current row both flags count as "0". purchaseApprovalClick later compares
        // OldIspost to decide whether unticking may clear the approval stamps.
        review->Ispost2AtEdit = q.currentRow() >= 0 ? q.text("ISPOST2") : "0";
    });
    // Formats declared for fields that the line query lacks are skipped.
    qBDetail->afterOpen.add([this](db::Query &q) {
        for (const auto &[field, format] : m_decl.lineFormats)
            if (const int i = q.fieldIndex(field); i >= 0) q.field(i).displayFormat = format;
    });
    // The grid's check box knows only "1" and "0", so a new line starts with a definite "0"
    // instead of null.
    qBDetail->newRecord.add([](db::Dataset &ds) { ds.setValue("ISHADIAH", "0"); });


    // Registers the cell editor under the name lcdBOM, the same name the NO_SERIAL control type in
    // transaksi refers to; the two must stay equal.
    addBomLookup(*this, m_decl.bomColumns, [this] { lcdBOMCloseUp(); });

    // The function is called when the title prints, not now, so it reads the receipt current at
    // that time. For OrderPrint::None it stays empty and the slip prints no order number.
    std::function<QString()> orderNumber;
    if (m_decl.orderPrint == PembelianDecl::OrderPrint::Lookup)
        orderNumber = [this] { return qbvPO->isOpen() && !qbvPO->isEmpty() ? qbvPO->text("NO_BUKTI") : QString(); };
    else if (m_decl.orderPrint == PembelianDecl::OrderPrint::Stored)
        orderNumber = [this] { return qBMaster->text("NO_PO"); };
    // The receipt's stock tab leaves the record counter to the lines.
    app::StockInfoTab::Decl stockTab = app::StockInfoTab::byLevels();
    stockTab.counts = false;
    stock = addLineTab(new app::StockInfoTab(*this, stockTab));
    journal = addLineTab(new app::JournalTab(*this, *qBMaster, "NO_REG_OS", Amount));

    slip = new TPembelianSlip(qBMaster, qBDetail, m_decl.reffCaption, orderNumber, this);
}

// Puts the group in column 8 over five rows, beside the captions and edits. For a customer receipt
// buildHeader leaves gbPrinsipal null, so it stays null until a derived form calls this. The cast
// relies on pMaster having a grid layout.
void TPembelianBaseFrm::placePartner(QGroupBox *group) {
    gbPrinsipal = group;
    gbPrinsipal->setObjectName("gbPrinsipal");
    static_cast<QGridLayout *>(pMaster->layout())->addWidget(gbPrinsipal, 0, 8, 5, 1);
}

// Creates the controls for every kind, then gives a grid place only to those the kind uses. The
// members are therefore valid pointers in every kind, even where the control is hidden.
void TPembelianBaseFrm::buildHeader() {
    // Cancelling is not this form's; the CMT receipt shows the flag.
    Label37->hide();
    wwCheckBox5->setVisible(m_decl.customer);
    // The receipt family has no review cancel; only the local receipt shows its label.
    review->posting->unpostLabel->setVisible(m_decl.jenis.isEmpty());

    auto edit = [this](const char *name, const char *field) {
        auto *e = new ui::DBEdit(pMaster);
        e->setObjectName(name);
        e->setDataSource(qBMaster, field);
        return e;
    };
    dbeReff = edit("dbeReff", "NO_REFF");
    // A reference of up to twenty characters (the import's declaration number) shows whole.
    dbeReff->setMinimumWidth(dbeReff->fontMetrics().horizontalAdvance(QString(qMin(m_decl.reffLength, 20), '0')) + 12);
    dbeNoSJ = edit("dbeNoSJ", "NO_SJ");
    dbeNoPL = edit("dbeNoPL", "NO_PL");
    dbeNoPolisi = edit("dbeNoPolisi", "NO_POLISI");
    wwDBLookupCombo1 = new ui::DBLookupCombo(pMaster);
    wwDBLookupCombo1->setObjectName("wwDBLookupCombo1");
    wwDBLookupCombo1->setLookupSource(&app::DMFrm->qLookMU, "MU", "MU", {"MU", "DEFAULT_KURS"});
    wwDBLookupCombo1->setDataSource(qBMaster, "MU");
    auto *kurs = new ui::DBLabel(pMaster);
    kurs->setObjectName("DBTextKURS");
    kurs->setDataSource(qBMaster, "KURS");
    lcLokasi = new ui::DBLookupCombo(pMaster);
    lcLokasi->setObjectName("lcLokasi");
    lcLokasi->setLookupSource(&app::DMFrm->qLokasi, "KD_LOKASI", "KD_LOKASI", {"KD_LOKASI", "NAMA_LOKASI"});
    lcLokasi->setDataSource(qBMaster, "KD_LOKASI");
    auto *namaLokasi = new ui::DBLabel(pMaster);
    namaLokasi->setObjectName("DBTextNAMA_LOKASI");
    namaLokasi->setDataSource(qBMaster, "NAMA_LOKASI");

    auto *grid = static_cast<QGridLayout *>(pMaster->layout());
    int row = 0;
    // The row advances only when something is added, so omitted controls leave no gap. An
    // import-like kind with ship documents gets reference 0, No. Polisi 1, MU 2 and Lokasi 3, and
    // gbDokumen then takes row 4.
    auto add = [&](const QString &caption, QWidget *control, QWidget *beside = nullptr) {
        grid->addWidget(new QLabel(caption, pMaster), row, 4);
        grid->addWidget(control, row, 5);
        if (beside) grid->addWidget(beside, row, 6);
        ++row;
    };
    const bool local = m_decl.jenis.isEmpty();
    add(m_decl.reffCaption, dbeReff);
    if (local) {
        add("No. Surat Jalan", dbeNoSJ);
        add("No. Packig List", dbeNoPL);
    }
    if (!m_decl.customer) {
        add("No. Polisi", dbeNoPolisi);
        add("MU", wwDBLookupCombo1, kurs);
    }
    if (m_decl.shipDocuments) add("Lokasi", lcLokasi, namaLokasi);
    // Controls of the other kinds stay hidden.
    for (QWidget *w : std::initializer_list<QWidget *>{dbeNoSJ, dbeNoPL, dbeNoPolisi, wwDBLookupCombo1, kurs,
                                                       lcLokasi, namaLokasi})
        w->setVisible(grid->indexOf(w) >= 0);

    gbDokumen = new QGroupBox("Dokumen Kapal", pMaster);
    gbDokumen->setObjectName("gbDokumen");
    auto *ship = new QGridLayout(gbDokumen);
    int r = 0;
    // Index r gives the place: Nama Kapal, r = 3, goes to row 1 with its caption in column 2 and
    // its edit in column 3.
    for (const auto &[caption, field] : {std::pair{"No. Packing List", "NO_PL"}, std::pair{"No. Container", "NO_CONTAINER"},
                                         std::pair{"No. BL", "NO_BL"}, std::pair{"Nama Kapal", "NAMA_KAPAL"}}) {
        auto *e = new ui::DBEdit(gbDokumen);
        e->setObjectName(QStringLiteral("dbe%1").arg(field));
        e->setDataSource(qBMaster, field);
        // Two documents a row, under the receipt's own numbers: the header keeps to the page's width.
        ship->addWidget(new QLabel(caption, gbDokumen), r / 2, r % 2 * 2);
        ship->addWidget(e, r / 2, r % 2 * 2 + 1);
        ++r;
    }
    gbDokumen->setVisible(m_decl.shipDocuments);
    if (m_decl.shipDocuments) grid->addWidget(gbDokumen, row, 5, 1, 2);

    gbPrinsipal = nullptr;
    if (!m_decl.customer) placePartner(supplierGroup(pMaster, qBMaster));
}

// The import receipt's totals beside the lines.
void TPembelianBaseFrm::buildTotals() {
    // Kinds without ship documents have no memo, so users of dbmCatatan must expect null.
    dbmCatatan = nullptr;
    if (!m_decl.shipDocuments) return;
    // The header spans the totals' column too: only the line grid gives way to them.
    entryLayout->removeWidget(pMaster);
    entryLayout->addWidget(pMaster, 0, 0, 1, 2);
    entryLayout->setColumnStretch(0, 1);
    // purchaseTotals fills m_totalsShown and dbmCatatan through its reference parameters; the
    // listed fields become read-only when the header opens.
    entryLayout->addWidget(purchaseTotals(entryPanel, qBMaster, m_totalsShown, dbmCatatan), 1, 1);
}

// The guard covers the header writes. Closing qItem drops the list scoped to the previous receipt;
// a kept list would otherwise stay open, since lcdItemEnter reopens it only when closed.
void TPembelianBaseFrm::newHeaderDefaults() {
    const QScopedValueRollback busy(m_inChange, true);
    qBMaster->setValue("NAMA_DEPO", app::DMFrm->qDepoDefault.value("NAMA_DEPO"));
    qBMaster->setValue("ISPOST", "0");
    qBMaster->setValue("KD_LOKASI", "5");
    companyCurrency(*this);
    qItem->close();
}

// The count of the list's lines and the header amounts of each receipt once, whatever number of
// its lines the list shows.
void TPembelianBaseFrm::updateFooter(Page &p) {
    if (!m_decl.listFooter) return;
    QString select = "select count(*) as ndata";
    // Each line row of a receipt repeats its header amounts, so max takes them once. With receipt
    // A of 100 on three lines and B of 50 on one, the inner query gives two rows, and the footer
    // shows 150 and 4 lines, not 350.
    QString perReceipt = "select no_reg_os, count(*) as nbaris";
    for (const QString &c : HeaderSums) {
        select += QStringLiteral(", sum(%1) as %1").arg(c.toLower());
        perReceipt += QStringLiteral(", max(%1) as %1").arg(c.toLower());
    }
    db::Query &x = *p.qBX;
    x.close();
    // The outer query sees one row per receipt, so its count is replaced by the sum of nbaris to
    // count lines again.
    x.setSql(select.replace("count(*) as ndata", "sum(nbaris) as ndata") + " from (" + perReceipt + " from (\n" +
             filtered(p, p.SavedWhere) + "\n) r group by no_reg_os) q");
    // The filter text brings its parameters along, so the values the page was filtered with are
    // bound again for this query.
    for (const db::Param &v : p.filterParams)
        x.setParam(v.name, v.value, v.type);
    if (!ui::Dialogs::attempt(this, [&] { x.open(); })) return;
    // Sums are computed for all header amounts, but only the columns present in this grid receive
    // a footer.
    for (const QString &c : HeaderSums)
        if (p.dbGrid->columnOf(c) >= 0) p.dbGrid->setFooterText(c, db::DisplayFormat::format(x.value(0, c), Amount));
    pLeft2->setText(db::DisplayFormat::format(x.value(0, "NDATA"), "#,#;0"));
    x.close();
}

// The last argument allows unticking to clear the approval stamps, which a customer receipt does
// not do.
void TPembelianBaseFrm::wwCheckBox1Click(bool ticked) {
    purchaseApprovalClick(*this, ticked, dbeReff, !m_decl.customer);
}

void TPembelianBaseFrm::wwCheckBox2Click(bool ticked) {
    purchaseReviewClick(*this, ticked);
}

void TPembelianBaseFrm::lcdItemEnter() {
    // A kept list opens once and keeps its keyword; the others are rebuilt on every entry.
    if (!m_decl.itemListKept) TTransaksiFrm::lcdItemEnter();
    else if (!qItem->isOpen()) app::reopenQuery(*qItem, this);
}

// Handles a typed code: findLineItem places qItem on the match, and the full code then replaces
// the typed text, so "AB1" may become "AB100". Without a match the line is left as typed.
void TPembelianBaseFrm::qBDetailKD_ITEMChange() {
    if (m_inChange) return;
    if (!findLineItem(*this)) return;
    // Writing KD_ITEM below would call this handler again; the flag stops that and is restored on
    // every way out.
    const QScopedValueRollback busy(m_inChange, true);
    qBDetail->setValue("KD_ITEM", qItem->value("KD_ITEM"));
    copyItem();
}

// Reads the row qItem stands on and sets no guard itself, so callers position qItem and set
// m_inChange first.
void TPembelianBaseFrm::copyItem() {
    for (const auto &[line, item] : m_decl.itemCopy)
        qBDetail->setValue(line, qItem->value(item));
}

// Needs no search by code, unlike the typed case: it takes the row qItem stands on when the lookup
// closes.
void TPembelianBaseFrm::lcdItemCloseUp() {
    const QScopedValueRollback busy(m_inChange, true);
    copyItem();
}

void TPembelianBaseFrm::BitBtn2Click() {
    if (!CanAdd) {
        ui::Dialogs::info("Maaf, anda tidak berhak TAMBAH data !", this);
        return;
    }
    lineImport->BitBtn2Click();
}

void TPembelianBaseFrm::lcdBOMCloseUp() {
    qBDetail->setValue("NO_SERIAL", app::DMFrm->BOM.text("NO_REG_D"));
}

// On the entry page nothing is previewed unless openRegistryRow succeeds. A database error from
// any step ends in a dialog.
void TPembelianBaseFrm::tbPrintClick() {
    if (!CanPrint) return;
    if (!isEntryPage()) {
        printList();
        return;
    }
    try {
        if (!openRegistryRow(entryFormKey())) return;
        // The lookup is reopened for this receipt before the preview, because the title band reads
        // qbvPO while printing.
        qbvPO->close();
        qbvPO->setParam("pno_po", qBMaster->text("NO_PO"), db::ParamType::Text);
        qbvPO->open();
        slip->qrBukti->preview(this);
    } catch (const db::DbError &e) {
        ui::Dialogs::error(e.message(), this);
    }
}

void TPembelianBaseFrm::printList() {
    if (!m_decl.listReport.order.isEmpty()) {
        TTransaksiFrm::tbPrintClick();
        return;
    }
    // The list in the order asked, then the registry row of the list; nothing is printed.
    const int index = PageControl1->currentIndex();
    Page &p = page(index);
    // The suggested order, which the user may overwrite; cancelling the box leaves the list as it
    // was.
    QString order = "TGL, NO_REG_OS";
    if (!ui::Dialogs::inputBox("Order A-Z", "Order A-Z : ", order, this)) return;
    // Only the text returned by orderByOf goes into the statement, not the typed one; an empty
    // result means the order does not fit the list's query.
    const std::optional<QString> orderBy = app::orderByOf(*p.qB, order);
    if (!orderBy) {
        ui::Dialogs::info("Maaf, tidak bisa diurutkan menurut " + order + " !", this);
        return;
    }
    reopen(p, filtered(p, p.SavedWhere) + " order by " + *orderBy);
    ui::Dialogs::attempt(this, [&] { openRegistryRow(pageFormKey(index)); });
}

} // namespace kalvora::purchasing
