/*
 * Shows the known companies in a grid and lets the user import, create, delete or choose one. The
 * grid is a copy of what CompanyList returns, so the actions that change the list finish with
 * reload(). choose() goes the other way: it reads the current row back from the cells into
 * m_chosen and closes the dialog. Both imports open the database first, which shows that it can be
 * opened and supplies its heading, and only then record it. A second small dialog asks for the
 * data source and company name.
 */
#include "admin/forms/CompanyListForm.h"

#include "admin/forms/CompanyInfoForm.h"
#include "admin/forms/FormButtons.h"
#include "core/AppError.h"
#include "core/Prompt.h"
#include "core/db/Connection.h"
#include "ui/Guarded.h"
#include "ui/controls/ColumnBox.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace drav {

namespace {

// The order is shared by position with the cells filled in reload(), the cells read in choose(),
// the path column 2 in showPath() and the fixed count of six. A change here has to be made in all
// of them.
const char *const kColumns[] = {"CODE", "NAME", "PATH", "Myword", "DSN", "DSNTYPE"};

} // namespace

CompanyListForm::CompanyListForm(const QString &folder, QWidget *parent, const QString &welcome)
    : QDialog(parent), m_list(std::make_unique<CompanyList>(folder))
{
    setObjectName(QStringLiteral("frmadmin"));
    setWindowTitle(QStringLiteral("Form3"));
    auto *layout = new QVBoxLayout(this);
    auto *lable =
        new QLabel(welcome.trimmed().isEmpty() ? QStringLiteral("Welcome to Brimlow") : welcome, this);
    lable->setObjectName(QStringLiteral("lable"));
    layout->addWidget(lable);

    m_grid = new QTableWidget(0, 6, this);
    m_grid->setObjectName(QStringLiteral("fg1"));
    QStringList headers;
    for (const char *c : kColumns)
        headers << QString::fromLatin1(c);
    m_grid->setHorizontalHeaderLabels(headers);
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setColumnWidth(1, 200);
    m_grid->setColumnWidth(2, 267);
    m_grid->setColumnWidth(3, 67);
    m_grid->setColumnWidth(4, 67);
    // Hidden but still filled, because choose() rebuilds the row from the grid and needs the DSN
    // type as well.
    m_grid->setColumnHidden(5, true);
    layout->addWidget(m_grid, 1);
    m_path = new QLabel(this);
    m_path->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(m_path);

    auto *buttons = new QHBoxLayout;
    const struct {
        const char *name;
        const char *caption;
        void (CompanyListForm::*slot)();
    } actions[] = {
        {"Command1", "&Import", &CompanyListForm::importFile},
        // Alt+D is Delete's.
        {"cmdDSN", "Ds&n Import", &CompanyListForm::importDataSource},
        {"Command2", "&Create", &CompanyListForm::createCompany},
        {"Command3", "&Delete", &CompanyListForm::deleteCompany},
        {"Command5", "&Run", &CompanyListForm::choose},
    };
    for (const auto &a : actions) {
        QPushButton *b = namedButton(QLatin1String(a.name), QLatin1String(a.caption), this);
        // The member pointer is copied into the lambda, since the actions array is gone by the
        // time a button is clicked.
        connect(b, &QPushButton::clicked, this,
                [this, slot = a.slot] { guarded([this, slot] { (this->*slot)(); }); });
        buttons->addWidget(b);
    }
    QPushButton *exit = namedButton(QStringLiteral("Command4"), QStringLiteral("E&xit"), this);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(exit);
    layout->addLayout(buttons);

    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { guarded([this] { choose(); }); });
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this] { showPath(); });
    m_grid->installEventFilter(this);
    resize(760, 420);
    // Comes after m_path is created, because reload() ends in showPath(), which writes to that
    // label.
    reload();
    m_grid->setFocus();
}

CompanyListForm::~CompanyListForm() = default;

QPushButton *CompanyListForm::button(const QString &name) const
{
    // Searches by object name, such as "Command5" for Run, and gives null when no button has that
    // name.
    return findChild<QPushButton *>(name);
}

