/*
 * Builds a tabbed screen of check boxes and text fields from a table of bound controls, fills it
 * from the stored settings and writes it back on Save. Each bound control carries its setting code
 * as a property, and one ordered list of these controls drives both loading and saving. Hiding a
 * control is what takes it out of the save. The two print format boxes stand outside that list and
 * are loaded and saved by their own steps. Some fields are checked against master tables, a few of
 * them in the hospital product's database, and ticking certain boxes enables, disables or unticks
 * others.
 */
#include "admin/forms/SettingsScreenForm.h"

#include "admin/settings/SettingsScreen.h"
#include "billing/hospital/LinkedBooksPoster.h"
#include "core/AppError.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/links/HospConn.h"
#include "core/settings/AccountSettings.h"
#include "core/settings/NumberSettings.h"
#include "core/settings/SaleSettings.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "ui/Guarded.h"
#include "ui/HospConnect.h"
#include "ui/controls/FieldCheck.h"
#include "ui/controls/NumberBox.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/keyboard/SaveRoad.h"
#include "ui/picklist/Lookup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace drav {

namespace {

// Name of the dynamic property that ties a widget to its setting code. It is written once in the
// constructor and read back through tagOf(), so both must use this constant.
const char *const kTag = "tag";

QString tagOf(const QWidget *w)
{
    return w->property(kTag).toString();
}

// Controls disabled as the screen is designed, before any rule runs.
bool disabledAtStart(const QString &name)
{
    // These are control names, not setting codes. applyRules() enables them later: Check38 follows
    // Check27, Text12 follows both, and the other three follow chkorvike.
    static const QStringList names = {"Check38", "Text12", "txtdefault", "txtorvikdebitledger",
                                      "txtorvikecreditledger"};
    return names.contains(name);
}

// The pick list of a master kept in the hospital product's database, listed by name with code and name.
QString pickOnHospital(const QString &typed, const QString &table, const QString &keyColumn,
                       const QString &caption)
{
    // The hospital connection must already be open; the callers connect first. The table name is
    // joined into the query text because a table name cannot be bound as a parameter, so it has to
    // be a name fixed in the code, as it is in both callers.
    LookupRequest r;
    r.value = typed;
    r.table = table;
    r.keyColumn = keyColumn;
    r.listQuery = QStringLiteral("select code,Name from ") + table;
    r.sortColumn = QStringLiteral("Name");
    r.wanted = {QStringLiteral("Code"), QStringLiteral("Name")};
    r.caption = caption;
    r.conn = &hospConn();
    return showLookup(r).code;
}

} // namespace

