/*
 * Turns one row of a bill grid into a BillItemRow, reading each cell as text by its column key and
 * converting the figures to numbers.
 */
#include "billing/salebill/GridDraftLine.h"

#include "billing/grid/BillLines.h"
#include "core/Utility.h"
#include "core/format/NumberFormat.h"

namespace drav {

std::optional<BillItemRow> gridDraftLine(const BillLines &lines, int row)
{
    const auto number = [&](const char *key) { return toNumber(lines.text(row, QString::fromLatin1(key))); };
    const auto text = [&](const char *key) { return lines.text(row, QString::fromLatin1(key)); };
    BillItemRow r;
    r.icode = text("icode");
    r.qty = number("qty");
    r.amt = number("amt");
    // One of the three is enough to keep the row, so a quantity without an item still reaches the
    // caller.
    if (r.icode.trimmed().isEmpty() && r.qty == 0 && r.amt == 0) return std::nullopt;
    // Blank rows leave gaps: with row 2 blank, rows 1 and 3 keep the numbers 1 and 3.
    r.sno = row;
    r.desc = text("desc");
    r.batchNo = text("codefld1");
    r.saleac = text("saleac");
    r.qty2 = number("qty2");
    r.qty3 = number("qty3");
    // The one figure rounded here: 12.346 becomes 12.35.
    r.rate = roundTo(number("rate"), 2);
    r.disc = number("disc");
    r.discPercent = number("discp");
    r.addPercent = number("addp");
    r.taxPercent = number("taxp");
    r.amtAfterTax = number("amtaftertax");
    r.grossAmt = number("grossamt");
    r.packing = number("packing");
    r.rpack = number("rpack");
    r.taxPercentIncluded = number("ItemTaxperInclude");
    r.taxableAmt = number("ItemTaxableAmt");
    r.taxAmt = number("ItemTaxAmt");
    return r;
}

} // namespace drav
