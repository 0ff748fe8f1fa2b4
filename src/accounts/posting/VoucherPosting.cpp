#include "accounts/posting/VoucherPosting.h"

#include "accounts/posting/LockDates.h"
#include "accounts/posting/PostingCommon.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Outcome.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/RowBatch.h"
#include "core/db/RowWriter.h"
#include "core/numbering/TxCode.h"
#include "core/numbering/VoucherCode.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace drav {

namespace {

struct LedgerRow {
    QString code;
    QString name;
    QString grp;
    QString sgrp;
};

struct CheckedVoucher {
    double debit = 0;
    double credit = 0;
    QString firstDebit;
    QString firstCredit;
    QString narration;
    QHash<QString, LedgerRow> ledgers; // upper-cased code -> row
};

// A refusal of the voucher's checks: the messages that explain it, then its reason (which postVoucher turns
// into the line naming the voucher).
[[noreturn]] void refuse(QList<Notice> reasons, const QString &reason)
{
    throw Refusal{reason, MsgIcon::None, std::move(reasons)};
}

[[noreturn]] void refuse(const QString &text)
{
    refuse({Notice{text}}, text);
}

bool blank(const QString &s)
{
    return s.trimmed().isEmpty();
}

QString amountText(double v)
{
    return QString::number(v, 'f', 3);
}

std::optional<LedgerRow> readLedger(Connection &conn, const QString &table, const QString &code)
{
    SqlResult q = conn.run(QStringLiteral("select code, name, grp, sgrp from %1 where code = ?").arg(table),
                           {rtrim(code)});
    if (!q.next()) return std::nullopt;
    return LedgerRow{toText(q.value(0)), toText(q.value(1)), toText(q.value(2)), toText(q.value(3))};
}

// The codes the lines name, each once: as the database is asked (right-trimmed) and as keys.
QStringList namedCodes(const QList<Voucher> &lines)
{
    QStringList codes, keys;
    for (const Voucher &l : lines) {
        const QString key = upperTrimmed(l.acode);
        if (key.isEmpty() || keys.contains(key)) continue;
        keys << key;
        codes << rtrim(l.acode);
    }
    return codes;
}

LedgerRow ledgerRow(const SqlResult &q, int first)
{
    return LedgerRow{toText(q.value(first)), toText(q.value(first + 1)), toText(q.value(first + 2)),
                     toText(q.value(first + 3))};
}

// The ledgers the lines name, read in one query, by upper-cased code.
QHash<QString, LedgerRow> readLedgers(Connection &conn, const QString &table, const QList<Voucher> &lines)
{
    const QStringList codes = namedCodes(lines);
    QHash<QString, LedgerRow> out;
    if (codes.isEmpty()) return out;
    const SqlPart in = conn.dialect().inList(QStringLiteral("code"), codes);
    SqlResult q = conn.run(QStringLiteral("select code, name, grp, sgrp from %1 where %2").arg(table, in.sql),
                           in.params);
    while (q.next())
        out.insert(upperTrimmed(toText(q.value(0))), ledgerRow(q, 0));
    return out;
}

// The ledgers the lines name and the net effect of the document's earlier rows on each ledger, in one
// query: inside a save's transaction every statement saved counts.
QHash<QString, LedgerRow> readLedgersWithEarlier(Connection &conn, const QString &table,
                                                 const QList<Voucher> &lines, const SqlPart &earlier,
                                                 QList<LedgerEffect> &effects)
{
    const QStringList codes = namedCodes(lines);
    QHash<QString, LedgerRow> out;
    if (codes.isEmpty()) {
        effects = postingEffects(conn, earlier);
        return out;
    }
    const SqlPart in = conn.dialect().inList(QStringLiteral("code"), codes);
    SqlResult q = conn.run(
        QStringLiteral(
            "select 'L', code, name, grp, sgrp, 0 from %1 where %2 union all "
            "select 'E', acode, null, null, null, round(sum(%3),3) from accounts where %4 group by acode")
            .arg(table, in.sql, signedAmtSql(), earlier.sql),
        in.params + earlier.params);
    while (q.next()) {
        if (toText(q.value(0)) == QLatin1String("L"))
            out.insert(upperTrimmed(toText(q.value(1))), ledgerRow(q, 1));
        else
            effects.append({toText(q.value(1)), toNumber(q.value(5))});
    }
    return out;
}

CheckedVoucher checkLines(QList<Voucher> &lines, const QHash<QString, LedgerRow> &known)
{
    CheckedVoucher v;
    if (lines.isEmpty()) return v;
    const QString active = lines.first().active;
    const QString tc = upperTrimmed(lines.first().tc);
    const QString vcode = upperTrimmed(lines.first().voucherCode);
    if (!toDateTime(lines.first().voucherDate).isValid())
        throw AppError(ErrVoucher,
                       QStringLiteral("Voucher date is not a date: ") + lines.first().voucherDate);
    for (Voucher &l : lines) {
        if (upperTrimmed(l.voucherCode) != vcode)
            refuse(
                QStringLiteral("Voucher code is not common across voucher so cannot save this entry Vcode ") +
                vcode + QStringLiteral(" other ") + l.voucherCode);
        if (upperTrimmed(l.tc) != tc)
            refuse(QStringLiteral("TC is not common across voucher so cannot save this entry voucher  ") +
                   tc + QStringLiteral(" other ") + l.tc);
        const QString drcr = upperTrimmed(l.drCr);
        if (drcr != QLatin1String("D") && drcr != QLatin1String("C"))
            refuse(QStringLiteral("Cannot save voucher since DRCR is ") + l.drCr + QStringLiteral(" for ") +
                   l.acode + QStringLiteral(" for amt ") + amountText(l.amt));
        l.drCr = drcr;
        if (l.amt != 0 && blank(l.acode))
            refuse(QStringLiteral("Cannot save voucher Because Acode can not left blank."));
        if (!blank(l.acode)) {
            const QString key = upperTrimmed(l.acode);
            if (!v.ledgers.contains(key)) {
                const auto row = known.constFind(key);
                if (row == known.constEnd())
                    refuse(QStringLiteral("The ledger code ") + key +
                           QStringLiteral("  does not exist in ledgers"));
                v.ledgers.insert(key, *row);
            }
        }
        if (drcr == QLatin1String("D")) {
            v.debit += l.amt;
            if (v.firstDebit.isEmpty()) v.firstDebit = l.acode;
        } else {
            v.credit += l.amt;
            if (v.firstCredit.isEmpty()) v.firstCredit = l.acode;
        }
        if (l.active.compare(active, Qt::CaseInsensitive) != 0)
            refuse(QStringLiteral("Voucher not saved (ALL ENTRIES DONT HAVE SAME ACTIVE STATUS) "));
        if (v.narration.isEmpty() && !blank(l.desc)) v.narration = l.desc;
    }
    return v;
}

// Amounts are kept to three decimals and summed so, in whole thousandths; the totals must agree within
// half a paisa, so a voucher whose sides differ by a half paisa or more (a three-decimal tax against a
// net rounded to the paisa) is refused.
void checkTotals(const QList<Voucher> &lines, const CheckedVoucher &v)
{
    long long debit = 0;
    long long credit = 0;
    for (const Voucher &l : lines)
        (upperTrimmed(l.drCr) == QLatin1String("D") ? debit : credit) += std::llround(l.amt * 1000.0);
    if (std::llabs(debit - credit) < 5) return;
    QString list;
    for (const Voucher &l : lines)
        list +=
            QStringLiteral("    ") + l.acode + QStringLiteral("   ") + amountText(l.amt) +
            (l.drCr.trimmed().toUpper() == QLatin1String("D") ? QStringLiteral("D") : QStringLiteral("C")) +
            QLatin1Char('\n');
    list += QStringLiteral("\nDebit Total = ") + amountText(v.debit) + QStringLiteral("   Credit total ") +
            amountText(v.credit);
    refuse({Notice{QStringLiteral("Voucher not saved (Debit <> Credit) "), MsgIcon::Exclamation},
            Notice{list, MsgIcon::Information}},
           QStringLiteral("debit <> credit in voucher"));
}

// The net move of each ledger's balance, by folded code: QMap keeps the codes in order, so every save
// updates (and on PostgreSQL locks) its ledgers in the same order and two saves never wait on each other
// crosswise.
struct BalanceMove {
    QString acode;
    double delta = 0;
    bool known = false; // read by the checks: it exists
};
using BalanceMoves = QMap<QString, BalanceMove>;

// Takes back the document's earlier rows, whose effects have been read: their effect joins the moves and
// the rows go.
void undoEarlier(Connection &conn, const SqlPart &rows, const QList<LedgerEffect> &effects,
                 BalanceMoves &moves)
{
    if (effects.isEmpty()) return; // a new document: nothing to delete
    for (const LedgerEffect &e : effects) {
        BalanceMove &m = moves[upperTrimmed(e.acode)];
        m.acode = e.acode;
        m.delta -= e.effect;
    }
    conn.execute(QStringLiteral("delete from accounts where ") + rows.sql, rows.params);
}

// One relative update per ledger, at the end of the save so the rows stay locked briefly. A ledger whose
// net move is nothing is left alone unless only its earlier rows named it (its existence is then unknown);
// such a ledger that is gone is told, and the posting goes on.
QList<Notice> moveBalances(Connection &conn, const QString &table, const BalanceMoves &moves)
{
    QList<Notice> told;
    for (const BalanceMove &m : moves) {
        if (m.known && std::abs(m.delta) < 0.0005) continue;
        if (adjustLedgerBalance(conn, table, m.acode, m.delta) == 0 && !m.known)
            told << Notice{QStringLiteral("Client code ") + m.acode + QStringLiteral(" does not exist "),
                           MsgIcon::Information};
    }
    return told;
}

QString ledgerName(const CheckedVoucher &v, const QString &code)
{
    const auto it = v.ledgers.constFind(upperTrimmed(code));
    return it == v.ledgers.constEnd() ? code : it->name.trimmed();
}

// The accounts row of one line; its balance move joins the moves.
UpdateCollection lineRow(Connection &conn, const QString &table, const Voucher &l, const CheckedVoucher &v,
                         bool fillContra, const QStringList &extraColumns, BalanceMoves &moves)
{
    UpdateCollection cols;
    addUpdCol(cols, QStringLiteral("VCODE"), l.voucherCode);
    addUpdCol(cols, QStringLiteral("DRCR"), l.drCr);
    addUpdCol(cols, QStringLiteral("ACODE"), l.acode);
    addUpdCol(cols, QStringLiteral("AMT"), l.amt);
    addUpdCol(cols, QStringLiteral("VDATE"), toDateTime(l.voucherDate));
    addUpdCol(cols, QStringLiteral("NARR"), l.desc);
    addUpdCol(cols, QStringLiteral("TC"), l.tc);
    addUpdCol(cols, QStringLiteral("ACTIVE"), l.active);
    if (!blank(l.staxCategory)) addUpdCol(cols, QStringLiteral("STAXCATG"), l.staxCategory);
    addUpdCol(cols, QStringLiteral("VFIT"), l.vfit);
    addUpdCol(cols, QStringLiteral("BILLNO"), l.billNo);
    addUpdCol(cols, QStringLiteral("CHQNO"), l.chequeNo);
    addUpdCol(cols, QStringLiteral("CHQDT"), l.chequeDate);
    addUpdCol(cols, QStringLiteral("BANK"), l.bankName);
    addUpdCol(cols, QStringLiteral("RECTNO"), l.receiptNo);
    if (!blank(l.voucherType)) addUpdCol(cols, QStringLiteral("VCHRTYPE"), l.voucherType);
    if (!blank(l.supplier)) addUpdCol(cols, QStringLiteral("SUPPLCODE"), l.supplier);
    QString contra, contraName;
    if (!blank(l.contraCode)) {
        contra = l.contraCode;
        const auto known = v.ledgers.constFind(upperTrimmed(l.contraCode));
        if (known != v.ledgers.constEnd()) {
            contraName = known->name;
        } else {
            const auto row = readLedger(conn, table, l.contraCode);
            contraName = row ? row->name : l.contraCode;
        }
    } else if (fillContra) {
        contra = l.drCr == QLatin1String("D") ? v.firstCredit : v.firstDebit;
        contraName = contra.isEmpty() ? QString() : ledgerName(v, contra);
    }
    addUpdCol(cols, QStringLiteral("CACODE"), contra);
    addUpdCol(cols, QStringLiteral("NARR2"), contraName);
    for (const QString &extra : extraColumns) {
        const qsizetype tick = extra.indexOf(QLatin1Char('`'));
        addUpdCol(cols, extra.left(tick).trimmed(), tick < 0 ? QString() : extra.mid(tick + 1).trimmed());
    }
    const QString key = upperTrimmed(l.acode);
    const auto ledger = v.ledgers.constFind(key);
    if (ledger != v.ledgers.constEnd()) {
        BalanceMove &m = moves[key];
        m.acode = l.acode;
        m.delta += l.drCr == QLatin1String("D") ? l.amt : -l.amt;
        m.known = true;
        addUpdCol(cols, QStringLiteral("GRP"), ledger->grp);
        addUpdCol(cols, QStringLiteral("SGRP"), ledger->sgrp);
    }
    addUpdCol(cols, QStringLiteral("USERNAME"), app().userName);
    addUpdCol(cols, QStringLiteral("REFNO"), l.refNo);
    if (!blank(l.costCentre)) addUpdCol(cols, QStringLiteral("CCENTRE"), l.costCentre);
    addUpdCol(cols, QStringLiteral("PATIENTCODE"), l.patientCode);
    return cols;
}

// Refuses a posting that falls on or before a ledger's lock date: a line's ledger and day, or a row it
// replaces (`earlier`). Judged under the books' lock.
void refuseLockedDates(Connection &conn, const QList<Voucher> &lines, const SqlPart &earlier)
{
    if (!ledgerLocksOn()) return;
    QList<Notice> locked;
    QSet<QString> seen;
    for (const Voucher &l : lines) {
        if (blank(l.acode)) continue;
        const QString key = l.acode.trimmed().toUpper() + QLatin1Char('|') + l.voucherDate;
        if (seen.contains(key)) continue;
        seen.insert(key);
        if (const QString refusal = newPostingRefusal(conn, l.acode, toDateTime(l.voucherDate));
            !refusal.isEmpty())
            locked << Notice{refusal};
    }
    if (locked.isEmpty() && !earlier.sql.isEmpty())
        for (const QString &refusal : lockedPostingRefusals(conn, earlier))
            locked << Notice{refusal};
    if (!locked.isEmpty()) {
        const QString text =
            QStringLiteral("Cannot save this transaction as this violates the Lock date for client ");
        refuse(locked << Notice{text}, text);
    }
}

// Posts the lines; with `ahead` (a new document's voucher under its save's own key) the books' lock, the
// lock dates and the balances are left to settleHeldPosting, and what it needs goes into `ahead`.
QList<Notice> post(Connection &conn, const QString &table, QList<Voucher> &lines,
                   const QStringList &extraColumns, const QString &billNo, const QString &tc,
                   const QString &vcode, HeldPosting *ahead = nullptr)
{
    const bool fillContra = settingOn(QStringLiteral("SYLMCACODE"));
    // On its own the posting checks its lines before its transaction opens, so no refusal holds the write
    // lock; inside a caller's transaction (a bill's save) it reads the ledgers with
    // the document's earlier rows, after the document's lock, in one statement.
    const bool nested = conn.inTransaction();
    CheckedVoucher v;
    if (!nested) {
        v = checkLines(lines, readLedgers(conn, table, lines));
        checkTotals(lines, v);
    }

    Transaction tx(conn);
    const bool plainVoucher = blank(billNo);
    if (plainVoucher && blank(vcode)) {
        const QString text = QStringLiteral("Sorry the voucher code is blank. Cannot save voucher");
        refuse({Notice{text, MsgIcon::Information}}, text);
    }
    // Two PCs saving one document take turns, so the second replaces the first one's rows: the books' lock,
    // one for every posting of the transaction however many documents it posts. A document under its save's
    // own key is no other PC's and has no rows to replace: it takes the lock when it moves the balances.
    if (!ahead) lockBooks(conn);
    // The rows this posting replaces are exactly the rows the lock check looks at.
    const SqlPart earlier = documentRows(billNo, tc, vcode, false);
    QList<LedgerEffect> effects;
    if (nested) {
        v = checkLines(lines, readLedgersWithEarlier(conn, table, lines, earlier, effects));
        checkTotals(lines, v);
    } else {
        effects = postingEffects(conn, earlier);
    }
    for (Voucher &l : lines)
        if (blank(l.desc)) l.desc = v.narration;
    if (!ahead) refuseLockedDates(conn, lines, earlier);
    BalanceMoves moves;
    undoEarlier(conn, earlier, effects, moves);
    QList<UpdateCollection> rows;
    for (const Voucher &l : lines)
        if (l.amt != 0) rows << lineRow(conn, table, l, v, fillContra, extraColumns, moves);
    insertRows(QStringLiteral("accounts"), rows, &conn);
    QList<Notice> told;
    if (ahead) {
        ahead->ledgerTable = table;
        ahead->lines = lines;
        for (const BalanceMove &m : moves)
            ahead->moves << HeldPosting::Move{m.acode, m.delta};
    } else {
        told = moveBalances(conn, table, moves);
    }
    tx.commit();
    return told;
}

// The line that names the voucher a refusal or failure stopped.
QString stoppedText(const QString &vcode, int number, const QString &message)
{
    return QStringLiteral("Error in voucher posting ") + vcode + QString::number(number) +
           QStringLiteral("  ") + message +
           QStringLiteral("  postVoucher View Error Log file for more details");
}

} // namespace

