#pragma once

namespace drav {

// How many messages and questions the prompt service has shown so far (not the ones queued in a
// transaction): a caller learns whether a step it ran told the clerk something (a refusal in words).
int messagesShown();

} // namespace drav
