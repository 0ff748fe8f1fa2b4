/*
 * Loads and saves the default bill series and ledger accounts as one row of dravsetvars, and
 * builds the texts that tell the user where such defaults are set. One field list drives the
 * SELECT, the reading and the saving, so a new default is added there and to the table's columns.
 * Callers exchange values as a map keyed by column name.
 */
#include "core/settings/BillingDefaults.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/RowWriter.h"
#include "core/settings/SettingsStore.h"

namespace drav {

// The flag at the end of an entry marks a ledger account code, which is checked on saving; false
// marks a series. Map keys are case-sensitive, so callers must spell a column exactly as here.
const QList<BillingDefaultField> &billingDefaultFields()
{
    static const QList<BillingDefaultField> fields = {
        {QStringLiteral("cashsalbl"), QStringLiteral("Cash Sale Bill Series"), false},
        {QStringLiteral("crdtsalbl"), QStringLiteral("Credit Sale Bill Series"), false},
        {QStringLiteral("salbl"), QStringLiteral("Cash Sale Return Series"), false},
        {QStringLiteral("SalReturnSeries"), QStringLiteral("Credit Sale Return Series"), false},
        {QStringLiteral("cashslrfnd"), QStringLiteral("Cash Sale Refund Series"), false},
        {QStringLiteral("crdslrfnd"), QStringLiteral("Credit Sale Refund Series"), false},
        {QStringLiteral("purcbill"), QStringLiteral("Purchase Bill Series"), false},
        {QStringLiteral("ledac"), QStringLiteral("Cash Sale Party Ledger"), true},
        {QStringLiteral("salac"), QStringLiteral("Cash Sale A/c"), true},
        {QStringLiteral("crdac"), QStringLiteral("Credit Sale Party Ledger"), true},
        {QStringLiteral("crdsal"), QStringLiteral("Credit Sale A/c"), true},
        {QStringLiteral("salprled"), QStringLiteral("Cash Sale Return Party Ledger"), true},
        {QStringLiteral("salprac"), QStringLiteral("Cash Sale Return A/c"), true},
        {QStringLiteral("Cresalaledger"), QStringLiteral("Credit Sale Return Party Ledger"), true},
        {QStringLiteral("CresaleAC"), QStringLiteral("Credit Sale Return A/c"), true},
        {QStringLiteral("slrfndac"), QStringLiteral("Cash Sale Refund A/c"), true},
        {QStringLiteral("salrfndcrd"), QStringLiteral("Credit Sale Refund A/c"), true},
        {QStringLiteral("crdrfndac"), QStringLiteral("Credit Refund A/c"), true},
        {QStringLiteral("ledrfndac"), QStringLiteral("Sale Refund Party Ledger"), true},
        {QStringLiteral("ledCreditCard"), QStringLiteral("Credit Card Ledger"), true},
        {QStringLiteral("purled"), QStringLiteral("Purchase Party Ledger"), true},
        {QStringLiteral("purac"), QStringLiteral("Purchase A/c"), true},
    };
    return fields;
}

namespace {

QString selectList()
{
    QStringList names;
    for (const BillingDefaultField &f : billingDefaultFields())
        names << f.column;
    return names.join(QStringLiteral(", "));
}

} // namespace

// The result has a key for each field even when the table is empty, so callers need not test for
// missing ones. Only the first row is read.
QMap<QString, QString> loadBillingDefaults(Connection *conn)
{
    QMap<QString, QString> values;
    for (const BillingDefaultField &f : billingDefaultFields())
        values.insert(f.column, QString());
    SqlResult q =
        connOrMain(conn).run(QStringLiteral("SELECT ") + selectList() + QStringLiteral(" FROM dravsetvars"));
    if (!q.next()) return values;
    // Values are taken by position, which works because selectList walks the same list in the same
    // order.
    int i = 0;
    for (const BillingDefaultField &f : billingDefaultFields())
        values[f.column] = toText(q.value(i++)).trimmed();
    return values;
}

bool hasBillingDefaults(Connection *conn)
{
    SqlResult q = connOrMain(conn).run(QStringLiteral("SELECT COUNT(*) FROM dravsetvars"));
    return q.next() && q.value(0).toInt() > 0;
}

// Replaces the whole row. A field missing from the map counts as empty and is saved as null, so
// pass the full set, not just the changes.
void saveBillingDefaults(const QMap<QString, QString> &values, Connection *conn)
{
    if (!chkManager()) throw AppError(ErrGeneral, managerOnlyText());
    Connection &c = connOrMain(conn);
    Transaction tx(c);
    UpdateCollection cols;
    // All fields are checked before the DELETE, so an unknown ledger code throws while the old row
    // is still in place.
    for (const BillingDefaultField &f : billingDefaultFields()) {
        QString value = values.value(f.column).trimmed();
        if (f.ledger && !value.isEmpty()) {
            SqlResult q = c.run(QStringLiteral("SELECT code FROM client WHERE code = ?"), {value});
            if (!q.next())
                throw AppError(ErrGeneral, f.caption + QStringLiteral(": no ledger account has the code ") +
                                               value + QLatin1Char('.'));
            // Stores the code as the client table spells it. If the database ignores case, a typed
            // "c001" that finds "C001" is saved as "C001".
            value = toText(q.value(0)).trimmed();
        } else if (!f.ledger) {
            value = value.toUpper();
        }
        addUpdCol(cols, f.column, value.isEmpty() ? QVariant() : QVariant(value));
    }
    // Delete and insert share one transaction, so a failed insert does not commit an emptied
    // table.
    c.execute(QStringLiteral("DELETE FROM dravsetvars"));
    writeTableRow(QStringLiteral("dravsetvars"), WriteMode::Insert, cols, {}, &c);
    tx.commit();
}

namespace {

// Ends with its own full stop, so the four texts built on it add none.
const char *const kSettingsWindow = "Utilities > Administrative Options > Settings for Chemist Shop.";

} // namespace

QString billSeriesWhere()
{
    return QStringLiteral("The bill series are set in ") + QLatin1String(kSettingsWindow);
}

QString defaultPartyWhere()
{
    return QStringLiteral("The party of a new bill is set in ") + QLatin1String(kSettingsWindow);
}

QString saleAccountWhere()
{
    return QStringLiteral("The sale account of a new bill is set in ") + QLatin1String(kSettingsWindow);
}

QString refundSaleAccountWhere()
{
    return QStringLiteral("The sale account of a new refund is set in ") + QLatin1String(kSettingsWindow);
}

// With true the text names the tuning page for sale returns, with false the one for sales.
QString taxCategoryWhere(bool saleReturn)
{
    return QStringLiteral("Sale tax categories are made in Masters > Sale Tax Category.\n"
                          "The category of a new bill is set in Utilities > System Tuning > ") +
           (saleReturn ? QStringLiteral("Tuning for Sale Return") : QStringLiteral("Tuning for Sale")) +
           QStringLiteral(": \"Default Sales tax category\".");
}

} // namespace drav
