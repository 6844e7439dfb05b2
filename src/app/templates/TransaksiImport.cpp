/*
 * Adds one row to the form's header panel and runs a server procedure from its button. A click
 * passes three gates in order: the header save, the test that the document is saved and open, and
 * the procedure call. Only then is the document re-read by its key, so the imported lines appear.
 */
#include "app/templates/TransaksiImport.h"

#include "app/DMFrm.h"
#include "platform/db/DbError.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/Dialogs.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace kalvora::app {

// Both the form pointer and the procedure name are read before the moves, because the base and
// proc_ImpData are initialised ahead of m_host and m_decl.
TransaksiImport::TransaksiImport(Host host, TransaksiImportDecl decl)
    : QObject(host.form), proc_ImpData(&DMFrm->OS, decl.procedure), m_host(std::move(host)),
      m_decl(std::move(decl)) {
    proc_ImpData.addParam(m_decl.keyParam, db::ParamType::Number);
    proc_ImpData.addParam(m_decl.sourceParam, m_decl.sourceType);

    dbeSource = new ui::DBEdit(m_host.panel);
    dbeSource->setObjectName("dbeSource");
    dbeSource->setDataSource(m_host.header, m_decl.sourceField);
    BitBtn2 = new QPushButton(m_decl.buttonCaption, m_host.panel);
    BitBtn2->setObjectName("BitBtn2");
    connect(BitBtn2, &QPushButton::clicked, this, &TransaksiImport::BitBtn2Click);
    // The cast is unchecked: the panel must already have a grid layout.
    auto *grid = static_cast<QGridLayout *>(m_host.panel->layout());
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(m_decl.sourceCaption, m_host.panel), row, 0);
    grid->addWidget(dbeSource, row, 1);
    grid->addWidget(BitBtn2, row, 2, Qt::AlignLeft);
}

void TransaksiImport::focusAfter() {
    if (auto *w = m_host.form->findChild<QWidget *>(m_decl.focusControl)) w->setFocus();
}

void TransaksiImport::BitBtn2Click() {
    db::Dataset *header = m_host.header;
    // A refused save has shown its own message.
    if (!m_host.saveHeader()) return;
    const QString &key = m_host.keyField;
    const bool shown = header->isOpen() && header->currentRow() >= 0 && !header->isNull(key);
    const db::Decimal document = shown ? header->value(key).value<db::Decimal>() : db::Decimal(0);
    // Without a current row or key, document is 0 and stops here; an ISPOST that is blank rather
    // than "0" is refused too.
    if (header->isEditing() || !shown || document <= db::Decimal(0) || header->text("ISPOST") != "0") {
        if (!m_decl.refusal.isEmpty()) ui::Dialogs::info(m_decl.refusal, m_host.form);
        else if (shown && !header->isEditing()) m_host.showDocument(document);
        focusAfter();
        return;
    }
    QVariant source;
    if (m_decl.sourceType == db::ParamType::Number) {
        // An empty reference asks for nothing: the procedure copies nothing from 0.
        const std::optional<db::Decimal> n = db::Decimal::parse(header->text(m_decl.sourceField).trimmed());
        // Text that does not parse, such as "abc", also becomes 0.
        source = QVariant::fromValue(n.value_or(db::Decimal(0)));
    } else {
        source = header->text(m_decl.sourceField);
    }
    // A failed call returns with the display and focus left as they were.
    if (!ui::Dialogs::attempt(m_host.form, [&] {
            proc_ImpData.clearValues();
            proc_ImpData.setParam(m_decl.keyParam, QVariant::fromValue(document));
            proc_ImpData.setParam(m_decl.sourceParam, source);
            proc_ImpData.execute();
        }))
        return;
    m_host.showDocument(document);
    focusAfter();
}

} // namespace kalvora::app
