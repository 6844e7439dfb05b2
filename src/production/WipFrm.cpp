/*
 * Turns a WipStage, which is plain data, into a working document form, so stages differ by their
 * table entries and hooks rather than by code here. wipDecl and wipPages translate the stage into
 * the declaration and list query that TTransaksiFrm takes; the constructor then lays out the
 * header and hangs the stage's defaults, checks and formats on the template's dataset events. The
 * header row in qBMaster is the shared state: lookups take their scope from it, close-ups write
 * into it, and the approval checks read it. WipStageTable collects the stages and registers a form
 * factory for those that are not pending.
 */
#include "production/WipFrm.h"

#include "app/DMFrm.h"
#include "app/FormRegistry.h"
#include "app/templates/TransaksiLines.h"
#include "platform/db/DisplayFormat.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Lookup.h"
#include "production/WipItems.h"
#include "production/WipPrints.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace kalvora::production {

namespace {

// The list is a function-local static, built on the first call, so WipStageTable objects in
// different source files can append to it during static initialisation whatever order those files
// start in.
std::vector<WipStage> &stages() {
    static std::vector<WipStage> s;
    return s;
}

// The raw-material receipt's list: the stage list with the sending document's number and a wider
// note.
QStringList receiptList() {
    // Works on its own copy of the stage list. Index 1 makes the new column the second one, and
    // the replacement matches the width as well as the name: if stageList gave KETERANGAN2 a width
    // other than 50, nothing would be replaced and no error would show.
    QStringList l = stageList();
    l.insert(1, "NO_REFF2\t20\tNO. REFF\tF");
    l.replaceInStrings("KETERANGAN2\t50\t", "KETERANGAN2\t75\t");
    return l;
}

} // namespace

// The kind pair ties documents to the stage by KD_FORM, the same condition wipPages puts in its
// where clause, so stages can share a header table as long as their codes differ. Empty
// lineSelected means the receipt's line columns.
app::TransaksiDecl wipDecl(const WipStage &s) {
    app::TransaksiDecl d{
        .entryCaption = s.entryCaption,
        .headerTable = s.headerTable,
        .keyField = "NO_REG_OS",
        .keySequence = s.keySequence,
        .keyKind = {},
        .lineTable = s.lineTable,
        .lineKeyField = "NO_REG_D",
        .lineSequence = s.lineSequence,
        .docCode = s.code,
        .dateNeedsReadRight = false,
        .cancelField = {},
        .kind = std::pair<QString, QString>{"KD_FORM", s.code},
        .lineFields = {},
        .lineSelected = s.lineSelected.isEmpty() ? receiptLines() : s.lineSelected,
        .emptyLinesMessage = "Data DETAIL ITEM BARANG kosong, tidak dapat di-APPROVE !",
        .postCaption = "Approved",
        .unpostCaption = "Approve Canceled",
        .postRightTest = true,
    };
    // The import's settings come from the header field marked Import. The declaration holds a
    // single lineImport, so with two such fields the later one would replace the earlier.
    for (const WipField &f : s.headerFields) {
        if (f.edit != WipEdit::Import) continue;
        d.lineImport = app::TransaksiImportDecl{.procedure = s.importProcedure,
                                                .sourceField = f.field,
                                                .sourceCaption = f.caption,
                                                .sourceParam = "PNO_BUKTI",
                                                .sourceType = db::ParamType::Text,
                                                .refusal = {}};
    }
    // Only the item list's query and scope go into the declaration. Its copies stay in the stage,
    // where lcdItemCloseUp applies them.
    if (s.itemLookup) {
        d.itemSql = s.itemLookup->sql;
        d.itemScope = s.itemLookup->scope;
        d.itemScopeParams = s.itemLookup->scopeParams;
        d.itemColumns = s.itemLookup->columns;
    }
    return d;
}

