#pragma once

#include "platform/db/Session.h"

namespace kalvora::db {

// Login roles and division groups. Names are validated plain identifiers folded to lower case,
// as unquoted names are on the server; passwords travel as SCRAM verifiers, never in clear text.
// createLogin, setPassword, drop and grantDivision are the superuser's, for setting up a server.
namespace Roles {

QString roleName(const QString &name);  // throws DbError for anything but a plain identifier
bool exists(Session &s, const QString &name);
void createLogin(Session &s, const QString &name, const QString &password, const QString &options = {});
void setPassword(Session &s, const QString &name, const QString &password);
void drop(Session &s, const QString &name);
// The group that holds a division's data rights: "<division>_user".
QString divisionGroup(const QString &division);
void grantDivision(Session &s, const QString &user, const QString &division);
QString generatePassword();

// The administration of a running server goes through its administration functions: the caller
// needs no right to create roles, and the password travels as a SCRAM verifier in a bound parameter.
void createUser(Session &s, const QString &name, const QString &password, const QString &division);
void changePassword(Session &s, const QString &name, const QString &password);
void lockUser(Session &s, const QString &name, bool locked);
void dropUser(Session &s, const QString &name);
// A division's owner (a login with this password), its user group and posting role; replace drops a
// division of that name first, and never anything but a division.
void createDivision(Session &s, const QString &division, const QString &ownerPassword, bool replace);
void dropDivision(Session &s, const QString &division);

} // namespace Roles
} // namespace kalvora::db