namespace {

// A failure of the posting names the voucher `vcode` it stopped.
template <typename Fn> auto namingVoucher(const QString &vcode, Fn &&fn)
{
    try {
        return fn();
    } catch (const Refusal &r) {
        throw Refusal{stoppedText(vcode, ErrVoucher, r.text), MsgIcon::Critical, r.before};
    } catch (const DbError &e) {
        // A lost, full or busy database is told in its own plain words.
        if (e.failure() != DbFailure::Statement) throw;
        // A refused statement stays a database error, with its own number.
        throw DbError(stoppedText(vcode, e.number(), e.message()), e.sql(), e.nativeCode(), e.where());
    } catch (const AppError &e) {
        throw AppError(e.number(), stoppedText(vcode, e.number(), e.message()), e.where());
    }
}

// Moves the held balances, the books' lock taken first: on a server in the one statement with them, since
// the save's last step, where they are moved, is held by every counter in turn. The ledgers moved, by
// upper-cased code.
QSet<QString> moveHeldBalances(Connection &conn, const HeldPosting &held)
{
    QSet<QString> moved;
    QStringList values;
    QVariantList params;
    for (const HeldPosting::Move &m : held.moves) {
        if (std::abs(m.delta) < 0.0005) continue;
        if (!conn.isPostgresDb()) {
            if (adjustLedgerBalance(conn, held.ledgerTable, m.acode, m.delta) != 0)
                moved.insert(upperTrimmed(m.acode));
            continue;
        }
        values << QStringLiteral("(?, CAST(? AS numeric))");
        params << rtrim(m.acode) << m.delta;
    }
    if (!conn.isPostgresDb()) return moved;
    if (values.isEmpty()) {
        lockBooks(conn);
        return moved;
    }
    // The one-row lock's subquery is read before any row of the join is updated. Rounded as
    // adjustLedgerBalance rounds.
    const QString t = checkedTable(held.ledgerTable);
    SqlResult q =
        conn.run(QStringLiteral("UPDATE %1 SET balance = round(COALESCE(%1.balance, 0) + v.d, 3) + 0 "
                                "FROM (SELECT pg_advisory_xact_lock(?, 1)) b(held), (VALUES %2) "
                                "v(code, d) WHERE %1.code = v.code RETURNING %1.code")
                     .arg(t, values.join(QLatin1Char(','))),
                 QVariantList{kBooksLockClass} + params);
    while (q.next())
        moved.insert(upperTrimmed(toText(q.value(0))));
    return moved;
}

} // namespace

