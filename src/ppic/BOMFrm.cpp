/*
 * Edits one bill of material: a header row, its style lines, and the materials tied to a style
 * line through NO_REG_D2 = NO_REG_D. Picking a contract fills the header; moving into the material
 * grid saves the header and posts a pending style line, so that both keys exist before a material
 * is added. A material's totals are worked out as it is posted. Posting a style line raises
 * PendingTouch, and a later footer update then touches the materials and reads them back. Two more
 * queries over the same document give the size titles and the resume.
 */
#include "ppic/BOMFrm.h"

#include "app/DMFrm.h"
#include "app/FormRegistry.h"
#include "app/templates/TransaksiLines.h"
#include "platform/db/DbError.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Lookup.h"
#include "ppic/BOMSlip.h"
#include "ppic/BomGrids.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace kalvora::ppic {

namespace {

app::TransaksiDecl bom() {
    app::TransaksiDecl d = bomDocument("&BOM");
    d.numberCaption = "No. BUKTI";
    // Every post of a style line takes the contract's rate.
    d.lineFromHeader = {{"KURS", "TEMP_KURS"}};
    // Both joins are left joins and the filter tests daftar_item alone, so an item without a
    // supplier or PIB row stays in the list with those columns null.
    d.itemSql = "select * from\n(select i.kd_item, i.nama_item, i.color, i.sat_d, i.id_prinsipal, p.nama_prinsipal,"
                " i.no_pib, i.kd_ext, b.no_pengajuan\nfrom daftar_item i\n"
                "left join daftar_prinsipal p on p.id_prinsipal = i.id_prinsipal\n"
                "left join pib b on b.no_reg_os = i.no_pib\n"
                "where (i.kd_kel like '1%' or i.kd_kel like '2%')"
                " and substr(i.kd_item, 1, 2) in ('12', '17', '18', '14', '11')\n"
                "order by p.nama_prinsipal, i.nama_item) i";
    d.itemKeywordColumns = {"kd_item", "nama_item", "nama_prinsipal"};
    d.itemColumns = {"NAMA_ITEM\t25\tNAMA_ITEM\tF", "KD_ITEM\t9\tKODE\tF", "COLOR\t15\tCOLOR\tF",
                     "SAT_D\t9\tSATUAN\tF", "NAMA_PRINSIPAL\t20\tSUPLIER\tF", "NO_PIB\t10\tNO_PIB\tF",
                     "KD_EXT\t10\tKD_EXT\tF"};
    d.lineInsertRefusal = "Maaf, data sudah di-POSTING, tidak bisa di-EDIT !";
    // New lines need the edit right (checked by the form), not the add right.
    d.lineNeedsAddRight = false;
    return d;
}

std::vector<app::TransaksiPage> pages() {
    return {{.list = {.caption = "&Daftar BOM",
                      .sql = "select * from vbom_d",
                      .fields = {},
                      .selected = {"NO_REG_OS\t12\tNO BUKTI\tF", "ISPOST\t5\tPOST\tF", "TGL\t10\tTGL\tF",
                                   "NO_REFF\t7\tNOMOR\tF\tKONTRAK", "NO_REFF2\t20\tNO. REFF\tF\tKONTRAK",
                                   "KD_PRODUKSI\t15\tKD PROD\tF\tKONTRAK", "ID_BUYER\t9\tNo. ID\tF\tCUSTOMER",
                                   "NAMA_BUYER\t33\tNama\tF\tCUSTOMER", "NEGARA\t10\tNegara\tF\tCUSTOMER",
                                   "NO_BOM\t7\tBOM\tF\tBARANG JADI", "ITEM\t18\tNama Item\tF\tBARANG JADI",
                                   "STYLE\t12\tStyle\tF\tBARANG JADI", "KELOMPOK\t10\tKelompok\tF\tBARANG JADI",
                                   "COLOR\t7\tColor\tF\tBARANG JADI", "SATUAN\t7\tSatuan\tF\tBARANG JADI",
                                   "TOT_QTY\t7\tTotal Qty\tF\tBARANG JADI", "HRG\t10\tHARGA\tF", "MU\t3\t$$\tF",
                                   "KETERANGAN\t25\tKETERANGAN\tF", "OPR_INSERT\t15\tOPR\tF\tLOG INPUT",
                                   "TGL_INSERT\t15\tTGL\tF\tLOG INPUT", "OPR_APPROVE\t18\tOPR\tF\tLOG APPROVE",
                                   "TGL_APPROVE\t18\tTGL\tF\tLOG APPROVE"},
                      .controlType = {"ISPOST;CheckBox;1;0"}},
             .recap = {.report = bomListReport()}}};
}

// Initialised for its effect: the form is registered under its class name during static
// initialisation, before anything asks for it by that name.
const app::FormRegistration registration = app::registerForm<TBOMFrm>("TBOMFrm");

const QStringList OutletColumns = {"NO_REG_OS\t12\tNO KONTRAK\tF", "NAMA_OUTLET\t30\tCUSTOMER\tF", "TGL\t10\tTGL\tF"};

// The contract copied into the header: (header field, contract field).
const std::pair<const char *, const char *> ContractCopy[] = {{"ID_BUYER", "ID_OUTLET"}, {"NAMA_BUYER", "NAMA_OUTLET"},
                                                              {"NEGARA", "AREA"},        {"NO_REFF", "NO_REG_OS"},
                                                              {"JNS_ORDER", "JENIS"},    {"TEMP_KURS", "KURS"}};

// A variant that holds no Decimal and cannot be converted gives a default-constructed one, so a
// caller that must tell an empty field from a number tests isValid() first, as qBDetail2BeforePost
// does.
db::Decimal decimal(const QVariant &v) {
    return v.value<db::Decimal>();
}

} // namespace

