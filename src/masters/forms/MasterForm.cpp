// The master form: opening it, its fields and the record shown, the further grids' rows, browsing (Back,
// Next, List), its keys and help; its screen is built in MasterFormScreen.cpp, its commands in
// MasterFormCommands.cpp.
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

// Common to all masters; helpText adds the master's own help below it.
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

// Shared by all master forms and created on first use, so a hook can be set before any form
// exists. Keys are the trimmed tag in capitals; reading and writing must both bring the tag to
// that form.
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

// The definition is moved into the model, so from here on it is read through m_model.def(). The
// model is opened before the screen is built, and the list is filled by setBrowsing before
// showRecord marks the current row in it. The form deletes itself when closed.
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

// The right is checked before a form is built, and the notices are shown whether or not the master
// opens. The returned form deletes itself on closing, so the caller must not delete it or keep a
// plain pointer past that.
MasterForm *MasterForm::openMaster(MasterDef def, Connection &conn, QWidget *parent)
{
    const Outcome rights = canUseMaster(def.menuItem, def.managerOnly, conn);
    showNotices(rights);
    if (!rights.done) return nullptr;
    // Read before the definition is moved into the form, after which def no longer holds it.
    const bool newEntry = def.newentry;
    auto *form = new MasterForm(std::move(def), conn, parent);
    form->show();
    if (newEntry) form->doNewEntry();
    return form;
}

// Null for a column the master does not have; callers must test it.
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

// The index found here serves for m_controls, m_labels, m_descriptions and m_layouts alike, so
// these lists must stay in the order of the field definitions. Names are compared trimmed and
// without regard to case; -1 means no such field.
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

// An unknown column reads as an invalid value, and setFieldValue ignores it, so a hook that names
// a column this master lacks gets no error.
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

// Binds the list to the model's records again. During an entry it is still bound but stays hidden;
// the panel around it shows while browsing, even for a master without a list.
void MasterForm::refreshList()
{
    const bool shown = m_model.listShown() && !m_inEntry;
    // The position is taken before the list is bound and restored at the end, so the same record
    // stays marked.
    const int pos = m_model.rs1().absolutePosition();
    // The list's signals are held back, so refilling it is not taken for a choice by the user.
    const QSignalBlocker quiet(m_list);
    if (m_model.listShown()) {
        m_list->bind(m_model.rs1());
        showQuantities(m_list, m_model.rs1(), QStringLiteral("from ") + m_model.def().tabname);
        // The list's heads are the fields' captions ("Main Grp", not "sgrp").
        for (int c = 0; c < m_list->cols(); ++c) {
            // After binding, the head still holds the field name, which finds the definition; a
            // head that matches no field, or whose field has no caption, is left as it is.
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

// A blank code means the record the model stands on, as after Back and Next; a given code is
// looked up by the code column alone.
void MasterForm::showRecord(const QString &code)
{
    showRecordByKey(code.trimmed().isEmpty() ? m_model.currentKey()
                                             : QVariantMap{{MasterModel::codeColumn(), code.trimmed()}});
}

// Fills the screen from one record and locks it. An empty row means there is no record: the fields
// keep what they held, the grids go blank and the commands that need a record are disabled.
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
            // The map's keys are case-sensitive and may be written differently from the
            // definition, so they are compared one by one. A field the record does not have gets
            // an empty value, which also clears what the last record left there.
            for (auto it = row.constBegin(); it != row.constEnd(); ++it)
                if (it.key().compare(f.fieldName.trimmed(), Qt::CaseInsensitive) == 0) v = it.value();
            setControlValue(m_controls[i], m_layouts[i].control, v);
            if (m_descriptions[i]) {
                const QString name = m_model.describedName(f.masterTable, toText(v));
                // The description takes 125 twips a character, plain.
                QFont plain = m_descriptions[i]->font();
                plain.setBold(false);
                m_descriptions[i]->setFont(plain);
                // 15 twips make a pixel, so a name of 12 characters gets 12 * 125 / 15 = 100
                // pixels.
                m_descriptions[i]->resize(int(name.size()) * 125 / 15, m_descriptions[i]->height());
                m_descriptions[i]->setText(name);
            }
        }
    }
    // The grids show the record's rows where the master reads them (the item's batch-wise opening stock
    // and its date-wise tax); other grids start blank.
    const QString code = has ? toText(fieldValue(MasterModel::codeColumn())).trimmed() : QString();
    // The code passed to the readers comes from the code field's control, so the grids have to be
    // filled after the fields.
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
    // A record shown is read-only until an entry opens the fields; this closes the further grids
    // too.
    setFieldsEnabled(false);
    m_count->setText(QStringLiteral("Total Entries: ") + QString::number(rs.recordCount()));
    // The side list follows the record shown (Next, Back, a search).
    if (has && m_model.listShown() && rs.absolutePosition() > 0 && m_list->rows() > rs.absolutePosition()) {
        // Moving the mark must not signal a choice in the list, as the record is already on the
        // screen. Row 0 holds the heads, so record 5 is in row 5.
        const QSignalBlocker quiet(m_list);
        m_list->setCurrent(rs.absolutePosition(), 0);
        m_list->scrollTo(m_list->currentIndex());
    }
}

