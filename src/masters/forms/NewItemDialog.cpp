/*
 * Builds the small item entry dialog, checks its boxes as the focus leaves them, and registers it
 * as a procedure that pick lists can call to add an item. The constructor makes the boxes and
 * pairs three of them with a pick list description. eventFilter turns a loss of focus into the
 * matching check and pulls the focus back when the check refuses. writeRow gathers the boxes into
 * one NewItem for saveNewItem on the main connection. The registered procedure asks for the right
 * first, runs the dialog modally and returns the saved code, or nothing when none was saved.
 */
#include "masters/forms/NewItemDialog.h"

#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/db/DbAccess.h"
#include "core/picklist/AddProcs.h"
#include "core/rights/Rights.h"
#include "core/schema/Schema.h"
#include "masters/items/NewItem.h"
#include "ui/Guarded.h"
#include "ui/controls/ColumnBox.h"
#include "ui/controls/NumberBox.h"
#include "ui/dialogs/WindowPlace.h"
#include "ui/picklist/Lookup.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

namespace drav {

namespace {

// The strings follow the member order of LookupSpec: key column, table, list query, sort column,
// columns, caption. These constants live as long as the program, so the pointers to them in
// m_lookups stay valid for any dialog.
const NewItemDialog::LookupSpec kGroupList{"Code", "Igroup",    "select Code,Name from IGroup",
                                           "Name", "Code`Name", "Select Item Group"};
const NewItemDialog::LookupSpec kGenericList{"CODE", "GenericMast", "select * from GenericMast",
                                             "CODE", "CODE`NAME",   "Choose Generic Code"};
const NewItemDialog::LookupSpec kMakerList{"Code", "DravMakeMaster", "select * from DravMakeMaster",
                                           "Name", "code`Name",      "Select manufacturing Company"};

// Focus leaving a box for another control of the dialog (Enter as Tab moves it directly); not for a message
// box or a pick list taking the window, nor for Exit.
bool leavesBox(QEvent *event, QWidget *exit)
{
    if (event->type() != QEvent::FocusOut) return false;
    // The cast relies on the type test above: a FocusOut event is a QFocusEvent.
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
    // Qt has already set the new focus widget when FocusOut arrives, so this compares the
    // destination with Exit. Leaving for Exit therefore skips the check, and a bad value cannot
    // hold the user in the dialog.
    return QApplication::focusWidget() != exit;
}

} // namespace

NewItemDialog::NewItemDialog(QWidget *parent) : QuickAddForm(QStringLiteral("item"), parent)
{
    setObjectName(QStringLiteral("frmnewadditem"));
    setWindowTitle(QStringLiteral("Add Item"));
    m_title->setText(QStringLiteral("Add Items"));
    m_code->setObjectName(QStringLiteral("txtcode"));
    m_name->setObjectName(QStringLiteral("txtname"));
    m_group = text("txtgrp", QStringLiteral("Group"));
    m_rate = amount("txt", QStringLiteral("Sale Rate/Unit"));
    m_purchaseRate = amount("txtprate", QStringLiteral("Purchase Rate/Unit"));
    m_packRate = amount("zqsaleperpack", QStringLiteral("Sale Rate/Pack"));
    m_generic = text("txtgenric", QStringLiteral("Generic"));
    m_unit = text("txtunit", QStringLiteral("Unit"));
    m_shelf = text("txtshelf", QStringLiteral("Shelf"));
    m_taxPercent = amount("txttaxper", QStringLiteral("Tax%"));
    m_maker = text("txtman", QStringLiteral("Manufacture"));
    m_reorder = amount("txtreorder", QStringLiteral("Reorder"));
    m_batch = text("txtbatch", QStringLiteral("Batch Wise(Y/N)"));
    // The group, generic and maker boxes look their code up (a name typed there finds it); the unit and the
    // shelf are kept as typed.
    fitToColumn(m_unit, QStringLiteral("item"), QStringLiteral("unit"));
    fitToColumn(m_shelf, QStringLiteral("item"), QStringLiteral("shelf"));
    m_lookups = {{m_group, &kGroupList}, {m_generic, &kGenericList}, {m_maker, &kMakerList}};
    // std::as_const keeps the loop from detaching the shared list.
    for (const auto &[box, list] : std::as_const(m_lookups))
        box->installEventFilter(this);
    // The batch box has a fixed rule instead of a pick list, so it is watched on its own and not
    // through m_lookups.
    m_batch->installEventFilter(this);
    m_margin = amount("txtmargin", QStringLiteral("Margin%"));
    saveButton()->setText(QStringLiteral("Save"));
    closeButton()->setText(QStringLiteral("Exit"));
}

QLineEdit *NewItemDialog::text(const char *objectName, const QString &label)
{
    auto *box = new QLineEdit(this);
    box->setObjectName(QString::fromLatin1(objectName));
    addRow(label, box);
    return box;
}

NumberBox *NewItemDialog::amount(const char *objectName, const QString &label)
{
    auto *box = new NumberBox(this);
    box->setObjectName(QString::fromLatin1(objectName));
    // Two decimals apply to each box made here, the tax, margin and reorder boxes as well as the
    // rates.
    box->setNumeric(true);
    box->setDecimalPlaces(2);
    addRow(label, box);
    return box;
}

// An empty result from newItemBatchFlag means the text is refused. checkFields calls this too, so
// the same rule holds when the box is left and when the form's fields are checked.
bool NewItemDialog::checkBatchFlag()
{
    if (!newItemBatchFlag(m_batch->text()).isEmpty()) return true;
    msgBox(QStringLiteral("Batch Wise can obly be Y or N "));
    m_batch->setFocus();
    return false;
}

bool NewItemDialog::lookUp(QLineEdit *box, const LookupSpec &l)
{
    // A blank box passes without a list, so group, generic and maker may be left empty.
    if (box->text().trimmed().isEmpty()) return true;
    LookupRequest req;
    req.value = box->text();
    req.keyColumn = QString::fromLatin1(l.keyColumn);
    req.table = QString::fromLatin1(l.table);
    req.listQuery = QString::fromLatin1(l.query);
    req.sortColumn = QString::fromLatin1(l.order);
    req.orders = QString::fromLatin1(l.columns);
    req.caption = QString::fromLatin1(l.caption);
    req.callForm = this;
    req.conn = &mainConn();
    const LookupResult r = showLookup(req);
    // This must come before setText: on a code that was not found the typed text stays in the box,
    // and false makes eventFilter bring the focus back to it.
    if (keepNotFound(box, r)) return false;
    box->setText(r.code);
    return true;
}

bool NewItemDialog::eventFilter(QObject *watched, QEvent *event)
{
    // A check can open a message box or a list and move the focus itself, which raises further
    // FocusOut events. While m_checking is set these go straight to the base filter, so one check
    // never starts inside another.
    if (m_checking || !leavesBox(event, closeButton())) return QuickAddForm::eventFilter(watched, event);
    m_checking = true;
    // A check that throws never reaches its assignment, so stay remains false and the focus is
    // free to move on.
    bool stay = false;
    // The checks read the database: a failure is told, and the next box left is checked again.
    guarded([&] {
        if (watched == m_code) stay = !checkCode();
        if (watched == m_batch) stay = !checkBatchFlag();
        for (const auto &[box, list] : std::as_const(m_lookups))
            if (watched == box) stay = !lookUp(box, *list);
    });
    // A refused value keeps the focus in its box: it comes back inside the move, before any later key (the
    // box it was going to is not left meanwhile).
    if (stay) static_cast<QWidget *>(watched)->setFocus(Qt::OtherFocusReason);
    m_checking = false;
    return QuickAddForm::eventFilter(watched, event);
}

QString NewItemDialog::writeRow()
{
    // Texts are copied as they stand in the boxes, without trimming; the amounts come as numbers
    // from value().
    NewItem item;
    item.code = m_code->text();
    item.name = m_name->text();
    item.grp = m_group->text();
    item.rate = m_rate->value();
    item.prate = m_purchaseRate->value();
    item.rpack = m_packRate->value();
    item.gencode = m_generic->text();
    item.unit = m_unit->text();
    item.shelf = m_shelf->text();
    item.taxp = m_taxPercent->value();
    item.itemmake = m_maker->text();
    item.reorder = m_reorder->value();
    item.batchopt = m_batch->text();
    item.fixper = m_margin->value();
    return saveNewItem(item, mainConn());
}

void registerNewItemProc()
{
    registerAddProc(ProcRegistry::Commfunc, QStringLiteral("newaddItem"),
                    [](const AddProcArgs &args) -> std::optional<QString> {
                        // The right is asked at each call, before the dialog is built, so a
                        // refusal shows only the message.
                        if (!hasMasterRight(QString::fromLatin1(itemMasterMenu()))) {
                            msgBox(addRightRefusal(QStringLiteral("Item")), MsgButtons::Ok,
                                   MsgIcon::Exclamation);
                            return std::nullopt;
                        }
                        // The unique_ptr keeps the dialog alive after the modal run, because
                        // savedCode is read from it below. Deleting a Qt child also removes it
                        // from its parent, so having both owners does not delete it twice.
                        auto dialog = std::make_unique<NewItemDialog>(openerWindow(args.list, args.callForm));
                        dialog->setReturnControl(args.retControl);
                        dialog->proposeCode(args.value);
                        showModal(dialog.get());
                        // An empty code means no item was saved; nullopt tells the caller so.
                        if (dialog->savedCode().isEmpty()) return std::nullopt;
                        return dialog->savedCode();
                    });
}

} // namespace drav
