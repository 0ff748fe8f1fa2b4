#pragma once

#include "support/DbTest.h"

#include <QDateTime>
#include <QList>
#include <QVariant>
#include <ostream>

// Readable failures of text comparisons.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace drav {
class RegisterTable;
}

namespace drav::test {

// A cell of a register's row with the value and type it must hold (an invalid value for an empty cell).
struct RegisterCellCase {
    int row;
    int column;
    QVariant value;
};
void expectRegisterCells(const RegisterTable &table, const QList<RegisterCellCase> &cases);

// A fresh database with its default data, and helpers to make bills with their item lines.
class RegistersTest : public DbTest {
protected:
    void SetUp() override;
    bool startsUpgraded() const override { return true; }

    struct Bill {
        QString billNo;
        QString tc = QStringLiteral("SA");
        QDateTime date;
        QString billType = QStringLiteral("C"); // "R" credit
        double ramt = 0;
        double gtot = 0;
        double amt = 0;
        double staxamt = 0;
        QString acode = QStringLiteral("CASH");
        QString party{};
        QString patno{};
        QString user = QStringLiteral("CLERK");
        QVariant creditCard = 0;
        QString saleac = QStringLiteral("SALE");
        QString ccode{};
        QString mrdno{};
        QString patType{};
        double partPayment = 0;
        double gross = 0;
        double billDisc = 0;
        QString patientCode{};
    };
    void addBill(const Bill &bill);
    // An item line of the bill: amount, tax %, rate, quantity and discount %.
    void addLine(const QString &billNo, const QString &tc, double amt, double taxp, double rate = 0,
                 double qty = 1, double discp = 0, const QString &icode = QStringLiteral("ITEM"));
    void addLedger(const QString &code, const QString &name);
    void addHead(const QString &billNo, const QString &tc, const QString &hcode, double amount);
    void addRecovery(const QString &acode, const QDateTime &date, const QString &drcr, double amount,
                     const QString &tc = QStringLiteral("MP"));

    static QDateTime march(int day, int hour = 10, int minute = 0, int second = 0)
    {
        return QDateTime(QDate(2019, 3, day), QTime(hour, minute, second));
    }
};

} // namespace drav::test
