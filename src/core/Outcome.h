#pragma once

#include "core/AppError.h"
#include "core/Prompt.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace drav {

// One message a save or check leaves for its form to show.
struct Notice {
    QString text;
    MsgIcon icon = MsgIcon::None;
    QString title = QStringLiteral("Dravolin");
};

// A question the logic needs answered before it goes on. The form asks it and calls again with the answer
// filed under `key`; nothing was written by the call that asked.
struct Question {
    QString key;
    QString text;
    MsgButtons buttons = MsgButtons::YesNo;
    MsgIcon icon = MsgIcon::Question;
    QString title = QStringLiteral("Dravolin");
    // The answer Enter gives; none: the first button's.
    std::optional<Answer> defaultAnswer;
};

// The question with the answer Enter gives named: No for one that deletes, cancels, overwrites or changes a
// counter, so a stray Enter keeps the data.
inline Question withDefault(Answer defaultAnswer, Question q)
{
    q.defaultAnswer = defaultAnswer;
    return q;
}

// The answers a form has given so far, by question key.
class Answers {
public:
    std::optional<Answer> of(const QString &key) const
    {
        const auto it = m_given.constFind(key);
        return it == m_given.cend() ? std::nullopt : std::optional<Answer>(*it);
    }
    void give(const QString &key, Answer answer) { m_given.insert(key, answer); }

private:
    QHash<QString, Answer> m_given;
};

// A refusal met inside a save's transaction: the save rolls back and the form shows the text as it is (none
// when the step that refused has told the user already), after the messages that explain it (each locked
// ledger, say), in order.
struct Refusal {
    QString text;
    MsgIcon icon = MsgIcon::None;
    QList<Notice> before;
};

// How a save or check ended, for its form: whether it went through, the messages to show in order and, when
// it stopped to ask, the question.
struct [[nodiscard]] Outcome {
    bool done = false;
    QList<Notice> notices;
    std::optional<Question> question;

    static Outcome refused(const QString &text, MsgIcon icon = MsgIcon::None)
    {
        Outcome o;
        o.tell(text, icon);
        return o;
    }
    static Outcome asking(Question q)
    {
        Outcome o;
        o.question = std::move(q);
        return o;
    }
    void tell(const QString &text, MsgIcon icon = MsgIcon::None) { notices << Notice{text, icon}; }
    bool asks() const { return question.has_value(); }
};

// What a refusal leaves for the form: the messages that explain it, then its own text.
inline Outcome refusedOutcome(const Refusal &r)
{
    Outcome o;
    o.notices = r.before;
    if (!r.text.isEmpty()) o.tell(r.text, r.icon);
    return o;
}

// Runs a step that answers an Outcome outside a save's tail: a Refusal it throws becomes its outcome, and a
// failure passes on to the caller's guard.
template <typename Step> Outcome outcomeOrRefusal(Step &&step)
{
    try {
        return step();
    } catch (const Refusal &r) {
        return refusedOutcome(r);
    }
}

// Whether a question already has the answer that lets the caller go on; without one the caller returns
// Outcome::asking and is called again.
inline std::optional<bool> answeredYes(const Answers &answers, const QString &key)
{
    const std::optional<Answer> a = answers.of(key);
    if (!a) return std::nullopt;
    return *a == Answer::Yes || *a == Answer::Ok;
}

// The tail every save repeats: runs `body` (its writes, ending with its commit) and maps how it stopped. A
// Refusal becomes its text; an AppError the text `errorText` gives it (a lost, full or busy database its
// plain words instead). `undo` runs first on either (it drops the open transactions and puts the form's
// values back), so the messages come after the rollback.
template <typename Body, typename Undo, typename ErrorText>
Outcome runSave(Body &&body, Undo &&undo, ErrorText &&errorText)
{
    Outcome o;
    try {
        body();
        o.done = true;
    } catch (const Refusal &r) {
        undo();
        o = refusedOutcome(r);
    } catch (const AppError &e) {
        undo();
        // A database that was lost, full or busy is told plainly; any other failure in the save's own words.
        const QString plain = unsavedText(e);
        if (plain.isEmpty())
            o.tell(errorText(e));
        else
            o.tell(plain, MsgIcon::Exclamation);
    }
    return o;
}

} // namespace drav
