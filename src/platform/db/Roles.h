#pragma once

#include "platform/db/Session.h"

namespace kalvora::db {

// Login roles and division groups. Names are validated plain identifiers folded to lower case,
// as unquoted names are on the server; passwords travel as SCRAM verifiers, never in clear text.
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

} // namespace Roles
} // namespace kalvora::db