// The header's no_reff is text while the contract key is numeric, so the join casts it inside a
// CASE that first checks for digits alone. A reference of 1234 finds contract 1234; one such as
// A-12 becomes null, matches nothing and leaves NO_REFF2 empty instead of failing the whole
// select.
TBOMFrm::TBOMFrm(QWidget *owner) : TTransaksiFrm("BOMFrm", bom(), pages(), owner) {
    // The header with its contract's own reference.
    qBMaster->setSql("select a.*, b.no_reff as no_reff2 from bom a\n"
                     "left join kontrak b on b.no_reg_os = case when a.no_reff ~ '^[0-9]+$'"
                     " then cast(a.no_reff as numeric) end\nwhere a.no_reg_os=:pno_reg_os");
    // The select reads from two tables, so the one that takes the writes is named here; NO_REFF2
    // belongs to the contract and is there for display.
    qBMaster->setUpdateTable("bom");
    // A style line's number comes from the server function next_bom. It is turned from text into a
    // Decimal, the type in which NO_REG_D and NO_REG_D2 are compared later.
    qBDetail->keySource = [](db::Dataset &) -> QVariant {
        return QVariant::fromValue(
            db::Decimal::fromString(db::StoredProc::callFunction(app::DMFrm->OS, "next_bom", {})));
    };
    qBDetail->afterOpen.add([](db::Query &q) {
        setFormats(q, SizeFields + QStringList{"TOT_QTY"}, Pieces);
        setFormats(q, {"HRG"}, "#,#0.00;(#,#0.00);");
    });
    qBDetail->beforeInsert.add([this](db::Dataset &) { qBDetailBeforeInsert(); });
    // The post has not happened yet at this point, so the flag just records that one was tried;
    // dbGridDUpdateFooter waits until the line has left edit mode before acting on it.
    qBDetail->beforePost.add([this](db::Dataset &) { PendingTouch = true; });

    // The style lines are read a second time, ordered by number, so that row 0 is the lowest
    // number whatever line is current in the grid. That row's labels title the size columns.
    qBDetail9 = new db::Query(&app::DMFrm->OS, this);
    qBDetail9->setObjectName("qBDetail9");
    qBDetail9->setSql("select * from bom_d where no_reg_os=:pno_reg_os order by no_reg_d");
    // The key is read from the header at each opening, so reopening the query is enough to follow
    // a change of document.
    qBDetail9->beforeOpen.add([this](db::Query &q) {
        q.setParam("pno_reg_os", qBMaster->value("NO_REG_OS"), db::ParamType::Number);
    });

    PageControl2->setTabText(0, "Detail BOM");
    dbGridD->setPickList("MU", {"IDR", "USD"}, true);
    // qBDetail9 exists by now but is still closed, so the size columns start with empty titles;
    // tsInputShow builds them again once it has rows.
    rebuildStyleLineColumns();

    buildHeader();
    buildMaterials();

    // The slip keeps the pointer to qBDetail2X, which buildHeader creates, so this has to come
    // after that call.
    slip = new TBOMSlip(qBMaster, qBDetail, qBDetail2X, this);
    setEntrySlip(slip->qrBuktiZ);
}

