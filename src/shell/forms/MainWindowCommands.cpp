/*
 * Gives the frame's menu items their commands. A first pass greys out the leaf items, then each
 * setCommand stores a lambda under an item's name and enables that item again, so the pass has to
 * come before the first binding. Nothing is run here: the lambdas wait for runCommand, which
 * checks the user's rights first. Most of them open a modal form that lives on the stack for the
 * length of the call, or hand a new form to showChild.
 */
#include "shell/forms/MainWindow.h"

#include "admin/forms/SettingsForm.h"
#include "admin/forms/SmallForms.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/rights/MenuTree.h"
#include "core/schema/Schema.h"
#include "core/settings/SettingsStore.h"
#include "core/startup/Maintenance.h"
#include "shell/forms/MenuRightsForm.h"
#include "shell/forms/QueryAnalyzerForm.h"
#include "shell/forms/SecurityRightsForm.h"
#include "shell/forms/UsersForm.h"
#include "ui/Guarded.h"
#include "ui/dialogs/WaitForms.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QUrl>

namespace drav {

void MainWindow::bindCommands()
{
    // Commands whose forms are not built yet stay in the tree, disabled, until their area registers them.
    for (QAction *a : m_items)
        if (!a->menu() && !a->isSeparator()) a->setEnabled(false);

    // Goes through closeEvent, so leaving by the menu asks the same questions as closing the
    // window itself.
    setCommand(QStringLiteral("mnuexit"), [this] { close(); });
    setCommand(QStringLiteral("mnucascade"), [this] { cascade(); });
    setCommand(QStringLiteral("mnuth"), [this] { tile(true); });
    setCommand(QStringLiteral("mnutv"), [this] { tile(false); });
    setCommand(QStringLiteral("mnuabout"), [this] {
        AboutForm about(this);
        showModal(&about);
    });
    setCommand(QStringLiteral("mnuusermaster"), [this] {
        UsersForm users(this);
        showModal(&users);
    });
    // One instance is shared under the key Frmright. Choosing the item again brings the open form
    // forward with the marks typed so far; its parent widget is the sub-window that the area can
    // activate.
    setCommand(QStringLiteral("mnuuserrihgt"), [this] {
        if (QWidget *open = sharedChild(QStringLiteral("Frmright"))) {
            m_mdi->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(open->parentWidget()));
            return;
        }
        showChild(new MenuRightsForm(this), QStringLiteral("Frmright"));
    });
    setCommand(QStringLiteral("mnuuseractions"), [this] {
        SecurityRightsForm rights(this);
        showModal(&rights);
    });
    // Every user changes his own password here too, not only from the start page's link.
    setCommand(QStringLiteral("mnuchangepassword"), [this] {
        ChangePasswordForm change(this);
        showModal(&change);
    });
    setCommand(QStringLiteral("mnnuerrorlog"), [] {
        const QFileInfo log(app().errLogPath);
        if (!log.exists() || log.size() == 0) {
            msgBox(QStringLiteral("No error has been logged."));
            return;
        }
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(log.absoluteFilePath())))
            msgBox(QStringLiteral("No program is set up to show text files. The error log is ") +
                   log.absoluteFilePath());
    });
    setCommand(QStringLiteral("mnuindex"), [this] {
        // The work takes a while: a "Working...." window says which step runs.
        MsgForm working(QString(), QString(), this);
        // Set before show(), because a change of modality does not take effect on a window already
        // on the screen.
        working.setWindowModality(Qt::ApplicationModal);
        working.show();
        try {
            createIndexes(mainConn(), [&working](const QString &step) {
                working.line(1)->setText(step);
                // The work blocks the event loop, so each step pumps it once to paint the new
                // text. Clicks and keys stay queued, so none can start another command halfway.
                QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
        } catch (const AppError &e) {
            working.close();
            msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical);
            return;
        }
        msgBox(QStringLiteral("Indexing completed."));
    });
    setCommand(QStringLiteral("mnuQuryAnalyser"), [this] { toggleQueryAnalysis(*this); });
    registerSettingsCommands(*this);
}

} // namespace drav
