#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <utility>
#include <vector>

class QMessageBox;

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
