#pragma once

#include "reports/printing/PrinterService.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace drav {

// "Make sure Printer is Ready": where a text report goes (the current printer, a file through the save
// dialog, the draft file printed raw, or the "REPORT" window), the copies, the pages and the twelve-inch
// form length. Cancel, Esc and the close box abandon the report: no choice comes back.
class PrinterReadyDialog : public QDialog {
    Q_OBJECT
public:
    explicit PrinterReadyDialog(const PrintChoice &proposed, QWidget *parent = nullptr);

    // The choice once a button accepted the dialog.
    const std::optional<PrintChoice> &choice() const { return m_choice; }

    QPushButton *okButton() const { return m_alternate; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *reportWindowButton() const { return m_window; }
    QPushButton *setPrinterButton() const { return m_setPrinter; }
    QComboBox *copiesBox() const { return m_copies; }
    QCheckBox *printAllBox() const { return m_printAll; }
    QCheckBox *confirmBox() const { return m_confirm; }
    QCheckBox *twelveInchBox() const { return m_twelveInch; }
    QGroupBox *pagesFrame() const { return m_pages; }
    QLineEdit *pageFromBox() const { return m_from; }
    QLineEdit *pageToBox() const { return m_to; }
    QLabel *printerLabel() const { return m_printerLabel; }

    void showPrinterLabel();

private:
    // The options of the dialog into a choice; nothing (after a message) when the page range is refused.
    std::optional<PrintChoice> collect();
    void accept(const PrintChoice &choice);
    void chooseAlternateFile();
    void chooseFile();
    void chooseReportWindow();

    std::optional<PrintChoice> m_choice;
    QPushButton *m_setPrinter = nullptr;
    QComboBox *m_copies = nullptr;
    QCheckBox *m_twelveInch = nullptr;
    QGroupBox *m_pages = nullptr;
    QLineEdit *m_from = nullptr;
    QLineEdit *m_to = nullptr;
    QCheckBox *m_confirm = nullptr;
    QCheckBox *m_printAll = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_alternate = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_window = nullptr;
    QLabel *m_printerLabel = nullptr;
};

} // namespace drav
