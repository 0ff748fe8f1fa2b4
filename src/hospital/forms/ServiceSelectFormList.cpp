// The service list of "Multiple Select ...": loading, the grid, type-ahead, marks and choosing, the
// searches, and the fast-access departments.
#include "hospital/forms/ServiceSelectForm.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/Dialect.h"
#include "core/formstate/TagMemo.h"
#include "core/model/GridModel.h"
#include "core/picklist/LookupCore.h"
#include "core/rights/HospRoleRights.h"
#include "hospital/forms/ServiceSelectDeptForm.h"
#include "hospital/rates/ServiceRateEngine.h"
#include "ui/Guarded.h"
#include "ui/controls/FieldCheck.h"
#include "ui/formstate/FormState.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"
#include "ui/picklist/GridSearchForm.h"
#include "ui/picklist/Lookup.h"
#include "ui/picklist/PickListShared.h"
#include "ui/picklist/ShortListForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace drav {

namespace {

// Both the service list and the advanced search results paint a chosen service in this colour, so
// a change here reaches the two grids together.
const QColor kChosen(0, 0, 255);
// The order is fixed: fillGrid writes its cells in this same sequence, and other methods address
// the code as column 0 and the name as column 1 by number. A new heading needs its cell in
// fillGrid at the same position.
const char *const kHeads[] = {"Code",       "Name",      "Rate",      "IPDRate",
                              "DEPARTMENT", "PanelCode", "shortname", "Remarks"};
// Eight headings give columns 0 to 7. Anything after them is not service data: with the edit
// column the grid has 10 columns, the edit column being 8 and the marker 9; without it the marker
// is 8.
constexpr int kDataCols = int(std::size(kHeads));
// Position of "shortname" in kHeads, used as the type-ahead column when sorting by short name; it
// must move with the heading.
constexpr int kShortNameCol = 6;

// "NAME[CODE]" -> CODE
QString bracketCode(const QString &item)
{
    // For "X-RAY[D1]" the brackets stand at 5 and 8, so two characters from position 6 give "D1".
    // Text without brackets leaves both positions at -1 and yields an empty string, which callers
    // read as "no code".
    const int open = item.indexOf(QLatin1Char('['));
    const int close = item.indexOf(QLatin1Char(']'));
    if (close <= open) return {};
    return item.mid(open + 1, close - open - 1).trimmed();
}

QString number(double v)
{
    return QString::number(v, 'f', 2);
}

} // namespace