// The stage's listColumns is joined straight onto a.tgl_approve, so a filled one must begin with a
// comma: ", a.no_bom" extends the select, while "a.no_bom" would run into the column before it and
// break the statement.
std::vector<app::TransaksiPage> wipPages(const WipStage &s) {
    // One row per line; a header without lines is one row with empty line columns.
    const QString sql =
        "select a.no_reg_os, a.no_bukti, a.no_reff2, a.tgl, a.ispost, b.kd_item, b.keterangan,"
        " b.sat_d, b.qty_d, b.keterangan2, a.opr_insert, a.tgl_insert, a.opr_approve,"
        " a.tgl_approve" +
        s.listColumns + "\nfrom " + s.headerTable + " a\nleft outer join " + s.lineTable +
        " b on b.no_reg_os = a.no_reg_os\nwhere a.kd_form = '" + s.code + "'";
    return {{.list = {.caption = s.listCaption,
                      .sql = sql,
                      .fields = {},
                      .selected = s.listSelected.isEmpty() ? receiptList() : s.listSelected,
                      .controlType = {"ISPOST;CheckBox;1;0"}}}};
}

// Both arguments are derived from the stage before the other constructor runs; a caller with a
// changed declaration or other pages uses that one directly.
TWipFrm::TWipFrm(const WipStage &stage, QWidget *owner)
    : TWipFrm(stage, wipDecl(stage), wipPages(stage), owner) {}

// The base gets the class name without its first letter: "TWipFrm" would become "WipFrm". The
// handlers added below capture this and read m_stage when they fire, not when they are added.
TWipFrm::TWipFrm(const WipStage &stage, app::TransaksiDecl decl, std::vector<app::TransaksiPage> pages,
                 QWidget *owner)
    : TTransaksiFrm(stage.formClass.mid(1), std::move(decl), std::move(pages), owner), m_stage(stage) {
    // The WIP form has only the lines beside the document.
    dbGridD->setFooterVisible(false);
    // Rows are grouped by whichever field stands first in the grid. The tab handler asks again on
    // each return to a list page, so the grouping follows the field that is first at that moment.
    dbGrid1->setGroupFieldName(dbGrid1->fieldAt(0));
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (!isEntryPage()) dbGrid1->setGroupFieldName(dbGrid1->fieldAt(0));
    });
    buildHeader();
    // The lookup and item lists take their scope from the header, so rows read for the previous
    // document must not remain when the master opens again. Closing them makes the next use read
    // them for the new header.
    qBMaster->afterOpen.add([this](db::Query &) {
        for (auto &[field, list] : headerLists)
            list->close();
        qItem->close();
    });
    qBDetail->newRecord.add([this](db::Dataset &line) {
        for (const auto &[field, value] : m_stage.newLine)
            line.setValue(field, value);
    });
    // Checks run in the stage's order and the first failure stops the post: its message is shown,
    // and the Abort keeps both the later checks and lineSaved from running. lineSaved is called
    // from beforePost, so it sees the line before it is posted.
    qBDetail->beforePost.add([this](db::Dataset &line) {
        for (const WipCheck &c : m_stage.lineChecks) {
            if (c.passes(line)) continue;
            ui::Dialogs::info(c.message, this);
            throw db::Abort{};
        }
        if (m_stage.lineSaved) m_stage.lineSaved(*this);
    });
    // The field name reaches the hook in upper case, so a stage can compare it with upper-case
    // names whatever case the dataset reports.
    if (m_stage.lineChanged)
        qBDetail->fieldChanged.add([this](db::Dataset &, const QString &field) {
            m_stage.lineChanged(*this, field.toUpper());
        });
    // Formats are set again on each open, and a field the query does not have is skipped rather
    // than treated as an error.
    qBDetail->afterOpen.add([this](db::Query &q) {
        for (const auto &[field, format] : m_stage.lineFormats)
            if (q.hasField(field)) q.field(q.fieldIndex(field)).displayFormat = format;
    });
    qBMaster->afterOpen.add([this](db::Query &q) {
        for (const QString &field : m_stage.requiredHeader)
            if (q.hasField(field)) q.field(q.fieldIndex(field)).required = true;
    });
    // Created last, because it receives the form itself and may then rely on the header controls
    // and queries being there.
    m_prints = std::make_unique<WipPrints>(*this);
}

// Defined here, where WipPrints.h is included, because the unique_ptr needs the complete type to
// delete m_prints.
TWipFrm::~TWipFrm() = default;

