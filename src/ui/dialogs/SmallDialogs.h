#pragma once

#include <QDate>
#include <QDialog>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;

namespace drav {

class DateBox;

// "Enter Range" (drange): asks for the closing date of a range, today at first. Enter or the close button
// gives the date; Esc and the close box give nothing.
class DateRangeDialog : public QDialog {
    Q_OBJECT
public:
    explicit DateRangeDialog(QWidget *parent = nullptr);
    DateBox *picker() const { return m_picker; }
    QPushButton *closeButton() const { return m_ok; }
    // The chosen date; nothing when cancelled.
    std::optional<QDate> date() const { return m_date; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void take();
    DateBox *m_picker = nullptr;
    QPushButton *m_ok = nullptr;
    std::optional<QDate> m_date;
};
// Shows the dialog through the prompt service; the date or nothing.
std::optional<QDate> askClosingDate(QWidget *parent = nullptr);

// "Help" (frmdbformHelp): shows a help text; its button and Esc close it.
class DbFormHelpForm : public QDialog {
    Q_OBJECT
public:
    explicit DbFormHelpForm(const QString &help, QWidget *parent = nullptr);
    QPlainTextEdit *text() const { return m_text; }

private:
    QPlainTextEdit *m_text = nullptr;
};

// "Narration" (FrmGetNarration, and FrmServiceNarration without caption and blank rule): asks for a reason.
// OK gives the reason (quit false); Cancel, Esc and the close box give quit true. When a blank reason is not
// allowed only OK is shown, and OK with a blank reason stays open. Enter in the reason box moves on to OK (a
// reason is one line), so Enter twice gives it.
class NarrationForm : public QDialog {
    Q_OBJECT
public:
    explicit NarrationForm(bool service = false, QWidget *parent = nullptr);
    void setOldNarration(const QString &text);
    void setLabelCaption(const QString &caption);
    void setBlankNotAllowed(bool on);
    bool quit() const { return m_quit; }
    QString reason() const;
    bool chkBlankAllowed() const;
    QTextEdit *narrationBox() const { return m_text; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }
    QLabel *captionLabel() const { return m_caption; }

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ok();
    bool m_service;
    bool m_blankNotAllowed = false;
    bool m_quit = false;
    QLabel *m_caption = nullptr;
    QTextEdit *m_text = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

// "Form2" (frmGetTextfromRTF): reads rich text into its rich-text box and gives back the box's plain text,
// never shown. Text that is not RTF comes back as it is.
class RtfTextForm : public QWidget {
    Q_OBJECT
public:
    explicit RtfTextForm(const QString &ipRTFText, QWidget *parent = nullptr);
    QString ipRetTXT() const { return m_plain; }
    QTextEdit *richTextBox() const { return m_box; }

private:
    QTextEdit *m_box = nullptr;
    QString m_plain;
};
// The plain text of a rich text, through the form.
QString getTextFromRtf(const QString &rtf);

// The bill forms' cancel question: "Are you sure you want to cancel Bill", then the reason in the narration
// dialog captioned "Reason For Cancel". The reason as typed; nothing after No, and nothing (after "Please
// provide reason for cancellation") when the dialog was cancelled or the reason is blank.
std::optional<QString> askBillCancelReason();

} // namespace drav
