/*
 * Lists the frame's menu items in a grid and edits, for one user at a time, which of them are
 * hidden. A typed name goes through pickTypedUser, validateUser then puts "Y" beside the names
 * stored for that user, and save gathers the marked names and writes them. The member m_user ties
 * these steps together: it names the user whose marks were loaded, and a different name in the box
 * means that the marks have to be read again. Rows and stored rights are matched by item name, not
 * by position.
 */
#include "shell/forms/MenuRightsForm.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/picklist/LookupCore.h"
#include "core/rights/Rights.h"
#include "core/startup/Users.h"
#include "shell/forms/MainWindow.h"
#include "ui/Guarded.h"
#include "ui/controls/ColumnBox.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace drav {

namespace {
// Column positions in the grid, so they must follow the order of the header labels set in the
// constructor. ColIndex is hidden and its cells are created blank.
enum Col { ColCaption = 0, ColName = 1, ColHide = 2, ColIndex = 3 };
}

bool pickTypedUser(QLineEdit *box, const QString &listQuery)
{
    const QString typed = box->text().trimmed();
    if (typed.isEmpty()) return false;
    LookupRequest req;
    req.keyKind = QStringLiteral("S");
    req.value = typed;
    req.keyColumn = QStringLiteral("username");
    req.table = QStringLiteral("userrole");
    req.listQuery = listQuery;
    req.sortColumn = QStringLiteral("username");
    req.orders = QStringLiteral("USERNAME");
    req.caption = QStringLiteral("Search form");
    req.conn = &mainConn();
    const std::optional<QString> stored = findStoredCode(req, mainConn());
    // The list opens only when the look-up finds nothing, so a known name raises no dialog.
    // Leaving the list without a choice empties the box and gives false.
    const QString chosen = (stored ? *stored : openLookup(req).code).trimmed();
    box->setText(chosen);
    return !chosen.isEmpty();
}

// A menu caption as read, without its access-key marks ("&Masters", "Save && Exit").
QString plainCaption(QString text)
{
    // A doubled mark stands for a real ampersand, so it is parked as character 1 while the single
    // marks are removed, then put back: "Save && Exit" ends as "Save & Exit", "&Masters" as
    // "Masters".
    text.replace(QLatin1String("&&"), QString(QChar(0x1)));
    text.remove(QLatin1Char('&'));
    return text.replace(QChar(0x1), QLatin1Char('&'));
}

MenuRightsForm::MenuRightsForm(MainWindow *window, QWidget *parent) : QWidget(parent), m_window(window)
{
    setObjectName(QStringLiteral("Frmright"));
    setWindowTitle(QStringLiteral("User Menu Options"));
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("User Name "), this));
    m_userName = new QLineEdit(this);
    m_userName->setObjectName(QStringLiteral("Text1"));
    fitToColumn(m_userName, QStringLiteral("USERROLE"), QStringLiteral("username"));
    row->addWidget(m_userName);
    layout->addLayout(row);
    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("fg2"));
    m_grid->setColumnCount(4);
    m_grid->setHorizontalHeaderLabels(
        {QStringLiteral("Caption"), QStringLiteral("Name"), QStringLiteral("Hide"), QStringLiteral("Index")});
    m_grid->setColumnWidth(ColCaption, 330);
    m_grid->setColumnWidth(ColName, 200);
    m_grid->setColumnWidth(ColHide, 130);
    m_grid->setColumnHidden(ColIndex, true);
    // Typing on a cell starts its editor, but of the visible columns only "Hide" opens, since
    // fillMenuGrid takes the editable flag from the other two.
    m_grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked);
    // Tab leaves the list for OK and Cancel; the arrows move in it.
    m_grid->setTabKeyNavigation(false);
    layout->addWidget(m_grid, 1);
    auto *buttons = new QHBoxLayout;
    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    // The signal comes on Enter and again when the box loses the keyboard. Without the comparison,
    // passing through the box with an unchanged name would reload the grid and wipe marks not yet
    // stored.
    connect(m_userName, &QLineEdit::editingFinished, this, [this] {
        if (m_userName->text().trimmed() != m_user) validateUser();
    });
    connect(m_ok, &QPushButton::clicked, this, &MenuRightsForm::save);
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
    fillMenuGrid();
    // A screenful of menu items, within a 1024x768 screen.
    resize(760, 600);
}

void MenuRightsForm::fillMenuGrid()
{
    const auto &items = m_window->menuItems();
    m_grid->setRowCount(0);
    // One row more than there are items: 120 items give 121 rows, the last without a name, and
    // save passes over it.
    m_grid->setRowCount(int(items.size()) + 1);
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        const bool item = r < items.size();
        auto *caption = new QTableWidgetItem(
            item ? (items.at(r)->isSeparator() ? QStringLiteral("-") : plainCaption(items.at(r)->text()))
                 : QString());
        auto *name = new QTableWidgetItem(item ? items.at(r)->objectName() : QString());
        caption->setFlags(caption->flags() & ~Qt::ItemIsEditable);
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        m_grid->setItem(r, ColCaption, caption);
        m_grid->setItem(r, ColName, name);
        // Blank cells get an item too, because validateUser and save use item() without testing
        // for null.
        m_grid->setItem(r, ColHide, new QTableWidgetItem);
        m_grid->setItem(r, ColIndex, new QTableWidgetItem);
    }
}

bool MenuRightsForm::validateUser()
{
    // Cleared before the look-up, so a name that is not resolved leaves a blank grid that belongs
    // to no user.
    m_user.clear();
    for (int r = 0; r < m_grid->rowCount(); ++r)
        m_grid->item(r, ColHide)->setText(QString());
    if (!pickTypedUser(m_userName, QStringLiteral("select USERNAME,role from userrole"))) return false;
    m_user = m_userName->text().trimmed();
    QStringList hidden;
    for (const QString &n : hiddenMenuItems(mainConn(), m_user))
        hidden << n.trimmed().toUpper();
    // Both sides are trimmed and upper-cased, so padding or case in the stored names does not
    // matter. A stored name that no row carries is shown nowhere.
    for (int r = 0; r < m_grid->rowCount(); ++r)
        if (hidden.contains(m_grid->item(r, ColName)->text().trimmed().toUpper()))
            m_grid->item(r, ColHide)->setText(QStringLiteral("Y"));
    return true;
}

void MenuRightsForm::save()
{
    const QString user = m_userName->text().trimmed();
    if (user.isEmpty()) {
        msgBox(QStringLiteral("Enter User Code"));
        return;
    }
    if (user != m_user && !validateUser()) return;
    QStringList names;
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        const QString name = m_grid->item(r, ColName)->text().trimmed();
        // Either case of the letter counts as a mark; other text, or none, leaves the item out of
        // the list.
        if (!name.isEmpty() && m_grid->item(r, ColHide)->text().trimmed().toLower() == QLatin1String("y"))
            names << name;
    }
    if (!guarded([&] { saveMenuRights(mainConn(), user, names); })) return;
    // Reached only when storing succeeded; after a failure the name and marks stay for another
    // try. Box and m_user are emptied together, so leaving the empty box starts no look-up.
    fillMenuGrid();
    m_userName->clear();
    m_user.clear();
}

void MenuRightsForm::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // A line edit emits editingFinished on Enter before the key gets here, so from the user
        // box the name is looked up first and the keyboard then moves on.
        focusNextChild();
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace drav
