/*
 * Lays out a saved bill as text lines and delivers them to the report window, the raw printer or
 * the text printer. printTextBill drives this: it renders first, and what it does next depends on
 * the stop the renderer reports, so lines are handed on only when there is none. The other stops
 * become a refusal or a question. No state is kept between calls, so when the form comes back with
 * an answer the bill is read and rendered again.
 */
#include "reports/bills/TextBillLayouts.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/Recordset.h"
#include "core/format/AmountWords.h"
#include "core/format/NumberFormat.h"
#include "core/format/TextProcs.h"
#include "core/numbering/TxCode.h"
#include "core/rights/Rights.h"
#include "core/settings/CommonSettings.h"
#include "core/settings/SaleSettings.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "reports/bills/TextBillParts.h"
#include "reports/ledger/LedgerBillDetails.h"
#include "reports/printing/PageModel.h"
#include "reports/printing/PrinterService.h"
#include "reports/printing/TextLinePrinter.h"

#include <cmath>

namespace drav {

using namespace billtext;

// Layout D compares the code as passed, while S and C trim and upper-case it first. A code that no
// branch knows gives an empty result in D, but falls back to billFormat in S and C.
QString textLayoutCode(TextBillLayout layout, const QString &tc, const QString &billFormat, bool useFormat01)
{
    if (layout == TextBillLayout::D) {
        if (txCodeOf(tc) == TxCode::ChallanSale) return QStringLiteral("CH");
        if (isTxCode(tc, {TxCode::Purchase, TxCode::PurchaseOrder, TxCode::SaleOrder, TxCode::SaleReturn,
                          TxCode::PurchaseReturn}))
            return tc;
        if (txCodeOf(tc) == TxCode::Sale) return useFormat01 ? QStringLiteral("01") : QStringLiteral("02");
        return {};
    }
    const QString t = tc.trimmed().toUpper();
    if (txCodeOf(t) == TxCode::Sale) return QStringLiteral("01");
    if (txCodeOf(t) == TxCode::SaleReturn) return QStringLiteral("02");
    if (txCodeOf(t) == TxCode::SaleRefund) return QStringLiteral("SF");
    if (txCodeOf(t) == TxCode::Purchase) return QStringLiteral("PU");
    return billFormat;
}

TextBillResult renderTextBill(TextBillLayout layout, const TextBillJob &job, Connection *conn)
{
    Connection &c = connOrMain(conn);
    switch (layout) {
    case TextBillLayout::S:
        return billtext::renderS(c, job);
    case TextBillLayout::C:
        return renderC(c, job);
    case TextBillLayout::D:
        return renderD(c, job);
    }
    return {};
}

// Managers pass on their level alone. For everyone else the menu item's right decides.
bool billSetupAllowed(Connection *conn)
{
    if (isManager(app().userLevel)) return true;
    return mayUseMenuItem(connOrMain(conn), app().userName, app().userLevel,
                          QStringLiteral("mnudosbillestup"));
}

// printAtEnd counts only together with toScreen; with toScreen false the lines go to the text
// printer whatever printAtEnd says.
Outcome deliverTextBill(const RenderedBill &bill, const TextBillJob &job)
{
    if (job.toScreen && job.printAtEnd) {
        // Save & Print in the report window: every page goes to the printer at once.
        return printRawText(bill.bytes(), 1, false);
    }
    if (job.toScreen) {
        // The window callback may be unset, so it is tested before the call.
        if (reportWindows().showPages)
            reportWindows().showPages(PageModel::fromPrinterText(bill.bytes(), bill.pageLength));
        return Outcome{.done = true};
    }
    // The margins were already given to the pager in openBill, so the printer adds no margins,
    // header or page breaks of its own. Otherwise they would come on top of the laid-out page.
    TextLinePrinter printer;
    printer.setTopMargin(0);
    printer.setLeftMargin(0);
    printer.setBreakPage(false);
    printer.setPrintHeader(false);
    printer.setPrintableLines(bill.pageLength);
    printer.setSkipPage(bill.formFeedAtEnd, bill.tailBlankLines);
    // When the report does not start, no line is sent and the outcome comes back without done set.
    if (!printer.startReport(false, false)) return {};
    for (const QString &line : bill.lines)
        printer.printLine(line, {.literal = true});
    printer.endReport();
    return Outcome{.done = true};
}

namespace {

// Layout D without room for the description: offers the compressed print style, which needs the bill setup's
// right, and asks for the bill again.
Outcome compressTextBill(const QString &layoutCode, const Answers &answers)
{
    const std::optional<bool> compress = answeredYes(answers, QStringLiteral("compressedfont"));
    if (!compress)
        // Yes changes the shop's layout to a font nobody chose for it: Enter keeps the layout.
        return Outcome::asking(withDefault(
            Answer::No, {QStringLiteral("compressedfont"),
                         QStringLiteral("The settings you have choosen cannot be printed in normal dot "
                                        "matrix font.Do you want me to change the settings to "
                                        "compressed font ?")}));
    if (!*compress) return Outcome::refused(QStringLiteral("Please change the bill settings."));
    // The right is checked after Yes and before the update, so a user without it leaves the stored
    // layout unchanged.
    if (!billSetupAllowed()) return Outcome::refused(menuRightRefusal(), MsgIcon::Exclamation);
    // This changes the stored row, so later bills on the same layout code print in style 3 too. In
    // layout D that style starts with a description width of 43 instead of the 5 of styles 0 and
    // 1.
    connOrMain(nullptr).execute(QStringLiteral("update pageset set printstyle = 3 where code = ?"),
                                {layoutCode});
    // The bill in hand was laid out with the old style, so nothing is printed and the user starts
    // the print again.
    return Outcome::refused(QStringLiteral("Please reprint the bill"));
}

} // namespace

// The answers are looked at for two stops, NoLayout and NoRoom. As rendering comes first, an
// answer has no effect once its stop no longer occurs.
LayoutPrint printTextBill(TextBillLayout layout, const TextBillJob &job, const Answers &answers)
{
    TextBillResult r = renderTextBill(layout, job);
    switch (r.stop) {
    case TextBillStop::None:
        return {deliverTextBill(r.bill, job), {}};
    case TextBillStop::NoBill:
        return {Outcome::refused(QStringLiteral("Bill No. ") + job.billNo.trimmed() + QStringLiteral(" (") +
                                     job.tc.trimmed() +
                                     QStringLiteral(") is not saved: there is nothing to print."),
                                 MsgIcon::Exclamation),
                {}};
    case TextBillStop::NoLayout:
        return offerBillPageSetup(answers);
    case TextBillStop::NoRoom:
        return {compressTextBill(r.layoutCode, answers), {}};
    case TextBillStop::AmountMismatch:
        return {Outcome::refused(r.message), {}};
    }
    return {};
}

// No returns an empty result with nothing done. Yes opens the setup on "01", whichever layout code
// was missing.
LayoutPrint offerBillPageSetup(const Answers &answers)
{
    const std::optional<bool> setNow = answeredYes(answers, QStringLiteral("billsetupnow"));
    if (!setNow)
        return {Outcome::asking(
                    {QStringLiteral("billsetupnow"),
                     QStringLiteral("Sorry Settings for Bill not done.Please first Set the bill. Goto "
                                    "Utilities->Bill Setup->Dos BillSetup. Do you want to set now")}),
                {}};
    if (!*setNow) return {};
    return billPageSetup(QStringLiteral("01"));
}

// The code travels in the result because the form, not this function, opens the setup.
LayoutPrint billPageSetup(const QString &code)
{
    if (!billSetupAllowed()) return {Outcome::refused(menuRightRefusal(), MsgIcon::Exclamation), {}};
    return {Outcome{.done = true}, code};
}

} // namespace drav
