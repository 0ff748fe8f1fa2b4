#pragma once

#include "core/Outcome.h"

#include <functional>

namespace drav {

// Shows what a printer or report sender installed as a door answers. The start routine passes the prompt
// service's showNotices, so the logic it installs never calls the prompt service itself.
using OutcomeShower = std::function<void(const Outcome &)>;

// One call of logic that may stop to ask: called again with the answers given so far.
using OutcomeStep = std::function<Outcome(const Answers &)>;
// Runs such a call to its end, asking its questions; the forms pass the prompt service's runAsking.
using OutcomeRunner = std::function<void(const OutcomeStep &)>;

} // namespace drav
