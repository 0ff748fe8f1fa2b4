/*
 * Turns a print request into a plan and carries it out, the layout letter from the settings
 * deciding between a text bill and a page bill. Planning only reads settings and fills in the job;
 * dispatching then calls the text printer or the installed page opener. The opener must be set
 * before a page bill can open, and installBillPrinting ties the whole path to the program's bill
 * printer.
 */
#include "reports/bills/BillPrintDispatch.h"

#include "core/numbering/TxCode.h"
#include "core/settings/AccountSettings.h"
#include "core/settings/SaleSettings.h"
#include "core/settings/SettingsStore.h"
#include "core/wiring/Doors.h"

namespace drav {

namespace {

// Kept inside a function so that it exists at first use, even when that comes from another static
// initializer.
PageBillOpener &pageOpener()
{
    static PageBillOpener opener;
    return opener;
}

} // namespace

void setPageBillOpener(PageBillOpener opener)
{
    pageOpener() = std::move(opener);
}

// The constant exists for its initializer, which declares the door at program start. The lambda
// looks at the opener when it is called, so an opener installed later is still seen.
[[maybe_unused]] const bool kPageBillOpenerDoor =
    declareDoor("PageBillOpener", [] { return bool(pageOpener()); });

QString billLayoutLetter(const QString &tc)
{
    const QString t = tc.trimmed().toUpper();
    QString letter;
    if (isTxCode(t, {TxCode::Sale, TxCode::SaleReturn, TxCode::SaleRefund}))
        letter = saleBillFormat();
    else if (isTxCode(t, {TxCode::Purchase, TxCode::PurchaseReturn}))
        letter = purchaseBillFormat();
    else
        letter = QStringLiteral("D");
    // Spaces are removed anywhere in the setting, so " s" gives "S". A blank setting gives an
    // empty letter, which planBillPrint turns into no print.
    return letter.remove(QLatin1Char(' ')).toUpper();
}

BillPrintPlan planBillPrint(const BillPrintRequest &request)
{
    BillPrintPlan plan;
    plan.letter = billLayoutLetter(request.tc);
    plan.preview = request.preview;
    plan.job.billNo = request.billNo;
    plan.job.tc = request.tc;
    plan.job.billFormat = request.pageSetting;
    plan.job.toScreen = request.preview;
    const QString &l = plan.letter;
    if (l == QLatin1String("S")) {
        plan.kind = BillPrintKind::TextS;
    } else if (l == QLatin1String("C")) {
        plan.kind = BillPrintKind::TextC;
    } else if (l == QLatin1String("M")) {
        // "M" is the S layout sent to the screen even when no preview was asked for; the request's
        // saveAndPrint decides whether it prints at the end.
        plan.kind = BillPrintKind::TextS;
        plan.job.toScreen = true;
        plan.job.printAtEnd = request.saveAndPrint;
    } else if (l == QLatin1String("D")) {
        plan.kind = BillPrintKind::TextD;
        plan.job.useFormat01 = true;
    } else if (l == QLatin1String("A")) {
        plan.kind = BillPrintKind::PageA5;
    } else if (l == QLatin1String("W")) {
        plan.kind = BillPrintKind::PageFull;
    }
    return plan;
}

LayoutPrint dispatchBillPrint(const BillPrintRequest &request, const Answers &answers)
{
    const BillPrintPlan plan = planBillPrint(request);
    switch (plan.kind) {
    case BillPrintKind::None:
        return {};
    case BillPrintKind::TextS:
        return printTextBill(TextBillLayout::S, plan.job, answers);
    case BillPrintKind::TextC:
        return printTextBill(TextBillLayout::C, plan.job, answers);
    case BillPrintKind::TextD:
        return printTextBill(TextBillLayout::D, plan.job, answers);
    case BillPrintKind::PageA5:
    case BillPrintKind::PageFull:
        // Without an installed opener the request ends quietly. Either way an empty LayoutPrint is
        // returned, as the opener's work yields no questions.
        if (pageOpener())
            pageOpener()(request.billNo, request.tc, request.preview, plan.kind == BillPrintKind::PageA5);
        return {};
    }
    return {};
}

void installBillPrinting(const LayoutPrintRunner &run)
{
    // The runner is copied because the printer outlives this call. The request is held by
    // reference, so run must finish with the inner function before it returns.
    setBillPrinter([run](const BillPrintRequest &request) {
        run([&request](const Answers &answers) { return dispatchBillPrint(request, answers); });
    });
}

} // namespace drav
