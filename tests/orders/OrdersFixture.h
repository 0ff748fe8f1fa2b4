/*
 * Gives the order tests a common start and short ways to build and save orders. SetUp fills the
 * counters, vendors V1 and V2 and items A1 to E1; a test then joins line and order into a purchase
 * order and stores it with saveNew, which returns the number given to it. The base SetUp must run
 * first, since the rows go in through conn().
 */
#pragma once

#include "core/AppState.h"
#include "core/startup/Counters.h"
#include "core_startup/StartupFixture.h"
#include "purchase/orders/PurchaseOrder.h"
#include "support/Rows.h"

// A prepared database with the document counters, a manager logged in, a vendor and a few items.
class OrdersTest : public StartupTest {
protected:
    void SetUp() override
    {
        StartupTest::SetUp();
        drav::createDefaultCounters(conn());
        drav::app().userName = QStringLiteral("MANAGER");
        drav::app().userLevel = drav::UserLevel::Manager;
        addVendor(QStringLiteral("V1"), QStringLiteral("First Vendor"));
        addVendor(QStringLiteral("V2"), QStringLiteral("Second Vendor"));
        for (const char *code : {"A1", "B1", "C1", "D1", "E1"})
            drav::test::rows::item(QString::fromLatin1(code))
                .name(QStringLiteral("Item ") + QString::fromLatin1(code))
                .rate(0)
                .prate(0)
                .insert(conn());
    }
    void TearDown() override
    {
        // app() is shared by the whole process, so the manager level is taken back before the next
        // test.
        drav::app().userLevel = drav::UserLevel::User;
        StartupTest::TearDown();
    }
    void addVendor(const QString &code, const QString &name)
    {
        drav::test::rows::client(code).name(name).insert(conn());
    }
    static drav::PurchaseOrderLine line(const char *icode, double qty, double rate)
    {
        return {.icode = QString::fromLatin1(icode),
                .descr = QStringLiteral("desc ") + QString::fromLatin1(icode),
                .qty = qty,
                .rate = rate,
                .amt = qty * rate};
    }
    // Totals come from the lines: 3 at 2.5 gives amt 7.5, and ramt the same, so a test with tax
    // must set ramt itself.
    static drav::PurchaseOrder order(const QString &vendor, QList<drav::PurchaseOrderLine> lines)
    {
        drav::PurchaseOrder o;
        o.acode = vendor;
        o.name = vendor + QStringLiteral(" name");
        o.odate = QDate(2026, 4, 1);
        o.lines = std::move(lines);
        for (const auto &l : o.lines)
            o.amt += l.amt;
        o.ramt = o.amt;
        return o;
    }
    QString saveNew(const drav::PurchaseOrder &o)
    {
        const drav::OrderSaveOutcome out = drav::savePurchaseOrder(o, true, &conn());
        // A refused save fails the test but does not stop it; billno is returned either way.
        EXPECT_TRUE(out.saved) << out.refusal.toStdString();
        return out.billno;
    }
    QString counterValue()
    {
        auto q = conn().run(QStringLiteral("SELECT cvalue FROM ccounter WHERE code = 'PRO'"));
        return q.next() ? q.value(0).toString().trimmed() : QString();
    }
};
