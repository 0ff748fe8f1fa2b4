/*
 * Lists the ledger accounts of a group in a grid, with their phones and addresses. The group box
 * and the last chosen order feed one query, which runs again on Show and on a double-click in the
 * grid. Typing in either of the first two columns searches the rows already loaded and reads
 * nothing afresh.
 */
#include "accounts/forms/LedgerListForm.h"

#include "accounts/forms/BookReportForms.h"
#include "ui/Guarded.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace drav {

namespace {
// Sizes the heading, width and cell arrays and bounds the column accepted for sorting, so these
// must change together.
constexpr int kListColumns = 8;
}

LedgerListForm::LedgerListForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmledgerlist"));
    setWindowTitle(QStringLiteral("LedgerList"));
    auto *top = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Group :"), this));
    m_group = new QLineEdit(this);
    m_group->setObjectName(QStringLiteral("txtgroup"));
    installMasterCodeCheck(m_group, QStringLiteral("pgroup"));
    row->addWidget(m_group);
    auto *show = new QPushButton(QStringLiteral("Show"), this);
    show->setObjectName(QStringLiteral("cmdshow"));
    row->addWidget(show);
    auto *exit = new QPushButton(QStringLiteral("Exit"), this);
    exit->setObjectName(QStringLiteral("cmdexit"));
    exit->setAutoDefault(false);
    row->addWidget(exit);
    row->addStretch();
    top->addLayout(row);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("fg1"));
    top->addWidget(m_grid, 1);
    m_grid->setCols(kListColumns);
    m_grid->setFixedRows(1);
    m_grid->setRows(1);
    const char *heads[] = {"code", "name", "phone1", "phone2", "phone3", "Address1", "Address2", "Address3"};
    const int widths[] = {1200, 2500, 1500, 1500, 1500, 1500, 1500, 1500};
    for (int c = 0; c < kListColumns; ++c) {
        m_grid->setTextMatrix(0, c, QString::fromLatin1(heads[c]));
        m_grid->setColWidth(c, widths[c]);
    }
    resize(1000, 600);
    new FormKeys(this);
    connect(show, &QPushButton::clicked, this, [this] { guarded([this] { showList(); }); });
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    connect(m_grid, &Grid::dblClick, this, [this] { guarded([this] { sortBy(m_grid->col()); }); });
    // Keys up to 32, which include Enter, Escape and the space, never start a search.
    connect(m_grid, &Grid::keyPress, this, [this](int key) {
        if (key > 32 && (m_grid->col() == 0 || m_grid->col() == 1)) search(QString(QChar(key)));
    });
    m_group->setFocus();
}

// Only fills the box; the grid keeps its rows until showList() runs.
void LedgerListForm::setGroup(const QString &group)
{
    m_group->setText(group);
}

void LedgerListForm::showList()
{
    const QList<LedgerContact> list = ledgerList(m_group->text(), m_order);
    // Row 0 holds the headings, so three contacts make four rows; an empty list leaves the
    // headings alone.
    m_grid->setRows(1 + int(list.size()));
    for (int i = 0; i < list.size(); ++i) {
        const LedgerContact &l = list.at(i);
        const QString cells[kListColumns] = {l.code,   l.name,  l.phone1, l.phone2,
                                             l.phone3, l.addr1, l.addr2,  l.addr3};
        for (int c = 0; c < kListColumns; ++c)
            m_grid->setTextMatrix(i + 1, c, cells[c]);
    }
    if (!list.isEmpty()) m_grid->setCurrent(1, 0);
}

void LedgerListForm::sortBy(int column)
{
    if (column < 0 || column >= kListColumns) return;
    // The column index itself becomes the order value, so moving a column also changes what a
    // double-click on it sorts by. The order is kept for later presses of Show.
    m_order = LedgerListOrder(column);
    showList();
}

void LedgerListForm::search(const QString &typed)
{
    const int col = m_grid->col();
    QStringList cells;
    for (int r = 1; r < m_grid->rows(); ++r)
        cells << m_grid->textMatrix(r, col);
    // The cell left is cleared and the one found is yellow, so the eye follows the search.
    m_grid->setCellBackColor(Qt::white);
    // List indexes run one below grid rows: from row 5 the search gets 4, and a result of 7
    // selects row 8. Without a match the cursor stays, but its cell is already white.
    const int found = findByFirstLetter(cells, m_grid->row() - 1, typed);
    if (found < 0) return;
    m_grid->setCurrent(found + 1, col);
    m_grid->setCellBackColor(Qt::yellow);
    m_grid->setTopRow(found + 1);
}

} // namespace drav
