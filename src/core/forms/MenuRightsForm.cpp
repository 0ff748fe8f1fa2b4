#include "core/forms/MenuRightsForm.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/forms/MainWindow.h"
#include "core/picklist/LookupCore.h"
#include "core/rights/Rights.h"
#include "core/startup/Users.h"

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

MenuRightsForm::MenuRightsForm(MainWindow *window, QWidget *parent) : QWidget(parent), m_window(window)
{
    setObjectName(QStringLiteral("Frmright"));
    setWindowTitle(QStringLiteral("User Menu Options"));
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("User Name "), this));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMaxLength(10);
    row->addWidget(Text1);
    layout->addLayout(row);
    fg2 = new QTableWidget(this);
    fg2->setObjectName(QStringLiteral("fg2"));
    fg2->setColumnCount(4);
    fg2->setHorizontalHeaderLabels(
        {QStringLiteral("Caption"), QStringLiteral("Name"), QStringLiteral("Hide"), QStringLiteral("Index")});
    fg2->setColumnWidth(ColCaption, 330);
    fg2->setColumnWidth(ColName, 200);
    fg2->setColumnWidth(ColHide, 130);
    fg2->setColumnHidden(ColIndex, true);
    fg2->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked);
    layout->addWidget(fg2, 1);
    auto *buttons = new QHBoxLayout;
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command2 = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    layout->addLayout(buttons);
    connect(Text1, &QLineEdit::editingFinished, this, [this] {
        if (Text1->text().trimmed() != m_user) validateUser();
    });
    connect(Command1, &QPushButton::clicked, this, &MenuRightsForm::save);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    fillfg2();
    resize(760, 560);
}

void MenuRightsForm::fillfg2()
{
    const auto &items = m_window->menuItems();
    fg2->setRowCount(0);
    fg2->setRowCount(int(items.size()) + 1);
    for (int r = 0; r < fg2->rowCount(); ++r) {
        const bool item = r < items.size();
        auto *caption = new QTableWidgetItem(
            item ? (items.at(r)->isSeparator() ? QStringLiteral("-") : items.at(r)->text()) : QString());
        auto *name = new QTableWidgetItem(item ? items.at(r)->objectName() : QString());
        caption->setFlags(caption->flags() & ~Qt::ItemIsEditable);
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        fg2->setItem(r, ColCaption, caption);
        fg2->setItem(r, ColName, name);
        fg2->setItem(r, ColHide, new QTableWidgetItem);
        fg2->setItem(r, ColIndex, new QTableWidgetItem);
    }
}

bool MenuRightsForm::validateUser()
{
    m_user.clear();
    for (int r = 0; r < fg2->rowCount(); ++r)
        fg2->item(r, ColHide)->setText(QString());
    if (!pickTypedUser(Text1, QStringLiteral("select USERNAME,role from userrole"))) return false;
    m_user = Text1->text().trimmed();
    QStringList hidden;
    for (const QString &n : hiddenMenuItems(mainConn(), m_user))
        hidden << n.trimmed().toUpper();
    for (int r = 0; r < fg2->rowCount(); ++r)
        if (hidden.contains(fg2->item(r, ColName)->text().trimmed().toUpper()))
            fg2->item(r, ColHide)->setText(QStringLiteral("Y"));
    return true;
}

void MenuRightsForm::save()
{
    const QString user = Text1->text().trimmed();
    if (user.isEmpty()) {
        msgBox(QStringLiteral("Enter User Code"));
        return;
    }
    if (user != m_user && !validateUser()) return;
    QStringList names;
    for (int r = 0; r < fg2->rowCount(); ++r) {
        const QString name = fg2->item(r, ColName)->text().trimmed();
        if (!name.isEmpty() && fg2->item(r, ColHide)->text().trimmed().toLower() == QLatin1String("y"))
            names << name;
    }
    try {
        saveMenuRights(mainConn(), user, names);
    } catch (const AppError &e) {
        msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    fillfg2();
    Text1->clear();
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