// Fills the filter first, because the department lists, the buttons and the service list below are
// all queried through it. It then takes one of two roads: the surgery picker, which returns early,
// or the general one, which ends in a department's list, an empty list or the full list.
void ServiceSelectForm::load()
{
    m_filter.showNotInUse = m_setup.showNotInUse;
    m_filter.withPanelCodeFor = m_setup.withPanelCodeFor;
    m_filter.patientPanel = m_setup.panelCode.trimmed();
    m_filter.opdIpdType = m_setup.opdIpdType.trimmed();
    m_filter.departments = offeredDepartments(parseDeptList(m_setup.deptList), m_setup.panelDepts,
                                              m_setup.mayChooseAllDepts, m_setup.forcePanelDepts);

    const QString patNo = m_setup.patNo.trimmed();
    m_patientLabel->setVisible(!patNo.isEmpty());
    bool consultantShown = false;
    if (!patNo.isEmpty()) {
        const PatientHeading h = patientHeading(m_conn, patNo);
        m_patientLabel->setText(QStringLiteral("IPD No:   ") + patNo +
                                (h.name.isEmpty() ? QString() : QStringLiteral("\n  Name: ") + h.name));
        // The consultant button is offered only when the picker is neither limited to certain
        // departments nor told to open on one.
        if (m_filter.departments.isEmpty() && m_setup.deptCode.trimmed().isEmpty() &&
            !h.consultantCode.isEmpty()) {
            m_consultantButton->setText(h.consultantTitle);
            // The code travels with the button as a property, since its text shows only the title.
            m_consultantButton->setProperty("code", h.consultantCode);
            consultantShown = true;
        }
    }
    // Without a consultant in charge there is nothing to click.
    m_consultantButton->setVisible(consultantShown);
    m_consultantCaption->setVisible(consultantShown);
    // Whatever is already chosen is listed before a service list is loaded, so it shows even when
    // the list that follows does not contain it.
    refreshSelected();

    const bool majorMinor = m_setup.majorMinor;
    m_typeCaption->setVisible(majorMinor);
    m_surgeryType->setVisible(majorMinor);
    m_go->setVisible(majorMinor);
    m_surgeryType->addItem(QStringLiteral("All"));
    for (const DepartmentRow &t : surgeryTypes(m_conn))
        m_surgeryType->addItem(t.name + QLatin1Char('[') + t.code + QLatin1Char(']'));

    // The surgery road offers just the surgery departments. It adds no "Select Department" entry
    // and hides the consultant, medicine, lab and fast-access buttons, as those would lead out of
    // these departments.
    if (m_setup.surgery && !m_setup.surgeryDepts.isEmpty()) {
        for (const DepartmentRow &d : listDepartments(m_conn, m_setup.surgeryDepts, {})) {
            m_depts << d;
            m_department->addItem(d.name + QLatin1Char('[') + d.code + QLatin1Char(']'));
        }
        for (QPushButton *b : {m_consultantList, m_medicineList, m_labList})
            b->hide();
        for (QPushButton *b : m_fastAccess)
            b->hide();
        loadList({.kind = ServiceListKind::Surgery, .surgeryDepts = m_setup.surgeryDepts});
        return;
    }

    setFastAccessButtons(m_filter.departments);
    m_labList->setVisible(hasLabDepartment(m_conn, m_filter.departments));
    m_medicineList->setVisible(hasMedicineDepartment(m_conn, m_filter.departments, m_filter.opdIpdType));
    // Entry 0 is a prompt and not a department: chooseDepartment ignores it, and the search for
    // the opening department below starts at 1.
    m_department->addItem(QStringLiteral("Select Department"));
    m_depts = listDepartments(m_conn, m_filter.departments, m_filter.opdIpdType);
    for (const DepartmentRow &d : m_depts)
        m_department->addItem(d.name + QLatin1Char('[') + d.code + QLatin1Char(']'));
    // An empty filter means no limit, so the message appears only when departments were named and
    // none of them came back.
    if (m_depts.isEmpty() && !m_filter.departments.isEmpty())
        msgBox(QStringLiteral("None of the departments offered is in use."));

    const QString dept = m_setup.deptCode.trimmed();
    // The box is moved to the department if it is among the entries, but the list is loaded by the
    // code itself, so it opens even when the box has no such entry. Unlike a choice made in the
    // box, this request sets ownOnly.
    if (!dept.isEmpty()) {
        for (int i = 1; i < m_department->count(); ++i)
            if (bracketCode(m_department->itemText(i)).compare(dept, Qt::CaseInsensitive) == 0) {
                m_department->setCurrentIndex(i);
                break;
            }
        const ServiceListRequest r{.kind = ServiceListKind::Department, .dept = dept, .ownOnly = true};
        loadList(r);
        showRecent(r);
    } else if (!m_filter.departments.isEmpty() && m_depts.isEmpty()) {
        // The departments offered are none in use: an empty list, not every service.
        fillGrid({});
    } else {
        loadList({.kind = ServiceListKind::All});
    }
}

// Every service query of the picker goes through here. The request is kept so that setSort and
// filterSurgeryType can run it again with one thing changed.
void ServiceSelectForm::loadList(const ServiceListRequest &request)
{
    m_request = request;
    // The radio buttons decide the order, and a sort set by the caller is overwritten. Name is the
    // fallback when neither Code nor ShortName is checked.
    m_request.sort = m_sortByCode->isChecked()        ? ServiceSort::Code
                     : m_sortByShortName->isChecked() ? ServiceSort::ShortName
                                                      : ServiceSort::Name;
    fillGrid(listServices(m_conn, m_filter, m_request));
}

