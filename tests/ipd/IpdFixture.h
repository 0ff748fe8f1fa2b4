#pragma once

#include "HospitalFixture.h"
#include "billing/ipd/IpdBill.h"
#include "billing/refunds/RefundEngine.h"
#include "shell/forms/MainWindow.h"

#include <QVariantMap>
#include <memory>

namespace drav {
class IpdBillForm;
} // namespace drav

namespace drav::test {

// One line of a test issue: item, batch, quantity, rate (amount = quantity x rate).
struct IpdLine {
    QString icode;
    QString batch = QStringLiteral("L1");
    double qty = 1;
    double rate = 10;
};

// The pharmacy's schema with its counters, two items (A1, B2) bought into batch L1 (10 each), the ledgers a
// bill posts to (PARTY, SALES, RO, FRT), linked with the hospital product, whose admission P1 (patient
// PC1 "Ravi Kumar", consultant C1, panel PN1) is open.
class IpdTest : public HospitalTest {
protected:
    void SetUp() override;
    bool startsUpgraded() const override { return true; }
    void TearDown() override;

    // A new issue or return of admission P1 on PARTY to SALES with these lines and no heads.
    SaleBillDraft draft(const QString &billNo, const QList<IpdLine> &lines, IpdKind kind = IpdKind::Issue);
    // Saves an issue of the lines to patient P1 as the form saves it, its posting into Zu told; true when
    // saved.
    bool issueSaved(const QString &billNo, const QList<IpdLine> &lines);
    double number(const QString &sql, const QVariantList &params = {});
    // A purchase of both items into batch L1, `qty` of each, bought before today.
    void buy(const QString &billNo, double qty);
    // The batch picker that opens next takes batch L1.
    void expectBatchL1();
    // The list of issued medicines that opens next on a code typed and entered in an item cell: it opens on
    // that code's row marked, and F5 takes it.
    void expectIssuedRowTaken();
    // A new refund of an admitted patient on credit against one saved issue, its lines as the issue's load
    // gives them (their Qty Retd still to be typed).
    RefundDraft refundOf(const QString &billNo, const QString &saleBill, const QString &patNo);
    // Debits less credits of the bill's voucher.
    double voucherImbalance(const QString &billNo, const QString &tc);
};

// The same with a main window, in which the indoor-patient forms open as the program opens them.
class IpdWindowTest : public IpdTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // A new issue ("S") or return ("R") form on credit; null when the pharmacy refused it.
    IpdBillForm *open(const char *kind);
    // The shown form opened last, its window active.
    IpdBillForm *latestForm();

    std::unique_ptr<MainWindow> window;
};

} // namespace drav::test
