/*
 * Shows one account's entries over a period with its balances, and leads on to source vouchers,
 * period summaries, a chart, printing and settings. openLedgerWindow() builds the form, passes the
 * request through setters that store it, then calls load(), which settles names, dates and options
 * before reload() reads the entries into m_ledger. showFigures() derives the grid and the totals
 * from m_ledger for the current divisor, so changing the unit needs no new read. Grid row r stands
 * for entry r - 1, and opening a voucher depends on that match.
 */
#include "accounts/forms/LedgerForm.h"

#include "accounts/forms/LedgerPeriodForm.h"
#include "accounts/ledger/LedgerOptions.h"
#include "core/AppError.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/format/NumberFormat.h"
#include "core/model/GridModel.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "core/wiring/Doors.h"
#include "ui/Guarded.h"
#include "ui/controls/ColumnBox.h"
#include "ui/controls/DateBox.h"
#include "ui/dialogs/SelectTcForm.h"
#include "ui/dialogs/WindowPlace.h"
#include "ui/formstate/FormState.h"
#include "ui/grid/Grid.h"
#include "ui/grid/GridWidths.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/keyboard/ProgramKeys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace drav {

namespace {

const QString kDate = QStringLiteral("dd/MMM/yyyy");

// A function-local static is made on the first call, so the slot can be used during static
// initialisation whatever the order in which source files are initialised.
std::function<void(QWidget *, QWidget *)> &showerSlot()
{
    static std::function<void(QWidget *, QWidget *)> s;
    return s;
}

QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QLabel *label(const QString &name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

// The box is editable, so its text may be neither Yes nor No. addItems() selects the first item by
// itself; setEditText() then puts in the wanted text, and an empty one leaves the box blank,
// meaning that no choice has been made yet.
QComboBox *yesNo(const QString &name, const QString &text, QWidget *parent)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    c->addItems({QStringLiteral("Yes"), QStringLiteral("No")});
    c->setEditText(text);
    return c;
}

// Reads the start from the settings and falls back to 1 April of the current calendar year when
// the setting does not parse as a date.
QDate financialYearStart()
{
    const QDateTime d = parseDateTime(settingText(QStringLiteral("sylmfnyrst")));
    return d.isValid() ? d.date() : QDate(QDate::currentDate().year(), 4, 1);
}

// 1 January 1900 and 1 January 2099 count as open ends and are left out, as are invalid dates. 1
// April 2024 to 31 March 2025 gives "01/Apr/2024 - 31/Mar/2025"; with an open start only the end
// date remains.
QString periodText(const QDate &from, const QDate &to)
{
    QString s;
    if (from.isValid() && from != QDate(1900, 1, 1)) s = fmtDate(from, kDate) + QStringLiteral(" - ");
    if (to.isValid() && to != QDate(2099, 1, 1)) s += fmtDate(to, kDate);
    return s;
}

} // namespace

void setLedgerWindowShower(std::function<void(QWidget *, QWidget *)> shower)
{
    showerSlot() = std::move(shower);
}

// The check is a lambda, so it reports the slot as it is when asked, not as it is at start-up,
// when no shower has been installed.
[[maybe_unused]] const bool kLedgerWindowShowerDoor =
    declareDoor("LedgerWindowShower", [] { return bool(showerSlot()); });

// From here on the window deletes itself when it closes, so a caller must not delete it or keep a
// bare pointer past that. An installed shower takes precedence over the opener; a plain show() is
// the last resort when there is neither.
void showLedgerWindow(QWidget *window, QWidget *opener)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (showerSlot())
        showerSlot()(window, opener);
    else if (opener)
        showOver(window, opener);
    else
        window->show();
}

// The buttons the build steps make and the wiring connects.
struct LedgerForm::Commands {
    QPushButton *range = nullptr;
    QPushButton *recalculate = nullptr;
    QPushButton *daily = nullptr;
    QPushButton *weekly = nullptr;
    QPushButton *monthly = nullptr;
    QPushButton *graph = nullptr;
    QPushButton *options = nullptr;
    QPushButton *back = nullptr;
    QPushButton *show = nullptr;
    QPushButton *hide = nullptr;
    QPushButton *save = nullptr;
};

