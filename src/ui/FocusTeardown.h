#pragma once

#include <QList>
#include <QPointer>

class QMetaObject;
class QWidget;

namespace drav {

// Tells a focus-out that a window's destruction causes. A window destroyed while it is shown still moves the
// keyboard out of its boxes (Qt hides it, or each box clears its focus as it goes), and a box's leaving
// handler (a total worked out, a field check) would then run on a form whose members are gone. The widget
// with the keyboard and those above it are noted as the keyboard reaches it.
class FocusTeardown {
public:
    void note(QWidget *focus);
    // True for a focus-out of a widget that is being destroyed, or that lies in one.
    bool leavesDyingWidget(const QObject *receiver) const;

private:
    struct Held {
        QPointer<QObject> object;
        const QMetaObject *type = nullptr;
    };
    QPointer<QObject> m_focus;
    QList<Held> m_line;
};

} // namespace drav
