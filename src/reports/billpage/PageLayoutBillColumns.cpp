/*
 * Fits the column widths to what the bill really prints and defines the caption and the detail
 * field of each column. fitColumns() measures captions, item values and closing amounts, widens
 * columns that are too narrow and records the width each one needs in m_printedWidths.
 * fitToWidth() then uses that record to take back spare room when the row runs past the margins,
 * so it has to come second. Both need the layout, the column set and the bill's values in place,
 * and fitColumns() also needs the report with its item rows. Captions and detail fields come from
 * captionText() and detailObject().
 */
#include "reports/billpage/PageLayoutBillBuilder.h"

#include "reports/billpage/BillPageReading.h"
#include "reports/documents/DocumentOutput.h"

namespace drav {

using namespace billpagekit;

namespace {

// Room beyond a text's measured width, for the rounding of a printer's or a screen's glyphs.
constexpr int kFitRoom = 30;

} // namespace

// A size of 0 or less means the kind's own size, 10 or 8 on A5. An empty text needs 0, without the
// extra room, so a blank value never widens a column.
int PageLayoutBillBuilder::neededWidth(const QString &text, bool bold, int size) const
{
    if (text.isEmpty()) return 0;
    return PageReport::textWidth(text, QStringLiteral("Arial"), size > 0 ? size : points(), bold) + kFitRoom;
}

// grow is the largest shortfall found and may be negative, which means spare room. A column of 800
// whose widest text needs 620 ends with grow -180: it keeps 800 and records 620. If the text needs
// 950, grow is 150, the column becomes 950 and a description of 2000 drops to 1850.
void PageLayoutBillBuilder::fitColumns(const QList<QString> &codes)
{
    // What the amount column holds below the items, each in a box as wide as the column (40 narrower on the
    // A5 sheet's head rows).
    QStringList closing{amountText(m_billAmount, true),
                        amountText(toNumber(billValue(QStringLiteral("ramt"))), true)};
    const double discount = toNumber(billValue(QStringLiteral("BILLDISCOUNT")));
    if (m_layout.amountsBeforeDiscount && discount != 0) closing << amountText(discount, true);
    for (const ClosingRow &row : closingRows())
        closing << row.amount;
    // This reference into the hash is held through the loop, so the codes should already be keys
    // of m_columns: operator[] adds a missing one, and that can move the entries.
    BillColumn &description = m_columns[QStringLiteral("DESCRIPTION")];
    for (const QString &code : codes) {
        if (code == QLatin1String("DESCRIPTION") || !captionRule(code)) continue;
        BillColumn &col = m_columns[code];
        if (!col.visible) continue;
        // Measured against the caption's box and not the column, as the two differ for SNO and
        // AMOUNT on A5.
        int grow = neededWidth(captionText(code), true) - captionWidth(code);
        const ReportObject o = detailObject(code);
        for (int row = 0; row < m_report->rowCount(); ++row) {
            // A record number has no field to read, so its text is the row's position counted from
            // 1.
            const QString shown = o.kind == ReportObject::Kind::Special
                                      ? QString::number(row + 1)
                                      : PageReport::formatValue(m_report->fieldValue(o.field, row), o);
            grow = std::max(grow, neededWidth(shown, o.bold, o.fontSize) - detailWidth(code));
        }
        // The total can be wider than any single quantity. It is measured in bold at size 10 on
        // both kinds and with the layout's decimals, because the A5 detail object carries 0
        // decimals.
        if (code == QLatin1String("QTY") && m_layout.qtyTotal) {
            ReportObject sum = o;
            sum.decimals = m_layout.qtyDecimals;
            double total = 0;
            for (int row = 0; row < m_report->rowCount(); ++row)
                total += m_report->fieldValue(QStringLiteral("qty"), row).toDouble();
            grow = std::max(grow, neededWidth(PageReport::formatValue(total, sum), true, 10) - col.length);
        }
        // On A5 the box is 40 narrower than the column: a text needing 950 in a column of 930
        // gives 950 - 890 = 60, so the column becomes 990 and its box 950.
        if (code == QLatin1String("AMOUNT"))
            for (const QString &t : closing)
                grow = std::max(grow, neededWidth(t, true) - (col.length - (m_a5 ? 40 : 0)));
        // Recorded before the early exit, so columns that need no widening are entered too; theirs
        // are the ones with room to give in fitToWidth().
        m_printedWidths.insert(code, col.length + grow);
        if (grow <= 0) continue;
        col.length += grow;
        // The description wraps, so it gives the room; below its least it gives no more and the row is wider.
        description.length = std::max(kMinDescriptionWidth, description.length - grow);
    }
}

// Takes the excess from the description first, then from the other columns in the order of codes.
// With 500 over, a description of 900 and a least of 600, the description gives 300 and the
// columns are asked for 200. If they have less to spare, the row stays too wide. Columns are not
// placed again after the change, so lefts and m_columnsEnd still belong to the old widths on
// return.
void PageLayoutBillBuilder::fitToWidth(const QList<QString> &codes)
{
    layColumns(codes);
    int over = m_columnsEnd - m_width;
    if (over <= 0) return;
    BillColumn &description = m_columns[QStringLiteral("DESCRIPTION")];
    // The description wraps its text, not its caption.
    const int least =
        std::max(kMinDescriptionWidth, neededWidth(captionText(QStringLiteral("DESCRIPTION")), true));
    // The lower bound of 0 matters when the description is already narrower than its caption
    // needs: it then gives nothing instead of being widened.
    const int fromDescription = std::clamp(description.length - least, 0, over);
    description.length -= fromDescription;
    over -= fromDescription;
    for (const QString &code : codes) {
        // Also keeps the upper bound of the clamp below from falling under its lower bound of 0.
        if (over <= 0) break;
        BillColumn &col = m_columns[code];
        if (code == QLatin1String("DESCRIPTION") || !col.visible) continue;
        // A column that was not measured falls back to its own length, so its spare room is 0 and
        // it is left alone.
        const int spare = std::clamp(col.length - m_printedWidths.value(code, col.length), 0, over);
        col.length -= spare;
        over -= spare;
    }
}

// The final return serves AMOUNT and any code without a branch of its own, so a new column needs a
// branch here or it is headed as an amount.
QString PageLayoutBillBuilder::captionText(const QString &code) const
{
    if (code == QLatin1String("SNO")) return QStringLiteral("SNo");
    if (code == QLatin1String("MANUFACT DATE")) return m_layout.manufDateAs;
    if (code == QLatin1String("EXPIRY DATE")) return m_layout.expiryAs;
    if (code == QLatin1String("BATCH")) return m_layout.batchAs;
    if (code == QLatin1String("TAX%")) return m_layout.taxAs;
    if (code == QLatin1String("COMPANY")) return m_layout.companyAs;
    if (code == QLatin1String("GROUP")) return m_layout.groupAs;
    if (code == QLatin1String("ICODE")) return m_layout.codeAs;
    if (code == QLatin1String("DESCRIPTION")) return m_layout.descAs;
    if (code == QLatin1String("QTY")) return m_layout.qtyAs;
    if (code == QLatin1String("UNIT")) return m_layout.unitAs;
    if (code == QLatin1String("RATE")) return m_layout.rateAs;
    if (code == QLatin1String("DISCOUNT %")) return m_a5 ? QStringLiteral("Disc%") : QStringLiteral("Disc %");
    // "Rs." keeps its one point; without a symbol the caption has no empty brackets.
    return m_a5 || getCurrSymbol().trimmed().isEmpty()
               ? QStringLiteral("Amount")
               : QStringLiteral("Amount(") + currencyDot() + QLatin1Char(')');
}

// On A5 the caption box of SNO is 100 wider than its column and that of AMOUNT 100 narrower: 248
// gives 348 and 930 gives 830. The offsets are fixed, so widening a column by some amount widens
// its caption box by the same.
int PageLayoutBillBuilder::captionWidth(const QString &code) const
{
    const int length = m_columns.value(code).length;
    if (m_a5 && code == QLatin1String("SNO")) return length + 100;
    if (m_a5 && code == QLatin1String("AMOUNT")) return length - 100;
    return length;
}

int PageLayoutBillBuilder::detailWidth(const QString &code) const
{
    const int length = m_columns.value(code).length;
    return m_a5 && code == QLatin1String("AMOUNT") ? length - 40 : length;
}

// Sets the look and the field but no position or width. fitColumns() formats its samples with this
// object, so font, decimals or field changed elsewhere would no longer match the measured width. A
// code without a branch gets an empty field.
ReportObject PageLayoutBillBuilder::detailObject(const QString &code) const
{
    ReportObject o;
    o.kind = ReportObject::Kind::Field;
    o.fontName = QStringLiteral("Arial");
    o.fontSize = points();
    // The A5 sheet prints its data small and plain.
    o.bold = !m_a5;
    o.align = PageLabel::Left;
    if (code == QLatin1String("SNO")) {
        o.kind = ReportObject::Kind::Special;
        o.special = ReportSpecial::RecordNumber;
        o.bold = true;
    } else if (code == QLatin1String("GROUP")) {
        // A group format of 0 prints the group code stored on the bill line, any other value the
        // group's name.
        o.field = m_layout.groupFormat == 0 ? QStringLiteral("{ADO.igrp}") : QStringLiteral("{ADO.grpname}");
    } else if (code == QLatin1String("ICODE")) {
        o.field = QStringLiteral("{ADO.icode}");
    } else if (code == QLatin1String("DESCRIPTION")) {
        o.field =
            m_layout.groupWithDesc == 1 ? QStringLiteral("{ADO.descgrp}") : QStringLiteral("{ADO.descr}");
        o.canGrow = true;
    } else if (code == QLatin1String("QTY")) {
        o.field = QStringLiteral("{ADO.Billtrqty}");
        o.align = PageLabel::Right;
        // Growing in height is allowed only on the full page and only with the layout's wrap
        // setting on.
        o.canGrow = !m_a5 && m_layout.wrap != 0;
        o.decimals = m_a5 ? 0 : m_layout.qtyDecimals;
    } else if (code == QLatin1String("BATCH")) {
        o.field = QStringLiteral("{ADO.batch}");
    } else if (code == QLatin1String("TAX%")) {
        o.field = QStringLiteral("{ADO.taxp}");
        o.decimals = 2;
        o.trimZeros = true;
    } else if (code == QLatin1String("COMPANY")) {
        o.field = QStringLiteral("{ADO.company}");
    } else if (code == QLatin1String("UNIT")) {
        o.field = QStringLiteral("{ADO.unit}");
    } else if (code == QLatin1String("RATE")) {
        // A rate format of 0 prints the rate stored on the line; otherwise the amount divided by
        // the quantity is printed, as itemRows() works it out.
        o.field = m_layout.rateFormat == 0 ? QStringLiteral("{ADO.rate}") : QStringLiteral("{ADO.effrate}");
        o.align = PageLabel::Right;
        o.decimals = 2;
    } else if (code == QLatin1String("DISCOUNT %")) {
        o.field = QStringLiteral("{ADO.discp}");
        o.align = PageLabel::Right;
        o.decimals = 2;
        o.trimZeros = true;
    } else if (code == QLatin1String("AMOUNT")) {
        // Follows the same setting that makes fitColumns() measure the bill discount among the
        // closing amounts.
        o.field =
            m_layout.amountsBeforeDiscount ? QStringLiteral("{ADO.grossamt}") : QStringLiteral("{ADO.amt}");
        o.align = PageLabel::Right;
        o.decimals = 2;
    } else if (code == QLatin1String("MANUFACT DATE")) {
        o.field = QStringLiteral("{ADO.dtMANDATE}");
    } else if (code == QLatin1String("EXPIRY DATE")) {
        o.field = QStringLiteral("{ADO.dtexpdate}");
    }
    return o;
}

} // namespace drav
