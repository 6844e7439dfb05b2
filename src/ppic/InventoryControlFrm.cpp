/*
 * Turns the template's transaction form into a viewer of one bill of material. The constructor
 * blocks saving, buildHeader() puts labels where editors would be, and buildDetails() stacks the
 * realisation and material grids under the style lines and adds the resume tab. Some queries
 * follow their master through a link; others read the header's NO_REG_OS into a parameter as they
 * open and keep those rows until they are reopened. Opening the entry page therefore reloads them
 * by hand. The cell colours depend on the current rows of qBDetail and qBDetail2.
 */
#include "ppic/InventoryControlFrm.h"

#include "app/DMFrm.h"
#include "app/FormRegistry.h"
#include "app/templates/LineTab.h"
#include "app/templates/TransaksiLines.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/DBNavigator.h"
#include "ppic/BomGrids.h"
#include "ppic/InventoryControlSlip.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kalvora::ppic {

namespace {

// The header's date and note show as text: nothing here is typed.
app::TransaksiDecl viewerDocument() {
    app::TransaksiDecl d = bomDocument("Details");
    d.numberCaption = "No. Order";
    // Both fields are left out of the declaration because buildHeader() places TGL and KETERANGAN
    // itself, as labels in grid rows 1 and 2.
    d.dateField = {};
    d.noteField = {};
    return d;
}

// Each column string is tab-separated: field, width, title, a flag and, where columns belong
// together, the group heading they share. ITEM to TOT_QTY thus stand under BARANG JADI, while
// NO_BOM has no group.
std::vector<app::TransaksiPage> pages() {
    return {{.list = {.caption = "&Daftar BOM",
                      .sql = "select * from vbom_d",
                      .fields = {},
                      .selected = {"NO_BOM\t10\tNO BOM\tF", "ITEM\t30\tITEM\tF\tBARANG JADI",
                                   "STYLE\t20\tSTYLE\tF\tBARANG JADI", "KELOMPOK\t15\tKELOMPOK\tF\tBARANG JADI",
                                   "COLOR\t10\tCOLOR\tF\tBARANG JADI", "SATUAN\t7\tSATUAN\tF\tBARANG JADI",
                                   "TOT_QTY\t10\tQTY\tF\tBARANG JADI", "ID_BUYER\t4\tID\tF\tCUSTOMER",
                                   "NAMA_BUYER\t33\tNAMA\tF\tCUSTOMER", "NEGARA\t20\tNEGARA\tF\tCUSTOMER"}},
             .recap = {.report = bomListReport()}}};
}

const app::FormRegistration registration = app::registerForm<TInventoryControlFrm>("TInventoryControlFrm");

ui::DBGrid *readOnlyGrid(const char *name, QWidget *parent, db::Query *rows, const QStringList &columns) {
    auto *g = new ui::DBGrid(parent);
    g->setObjectName(name);
    g->setTitleButtons(false);
    g->setReadOnly(true);
    g->setSelected(columns);
    g->setDataSource(rows);
    return g;
}

// "Resume Bahan Baku" beside the style lines.
class ResumeTab : public app::LineTab {
public:
    ResumeTab(TInventoryControlFrm &form, QWidget *page) : LineTab(&form), m_form(form), m_page(page) {}
    QWidget *page() const override { return m_page; }
    QString caption() const override { return "Resume Bahan Baku"; }
    void shown() override { m_form.tsResumeShow(); }
    // The resume query has no master link, so a change of document does not reach it; it has to be
    // reopened here as well as when the tab is opened.
    void documentShown() override { m_form.tsResumeShow(); }

private:
    TInventoryControlFrm &m_form;
    QWidget *m_page;
};

} // namespace

