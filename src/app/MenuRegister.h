#pragma once

#include "platform/db/Session.h"

#include <QSet>

namespace kalvora::app {

// Rebuilds the register of main-menu items (daftar_menu) from the declared menu, in menu order,
// with each item's level and whether it carries a check mark. The server then gives every menu
// type a rights row for each new item. One transaction: a failure leaves the old register. An
// administrator's session writes it through the server's administration writer.
void updateMenuRegister(db::Session &session, const QSet<QString> &checked = {});

// One save through the server's administration writer, in a transaction of its own where none is
// open, committed as kalvora_hampa (a role holding nothing): trigger events a division's code put
// off to the commit then run with no rights, never the administrator's.
db::Result adminWrite(db::Session &session, const QString &sql, const QVariantList &params);

// Gives a user every right on every registered menu item, under a menu type of its own unless it
// has one already. Used to set up the private server's demo user.
void grantEveryRight(db::Session &session, const QString &user, const QString &menuType);

} // namespace kalvora::app
