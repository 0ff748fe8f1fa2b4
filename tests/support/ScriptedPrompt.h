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
    ScriptedPrompt &expectInput(const QString &contains, std::optional<QString> reply);
    ScriptedPrompt &expectFile(std::optional<QString> reply);
    ScriptedPrompt &expectErrorDetail(const QString &contains);
    ScriptedPrompt &expectModal(const QString &formName, std::function<int(QObject *)> handler);

    // Called by the prompt service for a prompt raised while a transaction is open (installed by the
    // fixtures): a question, input, file dialog or form fails the test; so does a plain message, which the
    // service holds back until the transaction ends, once `strictAboutMessages` is on.
    void raisedInTransaction(const QString &text, bool queued);
    void setStrictAboutMessages(bool on) { m_strictMessages = on; }

    bool allAnswered() const { return m_script.empty(); }
    int pending() const { return int(m_script.size()); }
    // Every text shown, in order.
    const QStringList &shown() const { return m_shown; }

    Answer message(const QString &text, MsgButtons buttons, MsgIcon icon, const QString &title) override;
    std::optional<QString> input(const QString &text, const QString &title, const QString &def) override;
    std::optional<QString> fileName(const FileRequest &request) override;
    void errorDetail(const QString &message, const QString &formName, const QStringList &recent) override;
    int showModal(QObject *form) override;

private:
    enum class Kind { Message, Input, File, ErrorDetail, Modal };
    struct Step {
        Kind kind;
        QString contains;
        Answer answer = Answer::Ok;
        std::optional<QString> reply;
        std::function<int(QObject *)> handler;
    };
    // The next step if it is of this kind and its text matches; otherwise the test fails.
    std::optional<Step> take(Kind kind, const QString &text);

    std::deque<Step> m_script;
    QStringList m_shown;
    bool m_strictMessages = false;
};

} // namespace drav::test