LedgerForm::LedgerForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ledger"));
    setWindowTitle(QStringLiteral("Ledger"));
    auto *top = new QVBoxLayout(this);
    Commands commands;
    // Made in the order the Tab key walks them.
    buildHead(top, commands);
    buildPeriodFrame(top, commands);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("MSHFlexGrid1"));
    top->addWidget(m_grid, 1);
    buildTotals(top);
    buildButtonRow(top, commands);
    buildOptionsFrame(top, commands);
    buildShowInFrame(top, commands);
    buildWidthsFrame(top);
    buildSettingsFrame(top, commands);
    m_print = new VunPrintFrame(this);
    m_print->setObjectName(QStringLiteral("PrintFrame1"));
    top->addWidget(m_print);

    // The frames start hidden and are brought up by their buttons or function keys.
    for (QGroupBox *f : {m_periodFrame, m_additional, m_showIn, m_widths, m_settings})
        f->hide();
    resize(1000, 700);
    new FormKeys(this);
    // A key press reaches the focused control first, so the form filters every child to catch its
    // function keys wherever the focus is. The loop covers the widgets that exist now; it must
    // stay after the build steps, and a control added later needs the filter installed separately.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    // Needs all build steps done, as it connects both the buttons in commands and member controls.
    // The struct ends with the constructor, but the buttons live on as children of the form, and
    // the slots capture only this.
    wireCommands(commands);
    m_print->setForm(this);
    m_grid->setCols(ColumnCount);
    m_grid->setFixedRows(1);
    // One caption row and one blank row, the same shape an empty period gets in showFigures().
    m_grid->setRows(2);
    buildGrid();
}

void LedgerForm::buildHead(QVBoxLayout *top, Commands &commands)
{
    auto *head = new QGridLayout;
    head->addWidget(label(QStringLiteral("Label3"), QStringLiteral("Ledger Account of "), this), 0, 0);
    m_accountName = label(QStringLiteral("pna"), {}, this);
    head->addWidget(m_accountName, 0, 1, 1, 3);
    head->addWidget(label(QStringLiteral("Label4"), QStringLiteral("Opening Balance:"), this), 1, 0);
    m_openingBalance = label(QStringLiteral("obal"), {}, this);
    head->addWidget(m_openingBalance, 1, 1);
    commands.range = button(QStringLiteral("Label8"), QStringLiteral("Range"), this);
    head->addWidget(commands.range, 1, 2);
    m_period = label(QStringLiteral("fdatl"), {}, this);
    head->addWidget(m_period, 1, 3);
    top->addLayout(head);
}

void LedgerForm::buildPeriodFrame(QVBoxLayout *top, Commands &commands)
{
    m_periodFrame = new QGroupBox(this);
    m_periodFrame->setObjectName(QStringLiteral("Frame1"));
    auto *f1 = new QHBoxLayout(m_periodFrame);
    f1->addWidget(label(QStringLiteral("Label5"), QStringLiteral("From:"), m_periodFrame));
    m_from = new DateBox(m_periodFrame);
    m_from->setObjectName(QStringLiteral("frdal"));
    f1->addWidget(m_from);
    f1->addWidget(label(QStringLiteral("Label7"), QStringLiteral("To:"), m_periodFrame));
    m_to = new DateBox(m_periodFrame);
    m_to->setObjectName(QStringLiteral("todal"));
    f1->addWidget(m_to);
    commands.recalculate = button(QStringLiteral("rcal"), QStringLiteral("&Recalculate"), m_periodFrame);
    f1->addWidget(commands.recalculate);
    f1->addStretch();
    top->addWidget(m_periodFrame);
}

void LedgerForm::buildTotals(QVBoxLayout *top)
{
    auto *totals = new QGridLayout;
    totals->addWidget(label(QStringLiteral("Label1"), QStringLiteral("Dr.Total"), this), 0, 0);
    m_debitTotal = label(QStringLiteral("drtot"), {}, this);
    totals->addWidget(m_debitTotal, 0, 1);
    totals->addWidget(label(QStringLiteral("Label2"), QStringLiteral("Cr.Total"), this), 0, 2);
    m_creditTotal = label(QStringLiteral("crtot"), {}, this);
    totals->addWidget(m_creditTotal, 0, 3);
    totals->addWidget(label(QStringLiteral("Label40"), QStringLiteral("Net in Period"), this), 0, 4);
    m_netInPeriod = label(QStringLiteral("lblbal"), {}, this);
    totals->addWidget(m_netInPeriod, 0, 5);
    totals->addWidget(label(QStringLiteral("Label6"), QStringLiteral("Closing Balance:"), this), 1, 0);
    m_closingBalance = label(QStringLiteral("cbal"), {}, this);
    totals->addWidget(m_closingBalance, 1, 1);
    m_lock = label(QStringLiteral("lblLockcap"), {}, this);
    totals->addWidget(m_lock, 1, 2, 1, 4);
    top->addLayout(totals);
}

