#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace drav {

class Connection;

// What the pick lists are given by their opener. SQL texts are program text; values are bound.
struct PickSetup {
    Connection *conn = nullptr; // none: the shared connection
    QString query;              // SELECT without ORDER BY (ends in a WHERE clause when filters are used)
    QVariantList params;
    QString ordstr; // the orders offered, separated by backticks
    QString corder; // the current order: a name (single choice) or an expression (multiple)
    QString ordtype = QStringLiteral("ASC");
    QString deflens;   // default column widths
    QString tagName;   // remembered order and widths; empty: nothing remembered
    QString prevValue; // the value the field held; the single list opens on it
    // The value is what the clerk typed into the field (LookupRequest::valueTyped): the list takes it as
    // typed into itself, so that one that finds no row leaves nothing for Enter to choose.
    bool valueTyped = false;
    QString keyColumn;        // the column of a row's code: a code typed in full finds its row
    QString hideNotInUse;     // condition for "Hide Not in Use"; empty: no box
    bool consultants = false; // offer the speciality and type filters
    QString addProc;          // name of the Add procedure; empty: no Add button
    QObject *callForm = nullptr;
    QObject *retControl = nullptr;
    QString caption;
    // Single choice, master mode: the list works on the master form's own rows (its query, orders and current
    // order) and hands them back reopened in the order chosen, positioned on the chosen row. The record kind
    // ("U" updatable, else read-only) is the master's; the rows a list holds are a snapshot either way, and
    // the master form writes its records itself.
    bool fromMasterForm = false;
    QString rsetType = QStringLiteral("U");
    // Multiple choice only.
    QString codeField;           // column that holds the code
    QStringList alreadySelected; // codes shown as chosen at opening
    bool editColumn = false;     // an editable column before the mark column; its values come back by code
};

} // namespace drav
