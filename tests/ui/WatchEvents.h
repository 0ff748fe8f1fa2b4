#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace drav::test {

// Sees each window of a kind (a menu, a pick list) shown while it lives, named by its title.
template <typename Window> class ShownWatch : public QObject {
public:
    ShownWatch() { qApp->installEventFilter(this); }
    ~ShownWatch() override { qApp->removeEventFilter(this); }
    ShownWatch(const ShownWatch &) = delete;
    ShownWatch &operator=(const ShownWatch &) = delete;
    bool shown() const { return !m_shown.isEmpty(); }
    QStringList titles() const { return m_shown; }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            if (auto *w = qobject_cast<Window *>(watched)) m_shown << w->windowTitle();
        return false;
    }

private:
    QStringList m_shown;
};

// Marks the moment every key posted before it has been delivered: post it a QEvent::User.
class Sentinel : public QObject {
public:
    bool seen = false;
    bool event(QEvent *e) override
    {
        if (e->type() != QEvent::User) return QObject::event(e);
        seen = true;
        return true;
    }
};

} // namespace drav::test