void LedgerForm::buildButtonRow(QVBoxLayout *top, Commands &commands)
{
    auto *buttons = new QHBoxLayout;
    commands.daily = button(QStringLiteral("dledger"), QStringLiteral("Daily Ledger"), this);
    commands.weekly = button(QStringLiteral("wledger"), QStringLiteral("Weekly Ledger"), this);
    commands.monthly = button(QStringLiteral("mledger"), QStringLiteral("Monthly Ledger"), this);
    commands.graph = button(QStringLiteral("Command1"), QStringLiteral("Show Graph"), this);
    commands.options = button(QStringLiteral("Command2"), QStringLiteral("Additional &Options"), this);
    for (QPushButton *b :
         {commands.daily, commands.weekly, commands.monthly, commands.graph, commands.options})
        buttons->addWidget(b);
    buttons->addStretch();
    // These labels only describe the keys; eventFilter() handles them, so a changed key has to be
    // changed in both places.
    for (const char *hint : {"F3: Select Type", "F6: Additional Options", "F8: View In", "F7:Settings"})
        buttons->addWidget(new QLabel(QString::fromLatin1(hint), this));
    top->addLayout(buttons);
}

// "Additional Options"
void LedgerForm::buildOptionsFrame(QVBoxLayout *top, Commands &commands)
{
    m_additional = new QGroupBox(QStringLiteral("Additional Options"), this);
    m_additional->setObjectName(QStringLiteral("frmadditional"));
    auto *add = new QFormLayout(m_additional);
    // Starts blank on purpose: load() lets a non-empty text override the opener's choice, so a
    // preset Yes would override it every time.
    m_multipleEntries = yesNo(QStringLiteral("Combomul"), {}, m_additional);
    add->addRow(QStringLiteral("Show multiple entries in voucher"), m_multipleEntries);
    m_showTelephone = yesNo(QStringLiteral("combtel"), QStringLiteral("Yes"), m_additional);
    add->addRow(QStringLiteral("Show Tel. No."), m_showTelephone);
    m_showAddress = yesNo(QStringLiteral("combadd"), QStringLiteral("Yes"), m_additional);
    add->addRow(QStringLiteral("Show Address"), m_showAddress);
    m_letter = new QRadioButton(QStringLiteral("Letter Type Printing"), m_additional);
    m_letter->setObjectName(QStringLiteral("Option1"));
    // No member keeps this button, because printSetup() reads only m_letter: general printing
    // applies whenever the letter option is off.
    auto *general = new QRadioButton(QStringLiteral("General Printing"), m_additional);
    general->setObjectName(QStringLiteral("Option2"));
    add->addRow(m_letter, general);
    commands.back = button(QStringLiteral("Command3"), QStringLiteral("&Back"), m_additional);
    add->addRow(commands.back);
    top->addWidget(m_additional);
}

// "Show in"
void LedgerForm::buildShowInFrame(QVBoxLayout *top, Commands &commands)
{
    m_showIn = new QGroupBox(QStringLiteral("Show in"), this);
    m_showIn->setObjectName(QStringLiteral("frmshowin"));
    auto *units = new QHBoxLayout(m_showIn);
    // The divisor is also the key of the button in m_units, which is how load() and the Show
    // button turn the checked button back into a number. "Thousands" is stored under 1000, for
    // example.
    const struct {
        const char *name;
        const char *caption;
        int divisor;
    } unitList[] = {{"optActual", "Actual", 1},
                    {"optHundred", "Hundreds", 100},
                    {"optThosuands", "Thousands", 1000},
                    {"optLacs", "Lacs", 100000}};
    for (const auto &u : unitList) {
        auto *r = new QRadioButton(QString::fromLatin1(u.caption), m_showIn);
        r->setObjectName(QString::fromLatin1(u.name));
        units->addWidget(r);
        m_units.insert(u.divisor, r);
    }
    // Radio buttons with the same parent exclude each other, so checking one here ensures that a
    // unit is chosen from the start.
    m_units.value(1)->setChecked(true);
    commands.show = button(QStringLiteral("Command4"), QStringLiteral("&Show"), m_showIn);
    units->addWidget(commands.show);
    top->addWidget(m_showIn);
}

