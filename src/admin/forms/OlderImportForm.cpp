#include "admin/forms/OlderImportForm.h"

#include "admin/forms/FormButtons.h"
#include "admin/olderimport/OlderImport.h"
#include "admin/olderimport/OlderSource.h"
#include "core/AppError.h"
#include "core/Prompt.h"
#include "core/startup/Maintenance.h"
#include "ui/Guarded.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace drav {

OlderImportForm::OlderImportForm(Connection &main, QWidget *parent, SourceOpener opener)
    : QWidget(parent), m_main(main), m_opener(std::move(opener))
{
    if (!m_opener) m_opener = [](const QString &path) { return std::make_unique<MdbSource>(path); };
    setObjectName(QStringLiteral("frmDravolinImport"));
    setWindowTitle(QStringLiteral("Import Data from Access Based Dravolin"));
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Choose Access Database"), this), 0, 0);
    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("txtpath"));
    grid->addWidget(m_path, 0, 1);
    QPushButton *choose = namedButton(QStringLiteral("cmdChoose"), QStringLiteral("Choose"), this);
    grid->addWidget(choose, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Data  Present in MDB file"), this), 1, 0, 1, 3);
    m_grid = new QTableWidget(0, 2, this);
    m_grid->setObjectName(QStringLiteral("fg1"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Table Name"), QStringLiteral("Records")});
    m_grid->setColumnWidth(0, 333);
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(m_grid, 2, 0, 1, 3);
    m_patience =
        new QLabel(QStringLiteral("PLEASE BE PATIENT... IMPORT WILL MAY TAKE AROUND 5-10 MINUTES"), this);
    m_patience->setObjectName(QStringLiteral("Label3"));
    m_patience->hide();
    grid->addWidget(m_patience, 3, 0, 1, 3);
    m_progress = new QLabel(this);
    m_progress->setObjectName(QStringLiteral("label4"));
    grid->addWidget(m_progress, 4, 0, 1, 3);
    m_import = namedButton(QStringLiteral("cmdImport"), QStringLiteral("Import Data"), this);
    grid->addWidget(m_import, 5, 2);
    connect(choose, &QPushButton::clicked, this, [this] { guarded([this] { this->choose(); }); });
    connect(m_import, &QPushButton::clicked, this, [this] { guarded([this] { importData(); }); });
    resize(560, 560);
}

OlderImportForm::~OlderImportForm() = default;

void OlderImportForm::choose()
{
    FileRequest req;
    req.caption = QStringLiteral("Search Dravolin Data");
    req.filter = QStringLiteral("MDB FILES (*.MDB *.mdb)");
    const QString path = askFileName(req).value_or(QString()).trimmed();
    if (path.isEmpty()) {
        msgBox(QStringLiteral("NO, FILE WAS SELECTED"));
        return;
    }
    m_path->setText(path);
    m_grid->setRowCount(0);
    try {
        std::unique_ptr<OlderSource> source = m_opener(path);
        const QList<OlderTableCount> counts = countOlderTables(*source);
        m_grid->setRowCount(int(counts.size()));
        for (int r = 0; r < counts.size(); ++r) {
            m_grid->setItem(r, 0, new QTableWidgetItem(counts[r].table));
            m_grid->setItem(r, 1,
                            new QTableWidgetItem(counts[r].rows ? QString::number(*counts[r].rows)
                                                                : QStringLiteral("not found")));
        }
    } catch (const AppError &e) {
        msgBox(QStringLiteral("Unable to open Database ") + e.message(), MsgButtons::Ok, MsgIcon::Critical);
    }
}

void OlderImportForm::importData()
{
    const QString path = m_path->text().trimmed();
    if (path.isEmpty()) {
        msgBox(QStringLiteral("Please choose the Dravolin Databse (*.mdb) file"));
        return;
    }
    if (hasSavedBills(&m_main)) {
        msgBox(QStringLiteral("This is not the blank Database, so Data cannot be imported here"));
        return;
    }
    m_patience->show();
    OlderImportResult result;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        std::unique_ptr<OlderSource> source = m_opener(path);
        OlderImport run(m_main, *source);
        run.setProgress([this](const QString &line) {
            m_progress->setText(line);
            m_progress->repaint();
        });
        result = run.run();
    } catch (const AppError &e) {
        QApplication::restoreOverrideCursor();
        msgBox(QStringLiteral("Unable to open Database ") + e.message(), MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    QApplication::restoreOverrideCursor();
    if (!result.notices.isEmpty()) msgBox(result.notices.join(QLatin1Char('\n')));
    msgBox(QStringLiteral("Done"));
}

} // namespace drav
