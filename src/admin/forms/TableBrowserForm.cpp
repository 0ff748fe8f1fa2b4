#include "admin/forms/TableBrowserForm.h"

#include "admin/forms/FormButtons.h"
#include "admin/tools/TableBrowser.h"
#include "core/AppError.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/formstate/LineReportSender.h"
#include "ui/Guarded.h"
#include "ui/grid/Grid.h"
#include "ui/printframe/VunPrintFrame.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace drav {

namespace {

QTableWidget *list(const QString &name, const QStringList &heads, const QList<int> &twips, QWidget *parent)
{
    auto *t = new QTableWidget(0, int(heads.size()), parent);
    t->setObjectName(name);
    t->setHorizontalHeaderLabels(heads);
    for (int c = 0; c < twips.size(); ++c)
        t->setColumnWidth(c, Grid::twipsToPixels(twips.at(c)));
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setTabKeyNavigation(false);
    return t;
}

} // namespace

TableBrowserForm::TableBrowserForm(Connection &conn, QWidget *parent) : QDialog(parent), m_conn(conn)
{
    setObjectName(QStringLiteral("trial"));
    setWindowTitle(QStringLiteral("Trial"));
    auto *layout = new QVBoxLayout(this);
    auto *grids = new QHBoxLayout;
    m_tables = list(QStringLiteral("fg1"), {QStringLiteral("Table Name")}, {3000}, this);
    QFont bold = m_tables->font();
    bold.setBold(true);
    m_tables->setFont(bold);
    m_columns = list(QStringLiteral("fg2"),
                     {QStringLiteral("Field Name"), QStringLiteral("Type"), QStringLiteral("Attributes")},
                     {2000, 2000, 1500}, this);
    grids->addWidget(m_tables, 2);
    grids->addWidget(m_columns, 3);
    layout->addLayout(grids, 1);

    auto *boxes = new QHBoxLayout;
    boxes->addWidget(new QLabel(QStringLiteral("Table"), this));
    m_tabName = new QLineEdit(this);
    m_tabName->setObjectName(QStringLiteral("TXTTABNAME"));
    boxes->addWidget(m_tabName, 1);
    layout->addLayout(boxes);

    auto *row = new QHBoxLayout;
    auto *show = namedButton(QStringLiteral("Command1"), QStringLiteral("Show tables"), this);
    auto *previewButton = namedButton(QStringLiteral("Command3"), QStringLiteral("Preview"), this);
    auto *find = namedButton(QStringLiteral("Command4"), QStringLiteral("Find Table"), this);
    auto *exportButton =
        namedButton(QStringLiteral("cmdConvertTableStructure"), QStringLiteral("Export Table To File"), this);
    auto *pk = namedButton(QStringLiteral("cmdIndex"), QStringLiteral("&CHK PRIMERY KEY"), this);
    auto *printAll = namedButton(QStringLiteral("Command2"), QStringLiteral("Print dos all tables"), this);
    auto *close = namedButton(QStringLiteral("Command6"), QStringLiteral("&X"), this);
    for (QPushButton *b : {show, previewButton, printAll, find, exportButton, pk, close})
        row->addWidget(b);
    layout->addLayout(row);

    connect(show, &QPushButton::clicked, this, [this] { guarded([this] { showTables(); }); });
    connect(previewButton, &QPushButton::clicked, this, [this] { guarded([this] { preview(); }); });
    connect(m_columns, &QTableWidget::cellDoubleClicked, this, [this] { guarded([this] { preview(); }); });
    connect(printAll, &QPushButton::clicked, this, [this] {
        guarded([this] {
            if (!sendLineReport(false, structureLines(m_conn)))
                throw AppError(ErrGeneral, QStringLiteral("No printer is set up for text reports"));
        });
    });
    connect(find, &QPushButton::clicked, this, [this] { findTable(); });
    connect(exportButton, &QPushButton::clicked, this, [this] { exportTable(); });
    connect(pk, &QPushButton::clicked, this, [this] { guarded([this] { checkPrimaryKey(); }); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_tables, &QTableWidget::cellDoubleClicked, this,
            [this](int r, int) { guarded([this, r] { chooseTable(r); }); });
    m_tables->installEventFilter(this);
    m_columns->installEventFilter(this);
    resize(Grid::twipsToPixels(12000), Grid::twipsToPixels(8000));
    show->setFocus();
}

bool TableBrowserForm::eventFilter(QObject *watched, QEvent *event)
{
    // Enter on the table list chooses the table, on the column list previews, as a double click does.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (enter && watched == m_tables) {
            const int r = m_tables->currentRow();
            guarded([this, r] { chooseTable(r); });
            return true;
        }
        if (enter && watched == m_columns) {
            guarded([this] { preview(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TableBrowserForm::showTables()
{
    const QStringList names = browsableTables(m_conn);
    m_tables->setRowCount(int(names.size()));
    for (int r = 0; r < names.size(); ++r)
        m_tables->setItem(r, 0, new QTableWidgetItem(names.at(r)));
    if (!names.isEmpty()) {
        m_tables->setCurrentCell(0, 0);
        m_tables->setFocus();
    }
}

void TableBrowserForm::chooseTable(int row)
{
    m_columns->setRowCount(0);
    const QTableWidgetItem *item = m_tables->item(row, 0);
    m_chosen = item ? item->text() : QString();
    m_tabName->setText(m_chosen);
    if (m_chosen.isEmpty()) return;
    const QList<TableColumnInfo> cols = tableColumns(m_conn, m_chosen);
    m_columns->setRowCount(int(cols.size()));
    for (int r = 0; r < cols.size(); ++r) {
        m_columns->setItem(r, 0, new QTableWidgetItem(cols.at(r).name));
        m_columns->setItem(r, 1, new QTableWidgetItem(cols.at(r).type));
        m_columns->setItem(r, 2, new QTableWidgetItem(QString::number(cols.at(r).attributes)));
    }
}

void TableBrowserForm::findTable()
{
    const std::optional<QString> typed =
        inputBox(QStringLiteral("Enter The table Name To Search"), QStringLiteral("Search"));
    if (!typed) return;
    QStringList names;
    for (int r = 0; r < m_tables->rowCount(); ++r)
        names << m_tables->item(r, 0)->text();
    const int row = findTableRow(names, *typed);
    if (row < 0) {
        msgBox(*typed + QStringLiteral("Does not found"));
        return;
    }
    m_tables->setCurrentCell(row, 0);
    m_tables->setFocus();
}

void TableBrowserForm::exportTable()
{
    const std::optional<QString> typed =
        inputBox(QStringLiteral("Please enter the name of table"), QStringLiteral("Dravolin"), m_chosen);
    if (!typed || typed->trimmed().isEmpty()) return;
    guarded([&] { msgBox(QStringLiteral("Data exported to ") + exportListedTable(m_conn, *typed)); });
}

void TableBrowserForm::preview()
{
    ColumnReport rep = tableStructureReport(m_conn, m_chosen);
    if (rep.rows.isEmpty()) return;
    showNotices(sendColumnReport(OutPreview, rep));
}

void TableBrowserForm::checkPrimaryKey()
{
    msgBox(primaryKeyMessage(m_conn, m_tabName->text()));
}

} // namespace drav
