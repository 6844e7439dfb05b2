// API stable
#pragma once

#include "platform/db/Query.h"

#include <QJsonObject>
#include <optional>

namespace kalvora::db {

// An editable query. It writes the first table of its SELECT only (columns that come from that
// table, found through the server's column origins; joined and computed columns are never
// written), keyed by its key fields, and only the columns that changed. Each post and delete runs
// as one statement and then re-reads the row through the dataset's own SELECT, so trigger-filled
// and joined columns show what the server holds.
//
// An update or delete of a row that another session changed or deleted since it was read is
// refused with DbError kind RecordChanged; the row is then re-read (or removed when gone) and the
// edit is cancelled. A dropped connection during post keeps the edit: post again after reconnect.
//
// Operations return false when a handler aborted (see Abort) and throw DbError on refusals.
class Dataset : public Query {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };

    explicit Dataset(Session *session = nullptr, QObject *parent = nullptr);
    ~Dataset() override;

    State state() const;
    bool isEditing() const { return state() == State::Edit || state() == State::Insert; }

    // The table written; empty = the first table named after FROM in the SQL.
    QString updateTable() const;
    void setUpdateTable(const QString &table);
    // The sequence that gives the first key field of a new row at its first post (when still NULL).
    QString keySequence() const;
    void setKeySequence(const QString &sequence);
    // Where composed keys come from a server function: returns the new key at the first post
    // (when set, it is used instead of the key sequence).
    std::function<QVariant(Dataset &)> keySource;

    // A server function that writes instead of the dataset's own statements, for a table whose
    // writes must not run in the session's own name. It gets the table, the operation ("insert",
    // "update", "delete"), the columns written and the columns the row must still hold (JSON objects
    // of column name to its text, null for NULL), and returns the row as stored (column name to
    // text), or an empty object when no row matched. Refusals come back as DbError.
    using WriteFunction = std::function<QJsonObject(Session &, const QString &table, const QString &op,
                                                    const QJsonObject &values, const QJsonObject &match)>;
    void setWriteFunction(WriteFunction write);

    bool isReadOnly() const;
    void setReadOnly(bool readOnly);  // at run time; an edit in progress is cancelled

    // insert(): a new row before the current one; append(): at the end.
    bool insert();
    bool append();
    bool edit();
    // Writes the edit; returns false when beforePost aborted. Throws DbError (kind Required
    // names the field in detail()).
    bool post();
    void cancel();
    // From an after-post handler whose transaction, holding the write, was lost with the
    // connection: the record is back in the edit the post wrote, the row as read before it, so
    // that the user saves it again. False outside an after-post handler.
    bool takeBackPost();
    bool remove();
    // Reads the current row again, for columns the server changed on its own (a trigger on another
    // table). A pending edit is posted first. Returns false when it aborted or the row is gone.
    bool refreshRow();

    // Sets a field of the current row, starting an edit when browsing. Text fields store empty
    // text as NULL and cut text to the field's size. Text given for a number field is read as the
    // server writes numbers ("1234.5"); editors convert what a user typed with
    // Decimal::fromLocaleString first. Read-only fields refuse unless force is set.
    // Fires fieldChanged when the value changed. Returns false when the edit was aborted.
    bool setValue(const QString &field, const QVariant &value, bool force = false);
    // Whether the field differs from the stored row in the current edit.
    bool isModified(const QString &field) const;
    // The stored (not yet posted) value of the current row.
    QVariant oldValue(const QString &field) const;

    // Events, in the order they fire. See Abort for the silent refusal.
    EventList<Dataset &> beforeInsert, newRecord, afterInsert, beforeEdit, beforePost, afterPost,
        beforeDelete, afterDelete, afterCancel;
    // After a field value changed; handlers may set other fields (re-entrancy safe: a field whose
    // handler is running does not fire again).
    EventList<Dataset &, const QString &> fieldChanged;

signals:
    void editingChanged(kalvora::db::Dataset::State state);
    // A post of the edit begins: an open cell editor hands its text in first.
    void aboutToPost();

private:
    void resolveTable();
    bool postEdit();
    bool reread(int row, const QList<std::optional<QByteArray>> &key);
    void rereadTable(int row, const QList<std::optional<QByteArray>> &key);

    struct Edit;
    std::unique_ptr<Edit> e;
};

} // namespace kalvora::db
