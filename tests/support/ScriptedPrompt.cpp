/*
 * Plays the user's part in a test: the expect calls append steps to a queue, and the prompt
 * overrides answer from its front. Every override goes through take(), which notes the text shown
 * and removes the front step only when kind and text fit. A prompt that does not fit records a
 * test failure without stopping the program, which then gets a neutral answer: the escape answer,
 * no text, or 0. The steps must therefore be queued in the order the prompts will come.
 */
#include "support/ScriptedPrompt.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace drav::test {

namespace {
// The index is a Kind cast to int, so the names must stay in the order of that enum: 0 is Message,
// 4 is Modal.
const char *kindName(int k)
{
    static const char *const names[] = {"message", "input box", "file dialog", "error detail", "modal form"};
    return names[k];
}
} // namespace

ScriptedPrompt &ScriptedPrompt::expectMessage(const QString &contains, Answer answer)
{
    // Steps are filled by position: the two empty braces are reply and handler, and the members
    // after them keep their defaults. A new member of Step belongs at its end, or these lists
    // shift.
    m_script.push_back({Kind::Message, contains, answer, {}, {}});
    return *this;
}

ScriptedPrompt &ScriptedPrompt::expectMessage(const QString &contains, std::function<void()> whileShown)
{
    m_script.push_back({Kind::Message, contains, Answer::Ok, {}, {}, Key::None, std::move(whileShown)});
    return *this;
}

ScriptedPrompt &ScriptedPrompt::expectMessage(const QString &contains, Answer answer,
                                              std::function<void()> whileShown)
{
    m_script.push_back({Kind::Message, contains, answer, {}, {}, Key::None, std::move(whileShown)});
    return *this;
}

ScriptedPrompt &ScriptedPrompt::expectEnter(const QString &contains)
{
    // The Ok here is only a filler: message() looks at the key first and works out the answer from
    // the box itself.
    m_script.push_back({Kind::Message, contains, Answer::Ok, {}, {}, Key::Enter});
    return *this;
}

ScriptedPrompt &ScriptedPrompt::expectEsc(const QString &contains)
{
    m_script.push_back({Kind::Message, contains, Answer::Ok, {}, {}, Key::Esc});
    return *this;
}

ScriptedPrompt &ScriptedPrompt::expectInput(const QString &contains, std::optional<QString> reply)
{
    m_script.push_back({Kind::Input, contains, Answer::Ok, std::move(reply), {}});
    return *this;
}

ScriptedPrompt &ScriptedPrompt::expectFile(std::optional<QString> reply)
{
    // The empty text fits any caption, so a file step is matched by its kind alone.
    m_script.push_back({Kind::File, {}, Answer::Ok, std::move(reply), {}});
    return *this;
}

ScriptedPrompt &ScriptedPrompt::expectErrorDetail(const QString &contains)
{
    m_script.push_back({Kind::ErrorDetail, contains, Answer::Ok, {}, {}});
    return *this;
}

ScriptedPrompt &ScriptedPrompt::expectModal(const QString &formName, std::function<int(QObject *)> handler)
{
    // The form name is looked for in "objectName className", so either of the two, or a part of
    // one, will do.
    m_script.push_back({Kind::Modal, formName, Answer::Ok, {}, std::move(handler)});
    return *this;
}

ScriptedPrompt &ScriptedPrompt::expectModalIfShown(const QString &formName,
                                                   std::function<int(QObject *)> handler)
{
    m_script.push_back({Kind::Modal, formName, Answer::Ok, {}, std::move(handler)});
    m_script.back().optional = true;
    return *this;
}

int ScriptedPrompt::pending() const
{
    // Optional steps are not counted, so allAnswered() holds even when such a form never came.
    return int(std::count_if(m_script.begin(), m_script.end(), [](const Step &s) { return !s.optional; }));
}

void ScriptedPrompt::raisedInTransaction(const QString &text, bool queued)
{
    if (queued && !m_strictMessages) return;
    ADD_FAILURE() << (queued ? "A message" : "A question")
                  << " was raised while a transaction was open: " << text.toStdString();
}

std::optional<ScriptedPrompt::Step> ScriptedPrompt::take(Kind kind, const QString &text)
{
    // Noted before any matching, so shown() also holds the texts that failed the test.
    m_shown << text;
    const auto matches = [kind, &text](const Step &s) {
        return s.kind == kind && (s.contains.isEmpty() || text.contains(s.contains));
    };
    // With an optional form and then the message "Saved" queued, a "Saved" box drops the form step
    // and takes its own. The dropped step does not return: the form coming later is unexpected.
    while (!m_script.empty() && m_script.front().optional && !matches(m_script.front()))
        m_script.pop_front();
    if (m_script.empty()) {
        ADD_FAILURE() << "Unexpected " << kindName(int(kind)) << ": " << text.toStdString();
        return std::nullopt;
    }
    // On a mismatch the step stays at the front, still pending, and a later prompt can take it.
    Step s = m_script.front();
    if (!matches(s)) {
        ADD_FAILURE() << "Expected " << kindName(int(s.kind)) << " with \"" << s.contains.toStdString()
                      << "\", got " << kindName(int(kind)) << ": " << text.toStdString();
        return std::nullopt;
    }
    // Removed before the caller runs the step's callback, so a prompt raised from inside that
    // callback meets the following step.
    m_script.pop_front();
    return s;
}

Answer ScriptedPrompt::message(const QString &text, MsgButtons buttons, MsgIcon, const QString &,
                               Answer defaultAnswer)
{
    m_messages.append({text, buttons, defaultAnswer});
    if (!offers(buttons, defaultAnswer))
        ADD_FAILURE() << "The default answer is not among the buttons of: " << text.toStdString();
    const auto s = take(Kind::Message, text);
    if (!s) return escapeAnswer(buttons);
    if (s->whileShown) s->whileShown();
    switch (s->key) {
    case Key::Enter:
        return defaultAnswer;
    case Key::Esc:
        return escapeAnswer(buttons);
    case Key::None:
        break;
    }
    return s->answer;
}

std::optional<QString> ScriptedPrompt::input(const QString &text, const QString &, const QString &)
{
    const auto s = take(Kind::Input, text);
    return s ? s->reply : std::nullopt;
}

std::optional<QString> ScriptedPrompt::fileName(const FileRequest &request)
{
    m_filesOffered << request.directory;
    const auto s = take(Kind::File, request.caption);
    return s ? s->reply : std::nullopt;
}

void ScriptedPrompt::errorDetail(const QString &message, const QString &, const QStringList &)
{
    take(Kind::ErrorDetail, message);
}

int ScriptedPrompt::showModal(QObject *form)
{
    // Without a form the name is empty, which only a step with an empty text fits.
    const QString name =
        form ? form->objectName() + QStringLiteral(" ") + QString::fromLatin1(form->metaObject()->className())
             : QString();
    const auto s = take(Kind::Modal, name);
    // 0 is QDialog::Rejected, so a form without a handler counts as cancelled.
    if (!s || !s->handler) return 0;
    return s->handler(form);
}

} // namespace drav::test
