#pragma once

#include <QGroupBox>

class QPushButton;

namespace drav {

// The palette of special characters beside the editing box: 31 buttons, 3 columns by 11 rows. Wingdings
// and Webdings symbols are their Unicode characters, so every symbol can go into any font.
class SpecialCharPalette : public QGroupBox {
    Q_OBJECT
public:
    static constexpr int buttonCount = 31;

    explicit SpecialCharPalette(QWidget *parent = nullptr);
    // The character of the button with that index (0-30), as inserted.
    static QString symbol(int index);
    QPushButton *button(int index) const { return m_buttons[index]; }

signals:
    void symbolChosen(int index);

private:
    QPushButton *m_buttons[buttonCount] = {};
};

} // namespace drav
