/*
 * Reads, judges and rewrites the text of a line edit that works either as a number box or as a
 * text box. Each change of text, typed or set, comes to onTextChanged, which sends a number to
 * normaliseNumber and applies the text mode's rules itself. keyPressEvent raises m_typing round
 * the line edit's own handling, so that half-typed numbers are not rewritten. numberOf alone
 * decides what a box holds; refusalOf puts its answer in words, and judge and the field check show
 * them. The free functions at the end set up boxes for particular uses and guard list editors.
 */
#include "ui/controls/NumberBox.h"

#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/FittedValue.h"
#include "core/settings/NumberSettings.h"
#include "ui/controls/ColumnBox.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QScopedValueRollback>

#include <cmath>

namespace drav {

namespace {

// Counts the digits straight after the point, trailing zeros included: "1,234.50" gives 2 and "12"
// gives 0.
int placesOf(const QString &text)
{
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot < 0) return 0;
    int n = 0;
    for (qsizetype i = dot + 1; i < text.size() && text[i].isDigit(); ++i)
        ++n;
    return n;
}

QString numberText(double v, int places)
{
    // By the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    if (places == 0) return QString::number(std::nearbyint(v), 'f', 0); // a half goes to the even neighbour
    // Places round halves away from zero on the number as written (1.005 gives 1.01), as the grid's lines do.
    return QString::number(roundTo(v, places), 'f', places);
}

} // namespace

NumberBox::NumberBox(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &NumberBox::onTextChanged);
}

void NumberBox::setNumeric(bool on)
{
    m_numeric = on;
    if (on) {
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The box's own reading runs as the keyboard leaves and at the save, before the form's check.
        FieldCheck::installOwn(this, [this] {
            // A box the clerk cannot type into shows what the window wrote: it is not the clerk's to mend.
            if (isReadOnly()) return true;
            const QString why = refusal();
            if (!why.isEmpty()) msgBox(why, MsgButtons::Ok, MsgIcon::Exclamation);
            return why.isEmpty();
        });
        normaliseNumber();
    } else {
        setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Only the box's own check is taken away; one installed by a form stays.
        if (FieldCheck::installed(this)) FieldCheck::installOwn(this, {});
    }
}

void NumberBox::setDecimalPlaces(int places)
{
    // Stored before number mode is turned on, because setNumeric normalises the text at once and
    // needs the new places.
    m_decimals = places;
    // Places are a number's: a box given them holds a number.
    if (!m_numeric) return setNumeric(true);
    normaliseNumber();
}

// The text now in the box is not looked at again here; the limits count when it is next judged.
void NumberBox::setLimits(double lowest, double highest)
{
    m_lowest = lowest;
    m_highest = highest;
}

double NumberBox::value() const
{
    if (!m_numeric) return toNumber(text());
    // Reads the text without the box's places, sign or bounds, so a number the box would refuse
    // still comes back as it is.
    return numberFromText(text()).value_or(0.0);
}

void NumberBox::setValue(double v)
{
    // A box of any places shows up to 15 significant digits, so 0.1 + 0.2 appears as 0.3.
    setText(m_decimals < 0 ? QString::number(v, 'g', 15) : numberText(v, m_decimals));
}

namespace {

// Significant digits of a number's text, the exponent's aside.
int significantDigits(const QString &text)
{
    // Zeros before the first other digit do not count but later ones do: "0.0050" has 2 and
    // "1,200" has 4.
    int n = 0;
    bool leading = true;
    for (const QChar c : text) {
        if (c == QLatin1Char('e') || c == QLatin1Char('E')) break;
        if (!c.isDigit()) continue;
        if (leading && c == QLatin1Char('0')) continue;
        leading = false;
        ++n;
    }
    return n;
}

// Past fifteen significant digits a number is no longer held as it is shown (99999999999999.99 is held as
// ...99.98), so a box holds no more, whatever its column would hold.
double heldSize(int places)
{
    // Decimal places use up part of the fifteen digits: 2 places leave numbers below 10^13, while
    // 0 or any number of places leaves those below 10^15.
    return std::pow(10.0, NumberBox::kHeldDigits - qMax(places, 0));
}

} // namespace

