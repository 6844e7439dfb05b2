#pragma once

#include <QString>
#include <QVariant>
#include <memory>

struct pg_result;

namespace kalvora::db {

// Owns one server result. Values stay in libpq's buffer and are converted only when read.
class Result {
public:
    Result() = default;
    explicit Result(pg_result *res);

    int rows() const;
    int columns() const;
    QString columnName(int col) const;
    int column(const QString &name) const;  // -1 when absent; matched without regard to case
    unsigned typeOid(int col) const;
    bool isNull(int row, int col) const;
    QString text(int row, int col) const;
    QString text(int row, const QString &name) const { return text(row, column(name)); }
    const char *raw(int row, int col) const;
    int rawLength(int row, int col) const;
    qlonglong affectedRows() const;
    pg_result *handle() const { return m_res.get(); }

private:
    std::shared_ptr<pg_result> m_res;
};

} // namespace kalvora::db
