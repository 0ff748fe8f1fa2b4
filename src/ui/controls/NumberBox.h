#pragma once

#include "ui/controls/FieldCheck.h"

#include <QColor>
#include <QLineEdit>
#include <optional>

namespace drav {

// The program's own text and number box, over a line edit, keyboard first.
// Number mode shows every key as typed, at the caret as in any line edit, over the whole text when the
// keyboard has just reached the box (TypeOver): no key is dropped and the rest joined. As the keyboard
// leaves the box and at every save the text is read by the row writer's reader (numberFromText) and judged
// against what the box holds (its places, its sign, its bounds): a text that is no such number is refused
// in words naming the box and what it holds, with the text left selected to mend (the box's own field
// check, run before any check a form installs). A number set by code is rounded to the places, halves away
// from zero (1.005 shows 1.01), and a grouped one ("1,23,456.50") is kept without its grouping; a text set
// by code that is no number is kept whole and refused in the same words. An emptied box shows "0".
// Text mode can re-write what is typed (lower, upper, proper or compact form), act as a YES/NO field,
// refuse single quotes, and change the case of a selection with Shift+F3. While it has the focus its
// background shows the focus colour.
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
    // The size a number must stay below (its column's bound, numberBound); 0 for none. Bound or not, a
    // number of more than kHeldDigits significant digits is not held as it is shown, and is refused.
    void setBound(double bound) { m_bound = bound; }
    double bound() const { return m_bound; }
    // The lowest and highest number the box holds, both held (a port 0 to 65535, a margin within the page).
    void setLimits(double lowest, double highest);
    std::optional<double> highest() const { return m_highest; }
    // What the box holds, in words that follow "holds": "a whole number from 0 to 65535".
    QString holdsWords() const;
    // What the clerk calls the box in a refusal; by default the caption it stands beside (shownCaption).
    void setCaption(const QString &caption) { m_caption = caption; }
    QString caption() const;
    // The number the text reads as, when it is one the box holds; none for any other text (a blank that
    // may stand empty reads as 0).
    std::optional<double> number() const { return numberOf(text()); }
    // Why the text is not a number the box holds, naming the box; blank when it is.
    QString refusal() const { return refusalOf(text()); }
    // The same for another text (a list's cell the box stands for).
    std::optional<double> numberOf(const QString &text) const;
    QString refusalOf(const QString &text) const;
    // Says the refusal, when there is one, and leaves the keyboard in the box with its text selected; true
    // when the text is a number the box holds.
    bool judge();
    // A box that may stand empty (a filter left open, a layout's value not set): an empty text stays empty,
    // and reads as 0, instead of becoming "0".
    void setBlankAllowed(bool on) { m_blankAllowed = on; }
    bool blankAllowed() const { return m_blankAllowed; }
    // The number shown, read by numberFromText (0 when the text is no number: judge first).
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
    bool loneZeroGivesWay(QChar c);
    void typeYesNoChar(QChar c);
    void cycleSelectionCase();
    void resetToZero();

    bool m_numeric = false;
    int m_decimals = 0;
    bool m_allowNegative = false;
    double m_bound = 0;
    std::optional<double> m_lowest;
    std::optional<double> m_highest;
    QString m_caption;
    bool m_blankAllowed = false;
    bool m_typing = false;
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

// The first shown number box of the form whose text is no number it holds (a text set by code, a box a
// save reaches without leaving it); none when all read. A save asks it after the save road and says the
// box's refusal (NumberBox::judge).
NumberBox *firstUnreadNumberBox(const QWidget *form);

// For the editor of a list's cell (an item delegate's event filter): an Enter, a Tab or the keyboard leaving
// the box (not for a message or another window) while its text is no number it holds is refused in words
// (judge) and eaten, so the editor stays open with the text selected. True when it was eaten.
bool refusedLeaving(NumberBox *box, QEvent *event);

// Binds the box to the setting it sets when the setting holds a number (settingNumber): its places and the
// lowest and highest it holds. False, and the box left as it was, for a setting that holds none.
bool holdSetting(NumberBox *box, const QString &code);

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
