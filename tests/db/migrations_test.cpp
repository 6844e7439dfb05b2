/*
 * Builds schemas through the migrations and checks that scripts run once, that divisions stay
 * apart and that the demo data is complete. Most tests drive a Migrator over the admin()
 * connection, naming the division whose schema is to be filled. Applied scripts are recorded in
 * public.kalvora_migrations, and a later run goes by those records to decide what is left. The
 * last test goes through the server's provision call instead, on its own copy of the template
 * database, because it drops a schema there.
 */
#include "support/TestDb.h"

#include "platform/db/Migrator.h"
#include "platform/db/Roles.h"

#include <QCoreApplication>
#include <QFile>

using namespace kalvora;

class MigrationsTest : public test::DbTest {};

TEST_F(MigrationsTest, SecondRunAppliesNothing) {
    // The test database already has the global scripts and division klv, so both calls find
    // nothing left and return 0.
    db::Migrator m(admin());
    EXPECT_EQ(m.applyGlobal(), 0);
    EXPECT_EQ(m.applyDivision("klv", "unused"), 0);
    const int recorded = admin().exec("select count(*) from public.kalvora_migrations").text(0, 0).toInt();
    // Scripts are recorded once for each division, so this sum holds while klv is the only one. A
    // second division in the same database would add its own rows.
    EXPECT_EQ(recorded, db::Migrator::scripts("global").size() + db::Migrator::scripts("division").size());
}

TEST_F(MigrationsTest, NewDivisionGetsItsOwnSchemaAndRights) {
    db::Migrator m(admin());
    // The return value is the number of scripts applied, here the full set, since the division is
    // new.
    EXPECT_EQ(m.applyDivision("Cabang2", db::Roles::generatePassword()), db::Migrator::scripts("division").size());
    createUser("mig_user_c2", "rahasia-c2", "cabang2");

    auto s = connectAs("mig_user_c2", "CABANG2");
    // Unquoted division names fold to lower case, as they do on the server.
    EXPECT_EQ(s->exec("select current_schema()").text(0, 0), "cabang2");
    // The unqualified name resolves to the new division's own table, which is empty without the
    // demo data.
    EXPECT_EQ(s->exec("select count(*) from perusahaan").text(0, 0), "0");
    // FAIL leaves the test with a return, not an exception, so the catch below sees only the
    // database's refusal.
    try {
        s->exec("select count(*) from klv.perusahaan");
        FAIL() << "a user of another division read klv";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.kind(), db::DbError::Kind::Privilege);
    }
}

TEST_F(MigrationsTest, DivisionNameMustBePlainIdentifier) {
    db::Migrator m(admin());
    // The names break the rule in different ways: a space and semicolon, a leading digit, a
    // hyphen, and no name at all.
    for (const char *bad : {"klv; drop table x", "1abc", "a-b", ""}) {
        EXPECT_THROW(m.applyDivision(bad, "pw"), db::DbError) << bad;
    }
    EXPECT_EQ(admin().exec("select count(*) from pg_namespace where nspname like 'klv;%'").text(0, 0), "0");
}

TEST_F(MigrationsTest, DemoDataAppliesToAFreshDivision) {
    db::Migrator m(admin());
    // The last argument asks for the demo data on top of the scripts.
    m.applyDivision("demo_check", db::Roles::generatePassword(), true);
    auto count = [&](const char *table) {
        return admin().exec(QStringLiteral("select count(*) from demo_check.%1").arg(table)).text(0, 0).toInt();
    };
    // There must be exactly one company. The other tables have lower limits, so the demo data can
    // grow without changing the test.
    EXPECT_EQ(count("perusahaan"), 1);
    EXPECT_GE(count("daftar_item"), 30);
    EXPECT_GE(count("daftar_prinsipal"), 5);
    EXPECT_GE(count("daftar_outlet"), 10);
    EXPECT_GE(count("daftar_perkiraan"), 10);
    EXPECT_GE(count("daftar_tipe_menu_detail"), 50);
}

