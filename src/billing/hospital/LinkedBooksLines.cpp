/*
 * Gives a new hospital service line its starting values, stamped with the logged-in user's name.
 */
#include "billing/hospital/LinkedBooksLines.h"

#include "core/AppState.h"

namespace drav {

HospServiceLine newHospServiceLine()
{
    HospServiceLine line;
    line.power = QString(8, QLatin1Char(' '));
    line.status = QStringLiteral(" ");
    line.username = app().userName;
    return line;
}

} // namespace drav
