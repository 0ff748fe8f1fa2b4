#include "core/formstate/NamedForms.h"

#include "core/wiring/Doors.h"

#include <QHash>
#include <QObject>
#include <utility>

namespace drav {

namespace {

QHash<QString, NamedFormOpener> &openers()
{
    static QHash<QString, NamedFormOpener> table;
    return table;
}

} // namespace

NamedFormOpener setNamedFormOpener(const QString &name, NamedFormOpener opener)
{
    NamedFormOpener previous = openers().take(name);
    if (opener) openers().insert(name, std::move(opener));
    return previous;
}

bool hasNamedFormOpener(const QString &name)
{
    return openers().contains(name);
}

bool declareNamedFormDoor(const char *name)
{
    return declareDoor((QByteArray("form ") + name).constData(),
                       [name] { return hasNamedFormOpener(QString::fromLatin1(name)); });
}

bool runNamedForm(QObject &standIn)
{
    // A copy: the opener may install or remove openers while its window is open.
    const NamedFormOpener opener = openers().value(standIn.objectName());
    if (!opener) return false;
    QVariantMap inputs;
    for (const QByteArray &prop : standIn.dynamicPropertyNames())
        inputs.insert(QString::fromUtf8(prop), standIn.property(prop.constData()));
    const QVariantMap out = opener(inputs);
    for (auto it = out.cbegin(); it != out.cend(); ++it)
        standIn.setProperty(it.key().toUtf8().constData(), it.value());
    return true;
}

} // namespace drav