void TBOMFrm::buildHeader() {
    qOutlet = new db::Query(&app::DMFrm->OS, this);
    qOutlet->setObjectName("qOutlet");
    qOutlet->setSql("select * from vkontrak");
    lcdOutlet = entryPicker("lcdOutlet", "ID_BUYER", qOutlet, OutletColumns);
    lcdOutlet->setResultField("ID_OUTLET");
    lcdOutlet->dialog()->addUserButton("&Refresh");
    connect(lcdOutlet->dialog(), &ui::LookupDialog::userButtonClicked, this, [this](const QString &caption) {
        if (caption == "&Refresh") lcdOutletUserButton1Click();
    });
    // The contract list is opened on the first entry and then kept; later entries show the same
    // rows until the Refresh button reads them again.
    lcdOutlet->onEnter = [this] { return qOutlet->isOpen() || app::reopenQuery(*qOutlet, this); };
    lcdOutlet->onCloseUp = [this](bool picked) {
        if (picked) lcdOutletCloseUp();
    };
    auto shown = [this](const char *name, const char *field) {
        auto *l = new ui::DBLabel(pMaster);
        l->setObjectName(name);
        l->setDataSource(qBMaster, field);
        return l;
    };
    dbeKdProduksi = new ui::DBEdit(pMaster);
    dbeKdProduksi->setObjectName("dbeKdProduksi");
    dbeKdProduksi->setDataSource(qBMaster, "KD_PRODUKSI");
    dbeNoReff = new ui::DBEdit(pMaster);
    dbeNoReff->setObjectName("dbeNoReff");
    dbeNoReff->setDataSource(qBMaster, "NO_REFF");

    // The new rows go below those already in the panel: rowCount() is the first free row. The cast
    // relies on pMaster having a grid layout.
    auto *grid = static_cast<QGridLayout *>(pMaster->layout());
    int row = grid->rowCount();
    auto *customer = new QHBoxLayout;
    lcdOutlet->setParent(pMaster);
    customer->addWidget(lcdOutlet);
    customer->addWidget(shown("DBTextNamaBuyer", "NAMA_BUYER"), 1);
    customer->addWidget(shown("DBTextNegara", "NEGARA"));
    grid->addWidget(new QLabel("Kontrak / Customer", pMaster), row, 0);
    grid->addLayout(customer, row++, 1, 1, 3);
    const std::pair<const char *, QWidget *> rows[] = {{"Kode Produksi", dbeKdProduksi},
                                                       {"No. Kontrak", dbeNoReff},
                                                       {"No. Reff", shown("DBTextNoReff2", "NO_REFF2")}};
    for (const auto &[caption, control] : rows) {
        grid->addWidget(new QLabel(caption, pMaster), row, 0);
        grid->addWidget(control, row++, 1);
    }

    cbResume = new QCheckBox("Tampilkan Resume Kebutuhan Bahan", pMaster);
    cbResume->setObjectName("cbResume");
    grid->addWidget(cbResume, row, 0, 1, 2);
    connect(cbResume, &QCheckBox::toggled, this, &TBOMFrm::cbResumeClick);

    pMaster2 = new QFrame(entryPanel);
    pMaster2->setObjectName("pMaster2");
    auto *resume = new QVBoxLayout(pMaster2);
    resume->setContentsMargins(0, 0, 0, 0);
    resume->addWidget(new QLabel("RESUME KEBUTUHAN BAHAN", pMaster2), 0, Qt::AlignHCenter);
    qBDetail2X = new db::Query(&app::DMFrm->OS, this);
    qBDetail2X->setObjectName("qBDetail2X");
    // One row per item and unit over all style lines. Two materials of the same item and unit,
    // with QTY 1.5 and 0.5 and TOT_QTY 150 and 50, become one row with ndata 2, qty 2 and tot_qty
    // 200; a different unit starts its own row. The inner join drops a material whose code is not
    // in daftar_item.
    qBDetail2X->setSql("select a.kd_item, b.nama_item as nama_item, a.satuan, count(*) as ndata, sum(a.qty) as qty,"
                       " sum(a.tot_qty) as tot_qty\nfrom bom_bahan a, daftar_item b\n"
                       "where a.kd_item=b.kd_item and a.no_reg_os=:pno_reg_os\n"
                       "group by b.nama_item, a.satuan, a.kd_item\norder by b.nama_item");
    qBDetail2X->beforeOpen.add([this](db::Query &q) {
        q.setParam("pno_reg_os", qBMaster->value("NO_REG_OS"), db::ParamType::Number);
    });
    qBDetail2X->afterOpen.add([](db::Query &q) { setFormats(q, {"QTY", "TOT_QTY"}, Materials); });
    wwDBGrid2 = new ui::DBGrid(pMaster2);
    wwDBGrid2->setObjectName("wwDBGrid2");
    wwDBGrid2->setTitleButtons(false);
    wwDBGrid2->setReadOnly(true);
    wwDBGrid2->setSelected({"KD_ITEM\t9\tKode\tF\tBAHAN", "NAMA_ITEM\t25\tNama Item\tF\tBAHAN",
                            "SATUAN\t5\tSatuan\tF\tBAHAN", "QTY\t7\tPer Unit\tF\tKEBUTUHAN",
                            "TOT_QTY\t8\tTotal\tF\tKEBUTUHAN"});
    wwDBGrid2->setDataSource(qBDetail2X);
    resume->addWidget(wwDBGrid2);
    pMaster2->hide();
    entryLayout->addWidget(pMaster2, 0, 1);
}

