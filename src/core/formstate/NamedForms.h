#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>

namespace drav {

// Windows that one area opens in another, higher one, reached by their form name ("frmSearchPatient"): the
// opener is handed the caller's inputs and answers what the window hands back. The program installs the
// openers at start-up.
using NamedFormOpener = std::function<QVariantMap(const QVariantMap &inputs)>;
// Installs (or, with an empty opener, removes) the opener of a form name; returns the previous one.
NamedFormOpener setNamedFormOpener(const QString &name, NamedFormOpener opener);
bool hasNamedFormOpener(const QString &name);

// Runs the installed opener. Without one, a plain object of that name carrying the inputs as properties is
// shown through the prompt service's form door (a test's script answers it), and every property it then
// holds is handed back.
QVariantMap openNamedForm(const QString &name, const QVariantMap &inputs = {});

} // namespace drav
