#include "production/WipFrm.h"

#include "app/FormRegistry.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/Dialogs.h"

#include <QGridLayout>
#include <QLabel>

namespace kalvora::production {

namespace {

std::vector<WipStage> &stages() {
    static std::vector<WipStage> s;
    return s;
}

const WipLookup *itemLookup(const WipStage &s) {
    for (const WipLookup &l : s.lookups)
        if (l.field == "KD_ITEM") return &l;
    return nullptr;
}

// The common WIP document of the stage; lines are typed only where the stage has an item lookup.
app::TransaksiDecl wipDecl(const WipStage &s) {
    const WipLookup *items = itemLookup(s);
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
        .kind = std::pair<QString, QString>{"KD_FORM", s.code},
        .lineSelected = {"KD_ITEM\t11\tKODE\tT", "KETERANGAN\t59\tNAMA BARANG/ BAHAN\tT", "SAT_D\t8\tSATUAN\tT",
                         "QTY_D\t12\tJUMLAH\tT", "KETERANGAN2\t50\tKETERANGAN\tT"},
        .postCaption = "Approved",
        .unpostCaption = "Approve Canceled",
        .lineImport = s.importProcedure.isEmpty()
                          ? std::nullopt
                          : std::optional<app::TransaksiImportDecl>(app::TransaksiImportDecl{
                                .procedure = s.importProcedure,
                                .sourceField = "NO_REFF2",
                                .sourceCaption = s.referenceCaption,
                                .sourceParam = "PNO_BUKTI",
                                .sourceType = db::ParamType::Text}),
    };
    if (items) {
        d.itemSql = items->sql;
        d.itemScope = items->scope;
        d.itemScopeParams = items->scopeParams;
        d.itemColumns = items->columns;
        for (QString &line : d.lineSelected) line.replace("\tT", "\tF");
    }
    return d;
}

std::vector<app::TransaksiPage> wipPages(const WipStage &s) {
    return {{.list = {.caption = s.listCaption,
                      .sql = "select a.*, b.no_reg_d, b.kd_item, b.sat_d, b.qty_d, b.keterangan2\nfrom " +
                             s.headerTable + " a\nleft outer join " + s.lineTable +
                             " b on b.no_reg_os = a.no_reg_os\nwhere a.kd_form = '" + s.code + "'",
                      .fields = {},
                      .selected = {"NO_BUKTI\t15\tNO. BUKTI\tF", "TGL\t11\tTANGGAL\tF", "NO_BOM\t8\tBOM\tF",
                                   "KD_ITEM\t11\tKODE\tF", "KETERANGAN\t40\tNAMA BARANG/ BAHAN\tF",
                                   "QTY_D\t12\tJUMLAH\tF", "ISPOST\t3\tPost\tF"},
                      .controlType = {"ISPOST;CheckBox;1;0"}}}};
}

} // namespace

TWipFrm::TWipFrm(const WipStage &stage, QWidget *owner)
    : TTransaksiFrm(stage.formClass.mid(1), wipDecl(stage), wipPages(stage), owner), m_stage(stage) {
    DBText1 = new ui::DBLabel(pMaster);
    DBText1->setObjectName("DBText1");
    DBText1->setDataSource(qBMaster, "NO_BOM");
    if (auto *grid = qobject_cast<QGridLayout *>(pMaster->layout())) {
        const int row = grid->rowCount();
        grid->addWidget(new QLabel("No. BOM", pMaster), row, 0);
        grid->addWidget(DBText1, row, 1);
    }
    if (!m_stage.checks.empty() || m_stage.lineSaved) {
        qBDetail->beforePost.add([this](db::Dataset &line) {
            for (const WipCheck &c : m_stage.checks) {
                if (c.passes(line)) continue;
                ui::Dialogs::info(c.message, this);
                throw db::Abort{};
            }
            if (m_stage.lineSaved) m_stage.lineSaved(*this);
        });
    }
}

void TWipFrm::lcdItemCloseUp() {
    const WipLookup *items = itemLookup(m_stage);
    if (!items) return;
    for (const auto &[target, source] : items->copies) qBDetail->setValue(target, qItem->value(source));
}

void TWipFrm::newHeaderDefaults() {
    qBMaster->setValue("KD_LOKASI", m_stage.locations.first);
    qBMaster->setValue("KD_LOKASI2", m_stage.locations.second);
    qBMaster->setValue("NO_BOM", 0);
    if (m_stage.newHeader) m_stage.newHeader(*this);
}

WipStageTable::WipStageTable(std::vector<WipStage> rows) {
    for (WipStage &s : rows) {
        // A pending stage keeps its command's stand-in; a ready one registers its factory.
        if (!s.pending) {
            const WipStage stage = s;
            app::FormRegistry::addFactory(s.formClass,
                                          [stage](QWidget *owner) -> app::ChildForm * { return new TWipFrm(stage, owner); });
        }
        stages().push_back(std::move(s));
    }
}

const std::vector<WipStage> &wipStages() { return stages(); }

} // namespace kalvora::production
