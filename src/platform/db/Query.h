// API stable
#pragma once

#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Session.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace kalvora::db {

// Thrown by an event handler to cancel the operation it was called for, without a message (the
// handler shows its own refusal first). The operation then returns false and leaves the query as
// it was. Any other exception from a handler propagates to the caller.
struct Abort {};

// The handlers of one event, which the template and the form both add to. They run in the order
// they were added; one that throws Abort vetoes the operation and the handlers after it do not run.
template <typename... Args>
class EventList {
public:
    using Handler = std::function<void(Args...)>;
    void add(Handler handler) {
        if (handler) m_handlers.push_back(std::move(handler));
    }
    void clear() { m_handlers.clear(); }
    explicit operator bool() const { return !m_handlers.empty(); }
    void operator()(Args... args) const {
        // By index and copied: a handler may add another one while it runs.
        for (std::size_t i = 0; i < m_handlers.size(); ++i) {
            const Handler handler = m_handlers[i];
            handler(args...);
        }
    }

private:
    std::vector<Handler> m_handlers;
};

// A read-only query: SQL held as lines, ":name" parameters bound as values, declared fields, rows
// fetched lazily in batches and kept as the server sent them (converted when read).
//
// Errors: open(), fetchMore(), locate...() and the rest throw DbError; handlers may throw Abort.
// Row indexes are 0-based and count fetched rows only; rowCount() grows as rows are fetched.
// Values: value() returns a typed QVariant by field type: Text → QString, Number → Decimal,
// Integer → qlonglong, DateTime → QDateTime (in the system time zone), Boolean → bool; NULL →
// invalid QVariant.
class Query : public QObject {
    Q_OBJECT
public:
    explicit Query(Session *session = nullptr, QObject *parent = nullptr);
    ~Query() override;

    Session *session() const;
    void setSession(Session *session);

    // --- SQL text. Lines are joined with "\n" when the query opens. ":name" is a parameter
    // (case-insensitive, may repeat); literals, quoted names, comments, dollar quotes and "::" are
    // left alone. Changing the text of an open query takes effect at the next open.
    QStringList &sql();
    const QStringList &sql() const;
    void setSql(const QString &text);
    QString sqlText() const;
    // Parameter names in order of first appearance, as written in the SQL.
    QStringList paramNames() const;

    // --- Parameters: kept across close and reopen; an unset parameter binds NULL.
    void setParam(const QString &name, const QVariant &value, ParamType type = ParamType::Auto);
    QVariant param(const QString &name) const;
    void clearParams();

