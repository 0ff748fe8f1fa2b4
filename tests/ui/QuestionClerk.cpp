#include "QuestionClerk.h"

#include "ui/KeyRoad.h"

#include <QMessageBox>

namespace drav::test {

OnTheBox::OnTheBox(std::vector<Step> steps) : m_steps(std::move(steps))
{
    m_timer.setInterval(5);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        auto *box = qobject_cast<QMessageBox *>(keyTakerOnTop());
        if (!box) return;
        if (!m_bound.isValid()) m_bound.start();
        if (m_bound.elapsed() > 20000) box->done(QMessageBox::NoButton);
        if (acted() || !m_steps[m_next].first()) return;
        m_steps[m_next++].second(box);
    });
    m_timer.start();
}

OnTheBox::OnTheBox(std::function<bool()> ready, std::function<void(QMessageBox *)> act)
    : OnTheBox(std::vector<Step>{{std::move(ready), std::move(act)}})
{
}

std::function<bool()> droppedAll(unsigned long dropped)
{
    return [dropped] { return KeyRoad::current()->keysDropped() >= dropped; };
}

} // namespace drav::test
