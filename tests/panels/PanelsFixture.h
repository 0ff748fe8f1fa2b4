/*
 * Declares the fixture shared by the panel tests and teaches GoogleTest to print a QString as
 * readable text in failure messages.
 */
#pragma once

#include "support/DbTest.h"

#include <QDateTime>
#include <ostream>

// GoogleTest finds this through the argument's namespace. QString is a global type, so the
// function must stay outside drav::test, and it is inline because several sources include this
// header.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace drav::test {

// A fresh database with its default data and a manager logged in; helpers for items, panels and bills.
class PanelsTest : public DbTest {
protected:
    void SetUp() override;
    bool startsUpgraded() const override { return true; }

    void addItem(const QString &code, const QString &name, const QString &group, double rate);
    void addPanel(const QString &code, const QString &name);
    void addPanelRate(const QString &panel, const QString &icode, double rate);
    double storedRate(const QString &panel, const QString &icode);
    double count(const QString &table);
    // The amounts are independent and nothing is worked out from the lines, so a test must keep
    // them consistent itself. The panel register shows ramt as its net amount.
    void addBill(const QString &billNo, const QString &tc, const QDateTime &date, const QString &panel,
                 const QString &patNo, const QString &party, double gtot, double amt, double ramt,
                 double staxamt = 0);
    // taxp is a percentage: an amt of 100 with taxp 5 is reported as a tax of 5.00.
    void addLine(const QString &billNo, const QString &tc, const QDateTime &date, const QString &icode,
                 double qty, double rate, double amt, double taxp = 0);
};

} // namespace drav::test