// Builds the pages first, then the controls in the order of settingsScreenControls(), and loads
// the values last. Adding a plain setting needs only an entry in that table; the names tested
// below are those with extra behaviour.
SettingsScreenForm::SettingsScreenForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmtunsettings"));
    setWindowTitle(QStringLiteral("Settings"));
    auto *top = new QVBoxLayout(this);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("SSTab1"));
    top->addWidget(m_pages);

    // The two grids of one tab, text fields above check boxes, with the next free place in each:
    // textRow is the next row, flagCount the number of check boxes already placed.
    struct Page {
        QGridLayout *texts;
        QGridLayout *flags;
        int textRow = 0;
        int flagCount = 0;
    };
    QHash<QString, Page> pages;
    for (const QString &name : settingsScreenPages()) {
        auto *scroll = new QScrollArea(m_pages);
        scroll->setWidgetResizable(true);
        auto *inner = new QWidget(scroll);
        auto *v = new QVBoxLayout(inner);
        auto *texts = new QGridLayout;
        auto *flags = new QGridLayout;
        v->addLayout(texts);
        v->addLayout(flags);
        v->addStretch();
        scroll->setWidget(inner);
        m_pages->addTab(scroll, name);
        pages.insert(name, Page{texts, flags});
    }
    // Adds a labelled, editable print format box at the next free text row of a page. The page
    // name must be one that was inserted above, because operator[] would otherwise create an entry
    // whose layouts were never set.
    const auto combo = [&](const QString &page, const char *name, const char *label,
                           const QList<PrintFormat> &formats) {
        Page &p = pages[page];
        auto *box = new QComboBox(p.texts->parentWidget());
        box->setObjectName(QLatin1String(name));
        box->setEditable(true);
        for (const PrintFormat &f : formats)
            box->addItem(f.caption);
        // Adding items to an empty combo box selects the first one, so the selection is cleared
        // again. The text set here is only a placeholder until load() fills the box.
        box->setCurrentIndex(-1);
        box->setEditText(QStringLiteral("Combo1"));
        p.texts->addWidget(new QLabel(QLatin1String(label)), p.textRow, 0);
        p.texts->addWidget(box, p.textRow++, 1);
        return box;
    };
    // A check of these fields never keeps the focus: what it could not settle is said in a message.
    const auto installHospitalCheck = [this](const QString &name, QLineEdit *box) {
        // Wraps a check that returns nothing into one that returns true: the comma operator runs
        // the check and then yields true, which lets the focus move on.
        const auto keep = [box](auto check) { FieldCheck::install(box, [check] { return check(), true; }); };
        if (name == QLatin1String("Text12"))
            keep([this, box] { checkDepartment(box); });
        else if (name == QLatin1String("txtorvikdebitledger"))
            keep([this, box] {
                checkOrvikLedger(
                    box,
                    QStringLiteral("Please run ZU DataBase on your DATABASE Before performing this task"));
            });
        else if (name == QLatin1String("txtorvikecreditledger"))
            keep([this, box] {
                checkOrvikLedger(
                    box,
                    QStringLiteral("Please run ZU  Database on your DATABASE Before performing this task"));
            });
        else if (name == QLatin1String("txtdefault"))
            keep([this, box] { checkDefaultCompany(box); });
    };
    // The order of this table matters beyond the layout: it becomes m_order, which decides which
    // of two controls with the same code is kept when loading.
    for (const BoundControl &c : settingsScreenControls()) {
        Page &p = pages[QLatin1String(c.page)];
        const QString name = QLatin1String(c.name);
        QWidget *w = nullptr;
        if (c.kind == BoundKind::Flag) {
            auto *box = new QCheckBox(QString::fromLatin1(c.caption), m_pages);
            // Fills two columns row by row: the first box goes to row 0, column 0, the second to
            // row 0, column 1, and the fifth, with flagCount at 4, to row 2, column 0.
            p.flags->addWidget(box, p.flagCount / 2, p.flagCount % 2);
            ++p.flagCount;
            // The control's name is captured by value because the loop variable is gone by the
            // time the box is toggled. The signal also fires when load() changes a box, so the
            // rules run then too.
            connect(box, &QCheckBox::toggled, this, [this, name] { applyRules(name); });
            w = box;
        } else {
            // A setting that holds a number is set in a box holding what the setting holds; one left blank
            // reads as the setting's default.
            QLineEdit *box = nullptr;
            // The box type is chosen by the setting's code. Both kinds are QLineEdit pointers from
            // here on, so the checks, load() and save() treat them alike.
            if (settingNumber(QLatin1String(c.code))) {
                auto *number = namedNumberBox(c.name, m_pages, 0, false, true);
                holdSetting(number, QLatin1String(c.code));
                box = number;
            } else {
                box = new QLineEdit(m_pages);
            }
            auto *label = new QLabel(QString::fromLatin1(c.caption), m_pages);
            label->setBuddy(box);
            m_labels.insert(name, label);
            p.texts->addWidget(label, p.textRow, 0);
            p.texts->addWidget(box, p.textRow++, 1);
            // The check looks the field up by its object name when it runs, so it does not matter
            // that the name is set only further down.
            if (codeFieldLookup(name)) FieldCheck::install(box, [this, box] { return checkCode(box); });
            installHospitalCheck(name, box);
            if (name == QLatin1String("Text12")) {
                // textRow has already moved on to the next row, so one is subtracted to put the
                // department's name beside its code, in the third column.
                m_deptName = new QLabel(m_pages);
                m_deptName->setObjectName(QStringLiteral("lbldname"));
                m_deptName->setEnabled(false);
                p.texts->addWidget(m_deptName, p.textRow - 1, 2);
            }
            w = box;
        }
        w->setObjectName(name);
        // load() and save() know the setting only through this property; a control without it
        // could not be matched to a stored value.
        w->setProperty(kTag, QLatin1String(c.code));
        w->setEnabled(!disabledAtStart(name));
        m_controls.insert(name, w);
        m_order << w;
        // Each format box is added right after a certain field, because combo() takes the next
        // free text row at that moment. It gets no tag and does not enter m_order, so the loops
        // over the bound controls pass it by.
        if (name == QLatin1String("Txtsaletax"))
            m_saleFormat = combo(QStringLiteral("Sale Specific"), "cmbBillType", "Sale Bill Print Format",
                                 saleBillFormats());
        if (name == QLatin1String("Text2"))
            m_purchaseFormat = combo(QStringLiteral("Purchase"), "cmbBillTypePurc", "Purchase Print Format",
                                     purchaseBillFormats());
    }
    // The label starts disabled like its field; applyRules() switches the two together.
    if (QLabel *dept = m_labels.value(QStringLiteral("Text12"))) {
        dept->setObjectName(QStringLiteral("Label32"));
        dept->setEnabled(false);
    }

    auto *buttons = new QHBoxLayout;
    m_save = new QPushButton(QStringLiteral("&Save"), this);
    m_save->setObjectName(QStringLiteral("Command1"));
    m_exit = new QPushButton(QStringLiteral("E&xit"), this);
    m_exit->setObjectName(QStringLiteral("Command2"));
    for (QPushButton *b : {m_save, m_exit}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    // Exit is marked as not causing validation, so that leaving a half-typed field to abandon the
    // screen is not held up by that field's check.
    FieldCheck::setCausesValidation(m_exit, false);
    buttons->addStretch();
    top->addLayout(buttons);
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
    new FormKeys(this);
    resize(980, 640);
    // Has to come last: it uses the controls, their labels, the order list and both format boxes.
    load();
}

