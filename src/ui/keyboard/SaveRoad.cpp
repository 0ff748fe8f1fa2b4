#include "ui/keyboard/SaveRoad.h"

#include "core/Prompt.h"
#include "core/formstate/PromptCounts.h"
#include "core/picklist/LookupCore.h"
#include "ui/controls/FieldCheck.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/OverlongRefusal.h"
#include "ui/keyboard/SaveRefusal.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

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

namespace {

QPointer<QWidget> &passedFor()
{
    static QPointer<QWidget> form;
    return form;
}

} // namespace

SaveRoadPassed::SaveRoadPassed(QWidget *form) : m_previous(passedFor())
{
    passedFor() = form;
}

SaveRoadPassed::~SaveRoadPassed()
{
    passedFor() = m_previous;
}

bool finishOpenForSave(QWidget *form)
{
    if (!form || form == passedFor()) return true;
    if (SaveRefusal *refusal = saveRefusalOf(form); refusal && !refusal->finishOwnOpen()) return false;
    if (!finishCellEditors(form)) return false;
    QWidget *focus = QApplication::focusWidget();
    if (!focus || !form->isAncestorOf(focus) || qobject_cast<QAbstractButton *>(focus)) return true;
    const int told = toldSoFar();
    // Refused already by this same key or click (the press that left it for the save button): said then.
    const bool saidAlready = FieldCheck::refusedByThisInput(focus);
    QPointer<QLineEdit> line = qobject_cast<QLineEdit *>(focus);
    const QString typed = line ? line->text() : QString();
    // A check that told the clerk the code was not found and emptied the box took nothing: the code is
    // refused, kept in its box to mend, never saved as blank, whether the check then let the box be left or
    // refused it.
    const auto putBackEmptied = [&] {
        if (!line || typed.trimmed().isEmpty() || !line->text().trimmed().isEmpty() || toldSoFar() == told)
            return false;
        line->setText(typed);
        line->setFocus(Qt::OtherFocusReason);
        line->selectAll();
        return true;
    };
    if (FieldCheck::mayLeaveForSave(focus)) return !putBackEmptied();
    if (putBackEmptied()) return false;
    keepTyped(line, typed);
    if (!saidAlready) sayWhenSilent(told, captionOf(focus, form), focus);
    return false;
}

// The refusals: what refused a save said in words, and the keyboard handed to what must change.
namespace {

// Said when a form greys its save for a reason it does not name.
QString cannotSaveNow()
{
    return QStringLiteral("Cannot save");
}

} // namespace

SaveRefusedBy refusedBy(StoredRefusal refusal)
{
    switch (refusal) {
    case StoredRefusal::None:
        return SaveRefusedBy::Entry;
    case StoredRefusal::DateLocked:
        return SaveRefusedBy::Date;
    case StoredRefusal::LockDated:
    case StoredRefusal::NoRight:
    case StoredRefusal::EditStopped:
    case StoredRefusal::Locked:
    case StoredRefusal::Cancelled:
        break;
    }
    return SaveRefusedBy::StoredDocument;
}

SaveRefused refusedFrom(const SaveVerdict &verdict)
{
    return {verdict.text, refusedBy(verdict.refusal)};
}

SaveRefusal::~SaveRefusal() = default;

SaveRefused SaveRefusal::saveRefused() const
{
    if (SaveRefused judged = judgedRefusal(); !judged.why.isEmpty()) return judged;
    return {ownRefusal()};
}

void SaveRefusal::reachAfterRefusal(SaveRefusedBy by)
{
    if (by == SaveRefusedBy::Entry)
        reachWhatMustChange();
    else
        reachPastJudgedRefusal(by);
}

SaveRefusal *saveRefusalOf(QWidget *form)
{
    return dynamic_cast<SaveRefusal *>(form);
}

namespace {

void showRefusal(SaveRefusal &form, SaveRefused refused)
{
    if (refused.why.isEmpty()) refused.why = cannotSaveNow();
    // The form may close while its refusal shows (the frame closing); then nothing is handed back.
    QPointer<QWidget> alive(dynamic_cast<QWidget *>(&form));
    msgBox(refused.why, MsgButtons::Ok, MsgIcon::Exclamation);
    if (alive) form.reachAfterRefusal(refused.by);
}

} // namespace

void refuseSave(SaveRefusal &form, const QString &why)
{
    showRefusal(form, why.isEmpty() ? form.saveRefused() : SaveRefused{why});
}

bool refuseWhenCannotSave(SaveRefusal &form)
{
    // What is open is finished first, so the form judges what the screen shows.
    if (!finishOpenForSave(dynamic_cast<QWidget *>(&form))) return true;
    const SaveRefused refused = form.saveRefused();
    if (refused.why.isEmpty()) return false;
    showRefusal(form, refused);
    return true;
}

bool refuseWhenCannotSaveOrOverlong(SaveRefusal &form)
{
    return refuseWhenCannotSave(form) || refuseOverlongBox(dynamic_cast<QWidget *>(&form));
}

void handBackAfterRefusal(SaveRefusal &form, SaveRefusedBy by)
{
    form.reachAfterRefusal(by);
}

bool reachBox(QWidget *box)
{
    if (!box || !box->isVisible() || !box->isEnabled()) return false;
    box->setFocus(Qt::OtherFocusReason);
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->selectAll();
    else if (auto *spin = qobject_cast<QAbstractSpinBox *>(box))
        spin->selectAll();
    return true;
}

bool refuseGreyedSave(QWidget *form, QAbstractButton *button)
{
    SaveRefusal *refusal = saveRefusalOf(form);
    if (!refusal || !button || !button->isVisible() || button->isEnabled() ||
        !FieldCheck::savesDocument(button))
        return false;
    const QPointer<QAbstractButton> alive(button);
    if (!finishOpenForSave(form) || !alive) return true;
    // The value just taken may be what the form waited for.
    if (alive->isVisible() && alive->isEnabled()) {
        alive->setFocus(Qt::ShortcutFocusReason);
        const SaveRoadPassed passed(form);
        alive->click();
        return true;
    }
    refuseSave(*refusal);
    return true;
}

} // namespace drav
