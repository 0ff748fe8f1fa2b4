#include "ui/icons/ProgramIcon.h"

// The resource lives in a static library: it must be pulled in by name, outside any namespace.
static void loadIconResource()
{
    Q_INIT_RESOURCE(icons);
}

namespace drav {

QIcon programIcon()
{
    loadIconResource();
    return QIcon(QStringLiteral(":/dravolin/dravolin.png"));
}

} // namespace drav
