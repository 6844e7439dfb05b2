// API stable
#pragma once

#include <QString>

namespace kalvora::db {

class Query;

enum class FieldType { Text, Number, Integer, DateTime, Boolean };

// Data fields come from the SELECT; lookup fields show a column of another open query found by a
// key field of this one; calculated fields are filled per row by the query's calcFields handler.
enum class FieldKind { Data, Lookup, Calculated };

// A declared field. Declare fields before opening a query; a query without declared fields gets one
// data field per result column. With declarations, only the declared fields are visible to callers
// (plus key fields and the key fields of lookups, added hidden when not declared). For data fields the type comes from the server
// column; size 0 takes the column's declared length.
struct Field {
    QString name;  // matched without regard to case; shown as declared
    FieldType type = FieldType::Text;
    int size = 0;            // text: characters it takes (longer text is refused); 0 = unlimited
    QString label;           // display label; empty = name
    int displayWidth = 0;    // in characters; 0 = from size or type
    QString displayFormat;   // see DisplayFormat
    bool visible = true;
    bool readOnly = false;   // refused by Dataset::setValue unless forced
    bool required = false;   // Dataset::post refuses NULL, naming the field
    bool masked = false;     // shown as "********" when not empty (passwords); the value is untouched
    FieldKind kind = FieldKind::Data;

    // Lookup fields: value of lookupResultField in the row of lookupQuery whose lookupKeyField
    // equals this query's keyField.
    QString keyField;
    Query *lookupQuery = nullptr;
    QString lookupKeyField;
    QString lookupResultField;

    bool isDataField() const { return kind == FieldKind::Data; }
    QString displayLabel() const { return label.isEmpty() ? name : label; }
    // The refusal of text longer than the field takes.
    QString tooLongMessage() const {
        return QStringLiteral("Maaf, isian %1 maksimal %2 karakter !").arg(displayLabel()).arg(size);
    }

    static Field data(QString name, int size = 0, QString label = {}, QString format = {}) {
        Field f;
        f.name = std::move(name);
        f.size = size;
        f.label = std::move(label);
        f.displayFormat = std::move(format);
        return f;
    }
    static Field calculated(QString name, FieldType type, int size = 0, QString label = {}) {
        Field f = data(std::move(name), size, std::move(label));
        f.type = type;
        f.kind = FieldKind::Calculated;
        return f;
    }
    static Field lookup(QString name, QString keyField, Query *query, QString lookupKeyField,
                        QString resultField, int size = 0, QString label = {}) {
        Field f = data(std::move(name), size, std::move(label));
        f.kind = FieldKind::Lookup;
        f.keyField = std::move(keyField);
        f.lookupQuery = query;
        f.lookupKeyField = std::move(lookupKeyField);
        f.lookupResultField = std::move(resultField);
        return f;
    }
};

} // namespace kalvora::db
