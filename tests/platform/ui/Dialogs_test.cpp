#include "UiTest.h"

#include "platform/db/Query.h"
#include "support/TestDb.h"

using namespace kalvora;

namespace {

class AttemptTest : public test::DbTest {
protected:
    test::UiSandbox sandbox;
};

// A step the server refuses shows the server's message once and stops there; the caller hears
// false. A step that goes through shows nothing.
TEST_F(AttemptTest, aRefusedStepShowsTheServerMessageOnceAndStops) {
    admin().execScript(R"(
        create table klv.t_code (kd varchar(2) primary key);
        create function klv.t_code_check() returns trigger language plpgsql as $$
        begin
            if new.kd = 'XX' then raise exception 'Kode XX tidak boleh dipakai !'; end if;
            return new;
        end $$;
        create trigger t_code_check before insert on klv.t_code for each row execute function klv.t_code_check();
    )");
    bool after = false;
    EXPECT_FALSE(ui::Dialogs::attempt(nullptr, [&] {
        admin().exec("insert into klv.t_code values ('XX')");
        after = true;
    }));
    EXPECT_FALSE(after);
    ASSERT_EQ(sandbox.dialogs().shown.size(), 1u);
    EXPECT_EQ(sandbox.dialogs().shown[0].kind, "message");
    EXPECT_EQ(sandbox.dialogs().shown[0].text, "Kode XX tidak boleh dipakai !");

    EXPECT_TRUE(ui::Dialogs::attempt(nullptr, [&] { admin().exec("insert into klv.t_code values ('01')"); }));
    EXPECT_EQ(sandbox.dialogs().shown.size(), 1u);
    EXPECT_EQ(admin().exec("select count(*) from klv.t_code").text(0, 0), "1");
}

// A veto is not a refusal to show: it passes on to whoever asked for it.
TEST_F(AttemptTest, aVetoPassesOn) {
    EXPECT_THROW(ui::Dialogs::attempt(nullptr, [] { throw db::Abort{}; }), db::Abort);
    EXPECT_TRUE(sandbox.dialogs().shown.empty());
}

} // namespace
