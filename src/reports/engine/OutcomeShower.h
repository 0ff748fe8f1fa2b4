#pragma once

#include "core/Outcome.h"

#include <functional>

namespace drav {

// Shows what a printer or report sender installed as a door answers. The start routine passes the prompt
// service's showNotices, so the logic it installs never calls the prompt service itself.
using OutcomeShower = std::function<void(const Outcome &)>;

} // namespace drav
