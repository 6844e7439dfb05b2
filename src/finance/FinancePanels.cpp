#include "finance/FinancePanels.h"

#include "app/templates/TransaksiLines.h"
#include "platform/db/Query.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>

namespace kalvora::finance {

BalanceRow addBalanceRow(QWidget *page, const char *panelName, const char *awal, const char *mutasi,
                         const char *akhir) {
    auto *panel = new QWidget(page);
    panel->setObjectName(panelName);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 2, 4, 2);
    auto value = [panel](const char *name) {
        auto *l = new QLabel(panel);
        l->setObjectName(name);
        l->setMinimumWidth(110);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    const BalanceRow b{value(awal), value(mutasi), value(akhir)};
    for (const auto &[caption, label] :
         {std::pair{"Saldo Awal", b.awal}, std::pair{"Mutasi", b.mutasi}, std::pair{"Saldo Akhir", b.akhir}}) {
        row->addWidget(new QLabel(QString(caption) + " :", panel));
        row->addWidget(label);
    }
    row->addStretch();
    page->layout()->addWidget(panel);
    return b;
}

void reorderLines(db::Query &lines, const QString &orderBy, QWidget *parent) {
    QStringList sql = lines.sql();
    sql.last() = "order by " + orderBy;
    lines.setSql(sql.join('\n'));
    app::reopenQuery(lines, parent);
}

} // namespace kalvora::finance
