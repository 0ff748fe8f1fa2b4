#pragma once

#include <QString>
#include <QVariantMap>

namespace drav {

// Opens the window of another area by its form name, as a form does: a plain object of that name carrying
// the inputs as properties goes through the form door (`showModal`); the opener installed for the name
// (core/formstate/NamedForms.h) answers it, or without one the prompt service does (a test's script).
// Every property the object then holds is handed back. Logic never opens a window: it hands its form what
// to open, or takes the value its form chose.
QVariantMap openNamedForm(const QString &name, const QVariantMap &inputs = {});

} // namespace drav
