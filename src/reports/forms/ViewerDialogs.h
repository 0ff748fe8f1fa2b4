#pragma once

#include <QDialog>
#include <QString>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace drav {

// "Please enter value to search": one text and "&Ok". Enter moves on to the button; Esc closes the dialog
// and the search is given up.
class SearchTextDialog : public QDialog {
    Q_OBJECT
public:
    explicit SearchTextDialog(QWidget *parent = nullptr);
    QLineEdit *textBox() const { return m_text; }
    QPushButton *okButton() const { return m_ok; }

private:
    QLineEdit *m_text;
    QPushButton *m_ok;
};
// The text asked for; empty when the dialog was closed without "&Ok".
QString askSearchText();

// "Select font and size": "Select Font" picks a font and its size, "OK" takes them; Esc takes nothing.
struct FontChoice {
    QString name;
    int size = 0;
};
class FontSizeDialog : public QDialog {
    Q_OBJECT
public:
    explicit FontSizeDialog(QWidget *parent = nullptr);
    // Sets the choice as the font dialog would.
    void choose(const QString &name, int size);
    const std::optional<FontChoice> &choice() const { return m_choice; }
    QPushButton *okButton() const { return m_ok; }

private:
    void pickFont();

    QPushButton *m_font;
    QPushButton *m_ok;
    QLabel *m_shown;
    std::optional<FontChoice> m_choice;
};
// The font chosen and confirmed with "OK"; nothing when no font was picked or the dialog was left.
std::optional<FontChoice> askFontAndSize();

} // namespace drav
