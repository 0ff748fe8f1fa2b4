// Every document window the program opens, found by running every menu leaf and every document opener it
// installed (a window added later joins by itself), gives its saves as save commands: each command the
// window holds runs the save road once a save, whichever way it is given: each of its keys it takes now,
// pressed in the box a new document starts in; its button's Alt letter, as a quick clerk types it; a click on
// its button. A window that answered a command's key by a branch of its own would save without the road (the
// window's save asks it no more): the key reaches the command.
#include "QuestionTableFixture.h"

#include "core/Prompt.h"
#include "ui/keyboard/SaveCommand.h"
#include "ui/keyboard/SaveRoad.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <iostream>

using namespace drav;
using namespace drav::test;

namespace {

enum class SaveWay { Key, AltLetter, Click };

struct GivenCommand {
    SaveWay way;
    QKeySequence key; // the key or the Alt letter
    QString name;
};

// The ways the command can be given now: each key it takes, its button's letter (a greyed one too: it says
// why), a click on its button where it can be pressed.
QList<GivenCommand> waysOf(const SaveCommand &command)
{
    QList<GivenCommand> ways;
    for (const QKeySequence &key : command.keys())
        if (command.takesKey(key)) ways << GivenCommand{SaveWay::Key, key, key.toString()};
    QAbstractButton *button = command.button();
    if (!button || !button->isVisible()) return ways;
    const QString caption = button->text().remove(QLatin1Char('&'));
    if (!button->shortcut().isEmpty())
        ways << GivenCommand{SaveWay::AltLetter, button->shortcut(),
                             button->shortcut().toString() + " on " + caption};
    if (button->isEnabled())
        ways << GivenCommand{SaveWay::Click, {}, QStringLiteral("a click on ") + caption};
    return ways;
}

void give(const GivenCommand &given, QAbstractButton *button)
{
    QWidget *focus = QApplication::focusWidget();
    switch (given.way) {
    case SaveWay::Key:
        typeAheadChord(focus, given.key[0].key(), given.key[0].keyboardModifiers());
        break;
    case SaveWay::AltLetter:
        typeAheadAltLetter(focus, given.key[0].key());
        break;
    case SaveWay::Click:
        QTest::mouseClick(button, Qt::LeftButton);
        break;
    }
    settle();
}

} // namespace

TEST_P(QuestionTableTest, EverySaveCommandOfEveryDocumentWindowRunsTheRoadOnceWhicheverWayItIsGiven)
{
    // The indoor-patient windows open on a pharmacy linked with the hospital, their registration a code box.
    const QList<DocumentWindow> documents = preparedDocumentWindows();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GE(documents.size(), 10) << "the sale, purchase, stock and voucher windows are found";

    QStringList seen; // what each way was told, printed at the end
    BackingOutPrompt backing;
    // Opens the window afresh and begins a new document: the window as the clerk starts typing in it.
    const auto begin = [&](const DocumentWindow &document) -> QWidget * {
        PromptBackend *scripted = setPromptBackend(&backing);
        OwnLoopCloser closer;
        QWidget *form = nullptr;
        for (QWidget *w : runOpening(document.name, document.open, backing).windows)
            if (isDocumentWindow(w)) form = w;
        if (form)
            if (auto *add = form->findChild<QPushButton *>(QStringLiteral("CMDADD"));
                add && add->isVisible() && add->isEnabled())
                pressButton(form, "CMDADD");
        backing.takeShown();
        setPromptBackend(scripted);
        return form;
    };
    for (const DocumentWindow &document : documents) {
        SCOPED_TRACE(document.name.toStdString());
        int commands = 0;
        {
            const QList<QMdiSubWindow *> before = window().mdiArea()->subWindowList();
            QWidget *form = begin(document);
            ASSERT_NE(form, nullptr);
            commands = int(SaveCommand::of(form).size());
            closeNewWindows(before);
        }
        EXPECT_GT(commands, 0) << "the window gives its save as save commands";
        for (int c = 0; c < commands; ++c) {
            QList<GivenCommand> ways;
            {
                const QList<QMdiSubWindow *> before = window().mdiArea()->subWindowList();
                const QList<SaveCommand *> now = SaveCommand::of(begin(document));
                ASSERT_GT(now.size(), c);
                ways = waysOf(*now.at(c));
                closeNewWindows(before);
            }
            EXPECT_FALSE(ways.isEmpty()) << "command " << c << " can be given";
            for (const GivenCommand &given : ways) {
                SCOPED_TRACE(given.name.toStdString());
                const QList<QMdiSubWindow *> before = window().mdiArea()->subWindowList();
                QWidget *form = begin(document);
                ASSERT_NE(form, nullptr);
                ASSERT_GT(SaveCommand::of(form).size(), c);
                SaveCommand *command = SaveCommand::of(form).at(c);
                PromptBackend *scripted = setPromptBackend(&backing);
                OwnLoopCloser closer;
                const unsigned long roads = saveRoadsRun();
                give(given, command->button());
                const QString told = backing.takeShown().join(QStringLiteral(" / "));
                seen << document.name + QStringLiteral(", ") + given.name + QStringLiteral(": ") + told;
                EXPECT_EQ(saveRoadsRun() - roads, 1UL)
                    << "the road once a save; told: " << told.toStdString();
                setPromptBackend(scripted);
                closeNewWindows(before);
                settle();
            }
        }
    }
    std::cout << seen.join(QLatin1Char('\n')).toStdString() << std::endl;
}
