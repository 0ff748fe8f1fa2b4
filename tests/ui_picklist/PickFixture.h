#pragma once

#include "core/settings/DefaultData.h"
#include "core_startup/StartupFixture.h"
#include "support/Rows.h"

#include <QTest>

// A database as the start-up leaves it, with the default ledgers and groups, and the user a manager.
class PickTest : public StartupTest {
protected:
    void SetUp() override
    {
        StartupTest::SetUp();
        drav::createDefaultData(&conn());
        drav::app().userName = QStringLiteral("ADMIN");
        drav::app().userLevel = drav::UserLevel::Manager;
    }
    void TearDown() override
    {
        drav::app().userLevel = drav::UserLevel::User;
        StartupTest::TearDown();
    }
    void addLedger(const QString &code, const QString &name, const QString &grp = QStringLiteral("DEBTOR"))
    {
        drav::test::rows::client(code).name(name).grp(grp).sgrp(grp).insert(conn());
    }
};