// Template controls such as the note, the posting box and the number are moved to the new panel,
// not created again, so they remain the objects the template works with. Grid columns 0 and 1 hold
// locations, 2 the stage's fields, 3 and 4 the number and date.
void TWipFrm::buildHeader() {
    // The template's header panel gives way to the WIP layout: locations at the left, the stage's
    // fields and the posting box in the middle, number and date at the right, notes at the side.
    pMaster->hide();
    pHeader = new QFrame(entryPanel);
    pHeader->setObjectName("pHeader");
    pHeader->setAutoFillBackground(true);
    pHeader->setStyleSheet("#pHeader { background: rgb(255, 223, 223); }");
    pSide = new QFrame(entryPanel);
    pSide->setObjectName("pSide");
    pSide->setStyleSheet("#pSide { background: rgb(255, 234, 234); }");

    auto *grid = new QGridLayout(pHeader);
    auto label = [this](const QString &text) { return new QLabel(text, pHeader); };
    // A stage whose first location is empty has no location fields and no internal note, and its
    // number is captioned as an item code. In that case the location controls, qLokasi and DBMemo2
    // are null, so code using them must test for it.
    const bool document = !m_stage.locations.first.isEmpty();
    if (document) {
        lcdLokasi = new ui::DBEdit(pHeader);
        lcdLokasi->setObjectName("lcdLokasi");
        lcdLokasi->setDataSource(qBMaster, "KD_LOKASI");
        lcdLokasi2 = new ui::DBEdit(pHeader);
        lcdLokasi2->setObjectName("lcdLokasi2");
        lcdLokasi2->setDataSource(qBMaster, "KD_LOKASI2");
        // Every document of a stage moves between the stage's own locations.
        lcdLokasi->setEnabled(false);
        lcdLokasi2->setEnabled(false);
        lblLokasi = label({});
        lblLokasi->setObjectName("lblLokasi");
        lblLokasi2 = label({});
        lblLokasi2->setObjectName("lblLokasi2");
        // Without a location list the form borrows the data module's shared query. Otherwise it
        // makes its own, owned by the form, with locationList as the complete where condition.
        if (m_stage.locationList.isEmpty()) {
            qLokasi = &app::DMFrm->qLokasi;
        } else {
            qLokasi = new db::Query(&app::DMFrm->OS, this);
            qLokasi->setObjectName("qLokasiWip");
            qLokasi->setSql("select kd_lokasi, nama_lokasi from vdaftar_lokasi where " + m_stage.locationList);
        }
        // Connected only in this branch, because showLocationNames dereferences qLokasi and both
        // labels, which are null for a stage without locations.
        for (auto signal : {&db::Query::currentRowChanged, &db::Query::rowChanged})
            connect(qBMaster, signal, this, &TWipFrm::showLocationNames);
        // The prefix test covers KD_LOKASI and KD_LOKASI2 together, so new defaults written to
        // either one refresh the names.
        qBMaster->fieldChanged.add([this](db::Dataset &, const QString &field) {
            if (field.startsWith("KD_LOKASI", Qt::CaseInsensitive)) showLocationNames();
        });
        grid->addWidget(label("Lokasi Asal"), 0, 0);
        grid->addWidget(lcdLokasi, 1, 0);
        grid->addWidget(lblLokasi, 1, 1);
        grid->addWidget(label("Lokasi Tujuan"), 2, 0);
        grid->addWidget(lcdLokasi2, 3, 0);
        grid->addWidget(lblLokasi2, 3, 1);
    } else {
        lcdLokasi = lcdLokasi2 = nullptr;
        lblLokasi = lblLokasi2 = nullptr;
        qLokasi = nullptr;
    }

    // Middle: the stage's fields, the note and the posting box.
    int row = 0;
    // Each field takes two grid rows, caption above control: the first uses rows 0 and 1, the
    // second 2 and 3. After three fields the note's caption lands on row 6 and its memo on row 7.
    for (const WipField &f : m_stage.headerFields) {
        QWidget *control = nullptr;
        switch (f.edit) {
        case WipEdit::Shown: {
            auto *l = new ui::DBLabel(pHeader);
            l->setDataSource(qBMaster, f.field);
            control = l;
            break;
        }
        case WipEdit::Typed: {
            auto *e = new ui::DBEdit(pHeader);
            e->setDataSource(qBMaster, f.field);
            control = e;
            break;
        }
        // Relies on lineImport existing, which follows from the lineImport declaration wipDecl
        // makes for the same field. A declaration passed in by a caller must carry it too.
        case WipEdit::Import: {
            auto *box = new QWidget(pHeader);
            auto *line = new QHBoxLayout(box);
            line->setContentsMargins(0, 0, 0, 0);
            lineImport->dbeSource->setParent(box);
            lineImport->BitBtn2->setParent(box);
            line->addWidget(lineImport->dbeSource);
            line->addWidget(lineImport->BitBtn2);
            control = box;
            break;
        }
        case WipEdit::Lookup: {
            // The scope is appended after a "where" of its own, so a lookup with a scope must have
            // sql without a where or order by clause. The object name is what declarations later
            // reports the list under.
            auto *list = new db::Query(&app::DMFrm->OS, this);
            list->setObjectName("qLookup" + f.field);
            list->setSql(f.lookup.scope.isEmpty() ? f.lookup.sql
                                                  : f.lookup.sql + "\nwhere " + f.lookup.scope);
            // Copied so that the two handlers below own their lookup and do not hold on to the
            // loop's reference.
            const WipLookup lookup = f.lookup;
            // Parameters are filled just before each open, so the list is limited by the header
            // values as they stand then, including unsaved edits.
            list->beforeOpen.add([this, lookup](db::Query &q) {
                for (const auto &[param, field] : lookup.scopeParams)
                    q.setParam(param, qBMaster->value(field), db::ParamType::Text);
            });
            headerLists[f.field] = list;
            auto *p = new ui::DBLookupEdit(pHeader);
            p->setLookupSource(list, f.lookup.columns, f.field);
            p->setDataSource(qBMaster, f.field);
            // The list is read afresh on every entry, so documents approved meanwhile count.
            p->onEnter = [list, this] { return app::reopenQuery(*list, this); };
            p->onCloseUp = [this, lookup](bool picked) {
                if (picked) headerLookupCloseUp(lookup);
            };
            control = p;
            break;
        }
        case WipEdit::Choice: {
            auto *c = new ui::DBComboBox(pHeader);
            c->setMapItems(f.items);
            c->setDataSource(qBMaster, f.field);
            control = c;
            break;
        }
        }
        // Each case must have set control by now; a new WipEdit kind without a case would arrive
        // here with a null pointer.
        control->setObjectName("dbe" + f.field);
        headerControls[f.field] = control;
        grid->addWidget(label(f.caption), row++, 2);
        grid->addWidget(control, row++, 2);
    }
    if (!decl().noteField.isEmpty()) {
        DBMemo1->setParent(pHeader);
        grid->addWidget(label("Keterangan"), row++, 2);
        grid->addWidget(DBMemo1, row++, 2);
    }
    Label34->setParent(pHeader);
    wwCheckBox1->setParent(pHeader);
    grid->addWidget(Label34, row++, 2);
    grid->addWidget(wwCheckBox1, row++, 2);

    // Right: the number over the key, and the date.
    DBText19->setParent(pHeader);
    DBText15->setParent(pHeader);
    QFont red = DBText19->font();
    red.setBold(true);
    DBText19->setFont(red);
    DBText19->setStyleSheet("color: red;");
    grid->addWidget(label(document ? "No. Bukti" : "Kode Item"), 0, 3);
    grid->addWidget(DBText19, 0, 4);
    grid->addWidget(DBText15, 1, 4);
    if (!decl().dateField.isEmpty()) {
        VTgl->setParent(pHeader);
        grid->addWidget(label("Tanggal"), 2, 3);
        grid->addWidget(VTgl, 2, 4);
    }
    grid->setColumnStretch(2, 1);

    // Side: the registry code and the internal note.
    auto *side = new QVBoxLayout(pSide);
    auto *code = new QHBoxLayout;
    code->addWidget(new QLabel("KD FORM", pSide));
    dbeKdForm = new ui::DBEdit(pSide);
    dbeKdForm->setObjectName("dbeKdForm");
    dbeKdForm->setDataSource(qBMaster, "KD_FORM");
    // Read-only because the list selects documents by this code: a changed value would drop the
    // document from its own stage's list.
    dbeKdForm->setReadOnly(true);
    dbeKdForm->setFrame(false);
    dbeKdForm->setStyleSheet("background: rgb(224, 224, 224);");
    code->addWidget(dbeKdForm);
    side->addLayout(code);
    side->addStretch();
    if (document) {
        DBMemo2 = new ui::DBMemo(pSide);
        DBMemo2->setObjectName("DBMemo2");
        DBMemo2->setDataSource(qBMaster, "CATATAN");
        DBMemo2->setStyleSheet("background: rgb(255, 255, 198);");
        side->addWidget(new QLabel(" Catatan Internal", pSide));
        side->addWidget(DBMemo2);
    } else {
        DBMemo2 = nullptr;
    }

    // A short header keeps its rows together when the notes beside it are taller.
    grid->setRowStretch(grid->rowCount(), 1);
    // This only takes the panel out of the layout; the hidden pMaster still exists, so template
    // code that refers to it keeps working.
    entryLayout->removeWidget(pMaster);
    entryLayout->addWidget(pHeader, 0, 0);
    entryLayout->addWidget(pSide, 0, 1);
    // The lines take the page's whole width: their columns are many and wide.
    entryLayout->removeWidget(PageControl2);
    entryLayout->addWidget(PageControl2, 1, 0, 1, 2);
}

