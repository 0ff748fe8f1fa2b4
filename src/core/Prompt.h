#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

namespace drav {

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MsgIcon { None, Information, Exclamation, Critical, Question };
enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

// Whether the box offers that answer.
bool offers(MsgButtons buttons, Answer answer);
// The answer Enter gives where the caller names none: the first button (Yes, OK, Retry, Abort).
Answer firstAnswer(MsgButtons buttons);
// The answer Esc and the close box give: Cancel where there is one, else No, else Abort; never Yes.
Answer escapeAnswer(MsgButtons buttons);

// What a file dialog asks.
struct FileRequest {
    QString caption;
    QString directory;
    QString filter; // "Text files (*.txt)"
    bool save = false;
    bool callerConfirmsOverwrite = false; // the caller asks before replacing a file, so the dialog does not
};

// Every message box, input box, file dialog, error detail and modal form goes through one service, so tests
// can answer them. Logic calls the functions below; the program installs the Qt backend, tests a scripted
// one.
class PromptBackend {
public:
    virtual ~PromptBackend() = default;
    // `defaultAnswer` is one the buttons offer: the one Enter gives.
    virtual Answer message(const QString &text, MsgButtons buttons, MsgIcon icon, const QString &title,
                           Answer defaultAnswer) = 0;
    // The typed text, or nothing when cancelled.
    virtual std::optional<QString> input(const QString &text, const QString &title, const QString &def) = 0;
    virtual std::optional<QString> fileName(const FileRequest &request) = 0;
    // The error-detail window: the message and the recent statements, newest first.
    virtual void errorDetail(const QString &message, const QString &formName, const QStringList &recent) = 0;
    // Shows a form modally (a QDialog on screen) and returns its result code.
    virtual int showModal(QObject *form) = 0;
};

// Installs the backend (not owned); returns the previous one.
PromptBackend *setPromptBackend(PromptBackend *backend);
PromptBackend *promptBackend();

// A question (anything but a plain OK message) while a transaction is open is a fault of the caller:
// ask first, then save. A plain message raised during a save is queued and shown once it ends.
// Enter gives the first button's answer.
Answer msgBox(const QString &text, MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None,
              const QString &title = QStringLiteral("Dravolin"));
// Enter gives `defaultAnswer`: No for a question that deletes, cancels, overwrites or changes a counter, so a
// stray Enter keeps the data.
Answer msgBox(const QString &text, MsgButtons buttons, Answer defaultAnswer, MsgIcon icon = MsgIcon::None,
              const QString &title = QStringLiteral("Dravolin"));
std::optional<QString> inputBox(const QString &text, const QString &title = QStringLiteral("Dravolin"),
                                const QString &def = {});
std::optional<QString> askFileName(const FileRequest &request);
void showErrorDetail(const QString &message, const QString &unused = {}, const QObject *form = nullptr);
int showModal(QObject *form);
// How many modal forms have been shown so far: a caller learns whether a step it ran showed one (a pick
// list).
int modalsShown();
// Shows the messages queued during a transaction; called when the last transaction ends.
void flushQueuedMessages();

} // namespace drav
