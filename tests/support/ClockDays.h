#pragma once

#include <QDate>
#include <QLocale>
#include <functional>
#include <gtest/gtest.h>

namespace drav::test {

// The days a clock showed while a step ran that proposes today (a form's date box, a default, a stamp): noted
// before the step, read again at the check, so a step that passes midnight still matches. The clock is the
// PC's unless the server's (getServerDate) is given.
class ClockDays {
public:
    explicit ClockDays(std::function<QDate()> clock = [] { return QDate::currentDate(); })
        : m_clock(std::move(clock)), m_first(m_clock())
    {
    }
    // Holds when `shown` is one of the days from the first look until now.
    ::testing::AssertionResult hold(const QDate &shown) const
    {
        const QDate now = m_clock();
        if (shown.isValid() && shown >= m_first && shown <= now) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "'" << shown.toString(Qt::ISODate).toStdString() << "' is not a day from "
               << m_first.toString(Qt::ISODate).toStdString() << " to "
               << now.toString(Qt::ISODate).toStdString();
    }
    // Holds when `shown` reads as one of those days in the format (a box's text, a printed date).
    ::testing::AssertionResult holdText(const QString &shown, const QString &format) const
    {
        for (QDate d = m_first; d <= m_clock(); d = d.addDays(1))
            if (QLocale::c().toString(d, format) == shown) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "'" << shown.toStdString() << "' is not a day from "
               << m_first.toString(Qt::ISODate).toStdString() << " on in " << format.toStdString();
    }
    // Holds when `year` is the year of one of those days.
    ::testing::AssertionResult holdYear(int year) const
    {
        const int now = m_clock().year();
        if (year >= m_first.year() && year <= now) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << year << " is not a year from " << m_first.year() << " to " << now;
    }

private:
    std::function<QDate()> m_clock;
    QDate m_first;
};

} // namespace drav::test
