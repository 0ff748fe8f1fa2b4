#include "ui/controls/DateTimeBox.h"

namespace drav {

namespace {

// The date text and the time of a text typed with its time ("01/03/2019 10:30"): no time part gives a null
// time, a time part that is no time an invalid one.
std::pair<QString, QTime> splitTime(const QString &text)
{
    const QString t = text.trimmed();
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    if (blank < 0) return {t, QTime()};
    const QString clock = t.mid(blank + 1).trimmed();
    for (const char *f : {"H:mm", "H:mm:ss"}) {
        const QTime time = QTime::fromString(clock, QLatin1String(f));
        if (time.isValid()) return {t.left(blank), time};
    }
    return {t.left(blank), QTime(25, 0)};
}

} // namespace

DateTimeBox::DateTimeBox(QWidget *parent) : DateBox(parent)
{
    takeTypedPattern();
}

QString DateTimeBox::typedPattern() const
{
    // A date as the date box takes it; with the time shown, a blank and the time of day after it.
    const QString date = DateBox::typedPattern();
    if (!m_showTime) return date;
    return QStringLiteral("(%1)( [0-9]{0,2}(:[0-9]{0,2}(:[0-9]{0,2})?)?)?").arg(date);
}

std::optional<QDate> DateTimeBox::parse(const QString &text) const
{
    const auto [date, time] = splitTime(text);
    if (!time.isNull() && (!m_showTime || !time.isValid())) return std::nullopt;
    return DateBox::parse(date);
}

QString DateTimeBox::format(const QDate &date) const
{
    const QString day = DateBox::format(date);
    return m_showTime ? day + QLatin1Char(' ') + timeOfDay().toString(QStringLiteral("HH:mm")) : day;
}

QDateTime DateTimeBox::dateTime() const
{
    const auto d = parse(text());
    if (!d) return {};
    const QTime typed = splitTime(text()).second;
    return QDateTime(*d, typed.isNull() ? timeOfDay() : typed);
}

void DateTimeBox::setShowTime(bool on)
{
    const QDateTime v = dateTime();
    m_showTime = on;
    takeTypedPattern();
    if (v.isValid()) setValue(v);
}

void DateTimeBox::focusOutEvent(QFocusEvent *event)
{
    // A typed time becomes the box's time, so the text shown in full keeps it.
    if (const QDateTime v = dateTime(); v.isValid()) setTimeOfDay(v.time());
    DateBox::focusOutEvent(event);
}

} // namespace drav
