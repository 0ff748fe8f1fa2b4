/*
 * Enters, shows, changes and deletes one debit or credit note; the kind is fixed by the TxCode
 * given at construction and goes into the lookups, saves and prints. The form is either on a new
 * note or on a saved one, told apart by m_isNew and m_voucherCode: blankLoad sets the first state,
 * loadSaved the second. The Ok, Preview and Print buttons and the save keys meet in saveShownNote,
 * which gathers the boxes into a NoteDraft, settles the bill shares and hands it to saveNote. The
 * refusal methods near the end explain why a save is not possible and put the keyboard where it
 * can be mended.
 */
#include "accounts/forms/DrCrNoteForm.h"

#include "accounts/forms/BillAdjustmentForm.h"
#include "accounts/forms/VoucherFormKit.h"
#include "accounts/forms/VoucherTypePicker.h"
#include "accounts/posting/LockDates.h"
#include "accounts/vouchers/VoucherPrints.h"
#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/numbering/TxCode.h"
#include "core/settings/AccountSettings.h"
#include "core/settings/SettingsStore.h"
#include "ui/Guarded.h"
#include "ui/controls/ColumnBox.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/FieldCheck.h"
#include "ui/controls/NumberBox.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/keyboard/OverlongRefusal.h"
#include "ui/keyboard/ProgramKeys.h"
#include "ui/keyboard/SaveCommand.h"
#include "ui/picklist/Lookup.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace drav {

namespace {

} // namespace

