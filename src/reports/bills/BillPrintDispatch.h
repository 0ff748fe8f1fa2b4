#pragma once

#include "billing/savedbills/BillPrint.h"
#include "reports/bills/TextBillLayouts.h"

#include <QString>
#include <functional>

namespace drav {

// The page-layout bills ("A" the A5 bill, "W" the full page) are opened through this door, installed by the
// program: the bill number, its transaction code, whether it is a preview and whether it is the A5 bill.
using PageBillOpener = std::function<void(const QString &billNo, const QString &tc, bool preview, bool a5)>;
void setPageBillOpener(PageBillOpener opener);

// What a print request comes to.
enum class BillPrintKind { None, TextS, TextC, TextD, PageA5, PageFull };

struct BillPrintPlan {
    BillPrintKind kind = BillPrintKind::None;
    QString letter;  // the layout letter read from the settings
    TextBillJob job; // for the text layouts
    bool preview = false;
};

// The layout letter of a transaction code: "syisbilltype" (default "S") for "SA", "SR" and "ST",
// "syipublfmt" (default "D") for "PU" and "PR" (the code trimmed, any case), else "D"; trimmed, upper case.
QString billLayoutLetter(const QString &tc);
// The call a request makes: the layout letter and what goes with it. Any other letter makes none.
BillPrintPlan planBillPrint(const BillPrintRequest &request);

// Carries a request out: the text layouts (their questions and the bill setup to open returned, see
// printTextBill), or the page-layout opener for "A" and "W".
[[nodiscard]] LayoutPrint dispatchBillPrint(const BillPrintRequest &request, const Answers &answers = {});
// Makes `printBill` print for real; `run` carries each print to its end, asking its questions and opening
// the bill setup it hands back (the bill layout commands pass runLayoutPrint).
void installBillPrinting(const LayoutPrintRunner &run);

} // namespace drav
