// API stable
#pragma once

#include <QString>
#include <QVariant>

namespace kalvora::db {

// How a value is bound: each type is sent with its server type, so a numeric argument never
// resolves to a text parameter. Auto picks the type from the value (QString → Text, Decimal →
// Number, integers → Integer, QDateTime → DateTime, QDate → Date, bool → Boolean, double → Float)
// and leaves an invalid QVariant untyped (NULL of whatever type the server infers). Unknown sends
// the text untyped, so that the server takes the type from the statement.
enum class ParamType { Auto, Text, Number, Integer, DateTime, Date, Boolean, Float, Unknown };

struct Param {
    QString name;
    QVariant value;  // an invalid or null QVariant binds NULL
    ParamType type = ParamType::Auto;
};

// The server type (OID) and text form a value is sent with; null text means NULL.
struct BoundValue {
    unsigned oid = 0;
    QByteArray text;
    bool isNull = true;
};
BoundValue bindValue(const QVariant &value, ParamType type);

} // namespace kalvora::db