void TBOMFrm::buildMaterials() {
    qBDetail2 = new db::Dataset(&app::DMFrm->OS, this);
    qBDetail2->setObjectName("qBDetail2");
    // The set holds the materials of the whole document, not of the current style line alone.
    // Sorting by NO_REG_D2 first keeps those of one style line together, and the colour hook below
    // marks the current group.
    qBDetail2->setSql("select * from bom_bahan\nwhere no_reg_os=:no_reg_os\norder by no_reg_d2, no_reg_d");
    qBDetail2->setUpdateTable("bom_bahan");
    qBDetail2->setKeyFields({"NO_REG_D"});
    qBDetail2->setKeySequence("no_reg_d");
    qBDetail2->setMaster(qBMaster, {{"NO_REG_OS", "NO_REG_OS"}});
    qBDetail2->beforeOpen.add([this](db::Query &) { qBDetail2BeforeOpen(); });
    // These three fields are closed to typing because the form fills them itself; its writes to
    // them pass true as the third argument of setValue. Field settings are applied after opening,
    // when the fields can be looked up.
    qBDetail2->afterOpen.add([](db::Query &q) {
        setFormats(q, {"QTY", "TOT_QTY", "WASTE_PSN", "QTY_WASTE"}, Materials);
        for (const char *f : {"NO_REG_D2", "SATUAN", "TOT_QTY"})
            if (const int i = q.fieldIndex(f); i >= 0) q.field(i).readOnly = true;
    });
    posting->guardLines(qBDetail2);
    qBDetail2->beforeInsert.add([this](db::Dataset &) { qBDetail2BeforeInsert(); });
    qBDetail2->newRecord.add([this](db::Dataset &) { qBDetail2NewRecord(); });
    qBDetail2->beforePost.add([this](db::Dataset &) { qBDetail2BeforePost(); });
    // The handler reacts to the item code alone, so the name, colour, unit and note it writes do
    // not start it again.
    qBDetail2->fieldChanged.add([this](db::Dataset &, const QString &field) {
        if (field.compare("KD_ITEM", Qt::CaseInsensitive) == 0) qBDetail2KD_ITEMChange();
    });

    auto *lines = static_cast<QVBoxLayout *>(tsInputD->layout());
    auto *caption = new QLabel("MATERIAL", tsInputD);
    caption->setObjectName("lMaterial");
    lines->addWidget(caption);
    wwDBGrid1 = new ui::DBGrid(tsInputD);
    wwDBGrid1->setObjectName("wwDBGrid1");
    wwDBGrid1->setTitleButtons(false);
    wwDBGrid1->setFooterVisible(true);
    wwDBGrid1->setSelected({"NO_REG_D2\t10\tBOM\tT", "KD_ITEM\t10\tKode\tF\tBAHAN", "NAMA_ITEM\t38\tNama Item\tF\tBAHAN",
                            "COLOR\t8\tColor\tF\tBAHAN", "SATUAN\t5\tSatuan\tT\tBAHAN", "XSIZE\t8\tXSIZE\tF",
                            "QTY\t7\tPer Unit\tF\tKEBUTUHAN", "TOT_QTY\t8\tTotal\tT\tKEBUTUHAN",
                            "WASTE_PSN\t7\t%\tF\tWASTE", "QTY_WASTE\t8\tQty\tF\tWASTE",
                            "KETERANGAN\t37\tKETERANGAN\tF"});
    // The style's materials pick from the form's item list.
    auto *materials = new app::Lookup({.name = "lcdItem",
                                       .list = qItem,
                                       .columns = decl().itemColumns,
                                       .field = "KD_ITEM",
                                       .open = app::LookupOpen::ByHook,
                                       .enter = [this] { lcdItemEnter(); },
                                       .picked = [this] { qBDetail2->setValue("KD_ITEM", qItem->value("KD_ITEM")); }},
                                      nullptr, this);
    // A pick writes nothing but KD_ITEM. The fieldChanged handler then copies the name, colour and
    // unit, so that picked and typed codes take the same path.
    wwDBGrid1->setLookupEditor("lcdItem", materials->cellEditor(nullptr));
    wwDBGrid1->setControlType({"KD_ITEM;CustomEdit;lcdItem;F"});
    wwDBGrid1->setDataSource(qBDetail2);
    wwDBGrid1->setCellColorHook([this](ui::CellColors &c) { materialColors(c, *qBDetail2, c.row, *qBDetail); });
    wwDBGrid1->installEventFilter(this);
    connect(wwDBGrid1, &ui::DBGrid::updateFooter, this, &TBOMFrm::wwDBGrid1UpdateFooter);
    // The current style line's materials stand out whenever another line becomes current.
    connect(qBDetail, &db::Query::currentRowChanged, wwDBGrid1->viewport(), [this] { wwDBGrid1->viewport()->update(); });
    lines->addWidget(wwDBGrid1);
    // Stretch goes by position: 0 is what the page held before, 1 the caption and 2 the material
    // grid. Adding a widget ahead of the grid shifts these numbers.
    lines->setStretch(0, 1);
    lines->setStretch(2, 1);
    // Both grids keep a few lines in sight below their two title rows; the page scrolls down instead.
    dbGridD->setMinimumHeight(dbGridD->heightForRows(3));
    wwDBGrid1->setMinimumHeight(wwDBGrid1->heightForRows(3));
}

