#pragma once

#include "admin/yearend/YearClosing.h"

#include <QDate>
#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QTableWidget;

namespace drav {

class Connection;
class DateBox;

// "Export Closing Year": "..." chooses the new database (named in "fromdb.txt", which must hold no bills or
// vouchers), the date box the closing day; "Close Year" runs the whole closing after the question, "Closing
// Balance" and "Client Balance" carry the opening stock or the opening balances alone. A database this year
// was closed into already is told, when chosen again, what the old year took in afterwards; "Carry Again"
// brings in the documents it lacks and opens it again at the old year's closing. Esc closes.
class YearClosingForm : public QDialog {
    Q_OBJECT
public:
    explicit YearClosingForm(Connection &main, QWidget *parent = nullptr);
    ~YearClosingForm() override;

    // Opens the database named in "fromdb.txt" and checks that it is fresh; false (after the message) when
    // it cannot be used.
    bool openNew();
    void closeYear();
    void closingBalance();
    void clientBalance();
    void carryAgain();

    DateBox *dateBox() const { return m_date; }
    QTableWidget *tables() const { return m_tables; }
    QPushButton *closeYearButton() const { return m_closeYear; }
    QPushButton *carryAgainButton() const { return m_carryAgain; }

private:
    void chooseDatabase();
    void tellDrift();
    bool haveNew();
    QDate closingDate() const;
    // Shows a step's progress text at once.
    std::function<void(const QString &)> progressShown();

    Connection &m_main;
    std::unique_ptr<Connection> m_next;
    std::unique_ptr<YearClosing> m_closing;
    DateBox *m_date = nullptr;
    QTableWidget *m_tables = nullptr;
    QLabel *m_progress = nullptr;
    QPushButton *m_closeYear = nullptr;
    QPushButton *m_carryAgain = nullptr;
    // The day the chosen database was closed at from this year; invalid for a fresh one.
    QDate m_closedDay;
};

} // namespace drav
