/*
 * Builds the form for documents that move goods between two locations, driven by one
 * PindahLokasiDecl per document kind. The declaration is turned into a document description and a
 * list of pages for the base form, after which the constructor lays out the header and attaches
 * the slip. From then on the header dataset qBMaster is the shared state: its field changes
 * refresh the destination name and the JENIS buttons, and headerSaveRules checks it and may stamp
 * it. The import button saves the header before it hands over to lineImport.
 */
#include "stock/PindahLokasiBase.h"

#include "app/DMFrm.h"
#include "app/templates/TransaksiLines.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Lookup.h"
#include "stock/StockLines.h"
#include "stock/StockPages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace kalvora::stock {

using app::TransaksiPage;

namespace {

// The three sections are for positive, negative and zero values: -1500 shows in brackets and 0 as
// a dash.
const char *const Money = "#,#;(#,#);-";
const char *const Kg = "0.0,0;(0.0,0);-";

// Merges what the document kind declares into what the whole family shares, namely the tables,
// line fields and sums. KD_FORM carries kdForm, which tells apart the kinds stored in the same
// pindah_lokasi table. The last part of a five-part column entry is its group heading, so
// quantityGroup must be the same text on QTY_A, QTY_T and QTY_D for them to stand under one
// heading.
app::TransaksiDecl transaksi(const PindahLokasiDecl &d) {
    app::TransaksiDecl t{
        .entryCaption = d.entryCaption,
        .headerTable = "pindah_lokasi",
        .keyField = "NO_REG_OS",
        .keySequence = d.keySequence,
        .keyKind = {},
        .lineTable = "pindah_lokasi_d",
        .lineKeyField = "NO_REG_D",
        .lineSequence = "no_reg_d",
        .docCode = {},
        .kind = std::pair<QString, QString>{"KD_FORM", d.kdForm},
        .lineFields = stockLineFields({numberField("QTY_A_INFO"), numberField("QTY_T_INFO"),
                                       numberField("QTY_D_INFO"), numberField("QTY_A_ORDER"),
                                       numberField("QTY_T_ORDER"), numberField("QTY_D_ORDER"),
                                       textField("KD_LOKASI2", 12), textField("KETERANGAN2", 255)}),
        .lineSelected = QStringList{"KD_ITEM\t11\tKODE\tF", "KETERANGAN\t40\tKETERANGAN\tT"} +
                        levelGridColumns("SATUAN").mid(0, 6) +
                        QStringList{"QTY_A_ORDER\t5\tA\tT\tORDER", "QTY_T_ORDER\t5\tT\tT\tORDER",
                                    "QTY_D_ORDER\t5\tD\tT\tORDER", "QTY_A_INFO\t5\tA\tT\tSTOK",
                                    "QTY_T_INFO\t5\tT\tT\tSTOK", "QTY_D_INFO\t5\tD\tT\tSTOK",
                                    "QTY_A\t5\tA\tT\t" + d.quantityGroup, "QTY_T\t5\tT\tT\t" + d.quantityGroup,
                                    "QTY_D\t5\tD\tF\t" + d.quantityGroup, "HRG_A\t8\tA\tT\tH A R G A",
                                    "HRG_T\t8\tT\tT\tH A R G A", "HRG_D\t8\tD\tT\tH A R G A",
                                    "SUB_TOTAL\t12\tTOTAL~NET\tT", "KG_TOT\t7\tBERAT~KG\tT"},
        .lineCopies = {{"TGL", "TGL"}, {"KD_DEPO", "KD_DEPO"}, {"KD_LOKASI", "KD_LOKASI"}, {"KD_LOKASI2", "KD_LOKASI2"}},
        .lineFlags = {{"MODE_CALC", d.modeCalc}},
        .lineControlType = {"NO_SERIAL;CustomEdit;lcdNoSeri;F"},
        .lineSumsSql = "select count(*) as ndata, sum(qty_a) as qty_a, sum(qty_t) as qty_t, sum(qty_d) as qty_d,"
                       " sum(kg_tot) as kg_tot, sum(sub_total) as sub_total\nfrom pindah_lokasi_d\n"
                       "where no_reg_os=:pno_reg_os",
        .lineFooter = {{"QTY_A", Money}, {"QTY_T", Money}, {"QTY_D", Money}, {"SUB_TOTAL", Money}, {"KG_TOT", Kg}},
        .itemSql = d.itemSql,
        .itemKeywordColumns = {"kd_item", "nama_item", "nama_prinsipal", "brand", "kelompok"},
        .itemColumns = {"KD_ITEM\t12\tKODE\tF", "NAMA_ITEM\t40\tNAMA_ITEM\tF", "SAT_A\t8\tSAT_A\tF",
                        "SAT_T\t8\tSAT_T\tF", "SAT_D\t8\tSAT_D\tF", "RA\t6\tRA\tF", "RT\t6\tRT\tF", "RD\t6\tRD\tF"},
        .unpostReason = d.unpostReason,
    };
    // Without a procedure the description has no import part, and buildHeader then creates the
    // reference editor itself.
    if (!d.importProcedure.isEmpty())
        t.lineImport = app::TransaksiImportDecl{
            .procedure = d.importProcedure, .sourceField = "NO_REFF", .sourceCaption = d.reffCaption};
    return t;
}

// The list page has to stay first, because the constructor takes the slip's form key from page 0.
// The two location recaps come last and are optional.
std::vector<TransaksiPage> pages(const PindahLokasiDecl &d) {
    const QStringList flags = {"ISPOST;CheckBox;1;0", "ISBATAL;CheckBox;1;0"};
    std::vector<TransaksiPage> p;
    p.push_back(
        {.list = {.caption = d.listCaption,
                  .sql = "select * from " + d.listView + (d.listWhere.isEmpty() ? QString() : "\n" + d.listWhere),
                  .fields = {},
                  .selected = {"NO_REG_OS\t12\tNO_REGISTER\tF", "TGL\t11\tTGL\tF", "JENIS\t20\tJENIS\tF",
                               "NO_REFF\t12\tNO_REFF\tF", "NO_PO\t10\tNo. PO\tF\tDOKUMEN TAMBAHAN",
                               "NO_BL\t10\tNo. BL\tF\tDOKUMEN TAMBAHAN",
                               "NO_CONTAINER\t10\tNo. Container\tF\tDOKUMEN TAMBAHAN",
                               "NO_SEAL\t10\tNo. Seal\tF\tDOKUMEN TAMBAHAN",
                               "NAMA_KAPAL\t12\tNama Kapal\tF\tDOKUMEN TAMBAHAN", "NAMA_DEPO\t14\tDEPO\tF",
                               "NAMA_LOKASI\t16\tAsal\tF\tLOKASI", "NAMA_LOKASI2\t16\tTujuan\tF\tLOKASI",
                               "KD_DIV\t4\tDIV\tF", "ISPOST\t3\tPost\tF\tSTATUS", "ISBATAL\t4\tBatal\tF\tSTATUS",
                               "SUB_TOTAL\t12\tSUB_TOTAL\tF", "TGL_INSERT\t18\tInput\tT\tEDITING",
                               "OPR_INSERT\t6\tOperator\tT\tEDITING", "TGL_UPDATE\t18\tUpdate\tT\tEDITING",
                               "OPR_UPDATE\t6\tOperator\tT\tEDITING"},
                  .controlType = flags},
         .recap = {.formats = true,
                   .footer = app::sumFooter({"SUB_TOTAL"}),
                   .report = {.order = "TGL, NO_REG_OS",
                              .askOrder = true,
                              .orientation = QPageLayout::Portrait,
                              .columns = {{.title = "TANGGAL", .field = "TGL", .width = 70, .format = "DD/MM/YYYY"},
                                          {.title = "NO BUKTI", .field = "NO_REG_OS", .width = 80},
                                          {.title = "LOKASI ASAL", .field = "KD_LOKASI", .width = 80},
                                          {.title = "LOKASI TUJUAN", .field = "NAMA_LOKASI2", .width = 180},
                                          {.title = "DEPO", .field = "NAMA_DEPO", .width = 140},
                                          app::moneyColumn("NILAI", "SUB_TOTAL", 90)}}}});
    p.push_back(lineListPage(d.detailCaption, "select * from " + d.detailView,
                             {"NO_REG_OS\t13\tNO_REGISTER\tF", "TGL\t10\tTGL\tF", "ISPOST\t6\tISPOST\tF",
                              "ISBATAL\t7\tISBATAL\tF", "NAMA_DEPO\t14\tDEPO\tF",
                              "NAMA_LOKASI\t16\tAsal\tF\tLOKASI", "NAMA_LOKASI2\t16\tTujuan\tF\tLOKASI",
                              "KD_ITEM\t8\tKODE\tF", "KETERANGAN\t30\tKETERANGAN\tF"},
                             d.quantityGroup,
                             {{.title = "LOKASI ASAL", .field = "NAMA_LOKASI", .width = 120},
                              {.title = "LOKASI TUJUAN", .field = "NAMA_LOKASI2", .width = 120}}));
    // Item recap is index 2 of the result. With both captions set, the source recap is 3 and the
    // destination recap 4; with an empty source caption the destination recap moves up to 3, so an
    // index above 2 does not identify a page by itself.
    p.push_back(recapPage(d.itemRecapCaption, d.itemView, d.quantityGroup, {}, {}));
    if (!d.sourceRecapCaption.isEmpty())
        p.push_back(recapPage(d.sourceRecapCaption, d.sourceView, d.quantityGroup, "NAMA_LOKASI", "ASAL LOKASI",
                              "ITEM BARANG"));
    if (!d.destinationRecapCaption.isEmpty())
        p.push_back(recapPage(d.destinationRecapCaption, d.destinationView, d.quantityGroup, "NAMA_LOKASI", "LOKASI"));
    return p;
}

// Does not return: after the message it throws db::Abort, so the rules that follow a refusal in
// headerSaveRules are not run and callers need no return of their own.
void refuse(const QString &message, QWidget *parent) {
    ui::Dialogs::info(message, parent);
    throw db::Abort{};
}

} // namespace

