// The lines of a transaction form: footer sums and the header re-read after a line write, the item list with its
// keyword lookup.
#include "app/DMFrm.h"
#include "app/templates/Lookups.h"
#include "app/templates/TransaksiFrm.h"
#include "platform/db/DisplayFormat.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Lookup.h"

#include <QScopeGuard>

namespace kalvora::app {

namespace {

db::Decimal decimal(const QVariant &v) {
    return v.value<db::Decimal>();
}

} // namespace

void TTransaksiFrm::buildLines() {
    const TransaksiDecl &d = m_decl;
    qBDetail->calcFields.add([this](db::Query::CalcRow &row) { qBDetailCalcFields(row); });
    qBDetail->fieldChanged.add([this](db::Dataset &, const QString &field) {
        if (field.compare("KD_ITEM", Qt::CaseInsensitive) == 0) qBDetailKD_ITEMChange();
    });

    qBDetailX = new db::Query(&DMFrm->OS, this);
    qBDetailX->setObjectName("qBDetailX");
    qBDetailX->setAggregate(true);
    qBDetailX->setSql(d.lineSumsSql);
    qBDetailX->beforeOpen.add([this](db::Query &q) {
        q.setParam("pno_reg_os", qBMaster->value(m_decl.keyField), db::ParamType::Number);
    });
    connect(dbGridD, &ui::DBGrid::updateFooter, this, [this] { dbGridDUpdateFooter(); });

    qItem = new db::Query(&DMFrm->OS, this);
    qItem->setObjectName("qItem");
    ItemBaseSql = d.itemSql;
    qItem->setSql(ItemBaseSql);
    for (const db::Field &f : d.itemFields)
        qItem->addField(f);
    // The list always belongs to the document shown, whichever statement it holds. The form's
    // enter hook reads it (a form may keep what it read); "&Filter", where the list has keyword
    // columns, searches within the document's items.
    itemLookup = new Lookup({.name = "lcdItem",
                             .list = qItem,
                             .columns = d.itemColumns,
                             .field = "KD_ITEM",
                             .scope = d.itemScope,
                             .scopeParams = d.itemScopeParams,
                             .order = d.itemOrder,
                             .keywordColumns = d.itemKeywordColumns,
                             .open = LookupOpen::ByHook,
                             .canOpen = [this] { return lcdItemCanOpen(); },
                             .enter = [this] { lcdItemEnter(); },
                             .picked =
                                 [this] {
                                     // The code first (the change copies), then the close-up's copy.
                                     qBDetail->setValue("KD_ITEM", qItem->value("KD_ITEM"));
                                     lcdItemCloseUp();
                                 }},
                            qBMaster, this);
    dbGridD->setLookupEditor("lcdItem", itemLookup->cellEditor(nullptr));
    dbGridD->setControlType(ItemBaseSql.isEmpty() ? d.lineControlType
                                                  : d.lineControlType + QStringList{"KD_ITEM;CustomEdit;lcdItem;F"});
}

void TTransaksiFrm::dbGridDUpdateFooter() {
    // Without a header (one that could not be read back, its failure shown) there are no lines to sum.
    if (m_decl.lineSumsSql.isEmpty() || !qBMaster->isOpen() || !reopenQuery(*qBDetailX, this)) return;
    pLeft2->setText(db::DisplayFormat::format(qBDetailX->value("NDATA"), "#,#;0"));
    for (const auto &[field, format] : m_decl.lineFooter)
        if (dbGridD->columnOf(field) >= 0)
            dbGridD->setFooterText(field,
                                   db::DisplayFormat::number(decimal(qBDetailX->value(field)), format));
}

void TTransaksiFrm::rereadHeader() {
    if (!qBMaster->isOpen() || !saveHeader()) return;
    try {
        qBMaster->refreshRow();
    } catch (const db::DbError &e) {
        settleApproval();
        ui::Dialogs::error(e.message(), this);
    }
}

void TTransaksiFrm::lcdItemEnter() {
    itemLookup->reopenInScope();
}

void TTransaksiFrm::lcdItemUserButton1Click() {
    itemLookup->refresh();
}

void TTransaksiFrm::lcdItemUserButton2Click() {
    itemLookup->filter();
}

} // namespace kalvora::app
