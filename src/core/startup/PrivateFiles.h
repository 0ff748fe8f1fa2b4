#pragma once

#include "core/util/FileWriting.h"

#include <QString>

namespace drav {

// From now on every file and folder the program creates is its user's alone (umask 077): safety copies,
// exports, prints to file, logs and backups hold patients, bills and password hashes. The start routine
// calls it before anything is written.
void makeNewFilesPrivate();

} // namespace drav
