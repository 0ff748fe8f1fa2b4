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
    QWidget *control; // the button, the label with a buddy, the group box or the tab bar
    QString caption;  // as written, '&' included
    bool command;     // a push button: it keeps a letter it shares with a label, box or tab
};

// The letter a caption's '&' marks (upper case), or a null QChar ("&&" is a plain '&').
QChar accessLetter(const QString &caption);

// Every Alt letter the controls of a form claim: shown controls and those on the other pages of its tabs;
// controls hidden on purpose are left out.
QList<AccessKey> accessKeys(QWidget *form);

// The letters two controls of the form still share once a command button has taken the letters it shares
// with labels, boxes and tabs: "L: Pane&l, &List" for each.
QStringList accessKeyClashes(QWidget *form);

// The shown, enabled push button of the form whose caption claims the letter, or null.
QAbstractButton *commandWithKey(QWidget *form, QChar letter);

} // namespace drav