// The marker is the last column whatever the layout, and the edit column, when there is one,
// stands directly before it. Code that reaches either counts from the right, so adding data
// columns does not disturb it.
int ServiceSelectForm::markerCol() const
{
    return m_grid->cols() - 1;
}

// Replaces the whole list. The marks are drawn from m_chosen and not carried over from the old
// rows, so a service chosen in one department is still marked when another list containing it is
// loaded.
void ServiceSelectForm::fillGrid(const QList<ServiceRow> &rows)
{
    // Eight data columns, an optional edit column and the marker: 9 or 10 in all.
    const int cols = kDataCols + (m_setup.editColumn ? 1 : 0) + 1;
    m_grid->setRedraw(false);
    // Cutting the grid to its heading row first drops the old rows before the columns are laid out
    // again.
    m_grid->setRows(1);
    m_grid->setCols(cols);
    for (int c = 0; c < kDataCols; ++c)
        m_grid->setTextMatrix(0, c, QString::fromLatin1(kHeads[c]));
    for (int c = 2; c <= 5; ++c)
        m_grid->setColWidth(c, 1600);
    if (m_setup.editColumn) m_grid->setColWidth(cols - 2, 400);
    m_grid->setColWidth(1, 3500);
    m_grid->setColWidth(cols - 1, 300);
    m_grid->setRows(1 + int(rows.size()));
    int r = 1;
    for (const ServiceRow &s : rows) {
        const QString cells[] = {s.code,       s.name,      number(s.rate), number(s.ipdRate),
                                 s.department, s.panelCode, s.shortName,    s.remarks};
        for (int c = 0; c < kDataCols; ++c)
            m_grid->setTextMatrix(r, c, cells[c]);
        // A value typed earlier comes back from the chosen set when its service is listed again; a
        // service without one gets an empty cell.
        if (m_setup.editColumn) m_grid->setTextMatrix(r, cols - 2, m_chosen.values().value(s.code));
        markRow(r, m_chosen.contains(s.code));
        ++r;
    }
    m_grid->setRedraw(true);
    if (!rows.isEmpty()) m_grid->setCurrent(1, 1);
    // The typed prefix and the index describe the rows just replaced. The index is rebuilt only
    // after the new rows are in place, because it is sampled from the grid.
    clearTyped();
    rebuildIndex();
    setFocusIfEnabled(m_grid);
}

// Leaves a heading and one blank row. Code and Rowno are hidden but still needed:
// chooseFromAdvanced reads both from the clicked row, while the user sees only the name.
void ServiceSelectForm::blankAdvanced()
{
    m_advancedGrid->setRows(1);
    m_advancedGrid->setCols(3);
    const char *const heads[] = {"Code", "Name", "Rowno"};
    for (int c = 0; c < 3; ++c) {
        m_advancedGrid->setTextMatrix(0, c, QString::fromLatin1(heads[c]));
        m_advancedGrid->setColHidden(c, c != 1);
    }
    m_advancedGrid->setColWidth(1, 4600);
    m_advancedGrid->setRows(2);
}

void ServiceSelectForm::toggleAdvanced()
{
    m_advancedFrame->setVisible(!m_advancedFrame->isVisible());
    if (m_advancedFrame->isVisible())
        setFocusIfEnabled(m_advancedText);
    else
        setFocusIfEnabled(m_grid);
}