app::TransaksiDecl pindahLokasiDocument(const PindahLokasiDecl &d) {
    return transaksi(d);
}

std::vector<TransaksiPage> pindahLokasiPages(const PindahLokasiDecl &d) {
    return pages(d);
}

// decl is passed on as a copy and not moved, since transaksi(decl) and pages(decl) read it in the
// same argument list and the order of evaluation is not fixed.
TPindahLokasiBaseFrm::TPindahLokasiBaseFrm(PindahLokasiDecl decl, QWidget *owner)
    : TPindahLokasiBaseFrm(decl, transaksi(decl), pages(decl), owner) {}

// The base class is initialised before m_decl, so componentName is read while decl is still
// intact. The body must use m_decl, as decl has been moved from by then.
TPindahLokasiBaseFrm::TPindahLokasiBaseFrm(PindahLokasiDecl decl, app::TransaksiDecl document,
                                           std::vector<TransaksiPage> pages, QWidget *owner)
    : TStockFrm(decl.componentName, std::move(document), std::move(pages), owner), m_decl(std::move(decl)) {
    buildHeader();
    // The printout heads with the list page's registry row.
    setupStock(new TStockSlip(qBMaster, qBDetail, m_decl.slip, this), pageFormKey(0));

    // Reacts to the field and not to a control, so a change is handled alike whichever code or
    // editor made it. Names are compared without regard to case.
    qBMaster->fieldChanged.add([this](db::Dataset &, const QString &f) {
        if (f.compare("KD_LOKASI2", Qt::CaseInsensitive) == 0) qBMasterKD_LOKASI2Change();
        else if (f.compare("JENIS", Qt::CaseInsensitive) == 0) showJenis();
    });
}

