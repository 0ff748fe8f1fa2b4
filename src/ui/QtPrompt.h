#pragma once

#include "core/Prompt.h"

#include <functional>

namespace drav {

// The prompt service on screen: Qt's message, input and file dialogs.
class QtPrompt : public PromptBackend {
public:
    Answer message(const QString &text, MsgButtons buttons, MsgIcon icon, const QString &title,
                   Answer defaultAnswer) override;
    std::optional<QString> input(const QString &text, const QString &title, const QString &def) override;
    std::optional<QString> fileName(const FileRequest &request) override;
    void errorDetail(const QString &message, const QString &formName, const QStringList &recent) override;
    int showModal(QObject *form) override;

    // The error-detail window of a higher area (with its upload) replaces the plain message box.
    using ErrorDetailHandler = std::function<void(const QString &, const QString &, const QStringList &)>;
    static void setErrorDetailHandler(ErrorDetailHandler handler);
};

} // namespace drav