// Reads each setting into its control and decides which controls stay visible. The stored values
// are set directly, without the master lookups; only the department's name is fetched at the end,
// and only when its field has text, so an empty field causes no connection attempt.
void SettingsScreenForm::load()
{
    m_loading = true;
    const int sale = printFormatIndex(saleBillFormats(), saleBillFormat());
    m_saleFormat->setCurrentIndex(sale);
    // A stored format that is not in the list gives index -1. Its text is then put into the box,
    // trimmed and in capitals, so that it can be seen and goes back through save(). This has to
    // follow setCurrentIndex(), which replaces the text.
    if (sale < 0) m_saleFormat->setEditText(saleBillFormat().trimmed().toUpper());
    const int purchase = printFormatIndex(purchaseBillFormats(), purchaseBillFormat());
    m_purchaseFormat->setCurrentIndex(purchase);
    if (purchase < 0) m_purchaseFormat->setEditText(purchaseBillFormat().trimmed().toUpper());
    QStringList seen;
    for (QWidget *w : std::as_const(m_order)) {
        const QString tag = tagOf(w);
        // The first control with a code keeps it; a later one is reported, hidden and left
        // unfilled. Because save() skips hidden controls, one code is not written twice with
        // different values. The codes are compared exactly as stored, and trimmed only for the
        // message.
        if (seen.contains(tag)) {
            msgBox(QStringLiteral("Following value ") + tag.trimmed() + QStringLiteral(" is duplicated"));
            w->hide();
            continue;
        }
        seen << tag;
        // A code that fails chkTunCode() hides its control, which also keeps save() from writing
        // that code.
        if (!chkTunCode(tag)) {
            w->setHidden(true);
            continue;
        }
        const QString value = settingText(tag);
        if (auto *box = qobject_cast<QCheckBox *>(w)) {
            // Clearing first makes a stored yes a real change, so toggled fires and the rules run
            // even if the box was already ticked. When both Check29 and Check37 are stored as yes,
            // the one loaded later unticks the earlier.
            box->setChecked(false);
            box->setChecked(isYes(value));
        } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            edit->setText(value);
        }
    }
    // Automatic batch selection is always offered.
    if (QWidget *w = m_controls.value(QStringLiteral("Chkautobatch"))) w->setHidden(false);
    // A box that was unticked and stays so emits no toggled signal, so the rules of these two are
    // run by hand to bring the dependent fields into line. Check27's rule covers Check38 and
    // Text12 as well.
    for (const QString &rule : {QStringLiteral("Check27"), QStringLiteral("chkorvike")})
        applyRules(rule);
    // The department's name is shown at once when the hospital database can be reached; no list opens while
    // the screen is opening.
    if (auto *dept = qobject_cast<QLineEdit *>(m_controls.value(QStringLiteral("Text12")));
        dept && !dept->text().trimmed().isEmpty() && tryHospDb())
        guarded([&] { showDepartmentName(dept->text()); });
    m_loading = false;
}

