#pragma once

#include "reports/billpage/BillPagePrint.h"

#include <QDialog>

class QComboBox;
class QPushButton;
class QScrollArea;

namespace drav {

// The preview of a bill printed on a page layout: the pages one at a time, the copy-note box, Refresh with
// the note typed or chosen, Print (F5), Print All (once per copy note), Exit (F6 or Esc) and the export to
// a web page or a Word file. Refresh and Print All close the window; the opener then does the work.
class BillPageForm : public QDialog {
    Q_OBJECT
public:
    enum class After { Nothing, Refresh, PrintAll };

    explicit BillPageForm(BillPageView view, QWidget *parent = nullptr);
    ~BillPageForm() override;

    After after() const { return m_after; }
    QString copyNote() const;
    const BillPageView &view() const { return m_view; }
    int pageIndex() const { return m_index; }

    QComboBox *noteBox() const { return m_notes; }
    QComboBox *exportBox() const { return m_export; }
    QPushButton *refreshButton() const { return m_refresh; }
    QPushButton *printButton() const { return m_print; }
    QPushButton *printAllButton() const { return m_printAll; }
    QPushButton *exitButton() const { return m_exit; }
    QPushButton *goButton() const { return m_go; }

    void showPage(int index);
    void print();
    void exportChosen();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    BillPageView m_view;
    After m_after = After::Nothing;
    int m_index = 0;
    QComboBox *m_notes = nullptr;
    QComboBox *m_export = nullptr;
    QPushButton *m_refresh = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_printAll = nullptr;
    QPushButton *m_exit = nullptr;
    QPushButton *m_go = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_back = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_canvas = nullptr;
};

// Installs the preview window of page-layout bills and the printing of their pages through Qt's printer.
void installBillPageForms();

} // namespace drav