// Adds the field names the stage gives as plain strings in its lookups, new-line defaults and item
// copies. In a copy pair the target belongs to the dataset being filled and the source to the
// list. It reads headerLists, so buildHeader must have run.
app::FormDeclarations TWipFrm::declarations() const {
    app::FormDeclarations d = TTransaksiFrm::declarations();
    for (const WipField &f : m_stage.headerFields) {
        if (f.edit != WipEdit::Lookup) continue;
        const QString list = headerLists.at(f.field)->objectName();
        for (const auto &[param, header] : f.lookup.scopeParams) {
            d.need(qBMaster->objectName(), "lookup scope", header);
            d.bindType(param, db::ParamType::Text);
        }
        for (const auto &[target, source] : f.lookup.copies) {
            d.need(qBMaster->objectName(), "lookup copy", target);
            d.need(list, "lookup copy", source);
        }
    }
    for (const auto &[field, value] : m_stage.newLine)
        d.need(qBDetail->objectName(), "new line", field);
    if (m_stage.itemLookup)
        for (const auto &[target, source] : m_stage.itemLookup->copies) {
            d.need(qBDetail->objectName(), "item copy", target);
            d.need(qItem->objectName(), "item copy", source);
        }
    m_prints->declare(d);
    return d;
}

// A positive NO_BOM wins; otherwise NO_REFF is read as a number, if the header has that field.
// With NO_BOM "0" and NO_REFF " 125 " the result is 125; with NO_BOM "77" it is 77. An invalid
// QVariant means no open header row or no readable number, so callers must test for it. NO_REFF is
// not tested for being positive.
QVariant TWipFrm::bomNumber() const {
    if (!qBMaster->isOpen() || qBMaster->currentRow() < 0) return {};
    const auto bom = db::Decimal::parse(qBMaster->text("NO_BOM"));
    if (bom && *bom > db::Decimal(0)) return QVariant::fromValue(*bom);
    if (!qBMaster->hasField("NO_REFF")) return {};
    const auto reff = db::Decimal::parse(qBMaster->text("NO_REFF").trimmed());
    return reff ? QVariant::fromValue(*reff) : QVariant();
}

