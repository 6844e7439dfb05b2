#include "app/templates/TransaksiImport.h"

#include "app/DMFrm.h"
#include "app/templates/TransaksiFrm.h"
#include "platform/db/DbError.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/Dialogs.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace kalvora::app {

TransaksiImport::TransaksiImport(TTransaksiFrm *form, TransaksiImportDecl decl)
    : QObject(form), proc_ImpData(&DMFrm->OS, decl.procedure), m_form(form), m_decl(std::move(decl)) {
    proc_ImpData.addParam(m_decl.keyParam, db::ParamType::Number);
    proc_ImpData.addParam(m_decl.sourceParam, m_decl.sourceType);

    dbeSource = new ui::DBEdit(form->pMaster);
    dbeSource->setObjectName("dbeSource");
    dbeSource->setDataSource(form->qBMaster, m_decl.sourceField);
    BitBtn2 = new QPushButton(m_decl.buttonCaption, form->pMaster);
    BitBtn2->setObjectName("BitBtn2");
    connect(BitBtn2, &QPushButton::clicked, this, &TransaksiImport::BitBtn2Click);
    auto *grid = static_cast<QGridLayout *>(form->pMaster->layout());
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(m_decl.sourceCaption, form->pMaster), row, 0);
    grid->addWidget(dbeSource, row, 1);
    grid->addWidget(BitBtn2, row, 2, Qt::AlignLeft);
}

void TransaksiImport::focusAfter() {
    if (auto *w = m_form->findChild<QWidget *>(m_decl.focusControl)) w->setFocus();
}

void TransaksiImport::BitBtn2Click() {
    db::Dataset *header = m_form->qBMaster;
    // A refused save has shown its own message.
    if (!m_form->saveHeader()) return;
    const QString key = m_form->decl().keyField;
    const bool shown = header->isOpen() && header->currentRow() >= 0 && !header->isNull(key);
    if (shown) m_form->CurrentKey = header->value(key).value<db::Decimal>();
    if (header->isEditing() || !shown || m_form->CurrentKey <= db::Decimal(0) || header->text("ISPOST") != "0") {
        ui::Dialogs::info("Maaf, data sudah di-POSTING !", m_form);
        focusAfter();
        return;
    }
    QVariant source;
    if (m_decl.sourceType == db::ParamType::Number) {
        // An empty reference asks for nothing: the procedure copies nothing from 0.
        const std::optional<db::Decimal> n = db::Decimal::parse(header->text(m_decl.sourceField).trimmed());
        source = QVariant::fromValue(n.value_or(db::Decimal(0)));
    } else {
        source = header->text(m_decl.sourceField);
    }
    try {
        proc_ImpData.clearValues();
        proc_ImpData.setParam(m_decl.keyParam, QVariant::fromValue(m_form->CurrentKey));
        proc_ImpData.setParam(m_decl.sourceParam, source);
        proc_ImpData.execute();
    } catch (const db::DbError &e) {
        ui::Dialogs::error(e.message(), m_form);
        return;
    }
    m_form->tbRefreshClick();
    focusAfter();
}

} // namespace kalvora::app
