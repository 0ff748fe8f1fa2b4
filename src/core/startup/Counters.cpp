#include "core/startup/Counters.h"

#include "core/AppError.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/RowWriter.h"
#include "core/db/SchemaTypes.h"
#include "core/links/HospConn.h"
#include "core/numbering/NextCode.h"
#include "core/numbering/SeriesLock.h"
#include "core/settings/CommonSettings.h"
#include "core/settings/SettingsStore.h"

#include <QSet>

#include <optional>

namespace drav {

namespace {

struct CounterDefault {
    const char *code;
    const char *name;
    const char *first;
};

const CounterDefault kDefaults[] = {
    {"CAS", "Cash Bill", "CA0000000"},         {"CRS", "Credit Bill", "CR0000000"},
    {"SRC", "Cash Sale Refund", "SRC0000000"}, {"SRR", "Credit Sale Refund", "SRR0000000"},
    {"SRT", "Sale Return", "SRT0000000"},      {"SRX", "Credit Sale Return", "SR0000000"},
    {"PUR", "Purchase", "PU0000000"},          {"PRR", "Purchase Return", "PR0000000"},
    {"PUC", "Challan Purchase", "PUC000000"},  {"PRO", "Purchase Order", "PO000000"},
    {"STY", "Stay Order", "STY000000"},        {"REC", "Payment Receipt No", "REC000000"},
};

struct Rule {
    const char *codes;
    const char *table;
    const char *column;
    const char *tc; // the bill's transaction code, or none
    const char *message;
};

const Rule kRules[] = {
    {"CAS CRS", "Bill", "Billno", "SA", "No unique Sale Billno can be generated. Current Billno is "},
    {"PUR", "Bill", "Billno", "PU", "No unique Purchase Sno can be generated. Current Billno is "},
    {"PRR", "Bill", "Billno", "PR", "No unique Purchase Return Sno can be generated. Current Billno is "},
    {"SRT", "Bill", "Billno", "SR", "No unique Sale Return Sno can be generated. Current Billno is "},
    {"SRX", "Bill", "Billno", nullptr, "No unique Sale Return Sno can be generated. Current Billno is "},
    {"SRR", "Bill", "Billno", nullptr, "No unique Sale Refund be generated. Current Billno is "},
    {"SRC", "Bill", "Billno", nullptr, "No unique Sale Refund Sno can be generated. Current Billno is "},
    {"REC", "drav_payment", "rectno", nullptr,
     "No unique Receipt No can be generated. Current Receipt No is "},
};

// How many numbers held by other documents one draw passes over before it gives up and asks for the
// administrator: past that the counter is plainly set wrong.
constexpr int kNumbersPassedOver = 1000;

const Rule *ruleFor(const QString &code)
{
    for (const Rule &r : kRules)
        if (QString::fromLatin1(r.codes).split(QLatin1Char(' ')).contains(code)) return &r;
    return nullptr;
}

} // namespace

void ensureCounter(Connection &conn, const QString &code, const QString &name, const QString &firstValue)
{
    UpdateCollection cols;
    addUpdCol(cols, QStringLiteral("code"), code.toUpper());
    addUpdCol(cols, QStringLiteral("name"), name);
    addUpdCol(cols, QStringLiteral("cvalue"), firstValue.toUpper());
    Transaction tx(conn);
    QString c = code;
    if (isRecAbsent(KeyKind::Text, c, QStringLiteral("code"), QStringLiteral("ccounter"), {}, &conn))
        writeTableRow(QStringLiteral("ccounter"), WriteMode::Insert, cols, {}, &conn);
    tx.commit();
}

void createDefaultCounters(Connection &conn)
{
    // One read finds the counters already there (all of them, at every log-on but the first); only a
    // missing one takes a write transaction, where ensureCounter looks again.
    QSet<QString> present;
    {
        SqlResult q = conn.run(QStringLiteral("select code from ccounter"));
        while (q.next())
            present.insert(toText(q.value(0)).trimmed().toUpper());
    }
    for (const CounterDefault &d : kDefaults)
        if (!present.contains(QString::fromLatin1(d.code)))
            ensureCounter(conn, QString::fromLatin1(d.code), QString::fromLatin1(d.name),
                          QString::fromLatin1(d.first));
}

CounterNumber getNextCounter(Connection &conn, const QString &code)
{
    const QString key = code.trimmed().toUpper();
    const Rule *rule = ruleFor(key);
    const bool stay = key == QLatin1String("STY");
    if (!rule && !stay)
        throw AppError(
            ErrGeneral,
            QStringLiteral("No uniqueness clause defined. so cannot give counter. Please Contact your "
                           "system administrator immediately"));
    CounterNumber drawn;
    // Inside a caller's transaction (a save drawing its number) no savepoint is needed: what fails before
    // the counter's one write, its last statement, has written nothing.
    std::optional<Transaction> tx;
    if (!conn.inTransaction()) tx.emplace(conn);
    // PCs drawing from one counter queue for it in turn: on PostgreSQL waiters of a row lock all wake at its
    // release and race for the row, so under many counters some waited for many turns.
    lockSeries(conn, QStringLiteral("counter:") + key);
    {
        // The row is locked before it is read, so no other PC reads the same value.
        SqlResult r = conn.run(QStringLiteral("select cvalue from ccounter where code = ?") +
                                   conn.dialect().lockRowsClause(),
                               {key});
        if (r.next()) drawn.lastValue = toText(r.value(0)).trimmed();
    }
    QString next = nextCode(drawn.lastValue);
    bool free = true;
    if (rule) {
        const QString extra =
            rule->tc ? QStringLiteral("tc = '%1'").arg(QString::fromLatin1(rule->tc)) : QString();
        const auto isFree = [&](const QString &number) {
            QString candidate = number;
            return isRecAbsent(KeyKind::Text, candidate, QString::fromLatin1(rule->column),
                               QString::fromLatin1(rule->table), extra, &conn);
        };
        // A number some document already holds (an imported bill, a number typed by hand) is passed over.
        // The caller draws inside its save's transaction, so a refusal would take the counter's move back
        // with the save and every later save would meet the same number again.
        free = isFree(next);
        for (int tried = 1; !free && tried < kNumbersPassedOver; ++tried) {
            next = nextCode(next);
            free = isFree(next);
        }
    }
    conn.execute(QStringLiteral("update ccounter set cvalue = ? where code = ?"), {next, key});
    if (tx) tx->commit();
    const QString taken = QStringLiteral(". Please contact your system administrator immmediately");
    if (stay) {
        drawn.number = next;
        if (!(hospitalLinkOn() && inPatientBillingOn())) {
            drawn.notices << Notice{QStringLiteral("Not LINKED WITH ZU,so counter is not generated")};
            return drawn;
        }
        // Holds of admitted patients are kept in the hospital's database.
        HospReach hosp = reachHospDb();
        if (!hosp.open) {
            drawn.notices << hosp.why;
            return drawn;
        }
        if (SchemaRegistry::instance().table(QStringLiteral("Bills_stay"))) {
            QString candidate = next;
            if (!isRecAbsent(KeyKind::Text, candidate, QStringLiteral("Code"), QStringLiteral("Bills_stay"),
                             {}, &hospConn())) {
                drawn.number.clear();
                drawn.notices << Notice{
                    QStringLiteral("No unique Stay Order No can be generated. Current Stay No is ") + next +
                    taken};
            }
        }
        return drawn;
    }
    if (free)
        drawn.number = next;
    else
        drawn.notices << Notice{QString::fromLatin1(rule->message) + next + taken};
    return drawn;
}

} // namespace drav
