#include "support/TestDb.h"

#include "platform/db/Migrator.h"
#include "platform/db/Roles.h"

using namespace kalvora;

class MigrationsTest : public test::DbTest {};

TEST_F(MigrationsTest, SecondRunAppliesNothing) {
    db::Migrator m(admin());
    EXPECT_EQ(m.applyGlobal(), 0);
    EXPECT_EQ(m.applyDivision("klv", "unused"), 0);
    const int recorded = admin().exec("select count(*) from public.kalvora_migrations").text(0, 0).toInt();
    EXPECT_EQ(recorded, db::Migrator::scripts("global").size() + db::Migrator::scripts("division").size());
}

TEST_F(MigrationsTest, NewDivisionGetsItsOwnSchemaAndRights) {
    db::Migrator m(admin());
    EXPECT_EQ(m.applyDivision("Cabang2", db::Roles::generatePassword()), db::Migrator::scripts("division").size());
    createUser("mig_user_c2", "rahasia-c2", "cabang2");

    auto s = connectAs("mig_user_c2", "CABANG2");
    // Unquoted division names fold to lower case, as they do on the server.
    EXPECT_EQ(s->exec("select current_schema()").text(0, 0), "cabang2");
    EXPECT_EQ(s->exec("select count(*) from perusahaan").text(0, 0), "0");
    try {
        s->exec("select count(*) from klv.perusahaan");
        FAIL() << "a user of another division read klv";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.kind(), db::DbError::Kind::Privilege);
    }
}

TEST_F(MigrationsTest, DivisionNameMustBePlainIdentifier) {
    db::Migrator m(admin());
    for (const char *bad : {"klv; drop table x", "1abc", "a-b", ""}) {
        EXPECT_THROW(m.applyDivision(bad, "pw"), db::DbError) << bad;
    }
    EXPECT_EQ(admin().exec("select count(*) from pg_namespace where nspname like 'klv;%'").text(0, 0), "0");
}

TEST_F(MigrationsTest, DemoDataAppliesToAFreshDivision) {
    db::Migrator m(admin());
    m.applyDivision("demo_check", db::Roles::generatePassword(), true);
    auto count = [&](const char *table) {
        return admin().exec(QStringLiteral("select count(*) from demo_check.%1").arg(table)).text(0, 0).toInt();
    };
    EXPECT_EQ(count("perusahaan"), 1);
    EXPECT_GE(count("daftar_item"), 30);
    EXPECT_GE(count("daftar_prinsipal"), 5);
    EXPECT_GE(count("daftar_outlet"), 10);
    EXPECT_GE(count("daftar_perkiraan"), 10);
    EXPECT_GE(count("daftar_tipe_menu_detail"), 50);
}
