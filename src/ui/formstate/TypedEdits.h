#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace drav {

// Whether the user has typed anything into a form since an entry began: a key typed into a box or grid of the
// form, a text edited by hand, a choice picked, a box ticked. Values the form fills itself (a proposed
// number, a default account) are not typing, so Esc on an entry nothing was typed into closes it without
// asking.
class TypedEdits : public QObject {
    Q_OBJECT
public:
    explicit TypedEdits(QWidget *form);
    // A new entry: nothing typed yet. The form's editable controls, those made since too, are watched.
    void restart();
    bool typed() const { return m_typed; }
    // The form's own edit counts as typing (a line taken from a list, a row deleted).
    void markTyped() { m_typed = true; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch();
    QPointer<QWidget> m_form;
    bool m_typed = false;
};

} // namespace drav
