#include "ui/QtPrompt.h"
#include "core/wiring/Doors.h"
#include "ui/KeyRoad.h"

#include <QAbstractButton>
#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QIcon>
#include <QInputDialog>
#include <QMessageBox>
#include <QMimeDatabase>
#include <utility>

namespace drav {

namespace {

// The window a question stands over: the key taker on top, else the window with the keyboard.
QWidget *opener()
{
    if (QWidget *taker = keyTakerOnTop()) return taker;
    return QApplication::activeWindow();
}

// Each answer and the box's button that gives it.
const std::pair<Answer, QMessageBox::StandardButton> kAnswerButtons[] = {
    {Answer::Ok, QMessageBox::Ok},        {Answer::Cancel, QMessageBox::Cancel},
    {Answer::Yes, QMessageBox::Yes},      {Answer::No, QMessageBox::No},
    {Answer::Retry, QMessageBox::Retry},  {Answer::Abort, QMessageBox::Abort},
    {Answer::Ignore, QMessageBox::Ignore}};

// The buttons of the answers the box offers.
QMessageBox::StandardButtons buttonsOf(MsgButtons buttons)
{
    QMessageBox::StandardButtons out;
    for (const auto &[a, button] : kAnswerButtons)
        if (offers(buttons, a)) out |= button;
    return out;
}

QMessageBox::Icon iconOf(MsgIcon i)
{
    switch (i) {
    case MsgIcon::None:
        return QMessageBox::NoIcon;
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::Exclamation:
        return QMessageBox::Warning;
    case MsgIcon::Critical:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton buttonOf(Answer answer)
{
    for (const auto &[a, button] : kAnswerButtons)
        if (a == answer) return button;
    return QMessageBox::NoButton;
}

Answer answerOf(int button, MsgButtons buttons)
{
    for (const auto &[a, b] : kAnswerButtons)
        if (b == button) return a;
    // The close box where no escape button answers it.
    return escapeAnswer(buttons);
}

} // namespace

Answer QtPrompt::message(const QString &text, MsgButtons buttons, MsgIcon icon, const QString &title,
                         Answer defaultAnswer)
{
    QMessageBox box(iconOf(icon), title, text, buttonsOf(buttons), opener());
    // Wide enough for its title, which the window frame would otherwise cut.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(box.fontMetrics().horizontalAdvance(title) + 120, 0,
                                      QSizePolicy::Minimum, QSizePolicy::Expanding),
                      grid->rowCount(), 0, 1, grid->columnCount());
    // Enter answers the caller's default, and the keyboard starts on it so that Space does too; Esc and the
    // close box answer Cancel or No, never Yes.
    const QMessageBox::StandardButton preset =
        buttonOf(offers(buttons, defaultAnswer) ? defaultAnswer : firstAnswer(buttons));
    box.setDefaultButton(preset);
    box.setEscapeButton(buttonOf(escapeAnswer(buttons)));
    if (QAbstractButton *b = box.button(preset)) b->setFocus();
    // Only a key typed after it showed answers it (the key road drops those typed before).
    const int shut = runQuestion(&box);
    // The button that closed it; the close box and Esc, where no button answers them, give the result.
    const QMessageBox::StandardButton clicked =
        box.clickedButton() ? box.standardButton(box.clickedButton()) : QMessageBox::NoButton;
    return answerOf(clicked != QMessageBox::NoButton ? int(clicked) : shut, buttons);
}

std::optional<QString> QtPrompt::input(const QString &text, const QString &title, const QString &def)
{
    QInputDialog dialog(opener());
    dialog.setWindowTitle(title);
    dialog.setLabelText(text);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextEchoMode(QLineEdit::Normal);
    dialog.setTextValue(def);
    if (runKeyTaker(&dialog) != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}

namespace {

// Names the type of a listed file by its name alone. Qt's usual provider reads the first bytes of every file
// in the folder to tell its type, and opening and closing the database file in this process drops the
// process's SQLite locks on it: another program on the machine could then take the database's write-ahead log
// as abandoned and remove it, and the bills saved afterwards would be lost.
class FileNameIconProvider : public QAbstractFileIconProvider {
public:
    QIcon icon(IconType type) const override { return QAbstractFileIconProvider::icon(type); }
    QIcon icon(const QFileInfo &info) const override
    {
        return QAbstractFileIconProvider::icon(info.isDir() ? Folder : File);
    }
    QString type(const QFileInfo &info) const override
    {
        if (info.isDir()) return QAbstractFileIconProvider::type(info);
        return m_types.mimeTypeForFile(info, QMimeDatabase::MatchExtension).comment();
    }

private:
    QMimeDatabase m_types;
};

} // namespace

std::optional<QString> QtPrompt::fileName(const FileRequest &r)
{
    FileNameIconProvider names;
    QFileDialog dialog(opener(), r.caption, r.directory, r.filter);
    // The platform's own dialog would read the files itself.
    QFileDialog::Options options = QFileDialog::DontUseNativeDialog;
    if (r.callerConfirmsOverwrite) options |= QFileDialog::DontConfirmOverwrite;
    dialog.setOptions(options);
    dialog.setIconProvider(&names);
    dialog.setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(r.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString f = dialog.selectedFiles().constFirst();
    if (f.isEmpty()) return std::nullopt;
    return f;
}

namespace {
QtPrompt::ErrorDetailHandler &errorDetailHandler()
{
    static QtPrompt::ErrorDetailHandler handler;
    return handler;
}
} // namespace

void QtPrompt::setErrorDetailHandler(ErrorDetailHandler handler)
{
    errorDetailHandler() = std::move(handler);
}

[[maybe_unused]] const bool kErrorDetailHandlerDoor =
    declareDoor("ErrorDetailHandler", [] { return bool(errorDetailHandler()); });

void QtPrompt::errorDetail(const QString &message, const QString &formName, const QStringList &recent)
{
    if (errorDetailHandler()) {
        const KeyRoad::Asking asking(KeyRoad::current());
        errorDetailHandler()(message, formName, recent);
        return;
    }
    QMessageBox box(QMessageBox::Critical, formName.isEmpty() ? QStringLiteral("Dravolin") : formName,
                    message, QMessageBox::Ok, opener());
    box.setDetailedText(recent.join(QLatin1Char('\n')));
    runQuestion(&box);
}

int QtPrompt::showModal(QObject *form)
{
    auto *dialog = qobject_cast<QDialog *>(form);
    return runKeyTaker(dialog);
}

} // namespace drav
