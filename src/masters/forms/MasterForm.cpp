#include "masters/forms/MasterForm.h"

#include "core/AppError.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/format/NumberFormat.h"
#include "masters/forms/FieldControls.h"
#include "masters/forms/HookPrompt.h"
#include "masters/forms/MasterDetailGrid.h"
#include "masters/master/MasterRights.h"
#include "ui/Guarded.h"
#include "ui/controls/ColumnBox.h"
#include "ui/controls/FieldCheck.h"
#include "ui/controls/NumberBox.h"
#include "ui/dialogs/SmallDialogs.h"
#include "ui/formstate/TypedEdits.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/keyboard/ProgramKeys.h"
#include "ui/picklist/ListForm.h"
#include "ui/picklist/PickListShared.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace drav {

namespace {

int px(int twips)
{
    return twips / 15;
}

// The largest a master may be and still fit a 1024x768 screen under the menu bar, with its window frame.
const int kWidest = 1000;
const int kTallest = 660;
// A further grid shows its heading and three rows (twips).
const int kSubGridHeight = 1275;

const char *const kHelpText =
    "This screen is used to enter the required data \r\n\r\n"
    "Please press New Button if you want to add a NEW Record\r\n"
    "Use Next/BAck Button to move to next or previuos record\r\n"
    "Use List to select the record from the list of previously entered records\r\n"
    "To edit existing record you select the existing record and then press EDIT (You can "
    "choose the previous record either moving through using Next/BAck Button or using the "
    "List Button to select the record from the list\r\n\r\n\r\n"
    "Press Enter or {TAB} key to move to next field\r\n"
    "Press Shift+{TAB} to move to previous item\r\n\r\n"
    "Press Esc: to come out of this screen";

QHash<QString, MasterForm::KeyHook> &keyHooks()
{
    static QHash<QString, MasterForm::KeyHook> hooks;
    return hooks;
}

QHash<QString, QString> &keyHints()
{
    static QHash<QString, QString> hints;
    return hints;
}

} // namespace

