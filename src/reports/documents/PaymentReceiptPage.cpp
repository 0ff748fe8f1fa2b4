/*
 * Builds the one-page receipt for a stored payment as labels and lines placed in twips, ready for
 * a page view or printer. The payment row supplies the texts, and the optional settings row
 * supplies the margins and the heading and footing. A single vertical position runs down the page:
 * each row is placed relative to it and then moves it on, so the order of the statements is the
 * order on paper. Last, the label texts are copied as plain lines in that same order.
 */
#include "reports/documents/PaymentReceiptPage.h"

#include "accounts/receipts/BillPayments.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/format/AmountWords.h"
#include "core/format/NumberFormat.h"
#include "core/rtf/RtfReader.h"
#include "reports/documents/DocumentOutput.h"

namespace drav {

namespace {

// Twips per inch; the settings hold inches, so a margin of 0.5 becomes 720.
constexpr int kTwips = 1440;
constexpr int kRowHeight = 580;

// Appends the label at the end of the page, so a caller that wants another alignment or font size
// must change page.labels.last() before adding the next one.
void addText(Page &page, const QString &text, int left, int top, int width, bool bold, int height = 300)
{
    PageLabel label;
    label.text = text;
    label.left = left;
    label.top = top;
    label.width = width;
    label.height = height;
    label.bold = bold;
    label.fontName = QStringLiteral("Arial");
    page.labels << label;
}

// Draws the four sides as separate lines, each starting where the last one ended; nothing is
// filled, so texts inside stay visible whichever is added first.
void addFrame(Page &page, int left, int top, int right, int bottom)
{
    const quint32 colour = 0xD4D0C8;
    page.rules << PageRule{left, top, right, top, colour} << PageRule{right, top, right, bottom, colour}
               << PageRule{right, bottom, left, bottom, colour} << PageRule{left, bottom, left, top, colour};
}

} // namespace

// Returns null and puts the message in refusal when the receipt number has no payment; refusal is
// left alone otherwise.
std::shared_ptr<PageModel> buildPaymentReceiptPage(const QString &receiptNo, Outcome &refusal)
{
    const Recordset pay = openRecordset(
        QStringLiteral(
            "select rectno, payclient, paydate, amt, paymode, bankname, chqno, chqdt from drav_Payment "
            "where rectno = ?"),
        {receiptNo});
    if (pay.isEmpty()) {
        refusal.tell(noDataMessage());
        return nullptr;
    }
    const Recordset rec =
        openRecordset(QStringLiteral("select * from drav_receiptsettings where code = 'REC'"));
    // Without a settings row every measure is 0: the receipt starts at the top left corner and has
    // neither heading nor footing. Fractions of a twip are cut off.
    auto inches = [&](const char *name) {
        return rec.isEmpty() ? 0 : int(rec.number(QLatin1String(name)) * kTwips);
    };

    auto model = std::make_shared<PageModel>();
    Page page;
    page.caption = QStringLiteral("Payment Receipt");
    const int left = inches("lmargin");
    int top = inches("tmargin");
    const int headHeight = inches("headerHT");
    if (headHeight > 0) {
        addText(page, rtfPlainText(rec.text(QStringLiteral("head"))).trimmed(), left, top, 10000, true,
                headHeight);
        page.labels.last().align = PageLabel::Centre;
        page.labels.last().fontSize = 13;
        top += headHeight;
    }

    const double amt = toNumber(pay.value(QStringLiteral("amt")));
    // Trimmed and in capitals, so "c" counts as cash too. Whatever is neither C nor R, a blank
    // included, prints as a bank payment.
    const QString mode = toText(pay.value(QStringLiteral("paymode"))).trimmed().toUpper();
    const QString chqno = toText(pay.value(QStringLiteral("chqno"))).trimmed();
    const QString chqdt = toText(pay.value(QStringLiteral("chqdt")));
    const QString bank = toText(pay.value(QStringLiteral("bankname"))).trimmed();
    QString modeText = QStringLiteral("Through Bank");
    QString details = QStringLiteral("Chq: ") + chqno + QStringLiteral(" Date: ") + chqdt;
    if (mode == QLatin1String("C")) {
        modeText = QStringLiteral("Cash");
        details.clear();
    } else if (mode == QLatin1String("R")) {
        modeText = QStringLiteral("Through Credit Card");
        // A card shows by its last four digits and never with its expiry date.
        details = QStringLiteral("Card No ") + cardNumberToKeep(chqno);
    }
    // Cash has no details and so gets no bank name either. The line break makes the details two
    // lines high, hence the label height of 600 and the extra 300 below that row.
    if (!details.isEmpty()) details += QStringLiteral("\r\nBank Name: ") + bank;
    AmountFormat f;
    f.decimals = 2;

    const int box = top;
    addFrame(page, left + 650, box, left + 10200, box + kRowHeight);
    const int y1 = top + 100;
    addText(page, QStringLiteral("RECEIPT NO"), left + 960, y1, 1659, true);
    addText(page, pay.text(QStringLiteral("rectno")).trimmed(), left + 2760, y1, 2640, true);
    addText(page, QStringLiteral("Date"), left + 6440, y1, 840, true);
    addText(page, docDate(toDateTime(pay.value(QStringLiteral("paydate"))).date()), left + 8440, y1, 1560,
            true);
    top += kRowHeight;
    addText(page, QStringLiteral("Received with Thanks From "), left + 720, top + 50, 2520, false);
    addText(page, pay.text(QStringLiteral("payclient")), left + 3240, top + 50, 6840, true);
    top += kRowHeight;
    addText(page, QStringLiteral(" a Sum of ") + getCurrName(), left + 720, top + 50, 1680, false);
    addText(page, wordsOf(amt) + QStringLiteral(" Only"), left + 3240, top + 50, 6840, true);
    top += kRowHeight;
    addText(page, QStringLiteral("Payment Mode "), left + 720, top + 50, 1560, false);
    addText(page, modeText, left + 3240, top + 50, 1560, true);
    // Begins where the payment mode's label ends: 3240 + 1560 = 4800.
    if (!details.isEmpty()) addText(page, details, left + 4800, top + 50, 5280, true, 600);
    top += kRowHeight + (details.isEmpty() ? 0 : 300);
    addText(page, QStringLiteral("Amount Received "), left + 720, top + 50, 1560, false);
    addText(page, alignLeft(getCurrSymbol(), 3) + fmtAmount(amt, f) + QStringLiteral("/-"), left + 3240,
            top + 50, 1560, true);
    // Encloses the amount just placed, so it must come before the position moves on: the label
    // runs from 3240 to 4800, inside the frame's 3100 to 5400.
    addFrame(page, left + 3100, top, left + 5400, top + 360);
    top += kRowHeight;

    const int footHeight = inches("footerHT");
    if (footHeight > 0) {
        // The footing follows the last row and is not tied to the bottom of the page. From a box
        // at 2160, five rows of 580 put it at 5060 for cash and, with the extra 300, at 5360 for
        // the other modes.
        addText(page, rtfPlainText(rec.text(QStringLiteral("foot"))).trimmed(), left, top, 10000, true,
                footHeight);
        page.labels.last().align = PageLabel::Centre;
        page.labels.last().fontSize = 13;
    }
    // The page is copied into the model here, so every label and rule has to be added before this
    // line.
    model->pages << page;
    for (const PageLabel &label : model->pages.first().labels)
        model->plainLines << label.text;
    return model;
}

} // namespace drav