// Creates the header controls and places them on the grid. Columns 0 to 2 hold captions, editors
// and names; columns 3 and 4 hold the shipping documents and the JENIS choice.
void TPindahLokasiBaseFrm::buildHeader() {
    QGridLayout *grid = beginHeader();
    auto label = [this](const QString &text) { return new QLabel(text, pHeader); };
    auto edit = [this](const char *name, const char *field) { return headerEdit(name, field); };
    auto dbLabel = [this](const char *name, const char *field) { return headerLabel(name, field); };
    auto combo = [this](const char *name, const char *field) {
        return headerCombo(name, &app::DMFrm->qLokasi, "KD_LOKASI", "NAMA_LOKASI", field);
    };

    // A document with an import shows the import's own source editor and button, moved into the
    // header panel. Otherwise a plain editor is bound to NO_REFF and BitBtn2 stays null, which is
    // why it is tested before being placed below.
    if (lineImport) {
        dbeReff = lineImport->dbeSource;
        BitBtn2 = lineImport->BitBtn2;
        BitBtn2->setParent(pHeader);
    } else {
        dbeReff = new ui::DBEdit;
        dbeReff->setDataSource(qBMaster, "NO_REFF");
    }
    dbeReff->setParent(pHeader);
    dbeReff->setObjectName("dbeReff");
    lcLokasi = combo("lcLokasi", "KD_LOKASI");
    lcLokasi2 = combo("lcLokasi2", "KD_LOKASI2");
    // A fixed source stays off whatever the header allows.
    if (m_decl.fixedSource) lcLokasi->setEnabled(false);
    if (!m_decl.destinationSql.isEmpty()) {
        // The names still come from the data module's list, whose row the stock tab follows.
        auto *destinations = new db::Query(&app::DMFrm->OS, this);
        destinations->setObjectName("qLokasi2");
        destinations->setSql(m_decl.destinationSql);
        lcLokasi2->setLookupSource(destinations, "KD_LOKASI", "KD_LOKASI", {"KD_LOKASI", "NAMA_LOKASI"});
    }

    // r advances only with the last widget of a row, or by the separate increment after the
    // optional button. The note lands on row 5 and the posting row on row 6; a row inserted here
    // shifts those, but not the right-hand groups, whose rows are fixed numbers.
    int r = 0;
    grid->addWidget(label(m_decl.keyCaption), r, 0);
    grid->addWidget(DBText15, r++, 1);
    grid->addWidget(label("Tanggal"), r, 0);
    grid->addWidget(VTgl, r++, 1);
    grid->addWidget(label(m_decl.reffCaption), r, 0);
    grid->addWidget(dbeReff, r, 1);
    if (BitBtn2) grid->addWidget(BitBtn2, r, 2, Qt::AlignLeft);
    ++r;
    grid->addWidget(label("Lokasi Asal"), r, 0);
    grid->addWidget(lcLokasi, r, 1);
    grid->addWidget(dbLabel("DBText1", "NAMA_LOKASI"), r++, 2);
    grid->addWidget(label("Lokasi Tujuan"), r, 0);
    grid->addWidget(lcLokasi2, r, 1);
    grid->addWidget(dbLabel("DBText2", "NAMA_LOKASI2"), r++, 2);
    grid->addWidget(label("Keterangan"), r, 0);
    grid->addWidget(DBMemo1, r++, 1, 1, 2);

    auto *documents = new QGroupBox("Dokumen Tambahan Pengiriman", pHeader);
    // The group is hidden and not left out, so the four editor pointers are valid even for a
    // document without shipping details.
    documents->setVisible(m_decl.shippingDocuments);
    auto *dg = new QGridLayout(documents);
    dbeNoPO = edit("dbeNoPO", "NO_PO");
    dbeNamaKapal = edit("dbeNamaKapal", "NAMA_KAPAL");
    dbeNoContainer = edit("dbeNoContainer", "NO_CONTAINER");
    dbeNoBL = edit("dbeNoBL", "NO_BL");
    const std::pair<const char *, ui::DBEdit *> docs[] = {
        {"No. PO", dbeNoPO}, {"Nama Kapal", dbeNamaKapal}, {"No. Container", dbeNoContainer}, {"No. BL", dbeNoBL}};
    // Two caption and editor pairs per row: i = 3 (No. BL) gives row 1, caption in column 2 and
    // editor in column 3.
    for (int i = 0; i < 4; ++i) {
        docs[i].second->setParent(documents);
        dg->addWidget(new QLabel(docs[i].first, documents), i / 2, i % 2 * 2);
        dg->addWidget(docs[i].second, i / 2, i % 2 * 2 + 1);
    }
    grid->addWidget(documents, 0, 3, 4, 2);

    // Without jenisItems the group is not built and jenisButtons stays null, the case showJenis
    // tests for first.
    if (!m_decl.jenisItems.isEmpty()) {
        rgJenis = new QGroupBox("Jenis Bukti", pHeader);
        rgJenis->setObjectName("rgJenis");
        auto *jl = new QVBoxLayout(rgJenis);
        jenisButtons = new QButtonGroup(rgJenis);
        for (const QString &item : m_decl.jenisItems) {
            auto *b = new QRadioButton(item, rgJenis);
            jenisButtons->addButton(b);
            jl->addWidget(b);
        }
        lJenis = dbLabel("DBText3", "JENIS");
        lJenis->setParent(rgJenis);
        jl->addWidget(lJenis);
        // buttonClicked comes from a click and not from setChecked, so showJenis can set the
        // buttons without writing back to the dataset.
        connect(jenisButtons, &QButtonGroup::buttonClicked, this, [this](QAbstractButton *b) {
            // The box's edit runs the rights and the posted lock; a refusal shows the stored choice.
            if (!qBMaster->setValue("JENIS", b->text())) showJenis();
        });
        // Reloading, a changed row and a move to another row can each alter the stored JENIS
        // without a click, so all three signals bring the buttons back in line.
        connect(qBMaster, &db::Query::reset, this, &TPindahLokasiBaseFrm::showJenis);
        connect(qBMaster, &db::Query::rowChanged, this, &TPindahLokasiBaseFrm::showJenis);
        connect(qBMaster, &db::Query::currentRowChanged, this, &TPindahLokasiBaseFrm::showJenis);
        grid->addWidget(rgJenis, 4, 3, 3, 2);
    }

    grid->addLayout(postingRow(), r++, 0, 1, 3);
    // A posting row wider than the captions and controls (a review box beside the approval) widens
    // the names' column, never the captions'.
    grid->setColumnStretch(2, 1);
    addNoteAndTotal(5, 3);
}

