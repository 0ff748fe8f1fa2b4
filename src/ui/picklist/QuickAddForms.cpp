/*
 * Small dialogs that add a ledger account or an item while the clerk is in the middle of something
 * else. A registered procedure checks the right, builds the dialog, offers the text already typed
 * as the code, runs it modally and hands back the saved code. The base class owns the frame and
 * the saving sequence, while each subclass adds its rows and supplies its messages and the write
 * itself. The saved code is the only sign of success: it stays empty until a row is written.
 */
#include "ui/picklist/QuickAddForms.h"

#include "core/AppError.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/db/RowWriter.h"
#include "core/picklist/AddProcs.h"
#include "core/picklist/QuickAdd.h"
#include "core/rights/Rights.h"
#include "core/schema/Schema.h"
#include "ui/controls/ColumnBox.h"
#include "ui/controls/FieldCheck.h"
#include "ui/controls/NumberBox.h"
#include "ui/dialogs/WindowPlace.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/picklist/Lookup.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace drav {

QuickAddForm::QuickAddForm(const QString &table, QWidget *parent) : QDialog(parent), m_table(table)
{
    auto *top = new QVBoxLayout(this);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("title"));
    top->addWidget(m_title);
    // This must stay the second item of `top`, because addRow finds the form layout at index 1 and
    // casts it unchecked.
    top->addLayout(new QFormLayout);
    auto *buttons = new QHBoxLayout;
    m_save = new QPushButton(QStringLiteral("&Save"), this);
    m_save->setObjectName(QStringLiteral("Command1"));
    m_close = new QPushButton(QStringLiteral("&Close"), this);
    m_close->setObjectName(QStringLiteral("Command2"));
    // Dialog buttons are auto-default unless told otherwise, and Enter in a field would then press
    // one instead of moving on.
    m_save->setAutoDefault(false);
    m_close->setAutoDefault(false);
    buttons->addWidget(m_save);
    buttons->addWidget(m_close);
    top->addLayout(buttons);
    m_code = new QLineEdit(this);
    m_code->setObjectName(QStringLiteral("Text1"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("Text2"));
    // The master's own code and name columns hold what is typed.
    fitToColumn(m_code, table, QStringLiteral("code"));
    fitToColumn(m_name, table, QStringLiteral("name"));
    // The buttons must exist before the first row is added, since addRow places them in the tab
    // order.
    addRow(QStringLiteral("Code"), m_code);
    addRow(QStringLiteral("Name"), m_name);
    connect(m_save, &QPushButton::clicked, this, &QuickAddForm::save);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    // Leaving the code box checks it there and then (Enter, Tab or a click elsewhere; Close does not).
    FieldCheck::install(m_code, [this] { return checkCode(); });
    FieldCheck::setCausesValidation(m_close, false);
    new FormKeys(this);
}

void QuickAddForm::addRow(const QString &label, QWidget *field)
{
    auto *form = static_cast<QFormLayout *>(layout()->itemAt(1)->layout());
    form->addRow(label, field);
    // Enter and Tab go through the fields in the order they are shown, and only then to Save and Close.
    if (m_lastField) QWidget::setTabOrder(m_lastField, field);
    // Save and Close move behind the newest field on each call. After Code and Name the chain is
    // Code, Name, Save, Close; a Group added by a subclass then comes between Name and Save.
    QWidget::setTabOrder(field, m_save);
    QWidget::setTabOrder(m_save, m_close);
    m_lastField = field;
}

// Must run before the dialog is shown, or it would overwrite what the clerk has entered. With a
// limit of 6, a text counted as 12 leaves the box as it was; a limit of zero or less rules out
// nothing by length.
void QuickAddForm::proposeCode(const QString &typed)
{
    const QString code = typed.trimmed();
    // Only what can be a code: a longer text was a name or a search, not the code wanted.
    if (code.isEmpty() || (columnLimit(m_code) > 0 && columnChars(code) > columnLimit(m_code))) return;
    m_code->setText(code);
}

// Runs when the box is left and again from save, so a code is looked up once more just before the
// write. The text is trimmed here as it is in writeRow, so the code tested is the code written.
bool QuickAddForm::checkCode()
{
    const QString code = m_code->text().trimmed();
    if (code.isEmpty()) {
        msgBox(QStringLiteral("Can't enter A Blank value"));
        m_code->setFocus();
        return false;
    }
    if (quickCodeExists(m_table, code)) {
        msgBox(QStringLiteral("The Code Already Exists"));
        m_code->setFocus();
        return false;
    }
    return true;
}

void QuickAddForm::save()
{
    // Tested ahead of checkCode so that Save on a blank code gives the form's own message instead
    // of the general one.
    if (m_code->text().trimmed().isEmpty()) {
        msgBox(blankCodeMessage());
        return;
    }
    // The code comes first: checkFields may open a list, which is pointless while the code is
    // refused.
    if (!checkCode() || !checkFields()) return;
    QString code;
    try {
        code = writeRow();
    } catch (const AppError &e) {
        msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical);
        return; // the form stays open with what was typed
    }
    msgBox(addedMessage());
    // Reached only after a successful write. Setting it earlier would make runQuickAdd report a
    // code that was not stored.
    m_saved = code;
    // The guarded pointer turns null if the control is destroyed while the dialog is open. The
    // text is set by property name, so the control need not be of a particular class.
    if (m_retControl) m_retControl->setProperty("text", code);
    accept();
}

bool QuickAddForm::eventFilter(QObject *watched, QEvent *event)
{
    return QDialog::eventFilter(watched, event);
}