// Focus entering the material grid is the signal to save what the materials depend on. The event
// is still handed to the base class, so the grid receives its focus as usual.
bool TBOMFrm::eventFilter(QObject *watched, QEvent *e) {
    if (watched == wwDBGrid1 && e->type() == QEvent::FocusIn) wwDBGrid1Enter();
    return TTransaksiFrm::eventFilter(watched, e);
}

// The widened layout follows an edit of the size labels; otherwise the defaults of StyleLineLayout
// apply. Titles come from whatever qBDetail9 holds, so reopen it before this call when labels may
// have changed.
void TBOMFrm::rebuildStyleLineColumns(bool widened) {
    StyleLineLayout layout;
    if (widened) {
        layout.keyTitle = "KODE";
        layout.priceWidth = layout.currencyWidth = 29;
        layout.extraSizeWidth = 10;
    }
    dbGridD->setSelected(styleLineColumns(*qBDetail9, layout));
}

// The flag is cleared before the base class loads the page, so that a post left over from an
// earlier visit does not touch the materials of the document now shown. qBDetail9 is reopened
// before the columns are built from it.
void TBOMFrm::tsInputShow() {
    PendingTouch = false;
    TTransaksiFrm::tsInputShow();
    app::reopenQuery(*qBDetail9, this);
    rebuildStyleLineColumns();
    // The size drop-down follows the style line current once the lines are open.
    app::reopenQuery(*qBDetail2, this);
}