std::optional<double> NumberBox::numberOf(const QString &text) const
{
    const QString t = text.trimmed();
    // A permitted blank is accepted before the limits are tried, so it passes even where the
    // lowest number is above 0.
    if (t.isEmpty()) return m_blankAllowed ? std::optional<double>(0.0) : std::nullopt;
    const std::optional<double> v = numberFromText(t);
    if (!v) return std::nullopt;
    if (!m_allowNegative && *v < 0) return std::nullopt;
    // Rounded on the digits the number is written with, a number within the places is itself.
    if (m_decimals >= 0 && roundTo(*v, m_decimals) != *v) return std::nullopt;
    // The bound itself is refused, while the limits on the next line are accepted: a bound of 1000
    // takes 999 but not 1000.
    if (m_bound > 0 && std::fabs(*v) >= m_bound) return std::nullopt;
    if ((m_lowest && *v < *m_lowest) || (m_highest && *v > *m_highest)) return std::nullopt;
    // Both tests are needed. "0.1234567890123456" is small but has 16 digits; "12345678901234" has
    // only 14, yet is too large for a box of 2 places.
    if (significantDigits(t) > kHeldDigits || std::fabs(*v) >= heldSize(m_decimals)) return std::nullopt;
    return v;
}

// Describes the same range that numberOf enforces, so a new rule there needs its words here. For a
// whole number box with a bound of 1000 and no negatives, the size is 1000 and the step 1, which
// gives "a whole number from 0 to 999".
QString NumberBox::holdsWords() const
{
    const double size = m_bound > 0 ? qMin(m_bound, heldSize(m_decimals)) : heldSize(m_decimals);
    // The last number below the size at the box's places; a box of any places is told its size.
    const double step = m_decimals >= 0 ? std::pow(10.0, -m_decimals) : 0;
    std::optional<double> lowest = m_lowest;
    std::optional<double> highest = m_highest;
    if (!lowest && !m_allowNegative) lowest = 0.0;
    if (!highest && step > 0) highest = roundTo(size - step, qMax(m_decimals, 0));
    // A step above 0 means that highest has been filled by now, so it can be read. With negatives
    // allowed and no limits the range is even on both sides, such as -999 to 999.
    if (!lowest && step > 0) lowest = -*highest;
    QString words = m_decimals == 0 ? QStringLiteral("a whole number") : QStringLiteral("a number");
    if (lowest && highest)
        words += QStringLiteral(" from %1 to %2").arg(numberShown(*lowest), numberShown(*highest));
    else if (lowest)
        words += QStringLiteral(" from %1 and below %2").arg(numberShown(*lowest), numberShown(size));
    else
        words += QStringLiteral(" below %1 in size").arg(numberShown(size));
    if (m_decimals > 0)
        words += m_decimals == 1 ? QStringLiteral(" with at most 1 decimal place")
                                 : QStringLiteral(" with at most %1 decimal places").arg(m_decimals);
    return words;
}

// Takes the first name that is not empty: the one set, the caption shown beside the box, the
// accessible name, then the object name. The result can still be empty, which refusalOf covers
// with "This box".
QString NumberBox::caption() const
{
    if (!m_caption.isEmpty()) return m_caption;
    if (const QString shown = shownCaption(this); !shown.isEmpty()) return shown;
    if (!accessibleName().isEmpty()) return accessibleName();
    return objectName();
}

QString NumberBox::refusalOf(const QString &text) const
{
    if (!m_numeric || numberOf(text)) return {};
    QString shown = text.simplified();
    // 57 characters and the three dots make 60, which keeps a long pasted text from swelling the
    // message.
    if (shown.size() > 60) shown = shown.left(57) + QStringLiteral("...");
    const QString named =
        caption().isEmpty() ? QStringLiteral("This box") : QLatin1Char('"') + caption() + QLatin1Char('"');
    // The three values go in with one arg call, so a "%1" typed by the clerk is shown as text and
    // not filled in.
    return QStringLiteral(
               "%1 holds %2: the text \"%3\" is not such a number. Nothing was taken from it: please "
               "correct the number.")
        .arg(named, holdsWords(), shown);
}

bool NumberBox::judge()
{
    const QString why = refusal();
    if (why.isEmpty()) return true;
    msgBox(why, MsgButtons::Ok, MsgIcon::Exclamation);
    // A hidden box is not given the focus, though its text is still selected and the answer is
    // still false.
    if (isVisible() && !hasFocus()) setFocus(Qt::OtherFocusReason);
    selectAll();
    return false;
}

NumberBox *firstUnreadNumberBox(const QWidget *form)
{
    for (NumberBox *box : form->findChildren<NumberBox *>())
        if (box->isNumeric() && box->isVisible() && box->isEnabled() && !box->isReadOnly() &&
            !box->refusal().isEmpty())
            return box;
    return nullptr;
}

void NumberBox::resetToZero()
{
    setText(QStringLiteral("0"));
    // The caret must stand after the zero for loneZeroGivesWay to replace it with the next digit.
    setCursorPosition(1);
}