// "Adjust Widhts"
void LedgerForm::buildWidthsFrame(QVBoxLayout *top)
{
    m_widths = new QGroupBox(QStringLiteral("Adjust Widhts"), this);
    m_widths->setObjectName(QStringLiteral("Frame5"));
    auto *widths = new QHBoxLayout(m_widths);
    // The names are the keys of m_widthBoxes. load() and printSetup() look them up by the same
    // literals and use the result without a null test, so renaming one here means renaming it
    // there too.
    const struct {
        const char *name;
        const char *caption;
        const char *width;
    } widthList[] = {{"zq1", "Date", "11"},   {"zq2", "Details", "30"}, {"zq3", "Debit", "10"},
                     {"zq4", "Credit", "10"}, {"zq5", "Balance", "16"}, {"zqbillno", "Billno", "10"}};
    for (const auto &w : widthList) {
        widths->addWidget(new QLabel(QString::fromLatin1(w.caption), m_widths));
        auto *e = new QLineEdit(QString::fromLatin1(w.width), m_widths);
        e->setObjectName(QString::fromLatin1(w.name));
        e->setMaximumWidth(50);
        widths->addWidget(e);
        m_widthBoxes.insert(QString::fromLatin1(w.name), e);
    }
    top->addWidget(m_widths);
}

// "Settings": one control per ledger setting, on its tab.
void LedgerForm::buildSettingsFrame(QVBoxLayout *top, Commands &commands)
{
    m_settings = new QGroupBox(QStringLiteral("Settings"), this);
    m_settings->setObjectName(QStringLiteral("Frame4"));
    auto *set = new QVBoxLayout(m_settings);
    auto *tabs = new QTabWidget(m_settings);
    tabs->setObjectName(QStringLiteral("SSTab1"));
    // Indexed by the tab number of each setting field, which must therefore be 0, 1 or 2 in the
    // order of tabNames.
    QFormLayout *tabForms[3];
    const char *tabNames[] = {"Header", "Footer", "General"};
    for (int t = 0; t < 3; ++t) {
        auto *page = new QWidget(tabs);
        tabForms[t] = new QFormLayout(page);
        tabs->addTab(page, QString::fromLatin1(tabNames[t]));
    }
    for (const LedgerSettingField &f : ledgerSettingFields()) {
        QWidget *w;
        if (f.check) {
            w = new QCheckBox(f.caption, m_settings);
            tabForms[f.tab]->addRow(w);
        } else {
            w = new QLineEdit(m_settings);
            fitToColumn(w, QStringLiteral("systun"), QStringLiteral("value"));
            tabForms[f.tab]->addRow(f.caption, w);
        }
        w->setObjectName(QStringLiteral("set_") + f.code);
        // Stored under the lower-case code; fillSettings() and saveSettings() lower the code in
        // the same way and rely on finding a control for each field.
        m_settingControls.insert(f.code.toLower(), w);
    }
    set->addWidget(tabs);
    auto *setButtons = new QHBoxLayout;
    commands.hide = button(QStringLiteral("cmdhide"), QStringLiteral("Hide"), m_settings);
    commands.save = button(QStringLiteral("cmdsave"), QStringLiteral("Save"), m_settings);
    setButtons->addWidget(commands.save);
    setButtons->addWidget(commands.hide);
    setButtons->addStretch();
    set->addLayout(setButtons);
    top->addWidget(m_settings);
}

