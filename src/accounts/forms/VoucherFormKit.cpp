/*
 * Builds the named controls and rows of the document windows and carries the steps around a save,
 * the macro list and the ledger. The functions keep no state: controls go to the parent they are
 * given, and the macro flag belongs to the caller. For a refused save, judgedVoucherRefusal gives
 * the words and the cause, and reachAfterJudgedRefusal takes that cause to place the keyboard.
 */
#include "accounts/forms/VoucherFormKit.h"

#include "accounts/ledger/LedgerServices.h"
#include "accounts/vouchers/JournalVoucher.h"
#include "accounts/vouchers/VoucherKit.h"
#include "accounts/vouchers/VoucherPrints.h"
#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "ui/controls/ColumnBox.h"
#include "ui/controls/NumberBox.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/picklist/Lookup.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

#include <algorithm>

namespace drav {

QPushButton *formButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Enter then presses the button while it has the keyboard; Qt turns this on by itself only for
    // buttons inside a dialog.
    b->setAutoDefault(true);
    return b;
}

QLineEdit *formBox(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

QLabel *formLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

NumberBox *gridAmountEditor(QWidget *grid, bool allowNegative)
{
    auto *e = new NumberBox(grid);
    e->setObjectName(QStringLiteral("zqTxtedt"));
    e->setNumeric(true);
    e->setDecimalPlaces(2);
    if (allowNegative) e->setAllowNegative(true);
    // An amount of the books takes what the books' amount column holds, and no more than a cheque's figures
    // and words print to the paisa.
    fitToColumn(e, QStringLiteral("accounts"), QStringLiteral("amt"));
    // Must follow fitToColumn, whose bound it reads. A bound of 0 or less counts as none and must
    // not win the minimum: with a cheque bound of 900, a column bound of 500 gives 500, and 0
    // gives 900.
    e->setBound(e->bound() > 0 ? std::min(e->bound(), chequeExactBound()) : chequeExactBound());
    e->hide();
    return e;
}

void addButtonRow(QBoxLayout *layout, std::initializer_list<QPushButton *> buttons)
{
    auto *row = new QHBoxLayout;
    for (QPushButton *b : buttons)
        row->addWidget(b);
    layout->addLayout(row);
}

void addHintRow(QBoxLayout *layout, QWidget *parent, std::initializer_list<const char *> hints)
{
    auto *row = new QHBoxLayout;
    for (const char *h : hints)
        row->addWidget(new QLabel(QString::fromLatin1(h), parent));
    layout->addLayout(row);
}

void setUpDocumentForm(QWidget *form, const char *name, const QString &caption, int width, int height)
{
    form->setObjectName(QString::fromLatin1(name));
    form->setWindowTitle(caption);
    // Qt deletes the window after an accepted close, so it must be made with new and not touched
    // afterwards.
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->resize(width, height);
}

bool shownDone(const Outcome &outcome)
{
    // Notices are shown whether or not the step went through, so a success can carry a message
    // too.
    showNotices(outcome);
    return outcome.done;
}

void closeDocumentForm(QWidget *form)
{
    // The frame asks the form inside it to close first, so a form that refuses keeps both open.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(form->parentWidget()))
        sub->close();
    else
        form->close();
}

SaveRefused judgedVoucherRefusal(const VoucherSaveAsk &ask)
{
    const std::optional<VoucherSave> refused = refusedBeforeSave(ask, mainConn());
    if (!refused) return {};
    // Only the first notice is passed on; value(0) gives a default one when the list is empty.
    return {refused->outcome.notices.value(0).text, refusedBy(refused->storedRefusal)};
}

bool reachAfterJudgedRefusal(SaveRefusedBy by, QWidget *cancel, QWidget *date)
{
    if (by == SaveRefusedBy::Entry) return false;
    // A date the window no longer lets be typed again (the journal's, once its number is taken) is no more
    // the clerk's to change than a lock.
    if (by == SaveRefusedBy::Date && reachBox(date)) return true;
    // A refused date whose box could not take the keyboard ends here too. The answer is true
    // whether or not this control was enabled.
    setFocusIfEnabled(cancel);
    return true;
}

QString voucherAmount(double v)
{
    return fmtAmount(v, AmountFormat{.showZero = true, .decimals = 2});
}

void insertNarrationMacro(QLineEdit *narration, bool &inMacro)
{
    inMacro = true;
    const LookupResult r = showLookup(narrationMacroRequest());
    inMacro = false;
    narration->insert(r.escaped ? QString() : r.code);
    narration->setFocus();
}

bool narrationMacrosMade()
{
    return tableHasRows(QStringLiteral("macrotable"));
}

void openAccountLedger(const QString &code)
{
    // Spaces alone count as blank, and " A12 " opens the ledger of "A12".
    if (code.trimmed().isEmpty()) return;
    openLedger({.query = {.acode = code.trimmed(),
                          .from = QDate(1900, 1, 1),
                          .to = QDate(2099, 1, 1),
                          .showMultiple = true,
                          .clientTable = QStringLiteral("CLIENT")},
                .captionPrefix = QStringLiteral("Ledger Account of "),
                .onlyWithEntries = true});
}

} // namespace drav