void TBOMFrm::tbRefreshClick() {
    TTransaksiFrm::tbRefreshClick();
    if (isEntryPage()) app::reopenQuery(*qBDetail2, this);
}

void TBOMFrm::wwDBGrid1IButtonClick(ui::DBGrid *sender) {
    if (sender == dbGridD) wwIButton1Click();
    else TTransaksiFrm::wwDBGrid1IButtonClick(sender);
}

// Edits the labels of the current style line through controls bound straight to qBDetail, so there
// is no copying back: accepting posts the line and rejecting cancels it.
void TBOMFrm::wwIButton1Click() {
    if (!qBDetail->isOpen() || qBDetail->currentRow() < 0) return;
    QDialog view(this);
    view.setObjectName("LabelFrm");
    view.setWindowTitle("Label Size");
    auto *rows = new QGridLayout(&view);
    const int digit = view.fontMetrics().horizontalAdvance('0');
    for (int i = 0; i < LabelFields.size(); ++i) {
        // Captions count positions, not field names: index 0 (LXXS) shows as SIZE01 and index 10
        // (LSIZE01) as SIZE11. The 25 edits stand in two blocks of 13 rows, so index 14 lands in
        // row 1, columns 2 and 3, and the buttons take row 13 below both blocks.
        const QString caption = QStringLiteral("SIZE%1").arg(i + 1, 2, 10, QChar('0'));
        auto *edit = new ui::DBEdit(&view);
        edit->setObjectName(caption);
        edit->setDataSource(qBDetail, LabelFields[i]);
        edit->setFixedWidth(digit * (i < 10 ? 10 : 50) + 12);
        rows->addWidget(new QLabel(caption, &view), i % 13, (i / 13) * 2);
        rows->addWidget(edit, i % 13, (i / 13) * 2 + 1);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &view);
    connect(buttons, &QDialogButtonBox::accepted, &view, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &view, &QDialog::reject);
    rows->addWidget(buttons, 13, 0, 1, 4);
    // Closing the window counts as rejecting. The cancel drops the whole pending edit of the style
    // line, not just its labels.
    if (view.exec() != QDialog::Accepted) {
        if (qBDetail->isEditing()) qBDetail->cancel();
        return;
    }
    // When the post fails the labels are not saved, so the titles are left as they were.
    if (!ui::Dialogs::attempt(this, [&] {
            if (qBDetail->isEditing()) qBDetail->post();
        }))
        return;
    // The titles are built from the reopened rows, and from the lowest number among them; new
    // labels on another style line are stored but do not change the titles.
    app::reopenQuery(*qBDetail9, this);
    rebuildStyleLineColumns(true);
}