// Checks the button whose caption equals the stored JENIS. A stored text that matches no caption
// leaves all buttons off, while the label beneath them is bound to the field itself.
void TPindahLokasiBaseFrm::showJenis() {
    if (!jenisButtons) return;
    // A closed dataset or one without a current row counts as an empty choice, so no button keeps
    // the mark of an earlier document.
    const QString jenis = qBMaster->isOpen() && qBMaster->currentRow() >= 0 ? qBMaster->text("JENIS") : QString();
    const bool exclusive = jenisButtons->exclusive();
    // An exclusive group does not let its checked button be switched off, so the old choice would
    // remain when the new text matches none. Exclusivity is lifted for the loop and put back
    // afterwards.
    jenisButtons->setExclusive(false);
    for (QAbstractButton *b : jenisButtons->buttons())
        b->setChecked(b->text() == jenis);
    jenisButtons->setExclusive(exclusive);
}

// Fills in the default depot's name and the declared locations. An empty default is skipped, so it
// does not overwrite the field with an empty code.
void TPindahLokasiBaseFrm::newHeaderDefaults() {
    qBMaster->setValue("NAMA_DEPO", app::DMFrm->qDepoDefault.value("NAMA_DEPO"));
    if (!m_decl.defaultSource.isEmpty()) qBMaster->setValue("KD_LOKASI", m_decl.defaultSource);
    if (!m_decl.defaultDestination.isEmpty()) qBMaster->setValue("KD_LOKASI2", m_decl.defaultDestination);
}

