/*
 * Shows the ledger lines of the header's current document in a read-only grid with debit and
 * credit totals. The constructor only sets up the query and the grid; shown() reads the key from
 * the header, reopens the query and adds up the footers. The header must therefore stand on the
 * wanted record before shown() is called, and both form and header, held by reference, must stay
 * alive while the tab is in use.
 */
#include "app/templates/JournalTab.h"

#include "app/templates/BrowseFrm.h"
#include "app/templates/Lookups.h"
#include "platform/db/Dataset.h"
#include "platform/db/DisplayFormat.h"
#include "platform/ui/Dialogs.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace kalvora::app {

JournalTab::JournalTab(TBrowseFrm &form, db::Dataset &header, const QString &keyField, const QString &format,
                       bool perLine)
    : LineTab(&form), m_form(form), m_header(header), m_keyField(keyField), m_format(format) {
    tsInputDJurnal = new QWidget;
    tsInputDJurnal->setObjectName("tsInputDJurnal");
    qJurnal = new db::Query(header.session(), this);
    qJurnal->setObjectName("qJurnal");
    // Both statements yield the same four column names, on which the fields, the grid and shown()
    // rely. Two debits of 40 and 60 on one account give two rows per line, or one row of 100 when
    // summed.
    qJurnal->setSql(perLine ? "select kd_perk, nama_perkiraan, debet, kredit from jurnal\n"
                              "where no_reg_os=:pno_reg_os\n"
                              "order by kredit, kd_perk"
                            : "select kd_perk, nama_perkiraan, sum(debet) as debet, sum(kredit) as kredit from jurnal\n"
                              "where no_reg_os=:pno_reg_os\n"
                              "group by kd_perk, nama_perkiraan\n"
                              "order by kredit, kd_perk");
    // Lines as stored show in the caller's format, like their footers; sums per account keep cents.
    const QString money = perLine ? format : "#,#0.00;(#,#0.00);";
    for (db::Field f : {db::Field::data("KD_PERK", 20), db::Field::data("NAMA_PERKIRAAN", 100),
                        db::Field::data("DEBET", 0, {}, money), db::Field::data("KREDIT", 0, {}, money)}) {
        // The loop variable is a copy, so the amounts are retyped before addField receives them.
        if (f.name == "DEBET" || f.name == "KREDIT") f.type = db::FieldType::Number;
        qJurnal->addField(f);
    }
    dbGridJurnal = new ui::DBGrid(tsInputDJurnal);
    dbGridJurnal->setObjectName("dbGridJurnal");
    dbGridJurnal->setFooterVisible(true);
    dbGridJurnal->setSelected({"KD_PERK\t15\t\tF", "NAMA_PERKIRAAN\t79\t\tF",
                               "DEBET\t15\tDEBET\tF", "KREDIT\t15\tKREDIT\tF"});
    dbGridJurnal->setStretchColumn("NAMA_PERKIRAAN");
    dbGridJurnal->setDataSource(qJurnal);
    dbGridJurnal->setReadOnly(true);
    // The form's own handlers colour the cells and answer the corner button, with this grid passed
    // as the one to act on.
    dbGridJurnal->setCellColorHook([this](ui::CellColors &c) { m_form.dbGrid1CalcCellColors(dbGridJurnal, c); });
    connect(dbGridJurnal->cornerButton(), &QToolButton::clicked, this,
            [this] { m_form.wwDBGrid1IButtonClick(dbGridJurnal); });
    auto *layout = new QVBoxLayout(tsInputDJurnal);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(dbGridJurnal);
}

void JournalTab::shown() {
    db::Decimal debet, kredit;
    qJurnal->close();
    qJurnal->setParam("pno_reg_os", m_header.value(m_keyField), db::ParamType::Number);
    if (!reopenQuery(*qJurnal, &m_form)) return;
    // The totals are the same for both statements, since sums per account add up to the sum of
    // their lines. A failure returns before the footers are written, so a partial total is not
    // shown.
    if (!ui::Dialogs::attempt(&m_form, [&] {
            for (bool more = qJurnal->first(); more; more = qJurnal->next()) {
                debet += qJurnal->value("DEBET").value<db::Decimal>();
                kredit += qJurnal->value("KREDIT").value<db::Decimal>();
            }
        }))
        return;
    dbGridJurnal->setFooterText("DEBET", db::DisplayFormat::number(debet, m_format));
    dbGridJurnal->setFooterText("KREDIT", db::DisplayFormat::number(kredit, m_format));
}

} // namespace kalvora::app
