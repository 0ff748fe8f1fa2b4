#include "masters/forms/NewItemDialog.h"

#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/db/DbAccess.h"
#include "core/picklist/AddProcs.h"
#include "core/schema/Schema.h"
#include "masters/items/NewItem.h"
#include "ui/Guarded.h"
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

struct LookupSpec {
    const char *box, *keyColumn, *table, *query, *order, *columns, *caption;
};
const LookupSpec kLookups[] = {
    {"txtgrp", "Code", "Igroup", "select Code,Name from IGroup", "Name", "Code`Name", "Select Item Group"},
    {"txtgenric", "CODE", "GenericMast", "select * from GenericMast", "CODE", "CODE`NAME",
     "Choose Generic Code"},
    {"txtman", "Code", "DravMakeMaster", "select * from DravMakeMaster", "Name", "code`Name",
     "Select manufacturing Company"},
};

// Focus leaving a box for another control of the dialog (Enter as Tab moves it directly); not for a message
// box or a pick list taking the window, nor for Exit.
bool leavesBox(QEvent *event, QWidget *exit)
{
    if (event->type() != QEvent::FocusOut) return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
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
    const int size = getColumnSize(QStringLiteral("ITEM"), QStringLiteral("CODE"), 0);
    if (size > 0) m_code->setMaxLength(size);
    m_lookups << text("txtgrp", QStringLiteral("Group"));
    amount("txt", QStringLiteral("Sale Rate/Unit"));
    amount("txtprate", QStringLiteral("Purchase Rate/Unit"));
    amount("zqsaleperpack", QStringLiteral("Sale Rate/Pack"));
    m_lookups << text("txtgenric", QStringLiteral("Generic"));
    text("txtunit", QStringLiteral("Unit"));
    text("txtshelf", QStringLiteral("Shelf"));
    amount("txttaxper", QStringLiteral("Tax%"));
    m_lookups << text("txtman", QStringLiteral("Manufacture"));
    amount("txtreorder", QStringLiteral("Reorder"));
    m_batch = text("txtbatch", QStringLiteral("Batch Wise(Y/N)"));
    for (QLineEdit *box : std::as_const(m_lookups))
        box->installEventFilter(this);
    m_batch->installEventFilter(this);
    amount("txtmargin", QStringLiteral("Margin%"));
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
    box->setNumeric(true);
    box->setDecimalPlaces(2);
    addRow(label, box);
    return box;
}

QLineEdit *NewItemDialog::field(const char *objectName) const
{
    return findChild<QLineEdit *>(QString::fromLatin1(objectName));
}

NumberBox *NewItemDialog::number(const char *objectName) const
{
    return findChild<NumberBox *>(QString::fromLatin1(objectName));
}

bool NewItemDialog::checkBatchFlag()
{
    if (!newItemBatchFlag(m_batch->text()).isEmpty()) return true;
    msgBox(QStringLiteral("Batch Wise can obly be Y or N "));
    m_batch->setFocus();
    return false;
}

void NewItemDialog::lookUp(QLineEdit *box)
{
    if (box->text().trimmed().isEmpty()) return;
    for (const LookupSpec &l : kLookups) {
        if (box->objectName() != QLatin1String(l.box)) continue;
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
        box->setText(showLookup(req).code);
    }
}

bool NewItemDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (m_checking || !leavesBox(event, closeButton())) return QuickAddForm::eventFilter(watched, event);
    m_checking = true;
    bool stay = false;
    // The checks read the database: a failure is told, and the next box left is checked again.
    guarded([&] {
        if (watched == m_code) stay = !checkCode();
        if (watched == m_batch) stay = !checkBatchFlag();
        for (QLineEdit *box : std::as_const(m_lookups))
            if (watched == box) lookUp(box);
    });
    // A refused value keeps the focus in its box: it comes back inside the move, before any later key (the
    // box it was going to is not left meanwhile).
    if (stay) static_cast<QWidget *>(watched)->setFocus(Qt::OtherFocusReason);
    m_checking = false;
    return QuickAddForm::eventFilter(watched, event);
}

QString NewItemDialog::writeRow()
{
    NewItem item;
    item.code = m_code->text();
    item.name = m_name->text();
    item.grp = field("txtgrp")->text();
    item.rate = number("txt")->value();
    item.prate = number("txtprate")->value();
    item.rpack = number("zqsaleperpack")->value();
    item.gencode = field("txtgenric")->text();
    item.unit = field("txtunit")->text();
    item.shelf = field("txtshelf")->text();
    item.taxp = number("txttaxper")->value();
    item.itemmake = field("txtman")->text();
    item.reorder = number("txtreorder")->value();
    item.batchopt = m_batch->text();
    item.fixper = number("txtmargin")->value();
    return saveNewItem(item, mainConn());
}

void registerNewItemProc()
{
    registerAddProc(ProcRegistry::Commfunc, QStringLiteral("newaddItem"),
                    [](const AddProcArgs &args) -> std::optional<QString> {
                        if (!hasMasterRight(QString::fromLatin1(itemMasterMenu()))) {
                            msgBox(QStringLiteral("You have no right to add a new Item"), MsgButtons::Ok,
                                   MsgIcon::Exclamation);
                            return std::nullopt;
                        }
                        auto dialog = std::make_unique<NewItemDialog>(openerWindow(args.list, args.callForm));
                        dialog->setReturnControl(args.retControl);
                        dialog->proposeCode(args.value);
                        showModal(dialog.get());
                        if (dialog->savedCode().isEmpty()) return std::nullopt;
                        return dialog->savedCode();
                    });
}

} // namespace drav
