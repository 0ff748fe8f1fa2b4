#pragma once

#include "core_rights/RightsFixture.h"

#include "core/Prompt.h"
#include "core/forms/MainWindow.h"

#include <QStringList>
#include <memory>

namespace drav::test {

// Answers every question as a user backing out would (Cancel, No, or OK where that is all there is), closes
// every modal form at once, and keeps what was asked, so a run over the whole program can see what each
// command did without a script.
class BackingOutPrompt : public PromptBackend {
public:
    Answer message(const QString &text, MsgButtons buttons, MsgIcon icon, const QString &title) override;
    std::optional<QString> input(const QString &text, const QString &title, const QString &def) override;
    std::optional<QString> fileName(const FileRequest &request) override;
    void errorDetail(const QString &message, const QString &formName, const QStringList &recent) override;
    int showModal(QObject *form) override;

    // Everything shown since the last call, each as "message: ...", "modal: <objectName> <class>" ...
    QStringList takeShown();

private:
    QStringList m_shown;
};

// The real program's wiring over a database prepared as the start routine prepares it, with the default data
// of a first start, and a manager logged on: the start routine's own installers, then a main window wired
// as the program wires it.
class WiringTest : public RightsTest {
protected:
    void SetUp() override;
    void TearDown() override;
    MainWindow &window() { return *m_window; }

private:
    std::unique_ptr<MainWindow> m_window;
};

} // namespace drav::test
