/*
 * Builds two settings windows whose controls are filled from the stored settings in the
 * constructor and turned into a list of TunEdit by save(). Most controls carry their setting's
 * code as a property, which links the loading to the saving. Both windows write through saveEdits,
 * and its result decides whether OK closes the window. After a failed write the window stays open
 * with the entries still in it.
 */
#include "admin/forms/SettingsDialogs.h"

#include "core/AppError.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/settings/CommonSettings.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "ui/Guarded.h"
#include "ui/controls/ColumnBox.h"
#include "ui/keyboard/Keyboard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace drav {

namespace {

// Name of the property that holds a control's setting code; the constructors write it and tagOf
// reads it back.
const char *const kTag = "tag";

// Gives an empty string for a control without a code, as with the comma style box, whose code
// save() names itself.
QString tagOf(const QObject *control)
{
    return control->property(kTag).toString().trimmed();
}

// Writes the edits in one transaction; a failure is shown and nothing is written.
bool saveEdits(const QList<TunEdit> &edits)
{
    // The false result travels through save() to the OK handler, which then leaves the window open
    // for another try.
    if (!guarded([&] { saveTunEdits(edits); })) return false;
    msgBox(QStringLiteral("Entries Saved"));
    return true;
}

// The row has no parent when it is returned; the caller's addLayout takes it over. The stretch
// comes first so that the buttons stand at the right.
QHBoxLayout *okCancel(QPushButton *ok, QPushButton *cancel)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

} // namespace

