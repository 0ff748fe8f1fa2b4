/*
 * Reads and replaces the panel flag of one transaction code and sale type. Both functions trim the
 * pair before using it, so what one stores the other finds, and both use the main connection when
 * none is given.
 */
#include "core/settings/MandatoryFields.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/RowWriter.h"

namespace drav {

namespace {

Connection &use(Connection *conn)
{
    return conn ? *conn : mainConn();
}

} // namespace

bool isPanelMandatory(const QString &tc, const QString &typeOfSale, Connection *conn)
{
    OpenOptions o;
    o.conn = &use(conn);
    const Recordset rs =
        openRecordset(QStringLiteral("select panel from mandatoryflds where tc = ? and type = ?"),
                      {tc.trimmed(), typeOfSale.trimmed()}, o);
    // The empty test must come first: without a row there is no value to read.
    return !rs.isEmpty() && int(toNumber(rs.value(0))) == 1;
}

void savePanelMandatory(const QString &tc, const QString &typeOfSale, bool mandatory, Connection *conn)
{
    Connection &c = use(conn);
    Transaction t(c);
    // Deleting before inserting also clears duplicate rows of the pair.
    execQuery(QStringLiteral("delete from mandatoryflds where tc = ? and type = ?"),
              {tc.trimmed(), typeOfSale.trimmed()}, &c);
    UpdateCollection cols;
    addUpdCol(cols, QStringLiteral("panel"), mandatory ? 1 : 0);
    addUpdCol(cols, QStringLiteral("type"), typeOfSale.trimmed());
    addUpdCol(cols, QStringLiteral("tc"), tc.trimmed());
    writeTableRow(QStringLiteral("mandatoryflds"), WriteMode::Insert, cols, {}, &c);
    t.commit();
}

} // namespace drav
