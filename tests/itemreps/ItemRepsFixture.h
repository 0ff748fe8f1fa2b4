#pragma once

#include "reports/engine/ReportRequest.h"
#include "support/DbTest.h"

#include <QDateTime>
#include <QVariant>

namespace drav::test {

// A database with two item groups, suppliers and helpers that write bills and item rows straight into bill
// and billtr (the reports read nothing else).
class ItemRepsTest : public DbTest {
protected:
    void SetUp() override;
    bool startsUpgraded() const override { return true; }

    struct Line {
        QString billNo;
        QString tc;
        QString icode;
        QString ri;
        double qty = 0;
        double amt = 0;
        QDateTime date = at(10, 10, 0);
        QString batch = {};
        QString acode = {};
        QVariant expiry = {};
        double mrp = 0;
        QString cancel = {};
        double rate = 0; // 0: amt / qty
        double taxp = 0;
        double amtAfterTax = 0;
        int sno = 1;
    };
    void addLine(const Line &l);
    struct Bill {
        QString billNo;
        QString tc;
        QString party;
        QDateTime date = at(10, 10, 0);
        double ramt = 0;
        QString patno = {};
        QString acode = {};
        QString ccode = {};
        QString mrdno = {};
        QString patientCode = {};
        QString pbillno = {};
    };
    void addBill(const Bill &b);
    void addItem(const QString &code, const QString &name, const QString &grp, double prate, double rate);
    void addClient(const QString &code, const QString &name, const QString &grp = QStringLiteral("CREDITOR"),
                   const QString &p1 = {}, const QString &p2 = {}, const QString &p3 = {});
    // The report as the text output and the HTML export write it.
    static QString renderText(ReportRequest &request);
    static QString renderHtml(ReportRequest &request);
    static QDateTime at(int day, int h, int m, int s = 0)
    {
        return QDateTime(QDate(2024, 4, day), QTime(h, m, s));
    }
    static QDate day(int d) { return QDate(2024, 4, d); }
};

} // namespace drav::test
