#include "ui/keyboard/SaveRoad.h"

#include "core/Prompt.h"
#include "core/formstate/PromptCounts.h"
#include "core/picklist/LookupCore.h"
#include "ui/Guarded.h"
#include "ui/controls/FieldCheck.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/OverlongRefusal.h"
#include "ui/keyboard/SaveCommand.h"
#include "ui/keyboard/SaveRefusal.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include <utility>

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

unsigned long &roadsRun()
{
    static unsigned long runs = 0;
    return runs;
}

} // namespace

unsigned long saveRoadsRun()
{
    return roadsRun();
}

bool finishOpenForSave(QWidget *form)
{
    if (!form) return true;
    ++roadsRun();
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
    SaveCommand *command = SaveCommand::ofButton(button);
    if (!command || command->form() != form || !saveRefusalOf(form) || !button->isVisible() ||
        button->isEnabled())
        return false;
    command->press();
    return true;
}

// A window's save command: its keys, its button and the one road of its save.
namespace {

constexpr char kCommandOfButton[] = "dravSaveCommand";

} // namespace

SaveCommand::SaveCommand(QWidget *form, QAbstractButton *button, Step save)
    : QAction(form), m_form(form), m_button(button), m_save(std::move(save))
{
    if (button) {
        setText(button->text());
        button->setProperty(kCommandOfButton, QVariant::fromValue(static_cast<QObject *>(this)));
        // Whatever presses the button (a click, Enter on it, a test's click()) is the command.
        connect(button, &QAbstractButton::clicked, this, [this] { run(); });
    }
    connect(this, &QAction::triggered, this, [this] { run(); });
    form->installEventFilter(this);
}

SaveCommand::~SaveCommand()
{
    if (m_button) m_button->setProperty(kCommandOfButton, QVariant());
}

SaveCommand &SaveCommand::addKey(const QKeySequence &key, Step when)
{
    m_keys << Key{key, std::move(when)};
    return *this;
}

SaveCommand &SaveCommand::onlyWhile(Step ready)
{
    m_ready = std::move(ready);
    return *this;
}

SaveCommand &SaveCommand::afterEach(std::function<void()> after)
{
    m_after = std::move(after);
    return *this;
}

QAbstractButton *SaveCommand::button() const
{
    return m_button;
}

QList<QKeySequence> SaveCommand::keys() const
{
    QList<QKeySequence> out;
    for (const Key &k : m_keys)
        out << k.key;
    return out;
}

SaveCommand *SaveCommand::ofButton(const QAbstractButton *button)
{
    return button ? dynamic_cast<SaveCommand *>(button->property(kCommandOfButton).value<QObject *>())
                  : nullptr;
}

QList<SaveCommand *> SaveCommand::of(const QWidget *form)
{
    QList<SaveCommand *> out;
    if (!form) return out;
    for (QAction *a : form->findChildren<QAction *>(Qt::FindDirectChildrenOnly))
        if (auto *command = dynamic_cast<SaveCommand *>(a)) out << command;
    return out;
}

bool SaveCommand::takesKey(const QKeySequence &pressed) const
{
    for (const Key &key : m_keys)
        if (key.key == pressed && (!key.when || key.when())) return true;
    return false;
}

void SaveCommand::makeOkAndSaveAndPrint(QWidget *form, QAbstractButton *ok, QAbstractButton *saveAndPrint,
                                        const std::function<bool(bool print)> &save, const Step &ready,
                                        const Step &f11When)
{
    (new SaveCommand(form, ok, [save] { return save(false); }))->onlyWhile(ready);
    (new SaveCommand(form, saveAndPrint, [save] { return save(true); }))
        ->onlyWhile(ready)
        .addKey(QKeySequence(Qt::Key_F11), f11When);
}

bool SaveCommand::runKey(QWidget *form, const QKeySequence &key)
{
    for (SaveCommand *command : of(form))
        if (command->takesKey(key)) {
            command->run();
            return true;
        }
    return false;
}

bool SaveCommand::eventFilter(QObject *watched, QEvent *event)
{
    // The key comes here as it comes to the window's own keys: left by the control with the keyboard.
    if (watched != m_form || event->type() != QEvent::KeyPress) return false;
    const auto *k = static_cast<QKeyEvent *>(event);
    if (!takesKey(QKeySequence(QKeyCombination(k->modifiers() & ~Qt::KeypadModifier, Qt::Key(k->key())))))
        return false;
    event->accept();
    run();
    return true;
}

bool SaveCommand::judgeAndSave()
{
    // The form judges what the screen shows now that nothing is open.
    if (SaveRefusal *refusal = saveRefusalOf(m_form)) {
        const SaveRefused refused = refusal->saveRefused();
        if (!refused.why.isEmpty()) {
            showRefusal(*refusal, refused);
            return false;
        }
    }
    return m_save && m_save();
}

bool SaveCommand::run()
{
    const QPointer<SaveCommand> alive(this);
    // Pressed by its letter, the road has just run (press): once a save.
    const bool roadRun = std::exchange(m_roadRun, false);
    bool saved = false;
    guarded([&] {
        if (m_ready && !m_ready()) return;
        saved = (roadRun || finishOpenForSave(m_form)) && alive && judgeAndSave();
        if (alive && m_after) m_after();
    });
    if (alive) m_saved = saved;
    return saved;
}

bool SaveCommand::clickRoadRun()
{
    const QPointer<SaveCommand> alive(this);
    // The button's own press, so that whatever listens to it hears it; the road is not run again.
    m_roadRun = true;
    m_saved = false;
    m_button->click();
    if (!alive) return false;
    m_roadRun = false;
    return m_saved;
}

bool SaveCommand::pressGreyed()
{
    const QPointer<QAbstractButton> button(m_button);
    if (!finishOpenForSave(m_form) || !button) return false;
    // The value just taken may be what the form waited for.
    if (button->isVisible() && button->isEnabled()) {
        button->setFocus(Qt::ShortcutFocusReason);
        return clickRoadRun();
    }
    if (SaveRefusal *refusal = saveRefusalOf(m_form)) refuseSave(*refusal);
    return false;
}

bool SaveCommand::press()
{
    const QPointer<SaveCommand> alive(this);
    bool saved = false;
    guarded([&] {
        if (!m_button) return;
        if (m_button->isVisible() && !m_button->isEnabled()) {
            saved = pressGreyed();
            return;
        }
        if (m_ready && !m_ready()) return;
        // Finished before the keyboard moves to the button: a cell editor left by that move would take its
        // value and move the cursor on, and the press would be lost.
        if (!finishOpenForSave(m_form) || !alive || !m_button || !m_button->isVisible() ||
            !m_button->isEnabled())
            return;
        if (m_button->focusPolicy() != Qt::NoFocus) {
            m_button->setFocus(Qt::ShortcutFocusReason);
            // A box whose check refuses to be left takes the keyboard back within that move.
            if (!alive || !m_button || QApplication::focusWidget() != m_button) return;
        }
        saved = clickRoadRun();
    });
    return saved;
}

} // namespace drav
