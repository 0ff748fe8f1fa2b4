#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace drav {

// The doors: functions that a lower area calls and a higher one implements, installed by the start routine
// (src/app). Each door declares itself once, at load, from the file that keeps it, with a test of whether an
// implementation is installed, so the doors the program leaves unset can be listed. `programWiring`
// (core/wiring/Shell.h) lists them together with the shell's menu commands: what runs behind a key, a button
// or a menu item.
//
//     const bool kDeclared = declareDoor("BillPrinter", [] { return bool(printer()); });
//
// Answers true, so a file may keep the result in a constant at namespace scope.
bool declareDoor(const char *name, std::function<bool()> installed);

// Declares a form name that logic opens as a door ("form <name>"), installed when an opener is installed for
// that name (core/formstate/NamedForms). Answers true.
bool declareNamedFormDoor(const char *name);

struct DoorState {
    QString name;
    bool installed = false;
};
// Every declared door, by name.
QList<DoorState> declaredDoors();
// The declared doors without an implementation.
QStringList unsetDoors();

} // namespace drav
