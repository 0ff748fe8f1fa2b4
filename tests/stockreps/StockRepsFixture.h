#pragma once

#include "StockReportFixture.h"

namespace drav::test {

// Item rows with the account, narration and the marks the ledgers read, and bills with a party's number.
class StockRepsTest : public StockReportTest {
protected:
    struct Line {
        QString billNo;
        QString tc;
        QString icode;
        QString ri;
        double qty = 0;
        QDateTime date = at(10, 10, 0);
        QString acode = QStringLiteral("SUPP");
        QString cancel = {};
        bool outOfStockHand = false;
        QString batch = {};
        double rate = 1;
        double qty2 = 0;
        QString narr = {};
    };
    void addLine(const Line &l);
    void addBill(const QString &billNo, const QString &tc, const QString &pbillno, const QString &party);
    void addTc(const QString &code, const QString &name, double pos);
};

} // namespace drav::test
