/*
 * Shows an error with the statements run before it and turns both into a report that is saved to
 * disk and, if the user agrees, sent. showErrorDetailDialog gathers the boxes of the window in
 * error, hands them over with setFormControls and then runs the dialog; without that step the
 * report would list no boxes. report() builds the text afresh from the members and the current
 * settings, and both upload() and saveForLater() start from it.
 */
#include "admin/forms/ErrorDetailDialog.h"

#include "admin/tools/ErrorReport.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/links/HostInfo.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/TypedSettings.h"
#include "ui/KeyRoad.h"
#include "ui/formstate/FormState.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace drav {

ErrorDetailDialog::ErrorDetailDialog(const QString &message, const QString &formName,
                                     const QStringList &recentNewestFirst, QWidget *parent)
    : QDialog(parent), m_message(message), m_formName(formName), m_recent(recentNewestFirst)
{
    setObjectName(QStringLiteral("frmDetailError"));
    setWindowTitle(QStringLiteral("Error Details"));
    auto *top = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("Software has encountered the following problem"), this);
    label->setObjectName(QStringLiteral("Label1"));
    top->addWidget(label);
    m_text = new QPlainTextEdit(message, this);
    m_text->setObjectName(QStringLiteral("txtErrorText"));
    m_text->setReadOnly(true);
    m_text->setMaximumHeight(90);
    top->addWidget(m_text);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("fg1"));
    // Blank statements are left out of the list on screen only; m_recent keeps the list as given,
    // and the report is built from that.
    for (const QString &q : recentNewestFirst)
        if (!q.trimmed().isEmpty()) m_list->addItem(q);
    top->addWidget(m_list, 1);
    auto *buttons = new QHBoxLayout;
    auto *close = new QPushButton(QStringLiteral("Esc: Close"), this);
    close->setObjectName(QStringLiteral("Command1"));
    auto *send = new QPushButton(QStringLiteral("F5: Upload this error"), this);
    send->setObjectName(QStringLiteral("Command2"));
    auto *save = new QPushButton(QStringLiteral("Save Error and send it manually later "), this);
    save->setObjectName(QStringLiteral("Command3"));
    // Buttons in a QDialog are auto-default unless told otherwise, so Enter pressed in the list
    // would set one of them off.
    for (QPushButton *b : {close, send, save}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    top->addLayout(buttons);
    resize(760, 480);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(send, &QPushButton::clicked, this, &ErrorDetailDialog::upload);
    connect(save, &QPushButton::clicked, this, &ErrorDetailDialog::saveForLater);
    m_list->setFocus();
}

QString ErrorDetailDialog::report() const
{
    ErrorReportInput in;
    in.message = m_message;
    in.formName = m_formName;
    in.company = settingText(QStringLiteral("syhead1")).trimmed();
    in.recentNewestFirst = m_recent;
    in.controls = m_controls;
    in.ipAddress = getMachineIP();
    in.version = app().version;
    return buildErrorReport(in);
}

// F5 is taken here whatever modifiers are held. Other keys go to QDialog, whose own handling of
// Esc rejects the dialog.
void ErrorDetailDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F5) {
        upload();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The dialog stays open after saving, whether it worked or not, so the report can still be
// uploaded.
void ErrorDetailDialog::saveForLater()
{
    try {
        msgBox(QStringLiteral("The error report is saved in ") + saveErrorReport(report(), appFolder()));
    } catch (const AppError &e) {
        msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical);
    }
}

// Closes the dialog only after a successful send. With no address set, a refusal, a failed send or
// an AppError it stays open for another try.
void ErrorDetailDialog::upload()
{
    const InstallSettings install = InstallSettings::load();
    // Built once, so the text saved, the text shown in the question and the text sent are the
    // same.
    const QString text = report();
    try {
        // Saved before anything else is tried, so a refused or failed send still leaves the report
        // on disk; if saving itself throws an AppError, nothing is sent.
        saveErrorReport(text, appFolder());
        if (install.errorReportUrl.isEmpty()) {
            msgBox(
                QStringLiteral("No address is set for error reports; the report is kept in Error.xml in the "
                               "program's folder."));
            return;
        }
        // The user sees what leaves the machine before it goes.
        if (msgBox(QStringLiteral("This report will be sent to ") + install.errorReportUrl +
                       QStringLiteral(":\n\n") + text + QStringLiteral("\n\nSend it?"),
                   MsgButtons::YesNo, Answer::Yes, MsgIcon::Question) != Answer::Yes)
            return;
        const UploadOutcome sent =
            uploadErrorReport(text, install.errorReportUrl, install.errorReportNamespace);
        if (!sent.ok) {
            msgBox(sent.message, MsgButtons::Ok, MsgIcon::Critical);
            return;
        }
    } catch (const AppError &e) {
        msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    accept();
}

// Gives null when no window of the program is active, which errorFormControls accepts. With an MDI
// area but no active inner window, the outer window is returned.
QWidget *errorWindow()
{
    QWidget *form = QApplication::activeWindow();
    if (form)
        if (auto *mdi = form->findChild<QMdiArea *>())
            if (QMdiSubWindow *sub = mdi->activeSubWindow(); sub && sub->widget()) form = sub->widget();
    return form;
}

QList<ErrorFormControl> errorFormControls(const QWidget *form)
{
    QList<ErrorFormControl> out;
    if (!form) return out;
    for (const QWidget *w : form->findChildren<QWidget *>()) {
        const QString name = w->objectName();
        // Qt gives inner parts of its own widgets names that begin with "qt_", such as the line
        // inside a spin box; they are not boxes of the form.
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) continue;
        // A part of another box (a combo box's line) is that box.
        const QWidget *p = w->parentWidget();
        if (qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p)) continue;
        QString text;
        if (const auto *line = qobject_cast<const QLineEdit *>(w)) {
            // Any echo mode but Normal leaves the text empty, yet the box is still listed by name.
            if (line->echoMode() == QLineEdit::Normal) text = line->text();
        } else if (const auto *plain = qobject_cast<const QPlainTextEdit *>(w)) {
            text = plain->toPlainText();
        } else if (const auto *rich = qobject_cast<const QTextEdit *>(w)) {
            text = rich->toPlainText();
        } else if (const auto *combo = qobject_cast<const QComboBox *>(w)) {
            // For a combo box this is the entry on show, not the whole list. The spin box branch
            // below also takes in date and time edits, which derive from QAbstractSpinBox.
            text = combo->currentText();
        } else if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(w)) {
            text = spin->text();
        } else {
            // Labels, buttons, grids and containers end here and are not reported.
            continue;
        }
        // Done after the branches, so that a marked box of whatever kind loses its text.
        if (isSecret(w)) text.clear();
        out << ErrorFormControl{name, text};
    }
    return out;
}

void showErrorDetailDialog(const QString &message, const QString &formName,
                           const QStringList &recentNewestFirst)
{
    ErrorDetailDialog dialog(message, formName, recentNewestFirst, QApplication::activeWindow());
    // The boxes are read before the dialog is shown; once on screen, it would itself be the active
    // window and errorWindow() would return it.
    dialog.setFormControls(errorFormControls(errorWindow()));
    runKeyTaker(&dialog);
}

} // namespace drav
