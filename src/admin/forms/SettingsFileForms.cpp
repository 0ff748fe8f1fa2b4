/*
 * Exports the system settings tables to an XML file and imports chosen tables from such a file
 * through a dialog. Loading puts the table names in a grid, where the user marks the ones wanted;
 * an import then reads the file again from the path field and picks out the marked names. Settings
 * go to the main connection and bills to the hospital's, but both routes share the path, the grid
 * and the marks. Each route checks the names, asks for confirmation, settles missing fields table
 * by table and then makes a single write call, so a refusal along the way leaves the data as it
 * was.
 */
#include "admin/forms/SettingsFileForms.h"

#include "admin/settings/BillImport.h"
#include "admin/settings/SettingsXml.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/links/HospConn.h"
#include "core/settings/SettingsStore.h"
#include "ui/Guarded.h"
#include "ui/HospConnect.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/Keyboard.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace drav {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Auto-default is turned off so that Enter in the path field does not press a button of the
// dialog, which could start a load or an import.
QPushButton *button(const char *name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

// The folder set in the application state wins over appFolder(). Export and file chooser both use
// it, so the chooser starts where the export wrote its file.
QString applicationFolder()
{
    return app().appDir.isEmpty() ? appFolder() : app().appDir;
}

} // namespace

// Returns the path written, or an empty string when the export failed; the failure has then
// already been shown.
QString exportSystemSettings()
{
    const QString path = QDir(applicationFolder()).filePath(QStringLiteral("ExpSetting.xml"));
    if (!guarded([&] { exportSettingsXml(mainConn(), systemSettingsTables(), path); })) return {};
    msgBox(QStringLiteral("Data exported to ") + path);
    return path;
}

ImportSettingsForm::ImportSettingsForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmImportSettings"));
    setWindowTitle(QStringLiteral("Import Settings"));
    auto *top = new QVBoxLayout(this);
    auto *pathRow = new QHBoxLayout;
    auto *label = new QLabel(QStringLiteral("Settings File Path"), this);
    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("txtPath"));
    label->setBuddy(m_path);
    m_choose = button("cmdSelect", QStringLiteral(".."), this);
    m_load = button("cmdLoad", QStringLiteral("Load Data"), this);
    pathRow->addWidget(label);
    pathRow->addWidget(m_path);
    pathRow->addWidget(m_choose);
    pathRow->addWidget(m_load);
    top->addLayout(pathRow);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("fgtables"));
    top->addWidget(m_grid);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_status->hide();
    top->addWidget(m_status);
    auto *buttons = new QHBoxLayout;
    m_selectAll = button("cmdSelectAll", QStringLiteral("Select All"), this);
    m_deselectAll = button("cmdDeSelectAll", QStringLiteral("De-Select All"), this);
    m_import = button("cmdImportData", QStringLiteral("Import Selected Data"), this);
    m_billImport = button("CMDiMPORTzu", QStringLiteral("Import Bill in Zu"), this);
    // Stays hidden until F12 is pressed in this dialog.
    m_billImport->hide();
    for (QPushButton *b : {m_selectAll, m_deselectAll, m_import, m_billImport})
        buttons->addWidget(b);
    buttons->addStretch();
    top->addLayout(buttons);
    markAll(false);
    // Row 0 holds the headings and row 1 is kept even when no table is loaded. A data row with an
    // empty name in column 1 therefore means "no table", and the marking methods pass over it.
    m_grid->setRows(2);
    m_grid->setCols(2);
    m_grid->setFixedRows(1);
    m_grid->setTextMatrix(0, 0, QStringLiteral("Mark"));
    m_grid->setTextMatrix(0, 1, QStringLiteral("Table"));
    m_grid->setColWidth(0, 900);
    m_grid->setColWidth(1, 4000);

    connect(m_choose, &QPushButton::clicked, this, [this] {
        FileRequest r{.caption = QStringLiteral("Search File Expsetting.xml"),
                      .directory = applicationFolder(),
                      .filter = QStringLiteral("Xml Files (*.xml);;All Files (*.*)")};
        // When no path comes back, the field keeps what was typed before.
        if (const auto path = askFileName(r)) m_path->setText(*path);
    });
    connect(m_load, &QPushButton::clicked, this, [this] { loadTables(); });
    connect(m_selectAll, &QPushButton::clicked, this, [this] { markAll(true); });
    connect(m_deselectAll, &QPushButton::clicked, this, [this] { markAll(false); });
    connect(m_import, &QPushButton::clicked, this, [this] { importMarked(); });
    connect(m_billImport, &QPushButton::clicked, this, [this] { importBills(); });
    connect(m_grid, &Grid::dblClick, this, [this] { toggleMark(m_grid->row()); });
    // Keys 13 and 32 do the same as a double click on the current row.
    connect(m_grid, &Grid::keyPress, this, [this](int key) {
        if (key == 13 || key == 32) toggleMark(m_grid->row());
    });
    new FormKeys(this);
    resize(620, 440);
}

