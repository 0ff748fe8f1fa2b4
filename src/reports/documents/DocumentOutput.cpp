/*
 * Supplies what the printed documents share: the output they write to, the stored page layouts and
 * the formatting of dates, amounts and currency. openDocument obtains its output from
 * makeDocumentOutput, which asks an installed maker first and otherwise picks the preview window
 * or the text printer. readPrintLayout and savePrintLayout are the two directions of one pageset
 * row.
 */
#include "reports/documents/DocumentOutput.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/RowWriter.h"
#include "core/format/AmountWords.h"
#include "core/format/NumberFormat.h"
#include "core/format/PrintCodes.h"
#include "reports/printing/TextLinePrinter.h"
#include "reports/viewers/PageWindow.h"

#include <cmath>

namespace drav {

namespace {

DocumentOutputMaker &maker()
{
    // One maker for the whole process, created empty on first use; empty means the built-in
    // outputs.
    static DocumentOutputMaker m;
    return m;
}

int wholeLines(double value)
{
    // In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
    return int(std::nearbyint(value)); // halves to the even number, as the layouts were always read
}

} // namespace

DocumentOutputMaker setDocumentOutputMaker(DocumentOutputMaker m)
{
    // After the swap the parameter holds the previous maker, which the caller can pass back in to
    // restore it.
    std::swap(maker(), m);
    return m;
}

std::unique_ptr<LineReportBase> makeDocumentOutput(bool preview)
{
    if (maker()) return maker()(preview);
    if (preview) return std::make_unique<PageWindow>();
    return std::make_unique<TextLinePrinter>();
}

PrintLayout readPrintLayout(const QString &code)
{
    PrintLayout layout;
    const Recordset rs = openRecordset(QStringLiteral("select * from pageset where code = ?"), {code});
    // A missing row is reported through found, which stays false, with both line lists empty.
    if (rs.isEmpty()) return layout;
    layout.found = true;
    layout.printType = rs.text(QStringLiteral("currptype")).trimmed();
    layout.top = wholeLines(rs.number(QStringLiteral("tmargin")));
    layout.pageLen = wholeLines(rs.number(QStringLiteral("plength")));
    layout.hideVoucher = int(rs.number(QStringLiteral("hidevchr")));
    layout.hideReceipt = int(rs.number(QStringLiteral("hiderect")));
    for (int i = 1; i <= 6; ++i) {
        layout.heads << rs.text(QStringLiteral("head%1").arg(i));
        layout.foots << rs.text(QStringLiteral("foot%1").arg(i));
    }
    return layout;
}

void savePrintLayout(const QString &code, const PrintLayout &layout)
{
    Connection &conn = mainConn();
    Transaction tx(conn);
    UpdateCollection cols;
    // Just the first letter is stored, so a longer print type does not come back whole.
    addUpdCol(cols, QStringLiteral("currptype"), layout.printType.left(1));
    addUpdCol(cols, QStringLiteral("tmargin"), layout.top);
    addUpdCol(cols, QStringLiteral("plength"), layout.pageLen);
    // One hide flag is written per code; on an update the other column is not touched.
    if (code == QLatin1String("PP"))
        addUpdCol(cols, QStringLiteral("hidevchr"), layout.hideVoucher);
    else
        addUpdCol(cols, QStringLiteral("hiderect"), layout.hideReceipt);
    for (int i = 0; i < 6; ++i) {
        // value(i) yields an empty string past the end of a short list, so all six lines are
        // written and old text is cleared.
        addUpdCol(cols, QStringLiteral("head%1").arg(i + 1), layout.heads.value(i));
        addUpdCol(cols, QStringLiteral("foot%1").arg(i + 1), layout.foots.value(i));
    }
    // Asked on the transaction's connection, so that the check and the write see the same state.
    const bool exists =
        !openRecordset(QStringLiteral("select code from pageset where code = ?"), {code}, {.conn = &conn})
             .isEmpty();
    if (exists) {
        writeTableRow(QStringLiteral("pageset"), WriteMode::Update, cols,
                      SqlPart{QStringLiteral("code = ?"), {code}}, &conn);
    } else {
        // The code is a column value for a new row; in an update it appears in the condition
        // instead.
        addUpdCol(cols, QStringLiteral("code"), code);
        writeTableRow(QStringLiteral("pageset"), WriteMode::Insert, cols, {}, &conn);
    }
    tx.commit();
}

std::unique_ptr<LineReportBase> openDocument(bool preview, int top, int pageLen)
{
    auto out = makeDocumentOutput(preview);
    out->setTopMargin(top);
    if (pageLen > 0) out->setPageLen(pageLen);
    out->setPrintHeader(false);
    return out;
}

void printTemplateLines(LineReport &out, const QStringList &lines)
{
    // Dynamic mode is switched on for these lines alone and off again afterwards, so later lines
    // print normally.
    out.setDynamic(true);
    for (const QString &line : lines)
        if (!line.trimmed().isEmpty()) out.printLine(line);
    out.setDynamic(false);
}

QString boldOn()
{
    return printerCodes().boldOn;
}

QString boldOff()
{
    return printerCodes().boldOff;
}

QString currencyDot()
{
    const QString symbol = getCurrSymbol();
    return symbol.endsWith(QLatin1Char('.')) ? symbol : symbol + QLatin1Char('.');
}

QString docDate(const QDate &date, const QString &format)
{
    // Guards the formatter from an invalid date.
    return date.isValid() ? fmtDate(date, format) : QString();
}

QString wordsOf(double amount)
{
    // The words end with a blank; the documents put their own text after them.
    return printedAmountInWords(amount).trimmed();
}

QString docAmount(double value, int width)
{
    AmountFormat f;
    f.showZero = true;
    f.width = width;
    f.decimals = 2;
    return fmtAmount(value, f);
}

QString noDataMessage()
{
    return QStringLiteral("Data Not Found !!!!!!!!!!");
}

QString noLayoutMessage()
{
    return QStringLiteral("print layout is not set");
}

} // namespace drav
