#include "reports/forms/RegisterCommands.h"

#include "core/forms/MainWindow.h"
#include "reports/forms/ConfigRegisterForm.h"
#include "reports/forms/RegisterForm.h"

namespace drav {

void registerRegisterCommands(MainWindow &window)
{
    window.setCommand(QStringLiteral("mnusaleregister"),
                      [&window] { window.showChild(new RegisterForm(RegisterFormKind::Sale)); });
    window.setCommand(QStringLiteral("mnutaxreg"),
                      [&window] { window.showChild(new RegisterForm(RegisterFormKind::Tax)); });
    window.setCommand(QStringLiteral("mnupurchaseregister1"),
                      [&window] { window.showChild(new RegisterForm(RegisterFormKind::Purchase)); });
    window.setCommand(QStringLiteral("mnusregconfig"), [&window] {
        window.showChild(new ConfigRegisterForm(QStringLiteral("SA"), QStringLiteral("Sale Register")));
    });
}

} // namespace drav
