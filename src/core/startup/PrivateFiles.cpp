/*
 * Changes two process-wide settings: the umask and the handling of SIGXFSZ.
 */
#include "core/startup/PrivateFiles.h"

#include <csignal>
#include <sys/stat.h>

namespace drav {

void makeNewFilesPrivate()
{
    ::umask(S_IRWXG | S_IRWXO);
}

void ignoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace drav
