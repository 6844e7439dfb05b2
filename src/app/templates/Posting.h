#pragma once

#include "app/ChildForm.h"
#include "platform/db/Dataset.h"
#include "platform/db/StoredProc.h"

#include <QObject>
#include <functional>

class QLabel;

namespace kalvora::ui {
class DBCheckBox;
}

namespace kalvora::app {

// What a posted record refuses and which messages say so.
enum class PostingKind {
    Master,   // master data: a posted record is deleted with "Data masih POST"
    Document, // document header: "... tidak bisa di-HAPUS !", also when the last edit started posted
};

struct PostingDecl {
    QString unpostForm;               // PKD_FORM: the form's component name ("DaftarItemFrm")
    QString keyField;                 // the record's key for the server ("KD_ITEM", "NO_REG_OS")
    QString checkBox = "wwCheckBox1"; // object names of the two controls
    QString unpostLabel = "Label34";
    QString checkBoxCaption = "Posted"; // or "Approved"
    QString unpostCaption = "UnPOST";   // or "Approve Canceled"
    QString flagField = "ISPOST";       // "ISPOST2" for a review step
    PostingKind kind = PostingKind::Master;
    // The box refuses users without the unpost right ("Maaf, anda tidak punya hak POST bukti ini !");
    // without it, the box is open to every user.
    bool postRightTest = false;
    // The box is enabled only for users with the unpost right (the document forms).
    bool enabledOnlyWithUnpostRight = false;
    bool askReason = true; // "Catatan" / "Alasan Unpost : " before the call
    // The right that allows posting and unposting (CanUnpost2 for a review step).
    bool ChildForm::*unpostRight = &ChildForm::CanUnpost;
    // Refusal of a new line under a posted header.
    QString lineInsertRefusal = "Maaf, data sudah di-POSTING, tidak bisa di-TAMBAH !";
    // Whether the constructor adds the lock to the record's events; off where a review step guards
    // the record with its own handlers, which call the lock.
    bool guardRecord = true;
    // A refused posting puts the flag back to "0" and unticks the box.
    bool untickRefused = false;
};

// The posting pieces of a form whose record can be posted: the posting check box, the posted lock
// on the record's dataset and the unpost label that reopens the record through PROC_UNPOST_OS.
//
// A form names them and places the two controls; everything else is here:
//
//     Posting = new app::Posting(this, qBMaster, {.unpostForm = "DaftarItemFrm", .keyField = "KD_ITEM"});
//     row->addWidget(Posting->checkBox);      // "Posted", bound to ISPOST, object name wwCheckBox1
//     row->addWidget(Posting->unpostLabel);   // "UnPOST", object name Label34
//
// The constructor adds the lock to the record's beforeEdit, beforeDelete and beforeInsert; a form adds
// its own steps after it (the item master stores its group once an edit is allowed). Lines of a
// document: guardLines(qBDetail).
// The form's own save rules read OldIspost (the flag when the last edit started) and act when a save
// turns the record posted. Rights are read from the form's flags at the moment of each action.
class Posting : public QObject {
    Q_OBJECT
public:
    Posting(ChildForm *form, db::Dataset *record, PostingDecl decl);

    ui::DBCheckBox *checkBox;
    QLabel *unpostLabel;
    db::StoredProc procUnpost;
    // The record's flag when its last edit (or the last edit of one of its lines) started.
    QString OldIspost;
    // Set while the system saves a change the user was allowed (the header's roll-up after a line
    // change): an edit then meets the posted lock only, not the user's edit right.
    bool lockOnly = false;

    const PostingDecl &decl() const { return m_decl; }
    db::Dataset *record() const { return m_record; }
    bool isPosted() const;

    // The lock. Each refusal shows its message and abandons the operation (db::Abort).
    void qBMasterBeforeEdit(db::Dataset &);
    void qBMasterBeforeDelete(db::Dataset &);
    void qBMasterBeforeInsert(db::Dataset &);
    // Lines edit and delete under their header's lock; a new line needs an open header.
    void guardLines(db::Dataset *lines);
    void qBDetailBeforeInsert(db::Dataset &);

    void wwCheckBox1Click(bool ticked);
    void Label34Click();

    // After a successful unpost; by default the record is read again (same key).
    std::function<void()> afterUnpost;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void showStored();
    void applyEnabled();
    bool hasUnpostRight() const { return m_form->*(m_decl.unpostRight); }

    ChildForm *m_form;
    db::Dataset *m_record;
    PostingDecl m_decl;
};

} // namespace kalvora::app
