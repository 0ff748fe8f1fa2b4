#pragma once

#include "reports/printing/PageModel.h"
#include "reports/printing/PrinterService.h"

#include <QList>
#include <QSizeF>

class QPrinter;

namespace drav {

// The printers of the system through Qt, and the PDF file Qt writes without any printer installed. Raw text
// goes to the spooler's "lp" unchanged, without a shell; to the PDF file it goes as the pages the report
// window shows.
class QtPrinterBackend : public PrinterBackend {
public:
    bool hasPrinter() const override;
    QString currentPrinter() const override;
    bool selectPrinter(const QString &name) override;
    // The printers of the system and "Print to File (PDF)", each once; the PDF output then asks for its file.
    void choosePrinter() override;
    bool rawJob(const QByteArray &bytes, const QString &documentName) override;
    bool tearOffSheet() override;
    bool openFile(const QString &path) override;
    QString pdfFile() const override { return m_pdf; }

private:
    QString m_name;
    QString m_pdf;
};

// Aims a Qt printer at the current printer: the system printer chosen, or the PDF file, made empty and
// private first; false, after saying so, when that file cannot be made.
bool aimAtCurrentPrinter(QPrinter &printer);
// The pages, each `copies` times, in one job on the current printer (one PDF file, on paper of that size in
// twips when given, when that is the PDF output); false when the job could not be started.
bool printPagesWithQt(const QList<Page> &pages, int copies, const QSizeF &paperTwips = {});

} // namespace drav
