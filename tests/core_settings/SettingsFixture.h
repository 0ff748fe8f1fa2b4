#pragma once

#include "support/DbTest.h"

#include <QMap>

namespace drav::test {

// A database with the tables the settings store and the default data write, built from the schema.
class SettingsDbTest : public DbTest {
protected:
    void SetUp() override;
    bool startsUpgraded() const override { return true; }

    // The first login's settings steps: registration and the cache load.
    void registerAndLoad();
    // One systun row's columns as text (Null as "<null>"), found by its exact stored code.
    QMap<QString, QString> tunRow(const QString &code);
    // Every systun row as "code|descr|value|type|pos|remarks", sorted.
    QStringList tunSnapshot();
    int rowCount(const QString &table);
};

// Prepares the schema on the connection (the registry and every table).
void prepareSchema(Connection &conn);

} // namespace drav::test
