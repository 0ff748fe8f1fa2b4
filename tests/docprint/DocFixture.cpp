#include "DocFixture.h"

#include "reports/forms/DocumentForms.h"

#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/format/PrintCodes.h"
#include "reports/documents/DocumentPrinters.h"
#include "reports/forms/DocumentForms.h"

namespace drav::test {

QString showCodes(QString text)
{
    text.replace(QStringLiteral("\x1bG"), QStringLiteral("<B>"))
        .replace(QStringLiteral("\x1bH"), QStringLiteral("</B>"));
    text.replace(QChar(14), QStringLiteral("<W>")).replace(QChar(20), QStringLiteral("</W>"));
    text.replace(QChar(15), QStringLiteral("<C>")).replace(QChar(18), QStringLiteral("</C>"));
    return text;
}

QStringList OutputLog::lines() const
{
    QStringList out;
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
    return true;
}

void RecordingOutput::printLine(const QString &text, const LineOptions &options)
{
    m_log->calls << ((m_dynamic || options.callDyn) ? QStringLiteral("T|") : QStringLiteral("L|")) + text;
}

void RecordingOutput::endReport(bool)
{
    m_log->calls << QStringLiteral("end");
}

void RecordingOutput::setPageLen(int lines)
{
    m_log->calls << QStringLiteral("pagelen %1").arg(lines);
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
    conn().execute(
        QStringLiteral("insert into accounts (vcode, vdate, drcr, acode, amt, refno, narr, tc, rectno, "
                       "billno, chqno, bank) values (?,?,?,?,?,?,?,?,?,?,?,?)"),
        {vcode, QDateTime(QDate(2019, 1, 5), QTime(10, 0)), drcr, acode, amt, refno, narr, tc, rectno, billno,
         QStringLiteral("CHQ77"), QStringLiteral("State Bank")});
}

void ManagerDocTest::SetUp()
{
    DocTest::SetUp();
    installDocumentForms();
    app().userLevel = UserLevel::Manager;
}

void ManagerDocTest::TearDown()
{
    app().userLevel = UserLevel::User;
    DocTest::TearDown();
}

} // namespace drav::test
