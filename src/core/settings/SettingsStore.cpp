/*
 * Keeps table systun and the PC's cache in step. loadTunVars fills the cache, settingValue answers
 * from it, and setSettingValue writes the row first and the cache second. The cache mirrors the
 * main connection alone, so a write through another connection leaves it untouched. Rows and cache
 * entries are matched through SettingsCache::key, so the SQL conditions and the cache lookups have
 * to fold a code the same way.
 */
#include "core/settings/SettingsStore.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/QueryLog.h"
#include "core/db/RowWriter.h"
#include "core/db/StatementObserver.h"

namespace drav {

namespace {

// Empty until setAfterTunLoad gives it a function, which is why loadTunVars tests it before the
// call.
std::function<void()> &afterLoadHook()
{
    static std::function<void()> hook;
    return hook;
}

// The condition that finds a code's row whatever its case or surrounding blanks.
SqlPart codeCondition(const QString &code)
{
    return {QStringLiteral("lower(trim(code)) = ?"), {SettingsCache::key(code)}};
}

// Compares addresses, not databases: a second connection to the same database counts as another
// one, and writes through it don't reach the cache.
bool isMainConnection(const Connection &c)
{
    return app().conn == &c;
}

// Puts the row's present value into the cache (after a transaction, whichever way it ended).
void resyncCachedValue(Connection &c, const QString &code)
{
    // A code the cache doesn't hold is not added here; only a load registers codes.
    const Syprop *cached = app().tun.find(code);
    if (!cached) return;
    try {
        const SqlPart cond = codeCondition(code);
        SqlResult q = c.run(QStringLiteral("select ") + c.dialect().quoteIdent(QStringLiteral("value")) +
                                QStringLiteral(" from systun where ") + cond.sql,
                            cond.params);
        if (!q.next()) return;
        // Works on a copy so that the name and caption stay and only the value changes.
        Syprop p = *cached;
        p.varval = toText(q.value(0));
        app().tun.put(p);
    } catch (const AppError &) {
        // The cache keeps what was written; the next load corrects it.
    }
}

void traceLookup(const QString &code, const QString &result)
{
    // Looks the code up again because the result alone can't tell a registered value from the
    // caller's default.
    const Syprop *p = app().tun.find(code);
    const QString line =
        p ? QStringLiteral("Tunning ") + code + QLatin1Char(' ') + p->varcap + QStringLiteral("  value ") +
                result
          : QStringLiteral("Tunning ") + code + QStringLiteral(" Not Found in tunnig    value ") + result;
    logQuery(line, QStringLiteral("\t0"));
    if (app().conn) recordAnalysis(*app().conn, line, 0, AnalysisKind::SettingLookup);
}

} // namespace

QString settingValue(const QString &code, const QString &def, QStringList *notes)
{
    // Noted before the lookup, so a code that is not registered is gathered too.
    if (notes) *notes << code;
    const QString result = app().tun.value(code, def);
    if (app().debugSql == -1) traceLookup(code, result);
    return result;
}

std::optional<QString> storedSettingValue(Connection &conn, const QString &code)
{
    const SqlPart cond = codeCondition(code);
    OpenOptions o;
    o.conn = &conn;
    Recordset rs =
        openRecordset(QStringLiteral("select ") + conn.dialect().quoteIdent(QStringLiteral("value")) +
                          QStringLiteral(" from systun where ") + cond.sql,
                      cond.params, o);
    if (rs.isEmpty()) return std::nullopt;
    // Tested after the row check: a secret with a row gives an empty text, one without a row gives
    // nothing.
    if (isSecretSetting(code)) return QString();
    return toText(rs.value(0));
}

QHash<QString, QString> storedSettings(Connection &conn)
{
    QHash<QString, QString> out;
    // In the order the log-on reads them, so that of a code stored twice the same row counts.
    SqlResult q =
        conn.run(QStringLiteral("select code,") + conn.dialect().quoteIdent(QStringLiteral("value")) +
                 QStringLiteral(" from systun order by length(code)"));
    while (q.next()) {
        const QString code = toText(q.value(0));
        const QString key = SettingsCache::key(code);
        // The first row of a key wins, as in loadTunVars. With "sylmadjst" (9 characters) and the
        // same code behind a leading blank (10), the shorter is read first and kept.
        if (!out.contains(key)) out.insert(key, isSecretSetting(code) ? QString() : toText(q.value(1)));
    }
    return out;
}

QString settingValueFrom(Connection &conn, const QString &code, const QString &def)
{
    // The default stands in for a missing row only; a row whose value is Null gives an empty text.
    return storedSettingValue(conn, code).value_or(def);
}

void setSettingValue(const QString &code, const QVariant &value, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const bool main = isMainConnection(c);
    if (isSecretSetting(code))
        throw AppError(ErrGeneral, QStringLiteral("The setting ") + code.trimmed() +
                                       QStringLiteral(" is not kept: passwords are kept with the users"));
    // Only the main connection has a cache to check against. For another database this stays null,
    // so an unregistered code is accepted there and a row inserted below gets an empty
    // description.
    const Syprop *cached = main ? app().tun.find(code) : nullptr;
    if (main && !cached)
        throw AppError(ErrCollection, QStringLiteral("The setting ") + code.trimmed() +
                                          QStringLiteral(" is not registered"));
    const QString text = toText(value);
    UpdateCollection cols;
    addUpdCol(cols, QStringLiteral("value"), text);
    if (writeTableRow(QStringLiteral("systun"), WriteMode::Update, cols, codeCondition(code), &c) == 0) {
        // The row went missing (deleted on another PC): write it again rather than lose the value.
        UpdateCollection row;
        addUpdCol(row, QStringLiteral("code"), code.trimmed());
        addUpdCol(row, QStringLiteral("descr"), cached ? cached->varcap : QString());
        addUpdCol(row, QStringLiteral("value"), text);
        writeTableRow(QStringLiteral("systun"), WriteMode::Insert, row, {}, &c);
    }
    if (!main) return;
    // Reached only when the write didn't throw, so a failed write leaves the old value in the
    // cache.
    Syprop p = *cached;
    p.varval = text;
    app().tun.put(p);
    // The new value is already readable inside the transaction; the later re-read restores the old
    // one after a rollback. The code is captured by value because the caller's text may be gone by
    // then, while the connection is held by reference and has to live until the transaction ends.
    if (c.inTransaction()) c.afterTransaction([&c, code] { resyncCachedValue(c, code); });
}

void saveTunEdits(const QList<TunEdit> &edits, Connection *conn)
{
    Connection &c = connOrMain(conn);
    {
        // The inner block closes the transaction before the reload, so the reload reads the final
        // rows. An edit that throws skips both the commit and the reload.
        Transaction tx(c);
        for (const TunEdit &e : edits)
            setSettingValue(e.code, e.value, &c);
        tx.commit();
    }
    if (isMainConnection(c)) reloadTunVars(&c);
}

Recordset settingsGridRows(const TunFilter &filter, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const Dialect &d = c.dialect();
    // Secrets are shut out by the first condition and the filter is only added with "and", so no
    // pattern or code list can bring them back.
    const SqlPart secrets = d.inList(QStringLiteral("lower(trim(code))"), secretSettingCodes());
    QString where = QStringLiteral(" where not (") + secrets.sql + QLatin1Char(')');
    // The parameters follow the order of the placeholders: the secret codes first, then the
    // pattern or the listed codes.
    QVariantList params = secrets.params;
    if (!filter.likePattern.trimmed().isEmpty()) {
        where += QStringLiteral(" and code like ?");
        params << filter.likePattern.trimmed();
    } else if (!filter.codes.isEmpty()) {
        // The list counts only when the pattern is blank. Its codes are folded to keys because the
        // column side is lowered and trimmed; the pattern above is compared with the code as
        // stored.
        QStringList keys;
        for (const QString &code : filter.codes)
            keys << SettingsCache::key(code);
        const SqlPart in = d.inList(QStringLiteral("lower(trim(code))"), keys);
        where += QStringLiteral(" and ") + in.sql;
        params << in.params;
    }
    OpenOptions o;
    o.conn = &c;
    return openRecordset(QStringLiteral("select code,descr,") + d.quoteIdent(QStringLiteral("value")) +
                             QStringLiteral(" from systun") + where + QStringLiteral(" order by ") +
                             d.orderBy(QStringLiteral("descr")),
                         params, o);
}

Outcome loadTunVars(Connection *conn, const Answers &answers)
{
    Connection &c = connOrMain(conn);
    SettingsCache &cache = app().tun;
    cache.clear();
    QStringList repeated;
    {
        SqlResult q =
            c.run(QStringLiteral("select code,descr,") + c.dialect().quoteIdent(QStringLiteral("value")) +
                  QStringLiteral(" from systun order by length(code)"));
        while (q.next()) {
            Syprop p;
            p.varname = toText(q.value(0));
            p.varcap = toText(q.value(1));
            p.varval = isSecretSetting(p.varname) ? QString() : toText(q.value(2));
            // The spelling of the kept row is noted, not that of the extra one, because the delete
            // below spares exactly that spelling.
            if (const Syprop *kept = cache.find(p.varname))
                repeated << kept->varname;
            else
                cache.put(p);
        }
    }
    Outcome loaded{.done = true};
    for (const QString &code : repeated) {
        // The question's key carries the code, so an answer for one code is not taken for another.
        // A code stored three times is listed twice, but one answer serves both rounds.
        const QString key = QStringLiteral("resettun ") + SettingsCache::key(code);
        const std::optional<bool> reset = answeredYes(answers, key);
        if (!reset) {
            loaded = Outcome::asking(withDefault(
                Answer::No, {key, QStringLiteral("The following code is repeated in System Tunning (") +
                                      code + QStringLiteral("). Do you want to reset.")}));
            break;
        }
        // No leaves the extra rows in place and goes on to the next code; a missing answer has
        // already stopped the loop with the question.
        if (!*reset) continue;
        // Only the extra rows go: the row read first (the code without blanks around it) keeps its value.
        SqlPart cond = codeCondition(code);
        // Added last to match the second placeholder, "code <> ?": the key picks all spellings of
        // the code, this one exempts the kept row.
        cond.params << code;
        execQuery(QStringLiteral("delete from systun where ") + cond.sql + QStringLiteral(" and code <> ?"),
                  cond.params, &c);
    }
    // Runs even when a question is still open, since the cache is complete by then.
    if (afterLoadHook()) afterLoadHook()();
    return loaded;
}

void reloadTunVars(Connection *conn)
{
    // A load refuses nothing: besides the cache it leaves only the offer of a repeated code, kept for the
    // forms that load for a person.
    [[maybe_unused]] const Outcome offer = loadTunVars(conn);
}

const QStringList &documentSettingCodes()
{
    static const QStringList codes = {QStringLiteral("syslifodate"), QStringLiteral("sylmadjst")};
    return codes;
}

void rereadDocumentSettings(Connection &conn)
{
    // A missing row or a database error leaves the cached value, so this doesn't stop the document
    // being opened.
    for (const QString &code : documentSettingCodes())
        resyncCachedValue(conn, code);
}

void setAfterTunLoad(std::function<void()> hook)
{
    // There is one hook: a later call replaces the earlier function, and an empty one switches it
    // off.
    afterLoadHook() = std::move(hook);
}

bool chkTunCode(const QString &code)
{
    // A registered code with an empty value counts as held, which settingValue alone can't show.
    return app().tun.find(code) != nullptr;
}

bool chkManager()
{
    return isManager(app().userLevel);
}

QString managerOnlyText()
{
    return QStringLiteral("You need Manager password to access this option");
}

} // namespace drav