// True only for the step from "0" to "1". Saving a document that is already approved, or
// cancelling an approval, gives false, so the approval checks do not run then.
bool TWipFrm::isPosting() const {
    return posting->OldIspost == "0" && qBMaster->text("ISPOST") == "1";
}

void TWipFrm::newHeaderDefaults() {
    if (!m_stage.locations.first.isEmpty()) {
        qBMaster->setValue("KD_LOKASI", m_stage.locations.first);
        qBMaster->setValue("KD_LOKASI2", m_stage.locations.second);
        qBMaster->setValue("NO_BUKTI", "0");
        qBMaster->setValue("KETERANGAN", "-");
    }
    qBMaster->setValue("ISPOST", "0");
    // Shown until the server's stamps are read back with the saved header.
    db::Query &clock = app::DMFrm->qDateTime;
    if (clock.isOpen() && !clock.isEmpty()) {
        qBMaster->setValue("OPR_INSERT", clock.value("VUSER"));
        qBMaster->setValue("TGL_INSERT", clock.value("VDATETIME"));
    }
    // Applied last, so a stage's own defaults override the general ones above, ISPOST and the
    // locations included.
    for (const auto &[field, value] : m_stage.newHeader)
        qBMaster->setValue(field, value);
}

// The location test applies to each save, the approval checks only to a save that approves. Either
// one stops the save by showing its message and throwing Abort.
void TWipFrm::headerSaveRules() {
    if (m_stage.locationCheck && !m_stage.locations.first.isEmpty() &&
        qBMaster->text("KD_LOKASI") == qBMaster->text("KD_LOKASI2")) {
        ui::Dialogs::info("LOKASI tidak boleh sama !", this);
        throw db::Abort{};
    }
    // After the template's test for lines: an approval without lines says so first.
    if (!isPosting() || qBDetail->isEmpty()) return;
    for (const WipCheck &c : m_stage.approvalChecks) {
        if (c.passes(*qBMaster)) continue;
        ui::Dialogs::info(c.message, this);
        throw db::Abort{};
    }
}