// Takes the name of the control that changed, not its setting code; a name without a rule does
// nothing. Disabling a control leaves its value in place, and save() still writes it, since only
// hidden controls are skipped.
void SettingsScreenForm::applyRules(const QString &changed)
{
    const auto box = [this](const char *name) {
        return qobject_cast<QCheckBox *>(m_controls.value(QLatin1String(name)));
    };
    const auto setDept = [&] {
        // Check38 must be both enabled and ticked. If Check27 is unticked while Check38 is ticked,
        // Check38 keeps its tick but is disabled, and the department field is disabled with it.
        const bool on = box("Check38")->isEnabled() && box("Check38")->isChecked();
        m_controls.value(QStringLiteral("Text12"))->setEnabled(on);
        if (QLabel *l = m_labels.value(QStringLiteral("Text12"))) l->setEnabled(on);
    };
    if (changed == QLatin1String("Check27")) {
        box("Check38")->setEnabled(box("Check27")->isChecked());
        setDept();
    } else if (changed == QLatin1String("Check38")) {
        // Check29 and Check37 exclude each other, though both may be off. Unticking the partner
        // fires its own toggled signal and enters this method again, but the partner is then
        // unticked and its rule does nothing, so the calls end there. A hidden partner is left
        // alone.
        setDept();
    } else if (changed == QLatin1String("Check29")) {
        if (box("Check29")->isChecked() && !box("Check37")->isHidden()) box("Check37")->setChecked(false);
    } else if (changed == QLatin1String("Check37")) {
        if (box("Check37")->isChecked() && !box("Check29")->isHidden()) box("Check29")->setChecked(false);
    } else if (changed == QLatin1String("chkorvike")) {
        const bool on = box("chkorvike")->isChecked();
        for (const char *name : {"txtdefault", "txtorvikdebitledger", "txtorvikecreditledger"})
            m_controls.value(QLatin1String(name))->setEnabled(on);
    }
}

// Resolves a typed code through the pick list described for the field by codeFieldLookup(). A
// blank field passes without a lookup. Otherwise the text is replaced by the code the lookup
// returns, and the result is true in every case, so this check does not hold the focus.
bool SettingsScreenForm::checkCode(QLineEdit *box)
{
    const CodeFieldLookup *l = codeFieldLookup(box->objectName());
    if (!l || box->text().trimmed().isEmpty()) return true;
    LookupRequest r;
    r.value = box->text();
    r.table = QLatin1String(l->table);
    r.listQuery = QLatin1String(l->listQuery);
    r.keyColumn = QLatin1String(l->keyColumn);
    r.sortColumn = QLatin1String(l->orderColumn);
    r.wanted = l->shown;
    r.caption = QLatin1String(l->caption);
    const LookupResult result = showLookup(r);
    box->setText(result.code);
    return true;
}

// With a blank field or no connection the typed text stays as it is. Otherwise the picked code
// replaces it, and the name is looked up from the new text, so the order of the two steps matters.
void SettingsScreenForm::checkDepartment(QLineEdit *box)
{
    if (box->text().trimmed().isEmpty() || !connectHospDb()) return;
    guarded([&] {
        box->setText(pickOnHospital(box->text(), QStringLiteral("dmast"), QStringLiteral("code"),
                                    QStringLiteral("Choose Zu Department")));
        showDepartmentName(box->text());
    });
}

// Reads from the hospital database, so the connection must be open and errors are left to the
// caller; load() and checkDepartment() both connect first and call it inside guarded().
void SettingsScreenForm::showDepartmentName(const QString &code)
{
    if (m_deptName)
        m_deptName->setText(getCodeField(code, QStringLiteral("dmast"), QStringLiteral("Name"), &hospConn()));
}

