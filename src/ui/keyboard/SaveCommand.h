#pragma once

#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QPointer>

#include <functional>

class QAbstractButton;
class QWidget;

namespace drav {

// One save command of a document window (its Ok, its Save & Print, a note's Preview): the window constructs
// one a kind of save, and the command is the only thing that answers it, however it is given:
// - its keys (F11, F8, F4, ... by the window's own rules), each while its condition holds: a key reaches the
//   command where the window's own keys would have it, once the control with the keyboard and its parents
//   left it, so a key a box or a cell answers itself stays theirs. A pick list or a line's panel is a window
//   of its own, which the window's keys do not reach: the list closes and hands the key back to its box
//   (belongToBox of ProgramKeys.h), from where it reaches the command; the panel closes and its window hands
//   the key on by runKey;
// - its button: a click, Enter on it, its Alt letter (the program's keys ask the command, ProgramKeys), and
//   the Alt letter of the button greyed (refuseGreyedSave);
// - the question before a window with typed changes closes (its Yes saves), and trigger().
// Each runs the save road once (finishOpenForSave: what is open finished), then the judge (the window's
// SaveRefusal: a refusal said in words, the keyboard handed to what must change), then the window's save.
// Implemented beside the road, in SaveRoad.cpp.
class SaveCommand : public QAction {
public:
    using Step = std::function<bool()>;
    // The command of `form` that `button` shows; `save` is the window's save, run once the road and the
    // judge let it through, true when it saved.
    SaveCommand(QWidget *form, QAbstractButton *button, Step save);
    ~SaveCommand() override;

    // A key of the command, taken while `when` holds (always without one); otherwise the key goes on to the
    // window's own keys as if the command had none.
    SaveCommand &addKey(const QKeySequence &key, Step when = {});
    // Whether the window saves now at all (an entry open): when not, the command does nothing, before the
    // road, as the window's save did without a word.
    SaveCommand &onlyWhile(Step ready);
    // Run after every press of the command that got past onlyWhile, saved or refused (a mark cleared).
    SaveCommand &afterEach(std::function<void()> after);

    // Runs the command from its key, its button or by code: true when the window saved.
    bool run();
    // Runs it from its button's Alt letter: the road, then the keyboard to the button, then the judge and the
    // save. A button greyed answers by its refusal once what is open was finished (which may make it one
    // that can be pressed). True when the window saved.
    bool press();

    QWidget *form() const { return m_form; }
    QAbstractButton *button() const;
    QList<QKeySequence> keys() const;
    // Whether `pressed` is one of its keys and its condition holds now.
    bool takesKey(const QKeySequence &pressed) const;

    // The two commands of a bill window: Ok (`ok`) and Save & Print (`saveAndPrint`, with F11 while
    // `f11When` holds), each saving by `save` with its print flag, both only while `ready` holds.
    static void makeOkAndSaveAndPrint(QWidget *form, QAbstractButton *ok, QAbstractButton *saveAndPrint,
                                      const std::function<bool(bool print)> &save, const Step &ready,
                                      const Step &f11When = {});
    // Runs the command of `form` that takes `key` now, as if the key had reached it (a key a line's panel
    // closed on, handed to its window): false when none takes it.
    static bool runKey(QWidget *form, const QKeySequence &key);
    // The command whose button `button` is, or null.
    static SaveCommand *ofButton(const QAbstractButton *button);
    // The window's save commands.
    static QList<SaveCommand *> of(const QWidget *form);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Key {
        QKeySequence key;
        Step when;
    };
    bool judgeAndSave();
    bool pressGreyed();
    bool clickRoadRun();

    QWidget *m_form;
    QPointer<QAbstractButton> m_button;
    Step m_save;
    Step m_ready;
    std::function<void()> m_after;
    QList<Key> m_keys;
    bool m_roadRun = false; // the road has just run for the click being given
    bool m_saved = false;   // what the last run gave
};

} // namespace drav