void LedgerForm::wireCommands(const Commands &commands)
{
    connect(commands.range, &QPushButton::clicked, this, [this] { toggleFrame(m_periodFrame); });
    connect(commands.recalculate, &QPushButton::clicked, this,
            [this] { guarded([this] { recalculate(); }); });
    connect(commands.daily, &QPushButton::clicked, this, [this] { openPeriods(PeriodKind::Daily); });
    connect(commands.weekly, &QPushButton::clicked, this, [this] { openPeriods(PeriodKind::Weekly); });
    connect(commands.monthly, &QPushButton::clicked, this, [this] { openPeriods(PeriodKind::Monthly); });
    connect(commands.graph, &QPushButton::clicked, this, [this] { guarded([this] { showGraph(); }); });
    connect(commands.options, &QPushButton::clicked, this, [this] { m_additional->show(); });
    connect(commands.back, &QPushButton::clicked, this, [this] { m_additional->hide(); });
    // activated comes from the user's choice, not from text set by code, so filling the box in
    // load() does not start a reload of its own. Any text other than NO, in either case, turns
    // multiple entries on.
    connect(m_multipleEntries, &QComboBox::activated, this, [this] {
        m_showMultiple = m_multipleEntries->currentText().trimmed().toUpper() != QLatin1String("NO");
        guarded([this] { reload(); });
    });
    connect(commands.show, &QPushButton::clicked, this, [this] {
        m_showIn->hide();
        for (auto it = m_units.cbegin(); it != m_units.cend(); ++it)
            if (it.value()->isChecked()) showIn(it.key());
    });
    connect(commands.hide, &QPushButton::clicked, this, [this] { m_settings->hide(); });
    connect(commands.save, &QPushButton::clicked, this, [this] { guarded([this] { saveSettings(); }); });
    connect(m_grid, &Grid::dblClick, this, [this] { openEntry(m_grid->row()); });
    // Key 13 is the carriage return, so Enter opens the current row as a double-click does.
    connect(m_grid, &Grid::keyPress, this, [this](int key) {
        if (key == 13) openEntry(m_grid->row());
    });
    // The control states are saved before close(), since a window shown by showLedgerWindow() is
    // deleted once closed. load() reads them back with loadTags().
    connect(m_print, &VunPrintFrame::Event9, this, [this] {
        saveTags(this);
        close();
    });
}

// The name is provisional: load() replaces it with the one read from the account, and keeps this
// one if the account is not found.
void LedgerForm::setAccount(const QString &code, const QString &name)
{
    m_code = code;
    m_name = name;
}

void LedgerForm::setPeriod(const QDate &from, const QDate &to)
{
    m_fromDate = from;
    m_toDate = to;
}

// The opener's filter is kept apart from the working one, so that selectTypes() can still refer to
// it after earlier picks have changed m_filter.
void LedgerForm::setFilter(const RowFilter &filter)
{
    m_originalFilter = filter;
    m_filter = filter;
}

void LedgerForm::setShowMultiple(bool on)
{
    m_showMultiple = on;
}

// Call once the setters have run: it settles whatever they left open, copies the result into the
// controls and makes the first read.
void LedgerForm::load()
{
    // Comes first because the steps below read controls it may fill, among them the
    // multiple-entries box and the unit buttons.
    loadTags(this);
    // The print widths and the unit start afresh each time.
    const QStringList defaults = {QStringLiteral("11"), QStringLiteral("30"), QStringLiteral("10"),
                                  QStringLiteral("10"), QStringLiteral("16"), QStringLiteral("10")};
    // Matched with defaults by position, so zq2 gets 30. Only an empty box is filled; a width
    // already there stays.
    const QStringList names = {QStringLiteral("zq1"), QStringLiteral("zq2"), QStringLiteral("zq3"),
                               QStringLiteral("zq4"), QStringLiteral("zq5"), QStringLiteral("zqbillno")};
    for (int i = 0; i < names.size(); ++i)
        if (m_widthBoxes.value(names.at(i))->text().trimmed().isEmpty())
            m_widthBoxes.value(names.at(i))->setText(defaults.at(i));
    guarded([&] {
        if (const auto account = readLedgerAccount(m_code, m_clientTable)) m_name = account->name;
    });
    // A caption given by the opener replaces the whole title, including the "Active " prefix.
    setWindowTitle(!m_captionText.trimmed().isEmpty() ? m_captionText
                                                      : (m_active ? QStringLiteral("Active ") : QString()) +
                                                            QStringLiteral("Ledger ") + m_name);
    m_accountName->setText(m_name + QLatin1Char('(') + m_code.trimmed() + QLatin1Char(')'));
    if (!m_toDate.isValid()) m_toDate = QDate::currentDate();
    // A start on or before 1 January 1900 is treated like a missing one.
    if (!m_fromDate.isValid() || m_fromDate <= QDate(1900, 1, 1)) m_fromDate = financialYearStart();
    // reload() takes its dates from these boxes and not from the members, so they must be filled
    // before it is called.
    m_from->setValue(m_fromDate);
    m_to->setValue(m_toDate);
    // The remembered multiple-entries choice wins over the opener's, in one load.
    const QString mul = m_multipleEntries->currentText().trimmed();
    if (!mul.isEmpty()) m_showMultiple = mul.toUpper() != QLatin1String("NO");
    // Sets the divisor directly instead of calling showIn(), which would draw figures before any
    // entries have been read.
    for (auto it = m_units.cbegin(); it != m_units.cend(); ++it)
        if (it.value()->isChecked()) m_divisor = it.key();
    guarded([this] { reload(); });
    m_grid->setFocus();
}