QList<Notice> postVoucher(QList<Voucher> &lines, const QStringList &extraColumns, const QString &billNo,
                          const QString &tc, const QString &ledgerTable, Connection *conn)
{
    const QString vcode = lines.isEmpty() ? QString() : lines.last().voucherCode;
    return namingVoucher(vcode, [&] {
        Connection &c = connOrMain(conn);
        return post(c, checkedTable(ledgerTable), lines, extraColumns, billNo, tc, vcode);
    });
}

HeldPosting postVoucherAhead(QList<Voucher> lines, const QString &key, TxCode tc, const QString &ledgerTable,
                             Connection &conn)
{
    if (!conn.inTransaction())
        throw AppError(ErrGeneral,
                       QStringLiteral("A voucher ahead of its number needs an open transaction."));
    HeldPosting held;
    // The code is not drawn yet: a failure names no voucher code.
    const QString code = txCodeText(tc);
    namingVoucher(QString(),
                  [&] { return post(conn, checkedTable(ledgerTable), lines, {}, key, code, key, &held); });
    return held;
}

QList<Notice> settleHeldPosting(const HeldPosting &held, const QString &vcode, Connection &conn)
{
    if (held.ledgerTable.isEmpty()) return {};
    return namingVoucher(vcode, [&] {
        if (ledgerLocksOn() || !conn.isPostgresDb()) {
            lockBooks(conn);
            refuseLockedDates(conn, held.lines, {});
        }
        // A ledger the lines were checked against that is gone since refuses the save, as it would have
        // before the rows were written.
        const QSet<QString> moved = moveHeldBalances(conn, held);
        for (const HeldPosting::Move &m : held.moves)
            if (std::abs(m.delta) >= 0.0005 && !moved.contains(upperTrimmed(m.acode)))
                refuse(QStringLiteral("The ledger code ") + upperTrimmed(m.acode) +
                       QStringLiteral("  does not exist in ledgers"));
        return QList<Notice>();
    });
}

QList<QPair<QString, double>> accountShares(const QList<QPair<QString, double>> &amounts, double total)
{
    QList<QPair<QString, double>> shares;
    for (const auto &[account, amount] : amounts) {
        auto it = std::find_if(shares.begin(), shares.end(), [&account](const auto &s) {
            return s.first.compare(account, Qt::CaseInsensitive) == 0;
        });
        if (it == shares.end())
            shares.append({account, amount});
        else
            it->second += amount;
    }
    if (shares.isEmpty()) return shares;
    double rest = roundTo(total, 2);
    for (qsizetype i = 0; i + 1 < shares.size(); ++i) {
        shares[i].second = roundTo(shares[i].second, 2);
        rest -= shares[i].second;
    }
    shares.last().second = roundTo(rest, 2);
    return shares;
}

NewVoucherCode newOpVoucherCode(Connection *conn)
{
    return newVoucherCode(TxCode::OpeningBalance, QDate(1900, 1, 1), conn, true);
}

} // namespace drav
