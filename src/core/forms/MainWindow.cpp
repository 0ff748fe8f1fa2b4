/*
 * Sets up the program's frame around a QMdiArea and handles its closing, with a farewell dialog
 * that can start a backup.
 */
#include "core/forms/MainWindow.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/forms/SmallForms.h"
#include "core/startup/Backup.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMenuBar>

namespace drav {

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MDIForm1"));
    m_mdi = new QMdiArea(this);
    setCentralWidget(m_mdi);
    auto *quit = new QAction(QStringLiteral("E&xit"), this);
    quit->setObjectName(QStringLiteral("mnuexit"));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(quit, &QAction::triggered, this, &QWidget::close);
    // Adding the action to the window itself lets Ctrl+Q work without the action being in a menu.
    addAction(quit);
    resize(1024, 700);
}

void MainWindow::closeEvent(QCloseEvent *e)
{
    // With the flag off the window closes at once, with neither dialog nor backup.
    if (!askOnClose) {
        e->accept();
        return;
    }
    GoodByeForm bye(this);
    bye.showcaption = QStringLiteral("Hope you enjoyed working with Dravolin");
    bye.showbackupbutton = true;
    showModal(&bye);
    // The backup runs before the event is accepted. A failed backup is reported, but the window
    // closes all the same.
    if (bye.dobackup && app().conn) {
        try {
            const QString folder = app().tun.value(QStringLiteral("sybakdir")).trimmed();
            const QString file = backupDatabase(*app().conn, folder);
            msgBox(QStringLiteral("Backup taken in ") + file);
        } catch (const AppError &err) {
            msgBox(err.message(), MsgButtons::Ok, MsgIcon::Critical);
        }
    }
    e->accept();
}

} // namespace drav
