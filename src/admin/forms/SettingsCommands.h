#pragma once

#include "core/Prompt.h"

namespace drav {

class MainWindow;

// Binds the settings tools to the main window: "Modified Bill History Report", "Set Running Counter",
// "Change Current Date", "Master Settings" (behind the maintenance password), "Export Settings",
// "Import Settings" (behind the maintenance password) and "Mail Settings".
void registerSettingsToolCommands(MainWindow &window);

// The windows the bill forms ask for by name, before those forms link to them directly: the settings hub
// ("frmbillsset"), the mandatory fields ("frmmanadatoryfeild") and a bill's versions
// ("frmpreviousbillhistory"). Any other form goes on to the prompt service underneath.
class StandInForms : public PromptBackend {
public:
    explicit StandInForms(PromptBackend *inner) : m_inner(inner) {}
    Answer message(const QString &text, MsgButtons buttons, MsgIcon icon, const QString &title) override
    {
        return m_inner->message(text, buttons, icon, title);
    }
    std::optional<QString> input(const QString &text, const QString &title, const QString &def) override
    {
        return m_inner->input(text, title, def);
    }
    std::optional<QString> fileName(const FileRequest &request) override
    {
        return m_inner->fileName(request);
    }
    void errorDetail(const QString &message, const QString &formName, const QStringList &recent) override
    {
        m_inner->errorDetail(message, formName, recent);
    }
    int showModal(QObject *form) override;

private:
    PromptBackend *m_inner;
};

// Opens the real window for a named stand-in; false when the name is not one of them.
bool openStandInForm(QObject *standIn);

} // namespace drav
