#pragma once

#include "platform/db/Param.h"
#include "platform/ui/FieldLink.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <utility>
#include <vector>

namespace kalvora::app {

// What a form declares to the server, so that one test can read every form against the real
// schema: a typo in a view, column or sequence name fails there, not in front of a clerk.
struct FormDeclarations {
    // A statement of the form and the names it must return.
    struct Statement {
        QString name;         // component name: "qB1", "qBDetailX"
        QString sql;          // as the form holds it, with ":name" parameters
        QList<db::Param> params; // as they are bound: typed where the server cannot tell the type
        QStringList computed; // calculated and lookup fields: filled by the form, not the server
        // (what asks, field): ("field", "NAMA_ITEM"), ("grid dbGrid1", "KD_ITEM"), ("footer", "QTY")
        std::vector<std::pair<QString, QString>> needs;
    };
    // A data-aware control and the field it shows.
    struct Control {
        QPointer<QWidget> widget;
        QPointer<ui::FieldLink> link;
        QString statement; // component name of its dataset
        QString field;
    };
    std::vector<Statement> statements;
    std::vector<Control> controls;
    QStringList sequences;
    QStringList routines; // server functions and procedures
    // Registry rows a document needs: (form key, document code; empty code when any will do).
    std::vector<std::pair<QString, QString>> registryKeys;

    // The statement of that component name, added empty when the form holds none yet.
    Statement &statement(const QString &name);
    void need(const QString &statementName, const QString &what, const QString &field);
    // Types a parameter in every statement that uses it, where the form binds it only later.
    void bindType(const QString &param, db::ParamType type);
};

// The declarations every form holds as live objects: its queries with their declared fields and
// keys, its grids' columns and its data-aware controls.
FormDeclarations liveDeclarations(const QWidget &form);

} // namespace kalvora::app
