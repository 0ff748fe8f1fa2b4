#pragma once

#include "accounts/books/Listings.h"
#include "core/formstate/ColumnReportSender.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace drav {

class DateBox;
class Grid;

// Checks a ledger code box on leaving it: a typed code that is not a ledger brings up the ledger pick
// list, whose choice replaces the text; an empty box stays empty.
void installLedgerCodeCheck(QLineEdit *box, const QString &caption = QStringLiteral("Search form"));
// The same for a master's code (a group, category or area table of the program): a code that is not in the
// table does not stay; leaving the list without a choice empties the box.
void installMasterCodeCheck(QLineEdit *box, const QString &table,
                            const QString &caption = QStringLiteral("Search form"));

// "Daily Collection Report" (formdcr): the cash and bank receipts of a range day by day, previewed in the
// page window or printed on the text printer.
class DailyCollectionForm : public QWidget {
    Q_OBJECT
public:
    explicit DailyCollectionForm(QWidget *parent = nullptr);
    void setPeriod(const QDate &from, const QDate &to);
    // Sends the report; any failure is said with "Error while printing , pls try again" and sends nothing.
    void sendCollection(bool preview);

private:
    DateBox *m_from = nullptr;
    DateBox *m_to = nullptr;
};

// "Outstanding report " (outshow): the debit entries of one account with what is still open of each, and
// the open ones as the column report "  Outstanding Report ".
class OutstandingForm : public QWidget {
    Q_OBJECT
public:
    // showAll: every entry in the grid, settled ones with 0; otherwise the open ones only.
    OutstandingForm(const QString &code, bool showAll, QWidget *parent = nullptr);

    Grid *grid() const { return m_grid; }
    // The open entries as a column report.
    ColumnReport buildReport() const;
    void sendOutstanding(int outputKind);

private:
    Outstanding m_outstanding;
    Grid *m_grid = nullptr;
};

// "Out Standing Report" (outform): asks for the account and opens its outstanding report; stays open for
// the next account.
class OutstandingChooser : public QWidget {
    Q_OBJECT
public:
    explicit OutstandingChooser(QWidget *parent = nullptr);
    // Opens the report of the typed account; the window is shown through the ledger window shower.
    OutstandingForm *openReport();

private:
    QLineEdit *m_code = nullptr;
    QCheckBox *m_showAll = nullptr;
};

// "Address Listing" (REPO): the ledgers of a code range with address, phones and e-mail, in the report
// viewer or on the text printer.
class AddressListingForm : public QWidget {
    Q_OBJECT
public:
    explicit AddressListingForm(QWidget *parent = nullptr);
    void setRange(const QString &from, const QString &to);
    // The listing laid out for the viewer (preview) or the text printer.
    ColumnReport buildReport(bool preview) const;
    void sendListing(bool preview);

private:
    QLineEdit *m_from = nullptr;
    QLineEdit *m_to = nullptr;
};

} // namespace drav
