#pragma once

// The demo company as the private server installs it, in the division the clerk logs in to.
#include "app/templates/BrowseFixture.h"
#include "platform/db/Migrator.h"

namespace kalvora::test {

class DemoTest : public BrowseTest {
protected:
    void SetUp() override {
        BrowseTest::SetUp();
        // The demo brings its own company and depots.
        admin().exec("delete from perusahaan");
        admin().exec("delete from daftar_depo");
        db::Migrator(admin()).applyDivision("klv", "unused", true);
        admin().exec("reset role");
        admin().exec("set search_path = klv, public");
    }
};

} // namespace kalvora::test