// Both arrays run in column order and need an entry for each column. A width of 0 keeps the last
// two columns out of sight while their cells remain in the grid. Runs again on each showFigures(),
// which resets the rows first.
void LedgerForm::buildGrid()
{
    const char *captions[] = {"Date",      "Debit",       "Credit",        "Balance", "Particulars",
                              "billno",    "Description", "Vcode",         "TC",      "Counter code",
                              "Cheq Desc", "Billno",      "Actual Amount", "drcr"};
    const int widths[] = {1500, 1800, 1800, 2000, 2500, 1100, 4000, 700, 700, 700, 3000, 3000, 0, 0};
    for (int c = 0; c < ColumnCount; ++c) {
        m_grid->setTextMatrix(0, c, QString::fromLatin1(captions[c]));
        m_grid->setColWidth(c, widths[c]);
        if (c != DebitCol && c != CreditCol) m_grid->setCellFontBold(0, c, true);
    }
    m_grid->setColAlignment(DebitCol, Qt::AlignRight | Qt::AlignVCenter);
    m_grid->setColAlignment(CreditCol, Qt::AlignRight | Qt::AlignVCenter);
}

// Reads the period anew from the date boxes, with the financial year's start and today in place of
// invalid dates. m_ledger is replaced only after loadLedger() has returned, so a read that throws
// leaves the old entries in step with the grid.
void LedgerForm::reload()
{
    m_fromDate = m_from->value().isValid() ? m_from->value().date() : financialYearStart();
    m_toDate = m_to->value().isValid() ? m_to->value().date() : QDate::currentDate();
    m_period->setText(periodText(m_fromDate, m_toDate));
    LedgerQuery q;
    q.acode = m_code;
    q.from = m_fromDate;
    q.to = m_toDate;
    q.filter = m_filter;
    q.showMultiple = m_showMultiple;
    q.clientTable = m_clientTable;
    m_ledger = loadLedger(q);
    if (m_ledger.entries.isEmpty())
        msgBox(QStringLiteral("No data found"), MsgButtons::Ok, MsgIcon::Critical);
    // Runs for an empty period as well: the old rows have to go, and the opening and closing
    // balances still need showing.
    showFigures();
    m_lock->setText(m_ledger.lockCaption());
}

void LedgerForm::showFigures()
{
    const LedgerFigures fig = ledgerFigures(m_ledger, m_divisor);
    // The text source set below reads m_rows whenever a cell is shown, long after this method has
    // ended. It therefore has to be a member and match m_ledger at all times.
    m_rows = LedgerGrid(m_ledger, fig, m_divisor != 1);
    m_grid->setRedraw(false);
    m_grid->setCols(ColumnCount);
    // Cuts the grid down to its caption row, so nothing from the previous period is left when the
    // new row count arrives with the text source.
    m_grid->setRows(1);
    m_grid->setFixedRows(1);
    buildGrid();
    // A year's ledger holds a row per line: a cell is formatted when the grid shows it.
    m_grid->gridModel().setTextSource({.rows = m_rows.rowCount(),
                                       .columns = ColumnCount,
                                       .text = [this](int r, int c) { return m_rows.text(r, c); },
                                       .alignment = {}});
    // An empty period keeps one blank line under the captions.
    if (m_ledger.entries.isEmpty()) m_grid->setRows(2);
    m_grid->setRedraw(true);
    // Headings, dates, bill numbers and voucher codes show whole, whatever the widths designed for another
    // font.
    m_grid->widenToHeadings();
    for (const int c : {DateCol, BillNoShownCol, VcodeCol, BillNoCol})
        widenToCells(m_grid, c);
    m_openingBalance->setText(balanceText(fig.opening));
    m_closingBalance->setText(balanceText(fig.closing));
    m_debitTotal->setText(amountText(fig.debitTotal));
    m_creditTotal->setText(amountText(fig.creditTotal));
    // Debits less credits of the period, without the opening balance: debits of 5,000 and credits
    // of 3,200 give 1,800, and a negative result means that credits exceed debits.
    m_netInPeriod->setText(balanceText(fig.debitTotal - fig.creditTotal));
}

