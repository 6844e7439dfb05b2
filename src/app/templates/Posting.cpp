#include "app/templates/Posting.h"

#include "app/DMFrm.h"
#include "platform/db/DbError.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/Dialogs.h"

#include <QLabel>
#include <QMouseEvent>

namespace kalvora::app {

namespace {

void refuse(const QString &message, QWidget *parent) {
    ui::Dialogs::info(message, parent);
    throw db::Abort{};
}

} // namespace

Posting::Posting(ChildForm *form, db::Dataset *record, PostingDecl decl)
    : QObject(form), procUnpost(&DMFrm->OS, "proc_unpost_os"), m_form(form), m_record(record),
      m_decl(std::move(decl)) {
    checkBox = new ui::DBCheckBox(m_decl.checkBoxCaption, form);
    checkBox->setObjectName(m_decl.checkBox);
    checkBox->setValues("1", "0");
    checkBox->setDataSource(record, m_decl.flagField);
    // The box's own write is replaced by the click handler, which tests the right first and may save.
    disconnect(checkBox, &QCheckBox::clicked, checkBox, nullptr);
    connect(checkBox, &QCheckBox::clicked, this, &Posting::wwCheckBox1Click);
    if (m_decl.enabledOnlyWithUnpostRight) {
        // The rights are read when the form shows, before its record is read.
        applyEnabled();
        connect(record, &db::Query::reset, this, &Posting::applyEnabled);
    }

    unpostLabel = new QLabel(m_decl.unpostCaption, form);
    unpostLabel->setObjectName(m_decl.unpostLabel);
    unpostLabel->setCursor(Qt::PointingHandCursor);
    QFont underlined = unpostLabel->font();
    underlined.setUnderline(true);
    unpostLabel->setFont(underlined);
    unpostLabel->installEventFilter(this);

    // The key always goes as text: the server reads a numeric key column from it, and master-data
    // codes with letters ("KA7") reach their record too.
    procUnpost.addParam("PNO_REG", db::ParamType::Text);
    procUnpost.addParam("PKD_FORM", db::ParamType::Text);
    if (m_decl.askReason) procUnpost.addParam("PCATATAN", db::ParamType::Text);

    if (m_decl.guardRecord) {
        record->beforeEdit.add([this](db::Dataset &ds) { qBMasterBeforeEdit(ds); });
        record->beforeDelete.add([this](db::Dataset &ds) { qBMasterBeforeDelete(ds); });
        record->beforeInsert.add([this](db::Dataset &ds) { qBMasterBeforeInsert(ds); });
    }
    // Read again as the server left it, staying on the same record.
    afterUnpost = [this] { m_record->refresh(); };
}

bool Posting::isPosted() const {
    return m_record->isOpen() && m_record->currentRow() >= 0 && m_record->text(m_decl.flagField) == "1";
}

void Posting::qBMasterBeforeEdit(db::Dataset &) {
    // Stored before any test, so a refused edit stores it too.
    OldIspost = m_record->text(m_decl.flagField);
    if (!m_form->CanEdit && !lockOnly) refuse("Maaf, anda tidak berhak EDIT data !", m_form);
    if (isPosted()) refuse("Maaf, data sudah di-POSTING, tidak bisa di-EDIT !", m_form);
}

void Posting::qBMasterBeforeDelete(db::Dataset &) {
    if (!m_form->CanDelete) refuse("Maaf, anda tidak berhak HAPUS data !", m_form);
    if (m_decl.kind == PostingKind::Master) {
        if (isPosted()) refuse("Data masih POST", m_form);
    } else if (isPosted() || OldIspost == "1") {
        refuse("Maaf, data sudah di-POSTING, tidak bisa di-HAPUS !", m_form);
    }
}

void Posting::qBMasterBeforeInsert(db::Dataset &) {
    if (!m_form->CanAdd) refuse("Maaf, anda tidak berhak TAMBAH data !", m_form);
}

void Posting::guardLines(db::Dataset *lines) {
    lines->beforeEdit.add([this](db::Dataset &ds) { qBMasterBeforeEdit(ds); });
    lines->beforeDelete.add([this](db::Dataset &ds) { qBMasterBeforeDelete(ds); });
    lines->beforeInsert.add([this](db::Dataset &ds) { qBDetailBeforeInsert(ds); });
}

void Posting::qBDetailBeforeInsert(db::Dataset &) {
    if (m_decl.lineNeedsAddRight && !m_form->CanAdd) refuse("Maaf, anda tidak berhak TAMBAH data !", m_form);
    if (isPosted()) refuse(m_decl.lineInsertRefusal, m_form);
}

void Posting::showStored() {
    const QSignalBlocker quiet(checkBox);
    checkBox->setChecked(isPosted());
}

void Posting::applyEnabled() {
    // Kept by the box on every row; it still disables itself where the record cannot be changed.
    checkBox->setEnabled(hasUnpostRight());
}

void Posting::wwCheckBox1Click(bool ticked) {
    if (m_decl.postRightTest && !hasUnpostRight()) {
        ui::Dialogs::info("Maaf, anda tidak punya hak POST bukti ini !", m_form);
        showStored();
        return;
    }
    if (!m_record->isOpen() || m_record->currentRow() < 0) {
        showStored();
        return;
    }
    const QString before = m_record->text(m_decl.flagField);
    bool refused = false;
    try {
        // Starts the edit of a record only shown, so the lock runs first.
        if (!m_record->setValue(m_decl.flagField, ticked ? "1" : "0")) {
            showStored();
            return;
        }
        // Posting an open record that is being edited saves it at once, through the form's own
        // save rules; a refused save leaves it in edit.
        if (ticked && before == "0" && m_record->state() == db::Dataset::State::Edit) refused = !m_record->post();
    } catch (const db::Abort &) {
        refused = true;
    } catch (const db::DbError &e) {
        refused = true;
        ui::Dialogs::error(e.message(), m_form);
    }
    // A refused posting (a failed save, or a tick on a record that cannot be saved yet) goes back.
    if (m_decl.untickRefused && m_record->isEditing() &&
        (refused || (ticked && before == "0" && m_record->text(m_decl.flagField) == "1")))
        m_record->setValue(m_decl.flagField, before);
    showStored();
}

void Posting::Label34Click() {
    if (!hasUnpostRight()) {
        ui::Dialogs::info("Maaf, anda tidak punya hak UNPOST bukti ini !", m_form);
        return;
    }
    if (!m_record->isOpen() || m_record->currentRow() < 0) return;
    // The record is read again afterwards; unsaved changes are dropped only when the user agrees.
    if (m_record->isEditing() &&
        !ui::Dialogs::yesNo("Perubahan data belum disimpan dan akan dibatalkan. Lanjut UNPOST ?", m_form))
        return;
    // A new record was never stored: dropping it leaves nothing of it to unpost.
    if (m_record->state() == db::Dataset::State::Insert) {
        m_record->cancel();
        return;
    }
    TDMFrm &dm = *DMFrm;
    if (m_decl.askReason) {
        dm.UnpostReason.clear();
        QString reason;
        if (!ui::Dialogs::inputBox("Catatan", "Alasan Unpost : ", reason, m_form)) return;
        dm.UnpostReason = reason;
    }
    if (m_record->isEditing()) m_record->cancel();
    ui::Dialogs::attempt(m_form, [&] {
        procUnpost.clearValues();
        procUnpost.setParam("PNO_REG", m_record->text(m_decl.keyField));
        procUnpost.setParam("PKD_FORM", m_decl.unpostForm);
        if (m_decl.askReason) procUnpost.setParam("PCATATAN", dm.UnpostReason);
        procUnpost.execute();
        if (afterUnpost) afterUnpost();
    });
}

bool Posting::eventFilter(QObject *watched, QEvent *e) {
    if (watched == unpostLabel && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
        Label34Click();
        return true;
    }
    return QObject::eventFilter(watched, e);
}

} // namespace kalvora::app