void CompanyListForm::reload()
{
    // With no current row the grid reports -1, which is raised to 0 so that the first company gets
    // selected.
    const int keep = std::max(0, m_grid->currentRow());
    const QList<CompanyRow> rows = m_list->companies();
    m_grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const CompanyRow &c = rows[r];
        const QString cells[] = {c.code, c.name, c.path, c.myWord, c.dsn, c.dsnType};
        for (int col = 0; col < 6; ++col)
            m_grid->setItem(r, col, new QTableWidgetItem(cells[col]));
    }
    // Keeps the position rather than the company. If index 4 was current and four rows remain,
    // min(4, 3) selects index 3, the new last row.
    if (!rows.isEmpty()) m_grid->setCurrentCell(std::min(keep, int(rows.size()) - 1), 0);
    // Needed besides the currentCellChanged connection: when the same cell stays current, no
    // signal comes although its text may have changed.
    showPath();
}

void CompanyListForm::showPath()
{
    // item() gives null when there is no current row, and the label is then blanked.
    const QTableWidgetItem *item = m_grid->item(m_grid->currentRow(), 2);
    m_path->setText(item ? item->text() : QString());
}

void CompanyListForm::importFile()
{
    FileRequest req;
    req.caption = QStringLiteral("Search Company");
    req.directory = m_list->folder();
    req.filter = QStringLiteral("DATABASE FILES (*.db *.sqlite *.sqlite3);;ALL FILES (*)");
    // A cancelled file dialog and a blank path both end up as an empty string and are handled
    // alike.
    const QString path = askFileName(req).value_or(QString()).trimmed();
    if (path.isEmpty()) {
        msgBox(QStringLiteral("NO, FILE WAS SELECTED"));
        return;
    }
    // Declared outside the try block because the heading is read from this connection further
    // down.
    std::unique_ptr<Connection> company;
    try {
        company = openCompanyFile(path);
    } catch (const AppError &e) {
        msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    const std::optional<QString> word = inputBox(
        QStringLiteral("Give A name that You can remember to the company"), QStringLiteral("My Word"));
    // Cancel stops the import, whereas an empty word only brings a notice and the import goes on
    // without one.
    if (!word) return;
    if (word->trimmed().isEmpty()) msgBox(QStringLiteral("You have entered Nothing"));
    std::optional<QString> name = companyHeading(*company);
    // The heading has been copied out, so the company's connection is released before the next
    // questions and is not held open while the user answers.
    company.reset();
    if (!name) {
        // No heading means the file does not name its company. The user may then supply the name;
        // No here, or Cancel at the next question, leaves the list unchanged.
        if (msgBox(QStringLiteral("NO NAME WITH THE COMPANY EXISTS, WANT TO CREATE A NEW COMPANY"),
                   MsgButtons::YesNo, Answer::Yes, MsgIcon::Question) != Answer::Yes)
            return;
        name = inputBox(QStringLiteral("ENTER COMPANY NAME"), QString());
        if (!name) return;
    }
    // The path is stored as absolute, so the entry does not depend on the working directory. A
    // false return means that the file was listed already.
    if (!m_list->addFile(QFileInfo(path).absoluteFilePath(), name->trimmed(), word->trimmed()))
        msgBox(QStringLiteral("THE MDB IS ALREADY IN THE DATABASE"));
    reload();
}

void CompanyListForm::importDataSource()
{
    DsnInfoDialog dsn(this);
    if (showModal(&dsn) != QDialog::Accepted) return;
    std::unique_ptr<Connection> company;
    try {
        company = openCompanySource(dsn.dsnName());
    } catch (const AppError &e) {
        msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    // Unlike a file import, a missing heading is not asked about: the name stays empty, and the
    // company name from the dialog goes in where importFile() passes the remembered word.
    const QString name = companyHeading(*company).value_or(QString());
    company.reset();
    if (!m_list->addDataSource(dsn.dsnName(), name, dsn.companyName()))
        msgBox(QStringLiteral("THE Database IS ALREADY IN THE DATABASE"));
    reload();
}

void CompanyListForm::createCompany()
{
    CompanyInfoForm info(*m_list, this);
    showModal(&info);
    // Runs whatever the dialog's result was; after a cancel it fills the grid with the same list
    // again.
    reload();
}

void CompanyListForm::deleteCompany()
{
    // The company to delete is the one whose code is typed here, not the row selected in the grid.
    // The question that follows repeats the code and has No as its preset answer.
    const std::optional<QString> code = inputBox(QStringLiteral("ENTER THE COMPANY CODE YOU WANT TO DELETE"),
                                                 QStringLiteral("DELETE COMPANY RECORD"));
    if (!code) return;
    if (msgBox(QStringLiteral("ARE YOU SURE YOU WANT TO DELETE THIS COMPANY WITH CODE ") + *code,
               MsgButtons::YesNo, Answer::No, MsgIcon::Question,
               QStringLiteral("DELETE COMPANY RECORD")) == Answer::Yes)
        m_list->remove(*code);
    reload();
}

void CompanyListForm::choose()
{
    const int r = m_grid->currentRow();
    // Cleared first, so an earlier choice cannot survive a call that finds no usable row.
    m_chosen.reset();
    if (r >= 0) {
        const auto cell = [this, r](int c) {
            const QTableWidgetItem *item = m_grid->item(r, c);
            return item ? item->text() : QString();
        };
        CompanyRow row{cell(0), cell(1), cell(2), cell(3), cell(4), cell(5)};
        // A row with neither a file nor a source has no connection to offer. It is not taken as
        // the choice, and the dialog closes as rejected.
        if (row.connection()) m_chosen = row;
    }
    if (m_chosen)
        accept();
    else
        reject();
}

bool CompanyListForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Covers the main Enter key and the one on the keypad. Returning true keeps the key from
        // travelling on to the dialog, where it could press a default button as well.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            guarded([this] { choose(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

DsnInfoDialog::DsnInfoDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmcreatedsninfo"));
    setWindowTitle(QStringLiteral("DSN Information"));
    auto *grid = new QGridLayout(this);
    m_dsn = new QLineEdit(this);
    m_dsn->setObjectName(QStringLiteral("txtdsnname"));
    fitToColumn(m_dsn, companysTable(), QStringLiteral("DSN"));
    m_company = new QLineEdit(this);
    m_company->setObjectName(QStringLiteral("txtcompanename"));
    fitToColumn(m_company, companysTable(), QStringLiteral("Myword"));
    grid->addWidget(new QLabel(QStringLiteral("DSN Name"), this), 0, 0);
    grid->addWidget(m_dsn, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Company Name"), this), 1, 0);
    grid->addWidget(m_company, 1, 1);
    QPushButton *ok = namedButton(QStringLiteral("Cmdok"), QStringLiteral("Ok"), this);
    QPushButton *cancel = namedButton(QStringLiteral("cmdcancel"), QStringLiteral("Cancel"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 2, 0, 1, 2);
    connect(ok, &QPushButton::clicked, this, [this] { confirm(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_dsn->setFocus();
}

QString DsnInfoDialog::dsnName() const
{
    // Trimmed here, so confirm() tests the same text that importDataSource() later uses.
    return m_dsn->text().trimmed();
}

QString DsnInfoDialog::companyName() const
{
    return m_company->text().trimmed();
}

void DsnInfoDialog::confirm()
{
    // One missing entry is reported at a time, the DSN first, and the focus goes to its box.
    // Because accept() is reached only with both given, importDataSource() need not test them
    // again.
    if (dsnName().isEmpty()) {
        msgBox(QStringLiteral("Please Enter The DSN Name"));
        m_dsn->setFocus();
        return;
    }
    if (companyName().isEmpty()) {
        msgBox(QStringLiteral("Please Enter The Company Name"));
        m_company->setFocus();
        return;
    }
    accept();
}

} // namespace drav