TInventoryControlFrm::TInventoryControlFrm(QWidget *owner)
    : TTransaksiFrm("InventoryControlFrm", viewerDocument(), pages(), owner) {
    // Nothing here writes, whatever the rights row says: the header shows its fields read-only and
    // never saves, the lists refuse every change.
    for (db::Dataset *ds : {qBDetail, qB1})
        ds->setReadOnly(true);
    // Clearing first keeps the template's own handlers from running before the abort. The
    // exception then cancels the post, so an edit that reached the dataset would still not be
    // written.
    qBMaster->beforePost.clear();
    qBMaster->beforePost.add([](db::Dataset &) { throw db::Abort{}; });
    qBMaster->beforeDelete.add([](db::Dataset &) { throw db::Abort{}; });
    dbNavigator->hide();
    posting->checkBox->hide();
    posting->unpostLabel->hide();
    // This is the template's own line grid under a second pointer, not a new widget. Renaming it
    // frees the object name dbGridD, which buildDetails() gives to the realisation grid.
    wwDBGrid3 = dbGridD;
    wwDBGrid3->setObjectName("wwDBGrid3");
    wwDBGrid3->setReadOnly(true);
    qBDetail->afterOpen.add([](db::Query &q) { setFormats(q, SizeFields + QStringList{"TOT_QTY"}, Pieces); });

    qBDetail9 = new db::Query(&app::DMFrm->OS, this);
    qBDetail9->setObjectName("qBDetail9");
    // The parameter is called no_reg_d but is compared with no_reg_os, and the handler below fills
    // it with the header's NO_REG_OS. The result is all the style lines of the order, not a single
    // line.
    qBDetail9->setSql("select * from bom_d where no_reg_os=:no_reg_d order by no_reg_os, no_reg_d");
    qBDetail9->beforeOpen.add([this](db::Query &q) {
        q.setParam("no_reg_d", qBMaster->value("NO_REG_OS"), db::ParamType::Number);
    });
    PageControl2->setTabText(0, "Detail BOM");
    // qBDetail9 has not been opened at this point; tsInputShow() sets the columns again once its
    // rows are there.
    wwDBGrid3->setSelected(styleLineColumns(*qBDetail9, {.prices = false}));

    buildHeader();
    buildDetails();

    // The slip's constructor takes qBMaster and qBDetail2 from this form, so it has to come after
    // buildDetails(), which creates qBDetail2.
    slip = new TInventoryControlSlip(*this);
    setEntrySlip(slip->qrBukti);
}

void TInventoryControlFrm::buildHeader() {
    DBMemo1->hide();
    auto *grid = static_cast<QGridLayout *>(pMaster->layout());
    // New rows go below those of the template. If the grid has 4 rows, the customer line lands in
    // row 4, row++ moves on, and No. Reff lands in row 5.
    int row = grid->rowCount();
    auto *customer = new QHBoxLayout;
    // The order matters: the labels are placed further down by their index in this list, 0 for the
    // buyer's name up to 4 for the note.
    const std::pair<const char *, const char *> shown[] = {
        {"DBTextNamaBuyer", "NAMA_BUYER"}, {"DBTextNegara", "NEGARA"}, {"DBTextNoReff", "NO_REFF"},
        {"DBTextTgl", "TGL"},             {"DBTextKeterangan", "KETERANGAN"}};
    QList<ui::DBLabel *> labels;
    for (const auto &[name, field] : shown) {
        auto *l = new ui::DBLabel(pMaster);
        l->setObjectName(name);
        l->setDataSource(qBMaster, field);
        labels << l;
    }
    customer->addWidget(labels[0], 1);
    customer->addWidget(labels[1]);
    grid->addWidget(new QLabel("Customer/ Buyer", pMaster), row, 0);
    grid->addLayout(customer, row++, 1, 1, 3);
    grid->addWidget(new QLabel("No. Reff", pMaster), row, 0);
    grid->addWidget(labels[2], row, 1);
    grid->addWidget(labels[3], 1, 1);
    grid->addWidget(labels[4], 2, 1, 1, 3);
}

