#pragma once

#include "reports/outputs/ReportFileExport.h"

#include <QDialog>
#include <QMap>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextBrowser;

namespace drav {

// "Export Report": the kind of file (HTML, Word, Excel, Acrobat PDF, Mail, RTF) and its name, the file
// written. Each kind proposes its file in the application folder; "..." asks through the save dialog;
// "&Ok" refuses a blank name and asks before a PDF file replaces an older one; "Exit", Esc and the close
// box cancel the export.
class ExportReportDialog : public QDialog {
    Q_OBJECT
public:
    explicit ExportReportDialog(const QString &proposed, QWidget *parent = nullptr);

    // The choice: Exit until "&Ok" accepted the dialog.
    const ExportAnswer &answer() const { return m_answer; }

    QLineEdit *fileBox() const { return m_file; }
    QRadioButton *option(ExportKind kind) const { return m_options.value(int(kind)); }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *exitButton() const { return m_exit; }
    QPushButton *browseButton() const { return m_browse; }

private:
    ExportKind chosenKind() const;
    void browse();
    void ok();

    ExportAnswer m_answer;
    QLineEdit *m_file = nullptr;
    QMap<int, QRadioButton *> m_options;
    QPushButton *m_ok = nullptr;
    QPushButton *m_exit = nullptr;
    QPushButton *m_browse = nullptr;
};

// "View Report": a written HTML report under its caption; "&Back" and Esc close it.
class HtmlViewForm : public QDialog {
    Q_OBJECT
public:
    HtmlViewForm(const QString &caption, const QString &path, QWidget *parent = nullptr);
    QTextBrowser *browser() const { return m_browser; }
    QLabel *captionLabel() const { return m_caption; }

private:
    QLabel *m_caption = nullptr;
    QTextBrowser *m_browser = nullptr;
};

} // namespace drav
