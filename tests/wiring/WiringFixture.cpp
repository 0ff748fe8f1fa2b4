#include "WiringFixture.h"

#include "app/StartRoutine.h"
#include "core/startup/Prepare.h"

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

namespace drav::test {

const std::map<QString, QString> &leavesThatDoNothing()
{
    static const std::map<QString, QString> leaves = {
        {QStringLiteral("Convertfromdravolindos"), QStringLiteral("does nothing when chosen")},
        {QStringLiteral("mnuitmopbal"), QStringLiteral("no action")},
        {QStringLiteral("mnuitemtun"), QStringLiteral("no action")},
        {QStringLiteral("mnuupdtibalance"), QStringLiteral("no action")},
    };
    return leaves;
}

bool isMenuLeaf(const MenuEntry &e)
{
    return !e.submenu && QString::fromLatin1(e.caption) != QLatin1String("-");
}

Answer BackingOutPrompt::message(const QString &text, MsgButtons buttons, MsgIcon, const QString &)
{
    m_shown << QStringLiteral("message: ") + text;
    switch (buttons) {
    case MsgButtons::Ok:
        return Answer::Ok;
    case MsgButtons::YesNo:
        return Answer::No;
    case MsgButtons::AbortRetryIgnore:
        return Answer::Abort;
    default:
        return Answer::Cancel;
    }
}

std::optional<QString> BackingOutPrompt::input(const QString &text, const QString &, const QString &)
{
    m_shown << QStringLiteral("input: ") + text;
    return std::nullopt;
}

std::optional<QString> BackingOutPrompt::fileName(const FileRequest &request)
{
    m_shown << QStringLiteral("file: ") + request.caption;
    return std::nullopt;
}

void BackingOutPrompt::errorDetail(const QString &message, const QString &, const QStringList &)
{
    m_shown << QStringLiteral("error: ") + message;
}

int BackingOutPrompt::showModal(QObject *form)
{
    if (auto *w = qobject_cast<QWidget *>(form); w && onModal) onModal(w);
    m_shown << QStringLiteral("modal: ") + (form ? form->objectName() : QString()) + QLatin1Char(' ') +
                   QString::fromLatin1(form ? form->metaObject()->className() : "");
    return QDialog::Rejected;
}

QStringList BackingOutPrompt::takeShown()
{
    return std::exchange(m_shown, {});
}

void WiringTest::SetUp()
{
    RightsTest::SetUp();
    logOnAs(InstallSettings::defaultManagerName(), QStringLiteral("MANAGER"));
    completeStartup(conn());
    // Once per run, as the program does once per start.
    static const bool doorsInstalled = [] {
        installProgramDoors();
        return true;
    }();
    (void)doorsInstalled;
    m_window = std::make_unique<MainWindow>();
    m_window->askOnClose = false;
    wireProgram(*m_window);
}

void WiringTest::TearDown()
{
    if (m_window) {
        m_window->mdiArea()->closeAllSubWindows();
        m_window.reset();
    }
    for (QWidget *w : QApplication::topLevelWidgets())
        w->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    RightsTest::TearDown();
}

void WiringTest::runEveryLeaf(BackingOutPrompt &backing, const std::function<void(const LeafRun &)> &visit)
{
    PromptBackend *scripted = setPromptBackend(&backing);
    // A window that runs its own loop outside the prompt service is closed as a user backing out would.
    QStringList ownLoops;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&ownLoops] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) modal = QApplication::activePopupWidget();
        if (!modal) return;
        ownLoops << modal->objectName();
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
    });
    closer.start(300);
    for (const MenuEntry *e = menuTree(); e->name; ++e) {
        const QString name = QString::fromLatin1(e->name);
        if (!isMenuLeaf(*e) || leavesThatDoNothing().count(name)) continue;
        // Leaving the program, and the arrangements of the open windows, show nothing new by design.
        if (name == QLatin1String("mnuexit") || name == QLatin1String("mnucascade") ||
            name == QLatin1String("mnuth") || name == QLatin1String("mnutv"))
            continue;
        const QList<QMdiSubWindow *> children = window().mdiArea()->subWindowList();
        QWidgetList tops;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible()) tops << w;
        LeafRun run;
        run.name = name;
        run.caption = QString::fromLatin1(e->caption);
        try {
            EXPECT_TRUE(window().runCommand(name)) << e->name;
        } catch (const std::exception &) {
            run.threw = true;
        }
        QApplication::processEvents();
        run.shown = backing.takeShown();
        run.shown << std::exchange(ownLoops, {});
        for (QMdiSubWindow *sub : window().mdiArea()->subWindowList())
            if (!children.contains(sub) && sub->widget()) run.windows << sub->widget();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && !tops.contains(w)) run.windows << w;
        visit(run);
        closeNewWindows(children);
    }
    setPromptBackend(scripted);
}

void WiringTest::closeNewWindows(const QList<QMdiSubWindow *> &kept)
{
    for (QMdiSubWindow *sub : window().mdiArea()->subWindowList())
        if (!kept.contains(sub)) delete sub;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != m_window.get()) {
            w->hide();
            w->deleteLater();
        }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

} // namespace drav::test
