#include "accounts/ledger/LedgerLines.h"

#include "accounts/posting/Balances.h"
#include "accounts/posting/LedgerWork.h"
#include "accounts/posting/LockDates.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/TextPool.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/Recordset.h"
#include "core/format/NumberFormat.h"
#include "core/numbering/TxCode.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <limits>
#include <utility>

namespace drav {

namespace {

QStringList &extraClientTables()
{
    static QStringList tables;
    return tables;
}

QString upperTrim(const QString &s)
{
    return s.trimmed().toUpper();
}

// Where a line read by readLedgerEntries holds what folding its voucher reads.
constexpr VoucherFoldColumns kLineFold{
    .vcode = LineVcode, .tc = LineTc, .amt = LineAmt, .drcr = LineDrcr, .narr = LineNarr, .narr2 = LineNarr2};

// The amount and balance texts with the grouping read once by the caller: a year's grid formats a million.
QString amountTextIn(double amount, bool international)
{
    AmountFormat fmt;
    fmt.showZero = true;
    return fmtAmount(amount, fmt, international);
}

QString balanceTextIn(double balance, int width, bool international)
{
    AmountFormat fmt;
    fmt.drCr = true;
    fmt.showZero = true;
    fmt.width = width;
    // A zero balance is a debit balance ("0.00 Dr"), also a tiny negative left by floating sums.
    if (amountsEqual(balance, 0)) {
        const QString zero = amountTextIn(0, international) + QStringLiteral(" Dr");
        return width > 0 ? alignRight(zero, width) : zero;
    }
    return fmtAmount(balance, fmt, international);
}

// The texts of a line as its entry keeps them. A year's ledger reads millions: a text value is taken as it
// is, and the short repeated ones (side, names, codes) are shared through a pool, the previous line's text
// tried first, since a ledger's lines come in long runs of one counter account, code or side.
class LineTexts {
public:
    // The value is read once and let go: its text is taken over, not copied.
    static QString text(QVariant &&value)
    {
        if (value.typeId() == QMetaType::QString) return std::move(*static_cast<QString *>(value.data()));
        return toText(value);
    }

    QString pooled(int column, QVariant &&value)
    {
        const QString t = text(std::move(value));
        QString &last = m_last[column];
        if (t != last) last = m_pool(t);
        return last;
    }