DrCrNoteForm::DrCrNoteForm(TxCode tc, QWidget *parent) : QWidget(parent), m_tc(tc)
{
    const bool debit = m_tc == TxCode::DebitNote;
    const QString kind = debit ? QStringLiteral("Debit Note") : QStringLiteral("Credit Note");
    setUpDocumentForm(this, "frmdrcrnote", kind, 700, 420);

    auto *top = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    m_number = formBox(this, "tbillno");
    m_date = new DateBox(this);
    m_date->setObjectName(QStringLiteral("tvdate"));
    m_party = formBox(this, "tacode");
    m_partyName = formLabel(this, "lblparty");
    m_noteAccount = formBox(this, "tcrac");
    m_noteName = formLabel(this, "lblcrnotedet");
    m_amount = new NumberBox(this);
    m_amount->setObjectName(QStringLiteral("tamt"));
    m_amount->setNumeric(true);
    m_amount->setDecimalPlaces(2);
    m_supplierCaption = formLabel(this, "Label13", QStringLiteral("Supplier"));
    m_supplier = formBox(this, "TxtSupp");
    m_supplierName = formLabel(this, "lblSupplierName");
    // The supplier boxes are always created, so the rest of the form can use them freely; the
    // setting only decides whether they are seen.
    const bool askSupplier = supplierAsked();
    for (QWidget *w : {static_cast<QWidget *>(m_supplierCaption), static_cast<QWidget *>(m_supplier),
                       static_cast<QWidget *>(m_supplierName)})
        w->setVisible(askSupplier);
    m_narration = formBox(this, "tvpnarr");
    // The note's number and narration go into its voucher's lines.
    fitToColumn(m_number, QStringLiteral("accounts"), QStringLiteral("billno"));
    fitToColumn(m_narration, QStringLiteral("accounts"), QStringLiteral("narr"));
    m_markLabel = formLabel(this, "lblmarked", QStringLiteral("Unmarked"));
    g->addWidget(formLabel(this, "lblcrnote", kind + QStringLiteral(" No.")), 0, 0);
    g->addWidget(m_number, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Date"), this), 0, 2);
    g->addWidget(m_date, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Party Code"), this), 1, 0);
    g->addWidget(m_party, 1, 1);
    g->addWidget(m_partyName, 1, 2, 1, 2);
    g->addWidget(formLabel(this, "Lblcrnoteac", kind + QStringLiteral(" A/c")), 2, 0);
    g->addWidget(m_noteAccount, 2, 1);
    g->addWidget(m_noteName, 2, 2, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Amount"), this), 3, 0);
    g->addWidget(m_amount, 3, 1);
    g->addWidget(m_markLabel, 3, 3);
    g->addWidget(m_supplierCaption, 4, 0);
    g->addWidget(m_supplier, 4, 1);
    g->addWidget(m_supplierName, 4, 2, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Description"), this), 5, 0);
    g->addWidget(m_narration, 5, 1, 1, 3);
    top->addLayout(g);
    addHintRow(top, this,
               {"F8 for Saving", " F3 for selecting from old voucher", "F4-To Mark", "F5-To Unmark",
                "Alt+F5-To Select voucher type"});
    // Alt+O saves here as in every voucher window.
    m_ok = formButton(this, "okbt", QStringLiteral("&Ok"));
    m_cancel = formButton(this, "cancbt", QStringLiteral("Cancel"));
    m_delete = formButton(this, "delvchr", QStringLiteral("Delete"));
    m_preview = formButton(this, "Command1", QStringLiteral("Preview"));
    m_printBt = formButton(this, "cmdPrint", QStringLiteral("Print"));
    m_settings = formButton(this, "cmdSet", QStringLiteral("Print Settings"));
    m_exit = formButton(this, "exitcomm", QStringLiteral("Exit"));
    addButtonRow(top, {m_ok, m_cancel, m_delete, m_preview, m_printBt, m_settings, m_exit});
    m_status = formLabel(this, "statuslabel");
    top->addWidget(m_status);

    setTabOrder(m_number, m_date);
    setTabOrder(m_date, m_party);
    setTabOrder(m_party, m_noteAccount);
    setTabOrder(m_noteAccount, m_amount);
    setTabOrder(m_amount, m_supplier);
    setTabOrder(m_supplier, m_narration);
    setTabOrder(m_narration, m_ok);

    connect(m_cancel, &QPushButton::clicked, this, &DrCrNoteForm::cancelEdit);
    connect(m_delete, &QPushButton::clicked, this, [this] { guarded([this] { deleteNote(); }); });
    makeSaveCommands();
    connect(m_settings, &QPushButton::clicked, this, [] {
        showNotices(openReceiptSetting(QStringLiteral("CN"), QStringLiteral("Credit Note"),
                                       QStringLiteral("Setting for Credit Note")));
    });
    connect(m_exit, &QPushButton::clicked, this, &DrCrNoteForm::closeForm);
    // Leaving a box for one of these buttons does not run that box's check, so a wrong code cannot
    // keep the clerk from cancelling or leaving.
    for (QPushButton *b : {m_cancel, m_exit, m_settings})
        FieldCheck::setCausesValidation(b, false);
    for (QLineEdit *e : {m_number, m_party, m_noteAccount, m_supplier, m_narration})
        connect(e, &QLineEdit::textEdited, this, [this] { m_edited = true; });

    FieldCheck::install(m_number, [this] { return checkNumber(); });
    // Once left, the number stays until the form is cleared: closed as the keyboard leaves it, so the
    // keyboard has gone on already and nothing moves it.
    connect(FieldCheck::of(m_number), &FieldCheck::left, this, [this] {
        if (!m_number->text().trimmed().isEmpty()) m_number->setEnabled(false);
    });
    FieldCheck::install(m_party, [this] { return checkLedger(m_party, m_partyName); });
    FieldCheck::install(m_noteAccount, [this] { return checkLedger(m_noteAccount, m_noteName); });
    FieldCheck::install(m_supplier, [this] { return checkSupplier(); });

    new FormKeys(this);
    // Runs after the last control is made, since a control added later would miss the filter. It
    // is what makes F4 and F5 work from whichever control has the keyboard.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    blankLoad();
    // The keyboard arriving in the empty number box is also what proposes the new number, in
    // eventFilter.
    setFocusIfEnabled(m_number);
}

// Fills in a party and supplier known beforehand; a blank argument leaves its box as it stands.
// Call it after construction and after any blankLoad, which empties the party again.
void DrCrNoteForm::preset(const QString &party, const QString &supplier)
{
    if (!party.trimmed().isEmpty()) m_party->setText(party.trimmed());
    if (!supplier.trimmed().isEmpty()) m_supplier->setText(supplier.trimmed());
}

// Remembers the one reference a new note is raised against. saveShownNote then puts the whole
// amount on it and does not open the bill window, provided the note is still for this party.
void DrCrNoteForm::presetReference(const QString &party, const QString &refNo)
{
    m_againstParty = party.trimmed();
    m_againstRef = refNo;
}

// Returns the form to an empty new note. loadSaved calls it too, before filling the boxes, so
// whatever is reset here is also reset between one saved note and the next.
void DrCrNoteForm::blankLoad()
{
    m_isNew = true;
    m_number->setEnabled(true);
    m_number->clear();
    m_proposedNo.clear();
    // Lowered so that the next visit to the empty number box tries for a proposal again.
    m_proposalFailed = false;
    m_voucherCode.clear();
    m_date->setValue(getWorkDate().isValid() ? getWorkDate() : QDate::currentDate());
    m_party->clear();
    m_noteAccount->clear();
    m_narration->clear();
    m_amount->setText(QStringLiteral("0"));
    m_printReq = false;
    m_previewReq = false;
    // A note outside the lock dates may have greyed both buttons. Delete is hidden as well,
    // because a new note has nothing stored to delete.
    m_ok->setEnabled(true);
    m_delete->setEnabled(true);
    m_delete->hide();
    m_edited = false;
    m_oldType.clear();
}

void DrCrNoteForm::setMark(MarkStatus mark)
{
    m_mark = mark;
    // The label reads "Unmarked" for None as well as for Unmarked; the two differ only in m_mark,
    // which goes into the draft.
    m_markLabel->setText(mark == MarkStatus::Marked ? QStringLiteral("Marked") : QStringLiteral("Unmarked"));
}

// True when the clerk chose to view the saved note, which lets the keyboard leave the number box;
// false keeps it there so that another number can be typed.
bool DrCrNoteForm::askToView()
{
    if (msgBox(QStringLiteral("This Number already exist, Do you want to view "), MsgButtons::YesNo,
               Answer::Yes) == Answer::Yes) {
        // Shown inside the answer: the keyboard goes to the shown note's date before any later key.
        loadSaved(m_number->text().trimmed());
        return true;
    }
    return false;
}

bool DrCrNoteForm::checkNumber()
{
    // A loaded note owns its number, so finding it in use is no clash.
    if (!m_isNew) return true;
    const QString number = m_number->text().trimmed();
    if (number.isEmpty() || !noteNumberUsed(number, m_tc)) return true;
    // isModified() is true once the clerk has typed in the box, even if the same number was typed
    // again; setText makes it false. A number someone typed therefore brings the question, while
    // an untouched proposal is replaced silently.
    if (m_number->isModified() || number != m_proposedNo) return askToView();
    // The proposal, left untyped, that another PC has saved meanwhile: the next free one, and the note being
    // keyed stays.
    m_proposedNo = nextNoteNumber(m_tc).trimmed();
    // setText leaves the box unmodified, so the replacement still counts as a proposal when the
    // note is saved.
    m_number->setText(m_proposedNo);
    return true;
}

// Shared check of the party, note account and supplier boxes against the CLIENT table. A match
// puts the trimmed code in the box and the name with its balance in the label, in the form
// Name(250.00).
bool DrCrNoteForm::checkLedger(QLineEdit *field, QLabel *name)
{
    LookupRequest req;
    req.keyKind = QStringLiteral("S");
    req.value = field->text();
    req.keyColumn = QStringLiteral("Code");
    req.table = QStringLiteral("CLIENT");
    req.listQuery = QStringLiteral("select code,Name,Balance,Grp from Client");
    req.sortColumn = QStringLiteral("Name");
    req.orders = QStringLiteral("Code`Name");
    req.wanted = {QStringLiteral("name"), QStringLiteral("balance")};
    req.caption = QStringLiteral("Search form");
    const LookupResult r = showLookup(req);
    // A save key's check, with no pick list, has said "Value not found": the code typed stays in its box for
    // the clerk to mend, and the save goes no further.
    if (r.escaped && PickListsClosed::active() && !field->text().trimmed().isEmpty()) return false;
    // Escaping the list empties the box but still lets the keyboard go on, so a true result does
    // not mean that a code was found. The save has to deal with an empty party or account.
    field->setText(r.escaped ? QString() : r.code.trimmed());
    if (!r.code.trimmed().isEmpty())
        name->setText(toText(lookupField(r.values, QStringLiteral("name"))).trimmed() + QStringLiteral("(") +
                      fmtAmount(toNumber(lookupField(r.values, QStringLiteral("balance"))),
                                AmountFormat{.showZero = true, .decimals = 2}) +
                      QStringLiteral(")"));
    return true;
}

bool DrCrNoteForm::checkSupplier()
{
    // Supplier is optional, so a blank one passes without opening a list. isVisible() is also
    // false while the window itself is not shown, and then the code is not looked up.
    if (!m_supplier->isVisible() || m_supplier->text().trimmed().isEmpty()) return true;
    return checkLedger(m_supplier, m_supplierName);
}

void DrCrNoteForm::pickNote()
{
    LookupRequest r;
    r.keyKind = QStringLiteral("S");
    r.keyColumn = QStringLiteral("billno");
    r.table = QStringLiteral("accounts");
    r.listQuery = QStringLiteral("select vdate,name,billno,acode,drcr,amt from accounts,client "
                                 "where tc = ? and client.code=accounts.acode");
    // Bound to the ? in the query, so a debit note form lists only debit notes and a credit note
    // form only credit notes.
    r.listParams = {txCodeText(m_tc)};
    r.extraCondition = QStringLiteral("1=0"); // the list always opens
    r.sortColumn = QStringLiteral("billno");
    r.orders = QStringLiteral("billno`acode`vcode`name");
    r.caption = QStringLiteral("Select ") +
                (m_tc == TxCode::DebitNote ? QStringLiteral("Debit") : QStringLiteral("Credit")) +
                QStringLiteral(" note...");
    r.defLens = QStringLiteral("4~1~1300~2~3000~3~1500~4~1500");
    const LookupResult res = showLookup(r);
    // Leaving the list changes nothing.
    if (res.escaped || res.code.trimmed().isEmpty()) return;
    loadSaved(res.code.trimmed());
}

// Shows a saved note for editing. The note is read before anything is cleared, so when none is
// found the form keeps what it held and the result is false.
bool DrCrNoteForm::loadSaved(const QString &number)
{
    const LoadedNote v = loadNote(number, m_tc);
    if (!v.found) {
        msgBox(QStringLiteral("Sorry no such voucher exist"));
        return false;
    }
    blankLoad();
    // Has to follow blankLoad, which sets the form back to a new note and empties m_voucherCode.
    m_isNew = false;
    m_voucherCode = v.vcode;
    m_number->setText(v.number);
    m_date->setValue(v.date);
    m_party->setText(v.party);
    m_noteAccount->setText(v.noteAccount);
    m_amount->setValue(v.amount);
    m_narration->setText(v.narration);
    if (!v.supplier.isEmpty()) m_supplier->setText(v.supplier);
    setMark(markStatusOf(v.active));
    m_oldType = v.voucherType.trimmed();
    // An empty m_newType means that no other type has been picked, so a save keeps the type the
    // note was stored with.
    m_newType.clear();
    // A note outside the lock dates can still be read, but both buttons that would alter it are
    // greyed. The grey Ok is also what ownRefusal and reachWhatMustChange go by later.
    if (!chkLockDates(QDateTime(v.date, QTime(0, 0)))) {
        m_ok->setEnabled(false);
        m_delete->setEnabled(false);
        msgBox(VoucherLocks::lockDatesMessage(mainConn()));
    }
    m_delete->show();
    // The number identifies the stored note, so it cannot be changed while that note is edited.
    m_number->setEnabled(false);
    m_status->setText(QStringLiteral(" Editing  ") + v.number);
    setFocusIfEnabled(m_date);
    return true;
}

bool DrCrNoteForm::eventFilter(QObject *watched, QEvent *event)
{
    // A new note's number that cannot be proposed (a used-up series) is told once: the keyboard coming back
    // to the empty box from that message asks nothing again, so the window can still be left.
    if (event->type() == QEvent::FocusIn && watched == m_number && m_isNew && !m_proposalFailed &&
        m_number->text().trimmed().isEmpty())
        guarded([this] {
            // Raised before the number is asked for and lowered only once it is in the box, so a
            // failure in between leaves it up and the next FocusIn does not ask again.
            m_proposalFailed = true;
            m_proposedNo = nextNoteNumber(m_tc).trimmed();
            m_number->setText(m_proposedNo);
            m_proposalFailed = false;
        });
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto *k = static_cast<QKeyEvent *>(event);
    switch (k->key()) {
    case Qt::Key_F3:
        if (watched == m_number && m_number->isEnabled()) {
            // Opening the list takes the keyboard from the number box. With the check suspended,
            // that is not judged as leaving the box with a finished number.
            FieldCheck::setSuspended(m_number, true);
            pickNote();
            FieldCheck::setSuspended(m_number, false);
            return true;
        }
        break;
    case Qt::Key_F4:
        // F4 alone marks; Alt+F4 leaves the window as Esc does, asking first about a typed note.
        if (k->modifiers() == Qt::AltModifier) {
            closeAsking(this);
            return true;
        }
        if (k->modifiers() != Qt::NoModifier) break;
        setMark(MarkStatus::Marked);
        return true;
    case Qt::Key_F5:
        setMark(MarkStatus::Unmarked);
        if (k->modifiers() == Qt::AltModifier) {
            // The picker starts from the type chosen last, or from the stored one if none was
            // chosen. Leaving it without a choice keeps m_newType as it was.
            if (const auto chosen =
                    chooseVoucherType(m_tc, m_newType.isEmpty() ? m_oldType : m_newType, this))
                m_newType = *chosen;
        }
        return true;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// Goes through Ok's own command rather than straight to saveShownNote, so a save asked for by code
// meets the same steps as a pressed Ok, clearing the mark included.
bool DrCrNoteForm::save()
{
    return SaveCommand::ofButton(m_ok)->run();
}

void DrCrNoteForm::makeSaveCommands()
{
    // F8 is the note's Ok; the other windows' save keys save here too, so that none is silent. Ok clears
    // the mark after every attempt.
    auto *ok = new SaveCommand(this, m_ok, [this] { return saveShownNote(); });
    ok->afterEach([this] { setMark(MarkStatus::None); });
    for (const Qt::Key key : {Qt::Key_F8, Qt::Key_F9, Qt::Key_F11})
        ok->addKey(QKeySequence(key));
    // Preview and Print save the note first, then show or print it.
    (new SaveCommand(this, m_preview, [this] { return saveShownNote(); }))->onlyWhile([this] {
        // This condition never refuses. It serves to note, ahead of the save, that the note is to
        // be previewed; saveShownNote reads the flag once the note is stored, and blankLoad drops
        // it.
        m_previewReq = true;
        return true;
    });
    (new SaveCommand(this, m_printBt, [this] { return saveShownNote(); }))->onlyWhile([this] {
        m_printReq = true;
        return true;
    });
}

// Saves what the form shows and makes it ready for the next note. Each refusal returns false
// before blankLoad is reached, so the entry stays on the screen to be mended.
bool DrCrNoteForm::saveShownNote()
{
    if (refuseOverlongBox(this)) return false;
    QString number = m_number->text().trimmed();
    // A saved note of the number is never saved over: the user may view it instead. A proposed number taken
    // meanwhile gives way to the next free one inside the save.
    if (m_isNew && m_number->isModified() && !number.isEmpty() && noteNumberUsed(number, m_tc)) {
        // The save ends here whichever way the question is answered: after Yes the boxes hold the
        // stored note, not the one that was keyed.
        askToView();
        return false;
    }
    NoteDraft d;
    d.tc = m_tc;
    d.number = number;
    d.numberTyped = m_number->isModified();
    d.vcode = m_voucherCode;
    d.date = m_date->value().date();
    d.party = m_party->text().trimmed();
    d.noteAccount = m_noteAccount->text().trimmed();
    d.amount = m_amount->value();
    d.narration = m_narration->text();
    d.supplier = m_supplier->text().trimmed();
    d.isNew = m_isNew;
    d.mark = m_mark;
    // A note stored with type X and changed to Y by Alt+F5 is saved as Y; without a pick it stays
    // X.
    d.voucherType = m_newType.isEmpty() ? m_oldType : m_newType;
    // A new note of 500 against reference R gets the single share R = 500. An edited note, or one
    // whose party was changed, goes on to the bill window if its party keeps bills.
    if (m_isNew && !m_againstRef.trimmed().isEmpty() && d.amount > 0 &&
        d.party.compare(m_againstParty, Qt::CaseInsensitive) == 0) {
        d.shares = QList<RefShare>{{.refNo = m_againstRef, .amount = d.amount}};
    } else if (!d.party.isEmpty() && d.amount > 0 && isBillAdjust(d.party)) {
        AdjustRequest req;
        req.acode = d.party;
        req.total = d.amount;
        // A debit note debits the party as a payment does, and a credit note credits it as a
        // receipt does, so the bills are offered to match.
        req.kind = m_tc == TxCode::DebitNote ? AdjustKind::Payment : AdjustKind::Receipt;
        req.vcode = m_voucherCode;
        req.supplier = d.supplier;
        req.newEntry = m_isNew;
        d.shares = showBillAdjust(req, this);
        // No value here means that the bill window gave no shares. For a party without bill
        // adjustment the shares are also unset, but that case does not enter this branch and is
        // saved without them.
        if (!d.shares) {
            refuseSave(*this, QStringLiteral("Please adjust the entire Amount "));
            return false;
        }
    }
    const VoucherSave saved = saveNote(d);
    if (!shownDone(saved.outcome)) {
        handBackAfterRefusal(*this, refusedBy(saved.storedRefusal));
        return false;
    }
    m_edited = false;
    // The save may have replaced a proposed number, so the message and the print use the number it
    // returned and not the one in the box.
    number = saved.number;
    const QString text = noteName(m_tc) + number + QStringLiteral(" saved. ");
    // Printing comes before blankLoad, which clears both flags. If both are set, the note is
    // printed and not previewed.
    if (m_printReq)
        printCreditNote(number, txCodeText(m_tc), false);
    else if (m_previewReq)
        printCreditNote(number, txCodeText(m_tc), true);
    // With m_fromLedger set, the window is done after one save; otherwise it stays open for the
    // next note.
    if (m_fromLedger) {
        closeForm();
        return true;
    }
    blankLoad();
    // Written after the form is cleared, with text built beforehand. The focus call that follows
    // brings up the next proposed number.
    m_status->setText(text);
    setFocusIfEnabled(m_number);
    return true;
}

// An empty text means that the form itself has no objection to saving.
QString DrCrNoteForm::ownRefusal() const
{
    if (m_ok->isEnabled()) return {};
    // Ok is greyed only on a note dated outside the lock dates.
    return VoucherLocks::lockDatesMessage(mainConn());
}

// Passes the number, date and new or saved state as they stand on the screen to the check shared
// by the voucher windows, so the answer follows what has been typed so far.
SaveRefused DrCrNoteForm::judgedRefusal() const
{
    return judgedVoucherRefusal({.window = VoucherWindow::Note,
                                 .tc = m_tc,
                                 .key = m_number->text(),
                                 .date = m_date->value().date(),
                                 .isNew = m_isNew,
                                 .today = QDate::currentDate()});
}

// The shared helper gets the first try at placing the keyboard; only when it finds no place does
// the form look through its own boxes.
void DrCrNoteForm::reachPastJudgedRefusal(SaveRefusedBy by)
{
    if (!reachAfterJudgedRefusal(by, m_cancel, m_date)) reachWhatMustChange();
}

void DrCrNoteForm::reachWhatMustChange()
{
    // Ok greyed at the load (a note outside the lock dates): nothing typed makes it save.
    if (!m_ok->isEnabled()) {
        setFocusIfEnabled(m_cancel);
        return;
    }
    // Takes the first empty box that can have the keyboard. With number and party filled and the
    // note account blank, it stops at the note account; a locked number box cannot hold it up.
    for (QLineEdit *box : {m_number, m_party, m_noteAccount})
        if (box->text().trimmed().isEmpty() && reachBox(box)) return;
    // An amount of none, or one the bills do not take whole.
    if (reachBox(m_amount)) return;
    setFocusIfEnabled(m_cancel);
}

void DrCrNoteForm::cancelEdit()
{
    // Built before blankLoad, which empties the number the message quotes.
    m_status->setText(QStringLiteral("Editing of ") + noteName(m_tc) + m_number->text() +
                      QStringLiteral(" canceled "));
    blankLoad();
    setFocusIfEnabled(m_number);
}

// Deletes the note on the screen after a confirmation whose default is No. Each early return
// leaves the boxes as they are; the form is cleared only after the deletion has gone through.
void DrCrNoteForm::deleteNote()
{
    if (!shownDone(noteMayBeDeleted(m_date->value().date()))) return;
    // A note that was never saved has no voucher code and nothing stored to remove.
    if (m_isNew || m_voucherCode.isEmpty()) return;
    m_status->setText(QStringLiteral("Confirm Deletion"));
    if (msgBox(QStringLiteral("Are you sure you want to delete this entry"), MsgButtons::YesNo, Answer::No) !=
        Answer::Yes) {
        m_status->clear();
        return;
    }
    // The drav:: prefix is needed: inside the class, the plain name finds this method, which takes
    // no arguments, and hides the function that deletes the stored note.
    if (!shownDone(drav::deleteNote(m_number->text(), m_tc, m_date->value().date()))) return;
    blankLoad();
    m_status->setText(QStringLiteral("Record deleted"));
}

void DrCrNoteForm::closeForm()
{
    closeDocumentForm(this);
}

bool DrCrNoteForm::hasTypedChanges() const
{
    return m_edited;
}

// Takes the same path as Ok, so a note with a fault is refused here too and the result is false.
bool DrCrNoteForm::saveTypedChanges()
{
    return save();
}

} // namespace drav
