#pragma once

#include <QList>
#include <QStringList>

namespace drav {

// The registration records of each catalogue list, in the order they are registered.
const QStringList &addSaleTunVarsRecords();
const QStringList &setRepTunVarsRecords();
const QStringList &addGenTunVarsRecords();
const QStringList &registerBillSettingsRecords();
const QStringList &registerLinkSettingsRecords();
const QStringList &addPurTunVarsRecords();
const QStringList &addSrTunVarsRecords();
const QStringList &addLedTunVarsRecords();
const QStringList &addSrTunVars2Records();
const QStringList &addPrTunVarsRecords();
const QStringList &registerItemSettingsRecords();
const QStringList &addVchTunVarsRecords();
const QStringList &addCurrTunVarsRecords();

// The thirteen lists in the order registerSettings runs them.
struct TunCatalogueList {
    const char *name;
    const QStringList &(*records)();
};
const QList<TunCatalogueList> &tunCatalogue();

} // namespace drav