void TInventoryControlFrm::buildDetails() {
    auto *lines = static_cast<QVBoxLayout *>(tsInputD->layout());

    qBDetailWIP = new db::Query(&app::DMFrm->OS, this);
    qBDetailWIP->setObjectName("qBDetailWIP");
    qBDetailWIP->setSql("select * from vbom_d_realisasi_resume\n"
                        "where nama_lokasi IN ('WIP --> GUDANG JADI', 'WIP --> GD WASTE')\norder by kd_lokasi");
    // Linked to the style lines and not to the header, so the rows belong to the line that is
    // current in wwDBGrid3.
    qBDetailWIP->setMaster(qBDetail, {{"NO_REG_D", "NO_BOM"}});
    qBDetailWIP->afterOpen.add([](db::Query &q) { setFormats(q, SizeFields + QStringList{"TOT_QTY"}, Pieces); });
    QStringList realisation = {"NAMA_LOKASI\t78\tNAMA_LOKASI\tF"};
    // Slots 0 to 9 carry the group heading SIZE, slot 10 and later none. The header is hidden
    // below, so on screen neither titles nor groups appear.
    for (int i = 0; i < SizeFields.size(); ++i)
        realisation << SizeFields[i] + "\t6\t" + SizeFields[i] + "\tF" + (i < 10 ? "\tSIZE" : "");
    realisation << "TOT_QTY\t9\tTOTAL\tF";
    dbGridWIP = readOnlyGrid("dbGridD", tsInputD, qBDetailWIP, realisation);
    dbGridWIP->horizontalHeader()->hide();
    // Room for two rows, as the statement lets through two values of nama_lokasi.
    dbGridWIP->setFixedHeight(dbGridWIP->heightForRows(2));
    lines->addWidget(dbGridWIP);

    qBDetail2 = new db::Query(&app::DMFrm->OS, this);
    qBDetail2->setObjectName("qBDetail2");
    qBDetail2->setSql("select * from vbom_bahan_realisasi order by no_reg_d");
    qBDetail2->setMaster(qBMaster, {{"NO_REG_OS", "NO_REG_OS"}});
    // The choices for XSIZE are taken from the style lines at the moment the materials open, so
    // qBDetail should be loaded first. wwDBGrid1 is created further down; the handler reads the
    // member when it runs, so qBDetail2 must not be opened before that.
    qBDetail2->beforeOpen.add([this](db::Query &) { wwDBGrid1->setPickList("XSIZE", sizePickList(*qBDetail), true); });
    qBDetail2->afterOpen.add([](db::Query &q) {
        setFormats(q, {"QTY", "TOT_QTY", "PO", "TERIMA", "PEMAKAIAN", "WIP", "SUB_KONTRAK", "FINISHING", "WASTE",
                       "BELUM_TERPAKAI", "FINISHING_GOODS"},
                   Materials);
    });
    auto *caption = new QLabel("BAHAN BAKU", tsInputD);
    caption->setObjectName("lBahanBaku");
    lines->addWidget(caption);
    // Titles and field names differ here: the column WIP shows PEMAKAIAN, not the field WIP, and
    // GUDANG shows BELUM_TERPAKAI.
    wwDBGrid1 = readOnlyGrid("wwDBGrid1", tsInputD, qBDetail2,
                             {"NO_REG_D2\t10\tNO_BOM\tF", "KD_ITEM\t10\tKode\tF\tBAHAN BAKU",
                              "NAMA_ITEM\t33\tNama Item\tF\tBAHAN BAKU", "COLOR\t8\tColor\tF\tBAHAN BAKU",
                              "SATUAN\t5\tSatuan\tF\tBAHAN BAKU", "XSIZE\t8\tXSIZE\tF",
                              "QTY\t7\tPer Unit\tF\tKEBUTUHAN", "TOT_QTY\t8\tTotal\tF\tKEBUTUHAN",
                              "BELUM_TERPAKAI\t10\tGUDANG\tF", "PEMAKAIAN\t8\tWIP\tF", "WASTE\t10\tWASTE\tF",
                              "FINISHING_GOODS\t10\tFINISH GOOD\tF"});
    wwDBGrid1->setCellColorHook([this](ui::CellColors &c) { materialColors(c, *qBDetail2, c.row, *qBDetail); });
    lines->addWidget(wwDBGrid1);
    // Stretch goes by position in the layout. With one template item at 0, dbGridWIP is 1, the
    // caption 2 and wwDBGrid1 3, so a widget inserted among them shifts these numbers.
    lines->setStretch(0, 1);
    lines->setStretch(3, 1);
    // A style's few materials stay in sight below the two title rows; the page scrolls down instead.
    wwDBGrid1->setMinimumHeight(wwDBGrid1->heightForRows(4));

    tsResume = new QWidget;
    tsResume->setObjectName("tsResume");
    qBDetail3 = new db::Query(&app::DMFrm->OS, this);
    qBDetail3->setObjectName("qBDetail3");
    qBDetail3->setSql("select * from vbom_bahan_realisasi2 where no_reg_os=:pno_reg_os");
    // The key is read on each opening. Moving to another header leaves the old rows in place until
    // tsResumeShow() or the slip's summary band opens the query again.
    qBDetail3->beforeOpen.add([this](db::Query &q) {
        q.setParam("pno_reg_os", qBMaster->value("NO_REG_OS"), db::ParamType::Number);
    });
    // Needs and their waste use the Materials format, the movements Pieces. WASTE is formatted
    // differently here than in qBDetail2, where it uses Materials.
    qBDetail3->afterOpen.add([](db::Query &q) {
        setFormats(q, {"TOT_QTY", "QTY_WASTE"}, Materials);
        setFormats(q, {"PO", "TERIMA", "BON_PEMAKAIAN", "WIP", "FINISHING", "BELUM_TERPAKAI", "WASTE"}, Pieces);
    });
    wwDBGrid2 = readOnlyGrid("wwDBGrid2", tsResume, qBDetail3,
                             {"SUB_KELOMPOK\t19\tNAMA BAHAN\tF", "SATUAN\t7\tSATUAN\tF", "TOT_QTY\t8\tTOT_QTY\tF",
                              "QTY_WASTE\t11\tQTY_WASTE\tF", "PO\t10\tPO\tF", "TERIMA\t7\tTERIMA\tF",
                              "BON_PEMAKAIAN\t10\tBON~PEMAKAIAN\tF", "WIP\t3\tWIP\tF", "FINISHING\t10\tFINISHING\tF",
                              "WASTE\t10\tWASTE\tF", "BELUM_TERPAKAI\t9\tBELUM~TERPAKAI\tF"});
    // The resume takes the colour of the material grid's current row.
    wwDBGrid2->setCellColorHook(
        [this](ui::CellColors &c) { materialColors(c, *qBDetail2, qBDetail2->currentRow(), *qBDetail); });
    auto *resume = new QVBoxLayout(tsResume);
    resume->setContentsMargins(0, 0, 0, 0);
    resume->addWidget(wwDBGrid2);
    addLineTab(new ResumeTab(*this, tsResume));

    // The colour hooks run when a cell is painted, and moving the row in one grid need not repaint
    // another. A new current row in either query can change the colour of any cell, so both
    // viewports are redrawn whole.
    for (db::Query *q : std::initializer_list<db::Query *>{qBDetail, qBDetail2})
        connect(q, &db::Query::currentRowChanged, this, [this] {
            wwDBGrid1->viewport()->update();
            wwDBGrid2->viewport()->update();
        });
}

