#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace drav {

// The field check of every form: a check that may refuse to let the focus leave a field. A refusal keeps
// the typed value and the focus in the field; a check that throws refuses and shows its message.
// Leaving by Tab or Backtab (and Enter-as-Tab, which asks mayLeave) is checked before the focus moves; a
// mouse click or a move made by code elsewhere is checked as the focus leaves, and the focus is put back at
// once, inside that move. Moving to a widget whose causesValidation is off (a Cancel button) is not checked.
class FieldCheck : public QObject {
    Q_OBJECT
public:
    using Check = std::function<bool()>; // true: accept

    // The field's check object, created on first use (with no check).
    static FieldCheck *of(QWidget *field);
    // Sets or replaces the field's check.
    static void install(QWidget *field, Check check);
    // Sets the check the field's own kind makes (a number box reading its text), which runs before the
    // check a form installs and is not replaced by it.
    static void installOwn(QWidget *field, Check check);
    // The field has a check.
    static bool installed(const QWidget *field);
    // Runs the field's check now: true when accepted (a field without a check accepts).
    static bool run(QWidget *field);
    // The field may be left as by Tab: its check runs unless it accepted since the last edit.
    static bool mayLeave(QWidget *field);
    // Before a form saves: the checks of the fields (enabled and shown) edited and not accepted since, in
    // order; a field whose value nobody typed is left to the form's own checks at OK (a field's check may
    // open a pick list for a blank value).
    // A field refused a moment ago and not edited since (the click on OK that left it) is not asked again.
    // Returns the first refusing field, with the focus put in it; nothing when all accept.
    static QWidget *firstRefusal(const QList<QWidget *> &fields);
    // The field's value was put back by the program (the code typed, after a list emptied the box): it is
    // checked again when left, as after the clerk's own edit.
    static void markEdited(QWidget *field);
    // While suspended a field is never checked (an editor being cancelled).
    static void setSuspended(QWidget *field, bool suspended);

    // A save command (an OK, a Save & Print) reached from the field, by its button taking the focus or its
    // key pressed there: the field's check runs with no pick list (PickListsClosed), so the key that saves
    // never also chooses a row, and a blank field is left to the save's own checks, which say what it lacks.
    // True when the field may be left for the save.
    static bool mayLeaveForSave(QWidget *field);
    // The field's check refused during the key or click being handed on now (its words already said).
    static bool refusedByThisInput(const QWidget *field);
    // The control is the button of a window's save command, as the program's test tells.
    static bool savesDocument(const QWidget *control);
    // Tells the save commands' buttons apart (the program's keys install it: SaveCommand::ofButton); none:
    // no control is one.
    using SaveCommandTest = std::function<bool(const QWidget *)>;
    static void setSaveCommandTest(SaveCommandTest test);

    static void setCausesValidation(QWidget *widget, bool on);
    static bool causesValidation(const QWidget *widget);

    bool runCheck();

signals:
    // The focus has left the field with its value accepted.
    void left();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FieldCheck(QWidget *field);
    bool focusOut(int reason);

    bool hasCheck() const { return m_check || m_own; }

    QPointer<QWidget> m_field;
    Check m_check;
    Check m_own;
    bool m_running = false;
    bool m_validated = false; // accepted since the last edit: leaving does not check again
    bool m_refused = false;   // refused since the last edit or entry, the focus being put back
    bool m_pending = false;   // edited since the check last accepted
    bool m_restoring = false; // the focus coming back after a refusal: not an entry
    bool m_suspended = false;
    bool m_in = false;             // the field has had its focus-in since its last focus-out
    unsigned long m_refusedAt = 0; // the key or click during which it last refused
};

} // namespace drav
