#pragma once

#include "core/Prompt.h"

#include <QStringList>
#include <deque>
#include <functional>

namespace drav::test {

// Answers the program's questions from a script, in order. Anything not scripted fails the test.
// A modal form is handed to the handler queued for it, which may queue further answers (nested prompts).
class ScriptedPrompt : public PromptBackend {
public:
    // `contains` must occur in the text shown (empty: any text).
    ScriptedPrompt &expectMessage(const QString &contains, Answer answer = Answer::Ok);
    // The same, with `whileShown` called while the message is on the screen.
    ScriptedPrompt &expectMessage(const QString &contains, std::function<void()> whileShown);
    // The same, answered with `answer` once `whileShown` has run.
    ScriptedPrompt &expectMessage(const QString &contains, Answer answer, std::function<void()> whileShown);
    // A message answered as the clerk's key would: Enter gives its default answer, Esc its escape answer.
    ScriptedPrompt &expectEnter(const QString &contains);
    ScriptedPrompt &expectEsc(const QString &contains);
    ScriptedPrompt &expectInput(const QString &contains, std::optional<QString> reply);
    ScriptedPrompt &expectFile(std::optional<QString> reply);
    ScriptedPrompt &expectErrorDetail(const QString &contains);
    ScriptedPrompt &expectModal(const QString &formName, std::function<int(QObject *)> handler);
    // A modal form that may or may not come here, by a race the program leaves open on purpose (the log-on
    // window while the file's check runs on its thread): handled if it comes next, passed over if the next
    // prompt is the step after it.
    ScriptedPrompt &expectModalIfShown(const QString &formName, std::function<int(QObject *)> handler);

    // Called by the prompt service for a prompt raised while a transaction is open (installed by the
    // fixtures): a question, input, file dialog or form fails the test; so does a plain message, which the
    // service holds back until the transaction ends, once `strictAboutMessages` is on.
    void raisedInTransaction(const QString &text, bool queued);
    void setStrictAboutMessages(bool on) { m_strictMessages = on; }

    bool allAnswered() const { return pending() == 0; }
    int pending() const;
    // Every text shown, in order.
    const QStringList &shown() const { return m_shown; }
    // Every message box shown, in order, with its buttons and the answer Enter gives on it.
    struct Message {
        QString text;
        MsgButtons buttons;
        Answer defaultAnswer;
    };
    const QList<Message> &messages() const { return m_messages; }
    // The file each file dialog offered at its start, in order.
    const QStringList &filesOffered() const { return m_filesOffered; }

    Answer message(const QString &text, MsgButtons buttons, MsgIcon icon, const QString &title,
                   Answer defaultAnswer) override;
    std::optional<QString> input(const QString &text, const QString &title, const QString &def) override;
    std::optional<QString> fileName(const FileRequest &request) override;
    void errorDetail(const QString &message, const QString &formName, const QStringList &recent) override;
    int showModal(QObject *form) override;

private:
    enum class Kind { Message, Input, File, ErrorDetail, Modal };
    enum class Key { None, Enter, Esc };
    struct Step {
        Kind kind;
        QString contains;
        Answer answer = Answer::Ok;
        std::optional<QString> reply;
        std::function<int(QObject *)> handler;
        Key key = Key::None;
        std::function<void()> whileShown;
        bool optional = false;
    };
    // The next step if it is of this kind and its text matches; otherwise the test fails.
    std::optional<Step> take(Kind kind, const QString &text);

    std::deque<Step> m_script;
    QStringList m_shown;
    QList<Message> m_messages;
    QStringList m_filesOffered;
    bool m_strictMessages = false;
};

} // namespace drav::test
