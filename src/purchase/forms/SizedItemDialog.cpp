/*
 * Proposes a code, name and rate for a new item from its group, sizes and area, and saves what the
 * boxes then hold. process() writes its proposal into the boxes and save() reads them back, so
 * they are the only state the two steps share and a change typed in between is what gets saved.
 * save() does not run process() itself. The window is opened from the purchase bill, which
 * supplies its vendor as the party.
 */
#include "purchase/forms/SizedItemDialog.h"

#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/format/NumberFormat.h"
#include "core/picklist/LookupCore.h"
#include "purchase/checks/SizedItem.h"
#include "purchase/forms/PurchaseBillForm.h"
#include "ui/Guarded.h"
#include "ui/controls/FieldCheck.h"
#include "ui/controls/NumberBox.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/picklist/Lookup.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace drav {

namespace {

NumberBox *numberBox(const char *name, QWidget *parent, int decimals, bool readOnly = false)
{
    auto *b = new NumberBox(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setDecimalPlaces(decimals);
    b->setReadOnly(readOnly);
    return b;
}

// Read-only stops typing but not setText, which is how the party box gets its code.
QLineEdit *textBox(const char *name, QWidget *parent, bool readOnly = false)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(readOnly);
    return e;
}

} // namespace

SizedItemDialog::SizedItemDialog(const QString &partyCode, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FRMNEWITEM"));
    setWindowTitle(QStringLiteral("Define new item"));
    auto *top = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    // The boxes are created in the order they are shown, which is also the order Qt gives the Tab
    // key by default.
    m_party = textBox("txtparty", this, true);
    m_area = textBox("txtarea", this);
    m_group = textBox("txtgrp", this);
    m_length = numberBox("txtlen", this, 0);
    m_breadth = numberBox("txtbth", this, 0);
    m_thickness = numberBox("txtth", this, 0);
    // The square feet and the square-foot rate are results: process() fills them, and save() does
    // not read them.
    m_squareFeet = numberBox("txtsqft", this, 3, true);
    m_squareFootRate = numberBox("txtsqftrt", this, 2, true);
    m_code = textBox("txtcode", this);
    m_name = textBox("txtname", this);
    m_rate = numberBox("zqrate", this, 2);
    int row = 0;
    for (const auto &[text, box] :
         std::initializer_list<std::pair<const char *, QWidget *>>{{"Party", m_party},
                                                                   {"Area", m_area},
                                                                   {"Group", m_group},
                                                                   {"Length", m_length},
                                                                   {"Breadth", m_breadth},
                                                                   {"Thickness", m_thickness},
                                                                   {"Sq. ft.", m_squareFeet},
                                                                   {"Sq. ft. rate", m_squareFootRate},
                                                                   {"Code", m_code},
                                                                   {"Name", m_name},
                                                                   {"Rate", m_rate}}) {
        grid->addWidget(new QLabel(QString::fromLatin1(text), this), row, 0);
        grid->addWidget(box, row, 1);
        ++row;
    }
    top->addLayout(grid);
    // These three labels stay blank until process() explains in them how the rate was reached.
    m_comparedLabel = new QLabel(this);
    m_comparedLabel->setObjectName("lblprocess");
    m_finalRateLabel = new QLabel(this);
    m_finalRateLabel->setObjectName("lbl1");
    m_pickedRateLabel = new QLabel(this);
    m_pickedRateLabel->setObjectName("lbl2");
    for (QLabel *l : {m_comparedLabel, m_finalRateLabel, m_pickedRateLabel})
        top->addWidget(l);
    auto *buttons = new QHBoxLayout;
    m_process = new QPushButton(QStringLiteral("Process"), this);
    m_process->setObjectName("cmdprocess");
    m_ok = new QPushButton(QStringLiteral("Ok"), this);
    m_ok->setObjectName("cmdok");
    m_exit = new QPushButton(QStringLiteral("Exit"), this);
    m_exit->setObjectName("cmdexit");
    for (QPushButton *b : {m_process, m_ok, m_exit})
        buttons->addWidget(b);
    top->addLayout(buttons);
    new FormKeys(this);

    m_party->setText(partyCode.trimmed());
    // The party serves only to fill in the area. The area box stays open to typing, and both
    // process() and save() take the area from it, not from the party.
    m_area->setText(partyArea(partyCode));
    FieldCheck::install(m_group, [this] { return checkGroup(); });
    connect(m_process, &QPushButton::clicked, this, [this] { guarded([this] { process(); }); });
    connect(m_ok, &QPushButton::clicked, this, [this] { guarded([this] { save(); }); });
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
}

