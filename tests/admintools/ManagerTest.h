#pragma once

#include "StartupFixture.h"

#include "core/AppState.h"

// A prepared database with a manager "MGR" (password "right1") logged on.
class ManagerTest : public StartupTest {
protected:
    void SetUp() override
    {
        StartupTest::SetUp();
        addUser(QStringLiteral("MGR"), QStringLiteral("right1"));
        drav::app().userName = QStringLiteral("MGR");
        drav::app().userLevel = drav::UserLevel::Manager;
    }
    void TearDown() override
    {
        drav::app().userName.clear();
        drav::app().userLevel = drav::UserLevel::User;
        StartupTest::TearDown();
    }
};
