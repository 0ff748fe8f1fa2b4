/*
 * Turns a form's reason for not saving into a message, then into a keyboard move. saveRefused
 * gathers the reason, showRefusal says it, and the SaveRefusedBy value carried with it picks which
 * of the form's two reach methods runs. The refuseWhen functions finish what is open before they
 * judge, and answer true when the save must stop.
 */
#include "ui/keyboard/SaveRefusal.h"

#include "core/Prompt.h"
#include "ui/keyboard/OverlongRefusal.h"
#include "ui/keyboard/SaveRoad.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

namespace drav {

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
    // Reached by the cases that break: Locked, for example, gives StoredDocument, so
    // reachAfterRefusal later calls reachPastJudgedRefusal.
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
    // Only the text is set, so `by` keeps its default, Entry, even when the text is blank.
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
    // Uses the `by` worked out before the message, so the form is not judged again.
    if (alive) form.reachAfterRefusal(refused.by);
}

} // namespace

void refuseSave(SaveRefusal &form, const QString &why)
{
    // A given `why` skips the judge and counts as Entry.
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
    // The overlong check runs only once the first check let the save through, so one attempt shows
    // no second refusal from here.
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
    // False means nothing was done here, and the press is still the caller's to handle.
    if (!refusal || !button || !button->isVisible() || button->isEnabled() || !refusal->isSaveCommand(button))
        return false;
    const QPointer<QAbstractButton> alive(button);
    // Finishing may refuse or destroy the button; either way the letter counts as answered.
    if (!finishOpenForSave(form) || !alive) return true;
    // The value just taken may be what the form waited for.
    if (alive->isVisible() && alive->isEnabled()) {
        alive->setFocus(Qt::ShortcutFocusReason);
        alive->click();
        return true;
    }
    refuseSave(*refusal);
    return true;
}

} // namespace drav