// Looks the group's code up in igroup and writes the chosen code back trimmed. The result is false
// when keepNotFound keeps the typed text in the field, and the field is then not overwritten.
bool SizedItemDialog::checkGroup()
{
    LookupRequest req;
    req.value = m_group->text().trimmed();
    req.keyColumn = QStringLiteral("code");
    req.table = QStringLiteral("igroup");
    req.listQuery = QStringLiteral("select * from igroup");
    req.sortColumn = QStringLiteral("code");
    req.orders = QStringLiteral("code`name");
    req.caption = QStringLiteral("Search form");
    req.callForm = this;
    const LookupResult r = openLookup(req);
    if (keepNotFound(m_group, r)) return false;
    m_group->setText(r.code.trimmed());
    return true;
}

void SizedItemDialog::process()
{
    // The hourglass while the rates are read, put back however the reading ends.
    struct WaitCursor {
        // Qt stacks override cursors, so each one set needs one restore. Tying the pair to a local
        // object also covers an exception on its way out to guarded().
        WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
        ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    } wait;
    // Group, the three sizes, then the area: save() fills the same structure in the same order, so
    // a change to its members concerns both.
    const SizedItemInput in{m_group->text(), m_length->value(), m_breadth->value(), m_thickness->value(),
                            m_area->text()};
    const SizedItemName named = sizedItemName(in);
    // When no code can be formed, the code and name boxes keep what they hold, including anything
    // typed by hand. Otherwise both are replaced together.
    if (!named.code.isEmpty()) {
        m_code->setText(named.code);
        m_name->setText(named.name);
    }
    const SizedItemRate r = sizedItemRate(in);
    m_squareFootRate->setValue(r.squareFootRate);
    if (!r.comparedCode.isEmpty())
        m_comparedLabel->setText(QStringLiteral("Rates compared to ") + r.comparedCode +
                                 QStringLiteral(" whose rates are ") + plainNumber(r.comparedPrice) +
                                 QStringLiteral(" MRP"));
    // Replaces whatever rate stood in the box, so a rate typed by hand has to be entered after
    // Process, not before.
    m_rate->setValue(r.rate);
    // Tells which source gave the rate: the next larger item when fromLargerItem is set, otherwise
    // the square-foot rates. The figure shown is the one just put in the rate box.
    m_pickedRateLabel->setText(
        r.fromLargerItem
            ? QStringLiteral("Rates of next higher item are less so they are picked which are ") +
                  plainNumber(r.rate)
            : QStringLiteral("Square ft. rates are less so they are picked which are ") +
                  plainNumber(r.rate));
    m_squareFeet->setValue(r.squareFeet);
    m_finalRateLabel->setText(QStringLiteral("Final sq. ft. rates are ") + plainNumber(r.areaRate) +
                              QStringLiteral(" MRP"));
}

void SizedItemDialog::save()
{
    const SizedItemInput in{m_group->text(), m_length->value(), m_breadth->value(), m_thickness->value(),
                            m_area->text()};
    // Group, sizes and area are read afresh from the boxes, while code, name and rate go along as
    // they stand there, whether proposed or typed.
    const Outcome saved = saveSizedItem(in, m_code->text(), m_name->text(), m_rate->value());
    showNotices(saved);
    // A save that is not done leaves the window open with its entries, so they can be corrected
    // and tried again.
    if (saved.done) accept();
}

// Opens the window for the vendor code now on the bill. The dialog is a local object, so it and
// its entries are gone when this returns; the bill's own fields are not touched here.
void PurchaseBillForm::defineNewItem()
{
    SizedItemDialog dialog(m_vendorCode->text(), this);
    showModal(&dialog);
}

} // namespace drav
