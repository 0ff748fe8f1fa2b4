#include "core/links/KeptConnections.h"

#include "core/db/DsnConnection.h"
#include "core/db/QueryLog.h"
#include "core/links/HospConn.h"

namespace drav {

void closeKeptConnections()
{
    closeHospConn();
    closeDsnSharedConnection();
    // Last: closing the others may still report a failure on its own connection.
    closeErrorReportConnections();
}

} // namespace drav
