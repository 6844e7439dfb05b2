#pragma once

#include <QObject>
#include <QString>

namespace kalvora::db {
class Dataset;
}

namespace kalvora::app {

class ChildForm;
class Posting;

// A document form with a review step before approval declares its words here.
struct TransaksiReviewDecl {
    QString checkBoxCaption = "Reviewed";
    QString cancelCaption = "Review Canceled";
    bool cancel = true; // "Review Canceled" calls PROC_UNPOST_OS2; the goods receipts bind no action
    QString approvedEditRefusal = "Maaf, data sudah di-APPROVE, tidak bisa di-EDIT !";
    QString lineInsertRefusal = "Maaf, data sudah dikunci, tidak bisa di-TAMBAH !";
    QString lineEditRefusal = "Maaf, data sudah dikunci, tidak bisa di-EDIT !";
    QString focusControl = {}; // the reference edit that takes the focus after a tick ("dbeReff")
};

// The review step of a transaction form: the box "Reviewed" on ISPOST2 (wwCheckBox2, enabled with
// CanUnpost2), the label "Review Canceled" (Label9, PROC_UNPOST_OS2 with a reason), the review
// stamps, and the locks a review adds: while ISPOST2 is "1" lines cannot be added, changed or
// deleted, and neither can the header be deleted; the header stays editable until approval.
// A save that turns ISPOST2 "1" numbers the document as an approval does (TTransaksiFrm).
class TransaksiReview : public QObject {
    Q_OBJECT
public:
    // header and lines of the form's document (key field keyField); approval: the form's own
    // posting piece on ISPOST, whose guards the review's take over.
    TransaksiReview(ChildForm *form, db::Dataset *header, db::Dataset *lines, Posting *approval,
                    const QString &keyField, TransaksiReviewDecl decl);

    Posting *posting; // the box, the cancel label and the call, on ISPOST2 under CanUnpost2
    // ISPOST2 of the header when the last edit of the header or of a line started.
    QString Ispost2AtEdit;

    const TransaksiReviewDecl &decl() const { return m_decl; }
    // Whether the save under way turns the header reviewed.
    bool reviewsNow() const;
    // A new header is not reviewed.
    void qBMasterNewRecord();
    // The review stamps from the server clock, read at this moment.
    void stamp();

    void qBMasterBeforeEdit(db::Dataset &);
    void qBMasterBeforeDelete(db::Dataset &);
    void qBDetailBeforeInsert(db::Dataset &);
    void qBDetailBeforeEdit(db::Dataset &);
    void wwCheckBox2Click(bool ticked);

private:
    bool isLocked() const;
    void refuse(const QString &message) const;

    ChildForm *m_form;
    db::Dataset *m_header;
    Posting *m_approval;
    TransaksiReviewDecl m_decl;
};

} // namespace kalvora::app
