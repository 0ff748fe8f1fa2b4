#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>

class QObject;

namespace drav {

// Windows that one area's forms open in another, higher one, reached by their form name ("frmSearchPatient"):
// the opener is handed the caller's inputs and answers what the window hands back. The program installs the
// openers at start-up; forms open them with openNamedForm (ui/formstate/NamedFormWindow.h).
using NamedFormOpener = std::function<QVariantMap(const QVariantMap &inputs)>;
// Installs (or, with an empty opener, removes) the opener of a form name; returns the previous one.
NamedFormOpener setNamedFormOpener(const QString &name, NamedFormOpener opener);
bool hasNamedFormOpener(const QString &name);

// What the form door does with a plain object (not a window): when an opener is installed for its name, runs
// it with the object's properties as inputs and sets what it answers back as properties. False when none is
// installed. So every stand-in of a window, however its form made it, reaches the real window.
bool runNamedForm(QObject &standIn);

} // namespace drav
