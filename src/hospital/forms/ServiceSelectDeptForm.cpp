/*
 * Lets the user choose services department by department, or takes a given code without asking.
 * The constructor builds and wires both grids, then tries the code; only when that yields nothing
 * does it fill the departments and list the services of the first entry. From there listDepartment
 * refills the service grid, toggleMark sets or clears the "*" in its Select column, and pressOk
 * reads those marks back. The grid text is the only record of what is marked, so a new listing
 * starts with no marks.
 */
#include "hospital/forms/ServiceSelectDeptForm.h"

#include "core/Prompt.h"
#include "ui/Guarded.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace drav {

namespace {

const QColor kMarked(255, 255, 0);
constexpr int kSelectCol = 2;

} // namespace

ServiceSelectDeptForm::ServiceSelectDeptForm(Connection &conn, const DeptChoiceRequest &request,
                                             const QString &code, QWidget *parent)
    : QDialog(parent), m_conn(conn), m_choice(prepareDeptChoice(conn, request))
{
    setObjectName(QStringLiteral("frmAddServiceDepartmentwise"));
    setWindowTitle(QStringLiteral("Choose the Service"));
    auto *top = new QVBoxLayout(this);
    auto *head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("Selected Department"), this));
    m_departmentCode = new QLabel(this);
    m_departmentCode->setObjectName(QStringLiteral("lbldcode"));
    head->addWidget(m_departmentCode, 1);
    top->addLayout(head);
    auto *grids = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Department"), this));
    m_departments = new Grid(this);
    m_departments->setObjectName(QStringLiteral("fgdept"));
    left->addWidget(m_departments);
    auto *right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Service"), this));
    m_services = new Grid(this);
    m_services->setObjectName(QStringLiteral("Fgservice"));
    right->addWidget(m_services);
    grids->addLayout(left, 1);
    grids->addLayout(right, 1);
    top->addLayout(grids, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    auto *ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("Cmdok"));
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Cmdcancel"));
    // Push buttons in a QDialog are auto-default, so Enter pressed elsewhere could click one.
    // Turned off, Enter is left to the grids, where it lists a department or marks a service.
    for (QPushButton *b : {ok, cancel}) {
        b->setAutoDefault(false);
        bottom->addWidget(b);
    }
    top->addLayout(bottom);
    new FormKeys(this);
    connect(ok, &QPushButton::clicked, this, [this] { guarded([&] { pressOk(); }); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_departments, &QTableView::clicked, this,
            [this] { guarded([&] { listDepartment(m_departments->row()); }); });
    connect(m_departments, &Grid::keyPress, this, [this](int key) {
        if (key == 13 || key == 32) guarded([&] { listDepartment(m_departments->row()); });
    });
    // The mouse marks only from the Select column, so a click on a code or name just moves the
    // current cell. Enter (13) and Space (32) below mark from whichever column is current.
    connect(m_services, &QTableView::clicked, this, [this] {
        if (m_services->col() == kSelectCol) toggleMark(m_services->row());
    });
    connect(m_services, &Grid::keyPress, this, [this](int key) {
        if (key == 13 || key == 32) toggleMark(m_services->row());
    });

    m_departments->setFixedRows(1);
    m_departments->setCols(2);
    m_departments->setTextMatrix(0, 0, QStringLiteral("Code"));
    m_departments->setTextMatrix(0, 1, QStringLiteral("Name"));
    m_departments->setColWidth(0, 1600);
    m_departments->setColWidth(1, 2800);
    m_services->setFixedRows(1);
    m_services->setCols(3);
    const char *heads[] = {"Code", "Name", "Select"};
    const int widths[] = {1500, 2700, 700};
    for (int c = 0; c < 3; ++c) {
        m_services->setTextMatrix(0, c, QString::fromLatin1(heads[c]));
        m_services->setColWidth(c, widths[c]);
    }
    resize(900, 600);

    // Comes after the widgets are built, so the grid pointers are valid even when the form is
    // never shown. On this path the department lists stay unread and m_ok stays false: an opener
    // has to test takenAtOnce() as well as okPressed().
    const QString taken = serviceTakenAtOnce(conn, m_choice, code);
    if (!taken.isEmpty()) {
        m_takenAtOnce = true;
        m_result = collectChosenServices(conn, {taken});
        return;
    }
    const QList<DeptRow> depts = choiceDepartments(conn, m_choice);
    // Row 0 is the heading and row 1 the "ALL" entry, so departments start at row 2. Three
    // departments give 5 rows, with the last one in row 4.
    m_departments->setRows(2 + int(depts.size()));
    m_departments->setTextMatrix(1, 0, QStringLiteral("ALL"));
    m_departments->setTextMatrix(1, 1, QStringLiteral("ALL Applicable Department"));
    int r = 2;
    for (const DeptRow &d : depts) {
        m_departments->setTextMatrix(r, 0, d.code);
        m_departments->setTextMatrix(r++, 1, d.name);
        m_listedDepts << d.code;
    }
    // Needs m_listedDepts complete, because the "ALL" row hands that list to choiceServices.
    listDepartment(1);
    m_departments->setCurrent(1, 0);
    m_departments->setFocus();
}

