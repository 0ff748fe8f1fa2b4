#include "ReportTestSupport.h"

#include "core/AppState.h"

namespace drav::test {

PrinterScope::PrinterScope() : m_previousPrinter(setPrinterBackend(&printer))
{
    // The callbacks write into this object, so they must not outlive it.
    ReportWindows windows;
    windows.showDraft = [this](const QByteArray &text, bool) { drafts << text; };
    windows.showPages = [this](std::shared_ptr<PageModel>) { ++pageWindows; };
    m_previousWindows = setReportWindows(std::move(windows));
}

// Puts both back while the members the callbacks use still exist.
PrinterScope::~PrinterScope()
{
    setPrinterBackend(m_previousPrinter);
    setReportWindows(std::move(m_previousWindows));
}

void setPageTun(int pageLength, int top, int left)
{
    auto put = [](const QString &code, const QString &value) { app().tun.put(Syprop{code, code, value}); };
    // Starts from no settings, so that none of an earlier test remains.
    app().tun.clear();
    put(QStringLiteral("synolpp"), QString::number(pageLength));
    put(QStringLiteral("sytop"), QString::number(top));
    put(QStringLiteral("syleft"), QString::number(left));
    put(QStringLiteral("syhead1"), QStringLiteral(" CITY HOSPITAL PHARMACY "));
    put(QStringLiteral("syhead2"), QStringLiteral("MAIN ROAD"));
    put(QStringLiteral("syhead3"), QStringLiteral(" "));
    put(QStringLiteral("syhead4"), QStringLiteral("PHONE 123"));
    put(QStringLiteral("sypg12inch"), QStringLiteral("N"));
}

QByteArray codes(std::initializer_list<int> bytes)
{
    QByteArray b;
    for (int c : bytes)
        b.append(char(c));
    return b;
}

} // namespace drav::test
