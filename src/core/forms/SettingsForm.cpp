#include "core/forms/SettingsForm.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/forms/MainWindow.h"
#include "core/forms/SettingsDialogs.h"
#include "ui/grid/Grid.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace drav {

namespace {

const int kValueCol = 2;

} // namespace

SettingsForm::SettingsForm(const TunFilter &filter, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("systune"));
    setWindowTitle(QStringLiteral("System Tuning..."));
    auto *layout = new QVBoxLayout(this);
    grid = new QTableWidget(this);
    grid->setObjectName(QStringLiteral("DataGrid1"));
    grid->setColumnCount(3);
    // Heads in words, not the column names.
    grid->setHorizontalHeaderLabels(
        {QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Value")});
    const int widths[] = {1200, 4000, 3000};
    for (int c = 0; c < 3; ++c)
        grid->setColumnWidth(c, Grid::twipsToPixels(widths[c]));
    // Typing in the list searches it (by the current column); a value is edited by F2 or a double click.
    // Tab leaves the list for the Find box and the buttons.
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    grid->setTabKeyNavigation(false);
    layout->addWidget(grid, 1);

    Recordset rs = settingsGridRows(filter);
    grid->setRowCount(rs.recordCount());
    int row = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++row) {
        for (int c = 0; c < 3; ++c) {
            auto *item = new QTableWidgetItem(getStrVal(rs.value(c)));
            if (c != kValueCol) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            grid->setItem(row, c, item);
        }
        m_loaded << getStrVal(rs.value(kValueCol));
    }

    auto *buttons = new QHBoxLayout;
    txtFind = new QLineEdit(this);
    txtFind->setObjectName(QStringLiteral("txtFind"));
    cmdFind = new QPushButton(QStringLiteral("&Find"), this);
    cmdNext = new QPushButton(QStringLiteral("&Next"), this);
    cmdOk = new QPushButton(QStringLiteral("&OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    buttons->addWidget(txtFind, 1);
    for (QPushButton *b : {cmdFind, cmdNext, cmdOk, cmdCancel}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(txtFind, &QLineEdit::returnPressed, this, [this] { find(true); });
    connect(cmdFind, &QPushButton::clicked, this, [this] { find(true); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { find(false); });
    connect(cmdOk, &QPushButton::clicked, this, [this] {
        if (save()) accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Tall enough for a screenful of settings, within a 1024x768 screen.
    resize(Grid::twipsToPixels(13500), Grid::twipsToPixels(9000));
}

bool SettingsForm::hasTypedChanges() const
{
    QWidget *editor = QApplication::focusWidget();
    return (editor && grid->viewport()->isAncestorOf(editor)) || !edits().isEmpty();
}

bool SettingsForm::saveTypedChanges()
{
    return save();
}

QList<TunEdit> SettingsForm::edits() const
{
    QList<TunEdit> out;
    for (int r = 0; r < grid->rowCount(); ++r) {
        const QString value = grid->item(r, kValueCol)->text();
        if (value != m_loaded.value(r)) out << TunEdit{grid->item(r, 0)->text(), value};
    }
    return out;
}

bool SettingsForm::save()
{
    // A value still in the cell editor (OK by its shortcut) counts as typed.
    QWidget *editor = QApplication::focusWidget();
    if (editor && grid->viewport()->isAncestorOf(editor))
        QMetaObject::invokeMethod(grid, "commitData", Q_ARG(QWidget *, editor));
    const QList<TunEdit> changed = edits();
    if (changed.isEmpty()) return true;
    try {
        saveTunEdits(changed);
    } catch (const AppError &e) {
        msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical);
        return false;
    }
    for (int r = 0; r < grid->rowCount(); ++r)
        m_loaded[r] = grid->item(r, kValueCol)->text();
    return true;
}

bool SettingsForm::find(bool fromTop)
{
    const QString typed = txtFind->text().trimmed();
    const int rows = grid->rowCount();
    if (typed.isEmpty() || rows == 0) return false;
    const int start = fromTop ? 0 : grid->currentRow() + 1;
    for (int r = start; r < rows; ++r)
        for (int c = 0; c < 3; ++c)
            if (grid->item(r, c)->text().contains(typed, Qt::CaseInsensitive)) {
                grid->setCurrentCell(r, c);
                return true;
            }
    msgBox(QStringLiteral("Value not found"));
    return false;
}

void SettingsForm::keyPressEvent(QKeyEvent *event)
{
    // Enter in the search box finds (its own signal); elsewhere it must not close the grid with its edits.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
    QDialog::keyPressEvent(event);
}

void showTuningScreen(const TunFilter &filter, QWidget *parent)
{
    try {
        SettingsForm form(filter, parent);
        showModal(&form);
    } catch (const AppError &e) {
        msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical);
    }
    loadTunVars();
}

void registerSettingsCommands(MainWindow &window)
{
    const struct {
        const char *item;
        const char *pattern;
    } screens[] = {{"Mnugeneraltuning", ""},
                   {"mnutuningsale", "syis%"},
                   {"mnupurchasetuning", "syip%"},
                   {"mnutuningsalereturn", "sysr%"},
                   {"mnutuningpurchasereturn", "sypr%"},
                   {"mnuledgertuning", "sylm%"}};
    for (const auto &s : screens) {
        const TunFilter filter{QString::fromLatin1(s.pattern), {}};
        window.setCommand(QString::fromLatin1(s.item),
                          [&window, filter] { showTuningScreen(filter, &window); });
    }
    window.setCommand(QStringLiteral("mnugenral"), [&window] { window.showChild(new GeneralTuningForm); });
    window.setCommand(QStringLiteral("mnuRegionalSettings"), [&window] {
        RegionalSettingsForm form(&window);
        showModal(&form);
    });
}

} // namespace drav
