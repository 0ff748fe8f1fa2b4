#include "ui/controls/FocusColour.h"

#include <QEvent>
#include <QPalette>
#include <QPushButton>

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
            button->setPalette(QPalette());
        }
        return false;
    }

private:
    QColor m_colour;
};

} // namespace

void colourButtonsOnFocus(std::initializer_list<QPushButton *> buttons, const QColor &colour)
{
    for (QPushButton *button : buttons)
        if (button) button->installEventFilter(new FocusPainter(button, colour));
}

} // namespace drav