// Every service of the list whose name holds the text, ignoring case, then one blank row.
void ServiceSelectForm::advancedSearch()
{
    blankAdvanced();
    // With nothing typed, every service of the list matches, because any name contains an empty
    // text.
    const QString text = m_advancedText->text().trimmed();
    int n = 0;
    for (int r = 1; r < m_grid->rows(); ++r) {
        if (!m_grid->textMatrix(r, 1).contains(text, Qt::CaseInsensitive)) continue;
        ++n;
        // Heading, n results and a blank row: the third match makes the grid 5 rows high.
        m_advancedGrid->setRows(n + 2);
        m_advancedGrid->setTextMatrix(n, 0, m_grid->textMatrix(r, 0));
        m_advancedGrid->setTextMatrix(n, 1, m_grid->textMatrix(r, 1));
        // The row number mainly tells a result from the blank last row; the service itself is
        // looked up again by code.
        m_advancedGrid->setTextMatrix(n, 2, QString::number(r));
        m_advancedGrid->setCellForeColor(n, 1,
                                         m_chosen.contains(m_grid->textMatrix(r, 0)) ? kChosen : Qt::black);
    }
    if (n > 0) m_advancedGrid->setCurrent(1, 1);
}

// The service is found by its code: the list may have been re-sorted since the search.
void ServiceSelectForm::chooseFromAdvanced()
{
    const int r = m_advancedGrid->row();
    if (r < 1 || r >= m_advancedGrid->rows()) return;
    const int row = codeRow(m_advancedGrid->textMatrix(r, 0));
    // The blank last row has no row number, which reads as 0 and is refused here. A service that
    // has left the list since the search gives a row of -1 and is refused as well.
    if (m_advancedGrid->textMatrix(r, 2).toInt() <= 0 || row < 1) return;
    // toggleCurrent works on the grid's current row, so that row is set first; a column of -1 is
    // raised to 0.
    m_grid->setCurrent(row, std::max(0, m_grid->col()));
    toggleCurrent();
    // In single selection the toggle ends in finish, so once closing has begun neither the colour
    // nor the focus is touched.
    if (m_closing) return;
    // The colour is asked of the chosen set after the toggle, because the toggle may have added
    // the service, removed it or been refused.
    m_advancedGrid->setCellForeColor(
        r, 1, m_chosen.contains(m_advancedGrid->textMatrix(r, 0)) ? kChosen : Qt::black);
    // Moving to the next result lets repeated keys go through the results one after another; on
    // the last row the cursor stays.
    if (r < m_advancedGrid->rows() - 1) m_advancedGrid->setCurrent(r + 1, 1);
    m_advancedGrid->setFocus();
}

// The prefix and the label showing it are emptied together, so the next character starts a new
// search.
void ServiceSelectForm::clearTyped()
{
    m_typedKey.clear();
    m_typedLabel->clear();
}

// The index samples the sorted column every 50 rows, so typing looks at a few rows of a long list only.
void ServiceSelectForm::rebuildIndex()
{
    m_index = TypeAheadModel::sample(m_grid->gridModel(), m_indexCol);
    m_indexGrid->setRows(0);
    m_indexGrid->setCols(2);
    m_indexGrid->setColWidth(0, 600);
    m_indexGrid->setColWidth(1, 5000);
    m_indexGrid->setRows(int(m_index.rows.size()));
    for (int i = 0; i < m_index.rows.size(); ++i) {
        m_indexGrid->setTextMatrix(i, 0, QString::number(m_index.rows.at(i) + m_grid->fixedRows()));
        m_indexGrid->setTextMatrix(i, 1, m_index.texts.at(i));
    }
}

// A character that extends the prefix to no row is dropped.
void ServiceSelectForm::typeAhead(QChar ch)
{
    // The longer prefix is tried before it is stored, so a miss leaves the prefix, the label and
    // the cursor as they were.
    const QString typed = m_typedKey + ch;
    const int line = TypeAheadModel::findIndexed(m_grid->gridModel(), m_index, typed);
    if (line < 0) return;
    m_typedKey = typed;
    m_typedLabel->setText(m_typedKey);
    const int row = line + m_grid->fixedRows();
    m_grid->setCurrent(row, m_indexCol);
    m_grid->setTopRow(row);
}

