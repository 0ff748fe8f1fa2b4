#pragma once

#include <QList>
#include <QString>

namespace drav::test {

// A code as it is stored and the ways a person may type it that must still find it: as stored (an
// apostrophe is a character like any other), with a blank after it, in other letters' case.
struct TypedCode {
    QString stored;
    QStringList typed;
};

inline QList<TypedCode> typedCodes()
{
    return {{QStringLiteral("D'SOUZA"),
             {QStringLiteral("D'SOUZA"), QStringLiteral("D'SOUZA "), QStringLiteral("d'souza")}},
            {QStringLiteral("AB1"), {QStringLiteral("AB1 "), QStringLiteral("ab1")}}};
}

} // namespace drav::test
