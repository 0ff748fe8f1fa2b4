#pragma once

#include "reports/printing/PageModel.h"

#include <QDialog>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QWidget;

namespace drav {

// The page window of a line report: one page at a time with Next and Back, printing of the page shown or
// of every page on the current printer, draft printing and its preview of the report's plain text. Esc
// closes the report.
class PageWindowForm : public QDialog {
    Q_OBJECT
public:
    explicit PageWindowForm(std::shared_ptr<PageModel> pages, QWidget *parent = nullptr);
    ~PageWindowForm() override;

    // How pages reach the printer: (page, copies). The program prints through Qt's printer; tests record.
    using PagePrinter = std::function<bool(const Page &page, int copies)>;
    static PagePrinter setPagePrinter(PagePrinter printer);

    int pageIndex() const { return m_index; }
    const PageModel &model() const { return *m_model; }
    QWidget *pageView() const { return m_view; }
    QWidget *buttonBar() const { return m_bar; }
    QPushButton *printPageButton() const { return m_printPage; }
    QPushButton *printAllButton() const { return m_printAll; }
    QPushButton *draftButton() const { return m_draft; }
    QPushButton *draftPreviewButton() const { return m_draftPreview; }
    QPushButton *nextButton() const { return m_next; }
    QPushButton *backButton() const { return m_back; }
    QPushButton *exitButton() const { return m_exit; }
    QLineEdit *copiesBox() const { return m_copies; }

    void showPage(int index);
    // Prints the page shown with the copies of the box; false when nothing was printed.
    bool printPage();
    void printAll();
    void draftPrint();
    void draftPreview();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    int copies() const;
    bool printOnePage(const Page &page, int copies);

    std::shared_ptr<PageModel> m_model;
    int m_index = 0;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_view = nullptr;
    QWidget *m_bar = nullptr;
    QPushButton *m_printPage = nullptr;
    QPushButton *m_printAll = nullptr;
    QPushButton *m_draft = nullptr;
    QPushButton *m_draftPreview = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_back = nullptr;
    QPushButton *m_exit = nullptr;
    QPushButton *m_setup = nullptr;
    QLineEdit *m_copies = nullptr;
};

// Installs the windows of the report outputs (printer-ready dialog, draft preview, page window) and the
// printer of the machine.
void installReportForms();

} // namespace drav
