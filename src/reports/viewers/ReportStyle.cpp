#include "reports/viewers/ReportStyle.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/RowWriter.h"

namespace drav {

namespace {

const QString kTable = QStringLiteral("testfrm");

bool flag(const Recordset &rs, const QString &column)
{
    return toText(rs.value(column)) == QLatin1String("Y"); // exactly "Y": "y" is off
}

QString yn(bool on)
{
    return on ? QStringLiteral("Y") : QStringLiteral("N");
}

} // namespace

QString reportStyleCaption(ReportStyleKind kind)
{
    switch (kind) {
    case ReportStyleKind::Standard:
        return QStringLiteral("Standard");
    case ReportStyleKind::Differentiator:
        return QStringLiteral("Diffrentiator");
    case ReportStyleKind::Tabular:
        return QStringLiteral("Tabular");
    case ReportStyleKind::Professional:
        return QStringLiteral("Professional");
    case ReportStyleKind::Custom:
        break;
    }
    return QStringLiteral("Custom");
}

ReportStyle applyStyleKind(ReportStyle s, ReportStyleKind kind)
{
    if (kind == ReportStyleKind::Custom) return s;
    s.verticalLines = kind == ReportStyleKind::Tabular || kind == ReportStyleKind::Professional;
    s.horizontalLines = s.verticalLines;
    s.highlight = kind == ReportStyleKind::Professional;
    s.shadeAlternate = kind == ReportStyleKind::Differentiator;
    s.leftLine = s.rightLine = s.topLine = s.bottomLine = kind == ReportStyleKind::Professional;
    return s;
}

ReportStyle loadReportStyle(Connection *conn)
{
    ReportStyle s;
    Recordset rs = openRecordset(QStringLiteral("select * from testfrm"), {}, {.conn = conn, .track = false});
    if (rs.eof()) return s;
    s.topMargin = toNumber(rs.value(QStringLiteral("ttop")));
    s.bottomMargin = toNumber(rs.value(QStringLiteral("bbottom")));
    s.leftMargin = toNumber(rs.value(QStringLiteral("lleft")));
    s.rightMargin = toNumber(rs.value(QStringLiteral("rright")));
    s.verticalLines = flag(rs, QStringLiteral("vchk"));
    s.horizontalLines = flag(rs, QStringLiteral("hchk"));
    s.shadeAlternate = flag(rs, QStringLiteral("diffl"));
    s.highlight = flag(rs, QStringLiteral("hghlight"));
    s.leftLine = flag(rs, QStringLiteral("lbline"));
    s.rightLine = flag(rs, QStringLiteral("rbline"));
    s.topLine = flag(rs, QStringLiteral("tbline"));
    s.bottomLine = flag(rs, QStringLiteral("bbline"));
    s.font = toText(rs.value(QStringLiteral("ffont")));
    s.styleName = toText(rs.value(QStringLiteral("repstyl")));
    return s;
}

bool reportStyleStored(Connection *conn)
{
    return tableHasRows(kTable, conn);
}

void saveReportStyle(const ReportStyle &s, Connection *conn)
{
    UpdateCollection cols;
    addUpdCol(cols, QStringLiteral("vchk"), yn(s.verticalLines));
    addUpdCol(cols, QStringLiteral("hchk"), yn(s.horizontalLines));
    addUpdCol(cols, QStringLiteral("diffl"), yn(s.shadeAlternate));
    addUpdCol(cols, QStringLiteral("hghlight"), yn(s.highlight));
    addUpdCol(cols, QStringLiteral("ffont"), s.font);
    addUpdCol(cols, QStringLiteral("repstyl"), s.styleName);
    addUpdCol(cols, QStringLiteral("lleft"), s.leftMargin);
    addUpdCol(cols, QStringLiteral("rright"), s.rightMargin);
    addUpdCol(cols, QStringLiteral("ttop"), s.topMargin);
    addUpdCol(cols, QStringLiteral("bbottom"), s.bottomMargin);
    addUpdCol(cols, QStringLiteral("lbline"), yn(s.leftLine));
    addUpdCol(cols, QStringLiteral("tbline"), yn(s.topLine));
    addUpdCol(cols, QStringLiteral("rbline"), yn(s.rightLine));
    addUpdCol(cols, QStringLiteral("bbline"), yn(s.bottomLine));
    Connection &c = connOrMain(conn);
    // The row is replaced as one unit of work, so a failed insert leaves the earlier style in place.
    Transaction tx(c);
    execQuery(QStringLiteral("delete from testfrm"), {}, &c);
    writeTableRow(kTable, WriteMode::Insert, cols, {}, &c);
    tx.commit();
}

} // namespace drav
