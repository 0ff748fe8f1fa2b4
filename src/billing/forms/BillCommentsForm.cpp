/*
 * Edits a rich-text comment in a dialog and passes it in and out as RTF. The caller sets textrtf
 * before showing the dialog; the first show loads it into the box. Ok writes the box back to
 * textrtf and clears quit, while reject sets quit and leaves textrtf alone. KeptBillComment wraps
 * this for a bill window: it holds the text between openings and opens the dialog when a watched
 * caption is clicked.
 */
#include "billing/forms/BillCommentsForm.h"

#include "billing/forms/BillDialogGuard.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/formstate/KeyMacros.h"
#include "ui/Guarded.h"
#include "ui/richtext/EditRichText.h"
#include "ui/richtext/RtfTextDocument.h"

#include <QColorDialog>
#include <QEvent>
#include <QFile>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTextCharFormat>
#include <QTextEdit>
#include <QVBoxLayout>
#include <optional>

namespace drav {

namespace {

// Qt numbers these keys in sequence, so the offset from the first one gives the character: Key_C
// lies two past Key_A and gives 'C'. Letters come out in upper case whether or not Shift is held.
// Other keys give a null QChar, which the event filter takes as "no macro key".
QChar keyChar(int key)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return QChar('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return QChar('0' + (key - Qt::Key_0));
    return {};
}

} // namespace

BillCommentsForm::BillCommentsForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmbillcomm"));
    setWindowTitle(QStringLiteral("Comments with Bill"));
    auto *top = new QVBoxLayout(this);
    m_header = new QTextEdit(this);
    m_header->setObjectName(QStringLiteral("header"));
    m_header->setTabChangesFocus(true);
    // The filter sees a key before the text box does, so a macro can replace the box's own Ctrl
    // shortcut.
    m_header->installEventFilter(this);
    top->addWidget(m_header);
    auto *row = new QHBoxLayout;
    m_change = namedButton(QStringLiteral("Command1"), QStringLiteral("Change Comments"), this);
    m_font = namedButton(QStringLiteral("hfont"), QStringLiteral("&Font"), this);
    m_color = namedButton(QStringLiteral("hcolor"), QStringLiteral("&Color"), this);
    m_ok = namedButton(QStringLiteral("okbt"), QStringLiteral("&Ok"), this);
    for (QPushButton *b : {m_change, m_font, m_color, m_ok})
        row->addWidget(b);
    top->addLayout(row);
    connect(m_change, &QPushButton::clicked, this, [this] { guarded([this] { changeComments(); }); });
    connect(m_font, &QPushButton::clicked, this, [this] { guarded([this] { chooseFont(); }); });
    connect(m_color, &QPushButton::clicked, this, [this] { guarded([this] { chooseColor(); }); });
    connect(m_ok, &QPushButton::clicked, this, &BillCommentsForm::ok);
}

void BillCommentsForm::load()
{
    // Showing the dialog again sends another show event; the flag keeps that from overwriting
    // edited text with textrtf.
    if (m_loaded) return;
    m_loaded = true;
    setDocumentRtf(*m_header->document(), textrtf);
}

void BillCommentsForm::showEvent(QShowEvent *event)
{
    load();
    QDialog::showEvent(event);
}

QString BillCommentsForm::commentsRtf() const
{
    return documentRtf(*m_header->document());
}

void BillCommentsForm::changeComments()
{
    setDocumentRtf(*m_header->document(), printLabReport(commentsRtf(), QStringLiteral("Rich Text Box")));
}

void BillCommentsForm::chooseColor()
{
    QColorDialog dialog(m_header->textColor(), this);
    dialog.setObjectName(QStringLiteral("cd1"));
    if (showModal(&dialog) == QDialog::Accepted) m_header->setTextColor(dialog.currentColor());
    m_header->setFocus();
}

void BillCommentsForm::chooseFont()
{
    QFontDialog dialog(m_header->currentFont(), this);
    dialog.setObjectName(QStringLiteral("cd1"));
    if (showModal(&dialog) == QDialog::Accepted) {
        // Merging sets only the properties the new format carries; the others in the selection
        // stay as they are.
        m_header->mergeCurrentCharFormat(charFormatOfFont(dialog.currentFont()));
    }
    m_header->setFocus();
}

bool BillCommentsForm::loadMacroFile(QChar key)
{
    const auto path = ctrlMacroFile(key);
    if (!path) return false;
    QFile file(*path);
    if (path->isEmpty() || !file.open(QIODevice::ReadOnly)) {
        msgBox(QStringLiteral("The file \"%1\" of this key cannot be opened.").arg(*path), MsgButtons::Ok,
               MsgIcon::Exclamation);
        // True here means that the key has a macro, although its file did not open. The user has
        // been told, and the key must not also act in the text box.
        return true;
    }
    setDocumentRtf(*m_header->document(), QString::fromUtf8(file.readAll()));
    return true;
}

bool BillCommentsForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_header && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        const QChar key = keyChar(k->key());
        // The keypad flag is masked out so that Ctrl+5 on the number pad counts as Ctrl+5. With
        // Shift or Alt held as well, the comparison fails and the key passes through.
        if ((k->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier && !key.isNull()) {
            bool used = false;
            guarded([&] { used = loadMacroFile(key); });
            return used; // a key without a macro does what it does in any text box
        }
    }
    return QDialog::eventFilter(watched, event);
}

void BillCommentsForm::ok()
{
    textrtf = commentsRtf();
    quit = false;
    accept();
}

void BillCommentsForm::reject()
{
    // Set again here because an earlier Ok on the same dialog would have left it false.
    quit = true;
    QDialog::reject();
}

KeptBillComment::KeptBillComment(QWidget *window, const QList<QLabel *> &captions)
    : QObject(window), m_window(window)
{
    for (QLabel *caption : captions)
        caption->installEventFilter(this);
}

void KeptBillComment::edit()
{
    BillCommentsForm dialog(m_window);
    dialog.textrtf = m_text;
    showModal(&dialog);
    if (!dialog.quit) m_text = dialog.commentsRtf();
}

bool KeptBillComment::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonRelease) return QObject::eventFilter(watched, event);
    guarded([this] { edit(); });
    // The release is consumed, so the caption does not handle it too. Which mouse button was
    // released is not tested.
    return true;
}

} // namespace drav
