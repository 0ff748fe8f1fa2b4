#include "ui/keyboard/SaveRoad.h"

#include "core/Prompt.h"
#include "core/formstate/PromptCounts.h"
#include "core/picklist/LookupCore.h"
#include "ui/controls/FieldCheck.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/SaveRefusal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace drav {

namespace {

int toldSoFar()
{
    return messagesShown() + modalsShown();
}

// What the clerk calls the box: the label it is the buddy of, without its access key's '&'.
QString captionOf(QWidget *box, QWidget *form)
{
    for (QLabel *label : form->findChildren<QLabel *>())
        if (label->buddy() == box && !label->text().trimmed().isEmpty())
            return label->text().remove(QLatin1Char('&')).trimmed();
    return {};
}

// A check that refused without a word would leave the save silent: it is said, and the keyboard goes back.
void sayWhenSilent(int told, const QString &caption, QWidget *back)
{
    if (toldSoFar() != told) return;
    QPointer<QWidget> box(back);
    msgBox(caption.isEmpty() ? QStringLiteral("Cannot save: the entry is not accepted")
                             : QStringLiteral("Cannot save: %1 is not accepted").arg(caption),
           MsgButtons::Ok, MsgIcon::Exclamation);
    if (box && box->isVisible()) box->setFocus(Qt::OtherFocusReason);
    if (auto *line = qobject_cast<QLineEdit *>(box.data())) line->selectAll();
}

// A check that refused and emptied its box or cell (a code its look-up did not find) leaves the code typed
// there to mend.
void keepTyped(QLineEdit *line, const QString &typed)
{
    if (!line || !line->text().trimmed().isEmpty() || typed.trimmed().isEmpty()) return;
    line->setText(typed);
    line->selectAll();
}

// The open cell editor of one of the form's grids, taken as Enter takes it.
bool finishCellEditors(QWidget *form)
{
    for (Grid *grid : form->findChildren<Grid *>()) {
        QPointer<QWidget> editor(grid->activeEditor());
        if (!editor) continue;
        const int told = toldSoFar();
        const QString heading = grid->textMatrix(0, grid->col()).trimmed();
        auto *line = qobject_cast<QLineEdit *>(editor.data());
        const QString typed = line ? line->text() : QString();
        bool taken = false;
        {
            const PickListsClosed closed;
            taken = FieldCheck::run(editor) && grid->commitEdit();
        }
        if (taken) continue;
        keepTyped(qobject_cast<QLineEdit *>(editor.data()), typed);
        sayWhenSilent(told, heading, editor);
        return false;
    }
    return true;
}

} // namespace

bool finishOpenForSave(QWidget *form)
{
    if (!form) return true;
    if (SaveRefusal *refusal = saveRefusalOf(form); refusal && !refusal->finishOwnOpen()) return false;
    if (!finishCellEditors(form)) return false;
    QWidget *focus = QApplication::focusWidget();
    if (!focus || !form->isAncestorOf(focus) || qobject_cast<QAbstractButton *>(focus)) return true;
    const int told = toldSoFar();
    // Refused already by this same key or click (the press that left it for the save button): said then.
    const bool saidAlready = FieldCheck::refusedByThisInput(focus);
    auto *line = qobject_cast<QLineEdit *>(focus);
    const QString typed = line ? line->text() : QString();
    if (FieldCheck::mayLeaveForSave(focus)) {
        // A check that told the clerk the code was not found and emptied the box took nothing: the code is
        // refused, kept in its box to mend, never saved as blank.
        if (!line || typed.trimmed().isEmpty() || !line->text().trimmed().isEmpty() || toldSoFar() == told)
            return true;
        line->setText(typed);
        line->setFocus(Qt::OtherFocusReason);
        line->selectAll();
        return false;
    }
    keepTyped(line, typed);
    if (!saidAlready) sayWhenSilent(told, captionOf(focus, form), focus);
    return false;
}

} // namespace drav