// Fills the grid with the table names of the file, all marked at first. The rows read from the
// file are not kept, since an import reads it again. True means that the file could be read, even
// if it held no table.
bool ImportSettingsForm::loadTables()
{
    const QString path = m_path->text().trimmed();
    // Refuses an empty path, a missing file and a folder alike, and leaves the grid as it was.
    if (!QFileInfo(path).isFile()) {
        msgBox(QStringLiteral("Please select the correct file"));
        return false;
    }
    // Cuts the grid back to one data row and blanks it by hand, as that row survives the resize.
    // This comes before the read, so after a failed one no names of an earlier file are left to be
    // marked.
    m_grid->setRows(2);
    m_grid->setTextMatrix(1, 0, {});
    m_grid->setTextMatrix(1, 1, {});
    QList<XmlTable> tables;
    if (!guarded([&] { tables = readSettingsXml(path); })) return false;
    int row = 1;
    for (const XmlTable &t : std::as_const(tables)) {
        // Row 1 already exists, so the grid grows from the second table on: three tables give
        // setRows(3), then setRows(4), with row 0 for the headings.
        if (row >= m_grid->rows()) m_grid->setRows(row + 1);
        m_grid->setTextMatrix(row, 0, QStringLiteral("*"));
        m_grid->setTextMatrix(row++, 1, t.name);
    }
    return true;
}

void ImportSettingsForm::markAll(bool marked)
{
    for (int r = 1; r < m_grid->rows(); ++r)
        if (!m_grid->textMatrix(r, 1).trimmed().isEmpty())
            m_grid->setTextMatrix(r, 0, marked ? QStringLiteral("*") : QString());
}

void ImportSettingsForm::toggleMark(int row)
{
    // The current row may be the heading or the blank row, and neither may get a mark.
    if (row < 1 || row >= m_grid->rows() || m_grid->textMatrix(row, 1).trimmed().isEmpty()) return;
    m_grid->setTextMatrix(row, 0,
                          m_grid->textMatrix(row, 0).trimmed().isEmpty() ? QStringLiteral("*") : QString());
}

namespace {

// Asks about each field of the file that the receiving table lacks; false at the first No.
bool fieldsMayBeLeftOut(const QString &table, const QStringList &missing)
{
    // With no missing field nothing is asked and the answer is true. With two, Yes and then No
    // gives false, and the caller leaves out the whole table rather than the one field.
    for (const QString &f : missing)
        if (msgBox(QStringLiteral("Following field ") + f +
                       QStringLiteral(" doesnot exist in target table ") + table + kCrLf +
                       QStringLiteral("Do you want to continue"),
                   MsgButtons::YesNo, Answer::No, MsgIcon::Question) != Answer::Yes)
            return false;
    return true;
}

} // namespace

// Returns the trimmed names in grid order. Any text in the mark column counts as a mark, but a row
// without a name is left out.
QStringList ImportSettingsForm::markedTables() const
{
    QStringList marked;
    for (int r = 1; r < m_grid->rows(); ++r)
        if (!m_grid->textMatrix(r, 0).trimmed().isEmpty() && !m_grid->textMatrix(r, 1).trimmed().isEmpty())
            marked << m_grid->textMatrix(r, 1).trimmed();
    return marked;
}

