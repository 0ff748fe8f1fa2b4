/*
 * Gives each test a database with the schema upgraded, the settings registered and the default
 * manager account ensured before its body runs; a test then adds further accounts through the
 * program's own save.
 */
#pragma once

#include "core/AppState.h"
#include "core/schema/Schema.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TunRegistration.h"
#include "core/startup/Users.h"
#include "support/DbTest.h"

// A database prepared as the start routine prepares it, with the default manager account.
class StartupTest : public drav::test::DbTest {
protected:
    bool startsUpgraded() const override { return true; }
    void SetUp() override
    {
        // The base set-up goes first, since the steps below work on the connection the base class
        // gives.
        DbTest::SetUp();
        drav::registerSchema();
        drav::test::expectQuiet(drav::upgradeSchema(conn()));
        drav::test::expectQuiet(drav::registerSettings(&conn()));
        drav::reloadTunVars(&conn());
        drav::ensureManagerAccount(conn(), drav::InstallSettings::defaultManagerName(),
                                   drav::InstallSettings::defaultManagerPassword());
    }
    void addUser(const QString &name, const QString &password, bool notInUse = false)
    {
        drav::UserRecord u;
        u.userName = name;
        u.password = password;
        // Both entries come from one argument, so a test cannot use this helper to try a mistyped
        // repeat.
        u.retyped = password;
        u.notInUse = notInUse;
        drav::saveUser(conn(), u, true);
    }
};
