#pragma once

#include "core/util/FileWriting.h"

#include <QString>

namespace drav {

// From now on every file and folder the program creates is its user's alone (umask 077): safety copies,
// exports, prints to file, logs and backups hold patients, bills and password hashes. The start routine
// calls it before anything is written.
void makeNewFilesPrivate();

// From now on a write past the process's file size limit (ulimit -f, a service's LimitFSIZE) fails as on a
// full disk, and the writer says so in its words, instead of the system's signal ending the program. The
// start routine calls it before anything is written.
void ignoreFileSizeSignal();

} // namespace drav
