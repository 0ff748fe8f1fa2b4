#include "core/startup/PrivateFiles.h"

#include <sys/stat.h>

namespace drav {

void makeNewFilesPrivate()
{
    ::umask(S_IRWXG | S_IRWXO);
}

} // namespace drav
