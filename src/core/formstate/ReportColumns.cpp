#include "core/formstate/ReportColumns.h"

#include "core/Utility.h"

#include <cmath>

namespace drav {

void addPrnCol(PrnColumns &cols, const QString &caption, const QString &varname, const QVariant &width,
               const PrnColOptions &o)
{
    double w = 0;
    if (width.typeId() == QMetaType::QString) {
        const auto parsed = parseAmount(width.toString().trimmed());
        w = parsed ? *parsed : 0.0;
    } else {
        w = toNumber(width);
    }
    const int length = int(std::nearbyint(w)); // the default rounding mode sends a half to the even neighbour
    if (length == 0 && !o.keepZeroWidth) return;

    ReportColumn c;
    c.alignment = o.alignment;
    c.extendbeyondlimit = o.extendbeyondlimit != 0 ? o.extendbeyondlimit : length;
    c.showdrcr = o.showdrcr;
    c.showZero = o.showZero;
    c.newpage = o.newpage;
    c.decimalPlaces = o.decimalPlaces;
    c.showunit = o.showunit;
    c.showdecimal = o.showdecimal;
    c.caption = caption;
    c.varname = varname;
    c.length = length;
    c.grpfl = o.grpfl;
    c.addhead = o.addhead;
    c.showtime = o.showtime;
    c.repfontname = o.repfontname;
    c.fontSize = o.fontSize;
    c.gtotal = c.subtotal = o.totals ? QStringLiteral("Y") : QStringLiteral("N");
    c.sumonly = o.sumonly;
    c.masttabname = o.masttabname;
    c.mastfldname = o.mastfldname;
    c.masteretcoll = o.masteretcoll;
    c.adjustable = o.adjustable;
    c.amttype = o.amttype;
    cols.append(c);
}

} // namespace drav
