#pragma once

#include "core/Prompt.h"

namespace drav {

// The prompt service on screen: Qt's message, input and file dialogs.
class QtPrompt : public PromptBackend {
public:
    Answer message(const QString &text, MsgButtons buttons, MsgIcon icon, const QString &title) override;
    std::optional<QString> input(const QString &text, const QString &title, const QString &def) override;
    std::optional<QString> fileName(const FileRequest &request) override;
    void errorDetail(const QString &message, const QString &formName, const QStringList &recent) override;
    int showModal(QObject *form) override;
};

} // namespace drav
