#pragma once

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

// The widget set-up the voucher and receipt windows share: named controls, the amount editor laid over
// a grid cell, a row of buttons and hints, and closing the window whether it sits in the workspace or not.

QPushButton *formButton(QWidget *parent, const char *name, const QString &caption);
QLineEdit *formBox(QWidget *parent, const char *name);
QLabel *formLabel(QWidget *parent, const char *name, const QString &text = {});

// The amount editor of a grid ("zqTxtedt"): numeric, two decimals, hidden until a cell is edited.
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

// Amounts as the voucher windows show them: two decimals, zero shown.
QString voucherAmount(double v);

// F2 on an account of a voucher: the account's ledger over every date, in a window of its own. Nothing for a
// blank code.
void openAccountLedger(const QString &code);

// The narration macro under F11: inserts the chosen macro text into the narration box.
void insertNarrationMacro(QLineEdit *narration, bool &inMacro);

} // namespace drav
