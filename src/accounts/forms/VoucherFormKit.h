#pragma once

#include "ui/keyboard/SaveRefusal.h"

#include <QString>

#include <initializer_list>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace drav {

class NumberBox;
struct Outcome;
struct VoucherSaveAsk;

// The widget set-up the voucher and receipt windows share: named controls, the amount editor laid over
// a grid cell, a row of buttons and hints, and closing the window whether it sits in the workspace or not.

QPushButton *formButton(QWidget *parent, const char *name, const QString &caption);
QLineEdit *formBox(QWidget *parent, const char *name);
QLabel *formLabel(QWidget *parent, const char *name, const QString &text = {});

// The amount editor of a grid ("zqTxtedt"): numeric, two decimals, no more than the books' amount column
// holds, hidden until a cell is edited.
NumberBox *gridAmountEditor(QWidget *grid, bool allowNegative = false);

// Adds the buttons side by side in a new row at the end of the layout.
void addButtonRow(QBoxLayout *layout, std::initializer_list<QPushButton *> buttons);

// Adds the key hints side by side in a new row at the end of the layout.
void addHintRow(QBoxLayout *layout, QWidget *parent, std::initializer_list<const char *> hints);

// A document window's name, caption, size, and that it is deleted once closed.
void setUpDocumentForm(QWidget *form, const char *name, const QString &caption, int width, int height);

// Closes the window through its workspace frame when it has one.
void closeDocumentForm(QWidget *form);

// Shows what a voucher step returned; true when it went through.
bool shownDone(const Outcome &outcome);

// A voucher window's refusal when its save key is pressed, by the judge of a voucher's save reading the lock
// dates, the right and the lock from the database then (a database that fails meanwhile in the words every
// save uses); blank when the judge lets it, the window's own checks still to come.
SaveRefused judgedVoucherRefusal(const VoucherSaveAsk &ask);
// The keyboard after a voucher window's refusal by what refused it: the `date` box for a date typed outside
// the lock dates, while it may be typed again; else `cancel`, where nothing typed changes it (a lock, a right
// taken away, a stored date outside the lock dates); false when what is typed is at fault and the window
// finds it.
bool reachAfterJudgedRefusal(SaveRefusedBy by, QWidget *cancel, QWidget *date);

// Amounts as the voucher windows show them: two decimals, zero shown.
QString voucherAmount(double v);

// F2 on an account of a voucher: the account's ledger over every date, in a window of its own. Nothing for a
// blank code.
void openAccountLedger(const QString &code);

// The narration macro under F11: inserts the chosen macro text into the narration box.
void insertNarrationMacro(QLineEdit *narration, bool &inMacro);
// Whether the shop has a narration macro for F11 to offer.
bool narrationMacrosMade();

} // namespace drav
