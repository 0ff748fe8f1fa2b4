#pragma once

#include "ui/controls/FieldCheck.h"

#include <QColor>
#include <QLineEdit>

namespace drav {

// The program's own text and number box, over a line edit, keyboard first.
// Number mode takes digits, one point when it has decimal places and a minus sign when negatives are
// allowed; typing goes in at the caret as in any line edit, over the whole text when the keyboard has just
// reached the box (TypeOver). A digit past the box's places is not taken (a beep), so the box never holds a
// value it does not show; a number set by code or pasted is rounded to the places, halves away from zero
// (1.005 shows 1.01). A text that is empty or not a number becomes "0"; a grouped number ("1,23,456.50",
// pasted or set) is kept without its grouping. Text mode can re-write what is typed (lower, upper, proper or
// compact form), act as a YES/NO field, refuse single quotes, and change the case of a selection with
// Shift+F3. While it has the focus its background shows the focus colour.
class NumberBox : public QLineEdit {
    Q_OBJECT
public:
    // The most significant digits a bounded box takes: what a double holds exactly as it is written (13
    // whole digits and the paise of an amount).
    static constexpr int kHeldDigits = 15;
    enum TextFormat { AsTyped = 0, Lower = 1, Upper = 2, Proper = 3, Compact = 4 };

    explicit NumberBox(QWidget *parent = nullptr);

    // Number mode.
    void setNumeric(bool on);
    bool isNumeric() const { return m_numeric; }
    // Places: 0 for whole numbers; below 0 any number of places. A box given places is in number mode.
    void setDecimalPlaces(int places);
    int decimalPlaces() const { return m_decimals; }
    void setAllowNegative(bool on) { m_allowNegative = on; }
    bool allowNegative() const { return m_allowNegative; }
    // The size a number must stay below (its column's bound, numberBound); 0 for none. A digit, sign or paste
    // that would take the number to it, or past kHeldDigits significant digits (bound or not), is not taken
    // (a beep); a number set by code is kept whole, as the column's other boxes keep a stored text, and the
    // save refuses it.
    void setBound(double bound) { m_bound = bound; }
    double bound() const { return m_bound; }
    // A box that may stand empty (a filter left open, a layout's value not set): an empty text stays empty,
    // and reads as 0, instead of becoming "0".
    void setBlankAllowed(bool on) { m_blankAllowed = on; }
    bool blankAllowed() const { return m_blankAllowed; }
    // The number shown (0 when the text is no number).
    double value() const;
    // Shows the number with the box's decimal places.
    void setValue(double v);

    // Text mode.
    void setTextFormat(TextFormat format);
    TextFormat textFormat() const { return m_textFormat; }
    // A YES/NO field takes only y and n.
    void setYesNo(bool on);
    bool isYesNo() const { return m_yesNo; }
    void setAllowQuotes(bool on) { m_allowQuotes = on; }
    bool allowQuotes() const { return m_allowQuotes; }
    // A password box shows dots and is never saved with the form's values.
    void setPasswordChar(bool on) { setEchoMode(on ? Password : Normal); }

    // What the container attaches to the box.
    QString tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }
    QString code() const { return m_code; }
    void setCode(const QString &code) { m_code = code; }
    QColor focusColor() const { return m_focusColor; }
    void setFocusColor(const QColor &c) { m_focusColor = c; }

    // The Validate event: the check runs as the focus is about to leave (FieldCheck).
    void onValidate(FieldCheck::Check check) { FieldCheck::install(this, std::move(check)); }

    static QString properCase(const QString &text);
    static QString compactText(const QString &text);

signals:
    void gotFocus();
    void lostFocus();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void onTextChanged(const QString &text);
    void normaliseNumber();
    bool typeNumberChar(QChar c);
    void typeYesNoChar(QChar c);
    void cycleSelectionCase();
    void resetToZero();
    bool isNumberText(const QString &text) const;
    bool withinBound(const QString &text) const;

    bool m_numeric = false;
    int m_decimals = 0;
    bool m_allowNegative = false;
    double m_bound = 0;
    bool m_blankAllowed = false;
    TextFormat m_textFormat = AsTyped;
    bool m_yesNo = false;
    bool m_allowQuotes = true;
    int m_caseCycle = 0;

    bool m_rewriting = false;
    QString m_tag;
    QString m_code;
    QColor m_focusColor = QColor(210, 240, 251);
    QPalette m_savedPalette;
};

// A report's column width, in characters: a whole number box below kWidthBound, showing `text`; it may stand
// empty (the report's own width for the column).
inline constexpr double kWidthBound = 1000;
NumberBox *columnWidthBox(QWidget *parent, const QString &text = {});

// A number box named `name`, taking `places` decimal places (below 0: any), a negative when `negative`,
// and standing empty when `blank` (setBlankAllowed).
NumberBox *namedNumberBox(const char *name, QWidget *parent, int places = -1, bool negative = false,
                          bool blank = false);

// The numeric and text controls of the keyboard procedures: NumberBox in its two modes.
class VunNum : public NumberBox {
    Q_OBJECT
public:
    explicit VunNum(QWidget *parent = nullptr) : NumberBox(parent) { setNumeric(true); }
};

class VunText : public NumberBox {
    Q_OBJECT
public:
    explicit VunText(QWidget *parent = nullptr) : NumberBox(parent) {}
};

} // namespace drav
