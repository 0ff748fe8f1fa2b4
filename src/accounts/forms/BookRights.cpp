/*
 * Puts the logged-in user's name and level to the menu right test and shows the refusal before
 * returning false.
 */
#include "accounts/forms/BookRights.h"

#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/rights/Rights.h"

namespace drav {

bool mayUseBook(const QString &menuItem, Connection *conn)
{
    if (mayUseMenuItem(connOrMain(conn), app().userName, app().userLevel, menuItem)) return true;
    msgBox(menuRightRefusal(), MsgButtons::Ok);
    return false;
}

} // namespace drav