    // --- Fields
    void addField(const Field &field);
    void clearFields();
    int fieldCount() const;
    const Field &field(int index) const;
    Field &field(int index);
    int fieldIndex(const QString &name) const;  // -1 when absent; without regard to case
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }
    // Key fields: identify a row for bookmarks, re-reads and (in Dataset) writes.
    QStringList keyFields() const;
    void setKeyFields(const QStringList &names);

    // --- Open and close
    int batchSize() const;       // rows of the first fetch (default 200); later fetches grow
    void setBatchSize(int rows);
    // An aggregate (counts, sums) returns a few rows: it runs whole, outside any cursor, so that
    // the server may plan it in parallel.
    bool isAggregate() const;
    void setAggregate(bool on);
    // Rows the server has sent since open (rows a locate skipped are not sent until shown).
    int receivedRows() const;
    // Runs beforeOpen, then the SQL. Returns false when beforeOpen aborted. Opening an open
    // query reopens it.
    bool open();
    void close();
    bool isOpen() const;
    // Posts a pending edit, reopens with the same parameters and returns to the row of the same key
    // (or the same index). close() and open() drop a pending edit.
    void refresh();

    // --- Rows
    int rowCount() const;  // fetched so far
    bool canFetchMore() const;
    void fetchMore();
    void fetchAll();
    // Every row of the result: fetches the rest first.
    int recordCount();
    bool isEmpty() const { return rowCount() == 0 && !canFetchMore(); }

    QVariant value(int row, int column) const;
    QVariant value(int row, const QString &field) const;
    bool isNull(int row, int column) const { return !value(row, column).isValid(); }
    // The value shown: formatted with the field's display format, the workstation's separators.
    QString displayText(int row, int column) const;
    // The value as text: numbers with ".", dates ISO, NULL as empty.
    QString text(int row, int column) const;
    // The server's text of a fetched cell, read in place and converting nothing (exports of many
    // rows): false where there is none (a lookup or calculated field, the row being edited, a row
    // held as typed values since it was saved); a NULL gives true and a null view.
    bool storedText(int row, int column, QByteArrayView *text) const;

    // --- Current row (-1 when empty or closed). Values of the current row by field name.
    int currentRow() const;
    void setCurrentRow(int row);
    int recordNumber() const { return currentRow() + 1; }
    bool first();
    bool last();  // fetches every row
    bool next();  // fetches more at the end; false (and eof()) when there is no next row
    bool prior();
    bool bof() const;
    bool eof() const;
    QVariant value(const QString &field) const;
    QString text(const QString &field) const;
    bool isNull(const QString &field) const { return !value(field).isValid(); }

    // --- Locate: both move the current row when found. Past the rows read so far the server
    // finds the row's position, and only the rows from there are read (those skipped follow
    // when shown).
    // Exact: the value is converted to the field's type first ("1200" finds the number 1200).
    bool locate(const QString &field, const QVariant &value);
    // Prefix: first row in query order whose text begins with the given text, case as typed.
    bool locatePrefix(const QString &field, const QString &prefix);
    // The row whose field equals the value, or -1; fetches as needed, does not move.
    int findRow(const QString &field, const QVariant &value, int from = 0);

    // --- Bookmarks: the row's key when key fields are set, otherwise its index.
    struct Bookmark {
        int row = -1;
        QVariantList key;
        bool isValid() const { return row >= 0; }
    };
    Bookmark bookmark() const;
    bool gotoBookmark(const Bookmark &bookmark);

    // --- While controls are disabled no row signal is sent; enabling again sends reset() once.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const;

    // --- Master-detail: the detail follows the master's current row. Each link pairs a master
    // field with a detail parameter of the same name as the detail field, or when the SQL has no
    // such parameter, a filter on the detail field. The detail reopens when the linked master
    // values change; a closed master or a master row without key leaves the detail empty.
    struct MasterLink {
        QString masterField;
        QString detailField;
    };
    void setMaster(Query *master, const QList<MasterLink> &links);
    Query *master() const;
    QList<MasterLink> masterLinks() const;

    // --- Events (see Abort)
    EventList<Query &> beforeOpen;
    EventList<Query &> afterOpen;
    EventList<Query &> afterScroll;
    // Fills calculated fields of one row: read with row.value(), write with row.setValue().
    class CalcRow;
    EventList<CalcRow &> calcFields;

signals:
    // open() sends opened(), reset() and currentRowChanged(); close() sends closed(), reset() and
    // currentRowChanged(-1). Later fetches send rowsFetched() for the rows appended.
    void opened();
    void closed();
    void reset();  // rows replaced wholesale (reopen, refresh, enableControls)
    void rowsFetched(int first, int last);
    void rowChanged(int row);
    void rowInserted(int row);
    void rowRemoved(int row);
    void currentRowChanged(int row);
    void stateChanged();

protected:
    // First row whose fields equal the values (or begin with them, as text); moves to it.
    bool seek(const QList<int> &cols, const QVariantList &values, bool prefix);

    struct Private;
    std::unique_ptr<Private> d;
    friend class Dataset;
};

class Query::CalcRow {
public:
    CalcRow(const Query &query, int row, QVariantList &calc) : m_query(query), m_row(row), m_calc(calc) {}
    int row() const { return m_row; }
    QVariant value(const QString &field) const;
    void setValue(const QString &field, const QVariant &value);

private:
    const Query &m_query;
    int m_row;
    QVariantList &m_calc;
};

} // namespace kalvora::db