void TBOMFrm::lcdOutletUserButton1Click() {
    app::reopenQuery(*qOutlet, this);
}

// The contract key is copied as text because NO_REFF is a text column, the one the header's select
// casts back to find NO_REFF2. The contract's KURS lands in TEMP_KURS, from where lineFromHeader
// passes it on to KURS of the style lines.
void TBOMFrm::lcdOutletCloseUp() {
    for (const auto &[header, contract] : ContractCopy)
        qBMaster->setValue(header, QLatin1String(contract) == QLatin1String("NO_REG_OS") ? QVariant(qOutlet->text(contract))
                                                                          : qOutlet->value(contract));
}

void TBOMFrm::cbResumeClick(bool ticked) {
    pMaster2->setVisible(ticked);
    if (ticked) app::reopenQuery(*qBDetail2X, this);
}

// Serves both grids: qBDetail2BeforeInsert calls it too. The user is told the reason first, then
// Abort stops the insert.
void TBOMFrm::qBDetailBeforeInsert() {
    if (!CanEdit) {
        ui::Dialogs::info("Maaf, anda tidak berhak EDIT data !", this);
        throw db::Abort{};
    }
}

// The sizes offered are the labelled slots of the style line current at this moment. They are set
// before opening, so the grid has its list when the rows arrive.
void TBOMFrm::qBDetail2BeforeOpen() {
    wwDBGrid1->setPickList("XSIZE", sizePickList(*qBDetail), true);
}

// The edit right is checked before the style line. The line must already have its number, since
// that number becomes the new material's NO_REG_D2.
void TBOMFrm::qBDetail2BeforeInsert() {
    qBDetailBeforeInsert();
    if (!qBDetail->isOpen() || qBDetail->currentRow() < 0 || qBDetail->isNull("NO_REG_D")) {
        ui::Dialogs::info("Maaf, isi dulu BARANG JADI-nya !", this);
        throw db::Abort{};
    }
}

// The material is bound to the style line current when it is inserted; moving to another line
// afterwards does not change where it belongs.
void TBOMFrm::qBDetail2NewRecord() {
    qBDetail2->setValue("NO_REG_OS", qBMaster->value("NO_REG_OS"));
    qBDetail2->setValue("NO_REG_D2", qBDetail->value("NO_REG_D"), true);
}

// The need from the material's own style line, wherever the style-line grid stands; the server
// takes the same rule on every write.
void TBOMFrm::qBDetail2BeforePost() {
    // The search runs over the loaded style lines by number. If none matches, pieces stays 0 and
    // the total becomes 0. With QTY 1.5 and a style line of 200 pieces, TOT_QTY is 300.
    const db::Decimal line = decimal(qBDetail2->value("NO_REG_D2"));
    db::Decimal pieces(0);
    for (int r = 0; r < qBDetail->rowCount(); ++r)
        if (decimal(qBDetail->value(r, "NO_REG_D")) == line) pieces = decimal(qBDetail->value(r, "TOT_QTY"));
    const QVariant qty = qBDetail2->value("QTY");
    qBDetail2->setValue("TOT_QTY", qty.isValid() ? QVariant::fromValue(decimal(qty) * pieces) : QVariant(), true);
    // Waste is taken from the need per unit, not from the total: QTY 1.5 with 4 percent gives 1.5
    // * 4 / 100 = 0.06. If either figure is empty, so is the result. A typed QTY_WASTE is replaced
    // here at every post.
    const QVariant waste = qBDetail2->value("WASTE_PSN");
    qBDetail2->setValue("QTY_WASTE",
                        qty.isValid() && waste.isValid()
                            ? QVariant::fromValue(decimal(qty) * decimal(waste) / db::Decimal(100))
                            : QVariant());
}

