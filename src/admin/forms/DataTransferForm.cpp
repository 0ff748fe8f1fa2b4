#include "admin/forms/DataTransferForm.h"

#include "admin/forms/ConnectionSettingsForm.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/db/Connection.h"
#include "core/db/ConnectionFile.h"
#include "core/rights/RightsTables.h"
#include "ui/Guarded.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace drav {

namespace {

QTableWidget *tableGrid(QWidget *parent, const char *name)
{
    auto *g = new QTableWidget(0, 1, parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setHorizontalHeaderLabels({QStringLiteral("Table Name")});
    g->horizontalHeader()->setStretchLastSection(true);
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    return g;
}

} // namespace

DataTransferForm::DataTransferForm(Connection &main, TableCopy::Direction direction, QWidget *parent)
    : QDialog(parent), m_main(main), m_direction(direction)
{
    const bool exporting = direction == TableCopy::Direction::Export;
    setObjectName(exporting ? QStringLiteral("frmexportdata") : QStringLiteral("frmImportData"));
    setWindowTitle(exporting ? QStringLiteral("Data Transfer") : QStringLiteral("Import Data"));
    auto *grid = new QGridLayout(this);
    auto *choose = new QPushButton(QStringLiteral("..."), this);
    choose->setObjectName(QStringLiteral("Command1"));
    grid->addWidget(new QLabel(QStringLiteral("Select Database"), this), 0, 0);
    grid->addWidget(choose, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("All Tables"), this), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Selected Tables"), this), 1, 1);
    m_all = tableGrid(this, "fg1");
    m_selected = tableGrid(this, "fg2");
    grid->addWidget(m_all, 2, 0);
    grid->addWidget(m_selected, 2, 1);
    m_progress = new QLabel(this);
    m_progress->setObjectName(QStringLiteral("Label4"));
    grid->addWidget(m_progress, 3, 0, 1, 2);
    m_run = new QPushButton(exporting ? QStringLiteral("&Export") : QStringLiteral("&Import"), this);
    m_run->setObjectName(QStringLiteral("cmdImport"));
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    grid->addWidget(m_run, 4, 0);
    grid->addWidget(cancel, 4, 1);
    resize(640, 480);

    connect(choose, &QPushButton::clicked, this, [this] { guarded([this] { chooseDatabase(); }); });
    connect(m_run, &QPushButton::clicked, this, [this] { guarded([this] { run(); }); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_all, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { addTable(row); });
    m_all->installEventFilter(this);
    m_selected->installEventFilter(this);
    if (exporting) listTables();
}

DataTransferForm::~DataTransferForm() = default;

void DataTransferForm::chooseDatabase()
{
    ConnectionSettingsForm settings(this);
    settings.connectionFile = QString::fromLatin1(kExportConnFileName);
    settings.frmcap = QStringLiteral("Select Database");
    showModal(&settings);
    openOther();
}

bool DataTransferForm::openOther()
{
    try {
        m_copy.reset();
        m_other = openFromDb(m_main);
    } catch (const AppError &e) {
        m_other.reset();
        msgBox(e.message() + QStringLiteral("\r\nConnection fail on Source Database."), MsgButtons::Ok,
               MsgIcon::Critical);
        return false;
    }
    if (m_direction == TableCopy::Direction::Export) {
        const QString why = exportTargetRefusal(*m_other);
        if (!why.isEmpty()) {
            m_other.reset();
            msgBox(why, MsgButtons::Ok, MsgIcon::Exclamation);
            return false;
        }
    }
    if (m_direction == TableCopy::Direction::Import) listTables();
    return true;
}

void DataTransferForm::listTables()
{
    Connection *source = m_direction == TableCopy::Direction::Export ? &m_main : m_other.get();
    m_all->setRowCount(0);
    if (!source) return;
    const QStringList names = copyableTables(*source);
    m_all->setRowCount(int(names.size()));
    for (int i = 0; i < names.size(); ++i)
        m_all->setItem(i, 0, new QTableWidgetItem(names[i]));
    if (!names.isEmpty()) m_all->setCurrentCell(0, 0);
}

void DataTransferForm::addTable(int row)
{
    const QTableWidgetItem *item = m_all->item(row, 0);
    if (!item) return;
    const QString name = item->text();
    if (chosen().contains(name, Qt::CaseInsensitive)) return;
    const int r = m_selected->rowCount();
    m_selected->setRowCount(r + 1);
    m_selected->setItem(r, 0, new QTableWidgetItem(name));
}

void DataTransferForm::removeCurrent()
{
    const int row = m_selected->currentRow();
    if (row >= 0) m_selected->removeRow(row);
}

QStringList DataTransferForm::chosen() const
{
    QStringList out;
    for (int r = 0; r < m_selected->rowCount(); ++r)
        if (const QTableWidgetItem *item = m_selected->item(r, 0); item && !item->text().trimmed().isEmpty())
            out << item->text().trimmed();
    return out;
}

void DataTransferForm::run()
{
    const QStringList tables = chosen();
    if (!m_other) {
        msgBox(QStringLiteral("Choose the other database with \"...\" first."), MsgButtons::Ok,
               MsgIcon::Exclamation);
        return;
    }
    if (tables.isEmpty()) {
        msgBox(QStringLiteral("Choose the tables to copy first."), MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    const bool exporting = m_direction == TableCopy::Direction::Export;
    if (!exporting && std::any_of(tables.begin(), tables.end(), holdsUsersOrRights) &&
        msgBox(QStringLiteral("The users or their rights are among the chosen tables: the users and "
                              "passwords of this database will be replaced.\r\nDo you want to continue?"),
               MsgButtons::YesNo, Answer::No, MsgIcon::Exclamation) != Answer::Yes)
        return;
    if (msgBox(QStringLiteral("It'll delete all data on target database.\r\nDo you want to continue?"),
               MsgButtons::YesNo, Answer::No, MsgIcon::Question) != Answer::Yes)
        return;
    if (!m_copy) {
        m_copy = exporting ? std::make_unique<TableCopy>(m_main, *m_other, m_direction)
                           : std::make_unique<TableCopy>(*m_other, m_main, m_direction);
        m_copy->setProgress([this](const QString &text) {
            m_progress->setText(text);
            m_progress->repaint();
        });
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        m_copy->copyTables(tables);
    } catch (const AppError &e) {
        QApplication::restoreOverrideCursor();
        writeTransferLog(m_copy->log());
        msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    QApplication::restoreOverrideCursor();
    const QString path = writeTransferLog(m_copy->log());
    msgBox(exporting ? QStringLiteral("Data Export Successfully.")
                     : QStringLiteral("Data Imported Successfully."));
    msgBox(QStringLiteral(" The Logfile of all working has been saved in ") + path +
           QStringLiteral(" file."));
    m_selected->setRowCount(0);
    m_progress->clear();
}

bool DataTransferForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (watched == m_all && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            addTable(m_all->currentRow());
            return true;
        }
        if (watched == m_selected && key == Qt::Key_F6) {
            removeCurrent();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace drav
