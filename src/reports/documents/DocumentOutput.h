#pragma once

#include "reports/printing/LineReportBase.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace drav {

// Where a document goes: the page window for preview, the text printer otherwise. Tests put a recording
// output in its place; the previous maker comes back.
using DocumentOutputMaker = std::function<std::unique_ptr<LineReportBase>(bool preview)>;
DocumentOutputMaker setDocumentOutputMaker(DocumentOutputMaker maker);
std::unique_ptr<LineReportBase> makeDocumentOutput(bool preview);

// One row of the page layouts ("PP", "RP", "MP", "CN", "DN", "SR").
struct PrintLayout {
    bool found = false;
    QString printType; // currptype, trimmed
    int top = 0;
    int pageLen = 0;
    int hideVoucher = 0; // hidevchr
    int hideReceipt = 0; // hiderect
    QStringList heads;   // head1 to head6 as stored
    QStringList foots;   // foot1 to foot6 as stored
};
PrintLayout readPrintLayout(const QString &code);
// Writes the layout as the row of its code, in one transaction: the print type (one letter), margins, the
// hide flag (`hidevchr` for the voucher layout "PP", `hiderect` for the others) and the lines.
void savePrintLayout(const QString &code, const PrintLayout &layout);

// A new output with the layout's margin and page length: a length of 0 or less keeps the output's own.
std::unique_ptr<LineReportBase> openDocument(bool preview, int top, int pageLen);
// The lines that are not blank, printed as templates.
void printTemplateLines(LineReport &out, const QStringList &lines);

// The printer's double-strike codes (empty on plain output).
QString boldOn();
QString boldOff();
// The currency symbol with the one full stop that separates it from an amount ("Rs" and "Rs." both give
// "Rs.").
QString currencyDot();
// A date as the documents print it; blank for no date.
QString docDate(const QDate &date, const QString &format = QStringLiteral("dd/MMM/yyyy"));
// The amount in words with the cent name of the settings ("Paise" unless set).
QString wordsOf(double amount);
// An amount as the documents print it: two places, zero shown, in `width` characters.
QString docAmount(double value, int width);

// The documents' refusals: nothing found to print, and no page layout set for the document.
QString noDataMessage();
QString noLayoutMessage();

} // namespace drav
