/*
 * Sets the logged-on user directly in app() and stores single rights as rows of drav_user_action.
 */
#pragma once

#include "core/AppState.h"
#include "core/db/Connection.h"
#include "core_startup/StartupFixture.h"

// A prepared database with a logged-on user of the given level.
class RightsTest : public StartupTest {
protected:
    void logOnAs(const QString &user, drav::UserLevel level)
    {
        drav::app().userName = user;
        drav::app().userLevel = level;
    }
    void storeRight(const QString &user, const QString &code, const QString &column, const QVariant &value)
    {
        // The column name is joined into the SQL because a placeholder can stand only for a value.
        conn().execute(QStringLiteral("insert into drav_user_action (ucode, tcode, ") + column +
                           QStringLiteral(") values (?, ?, ?)"),
                       {user, code, value});
    }
};