// A typed code finds its item: an exact code, else the first code it begins with, which replaces it.
void TBOMFrm::qBDetail2KD_ITEMChange() {
    const QString code = qBDetail2->text("KD_ITEM");
    if (code.isEmpty()) return;
    // The item list is opened on demand. If it is still closed afterwards, the typed code stays
    // and nothing is filled in.
    if (!qItem->isOpen()) lcdItemEnter();
    if (!qItem->isOpen()) return;
    if (!qItem->locate("KD_ITEM", code)) {
        // Writing the full code changes KD_ITEM again, so this handler runs a second time, finds
        // an exact match and fills the other fields; hence the return below. Typing 1201 when the
        // first such code is 12015 ends with 12015 and its data. A code that matches nothing stays
        // as typed.
        if (qItem->locatePrefix("KD_ITEM", code)) qBDetail2->setValue("KD_ITEM", qItem->value("KD_ITEM"));
        else ui::Dialogs::info("Data tidak ditemukan !", this);
        return;
    }
    // locate has made the item the current row of qItem, so the values are read from there. An
    // existing note is overwritten whenever the code changes.
    qBDetail2->setValue("NAMA_ITEM", qItem->value("NAMA_ITEM"));
    qBDetail2->setValue("COLOR", qItem->value("COLOR"));
    qBDetail2->setValue("SATUAN", qItem->value("SAT_D"), true);
    qBDetail2->setValue("KETERANGAN", "No Pengajuan PIB : " + qItem->text("NO_PENGAJUAN"));
}

void TBOMFrm::dbGridDUpdateFooter() {
    TTransaksiFrm::dbGridDUpdateFooter();
    if (!PendingTouch || qBDetail->isEditing()) return;
    // Lowered before the work, so that a footer update arriving meanwhile, or after a failed
    // statement, does not repeat it.
    PendingTouch = false;
    ui::Dialogs::attempt(this, [&] {
        // Only the time stamp is set, but the server works out the need on every write, so this
        // brings the totals in line with the new piece count. With QTY 1.5, raising a line from
        // 200 to 250 pieces moves its total from 300 to 375, which the reopening below then shows.
        app::DMFrm->OS.execTyped("update bom_bahan set tgl_update=localtimestamp(0) where no_reg_os=$1",
                                 {db::Param{{}, qBMaster->value("NO_REG_OS"), db::ParamType::Number}});
    });
    app::reopenQuery(*qBDetail2, this);
}

// The resume is read from the database, so it is reopened as the material grid changes, whether or
// not its panel is visible.
void TBOMFrm::wwDBGrid1UpdateFooter() {
    app::reopenQuery(*qBDetail2X, this);
}

void TBOMFrm::wwDBGrid1Enter() {
    // A new document gets its key, and a pending style line its number, before its materials.
    if (!saveHeader()) return;
    // Posting gives the style line the NO_REG_D that qBDetail2BeforeInsert asks for.
    ui::Dialogs::attempt(this, [&] {
        if (qBDetail->isEditing()) qBDetail->post();
    });
}

void TBOMFrm::tbPrintClick() {
    // Unsaved lines are not what the printout would show.
    if (isEntryPage() && (qBDetail->isEditing() || qBDetail2->isEditing())) {
        ui::Dialogs::info("Bisa di-PRINT jika bukti sudah ter-POSTING !", this);
        return;
    }
    // The line is taken before the base class starts the print, and the resume is read afresh
    // because the slip's detail rows come from it. From the list page neither is needed.
    if (isEntryPage()) {
        slip->takeLine();
        app::reopenQuery(*qBDetail2X, this);
    }
    TTransaksiFrm::tbPrintClick();
}

} // namespace kalvora::ppic
