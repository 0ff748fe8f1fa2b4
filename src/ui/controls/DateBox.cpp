/*
 * Turns typed text into dates and dates into text for the date and month boxes. The text is the
 * only store of the date: reading a value parses it afresh, setting one formats it, and the time
 * of day is kept beside it. The validators only limit which characters can be typed, so an
 * unfinished date passes them and is judged when the field check runs. The base class drives this
 * through the parse and format of its subclasses.
 */
#include "ui/controls/DateBox.h"

#include "core/AppError.h"
#include "core/formstate/KeyMacros.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace drav {

// With 2025 as the current year, 45 gives 2045 and 46 gives 1946. A year of 100 or more is
// returned unchanged.
int fullYear(int year)
{
    if (year >= 100) return year;
    const int now = QDate::currentDate().year();
    const int century = now / 100 * 100;
    return century + year <= now + 20 ? century + year : century - 100 + year;
}

DateBoxBase::DateBoxBase(QWidget *parent) : QLineEdit(parent), m_time(0, 0)
{
    setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Za-z/.\\- ]{0,11}")), this));
    FieldCheck::install(this, [this] { return check(); });
}

QDateTime DateBoxBase::value() const
{
    const auto d = parse(text());
    return d ? QDateTime(*d, m_time) : QDateTime();
}

void DateBoxBase::setValue(const QDateTime &value)
{
    // The time goes in before the text, because a subclass's format may write the time of day into
    // it.
    m_time = value.isValid() ? value.time() : QTime(0, 0);
    setText(value.isValid() ? format(value.date()) : QString());
}

bool DateBoxBase::check()
{
    // The throw is caught by FieldCheck, which shows the message and refuses the field. A blank
    // box passes, so a required date has to be enforced by the user check, which sees only blank
    // text or a date that parses.
    if (!text().trimmed().isEmpty() && !parse(text())) throw AppError(ErrGeneral, invalidMessage());
    return m_userCheck ? m_userCheck() : true;
}

void DateBoxBase::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    emit gotFocus();
}

// FieldCheck's event filter sees the focus-out first; when it refuses and takes the focus back,
// this handler does not run. It does run, with the text unchecked, when another window takes the
// keyboard.
void DateBoxBase::focusOutEvent(QFocusEvent *event)
{
    // A date typed short is shown in full once it is accepted. One already in full is left alone: setting it
    // again would drop its selection, which a box left for another window keeps until it comes back.
    if (const auto d = parse(text()); d && format(*d) != text()) setText(format(*d));
    QLineEdit::focusOutEvent(event);
    emit lostFocus();
}

std::optional<QDate> parseMonthYear(const QString &input)
{
    const QString t = input.trimmed();
    if (t.isEmpty()) return std::nullopt;
    for (const char *f : {"MMM/yyyy", "MMM-yyyy", "d/MMM/yyyy"}) {
        const QDate d = QDate::fromString(t, QLatin1String(f));
        if (d.isValid()) return QDate(d.year(), d.month(), 1);
    }
    int month = 0, year = 0;
    bool ok1 = false, ok2 = false;
    const QStringList parts = t.split(QRegularExpression(QStringLiteral("[/.\\-]")));
    // Without a separator the first two digits are the month: "0327" splits into 03 and 27,
    // "032027" into 03 and 2027.
    if (parts.size() == 1 && (t.size() == 4 || t.size() == 6)) {
        month = t.left(2).toInt(&ok1);
        year = t.mid(2).toInt(&ok2);
    } else if (parts.size() == 2 && (parts[1].size() == 2 || parts[1].size() == 4)) {
        month = parts[0].toInt(&ok1);
        year = parts[1].toInt(&ok2);
    } else {
        return std::nullopt;
    }
    // The month is tested here because an invalid QDate inside the optional would still count as a
    // date to callers.
    if (!ok1 || !ok2 || month < 1 || month > 12) return std::nullopt;
    return QDate(fullYear(year), month, 1);
}

QString DateBox::typedPattern() const
{
    // Digits and the separators, and letters only where a month's name goes ("15/Apr/2019"); a box that
    // takes a month and year alone also takes the name first ("Mar/2029").
    QString pattern =
        QStringLiteral("[0-9]{0,8}|[0-9]{1,2}[/.\\-]([0-9]{0,2}|[A-Za-z]{0,3})([/.\\-][0-9]{0,4})?");
    if (m_monthYear)
        pattern += QStringLiteral("|[0-9]{1,2}[/.\\-][0-9]{0,4}|[A-Za-z]{1,3}([/.\\-][0-9]{0,4})?");
    return pattern;
}

