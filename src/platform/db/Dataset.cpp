/*
 * Adds editing of single rows to a query's result. insert() or edit() copies a row into a buffer,
 * setValue() changes the buffer, and post() writes it as one statement, or through a write
 * function, and reads the stored row back. The buffer and row list live in Query's private data,
 * the edit state in Edit, and at most one row is edited at a time. Updates and deletes also
 * compare the values read earlier, so that a row changed by another session is reported and not
 * overwritten. Handlers refuse a step by throwing Abort, which comes back as false; errors are
 * thrown as DbError.
 */
#include "platform/db/Dataset.h"

#include "platform/db/QueryPrivate.h"
#include "platform/db/StoredProc.h"

#include <QJsonValue>
#include <QScopedValueRollback>
#include <QSet>
#include <libpq-fe.h>

namespace kalvora::db {

namespace {

const char *RecordChangedText = "Data sudah diubah oleh user lain, silahkan di-refresh !";

// Types compared when checking that a row is still as it was read (json and the like have no "=").
bool comparable(unsigned oid) {
    // PostgreSQL type OIDs. A column whose type is not listed takes no part in the comparison.
    static const QSet<unsigned> types{16, 18, 19, 20, 21, 23, 25, 26, 700, 701, 1042, 1043, 1082, 1083,
                                      1114, 1184, 1700, 2950};
    return types.contains(oid);
}

// The first table named after the top-level FROM: "select a.*, b.x from bom_d a left join ..." → bom_d.
QString firstTable(const QString &sql) {
    const QString &plain = sql;
    // Counts open brackets, so that a FROM inside a subquery or a call such as extract(year from
    // tgl) is not taken for the main one.
    int depth = 0;
    const qsizetype n = plain.size();
    for (qsizetype i = 0; i < n;) {
        QChar c = plain[i];
        if (c == u'\'' || c == u'"') {
            // Jumps behind the closing quote, so words in literals are ignored. A doubled quote
            // simply reads as two literals side by side; an unclosed one ends the scan.
            qsizetype end = plain.indexOf(c, i + 1);
            i = end < 0 ? n : end + 1;
        } else if (c == u'-' && i + 1 < n && plain[i + 1] == u'-') {
            qsizetype end = plain.indexOf(u'\n', i);
            i = end < 0 ? n : end;
        } else if (c == u'(') {
            ++depth, ++i;
        } else if (c == u')') {
            --depth, ++i;
        } else if (c.isLetter() || c == u'_') {
            qsizetype end = i;
            while (end < n && (plain[end].isLetterOrNumber() || plain[end] == u'_')) ++end;
            QStringView word = QStringView(plain).mid(i, end - i);
            i = end;
            if (depth != 0 || word.compare(u"from", Qt::CaseInsensitive) != 0) continue;
            while (i < n && plain[i].isSpace()) ++i;
            qsizetype start = i;
            while (i < n && (plain[i].isLetterOrNumber() || plain[i] == u'_' || plain[i] == u'.')) ++i;
            // A schema prefix stays in the name. "from (select ...)" or a quoted name gives an
            // empty result here, and such a dataset needs setUpdateTable() before it can be
            // written.
            return plain.mid(start, i - start);
        } else {
            ++i;
        }
    }
    return {};
}

// Takes the column out of the set on every way out of the scope, exceptions included; otherwise
// its change handler would stay blocked.
struct Guard {
    QSet<int> &set;
    int value;
    ~Guard() { set.remove(value); }
};

} // namespace

struct Dataset::Edit {
    // Holds only Browse, Insert or Edit; Inactive is derived in state() from whether the query is
    // open.
    State state = State::Browse;
    QString updateTable, keySequence;
    WriteFunction write;
    bool readOnly = false;
    // Values at the start of the edit, all null for a new row. They serve to tell real changes
    // from values set back again.
    QVariantList original;
    QVector<bool> changed;
    // Columns whose fieldChanged handler is running now.
    QSet<int> firing;
    bool interruptedInsert = false;
    // A post is running, from its first handler until its record is written and read back.
    bool posting = false;
    int posts = 0; // posts begun, to tell that a line's handlers posted this record
    int postsBeforeLines = -1; // while this record's post writes its pending lines: posts begun before
    // The edit as it stood before the running post wrote it, kept while its after-post handlers
    // run: a transaction of theirs that the connection loses takes the write back with it.
    struct Written {
        int row;
        // Where the row's stored values were before the post replaced them, needed to compare
        // against the same values on a second try.
        Query::Private::RowRef stored;
        QVariantList buffer, original;
        QVector<bool> changed;
        State state;
    };
    std::optional<Written> written;

