#pragma once

#include "core/AppError.h"
#include "core/Outcome.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"

#include <exception>
#include <utility>

namespace drav {

// Runs the work of a slot or handler: a failure (the program's own, or a library's) becomes a message
// through the prompt service instead of escaping into Qt's event loop. A refusal that no save's tail turned
// into an outcome is shown as its outcome would be. True when the work ran through.
template <typename Work> bool guarded(Work &&work)
{
    try {
        std::forward<Work>(work)();
        return true;
    } catch (const Refusal &r) {
        showNotices(refusedOutcome(r));
    } catch (const AppError &e) {
        msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical);
    } catch (const std::exception &e) {
        msgBox(QString::fromUtf8(e.what()), MsgButtons::Ok, MsgIcon::Critical);
    }
    return false;
}

} // namespace drav
