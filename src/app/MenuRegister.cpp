/*
 * Keeps the database's list of menu items in step with the menu declared in the client, and can
 * give one user every right on it. A session whose login belongs to the administrator role sends
 * the whole menu as one JSON array through adminWrite; any other session deletes the rows and
 * inserts them again itself. Either way the old rows stay if a statement fails. grantEveryRight
 * only updates rights rows that exist already, so it belongs after the register has been filled.
 */
#include "app/MenuRegister.h"

#include "app/MenuTree.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kalvora::app {

// Inside a transaction of the caller the statement just joins it, and commit, rollback and the
// role at commit stay the caller's business.
db::Result adminWrite(db::Session &s, const QString &sql, const QVariantList &params) {
    if (s.inTransaction()) return s.exec(sql, params);
    s.begin();
    try {
        db::Result r = s.exec(sql, params);
        // Has to stand after the statement, which needs the session's own rights, and before the
        // commit. Being local, the role ends with the transaction.
        s.exec("set local role kalvora_hampa");
        s.commit();
        return r;
    } catch (const db::DbError &) {
        if (s.isConnected() && s.inTransaction()) s.rollback();
        throw;
    }
}

void updateMenuRegister(db::Session &s, const QSet<QString> &checked) {
    // An administrator (or the server's superuser) writes the division's tables only through the
    // administration writer, with the division's rights; the owner writes them himself.
    if (s.exec("select pg_catalog.pg_has_role(session_user, 'kalvora_administrator', 'member')").text(0, 0) == "t") {
        // The ampersand marks a shortcut letter and is not stored: "&File" is registered as
        // "File".
        QJsonArray rows;
        for (const MenuEntry &e : menuTree())
            rows.append(QJsonObject{{"caption", QString(e.caption).remove('&')},
                                    {"nama_menu", QString(e.name)},
                                    {"lvl", QString::number(e.level)},
                                    {"isbukti", checked.contains(e.name) ? "+" : "-"}});
        adminWrite(s, "select kalvora_admin.fadmin_tulis($1, 'daftar_menu', 'ganti', $2::jsonb, null)",
                   {s.schema(), QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact))});
        return;
    }
    // Unlike adminWrite this does not look for an open transaction, so call it with none open.
    s.exec("begin");
    try {
        s.exec("delete from daftar_menu");
        for (const MenuEntry &e : menuTree())
            s.exec("insert into daftar_menu (caption, nama_menu, lvl, isbukti, no_urut)"
                   " values ($1, $2, $3, $4, nextval('seq_menu'))",
                   {QString(e.caption).remove('&'), QString(e.name), e.level,
                    checked.contains(e.name) ? "+" : "-"});
        s.exec("commit");
    } catch (const db::DbError &) {
        if (s.isConnected()) s.exec("rollback");
        throw;
    }
}

void grantEveryRight(db::Session &s, const QString &user, const QString &menuType) {
    const QString name = user.toUpper();
    s.exec("insert into daftar_tipe_menu (tipe_menu) values ($1) on conflict do nothing", {menuType});
    s.exec("insert into daftar_user (nama_user, tipe_menu) values ($1, $2) on conflict (nama_user) do nothing",
           {name, menuType});
    // The type is read back from the user's row because an existing user keeps his old one. If he
    // already has type A and the call names B, the rights of A are raised, and with them those of
    // everyone else on A.
    s.exec("update daftar_tipe_menu_detail set isvis = '+', isread = '+', isadd = '+', isedit = '+', isdel = '+',"
           " isunpost = '+', isunpost2 = '+', isunpost3 = '+', isprint = '+', isexport = '+'"
           " where tipe_menu = (select tipe_menu from daftar_user where nama_user = $1)",
           {name});
}

} // namespace kalvora::app
