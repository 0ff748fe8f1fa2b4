/*
 * Builds the printed page of one bill as a PageReport, on either a full page or an A5 sheet. One
 * public pass reads the layout, the bill record, its column codes and its items, then runs a fixed
 * chain of steps that add text, fields, lines and boxes to the page header, detail, report footer
 * and page footer. The steps pass positions to each other through members: the column step fixes
 * the frame's right edge, the header block leaves the row where the captions start, and the
 * closing steps move a shared vertical cursor down. Running a step out of turn would make it read
 * positions that are not set yet. Horizontal and vertical places are in twips, 1440 to the inch.
 */
#include "reports/billpage/PageLayoutBillBuilder.h"

#include "core/numbering/TxCode.h"
#include "core/settings/CommonSettings.h"
#include "core/settings/TypedSettings.h"
#include "reports/billpage/BillPageReading.h"
#include "reports/documents/DocumentOutput.h"
#include "reports/printing/PrinterService.h"

namespace drav {

using namespace billpagekit;

namespace {

constexpr ReportArea kPH = ReportArea::PageHeader;
constexpr ReportArea kPF = ReportArea::PageFooter;
constexpr ReportArea kRF = ReportArea::ReportFooter; // the bill's closing area
constexpr ReportArea kD = ReportArea::Detail;
constexpr int kLeftA = PageLabel::Left;
constexpr int kRightA = PageLabel::Right;
// All three bytes are equal, so the shade is the same grey whichever end holds red.
constexpr quint32 kGrey = 0xC8C8C8;

// Takes two end points, not a point and a size. A caller that also sets endsIn gives y2 as a
// height inside the section named there, which is how one line can run from the page header down
// into a footer.
ReportObject lineObject(int x1, int y1, int x2, int y2, quint32 color = 0x000000)
{
    ReportObject o;
    o.kind = ReportObject::Kind::Line;
    o.left = x1;
    o.top = y1;
    o.right = x2;
    o.bottom = y2;
    o.color = color;
    return o;
}

// Right and bottom are edges in the section's coordinates, unlike pictures and text, which are
// placed with a width and a height.
ReportObject boxObject(int left, int top, int right, int bottom, quint32 fill = kGrey)
{
    ReportObject o;
    o.kind = ReportObject::Kind::Box;
    o.left = left;
    o.top = top;
    o.right = right;
    o.bottom = bottom;
    o.fill = fill;
    return o;
}

} // namespace

// Returns early with a message, before a report is created, when the bill does not exist or the
// layout names no columns. Otherwise the result shares ownership of the report with this builder,
// so a later build, which resets the members, leaves an earlier result's report alive.
BillPageBuild PageLayoutBillBuilder::build(const QString &billNo, const QString &tc)
{
    // Everything a build works with starts afresh.
    *this = PageLayoutBillBuilder(m_kind, m_conn);
    m_billNo = billNo;
    m_tc = tc;
    m_layoutCode = billLayoutCode(tc, m_kind);
    m_layout = readBillLayout(m_layoutCode, m_conn);
    BillPageBuild result;
    // Set ahead of the early returns, so a failed build still hands back its copy notes.
    result.notes = billCopyNotes(m_layout);
    m_totalCaptionLeft = m_a5 ? 4000 : 7500;
    m_captionWidth = m_a5 ? 4000 : 9280;
    // The total caption makes room for the quantity sum by starting 500 further left: 7500 becomes
    // 7000 on the full page, 4000 becomes 3500 on A5.
    if (m_layout.qtyTotal) {
        m_totalCaptionLeft -= 500;
        m_captionWidth -= 500;
    }

    Recordset bill = openRecordset(QStringLiteral("select * from bill where billno = ? and tc = ?"),
                                   {billNo, tc}, OpenOptions{.conn = m_conn});
    if (bill.eof()) {
        result.message = QStringLiteral("Bill %1 (%2) is not found; nothing is printed.").arg(billNo, tc);
        return result;
    }
    // The whole bill row is kept under lower-case field names, so the later steps read it through
    // billValue without querying again.
    for (int i = 0; i < bill.fieldCount(); ++i)
        m_bill.insert(bill.field(i).name.toLower(), bill.value(i));
    readBill();

    // The order of pos is the order of the columns from left to right. Codes are trimmed and put
    // in upper case because the layout steps compare them with literals such as QTY and AMOUNT.
    QStringList codes;
    Recordset pos = openRecordset(QStringLiteral("select code from billpos where tc = ? order by pos"),
                                  {m_layoutCode}, OpenOptions{.conn = m_conn});
    for (; !pos.eof(); pos.moveNext())
        codes << toText(pos.value(QStringLiteral("code"))).trimmed().toUpper();
    if (codes.isEmpty()) {
        result.message = QStringLiteral("Bills position are not set properly");
        return result;
    }

    m_report = std::make_shared<PageReport>();
    // The page size must be settled here, since the unprintable edges and the usable width are
    // worked out from it below.
    if (m_a5) {
        m_report->pageWidth = PageReport::kA5Width;
        m_report->pageHeight = PageReport::kA5Height;
    }
    // A layout without a row has no report type of its own, so its items are read with type G.
    const ItemData items = itemRows(billNo, tc, m_layout.hasRow ? m_layout.reportType : QStringLiteral("G"),
                                    m_layout.qtyDecimals, m_conn);
    m_report->setData(items.columns, items.rows);
    // These names are what the fields refer to later: {ado.head} prints the value head,
    // {ado.repfoot} prints repfoot. Renaming one side without the other breaks the link. The head
    // text must already be finished by readBill.
    m_report->setValue(QStringLiteral("head"), m_head);
    m_report->setValue(QStringLiteral("foot"), m_layout.foot);
    m_report->setValue(QStringLiteral("repfoot"), m_layout.reportFoot);
    m_report->setValue(QStringLiteral("billcomm"), m_billComment);

    // Areas and margins: the page footer has three sections, the closing block goes to the report footer.
    m_report->addSection(kPF);
    m_report->addSection(kPF);
    // Nothing is drawn where a printer cuts: the page setup's margins, never nearer the edge than the
    // printer's unprintable edges (5 mm where it says none).
    const QMargins least = leastMargins(QSize(m_report->pageWidth, m_report->pageHeight));
    // The larger of the two wins. With an edge of 5 mm, about 283 twips, a set margin of 100
    // becomes 283 and one of 500 stays 500.
    const auto margin = [](double set, int floor) { return std::max(whole(set), floor); };
    m_report->topMargin = margin(m_layout.topMargin, least.top());
    m_report->leftMargin = margin(m_layout.leftMargin, least.left());
    m_report->bottomMargin = margin(m_layout.bottomMargin, least.bottom());
    // The room right of the left margin. The layout's own margins take nothing off on the right,
    // only the printer's edge does, so a wider left margin narrows what the columns and feet may
    // use.
    m_width = m_report->pageWidth - m_report->leftMargin - least.right();
    // The head spans the sheet up to the right margin, however far the left one moves it.
    const int headWidth = std::min(m_a5 ? 7500 : 11000, m_width - 70);
    if (!blankRich(m_layout.hasRow ? m_head : QString()) && m_layout.headHeight > 0)
        field(kPH, 1, 70, 50, headWidth, m_layout.headHeight, QStringLiteral("{ado.head}"), true, kLeftA,
              false, true, -1);
    const QByteArray logo = readLogo(m_layout.logoFile);
    if (!logo.isEmpty()) {
        ReportObject pic;
        pic.kind = ReportObject::Kind::Picture;
        pic.left = whole(m_layout.logoLeft);
        pic.top = whole(m_layout.logoTop);
        pic.width = whole(m_layout.logoWidth);
        pic.height = whole(m_layout.logoHeight);
        pic.image = logo;
        m_report->add(kPH, 1, pic);
    }
    m_columns = columnSet(m_layout, m_kind, itemCodeLength(m_conn), billposLengths(m_layoutCode, m_conn));
    // The starting figure for the total line and for the running value in closingRows: the gross
    // amount when the layout shows amounts before discount, else gtot.
    m_billAmount = toNumber(
        billValue(m_layout.amountsBeforeDiscount ? QStringLiteral("BILLGROSSAMT") : QStringLiteral("gtot")));
    m_heads = billPrintHeads(m_billNo, m_tc, m_conn);
    fitColumns(codes);
    // The columns first: the header block keeps its texts inside the frame they give.
    fitToWidth(codes);
    layColumns(codes);
    headerBlock();
    m_columnTop = m_cursorTop;

    // The order matters from here on. The frame uses the page number's place left by the header
    // block, detail records where the amounts start, totals and heads align to that, and footer
    // needs the line position that heads stores.
    captions(codes);
    frame();
    detail(codes);
    totals();
    heads();
    footer();
    result.report = m_report;
    result.warnings = m_warnings;
    return result;
}

// Copies the bill's fields into members as text, looks up the tax heading, client and panel, and
// completes the head text. It works on the row already held in m_bill, so it must run after that
// is filled and before the head is handed to the report.
void PageLayoutBillBuilder::readBill()
{
    const auto s = [this](const char *name) { return toText(billValue(QLatin1String(name))); };
    m_billComment = s("billcomm");
    m_againstBill = s("agnsbill");
    const QString acode = s("acode");
    m_party = s("partyname");
    // Purchases and their returns take the party's name from the client table by account code.
    // When the lookup gives nothing, the code itself is printed so that the Name row is not empty.
    if (isTxCode(m_tc, {TxCode::Purchase, TxCode::PurchaseReturn})) {
        m_party = getCodeField(acode, QStringLiteral("client"), QStringLiteral("Name"), m_conn);
        if (m_party.isEmpty()) m_party = acode;
    }
    const QString running = toNumber(billValue(QStringLiteral("IsrunningBill"))) == 1
                                ? QStringLiteral(" Incomplete Bill")
                                : QString();
    // The time of day shows only when both settings ask for it, and then to the minute.
    m_date = toDateTime(billValue(QStringLiteral("Date")));
    m_dateWithTime = settingOn(QStringLiteral("sysReqTime")) && settingOn(QStringLiteral("syshdtime"));
    m_room = s("roomno");
    m_mobile = s("mobile").trimmed();
    m_patAddr1 = s("pataddress1").trimmed();
    m_patAddr2 = s("pataddress2").trimmed();
    m_consultant = s("consname");
    // The code follows the name in brackets: a consultant Rao with code 12 prints as Rao (12).
    if (!s("CCODE").trimmed().isEmpty()) m_consultant += QStringLiteral(" (") + s("CCODE").trimmed() + ")";
    m_patType = s("pattype");
    m_permit = s("roadpno");
    m_billDesc = s("billdesc");
    m_patientCode = s("DravPCode");
    const QString taxType = lookupValue(QStringLiteral("code"), s("taxhead"), QStringLiteral("stax"),
                                        QStringLiteral("type"), {}, {}, m_conn)
                                .trimmed()
                                .toUpper();
    // This heading becomes the caption of the STAX head in closingRows. Type C and type L have
    // their own wording, and a missing or other type falls back to Tax.
    m_taxHeading = taxType == QLatin1String("C")   ? QStringLiteral("Central Sales Tax")
                   : taxType == QLatin1String("L") ? QStringLiteral("VAT")
                                                   : QStringLiteral("Tax");
    // With no matching client the address and tax numbers stay empty, and headerBlock leaves out
    // the rows of empty values.
    Recordset client = openRecordset(QStringLiteral("select * from client where code = ?"), {acode},
                                     OpenOptions{.conn = m_conn});
    if (!client.eof()) {
        for (int i = 0; i < 3; ++i)
            m_clientAddr[i] = fieldText(client, QStringLiteral("addr%1").arg(i + 1)).trimmed().toUpper();
        m_clientCst = fieldText(client, QStringLiteral("CSTNO")).trimmed().toUpper();
        m_clientTin = fieldText(client, QStringLiteral("TINNO")).trimmed().toUpper();
    }
    QString head = m_layout.head;
    if (m_a5) {
        const QString billTc = s("tc").trimmed().toUpper();
        const bool credit = s("billtype").trimmed().toUpper() == QLatin1String("R");
        // Stays empty for a bill that is neither a sale nor a sale return or refund, so [XCAP]
        // then disappears from the head instead of printing. A billtype of R selects the credit
        // wording, anything else the cash wording.
        QString kindCaption;
        if (txCodeOf(billTc) == TxCode::Sale)
            kindCaption = credit ? QStringLiteral("Credit Sale") : QStringLiteral("Cash Sale");
        else if (isTxCode(billTc, {TxCode::SaleReturn, TxCode::SaleRefund}))
            kindCaption = credit ? QStringLiteral("Credit Sale Return") : QStringLiteral("Cash Sale Return");
        head.replace(QStringLiteral("[XCAP]"), kindCaption);
        m_layout.head = head;
        // The patient's panel comes from the hospital only where the pharmacy is linked to it.
        const QString patNo = s("patno").trimmed();
        // The tests run from cheap to costly and stop at the first that fails, so the hospital
        // connection is not asked about when the link is off. Without a panel name the A5 header
        // drops its Panel row.
        if (!patNo.isEmpty() && hospitalLinkOn() && isHospConnOpen()) {
            Recordset panel = openRecordset(
                QStringLiteral(
                    "select P.name as PanelName from bills B left outer join Panel P on B.panel = P.code "
                    "where B.patno = ?"),
                {patNo}, OpenOptions{.conn = &hospConn()});
            if (!panel.eof()) m_panel = toText(panel.value(QStringLiteral("PanelName")));
        }
    }
    m_head = m_layout.hasRow ? head + running : running;
}

// Places the bill's particulars in two columns under the head and leaves in m_cursorTop the top of
// the first free row, which becomes the caption row. It needs m_rightEdge from layColumns. Each
// column counts its own rows, and optional rows are skipped without leaving a gap, apart from the
// A5 invoice row.
void PageLayoutBillBuilder::headerBlock()
{
    // The top of the frame, 50 below the head. The frame's lines and the side lines drawn in
    // footer start from the same value.
    m_t0 = m_layout.headHeight + 50;
    const QString dateText = m_date.isValid()
                                 ? fmtDate(m_date, m_dateWithTime ? QStringLiteral("dd/MMM/yyyy HH:mm")
                                                                  : QStringLiteral("dd/MMM/yyyy"))
                                 : QString();
    QString roomCaption = settingText(QStringLiteral("syisRoomCap")).trimmed();
    if (roomCaption.isEmpty()) roomCaption = QStringLiteral("Room No");
    const bool showMobile = settingOn(QStringLiteral("syssmnib"));
    const bool showPatAddr = settingOn(QStringLiteral("sysspaib"));
    // A caption or value longer than its box wraps and pushes the rows below it down.
    const auto put = [this](int left, int top, int width, const QString &t, bool grow = true) {
        // A row is 260 twips high, which is 13 points. Rows on the first line pass grow as false,
        // since their widths are measured beforehand.
        text(kPH, 1, left, top, width, 260, t, true, kLeftA, grow);
    };
    const bool pageNo = m_layout.hidePageNo == 0;
    if (!m_a5) {
        // The first row on the right keeps its places unless a text needs more room: then what follows it
        // moves right.
        int x = 6070;
        // With texts that fit their usual boxes, x runs from 6070 over 1400 and 1200 to 8670,
        // exactly where the date normally starts. A longer invoice number pushes the date right by
        // the excess.
        if (m_layout.showInvoice == 1) {
            const int captionW = std::max(1400, neededWidth(m_layout.invoiceAs, true));
            put(x, m_t0, captionW, m_layout.invoiceAs, false);
            x += captionW;
            const int numberW = std::max(1200, neededWidth(m_billNo, true));
            put(x, m_t0, numberW, m_billNo, false);
            x += numberW;
        }
        // The date ends inside the frame, its rule never through it: moved left where the row has room, else
        // to the row below, before the page number.
        const int dateWidth = neededWidth(dateText, true);
        // Say the date is 1300 wide and the frame ends at 10200. From 8670 it would end at 10470,
        // so it tries 10200 - 1300 - 500 = 8400. Without an invoice number that place is free and
        // the date stays in the row; with one, x is 8670, the date still overruns and drops to the
        // next row at 6070.
        int dateLeft = std::max(8670, x);
        if (dateLeft + 500 + dateWidth > m_rightEdge) dateLeft = std::max(x, m_rightEdge - dateWidth - 500);
        int dateTop = m_t0;
        if (dateLeft + 500 + dateWidth > m_rightEdge) {
            dateLeft = 6070;
            dateTop = m_t0 + 280;
        }
        put(dateLeft, dateTop, 500, QStringLiteral("Date"), false);
        // In the first row the value box takes all the room up to the frame; in the lower row it
        // is just as wide as the text, so the page number can follow it.
        put(dateLeft + 500, dateTop,
            dateTop == m_t0 ? std::max(dateWidth, m_rightEdge - dateLeft - 500) : dateWidth, dateText, false);
        // Zero means the date stayed in the first row. Any other value is where the date ends in
        // the second row, and the page number then starts at least 40 beyond it.
        m_dateRowEnd = dateTop == m_t0 ? 0 : dateLeft + 500 + dateWidth;
        int u = m_t0;
        bool first = true;
        // The step down comes before a row instead of after it, so u ends as the top of the last
        // row printed. A null caption gives a continuation line, as for the second address line.
        const auto row = [&](const QString &cap, const QString &value, int width = 4800) {
            if (!first) u += 280;
            first = false;
            if (!cap.isNull()) put(70, u, 1200, cap);
            put(1270, u, width, value);
        };
        row(QStringLiteral("Name"), m_party);
        if (txCodeOf(m_tc) == TxCode::SaleRefund) row(QStringLiteral("Against Bill"), m_againstBill, 4800);
        if (!m_room.trimmed().isEmpty()) row(roomCaption, m_room);
        if (!m_mobile.isEmpty() && showMobile) row(QStringLiteral("Mobile No."), m_mobile);
        if (!m_patAddr1.isEmpty() && showPatAddr) {
            row(QStringLiteral("Address"), m_patAddr1);
            if (!m_patAddr2.isEmpty()) row(QString(), m_patAddr2);
        }
        if (!m_consultant.trimmed().isEmpty()) row(QStringLiteral("Doctor"), m_consultant);
        if (!m_patType.trimmed().isEmpty()) row(QStringLiteral("Patient Type"), m_patType);
        // From here the two sides count separately: d is the next free row on the left, r on the
        // right.
        int d = u + 280;
        int r = d;
        // The page number stands on the right, in the row below the date.
        if (pageNo) {
            m_pageNoLeft = std::max(6070, m_dateRowEnd + 40);
            m_pageNoTop = m_t0 + 280;
        }
        // When the page number or the date takes the second row on the right, the next free one
        // there is the third, 560 below the top. With a single Name row on the left, d is then at
        // 280 and r at 560.
        if (pageNo || m_dateRowEnd > 0) r = std::max(r, m_t0 + 560);
        const auto lower = [&](const QString &cap, const QString &value) {
            if (!cap.isNull()) put(70, d, 1200, cap);
            put(1270, d, 4800, value);
            d += 280;
        };
        if (m_layout.partyAddress == 1) {
            if (!m_clientAddr[0].isEmpty()) lower(QStringLiteral("Address"), m_clientAddr[0]);
            if (!m_clientAddr[1].isEmpty()) lower(QString(), m_clientAddr[1]);
            if (!m_clientAddr[2].isEmpty()) lower(QString(), m_clientAddr[2]);
        }
        if (!m_clientCst.isEmpty()) lower(QStringLiteral("CST NO"), m_clientCst);
        if (!m_clientTin.isEmpty()) lower(QStringLiteral("TIN NO"), m_clientTin);
        if (m_layout.hasRow && m_layout.transportDetails == 1 && m_layout.transportPlace == 1 &&
            !m_permit.isEmpty()) {
            put(6070, r, 1500, m_layout.permitAs);
            put(7570, r, std::max(600, m_rightEdge - 7570), m_permit);
            r += 280;
        }
        // The column that reaches further down decides where the item captions begin, so neither
        // side runs into them.
        m_cursorTop = std::max(d, r);
        return;
    }
    // The A5 sheet has two columns that both start at the top, captions at 100 and 3900, with rows
    // 260 apart. Unlike the full page, it moves to the next row after printing one, so left and
    // right are always the next free tops.
    int left = m_t0;
    int right = m_t0;
    const auto leftRow = [&](const QString &cap, const QString &value) {
        put(100, left, 1000, cap);
        put(1300, left, 2400, value);
        left += 260;
    };
    // The right column's values end inside the frame; a longer one wraps.
    const int valueWidth = std::max(600, m_rightEdge - 5100);
    const auto rightRow = [&](const QString &cap, const QString &value) {
        if (!cap.isNull()) put(3900, right, 1050, cap);
        put(5100, right, valueWidth, value);
        right += 260;
    };
    // Without an invoice number its row is left blank, so the date keeps its place in the second
    // row.
    if (m_layout.showInvoice == 1)
        leftRow(m_layout.invoiceAs, m_billNo);
    else
        left += 260;
    leftRow(QStringLiteral("Date"), dateText);
    if (!m_consultant.trimmed().isEmpty()) leftRow(QStringLiteral("Doctor"), m_consultant);
    if (!m_panel.trimmed().isEmpty()) leftRow(QStringLiteral("Panel"), m_panel);
    rightRow(QStringLiteral("Patient Name"), m_party);
    if (!m_patientCode.trimmed().isEmpty()) rightRow(QStringLiteral("Patient Code"), m_patientCode.trimmed());
    // Only the full page consults the mobile setting; here a number is printed whenever the bill
    // has one.
    if (!m_mobile.isEmpty()) rightRow(QStringLiteral("Phone No"), m_mobile);
    if (txCodeOf(m_tc) == TxCode::SaleRefund) rightRow(QStringLiteral("Against Bill No"), m_againstBill);
    if (!m_room.trimmed().isEmpty()) rightRow(roomCaption, m_room);
    if (!m_patAddr1.isEmpty() && showPatAddr) {
        rightRow(QStringLiteral("Address"), m_patAddr1);
        if (!m_patAddr2.isEmpty()) rightRow(QString(), m_patAddr2);
    }
    // The page number closes the right column, in a row of its own.
    if (pageNo) {
        m_pageNoLeft = 3900;
        m_pageNoTop = right;
        right += 260;
    }
    m_cursorTop = std::max(left, right);
}

// Walks the columns in layout order and fixes each one's caption place, its rule and the frame's
// right edge. Codes without a caption rule and hidden columns take no room. It must follow the
// width fitting, because the places are sums of the caption widths.
void PageLayoutBillBuilder::layColumns(const QList<QString> &codes)
{
    int x = 20;
    // Without rules the full page's frame closes at 10700 twips; the A5 sheet's closes after its last column,
    // as with rules, since 10700 lies off its sheet.
    if (m_layout.verticalLines == 0) m_rightEdge = std::min(10700, m_width);
    if (!m_a5) x += 40;
    const bool rules = m_layout.verticalLines == 1;
    for (const QString &code : codes) {
        const CaptionRule *rule = captionRule(code);
        if (!rule) continue;
        BillColumn &col = m_columns[code];
        if (!col.visible) continue;
        const bool qtyOrRate = code == QLatin1String("QTY") || code == QLatin1String("RATE");
        // Quantity and rate start 150 left of their captions. The quantity sum in totals is placed
        // by this left, not by the caption's.
        col.left = qtyOrRate ? x - 150 : x;
        col.captionLeft = x;
        x += captionWidth(code) + 40;
        if (!rules) continue;
        // With rules on the full page, a first column 1000 wide has its caption at 60 and its rule
        // at 1100, and the next caption starts at 1140. If that one is AMOUNT and 1200 wide, its
        // rule stands at 2380 and the frame closes at 2410.
        col.ruleX = x;
        if (code == QLatin1String("AMOUNT")) {
            m_rightEdge = x + 30;
            continue;
        }
        // Overwritten by every further visible column, so the last one in the layout's order
        // decides where the frame closes.
        m_rightEdge = x - rule->ruleOffset;
        x += 40;
    }
    if (m_a5 && !rules) m_rightEdge = x + 30;
    m_columnsEnd = x + 30;
}

// Prints the caption row 20 below the line that closes the header block, and hangs the vertical
// rules from it. A ruleX of 0 marks a column for which layColumns set no rule.
void PageLayoutBillBuilder::captions(const QList<QString> &codes)
{
    const int top = m_columnTop + 20;
    m_cursorTop = top;
    for (const QString &code : codes) {
        const CaptionRule *rule = captionRule(code);
        if (!rule) continue;
        const BillColumn &col = m_columns[code];
        if (!col.visible) continue;
        text(kPH, 1, col.captionLeft, top, captionWidth(code), 260, captionText(code), true, rule->align);
        if (col.ruleX == 0) continue;
        // The last column's rule stands just right of the amounts, where the frame closes (none on A5).
        const bool last = code == QLatin1String("AMOUNT");
        if (last && m_a5) continue;
        // The zero is a height in the first report footer section, where totals draws its line
        // across the frame. The rule therefore spans the item rows however many there are, and
        // stops at that line.
        ReportObject line = lineObject(col.ruleX, top, col.ruleX, 0, last ? kGrey : 0x000000);
        line.endsIn = SectionRef{kRF, 1};
        m_report->add(kPH, 1, line);
    }
}

// Draws the fixed lines and shading of the page header: the frame's top, the divider between the
// two header columns, and the 300 high band around the captions. It reads the positions left by
// layColumns and headerBlock and changes none of them.
void PageLayoutBillBuilder::frame()
{
    const int ch = m_columnTop;
    const int re = m_rightEdge;
    if (m_layout.shading == 1) m_report->add(kPH, 1, boxObject(20, ch + 10, re, ch + 310));
    m_report->add(kPH, 1, lineObject(20, m_t0, re, m_t0));
    if (m_layout.hidePageNo == 0) {
        // Page number and count in one field, so the two never print over each other; in the row the
        // header block left for it, ending at the frame's right edge.
        ReportObject page;
        page.kind = ReportObject::Kind::Special;
        page.special = ReportSpecial::PageNofM;
        page.name = QStringLiteral("PageHeaderValue");
        page.left = m_pageNoLeft;
        page.top = m_pageNoTop;
        // The sample text sets a least width, so page numbers of up to four digits still fit when
        // little room is left beside the date.
        page.width = std::max(neededWidth(QStringLiteral("Page 9999 of 9999"), false), re - m_pageNoLeft);
        page.height = 260;
        page.fontName = QStringLiteral("Arial");
        page.fontSize = points();
        page.align = kRightA;
        m_report->add(kPH, 1, page);
    }
    // Stands just left of the right header column, whose texts begin at 3900 on A5 and 6070 on the
    // full page, and ends at the line above the captions.
    const int divider = m_a5 ? 3750 : 6050;
    m_report->add(kPH, 1, lineObject(divider, m_t0, divider, ch));
    m_report->add(kPH, 1, lineObject(20, ch, re, ch));
    m_report->add(kPH, 1, lineObject(20, ch + 300, re, ch + 300));
    if (m_layout.shading == 1) m_report->add(kPH, 1, boxObject(m_a5 ? 3740 : 6070, m_t0, re, m_t0 + 260));
    if (!m_a5) m_report->add(kPH, 1, lineObject(6070, m_t0 + 250, re, m_t0 + 250));
}

// Places one object per visible column in the detail section, which repeats for each item. The
// places are summed up from the column lengths, separately from the caption places of layColumns,
// so a change to the spacing there has to be matched here.
void PageLayoutBillBuilder::detail(const QList<QString> &codes)
{
    int left = 70;
    // The same spacing that layColumns uses: 40 after a column, and another 40 after its rule when
    // rules are drawn.
    const int gap = m_layout.verticalLines != 0 ? 80 : 40;
    for (const QString &code : codes) {
        if (m_a5 && code == QLatin1String("DESCRIPTION")) left += 40;
        if (!captionRule(code)) continue;
        const BillColumn &col = m_columns[code];
        if (!col.visible) continue;
        ReportObject o = detailObject(code);
        o.left = left;
        o.top = 40;
        o.width = detailWidth(code);
        o.height = 260;
        m_report->add(kD, 1, o);
        // Totals and heads put their figures at this left edge, so that they stand under the item
        // amounts.
        if (code == QLatin1String("AMOUNT")) m_amountLeft = left;
        left += col.length + gap;
    }
}

// Opens the report footer with a line, an optional note, the total and, where it applies, the
// discount. It leaves m_cursorTop at the top of the last row it printed, not below it, and heads
// adds the step to the next row.
void PageLayoutBillBuilder::totals()
{
    // As wide as the amounts above, so that the figures end where the frame closes.
    const int amountWidth = m_columns.value(QStringLiteral("AMOUNT")).length - (m_a5 ? 40 : 0);
    // Moves the whole closing block to the foot of the page. The frame's side lines in footer are
    // ended differently for this case.
    if (m_layout.showTotal == 1) m_report->area(kRF).printAtPageFoot = true;
    m_report->add(kRF, 1, lineObject(20, 0, m_rightEdge, 0));
    int top = 20;
    QString note;
    const QString form = toText(billValue(QStringLiteral("Form"))).trimmed();
    const QString taxHead = toText(billValue(QStringLiteral("taxhead"))).trimmed();
    // A tax head charged at zero per cent is named along with the form, as in "Exempt Against form
    // C" for a head called Exempt. Without a form there is no note. In all other cases the form
    // alone is mentioned.
    if (!taxHead.isEmpty() && toNumber(billValue(QStringLiteral("STAXP"))) == 0) {
        const QString name = lookupValue(QStringLiteral("code"), taxHead, QStringLiteral("stax"),
                                         QStringLiteral("name"), {}, {}, m_conn);
        if (!form.isEmpty()) note = name + QStringLiteral(" Against form ") + form;
    } else if (!form.isEmpty()) {
        note = QStringLiteral("Against form ") + form;
    }
    const double inclusive = toNumber(billValue(QStringLiteral("taxinclusive")));
    // On A5 the amount of included tax replaces whatever note was made above, as there is one
    // place for both.
    if (m_a5 && settingOn(QStringLiteral("sysainctax")) && inclusive != 0)
        note = QStringLiteral("Tax Incusive in Bill ") +
               fmtAmount(inclusive, AmountFormat{.kind = AmtStandard, .showZero = true, .decimals = 2});
    const BillColumn qty = m_columns.value(QStringLiteral("QTY"));
    const bool qtyTotal = qty.visible && m_layout.qtyTotal;
    const QString total = QStringLiteral("Total");
    const int totalRight = closingCaptionRight(qtyTotal);
    const int totalLeft = closingCaptionLeft(total, true, totalRight);
    // The note starts at 70 and must end 40 before the Total caption, hence the two subtractions.
    // It may grow downwards when it is too long.
    if (!note.isEmpty()) text(kRF, 1, 70, top, totalLeft - 40 - 70, 260, note, true, kLeftA, true);
    text(kRF, 1, totalLeft, top, totalRight - totalLeft, m_a5 ? 220 : 260, total, true, kRightA);
    if (qtyTotal) {
        ReportObject sum;
        sum.kind = ReportObject::Kind::Summary;
        sum.field = QStringLiteral("{ADO.qty}");
        sum.left = qty.left;
        sum.top = top;
        sum.width = qty.length;
        sum.height = m_a5 ? 220 : 260;
        sum.fontName = QStringLiteral("Arial");
        sum.fontSize = 10;
        sum.bold = true;
        sum.align = kRightA;
        sum.decimals = m_layout.qtyDecimals;
        m_report->add(kRF, 1, sum);
    }
    text(kRF, 1, m_amountLeft, top, amountWidth, m_a5 ? 220 : 260, amountText(m_billAmount, true), true,
         kRightA);
    // Becomes true as soon as a discount or a head prints under the total. Heads uses it to decide
    // whether a separate Net Total is needed.
    m_lineBelowTotal = false;
    const double discount = toNumber(billValue(QStringLiteral("BILLDISCOUNT")));
    // In this mode the total above is the gross amount, so the discount gets a line of its own.
    if (m_layout.amountsBeforeDiscount && discount != 0) {
        top += 260;
        const int right = closingCaptionRight(false);
        text(kRF, 1, 70, top, right - 70, 260, QStringLiteral("Discount"), true, kRightA);
        text(kRF, 1, m_amountLeft, top, amountWidth, 260, amountText(discount, true), true, kRightA);
        m_lineBelowTotal = true;
    }
    m_cursorTop = top;
}

// Turns the bill's heads into caption and amount pairs, in the order they were read. That order
// counts, because the running value at the tax head depends on the heads before it. Heads with a
// zero amount are left out and do not change the running value.
QList<PageLayoutBillBuilder::ClosingRow> PageLayoutBillBuilder::closingRows() const
{
    QList<ClosingRow> rows;
    double running = m_billAmount;
    const AmountFormat plain{.kind = AmtStandard, .showZero = true, .decimals = 2};
    for (const BillPrintHead &h : m_heads) {
        if (h.amtval == 0) continue;
        const QString code = h.hcode.trimmed();
        QString caption;
        QString suffix;
        if (code == QLatin1String("STAX")) {
            // From a bill amount of 1000, a head of 50 marked D and another of 20 without it bring
            // running to 970, and that figure is shown before the tax. When nothing has changed
            // it, the row would repeat the total and is skipped.
            if (running != m_billAmount && settingOn(QStringLiteral("syvatenable")))
                rows.append(
                    {QStringLiteral("Total value before adding Tax"), amountText(running, true), false});
            caption = m_taxHeading;
        } else if (code.toUpper() == QLatin1String("RO")) {
            // Round-off carries its direction in its own sign, not in cr, and does not enter the
            // running value.
            suffix = h.amtval < 0 ? QStringLiteral(" (-) ") : QStringLiteral(" (+)");
        } else if (h.cr == QLatin1String("D")) {
            suffix = QStringLiteral(" (-)");
            running -= h.amtval;
        } else {
            suffix = QStringLiteral(" (+)");
            running += h.amtval;
        }
        // Only the tax head has a caption by now; the others take the name stored with the head.
        if (caption.trimmed().isEmpty()) caption = h.name;
        // The full page says the percentage and the sign of every head but the tax; the A5 sheet its name.
        if (!m_a5 && code.toUpper() != QLatin1String("STAX")) {
            // A head named Freight at 2.5 per cent and marked D reads "Freight @(2.50 %) (-)".
            // Without a percentage just the sign is added.
            caption = caption.trimmed();
            if (h.amtp > 0)
                caption += QStringLiteral(" @(") + fmtAmount(h.amtp, plain) + QStringLiteral(" %)");
            caption += suffix;
        }
        rows.append({caption, fmtAmount(h.amtval, plain), true});
    }
    return rows;
}

// The right limit for captions in the closing block, 40 before the figure that follows. With
// amounts at 9000 and quantities at 6000 it is 8960, or 5960 when the quantity sum shares the row.
int PageLayoutBillBuilder::closingCaptionRight(bool withQtyTotal) const
{
    int right = m_amountLeft;
    if (withQtyTotal) right = std::min(right, m_columns.value(QStringLiteral("QTY")).left);
    return right - 40;
}

// With the usual place at 7500 and a right limit of 8960, a caption 1200 wide starts at 7500,
// while one 2000 wide starts at 6960. It never starts left of 70, and a negative measured width
// counts as zero.
int PageLayoutBillBuilder::closingCaptionLeft(const QString &caption, bool bold, int right) const
{
    // The caption keeps its place unless it would reach the figure: then it starts further left.
    return std::max(70, std::min(m_totalCaptionLeft, right - std::max(0, neededWidth(caption, bold))));
}

// Continues below totals with the tax, charge and deduction rows, then the net amount in words
// and, if anything stands under the total, in figures. It stores the top of that last part for the
// side lines and leaves the cursor 280 below it for footer.
void PageLayoutBillBuilder::heads()
{
    const int step = m_a5 ? 240 : 280;
    const int amountWidth = m_columns.value(QStringLiteral("AMOUNT")).length - (m_a5 ? 40 : 0);
    const int amountHeight = m_a5 ? 220 : 260;
    const int right = closingCaptionRight(false);
    int top = m_cursorTop + step;
    for (const ClosingRow &row : closingRows()) {
        // A subtotal before tax, bold and 260 high on both sheets. It need not mark
        // m_lineBelowTotal, because closingRows puts the tax head straight after it.
        if (!row.head) {
            text(kRF, 1, 70, top, right - 70, 260, row.caption, true, kRightA);
            text(kRF, 1, m_amountLeft, top, amountWidth, 260, row.amount, true, kRightA);
            top += 260;
            continue;
        }
        if (m_a5) {
            const int left = closingCaptionLeft(row.caption, false, right);
            text(kRF, 1, left, top, right - left, 220, row.caption, false, kRightA);
        } else {
            text(kRF, 1, 70, top, right - 70, 260, row.caption, false, kRightA);
        }
        text(kRF, 1, m_amountLeft, top, amountWidth, amountHeight, row.amount, true, kRightA);
        m_lineBelowTotal = true;
        top += step;
    }
    // The net amount keeps its sign beside words that say "Neg." for it; both are made from the net
    // rounded to the paisa, as the figure prints.
    const double net = toNumber(billValue(QStringLiteral("ramt")));
    // The thanks are put in front only when the layout asks for them; the currency name and the
    // closing "only" are part of every bill.
    const QString words =
        (m_layout.receivedWithThanks ? QStringLiteral("Received with thanks a sum of ") : QString()) +
        getCurrName() + QLatin1Char(' ') + printedAmountInWords(net, QStringLiteral("Paise")) +
        QStringLiteral(" only");
    const int wordsWidth = m_a5 ? m_totalCaptionLeft + 1300 : 7300;
    top += 50;
    // With rows under the total the net amount needs its own caption and figure, and the words are
    // kept clear of them by ending 40 before the caption. With none, just the words are printed,
    // in a smaller size and across the full words width.
    if (m_lineBelowTotal) {
        const QString caption = QStringLiteral("Net Total");
        const int left = closingCaptionLeft(caption, true, right);
        text(kRF, 1, 70, top, std::min(wordsWidth, left - 40 - 70), 260, words, true, kLeftA, true, 10);
        text(kRF, 1, left, top, right - left, 260, caption, true, kRightA);
        text(kRF, 1, m_amountLeft, top, amountWidth, 260, amountText(net, true), true, kRightA);
        m_report->add(kRF, 1, lineObject(20, top, m_rightEdge, top));
        m_footerLineTop = top;
        if (m_layout.shading == 1) m_report->add(kRF, 1, boxObject(20, top, m_rightEdge, top + 280));
    } else {
        text(kRF, 1, 70, top, wordsWidth, 260, words, true, kLeftA, true, 9);
        m_footerLineTop = top;
        m_report->add(kRF, 1, lineObject(20, top, m_rightEdge, top, 0xC80000));
        if (m_layout.shading == 1)
            m_report->add(kRF, 1, boxObject(20, top, m_rightEdge, top + (m_a5 ? 280 : 560)));
    }
    m_cursorTop = top + 280;
}

// Adds the description, comment, report foot and page foot, then closes the frame's sides. It
// comes last because it needs the cursor and the line position from heads.
void PageLayoutBillBuilder::footer()
{
    int top = m_cursorTop;
    // Each foot spans the room between the margins, wide as the sheet's design where there is room.
    const int width = std::min(m_a5 ? 7900 : 11000, m_width - 40);
    if (m_layout.narration == 1) {
        text(kRF, 1, 40, top, width, 260, m_billDesc, true, kLeftA);
        top += 280;
    }
    bool comment = false;
    // The cursor is not moved for the comment; the flag makes the report foot start 220 lower
    // instead, which is the comment's height of 200 plus 20.
    if (!blankRich(m_billComment) && m_layout.printBillComment == 1) {
        field(kRF, 1, 40, top, width, 200, QStringLiteral("{ado.billcomm}"), true, kLeftA, true, true, -1);
        comment = true;
    }
    const bool reportFoot = !blankRich(m_layout.reportFoot);
    if (!m_a5 && reportFoot) {
        // A foot height below 100 is taken as not set: the full page then leaves the report foot
        // out and warns instead.
        if (m_layout.reportFootHeight > 99)
            // Below the comment, which pushes it down as it grows.
            field(kRF, 1, 40, comment ? top + 220 : top, width, m_layout.reportFootHeight,
                  QStringLiteral("{ado.repfoot}"), true, kLeftA, false, true, -1);
        else
            m_warnings << QStringLiteral("Please set the report Footer height to print report footer");
    }
    if (m_a5) {
        if (reportFoot && m_layout.reportFootHeight < 100)
            m_warnings << QStringLiteral("Please set the report Footer height to print report footer");
        // The card line and the A5 report foot go into sections 3 and 4, so the sections have to
        // exist before anything is placed in them.
        for (int i = 0; i < 5; ++i)
            m_report->addSection(kRF);
        const QString card = toText(billValue(QStringLiteral("creditcardno"))).trimmed();
        if (!card.isEmpty()) {
            // Only the card's last four digits print; a card without a date prints none.
            const QDateTime cardDate = toDateTime(billValue(QStringLiteral("creditcarddate")));
            QString line = QStringLiteral("Against Credit Card No ") + card.right(4);
            if (cardDate.isValid())
                line += QStringLiteral(" Dated ") + fmtDate(cardDate.date(), QStringLiteral("dd/MMM/yyyy"));
            line += QStringLiteral(" Bank ") + toText(billValue(QStringLiteral("creditcardbank"))).trimmed();
            text(kRF, 3, 40, 20, width, 200, line, false, kLeftA);
        }
        if (!m_layout.reportFoot.trimmed().isEmpty())
            field(kRF, 4, 40, 40, width, 200, QStringLiteral("{ado.repfoot}"), true, kLeftA, false, true, -1);
    }
    // Section 3 is the last of the page footer sections set up in build.
    if (!blankRich(m_layout.foot) && m_layout.footHeight > 0)
        field(kPF, 3, 40, 40, width, m_layout.footHeight, QStringLiteral("{ado.foot}"), true, kLeftA, false,
              true, -1);
    // A fourth section below the page foot gives the side lines something to end in when the
    // closing block stands at the foot of the page.
    m_report->addSection(kPF);
    if (m_layout.verticalLines == 1) {
        // With the total at the page foot the sides run down to the top of page footer section 4.
        // Otherwise they stop in the report footer at the line that heads drew above the net
        // amount or the words, so the frame closes there.
        const SectionRef end = m_layout.showTotal == 1 ? SectionRef{kPF, 4} : SectionRef{kRF, 1};
        const int bottom = m_layout.showTotal == 1 ? 0 : m_footerLineTop;
        for (const int x : {20, m_rightEdge}) {
            ReportObject line = lineObject(x, m_t0, x, bottom);
            line.endsIn = end;
            m_report->add(kPH, 1, line);
        }
    }
}

} // namespace drav
