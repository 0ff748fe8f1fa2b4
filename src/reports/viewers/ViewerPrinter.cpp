#include "reports/viewers/ViewerPrinter.h"

#include "reports/printing/PrinterService.h"

#include <QString>

namespace drav {

namespace {

ViewerPrinter *g_printer = nullptr;

QString orientationName(int orientation)
{
    return orientation == 1   ? QStringLiteral("Portrait")
           : orientation == 2 ? QStringLiteral("Land Scape")
                              : QString();
}

} // namespace

ViewerPrinter *setViewerPrinter(ViewerPrinter *printer)
{
    ViewerPrinter *previous = g_printer;
    g_printer = printer;
    return previous;
}

ViewerPrinter *viewerPrinter()
{
    return g_printer;
}

PrinterSetupScope::PrinterSetupScope(ViewerPrinter *printer, int orientation, int paperSize)
    : m_printer(printer && printer->present() ? printer : nullptr)
{
    if (!m_printer) return;
    if (orientation != -1) {
        m_oldOrientation = m_printer->orientation();
        if (!m_printer->setOrientation(orientation))
            tellPrinting(Outcome::refused(QStringLiteral("Unable to change printer orientation to ") +
                                          orientationName(orientation)));
    }
    if (paperSize != -1) {
        m_oldPaperSize = m_printer->paperSize();
        if (!m_printer->setPaperSize(paperSize))
            tellPrinting(Outcome::refused(QStringLiteral("Unable to change printer paper size to ") +
                                          QString::number(paperSize)));
    }
}

PrinterSetupScope::~PrinterSetupScope()
{
    if (!m_printer) return;
    if (m_oldOrientation) m_printer->setOrientation(*m_oldOrientation);
    if (m_oldPaperSize) m_printer->setPaperSize(*m_oldPaperSize);
}

} // namespace drav
