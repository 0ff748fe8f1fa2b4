#include "core/Prompt.h"

#include "core/AppError.h"
#include "core/PromptObserver.h"
#include "core/db/Connection.h"
#include "core/db/QueryLog.h"
#include "core/formstate/NamedForms.h"
#include "core/formstate/PromptCounts.h"

#include <QVector>

namespace drav {

namespace {

PromptBackend *g_backend = nullptr;

struct QueuedMessage {
    QString text;
    MsgIcon icon;
    QString title;
};
QVector<QueuedMessage> g_queue;

PromptBackend &backend()
{
    if (!g_backend) throw AppError(ErrGeneral, QStringLiteral("No prompt service is installed."));
    return *g_backend;
}

PromptInTransactionObserver g_observer;

void observeInTransaction(const QString &text, bool queued)
{
    if (g_observer) g_observer(text, queued);
}

void refuseInTransaction(const QString &what)
{
    if (!Connection::anyTransactionOpen()) return;
    observeInTransaction(what, false);
    throw AppError(ErrGeneral, QStringLiteral("A question was asked while a save was in progress: ") + what);
}

} // namespace

PromptBackend *setPromptBackend(PromptBackend *b)
{
    // Messages held back during a save are shown once the last transaction has ended.
    static const bool flushRegistered = (Connection::addIdleCallback(flushQueuedMessages), true);
    Q_UNUSED(flushRegistered);
    PromptBackend *old = g_backend;
    g_backend = b;
    return old;
}

PromptBackend *promptBackend()
{
    return g_backend;
}

bool offers(MsgButtons buttons, Answer answer)
{
    switch (buttons) {
    case MsgButtons::Ok:
        return answer == Answer::Ok;
    case MsgButtons::OkCancel:
        return answer == Answer::Ok || answer == Answer::Cancel;
    case MsgButtons::YesNo:
        return answer == Answer::Yes || answer == Answer::No;
    case MsgButtons::YesNoCancel:
        return answer == Answer::Yes || answer == Answer::No || answer == Answer::Cancel;
    case MsgButtons::RetryCancel:
        return answer == Answer::Retry || answer == Answer::Cancel;
    case MsgButtons::AbortRetryIgnore:
        return answer == Answer::Abort || answer == Answer::Retry || answer == Answer::Ignore;
    }
    return false;
}

Answer firstAnswer(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok:
    case MsgButtons::OkCancel:
        return Answer::Ok;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel:
        return Answer::Yes;
    case MsgButtons::RetryCancel:
        return Answer::Retry;
    case MsgButtons::AbortRetryIgnore:
        return Answer::Abort;
    }
    return Answer::Ok;
}

Answer escapeAnswer(MsgButtons buttons)
{
    if (offers(buttons, Answer::Cancel)) return Answer::Cancel;
    if (offers(buttons, Answer::No)) return Answer::No;
    if (offers(buttons, Answer::Abort)) return Answer::Abort;
    return Answer::Ok;
}

namespace {
int g_messagesShown = 0;
}

int messagesShown()
{
    return g_messagesShown;
}

Answer msgBox(const QString &text, MsgButtons buttons, MsgIcon icon, const QString &title)
{
    return msgBox(text, buttons, firstAnswer(buttons), icon, title);
}

Answer msgBox(const QString &text, MsgButtons buttons, Answer defaultAnswer, MsgIcon icon,
              const QString &title)
{
    if (Connection::anyTransactionOpen()) {
        if (buttons != MsgButtons::Ok) refuseInTransaction(text);
        observeInTransaction(text, true);
        g_queue.push_back({text, icon, title});
        return Answer::Ok;
    }
    ++g_messagesShown;
    return backend().message(text, buttons, icon, title, defaultAnswer);
}

std::optional<QString> inputBox(const QString &text, const QString &title, const QString &def)
{
    refuseInTransaction(text);
    return backend().input(text, title, def);
}

std::optional<QString> askFileName(const FileRequest &request)
{
    refuseInTransaction(request.caption);
    return backend().fileName(request);
}

void showErrorDetail(const QString &message, const QString &, const QObject *form)
{
    if (Connection::anyTransactionOpen()) {
        observeInTransaction(message, true);
        g_queue.push_back({message, MsgIcon::Critical, QStringLiteral("Dravolin")});
        return;
    }
    QStringList recent = recentStatements();
    std::reverse(recent.begin(), recent.end());
    backend().errorDetail(message, form ? form->objectName() : QString(), recent);
}

namespace {
int g_modalsShown = 0;
}

int showModal(QObject *form)
{
    refuseInTransaction(form ? form->objectName() : QString());
    ++g_modalsShown;
    if (form && !form->isWidgetType() && runNamedForm(*form)) return 1;
    return backend().showModal(form);
}

int modalsShown()
{
    return g_modalsShown;
}

void flushQueuedMessages()
{
    if (Connection::anyTransactionOpen() || !g_backend) return;
    while (!g_queue.isEmpty()) {
        const QueuedMessage m = g_queue.takeFirst();
        g_backend->message(m.text, MsgButtons::Ok, m.icon, m.title, Answer::Ok);
    }
}

PromptInTransactionObserver setPromptInTransactionObserver(PromptInTransactionObserver observer)
{
    PromptInTransactionObserver old = std::move(g_observer);
    g_observer = std::move(observer);
    return old;
}

} // namespace drav
