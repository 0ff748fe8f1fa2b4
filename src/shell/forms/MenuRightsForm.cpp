#include "shell/forms/MenuRightsForm.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/picklist/LookupCore.h"
#include "core/rights/Rights.h"
#include "core/startup/Users.h"
#include "shell/forms/MainWindow.h"
#include "ui/Guarded.h"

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
    const QString chosen = (stored ? *stored : openLookup(req).code).trimmed();
    box->setText(chosen);
    return !chosen.isEmpty();
}

// A menu caption as read, without its access-key marks ("&Masters", "Save && Exit").
QString plainCaption(QString text)
{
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
    m_text1 = new QLineEdit(this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setMaxLength(10);
    row->addWidget(m_text1);
    layout->addLayout(row);
    m_fg2 = new QTableWidget(this);
    m_fg2->setObjectName(QStringLiteral("fg2"));
    m_fg2->setColumnCount(4);
    m_fg2->setHorizontalHeaderLabels(
        {QStringLiteral("Caption"), QStringLiteral("Name"), QStringLiteral("Hide"), QStringLiteral("Index")});
    m_fg2->setColumnWidth(ColCaption, 330);
    m_fg2->setColumnWidth(ColName, 200);
    m_fg2->setColumnWidth(ColHide, 130);
    m_fg2->setColumnHidden(ColIndex, true);
    m_fg2->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked);
    // Tab leaves the list for OK and Cancel; the arrows move in it.
    m_fg2->setTabKeyNavigation(false);
    layout->addWidget(m_fg2, 1);
    auto *buttons = new QHBoxLayout;
    m_command1 = new QPushButton(QStringLiteral("&OK"), this);
    m_command2 = new QPushButton(QStringLiteral("&Cancel"), this);
    buttons->addStretch();
    buttons->addWidget(m_command1);
    buttons->addWidget(m_command2);
    layout->addLayout(buttons);
    connect(m_text1, &QLineEdit::editingFinished, this, [this] {
        if (m_text1->text().trimmed() != m_user) validateUser();
    });
    connect(m_command1, &QPushButton::clicked, this, &MenuRightsForm::save);
    connect(m_command2, &QPushButton::clicked, this, &QWidget::close);
    fillfg2();
    // A screenful of menu items, within a 1024x768 screen.
    resize(760, 600);
}

void MenuRightsForm::fillfg2()
{
    const auto &items = m_window->menuItems();
    m_fg2->setRowCount(0);
    m_fg2->setRowCount(int(items.size()) + 1);
    for (int r = 0; r < m_fg2->rowCount(); ++r) {
        const bool item = r < items.size();
        auto *caption = new QTableWidgetItem(
            item ? (items.at(r)->isSeparator() ? QStringLiteral("-") : plainCaption(items.at(r)->text()))
                 : QString());
        auto *name = new QTableWidgetItem(item ? items.at(r)->objectName() : QString());
        caption->setFlags(caption->flags() & ~Qt::ItemIsEditable);
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        m_fg2->setItem(r, ColCaption, caption);
        m_fg2->setItem(r, ColName, name);
        m_fg2->setItem(r, ColHide, new QTableWidgetItem);
        m_fg2->setItem(r, ColIndex, new QTableWidgetItem);
    }
}

bool MenuRightsForm::validateUser()
{
    m_user.clear();
    for (int r = 0; r < m_fg2->rowCount(); ++r)
        m_fg2->item(r, ColHide)->setText(QString());
    if (!pickTypedUser(m_text1, QStringLiteral("select USERNAME,role from userrole"))) return false;
    m_user = m_text1->text().trimmed();
    QStringList hidden;
    for (const QString &n : hiddenMenuItems(mainConn(), m_user))
        hidden << n.trimmed().toUpper();
    for (int r = 0; r < m_fg2->rowCount(); ++r)
        if (hidden.contains(m_fg2->item(r, ColName)->text().trimmed().toUpper()))
            m_fg2->item(r, ColHide)->setText(QStringLiteral("Y"));
    return true;
}

void MenuRightsForm::save()
{
    const QString user = m_text1->text().trimmed();
    if (user.isEmpty()) {
        msgBox(QStringLiteral("Enter User Code"));
        return;
    }
    if (user != m_user && !validateUser()) return;
    QStringList names;
    for (int r = 0; r < m_fg2->rowCount(); ++r) {
        const QString name = m_fg2->item(r, ColName)->text().trimmed();
        if (!name.isEmpty() && m_fg2->item(r, ColHide)->text().trimmed().toLower() == QLatin1String("y"))
            names << name;
    }
    if (!guarded([&] { saveMenuRights(mainConn(), user, names); })) return;
    fillfg2();
    m_text1->clear();
    m_user.clear();
}

void MenuRightsForm::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace drav