void ServiceSelectDeptForm::listDepartment(int row)
{
    // Turns away the heading and a row outside the grid, so a click with no current row does
    // nothing.
    if (row < 1 || row >= m_departments->rows()) return;
    const QString code = m_departments->textMatrix(row, 0).trimmed();
    if (code.isEmpty()) return;
    // The row number decides, not the text, so a department whose own code is "ALL" in a later row
    // is still listed by its code. For row 1 an empty code is passed and the department label is
    // blanked.
    const bool all = row == 1;
    m_departmentCode->setText(all ? QString() : m_departments->textMatrix(row, 1));
    const DeptServices list = choiceServices(m_conn, m_choice, all ? QString() : code, m_listedDepts);
    if (list.fellBack)
        msgBox(QStringLiteral("There are no services Defined under the Department you have selected. Hence "
                              "Showing you all the Services across all Departments"));
    m_services->setRedraw(false);
    m_services->setRows(1 + int(list.services.size()));
    int r = 1;
    for (const DeptRow &s : list.services) {
        m_services->setTextMatrix(r, 0, s.code);
        m_services->setTextMatrix(r, 1, s.name);
        m_services->setTextMatrix(r++, kSelectCol, {});
    }
    m_services->setRedraw(true);
}

void ServiceSelectDeptForm::toggleMark(int row)
{
    if (row < 1 || row >= m_services->rows()) return;
    // A row without a code cannot be marked, in either choice.
    if (m_services->textMatrix(row, 0).trimmed().isEmpty()) return;
    // The "*" is what counts, here and in pressOk; the yellow background only shows it.
    const bool marked = m_services->textMatrix(row, kSelectCol).trimmed() == QLatin1String("*");
    auto paint = [this](int r, bool on) {
        m_services->setTextMatrix(r, kSelectCol, on ? QStringLiteral("*") : QString());
        for (int c = 0; c < 3; ++c)
            m_services->setCellBackColor(r, c, on ? kMarked : QColor(Qt::white));
    };
    // In single choice, marking a row first clears the others: with row 2 marked, toggling row 5
    // leaves only row 5. Toggling row 5 again skips this loop and leaves nothing marked.
    if (!marked && !m_choice.request.multi)
        for (int r = 1; r < m_services->rows(); ++r)
            if (r != row && m_services->textMatrix(r, kSelectCol).trimmed() == QLatin1String("*"))
                paint(r, false);
    paint(row, !marked);
}

void ServiceSelectDeptForm::pressOk()
{
    // Codes are gathered in grid order, not in the order they were marked. With no mark the list
    // is empty and the dialog is still accepted with okPressed() true.
    QStringList codes;
    for (int r = 1; r < m_services->rows(); ++r)
        if (m_services->textMatrix(r, kSelectCol).trimmed() == QLatin1String("*"))
            codes << m_services->textMatrix(r, 0).trimmed();
    if (!m_choice.request.multi && codes.size() > 1) codes = codes.mid(0, 1);
    // Runs before m_ok is set: if it throws, the dialog is not accepted and okPressed() stays
    // false, so no half-made result passes for a choice.
    m_result = collectChosenServices(m_conn, codes);
    m_ok = true;
    accept();
}

} // namespace drav