// The demo company lets a clerk walk the paths from the screen and reads like a real small exporter.
TEST_F(MigrationsTest, DemoCompanyReadsLikeARealOne) {
    db::Migrator m(admin());
    m.applyDivision("demo_walk", db::Roles::generatePassword(), true);
    // Returns the first cell, which exists for the queries below because an aggregate without
    // grouping gives one row even over an empty table.
    auto one = [&](const QString &sql) { return admin().exec(sql).text(0, 0); };
    // The contract page lists the buyers of depot 01, sales team 01.
    EXPECT_GE(one("select count(*) from demo_walk.vdaftar_outlet_look where kd_depo = '01' and id_slsman = '01'").toInt(), 3);
    // Documents carry the names of the staff, never the installing account.
    EXPECT_EQ(one("select string_agg(distinct opr_insert, ',') from demo_walk.kontrak"), "YULIA");
    // string_agg skips nulls, so documents not yet approved do not count. A second approver would
    // make the text longer, with a comma, and fail the comparison.
    EXPECT_EQ(one("select string_agg(distinct opr_approve, ',') from demo_walk.order_sales"), "ANDI");
    EXPECT_EQ(one("select count(*) from demo_walk.daftar_outlet where opr_insert = upper(session_user)"), "0");
    EXPECT_EQ(one("select count(*) from demo_walk.daftar_user where nama_user in ('ANDI', 'YULIA', 'SITI')"), "3");
    // Every register item follows its own group: a level is never deeper than one below the row before.
    const db::Result menu = admin().exec("select lvl from demo_walk.daftar_menu order by no_urut");
    ASSERT_GT(menu.rows(), 100);
    EXPECT_EQ(menu.text(0, 0), "0");
    int tops = 0;
    // Starts at 1 because each row is compared with the one before. Levels 0, 1, 2, 0 pass, since
    // a drop may be of any size, but 0 followed by 2 fails.
    for (int r = 1; r < menu.rows(); ++r) {
        EXPECT_LE(menu.text(r, 0).toInt(), menu.text(r - 1, 0).toInt() + 1) << r;
        tops += menu.text(r, 0) == "0";
    }
    // The loop skips row 0, itself at level 0, so this asks for at least nine top rows in all.
    EXPECT_GE(tops, 8);
    // Two months of documents in several states, some printed, and a history in the activity log.
    EXPECT_EQ(one("select count(distinct date_trunc('month', tgl)) from demo_walk.kontrak"), "2");
    // Counts pairs of the two flags over both kinds of document: (0,0), (1,0) and (1,1) would make
    // three.
    EXPECT_GE(one("select count(distinct (ispost, ispost2)) from (select ispost, ispost2 from demo_walk.kontrak"
                  " union all select ispost, ispost2 from demo_walk.order_sales) d").toInt(), 3);
    EXPECT_GE(one("select count(*) from demo_walk.print_table").toInt(), 2);
    EXPECT_GE(one("select count(distinct user_name) from demo_walk.log_aktifitas").toInt(), 2);
}

// The private server's start: a warm one installs and resets nothing; a division missing its
// migrations gets them.
TEST_F(MigrationsTest, StartInstallsOnlyWhatTheDatabaseLacks) {
    db::LocalServer &server = test::server();
    // The process number keeps parallel runs apart, and the drop below clears a database left by
    // an earlier run with the same number.
    const QString database = QStringLiteral("warm_%1").arg(QCoreApplication::applicationPid());
    // This session stays on the postgres database, because a database cannot be dropped from a
    // connection to itself.
    auto root = server.connectAs(db::LocalServer::SuperUser, "postgres");
    root->exec(QStringLiteral("drop database if exists %1 with (force)").arg(database));
    root->exec(QStringLiteral("create database %1 template %2").arg(database, test::TemplateDatabase));
    const QString logins = "select string_agg(rolname || rolpassword, ',' order by rolname) from pg_authid"
                           " where rolname in ('system', 'klv', 'demo')";
    // PostgreSQL gives a row a new xmin when it is inserted or updated, so rewriting a record with
    // the same content still changes this text.
    const QString recorded = "select string_agg(script || xmin::text, ',' order by script) from public.kalvora_migrations";
    const QString verifiers = root->exec(logins).text(0, 0);
    // Other tests add their own logins to the shared password file meanwhile: compare these three.
    auto storedPasswords = [&server] {
        QFile passFile(server.passwords().path());
        if (!passFile.open(QIODevice::ReadOnly)) return QByteArrayList{"unreadable"};
        QByteArrayList lines;
        // The fourth field of a line is the user name. An unreadable file yields a single entry
        // instead, which the check for three lines catches.
        for (const QByteArray &line : passFile.readAll().split('\n'))
            if (const QByteArrayList f = line.split(':'); f.size() >= 5 && QByteArrayList{"system", "klv", "demo"}.contains(f[3]))
                lines << line;
        return lines;
    };
    const QByteArrayList passwords = storedPasswords();
    ASSERT_EQ(passwords.size(), 3);
    QString migrations;
    {
        // The records have to go along with the schema, or the next start would take the scripts
        // as applied and leave klv empty. The login klv itself stays.
        auto su = server.connectAs(db::LocalServer::SuperUser, database);
        su->exec("drop schema klv cascade");
        su->exec("create schema klv authorization klv");
        su->exec("delete from public.kalvora_migrations where scope = 'klv'");
    }
    {
        auto su = server.provision(database, false);
        EXPECT_EQ(su->exec("select count(*) from public.kalvora_migrations where scope = 'klv'").text(0, 0).toInt(),
                  db::Migrator::scripts("division").size());
        // to_regclass gives null for a missing table instead of raising an error, so a gap shows
        // as a failed comparison.
        EXPECT_EQ(su->exec("select to_regclass('klv.daftar_user') is not null").text(0, 0), "t");
        migrations = su->exec(recorded).text(0, 0);
    }
    // The second start finds everything in place, so the records must keep the xmin they got from
    // the first.
    auto warm = server.provision(database, false);
    EXPECT_EQ(warm->exec(recorded).text(0, 0), migrations);
    warm.reset();
    // The stored verifiers and passwords were read before both starts, so this covers the one that
    // installed scripts as well as the warm one.
    EXPECT_EQ(root->exec(logins).text(0, 0), verifiers);
    EXPECT_EQ(storedPasswords(), passwords);
    root->exec(QStringLiteral("drop database %1 with (force)").arg(database));
}
