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
    qItem->setSql(d.itemScope.isEmpty() ? ItemBaseSql : ItemBaseSql + "\nwhere " + d.itemScope);
    for (const db::Field &f : d.itemFields)
        qItem->addField(f);
    // The list always belongs to the document shown, whichever statement it holds.
    qItem->beforeOpen.add([this](db::Query &q) {
        for (const auto &[param, field] : m_decl.itemScopeParams)
            q.setParam(param, qBMaster->value(field), db::ParamType::Text);
    });

    // "&Filter" searches the keyword columns; a list without them offers none.
    std::vector<std::pair<QString, std::function<void()>>> itemButtons = {
        {"&Refresh", [this] { lcdItemUserButton1Click(); }}};
    if (!d.itemKeywordColumns.isEmpty()) itemButtons.push_back({"&Filter", [this] { lcdItemUserButton2Click(); }});
    dbGridD->setCustomEditor("lcdItem", cellLookup(
                                            this, "lcdItem", qItem, d.itemColumns, "KD_ITEM", itemButtons,
                                            [this] { lcdItemEnter(); },
                                            [this] {
                                                // The code first (the change copies), then the close-up's
                                                // copy.
                                                qBDetail->setValue("KD_ITEM", qItem->value("KD_ITEM"));
                                                lcdItemCloseUp();
                                            },
                                            [this] { return lcdItemCanOpen(); }));
    dbGridD->setControlType(ItemBaseSql.isEmpty() ? d.lineControlType
                                                  : d.lineControlType + QStringList{"KD_ITEM;CustomEdit;lcdItem;F"});
}

void TTransaksiFrm::dbGridDUpdateFooter() {
    if (m_decl.lineSumsSql.isEmpty() || !reopenQuery(*qBDetailX, this)) return;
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
    qItem->close();
    qItem->setSql(m_decl.itemScope.isEmpty() ? ItemBaseSql : ItemBaseSql + "\nwhere " + m_decl.itemScope);
    reopenQuery(*qItem, this);
}

void TTransaksiFrm::lcdItemUserButton1Click() {
    reopenQuery(*qItem, this);
}

void TTransaksiFrm::lcdItemUserButton2Click() {
    QString keyword;
    if (!ui::Dialogs::inputBox("Filter", "Keyword : ", keyword, this)) return;
    QStringList tests;
    for (const QString &c : m_decl.itemKeywordColumns)
        tests << c + " like '%' || :pkeyword || '%'";
    // Within the document's items, like the list the lookup opened with.
    QString where = "(" + tests.join(" or ") + ")";
    if (!m_decl.itemScope.isEmpty()) where = m_decl.itemScope + " and " + where;
    qItem->close();
    qItem->setSql(ItemBaseSql + "\nwhere " + where);
    qItem->setParam("pkeyword", keyword, db::ParamType::Text);
    reopenQuery(*qItem, this);
}

} // namespace kalvora::app
