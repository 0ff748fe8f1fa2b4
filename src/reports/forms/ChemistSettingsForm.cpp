/*
 * Edits the chemist shop's bill printing settings and billing defaults in one window. The stored
 * values are read first, the boxes are built from them, and the same values stay as the baseline
 * that hasTypedChanges compares against. Ledger boxes go through pickLedger, either from their
 * field check or from F4, and show the name found beside the code. Saving checks the ledgers, then
 * each setting, and stores both groups in one call. m_saved marks the window as having nothing
 * left to lose, after a save as well as after Close.
 */
#include "reports/forms/ChemistSettingsForm.h"

#include "accounts/vouchers/VoucherKit.h"
#include "core/Prompt.h"
#include "core/db/DbAccess.h"
#include "core/settings/BillingDefaults.h"
#include "ui/Guarded.h"
#include "ui/controls/ColumnBox.h"
#include "ui/controls/FieldCheck.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/picklist/Lookup.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace drav {

ChemistSettingsForm::ChemistSettingsForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmSettings"));
    setWindowTitle(QStringLiteral("Settings for Chemist Shop"));
    // Must come before buildSettings and buildDefaults, which fill their boxes from these two
    // members.
    guarded([&] {
        m_settings = loadShopSettings();
        m_storedDefaults = loadBillingDefaults();
    });
    auto *left = new QVBoxLayout;
    left->addWidget(buildSettings());
    QWidget *defaults = buildDefaults();
    auto *save = new QPushButton(QStringLiteral("&Save"), this);
    save->setObjectName(QStringLiteral("cmdsave"));
    auto *close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("cmdclose"));
    // Leaving for Close runs no field check, so a ledger code that would be refused does not hold
    // the user in the window.
    FieldCheck::setCausesValidation(close, false);
    connect(save, &QPushButton::clicked, this, [this] {
        if (this->save()) this->close();
    });
    connect(close, &QPushButton::clicked, this, [this] {
        // Closing is not saving: what was typed is given up.
        m_saved = true;
        this->close();
    });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(close);
    auto *columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addWidget(defaults);
    auto *main = new QVBoxLayout(this);
    main->addLayout(columns);
    main->addLayout(buttons);
    new FormKeys(this);
    if (!m_edits.isEmpty()) m_edits.first()->setFocus();
}

// Appends one box to m_edits for each entry of m_settings, in the same order. save and
// hasTypedChanges pair the two lists by index, so neither may be reordered or filtered alone.
QWidget *ChemistSettingsForm::buildSettings()
{
    auto *box = new QGroupBox(QStringLiteral("Bill Printing"), this);
    auto *form = new QFormLayout(box);
    for (const ShopSetting &s : m_settings) {
        auto *edit = new QLineEdit(s.value, box);
        edit->setObjectName(s.code);
        fitToColumn(edit, QStringLiteral("systun"), QStringLiteral("value"));
        form->addRow(s.caption, edit);
        m_edits.append(edit);
    }
    auto *series = new QGroupBox(QStringLiteral("Bill Series (starting number)"), this);
    auto *seriesForm = new QFormLayout(series);
    for (const BillingDefaultField &f : billingDefaultFields()) {
        // Ledger fields get their boxes in buildDefaults. Between them the two methods give each
        // field an entry in m_defaults, which save and hasTypedChanges use without testing for
        // null.
        if (f.ledger) continue;
        auto *edit = new QLineEdit(m_storedDefaults.value(f.column), series);
        edit->setObjectName(f.column);
        fitToColumn(edit, QStringLiteral("dravsetvars"), f.column);
        seriesForm->addRow(f.caption, edit);
        // The key is lower-cased here and in each lookup, so the spelling of a column's case does
        // not matter.
        m_defaults.insert(f.column.toLower(), edit);
    }
    auto *holder = new QWidget(this);
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(box);
    column->addWidget(series);
    column->addStretch();
    return holder;
}

QWidget *ChemistSettingsForm::buildDefaults()
{
    auto *box = new QGroupBox(QStringLiteral("Ledgers of New Bills (F4: ledger list)"), this);
    auto *grid = new QGridLayout(box);
    int row = 0;
    for (const BillingDefaultField &f : billingDefaultFields()) {
        if (!f.ledger) continue;
        grid->addWidget(new QLabel(f.caption, box), row, 0);
        QLineEdit *edit = ledgerBox(f.column);
        grid->addWidget(edit, row, 1);
        auto *name = new QLabel(box);
        name->setObjectName(f.column + QStringLiteral("Name"));
        name->setMinimumWidth(160);
        grid->addWidget(name, row, 2);
        m_ledgerNames.insert(edit, name);
        // Needs the entry just made in m_ledgerNames; without it the name would stay blank.
        showLedgerName(edit);
        // The name is the code's as found: a box typed over (cleared too) shows none until it is found again.
        connect(edit, &QLineEdit::textEdited, name, &QLabel::clear);
        ++row;
    }
    grid->setRowStretch(row, 1);
    return box;
}

