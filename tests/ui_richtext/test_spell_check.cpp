/*
 * Tests how text is split into words and how the editor's spell check asks about words its
 * dictionary lacks. The form tests first script the answers on a prompt, then start the check with
 * F7 or the SPELL toolbar command, and last compare the messages and the spellcheck table with
 * what is expected. A check has to end with the Complete message, whether or not it asked
 * anything. The last test puts in a prompt of its own to look at the editor while a question is
 * open.
 */
#include "RichTextFixture.h"

#include "core/rtf/SpellCheck.h"
#include "ui/richtext/RtfTextDocument.h"

using namespace drav;
using namespace drav::test;

namespace {

// The question gives the word in capitals, although the texts under test hold it in small letters
// or with one capital.
const QString Question =
    QStringLiteral("Word AMOXYCLAV is not in the dictionary, do you want to add it now.");
// The four trailing spaces belong to the message: the tests compare it whole with what was shown.
const QString Complete = QStringLiteral("SPELL CHECK COMPLETE    ");

} // namespace

TEST(SpellWords, OnlyPlainLettersMakeWords)
{
    // Anything but an unaccented letter ends a word and is dropped: "Tab500mg" gives "Tab" and
    // "mg", and the accented last letter of the fourth text leaves "caf". The "end" case has no
    // separator after it, so the last word must be closed by the end of the text.
    const std::pair<const char *, QStringList> cases[] = {{"", {}},
                                                          {"Hello  world.", {"Hello", "world"}},
                                                          {"don't Tab500mg", {"don", "t", "Tab", "mg"}},
                                                          {"caf\xC3\xA9 re-check", {"caf", "re", "check"}},
                                                          {"end", {"end"}}};
    for (const auto &[text, words] : cases) {
        QStringList got;
        for (const SpellWord &w : spellWords(QString::fromUtf8(text)))
            got << w.word;
        EXPECT_EQ(got, words) << text;
    }
    // The start is an index into the text, not a word count: a, b, space, 1 and 2 take 0 to 4, so
    // "cd" starts at 5.
    EXPECT_EQ(spellWords(u"ab 12cd").last().start, 5);
}

class SpellCheckTest : public RichTextTest {
protected:
    double rows(const QString &word)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM spellcheck WHERE code = ?"), {word});
    }
    void addWord(const QString &word)
    {
        // The table has to be there before a word can be stored in it.
        SpellDictionary::ensureTable();
        SpellDictionary dictionary;
        dictionary.add(word);
    }
};

TEST_P(SpellCheckTest, DeclinedWordIsAskedAtEachOccurrence)
{
    // The same word stands twice, so a No that was remembered for the rest of the check would
    // leave the second question unasked.
    auto form = open(QStringLiteral("amoxyclav amoxyclav"));
    prompt.expectMessage(Question, Answer::No).expectMessage(Question, Answer::No).expectMessage(Complete);
    QTest::keyClick(editor(*form), Qt::Key_F7);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(prompt.shown(), QStringList({Question, Question, Complete}));
    EXPECT_EQ(rows(QStringLiteral("amoxyclav")), 0);
}

TEST_P(SpellCheckTest, AcceptedWordIsAddedOnceAndPassesAfterwards)
{
    // The two spellings differ only in the capital. One Yes must cover both, so the lookup has to
    // ignore case while the table gets a single row.
    auto form = open(QStringLiteral("Amoxyclav amoxyclav"));
    prompt.expectMessage(Question, Answer::Yes).expectMessage(Complete);
    form->runToolbar(QStringLiteral("SPELL"));
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM spellcheck")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM spellcheck WHERE code = 'Amoxyclav'")),
              1); // as written
}

TEST_P(SpellCheckTest, KnownWordsAndPunctuationAskNothing)
{
    // The stored words differ in case from those in the text, and the commas and the number yield
    // no words, so only the closing message may appear.
    addWord(QStringLiteral("hello"));
    addWord(QStringLiteral("WORLD"));
    auto form = open(QStringLiteral("Hello   world. ,,, 42"));
    prompt.expectMessage(Complete);
    QTest::keyClick(editor(*form), Qt::Key_F7);
    EXPECT_EQ(prompt.shown(), QStringList{Complete});

    form = open();
    prompt.expectMessage(Complete);
    QTest::keyClick(editor(*form), Qt::Key_F7);
    EXPECT_TRUE(prompt.allAnswered());
}

TEST_P(SpellCheckTest, WordLongerThanTheListIsReportedNotAdded)
{
    // With 24 letters the word is over the limit of 20, so the check reports it without offering
    // Yes or No and goes on.
    const QString word = QStringLiteral("Pneumonoultramicroscopic"); // 24 letters
    auto form = open(word + QStringLiteral(" tab"));
    addWord(QStringLiteral("tab"));
    prompt
        .expectMessage(
            QStringLiteral("Word PNEUMONOULTRAMICROSCOPIC is longer than 20 letters and cannot be added"))
        .expectMessage(Complete);
    QTest::keyClick(editor(*form), Qt::Key_F7);
    EXPECT_TRUE(prompt.allAnswered());
    // The one row is "tab", stored above by the test itself.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM spellcheck")), 1);
}

// Looks at the editor while each question is on screen.
class ObservingPrompt : public ScriptedPrompt {
public:
    // Runs before the scripted answer is returned, while the check is still waiting on the
    // message. It may stay empty, as calling an empty std::function would throw.
    std::function<void()> onMessage;
    Answer message(const QString &text, MsgButtons buttons, MsgIcon icon, const QString &title,
                   Answer defaultAnswer) override
    {
        if (onMessage) onMessage();
        return ScriptedPrompt::message(text, buttons, icon, title, defaultAnswer);
    }
};

TEST_P(SpellCheckTest, UnknownWordIsSelectedAndRedOnlyWhileAsked)
{
    // The word is blue in the stored text, so the red of the question can be told from the
    // document's own colour.
    auto form =
        open(QStringLiteral("{\\rtf1{\\colortbl;\\red0\\green0\\blue255;}ok \\cf1 amoxyclav\\cf0\\par}"));
    addWord(QStringLiteral("ok"));
    const QString before = documentRtf(*editor(*form)->document());
    ObservingPrompt observing;
    observing.expectMessage(Question, Answer::No).expectMessage(Complete);
    int questions = 0;
    observing.onMessage = [&] {
        // Only the first message is a question about a word; the second is the closing one, when
        // nothing is marked any more.
        if (questions++ > 0) return;
        QTextEdit *e = editor(*form);
        EXPECT_EQ(e->textCursor().selectedText(), "amoxyclav");
        // ASSERT leaves only this lambda, before first() could be called on an empty list; the
        // test itself goes on and puts the backend back.
        ASSERT_EQ(e->extraSelections().size(), 1);
        EXPECT_EQ(e->extraSelections().first().format.foreground().color(), QColor(255, 0, 0));
    };
    // The backend is a pointer to a local object, so the previous one has to be restored before
    // the test returns.
    PromptBackend *previous = setPromptBackend(&observing);
    QTest::keyClick(editor(*form), Qt::Key_F7);
    setPromptBackend(previous);
    EXPECT_TRUE(observing.allAnswered());
    // Extra selections belong to the view and not to the document, so the marking has to be gone
    // here and the RTF below unchanged.
    EXPECT_TRUE(editor(*form)->extraSelections().isEmpty());
    EXPECT_EQ(documentRtf(*editor(*form)->document()), before); // the blue word stays blue
}

DRAV_DB_TEST_KINDS(SpellCheckTest);
