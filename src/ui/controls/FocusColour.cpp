/*
 * Event filters that mark the focused control: one lends a button a colour, the other turns a
 * widget's font bold. The two free functions create a filter for each non-null widget in their
 * list and install it on that widget, which also owns it. The filters change only the look and let
 * each event go on to the widget.
 */
#include "ui/controls/FocusColour.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFont>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

namespace drav {

namespace {

// One painter per button, owned by it, so it goes when the button does.
class FocusPainter : public QObject {
public:
    FocusPainter(QPushButton *button, const QColor &colour) : QObject(button), m_colour(colour) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *button = static_cast<QPushButton *>(watched);
        if (event->type() == QEvent::FocusIn) {
            QPalette pal = button->palette();
            pal.setColor(QPalette::Button, m_colour);
            button->setPalette(pal);
        } else if (event->type() == QEvent::FocusOut) {
            // A default palette sets no role of its own, so the button takes its colours from its
            // surroundings and the style again.
            button->setPalette(QPalette());
        }
        return false;
    }

private:
    QColor m_colour;
};

// One per box, owned by it.
class FocusBolder : public QObject {
public:
    explicit FocusBolder(QWidget *box) : QObject(box) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type t = event->type();
        if (t != QEvent::FocusIn && t != QEvent::FocusOut) return false;
        const Qt::FocusReason r = static_cast<QFocusEvent *>(event)->reason();
        // A popup or a change of window is not a real leaving, so the box stays bold until the
        // focus moves on for another reason.
        if (t == QEvent::FocusOut && (r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason))
            return false;
        auto *box = static_cast<QWidget *>(watched);
        QFont f = box->font();
        f.setBold(t == QEvent::FocusIn);
        box->setFont(f);
        return false;
    }
};

} // namespace

void boldOnFocus(std::initializer_list<QWidget *> boxes)
{
    for (QWidget *box : boxes)
        if (box) box->installEventFilter(new FocusBolder(box));
}

void colourButtonsOnFocus(std::initializer_list<QPushButton *> buttons, const QColor &colour)
{
    for (QPushButton *button : buttons)
        if (button) button->installEventFilter(new FocusPainter(button, colour));
}

} // namespace drav
