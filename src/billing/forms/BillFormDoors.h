#pragma once

#include <QDate>
#include <QString>
#include <functional>

class QKeyEvent;
class QLineEdit;
class QWidget;

namespace drav {

class BillGridEngine;
class DateBox;

// The ledger account view of one account, over a date range.
struct LedgerViewRequest {
    QString accountCode;
    QDate from = QDate(1900, 1, 1);
    QDate to = QDate(2099, 1, 1);
    QString captionPrefix = QStringLiteral("Ledger Account of ");
    QString clientTable = QStringLiteral("CLIENT");
    bool showMultipleEntries = true;
    QString caption() const { return captionPrefix + accountCode; }
};
// Until a ledger window is installed, the view is asked for through the prompt service's form door as the
// window "ledger", its request in its properties (ACCNO, CAP, fdate, tdate, CLIENTTAB, showmultent).
using LedgerViewOpener = std::function<void(const LedgerViewRequest &request)>;
void setLedgerViewOpener(LedgerViewOpener opener);
// The bill forms' F2 on a ledger field: the installed ledger window, or the named stand-in.
void openLedgerView(const LedgerViewRequest &request);

// The bill forms' "Setting" button: the bill-form settings hub, asked for by name ("frmbillsset"); the hub
// checks the user's level.
void openBillSettingsHub();

// Ctrl+F11: the user picks lines of a cancelled bill ("Import Items from Cancelled Bill"); each is written
// as it was billed into the grid's empty last line (after it, when that line holds an item), and an empty
// line follows it. No stock or rate check runs here: the save checks the lines. Columns the grid lacks are
// skipped. Answers how many lines came in; the caller refreshes its totals when any did.
struct CancelledImportOptions {
    bool monthYearExpiry = false;
    bool withRatePerPack = true;
    bool withPacking = true;
};
int importCancelledBillLines(QWidget *parent, BillGridEngine &engine, const CancelledImportOptions &options);

// Leaving a bill date outside 01/01/1900 to 01/01/2099 shows the range and puts the focus back: false
// then. A date the box does not hold (blank) passes.
bool checkBillDateRange(DateBox *box);

// F4 in a line's description: the description list ("DESCMAST"); the editor takes the chosen code.
// Leaving the list without a choice keeps what was typed.
void pickBillDescription(QWidget *owner, QLineEdit *editor);
// Ctrl with a key in a line's description: the key's CTRL macro typed at the caret. False when the key has
// none, so it keeps its own editing meaning (Ctrl+Left a word back, Ctrl+C a copy).
bool typeDescriptionMacro(QLineEdit *editor, const QKeyEvent &key);

} // namespace drav