// The base class goes first, so that the header and lines are loaded before the queries that read
// from them. qBDetail9 is reopened before styleLineColumns(), because the size titles come from
// its rows.
void TInventoryControlFrm::tsInputShow() {
    TTransaksiFrm::tsInputShow();
    app::reopenQuery(*qBDetail9, this);
    wwDBGrid3->setSelected(styleLineColumns(*qBDetail9, {.prices = false}));
    app::reopenQuery(*qBDetail2, this);
    app::reopenQuery(*qBDetailWIP, this);
}

void TInventoryControlFrm::tbRefreshClick() {
    TTransaksiFrm::tbRefreshClick();
    // On the list page the template's refresh is enough; the materials belong to the entry page.
    if (isEntryPage()) app::reopenQuery(*qBDetail2, this);
}

void TInventoryControlFrm::tsResumeShow() {
    app::reopenQuery(*qBDetail3, this);
}

void TInventoryControlFrm::tbPrintClick() {
    // The captions for the current line have to be filled before the base class starts the print.
    // The resume is handled the other way round: the slip reads it while its summary band prints.
    if (isEntryPage()) slip->takeLine();
    TTransaksiFrm::tbPrintClick();
}

void TInventoryControlFrm::tbExportClick() {
    // The entry page exports the realisation grid, not the style lines; the list page keeps the
    // template's export.
    if (isEntryPage()) dbGridWIP->exportWithDialog("Details");
    else TTransaksiFrm::tbExportClick();
}

} // namespace kalvora::ppic
