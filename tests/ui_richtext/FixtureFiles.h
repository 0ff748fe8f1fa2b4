#pragma once

#include <QFile>
#include <QString>
#include <gtest/gtest.h>

// A hand-checked RTF file of tests/ui_richtext/fixtures, as text.
inline QString fixture(const QString &name)
{
    QFile f(QStringLiteral(RICHTEXT_FIXTURES "/") + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return QString::fromLatin1(f.readAll());
}
