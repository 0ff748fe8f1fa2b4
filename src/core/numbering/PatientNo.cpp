/*
 * Draws a patient number by filling a pattern from the settings with date parts and a group
 * suffix, then putting a running number where the X run stands. The series lock comes first, then
 * the filling, then the query for the day's highest number in the group, whose running part is
 * stepped by one. The lock has to precede that query, or two writers could read the same highest
 * number and draw the same next one.
 */
#include "core/numbering/PatientNo.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/numbering/NextCode.h"
#include "core/numbering/SeriesLock.h"
#include "core/settings/TypedSettings.h"

namespace drav {

namespace {

// The longest token of the letter that the pattern holds (4 down to 1 letters); 0 when none.
int longestToken(const QString &pattern, QChar letter)
{
    // Longest first, because a pattern with "YYYY" also contains "YY" and would otherwise match
    // too short a token.
    for (int len = 4; len >= 1; --len)
        if (pattern.contains(QString(len, letter))) return len;
    return 0;
}

QString groupSuffix(Connection &c, const QString &group)
{
    SqlResult q = c.run(QStringLiteral("SELECT sufx FROM Dmast WHERE Code = ?"), {rtrim(group)});
    return q.next() ? toText(q.value(0)).trimmed() : QString();
}

} // namespace

QString dayCharacter(int day)
{
    // Code 55 + 10 is 65, "A", so the 10th follows "9" without a gap and the 31st gives 86, "V".
    return day < 10 ? QString::number(day) : QString(QChar(55 + day));
}

QString fillPatientPattern(const QString &pattern, const QDate &date, const QString &suffix)
{
    // Padding to four characters lets each shorter token be cut from the right: March is "0003",
    // so "MM" takes "03".
    const QString year = QString::number(date.year()).rightJustified(4, QLatin1Char('0'));
    const QString month = QString::number(date.month()).rightJustified(4, QLatin1Char('0'));
    const QString day = QString::number(date.day()).rightJustified(4, QLatin1Char('0'));
    struct Token {
        QChar letter;
        int len;
        QString values[4]; // for 4, 3, 2 and 1 letters
    } tokens[] = {
        {QLatin1Char('Y'), 0, {year, year.right(3), year.right(2), QString(QChar(64 + date.year() % 100))}},
        {QLatin1Char('M'), 0, {month, month.right(3), month.right(2), QString(QChar(64 + date.month()))}},
        {QLatin1Char('D'), 0, {day, day.right(3), day.right(2), dayCharacter(date.day())}},
    };
    // One length per letter holds for the whole pattern: in "YYYY-YY" only the first group is a
    // token, and the last "YY" is copied as it stands.
    for (Token &t : tokens)
        t.len = longestToken(pattern, t.letter);
    // One pass over the pattern, so a value written for one token (a month letter "D") is never read
    // again as another token.
    QString work;
    for (qsizetype i = 0; i < pattern.size();) {
        bool done = false;
        for (const Token &t : tokens) {
            if (t.len > 0 && QStringView(pattern).mid(i).startsWith(QString(t.len, t.letter))) {
                work += t.values[4 - t.len];
                i += t.len;
                done = true;
                break;
            }
        }
        if (done) continue;
        work += pattern.at(i) == QLatin1Char('N') ? suffix : QString(pattern.at(i));
        ++i;
    }
    return work;
}

QString newPatientNo(const QDate &docDate, const QString &serviceGroup, Connection *conn)
{
    Connection &c = connOrMain(conn);
    // Settled before anything else uses it, so the lock, the filled pattern and the day searched
    // agree on one date.
    const QDate date = docDate.isValid() ? docDate : QDate::currentDate();
    const QString pattern = settingText(QStringLiteral("syopnumfmt"));
    lockSeries(c, QStringLiteral("GEN.") + date.toString(Qt::ISODate) + QLatin1Char('.') +
                      serviceGroup.trimmed());
    const QString work = fillPatientPattern(
        pattern, date, pattern.contains(QLatin1Char('N')) ? groupSuffix(c, serviceGroup) : QString());
    const qsizetype runPos = pattern.indexOf(QLatin1Char('X'));
    // Without an X there is nothing to count, so the filled pattern is the whole number.
    if (runPos < 0) return work;
    // Starts at 1 and adds one per adjacent pair, so "XXX" gives 1 + 2 = 3.
    int runLen = 1;
    for (qsizetype i = 1; i < pattern.size(); ++i)
        if (pattern.at(i) == QLatin1Char('X') && pattern.at(i - 1) == QLatin1Char('X')) ++runLen;
    const QString runText(runLen, QLatin1Char('X'));

    const SqlPart day = c.dialect().dayRange(QStringLiteral("bills.bdate"), date, date);
    // The group is the first placeholder and the day's bounds follow, so the parameters must be
    // joined in that order.
    SqlResult q =
        c.run(QStringLiteral("SELECT MAX(billtr.patno) FROM billtr INNER JOIN bills ON bills.patno = "
                             "billtr.patno LEFT OUTER JOIN service ON billtr.icode = service.code "
                             "WHERE bills.typ IN ('O','G') AND service.grp = ? AND") +
                  day.sql,
              QVariantList{rtrim(serviceGroup)} + day.params);
    const QString highest = q.next() ? toText(q.value(0)).trimmed() : QString();
    q.finish();
    // With three X the day's first number is "001"; after "009" comes "010", and after "999"
    // nextCode throws.
    const QString running = highest.isEmpty() ? QString(runLen - 1, QLatin1Char('0')) + QLatin1Char('1')
                                              : nextCode(highest.mid(runPos, runLen));
    QString out = work;
    return out.replace(runText, running);
}

} // namespace drav
