#pragma once

#include "core/db/SchemaTypes.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace drav::schema {

// One table's column list as written: "check,definition" per column, in creation order.
struct TableSpec {
    QString name;
    TableScope scope = TableScope::Main;
    QStringList columns;
};
using SpecList = std::vector<TableSpec>;

// The column lists, by area. The history tables are derived from the bill lists (SchemaRegistry.cpp).
void billTableSpecs(SpecList &out);
void accountTableSpecs(SpecList &out);
void layoutTableSpecs(SpecList &out);
void itemTableSpecs(SpecList &out);
void partyTableSpecs(SpecList &out);
void settingsTableSpecs(SpecList &out);
void userTableSpecs(SpecList &out);
void orderTableSpecs(SpecList &out);
void workTableSpecs(SpecList &out);
// The hospital product's tables that the document counters and the links read (TableScope::External).
void hospitalTableSpecs(SpecList &out);
// Of those, the tables every hospital database holds, whose every column the hospital link requires: every
// table and column the program reads or writes there.
QStringList hospitalHeldTables();
// Of those, the hospital's own records (its patients, registrations, service lines, services, consultants,
// panels and stays), by which a database is the hospital's.
QStringList hospitalRecordTables();

// The columns that the item history tables add after the copied billtr columns.
QStringList billtrHistoryTail();

} // namespace drav::schema
