#pragma once

#include "RegistersFixture.h"

#include <QDate>
#include <QVariant>

namespace drav::test {

// The registers' database with masters and item lines that carry their dates, parties, batches and marks.
class TxRegsTest : public RegistersTest {
protected:
    void SetUp() override;

    struct Line {
        QString billNo;
        QString tc = QStringLiteral("SA");
        QDateTime date;
        QString icode;
        double qty = 1;
        double amt = 0;
        double rate = 0;
        QString acode{};
        QString batch{};
        QVariant active{};
        QVariant expiry{};
        double qty2 = 0;
        int sno = 1;
        double taxableAmt = 0;
        double taxAmt = 0;
        double taxRate = 0;
    };
    void addItemLine(const Line &line);
    // Sales on 1 and 2 March 2019 (one at 23:59:30), a return and a purchase numbered like the first sale,
    // an item without its master, marked and unmarked rows; items A and B in groups G1 and G2, parties P1
    // and P2.
    void addSalesFixture();
    void addItem(const QString &code, const QString &name, const QString &group, double prate,
                 const QString &generic = {}, const QVariant &h1 = {});
    void addGroup(const QString &code, const QString &name);
    void addGeneric(const QString &code, const QString &name, const QVariant &h1 = {});
    // Makes every insert into the table fail inside the database.
    void refuseInsertsInto(const QString &table);
};

} // namespace drav::test
