#pragma once

#include "support/DbTest.h"

#include <QDateTime>

namespace drav::test {

// A database with items in two groups, one without a group, salts and companies, and helpers to write
// item rows straight into billtr (the reports read nothing else).
class StockReportTest : public DbTest {
protected:
    void SetUp() override;
    bool startsUpgraded() const override { return true; }

    struct Row {
        QString billNo;
        QString tc;
        QString icode;
        QString ri;
        double qty = 0;
        double amt = 0;
        QDateTime date = at(10, 10, 0);
        QString cancel = {};
        QString batch = {};
        double qty2 = 0;
        double qty3 = 0;
        double rate = 0; // 0: amt / qty
        int sno = 0;     // the line's place in its bill; 0: none written
    };
    void addRow(const Row &r);
    void addItem(const QString &code, const QString &name, const QString &grp, double prate, double rate,
                 double orate, const QVariant &reorder = {}, const QString &salt = {},
                 const QString &company = {});
    static QDateTime at(int day, int h, int m, int s = 0)
    {
        return QDateTime(QDate(2024, 4, day), QTime(h, m, s));
    }
    static QDate day(int d) { return QDate(2024, 4, d); }
    // The fixture's day as a clerk types it into a date box.
    static QString typedDay(int d) { return day(d).toString(QStringLiteral("dd/MM/yyyy")); }
};

} // namespace drav::test
