#pragma once

#include <optional>

namespace drav {

struct Page;

// The printer the paged viewer measures its pages with and prints them on. Orientation 1 is portrait and 2
// landscape; paper sizes are the printer's codes. The program installs one over Qt's printer; without one
// there is no printer.
class ViewerPrinter {
public:
    struct PaperSize {
        int width = 0;  // twips
        int height = 0; // twips
    };
    virtual ~ViewerPrinter() = default;
    virtual bool present() const = 0;
    virtual int orientation() const = 0;
    // False when the printer refuses the value.
    virtual bool setOrientation(int orientation) = 0;
    virtual int paperSize() const = 0;
    virtual bool setPaperSize(int paperSize) = 0;
    // The paper in the current orientation and size.
    virtual PaperSize paper() const = 0;
    // One print job holding the page; false when the printer failed.
    virtual bool printPage(const Page &page) = 0;
};

ViewerPrinter *setViewerPrinter(ViewerPrinter *printer);
ViewerPrinter *viewerPrinter();

// Sets the orientation and paper size a report asks for (-1: leave the printer's own) for the time of one
// step and puts the printer's values back when the step ends, whichever way it ends.
class PrinterSetupScope {
public:
    PrinterSetupScope(ViewerPrinter *printer, int orientation, int paperSize);
    ~PrinterSetupScope();
    PrinterSetupScope(const PrinterSetupScope &) = delete;
    PrinterSetupScope &operator=(const PrinterSetupScope &) = delete;

private:
    ViewerPrinter *m_printer;
    std::optional<int> m_oldOrientation;
    std::optional<int> m_oldPaperSize;
};

} // namespace drav
