#pragma once

#include "core/db/Recordset.h"
#include "masters/master/MasterDef.h"

#include <QVariant>

namespace drav {

// One condition of the report designer's filter: a field of the master, an operator of the fixed set and a
// value that is always bound.
struct FilterRow {
    QString field;
    QString op; // one of filterOperators()
    QVariant value;
};
const QStringList &filterOperators();

// What the designer asks of a master: the fields to print (in print order), one group and one order
// field, a range of values on one field, extra conditions.
struct MasterReportRequest {
    QStringList printFields;
    QString groupField;
    QString orderField;
    QString rangeField;
    QString rangeFrom;
    QString rangeTo;
    QList<FilterRow> filters;
};

struct MasterReportQuery {
    QString sql;
    QVariantList params;
    QString heading1;
    QString heading2;
    bool rangeIgnored = false; // From/To typed without a range field
};

// Builds the report's statement over the master's SELECT. Field names must be fields of the master.
MasterReportQuery buildMasterReport(const MasterDef &def, const QString &selectQuery,
                                    const MasterReportRequest &req, const Connection &conn);
// What the form says when From/To was typed without a range field.
inline const QString kRangeIgnored =
    QStringLiteral("Select the field of the range before giving From or To; the range is left out");
// Runs it: the rows of the report. From/To without a range field is left out (`rangeIgnored` of the query
// built; the form says kRangeIgnored).
Recordset openMasterReport(const MasterDef &def, const QString &selectQuery, const MasterReportRequest &req,
                           Connection &conn, MasterReportQuery *built = nullptr);

} // namespace drav