// Colours the row and writes the marker together. toggleCurrent decides by the marker whether a
// row is chosen, so a change to m_chosen that concerns a listed service must be followed by this
// call.
void ServiceSelectForm::markRow(int row, bool chosen)
{
    m_grid->setTextMatrix(row, markerCol(), chosen ? QStringLiteral("*") : QStringLiteral(" "));
    for (int c = 0; c < m_grid->cols(); ++c) {
        m_grid->setCellForeColor(row, c, chosen ? kChosen : QColor(Qt::black));
        if (chosen) m_grid->setCellFontBold(row, c, true);
    }
}

// Compares trimmed codes from row 1 down and returns the first match, or -1. Not being found is
// ordinary: a service can be chosen while the grid shows another department's list, so callers
// test the row before marking it.
int ServiceSelectForm::codeRow(const QString &code) const
{
    for (int r = 1; r < m_grid->rows(); ++r)
        if (m_grid->textMatrix(r, 0).trimmed() == code.trimmed()) return r;
    return -1;
}

void ServiceSelectForm::toggleCurrent()
{
    const int row = m_grid->row();
    if (row < 1 || row >= m_grid->rows()) return;
    const QString code = m_grid->textMatrix(row, 0);
    if (code.trimmed().isEmpty()) return;
    const int col = m_grid->col();
    // When choose refuses the code, the row stays unmarked and the cursor does not move. After a
    // success the cursor goes one row down, ready for the next service; un-choosing leaves it in
    // place.
    if (m_grid->textMatrix(row, markerCol()) != QLatin1String("*")) {
        if (m_chosen.choose(code)) {
            markRow(row, true);
            clearTyped();
            if (row < m_grid->rows() - 1) m_grid->setCurrent(row + 1, col);
        }
    } else {
        m_chosen.unchoose(code);
        markRow(row, false);
    }
    // This must come before finish, since it copies the edit column's values into the chosen set.
    refreshSelected();
    // In single selection both directions close the picker, with whatever is still chosen after
    // the toggle.
    if (!m_setup.multiSel) finish(true);
}

// Brings m_chosen and its display into step, and is called after each change of the choice in
// these methods.
void ServiceSelectForm::refreshSelected()
{
    // The edit column's values follow their services into the chosen set.
    if (m_setup.editColumn)
        for (int r = 1; r < m_grid->rows(); ++r)
            if (m_chosen.contains(m_grid->textMatrix(r, 0)))
                m_chosen.setValue(m_grid->textMatrix(r, 0), m_grid->textMatrix(r, m_grid->cols() - 2));
    const QStringList codes = m_chosen.codes();
    // Two services share a row. Three need the heading and 2 rows, and 2 + 3 / 2 gives exactly 3;
    // four give 4 rows, the last one blank.
    m_selectedGrid->setRows(2 + int(codes.size()) / 2);
    for (int r = 1; r < m_selectedGrid->rows(); ++r)
        for (int c = 0; c < 4; ++c)
            m_selectedGrid->setTextMatrix(r, c, {});
    for (int i = 0; i < codes.size(); ++i) {
        // The fourth service, i = 3, lands in row 2 with its code in column 2 and its name in
        // column 3.
        const int r = 1 + i / 2, c = (i % 2) * 2;
        m_selectedGrid->setTextMatrix(r, c, codes[i]);
        // The name is looked up by code and not read from the grid, which may be showing a list
        // without this service.
        m_selectedGrid->setTextMatrix(r, c + 1, serviceName(m_conn, codes[i]));
    }
    m_selectedFrame->setTitle(codes.isEmpty() ? QStringLiteral("Selected Services")
                                              : QStringLiteral("Selected Services[ %1 ]").arg(codes.size()));
}

void ServiceSelectForm::chooseDepartment(int index)
{
    const QString item = m_department->itemText(index).trimmed();
    if (item.isEmpty() || item == QLatin1String("Select Department")) return;
    const QString code = bracketCode(item);
    if (code.isEmpty()) return;
    colourButtons(nullptr);
    const ServiceListRequest r{.kind = ServiceListKind::Department, .dept = code};
    loadList(r);
    showRecent(r);
}

