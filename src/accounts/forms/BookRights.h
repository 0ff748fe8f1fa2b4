#pragma once

#include <QString>

namespace drav {

class Connection;

// The book windows' guard: whether the logged-in user may use a book's menu item now. Asked of the database
// each time a book window opens or sends its output, so rights taken away after the log-on hold at once.
// Says "You are not allowed to use this option" when not.
bool mayUseBook(const QString &menuItem, Connection *conn = nullptr);

} // namespace drav
