#pragma once

#include "reports/viewers/PagedReportViewer.h"

#include <QDialog>
#include <memory>

class QLabel;
class QPushButton;
class QScrollArea;

namespace drav {

class PagedPageView;

// The window of the paged report viewer ("Report"): the page shown, with Back, Next, Print Page, Print All,
// Exit, Show Printer, Fonts, Search, Dos Printing, PDF and Setting above it. Esc closes the report, F1
// lists the keys, Alt with an arrow scrolls the page by 100 twips, PgUp and PgDn go to its top and bottom.
class PagedReportForm : public QDialog {
    Q_OBJECT
public:
    explicit PagedReportForm(std::shared_ptr<PagedReportViewer> viewer, QWidget *parent = nullptr);
    ~PagedReportForm() override;

    PagedReportViewer &viewer() { return *m_viewer; }
    QWidget *pageView() const;
    QScrollArea *scrollArea() const { return m_scroll; }
    QPushButton *button(const char *name) const;

    void goNext();
    void goBack();
    void printPage();
    void printAll();
    void search();
    void fonts();
    void widthFactor();
    void dosPrinting();
    void pdf();
    void settings();
    void exitReport();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override;

private:
    void refresh();

    std::shared_ptr<PagedReportViewer> m_viewer;
    QScrollArea *m_scroll = nullptr;
    PagedPageView *m_view = nullptr;
    QWidget *m_bar = nullptr;
};

// Installs the viewer's window, its printer over Qt's and the viewer entry of the report outputs.
void installPagedViewer();

} // namespace drav
