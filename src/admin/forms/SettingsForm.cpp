#include "admin/forms/SettingsForm.h"

#include "admin/forms/SettingsDialogs.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/wiring/Doors.h"
#include "core/wiring/Shell.h"
#include "ui/Guarded.h"
#include "ui/controls/FieldCheck.h"
#include "ui/controls/NumberBox.h"
#include "ui/dialogs/SingleWindow.h"
#include "ui/grid/Grid.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace drav {

namespace {

const int kValueCol = 2;

// What a row's setting is called in the words that refuse its value: its description and its code.
QString rowCaption(const QModelIndex &index)
{
    const QString code = index.siblingAtColumn(0).data().toString().trimmed();
    const QString descr = index.siblingAtColumn(1).data().toString().trimmed();
    return descr.isEmpty() ? code : QStringLiteral("%1 (%2)").arg(descr, code);
}

// Why a value is no number its setting holds, in the number box's words; blank when it is, or when the
// setting holds none.
QString valueRefusal(const QString &code, const QString &caption, const QString &value)
{
    NumberBox probe;
    if (!holdSetting(&probe, code)) return {};
    probe.setBlankAllowed(true);
    probe.setCaption(caption);
    return probe.refusalOf(value);
}

// The value of a setting that holds a number is edited in a number box holding what it holds: Enter, Tab
// or the keyboard leaving with a text that is no such number is refused in words, the editor kept open with
// the text selected, and nothing is written into the grid.
class SettingValueDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        auto *box = new NumberBox(parent);
        if (!holdSetting(box, index.siblingAtColumn(0).data().toString())) {
            delete box;
            return QStyledItemDelegate::createEditor(parent, option, index);
        }
        box->setBlankAllowed(true);
        box->setCaption(rowCaption(index));
        box->setFrame(false);
        // The grid judges its editor (eventFilter); the box's own check would also judge it as Esc closes it.
        FieldCheck::setSuspended(box, true);
        return box;
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (auto *box = qobject_cast<NumberBox *>(editor); box && !box->refusal().isEmpty()) return;
        QStyledItemDelegate::setModelData(editor, model, index);
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (auto *box = qobject_cast<NumberBox *>(object); box && refusedLeaving(box, event)) return true;
        return QStyledItemDelegate::eventFilter(object, event);
    }
};

std::function<void()> &exporter()
{
    static std::function<void()> installed;
    return installed;
}

} // namespace

