// The settings an indoor patient's issue, return or refund is saved by, changed on another PC after this one
// logged on: the save goes by what the other PC set, not by what this PC read at its log-on.
#include "IpdFixture.h"
#include "UiTest.h"

#include "billing/forms/BatchPicker.h"
#include "billing/forms/IpdBillForm.h"
#include "billing/grid/BatchPick.h"
#include "billing/refunds/RefundEngine.h"
#include "core/AppState.h"
#include "core/db/Connection.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TunRegistration.h"
#include "core/settings/TypedSettings.h"
#include "support/Rows.h"
#include "ui/grid/Grid.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

using namespace drav;
using namespace drav::test;

namespace {

// What a save did: refused by the return's limit, or where it went in the hospital's database.
QString wentTo(bool saved, const QString &crNo, const QString &trid, const Outcome &told)
{
    if (!saved) {
        QStringList texts;
        for (const Notice &n : told.notices)
            texts << n.text;
        const QString all = texts.join(QLatin1Char('|'));
        return all.contains(QLatin1String("Available Qty")) ? QStringLiteral("refused")
                                                            : QStringLiteral("not saved: ") + all;
    }
    if (!crNo.trimmed().isEmpty()) return QStringLiteral("credit note");
    return trid.trimmed().isEmpty() ? QStringLiteral("kept out") : QStringLiteral("hospital bill");
}

class IpdSettingsAtSave : public IpdTest {
protected:
    void SetUp() override
    {
        IpdTest::SetUp();
        // The shop's settings as the program keeps them: registered in systun, the link's written by the
        // settings writer, and read at the log-on.
        expectQuiet(registerSettings(&conn()));
        expectQuiet(loadTunVars(&conn()));
        saveTunEdits(shop);
        rows::client("CASH").name("Cash").grp("GEN").sgrp("SUB").balance(0).insert(conn());
        rows::client("DISCode").name("Discount").grp("GEN").sgrp("SUB").balance(0).insert(conn());
        buy(QStringLiteral("P2"), 90);
    }

    // The shop's own values, which each case starts from.
    const QList<TunEdit> shop{{QStringLiteral("sylinkzu"), QStringLiteral("Y")},
                              {QStringLiteral("syISIPD"), QStringLiteral("Y")},
                              {QStringLiteral("syiscodefl1"), QStringLiteral("Batchno")},
                              {QStringLiteral("syzucrdtent"), QStringLiteral("Y")},
                              {QStringLiteral("syzucashent"), QStringLiteral("Y")},
                              {QStringLiteral("syngtvbill"), QStringLiteral("N")},
                              {QStringLiteral("sysrDRAVcr"), QStringLiteral("N")},
                              {QStringLiteral("sysrDRAVdpt"), QStringLiteral("PHARM")},
                              {QStringLiteral("sysronsamed"), QStringLiteral("Y")}};

    // An admission of its own, so that each case stands apart.
    QString admit(int n)
    {
        const QString patNo = QStringLiteral("P%1").arg(n + 1);
        const QString pcode = QStringLiteral("PC-") + patNo;
        addRegistration(patNo, QStringLiteral("I"), QStringLiteral("N"), {}, pcode);
        hospExec(QStringLiteral("INSERT INTO patient (code, name) VALUES (?, ?)"),
                 {pcode, QStringLiteral("Patient ") + patNo});
        return patNo;
    }

    SaleBillDraft billOf(const QString &billNo, const QString &patNo, double qty, IpdKind kind, PayChoice pay)
    {
        SaleBillDraft d = draft(billNo, {{QStringLiteral("A1"), QStringLiteral("L1"), qty, 10}}, kind);
        d.regNo = patNo;
        d.hospPatientCode = QStringLiteral("PC-") + patNo;
        d.payChoice = pay;
        return d;
    }

    // Saves the bill as the form's save does; what it tells is left unshown.
    BillSaveResult save(SaleBillDraft &d, IpdKind kind) { return saveIpdBill(d, kind, {}); }

    QString issue(const QString &billNo, const QString &patNo, PayChoice pay)
    {
        SaleBillDraft d = billOf(billNo, patNo, 1, IpdKind::Issue, pay);
        const BillSaveResult r = save(d, IpdKind::Issue);
        return wentTo(r.saved, r.hospitalCrNo, r.hospitalTrid, r.outcome);
    }