void DateBox::takeTypedPattern()
{
    setValidator(new QRegularExpressionValidator(QRegularExpression(typedPattern()), this));
}

DateBox::DateBox(QWidget *parent) : DateBoxBase(parent)
{
    // During construction this virtual call reaches DateBox's own pattern, so a subclass with
    // another pattern must call takeTypedPattern again in its constructor.
    takeTypedPattern();
}

void DateBox::setTakesMonthYear(bool on)
{
    m_monthYear = on;
    takeTypedPattern();
}

QString DateBox::invalidMessage() const
{
    return m_monthYear
               ? QStringLiteral("Invalid Date: type a date as dd/mm/yyyy (15/04/2029) or a month as mm/yy "
                                "(04/29)")
               : QStringLiteral("Invalid Date: type it as dd/mm/yyyy (15/04/2019)");
}

QString DateBox::format(const QDate &date) const
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

// A full date is tried first and month and year only when that fails: "04/29" has no month 29, so
// a month-year box reads April 2029.
std::optional<QDate> DateBox::parse(const QString &input) const
{
    const QString t = input.trimmed();
    if (t.isEmpty()) return std::nullopt;
    for (const char *f : {"d/MMM/yyyy", "d-MMM-yyyy"}) {
        const QDate d = QDate::fromString(t, QLatin1String(f));
        if (d.isValid()) return d;
    }
    int day = 0, month = 0, year = QDate::currentDate().year();
    const QStringList parts = t.split(QRegularExpression(QStringLiteral("[/.\\-]")));
    // The year's flag starts true because the year may be left out; "15/04/" has an empty third
    // part, which clears it.
    bool ok1 = false, ok2 = false, ok3 = true;
    if (parts.size() == 1) {
        if (t.size() != 4 && t.size() != 6 && t.size() != 8)
            return m_monthYear ? parseMonthYear(t) : std::nullopt;
        day = t.left(2).toInt(&ok1);
        month = t.mid(2, 2).toInt(&ok2);
        if (t.size() > 4) year = fullYear(t.mid(4).toInt(&ok3));
    } else if (parts.size() == 2 || parts.size() == 3) {
        day = parts[0].toInt(&ok1);
        month = parts[1].toInt(&ok2);
        if (parts.size() == 3) year = fullYear(parts[2].toInt(&ok3));
    } else {
        return m_monthYear ? parseMonthYear(t) : std::nullopt;
    }
    const QDate d(year, month, day);
    if (ok1 && ok2 && ok3 && d.isValid()) return d;
    return m_monthYear ? parseMonthYear(t) : std::nullopt;
}

bool DateBox::applyShortcut(int digit)
{
    const auto d = dateShortcut(digit, value(), QDateTime::currentDateTime());
    // A shortcut digit that yields no date still counts as handled, and the box keeps its text.
    if (!d) return digit >= 1 && digit <= 6;
    setValue(*d);
    return true;
}

void DateBox::keyPressEvent(QKeyEvent *event)
{
    const int digit = event->key() - Qt::Key_0;
    if (event->modifiers() == Qt::AltModifier && digit >= 1 && digit <= 6) {
        applyShortcut(digit);
        return;
    }
    DateBoxBase::keyPressEvent(event);
}

MonthBox::MonthBox(QWidget *parent) : DateBoxBase(parent)
{
    // Digits and the separators, and letters only where the month's name goes ("Mar/2027", "1/Mar/2027").
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(
            QStringLiteral("[0-9]{0,6}|[0-9]{1,2}[/.\\-]([0-9]{0,4}|[A-Za-z]{0,3}([/.\\-][0-9]{0,4})?)|"
                           "[A-Za-z]{1,3}([/.\\-][0-9]{0,4})?")),
        this));
}

// This text must read back through parse, since value() has no other source for the month.
QString MonthBox::format(const QDate &date) const
{
    return date.toString(QStringLiteral("MM/yyyy"));
}

std::optional<QDate> MonthBox::parse(const QString &input) const
{
    return parseMonthYear(input);
}

} // namespace drav
