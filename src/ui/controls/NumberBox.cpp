#include "ui/controls/NumberBox.h"

#include "core/Prompt.h"
#include "core/Utility.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QRegularExpression>

#include <cmath>

namespace drav {

namespace {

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
        normaliseNumber();
    } else {
        setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void NumberBox::setDecimalPlaces(int places)
{
    m_decimals = places;
    // Places are a number's: a box given them takes and keeps only the number it shows.
    if (!m_numeric) return setNumeric(true);
    normaliseNumber();
}

double NumberBox::value() const
{
    if (!m_numeric) return toNumber(text());
    const auto v = parseAmount(text());
    return v ? *v : 0.0;
}

void NumberBox::setValue(double v)
{
    setText(m_decimals < 0 ? QString::number(v, 'g', 15) : numberText(v, m_decimals));
}

bool NumberBox::isNumberText(const QString &text) const
{
    const QString places = m_decimals < 0 ? QStringLiteral("*") : QStringLiteral("{0,%1}").arg(m_decimals);
    const QString point = m_decimals == 0 ? QString() : QStringLiteral("(\\.\\d%1)?").arg(places);
    const QRegularExpression re(QStringLiteral("^-?\\d*%1$").arg(point));
    return re.match(text).hasMatch() && text != QLatin1String("-") && text != QLatin1String(".") &&
           text != QLatin1String("-.") && !text.isEmpty();
}

bool NumberBox::withinBound(const QString &text) const
{
    const auto v = parseAmount(text.trimmed());
    if (!v) return true;
    // Past fifteen significant digits a number is no longer held as it is shown (99999999999999.99 is held
    // as ...99.98), so the box takes no more, whatever its column would hold, bound or not.
    int significant = 0;
    bool leading = true;
    for (const QChar c : text) {
        if (!c.isDigit()) continue;
        if (leading && c == QLatin1Char('0')) continue;
        leading = false;
        ++significant;
    }
    return (m_bound <= 0 || std::fabs(*v) < m_bound) && significant <= kHeldDigits;
}

void NumberBox::resetToZero()
{
    setText(QStringLiteral("0"));
    setCursorPosition(1);
}

void NumberBox::normaliseNumber()
{
    const QString t = text();
    if (t == QLatin1String("-") || isNumberText(t)) return;
    if (t.trimmed().isEmpty()) {
        if (m_blankAllowed) {
            if (!t.isEmpty()) clear();
            return;
        }
        return resetToZero();
    }
    const auto v = parseAmount(t.trimmed());
    if (!v) return resetToZero();
    // A grouped or over-precise number keeps its value: written plain, rounded to the box's places.
    int places = placesOf(t);
    if (m_decimals >= 0) places = qMin(places, m_decimals);
    setText(numberText(*v, places));
}

bool NumberBox::typeNumberChar(QChar c)
{
    const QString t = text();
    const bool sel = hasSelectedText();
    const int start = sel ? selectionStart() : cursorPosition();
    const int len = sel ? int(selectedText().size()) : 0;
    const QString rest = t.left(start) + t.mid(start + len);
    QString candidate;
    int caret = start + 1;
    if (c == QLatin1Char('-')) {
        if (!m_allowNegative || rest.startsWith(QLatin1Char('-'))) return false;
        if (rest.isEmpty() || value() == 0.0 || len == t.size()) {
            candidate = QStringLiteral("-");
            caret = 1;
        } else {
            candidate = QLatin1Char('-') + t;
            caret = cursorPosition() + 1;
        }
    } else if (c == QLatin1Char('.') && (rest.isEmpty() || rest == QLatin1String("-"))) {
        candidate = rest + QStringLiteral("0.");
        caret = int(candidate.size());
    } else if (c.isDigit() &&
               ((rest == QLatin1String("0") && start == 1) || (rest == QLatin1String("-0") && start == 2))) {
        candidate = rest.left(start - 1) + c; // a lone zero gives way to the first digit
        caret = int(candidate.size());
    } else {
        candidate = t.left(start) + c + t.mid(start + len);
    }
    if (candidate != QLatin1String("-") && (!isNumberText(candidate) || !withinBound(candidate))) {
        // A digit past the box's places or its column's digits, a second point: not taken, so the box holds
        // what it shows and the column holds what the box holds.
        QApplication::beep();
        return false;
    }
    m_rewriting = true;
    setText(candidate);
    m_rewriting = false;
    setCursorPosition(caret);
    // Typed, not set: the form hears it as it hears any line edit's typing.
    emit textEdited(candidate);
    return true;
}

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
    const QString changed = m_caseCycle == 0 ? s.toUpper() : m_caseCycle == 1 ? s.toLower() : properCase(s);
    m_caseCycle = (m_caseCycle + 1) % 3;
    const QString t = text();
    setText(t.left(start) + changed + t.mid(start + s.size()));
    setSelection(start, int(s.size()));
}

void NumberBox::keyPressEvent(QKeyEvent *event)
{
    if (isReadOnly()) return QLineEdit::keyPressEvent(event);
    if (!m_numeric && event->key() == Qt::Key_F3 && event->modifiers() == Qt::ShiftModifier) {
        if (m_textFormat == AsTyped) cycleSelectionCase();
        return;
    }
    const QString typed = event->text();
    const bool printable = typed.size() == 1 && typed[0].isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (m_numeric) {
        if (event->matches(QKeySequence::Paste)) {
            const QString clip = QApplication::clipboard()->text().trimmed();
            if (!parseAmount(clip)) return; // no number: nothing pasted
            const int at = hasSelectedText() ? selectionStart() : cursorPosition();
            const int over = hasSelectedText() ? int(selectedText().size()) : 0;
            if (!withinBound(text().left(at) + clip + text().mid(at + over))) {
                QApplication::beep();
                return;
            }
        }
        if (printable) {
            typeNumberChar(typed[0]);
            return;
        }
    } else if (m_yesNo) {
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
    if (m_rewriting) return;
    if (m_numeric) return normaliseNumber();
    QString t = text;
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
        if (t != QLatin1String("YES") && t != QLatin1String("NO")) t = QStringLiteral("YES");
    }
    if (t == text) return;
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
    if (m_numeric && text() == QLatin1String("-")) m_blankAllowed ? clear() : resetToZero();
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
    box->setDecimalPlaces(places);
    return box;
}

NumberBox *columnWidthBox(QWidget *parent, const QString &text)
{
    auto *box = new NumberBox(parent);
    box->setBlankAllowed(true);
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
    QString t = text.toUpper().trimmed();
    static const QString removed = QStringLiteral(" /\\.-_,");
    t.removeIf([](QChar c) { return removed.contains(c); });
    return t;
}

} // namespace drav
