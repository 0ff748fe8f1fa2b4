#pragma once

#include <QGroupBox>
#include <QList>
#include <QPointer>

class QPushButton;

namespace drav {

// What a report form offers its print frame.
class PrintTarget {
public:
    virtual ~PrintTarget() = default;
    // options[0] is the output kind (ReportOutput).
    virtual void PrintReport(QList<int> &options) = 0;
};

// The output kinds the report output takes.
enum ReportOutput {
    OutPreviewPrint = 0,
    OutTextPrinter = 1,
    OutPreview = 2,
    OutTextPreview = 3,
    OutHtml = 4,
    OutTextBoxes = 5,
    OutReportGrid = 100
};

// The print options frame of report forms: a button per output calls the form's PrintReport with that kind
// (any number of prints); Exit raises Event9, on which the form saves its values and closes.
class VunPrintFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit VunPrintFrame(QWidget *parent = nullptr);

    // The form hands itself over when it loads.
    void setForm(PrintTarget *form) { m_form = form; }
    // Prints with the kind; a failure of the report is shown, never thrown into the window system.
    void print(int kind);
    // The Grid output's button ("cmdGrid") and Exit ("cmdExit").
    QPushButton *gridButton() const { return m_grid; }
    QPushButton *exitButton() const { return m_exit; }

signals:
    void Event9();

protected:
    void showEvent(QShowEvent *event) override;

private:
    PrintTarget *m_form = nullptr;
    QPushButton *m_grid = nullptr;
    QPushButton *m_exit = nullptr;
};

} // namespace drav
