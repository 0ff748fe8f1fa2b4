#pragma once

#include <QString>
#include <QStringList>

namespace drav {

// One entry of the main window's menu tree, in tree order: level 0 a top menu, level 1 an item or sub-menu of
// it, level 2 an item or sub-menu of the sub-menu above, level 3 an item of the level-2 sub-menu above.
// `manager` marks the commands reserved to managers.
struct MenuEntry {
    const char *name;
    const char *caption;
    const char *shortcut; // QKeySequence text, or empty
    int level;
    bool submenu;
    bool manager;
};

// The whole tree; ends with an entry whose name is null.
const MenuEntry *menuTree();
// Whether the tree holds an item of that name (trimmed, ignoring case): the names the menu rights store.
bool isMenuItemName(const QString &name);
// The names of the menus that lead to the item, the top menu first, then the item's own name, as the tree
// spells them; empty when the tree holds no item of that name (trimmed, ignoring case).
QStringList menuPath(const QString &name);

} // namespace drav
