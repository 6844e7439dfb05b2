#pragma once

#include "platform/db/Session.h"

#include <QStringList>

namespace kalvora::db {

// Applies the numbered scripts compiled in from db/: "global" once per database, "division" per
// division schema (over a login that holds the owner's rights only), "demo" to the demo division. Each script runs in its own
// transaction together with the row that records it, so a second run applies nothing and a
// failed script leaves the database as it was before that script.
class Migrator {
public:
    explicit Migrator(Session &superuser);

    static QStringList scripts(const QString &kind);

    int applyGlobal();
    // Creates the owner role (if missing), the division's user group, the schema, and applies the
    // division scripts; demo data on request. Returns the number of scripts applied.
    int applyDivision(const QString &division, const QString &ownerPassword, bool demo = false);
    // Names ("division/0100_partners.sql") of the scripts this object applied, in order.
    const QStringList &applied() const { return m_applied; }

private:
    int apply(Session &s, const QString &kind, const QString &scope, const QString &prelude);

    Session &m_s;
    QStringList m_applied;
};

} // namespace kalvora::db