    // The written table as resolved for the current result description.
    const void *resolvedFor = nullptr;
    QString table;
    QVector<QString> columnOf;  // field → quoted column of the table, empty when not written
    QVector<QString> nameOf;    // field → the column's own name
    QVector<unsigned> typeOf;
};

Dataset::Dataset(Session *session, QObject *parent) : Query(session, parent), e(std::make_unique<Edit>()) {
    // Hooks for the base query. Leaving a row posts its edit first, and false means that the post
    // was refused. Closing drops the edit without writing it and without signals or afterCancel.
    d->leaveRow = [this] { return !isEditing() || post(); };
    d->closing = [this] {
        d->bufferRow = -1;
        d->buffer.clear();
        e->state = State::Browse;
        e->interruptedInsert = false;
    };
}

Dataset::~Dataset() = default;

Dataset::State Dataset::state() const { return isOpen() ? e->state : State::Inactive; }

QString Dataset::updateTable() const { return e->updateTable; }
void Dataset::setUpdateTable(const QString &table) { e->updateTable = table; }
QString Dataset::keySequence() const { return e->keySequence; }
void Dataset::setKeySequence(const QString &sequence) { e->keySequence = sequence; }
bool Dataset::isReadOnly() const { return e->readOnly; }
void Dataset::setWriteFunction(WriteFunction write) { e->write = std::move(write); }

void Dataset::setReadOnly(bool readOnly) {
    // Locking the data discards an edit in progress, and a row not yet posted disappears with it.
    if (readOnly) cancel();
    e->readOnly = readOnly;
}

namespace {
void setState(Dataset &ds, Dataset::State &slot, Dataset::State s) {
    if (slot == s) return;
    // Stored before the signals go out, so that their receivers already see the new state. Setting
    // the same state again is silent.
    slot = s;
    emit ds.stateChanged();
    emit ds.editingChanged(s);
}
} // namespace

bool Dataset::insert() {
    if (!isOpen()) throw DbError(DbError::Kind::Other, tr("Data belum dibuka."));
    if (e->readOnly) throw DbError(DbError::Kind::Other, tr("Maaf, data terkunci, tidak bisa ditambah !"));
    // Only one buffer exists, so the pending edit has to be written before a new row can use it.
    if (isEditing() && !post()) return false;
    try {
        if (beforeInsert) beforeInsert(*this);
    } catch (const Abort &) {
        return false;
    }
    // The new row takes the place of the current one: with row 2 of 5 current it becomes row 2 and
    // the old row moves to 3. An empty result has no current row, and the clamp gives 0.
    int pos = std::clamp(currentRow(), 0, rowCount());
    // A placeholder without stored values; the post replaces it with a reference to the row read
    // back.
    d->rows.insert(d->rows.begin() + pos, Private::RowRef{Private::Pending, 0});
    d->dropIndex();
    d->bufferRow = pos;
    d->buffer = QVariantList(fieldCount());
    e->original = d->buffer;
    e->changed = QVector<bool>(fieldCount(), false);
    d->current = pos;
    d->invalidateCalc();
    if (!d->disabled) {
        emit rowInserted(pos);
        emit currentRowChanged(pos);
    }
    // Set before the handlers below, because setValue() inside newRecord would otherwise start an
    // edit of its own.
    setState(*this, e->state, State::Insert);
    // A new detail row belongs to the master's current row.
    if (Query *m = master())
        for (const MasterLink &l : masterLinks()) {
            int col = fieldIndex(l.detailField);
            if (col >= 0 && m->isOpen()) {
                // Goes straight into the buffer, so neither the read-only check nor fieldChanged
                // applies. It comes before newRecord, whose handler can therefore use or replace
                // the value.
                d->buffer[col] = coerce(m->value(l.masterField), field(col).type);
                e->changed[col] = true;
            }
        }
    try {
        if (newRecord) newRecord(*this);
        if (afterInsert) afterInsert(*this);
    } catch (const Abort &) {
        // By now the row is in the list and may be on screen, so refusing it needs a full cancel,
        // unlike an Abort from beforeInsert.
        cancel();
        return false;
    }
    return true;
}

bool Dataset::append() {
    if (!isOpen()) throw DbError(DbError::Kind::Other, tr("Data belum dibuka."));
    if (isEditing() && !post()) return false;
    // Rows may still be unread on the server; without them rowCount() would not be the end.
    fetchAll();
    // insert() puts the row before the current one; past the end means appending.
    int keep = d->current;
    d->current = rowCount();
    if (!insert()) {
        // Returns to the previous row after a refusal, limited to the rows that are left.
        d->current = std::min(keep, rowCount() - 1);
        return false;
    }
    return true;
}

bool Dataset::edit() {
    // A new row counts as being edited too, so callers can ask without knowing the state.
    if (isEditing()) return true;
    if (!isOpen() || currentRow() < 0) throw DbError(DbError::Kind::Other, tr("Tidak ada data untuk diubah."));
    if (e->readOnly) throw DbError(DbError::Kind::Other, tr("Maaf, data terkunci, tidak bisa diubah !"));
    try {
        if (beforeEdit) beforeEdit(*this);
    } catch (const Abort &) {
        return false;
    }
    // Read after beforeEdit, whose handler may have moved to another row.
    int row = currentRow();
    // Lookup and calculated fields stay null in the buffer; only data fields are copied.
    QVariantList values(fieldCount());
    for (int i = 0; i < fieldCount(); ++i)
        if (field(i).isDataField()) values[i] = d->dataValue(row, i);
    d->bufferRow = row;
    d->buffer = values;
    e->original = values;
    e->changed = QVector<bool>(fieldCount(), false);
    setState(*this, e->state, State::Edit);
    return true;
}

bool Dataset::setValue(const QString &name, const QVariant &value, bool force) {
    int col = fieldIndex(name);
    if (col < 0) throw DbError(DbError::Kind::Other, tr("Field %1 tidak ada.").arg(name));
    const Field &f = field(col);
    if (!f.isDataField()) throw DbError(DbError::Kind::Other, tr("Field %1 tidak bisa diisi.").arg(f.name));
    // With force, program code can fill a field that is locked for the user.
    if (f.readOnly && !force) throw DbError(DbError::Kind::Other, tr("Field %1 tidak bisa diubah !").arg(f.displayLabel()));
    if (!isEditing() && !edit()) return false;
    // Converted to the field's type before the comparison, so the same value in another form does
    // not count as a change. A field of size 2 then refuses "001" with StringTooLong, while size 0
    // sets no limit.
    QVariant v = coerce(value, f.type);
    if (f.type == FieldType::Text && v.isValid()) {
        QString s = v.toString();
        // Empty text is stored as NULL: required checks and "is null" tests rely on it.
        if (s.isEmpty()) v = QVariant();
        else if (f.size > 0 && s.size() > f.size) throw DbError(DbError::Kind::StringTooLong, f.tooLongMessage());
    }
    QVariant old = d->buffer[col];
    if (sameValue(v, old)) return true;
    d->buffer[col] = v;
    e->changed[col] = true;
    d->invalidateCalc();
    if (!d->disabled) emit rowChanged(d->bufferRow);
    // Stops endless calls between fields: if the handler of A sets B and the handler of B sets A,
    // the new A is stored but its handler does not run again.
    if (fieldChanged && !e->firing.contains(col)) {
        e->firing.insert(col);
        Guard guard{e->firing, col};
        try {
            fieldChanged(*this, f.name);
        } catch (const Abort &) {
            // The handler may have ended the edit, leaving no buffer to restore. Only this field
            // goes back; other fields the handler filled keep their new values.
            if (d->bufferRow >= 0) d->buffer[col] = old;
            d->invalidateCalc();
            if (!d->disabled) emit rowChanged(d->bufferRow);
            return false;
        }
    }
    return true;
}

bool Dataset::isModified(const QString &name) const {
    int col = fieldIndex(name);
    // Needs both the mark and a real difference: a value changed from 5 to 7 and back to 5 is not
    // modified.
    return isEditing() && col >= 0 && e->changed.value(col) && !sameValue(d->buffer[col], e->original[col]);
}

QVariant Dataset::oldValue(const QString &name) const {
    int col = fieldIndex(name);
    // For a new row this is null, whatever has been entered since.
    if (isEditing() && col >= 0) return e->original.value(col);
    return value(name);
}

namespace {

QJsonValue jsonText(const std::optional<QByteArray> &text) {
    // Values travel as JSON strings whatever their type, and a missing value as JSON null, which
    // keeps it apart from empty text.
    return text ? QJsonValue(QString::fromUtf8(*text)) : QJsonValue(QJsonValue::Null);
}

struct Writer {
    QList<Param> args;