    QString giveBack(const QString &billNo, const QString &patNo, double qty)
    {
        SaleBillDraft d = billOf(billNo, patNo, qty, IpdKind::Return, PayChoice::None);
        const BillSaveResult r = save(d, IpdKind::Return);
        return wentTo(r.saved, r.hospitalCrNo, r.hospitalTrid, r.outcome);
    }

    // The checks of OK on a return of that much, as the form runs them before the save.
    QString returnChecked(const QString &billNo, const QString &patNo, double qty)
    {
        SaleBillDraft d = billOf(billNo, patNo, qty, IpdKind::Return, PayChoice::None);
        const TableLines grid({"icode", "codefld1", "qty"}, {{"A1", "L1", QString::number(qty)}});
        IpdCheckContext context;
        context.kind = IpdKind::Return;
        context.sale.admittedPatients = true;
        const FinalCheckResult r = finalCheckIpdBill(d, context, grid, conn());
        return r.passed ? QStringLiteral("passed") : wentTo(false, {}, {}, r.outcome);
    }

    QString refund(const QString &billNo, const QString &saleBill, const QString &patNo)
    {
        RefundDraft r = refundOf(billNo, saleBill, patNo);
        for (RefundLine &l : r.lines)
            l.qty = 1;
        const RefundSaveResult res = saveRefund(r);
        return wentTo(res.saved, res.hospCrNo, res.hospTrid, res.outcome);
    }
};

} // namespace

TEST_P(IpdSettingsAtSave, AnotherPcsSettingDecidesTheSave)
{
    // What each case saves (after an issue of 1 of A1 to its patient where it gives back), and what it did.
    enum Save { CreditIssue, CashIssue, ReturnOfOne, ReturnOfTwo, ReturnOfTwoAtOk, Refund };
    struct Case {
        const char *code;
        const char *logOn;
        const char *otherPc;
        Save save;
        const char *went;
    };
    const QList<Case> cases{
        {"syzucrdtent", "N", "Y", CreditIssue, "hospital bill"},
        {"syzucrdtent", "Y", "N", CreditIssue, "kept out"},
        {"syzucashent", "N", "Y", CashIssue, "hospital bill"},
        {"syzucashent", "Y", "N", CashIssue, "kept out"},
        {"syngtvbill", "N", "Y", ReturnOfOne, "hospital bill"},
        {"syngtvbill", "Y", "N", ReturnOfOne, "kept out"},
        {"sysrDRAVcr", "N", "Y", ReturnOfOne, "credit note"},
        {"sysrDRAVcr", "Y", "N", ReturnOfOne, "kept out"},
        {"sysrDRAVcr", "N", "Y", Refund, "credit note"},
        {"sysrDRAVcr", "Y", "N", Refund, "kept out"},
        {"syngtvbill", "N", "Y", Refund, "hospital bill"},
        {"syngtvbill", "Y", "N", Refund, "kept out"},
        // Only what was issued comes back while the rule holds; more when the other PC lifted it.
        {"sysronsamed", "N", "Y", ReturnOfTwo, "refused"},
        {"sysronsamed", "Y", "N", ReturnOfTwo, "kept out"},
        {"sysronsamed", "N", "Y", ReturnOfTwoAtOk, "refused"},
        {"sysronsamed", "Y", "N", ReturnOfTwoAtOk, "passed"},
    };
    const std::unique_ptr<Connection> otherPc = openSecond();
    int n = 0;
    for (const Case &c : cases) {
        ++n;
        const QString code = QString::fromLatin1(c.code);
        SCOPED_TRACE((code + QLatin1Char(' ') + QLatin1String(c.logOn) + QStringLiteral(" -> ") +
                      QLatin1String(c.otherPc) + QStringLiteral(" case ") + QString::number(n))
                         .toStdString());
        const QString patNo = admit(n);
        const QString issued = QStringLiteral("S%1").arg(n);
        if (c.save != CreditIssue && c.save != CashIssue) {
            ASSERT_EQ(issue(issued, patNo, PayChoice::None), QStringLiteral("hospital bill"));
        }
        // This PC logs on with one value; the other PC then sets another through its settings screen.
        saveTunEdits({{code, QString::fromLatin1(c.logOn)}});
        expectQuiet(loadTunVars(&conn()));
        saveTunEdits({{code, QString::fromLatin1(c.otherPc)}}, otherPc.get());
        ASSERT_EQ(settingText(code), QString::fromLatin1(c.logOn)) << "this PC's copy is the log-on's";
        const QString back = QStringLiteral("R%1").arg(n);
        QString went;
        switch (c.save) {
        case CreditIssue:
            went = issue(issued, patNo, PayChoice::Credit);
            break;
        case CashIssue:
            went = issue(issued, patNo, PayChoice::Cash);
            break;
        case ReturnOfOne:
            went = giveBack(back, patNo, 1);
            break;
        case ReturnOfTwo:
            went = giveBack(back, patNo, 2);
            break;
        case ReturnOfTwoAtOk:
            went = returnChecked(back, patNo, 2);
            break;
        case Refund:
            went = refund(back, issued, patNo);
            break;
        }
        EXPECT_EQ(went.toStdString(), c.went);
        // Back to the shop's own values for the next case.
        saveTunEdits(shop);
    }
}