GeneralTuningForm::GeneralTuningForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmsysdravolin"));
    setWindowTitle(QStringLiteral("Tunning"));
    auto *layout = new QVBoxLayout(this);
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("SSTab1"));
    auto *page = new QWidget(tabs);
    auto *boxes = new QVBoxLayout(page);
    // Makes one switch: the same code that tags the box is used to read its starting state, so
    // loading and saving can't drift apart. A new switch also needs a member and a place in the
    // loop of save().
    const auto box = [&](const QString &name, const QString &caption, const QString &tag) {
        auto *c = new QCheckBox(caption, page);
        c->setObjectName(name);
        c->setProperty(kTag, tag);
        c->setChecked(settingOn(tag));
        boxes->addWidget(c);
        return c;
    };
    m_billByBillPayment = box(QStringLiteral("chkpayment"), QStringLiteral("Bill By Bill Payment"),
                              QStringLiteral("syspayallw"));
    m_genericMandatory =
        box(QStringLiteral("chkgeneric"), QStringLiteral("Generic Code Manadatory in Item Master"),
            QStringLiteral("GenItemman"));
    m_newBatch =
        box(QStringLiteral("Chkuse"), QStringLiteral("Use New System of Batch"), QStringLiteral("Usetribat"));
    // Takes up the spare height, so the boxes stay together at the top of the page.
    boxes->addStretch();
    tabs->addTab(page, QStringLiteral("General Tunning"));
    layout->addWidget(tabs);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    layout->addLayout(okCancel(m_ok, m_cancel));
    connect(m_ok, &QPushButton::clicked, this, [this] {
        if (save()) close();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
    new FormKeys(this);
}

// Writes all three switches on each save, changed or not. With the payment box ticked and the
// others clear, the edits are syspayallw = Y, GenItemman = N and Usetribat = N.
bool GeneralTuningForm::save()
{
    QList<TunEdit> edits;
    for (QCheckBox *c : {m_billByBillPayment, m_genericMandatory, m_newBatch})
        edits << TunEdit{tagOf(c), c->isChecked() ? QStringLiteral("Y") : QStringLiteral("N")};
    return saveEdits(edits);
}

RegionalSettingsForm::RegionalSettingsForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRegionalSettings"));
    setWindowTitle(QStringLiteral("Regional Settings"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    const auto combo = [&](const QString &name, const QString &label, const QStringList &items,
                           const QString &tag) {
        auto *c = new QComboBox(this);
        c->setObjectName(name);
        // An editable box accepts text outside its list. It also lets setCurrentText show a stored
        // value that is not among the items, which a fixed list would ignore.
        c->setEditable(true);
        c->addItems(items);
        c->setProperty(kTag, tag);
        form->addRow(label, c);
        return c;
    };
    m_currencyName =
        combo(QStringLiteral("cmbCurrencyName"), QStringLiteral("Currency Name"),
              {QStringLiteral("Rupees"), QStringLiteral("Dollar")}, QStringLiteral("sycurrsname"));
    m_currencyCent = combo(QStringLiteral("cmbcurrencyCent"), QStringLiteral("Currency Cents"),
                           {QStringLiteral("Paise"), QStringLiteral("Cents")}, QStringLiteral("sycurrcent"));
    m_currencySymbol = combo(QStringLiteral("cmbCurrencySymb"), QStringLiteral("Currency Symbol"),
                             {QStringLiteral("Rs."), QStringLiteral("USD"), QStringLiteral("GKP")},
                             QStringLiteral("sycurrsymb"));
    // The tag is empty because the box's text is not what is stored: save() turns the choice into
    // Y or N under sycurrcomm.
    m_commaStyle = combo(QStringLiteral("cmbCommaStyle"), QStringLiteral("Comma Style"),
                         {QStringLiteral("Lakhs Style"), QStringLiteral("Million Style")}, {});
    m_dateFormat = combo(QStringLiteral("cmbDateFormat"), QStringLiteral("Date Format"),
                         {QStringLiteral("British(dd/MMM/yyyy)"), QStringLiteral("American(MMM/dd/yyyy)")},
                         QStringLiteral("syFDate"));
    // The row is hidden but the box stays in use: its index is set from the current setting below,
    // and save() writes syFDate from it.
    form->setRowVisible(m_dateFormat, false);
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("For Eg Figure of    123456789\n"
                                                "Lakh Style              12,34,56,789\n"
                                                "Million Style            123,456,789"),
                                 this));
    m_ok = new QPushButton(QStringLiteral("&Ok"), this);
    m_cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    // Keeps the dialog from pressing one of these buttons when Enter is typed in a box.
    for (QPushButton *b : {m_ok, m_cancel})
        b->setAutoDefault(false);
    layout->addLayout(okCancel(m_ok, m_cancel));

    for (QComboBox *c : {m_currencyName, m_currencyCent, m_currencySymbol}) {
        fitToColumn(c, QStringLiteral("systun"), QStringLiteral("value"));
        // Hiding the row also serves as the mark that save() checks, so an unregistered code gets
        // no edit.
        if (chkTunCode(tagOf(c)))
            c->setCurrentText(settingText(tagOf(c)));
        else
            form->setRowVisible(c, false);
    }
    // The index must follow the order of the items above: 0 is Lakhs Style, 1 is Million Style.
    m_commaStyle->setCurrentIndex(lakhGrouping() ? 0 : 1);
    m_dateFormat->setCurrentIndex(americanDates() ? 1 : 0);
    connect(m_ok, &QPushButton::clicked, this, [this] {
        if (save()) accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    new FormKeys(this);
}

// Skips boxes by isHidden(), which reports an explicit hide; isVisible() would also be false for
// each box while the window itself is not shown.
bool RegionalSettingsForm::save()
{
    QList<TunEdit> edits;
    // The typed texts are kept as typed, blanks included; a hidden (unregistered) one is never written.
    for (QComboBox *c : {m_currencyName, m_currencyCent, m_currencySymbol})
        if (!c->isHidden()) edits << TunEdit{tagOf(c), c->currentText()};
    // In an editable box the index can stay at 1 while the text is changed, so both must agree
    // before A is written; anything else gives B.
    const bool american =
        m_dateFormat->currentIndex() == 1 && m_dateFormat->currentText() == m_dateFormat->itemText(1);
    edits << TunEdit{QStringLiteral("syFDate"), american ? QStringLiteral("A") : QStringLiteral("B")};
    // The comparison is exact: "Million Style" gives N, and any other text, even "million style",
    // gives Y.
    const bool million = m_commaStyle->currentText() == m_commaStyle->itemText(1);
    edits << TunEdit{QStringLiteral("sycurrcomm"), million ? QStringLiteral("N") : QStringLiteral("Y")};
    return saveEdits(edits);
}

} // namespace drav