void ServiceSelectForm::showList(ServiceListKind kind, const QString &dept, int button)
{
    // The button argument is an index into this array: 0 consultant, 1 medicine, 2 lab, 3 to 6
    // fast access, 7 all. A negative index colours none, and 8 or more would read past the end.
    QPushButton *buttons[] = {m_consultantList, m_medicineList,  m_labList,       m_fastAccess[0],
                              m_fastAccess[1],  m_fastAccess[2], m_fastAccess[3], m_allList};
    colourButtons(button >= 0 ? buttons[button] : nullptr);
    ServiceListRequest r{.kind = kind, .dept = dept};
    // In a surgery picker "all" means all services of the surgery departments. Without such
    // departments the list on show is kept.
    if (kind == ServiceListKind::All && m_setup.surgery) {
        if (m_setup.surgeryDepts.isEmpty()) return;
        r = {.kind = ServiceListKind::Surgery, .surgeryDepts = m_setup.surgeryDepts};
    }
    loadList(r);
    // The test is on the kind asked for, not on r.kind, so the surgery list too returns here
    // without querying recent services.
    if (kind == ServiceListKind::All) {
        if (!m_setup.surgery)
            for (QPushButton *b : m_recentServices)
                b->hide();
        return;
    }
    showRecent(r);
}

// Exactly the active button gets the other background role; with nullptr none matches and all go
// back to plain, as after a choice in the department box.
void ServiceSelectForm::colourButtons(QPushButton *active)
{
    for (QPushButton *b : {m_consultantList, m_medicineList, m_labList, m_fastAccess[0], m_fastAccess[1],
                           m_fastAccess[2], m_fastAccess[3], m_allList})
        b->setBackgroundRole(b == active ? QPalette::Base : QPalette::Button);
}

// The radio buttons and m_indexCol have to be set before the reload: loadList takes the order from
// the buttons, and fillGrid samples the index from m_indexCol. A mismatch would let type-ahead
// search a column that is not sorted.
void ServiceSelectForm::setSort(ServiceSort sort)
{
    m_sortByCode->setChecked(sort == ServiceSort::Code);
    m_sortByName->setChecked(sort == ServiceSort::Name);
    m_sortByShortName->setChecked(sort == ServiceSort::ShortName);
    m_indexCol = sort == ServiceSort::Code ? 0 : sort == ServiceSort::Name ? 1 : kShortNameCol;
    loadList(m_request);
}

void ServiceSelectForm::showRecent(const ServiceListRequest &request)
{
    if (m_setup.patNo.trimmed().isEmpty()) return;
    const QList<RecentService> recent = recentServices(m_conn, m_filter, request, m_setup.patNo);
    // Runs over all the buttons, not just the services found, so that buttons left from the
    // previous list are hidden and lose their code.
    for (int i = 0; i < kRecentServiceCount; ++i) {
        const bool shown = i < recent.size();
        m_recentServices[i]->setVisible(shown);
        m_recentServices[i]->setText(shown ? recent[i].name : QString());
        m_recentServices[i]->setProperty("code", shown ? recent[i].code : QString());
    }
}

void ServiceSelectForm::chooseRecent(const QString &code, const QString &name)
{
    if (code.trimmed().isEmpty()) return;
    // A recent button only adds. Pressing it for a service already chosen gives the message and
    // does not un-choose it, unlike a toggle in the grid.
    if (m_chosen.contains(code)) {
        msgBox(QStringLiteral("Service ") + name + QStringLiteral("  is alredyadded "));
        return;
    }
    m_chosen.choose(code);
    // The service need not be in the list on show. It is then chosen without a row to mark, and
    // fillGrid marks it once a list containing it is loaded.
    const int row = codeRow(code);
    if (row > 0) {
        markRow(row, true);
        m_grid->setCurrent(row, m_grid->col() < 0 ? 1 : m_grid->col());
    }
    refreshSelected();
    setFocusIfEnabled(m_grid);
    if (!m_setup.multiSel) finish(true);
}

