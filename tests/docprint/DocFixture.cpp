/*
 * Sets up the document tests so that what a document prints can be read back as text. DocTest
 * fills the database and replaces the maker of document outputs with one that returns a
 * RecordingOutput; these outputs all write to the fixture's one OutputLog, which a test then
 * reads. ProgramPrinters does the reverse for its own lifetime: it sets aside the installed
 * printers and windows, puts the program's own in place and restores the former ones when
 * destroyed. Both change state that outlives a test, so each setup step relies on its matching
 * teardown.
 */
#include "DocFixture.h"

#include "reports/forms/DocumentForms.h"

#include "UiTest.h"
#include "accounts/forms/ChequeOptionsDialog.h"
#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/format/PrintCodes.h"
#include "reports/PdfOutputChoice.h"
#include "reports/documents/DocumentPrinters.h"
#include "reports/forms/BillPageForm.h"
#include "reports/forms/DocumentForms.h"
#include "reports/forms/PageWindowForm.h"
#include "support/Rows.h"

#include <QPushButton>
#include <QTest>

namespace drav::test {

QString showCodes(QString text)
{
    // The hex escape ends before G and H because they are not hex digits; a letter from A to F
    // there would be read as part of the number.
    text.replace(QStringLiteral("\x1bG"), QStringLiteral("<B>"))
        .replace(QStringLiteral("\x1bH"), QStringLiteral("</B>"));
    text.replace(QChar(14), QStringLiteral("<W>")).replace(QChar(20), QStringLiteral("</W>"));
    text.replace(QChar(15), QStringLiteral("<C>")).replace(QChar(18), QStringLiteral("</C>"));
    return text;
}

QStringList OutputLog::lines() const
{
    QStringList out;
    // Only printed lines have '|' as their second character, so "top 3", "start" and "end" drop
    // out. An empty printed line is logged as "L|" and comes back as an empty string, so blank
    // lines still count.
    for (const QString &call : calls)
        if (call.size() >= 2 && call.at(1) == QLatin1Char('|')) out << showCodes(call.mid(2));
    return out;
}

RecordingOutput::RecordingOutput(std::shared_ptr<OutputLog> log)
    : LineReportBase(72, 25), m_log(std::move(log))
{
}

bool RecordingOutput::startReport(bool, bool)
{
    m_log->calls << QStringLiteral("top %1").arg(m_top) << QStringLiteral("start");
    // The start just logged is counted too, so the first start compares 1 and a cancelAtStart of 0
    // never matches. With cancelAtStart 2 the second start returns false, and a third would return
    // true again.
    return m_log->calls.count(QStringLiteral("start")) != m_log->cancelAtStart;
}

void RecordingOutput::printLine(const QString &text, const LineOptions &options)
{
    // A line counts as a template if either the whole report or this one call is dynamic.
    m_log->calls << ((m_dynamic || options.callDyn) ? QStringLiteral("T|") : QStringLiteral("L|")) + text;
}

void RecordingOutput::endReport(bool)
{
    m_log->calls << QStringLiteral("end");
}

void RecordingOutput::setPageLen(int lines)
{
    m_log->calls << QStringLiteral("pagelen %1").arg(lines);
    // The base class still gets the length, so its own state follows as it would for a real
    // output.
    LineReportBase::setPageLen(lines);
}

void DocTest::SetUp()
{
    PostingTest::SetUp();
    initPrinterCodes();
    // The voucher forms' print calls reach the document printers in every test, whatever ran before.
    installDocumentPrinters(showNotices);
    setTun(QStringLiteral("sycurrsymb"), QStringLiteral("Rs."));
    setTun(QStringLiteral("sycurrsname"), QStringLiteral("Rupees"));
    setTun(QStringLiteral("sycurrcomm"), QStringLiteral("Y"));
    addLedger(QStringLiteral("CASH"), QStringLiteral("Cash"));
    addLedger(QStringLiteral("RENT"), QStringLiteral("Rent"));
    addLedger(QStringLiteral("P1"), QStringLiteral("Party One"));
    conn().execute(
        QStringLiteral("update CLIENT set addr1 = 'Main Road', addr2 = 'Ward 4' where code = 'RENT'"));
    // The maker runs once per output wanted, and each new output shares this test's log. The
    // lambda holds the fixture's pointer, so the former maker is kept for TearDown to put back
    // before the fixture is gone.
    m_previousMaker = setDocumentOutputMaker([this](bool preview) {
        log->previews << preview;
        return std::make_unique<RecordingOutput>(log);
    });
}

void DocTest::TearDown()
{
    setDocumentOutputMaker(std::move(m_previousMaker));
    clearPrinterCodes();
    app().tun.clear();
    PostingTest::TearDown();
}

void DocTest::addLayout(const QString &code, const QString &printType, int hide, int top, int pageLen,
                        const QStringList &heads, const QStringList &foots)
{
    // One hide value fills both hide columns. Heads and foots beyond the given lists are stored as
    // empty strings, since value() tolerates a missing index.
    conn().execute(
        QStringLiteral("insert into pageset (code, currptype, hidevchr, hiderect, tmargin, plength, head1, "
                       "head2, foot1, foot2) values (?,?,?,?,?,?,?,?,?,?)"),
        {code, printType, hide, hide, top, pageLen, heads.value(0), heads.value(1), foots.value(0),
         foots.value(1)});
}

void DocTest::addLine(const QString &vcode, const QString &drcr, const QString &acode, double amt,
                      const QString &refno, const QString &narr, const QString &tc, const QString &rectno,
                      const QString &billno)
{
    // Date, cheque number and bank are the same on every line; a voucher is made by calling this
    // once per side with the same vcode.
    conn().execute(
        QStringLiteral("insert into accounts (vcode, vdate, drcr, acode, amt, refno, narr, tc, rectno, "
                       "billno, chqno, bank) values (?,?,?,?,?,?,?,?,?,?,?,?)"),
        {vcode, QDateTime(QDate(2019, 1, 5), QTime(10, 0)), drcr, acode, amt, refno, narr, tc, rectno, billno,
         QStringLiteral("CHQ77"), QStringLiteral("State Bank")});
}

void DocTest::addLabelSheet()
{
    conn().execute(QStringLiteral("insert into labelmast (code, name, labwidth, labheight, across, rowsdown, "
                                  "hgap, vgap, topmargin, leftmargin, LabelQty) values "
                                  "('L1', 'Shelf', 2, 1, 3, 2, 0.1, 0.2, 0.5, 0.25, 2)"));
    // Each row is kind, field, left, top, width and height, in the order of the insert below.
    const char *elements[][6] = {{"T", "MRP", "0.1", "0.1", "1", "0.2"},
                                 {"F", "name", "0.1", "0.3", "1.8", "0.2"},
                                 {"B", "code", "0.1", "0.5", "1.5", "0.4"}};
    for (const auto &e : elements)
        conn().execute(
            QStringLiteral("insert into minilabel (mcode, kind, field, lleft, ltop, lwidth, lheight, "
                           "fontsize, bold) values ('L1', ?, ?, ?, ?, ?, ?, 8, 0)"),
            {QLatin1String(e[0]), QLatin1String(e[1]), QString::fromLatin1(e[2]).toDouble(),
             QString::fromLatin1(e[3]).toDouble(), QString::fromLatin1(e[4]).toDouble(),
             QString::fromLatin1(e[5]).toDouble()});
    rows::item("A1").name("PARACETAMOL").insert(conn());
    rows::item("B2").name("CROCIN").insert(conn());
}

void DocTest::addChequePayment()
{
    // The spaces around "Mr." are deliberate: the cheque tests expect the payee as "Mr. Party
    // One". The update needs the P1 ledger that SetUp adds.
    conn().execute(QStringLiteral("update CLIENT set pre = ' Mr. ' where code = 'P1'"));
    addLine(QStringLiteral("BP1"), QStringLiteral("D"), QStringLiteral("P1"), 125000, {}, {},
            QStringLiteral("BP"));
    addLine(QStringLiteral("BP1"), QStringLiteral("C"), QStringLiteral("BANK1"), 125000, {}, {},
            QStringLiteral("BP"));
}

void DocTest::addChequeLayout()
{
    const char *names[] = {"Name",     "Date",     "Amount",          "Amount in words", "a/c Payee",
                           "________", "________", "Not Over Rupees", "new label1",      "new label 2"};
    // Code 10 is one past the names, hence the check before indexing. Code 4 differs from the
    // rest: top 400, left 4000, height 300, Courier 14 bold; with the paper offsets it prints at
    // left 4100, top 600.
    for (int code = 0; code <= 10; ++code)
        conn().execute(QStringLiteral("insert into BankSetting (bcode, codevalue, name, frmtop, frmleft, "
                                      "frmheight, frmfont, frmsize, frmbold, ptop, pleft) values "
                                      "('BANK1',?,?,?,?,?,?,?,?,200,100)"),
                       {code, code <= 9 ? QString::fromLatin1(names[code]) : QStringLiteral("stray"),
                        code * 100, code * 1000, code == 4 ? 300 : 200,
                        code == 4 ? QStringLiteral("Courier") : QString(), 10 + code,
                        code == 4 ? QStringLiteral("True") : QStringLiteral("False")});
}

ProgramPrinters::ProgramPrinters()
    : m_backend(printerBackend()), m_viewer(viewerPrinter()), m_windows(setReportWindows({})),
      m_billPrinter(setBillPagePrinter({})), m_billViewer(setBillPageViewer({}))
{
    // The former printers and windows must already be saved by the initialisers above, or the
    // destructor would restore the program's own.
    installReportForms();
    installBillPageForms();
}

ProgramPrinters::~ProgramPrinters()
{
    installReportForms(); // the next test starts without the PDF output chosen
    // These restores follow the install above so that they have the last word. The backend and
    // viewer are plain pointers, put back but not owned here.
    setReportWindows(std::move(m_windows));
    setPrinterBackend(m_backend);
    setViewerPrinter(m_viewer);
    setBillPagePrinter(std::move(m_billPrinter));
    setBillPageViewer(std::move(m_billViewer));
}

void ProgramPrinters::choosePdf(ScriptedPrompt &prompt, const QString &path)
{
    // The answers are queued before choosePrinter() opens the dialogs; the final check fails the
    // test if either was not asked for.
    prompt.expectModal(QStringLiteral("cd1"), choosePdfOutput);
    prompt.expectFile(path);
    printerBackend()->choosePrinter();
    EXPECT_TRUE(prompt.allAnswered());
}

int ProgramPrinters::pressChequePrint(QObject *dialog)
{
    auto *dlg = qobject_cast<ChequeOptionsDialog *>(dialog);
    // The dialog is made active first so that the button can take the focus and the key press.
    showActive(dlg);
    auto *print = dlg->findChild<QPushButton *>(QStringLiteral("Command1"));
    print->setFocus();
    QTest::keyClick(print, Qt::Key_Return);
    return dlg->result();
}

void ManagerDocTest::SetUp()
{
    DocTest::SetUp();
    installDocumentForms();
    app().userLevel = UserLevel::Manager;
}

void ManagerDocTest::TearDown()
{
    // The user level lives in the shared application state, so it is lowered again for the tests
    // that follow.
    app().userLevel = UserLevel::User;
    DocTest::TearDown();
}

} // namespace drav::test