SettingsForm::SettingsForm(const TunFilter &filter, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("systune"));
    setWindowTitle(QStringLiteral("System Tuning..."));
    auto *layout = new QVBoxLayout(this);
    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("DataGrid1"));
    // Always the three columns, whichever selection opened it: a selection of description and value alone
    // (the settings of one screen, the consignment tuning) still shows each code, so two settings described
    // alike are told apart; only the value is edited, as in the two-column shape.
    m_grid->setColumnCount(3);
    // Heads in words, not the column names.
    m_grid->setHorizontalHeaderLabels(
        {QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Value")});
    const int widths[] = {1200, 4000, 3000};
    for (int c = 0; c < 3; ++c)
        m_grid->setColumnWidth(c, Grid::twipsToPixels(widths[c]));
    // Typing on a value starts its edit, as in the other grids (on the code and description it finds the
    // row by its first letters); F2 and a double click edit too. Tab leaves the list for the Find box and
    // the buttons.
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    m_grid->setTabKeyNavigation(false);
    m_grid->setItemDelegateForColumn(kValueCol, new SettingValueDelegate(m_grid));
    layout->addWidget(m_grid, 1);

    Recordset rs = settingsGridRows(filter);
    m_grid->setRowCount(rs.recordCount());
    int row = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++row) {
        for (int c = 0; c < 3; ++c) {
            auto *item = new QTableWidgetItem(toText(rs.value(c)));
            if (c != kValueCol) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            m_grid->setItem(row, c, item);
        }
        m_loaded << toText(rs.value(kValueCol));
    }
    // Each setting's code, description and value show whole ("syisDRAVBAT", "Allow to change the date in
    // balance payment"), however long the longest is.
    for (int c = 0; c < 3; ++c) {
        const int least = m_grid->columnWidth(c);
        m_grid->resizeColumnToContents(c);
        m_grid->setColumnWidth(c, std::max(least, m_grid->columnWidth(c)));
    }

    auto *buttons = new QHBoxLayout;
    m_find = new QLineEdit(this);
    m_find->setObjectName(QStringLiteral("txtFind"));
    m_findButton = new QPushButton(QStringLiteral("&Find"), this);
    m_findNext = new QPushButton(QStringLiteral("&Next"), this);
    m_export = new QPushButton(QStringLiteral("Export"), this);
    m_export->setObjectName(QStringLiteral("cmdExport"));
    m_export->setVisible(bool(exporter()));
    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    buttons->addWidget(m_find, 1);
    for (QPushButton *b : {m_findButton, m_findNext, m_export, m_ok, m_cancel}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(m_find, &QLineEdit::returnPressed, this, [this] { find(true); });
    connect(m_findButton, &QPushButton::clicked, this, [this] { find(true); });
    connect(m_findNext, &QPushButton::clicked, this, [this] { find(false); });
    connect(m_export, &QPushButton::clicked, this, [] {
        if (exporter()) exporter()();
    });
    connect(m_ok, &QPushButton::clicked, this, [this] {
        if (save()) accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Tall enough for a screenful of settings, within a 1024x768 screen.
    resize(Grid::twipsToPixels(13500), Grid::twipsToPixels(9000));
}

void SettingsForm::setExporter(std::function<void()> exporter_)
{
    exporter() = std::move(exporter_);
}

[[maybe_unused]] const bool kSettingsExporterDoor =
    declareDoor("SettingsExporter", [] { return bool(exporter()); });

bool SettingsForm::hasTypedChanges() const
{
    QWidget *editor = QApplication::focusWidget();
    return (editor && m_grid->viewport()->isAncestorOf(editor)) || !edits().isEmpty();
}

bool SettingsForm::saveTypedChanges()
{
    return save();
}

QList<TunEdit> SettingsForm::edits() const
{
    QList<TunEdit> out;
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        const QString value = m_grid->item(r, kValueCol)->text();
        if (value != m_loaded.value(r)) out << TunEdit{m_grid->item(r, 0)->text(), value};
    }
    return out;
}

bool SettingsForm::save()
{
    // A value still in the cell editor (OK by its shortcut) counts as typed.
    QWidget *editor = QApplication::focusWidget();
    if (editor && m_grid->viewport()->isAncestorOf(editor)) {
        if (auto *box = qobject_cast<NumberBox *>(editor); box && !box->judge()) return false;
        QMetaObject::invokeMethod(m_grid, "commitData", Qt::DirectConnection, Q_ARG(QWidget *, editor));
    }
    const QList<TunEdit> changed = edits();
    if (changed.isEmpty()) return true;
    // A value changed into no number its setting holds is refused, the keyboard on it; nothing is written.
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        const QModelIndex value = m_grid->model()->index(r, kValueCol);
        if (m_grid->item(r, kValueCol)->text() == m_loaded.value(r)) continue;
        const QString why =
            valueRefusal(m_grid->item(r, 0)->text(), rowCaption(value), value.data().toString());
        if (why.isEmpty()) continue;
        msgBox(why, MsgButtons::Ok, MsgIcon::Exclamation);
        m_grid->setCurrentCell(r, kValueCol);
        m_grid->setFocus();
        return false;
    }
    if (!guarded([&] { saveTunEdits(changed); })) return false;
    for (int r = 0; r < m_grid->rowCount(); ++r)
        m_loaded[r] = m_grid->item(r, kValueCol)->text();
    return true;
}

bool SettingsForm::find(bool fromTop)
{
    const QString typed = m_find->text().trimmed();
    const int rows = m_grid->rowCount();
    if (typed.isEmpty() || rows == 0) return false;
    const int start = fromTop ? 0 : m_grid->currentRow() + 1;
    for (int r = start; r < rows; ++r)
        for (int c = 0; c < 3; ++c)
            if (m_grid->item(r, c)->text().contains(typed, Qt::CaseInsensitive)) {
                // The keyboard goes to the value of the row found, so what is typed next changes it.
                m_grid->setCurrentCell(r, kValueCol);
                m_grid->setFocus();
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
    guarded([&] {
        SettingsForm form(filter, parent);
        showModal(&form);
    });
    guarded([] { showAsking([](const Answers &a) { return loadTunVars(nullptr, a); }); });
}

void registerSettingsCommands(Shell &window)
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
                          [&window, filter] { showTuningScreen(filter, window.frame()); });
    }
    window.setCommand(QStringLiteral("mnugenral"), [&window] {
        showChildOnce(window, QStringLiteral("frmsysdravolin"), [] { return new GeneralTuningForm; });
    });
    window.setCommand(QStringLiteral("mnuRegionalSettings"), [&window] {
        RegionalSettingsForm form(window.frame());
        showModal(&form);
    });
}

} // namespace drav