    // "D" or "C" as the side is compared, any other side in capitals.
    QString side(QVariant &&value)
    {
        static const QString debit = QStringLiteral("D");
        static const QString credit = QStringLiteral("C");
        const QString t = text(std::move(value));
        if (t.size() == 1) {
            const char16_t c = t.front().unicode();
            if (c == u'D' || c == u'd') return debit;
            if (c == u'C' || c == u'c') return credit;
        }
        return m_pool(upperTrim(t));
    }

private:
    TextPool m_pool;
    QString m_last[LineColumnCount];
};

// A bill's key among the party bill numbers: text compares blind to case and trailing blanks.
QString partyBillKey(const QString &tc, const QString &billNo)
{
    return upperTrim(tc) + QLatin1Char('\x1f') + upperTrim(billNo);
}

// The texts as one PostgreSQL array value, each element quoted: bound as a single value, so a busy
// supplier's thousands of bills go in one statement rather than one for every few hundred markers.
QString textArrayValue(const QStringList &items, qsizetype first, qsizetype count)
{
    QString out(QLatin1Char('{'));
    for (qsizetype i = first; i < first + count; ++i) {
        if (i > first) out += QLatin1Char(',');
        out += QLatin1Char('"');
        for (const QChar ch : items.at(i)) {
            if (ch == u'"' || ch == u'\\') out += QLatin1Char('\\');
            out += ch;
        }
        out += QLatin1Char('"');
    }
    return out + QLatin1Char('}');
}

// The party's own bill numbers of the purchases and sale returns among the entries, by bill and code: read
// for many bills at a time, since a busy supplier's year has thousands of them.
QHash<QString, QString> partyBillNumbers(Connection &c, const QList<LedgerEntry> &entries)
{
    // SQLite takes a list of markers; PostgreSQL one array of every bill of the code.
    const int billsPerRead = c.isPostgresDb() ? std::numeric_limits<int>::max() : 400;
    QHash<QString, QString> found;
    QHash<QString, QStringList> billsOfCode; // tc -> bill numbers not yet asked
    // The codes come pooled and few: each is judged once.
    QHash<QString, bool> partyCodes;
    for (const LedgerEntry &e : entries) {
        auto known = partyCodes.constFind(e.tc);
        if (known == partyCodes.cend())
            known =
                partyCodes.insert(e.tc, isTxCode(upperTrim(e.tc), {TxCode::SaleReturn, TxCode::Purchase}));
        if (!*known) continue;
        const QString tc = upperTrim(e.tc);
        const QString key = partyBillKey(tc, e.billNo);
        if (found.contains(key)) continue;
        found.insert(key, QString());
        billsOfCode[tc] << e.billNo.trimmed();
    }
    for (auto it = billsOfCode.cbegin(); it != billsOfCode.cend(); ++it) {
        const QStringList &bills = it.value();
        for (qsizetype first = 0; first < bills.size(); first += billsPerRead) {
            const qsizetype n = std::min<qsizetype>(billsPerRead, bills.size() - first);
            QVariantList params{it.key()};
            QString among;
            if (c.isPostgresDb()) {
                params << textArrayValue(bills, first, n);
                among = QStringLiteral("= any(?)");
            } else {
                QStringList marks;
                for (qsizetype i = first; i < first + n; ++i) {
                    params << bills.at(i);
                    marks << QStringLiteral("?");
                }
                among = QStringLiteral("in (%1)").arg(marks.join(QLatin1Char(',')));
            }
            SqlResult rs = c.run(
                QStringLiteral("select billno, pbillno from bill where tc = ? and billno %1").arg(among),
                params);
            // A bill with more than one row gives the first one read, as a single read per bill did.
            QSet<QString> seen;
            while (rs.next()) {
                const QString key = partyBillKey(it.key(), toText(rs.value(0)));
                if (seen.contains(key)) continue;
                seen.insert(key);
                found.insert(key, toText(rs.value(1)).trimmed());
            }
        }
    }
    return found;
}

} // namespace

bool LedgerEntry::hasShownDate() const
{
    return vdate.isValid() && vdate.date() != QDate(1900, 1, 1);
}

QString LedgerAccount::lockCaption() const
{
    return lockDate.isValid()
               ? QStringLiteral("Balance clear upto ") + fmtDate(lockDate, QStringLiteral("dd/MMM/yyyy"))
               : QString();
}

bool isLedgerClientTable(const QString &table)
{
    const QString t = table.trimmed();
    if (t.compare(QLatin1String("client"), Qt::CaseInsensitive) == 0) return true;
    for (const QString &x : extraClientTables())
        if (x.compare(t, Qt::CaseInsensitive) == 0) return true;
    return false;
}

void registerLedgerClientTable(const QString &table)
{
    if (!isLedgerClientTable(table)) extraClientTables() << table.trimmed();
}

std::optional<LedgerAccountName> readLedgerAccount(const QString &acode, const QString &clientTable,
                                                   Connection *conn)
{
    if (!isLedgerClientTable(clientTable))
        throw AppError(ErrGeneral, QStringLiteral("Unknown account table: ") + clientTable);
    Connection &c = connOrMain(conn);
    const QString table = checkedTable(clientTable.trimmed(), c);
    Recordset rs = Recordset::fromQuery(
        c, QStringLiteral("select name, sgrp from %1 where code = ?").arg(table), {rtrim(acode)});
    if (rs.isEmpty()) return std::nullopt;
    return LedgerAccountName{toText(rs.value(0)), upperTrim(toText(rs.value(1)))};
}

LedgerAccount loadLedger(const LedgerQuery &query, Connection *conn)
{
    Connection &c = connOrMain(conn);
    LedgerAccount led;
    led.acode = query.acode;
    led.query = query;
    if (const auto account = readLedgerAccount(query.acode, query.clientTable, &c)) {
        led.name = account->name;
        // The bank rules of the cheque text hold only for accounts of the ledger table itself.
        if (query.clientTable.trimmed().compare(QLatin1String("client"), Qt::CaseInsensitive) == 0)
            led.group = account->group;
    }
    const bool bankReceiptCheques = settingOn(QStringLiteral("sylmshchq"));

    led.opening =
        getLedgerBal(query.acode, QDateTime(query.from.addDays(-1), QTime(0, 0)), false, query.filter, &c);
    double running = led.opening;
    // One entry from its line's values, read by position, each once (`value` hands over a copy the entry
    // may take). `dated`: the cheque date comes as read from accounts, where a value that is no date reads as
    // empty; the folded lines keep their text.
    LineTexts texts;
    const auto readEntry = [&](LedgerEntry &e, const auto &value, bool dated) {
        e.vdate = storedMoment(value(LineVdate));
        e.amt = toNumber(value(LineAmt));
        e.drcr = texts.side(value(LineDrcr));
        if (e.drcr == QLatin1String("C")) {
            e.credit = e.amt;
            running -= e.amt;
            led.creditTotal += e.amt;
        } else if (e.drcr == QLatin1String("D")) {
            e.debit = e.amt;
            running += e.amt;
            led.debitTotal += e.amt;
        }
        e.balance = running;
        e.particulars = texts.pooled(LineNarr2, value(LineNarr2));
        e.narr = texts.pooled(LineNarr, value(LineNarr));
        e.vcode = LineTexts::text(value(LineVcode));
        e.tc = texts.pooled(LineTc, value(LineTc));
        e.cacode = texts.pooled(LineCacode, value(LineCacode));
        e.billNo = LineTexts::text(value(LineBillno));
        e.billNoShown = e.billNo;
        e.chqno = LineTexts::text(value(LineChqno));
        e.bank = texts.pooled(LineBank, value(LineBank));
        if (!e.chqno.trimmed().isEmpty()) {
            const QString tc = upperTrim(e.tc);
            const bool bankLedger = led.group == QLatin1String("BANK");
            const QVariant chqdt = value(LineChqdt);
            const QDateTime chqDate = toDateTime(chqdt);
            const QString dateText = chqDate.isValid()
                                         ? fmtDate(chqDate.date(), QStringLiteral("dd/MMM/yyyy"))
                                     : dated ? QString()
                                             : toText(chqdt);
            e.chequeText = QStringLiteral("Chq No.") + e.chqno.trimmed() + QStringLiteral(" Dt::") + dateText;
            if (!e.bank.trimmed().isEmpty() && !(bankLedger && txCodeOf(tc) == TxCode::BankPayment))
                e.chequeText += QStringLiteral("\r\nDrawn On::") + e.bank.trimmed();
            if (bankLedger && txCodeOf(tc) == TxCode::BankReceipt && !bankReceiptCheques)
                e.chequeText.clear();
        }
    };
    // The lines as they come: a year of a busy account is too many to hold as a snapshot as well. The entries
    // are relocatable, so the list grows in place rather than by copies.
    SqlResult rs = readLedgerEntries(query.acode, query.from, query.to, query.filter, c);
    if (query.showMultiple) {
        while (rs.next())
            readEntry(
                led.entries.emplaceBack(), [&rs](int column) { return rs.value(column); }, true);
    } else {
        // A voucher's lines fold into one entry as they come.
        foldVoucherLines(
            kLineFold,
            [&rs](QVariantList &line) {
                if (!rs.next()) return false;
                line.resize(LineColumnCount);
                for (int column = 0; column < LineColumnCount; ++column)
                    line[column] = rs.value(column);
                return true;
            },
            [&](const QVariantList &line) {
                readEntry(
                    led.entries.emplaceBack(), [&line](int column) { return line.at(column); }, false);
            });
    }
    const QHash<QString, QString> party = partyBillNumbers(c, led.entries);
    if (!party.isEmpty()) {
        for (LedgerEntry &e : led.entries) {
            const QString p = party.value(partyBillKey(e.tc, e.billNo));
            if (!p.isEmpty()) e.billNoShown = p;
        }
    }
    led.closing = running;
    if (ledgerLocksOn()) {
        const QDateTime lock = getClientLockDate(query.acode, &c);
        if (lock.isValid() && lock.date() > QDate(1980, 1, 1)) led.lockDate = lock.date();
    }
    return led;
}

LedgerFigures ledgerFigures(const LedgerAccount &ledger, int divisor)
{
    const double d = divisor > 0 ? divisor : 1;
    LedgerFigures f;
    f.opening = ledger.opening / d;
    f.debits.reserve(ledger.entries.size());
    f.credits.reserve(ledger.entries.size());
    f.balances.reserve(ledger.entries.size());
    double running = f.opening;
    for (const LedgerEntry &e : ledger.entries) {
        const double debit = e.debit / d;
        const double credit = e.credit / d;
        running += debit - credit;
        f.debits << debit;
        f.credits << credit;
        f.balances << running;
        f.debitTotal += debit;
        f.creditTotal += credit;
    }
    f.closing = running;
    return f;
}

LedgerGrid::LedgerGrid(const LedgerAccount &ledger, const LedgerFigures &figures, bool rescaled)
    : m_entries(ledger.entries), m_debits(figures.debits), m_credits(figures.credits),
      m_balances(figures.balances), m_rescaled(rescaled), m_international(intlCommas())
{
}

QString LedgerGrid::sideText(double amount) const
{
    return amount != 0 || m_rescaled ? amountTextIn(amount, m_international) : QString();
}

QString LedgerGrid::text(int row, int column) const
{
    if (row < 0 || row >= m_entries.size()) return {};
    const LedgerEntry &e = m_entries.at(row);
    switch (column) {
    case Date:
        return ledgerDateText(e);
    case Debit:
        return sideText(m_debits.value(row));
    case Credit:
        return sideText(m_credits.value(row));
    case Balance:
        return balanceTextIn(m_balances.value(row), 20, m_international);
    case Particulars:
        return e.particulars;
    case BillNoShown:
        return e.billNoShown;
    case Narration:
        return e.narr;
    case VoucherCode:
        return e.vcode;
    case Tc:
        return e.tc;
    case CounterCode:
        return e.cacode;
    case ChequeText:
        return e.chequeText;
    case BillNo:
        return e.billNo;
    case Amount:
        return plainNumber(e.amt);
    case Side:
        return e.drcr;
    default:
        break;
    }
    return {};
}

QVariant LedgerGrid::cell(int row, int column) const
{
    if (row < 0 || row >= m_entries.size() || column < 0 || column >= ColumnCount) return {};
    return text(row, column);
}

QString balanceText(double balance, int width)
{
    return balanceTextIn(balance, width, intlCommas());
}

QString amountText(double amount)
{
    return amountTextIn(amount, intlCommas());
}

QString ledgerDateText(const LedgerEntry &entry)
{
    return entry.hasShownDate() ? fmtDate(entry.vdate.date(), QStringLiteral("dd/MMM/yyyy")).toUpper()
                                : QString();
}

RowFilter withTypes(const RowFilter &original, const RowFilter &current, const QStringList &tcs)
{
    if (tcs.isEmpty()) return current;
    RowFilter f = original;
    QVariantList values;
    for (const QString &t : tcs)
        values << t;
    f << FilterTerm{QStringLiteral("tc"), QStringLiteral("IN"), values};
    return f;
}

} // namespace drav
