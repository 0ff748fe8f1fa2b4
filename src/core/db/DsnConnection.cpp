/*
 * Opens PostgreSQL connections by service name, either into a holder the caller owns or as the one
 * shared connection. Both ways build the connection text in the same step, which checks the names
 * first. The shared connection is owned here, while app().conn only borrows its pointer, so
 * closing drops the borrowed pointer before the owner is reset.
 */
#include "core/db/DsnConnection.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/db/Connection.h"

#include <QRegularExpression>

namespace drav {

namespace {

std::unique_ptr<Connection> &sharedHolder()
{
    static std::unique_ptr<Connection> holder;
    return holder;
}

// A service name is a plain word: nothing typed may add further keys to the connection text.
bool isServiceName(const QString &name)
{
    // Blanks and "=" fall outside the set, so "main host=x" is refused instead of adding a host
    // key.
    static const QRegularExpression re(QStringLiteral(R"(^[A-Za-z0-9_.\-]+$)"));
    return re.match(name).hasMatch();
}

std::unique_ptr<Connection> openService(const QString &dsn, const QString &user, const QString &password)
{
    const QString name = dsn.trimmed();
    if (!isServiceName(name)) throw AppError(ErrGeneral, QStringLiteral("Not a data source name: ") + dsn);
    ConnectionSpec target;
    target.kind = DbKind::Postgres;
    target.text = QStringLiteral("service=") + name;
    if (!user.trimmed().isEmpty()) {
        if (!isServiceName(user.trimmed()))
            throw AppError(ErrGeneral, QStringLiteral("Not a user name: ") + user);
        target.text += QStringLiteral(" user=") + user.trimmed();
        return Connection::open(target, password);
    }
    // A blank user leaves the password unused as well.
    return Connection::open(target);
}

} // namespace

bool openDsnConnection(const QString &dsn, std::unique_ptr<Connection> *target, const QString &user,
                       const QString &password)
{
    try {
        if (target) {
            *target = openService(dsn, user, password);
            return true;
        }
        // The shared connection keeps the text (and the name) it was opened with.
        if (app().conn) return false;
        // Cleared before the attempt, so a failed open leaves no name behind.
        app().dsnName.clear();
        sharedHolder() = openService(dsn, user, password);
        app().conn = sharedHolder().get();
        app().dsnName = dsn.trimmed();
        return true;
    } catch (const AppError &) {
        return false;
    }
}

Connection *dsnSharedConnection()
{
    return sharedHolder().get();
}

void closeDsnSharedConnection()
{
    if (!sharedHolder()) return;
    // app().conn is reset only when it points at this connection; one set from elsewhere stays.
    if (app().conn == sharedHolder().get()) app().conn = nullptr;
    app().dsnName.clear();
    sharedHolder().reset();
}

} // namespace drav