// F12 is used up here and the button stays shown from then on; other keys go to QDialog, which
// closes the dialog on Escape.
void ImportSettingsForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F12) {
        m_billImport->show();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Imports the marked tables into the hospital's bills. The name check covers all marks before the
// first question, so one unsuitable table stops the whole import. With nothing marked it returns
// without a message.
void ImportSettingsForm::importBills()
{
    const QStringList marked = markedTables();
    if (marked.isEmpty()) return;
    // Only the hospital's bill tables may be added to; anything else is refused before a question.
    for (const QString &name : marked)
        if (!isBillImportTable(name)) {
            msgBox(QStringLiteral("The table ") + name +
                       QStringLiteral(" cannot be imported into the hospital's bills. Nothing was imported."),
                   MsgButtons::Ok, MsgIcon::Exclamation);
            return;
        }
    if (msgBox(
            QStringLiteral("Importing data will overwrite all your Data for the items you have selected.") +
                kCrLf + QStringLiteral("Are you sure you want to continue."),
            MsgButtons::YesNo, Answer::No, MsgIcon::Question) != Answer::Yes)
        return;
    // Must succeed before hospConn() is used below, both for comparing fields and for the import.
    if (!connectHospDb()) return;
    QList<XmlTable> file;
    if (!guarded([&] { file = readSettingsXml(m_path->text().trimmed()); })) return;
    QList<XmlTable> chosen;
    // Fields to leave out, by table, with names and fields trimmed and in upper case. For example,
    // a table "Bills" lacking the field "Rate" is entered as BILLS with RATE.
    QHash<QString, QStringList> skipped;
    for (const QString &name : marked)
        for (const XmlTable &t : std::as_const(file)) {
            if (t.name.trimmed().compare(name, Qt::CaseInsensitive) != 0) continue;
            QStringList missing;
            // If the fields of one table can't be compared, the whole import ends here, before the
            // first write.
            if (!guarded([&] { missing = missingBillImportFields(hospConn(), t); })) return;
            const bool go = fieldsMayBeLeftOut(name, missing);
            // A No drops this table alone; the remaining tables are still asked about and
            // imported.
            if (!go) continue;
            chosen << t;
            for (const QString &f : std::as_const(missing))
                skipped[t.name.trimmed().toUpper()] << f.trimmed().toUpper();
        }
    if (chosen.isEmpty()) return;
    m_status->setText(QStringLiteral("Processing %1 tables").arg(chosen.size()));
    m_status->show();
    // The import below runs without returning to the event loop, so the label must be painted at
    // once or it would not appear in time.
    m_status->repaint();
    // All the tables or none: a refused row rolls the whole import back and is named.
    const bool ok = guarded([&] { importBillTables(hospConn(), chosen, skipped); });
    // Comes before the test of the result, so the status line also goes away after a failure.
    m_status->hide();
    if (!ok) return;
    QStringList done;
    for (const XmlTable &t : std::as_const(chosen))
        done << QStringLiteral("Imported Table ") + t.name;
    msgBox(done.join(kCrLf));
}

// Imports the marked tables into the main connection, by the same steps as importBills, and
// afterwards loads the settings anew. Here each planned table carries its own list of missing
// fields instead of sharing one lookup.
void ImportSettingsForm::importMarked()
{
    const QStringList marked = markedTables();
    if (marked.isEmpty()) return;
    // Tables that no settings file may write are refused before anything is asked or deleted.
    for (const QString &name : std::as_const(marked))
        if (!isImportableTable(name)) {
            msgBox(QStringLiteral("The table ") + name +
                       QStringLiteral(" cannot be imported from a settings file. Nothing was imported."),
                   MsgButtons::Ok, MsgIcon::Exclamation);
            return;
        }
    if (msgBox(QStringLiteral("Importing data will overwrite all your existing Data for the items you have "
                              "selected.") +
                   kCrLf + QStringLiteral("Are you sure you want to continue."),
               MsgButtons::YesNo, Answer::No, MsgIcon::Question) != Answer::Yes)
        return;
    QList<XmlTable> file;
    if (!guarded([&] { file = readSettingsXml(m_path->text().trimmed()); })) return;
    // Every question first: a field the receiving table lacks is left out, or the table skipped.
    QList<XmlImport> plans;
    for (const QString &name : std::as_const(marked)) {
        for (const XmlTable &t : std::as_const(file)) {
            // Names are matched without regard to case or outer blanks; a marked name that the
            // file does not hold adds no plan.
            if (t.name.trimmed().compare(name, Qt::CaseInsensitive) != 0) continue;
            QStringList missing;
            if (!guarded([&] { missing = missingImportFields(mainConn(), t); })) return;
            const bool go = fieldsMayBeLeftOut(name, missing);
            if (go) plans << XmlImport{t, missing};
        }
    }
    if (plans.isEmpty()) return;
    m_status->setText(QStringLiteral("Processing %1 tables").arg(plans.size()));
    m_status->show();
    m_status->repaint();
    // All the tables or none: a refused row rolls the whole import back and is named.
    QStringList done;
    // The list is filled after a successful import alone, so an empty list further down means
    // failure and suppresses the closing message.
    if (guarded([&] { importXmlTables(mainConn(), plans); }))
        for (const XmlImport &p : std::as_const(plans))
            done << QStringLiteral("Imported Table ") + p.table.name;
    m_status->hide();
    // Reads the settings again so that the running program works with the imported values. It has
    // its own guard: a failure here is shown but does not hold back the list of imported tables.
    guarded([] { showAsking([](const Answers &a) { return loadTunVars(nullptr, a); }); });
    if (!done.isEmpty()) msgBox(done.join(kCrLf));
}

} // namespace drav
