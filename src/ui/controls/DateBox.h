#pragma once

#include "ui/controls/FieldCheck.h"

#include <QDateTime>
#include <QLineEdit>
#include <optional>

namespace drav {

// A date typed as digits, keyboard first. The box checks its own text as the focus leaves: a text that is no
// date is refused with a message and the focus stays. An empty box holds no date.
class DateBoxBase : public QLineEdit {
    Q_OBJECT
public:
    explicit DateBoxBase(QWidget *parent = nullptr);

    // The date shown, with the time of day last set; invalid when the box holds no date.
    QDateTime value() const;
    void setValue(const QDateTime &value);
    // A date alone carries the time the box gives it: midnight, or the time of day a box keeps.
    void setValue(const QDate &date) { setValue(QDateTime(date, timeForDate())); }

    // The Validate event: runs after the box's own date check.
    void onValidate(FieldCheck::Check check) { m_userCheck = std::move(check); }

    QString tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }

    // Reads a typed or shown text; nothing when it is no date (an empty text included).
    virtual std::optional<QDate> parse(const QString &text) const = 0;
    virtual QString format(const QDate &date) const = 0;

signals:
    void gotFocus();
    void lostFocus();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    virtual QString invalidMessage() const = 0;
    virtual QTime timeForDate() const { return QTime(0, 0); }
    // The time of day the value carries (the one last set).
    QTime timeOfDay() const { return m_time; }
    void setTimeOfDay(const QTime &time) { m_time = time; }

private:
    bool check();

    QTime m_time;
    QString m_tag;
    FieldCheck::Check m_userCheck;
};

// The date box: "15/04/2019", "15042019", "150419", "15/4/19", "15-04-2019", "15/04" (this year), or the
// grid's "15/Apr/2019". Shows "dd/MM/yyyy". Alt+1 to Alt+6 are its date shortcuts. Letters are taken only
// where a month's name goes; a text that is no date is refused naming the form to type.
class DateBox : public DateBoxBase {
    Q_OBJECT
public:
    explicit DateBox(QWidget *parent = nullptr);
    std::optional<QDate> parse(const QString &text) const override;
    QString format(const QDate &date) const override;
    // Applies Alt+digit; true when the digit is a shortcut.
    bool applyShortcut(int digit);
    // A box of expiry dates also takes a month and year as the month boxes do ("12/29", "1229", "Mar/2029"),
    // as the first of that month, where the text is no full date.
    void setTakesMonthYear(bool on);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    QString invalidMessage() const override;
    // What the box lets be typed (its validator's pattern), and setting it as the box's validator again
    // once what it takes has changed.
    virtual QString typedPattern() const;
    void takeTypedPattern();

private:
    bool m_monthYear = false;
};

// The month-and-year box of expiry dates: "0327", "03/27", "3/2027", "032027" or the grid's "Mar/2027" give
// March 2027; its value is the first day of the month. Shows "MM/yyyy". Letters are taken only where the
// month's name goes.
class MonthBox : public DateBoxBase {
    Q_OBJECT
public:
    explicit MonthBox(QWidget *parent = nullptr);
    std::optional<QDate> parse(const QString &text) const override;
    QString format(const QDate &date) const override;

protected:
    QString invalidMessage() const override
    {
        return QStringLiteral("Invalid Month: type it as mm/yy (03/27) or mm/yyyy (03/2027)");
    }
};

// A month and year as the month box reads it; its first day.
std::optional<QDate> parseMonthYear(const QString &text);

// A two-digit year: within twenty years ahead it is this century, else the last.
int fullYear(int year);

} // namespace drav
