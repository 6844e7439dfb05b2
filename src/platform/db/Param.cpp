/*
 * Turns a QVariant into what the server is sent for one parameter: a type OID, a text form and a
 * null flag. bindValue() settles the type first, from the caller's choice or through typeOf() for
 * Auto, and then oidOf() and textOf() work from that same type, so the text fits the OID it
 * travels with.
 */
#include "platform/db/Param.h"

#include "platform/db/Decimal.h"

#include <QDateTime>

namespace kalvora::db {

namespace {
// Server type OIDs (pg_type.h).
enum : unsigned { BoolOid = 16, Int8Oid = 20, TextOid = 25, Float8Oid = 701, DateOid = 1082,
                  TimestampOid = 1114, NumericOid = 1700 };

ParamType typeOf(const QVariant &v) {
    // Decimal is a registered type of its own and has no fixed id for the switch, so it is
    // compared by metatype. Whatever matches no case, strings included, is sent as Text.
    if (v.metaType() == QMetaType::fromType<Decimal>()) return ParamType::Number;
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Long: case QMetaType::Short:
        return ParamType::Integer;
    case QMetaType::Double: case QMetaType::Float: return ParamType::Float;
    case QMetaType::QDateTime: return ParamType::DateTime;
    case QMetaType::QDate: return ParamType::Date;
    case QMetaType::Bool: return ParamType::Boolean;
    default: return ParamType::Text;
    }
}

// A value that does not fit the asked type leaves the switch by break and is sent as its plain
// toString(), which leaves it to the server to accept or refuse it.
QByteArray textOf(const QVariant &v, ParamType t) {
    switch (t) {
    case ParamType::Number:
        if (v.metaType() == QMetaType::fromType<Decimal>()) return v.value<Decimal>().toString().toUtf8();
        if (v.typeId() == QMetaType::QString) return Decimal::fromString(v.toString().trimmed()).toString().toUtf8();
        break;
    case ParamType::DateTime:
        // A plain date bound as DateTime becomes midnight: 5 March 2024 is sent as "2024-03-05
        // 00:00:00".
        if (v.typeId() == QMetaType::QDate) return v.toDate().toString("yyyy-MM-dd 00:00:00").toUtf8();
        if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().toString("yyyy-MM-dd HH:mm:ss").toUtf8();
        break;
    case ParamType::Date:
        if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
            return v.toDate().toString("yyyy-MM-dd").toUtf8();
        break;
    case ParamType::Boolean:
        return v.toBool() ? "true" : "false";
    case ParamType::Float:
        // Seventeen significant digits are enough for any double to read back as the same value.
        return QByteArray::number(v.toDouble(), 'g', 17);
    default:
        if (v.metaType() == QMetaType::fromType<Decimal>()) return v.value<Decimal>().toString().toUtf8();
        if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().toString("yyyy-MM-dd HH:mm:ss").toUtf8();
        if (v.typeId() == QMetaType::QDate) return v.toDate().toString("yyyy-MM-dd").toUtf8();
        if (v.typeId() == QMetaType::Bool) return v.toBool() ? "true" : "false";
        break;
    }
    return v.toString().toUtf8();
}

unsigned oidOf(ParamType t) {
    switch (t) {
    case ParamType::Text: return TextOid;
    case ParamType::Number: return NumericOid;
    case ParamType::Integer: return Int8Oid;
    case ParamType::DateTime: return TimestampOid;
    case ParamType::Date: return DateOid;
    case ParamType::Boolean: return BoolOid;
    case ParamType::Float: return Float8Oid;
    // OID 0 leaves the type to the server, which is how Unknown is sent.
    default: return 0;
    }
}
} // namespace

BoundValue bindValue(const QVariant &value, ParamType type) {
    BoundValue b;
    if (!value.isValid() || value.isNull()) {
        // A typed NULL keeps "$1 is null" and overloaded calls resolvable.
        b.oid = type == ParamType::Auto ? 0 : oidOf(type);
        // isNull is still true from its default and the text is empty, so this returns a NULL.
        return b;
    }
    ParamType t = type == ParamType::Auto ? typeOf(value) : type;
    b.oid = oidOf(t);
    b.text = textOf(value, t);
    b.isNull = false;
    return b;
}

} // namespace kalvora::db
