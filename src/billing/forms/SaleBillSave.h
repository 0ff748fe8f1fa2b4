#pragma once

#include "billing/salebill/SaleBillDraft.h"

#include <QList>

class QTabWidget;
class QWidget;

namespace drav {

class Grid;
class SaleBillForm;

// The bill on a sale bill form as plain values: what the form shows, read through its controls.
SaleBillDraft readSaleBillDraft(SaleBillForm &form);

// OK and Save & Print of the sale bill form: the final checks, the counter patient, the save, the reorder
// warnings, the print ("01") when asked; then the form closes and, unless it came from a ledger line, a
// fresh form opens for the next bill showing the saved number as the last one. True when saved.
bool saveSaleBillFromForm(SaleBillForm &form, bool print);

// Saved here but not in Zu: asks whether to send the bill to Zu again now, and does so until it is there
// or the user says No; true when Zu has it.
bool offerHospitalResend(const SaleBillDraft &bill);

// The control a refusal names takes the keyboard, its page of the tabs brought forward first; nothing for
// none.
void focusRefusedBox(QTabWidget *tabs, QWidget *box);
// A refusal that names the lines (none keyed, a quantity without its item): the keyboard to the item cell of
// the first line it painted, else of the grid's first line.
void focusRefusedLine(QTabWidget *tabs, Grid *grid, const QList<int> &yellowRows, int itemCol);

} // namespace drav
