#pragma once

#include "core/Outcome.h"
#include "reports/bills/BillTextPager.h"
#include "reports/bills/LayoutPrint.h"

#include <QString>

namespace drav {

class Connection;

// The text layouts of a saved bill: "S" (also "M", the same lines built for the report window), "C" (two
// lines per item, a narrow page) and "D" (the widest choice of columns).
enum class TextBillLayout { S, C, D };

// One text bill to print, as the bill print dispatch hands it over.
struct TextBillJob {
    QString billNo;
    QString tc;                                // as the bill screen passed it
    QString billFormat = QStringLiteral("01"); // the page layout code asked for (layouts S and C)
    bool toScreen = false;                     // the report window instead of the text printer
    bool printAtEnd = false;                   // the report window prints all pages at once
    bool useFormat01 = true;                   // layout D: a sale uses the page layout "01", else "02"
};

// Why a bill was not laid out.
enum class TextBillStop {
    None,
    NoBill,         // no bill of that number and transaction code
    NoLayout,       // the page layout row is missing (layouts S and C)
    NoRoom,         // layout D: the columns leave the description no room
    AmountMismatch, // layout C: the bill's amounts do not add up
};

struct TextBillResult {
    TextBillStop stop = TextBillStop::None;
    QString layoutCode; // the page layout code used or missing
    QString message;    // why the amounts do not add up
    RenderedBill bill;
};

// The page layout code of a transaction code: layouts S and C from the trimmed, upper-case code ("SA" "01",
// "SR" "02", "ST" "SF", "PU" "PU", else the format asked for); layout D from the code as it is.
QString textLayoutCode(TextBillLayout layout, const QString &tc, const QString &billFormat, bool useFormat01);

// Lays the bill out as text lines on pages. Reads the page layout, the bill, its party, items and heads;
// asks nothing and prints nothing. Throws AppError when a query fails.
TextBillResult renderTextBill(TextBillLayout layout, const TextBillJob &job, Connection *conn = nullptr);

// Prints the bill in the layout: the checks and their questions first ("Sorry Settings for Bill not
// done..." with the bill setup behind Yes; the compressed print style offer of layout D; a bill that is not
// there), then the report window or the text printer. A check that fails leaves nothing printed. A question
// is returned unanswered, nothing done, and the form calls again with the answer.
[[nodiscard]] LayoutPrint printTextBill(TextBillLayout layout, const TextBillJob &job,
                                        const Answers &answers = {});

// Hands laid-out lines to the report window or, through the printer-ready dialog, to the text printer.
[[nodiscard]] Outcome deliverTextBill(const RenderedBill &bill, const TextBillJob &job);

// Whether the user may change the bill layouts (the bill setup's menu right; managers always).
bool billSetupAllowed(Connection *conn = nullptr);

// The bill page setup on a layout code, for its form to open, when the user may change layouts; refused
// otherwise.
[[nodiscard]] LayoutPrint billPageSetup(const QString &code = QStringLiteral("01"));

// A bill or order whose layout row is missing: asks "Sorry Settings for Bill not done..." and, answered
// Yes, hands the bill page setup on "01" to the form.
[[nodiscard]] LayoutPrint offerBillPageSetup(const Answers &answers);

} // namespace drav
