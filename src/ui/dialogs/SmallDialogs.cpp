/*
 * Holds small forms that each ask or show one thing, with free functions that run some of them and
 * return the result. The date and narration dialogs keep their answer in members, which the caller
 * reads after the modal run has ended. Their Enter keys are handled here: in the date dialog Enter
 * takes the date, in the narration it moves to OK. The help form only shows text, and the
 * rich-text form is a hidden converter.
 */
#include "ui/dialogs/SmallDialogs.h"

#include "core/Prompt.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/FieldCheck.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/keyboard/ProgramKeys.h"
#include "ui/richtext/RtfTextDocument.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <QVBoxLayout>
#include <memory>

namespace drav {

DateRangeDialog::DateRangeDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("drange"));
    setWindowTitle(QStringLiteral("Enter Range"));
    setProperty(kOwnEnter, true); // Enter takes the date
    auto *row = new QHBoxLayout(this);
    row->addWidget(new QLabel(QStringLiteral("   To:"), this));
    m_picker = new DateBox(this);
    m_picker->setObjectName(QStringLiteral("DTPicker1"));
    m_picker->setValue(QDate::currentDate());
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("clos"));
    // The button does not claim Enter for itself, so the key goes on to keyPressEvent(), which
    // takes the date.
    m_ok->setAutoDefault(false);
    row->addWidget(m_picker);
    row->addWidget(m_ok);
    // The picker loses the focus also when the dialog is torn down: the guard keeps a gone button untouched.
    connect(m_picker, &DateBoxBase::lostFocus, this, [clos = QPointer<QPushButton>(m_ok)] {
        if (clos) setFocusIfEnabled(clos);
    });
    connect(m_ok, &QPushButton::clicked, this, &DateRangeDialog::take);
}

// The only place that sets m_date, reached from both OK and Enter, so the date is checked either
// way. After a refusal the dialog stays open and m_date is unchanged.
void DateRangeDialog::take()
{
    if (FieldCheck::firstRefusal({m_picker})) return; // a date the box refuses is not taken
    m_date = m_picker->value().date();
    accept();
}

void DateRangeDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        take();
        return;
    }
    QDialog::keyPressEvent(event); // Esc rejects: no date
}

std::optional<QDate> askClosingDate(QWidget *parent)
{
    auto d = std::make_unique<DateRangeDialog>(parent);
    // The dialog's result is not needed: m_date is still empty unless take() accepted a date.
    showModal(d.get());
    return d->date();
}

DbFormHelpForm::DbFormHelpForm(const QString &help, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmdbformHelp"));
    setWindowTitle(QStringLiteral("Help"));
    auto *top = new QVBoxLayout(this);
    m_text = new QPlainTextEdit(help, this);
    m_text->setObjectName(QStringLiteral("Text1"));
    m_text->setReadOnly(true);
    auto *exit = new QPushButton(QStringLiteral("Esc: E&xit"), this);
    exit->setObjectName(QStringLiteral("Command1"));
    top->addWidget(m_text);
    top->addWidget(exit);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    // Sized for the text: its longest line, and its lines up to most of a 1024x768 screen.
    const QFontMetrics fm(m_text->font());
    int longest = 0;
    // Splitting at an optional carriage return keeps that character out of the measured lines. An
    // empty text still counts as one line.
    const QStringList lines = help.split(QRegularExpression(QStringLiteral("\\r?\\n")));
    for (const QString &line : lines)
        longest = std::max(longest, fm.horizontalAdvance(line));
    // The margins of 60 and 90 are added before the limits apply. With 20 lines spaced 15 apart
    // the height is 300 + 90 = 390; 50 such lines would need 840 and are held at 640, and the text
    // box scrolls.
    resize(std::clamp(longest + 60, 360, 960),
           std::clamp(int(lines.size()) * fm.lineSpacing() + 90, 200, 640));
}