// Looks the code up in the data module's qLokasi even when destinationSql gives the selector a
// list of its own, so a code offered there must exist in qLokasi too for its name to be found.
void TPindahLokasiBaseFrm::qBMasterKD_LOKASI2Change() {
    app::pickNamed(*qBMaster, "KD_LOKASI2", "NAMA_LOKASI2", app::DMFrm->qLokasi, "KD_LOKASI", "NAMA_LOKASI", this);
}

void TPindahLokasiBaseFrm::headerSaveRules() {
    // Two empty codes are equal as well and get this same message. Source 5 with an empty
    // destination passes, so an unposted document may be saved before its destination is known.
    if (qBMaster->text("KD_LOKASI") == qBMaster->text("KD_LOKASI2")) refuse("LOKASI tidak boleh sama !", this);
    // True only for the step from unposted to posted. Saving a document whose OldIspost is already
    // 1 gives false, so its approval stamp is not renewed.
    const bool posts = posting->OldIspost == "0" && qBMaster->text("ISPOST") == "1";
    if (posts && qBMaster->text("KD_LOKASI2").isEmpty()) refuse("Maaf, LOKASI TUJUAN belum diisi !", this);
    // Stamped only when the posting can go through: a document without lines is refused next.
    if (!m_decl.approvalStamps || !posts || !qBDetail->isOpen() || qBDetail->rowCount() == 0) return;
    // Reopening runs the query again; a query left open would give the time and user of its
    // earlier run.
    db::Query &clock = app::DMFrm->qDateTime;
    clock.close();
    clock.open();
    qBMaster->setValue("TGL_APPROVE", clock.value("VDATETIME"), true);
    qBMaster->setValue("OPR_APPROVE", clock.value("VUSER"), true);
}

void TPindahLokasiBaseFrm::qBDetailKD_ITEMChange() {
    itemPick(*this, false, m_decl.itemPrices);
}

// Checks the right to add, saves the header, then validates the reference, in that order. A
// refused reference therefore leaves the header already saved. Needs lineImport to be set, as the
// last step calls it.
void TPindahLokasiBaseFrm::BitBtn2Click() {
    if (!CanAdd) {
        ui::Dialogs::info("Maaf, anda tidak berhak TAMBAH data !", this);
        return;
    }
    if (!saveHeader()) return;
    const QString reff = qBMaster->isOpen() ? qBMaster->text("NO_REFF").trimmed() : QString();
    if (reff.isEmpty()) {
        ui::Dialogs::info("Maaf, No. Reff belum diisi !", this);
        return;
    }
    // Accepts 1 to 30 digits after trimming: " 1234 " passes as 1234, while "12A" or "-5" is
    // refused before the import starts.
    static const QRegularExpression whole("^[0-9]{1,30}$");
    if (!whole.match(reff).hasMatch()) {
        ui::Dialogs::info("Maaf, No. Reff '" + reff + "' bukan nomor bukti !", this);
        return;
    }
    lineImport->BitBtn2Click();
}

} // namespace kalvora::stock
