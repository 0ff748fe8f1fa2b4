#pragma once

#include <QString>
#include <functional>

namespace drav {

// Sees every prompt raised while a transaction is open, before the prompt service queues or refuses it:
// `queued` tells a plain message (held back until the transaction ends) from a question, input, file dialog
// or form (refused). Tests install one so that such a prompt fails them. Returns the previous observer.
using PromptInTransactionObserver = std::function<void(const QString &text, bool queued)>;
PromptInTransactionObserver setPromptInTransactionObserver(PromptInTransactionObserver observer);

} // namespace drav
