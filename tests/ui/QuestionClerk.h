#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <functional>
#include <utility>
#include <vector>

class QMessageBox;
class QWidget;

namespace drav::test {

// Acts on a message box the road has on top, from a timer, as a clerk acts on what the screen shows: each
// step in turn runs with the box once its condition holds (the keys typed ahead dropped, say). A box still
// shown after the bound is closed, so that a fault fails the test instead of hanging it.
class OnTheBox {
public:
    using Step = std::pair<std::function<bool()>, std::function<void(QMessageBox *)>>;
    explicit OnTheBox(std::vector<Step> steps);
    OnTheBox(std::function<bool()> ready, std::function<void(QMessageBox *)> act);
    // Every step has run.
    bool acted() const { return m_next == m_steps.size(); }

private:
    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    QTimer m_timer;
    QElapsedTimer m_bound;
};

// The road has dropped this many key presses since it began.
std::function<bool()> droppedAll(unsigned long dropped);

} // namespace drav::test

namespace drav::test {

// What a refused save showed while the next document was typed on behind its command.
struct RefusalSeen {
    QString text;          // the refusal's words; empty when none showed
    QString behind;        // what `state` read while it was on the screen
    bool answered = false; // the clerk's Enter, after the stillness, closed it
};

// The save command (`command` posts its keys, stamped), then `typedOn` at `paceMs` a key, as a scanner or a
// quick clerk types the next document on, with the program's own message boxes on the screen (the real Qt
// prompt, in place of the scripted one meanwhile): once the road has dropped every key typed on, the words
// on the box are read and the clerk, after the keyboard was still, presses Enter. With `whileAsked`, the
// save asks a question before it refuses: once the keys typed on are dropped there, `whileAsked` runs while
// it shows (another PC's change meanwhile), the clerk's Enter answers it, and the refusal is the box after.
RefusalSeen refusalTypedOn(QWidget *at, const std::function<void()> &command, const QString &typedOn,
                           int paceMs, const std::function<QString()> &state = {},
                           const std::function<void()> &whileAsked = {});

} // namespace drav::test