MasterForm::MasterForm(MasterDef def, Connection &conn, QWidget *parent)
    : QWidget(parent), m_model(std::move(def), conn)
{
    setObjectName(QStringLiteral("dbformgrid"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(m_model.def().formcaption);
    m_model.open();
    buildScreen();
    buildButtons();
    fitScreen();
    new FormKeys(this);
    m_typing = new TypedEdits(this);
    setBrowsing();
    showRecord();
}

MasterForm::~MasterForm() = default;

MasterForm *MasterForm::openMaster(MasterDef def, Connection &conn, QWidget *parent)
{
    const Outcome rights = canUseMaster(def.menuItem, def.managerOnly, conn);
    showNotices(rights);
    if (!rights.done) return nullptr;
    const bool newEntry = def.newentry;
    auto *form = new MasterForm(std::move(def), conn, parent);
    form->show();
    if (newEntry) form->doNewEntry();
    return form;
}

void MasterForm::buildScreen()
{
    const MasterDef &d = m_model.def();
    m_layouts = layoutFields(d.tabname, d.fldcoll);
    for (int i = 0; i < d.fldcoll.size(); ++i) {
        const FieldDef &f = d.fldcoll[i];
        const FieldLayout &l = m_layouts[i];
        auto *lbl = new QLabel(f.caption, this);
        lbl->setToolTip(f.caption);
        lbl->setGeometry(px(l.labelLeft), px(l.top), px(l.labelWidth),
                         px(l.labelHeight > 0 ? l.labelHeight : 315));
        lbl->setWordWrap(l.labelHeight > 0);
        // A one-line caption takes the width its text needs in the screen's font, up to its own box.
        if (!lbl->wordWrap()) {
            int wanted = lbl->sizeHint().width();
            if (l.controlLeft > l.labelLeft) wanted = std::min(wanted, px(l.controlLeft - l.labelLeft) - 2);
            lbl->resize(std::max(lbl->width(), wanted), lbl->height());
        }
        m_labels << lbl;
        QWidget *c = makeControl(i, f, l);
        c->setGeometry(px(l.controlLeft), px(l.top), px(l.controlWidth), px(l.controlHeight));
        c->setToolTip(f.tip);
        c->setProperty("Tag", QString::number(i));
        c->setObjectName(f.fieldName);
        c->setEnabled(false);
        m_controls << c;
        if (l.control == ControlKind::Text || l.control == ControlKind::Number ||
            l.control == ControlKind::Date)
            c->installEventFilter(this);
        QLabel *descr = nullptr;
        if (l.control == ControlKind::Text && !f.masterTable.trimmed().isEmpty()) {
            descr = new QLabel(this);
            descr->setGeometry(px(l.controlLeft + l.controlWidth + 100), px(l.top), px(1500), px(195));
        }
        m_descriptions << descr;
    }
    if (d.hasGrid) {
        // Below the fields, on the next row after the last one.
        int top = 1000;
        for (const FieldLayout &l : m_layouts)
            top =
                std::max(top, l.top + std::max(400, l.controlHeight + 85) + std::max(0, l.labelHeight - 255));
        m_grid = new MasterDetailGrid(d.gridProps, *this, m_model.connection(), this);
        m_grid->setGeometry(px(360), px(top), px(8295),
                            px(d.gridht ? std::max(1000, 8490 - top - 400) : 2000));
        m_grid->setEnabled(false);
        buildSubGrids(top + (d.gridht ? std::max(1000, 8490 - top - 400) : 2000) + 100);
    }
    m_listFrame = new QGroupBox(QStringLiteral("List "), this);
    m_listFrame->setObjectName(QStringLiteral("Frame3"));
    m_list = new Grid(m_listFrame);
    m_list->setObjectName(QStringLiteral("DataGrid1"));
    m_listFrame->setGeometry(px(9360), px(1000), px(2900), px(7000));
    auto *listLayout = new QVBoxLayout(m_listFrame);
    listLayout->setContentsMargins(px(75), px(75), px(75), px(75));
    listLayout->addWidget(m_list);
    connect(m_list, &Grid::enterCell, this, [this] {
        if (m_inEntry || m_list->row() < 1) return;
        m_model.rs1().setAbsolutePosition(m_list->row());
        guarded([this] { showRecord(); });
    });
    // The bottom band: what the form is doing.
    m_statusCaption = new QLabel(QStringLiteral("STATUS BAR :"), this);
    m_statusCaption->setObjectName(QStringLiteral("lblStatusBar"));
    m_statusCaption->setGeometry(px(120), px(9000), px(1575), px(300));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("STATUSLBL"));
    m_status->setGeometry(px(1680), px(9000), px(7335), px(300));
    // The top band's keys and the number of records.
    auto *topHelp = new QFrame(this);
    topHelp->setObjectName(QStringLiteral("frmtopHelp"));
    topHelp->setGeometry(px(100), px(100), px(4000), px(615));
    auto *help = new QLabel(QStringLiteral("F1:Help"), topHelp);
    help->setObjectName(QStringLiteral("Labelhlp"));
    help->setGeometry(0, 0, px(900), px(255));
    auto *esc = new QLabel(QStringLiteral("Esc:Exit"), topHelp);
    esc->setObjectName(QStringLiteral("labelesc"));
    esc->setGeometry(px(960), 0, px(900), px(255));
    if (const QString hint = keyHints().value(m_model.def().tag.trimmed().toUpper()); !hint.isEmpty()) {
        m_keyHint = new QLabel(hint, topHelp);
        m_keyHint->setObjectName(QStringLiteral("Label20"));
        m_keyHint->setGeometry(px(1920), 0, px(2080), px(255));
    }
    m_count = new QLabel(topHelp);
    m_count->setObjectName(QStringLiteral("lblrccount"));
    m_count->setGeometry(0, px(360), px(4000), px(255));
    refreshList();
}

QWidget *MasterForm::makeControl(int index, const FieldDef &f, const FieldLayout &l)
{
    QWidget *c = createFieldControl(f, l, m_model.connection(), this);
    fitToColumn(c, m_model.def().tabname, f.fieldName, f.caption);
    // A quantity of this master (an item's opening quantity) shows the item's decimals, not money's two.
    if (auto *n = qobject_cast<NumberBox *>(c)) {
        const int places = quantityPlaces(QStringLiteral("from ") + m_model.def().tabname, f.fieldName);
        if (places >= 0) n->setDecimalPlaces(places);
    }
    if (l.control == ControlKind::Text || l.control == ControlKind::Number)
        FieldCheck::install(c, [this, index] { return runFieldCheck(index); });
    return c;
}

void MasterForm::buildButtons()
{
    m_browseButtons = new QFrame(this);
    m_browseButtons->setObjectName(QStringLiteral("Frame1"));
    auto *row1 = new QHBoxLayout(m_browseButtons);
    const QList<QPair<QString, QString>> browse{
        {"New", "&Add"},   {"Edit", "&Edit"}, {"Delete", "&Delete"},      {"List", "&List"},
        {"Back", "&Back"}, {"Next", "&Next"}, {"cmdmulti", "&Grid View"}, {"cmdPrint", "&Print"},
        {"Exit", "E&xit"}};
    // What each command does, shown on hovering; Grid View and Print have none.
    const QHash<QString, QString> tips{
        {"New", "Add a new record"},         {"Edit", "Edit the existing record"},
        {"Back", "Get the previous record"}, {"Next", "Get the Next Record"},
        {"List", "List all the records"},    {"Delete", "Delete the current record"},
        {"Exit", "Closes this screen"},      {"OK", "Save the changes"},
        {"Cancel", "Cancel changes"}};
    for (const auto &[name, caption] : browse) {
        auto *b = new QPushButton(caption, m_browseButtons);
        b->setObjectName(name);
        b->setToolTip(tips.value(name));
        row1->addWidget(b);
        m_buttons.insert(name, b);
    }
    m_entryButtons = new QFrame(this);
    m_entryButtons->setObjectName(QStringLiteral("Frame2"));
    auto *row2 = new QHBoxLayout(m_entryButtons);
    for (const auto &[name, caption] : QList<QPair<QString, QString>>{{"OK", "&OK"}, {"Cancel", "&Cancel"}}) {
        auto *b = new QPushButton(caption, m_entryButtons);
        b->setObjectName(name);
        b->setToolTip(tips.value(name));
        row2->addWidget(b);
        m_buttons.insert(name, b);
    }
    FieldCheck::setCausesValidation(m_buttons.value("Cancel"), false);
    m_browseButtons->setGeometry(px(100), px(9400), px(10000), px(600));
    m_entryButtons->setGeometry(px(100), px(9400), px(4000), px(600));
    m_buttons.value("cmdmulti")->setVisible(m_model.def().showmultientryscreen);
    connect(m_buttons.value("New"), &QPushButton::clicked, this, &MasterForm::addRecord);
    connect(m_buttons.value("Edit"), &QPushButton::clicked, this, &MasterForm::editRecord);
    connect(m_buttons.value("Delete"), &QPushButton::clicked, this, &MasterForm::deleteRecord);
    connect(m_buttons.value("List"), &QPushButton::clicked, this, &MasterForm::listRecords);
    connect(m_buttons.value("Back"), &QPushButton::clicked, this, &MasterForm::moveBack);
    connect(m_buttons.value("Next"), &QPushButton::clicked, this, &MasterForm::moveNext);
    connect(m_buttons.value("Exit"), &QPushButton::clicked, this, &MasterForm::exitForm);
    connect(m_buttons.value("cmdmulti"), &QPushButton::clicked, this, &MasterForm::openGridView);
    connect(m_buttons.value("cmdPrint"), &QPushButton::clicked, this, &MasterForm::openPrint);
    connect(m_buttons.value("OK"), &QPushButton::clicked, this, [this] { saveRecord(); });
    // Cancel over a typed record asks first, as Esc does: Yes saves, No drops it, Cancel goes back to it.
    connect(m_buttons.value("Cancel"), &QPushButton::clicked, this, [this] {
        if (mayCloseForm(this) && m_inEntry) cancelEntry();
    });
}

QWidget *MasterForm::control(const QString &column) const
{
    const int i = fieldIndex(column);
    return i < 0 ? nullptr : m_controls[i];
}

QWidget *MasterForm::label(const QString &column) const
{
    const int i = fieldIndex(column);
    return i < 0 ? nullptr : m_labels[i];
}

QLabel *MasterForm::descriptionLabel(const QString &column) const
{
    const int i = fieldIndex(column);
    return i < 0 ? nullptr : m_descriptions[i];
}

QPushButton *MasterForm::button(const QString &name) const
{
    return m_buttons.value(name);
}
QString MasterForm::statusText() const
{
    return m_status->text();
}
QString MasterForm::countText() const
{
    return m_count->text();
}
void MasterForm::setStatus(const QString &text)
{
    m_status->setText(text);
}

int MasterForm::fieldIndex(const QString &column) const
{
    const FieldList &f = m_model.def().fldcoll;
    for (int i = 0; i < f.size(); ++i)
        if (f[i].fieldName.trimmed().compare(column.trimmed(), Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QStringList MasterForm::fieldColumns() const
{
    QStringList out;
    for (const FieldDef &f : m_model.def().fldcoll)
        out << f.fieldName;
    return out;
}

QVariant MasterForm::fieldValue(const QString &column) const
{
    const int i = fieldIndex(column);
    return i < 0 ? QVariant() : controlValue(m_controls[i], m_layouts[i].control);
}

void MasterForm::setFieldValue(const QString &column, const QVariant &value)
{
    const int i = fieldIndex(column);
    if (i >= 0) setControlValue(m_controls[i], m_layouts[i].control, value);
}

void MasterForm::focusField(const QString &column)
{
    if (QWidget *c = control(column); c && c->isEnabled()) c->setFocus();
}

void MasterForm::enableField(const QString &column, bool enabled)
{
    if (QWidget *c = control(column)) c->setEnabled(enabled);
}

void MasterForm::refreshList()
{
    const bool shown = m_model.listShown() && !m_inEntry;
    const int pos = m_model.rs1().absolutePosition();
    const QSignalBlocker quiet(m_list);
    if (m_model.listShown()) {
        m_list->bind(m_model.rs1());
        showQuantities(m_list, m_model.rs1(), QStringLiteral("from ") + m_model.def().tabname);
        // The list's heads are the fields' captions ("Main Grp", not "sgrp").
        for (int c = 0; c < m_list->cols(); ++c) {
            const int field = fieldIndex(m_list->textMatrix(0, c));
            if (field >= 0 && !m_model.def().fldcoll[field].caption.trimmed().isEmpty())
                m_list->setTextMatrix(0, c, m_model.def().fldcoll[field].caption.trimmed());
        }
        // The captions are longer than the field names the widths were made for; a short list (the counters,
        // the groups) shows each value whole too, while a long one keeps the widths its fields were given.
        constexpr int kWholeValuesRows = 200;
        m_list->rows() <= kWholeValuesRows ? m_list->widenToContents() : m_list->widenToHeadings();
        if (pos > 0) m_list->setCurrent(pos, 0);
    }
    m_list->setVisible(shown);
    m_listFrame->setVisible(!m_inEntry);
}

void MasterForm::showRecord(const QString &code)
{
    showRecordByKey(code.trimmed().isEmpty() ? m_model.currentKey()
                                             : QVariantMap{{MasterModel::codeColumn(), code.trimmed()}});
}

void MasterForm::showRecordByKey(const QVariantMap &key)
{
    Recordset &rs = m_model.rs1();
    const QVariantMap row = m_model.readRecord(key);
    const bool has = !row.isEmpty();
    for (const char *name : {"Delete", "Back", "Next", "Edit", "List"})
        m_buttons.value(name)->setEnabled(has);
    if (has) {
        for (int i = 0; i < m_controls.size(); ++i) {
            const FieldDef &f = m_model.def().fldcoll[i];
            QVariant v;
            for (auto it = row.constBegin(); it != row.constEnd(); ++it)
                if (it.key().compare(f.fieldName.trimmed(), Qt::CaseInsensitive) == 0) v = it.value();
            setControlValue(m_controls[i], m_layouts[i].control, v);
            if (m_descriptions[i]) {
                const QString name = m_model.describedName(f.masterTable, toText(v));
                // The description takes 125 twips a character, plain.
                QFont plain = m_descriptions[i]->font();
                plain.setBold(false);
                m_descriptions[i]->setFont(plain);
                m_descriptions[i]->resize(px(int(name.size()) * 125), m_descriptions[i]->height());
                m_descriptions[i]->setText(name);
            }
        }
    }
    // The grids show the record's rows where the master reads them (the item's batch-wise opening stock
    // and its date-wise tax); other grids start blank.
    const QString code = has ? toText(fieldValue(MasterModel::codeColumn())).trimmed() : QString();
    const auto fill = [&](MasterDetailGrid *grid, const DetailRowsReader &read) {
        if (!grid) return;
        if (has && read) {
            const Recordset rows = read(code, m_model.connection());
            grid->refresh(&rows);
        } else {
            grid->refresh();
        }
    };
    fill(m_grid, m_model.def().gridRows);
    for (int i = 0; i < m_subGrids.size(); ++i)
        fill(m_subGrids[i], m_model.def().subGrids[i].rows);
    setFieldsEnabled(false);
    m_count->setText(QStringLiteral("Total Entries: ") + QString::number(rs.recordCount()));
    // The side list follows the record shown (Next, Back, a search).
    if (has && m_model.listShown() && rs.absolutePosition() > 0 && m_list->rows() > rs.absolutePosition()) {
        const QSignalBlocker quiet(m_list);
        m_list->setCurrent(rs.absolutePosition(), 0);
        m_list->scrollTo(m_list->currentIndex());
    }
}

void MasterForm::setFieldsEnabled(bool on)
{
    m_indisblget = !on;
    for (QWidget *c : m_controls)
        c->setEnabled(on);
    if (m_grid) m_grid->setEnabled(on);
    openSubGrids();
    m_indisblget = false;
}

void MasterForm::clearFields()
{
    for (int i = 0; i < m_controls.size(); ++i)
        clearControl(m_controls[i], m_layouts[i].control);
    if (m_grid) m_grid->refresh();
    for (MasterDetailGrid *g : m_subGrids)
        g->refresh();
}

void MasterForm::buildSubGrids(int top)
{
    for (const MasterSubGrid &def : m_model.def().subGrids) {
        auto *caption = new QLabel(def.caption, this);
        caption->setGeometry(px(360), px(top), px(4000), px(255));
        auto *grid = new MasterDetailGrid(def.columns, *this, m_model.connection(), this);
        grid->setObjectName(def.name);
        grid->setGeometry(px(360), px(top + 285), px(8295), px(kSubGridHeight));
        grid->setEnabled(false);
        m_subCaptions << caption;
        m_subGrids << grid;
        top += 285 + kSubGridHeight + 100;
        // Ticking the check field opens the grid; unticking closes it and keeps its rows on screen.
        if (auto *check = qobject_cast<QCheckBox *>(control(def.openedBy)))
            connect(check, &QCheckBox::toggled, this, [this] { openSubGrids(); });
    }
}

void MasterForm::openSubGrids()
{
    for (int i = 0; i < m_subGrids.size(); ++i) {
        const QString &by = m_model.def().subGrids[i].openedBy;
        QWidget *check = control(by);
        const bool open = by.trimmed().isEmpty()
                              ? m_inEntry && !m_indisblget
                              : check && check->isEnabled() && toNumber(fieldValue(by)) > 0;
        m_subGrids[i]->setEnabled(open);
    }
}

MasterDetailGrid *MasterForm::subGrid(const QString &name) const
{
    for (MasterDetailGrid *g : m_subGrids)
        if (g->objectName().compare(name.trimmed(), Qt::CaseInsensitive) == 0) return g;
    return nullptr;
}

int MasterForm::subGridRows(const QString &name) const
{
    const MasterDetailGrid *g = subGrid(name);
    return g ? g->rows() : 0;
}

QString MasterForm::subGridCell(const QString &name, int row, int col) const
{
    const MasterDetailGrid *g = subGrid(name);
    return g && row < g->rows() && col < g->cols() ? g->textMatrix(row, col) : QString();
}

bool MasterForm::fieldEnabled(const QString &column) const
{
    const int i = fieldIndex(column);
    return i >= 0 && m_controls[i]->isEnabled();
}

int MasterForm::gridRows() const
{
    return m_grid ? m_grid->rows() : 0;
}

int MasterForm::gridCols() const
{
    return m_grid ? m_grid->cols() : 0;
}

QString MasterForm::gridCell(int row, int col) const
{
    return m_grid && row < m_grid->rows() && col < m_grid->cols() ? m_grid->textMatrix(row, col) : QString();
}

void MasterForm::setGridCell(int row, int col, const QString &text)
{
    if (m_grid && row < m_grid->rows() && col < m_grid->cols()) m_grid->setTextMatrix(row, col, text);
}

void MasterForm::addGridRow()
{
    if (m_grid) m_grid->insertRowAt();
}

bool MasterForm::gridEnabled() const
{
    return m_grid && m_grid->isEnabled();
}

void MasterForm::setGridEnabled(bool on)
{
    if (m_grid) m_grid->setEnabled(on);
}

void MasterForm::focusGridCell(int row, int col)
{
    if (!m_grid || !m_grid->isEnabled() || row >= m_grid->rows() || col >= m_grid->cols()) return;
    m_grid->setCurrent(row, col);
    // A leave rule asks for this while the field is being left: the grid takes the keyboard inside that
    // move, unless the keyboard is going to a command button (Alt+O pressed in the field), which is then
    // pressed.
    if (qobject_cast<QAbstractButton *>(QApplication::focusWidget())) return;
    m_grid->setFocus();
}

void MasterForm::setBrowsing()
{
    m_inEntry = false;
    m_addnew = false;
    m_browseButtons->show();
    m_entryButtons->hide();
    if (m_keyHint) m_keyHint->show();
    refreshList();
    // Back to browsing (after OK, Cancel or at open) the keyboard starts again at Add or the list, unless it
    // is in another window.
    QWidget *focus = QApplication::focusWidget();
    if (!focus || focus == this || isAncestorOf(focus) || !focus->isVisible()) focusFirstControl(this);
}

void MasterForm::setEntering(const QString &status)
{
    m_inEntry = true;
    m_listFrame->hide();
    m_list->hide();
    m_browseButtons->hide();
    m_entryButtons->show();
    if (m_keyHint) m_keyHint->hide();
    setStatus(status);
    m_typing->restart();
}

void MasterForm::moveBack()
{
    Recordset &rs = m_model.rs1();
    if (rs.bof()) {
        msgBox(QStringLiteral("This is First record"));
        setStatus(QStringLiteral("This is first record. Cannot move previous"));
    } else {
        rs.movePrevious();
        setStatus(QStringLiteral("Moved to previous record"));
        if (rs.bof()) {
            setStatus(QStringLiteral("This is first record. Cannot move previous"));
            msgBox(QStringLiteral("This is First record"));
            rs.moveFirst();
        }
    }
    guarded([this] { showRecord(); });
}

void MasterForm::moveNext()
{
    Recordset &rs = m_model.rs1();
    setStatus(QStringLiteral(" Moving to next record "));
    if (rs.eof()) {
        msgBox(QStringLiteral("This is last record"));
        setStatus(QStringLiteral(" Cannot move further . This is last record "));
    } else {
        rs.moveNext();
        setStatus(QStringLiteral(" Moved to next record "));
        if (rs.eof()) {
            msgBox(QStringLiteral("This is last record"));
            rs.moveLast();
            setStatus(QStringLiteral(" Cannot move further . This is last record "));
        }
    }
    guarded([this] { showRecord(); });
}

void MasterForm::listRecords()
{
    setStatus(QStringLiteral("List displayed . Press ENTER to view current record"));
    PickSetup setup;
    setup.conn = &m_model.connection();
    setup.query = m_model.selectQuery();
    setup.ordstr = m_model.def().orders;
    setup.corder = m_model.currentOrder();
    setup.fromMasterForm = true;
    setup.rsetType = m_model.def().recordsetType;
    setup.caption = m_model.def().formcaption;
    auto list = std::make_unique<ListForm>(setup, m_model.rs1(), this);
    showModal(list.get());
    // Esc or the close box leave the master on its record and in its order.
    if (!list->escaped()) {
        guarded([&] {
            m_model.setCurrentOrder(list->currentExpression());
            m_model.rs1() = list->recordset();
        });
    }
    refreshList();
    guarded([this] { showRecord(); });
    setStatus(QStringLiteral("Record displayed"));
}

namespace {

} // namespace

void MasterForm::setKeyHook(const QString &tag, KeyHook hook, const QString &hint)
{
    const QString key = tag.trimmed().toUpper();
    if (hook) {
        keyHooks().insert(key, std::move(hook));
        keyHints().insert(key, hint);
    } else {
        keyHooks().remove(key);
        keyHints().remove(key);
    }
}

void MasterForm::keyPressEvent(QKeyEvent *event)
{
    if (const auto hook = keyHooks().constFind(tag().trimmed().toUpper());
        hook != keyHooks().constEnd() && (*hook)(*this, event->key()))
        return;
    if (event->key() == Qt::Key_Escape) {
        if (!m_inEntry) {
            close();
            return;
        }
        // Yes saves, No drops the entry, Cancel goes back to it.
        if (!mayCloseForm(this)) return;
        if (m_inEntry) cancelEntry();
        close();
        return;
    }
    if (event->key() == Qt::Key_F1) {
        showHelp();
        return;
    }
    QWidget::keyPressEvent(event);
}

QString MasterForm::helpText() const
{
    return QString::fromLatin1(kHelpText) + QStringLiteral("\r\n") + m_model.def().hlp;
}

void MasterForm::showHelp()
{
    DbFormHelpForm help(helpText(), this);
    showModal(&help);
}

void MasterForm::closeEvent(QCloseEvent *event)
{
    if (!m_inEntry) runMasterHook(*this, QStringLiteral("EXIT"));
    event->accept();
}

// The fields and the list are placed in twips; the status line and the buttons go just below the lowest
// field, and the list to the right, so the form fits a 1024x768 screen with nothing over another.
void MasterForm::fitScreen()
{
    // A field placed beside another on its row starts after the box before it, never over it.
    const int gap = 6;
    for (int i = 0; i < m_controls.size(); ++i) {
        if (m_model.def().fldcoll[i].left <= 0) continue;
        int used = -1;
        for (int j = 0; j < i; ++j)
            if (m_controls[j]->geometry().top() == m_controls[i]->geometry().top())
                used = std::max(used,
                                (m_descriptions[j] ? m_descriptions[j] : m_controls[j])->geometry().right());
        const int shift = used + gap - m_labels[i]->geometry().left();
        if (used < 0 || shift <= 0) continue;
        for (QWidget *w :
             {static_cast<QWidget *>(m_labels[i]), m_controls[i], static_cast<QWidget *>(m_descriptions[i])})
            if (w) w->move(w->pos() + QPoint(shift, 0));
    }
    squeezeRows();
    int bottom = m_count->geometry().bottom();
    // The grids stand below the fields: the status line and the buttons go under the last of them.
    if (m_grid) bottom = std::max(bottom, m_grid->geometry().bottom());
    for (MasterDetailGrid *g : m_subGrids)
        bottom = std::max(bottom, g->geometry().bottom());
    int right = 0;
    for (int i = 0; i < m_controls.size(); ++i) {
        for (QWidget *w : {static_cast<QWidget *>(m_labels[i]), m_controls[i],
                           static_cast<QWidget *>(m_descriptions[i])}) {
            if (!w) continue;
            bottom = std::max(bottom, w->geometry().bottom());
            right = std::max(right, w->geometry().right());
        }
    }
    // The list shows while browsing only; it stands clear of the fields where the width allows, else over
    // the right-hand fields, which are used only while the list is hidden.
    const bool clear = right + 2 * gap + px(4000) <= kWidest;
    int listLeft = clear ? std::max(px(10500), right + 2 * gap) : px(10500);
    int listWidth = std::min(px(4500), kWidest - gap - listLeft);
    const int listTop = px(1000);
    // The status line's caption goes down with it: left behind, it lay over the buttons.
    int statusTop = std::max(bottom + gap, px(1000));
    int listHeight = std::max(px(4000), statusTop - gap - listTop);
    // A list whose columns and rows all fit on the screen shows them all (the counters' dozen, each column
    // whole): it moves left, still clear of the fields, and grows down; the status line and the buttons then
    // go under it where it stands over them. One that cannot show them all scrolls, as it stood.
    const QSize wanted = listWanted();
    if (clear && wanted.width() > listWidth && right + 2 * gap + wanted.width() <= kWidest - gap) {
        listLeft = kWidest - gap - wanted.width();
        listWidth = wanted.width();
    }
    const int underButtons = m_status->height() + m_browseButtons->height() + 3 * gap;
    const bool overButtons = listLeft <= px(100) + m_browseButtons->width() + gap;
    if (wanted.height() > listHeight &&
        wanted.height() <= kTallest - listTop - (overButtons ? underButtons : 0))
        listHeight = wanted.height();
    if (overButtons) statusTop = std::max(statusTop, listTop + listHeight + gap);
    m_statusCaption->move(px(100), statusTop);
    m_status->move(m_statusCaption->geometry().right() + gap, statusTop);
    const int buttonsTop = m_status->geometry().bottom() + gap;
    m_browseButtons->move(px(100), buttonsTop);
    m_entryButtons->move(px(100), buttonsTop);
    m_listFrame->setGeometry(listLeft, listTop, listWidth, listHeight);
    resize(std::max({listLeft + listWidth, right, m_browseButtons->geometry().right()}) + gap,
           std::max(m_browseButtons->geometry().bottom(), m_listFrame->geometry().bottom()) + gap);
}

QSize MasterForm::listWanted()
{
    // The frame's title and edges and the margins of its layout, around the list.
    const QMargins frame = m_listFrame->contentsMargins();
    const QMargins inner = m_listFrame->layout()->contentsMargins();
    const int rows = m_model.listShown() ? m_model.rs1().recordCount() : 0;
    const int edges = 2 * m_list->frameWidth();
    const int width = m_list->columnsWidth() + edges +
                      m_list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + frame.left() +
                      frame.right() + inner.left() + inner.right();
    const int height = m_list->horizontalHeader()->sizeHint().height() +
                       rows * m_list->verticalHeader()->defaultSectionSize() + edges + frame.top() +
                       frame.bottom() + inner.top() + inner.bottom();
    return {width, height};
}

// A master with many rows of fields (the ledger with every option on) closes up its rows, so the status line
// and the buttons stay on a 1024x768 screen.
void MasterForm::squeezeRows()
{
    const int first = px(1000);
    int last = first;
    for (QWidget *c : m_controls)
        last = std::max(last, c->geometry().bottom());
    // Below the fields: the status line and the buttons.
    const int room = kTallest - first - 84;
    if (last <= first + room || last <= first) return;
    const double factor = std::max(0.8, double(room) / double(last - first));
    const auto moveUp = [&](QWidget *w) {
        if (w && w->y() > first) w->move(w->x(), first + int((w->y() - first) * factor));
    };
    for (int i = 0; i < m_controls.size(); ++i) {
        moveUp(m_labels[i]);
        moveUp(m_controls[i]);
        moveUp(m_descriptions[i]);
    }
}

bool MasterForm::hasTypedChanges() const
{
    return m_inEntry && m_typing->typed();
}

bool MasterForm::saveTypedChanges()
{
    return saveRecord();
}

void MasterForm::exitForm()
{
    close();
}

} // namespace drav
