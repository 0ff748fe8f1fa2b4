#pragma once

#include <QIcon>

namespace drav {

// The program's own icon (a white cross on a green tile), for every window.
QIcon programIcon();

} // namespace drav
