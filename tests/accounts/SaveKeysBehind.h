#pragma once

#include "QuestionClerk.h"
#include "UiTest.h"
#include "WatchEvents.h"
#include "ui/KeyRoad.h"
#include "ui/QtPrompt.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QMenu>
#include <QMessageBox>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <vector>

namespace drav::test {

// What the screen showed while the save key and the keys typed on behind it were handled.
struct Behind {
    QStringList told; // the words of every message box, in order
    bool settled = false;
    bool listsLeftOpen = false; // a list the keys typed on opened was still open after the bound
    bool menuOpened = false;    // a menu of the frame dropped down meanwhile
};

// The save key (`command` posts it, stamped), then `typedOn` at `paceMs` a key, with the program's own
// message boxes on the screen (the real Qt prompt): a box is answered by the clerk's Enter once every key
// typed on has come and the keyboard was still.
inline Behind typedOnBehind(QWidget *at, const std::function<void()> &command, const QString &typedOn,
                            int paceMs)
{
    Behind seen;
    QtPrompt screen;
    PromptBackend *scripted = setPromptBackend(&screen);
    Sentinel sentinel;
    const OnTheBox::Step answer{[&] { return sentinel.seen; },
                                [&](QMessageBox *box) {
                                    seen.told << box->text();
                                    readTheQuestion();
                                    typeAhead(at, QStringLiteral("\r"));
                                }};
    // Each box is answered so, a second one too: the test then reports it rather than hold on it.
    const OnTheBox clerk(std::vector<OnTheBox::Step>(4, answer));
    const ShownWatch<QMenu> menus;
    command();
    typeAheadAtPace(at, typedOn, paceMs);
    QCoreApplication::postEvent(&sentinel, new QEvent(QEvent::User));
    // A list a key typed on opened is closed after the bound, so that a fault fails instead of holding.
    QElapsedTimer bound;
    bound.start();
    QTimer guard;
    guard.setInterval(50);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        auto *taker = qobject_cast<QDialog *>(keyTakerOnTop());
        if (taker && !qobject_cast<QMessageBox *>(taker) && bound.elapsed() > 3000) {
            seen.listsLeftOpen = true;
            taker->reject();
        }
    });
    guard.start();
    seen.settled = runUntil([&] { return sentinel.seen && !keyTakerOnTop(); }, 20000);
    settle();
    seen.menuOpened = menus.shown();
    setPromptBackend(scripted);
    return seen;
}

// A save key as the window system types it: stamped, queued at the window.
struct SaveKey {
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char *text;
    void press(QWidget *at) const
    {
        // Alt and its letter as a clerk types them, Alt let go of with the letter.
        if (modifiers == Qt::AltModifier)
            typeAheadAltLetter(at, key);
        else
            typeAheadStamped(at, key, modifiers, QString::fromLatin1(text), windowSystemStamp());
    }
    bool operator<(const SaveKey &o) const { return key < o.key; }
};
inline const SaveKey kF8{"F8", Qt::Key_F8, Qt::NoModifier, ""};
inline const SaveKey kF9{"F9", Qt::Key_F9, Qt::NoModifier, ""};
inline const SaveKey kF11{"F11", Qt::Key_F11, Qt::NoModifier, ""};
inline const SaveKey kAltO{"Alt+O", Qt::Key_O, Qt::AltModifier, "o"};
inline const SaveKey kEnterOnOk{"Enter on Ok", Qt::Key_Return, Qt::NoModifier, "\r"};

// Of the lines saved now ("vcode ..."), those not kept before: the rest of each, sorted, and their vouchers.
struct AddedLines {
    QStringList lines;
    QSet<QString> vcodes;
};
inline AddedLines linesAdded(const QSet<QString> &now, const QSet<QString> &kept)
{
    AddedLines out;
    for (const QString &line : now - kept) {
        out.vcodes << line.section(QLatin1Char(' '), 0, 0);
        out.lines << line.section(QLatin1Char(' '), 1);
    }
    out.lines.sort();
    return out;
}

} // namespace drav::test
