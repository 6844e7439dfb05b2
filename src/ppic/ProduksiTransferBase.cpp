/*
 * Runs the entry, import, posting and printing of transfers tied to a BOM style line, with a
 * ProduksiTransferDecl switching the parts on or off. Two free functions turn that declaration
 * into the template's document and pages before the base form is built; the constructor then adds
 * the queries, the slip and the optional grids and tabs. NO_REFF in the header drives the rest: a
 * change to it makes reopenBom read the style line again, and a pick in the lookup goes on to
 * BitBtn2Click, which checks the BOM, stores the header and imports the lines. Without a style
 * line binding the lookup and its grids stay null, so shared code tests for them.
 */
#include "ppic/ProduksiTransferBase.h"

#include "app/DMFrm.h"
#include "app/FormDeclarations.h"
#include "app/templates/DocumentRecapPrint.h"
#include "app/templates/JournalTab.h"
#include "app/templates/TransaksiLines.h"
#include "platform/db/Decimal.h"
#include "platform/report/Report.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridHeader.h"
#include "platform/ui/Lookup.h"
#include "ppic/BomGrids.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QRegularExpression>
#include <QToolButton>

namespace kalvora::ppic {

namespace {

// Must name the same columns as the text part of bomGridColumns: buildBom adds up their widths to
// place the result grid.
const QStringList TextColumns = {"STYLE", "ITEM", "COLOR", "SATUAN", "KELOMPOK"};

// Starts from the location transfer's own document and overlays this family's line columns,
// message and material lookup. The form's adjust hook comes last.
app::TransaksiDecl document(const ProduksiTransferDecl &d) {
    app::TransaksiDecl t = stock::pindahLokasiDocument(d.transfer);
    t.lineSelected = !d.lineSelected.isEmpty() ? d.lineSelected : QStringList{"KD_ITEM\t11\tKODE\tF",
                      "KETERANGAN\t59\tNAMA BARANG/ BAHAN\tT",
                      "NO_SERIAL\t10\tSIZE\tF",
                      "SAT_D\t7\tSATUAN\tT",
                      "QTY_D_ORDER\t6\tORDER\tT",
                      "QTY_D_INFO\t8\tSTOK\tT",
                      "QTY_D\t8\tDIPINDAH/~PAKAI\tF",
                      "KG_TOT\t12\tBERAT~KG\tT",
                      "KETERANGAN2\t77\tKETERANGAN\tT"};
    t.emptyLinesMessage = d.emptyLinesMessage;
    if (d.bom) {
        // The style line's materials only; the header holds the style line's number as text.
        t.itemSql = "select * from vbom_bahan";
        // The number is cast to text rather than the reference to a number, so a reference such as
        // "A12" matches no material instead of failing the query on a conversion.
        t.itemScope = "cast(no_reg_d2 as text) = :pno_reg_d2";
        t.itemScopeParams = {{"pno_reg_d2", "NO_REFF"}};
        t.itemKeywordColumns = {"kd_item", "nama_item", "nama_prinsipal", "xsize"};
        t.itemColumns = {"NAMA_ITEM\t40\tNAMA_ITEM\tF", "KD_ITEM\t8\tKODE\tF",        "SAT_D\t12\tSATUAN\tF",
                         "XSIZE\t12\tSIZE\tF",          "TOT_QTY\t10\tKEBUTUHAN\tF", "WASTE_PSN\t10\tWASTE_PSN\tF",
                         "ID_PRINSIPAL\t6\tID_PRINSIPAL\tF", "NO_REG_D2\t10\tNO_BOM\tF"};
    }
    // A posted document imports nothing and says nothing.
    if (t.lineImport) t.lineImport->refusal = {};
    // Last, so that a form can override anything set above, including the item lookup and the
    // import's refusal text.
    if (d.adjust) d.adjust(t);
    return t;
}

// Page 0 is the list page and gets this family's columns or the form's own. The form's adjustPages
// hook sees the finished result and can still change it.
std::vector<app::TransaksiPage> pages(const ProduksiTransferDecl &d) {
    std::vector<app::TransaksiPage> p = stock::pindahLokasiPages(d.transfer);
    p[0].list.selected = !d.listSelected.isEmpty()
                             ? d.listSelected
                             : QStringList{"NO_REG_OS\t12\tNO_BUKTI\tF",
                                           "TGL\t11\tTGL\tF",
                                           "ISPOST\t5\tPosted\tF",
                                           "NO_REFF\t7\tNO_BOM\tF",
                                           "NAMA_LOKASI\t4\tAsal\tF\tLOKASI",
                                           "NAMA_LOKASI2\t9\tTujuan\tF\tLOKASI",
                                           "SESI_PRODUKSI\t66\tSESI_PRODUKSI\tF",
                                           "TOT_QTY\t5\tHASIL\tF",
                                           "KD_ITEM\t9\tKode\tF\tBAHAN BAKU",
                                           "KETERANGAN\t27\tNama Barang/ Bahan\tF\tBAHAN BAKU",
                                           "SAT_D\t10\tSatuan\tF\tBAHAN BAKU",
                                           "QTY_D\t6\tJumlah\tF\tBAHAN BAKU",
                                           "KETERANGAN2\t60\tKETERANGAN\tF",
                                           "OPR_INSERT\t18\tOPR\tF\tLOG INPUT",
                                           "TGL_INSERT\t18\tTGL\tF\tLOG INPUT",
                                           "OPR_APPROVE\t18\tOPR\tF\tLOG APPROVE",
                                           "TGL_APPROVE\t18\tTGL\tF\tLOG APPROVE"};
    // Starts at 1 because the list page stays whatever linePages says; only the line list and the
    // recaps behind it are hidden.
    for (size_t i = 1; i < p.size(); ++i) p[i].hidden = !d.linePages;
    if (d.adjustPages) d.adjustPages(p);
    return p;
}

} // namespace

// Accepts 1 to 18 digits after trimming and nothing else: " 0123 " gives 123, while an empty text,
// "12.5", "-3", "A12" or 19 digits give an invalid QVariant. Callers rely on that invalid value to
// mean "no style line", so it must stay distinct from zero.
QVariant bomNumber(const QString &text) {
    static const QRegularExpression whole("^[0-9]{1,18}$");
    const QString t = text.trimmed();
    if (!whole.match(t).hasMatch()) return {};
    return QVariant::fromValue(db::Decimal::parse(t).value_or(db::Decimal(0)));
}

// Fixes the views, the recap captions and the import procedure that the members share; what varies
// is the component name, the form key, the captions, the list view and the two default locations.
stock::PindahLokasiDecl produksiTransfer(const QString &componentName, const QString &kdForm,
                                         const QString &entryCaption, const QString &listCaption,
                                         const QString &listView, const QString &source,
                                         const QString &destination) {
    return {.componentName = componentName,
            .kdForm = kdForm,
            .entryCaption = entryCaption,
            .listCaption = listCaption,
            .detailCaption = "Daftar Pindah Lokasi &Detail",
            .sourceRecapCaption = "Rekap Per Lokasi Asal",
            .destinationRecapCaption = "Rekap Per &Lokasi Tujuan",
            .listView = listView,
            .detailView = "vpindah_lokasi_d",
            .itemView = "vpindah_lokasi_per_item",
            .sourceView = "vpindah_lokasi_per_lokasi",
            .destinationView = "vpindah_lokasi_per_lokasi2",
            .defaultSource = source,
            .defaultDestination = destination,
            .modeCalc = "1",
            .unpostReason = true,
            .importProcedure = "proc_ambil_bom",
            .reffCaption = "No. BOM",
            .shippingDocuments = false};
}

// The base form is initialised first and reads decl three times, so decl may be moved only
// afterwards, into m_decl. Code in the body must therefore use m_decl, as decl has been emptied by
// then.
TProduksiTransferBaseFrm::TProduksiTransferBaseFrm(ProduksiTransferDecl decl, QWidget *owner)
    : TPindahLokasiBaseFrm(decl.transfer, document(decl), pages(decl), owner), qBomD(new db::Query(&app::DMFrm->OS, this)),
      qBom(new db::Query(&app::DMFrm->OS, this)), bomLookup(new db::Query(&app::DMFrm->OS, this)),
      m_decl(std::move(decl)) {
    qBomD->setObjectName("qBomD");
    // Both queries are keyed by the same style line number, set in reopenBom: qBomD feeds the
    // grids on the entry page, qBom the facts on the slip.
    qBomD->setSql("select * from bom_d where no_reg_d=:no_reg_d order by no_reg_os");
    qBom->setObjectName("qBom");
    qBom->setSql("select * from vbom_d where no_bom=:no_bom");
    produksiSlip = new TProduksiSlip(qBMaster, qBDetail, qBom, m_decl.slip, this);

    // The stages are the member's own: the locations stay off whatever the header allows.
    lcLokasi->setEnabled(false);
    if (!m_decl.destinationChoice) lcLokasi2->setEnabled(false);
    if (m_decl.bom) buildBom();
    // A typed code is still looked up among the style line's materials.
    if (m_decl.bom && !m_decl.materialLookup) dbGridD->setControlType(TTransaksiFrm::decl().lineControlType);
    if (!m_decl.stockTab) PageControl2->setTabVisible(PageControl2->indexOf(stock->page()), false);
    // The tab is added only on request, so journal stays null for the other members.
    if (m_decl.journalTab) journal = addLineTab(new app::JournalTab(*this, *qBMaster, "NO_REG_OS", "#,#;(#,#);-"));
    // An empty title leaves recapPrint null, and both declarations and tbPrintClick take that as
    // "no recap". The two callbacks are evaluated when the recap needs them, so they follow the
    // list page's current filter rather than the one at construction.
    if (!m_decl.recapTitle.isEmpty())
        recapPrint = std::make_unique<app::DocumentRecapPrint>(
            *this, app::DocumentRecapDecl{.title = m_decl.recapTitle,
                                          .headerTable = "pindah_lokasi",
                                          .lineTable = "pindah_lokasi_d",
                                          .filteredList = [this] { return filtered(page(0), page(0).SavedWhere); },
                                          .openRegistryRow = [this] { return openPrintRow(pageFormKey(0)); },
                                          .locations = true,
                                          // The prompt's order is checked, not applied.
                                          .typedOrder = false});

}

// Defined here and not in the header, where DocumentRecapPrint is only forward declared: the
// unique_ptr needs the complete type to delete it.
TProduksiTransferBaseFrm::~TProduksiTransferBaseFrm() = default;

app::FormDeclarations TProduksiTransferBaseFrm::declarations() const {
    app::FormDeclarations d = TPindahLokasiBaseFrm::declarations();
    if (recapPrint) recapPrint->declare(d);
    return d;
}

// The first sizeSlots names in slot order. Both grids, the widths that follow each other and the
// column titles are built from this list, so they agree on which sizes exist.
QStringList TProduksiTransferBaseFrm::sizeFields() const {
    return SizeFields.mid(0, m_decl.sizeSlots);
}

// Replaces the reference's edit with the style line lookup and puts the ordered sizes above the
// typed results. It runs once, from the constructor, and only for a member bound to a style line.
// The header's layout must be a grid layout, since it is cast without a check.
void TProduksiTransferBaseFrm::buildBom() {
    auto *grid = static_cast<QGridLayout *>(pHeader->layout());
    // "No. BOM" is the style-line lookup in place of the reference's edit, writing NO_REFF: a pick
    // writes the number as text, and a reference that is no BOM number shows as it is.
    // It offers the style lines of approved BOMs only: the import refuses any other.
    bomLookup->setObjectName("qBomLook");
    // The style line number is offered under the name no_reg_d, which is the key the lookup below
    // lists and stores. Rows without a number are left out, as they could not be written to
    // NO_REFF.
    bomLookup->setSql("select v.no_bom as no_reg_d, v.* from vbom_d v\n"
                      "where v.ispost='1' and v.no_bom is not null\n"
                      "order by v.no_reg_os, v.no_bom");
    // Shown as the data module's list of style lines shows them.
    const db::Query &all = app::DMFrm->BOM;
    for (int i = 0; i < all.fieldCount(); ++i) bomLookup->addField(all.field(i));
    lcdBOM = new ui::DBLookupCombo(pHeader);
    lcdBOM->setObjectName("lcdBOM");
    lcdBOM->setLookupSource(bomLookup, "NO_REG_D", "NO_REG_D",
                            QStringList{"NO_REG_D", "STYLE", "ITEM", "COLOR", "SATUAN"} + SizeFields.mid(0, 10) +
                                QStringList{"TOT_QTY"});
    lcdBOM->setDataSource(qBMaster, "NO_REFF");
    // replaceWidget hands back the old layout item, which the caller has to delete. The edit
    // itself survives, so it is hidden rather than left floating over the header.
    delete grid->replaceWidget(dbeReff, lcdBOM);
    dbeReff->hide();
    lcdBOM->installEventFilter(this);
    connect(lcdBOM, &ui::DBLookupCombo::changed, this, &TProduksiTransferBaseFrm::lcdBOMCloseUp);
    // Reacting to the field rather than to the lookup keeps the style line shown in step with
    // NO_REFF when code sets it too.
    qBMaster->fieldChanged.add([this](db::Dataset &, const QString &f) {
        if (f.compare("NO_REFF", Qt::CaseInsensitive) == 0) reopenBom();
    });

    auto *panel = new QFrame(pHeader);
    panel->setObjectName("pBom");
    auto *pl = new QGridLayout(panel);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->setSpacing(0);
    wwDBGrid1 = new ui::DBGrid(panel);
    wwDBGrid1->setObjectName("wwDBGrid1");
    wwDBGrid1->setReadOnly(true);
    wwDBGrid1->setTitleButtons(false);
    // The lower grid gets the same size fields, in the same order and width, as the upper one, so
    // each result stands under its ordered quantity.
    QStringList below;
    for (const QString &f : sizeFields())
        below << f + "\t" + QString::number(m_decl.sizeWidth) + "\t" + f + "\tF";
    below << "TOT_QTY\t" + QString::number(totalWidth()) + "\tTOTAL\tT";
    wwDBGrid1->setSelected(bomGridColumns());
    wwDBGrid1->setDataSource(qBomD);
    wwDBGrid1->setFixedHeight(wwDBGrid1->heightForRows(1));

    wwDBGrid2 = new ui::DBGrid(panel);
    wwDBGrid2->setObjectName("wwDBGrid2");
    wwDBGrid2->setSelected(below);
    // The results are fields of the header row itself, so typing here edits the master and is
    // stored by the header's save. The titles are hidden because those of the grid above serve
    // both.
    wwDBGrid2->setDataSource(qBMaster);
    wwDBGrid2->titleHeader()->hide();
    wwDBGrid2->setFixedHeight(wwDBGrid2->heightForRows(1));
    pl->addWidget(wwDBGrid1, 0, 0, 1, 2);
    pl->addWidget(wwDBGrid2, 1, 1);
    // The upper grid starts with text columns that the lower one lacks. The label fills their
    // combined width, which pushes the first result column under the first size column.
    if (m_decl.textColumns) {
        int textWidth = 0;
        for (const QString &f : TextColumns) textWidth += wwDBGrid1->columnWidth(wwDBGrid1->columnOf(f));
        lHasil = new QLabel("Hasil -->", panel);
        lHasil->setObjectName("lHasil");
        lHasil->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lHasil->setMinimumWidth(textWidth);
        pl->addWidget(lHasil, 1, 0);
    }
    pl->setColumnStretch(1, 1);
    // Added before the panel below, so the box takes the header row above it. It shows the same
    // qBomD row as the ordered sizes and needs no reading of its own.
    if (!m_decl.finishedGoods.isEmpty()) {
        auto *box = new QGroupBox(m_decl.finishedGoodsCaption, pHeader);
        box->setObjectName("gbFinishedGoods");
        auto *bl = new QVBoxLayout(box);
        wwDBGrid3 = new ui::DBGrid(box);
        wwDBGrid3->setObjectName("wwDBGrid3");
        wwDBGrid3->setReadOnly(true);
        wwDBGrid3->setSelected(m_decl.finishedGoods);
        wwDBGrid3->setDataSource(qBomD);
        wwDBGrid3->setFixedHeight(wwDBGrid3->heightForRows(1));
        bl->addWidget(wwDBGrid3);
        grid->addWidget(box, grid->rowCount(), 0, 1, grid->columnCount());
    }
    grid->addWidget(panel, grid->rowCount(), 0, 1, grid->columnCount());
    connect(wwDBGrid1, &ui::DBGrid::columnWidthChanged, this, &TProduksiTransferBaseFrm::wwDBGrid1ColumnResized);
}

bool TProduksiTransferBaseFrm::eventFilter(QObject *watched, QEvent *e) {
    // Entering the style-line lookup reads the style lines again; coming back from its own drop-down
    // is no entry (reading them then would drop the line just chosen).
    if (watched == lcdBOM && e->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent *>(e)->reason() != Qt::PopupFocusReason)
        lcdBOMEnter();
    return TPindahLokasiBaseFrm::eventFilter(watched, e);
}

int TProduksiTransferBaseFrm::totalWidth() const {
    return m_decl.textColumns ? 6 : 9;
}

// With text columns, a size slot is titled by its own name. Without them the title comes from the
// style line's row, from the field named "L" plus the slot: slot XXS reads LXXS. Those titles
// change with the style line, which is why reopenBom applies this list again after each read.
QStringList TProduksiTransferBaseFrm::bomGridColumns() const {
    QStringList columns;
    if (m_decl.textColumns)
        columns = {"STYLE\t10\tStyle\tT\tPRODUK JADI",
                   "ITEM\t" + QString::number(m_decl.itemWidth) + "\tNama Item\tT\tPRODUK JADI",
                   "COLOR\t8\tColor\tT\tPRODUK JADI", "SATUAN\t5\tSatuan\tT\tPRODUK JADI",
                   "KELOMPOK\t10\tKELOMPOK\tT"};
    // The labels can be read only from an open query with a row; until then the size columns have
    // empty titles.
    const bool labelled = !m_decl.textColumns && qBomD->isOpen() && qBomD->rowCount() > 0;
    for (const QString &f : sizeFields()) {
        // Titled by the slot's name, or by the style line's own label of the slot.
        const QString title = m_decl.textColumns ? f : labelled ? qBomD->text("L" + f) : QString();
        columns << f + "\t" + QString::number(m_decl.sizeWidth) + "\t" + title +
                       (m_decl.textColumns ? "\tT\tSIZE" : "\tF\tSIZE TABLE");
    }
    columns << "TOT_QTY\t" + QString::number(totalWidth()) + "\tTOTAL\tT";
    return columns;
}

// Copies the new width to the column of the same name below, for the sizes and the total only. The
// width passed in is ignored in favour of the one the upper grid actually has, and a field the
// lower grid does not show is skipped.
void TProduksiTransferBaseFrm::wwDBGrid1ColumnResized(const QString &field, int) {
    // The result stays under the ordered quantity of its size; the text columns have nothing below.
    if (!m_decl.resultFollowsWidths) return;
    if (field.compare("TOT_QTY", Qt::CaseInsensitive) != 0 && !sizeFields().contains(field.toUpper())) return;
    const int c = wwDBGrid2->columnOf(field);
    if (c >= 0) wwDBGrid2->setColumnWidth(c, wwDBGrid1->columnWidth(wwDBGrid1->columnOf(field)));
}

// Brings both BOM queries and the grid titles in line with the NO_REFF of the current header row.
// It is called wherever that may have changed: on a field change, on showing the entry page, on a
// new header, after a header save and before a slip.
void TProduksiTransferBaseFrm::reopenBom() {
    if (!m_decl.bom) return;
    // With no current header row, or a reference that is no whole number, the parameter is null. A
    // comparison with null matches no row, so the grids come up empty instead of keeping the
    // previous style line.
    const QVariant number =
        qBMaster->isOpen() && qBMaster->currentRow() >= 0 ? bomNumber(qBMaster->text("NO_REFF")) : QVariant();
    qBomD->close();
    qBomD->setParam("no_reg_d", number, db::ParamType::Number);
    qBom->close();
    qBom->setParam("no_bom", number, db::ParamType::Number);
    // The second query is read only when the first one opened, so a failure is not followed by
    // another attempt on the same number.
    if (app::reopenQuery(*qBomD, this)) app::reopenQuery(*qBom, this);
    // The titles come from the row just read, so they are set after opening. The height is worked
    // out again because the title area may have changed with them.
    if (!m_decl.textColumns) {
        wwDBGrid1->setSelected(bomGridColumns());
        wwDBGrid1->setFixedHeight(wwDBGrid1->heightForRows(1));
    }
}

void TProduksiTransferBaseFrm::tsInputShow() {
    TPindahLokasiBaseFrm::tsInputShow();
    reopenBom();
    // The material lookup opens for the style line shown when it is next entered.
    qItem->close();
}

// The base fills the new header first; reading the style line earlier would still use the
// reference of the row before it.
void TProduksiTransferBaseFrm::newHeaderDefaults() {
    TPindahLokasiBaseFrm::newHeaderDefaults();
    reopenBom();
}

// Adds the required sizes and the approval stamp to the base's rules, in that order, so a save
// that is stopped has stamped nothing.
void TProduksiTransferBaseFrm::headerSaveRules() {
    TPindahLokasiBaseFrm::headerSaveRules();
    for (const QString &slot : m_decl.requiredSlots)
        if (qBMaster->isNull(slot)) {
            ui::Dialogs::info(slot + " harus diisi !", this);
            if (wwDBGrid2) {
                wwDBGrid2->setFocus();
                wwDBGrid2->setCurrentIndex(wwDBGrid2->model()->index(0, wwDBGrid2->columnOf(slot)));
            }
            // Ends the save at the first missing size, after the cursor has been placed in its
            // column; any further missing ones are named on the next try.
            throw db::Abort{};
        }
    // Only the step from "0" to "1" is stamped. Saving a document that was already posted finds
    // OldIspost at "1" and keeps its first stamp.
    if (!m_decl.approvalStamps || posting->OldIspost != "0" || qBMaster->text("ISPOST") != "1") return;
    // Stamped only when the posting can go through: a document without lines is refused next.
    if (!qBDetail->isOpen() || qBDetail->rowCount() == 0) return;
    db::Query &clock = app::DMFrm->qDateTime;
    // Closed and opened again to read the present time and user; an already open query would give
    // the values of its last reading.
    clock.close();
    clock.open();
    qBMaster->setValue("TGL_APPROVE", clock.value("VDATETIME"), true);
    qBMaster->setValue("OPR_APPROVE", clock.value("VUSER"), true);
}

// Serves both the import button and a pick in the style line lookup. The order matters: rights,
// then the BOM check, then the header's save, and only then the import, so that the lines have a
// stored header to belong to. The material lookup is closed at the end so that its next use reads
// the current style line's materials.
void TProduksiTransferBaseFrm::BitBtn2Click() {
    if (!CanAdd) {
        ui::Dialogs::info("Maaf, anda tidak berhak TAMBAH data !", this);
        return;
    }
    // A style line the import would refuse is refused before the header is stored, so that a
    // refusal leaves nothing half-saved.
    if (!bomAccepted() || !saveHeader()) return;
    reopenBom();
    lineImport->BitBtn2Click();
    if (wwDBGrid2) wwDBGrid2->setFocus();
    qItem->close();
}

// Three outcomes are told apart. A reference that is no number, or a number without a style line,
// is reported as not found; a style line whose BOM has an ispost other than "1" is reported as not
// approved; a failed query returns false without either message.
bool TProduksiTransferBaseFrm::bomAccepted() {
    const QString reff = qBMaster->isOpen() && qBMaster->currentRow() >= 0 ? qBMaster->text("NO_REFF").trimmed() : QString();
    const QVariant number = bomNumber(reff);
    db::Result bom;
    // The number is checked before the query runs, so the cast to numeric in the SQL gets digits
    // only. For an invalid number the query is skipped and the result stays empty, and the test
    // below stops before looking at it.
    if (number.isValid() &&
        !ui::Dialogs::attempt(this, [&] {
            bom = app::DMFrm->OS.exec("select b.ispost from bom_d d join bom b on b.no_reg_os = d.no_reg_os"
                                      " where d.no_reg_d = $1::numeric",
                                      {reff});
        }))
        return false;
    if (!number.isValid() || bom.rows() == 0) {
        ui::Dialogs::info("Data tidak ditemukan !", this);
        return false;
    }
    if (bom.text(0, 0) != "1") {
        ui::Dialogs::info("Maaf, BOM " + reff + " belum di-APPROVE !", this);
        return false;
    }
    return true;
}

void TProduksiTransferBaseFrm::lcdBOMEnter() {
    app::reopenQuery(*bomLookup, this);
}

void TProduksiTransferBaseFrm::lcdBOMCloseUp() {
    // The pick is written (rights and the posted lock apply); its lines come in.
    BitBtn2Click();
}

// Fills the line from the style line's material instead of the general item lookup. If the
// materials cannot be opened or the code is not picked among them, the other fields of the line
// are left as they were.
void TProduksiTransferBaseFrm::qBDetailKD_ITEMChange() {
    if (!m_decl.bom) {
        TPindahLokasiBaseFrm::qBDetailKD_ITEMChange();
        return;
    }
    // A typed code is looked up among the style line's materials, read first when closed.
    if (!qItem->isOpen()) lcdItemEnter();
    if (!qItem->isOpen() || !app::pickCode(*qBDetail, "KD_ITEM", *qItem)) return;
    // Each pair is the line's field, then the material's. Most names agree; the description comes
    // from NAMA_ITEM, the three prices from the HRG_BELI fields and NO_SERIAL from the size. No
    // quantity is copied.
    const std::pair<const char *, const char *> copies[] = {
        {"ID_PRINSIPAL", "ID_PRINSIPAL"}, {"KETERANGAN", "NAMA_ITEM"}, {"SAT_A", "SAT_A"}, {"SAT_T", "SAT_T"},
        {"SAT_D", "SAT_D"}, {"RA", "RA"}, {"RT", "RT"}, {"RD", "RD"}, {"KG_A", "KG_A"}, {"KG_T", "KG_T"},
        {"KG_D", "KG_D"}, {"HRG_A", "HRG_BELI_A"}, {"HRG_T", "HRG_BELI_T"}, {"HRG_D", "HRG_BELI_D"},
        {"NO_SERIAL", "XSIZE"}};
    for (const auto &[line, material] : copies)
        qBDetail->setValue(line, qItem->value(material));
}

// Three ways to print: the recap from the list page when one is declared, the template's own print
// from any other page but the entry page, and the slip from the entry page. The slip needs the
// print right and a current header row, and without them nothing happens.
void TProduksiTransferBaseFrm::tbPrintClick() {
    if (recapPrint && CanPrint && PageControl1->currentIndex() == 0) {
        recapPrint->print();
        return;
    }
    if (!isEntryPage()) {
        // Names TTransaksiFrm on purpose in the call, so the location transfer's own print handler
        // is passed over.
        TTransaksiFrm::tbPrintClick();
        return;
    }
    if (!CanPrint || !qBMaster->isOpen() || qBMaster->currentRow() < 0) return;
    printSlip();
}

// Reads the style line again first, because the slip takes its BOM facts from qBom as it stands.
// Without a registry row the preview is not opened.
void TProduksiTransferBaseFrm::printSlip() {
    ui::Dialogs::attempt(this, [&] {
        reopenBom();
        // The slip heads with the list page's registry row.
        if (openPrintRow(pageFormKey(0))) previewSlip();
    });
}

// Callers must stop when this returns false, since the user has then already been told which form
// key is concerned.
bool TProduksiTransferBaseFrm::openPrintRow(const QString &formKey) {
    if (openRegistryRow(formKey)) return true;
    ui::Dialogs::info(formKey, this);
    return false;
}

void TProduksiTransferBaseFrm::previewSlip() {
    produksiSlip->qrBukti->preview(this);
}

} // namespace kalvora::ppic
