/*
 * Adds ready-made panels to pages that already have a layout and returns structs of plain pointers
 * to the labels or radio buttons, which the caller goes on to fill or read. The page's widget tree
 * owns what is built here, so the pointers last only as long as the page. The status choice also
 * hooks into the caller's queries and binds its parameter at each opening, while reorderLines
 * changes a query's text and reads it again.
 */
#include "finance/FinancePanels.h"

#include "app/templates/TransaksiLines.h"
#include "platform/db/Query.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QRadioButton>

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
    // The braces run left to right, so the order of these calls has to match the order of the
    // struct's members.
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

AccountFigures addAccountFigures(QWidget *page, const char *panelName) {
    auto *panel = new QWidget(page);
    panel->setObjectName(panelName);
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(4, 2, 4, 2);
    auto value = [panel](const char *name, bool number) {
        auto *l = new QLabel(panel);
        l->setObjectName(name);
        l->setMinimumWidth(number ? 100 : 60);
        if (number) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    const AccountFigures a{value("lKode", false), value("lNama", false), value("lAwal", true),
                           value("lDebet", true), value("lKredit", true), value("lAkhir", true)};
    int column = 0;
    for (const auto &[caption, label] : {std::pair{"Kode", a.kode}, std::pair{"Nama Perkiraan", a.nama},
                                         std::pair{"Saldo Awal", a.awal}, std::pair{"Debet", a.debet},
                                         std::pair{"Kredit", a.kredit}, std::pair{"Saldo Akhir", a.akhir}}) {
        grid->addWidget(new QLabel(caption, panel), 0, column);
        grid->addWidget(label, 1, column++);
    }
    grid->setColumnStretch(1, 1);
    // Position 1 puts the panel right after the page's first item. The cast is not checked at run
    // time, so the page's layout must be a box layout.
    static_cast<QBoxLayout *>(page->layout())->insertWidget(1, panel);
    return a;
}

StatusChoice addStatusChoice(QWidget *page, const QString &caption, const QString &first, const QString &second,
                             const std::vector<db::Query *> &statements, const QString &param) {
    auto *box = new QGroupBox(caption, page);
    box->setObjectName("rgStatus");
    auto *row = new QHBoxLayout(box);
    const StatusChoice c{new QRadioButton(first, box), new QRadioButton(second, box), new QRadioButton("3. All", box)};
    c.all->setChecked(true);
    for (QRadioButton *b : {c.first, c.second, c.all}) row->addWidget(b);
    row->addStretch();
    static_cast<QBoxLayout *>(page->layout())->insertWidget(1, box);
    // Each handler copies the button pointers and the parameter name, so it still works after this
    // function returns, but the buttons must outlive any later opening of the query.
    for (db::Query *q : statements)
        q->beforeOpen.add([c, param](db::Query &query) {
            // "%" takes in both states only where the statement compares with like; to an equals
            // sign it is ordinary text.
            query.setParam(param, c.first->isChecked() ? "1" : c.second->isChecked() ? "0" : "%", db::ParamType::Text);
        });
    return c;
}

void reorderLines(db::Query &lines, const QString &orderBy, QWidget *parent) {
    QStringList sql = lines.sql();
    // The whole last line is replaced, so the statement must not be empty and its order by clause
    // must stand alone on that line.
    sql.last() = "order by " + orderBy;
    lines.setSql(sql.join('\n'));
    app::reopenQuery(lines, parent);
}

} // namespace kalvora::finance