NarrationForm::NarrationForm(bool service, QWidget *parent) : QDialog(parent), m_service(service)
{
    setObjectName(service ? QStringLiteral("FrmServiceNarration") : QStringLiteral("FrmGetNarration"));
    setWindowTitle(QStringLiteral("Narration"));
    auto *top = new QVBoxLayout(this);
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("lblCaption"));
    m_text = new QTextEdit(this);
    m_text->setObjectName(QStringLiteral("TxtNarration"));
    m_text->setAcceptRichText(false);
    // Tab leaves the box instead of being typed into the narration.
    m_text->setTabChangesFocus(true);
    m_text->installEventFilter(this);
    top->addWidget(m_caption);
    top->addWidget(m_text);
    auto *buttons = new QHBoxLayout;
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("CmdCancel"));
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    top->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &NarrationForm::ok);
    connect(m_cancel, &QPushButton::clicked, this, &NarrationForm::reject);
    // The text holds the keyboard from the moment the window shows: what is typed before the window
    // system has made it active is the narration, not keys to the window itself, which drops them.
    m_text->setFocus();
}

void NarrationForm::setOldNarration(const QString &text)
{
    m_text->setPlainText(text.trimmed());
}

// A blank caption leaves the label as it is, and the service form ignores the call.
void NarrationForm::setLabelCaption(const QString &caption)
{
    if (!m_service && !caption.trimmed().isEmpty()) m_caption->setText(caption);
}

// The rule and the Cancel button change together, so a form that needs a reason offers no Cancel.
// The service form ignores the call and keeps both as they were.
void NarrationForm::setBlankNotAllowed(bool on)
{
    if (m_service) return;
    m_blankNotAllowed = on;
    m_cancel->setVisible(!on);
}

// The text comes back untrimmed; callers that care about blanks must trim it themselves.
QString NarrationForm::reason() const
{
    return m_text->toPlainText();
}

// False only when a reason is required and the text is blank: with the rule on, three spaces fail
// and "late" passes; with it off, both pass.
bool NarrationForm::chkBlankAllowed() const
{
    return !m_blankNotAllowed || !reason().trimmed().isEmpty();
}

// A refused blank gives no message, the dialog just stays open. m_quit is cleared here because an
// earlier reject() on the same form may have set it.
void NarrationForm::ok()
{
    if (!chkBlankAllowed()) return;
    m_quit = false;
    accept();
}

// The filter sees the key before the text box does; returning true swallows Enter, so no line
// break is added.
bool NarrationForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_text && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_ok->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// QDialog's own Esc and close handling call this virtual method, so the override catches every way
// of giving up, not just the button.
void NarrationForm::reject()
{
    // Cancel, Esc and the close box all mean Cancel; where a reason is required there is no Cancel, and the
    // caller is told the user gave up.
    m_quit = true;
    QDialog::reject();
}

RtfTextForm::RtfTextForm(const QString &ipRTFText, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmGetTextfromRTF"));
    setWindowTitle(QStringLiteral("Form2"));
    m_box = new QTextEdit(this);
    m_box->setObjectName(QStringLiteral("RichTextBox1"));
    setDocumentRtf(*m_box->document(), ipRTFText);
    // The plain text is taken once, here; later changes in the box do not reach ipRetTXT().
    m_plain = m_box->toPlainText();
    setVisible(false);
}

QString getTextFromRtf(const QString &rtf)
{
    // The form is a temporary, gone at the end of this statement; the text is returned by value
    // and outlives it.
    return RtfTextForm(rtf).ipRetTXT();
}

std::optional<QString> askBillCancelReason()
{
    if (msgBox(QStringLiteral("Are you sure you want to cancel Bill"), MsgButtons::YesNo, Answer::No) !=
        Answer::Yes)
        return std::nullopt;
    // The blank rule is left off, so Cancel stays visible and a blank reason can be confirmed; the
    // check below deals with it.
    NarrationForm reasonForm;
    reasonForm.setLabelCaption(QStringLiteral("Reason For Cancel"));
    showModal(&reasonForm);
    // Giving up is turned into an empty reason, so text typed before Cancel is dropped and both
    // cases get the same message.
    const QString reason = reasonForm.quit() ? QString() : reasonForm.reason();
    if (reason.trimmed().isEmpty()) {
        msgBox(QStringLiteral("Please provide reason for cancellation"));
        return std::nullopt;
    }
    return reason;
}

} // namespace drav
