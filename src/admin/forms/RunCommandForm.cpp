#include "admin/forms/RunCommandForm.h"

#include "admin/forms/FormButtons.h"
#include "admin/forms/SettingsFileForms.h"
#include "admin/forms/TableBrowserForm.h"
#include "admin/forms/UpdateGridForm.h"
#include "core/OutcomePrompt.h"
#include "core/model/KeyedTableModel.h"

#include "core/AppError.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "ui/dialogs/ReauthDialog.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/AccessKeys.h"
#include "ui/keyboard/Keyboard.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace drav {

namespace {

QLineEdit *edit(const QString &name, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

QString cellText(const QVariant &v)
{
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
        return isoDateTime(v.toDateTime());
    return shownCellText(toText(v));
}

} // namespace

RunCommandForm::RunCommandForm(Connection &conn, QWidget *parent)
    : QWidget(parent), m_conn(conn), m_runner(conn)
{
    setObjectName(QStringLiteral("runcmd"));
    setWindowTitle(QStringLiteral("Run Command"));
    auto *top = new QVBoxLayout(this);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("Text1"));
    m_text->setTabChangesFocus(true);
    m_text->setMaximumHeight(110);
    top->addWidget(m_text);
    // A second box for the statement, shown and hidden by F11; when it holds text it wins over the first.
    m_commandFrame = new QGroupBox(QStringLiteral("Command to Run"), this);
    auto *frameBox = new QVBoxLayout(m_commandFrame);
    m_command = new QPlainTextEdit(m_commandFrame);
    m_command->setObjectName(QStringLiteral("txtcommand"));
    m_command->setTabChangesFocus(true);
    frameBox->addWidget(m_command);
    m_commandFrame->setMaximumHeight(140);
    m_commandFrame->hide();
    top->addWidget(m_commandFrame);

    auto *row = new QHBoxLayout;
    auto *kinds = new QGroupBox(QStringLiteral("Type of Command"), this);
    auto *kindsBox = new QHBoxLayout(kinds);
    m_select = new QRadioButton(QStringLiteral("&Select"), kinds);
    m_select->setObjectName(QStringLiteral("typsel"));
    m_select->setChecked(true);
    m_action = new QRadioButton(QStringLiteral("Insert/Update/&Delete"), kinds);
    m_action->setObjectName(QStringLiteral("typupd"));
    m_selectUpdate = new QRadioButton(QStringLiteral("Se&lect with Update"), kinds);
    m_selectUpdate->setObjectName(QStringLiteral("typselupdt"));
    m_selectUpdate->setEnabled(false); // until unlocked
    kindsBox->addWidget(m_select);
    kindsBox->addWidget(m_action);
    kindsBox->addWidget(m_selectUpdate);
    row->addWidget(kinds);
    auto *runButton = m_run = namedButton(QStringLiteral("Command1"), QStringLiteral("&Run"), this);
    auto *exitButton = namedButton(QStringLiteral("Command2"), QStringLiteral("&Exit"), this);
    row->addWidget(runButton);
    row->addWidget(exitButton);
    top->addLayout(row);

    auto *checks = new QHBoxLayout;
    auto *dup = new QGroupBox(QStringLiteral("Check for Duplicates"), this);
    auto *dupBox = new QGridLayout(dup);
    dupBox->addWidget(new QLabel(QStringLiteral("Table Name"), dup), 0, 0);
    dupBox->addWidget(m_dupTable = edit(QStringLiteral("ttabname"), dup), 0, 1);
    dupBox->addWidget(new QLabel(QStringLiteral("Field Name"), dup), 1, 0);
    dupBox->addWidget(m_dupField = edit(QStringLiteral("tfldname"), dup), 1, 1);
    auto *dupShow = namedButton(QStringLiteral("Command3"), QStringLiteral("S&how"), dup);
    dupBox->addWidget(dupShow, 2, 1);
    checks->addWidget(dup);
    auto *miss = new QGroupBox(QStringLiteral("Check for Missing Masters"), this);
    auto *missBox = new QGridLayout(miss);
    const struct {
        QLineEdit **box;
        const char *name, *caption;
    } missing[] = {{&m_childTable, "tchldtab", "Child Table Name"},
                   {&m_childField, "tchldfld", "Field Name"},
                   {&m_masterTable, "tmasttab", "Master Table Name"},
                   {&m_masterField, "tmastfield", "MAster Field Name"}};
    for (int i = 0; i < 4; ++i) {
        missBox->addWidget(new QLabel(QString::fromLatin1(missing[i].caption), miss), i / 2, (i % 2) * 2);
        *missing[i].box = edit(QString::fromLatin1(missing[i].name), miss);
        missBox->addWidget(*missing[i].box, i / 2, (i % 2) * 2 + 1);
    }
    // Alt+S is the Select kind: each Show has a letter of its own.
    auto *missShow = namedButton(QStringLiteral("Command4"), QStringLiteral("Sh&ow"), miss);
    missBox->addWidget(missShow, 2, 3);
    checks->addWidget(miss);
    auto *longButton =
        namedButton(QStringLiteral("cmdlongQuery"), QStringLiteral("Show Long Queries "), this);
    auto *tablesButton = namedButton(QStringLiteral("Command5"), QStringLiteral("Check Tables"), this);
    auto *exportButton =
        namedButton(QStringLiteral("cmdExportSettings"), QStringLiteral("Export Settings"), this);
    auto *side = new QVBoxLayout;
    for (QPushButton *b : {longButton, tablesButton, exportButton})
        side->addWidget(b);
    checks->addLayout(side);
    top->addLayout(checks);

    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("fg1"));
    top->addWidget(m_grid, 1);
    m_print = new VunPrintFrame(this);
    m_print->setObjectName(QStringLiteral("PrintFrame1"));
    m_print->setForm(this);
    top->addWidget(m_print);
    resize(960, 600);
    new FormKeys(this);

    connect(runButton, &QPushButton::clicked, this, &RunCommandForm::run);
    connect(exitButton, &QPushButton::clicked, this, &QWidget::close);
    connect(dupShow, &QPushButton::clicked, this, &RunCommandForm::showDuplicates);
    connect(missShow, &QPushButton::clicked, this, &RunCommandForm::buildMissingMasters);
    connect(longButton, &QPushButton::clicked, this, &RunCommandForm::showLongStatements);
    connect(tablesButton, &QPushButton::clicked, this, &RunCommandForm::checkTables);
    connect(exportButton, &QPushButton::clicked, this, [] { exportSystemSettings(); });
    connect(m_print, &VunPrintFrame::Event9, this, &QWidget::close);
    m_text->setFocus();
}

void RunCommandForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F3) {
        unlock();
        return;
    }
    if (event->key() == Qt::Key_F11) {
        m_commandFrame->setVisible(!m_commandFrame->isVisible());
        if (m_commandFrame->isVisible()) m_command->setFocus();
        return;
    }
    if (event->key() == Qt::Key_F12) {
        importSettings();
        return;
    }
    QWidget::keyPressEvent(event);
}

void RunCommandForm::unlock()
{
    if (m_runner.unlocked()) return;
    if (!reauthenticate(m_conn, QStringLiteral("Run Command"), this)) return;
    m_runner.unlock();
    m_selectUpdate->setEnabled(true);
}

QString RunCommandForm::statementText() const
{
    const QString second = m_command->toPlainText();
    return second.trimmed().isEmpty() ? m_text->toPlainText() : second;
}

void RunCommandForm::importSettings()
{
    // Replacing the settings tables asks for the password again, as the unlock does.
    if (!reauthenticate(m_conn, QStringLiteral("Import Settings"), this)) return;
    ImportSettingsForm form(this);
    showModal(&form);
}

void RunCommandForm::checkTables()
{
    if (!m_tableBrowser) m_tableBrowser = new TableBrowserForm(m_conn, this);
    showModal(m_tableBrowser);
}

void RunCommandForm::editRows(const QString &text)
{
    UpdatableRows rows = m_runner.openForUpdate(text);
    KeyedTableModel model(rows.table, rows.rows, {}, &m_conn);
    UpdateGridForm form(model, this);
    showModal(&form);
}

void RunCommandForm::PrintReport(QList<int> &options)
{
    if (options.isEmpty()) return;
    ColumnReport rep = commandResultReport(m_shown);
    showNotices(sendColumnReport(options.first(), rep));
}

void RunCommandForm::show(const CommandResult &result)
{
    m_shown = result;
    m_grid->setRows(1 + int(result.rows.size()));
    m_grid->setCols(qMax(1, int(result.columns.size())));
    m_grid->setFixedRows(1);
    for (int c = 0; c < result.columns.size(); ++c)
        m_grid->setTextMatrix(0, c, result.columns.at(c));
    for (int r = 0; r < result.rows.size(); ++r)
        for (int c = 0; c < result.rows.at(r).size(); ++c)
            m_grid->setTextMatrix(r + 1, c, cellText(result.rows.at(r).at(c)));
}

void RunCommandForm::run()
{
    try {
        const QString text = statementText();
        if (m_selectUpdate->isChecked()) {
            editRows(text);
            return;
        }
        const CommandResult result = m_runner.run(text);
        if (m_action->isChecked())
            msgBox(QStringLiteral("Successfully Run "), MsgButtons::Ok, MsgIcon::Information);
        else if (result.returnedRows)
            show(result);
    } catch (const AppError &e) {
        msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical);
    }
}

void RunCommandForm::showDuplicates()
{
    try {
        show(m_runner.duplicates(m_dupTable->text(), m_dupField->text()));
    } catch (const AppError &e) {
        msgBox(QStringLiteral("Sorry some error ") + e.message());
    }
}

void RunCommandForm::buildMissingMasters()
{
    try {
        m_text->setPlainText(m_runner.missingMastersStatement(m_childTable->text(), m_childField->text(),
                                                              m_masterTable->text(), m_masterField->text()));
    } catch (const AppError &e) {
        msgBox(QStringLiteral("Sorry some error ") + e.message());
    }
}

void RunCommandForm::showLongStatements()
{
    try {
        show(m_runner.longStatements());
    } catch (const AppError &e) {
        msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical);
    }
}

} // namespace drav
