#pragma once

#include "ui/controls/DateBox.h"

namespace drav {

// A date box that can also take the time of day: with the time shown it reads and shows "dd/MM/yyyy HH:mm";
// a date typed without a time keeps the time last set. Without the time it is a plain date box. It takes
// what the date box takes (no letter but a month's name), and the time's digits when it shows the time.
class DateTimeBox : public DateBox {
    Q_OBJECT
public:
    explicit DateTimeBox(QWidget *parent = nullptr);

    void setShowTime(bool on);
    bool showsTime() const { return m_showTime; }
    // The date with the time typed, or the time last set (by `setValue` or a time typed and left); invalid
    // when the box holds no date.
    QDateTime dateTime() const;

    std::optional<QDate> parse(const QString &text) const override;
    QString format(const QDate &date) const override;

protected:
    void focusOutEvent(QFocusEvent *event) override;
    QString typedPattern() const override;
    QTime timeForDate() const override { return timeOfDay(); }

private:
    bool m_showTime = false;
};

} // namespace drav
