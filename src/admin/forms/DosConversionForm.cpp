/*
 * Builds a two-button window and does the whole copy inside one call of convert(). That method
 * opens the data source once, puts up a progress window, then hands each file the user agrees to,
 * with the open source and the form's connection, to convertDosFile and shows the notices it
 * returns. A caption callback ties the copy to the progress window and to m_progressShown.
 */
#include "admin/forms/DosConversionForm.h"

#include "admin/forms/FormButtons.h"

#include "admin/olderimport/DosConversion.h"
#include "admin/olderimport/OdbcSource.h"
#include "core/AppError.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/wiring/Doors.h"
#include "ui/Guarded.h"
#include "ui/keyboard/Keyboard.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace drav {

// Nothing of the program opens this window; it is reached by its form name only.
[[maybe_unused]] const bool kDosConversionDoor = declareNamedFormDoor("frmconvertdos");

DosConversionForm::DosConversionForm(Connection &conn, QWidget *parent) : QWidget(parent), m_conn(conn)
{
    setObjectName(QStringLiteral("frmconvertdos"));
    setWindowTitle(QStringLiteral("Convert From Dos"));
    auto *top = new QVBoxLayout(this);
    auto *buttons = new QHBoxLayout;
    // No boxes to move on from: Enter presses the button that has the focus.
    m_convert = enterButton("convertfromdos", "&Convert From Dos", this);
    m_close = enterButton("close", "Close", this);
    buttons->addWidget(m_convert);
    buttons->addWidget(m_close);
    top->addLayout(buttons);
    new FormKeys(this);
    connect(m_convert, &QPushButton::clicked, this, [this] { guarded([this] { convert(); }); });
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    m_convert->setFocus();
}

void DosConversionForm::convert()
{
    // Cleared first, so a run that stops at the data source leaves an empty list and not the
    // captions of the run before.
    m_progressShown.clear();
    msgBox(QStringLiteral("Please make sure that DSN exist with name ") + kDosDataSource);
    std::unique_ptr<OdbcSource> old;
    // An AppError here ends the run before a question is put. One thrown later by convertDosFile
    // is not caught in this method and goes on to the caller.
    try {
        old = std::make_unique<OdbcSource>(kDosDataSource);
    } catch (const AppError &e) {
        msgBox(e.message(), MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    // A small window of its own names the row being copied, for as long as the run lasts.
    QWidget progress(this, Qt::Window | Qt::Tool);
    progress.setObjectName(QStringLiteral("frmmessage"));
    progress.setWindowTitle(QStringLiteral("Working....."));
    progress.resize(320, 40);
    progress.show();
    // Holds progress by reference, so it must not be kept after convert() returns, when that
    // window is destroyed.
    const auto caption = [this, &progress](const QString &text) {
        progress.setWindowTitle(text);
        m_progressShown << text;
    };
    const std::pair<DosFile, const char *> files[] = {
        {DosFile::Items, "Do you want to convert Item File"},
        {DosFile::ItemGroups, "Do you want to convert Item group File"}};
    for (const auto &[file, question] : files) {
        // A No moves on to the next question instead of ending the run, so the groups can be
        // copied without the items.
        if (msgBox(QString::fromLatin1(question), MsgButtons::YesNo, Answer::No, MsgIcon::Question) !=
            Answer::Yes)
            continue;
        showNotices(convertDosFile(*old, file, m_conn, caption));
    }
}

void DosConversionForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace drav
