#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace drav {

class Connection;

// Every ledger's balances up to the end of a day, summed from the posted lines in one pass. A statement
// drawn from the ones before it (the balance sheet from the profit and loss account from the trading
// account) reads the year's lines once and shares this.
class StatementBalances {
public:
    static StatementBalances read(const QDate &asOn, Connection &c);

    const QDate &asOn() const { return m_asOn; }
    // The debits less the credits of the ledger's lines (a line neither D nor C counts nothing).
    double balance(const QString &acode) const { return m_ledgers.value(key(acode)).balance; }
    // The ledgers' own group's balance: their lines, credits less and every other line added, rounded to
    // the third place as the group balance always was.
    double groupBalance(const QStringList &acodes) const;
    // With the interchange of debtors and creditors: the lines posted under either group, each ledger's
    // balance rounded to the third place; the ledgers on the asked side (debit for "DEBTOR", credit
    // otherwise) in the order of their codes, and their total. Read on first use only: the line's group
    // is not in the index the other sums are read from.
    double debtorsOrCreditors(const QString &kind, QStringList *codes, Connection &c) const;

private:
    struct Ledger {
        double balance = 0;
        double groupSigned = 0;
    };
    struct DebtCred {
        QString acode;
        double balance = 0;
    };
    // Codes compare ignoring case, as the ledger master's codes do.
    static QString key(const QString &acode) { return acode.toUpper(); }

    QDate m_asOn;
    QHash<QString, Ledger> m_ledgers;
    mutable std::optional<QList<DebtCred>> m_debtCred; // in the order of the codes
};

} // namespace drav
