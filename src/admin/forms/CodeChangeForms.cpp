/*
 * Builds the two windows that rewrite item and ledger codes, and runs the change once the user
 * agrees. What is typed passes through checks tied to the boxes, then a Yes/No question, and ends
 * in shortenItemCodes, changeCode or mergeItemCode. Both windows hold the connection by reference,
 * so it must outlive them. The buttons reach update() and apply() through guarded(), but both
 * methods are public, so each tests its own input before it touches the database.
 */
#include "admin/forms/CodeChangeForms.h"

#include "admin/forms/FormButtons.h"
#include "admin/maintenance/CodeChange.h"
#include "core/AppError.h"
#include "core/Prompt.h"
#include "core/picklist/LookupCore.h"
#include "ui/Guarded.h"
#include "ui/controls/ColumnBox.h"
#include "ui/controls/FieldCheck.h"
#include "ui/controls/NumberBox.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/keyboard/SaveRefusal.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <utility>

namespace drav {

ItemCodeLengthForm::ItemCodeLengthForm(Connection &conn, QWidget *parent) : QWidget(parent), m_conn(conn)
{
    setObjectName(QStringLiteral("frmChangeICodeLen"));
    setWindowTitle(QStringLiteral("Change Item code length"));
    auto *top = new QVBoxLayout(this);
    auto *boxes = new QFormLayout;
    m_length = new NumberBox(this);
    m_length->setObjectName(QStringLiteral("numCodeLen"));
    m_length->setNumeric(true);
    m_length->setDecimalPlaces(0);
    m_prefix = new QLineEdit(QStringLiteral("MC0"), this);
    m_prefix->setObjectName(QStringLiteral("txtNewCode"));
    boxes->addRow(QStringLiteral("Code Length"), m_length);
    boxes->addRow(QStringLiteral("New Code"), m_prefix);
    top->addLayout(boxes);
    auto *note =
        new QLabel(QStringLiteral("New code applies when the length of the item code is greater than "
                                  "the length specified in the above text box"),
                   this);
    note->setWordWrap(true);
    top->addWidget(note);
    auto *row = new QHBoxLayout;
    m_update = enterButton("cmdUpdate", "U&pdate", this);
    auto *cancel = enterButton("cmdCancel", "&Cancel", this);
    row->addWidget(m_update);
    row->addWidget(cancel);
    top->addLayout(row);
    // Cancel does not trigger the length check; otherwise a user with an empty or short length
    // would meet the message below on the way out.
    FieldCheck::setCausesValidation(cancel, false);
    // An empty or unreadable entry counts as 0 here, so it is refused by the same test as a short
    // one: "7" and "" both fail, "8" passes.
    m_length->onValidate([this] {
        if (length() >= 8) return true;
        msgBox(QStringLiteral("Code length must be greater than or equal to 8."), MsgButtons::Ok,
               MsgIcon::Information);
        return false;
    });
    new FormKeys(this);
    connect(m_update, &QPushButton::clicked, this, [this] { guarded([this] { update(); }); });
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    m_length->setFocus();
}

int ItemCodeLengthForm::length() const
{
    bool ok = false;
    // Text that is no whole number, or one too large for an int, leaves ok false and gives 0.
    // Callers can treat 0 as "no usable length" because it lies below the minimum of 8; " 12 "
    // gives 12.
    const int n = m_length->text().trimmed().toInt(&ok);
    return ok ? n : 0;
}

void ItemCodeLengthForm::update()
{
    const int n = length();
    // The minimum is tested again because update() can be called without the box having been left,
    // and so without its validator having run.
    if (n < 8) {
        msgBox(QStringLiteral("Code length must be greater than or equal to 8."), MsgButtons::Ok,
               MsgIcon::Information);
        return;
    }
    if (msgBox(QStringLiteral("Do you want to change item code length to ") + QString::number(n),
               MsgButtons::YesNo, Answer::No, MsgIcon::Question) != Answer::Yes)
        return;
    // The success message and close() follow the change, so an exception thrown by it skips both
    // and the window stays open with its entries.
    shortenItemCodes(m_conn, n, m_prefix->text());
    msgBox(QStringLiteral("data updated successfully."), MsgButtons::Ok, MsgIcon::Information);
    close();
}

// The kind is fixed for the life of the window and decides the captions, the master table and
// whether the two options exist. For a ledger m_change and m_merge stay null, which merging()
// allows for.
CodeChangeForm::CodeChangeForm(Connection &conn, Kind kind, QWidget *parent)
    : QWidget(parent), m_conn(conn), m_kind(kind)
{
    const bool items = kind == Kind::Item;
    setObjectName(items ? QStringLiteral("frmchnicode") : QStringLiteral("chnacode"));
    setWindowTitle(items ? QStringLiteral("Change Item Code")
                         : QStringLiteral("Change the Ledger Account Code"));
    auto *top = new QVBoxLayout(this);
    if (items) {
        m_change = new QRadioButton(QStringLiteral("Change Item Code"), this);
        m_change->setObjectName(QStringLiteral("Option1"));
        m_merge = new QRadioButton(QStringLiteral("Merge Item Code"), this);
        m_merge->setObjectName(QStringLiteral("Option2"));
        m_change->setChecked(true);
        top->addWidget(m_change);
        top->addWidget(m_merge);
        // Connected only after setChecked(true), because toggled would otherwise call
        // setCaptions() while both labels are still null. One connection is enough: the two
        // buttons share a parent and exclude each other, so picking either one toggles m_change.
        connect(m_change, &QRadioButton::toggled, this, &CodeChangeForm::setCaptions);
    }
    auto *boxes = new QFormLayout;
    m_oldCodeLabel = new QLabel(this);
    m_oldCodeLabel->setObjectName(QStringLiteral("Label1"));
    m_newCodeLabel = new QLabel(this);
    m_newCodeLabel->setObjectName(QStringLiteral("Label2"));
    m_oldCode = new QLineEdit(this);
    m_oldCode->setObjectName(QStringLiteral("Text1"));
    m_newCode = new QLineEdit(this);
    m_newCode->setObjectName(QStringLiteral("Text2"));
    // Both codes are the master's own: the item's or the ledger's.
    for (QLineEdit *box : {m_oldCode, m_newCode})
        fitToColumn(box, items ? QStringLiteral("item") : QStringLiteral("CLIENT"), QStringLiteral("code"));
    boxes->addRow(m_oldCodeLabel, m_oldCode);
    boxes->addRow(m_newCodeLabel, m_newCode);
    top->addLayout(boxes);
    auto *row = new QHBoxLayout;
    m_ok = enterButton("okbt", "&Ok", this);
    auto *cancel = enterButton("canc", "&Cancel", this);
    row->addWidget(m_ok);
    row->addWidget(cancel);
    top->addLayout(row);
    FieldCheck::setCausesValidation(cancel, false);
    // Gives the labels their first text. For a ledger this is the only call, as there are no
    // options to toggle.
    setCaptions();
    // The lookup's answer replaces what was typed, and the check itself never refuses. "items" is
    // captured by value because the lambda outlives the constructor.
    FieldCheck::install(m_oldCode, [this, items] {
        m_oldCode->setText(pick(m_oldCode->text(), items));
        return true;
    });
    FieldCheck::install(m_newCode, [this] {
        // Only a merge looks the second code up, since its target is an item picked from the
        // master; for a plain change the new code is left as typed. Passing true for items is
        // right here because merging() is false for a ledger.
        if (merging()) {
            m_newCode->setText(pick(m_newCode->text(), true));
            return true;
        }
        return true;
    });
    new FormKeys(this);
    connect(m_ok, &QPushButton::clicked, this, [this] { guarded([this] { apply(); }); });
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    m_oldCode->setFocus();
}

bool CodeChangeForm::merging() const
{
    // The null test must come first: a ledger window has no merge button.
    return m_merge && m_merge->isChecked();
}

void CodeChangeForm::setCaptions()
{
    m_oldCodeLabel->setText(merging() ? QStringLiteral("Original Code") : QStringLiteral("Existing Code"));
    m_newCodeLabel->setText(merging() ? QStringLiteral("Merge into Code") : QStringLiteral("New Code"));
}

QString CodeChangeForm::pick(const QString &typed, bool items) const
{
    LookupRequest req;
    req.conn = &m_conn;
    req.value = typed;
    req.keyColumn = QStringLiteral("CODE");
    // The table and the list query depend on the same flag and must go on naming the same master.
    req.table = items ? QStringLiteral("ITEM") : QStringLiteral("CLIENT");
    req.listQuery = items ? QStringLiteral("select code, name from ITEM")
                          : QStringLiteral("select code, name from CLIENT");
    req.sortColumn = QStringLiteral("CODE");
    req.orders = QStringLiteral("CODE`NAME");
    req.caption = QStringLiteral("Search form");
    return openLookup(req).code;
}

void CodeChangeForm::apply()
{
    if (msgBox(QStringLiteral("Are you sure you want to change code "), MsgButtons::YesNo, Answer::No) !=
        Answer::Yes)
        return;
    // A code left empty is named by its caption, and the keyboard goes to its box, before anything is looked
    // up: an empty code is no item or ledger to be told of.
    for (const auto &[box, caption] :
         {std::pair{m_oldCode, m_oldCodeLabel}, std::pair{m_newCode, m_newCodeLabel}})
        if (box->text().trimmed().isEmpty()) {
            // The caption follows the chosen option, so an empty second box during a merge gives
            // "Please enter the Merge into Code".
            msgBox(QStringLiteral("Please enter the ") + caption->text(), MsgButtons::Ok,
                   MsgIcon::Exclamation);
            reachBox(box);
            return;
        }
    // Trimmed in the same way as in the test for emptiness, so neither code can be blank from here
    // on, and " A1 " is handled as "A1".
    const QString oldCode = m_oldCode->text().trimmed();
    const QString newCode = m_newCode->text().trimmed();
    // A ledger change ends with the window closing; an item change leaves it open for the next
    // pair of codes.
    if (m_kind == Kind::Ledger) {
        changeCode(m_conn, CodeKind::Ledger, oldCode, newCode);
        msgBox(QStringLiteral("Ledger Account code changed"));
        close();
        return;
    }
    if (merging())
        mergeItemCode(m_conn, oldCode, newCode);
    else
        changeCode(m_conn, CodeKind::Item, oldCode, newCode);
    msgBox(
        (merging() ? QStringLiteral("Item code merged FROM ") : QStringLiteral("Item code changed FROM ")) +
        oldCode + QStringLiteral(" TO ") + newCode);
    // Reached only when the change went through. If it throws, both codes stay in their boxes for
    // another try.
    m_oldCode->clear();
    m_newCode->clear();
}

} // namespace drav