// Shared by the debit and credit ledger fields, whose messages differ and are therefore passed in.
// The picked code is looked up once more in the ledger table, and the box takes what that query
// returns, so a code with no ledger clears the box. An AppError skips the assignment and leaves
// the typed text.
void SettingsScreenForm::checkOrvikLedger(QLineEdit *box, const QString &unreachable)
{
    if (box->text().trimmed().isEmpty()) return;
    try {
        QString code;
        if (connectHospDb()) {
            const QString table = QStringLiteral("ERP_LEDGERS");
            const QString key = pickOnHospital(box->text(), table, QStringLiteral("Code"),
                                               QStringLiteral("Select ORVIK Ledger Code"));
            // The code as the accounting product keeps it; nothing when no ledger has it.
            SqlResult q = hospConn().run(
                QStringLiteral("select code from ") + table + QStringLiteral(" where code = ?"), {key});
            if (q.next()) code = toText(q.value(0));
        }
        box->setText(code);
    } catch (const AppError &) {
        msgBox(unreachable);
    }
}

// The connection is tried before the field is looked at, so the message can appear for a blank
// field too. Both a failed connection and an AppError during the pick give the same message and
// leave the text unchanged.
void SettingsScreenForm::checkDefaultCompany(QLineEdit *box)
{
    const QString unreachable =
        QStringLiteral("Please run ORVIK on your DATABASE Before performing this task");
    try {
        if (!connectHospDb()) {
            msgBox(unreachable);
            return;
        }
        if (!box->text().trimmed().isEmpty()) box->setText(pickCompanyCode(box->text(), &hospConn()).code);
    } catch (const AppError &) {
        msgBox(unreachable);
    }
}

// isHidden() is true only for a control hidden itself, not for one on a tab that is not in front.
// Using isVisible() here would count just the current page.
int SettingsScreenForm::shownCount() const
{
    int n = 0;
    for (QWidget *w : m_order)
        if (!w->isHidden()) ++n;
    return n;
}

// Covers the bound controls only; the format boxes and labels are in neither count.
int SettingsScreenForm::hiddenCount() const
{
    return int(m_order.size()) - shownCount();
}

// Finishes open entries, stops on a number that cannot be read, then gathers all values and hands
// them over in one call. False means nothing was confirmed as saved, and the screen stays open
// with its contents; it stays open after a successful save as well.
bool SettingsScreenForm::save()
{
    if (!finishOpenForSave(this)) return false;
    // Comes before any value is gathered, so that unreadable number text does not reach the list
    // of edits.
    if (NumberBox *unread = firstUnreadNumberBox(this); unread && !unread->judge()) return false;
    QList<TunEdit> edits;
    for (QWidget *w : std::as_const(m_order)) {
        // Hidden controls were never filled from their settings if load() hid them, so writing
        // them would replace stored values with blanks or N. Controls on the other tabs are not
        // hidden in this sense and are saved.
        if (w->isHidden()) continue;
        if (auto *box = qobject_cast<QCheckBox *>(w))
            edits << TunEdit{tagOf(w), box->isChecked() ? QStringLiteral("Y") : QStringLiteral("N")};
        else if (auto *edit = qobject_cast<QLineEdit *>(w))
            edits << TunEdit{tagOf(w), edit->text()};
    }
    // In an editable box the selected index can stay behind while other text is typed. The index
    // counts only if the text still equals that entry; otherwise -1 is passed and the typed text
    // decides. With entry 2 selected and its text altered, the call gets -1 and the new text.
    const auto formatOf = [](QComboBox *c, const QList<PrintFormat> &formats) {
        const bool chosen = c->currentIndex() >= 0 && c->currentText() == c->itemText(c->currentIndex());
        return printFormatValue(formats, chosen ? c->currentIndex() : -1, c->currentText());
    };
    // The two format boxes carry no tag, so their setting codes are written out here. They are
    // added whether or not the formats were changed.
    edits << TunEdit{QStringLiteral("syisbilltype"), formatOf(m_saleFormat, saleBillFormats())};
    edits << TunEdit{QStringLiteral("syipublfmt"), formatOf(m_purchaseFormat, purchaseBillFormats())};
    if (!guarded([&] { saveSettingsScreen(edits); })) return false;
    msgBox(QStringLiteral("Entries Saved"));
    return true;
}

} // namespace drav