// Creates a ledger box and registers it for F4, for lookup by column and for the check before
// saving. The order of the calls sets the order in which save looks for a refusal.
QLineEdit *ChemistSettingsForm::ledgerBox(const QString &column)
{
    auto *edit = new QLineEdit(m_storedDefaults.value(column), this);
    edit->setObjectName(column);
    fitToColumn(edit, QStringLiteral("dravsetvars"), column);
    edit->setMaximumWidth(110);
    edit->installEventFilter(this);
    m_defaults.insert(column.toLower(), edit);
    m_ledgerBoxes << edit;
    FieldCheck::install(edit, [this, edit] { return pickLedger(edit, false); });
    return edit;
}

// A blank box means no default; a code the ledger list has is taken as the list spells it; any other code
// opens the list, and leaving it without a choice keeps the focus in the box.
bool ChemistSettingsForm::pickLedger(QLineEdit *box, bool alwaysOpen)
{
    // Only the field check accepts a blank box straight away; F4 on a blank box still opens the
    // list.
    if (!alwaysOpen && box->text().trimmed().isEmpty()) {
        showLedgerName(box);
        return true;
    }
    LookupRequest req = ledgerLookupRequest(box->text(), this);
    req.addProc.clear();
    req.alwaysOpen = alwaysOpen;
    const LookupResult r = showLookup(req);
    // Leaving the list without a choice refuses the box in a field check, but counts as done after
    // F4, where the typed text simply stays.
    if (r.escaped || r.code.trimmed().isEmpty()) return alwaysOpen;
    box->setText(r.code.trimmed());
    // setText does not emit textEdited, so the label still has to be brought in line with the new
    // code here.
    showLedgerName(box);
    return true;
}

// Shows the client name for the code in the box. A failed read, a blank code, or a result that
// merely repeats the code leaves the label empty.
void ChemistSettingsForm::showLedgerName(QLineEdit *box)
{
    QLabel *name = m_ledgerNames.value(box);
    if (!name) return;
    const QString code = box->text().trimmed();
    QString text;
    if (!code.isEmpty())
        guarded(
            [&] { text = getCodeField(code, QStringLiteral("CLIENT"), QStringLiteral("Name")).trimmed(); });
    name->setText(text == code ? QString() : text);
}

bool ChemistSettingsForm::eventFilter(QObject *watched, QEvent *event)
{
    // The test for no modifiers lets Alt+F4 through to the window system.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F4 &&
        static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier) {
        if (auto *box = qobject_cast<QLineEdit *>(watched); box && m_ledgerNames.contains(box)) {
            guarded([&] { pickLedger(box, true); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Settings are compared exactly as typed, while defaults are compared after trimming, so a space
// added after a ledger code is no change.
bool ChemistSettingsForm::hasTypedChanges() const
{
    if (m_saved) return false;
    for (qsizetype i = 0; i < m_settings.size(); ++i)
        if (m_edits.at(i)->text() != m_settings.at(i).value) return true;
    for (const BillingDefaultField &f : billingDefaultFields())
        if (m_defaults.value(f.column.toLower())->text().trimmed() != m_storedDefaults.value(f.column))
            return true;
    return false;
}

bool ChemistSettingsForm::save()
{
    if (FieldCheck::firstRefusal(m_ledgerBoxes)) return false;
    // Works on a copy: if a later value is refused, m_settings still holds the stored values that
    // hasTypedChanges compares with.
    QList<ShopSetting> settings = m_settings;
    for (qsizetype i = 0; i < settings.size(); ++i) {
        settings[i].value = m_edits.at(i)->text();
        // A value the setting does not take is refused with the keyboard in its box, to be typed over.
        if (const QString refused = shopSettingRefusal(settings.at(i)); !refused.isEmpty()) {
            msgBox(refused, MsgButtons::Ok, MsgIcon::Exclamation);
            m_edits.at(i)->setFocus(Qt::OtherFocusReason);
            m_edits.at(i)->selectAll();
            return false;
        }
    }
    // The map handed on uses the column names as the field table spells them, not the lower-cased
    // keys of m_defaults.
    QMap<QString, QString> defaults;
    for (const BillingDefaultField &f : billingDefaultFields())
        defaults.insert(f.column, m_defaults.value(f.column.toLower())->text());
    const bool ok = guarded([&] { saveChemistShop(settings, defaults); });
    if (!ok) return false;
    // Set only after the store succeeded; a failed save returns above, with the window open and
    // its changes still counted as unsaved.
    m_saved = true;
    // The window closes after a save: the message says the entries went in.
    msgBox(QStringLiteral("Entries Saved"));
    return true;
}

} // namespace drav
