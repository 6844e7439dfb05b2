/*
 * Gathers from a built form what it expects of the server: the SQL and parameters of its queries,
 * and the field names that its fields, keys, grids and controls ask for. Everything is filed under
 * the query's name, so needs found on a grid or control join the statement recorded for its query.
 */
#include "app/FormDeclarations.h"

#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/FieldLink.h"

#include <algorithm>

namespace kalvora::app {

// The reference points into a vector, so it holds only until another statement is added.
FormDeclarations::Statement &FormDeclarations::statement(const QString &name) {
    for (Statement &s : statements)
        if (s.name == name) return s;
    statements.push_back({name, {}, {}, {}});
    return statements.back();
}

// An empty field name asks for nothing and adds no statement either.
void FormDeclarations::need(const QString &statementName, const QString &what, const QString &field) {
    if (!field.isEmpty()) statement(statementName).needs.push_back({what, field});
}

// Reaches just the statements already recorded, so it is called after they are. A parameter not
// listed yet is added with the type; one that already holds a value keeps its own.
void FormDeclarations::bindType(const QString &param, db::ParamType type) {
    for (Statement &s : statements) {
        if (!s.sql.contains(':' + param, Qt::CaseInsensitive)) continue;
        auto p = std::find_if(s.params.begin(), s.params.end(),
                              [&](const db::Param &x) { return x.name.compare(param, Qt::CaseInsensitive) == 0; });
        if (p == s.params.end())
            s.params.append({param, {}, type});
        else if (!p->value.isValid())
            p->type = type;
    }
}

namespace {

// An unnamed object gets its class and address, which keeps two unnamed queries apart.
QString nameOf(const QObject *o) {
    return o->objectName().isEmpty()
               ? QStringLiteral("(%1 %2)").arg(o->metaObject()->className()).arg(quintptr(o), 0, 16)
               : o->objectName();
}

} // namespace

FormDeclarations liveDeclarations(const QWidget &form) {
    FormDeclarations d;
    for (const db::Query *q : form.findChildren<db::Query *>()) {
        FormDeclarations::Statement &s = d.statement(nameOf(q));
        s.sql = q->sqlText();
        for (const QString &p : q->paramNames()) s.params.append({p, q->param(p), db::ParamType::Auto});
        for (int i = 0; i < q->fieldCount(); ++i) {
            const db::Field &f = q->field(i);
            // Calculated and lookup fields are kept out of the needs, as the server does not
            // return them.
            if (f.isDataField())
                s.needs.push_back({"field", f.name});
            else
                s.computed << f.name;
        }
        for (const QString &k : q->keyFields()) s.needs.push_back({"key", k});
    }
    for (const ui::DBGrid *g : form.findChildren<ui::DBGrid *>()) {
        if (!g->dataSource()) continue;
        const QString name = nameOf(g->dataSource());
        for (const ui::GridColumn &c : g->gridColumns()) d.need(name, "grid " + nameOf(g), c.field);
    }
    for (const ui::FieldLink *l : form.findChildren<ui::FieldLink *>()) {
        if (!l->query()) continue;
        d.controls.push_back({qobject_cast<QWidget *>(l->parent()), const_cast<ui::FieldLink *>(l),
                              nameOf(l->query()), l->field()});
        d.need(nameOf(l->query()), "control " + nameOf(l->parent()), l->field());
    }
    return d;
}

} // namespace kalvora::app