void NumberBox::normaliseNumber()
{
    const QString t = text();
    // Tested before m_typing, so a box emptied by a key shows "0" at once.
    if (t.trimmed().isEmpty()) {
        if (m_blankAllowed) {
            if (!t.isEmpty()) clear();
            return;
        }
        return resetToZero();
    }
    // What is typed stays as typed, to be judged whole as the keyboard leaves.
    if (m_typing) return;
    // A text set that is no number is kept whole, and refused in words when judged.
    const std::optional<double> v = numberFromText(t);
    if (!v) return;
    static const QRegularExpression plain(QStringLiteral("^-?\\d*(\\.\\d*)?$"));
    int places = placesOf(t);
    // This return also ends the recursion: the setText below comes back here through textChanged,
    // with a text that is now plain and within the places.
    if (plain.match(t).hasMatch() && (m_decimals < 0 || places <= m_decimals)) return;
    // A grouped or over-precise number keeps its value: written plain, rounded to the box's places.
    if (m_decimals >= 0) places = qMin(places, m_decimals);
    setText(numberText(*v, places));
}

// Typing 5 after a lone "0" gives "5" instead of "05", and after "-0" gives "-5". With a
// selection, or the caret elsewhere, it returns false and the line edit handles the key.
bool NumberBox::loneZeroGivesWay(QChar c)
{
    const QString t = text();
    if (!c.isDigit() || hasSelectedText() || cursorPosition() != t.size() ||
        (t != QLatin1String("0") && t != QLatin1String("-0")))
        return false;
    const QString candidate = t.left(t.size() - 1) + c;
    {
        const QScopedValueRollback<bool> typing(m_typing, true);
        setText(candidate);
    }
    // setText clears the modified flag, but this change came from the keyboard.
    setModified(true);
    setCursorPosition(int(candidate.size()));
    // Typed, not set: the form hears it as it hears any line edit's typing.
    emit textEdited(candidate);
    return true;
}

// Either letter replaces the whole answer. Any other character, Backspace included, leaves the
// text as it is and brings the message.
void NumberBox::typeYesNoChar(QChar c)
{
    const QChar u = c.toUpper();
    if (u == QLatin1Char('Y') || u == QLatin1Char('N')) {
        setText(u == QLatin1Char('Y') ? QStringLiteral("YES") : QStringLiteral("NO"));
        return;
    }
    msgBox(QStringLiteral("PLEASE ENTER YES OR NO"), MsgButtons::Ok, MsgIcon::Exclamation);
    setFocus();
}

void NumberBox::cycleSelectionCase()
{
    if (!hasSelectedText()) return;
    const int start = selectionStart();
    const QString s = selectedText();
    // Successive presses give upper, lower and proper case in turn; the count runs on from one
    // selection to the next.
    const QString changed = m_caseCycle == 0 ? s.toUpper() : m_caseCycle == 1 ? s.toLower() : properCase(s);
    m_caseCycle = (m_caseCycle + 1) % 3;
    const QString t = text();
    setText(t.left(start) + changed + t.mid(start + s.size()));
    // setText drops the selection, so it is put back for the next press to work on the same
    // letters.
    setSelection(start, int(s.size()));
}

