#pragma once

#include "admin/yearend/TableCopy.h"
#include "core/Outcome.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace drav {

class Connection;

// Starts a new financial year in a fresh database: the masters, settings and layouts go over whole, the
// bills, item rows, bill heads and voucher lines dated after the closing day go over, and the stock of every
// item and batch and the balance of every ledger as of the end of that day become the new database's
// opening stock ("CO" rows, each keeping its batch's rate, bill and day and worth what its stock was worth
// under Last Purchase) and opening balances (posted as "OP" vouchers). The current database is only read.
class YearClosing {
public:
    YearClosing(Connection &current, Connection &next);

    // The tables a closing carries, in the order it copies them.
    static const QStringList &closingTables();

    // Refuses (AppError with the message to show) a new database whose bills, item rows, bill heads or
    // voucher lines hold any row; nothing is deleted then.
    void checkFresh();

    // The whole closing in one transaction on the new database, made ready first as every road that fills a
    // database makes it (prepareTargetDatabase, refused in words before anything is written): the ledger
    // codes checked first, the new database emptied, its tables made to hold every column, the rows copied,
    // then the opening stock and the opening balances. The current database is read at one moment: its
    // reads run in one transaction holding the shop-wide stock lock and the books' lock (on SQLite the write
    // lock), so no other PC's save lands in it between them; those saves wait until the closing ends (on
    // SQLite as long as a save waits for the write lock, then it is refused busy). Done with what the
    // opening vouchers' posting tells; refused with its messages when they are refused, or throws AppError
    // on any other refusal or failure, and the new database stays as it was then.
    Outcome run(const QDate &closingDate);

    // The opening stock alone (the new database made ready first, as run() makes it), in one transaction,
    // the current database read under the same locks as run()'s; refused when the new database already
    // holds opening stock. Returns the rows written.
    int carryStock(const QDate &closingDate);
    // The opening balances alone (the new database made ready first), in one transaction: every ledger code
    // checked against the new database before any write. Gives the ledgers set, and the outcome as run()
    // does.
    struct CarriedLedgers {
        int ledgers = 0;
        Outcome outcome;
    };
    CarriedLedgers carryLedgers(const QDate &closingDate);

    const QString &log() const { return m_copy.log(); }
    // Told the progress text every 20 rows.
    void setProgress(std::function<void(const QString &)> progress);
    // Runs after each read of the current database in run(), told what was read ("LEDGERS", each table's
    // name, "STOCK"), with the reads' locks held: where a test lets another PC try to save meanwhile.
    void setBetweenReads(std::function<void(const QString &)> hook) { m_betweenReads = std::move(hook); }

    // Each ledger's balance at the end of the closing day from the year's voucher lines, as the closing
    // carries it.
    struct LedgerBalance {
        QString code;
        double balance = 0;
    };
    static QList<LedgerBalance> ledgerBalances(Connection &current, const QDate &closingDate);

    // The closing's writers, inside the caller's transaction on the new database with the current database
    // held as run() holds it; carrying the openings again after the closing runs them too.
    // Refuses (AppError) a balance whose ledger code is blank or not a ledger of `ledgers`.
    void checkLedgerCodes(const QList<LedgerBalance> &balances, Connection &ledgers);
    // Writes the opening stock ("CO" rows) of the stock at the end of the day, then makes every kept figure
    // again from the rows once. Returns the rows written.
    int writeStock(const QDate &closingDate);
    // Sets each ledger's opening balance and posts the "OP" vouchers of every ledger's opening anew.
    Outcome writeLedgers(const QList<LedgerBalance> &balances);

private:
    void prepareTables(const QStringList &tables);
    void say(const QString &text) const;
    void betweenReads(const QString &read) const;

    Connection &m_current;
    Connection &m_next;
    TableCopy m_copy;
    std::function<void(const QString &)> m_progress;
    std::function<void(const QString &)> m_betweenReads;
};

// The message of a table that the new database holds in another shape than the program's.
QString structureMessage(const QString &table);

} // namespace drav
