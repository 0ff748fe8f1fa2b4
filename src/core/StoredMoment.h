#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QVariant>

namespace drav {

// A stored date and time as its day and time of day, for a caller that reads many and shows few: the
// QDateTime, a local time, is what costs (Qt works out the zone's offset for each one made). toDateTime()
// gives what storedDateTime gives.
class StoredMoment {
public:
    StoredMoment() = default;
    StoredMoment(const QDate &date, const QTime &time) : m_date(date), m_time(time) {}
    static StoredMoment of(const QDateTime &dt)
    {
        return dt.isValid() ? StoredMoment(dt.date(), dt.time()) : StoredMoment();
    }
    // False when the value held no date.
    bool isValid() const { return m_date.isValid(); }
    QDate date() const { return m_date; }
    QTime time() const { return m_time; }
    QDateTime toDateTime() const { return isValid() ? QDateTime(m_date, m_time) : QDateTime(); }

private:
    QDate m_date;
    QTime m_time;
};

// The value as storedDateTime (core/Utility.h) reads it, kept in its parts: the program's own
// "yyyy-MM-dd HH:mm:ss" and "yyyy-MM-dd" texts digit by digit, any other value the general way.
StoredMoment storedMoment(const QVariant &value);

} // namespace drav