// Values are read from qItem's current row into the current line, so the list must still stand on
// the chosen item when this runs.
void TWipFrm::lcdItemCloseUp() {
    if (!m_stage.itemLookup) return;
    for (const auto &[target, source] : m_stage.itemLookup->copies)
        qBDetail->setValue(target, qItem->value(source));
}

// The checks test the header, not the line, since the item list may be scoped by header values.
// Refusal is a false return rather than an Abort, because no save is under way.
bool TWipFrm::lcdItemCanOpen() {
    for (const WipCheck &c : m_stage.itemChecks) {
        if (c.passes(*qBMaster)) continue;
        ui::Dialogs::info(c.message, this);
        return false;
    }
    return true;
}

// Finds each name by scanning the location rows for an exact code; an unknown code gives an empty
// label.
void TWipFrm::showLocationNames() {
    auto name = [this](const QString &code) -> QString {
        const int k = qLokasi->fieldIndex("KD_LOKASI"), n = qLokasi->fieldIndex("NAMA_LOKASI");
        for (int r = 0; r < qLokasi->rowCount(); ++r)
            if (qLokasi->text(r, k) == code) return qLokasi->text(r, n);
        return {};
    };
    const bool shown = qBMaster->isOpen() && qBMaster->currentRow() >= 0;
    // Opened on first need and fetched completely, because the scan goes by rowCount and would
    // miss rows not yet read. If opening fails, the isOpen tests below leave both labels empty.
    if (shown && !qLokasi->isOpen()) {
        ui::Dialogs::attempt(this, [&] {
            qLokasi->open();
            qLokasi->fetchAll();
        });
    }
    lblLokasi->setText(shown && qLokasi->isOpen() ? name(qBMaster->text("KD_LOKASI")) : QString());
    lblLokasi2->setText(shown && qLokasi->isOpen() ? name(qBMaster->text("KD_LOKASI2")) : QString());
}

// The list is found by lookup.field, while buildHeader stored it under the header field's own
// name. A stage must give both the same name, or at() throws.
void TWipFrm::headerLookupCloseUp(const WipLookup &lookup) {
    db::Query &list = *headerLists.at(lookup.field);
    for (const auto &[target, source] : lookup.copies)
        qBMaster->setValue(target, list.value(source));
}

void TWipFrm::updateFooter(Page &p) {
    // The list's own row count; no count statement runs.
    ui::Dialogs::attempt(this, [&] {
        pLeft2->setText(p.qB->isOpen() ? db::DisplayFormat::format(p.qB->recordCount(), "#,#;0") : QString());
    });
}

void TWipFrm::tbPrintClick() {
    if (!CanPrint) return;
    if (isEntryPage())
        m_prints->printVoucher();
    else
        m_prints->printList();
}

// Runs its registration as a side effect of being constructed. Pending stages are still added to
// the list, so readers of wipStages see them but no form factory is registered for them here.
WipStageTable::WipStageTable(std::vector<WipStage> rows) {
    for (WipStage &s : rows) {
        // A pending stage keeps its command's stand-in; a ready one registers its factory.
        if (!s.pending) {
            // The copy must be taken before the move at the end of the loop empties s. The factory
            // keeps its own stage, so it does not depend on the shared vector, whose elements can
            // move as further tables append.
            const WipStage stage = s;
            app::FormRegistry::addFactory(s.formClass, [stage](QWidget *owner) -> app::ChildForm * {
                return new TWipFrm(stage, owner);
            });
        }
        stages().push_back(std::move(s));
    }
}

// Gives the live list, not a copy. Appending another table can invalidate references and iterators
// into it, so read it once the tables have been constructed.
const std::vector<WipStage> &wipStages() {
    return stages();
}

} // namespace kalvora::production
