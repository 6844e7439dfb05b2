#include "app/MenuRegister.h"

#include "app/MenuTree.h"

namespace kalvora::app {

void updateMenuRegister(db::Session &s, const QSet<QString> &checked) {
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
    s.exec("update daftar_tipe_menu_detail set isvis = '+', isread = '+', isadd = '+', isedit = '+', isdel = '+',"
           " isunpost = '+', isunpost2 = '+', isunpost3 = '+', isprint = '+', isexport = '+'"
           " where tipe_menu = (select tipe_menu from daftar_user where nama_user = $1)",
           {name});
}

} // namespace kalvora::app
