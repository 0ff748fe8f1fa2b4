/*
 * Lays out a row of output buttons and an Exit button, and passes a click on an output to the
 * report form as its kind number. The buttons come from one table, so caption, object name and
 * kind stay together. When the frame is shown, it compares its access letters with those of the
 * form's other buttons and gives up the ones that clash. Printing needs the form to have been
 * handed over first; until then a click does nothing.
 */
#include "ui/printframe/VunPrintFrame.h"

#include "core/AppError.h"
#include "core/Prompt.h"
#include "ui/Guarded.h"
#include "ui/keyboard/AccessKeys.h"
#include "ui/keyboard/ProgramKeys.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace drav {

VunPrintFrame::VunPrintFrame(QWidget *parent) : QGroupBox(parent)
{
    setObjectName(QStringLiteral("PrintFrame1"));
    auto *layout = new QHBoxLayout(this);
    const struct {
        const char *caption;
        const char *name;
        int kind;
    } outputs[] = {{"Pre&view", "cmdPreview", OutPreview},
                   {"&Print", "cmdPrint", OutPreviewPrint},
                   // Alt+T and Alt+W are the main menu's (Transactions, Windows List).
                   {"T&ext", "cmdText", OutTextPrinter},
                   {"Text P&review", "cmdTextPreview", OutTextPreview},
                   {"&HTML", "cmdHtml", OutHtml},
                   {"&Grid", "cmdGrid", OutReportGrid},
                   {"Text &Box Viewer", "cmdTextBox", OutTextBoxes}};
    for (const auto &o : outputs) {
        auto *b = new QPushButton(tr(o.caption), this);
        b->setObjectName(QLatin1String(o.name));
        // Captured by value, because the table is local to the constructor and is gone by the time
        // a button is clicked.
        const int kind = o.kind;
        connect(b, &QPushButton::clicked, this, [this, kind] { print(kind); });
        layout->addWidget(b);
        if (kind == OutReportGrid) m_grid = b;
    }
    m_exit = new QPushButton(tr("E&xit"), this);
    m_exit->setObjectName(QStringLiteral("cmdExit"));
    connect(m_exit, &QPushButton::clicked, this, &VunPrintFrame::Event9);
    layout->addWidget(m_exit);
}

void VunPrintFrame::showEvent(QShowEvent *event)
{
    QGroupBox::showEvent(event);
    // A letter a command of the form itself claims ("&Range", "&Exit") stays the form's.
    QWidget *form = formOf(this);
    // The frame's own buttons, Exit among them, are left out of the comparison below, so they do
    // not give up letters to one another.
    const QList<QPushButton *> own = findChildren<QPushButton *>();
    for (QPushButton *b : own) {
        const QChar letter = accessLetter(b->text());
        if (!ownsCaptionKey(b) || letter.isNull()) continue;
        for (QPushButton *other : form ? form->findChildren<QPushButton *>() : QList<QPushButton *>{})
            if (!own.contains(other) && isControlOf(other, form) && ownsCaptionKey(other) &&
                accessLetter(other->text()) == letter) {
                leaveCaptionKey(b);
                break;
            }
    }
}

void VunPrintFrame::print(int kind)
{
    if (!m_form) return;
    // PrintReport takes the list by reference and may change it; a new list per call keeps such
    // changes out of the next print.
    QList<int> options{kind};
    guarded([&] { m_form->PrintReport(options); });
}

} // namespace drav
