#pragma once

#include "core/wiring/Doors.h"

#include <QList>
#include <QString>
#include <functional>

class QWidget;

namespace drav {

// The program's frame as every area sees it: a registry of menu commands and a host of child windows. The
// main window (src/shell/forms/MainWindow) implements it; the start routine (src/app) hands it to each area's
// register and install functions, so the areas' forms never include the window itself.
class Shell {
public:
    // The command registry. Binds the command of a menu item by its stored name (ignoring case); the item
    // becomes enabled.
    virtual void setCommand(const QString &name, std::function<void()> command) = 0;
    // Runs an item's command as its menu item would: refused (false) when the item is hidden, has no command
    // or its manager gate fails.
    virtual bool runCommand(const QString &name) = 0;
    // Every menu command of the frame, bound (`installed`) or not, in menu order; then names bound that no
    // menu item shows.
    virtual QList<DoorState> commands() const = 0;

    // The child-window host. Shows a form as a child window of the frame, which owns it from then on;
    // `shared` keys a single program-wide instance that `sharedChild` finds. Answers the frame around it.
    virtual QWidget *showChild(QWidget *form, const QString &shared = {}) = 0;
    // The open child keyed `key` by `showChild`, or null.
    virtual QWidget *sharedChild(const QString &key) const = 0;
    // The frame itself: the parent of the dialogs a command opens, and what a tool closes to end the program.
    virtual QWidget *frame() = 0;

protected:
    ~Shell() = default;
};

// One line of the program's wiring: a door (a function a higher area installs for a lower one) or a menu
// command, and whether something is installed behind it.
struct WiringEntry {
    enum class Kind { Door, Command };
    Kind kind = Kind::Door;
    QString name;
    bool installed = false;
};
// The one listing of what runs behind the program's keys, buttons and menu items: every declared door
// (`declareDoor`, by name), then every command of the frame.
QList<WiringEntry> programWiring(const Shell &shell);
// The lines of `programWiring` with nothing installed.
QList<WiringEntry> unsetWiring(const Shell &shell);

} // namespace drav
