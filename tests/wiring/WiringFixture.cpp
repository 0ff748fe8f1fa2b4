#include "WiringFixture.h"

#include "app/StartRoutine.h"
#include "core/startup/Prepare.h"

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QTimer>

namespace drav::test {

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

} // namespace drav::test