void ServiceSelectForm::chooseByCode()
{
    const QString typed = m_serviceCode->text();
    if (typed.trimmed().isEmpty()) return;
    ServiceSelectDeptForm form(m_conn,
                               {.panelCode = m_setup.panelCode,
                                .departments = m_filter.departments,
                                .multi = m_setup.multiSel,
                                .mayChooseAllDepts = m_setup.mayChooseAllDepts},
                               typed, this);
    // When the code was usable as typed, the form already holds its result and is never shown; the
    // result is read the same way in both cases.
    if (!form.takenAtOnce()) showModal(&form);
    QList<ServiceDetails> got = form.result().rest;
    // The first service is kept apart from the rest in the result, and putting it in front
    // preserves the order of choosing.
    if (!form.result().first.code.isEmpty()) got.prepend(form.result().first);
    m_serviceCode->clear();
    bool any = false;
    for (const ServiceDetails &s : got) {
        // A refused code does not count as a choice, so a single-selection picker stays open if
        // nothing was added.
        if (!m_chosen.choose(s.code)) continue;
        any = true;
        const int row = codeRow(s.code);
        if (row > 0) markRow(row, true);
    }
    refreshSelected();
    setFocusIfEnabled(m_grid);
    if (any && !m_setup.multiSel) finish(true);
}

void ServiceSelectForm::selectAll()
{
    // Starts from nothing: choices made in other lists are dropped, and the order of choosing
    // becomes the order of the rows.
    m_chosen.clear();
    for (int r = 1; r < m_grid->rows(); ++r) {
        const bool chosen = m_chosen.choose(m_grid->textMatrix(r, 0));
        if (chosen) markRow(r, true);
    }
    refreshSelected();
    setFocusIfEnabled(m_grid);
}

void ServiceSelectForm::unselectAll()
{
    // Empties the whole choice, including services that the current list does not show.
    m_chosen.clear();
    for (int r = 1; r < m_grid->rows(); ++r)
        if (!m_grid->textMatrix(r, 0).trimmed().isEmpty()) markRow(r, false);
    refreshSelected();
    setFocusIfEnabled(m_grid);
}

void ServiceSelectForm::groupSelect(int col, GroupOp op, const QString &value)
{
    // askGroupSelect passes -1 when the field picked is not a heading. The upper bound keeps the
    // edit column and the marker out of the comparison.
    if (col < 0 || col >= kDataCols) return;
    // Matching rows are added to the choice already made. The comparison gets the cell's text, so
    // a rate of 150 is handed over as "150.00".
    for (int r = 1; r < m_grid->rows(); ++r)
        if (groupMatch(m_grid->textMatrix(r, col), op, value) && m_chosen.choose(m_grid->textMatrix(r, 0)))
            markRow(r, true);
    refreshSelected();
}

void ServiceSelectForm::askGroupSelect()
{
    QStringList heads;
    // The headings are read in column order, so the position of the picked one is its column:
    // "Rate" gives 2.
    for (int c = 0; c < kDataCols; ++c)
        heads << m_grid->textMatrix(0, c);
    ShortListForm form(heads, this);
    showModal(&form);
    if (form.quit()) return;
    static const std::pair<const char *, GroupOp> ops[] = {{"=", GroupOp::Equal},
                                                           {"<", GroupOp::Less},
                                                           {"<=", GroupOp::LessEqual},
                                                           {">", GroupOp::Greater},
                                                           {">=", GroupOp::GreaterEqual}};
    const QString op = form.op()->currentText().trimmed();
    for (const auto &[text, value] : ops)
        if (op == QLatin1String(text)) {
            groupSelect(int(heads.indexOf(form.field()->currentText().trimmed())), value,
                        form.value()->text());
            return;
        }
    // Any other operator chooses nothing.
}

