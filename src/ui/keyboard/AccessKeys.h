#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

class QAbstractButton;
class QWidget;

namespace drav {

// A control that claims an Alt letter through the '&' of its caption.
struct AccessKey {
    QChar letter;     // upper case
    QWidget *control; // the button, the label with a buddy, the group box, the tab bar, a shortcut's owner
    QString caption;  // as written, '&' included (a shortcut: "Alt+G")
    bool command;     // a push button: it keeps a letter it shares with a label, box or tab
};

// The letter a caption's '&' marks (upper case), or a null QChar ("&&" is a plain '&').
QChar accessLetter(const QString &caption);

// Whether the button answers Alt with the letter its caption marks.
bool ownsCaptionKey(const QAbstractButton *button);
// Where two buttons of a window mark one letter, the one that does not own it keeps its caption (the letter
// still underlined) and leaves the key to the other. Set again by a new caption.
void leaveCaptionKey(QAbstractButton *button);

// Which controls' letters count: those that answer a key now, or every caption's, shown or not (a panel
// hidden at open or a button enabled later claims its letter once it shows).
enum class AccessKeyScope { Answering, EveryCaption };

// Every Alt letter the controls of a form claim: shown, enabled controls and those on the other pages of its
// tabs, and the form's own Alt shortcuts; controls hidden on purpose or disabled are left out (they answer no
// key) unless `scope` asks for every caption.
QList<AccessKey> accessKeys(QWidget *form, AccessKeyScope scope = AccessKeyScope::Answering);

// The letters two controls of the form still share once a command button has taken the letters it shares
// with labels, boxes and tabs: "L: Pane&l, &List" for each.
QStringList accessKeyClashes(QWidget *form);

// Whether the control stands on the form itself, not on another window or frame child inside it (the frame's
// children are not its controls).
bool isControlOf(const QWidget *control, const QWidget *form);

// The shown, enabled push button of the form whose caption claims the letter, or null.
QAbstractButton *commandWithKey(QWidget *form, QChar letter);

} // namespace drav