    // Stores the value and returns its placeholder, so the numbers follow the order of the calls.
    // A writer that starts with two parameters returns $3 first. The type is left unknown for the
    // server to infer from the column.
    QString bind(const std::optional<QByteArray> &text) {
        args << Param{{}, text ? QVariant(QString::fromUtf8(*text)) : QVariant(), ParamType::Unknown};
        return u'$' + QString::number(args.size());
    }
};

} // namespace

// Resolves the written table and which fields are its columns, once per result description.
void Dataset::resolveTable() {
    Dataset &ds = *this;
    Query::Private &d = *this->d;
    Edit &e = *this->e;
    const QString sqlText = ds.sqlText();
    if (!d.session) throw DbError(DbError::Kind::ConnectionLost, QObject::tr("Tidak terhubung ke database."));
    // A new result has a new handle and is resolved again. This reads the first chunk, so the
    // dataset must be open.
    if (e.resolvedFor == d.chunks[0].handle()) return;
    QString table = e.updateTable.isEmpty() ? firstTable(sqlText) : e.updateTable;
    if (table.isEmpty() || !isQualifiedName(table))
        throw DbError(DbError::Kind::Other, QObject::tr("Tabel yang diubah tidak diketahui: \"%1\".").arg(table));
    // to_regclass gives null for an unknown name instead of an error, so a missing table shows up
    // as zero rows. The regclass text is quoted and qualified as needed and goes into the
    // statements as it stands.
    Result t = d.session->execTyped("select c.oid::text, c.oid::regclass::text from pg_class c where c.oid = to_regclass($1)",
                                    {Param{{}, table, ParamType::Text}});
    if (t.rows() == 0) throw DbError(DbError::Kind::Other, QObject::tr("Tabel %1 tidak ada.").arg(table));
    unsigned oid = t.text(0, 0).toUInt();
    Result cols = d.session->execTyped(
        "select attnum, attname, atttypid::oid::text from pg_attribute "
        "where attrelid = $1::text::oid and attnum > 0 and not attisdropped",
        {Param{{}, t.text(0, 0), ParamType::Text}});
    QHash<int, QPair<QString, unsigned>> byNum;
    for (int r = 0; r < cols.rows(); ++r)
        byNum.insert(cols.text(r, 0).toInt(), {cols.text(r, 1), cols.text(r, 2).toUInt()});
    pg_result *res = d.chunks[0].handle();
    e.table = t.text(0, 1);
    e.columnOf = QVector<QString>(ds.fieldCount());
    e.nameOf = QVector<QString>(ds.fieldCount());
    e.typeOf = QVector<unsigned>(ds.fieldCount(), 0);
    for (int i = 0; i < ds.fieldCount(); ++i) {
        int c = d.column[i];
        // Skips expressions and joined columns: in "select a.*, b.x from bom_d a left join ..."
        // b.x belongs to another table and is never written.
        if (c < 0 || PQftable(res, c) != oid) continue;
        auto col = byNum.value(PQftablecol(res, c));
        if (col.first.isEmpty()) continue;
        e.columnOf[i] = quoteName(col.first);
        e.nameOf[i] = col.first;
        e.typeOf[i] = col.second;
    }
    // Every key must be selected from the written table itself, since the WHERE of each update and
    // delete is built on it.
    for (const QString &k : ds.keyFields()) {
        int i = ds.fieldIndex(k);
        if (i < 0 || e.columnOf[i].isEmpty())
            throw DbError(DbError::Kind::Other, QObject::tr("Key %1 bukan kolom tabel %2.").arg(k, e.table));
    }
    if (ds.keyFields().isEmpty())
        throw DbError(DbError::Kind::Other, QObject::tr("Data tanpa key tidak bisa diubah."));
    // Set last, so that a failure above leaves the table unresolved and the next write tries
    // again.
    e.resolvedFor = res;
}

// Re-reads one row through the dataset's own SELECT; replaces rows[row] when found.
bool Dataset::reread(int row, const QList<std::optional<QByteArray>> &key) {
    Dataset &ds = *this;
    Query::Private &d = *this->d;
    // Starts with the parameters of the SELECT, because its placeholders keep their numbers inside
    // the new statement and the key values must follow them.
    Writer w{d.finalParams};
    QStringList where;
    pg_result *res = d.chunks[0].handle();
    const QStringList keys = ds.keyFields();
    for (int k = 0; k < keys.size(); ++k) {
        int i = ds.fieldIndex(keys[k]);
        where << equalSql("q." + quoteName(QString::fromUtf8(PQfname(res, d.column[i]))), w.bind(key[k]));
    }
    // The line breaks keep a trailing "--" comment in the SELECT from swallowing the bracket. Both
    // texts are given to one arg() call, so a "%1" inside the SELECT is not replaced.
    Result r = d.session->execTyped(
        QStringLiteral("select * from (\n%1\n) q where %2").arg(d.finalSql, where.join(" and ")), w.args);
    if (r.rows() == 0) return false;
    // The row keeps its place in the cursor, so that holes around it still read the right rows.
    d.chunkStart.push_back(d.positionOf(d.rows[size_t(row)]));
    // chunks and chunkStart run in parallel; each needs its entry before the row can point into
    // the new chunk.
    d.chunks.push_back(r);
    d.rows[size_t(row)] = {int(d.chunks.size()) - 1, 0};
    d.dropIndex();
    return true;
}

// A row the dataset's SELECT no longer finds (outside its filter) keeps what the table holds:
// defaults and trigger values show, and a later update or delete compares with the stored row.
void Dataset::rereadTable(int row, const QList<std::optional<QByteArray>> &key) {
    // Fields outside the table, such as joined names, keep what the buffer holds. The buffer must
    // therefore still be filled when this is called.
    QVariantList values = d->buffer;
    QStringList cols, where;
    QList<int> of;
    for (int i = 0; i < fieldCount(); ++i)
        if (!e->columnOf[i].isEmpty()) {
            cols << e->columnOf[i];
            of << i;
        }
    Writer w;
    const QStringList keys = keyFields();
    for (int k = 0; k < keys.size(); ++k)
        where << equalSql(e->columnOf[fieldIndex(keys[k])], w.bind(key[k]));
    Result r = d->session->execTyped(
        QStringLiteral("select %1 from %2 where %3").arg(cols.join(", "), e->table, where.join(" and ")), w.args);
    if (r.rows() > 0)
        for (int j = 0; j < of.size(); ++j)
            values[of[j]] = coerce(r.isNull(0, j) ? QVariant() : QVariant(r.text(0, j)), field(of[j]).type);
    // The index is the size before the push below, so the two steps must stay in this order.
    d->rows[size_t(row)] = {Private::Owned, int(d->owned.size())};
    d->dropIndex();
    d->owned.push_back(values);
}

bool Dataset::post() {
    // Asked again by one of its own handlers (a line saved in the save rules re-reads its header):
    // refused, the running post writes the edit. A second post would write from the buffer and the
    // rows the first one still uses.
    if (e->posting) return false;
    // Nothing to write counts as success: callers take true to mean that they may leave the row.
    if (!isEditing()) return true;
    // A line's handlers ask again after one of them already tried while the lines were written:
    // that try's outcome stands, and a refusal is told once.
    if (e->postsBeforeLines >= 0 && e->posts != e->postsBeforeLines) return false;
    emit aboutToPost();
    // A receiver of the signal may have ended the edit.
    if (!isEditing()) return true;
    // Pending lines first: their save may save this record, and its save rules count them.
    const int posts = e->posts;
    {
        const QScopedValueRollback<int> linesFirst(e->postsBeforeLines, posts);
        // A copy with guarded pointers, since handlers run by the posts below can attach or
        // destroy details.
        const QList<QPointer<Query>> details = d->details;
        for (const QPointer<Query> &q : details)
            if (auto *lines = qobject_cast<Dataset *>(q.data()); lines && lines->isEditing() && !lines->post())
                return false;
    }
    // A line's handlers posted this record meanwhile: that post's outcome stands (a refusal was shown).
    if (e->posts != posts) return !isEditing();
    try {
        return postEdit();
    } catch (const DbError &err) {
        // The server names the column; the user knows it by its caption.
        const int col = err.kind() == DbError::Kind::NotNull ? fieldIndex(err.column()) : -1;
        // Without a column that matches a field the server's own error is passed on unchanged.
        if (col < 0) throw;
        throw err.retold(tr("%1 harus diisi !").arg(field(col).displayLabel()));
    }
}

bool Dataset::postEdit() {
    // Counted before any handler runs, so that even a refused try is noticed by the post() that is
    // writing detail lines.
    ++e->posts;
    e->posting = true;
    struct Done {
        bool &posting;
        // Clears the flag on each way out, exceptions included; left set, it would make every
        // later post return false.
        ~Done() { posting = false; }
    } done{e->posting};
    try {
        if (beforePost) beforePost(*this);
    } catch (const Abort &) {
        return false;
    }
    // A handler that ended the edit took the buffer with it.
    if (!isEditing()) return false;
    // Checked after beforePost, which may still fill a field, and before the server is asked for
    // anything.
    for (int i = 0; i < fieldCount(); ++i)
        if (field(i).required && field(i).isDataField() && !d->buffer[i].isValid())
            throw DbError(DbError::Kind::Required, tr("%1 harus diisi !").arg(field(i).displayLabel()), {}, field(i).name);
    resolveTable();
    const int row = d->bufferRow;
    Edit::Written before{row, d->rows[size_t(row)], d->buffer, e->original, e->changed, e->state};
    const QStringList keys = keyFields();
    // With true it gives the key as stored, with false as it stands in the buffer. They differ
    // when the user changed a key field: the old key finds the row to update, the new one reads it
    // back.
    auto keyOf = [&](bool original) {
        QList<std::optional<QByteArray>> out;
        for (const QString &k : keys) {
            int i = fieldIndex(k);
            out << (original ? d->storedText(row, i) : serverText(d->buffer[i]));
        }
        return out;
    };

    if (e->state == State::Insert) {
        int k0 = fieldIndex(keys.first());
        // Only an empty first key field is filled, so a key that was typed in is kept. keySource
        // goes before the sequence when both are set.
        if (!d->buffer[k0].isValid() && (keySource || !e->keySequence.isEmpty())) {
            QVariant key = keySource ? keySource(*this) : QVariant(StoredProc::nextValue(*d->session, e->keySequence));
            d->buffer[k0] = coerce(key, field(k0).type);
            e->changed[k0] = true;
        }
        bool keyKnown = true;
        for (const auto &k : keyOf(false)) keyKnown = keyKnown && k.has_value();
        // The connection broke during the last try: the row may have been stored after all.
        if (!(e->interruptedInsert && keyKnown && reread(row, keyOf(false)))) {
            Writer w;
            QStringList cols, vals, returning;
            QJsonObject values;
            // Null fields are left out of the statement, which lets the table's defaults apply to
            // them.
            for (int i = 0; i < fieldCount(); ++i)
                if (!e->columnOf[i].isEmpty() && d->buffer[i].isValid()) {
                    cols << e->columnOf[i];
                    vals << w.bind(serverText(d->buffer[i]));
                    values[e->nameOf[i]] = jsonText(serverText(d->buffer[i]));
                }
            for (const QString &k : keys) returning << e->columnOf[fieldIndex(k)];
            QString sql = cols.isEmpty()
                              ? QStringLiteral("insert into %1 default values returning %2").arg(e->table, returning.join(", "))
                              : QStringLiteral("insert into %1 (%2) values (%3) returning %4")
                                    .arg(e->table, cols.join(", "), vals.join(", "), returning.join(", "));
            Result r;
            QJsonObject stored;
            try {
                if (e->write) stored = e->write(*d->session, e->table, "insert", values, {});
                else r = d->session->execTyped(sql, w.args);
            } catch (const DbError &err) {
                // In these two cases nobody knows whether the row was stored. The next try then
                // looks for its key before inserting; with other errors it inserts straight away.
                e->interruptedInsert = err.kind() == DbError::Kind::ConnectionLost ||
                                       err.kind() == DbError::Kind::CommitUnknown;
                throw;
            }
            for (int k = 0; k < keys.size(); ++k) {
                int i = fieldIndex(keys[k]);
                const QJsonValue v = stored.value(e->nameOf[i]);
                // Takes over the key the server returned, including one from a default, because
                // the re-read needs it. A write function has to give key values as JSON strings;
                // anything else becomes null here.
                d->buffer[i] = coerce(e->write ? (v.isString() ? QVariant(v.toString()) : QVariant())
                                               : r.isNull(0, k) ? QVariant() : QVariant(r.text(0, k)),
                                      field(i).type);
            }
            // Stored: should the re-read below fail, the next post finds the row instead of adding it twice.
            e->interruptedInsert = true;
            // The dataset's own SELECT is tried first, as it also brings joined columns; the plain
            // table is read only if its filter hides the row.
            if (!reread(row, keyOf(false))) rereadTable(row, keyOf(false));
        }
        e->interruptedInsert = false;
    } else {
        Writer w;
        QStringList sets, where;
        QJsonObject values, match;
        for (int i = 0; i < fieldCount(); ++i)
            if (!e->columnOf[i].isEmpty() && e->changed[i] && !sameValue(d->buffer[i], e->original[i])) {
                sets << QStringLiteral("%1 = %2").arg(e->columnOf[i], w.bind(serverText(d->buffer[i])));
                values[e->nameOf[i]] = jsonText(serverText(d->buffer[i]));
            }
        // With no real change nothing is sent, yet the edit ends as usual and afterPost still
        // runs.
        if (!sets.isEmpty()) {
            QList<std::optional<QByteArray>> oldKey = keyOf(true);
            QSet<int> keyCols;
            for (int k = 0; k < keys.size(); ++k) {
                int i = fieldIndex(keys[k]);
                // Key columns are matched already and need no second comparison below.
                keyCols.insert(i);
                where << equalSql(e->columnOf[i], w.bind(oldKey[k]));
                match[e->nameOf[i]] = jsonText(oldKey[k]);
            }
            // Every column read from the table must still hold what was read: otherwise another
            // session changed the row and our write would silently undo its change.
            for (int i = 0; i < fieldCount(); ++i)
                if (!e->columnOf[i].isEmpty() && !keyCols.contains(i) && comparable(e->typeOf[i])) {
                    where << sameSql(e->columnOf[i], w.bind(d->storedText(row, i)));
                    match[e->nameOf[i]] = jsonText(d->storedText(row, i));
                }
            // A write function reports success with a non-empty object, the direct statement with
            // an affected row.
            const bool written =
                e->write ? !e->write(*d->session, e->table, "update", values, match).isEmpty()
                         : d->session->execTyped(QStringLiteral("update %1 set %2 where %3")
                                                     .arg(e->table, sets.join(", "), where.join(" and ")),
                                                 w.args)
                                   .affectedRows() > 0;
            if (!written) {
                // Brings in the other session's values so the user sees them after the message.
                // The buffered changes are dropped, and a row that no longer exists leaves the
                // list.
                bool found = reread(row, oldKey);
                d->bufferRow = -1;
                d->buffer.clear();
                d->invalidateCalc();
                if (found) {
                    if (!d->disabled) emit rowChanged(row);
                } else {
                    d->rows.erase(d->rows.begin() + row);
                    d->dropIndex();
                    if (!d->disabled) emit rowRemoved(row);
                    // Stays at the same position, or on the last row: removing row 3 of 0 to 3
                    // gives 2, and removing the only row gives -1.
                    d->current = std::min(row, rowCount() - 1);
                    if (!d->disabled) emit currentRowChanged(d->current);
                }
                setState(*this, e->state, State::Browse);
                throw DbError(DbError::Kind::RecordChanged, tr(RecordChangedText));
            }
            if (!reread(row, keyOf(false))) rereadTable(row, keyOf(false));
        }
    }
    // Cleared only now, because the re-reads above still take the key and the unwritten fields
    // from the buffer.
    d->bufferRow = -1;
    d->buffer.clear();
    d->invalidateCalc();
    if (!d->disabled) emit rowChanged(row);
    setState(*this, e->state, State::Browse);
    // Released before afterPost, so that its handler can edit and post this dataset again.
    e->posting = false;
    e->written = std::move(before);
    struct Forget {
        std::optional<Edit::Written> &written;
        // The copy lasts just as long as the afterPost handler, also when that throws;
        // takeBackPost() finds nothing later on.
        ~Forget() { written.reset(); }
    } forget{e->written};
    if (afterPost) afterPost(*this);
    return true;
}

// Puts row, buffer and state back as they were before the write, so that the same edit can be
// posted again. Works only while afterPost is running; otherwise it returns false and changes
// nothing.
bool Dataset::takeBackPost() {
    if (!e->written) return false;
    Edit::Written w = std::move(*e->written);
    e->written.reset();
    d->rows[size_t(w.row)] = w.stored;
    d->dropIndex();
    d->bufferRow = w.row;
    d->buffer = w.buffer;
    e->original = w.original;
    e->changed = w.changed;
    // A new row may have been stored after all, where the commit's answer was lost: the next post
    // looks for it before adding it.
    e->interruptedInsert = w.state == State::Insert;
    d->invalidateCalc();
    if (!d->disabled) emit rowChanged(w.row);
    setState(*this, e->state, w.state);
    return true;
}

bool Dataset::refreshRow() {
    if (isEditing() && !post()) return false;
    // Read after the post, whose handlers may have moved the current row.
    const int row = currentRow();
    if (row < 0 || keyFields().isEmpty()) return false;
    QList<std::optional<QByteArray>> key;
    for (const QString &k : keyFields())
        key << d->storedText(row, fieldIndex(k));
    // False also when the SELECT no longer finds the row; it then stays in the list with the
    // values read before.
    if (!reread(row, key)) return false;
    d->invalidateCalc();
    if (!d->disabled) emit rowChanged(row);
    return true;
}

void Dataset::cancel() {
    if (!isEditing()) return;
    int row = d->bufferRow;
    bool inserted = e->state == State::Insert;
    // Dropping the buffer is enough to undo an edit, since the stored values were never touched.
    // The row number has been kept above for the signals.
    d->bufferRow = -1;
    d->buffer.clear();
    d->invalidateCalc();
    e->interruptedInsert = false;
    if (inserted) {
        d->rows.erase(d->rows.begin() + row);
        d->dropIndex();
        if (!d->disabled) emit rowRemoved(row);
        d->current = std::min(row, rowCount() - 1);
        if (!d->disabled) emit currentRowChanged(d->current);
    } else if (!d->disabled) {
        emit rowChanged(row);
    }
    setState(*this, e->state, State::Browse);
    if (afterCancel) afterCancel(*this);
}

bool Dataset::remove() {
    // A row never posted exists only here, so no statement is sent and beforeDelete is not called.
    if (e->state == State::Insert) {
        cancel();
        return true;
    }
    // Unsaved changes are thrown away first: the delete concerns the stored row.
    cancel();
    if (!isOpen() || currentRow() < 0) throw DbError(DbError::Kind::Other, tr("Tidak ada data untuk dihapus."));
    if (e->readOnly) throw DbError(DbError::Kind::Other, tr("Maaf, data terkunci, tidak bisa dihapus !"));
    try {
        if (beforeDelete) beforeDelete(*this);
    } catch (const Abort &) {
        return false;
    }
    resolveTable();
    const int row = currentRow();
    Writer w;
    QStringList where;
    QJsonObject match;
    QList<std::optional<QByteArray>> key;
    QSet<int> keyCols;
    for (const QString &k : keyFields()) {
        int i = fieldIndex(k);
        keyCols.insert(i);
        key << d->storedText(row, i);
        where << equalSql(e->columnOf[i], w.bind(key.last()));
        match[e->nameOf[i]] = jsonText(key.last());
    }
    for (int i = 0; i < fieldCount(); ++i)
        if (!e->columnOf[i].isEmpty() && !keyCols.contains(i) && comparable(e->typeOf[i])) {
            where << sameSql(e->columnOf[i], w.bind(d->storedText(row, i)));
            match[e->nameOf[i]] = jsonText(d->storedText(row, i));
        }
    const bool refused =
        e->write ? e->write(*d->session, e->table, "delete", {}, match).isEmpty()
                 : d->session->execTyped(QStringLiteral("delete from %1 where %2").arg(e->table, where.join(" and ")), w.args)
                           .affectedRows() == 0;
    // Re-read only after a refusal. Finding the row means that another session changed it: it
    // stays in the list with its new values, and the user can decide again.
    if (refused && reread(row, key)) {
        d->invalidateCalc();
        if (!d->disabled) emit rowChanged(row);
        throw DbError(DbError::Kind::RecordChanged, tr(RecordChangedText));
    }
    // Reached when the row was deleted, or was refused and is gone from the SELECT; either way it
    // must leave the list.
    d->rows.erase(d->rows.begin() + row);
    d->dropIndex();
    d->invalidateCalc();
    if (!d->disabled) emit rowRemoved(row);
    d->current = std::min(row, rowCount() - 1);
    if (!d->disabled) {
        emit currentRowChanged(d->current);
        // Another row has moved under the cursor, so whatever follows the current row has to be
        // told.
        if (afterScroll) afterScroll(*this);
    }
    // Thrown only once the list is in order. afterDelete is skipped, as this call deleted nothing.
    if (refused) throw DbError(DbError::Kind::RecordChanged, tr(RecordChangedText));
    if (afterDelete) afterDelete(*this);
    return true;
}

} // namespace kalvora::db