void ServiceSelectForm::filterSurgeryType()
{
    const QString item = m_surgeryType->currentText().trimmed();
    // Starts from the request on show and changes only the surgery type, so the filter narrows the
    // current list; "All" sets a blank type.
    ServiceListRequest r = m_request;
    r.surgeryType =
        item.compare(QLatin1String("ALL"), Qt::CaseInsensitive) == 0 ? QString() : bracketCode(item);
    loadList(r);
}

void ServiceSelectForm::setFastAccessButtons(const QStringList &offered)
{
    // All are hidden first, because a slot that is not returned below would otherwise keep its old
    // caption and department.
    for (QPushButton *b : m_fastAccess)
        b->hide();
    const FastAccessSet saved = loadFastAccess(m_conn, m_setup.userName);
    for (const FastAccessButton &b : fastAccessButtons(m_conn, saved, offered)) {
        m_fastAccess[b.slot]->setText(b.caption);
        m_fastAccess[b.slot]->setProperty("code", b.code);
        m_fastAccess[b.slot]->show();
    }
}

void ServiceSelectForm::openFastAccessSetting()
{
    m_fastAccessFrame->show();
    const FastAccessSet saved = loadFastAccess(m_conn, m_setup.userName);
    bool any = false;
    for (const FastAccessSlot &s : saved)
        any = any || !s.code.isEmpty() || !s.name.isEmpty();
    // With nothing saved the boxes are left as they are instead of being blanked.
    if (any)
        for (int i = 0; i < kFastAccessSlots; ++i) {
            m_fastAccessDept[i]->setText(saved[size_t(i)].code);
            m_fastAccessDeptName[i]->setText(saved[size_t(i)].name);
        }
    setFocusIfEnabled(m_fastAccessDept[0]);
}

bool ServiceSelectForm::checkFastAccessBox(int slot)
{
    QLineEdit *box = m_fastAccessDept[slot];
    const QString known = knownDepartment(m_conn, box->text());
    // Only a non-blank code that is not known opens the search. A known one is replaced by the
    // form knownDepartment returns, and a blank box stays blank.
    if (known.isEmpty() && !box->text().trimmed().isEmpty()) {
        // An unknown code opens the list of departments offered and in use.
        LookupRequest req;
        req.value = box->text();
        req.keyColumn = QStringLiteral("Code");
        req.table = QStringLiteral("Dmast");
        SqlPart w{QStringLiteral("(discard = 'N' OR discard IS NULL OR discard = '')"), {}};
        if (!m_filter.departments.isEmpty())
            appendCond(w, m_conn.dialect().inList(QStringLiteral("code"), m_filter.departments));
        req.listQuery = QStringLiteral("SELECT code, Name FROM Dmast WHERE ") + w.sql;
        req.listParams = w.params;
        req.sortColumn = QStringLiteral("Name");
        req.orders = QStringLiteral("Code`Name");
        req.caption = QStringLiteral("Search form");
        req.conn = &m_conn;
        const LookupResult res = showLookup(req);
        // Leaving the search with Esc empties the box, so an unknown code does not stay in it.
        box->setText(res.escaped ? QString() : res.code);
    } else {
        box->setText(known);
    }
    // Read after the box has its final code, so that name and code belong together.
    m_fastAccessDeptName[slot]->setText(departmentName(m_conn, box->text()));
    return true;
}

void ServiceSelectForm::saveFastAccessSetting()
{
    FastAccessSet pinned;
    for (int i = 0; i < kFastAccessSlots; ++i)
        pinned[size_t(i)] = {m_fastAccessDept[i]->text(), m_fastAccessDeptName[i]->text()};
    try {
        saveFastAccess(m_conn, m_setup.userName, pinned);
    } catch (const AppError &e) {
        // The frame stays open with what was typed.
        msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    // Reached only after a successful save; the buttons are then reloaded from what was stored,
    // not from the boxes.
    m_fastAccessFrame->hide();
    guarded([&] { setFastAccessButtons({}); });
    setFocusIfEnabled(m_grid);
}

} // namespace drav
