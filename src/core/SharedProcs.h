#pragma once

#include "core/AppError.h"

#include <QObject>
#include <QString>
#include <QVariant>

namespace drav {

// Shows what a form is doing in its control named "statuslabel" (any case), looked up when called. Reached
// through the property system, so logic can call it without knowing the widget. A form without that control
// is a programming fault: AppError.
inline void setStatusText(QObject *form, const QString &text)
{
    QObject *label = nullptr;
    if (form)
        for (QObject *child : form->findChildren<QObject *>())
            if (child->objectName().compare(QLatin1String("statuslabel"), Qt::CaseInsensitive) == 0) {
                label = child;
                break;
            }
    if (!label || !label->setProperty("text", text))
        throw AppError(ErrGeneral, QStringLiteral("The form has no status line: ") +
                                       (form ? form->objectName() : QStringLiteral("(none)")));
}

// Whether a keyed collection holds an item under the key: hashes and maps by contains, the program's own
// keyed lists (bill-grid columns and the like) by their find.
template <typename Keyed> bool hasCollKey(const Keyed &coll, const QString &key)
{
    if constexpr (requires { coll.contains(key); })
        return coll.contains(key);
    else
        return coll.find(key) != nullptr;
}

// Whether a collection holds an item at the position, counted from 1 as the forms count.
template <typename List> bool hasCollIndex(const List &coll, qsizetype position)
{
    return position >= 1 && position <= qsizetype(coll.count());
}

} // namespace drav
