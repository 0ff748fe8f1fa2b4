/*
 * Runs a form by name through showModal, with dynamic properties carrying values both ways.
 */
#include "ui/formstate/NamedFormWindow.h"

#include "core/Prompt.h"

#include <QObject>

namespace drav {

QVariantMap openNamedForm(const QString &name, const QVariantMap &inputs)
{
    QObject form;
    form.setObjectName(name);
    for (auto it = inputs.cbegin(); it != inputs.cend(); ++it)
        form.setProperty(it.key().toUtf8().constData(), it.value());
    showModal(&form);
    QVariantMap out;
    // Inputs left untouched come back too, so a key's presence does not show a choice.
    for (const QByteArray &prop : form.dynamicPropertyNames())
        out.insert(QString::fromUtf8(prop), form.property(prop.constData()));
    return out;
}

} // namespace drav