DRAV_DB_TEST_KINDS(IpdSettingsAtSave);

namespace {

class IpdSaveThroughForm : public IpdWindowTest {
protected:
    void SetUp() override
    {
        IpdWindowTest::SetUp();
        installBatchPicker();
    }
    void TearDown() override
    {
        setBatchPickDoor({});
        IpdWindowTest::TearDown();
    }
    // One line of A1 from batch L1 typed into the item cell the keyboard stands on.
    void keyA1(IpdBillForm *form)
    {
        ASSERT_EQ(QApplication::focusWidget(), form->grid());
        expectBatchL1();
        typeKeys(form->grid(), QStringLiteral("a"));
        typeKeys(nullptr, QStringLiteral("1\r"));
        showActive(window.get());
        ASSERT_TRUE(prompt.allAnswered());
        typeKeys(form->grid(), QStringLiteral("1"));
        typeKeys(nullptr, QStringLiteral("\r"));
    }
};

} // namespace

// An issue goes by one reading of the shop's settings from OK to the commit: a setting another PC changes
// after the checks read it (here while the repeated item's question waits) is not seen by the save's
// transaction. Whether sales tax is in use decides the bill's tax head, both ways round.
TEST_P(IpdSaveThroughForm, TheSaveGoesByTheSettingsTheChecksRead)
{
    const std::unique_ptr<Connection> otherPc = openSecond();
    for (const bool taxAtOk : {false, true}) {
        SCOPED_TRACE(taxAtOk ? "sales tax in use at OK" : "no sales tax at OK");
        setSettingValue(QStringLiteral("syipstaxreq"), taxAtOk ? QStringLiteral("Y") : QStringLiteral("N"),
                        otherPc.get());
        // The next issue's window opens on its own after a save.
        IpdBillForm *form = taxAtOk ? latestForm() : open("S");
        ASSERT_NE(form, nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        settle();
        ASSERT_TRUE(form->isEntryMode());
        const QString billNo = form->billNoBox()->text();
        ASSERT_EQ(QApplication::focusWidget(), form->regNoBox());
        typeKeys(nullptr, QStringLiteral("P1\r"));
        form->grid()->setCurrent(1, 0);
        form->grid()->setFocus();
        keyA1(form);
        ASSERT_EQ(QApplication::focusWidget(), form->addLineButton());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settle();
        keyA1(form);
        prompt.expectMessage("is repeated in the Bill", Answer::Yes, [&] {
            setSettingValue(QStringLiteral("syipstaxreq"),
                            taxAtOk ? QStringLiteral("N") : QStringLiteral("Y"), otherPc.get());
        });
        prompt.expectMessage(QStringLiteral("BILL ADDED WITH TRANSACTION ID "));
        form->okButton()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settle();
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(
            number(QStringLiteral("select count(*) from bill where billno = ? and tc = 'SA'"), {billNo}), 1);
        EXPECT_EQ(number(QStringLiteral("select count(*) from billhd where billno = ? and hcode = 'STAX'"),
                         {billNo}),
                  taxAtOk ? 1 : 0);
    }
}

DRAV_DB_TEST_KINDS(IpdSaveThroughForm);
