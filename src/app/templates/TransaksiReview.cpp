#include "app/templates/TransaksiReview.h"

#include "app/DMFrm.h"
#include "app/templates/Posting.h"
#include "platform/ui/DBEditors.h"
#include "platform/ui/Dialogs.h"

#include <QLabel>
#include <QSignalBlocker>

namespace kalvora::app {

TransaksiReview::TransaksiReview(ChildForm *form, db::Dataset *header, db::Dataset *lines, Posting *approval,
                                 const QString &keyField, TransaksiReviewDecl decl)
    : QObject(form), m_form(form), m_header(header), m_approval(approval), m_decl(std::move(decl)) {
    posting = new Posting(form, header,
                          {.unpostForm = form->objectName(),
                           .keyField = keyField,
                           .checkBox = "wwCheckBox2",
                           .unpostLabel = "Label9",
                           .checkBoxCaption = m_decl.checkBoxCaption,
                           .unpostCaption = m_decl.cancelCaption,
                           .flagField = "ISPOST2",
                           .kind = PostingKind::Document,
                           .enabledOnlyWithUnpostRight = true,
                           .unpostRight = &ChildForm::CanUnpost2,
                           .guardRecord = false});
    // The same call on the review's procedure; a new name takes its inputs again.
    posting->procUnpost.setName("proc_unpost_os2");
    posting->procUnpost.addParam("PNO_REG", db::ParamType::Text);
    posting->procUnpost.addParam("PKD_FORM", db::ParamType::Text);
    posting->procUnpost.addParam("PCATATAN", db::ParamType::Text);
    posting->afterUnpost = approval->afterUnpost;
    if (!m_decl.cancel) {
        posting->unpostLabel->removeEventFilter(posting);
        posting->unpostLabel->setCursor(Qt::ArrowCursor);
    }
    ui::DBCheckBox *box = posting->checkBox;
    disconnect(box, &QCheckBox::clicked, posting, nullptr);
    connect(box, &QCheckBox::clicked, this, &TransaksiReview::wwCheckBox2Click);

    // The guards of header and lines; the form's posting piece adds none of its own.
    header->beforeEdit.add([this](db::Dataset &ds) { qBMasterBeforeEdit(ds); });
    header->beforeDelete.add([this](db::Dataset &ds) { qBMasterBeforeDelete(ds); });
    header->beforeInsert.add([approval](db::Dataset &ds) { approval->qBMasterBeforeInsert(ds); });
    lines->beforeInsert.add([this](db::Dataset &ds) { qBDetailBeforeInsert(ds); });
    lines->beforeEdit.add([this](db::Dataset &ds) { qBDetailBeforeEdit(ds); });
    lines->beforeDelete.add([this](db::Dataset &ds) { qBMasterBeforeDelete(ds); });
}

void TransaksiReview::refuse(const QString &message) const {
    ui::Dialogs::info(message, m_form);
    throw db::Abort{};
}

bool TransaksiReview::isLocked() const {
    return m_approval->isPosted() || posting->isPosted();
}

bool TransaksiReview::reviewsNow() const {
    return Ispost2AtEdit == "0" && m_header->text("ISPOST2") == "1";
}

void TransaksiReview::qBMasterNewRecord() {
    Ispost2AtEdit = "0";
    m_header->setValue("ISPOST2", "0");
}

void TransaksiReview::stamp() {
    db::Query &clock = DMFrm->qDateTime;
    clock.close();
    clock.open();
    m_header->setValue("TGL_APPROVE2", clock.value("VDATETIME"), true);
    m_header->setValue("OPR_APPROVE2", clock.value("VUSER"), true);
}

// Both flags are stored before any test; rights are refused in the posting piece's words, an
// approved header in the review's.
void TransaksiReview::qBMasterBeforeEdit(db::Dataset &ds) {
    // The roll-up's save meets the posted lock alone.
    if (m_approval->lockOnly) return m_approval->qBMasterBeforeEdit(ds);
    Ispost2AtEdit = m_header->text("ISPOST2");
    Posting &approval = *m_approval;
    if (m_form->CanEdit && approval.isPosted()) {
        approval.OldIspost = "1";
        refuse(m_decl.approvedEditRefusal);
    }
    approval.qBMasterBeforeEdit(ds);
}

void TransaksiReview::qBDetailBeforeEdit(db::Dataset &ds) {
    Ispost2AtEdit = m_header->text("ISPOST2");
    Posting &approval = *m_approval;
    if (m_form->CanEdit && isLocked()) {
        approval.OldIspost = m_header->text("ISPOST");
        refuse(m_decl.lineEditRefusal);
    }
    approval.qBMasterBeforeEdit(ds);
}

void TransaksiReview::qBDetailBeforeInsert(db::Dataset &ds) {
    if (m_form->CanAdd && isLocked()) refuse(m_decl.lineInsertRefusal);
    m_approval->qBDetailBeforeInsert(ds);
}

// A reviewed document loses no line and is not deleted, whether or not an edit started first.
void TransaksiReview::qBMasterBeforeDelete(db::Dataset &ds) {
    m_approval->qBMasterBeforeDelete(ds);
    if (Ispost2AtEdit == "1" || posting->isPosted()) refuse("Maaf, data sudah di-POSTING, tidak bisa di-HAPUS !");
}

void TransaksiReview::wwCheckBox2Click(bool ticked) {
    // A saved review is undone only through "Review Canceled", with its right, reason and log; an
    // unsaved tick may be taken back.
    const bool unsavedTick = m_header->isEditing() && Ispost2AtEdit != "1";
    if (!ticked && !unsavedTick) {
        const QSignalBlocker quiet(posting->checkBox);
        posting->checkBox->setChecked(posting->isPosted());
        return;
    }
    posting->wwCheckBox1Click(ticked);
    if (!ticked || m_decl.focusControl.isEmpty()) return;
    if (auto *w = m_form->findChild<QWidget *>(m_decl.focusControl); w && w->isVisible()) w->setFocus();
}

} // namespace kalvora::app