// Applies the same fallbacks as reload(), so the range tested is the one that would be read. An
// end before the start stops here and the loaded entries stay; equal dates are accepted as a
// single day.
void LedgerForm::recalculate()
{
    const QDate from = m_from->value().isValid() ? m_from->value().date() : financialYearStart();
    const QDate to = m_to->value().isValid() ? m_to->value().date() : QDate::currentDate();
    m_period->setText(periodText(from, to));
    if (to < from) {
        msgBox(QStringLiteral("Wrong Range"), MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    reload();
}

// m_ledger keeps its entries untouched and the figures are worked out from them each time, so
// going from Lacs to Thousands loses no precision. A divisor without a button still applies, but
// no button is checked for it.
void LedgerForm::showIn(int divisor)
{
    m_divisor = divisor;
    if (m_units.contains(divisor)) m_units.value(divisor)->setChecked(true);
    showFigures();
}

void LedgerForm::openEntry(int row)
{
    // Row 0 holds the captions and row 1 shows entry 0. The blank row of an empty period is
    // refused too: its row number 1 is greater than the 0 entries.
    if (row < 1 || row > m_ledger.entries.size()) return;
    const LedgerEntry &e = m_ledger.entries.at(row - 1);
    try {
        // Any exception from opening the document is turned into the message, so none escapes into
        // the grid's signal handler.
        openLedgerSourceDoc(e.tc, e.vcode);
    } catch (...) {
        msgBox(QStringLiteral("NOTHING TO SHOW"));
    }
}

// Sums up the entries already loaded instead of reading again, so the period window agrees with
// this grid even if the date boxes have been edited since.
void LedgerForm::openPeriods(PeriodKind kind)
{
    auto *w = new LedgerPeriodForm;
    // A template for the ledgers opened from the period window. It starts from the query of the
    // last load, then sets the current filter, multiple entries on and the CLIENT table, whatever
    // this form uses itself.
    LedgerOpenRequest next;
    next.query = m_ledger.query;
    next.query.filter = m_filter;
    next.query.showMultiple = true;
    next.query.clientTable = QStringLiteral("CLIENT");
    next.active = m_active;
    next.captionPrefix = m_captionText;
    w->setRows(kind, summarisePeriods(m_ledger.entries, m_ledger.opening, kind), m_code, next);
    w->setChartRows(ledgerChartRows(m_ledger.entries));
    showLedgerWindow(w, this);
}

void LedgerForm::showGraph()
{
    // The chart reads the period as loaded last; the grid keeps what it shows, so its rows still match the
    // entries a double-click opens.
    const LedgerAccount fresh = loadLedger(m_ledger.query);
    if (fresh.entries.isEmpty()) {
        msgBox(QStringLiteral("Data Not Found"), MsgButtons::Ok);
        return;
    }
    openLedgerChart(ledgerChartRows(fresh.entries), this);
}

// Leaving the picker without codes keeps the present filter and heading, yet the ledger is read
// again in either case.
void LedgerForm::selectTypes()
{
    SelectTcForm picker(m_code, this);
    showModal(&picker);
    const QStringList codes = picker.codes();
    if (!codes.isEmpty()) {
        m_filter = withTypes(m_originalFilter, m_filter, codes);
        // The chosen types go into the heading label, and printSetup() takes the account caption
        // from there, so the printout names them as well.
        m_accountName->setText(m_name + QLatin1Char('(') + m_code.trimmed() +
                               QStringLiteral(") SHOWING for ") + picker.names());
    }
    guarded([this] { reload(); });
}

void LedgerForm::toggleFrame(QGroupBox *frame)
{
    frame->setVisible(!frame->isVisible());
    if (frame->isVisible()) focusFirstControl(frame);
}

void LedgerForm::fillSettings()
{
    for (const LedgerSettingField &f : ledgerSettingFields()) {
        QWidget *w = m_settingControls.value(f.code.toLower());
        // A setting this database does not have cannot be saved: its control is not offered.
        if (!chkTunCode(f.code)) {
            // Hiding also serves as a mark: saveSettings() passes over hidden controls.
            w->hide();
            continue;
        }
        const QString value = settingText(f.code);
        if (auto *box = qobject_cast<QCheckBox *>(w))
            box->setChecked(isYes(value));
        else if (auto *edit = qobject_cast<QLineEdit *>(w))
            edit->setText(value);
    }
}

// The values are read again each time before the frame appears, so edits that were not saved are
// dropped when F7 is pressed, even with the frame already open.
void LedgerForm::showSettings()
{
    fillSettings();
    m_settings->show();
    focusFirstControl(m_settings);
}

void LedgerForm::saveSettings()
{
    QList<TunEdit> edits;
    for (const LedgerSettingField &f : ledgerSettingFields()) {
        QWidget *w = m_settingControls.value(f.code.toLower());
        // isHidden() is true only for a control hidden explicitly. isVisible() would not do here,
        // because it is false for controls on the tabs not in front, and their edits would be
        // lost.
        if (!chkTunCode(f.code) || w->isHidden()) continue;
        if (auto *box = qobject_cast<QCheckBox *>(w))
            edits << TunEdit{f.code, box->isChecked() ? QStringLiteral("Y") : QStringLiteral("N")};
        else if (auto *edit = qobject_cast<QLineEdit *>(w))
            edits << TunEdit{f.code, edit->text()};
    }
    // The edits go over in one call after the loop, and the message appears only if that call
    // returns without throwing.
    saveLedgerSettings(edits);
    msgBox(QStringLiteral("Entries Saved"));
}

// Collects the print choices from the controls as they stand. The captions are copied from the
// labels, so the printout carries the heading and period seen on screen, and the widths are passed
// on as typed.
LedgerPrintSetup LedgerForm::printSetup(int outputKind) const
{
    LedgerPrintSetup s;
    s.outputKind = outputKind;
    s.divisor = m_divisor;
    s.accountCaption = m_accountName->text();
    s.periodCaption = m_period->text();
    s.letterType = m_letter->isChecked();
    s.showTelephone = m_showTelephone->currentText() == QLatin1String("Yes");
    s.showAddress = m_showAddress->currentText() == QLatin1String("Yes");
    s.dateWidth = m_widthBoxes.value(QStringLiteral("zq1"))->text();
    s.particularsWidth = m_widthBoxes.value(QStringLiteral("zq2"))->text();
    s.debitWidth = m_widthBoxes.value(QStringLiteral("zq3"))->text();
    s.creditWidth = m_widthBoxes.value(QStringLiteral("zq4"))->text();
    s.balanceWidth = m_widthBoxes.value(QStringLiteral("zq5"))->text();
    s.billNoWidth = m_widthBoxes.value(QStringLiteral("zqbillno"))->text();
    return s;
}

void LedgerForm::PrintReport(QList<int> &options)
{
    // Only the first option is used, as the output kind; an empty list prints nothing. What is
    // printed is the ledger as last loaded, not a fresh read.
    if (options.isEmpty()) return;
    printLedger(m_ledger, printSetup(options.first()));
}

// Returning true consumes the key, so the focused control never receives it; other events go on to
// the base class and then to their control.
bool LedgerForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        switch (key) {
        case Qt::Key_F3:
            selectTypes();
            return true;
        case Qt::Key_F5:
            toggleFrame(m_widths);
            return true;
        case Qt::Key_F6:
            toggleFrame(m_additional);
            return true;
        case Qt::Key_F7:
            showSettings();
            return true;
        case Qt::Key_F8:
            toggleFrame(m_showIn);
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void openLedgerWindow(const LedgerOpenRequest &request)
{
    auto *w = new LedgerForm;
    w->setAccount(request.query.acode, request.name);
    w->setPeriod(request.query.from, request.query.to);
    w->setFilter(request.query.filter);
    w->setActive(request.active);
    w->setClientTable(request.query.clientTable);
    w->setShowMultiple(request.query.showMultiple);
    // The code is appended to the prefix: "Cash " with code C01 gives the title "Cash C01". A
    // blank prefix leaves the title to load().
    if (!request.captionPrefix.trimmed().isEmpty())
        w->setCaptionText(request.captionPrefix + request.query.acode);
    w->load();
    // The form has to be loaded before this can be decided, but it has not been shown yet. It has
    // no parent, and deletion on close is set only in showLedgerWindow(), so it must be deleted by
    // hand here.
    if (request.onlyWithEntries && w->ledger().entries.isEmpty()) {
        delete w;
        return;
    }
    showLedgerWindow(w, nullptr);
}

} // namespace drav
