/*
 * Builds a text report as printer bytes in one buffer and hands it over only at the end.
 * startReport settles the destination and prints the first head if asked; printed lines then pass
 * through writeLine, which counts them and breaks a full page; endReport closes the last page and
 * delivers the buffer. Lines on pages outside the chosen range are counted but not stored, so page
 * numbers do not depend on the range. The line counter holds the number of the next line, starting
 * at 1.
 */
#include "reports/printing/TextLinePrinter.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/format/PrintCodes.h"
#include "core/settings/AccountSettings.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "core/startup/PrivateFiles.h"
#include "reports/printing/PageModel.h"

namespace drav {

namespace {

const QString kFormFeed = QString(QChar(12));

void appendText(QByteArray &out, const QString &text)
{
    // Printer text is single-byte: the control codes pass as they are.
    out.append(text.toLatin1());
}

// Whether the user retries an output that could not be opened.
bool retry(const QString &why)
{
    return askPrinting(Question{QStringLiteral("retryoutput"), why, MsgButtons::RetryCancel,
                                MsgIcon::Exclamation}) == Answer::Retry;
}

} // namespace

TextLinePrinter::TextLinePrinter() : LineReportBase(72, 25)
{
    setPageNo(1);
}

TextLinePrinter::~TextLinePrinter() = default;

// Keeps the number and the pageno item in step; assigning the field directly would leave the item
// at the old page.
void TextLinePrinter::setPageNo(int pageNo)
{
    m_pageNo = pageNo;
    changeCollItem(QStringLiteral("pageno"), QString::number(pageNo));
}

// endReport looks at the blank lines only when no form feed is asked for.
void TextLinePrinter::setSkipPage(bool formFeed, int blankLines)
{
    m_skipPage = formFeed;
    m_skipLines = blankLines;
}

void TextLinePrinter::setExtraLines(const QString &line1, const QString &line2)
{
    m_extraLine1 = line1;
    m_extraLine2 = line2;
}

void TextLinePrinter::printPageFooter()
{
    // insideFooter keeps writeLine from breaking a page with a footer again, which would call this
    // method from within itself.
    for (const QString &line : footerLines())
        printLine(line, {.callDyn = true, .insideFooter = true});
}

bool TextLinePrinter::inRange() const
{
    // Both ends count: with 2 to 3, page 1 is left out and page 3 is in.
    return m_choice.printAll || (m_choice.pageFrom <= m_pageNo && m_pageNo <= m_choice.pageTo);
}

void TextLinePrinter::printLine(const QString &text, const LineOptions &options)
{
    writeLine(text, options, Source::Line);
}

void TextLinePrinter::writeLine(const QString &pri, const LineOptions &options, Source source)
{
    const bool written = inRange();
    if (pri == kFormFeed) {
        // A page the producer breaks itself: no footer, no header.
        if (written) m_out.append("\f\r\n");
        setPageNo(m_pageNo + 1);
        m_currLine = 1;
        return;
    }
    QString text = pri;
    // Tested before evaluation: a line dropped here takes no line number, while one that only
    // becomes blank by evaluation still prints.
    if (!options.printIfBlank && text.trimmed().isEmpty()) return;
    if (source == Source::Line && !options.literal && (options.callDyn || m_dynamic))
        text = callDynFunc(text);
    // The format code is the line's first character, so it is read before the margin goes in front.
    if (options.callFline) text = fmtPrintLine(text);
    if (m_left > 0) text = getSpaces(m_left) + text;
    if (written) {
        // Asked for only when a line is stored, so the code goes out right before that line's
        // text.
        appendText(m_out, takePageLengthCode());
        if (options.literal || !text.contains(QLatin1String("@#"))) appendText(m_out, text);
        m_out.append("\r\n");
    }
    ++m_currLine;

    // A header as long as the page would start page after page: it runs over the page instead.
    if (m_inHeader) return;
    if (m_hasPageFooter) {
        if (m_currLine > m_pageLen - m_bottomMargin - m_pageFooterLines && m_breakPage &&
            !options.insideFooter)
            newPage(true);
    } else if (m_currLine > m_pageLen - m_bottomMargin && m_breakPage) {
        newPage(false);
    }
}

void TextLinePrinter::newPage(bool withFooter)
{
    // The footer and the range test belong to the page being closed, so both come before the
    // number goes up. With a range of 2 to 3, page 1 ends without a form feed and page 3 with one.
    if (withFooter) printPageFooter();
    if (inRange()) {
        m_out.append("\f\r\n");
        if (m_choice.confirmPage) tellPrinting(Outcome::refused(QStringLiteral("Please insert next Page")));
    }
    setPageNo(m_pageNo + 1);
    m_currLine = 1;
    printHead();
}

void TextLinePrinter::printHeaderPart()
{
    m_currLine = 1;
    printHead();
}

void TextLinePrinter::printHead()
{
    // While this is set writeLine breaks no page; a break here would print the head again from
    // within itself. It must be cleared at the end, or no later line would break a page.
    m_inHeader = true;
    for (int i = 0; i < m_top; ++i)
        writeLine(QString(), {}, Source::AsIs);
    for (const QString &line : customLines())
        printLine(line, {.callDyn = true, .callFline = true});
    if (m_printHeader) {
        const QString so(QChar(14));
        writeLine(so + alignCentre(m_headLines[0], 39) + so, {}, Source::AsIs);
        // The 75 columns leave three of the 78 used below, enough for a blank and a two-digit page
        // number. This heading prints even when empty, the next two only with text.
        writeLine(alignCentre(m_headLines[1], 75) + QLatin1Char(' ') + QString::number(m_pageNo), {},
                  Source::AsIs);
        for (size_t i = 2; i < 4; ++i)
            if (!m_headLines[i].trimmed().isEmpty())
                writeLine(alignCentre(m_headLines[i], 78), {}, Source::AsIs);
    }
    const QStringList block = headerBlock();
    if (!block.isEmpty()) {
        writeLine(QString(), {}, Source::AsIs);
        for (const QString &line : block)
            printLine(line, {.callDyn = true});
    }
    if (!m_extraLine1.trimmed().isEmpty()) writeLine(m_extraLine1, {}, Source::AsIs);
    if (!m_extraLine2.trimmed().isEmpty()) writeLine(m_extraLine2, {}, Source::AsIs);
    m_inHeader = false;
}

bool TextLinePrinter::chooseOutput()
{
    const auto &choose = reportWindows().choosePrint;
    if (!choose) throw AppError(ErrGeneral, QStringLiteral("The printer-ready dialog is not available."));
    PrintChoice proposed;
    proposed.copies = m_copies > 1 ? m_copies : 1;
    proposed.twelveInch = twelveInchPages();
    const std::optional<PrintChoice> chosen = choose(proposed);
    if (!chosen) return false;
    m_choice = *chosen;
    if (m_choice.copies >= 1) m_copies = m_choice.copies;
    if (m_choice.twelveInch && !m_pendingPageLen) setPrinterPageLen(72);
    // The setting is written only on a change; an empty one differs from N and is filled in.
    const QString stored = settingText(QStringLiteral("sypg12inch"));
    const QString wanted = m_choice.twelveInch ? QStringLiteral("Y") : QStringLiteral("N");
    if (app().conn && stored.trimmed().toUpper() != wanted)
        setSettingValue(QStringLiteral("sypg12inch"), wanted);
    return true;
}

bool TextLinePrinter::openOutput()
{
    if (m_choice.reportWindow) return true;
    if (m_choice.alternateFile || m_choice.output.compare(QLatin1String("lpt1"), Qt::CaseInsensitive) == 0) {
        PrinterBackend *printer = printerBackend();
        if (printer && printer->hasPrinter()) return true;
        // False without m_abandoned means the user chose Retry, and startReport shows the dialog
        // again; with it set, the start is given up.
        if (!retry(QStringLiteral("NO FILE NAME ") + noPrinterInstalledText())) m_abandoned = true;
        return false;
    }
    const QString path = reportFilePath(m_choice.output);
    const QString refusal = reportFileRefusal(path);
    QString why = refusal;
    // A refused path is never opened; the refusal becomes the reason shown with the retry
    // question.
    if (refusal.isEmpty()) {
        PrivateFile opened = openPrivateFile(path);
        m_file = std::move(opened.file);
        why = opened.why;
    }
    if (m_file) return true;
    if (!retry(QStringLiteral("NO FILE NAME ") + why)) m_abandoned = true;
    return false;
}

bool TextLinePrinter::startReport(bool printHead, bool preview)
{
    m_preview = preview;
    m_abandoned = false;
    if (!preview) {
        for (;;) {
            if (!chooseOutput()) {
                m_abandoned = true;
                return false;
            }
            if (openOutput()) break;
            if (m_abandoned) return false;
        }
    }
    // Set only once an output is there, so endReport after a cancelled start delivers nothing.
    m_started = true;
    m_currLine = 1;
    if (printHead) this->printHead();
    return true;
}

void TextLinePrinter::endReport(bool)
{
    if (!m_started) return;
    const int footerLine = lastFooterLine();
    if (wantsLastPageFooter() && m_currLine < footerLine) {
        // Fill only this page: a break on the way (a header longer than the page) must not loop.
        const int page = m_pageNo;
        while (m_currLine < footerLine && m_pageNo == page)
            printLine(QString());
        printPageFooter();
    }
    if (m_skipPage)
        m_out.append('\f');
    else
        for (int i = 0; i < m_skipLines; ++i)
            printLine(QString());
    // Cleared before delivery, so a second call does nothing.
    m_started = false;
    deliver();
}

void TextLinePrinter::deliver()
{
    const ReportWindows &windows = reportWindows();
    // Tested first, because a preview skips the dialog and m_choice holds no choice made for it.
    if (m_preview) {
        if (windows.showDraft) windows.showDraft(m_out, false);
        return;
    }
    if (m_choice.reportWindow) {
        if (windows.showPages) windows.showPages(PageModel::fromPrinterText(m_out, m_pageLen));
        return;
    }
    if (m_file) {
        m_file->write(m_out);
        if (const FileMade made = commitWhole(*m_file); !made)
            tellPrinting(Outcome::refused(made.why, MsgIcon::Exclamation));
        m_file.reset();
        return;
    }
    if (m_choice.alternateFile)
        tellPrinting(printRawText(m_out, m_copies, m_tearOff));
    else
        tellPrinting(printRawText(m_out, 1, false));
}

} // namespace drav
