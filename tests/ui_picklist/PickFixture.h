#pragma once

#include "core/AppState.h"
#include "core/schema/Schema.h"
#include "core/settings/DefaultData.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TunRegistration.h"
#include "support/DbTest.h"

#include <QTest>

// A database as the start-up leaves it, with the default ledgers and groups, and the user a manager.
class PickTest : public drav::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        drav::registerSchema();
        drav::upgradeSchema(conn());
        drav::registerSettings(&conn());
        drav::loadTunVars(&conn());
        drav::createDefaultData(&conn());
        drav::app().userName = QStringLiteral("ADMIN");
        drav::app().userLevel = QStringLiteral("MANAGER");
    }
    void TearDown() override
    {
        drav::app().userLevel = QStringLiteral("USER");
        DbTest::TearDown();
    }
    void addLedger(const QString &code, const QString &name, const QString &grp = QStringLiteral("DEBTOR"))
    {
        conn().execute(QStringLiteral("insert into client (code, name, grp, sgrp) values (?, ?, ?, ?)"),
                       {code, name, grp, grp});
    }
};