void NumberBox::keyPressEvent(QKeyEvent *event)
{
    if (isReadOnly()) return QLineEdit::keyPressEvent(event);
    if (!m_numeric && event->key() == Qt::Key_F3 && event->modifiers() == Qt::ShiftModifier) {
        // In the other formats the key does nothing, since onTextChanged would put the format's
        // own case back.
        if (m_textFormat == AsTyped) cycleSelectionCase();
        return;
    }
    const QString typed = event->text();
    // Ctrl and Alt combinations are not counted as characters, so shortcuts such as copy still
    // reach the line edit in a YES/NO field.
    const bool printable = typed.size() == 1 && typed[0].isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (m_numeric) {
        if (printable && loneZeroGivesWay(typed[0])) return;
        // A paste by key also runs inside this call, so its text stays as pasted until it is
        // judged.
        const QScopedValueRollback<bool> typing(m_typing, true);
        return QLineEdit::keyPressEvent(event);
    }
    if (m_yesNo) {
        if (printable || event->key() == Qt::Key_Backspace) {
            typeYesNoChar(typed.isEmpty() ? QChar() : typed[0]);
            return;
        }
    } else if (printable && typed[0] == QLatin1Char('\'') && !m_allowQuotes) {
        msgBox(QStringLiteral(
                   "The Software Does Not Support ' (Single Quote), You Can Use ` (Reverse Quote Instead)"),
               MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void NumberBox::onTextChanged(const QString &text)
{
    // The setText below emits textChanged again; the flag stops that nested call from starting
    // another rewrite.
    if (m_rewriting) return;
    if (m_numeric) return normaliseNumber();
    QString t = text;
    // Catches quotes that were pasted or set by code and drops them without a message;
    // keyPressEvent stops typed ones.
    if (!m_allowQuotes && t.contains(QLatin1Char('\''))) t.remove(QLatin1Char('\''));
    switch (m_textFormat) {
    case Lower:
        t = t.toLower();
        break;
    case Upper:
        t = t.toUpper();
        break;
    case Proper:
        t = properCase(t);
        break;
    case Compact:
        t = compactText(t);
        break;
    case AsTyped:
        break;
    }
    if (m_yesNo && !t.isEmpty()) {
        t = t.toUpper();
        // Any text other than YES or NO turns into YES, while an empty one is left empty until the
        // focus goes.
        if (t != QLatin1String("YES") && t != QLatin1String("NO")) t = QStringLiteral("YES");
    }
    if (t == text) return;
    // setText moves the caret to the end, so its old place is kept, cut to the new length:
    // compacting "AB 12" with the caret at 5 leaves it at 4 in "AB12".
    const int caret = qMin(cursorPosition(), int(t.size()));
    m_rewriting = true;
    setText(t);
    m_rewriting = false;
    setCursorPosition(caret);
}

void NumberBox::setTextFormat(TextFormat format)
{
    m_textFormat = format;
    onTextChanged(text());
}

void NumberBox::setYesNo(bool on)
{
    m_yesNo = on;
    onTextChanged(text());
}

void NumberBox::focusInEvent(QFocusEvent *event)
{
    // Saved at each focus-in and put back at focus-out, so a palette set while the box has the
    // focus is lost when it leaves.
    m_savedPalette = palette();
    QPalette p = palette();
    p.setColor(QPalette::Base, m_focusColor);
    setPalette(p);
    QLineEdit::focusInEvent(event);
    emit gotFocus();
}

void NumberBox::focusOutEvent(QFocusEvent *event)
{
    setPalette(m_savedPalette);
    // Filled in before the base class runs, so listeners to editingFinished and lostFocus already
    // find the answer.
    if (m_yesNo && text().trimmed().isEmpty()) setText(QStringLiteral("YES"));
    QLineEdit::focusOutEvent(event);
    emit lostFocus();
}

NumberBox *namedNumberBox(const char *name, QWidget *parent, int places, bool negative, bool blank)
{
    auto *box = new NumberBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setAllowNegative(negative);
    box->setBlankAllowed(blank);
    // Comes after the blank setting because it turns on number mode, which would write "0" into an
    // empty box that may not stand blank.
    box->setDecimalPlaces(places);
    return box;
}

bool refusedLeaving(NumberBox *box, QEvent *event)
{
    bool leaving = false;
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        leaving =
            key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab;
    } else if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // A message or list opening over the editor also takes the focus; counting that as leaving
        // would judge a text still being worked on.
        leaving = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
    }
    if (!leaving || box->refusal().isEmpty()) return false;
    box->judge();
    return true;
}

bool holdSetting(NumberBox *box, const QString &code)
{
    const std::optional<SettingNumber> holds = settingNumber(code);
    // Nothing has been changed yet, so a setting without a number leaves the box alone.
    if (!holds) return false;
    box->setAllowNegative(holds->lowest < 0);
    box->setDecimalPlaces(holds->places);
    box->setLimits(holds->lowest, holds->highest);
    return true;
}

NumberBox *columnWidthBox(QWidget *parent, const QString &text)
{
    auto *box = new NumberBox(parent);
    box->setBlankAllowed(true);
    // Set while the box is still in text mode; setDecimalPlaces then normalises it, so "12.6"
    // shows as "13". A width of 1000 or more stays and is refused when judged.
    box->setText(text);
    box->setDecimalPlaces(0);
    box->setBound(kWidthBound);
    return box;
}

QString NumberBox::properCase(const QString &text)
{
    QString out;
    out.reserve(text.size());
    bool wordStart = true;
    for (const QChar c : text) {
        // Only a space starts a new word, so "o'neil-smith road" becomes "O'neil-smith Road".
        if (c == QLatin1Char(' ')) {
            out += c;
            wordStart = true;
        } else {
            out += wordStart ? c.toUpper() : c.toLower();
            wordStart = false;
        }
    }
    return out;
}

QString NumberBox::compactText(const QString &text)
{
    // Upper case with the listed marks taken out wherever they stand, so "ab-12/c" and "AB 12.C"
    // both give "AB12C".
    QString t = text.toUpper().trimmed();
    static const QString removed = QStringLiteral(" /\\.-_,");
    t.removeIf([](QChar c) { return removed.contains(c); });
    return t;
}

} // namespace drav