// The controls are switched before openSubGrids, which looks at whether each check field is
// enabled. While closing, m_indisblget makes the grids without a check field close too, even
// though m_inEntry may still be true. When opening, m_inEntry must already be set or those grids
// stay closed.
void MasterForm::setFieldsEnabled(bool on)
{
    m_indisblget = !on;
    for (QWidget *c : m_controls)
        c->setEnabled(on);
    if (m_grid) m_grid->setEnabled(on);
    openSubGrids();
    m_indisblget = false;
}

// Refreshing a grid without rows leaves its header and one blank row to type in.
void MasterForm::clearFields()
{
    for (int i = 0; i < m_controls.size(); ++i)
        clearControl(m_controls[i], m_layouts[i].control);
    if (m_grid) m_grid->refresh();
    for (MasterDetailGrid *g : m_subGrids)
        g->refresh();
}

// A grid that names no check field follows the entry itself. One that names a check field is open
// while that field is enabled and above 0; if the master has no such field, the grid stays closed.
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

// The grids are told apart by their object names, compared without regard to case.
MasterDetailGrid *MasterForm::subGrid(const QString &name) const
{
    for (MasterDetailGrid *g : m_subGrids)
        if (g->objectName().compare(name.trimmed(), Qt::CaseInsensitive) == 0) return g;
    return nullptr;
}

// The header is counted, so a blank grid gives 2 and data starts at row 1; 0 means there is no
// such grid.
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

// Counts the header row as well; a loop over the data runs from 1 to gridRows() - 1.
int MasterForm::gridRows() const
{
    return m_grid ? m_grid->rows() : 0;
}

int MasterForm::gridCols() const
{
    return m_grid ? m_grid->cols() : 0;
}

// A cell past the last row or column, or a master without a detail grid, reads as empty text.
QString MasterForm::gridCell(int row, int col) const
{
    return m_grid && row < m_grid->rows() && col < m_grid->cols() ? m_grid->textMatrix(row, col) : QString();
}

// Writes straight into the cell: the column's Validate and Valid hooks do not run, and a cell past
// the end is ignored.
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

// The cell becomes current even when the keyboard is then left with a button, so the grid stands
// on it when it is entered later.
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

// The flags are cleared first because refreshList reads m_inEntry to decide whether the list
// shows. This does not load a record; callers that need one shown call showRecord.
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

// Sets the form's state and swaps the buttons, but does not open the fields or touch m_addnew. The
// count of typed changes restarts last, so what was on the screen before does not make Esc ask.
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

// Stepping before the first record leaves the record set on no record, so it is put back: with
// three records, Back on record 1 reaches the start, tells the user and returns to record 1. A set
// already at its start is told so without moving.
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

// The mirror of moveBack: a step past the last record is undone with moveLast, so there is a
// current record again when showRecord reads it.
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

// The pick list works on the model's own query and order. What it returns replaces the model's
// record set, so the side list has to be bound again before the record is shown.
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
    // The list form is needed after it closes, as the choice is read from it; it is freed when
    // this method ends.
    auto list = std::make_unique<ListForm>(setup, m_model.rs1(), this);
    showModal(list.get());
    // Esc or the close box leave the master on its record and in its order.
    if (!list->escaped()) {
        guarded([&] {
            // The order and the records are taken over together, so that the model's order matches
            // the rows it holds.
            m_model.setCurrentOrder(list->currentExpression());
            m_model.rs1() = list->recordset();
        });
    }
    refreshList();
    guarded([this] { showRecord(); });
    setStatus(QStringLiteral("Record displayed"));
}

QString MasterForm::keyHintFor(const QString &tag)
{
    return keyHints().value(tag.trimmed().toUpper());
}

// An empty hook removes the tag's hook and its hint; setting a tag again replaces both. The hook
// is looked up at each key press, so a change also reaches forms already open.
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

// Gets the keys the focused control has not used. The master's own hook comes first and can
// therefore take even Esc and F1; when it returns false the key goes on to the handling below.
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
        // Saving from the question may already have ended the entry, so the state is tested again
        // and an entry is cancelled just when one is still open. This comes before close, because
        // closeEvent skips the EXIT hook during an entry.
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

// The master's EXIT hook runs when the form closes from browsing, not in the middle of an entry.
// The close itself is not refused here, and accepting it deletes the form.
void MasterForm::closeEvent(QCloseEvent *event)
{
    if (!m_inEntry) runMasterHook(*this, QStringLiteral("EXIT"));
    event->accept();
}

// While browsing this is false whatever was typed earlier; in an entry, typing counts from the
// restart in setEntering.
bool MasterForm::hasTypedChanges() const
{
    return m_inEntry && m_typing->typed();
}

// Passes on the result of saveRecord, so the caller learns whether the record was saved.
bool MasterForm::saveTypedChanges()
{
    return saveRecord();
}

// Goes through closeEvent like the close box, so the EXIT hook runs here too.
void MasterForm::exitForm()
{
    close();
}

} // namespace drav
