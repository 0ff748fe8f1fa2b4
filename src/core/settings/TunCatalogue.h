#pragma once

#include <QList>
#include <QStringList>

namespace drav {

class Connection;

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

// Each list registered on its own (on the connection given, or the shared one).
void addSaleTunVars(Connection *conn = nullptr);
void setRepTunVars(Connection *conn = nullptr);
void addGenTunVars(Connection *conn = nullptr);
void registerBillSettings(Connection *conn = nullptr);
void registerLinkSettings(Connection *conn = nullptr);
void addPurTunVars(Connection *conn = nullptr);
void addSrTunVars(Connection *conn = nullptr);
void addLedTunVars(Connection *conn = nullptr);
void addSrTunVars2(Connection *conn = nullptr);
void addPrTunVars(Connection *conn = nullptr);
void registerItemSettings(Connection *conn = nullptr);
void addVchTunVars(Connection *conn = nullptr);
void addCurrTunVars(Connection *conn = nullptr);

} // namespace drav
