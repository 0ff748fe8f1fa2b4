#pragma once

#include <QString>
#include <optional>

namespace drav {

// The desktop's Secret Service (org.freedesktop.secrets on the session bus), which keeps the mail passwords
// where one answers. Each password is an item of the default collection under the installation's folder and
// the settings code. Nothing here waits on a bus that is not there: without a session bus address (or the
// user's bus socket) no service answers.
namespace mailkeyring {

// Whether a secret service answers now.
bool available();
// The stored password; nothing when no service answers, or it holds none for the code.
std::optional<QString> lookup(const QString &code);
// Stores the password; false when no service answers or it refused (a locked collection).
bool store(const QString &code, const QString &password);
// Removes the code's password; false when no service answers.
bool clear(const QString &code);

} // namespace mailkeyring
} // namespace drav
