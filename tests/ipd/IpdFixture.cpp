/*
 * Builds the data the indoor-patient bill tests run on, with helpers that save bills and answer
 * the windows they meet. IpdTest fills two databases that must agree: the pharmacy's through
 * conn() and the hospital's through hospExec, with the same consultant and panel codes in both.
 * The expect helpers only queue an answer, so they are called before the action that opens the
 * window. IpdWindowTest adds a main window, created after the data and destroyed before it is torn
 * down.
 */
#include "IpdFixture.h"

#include "UiTest.h"
#include "billing/forms/BatchPicker.h"
#include "billing/forms/IpdBillForm.h"
#include "billing/forms/SaleBillReturnList.h"
#include "billing/savedbills/DocumentOpeners.h"

#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/schema/Schema.h"
#include "core/settings/DefaultData.h"
#include "core/startup/Counters.h"
#include "stock/BatchDetail.h"
#include "stock/BillItems.h"
#include "support/Rows.h"
#include "ui/grid/Grid.h"

#include <QTest>

namespace drav::test {

// The schema is upgraded before the pharmacy's rows are inserted, and the settings are in place
// before stock is bought.
void IpdTest::SetUp()
{
    HospitalTest::SetUp();
    expectQuiet(upgradeSchema(conn()));
    ensureBatchDetailIndex(conn());
    createDefaultCounters(conn());
    app().userName = QStringLiteral("ADMIN");
    app().userLevel = UserLevel::Manager;
    setTun("sylinkzu", "Y");
    setTun("syISIPD", "Y");
    setTun("syiscodefl1", "Batchno");
    conn().execute(QStringLiteral("INSERT INTO igroup (code, name) VALUES ('G1', 'Tablets')"));
    for (const char *code : {"A1", "B2"})
        rows::item(QString::fromLatin1(code))
            .name(QStringLiteral("Item ") + QLatin1String(code))
            .grp("G1")
            .rate(10)
            .set({{"unit", "NOS"}, {"batchopt", "Y"}, {"saleac", "SALES"}, {"balance", 0}})
            .insert(conn());
    // The items start at balance 0, so this leaves 10 of each in batch L1.
    buy(QStringLiteral("P1"), 10);
    for (const char *code : {"PARTY", "SALES", "RO", "FRT"})
        rows::client(QString::fromLatin1(code))
            .name(QStringLiteral("Ledger ") + QLatin1String(code))
            .grp("GEN")
            .set({{"sgrp", "SUB"}, {"balance", 0}})
            .insert(conn());
    // The pharmacy's own masters know the hospital's consultant and panel.
    conn().execute(QStringLiteral("INSERT INTO consmast (code, name) VALUES ('C1', 'Dr Mehta')"));
    conn().execute(
        QStringLiteral("INSERT INTO panel (code, name, discp) VALUES ('PN1', 'City Insurance', 0)"));
    // Clearing first leaves one row of defaults, from which a new credit bill takes its ledger
    // PARTY and sale account SALES.
    conn().execute(QStringLiteral("DELETE FROM dravsetvars"));
    conn().execute(
        QStringLiteral("INSERT INTO dravsetvars (crdac, crdsal, salprled, salprac) VALUES ('PARTY', "
                       "'SALES', 'PARTY', 'SALES')"));
    addRegistration(QStringLiteral("P1"), QStringLiteral("I"), QStringLiteral("N"), {},
                    QStringLiteral("PC1"));
    // Has to follow addRegistration, since it updates the admission row for P1 and would otherwise
    // change nothing.
    hospExec(QStringLiteral("UPDATE bills SET consinch = 'C1', panel = 'PN1' WHERE patno = 'P1'"));
    hospExec(QStringLiteral("INSERT INTO patient (code, name, addr1, addr2) VALUES ('PC1', 'Ravi Kumar', "
                            "'12 Lake Road', 'Pune')"));
    hospExec(QStringLiteral("INSERT INTO consmast (code, name) VALUES ('C1', 'Dr Mehta')"));
    hospExec(QStringLiteral("INSERT INTO panel (code, name) VALUES ('PN1', 'City Insurance')"));
}

// The user level and settings live in the application object, not in the database, so they are
// reset here for the next test.
void IpdTest::TearDown()
{
    app().userLevel = UserLevel::User;
    app().tun.clear();
    HospitalTest::TearDown();
}

// Builds a draft without saving it. With no discount or charge the line amounts add up to the
// items total, net and gross alike: 5 at a rate of 12 gives 60 in each.
SaleBillDraft IpdTest::draft(const QString &billNo, const QList<IpdLine> &lines, IpdKind kind)
{
    SaleBillDraft d;
    d.tc = ipdTxCode(kind);
    d.hospSale = hospitalSaleFrom(ipdHospSale(kind));
    d.typeOfSale = SaleKind::Credit;
    d.payChoice = PayChoice::None;
    d.billNo = billNo;
    d.date = QDateTime(QDate::currentDate(), QTime(10, 30));
    d.partyCode = QStringLiteral("PARTY");
    d.partyName = QStringLiteral("Ledger PARTY");
    d.saleAccount = QStringLiteral("SALES");
    d.patientName = QStringLiteral("Ravi Kumar");
    d.regNo = QStringLiteral("P1");
    double total = 0;
    for (const IpdLine &l : lines) {
        BillItemRow r;
        r.icode = l.icode;
        r.desc = QStringLiteral("Item ") + l.icode;
        r.batchNo = l.batch;
        r.qty = l.qty;
        r.rate = l.rate;
        r.amt = l.qty * l.rate;
        total += r.amt;
        d.lines << r;
    }
    d.itemsTotal = total;
    d.amountAfterDiscount = total;
    d.net = total;
    d.grossTotal = total;
    return d;
}

RefundDraft IpdTest::refundOf(const QString &billNo, const QString &saleBill, const QString &patNo)
{
    RefundDraft r;
    r.kind = RefundKind::Ipd;
    r.credit = true;
    r.billNo = billNo;
    // Later than the 10:30 that draft uses, so a refund made the same day falls after its issue.
    r.date = QDateTime(QDate::currentDate(), QTime(11, 0));
    r.partyCode = QStringLiteral("PARTY");
    r.saleAccount = QStringLiteral("SALES");
    r.regNo = patNo;
    r.againstBills << saleBill;
    // The issue must be saved already. A failed load fails the test but does not stop it, and the
    // draft is still returned.
    const LoadedSaleBill s = loadSaleBillForRefund(saleBill, RefundKind::Ipd, patNo, {}, {});
    EXPECT_TRUE(s.ok) << qPrintable(saleBill);
    r.lines = s.lines;
    return r;
}

bool IpdTest::issueSaved(const QString &billNo, const QList<IpdLine> &lines)
{
    SaleBillDraft issue = draft(billNo, lines);
    // Queued before the save, because the message appears while saveIpdBill runs.
    prompt.expectMessage(QStringLiteral("BILL ADDED WITH TRANSACTION ID "));
    const bool saved =
        runAsking([&](const Answers &a) { return saveIpdBill(issue, IpdKind::Issue, {}, nullptr, a); }).saved;
    EXPECT_TRUE(prompt.allAnswered());
    return saved;
}

// Saves item rows without building a bill header, so tests can count rows in bill from zero. A
// quantity of 10 at rate 5 gives an amount of 50 for each item.
void IpdTest::buy(const QString &billNo, double qty)
{
    QList<BillItemRow> bought;
    for (const char *code : {"A1", "B2"}) {
        BillItemRow r;
        r.billNo = billNo;
        r.tc = QStringLiteral("PU");
        r.icode = QString::fromLatin1(code);
        r.batchNo = QStringLiteral("L1");
        r.stockMark = QStringLiteral("R");
        r.qty = qty;
        r.rate = 5;
        r.amt = qty * r.rate;
        r.mrp = 10;
        r.expiryDate = QDateTime(QDate::currentDate().addYears(1), QTime(0, 0));
        r.date = QDateTime(QDate::currentDate().addDays(-10), QTime(9, 0));
        r.acode = QStringLiteral("SUPP");
        bought << r;
    }
    saveBillItems(bought, true);
}

void IpdTest::expectBatchL1()
{
    prompt.expectModal("frmBATCHWISE", [](QObject *o) {
        auto *picker = qobject_cast<BatchPicker *>(o);
        showActive(picker);
        Grid *own = picker->ownGrid();
        // Row 0 holds the captions. If no row has L1, nothing is picked and the handler returns 0.
        for (int r = 1; r < own->rows(); ++r)
            if (own->textMatrix(r, BatchPicker::OwnBatch) == QLatin1String("L1")) {
                own->setCurrent(r, 0);
                QTest::keyClick(own, Qt::Key_Return);
            }
        return picker->result().has_value() ? 1 : 0;
    });
}

void IpdTest::expectIssuedRowTaken()
{
    prompt.expectModal("frmMedRet", [](QObject *o) {
        auto *list = qobject_cast<IssuedMedicineList *>(o);
        showActive(list);
        QTest::keyClick(list->grid(), Qt::Key_F5);
        return list->result();
    });
}

double IpdTest::number(const QString &sql, const QVariantList &params)
{
    SqlResult q = conn().run(sql, params);
    // -1 means that no row came back; a plain count or sum returns a row even when nothing
    // matches.
    return q.next() ? toNumber(q.value(0)) : -1;
}

// Debits add and credits subtract, so D 20 against C 20 gives 0. A bill without rows in accounts
// gives 0 as well.
double IpdTest::voucherImbalance(const QString &billNo, const QString &tc)
{
    return number(QStringLiteral("select coalesce(sum(case when drcr = 'D' then amt else -amt end), 0) from "
                                 "accounts where billno = ? and tc = ?"),
                  {billNo, tc});
}

void IpdWindowTest::SetUp()
{
    IpdTest::SetUp();
    window = std::make_unique<MainWindow>();
    // Closing the window at the end of a test must not stop on a question.
    window->askOnClose = false;
    installIpdBillForm(*window);
}

void IpdWindowTest::TearDown()
{
    // The opener was installed for this window, so it is cleared before the window is destroyed;
    // the base tear-down comes last.
    installBillFormOpener(kIpdBillForm, {});
    window.reset();
    IpdTest::TearDown();
}

IpdBillForm *IpdWindowTest::open(const char *kind)
{
    openIpdBillForm({}, false, {}, QString::fromLatin1(kind), QStringLiteral("CREDIT"));
    return latestForm();
}

// Takes the last visible form in findChildren order and skips hidden ones, as a closed form may
// still be a child of the window. It gives null when none is shown, which is how open reports a
// refusal.
IpdBillForm *IpdWindowTest::latestForm()
{
    showActive(window.get());
    IpdBillForm *last = nullptr;
    for (IpdBillForm *f : window->findChildren<IpdBillForm *>())
        if (f->isVisible()) last = f;
    return last;
}

} // namespace drav::test