AddLedgerForm::AddLedgerForm(QWidget *parent) : QuickAddForm(QStringLiteral("client"), parent)
{
    setObjectName(QStringLiteral("frmaddledger"));
    setWindowTitle(QStringLiteral("Add Ledger Account"));
    m_title->setText(QStringLiteral("Ledger Account"));
    m_group = new QComboBox(this);
    m_group->setObjectName(QStringLiteral("Cbogrp"));
    addRow(QStringLiteral("Group"), m_group);
    Recordset rs = openRecordset(QStringLiteral("Select code from pgroup order by code"));
    // Trailing blanks are cut because writeRow passes the box's text on as the group code.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        m_group->addItem(rtrim(toText(rs.value(0))));
    // The first group is preset; with no groups nothing is current and writeRow passes an empty
    // group.
    m_group->setCurrentIndex(m_group->count() > 0 ? 0 : -1);
}

QString AddLedgerForm::writeRow()
{
    return saveQuickLedger({m_code->text().trimmed(), m_name->text(), m_group->currentText()});
}

AddItemForm::AddItemForm(QWidget *parent) : QuickAddForm(QStringLiteral("item"), parent)
{
    setObjectName(QStringLiteral("frmadditem"));
    setWindowTitle(QStringLiteral("Add Item"));
    m_title->setText(QStringLiteral("Add Items"));
    m_group = new QLineEdit(this);
    m_group->setObjectName(QStringLiteral("Text3"));
    m_rate = new NumberBox(this);
    m_rate->setObjectName(QStringLiteral("txt"));
    m_rate->setNumeric(true);
    m_rate->setDecimalPlaces(2);
    m_purchaseRate = new NumberBox(this);
    m_purchaseRate->setObjectName(QStringLiteral("txtprate"));
    m_purchaseRate->setNumeric(true);
    m_purchaseRate->setDecimalPlaces(2);
    // The order of these calls is also the tab order, after Code and Name.
    addRow(QStringLiteral("Group"), m_group);
    addRow(QStringLiteral("Rate"), m_rate);
    addRow(QStringLiteral("Purchase Rate"), m_purchaseRate);
    // The rate comes next once the group stands; a group refused keeps the box.
    FieldCheck::install(m_group, [this] { return checkGroup(); });
}

// Runs on leaving the box and, through checkFields, on Save, so a group that was put in without
// leaving the box is still checked before the write.
bool AddItemForm::checkGroup()
{
    const QString grp = m_group->text().trimmed();
    // An item may be kept without a group; one the item groups have stands as typed.
    if (grp.isEmpty() || quickCodeExists(QStringLiteral("igroup"), grp)) return true;
    // Anything else is chosen from the item groups' list; left without a choice, it is refused.
    LookupRequest req;
    req.value = grp;
    req.keyColumn = QStringLiteral("Code");
    req.table = QStringLiteral("Igroup");
    req.listQuery = QStringLiteral("select Code,Name from IGroup");
    req.sortColumn = QStringLiteral("Name");
    req.orders = QStringLiteral("Code`Name");
    req.caption = QStringLiteral("Select Item Group");
    req.addProc = QStringLiteral("addGrpITEM");
    req.callForm = this;
    const QString chosen = showLookup(req).code.trimmed();
    if (chosen.isEmpty()) {
        msgBox(QStringLiteral("Please Enter Correct Item Group"));
        // A blank group passes this check, so emptying the box lets the clerk move on without a
        // group instead of meeting the same refusal again.
        m_group->clear();
        m_group->setFocus();
        return false;
    }
    // The chosen code replaces the typed text, and writeRow, which reads the box after this check,
    // stores the chosen one.
    m_group->setText(chosen);
    return true;
}

bool AddItemForm::eventFilter(QObject *watched, QEvent *event)
{
    return QuickAddForm::eventFilter(watched, event);
}

QString AddItemForm::writeRow()
{
    return saveQuickItem({m_code->text().trimmed(), m_name->text(), m_group->text().trimmed(),
                          m_rate->value(), m_purchaseRate->value()});
}

namespace {

// One body serves both forms, which differ here only in type, right and wording. A refused right
// and a dialog closed without saving both return nullopt, so the caller can't tell them apart.
template <typename Form>
std::optional<QString> runQuickAdd(const AddProcArgs &args, const char *menuItem, const QString &what)
{
    if (!hasMasterRight(QString::fromLatin1(menuItem))) {
        msgBox(addRightRefusal(what), MsgButtons::Ok, MsgIcon::Exclamation);
        return std::nullopt;
    }
    // The dialog stands over the list or form that asked for it.
    auto form = std::make_unique<Form>(openerWindow(args.list, args.callForm));
    form->setReturnControl(args.retControl);
    form->proposeCode(args.value);
    showModal(form.get());
    if (form->savedCode().isEmpty()) return std::nullopt;
    return form->savedCode();
}

} // namespace

void registerQuickAddProcs()
{
    // Each name ties a form to the right for the same master; pairing them wrongly would let the
    // right to one master add rows to the other.
    registerAddProc(ProcRegistry::Commfunc, QStringLiteral("addClient"), [](const AddProcArgs &a) {
        return runQuickAdd<AddLedgerForm>(a, ledgerMasterMenu(), QStringLiteral("Ledger Account"));
    });
    registerAddProc(ProcRegistry::Commfunc, QStringLiteral("addItem"), [](const AddProcArgs &a) {
        return runQuickAdd<AddItemForm>(a, itemMasterMenu(), QStringLiteral("Item"));
    });
}

} // namespace drav
